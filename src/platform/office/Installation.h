#pragma once
// The emulated Office installation of one application on a machine: whether
// it is installed (the executable and the registry's InstallRoot), its
// running instances, and the link of each instance to the desktop (its
// process and main window) through which ending the process ends the
// instance and the other way round. Each application's Office class is an
// Installation of its Application.

#include "platform/machine/Machine.h"
#include "platform/office/Instance.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace office {

// What tells one application's installation and processes apart.
struct Product {
    QString executablePath;  // where a real installation leaves the executable
    QString registryName;    // its InstallRoot key ("Excel", "Word")
    QByteArray executableText;
    QString processName;  // "EXCEL.EXE"
    QString windowClass;  // "XLMAIN"
};

// ---- the parts that do not depend on the application's type (Installation.cpp)
// The registry key where an installation records its folder:
// "HKEY_LOCAL_MACHINE\Software\Microsoft\Office\14.0\<registryName>\InstallRoot".
QString installRootKey(const QString& registryName);
// Writes its value "Path" (REG_SZ), as an Office installation leaves it.
void setInstallRoot(machine::Machine& m, const QString& registryName, const QString& folder);
// The value "Path", or "" when Office is not installed.
QString installRoot(machine::Machine& m, const QString& registryName);
bool installed(machine::Machine& m, const Product& product);
// Writes the executable file and the registry's InstallRoot value "Path";
// false when the file could not be written.
bool installExecutable(machine::Machine& m, const Product& product);
// Raises 429: the class cannot be created where the application is not installed.
[[noreturn]] void notInstalled();
// Starts the instance's process and hidden main window on the desktop.
void linkToDesktop(machine::Machine& m, const Product& product, const std::shared_ptr<Instance>& app);
// Brings the window's caption and visibility in step with the instance.
void syncDesktop(machine::Machine& m, Instance& app);
// Ends the instance's process (and with it its window).
void unlinkFromDesktop(machine::Machine& m, Instance& app);
// Ends the process `processId` on the desktop; false when it has no such process.
bool terminateDesktopProcess(machine::Machine& m, qint64 processId);
// Makes the machine's desktop, so that it outlives the instances' links to it.
void ensureDesktop(machine::Machine& m);

template <class App>
class Installation {
public:
    bool installed() const { return office::installed(machine_, product_); }
    // Instances still running, oldest first.
    std::vector<std::shared_ptr<App>> running() const { return apps_; }
    // Ends the instance with that process id as the desktop's process
    // termination does; returns false when none has it.
    bool terminateProcess(qint64 processId) {
        for (const auto& a : apps_) {
            if (a->processId == processId) {
                auto keep = a;
                if (!terminateDesktopProcess(machine_, processId)) keep->killed();
                return true;
            }
        }
        return false;
    }

    // ---- hooks the other layers and tests set -------------------------------------
    // Told after an instance started (its process and main window are on the
    // desktop by then) and after one ended (they are gone by then).
    std::function<void(App&)> onStart;
    std::function<void(App&)> onEnd;
    // Told when an instance's visible state changes (the window on screen).
    int addChangeListener(std::function<void(App&)> listener) {
        const int id = nextListener_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }
    void removeChangeListener(int id) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                         listeners_.end());
    }

protected:
    Installation(machine::Machine& m, Product product) : machine_(m), product_(std::move(product)) { ensureDesktop(m); }

    // A new instance sized to the screen, or 429 when not installed.
    std::shared_ptr<App> create() {
        if (!installed()) notInstalled();
        auto app = App::create(machine_);
        const auto screen = machine_.screenSize();
        app->geometry = QRect(0, 0, screen.width, screen.height);
        return app;
    }
    // Registers a started instance: kept alive until it ends, on the desktop.
    void started(const std::shared_ptr<App>& app) {
        apps_.push_back(app);
        linkToDesktop(machine_, product_, app);
        if (onStart) onStart(*app);
    }
    // An instance's visible state changed.
    void changed(App& a) {
        syncDesktop(machine_, a);
        tell(a);
    }
    // An instance ended: it leaves the running ones and the desktop.
    void ended(App& a) {
        auto keep = a.shared();
        apps_.erase(std::remove_if(apps_.begin(), apps_.end(), [&](const auto& p) { return p.get() == &a; }), apps_.end());
        unlinkFromDesktop(machine_, a);
        if (onEnd) onEnd(a);
        tell(a);
    }

    machine::Machine& machine_;
    const Product product_;

private:
    void tell(App& a) {
        auto listeners = listeners_;
        for (auto& l : listeners) l.second(a);
    }

    // Running instances are kept alive, like a process, until they end.
    std::vector<std::shared_ptr<App>> apps_;
    std::vector<std::pair<int, std::function<void(App&)>>> listeners_;
    int nextListener_ = 1;
};

// Registers the class `progId` that CreateObject makes (a new instance of
// the application of `Office`) when the application is installed on `m`.
// Returns whether it did.
template <class Office>
bool registerApplicationClass(machine::Machine& m, const char* progId) {
    Office& office = m.service<Office>();
    if (!office.installed()) return false;
    m.classes().registerClass(QString::fromLatin1(progId), [&m] { return m.service<Office>().start()->self(); });
    return true;
}

}  // namespace office
