// The one place where the emulated office applications meet the desktop and
// the registry's installation record.
//
// Desktop: each instance runs as an emulated process (its product's process
// name) with a main window of its product's class, hidden until the
// application is made visible. Ending the process (the task manager, the
// program's process control) ends the instance as the application does when
// killed; ending the instance (Quit) ends the process and its window; closing
// the window ends the instance as the application does when its window closes.
#include "platform/office/Installation.h"

#include "platform/desktop/Desktop.h"
#include "platform/machine/Disk.h"
#include "platform/registry/Registry.h"
#include "runtime/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace office {

Instance::~Instance() = default;

namespace {
// The key below HKEY_LOCAL_MACHINE.
QString installRootPath(const QString& registryName) {
    return QStringLiteral("Software\\Microsoft\\Office\\14.0\\") + registryName + QStringLiteral("\\InstallRoot");
}
}  // namespace

QString installRootKey(const QString& registryName) {
    return registry::rootName(registry::HKEY_LOCAL_MACHINE) + QLatin1Char('\\') + installRootPath(registryName);
}

void setInstallRoot(machine::Machine& m, const QString& registryName, const QString& folder) {
    m.service<registry::Registry>().setText(registry::HKEY_LOCAL_MACHINE, installRootPath(registryName), QStringLiteral("Path"),
                                            folder);
}

QString installRoot(machine::Machine& m, const QString& registryName) {
    return m.service<registry::Registry>()
        .text(registry::HKEY_LOCAL_MACHINE, installRootPath(registryName), QStringLiteral("Path"))
        .value_or(QString());
}

bool installed(machine::Machine& m, const Product& product) { return m.fileExists(product.executablePath); }

bool installExecutable(machine::Machine& m, const Product& product) {
    const QString real = m.realPath(product.executablePath);
    QDir().mkpath(QFileInfo(real).absolutePath());
    // Made again by the next installation when missing: not forced to the disk.
    const bool written = m.service<machine::Disk>().replace(real, product.executableText, machine::Sync::No) == 0;
    setInstallRoot(m, product.registryName, product.executablePath.section(u'\\', 0, -2) + u'\\');
    return written;
}

void notInstalled() { vb::raise(vb::kCannotCreateObject, QStringLiteral("El componente ActiveX no puede crear el objeto")); }

void ensureDesktop(machine::Machine& m) { desktop::of(m); }

bool terminateDesktopProcess(machine::Machine& m, qint64 processId) {
    return desktop::of(m).terminateProcess(desktop::Pid(processId));
}

void linkToDesktop(machine::Machine& m, const Product& product, const std::shared_ptr<Instance>& app) {
    desktop::Desktop& desk = desktop::of(m);
    std::weak_ptr<Instance> weak = app;
    auto killIt = [weak] {
        if (auto a = weak.lock()) a->killed();
    };
    auto closeIt = [weak] {
        if (auto a = weak.lock()) a->windowClosed();
    };
    const desktop::Pid pid = desk.startProcess(product.processName, QString(), killIt);
    desktop::WindowSpec shape(product.windowClass, app->caption(), pid);
    shape.style = desktop::WS_OVERLAPPEDWINDOW;  // not visible
    shape.rect = app->geometry;
    shape.onClose = closeIt;
    const desktop::Handle h = desk.createWindow(shape);
    app->processId = pid;
    app->hwnd = h;
    std::weak_ptr<int> token = desk.aliveToken();
    app->placement = [&desk, token, h, weak]() -> QRect {
        if (!token.expired())
            if (const desktop::Window* w = desk.window(h)) return w->rect;
        auto a = weak.lock();
        return a ? a->geometry : QRect();
    };
    app->attachView = [&desk, token, h](QWidget* view) {
        if (token.expired()) return;
        if (desktop::Window* w = desk.window(h)) w->widget = view;
    };
    app->moveWindow = [&desk, token, h](const QRect& r) {
        if (token.expired()) return;
        desk.SetWindowPos(h, 0, r.x(), r.y(), r.width(), r.height(), desktop::SWP_NOZORDER | desktop::SWP_NOACTIVATE);
    };
}

void syncDesktop(machine::Machine& m, Instance& app) {
    desktop::Desktop& desk = desktop::of(m);
    desktop::Window* w = desk.window(desktop::Handle(app.hwnd));
    if (!w || w->processId != app.processId) return;
    w->caption = app.caption();
    if (app.visible != w->visible()) desk.ShowWindow(w->handle, app.visible ? desktop::SW_SHOW : desktop::SW_HIDE);
}

void unlinkFromDesktop(machine::Machine& m, Instance& app) {
    desktop::Desktop& desk = desktop::of(m);
    app.placement = nullptr;
    app.attachView = nullptr;
    app.moveWindow = nullptr;
    if (desk.processExists(desktop::Pid(app.processId))) desk.terminateProcess(desktop::Pid(app.processId));
}

}  // namespace office
