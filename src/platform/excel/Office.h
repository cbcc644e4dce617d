#pragma once
// The emulated Office installation on a machine: whether the spreadsheet
// application is installed, the class "Excel.Application" that CreateObject
// makes, the running instances, and the hooks through which the desktop and
// registry layers take part (process and window registration, the ending of
// a process, the policy user name).

#include "platform/excel/Application.h"
#include "platform/office/Installation.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace excel {

constexpr const char* kProgId = "Excel.Application";

// Per-machine state of the emulated spreadsheet application (machine.service<Office>()).
class Office : public office::Installation<Application> {
public:
    explicit Office(machine::Machine& m);

    // Where a real installation leaves the executable.
    static QString executablePath() { return QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE"); }
    // Writes what an installation leaves: the executable file, the
    // registry's InstallRoot value "Path" and the shared files. Returns whether
    // every file was written.
    bool install();
    // Writes the files an installation shares beside the application's
    // folder: the theme colour files of "Document Themes 12\Theme Colors".
    // Returns whether every file was written.
    static bool installSharedFiles(machine::Machine& m);

    // A new running instance (its process "EXCEL.EXE" and main window
    // "XLMAIN" on the desktop), or 429 when not installed.
    std::shared_ptr<Application> start();

private:
    // The registry side (PlatformLink.cpp): options a new instance starts
    // with, and the ones it leaves for the next.
    void loadSettings(Application& app);
    void storeSettings(Application& app);
};

// Registers "Excel.Application" in the machine's creatable classes when the
// emulated Office is installed there (the program calls it at start).
// Returns whether it did.
bool registerExcelClass(machine::Machine& m);

}  // namespace excel
