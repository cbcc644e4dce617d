#pragma once
// Starting programs on the emulated machine (the language's Shell) and the
// component libraries that regsvr32 registers.
//
// A component library is a file (such as "Opdf.dll") that, once registered,
// makes its classes creatable by programmatic identifier. The layer that
// implements a library's classes tells the machine about it once:
//
//   m.service<machine::ComponentLibraries>().provide(
//       "Opdf.dll", "oPDF.cPDF", [&m] { return automation::make<Pdf>(m); });
//
// Registering the file later ("regsvr32 "C:\Windows\Opdf.dll" /s") then
// records the class as creatable in m.classes(). Only a file that exists and
// whose name the machine knows is registered; the match ignores letter case,
// as Windows file names do.

#include "platform/automation/Automation.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace machine {

class Machine;

class ComponentLibraries {
public:
    explicit ComponentLibraries(Machine& m) : machine_(m) {}

    // The library file `fileName` (no folder) implements class `progId`.
    void provide(const QString& fileName, const QString& progId, automation::ClassRegistry::Factory factory);
    bool knows(const QString& fileName) const;

    // What regsvr32 does with a library path: registers the classes of the
    // file when it exists and is a known library. Returns the exit code
    // regsvr32 gives: 0 registered, 3 file not found, 4 not a library.
    int registerFile(const QString& windowsPath);
    // Registrations made so far (Windows paths), in order.
    const QStringList& registeredFiles() const { return registered_; }

private:
    struct Entry {
        QString fileName;
        QString progId;
        automation::ClassRegistry::Factory factory;
    };
    Machine& machine_;
    std::vector<Entry> entries_;
    QStringList registered_;
};

// Window styles of Shell (vbHide 0, vbNormalFocus 1, ...).
enum ShellWindowStyle : int { kHide = 0, kNormalFocus = 1, kMinimizedFocus = 2, kMaximizedFocus = 3, kNormalNoFocus = 4 };

// The programs started on a machine: the emulated ones run in place, every
// start is recorded (tests read the record).
class Programs {
public:
    explicit Programs(Machine& m) : machine_(m) {}

    // The language's Shell(commandLine, style): starts a program without
    // waiting for it. The machine knows "regsvr32" (with "/s" or without, the
    // path in double quotes or bare); any other program is not found and
    // raises 53, as Shell does for a missing program.
    void shell(const QString& commandLine, int windowStyle = kNormalFocus);

    const QStringList& started() const { return started_; }

private:
    Machine& machine_;
    QStringList started_;
};

// Splits a command line into its program and arguments; double quotes group
// blanks into one argument and are removed.
QStringList splitCommandLine(const QString& commandLine);

}  // namespace machine
