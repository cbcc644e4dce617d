#pragma once
// The emulated Office installation on a machine: whether the spreadsheet
// application is installed, the class "Excel.Application" that CreateObject
// makes, the running instances, and the hooks through which the desktop and
// registry layers take part (process and window registration, the ending of
// a process, the policy user name).

#include "platform/excel/Application.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace excel {

constexpr const char* kProgId = "Excel.Application";

// Per-machine state of the emulated spreadsheet application (machine.service<Office>()).
class Office {
public:
    explicit Office(machine::Machine& m);

    // Where a real installation leaves the executable.
    static QString executablePath() { return QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE"); }
    bool installed() const;
    // Writes what an installation leaves: the executable file, the
    // registry's InstallRoot value "Path" and the shared files.
    void install();
    // Writes the files an installation shares beside the application's
    // folder: the theme colour files of "Document Themes 12\Theme Colors".
    // Returns whether every file was written.
    static bool installSharedFiles(machine::Machine& m);

    // A new running instance, registered with the hooks below.
    std::shared_ptr<Application> start();
    // Instances still running, oldest first.
    std::vector<std::shared_ptr<Application>> running() const;
    // Ends the instance with that process id as the desktop's process
    // termination does; returns false when none has it.
    bool terminateProcess(qint64 processId);

    // ---- hooks the other layers set -------------------------------------------
    // Told after an instance started (its process "EXCEL.EXE" and main
    // window "XLMAIN" are registered in the desktop by then) and after one
    // ended (its process and window are gone by then).
    std::function<void(Application&)> onStart;
    std::function<void(Application&)> onEnd;
    // Told when an instance's visible state changes (the window on screen).
    int addChangeListener(std::function<void(Application&)> listener);
    void removeChangeListener(int id);

private:
    machine::Machine& machine_;
    // Running instances are kept alive, like a process, until they end.
    std::vector<std::shared_ptr<Application>> apps_;
    std::vector<std::pair<int, std::function<void(Application&)>>> listeners_;
    int nextListener_ = 1;

    // The registry side (PlatformLink.cpp): options a new instance starts
    // with, and the ones it leaves for the next.
    void loadSettings(Application& app);
    void storeSettings(Application& app);
    // The desktop side of an instance (PlatformLink.cpp).
    void linkToDesktop(Application& app);
    void syncDesktop(Application& app);
    void unlinkFromDesktop(Application& app);
};

// Registers "Excel.Application" in the machine's creatable classes when the
// emulated Office is installed there (the program calls it at start).
// Returns whether it did.
bool registerExcelClass(machine::Machine& m);

}  // namespace excel
