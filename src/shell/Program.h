#pragma once
// A program's launch: the machine's components, the single-copy check and
// the first window.

#include "core/ProgramState.h"
#include "platform/machine/ProcessLock.h"

#include <memory>

class QApplication;

namespace shell {

// Makes the components the programs create known to machine `m`: the
// file-system object and the PDF library that regsvr32 registers.
void prepareMachine(machine::Machine& m);

// Holds the mark of a running copy of a program on a machine for as long as
// it lives: "<program>.running" in the machine's root, a lock that the
// operating system drops with the process. At start it tells whether
// another copy of the same program holds it, whether the other exam program
// runs on the machine (two tests at once would undo each other's registry
// changes and Office policies), and why the mark could not be written when
// it could not (a full disk, a folder that cannot be written): a failure to
// write the mark is never taken for another copy.
class SingleInstance {
public:
    SingleInstance(machine::Machine& m, const QString& exeName);
    bool alreadyRunning() const { return alreadyRunning_; }
    // The other exam program running on the machine ("" when none).
    const QString& otherProgram() const { return otherProgram_; }
    // Why the mark could not be written (an errno value); 0 when it was.
    int error() const { return error_; }
    // Hands what the start found to the program's state.
    void tell(core::ProgramState& s) const;

    static QString markPath(const machine::Machine& m, const QString& exeName);

private:
    machine::ProcessLock lock_;
    bool alreadyRunning_ = false;
    QString otherProgram_;
    int error_ = 0;
};

class Screens;

// The first text a window measures makes the font database read the
// system's font configuration and list its fonts, which takes several
// milliseconds: readFontConfigurationAhead has the configuration read on a
// thread of its own while the application object connects to the display
// (call it first thing, before that object exists), and readFontsAhead has
// the fonts listed on another while the first window is made (call it once
// the application object exists). Each works once per process.
void readFontConfigurationAhead();
void readFontsAhead();

// Has the picture that keyed windows are rendered into to find their shape
// made on a thread of its own, large enough for the largest of them (the
// wizard's screens), while the program starts. Call it first thing.
void prepareWindowShapesAhead();

// The first text a window shows has the platform's accessibility bridge
// connect to the desktop's session bus (where a screen reader listens), and
// the program waits for that connection. Where no session bus is named, the
// bus library first tries to have one started for the display: it forks the
// whole process to run the bus's launcher, and every page the program writes
// after that fork is copied again. connectSessionBusAhead has that connection
// made on a thread of its own the moment it is called, while the process is
// still small and the application object connects to the display; the bridge
// then finds it made. Where no bus can be had at all (sessionBusIsOutOfReach),
// it names a bus address that refuses at once instead, so that the library
// does not fork the process only to find the launcher missing. Call it first
// thing, on the program's main thread, before any other thread runs (it may
// set an environment variable, and it makes the calling thread known to Qt as
// the main one). It works once per process.
void connectSessionBusAhead();

// The address named in place of a session bus that cannot be had: a
// connection to it is refused at once.
inline constexpr char kNoSessionBus[] = "unix:path=/dev/null";

// Whether the session bus is out of reach: no bus named in the environment
// (an empty address names none, as the bus library reads it),
// nothing at the user's runtime folder where a user's bus listens, a display
// named (without one the library starts nothing) and no launcher at
// `launcher`, the program the library runs to start a bus for the display.
bool sessionBusIsOutOfReach(const QString& launcher = QStringLiteral("/usr/bin/dbus-launch"));

// Starts the program on its state: makes its window registry, connects the
// critical shutdown to the removal of the Office policies, delivers the close
// reasons (session end, task manager) to its windows, and shows the splash.
// When no window is left the program ends. The caller keeps the registry and
// runs the event loop.
std::unique_ptr<Screens> launch(QApplication& app, core::ProgramState& s);

}  // namespace shell
