#pragma once
// The emulated word processor's installation on a machine: whether it is
// installed, the class "Word.Application" that CreateObject makes, the
// running instances, and the hooks through which the desktop and registry
// layers take part (process and window, the ending of a process, the
// document-recovery key).

#include "platform/word/Application.h"
#include "platform/office/Installation.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace word {

constexpr const char* kProgId = "Word.Application";

// Per-machine state of the emulated word processor (machine.service<Office>()).
class Office : public office::Installation<Application> {
public:
    explicit Office(machine::Machine& m);

    // Where a real installation leaves the executable.
    static QString executablePath() { return QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\WINWORD.EXE"); }
    // Writes what an installation leaves: the executable file, the
    // registry's InstallRoot value "Path" and the user's files. Returns whether
    // every file was written.
    bool install();
    // Writes what an installation leaves in the user's profile: the folders
    // "Mis documentos" and "Plantillas" and the building-blocks template
    // "Building Blocks.dotx" (an empty one; an existing file is kept).
    // Returns whether the template is there.
    static bool installUserFiles(machine::Machine& m);

    // A new running instance (its process "WINWORD.EXE" and main window
    // "OpusApp" on the desktop), or 429 when not installed.
    std::shared_ptr<Application> start();

private:
    // PlatformLink.cpp: the document-recovery key.
    void writeRecoveryKey(Application& app);
    void removeRecoveryKey(Application& app);
};

// Registers "Word.Application" in the machine's creatable classes when the
// emulated Office is installed there (the program calls it at start).
// Returns whether it did.
bool registerWordClass(machine::Machine& m);

}  // namespace word
