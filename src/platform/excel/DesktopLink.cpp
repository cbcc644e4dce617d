// The one place where the emulated spreadsheet application meets the desktop
// layer: each instance runs as an emulated process "EXCEL.EXE" with a main
// window of class "XLMAIN", hidden until the application is made visible.
// Ending the process (Matar, the task manager) ends the instance; ending the
// instance (Quit) ends the process and its window; closing the window quits.
#include "platform/desktop/Desktop.h"

#include <QWidget>
#include "platform/excel/Office.h"
#include "platform/excel/Workbook.h"
#include "platform/machine/Machine.h"

namespace excel {

namespace {
QString captionOf(const Application& a) {
    return a.activeWorkbook() ? a.activeWorkbook()->name + QStringLiteral(" - Microsoft Excel") : QStringLiteral("Microsoft Excel");
}
}  // namespace

void Office::linkToDesktop(Application& app) {
    desktop::Desktop& desk = desktop::of(machine_);
    std::weak_ptr<Application> weak = app.shared();
    auto endIt = [weak] {
        if (auto a = weak.lock()) a->end();
    };
    const desktop::Pid pid = desk.startProcess(QStringLiteral("EXCEL.EXE"), QString(), endIt);
    desktop::WindowSpec spec(QStringLiteral("XLMAIN"), captionOf(app), pid);
    spec.style = desktop::WS_OVERLAPPEDWINDOW;  // not visible
    spec.rect = app.geometry;
    spec.onClose = endIt;
    const desktop::Handle h = desk.createWindow(spec);
    app.processId = pid;
    app.hwnd = h;
    std::weak_ptr<int> token = desk.aliveToken();
    app.placement = [&desk, token, h, weak]() -> QRect {
        if (!token.expired())
            if (const desktop::Window* w = desk.window(h)) return w->rect;
        auto a = weak.lock();
        return a ? a->geometry : QRect();
    };
    app.attachView = [&desk, token, h](QWidget* view) {
        if (token.expired()) return;
        if (desktop::Window* w = desk.window(h)) w->widget = view;
    };
}

void Office::syncDesktop(Application& app) {
    desktop::Desktop& desk = desktop::of(machine_);
    desktop::Window* w = desk.window(desktop::Handle(app.hwnd));
    if (!w || w->processId != app.processId) return;
    w->caption = captionOf(app);
    if (app.visible != w->visible()) desk.ShowWindow(w->handle, app.visible ? desktop::SW_SHOW : desktop::SW_HIDE);
}

void Office::unlinkFromDesktop(Application& app) {
    desktop::Desktop& desk = desktop::of(machine_);
    app.placement = nullptr;
    app.attachView = nullptr;
    if (desk.processExists(desktop::Pid(app.processId))) desk.terminateProcess(desktop::Pid(app.processId));
}

}  // namespace excel
