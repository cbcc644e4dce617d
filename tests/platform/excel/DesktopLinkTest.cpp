// Each instance is a process "EXCEL.EXE" with a main window "XLMAIN" on the
// machine's desktop.
#include "ExcelFixture.h"
#include "platform/desktop/Desktop.h"

using namespace excel_test;
using vb::Variant;

namespace {

class DesktopLinkTest : public ExcelTest {
protected:
    // Looked up from the fixture's tm on every call, so each check sees the desktop as it is at
    // that moment.
    desktop::Desktop& desk() { return desktop::of(*tm); }
    // Only processes named exactly EXCEL.EXE count, compared with case, so any other processes on
    // the desktop do not change the number.
    int excelProcesses() {
        int n = 0;
        for (const auto& p : desk().processes()) n += p.name == QLatin1String("EXCEL.EXE") ? 1 : 0;
        return n;
    }
};

TEST_F(DesktopLinkTest, InstanceHasAProcessAndAHiddenMainWindowUntilVisible) {
    Variant app = create();
    // hWnd is read as a Long and narrowed to int32 so that it compares equal with the handles the
    // desktop calls return.
    const auto h = std::int32_t(vb::toLong(app.get(QStringLiteral("hWnd"))));
    EXPECT_EQ(desk().FindWindowA(QStringLiteral("XLMAIN")), h);  // hidden windows count
    EXPECT_FALSE(desk().IsWindowVisible(h));
    desktop::Pid pid = 0;
    // The pid comes back through the out pointer and must be that of the only running instance.
    desk().GetWindowThreadProcessId(h, &pid);
    EXPECT_EQ(pid, office().running().front()->processId);
    EXPECT_EQ(excelProcesses(), 1);
    QString caption;
    // The caption is the bare application name until a workbook opens; then it is prefixed with
    // the workbook's file name and " - ".
    desk().GetWindowTextA(h, caption, 260);
    EXPECT_EQ(caption, QStringLiteral("Microsoft Excel"));
    app.put(QStringLiteral("Visible"), true);
    EXPECT_TRUE(desk().IsWindowVisible(h));
    writeBook(QStringLiteral("C:\\VERANDEL.XLSX"), QStringLiteral("sheet Hoja1\n"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\VERANDEL.XLSX"));
    desk().GetWindowTextA(h, caption, 260);
    EXPECT_EQ(caption, QStringLiteral("VERANDEL.XLSX - Microsoft Excel"));
    // A second instance is a second process and window.
    Variant other = create();
    EXPECT_EQ(excelProcesses(), 2);
    EXPECT_NE(vb::toLong(other.get(QStringLiteral("hWnd"))), h);
}

TEST_F(DesktopLinkTest, QuitRemovesProcessAndWindow) {
    Variant app = create();
    const auto h = std::int32_t(vb::toLong(app.get(QStringLiteral("hWnd"))));
    app.call(QStringLiteral("Quit"));
    EXPECT_FALSE(desk().IsWindow(h));
    EXPECT_EQ(desk().FindWindowA(QStringLiteral("XLMAIN")), 0);
    EXPECT_EQ(excelProcesses(), 0);
}

TEST_F(DesktopLinkTest, EndingTheProcessOrClosingTheWindowEndsTheInstance) {
    Variant first = create(), second = create();
    // The test takes the front of running() as first's process. Once that process ends, reading
    // first fails and only second remains.
    const desktop::Pid pid = desktop::Pid(office().running().front()->processId);
    EXPECT_TRUE(desk().terminateProcess(pid));
    EXPECT_EQ(vb::errorNumberOf([&] { first.get(QStringLiteral("Visible")); }), excel::kServerUnavailable);
    EXPECT_EQ(office().running().size(), 1u);
    const auto h = std::int32_t(vb::toLong(second.get(QStringLiteral("hWnd"))));
    // Closing the main window by message ends the instance, just as ending its process did.
    desk().SendMessageA(h, desktop::WM_CLOSE, 0, 0);
    EXPECT_EQ(vb::errorNumberOf([&] { second.get(QStringLiteral("Visible")); }), excel::kServerUnavailable);
    EXPECT_TRUE(office().running().empty());
    EXPECT_EQ(excelProcesses(), 0);
}

}  // namespace
