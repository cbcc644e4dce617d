#pragma once
// The management service stand-in: GetObject("winmgmts:") (also
// "winmgmts:\\" and longer monikers) gives a service object whose
// ExecQuery("Select * from Win32_Process"[, , flags]) and
// InstancesOf("win32_process") answer the desktop's process list, taken when
// the query runs. Each process object has Name, Caption, ProcessId, Handle and
// Description, and a Terminate method that ends an emulated process and
// answers 0, or 2 (access denied) for a process of the real machine or the
// program itself, or 9 (not found) for a process that has already ended.
// The result sets are walked through Count and Item (1-based), the way
// automation::items walks a collection.
//
// Failures come from the desktop's WmiState (service, query, terminate, and
// an item walk that fails after a number of items); every call is recorded
// there.

namespace machine {
class Machine;
}

namespace desktop {

class Desktop;

// Registers the "winmgmts:" monikers of the machine over its desktop.
void registerWmi(machine::Machine& m, Desktop& d);

}  // namespace desktop
