#include "platform/desktop/Desktop.h"
#include "support/TestMachine.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace desktop;

namespace {

TEST(DesktopWidgets, AProgramWindowAppearsOnTheDesktopAndFollowsItsWidget) {
    testing_support::TestMachine tm;
    Desktop& d = of(*tm);
    d.includeSystemProcesses(false);
    auto other = d.createWindow(WindowSpec{"XLMAIN", "Excel"});

    auto w = std::make_unique<QWidget>();
    w->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    w->setWindowTitle("Reloj");
    const Handle h = d.registerWidget(w.get(), "ThunderRT6FormDC");
    ASSERT_NE(h, 0);
    EXPECT_TRUE(d.window(h)->topMost());
    EXPECT_FALSE(d.IsWindowVisible(h));

    // Owned by the program's own process, which is listed and cannot be ended.
    Pid pid = 0;
    d.GetWindowThreadProcessId(h, &pid);
    EXPECT_EQ(pid, d.selfProcessId());
    bool listed = false;
    for (const auto& p : d.processes()) listed = listed || (p.id == pid && p.kind == Process::Kind::Self);
    EXPECT_TRUE(listed);
    EXPECT_FALSE(d.terminateProcess(pid));

    w->show();
    EXPECT_TRUE(d.IsWindowVisible(h));
    EXPECT_EQ(d.zOrder().front(), h);
    w->setWindowTitle("Reloj 2");
    QString text;
    d.GetWindowTextA(h, text, 100);
    EXPECT_EQ(text, "Reloj 2");

    // The window functions act on the widget.
    d.ShowWindow(h, SW_HIDE);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(d.IsWindowVisible(h));
    d.SetWindowPos(h, HWND_TOPMOST, 10, 20, 200, 100, SWP_SHOWWINDOW);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(200, 100));
    d.SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(d.IsWindow(h));

    w.reset();
    EXPECT_FALSE(d.IsWindow(h));
    EXPECT_TRUE(d.IsWindow(other));
}

TEST(DesktopWidgets, AWidgetThatOutlivesTheDesktopIsLeftAlone) {
    auto w = std::make_unique<QWidget>();
    {
        testing_support::TestMachine tm;
        of(*tm).registerWidget(w.get(), "Form");
    }
    // The desktop that is gone no longer hears of the widget, which still
    // takes its title and shows and hides; a desktop made afterwards follows
    // it as its own, and its window goes with the widget.
    testing_support::TestMachine again;
    Desktop& d = of(*again);
    const Handle h = d.registerWidget(w.get(), "Form");
    ASSERT_NE(h, 0);
    w->setWindowTitle("still fine");
    w->show();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(d.IsWindowVisible(h));
    QString text;
    d.GetWindowTextA(h, text, 100);
    EXPECT_EQ(text, "still fine");
    w->hide();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(d.IsWindowVisible(h));
    w.reset();
    EXPECT_FALSE(d.IsWindow(h));
}

}  // namespace
