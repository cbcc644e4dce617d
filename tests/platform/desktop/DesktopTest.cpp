#include "platform/desktop/Desktop.h"
#include "support/TestMachine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

using namespace desktop;

namespace {

class DesktopTest : public ::testing::Test {
protected:
    DesktopTest() : d(of(*tm)) { d.includeSystemProcesses(false); }

    Handle make(const QString& cls, const QString& caption, Pid pid = 0, bool top = false,
                std::uint32_t style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
        WindowSpec s;
        s.className = cls;
        s.caption = caption;
        s.processId = pid;
        s.topMost = top;
        s.style = style;
        return d.createWindow(s);
    }

    testing_support::TestMachine tm;
    Desktop& d;
};

TEST_F(DesktopTest, AFreshDesktopHasAVisibleTopMostUntitledTaskbarOwnedByTheShell) {
    const Handle bar = d.FindWindowA(QStringLiteral("shell_traywnd"));
    ASSERT_NE(bar, 0);
    EXPECT_EQ(bar, d.taskbar());
    EXPECT_TRUE(d.IsWindowVisible(bar));
    EXPECT_TRUE(d.window(bar)->topMost());
    EXPECT_EQ(d.GetWindowTextLengthA(bar), 0);
    Pid pid = 0;
    EXPECT_NE(d.GetWindowThreadProcessId(bar, &pid), 0);
    ASSERT_TRUE(d.processExists(pid));
    EXPECT_EQ(d.processes().front().name, QStringLiteral("explorer.exe"));
}

TEST_F(DesktopTest, NewWindowsGoOnTopOfTheirBandAndFindWindowTakesTheFirstInZOrder) {
    const Handle a = make("XLMAIN", "Libro A");
    const Handle b = make("XLMAIN", "Libro B", 0, false, WS_OVERLAPPEDWINDOW);  // hidden
    const Handle t = make("Panel", "Banda", 0, true);
    const auto z = d.zOrder();
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], t);            // newest top-most first
    EXPECT_EQ(z[1], d.taskbar());  // then the older top-most window
    EXPECT_EQ(z[2], b);
    EXPECT_EQ(z[3], a);
    EXPECT_EQ(d.FindWindowA("xlmain"), b);  // hidden windows count
    EXPECT_EQ(d.FindWindowA("XLMAIN", "libro a"), a);
    EXPECT_EQ(d.FindWindowA(QString(), "Banda"), t);
    EXPECT_EQ(d.FindWindowA("OpusApp"), 0);
}

TEST_F(DesktopTest, EnumWindowsWalksTheZOrderUntilTheCallbackStops) {
    const Handle a = make("A", "a");
    const Handle b = make("B", "b");
    std::vector<Handle> seen;
    EXPECT_TRUE(d.EnumWindows([&](Handle h, std::int32_t l) { seen.push_back(h); EXPECT_EQ(l, 7); return true; }, 7));
    EXPECT_EQ(seen, d.zOrder());
    seen.clear();
    EXPECT_FALSE(d.EnumWindows([&](Handle h, std::int32_t) { seen.push_back(h); return h != b; }, 0));
    EXPECT_EQ(seen, (std::vector<Handle>{d.taskbar(), b}));
    // A window destroyed during the walk is not visited; one made is not either.
    seen.clear();
    d.EnumWindows([&](Handle h, std::int32_t) {
        seen.push_back(h);
        if (h == b) { d.destroyWindow(a); make("C", "c"); }
        return true;
    }, 0);
    EXPECT_EQ(seen, (std::vector<Handle>{d.taskbar(), b}));
}

TEST_F(DesktopTest, WindowTextIsCutToTheBufferAndBadHandlesAnswerZero) {
    const Handle h = make("XLMAIN", "Microsoft Excel - Libro1");
    EXPECT_EQ(d.GetWindowTextLengthA(h), 24);
    QString buf;
    EXPECT_EQ(d.GetWindowTextA(h, buf, 25), 24);
    EXPECT_EQ(buf, "Microsoft Excel - Libro1");
    EXPECT_EQ(d.GetWindowTextA(h, buf, 10), 9);
    EXPECT_EQ(buf, "Microsoft");
    EXPECT_EQ(d.GetClassNameA(h, buf, 256), 6);
    EXPECT_EQ(buf, "XLMAIN");

    const Handle bad = 12345;
    EXPECT_EQ(d.GetWindowTextLengthA(bad), 0);
    EXPECT_EQ(d.GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    Pid pid = 99;
    EXPECT_EQ(d.GetWindowThreadProcessId(bad, &pid), 0);
    EXPECT_EQ(pid, 0);
    EXPECT_FALSE(d.IsWindowVisible(bad));
    EXPECT_FALSE(d.IsWindowEnabled(bad));
    EXPECT_EQ(d.GetWindowLongA(bad, GWL_STYLE), 0);
    EXPECT_FALSE(d.SetWindowPos(bad, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE));
    EXPECT_FALSE(d.ShowWindow(bad, SW_SHOW));
}

TEST_F(DesktopTest, StyleWordsCarryVisibilityAndEnablingButNotTheTopMostBand) {
    const Handle h = make("XLMAIN", "x");
    const auto style = static_cast<std::uint32_t>(d.GetWindowLongA(h, GWL_STYLE));
    EXPECT_EQ(style, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(static_cast<std::uint32_t>(d.SetWindowLongA(h, GWL_STYLE, std::int32_t(style | WS_DISABLED))), style);
    EXPECT_FALSE(d.IsWindowEnabled(h));
    d.SetWindowLongA(h, GWL_STYLE, std::int32_t(style & ~WS_VISIBLE));
    EXPECT_FALSE(d.IsWindowVisible(h));

    d.SetWindowLongA(h, GWL_EXSTYLE, std::int32_t(WS_EX_LAYERED | WS_EX_TOPMOST));
    EXPECT_EQ(static_cast<std::uint32_t>(d.GetWindowLongA(h, GWL_EXSTYLE)), WS_EX_LAYERED);
    EXPECT_FALSE(d.window(h)->topMost());
    EXPECT_EQ(d.GetWindowLongA(h, -12), 0);
    EXPECT_EQ(d.GetLastError(), ERROR_INVALID_INDEX);
}

TEST_F(DesktopTest, SetWindowPosMovesBetweenBandsAsInsertAfterSays) {
    const Handle a = make("A", "a");
    const Handle b = make("B", "b");
    const Handle bar = d.taskbar();
    // z: bar, b, a
    ASSERT_TRUE(d.SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(d.zOrder(), (std::vector<Handle>{a, bar, b}));
    EXPECT_TRUE(d.window(a)->topMost());
    EXPECT_TRUE(static_cast<std::uint32_t>(d.GetWindowLongA(a, GWL_EXSTYLE)) & WS_EX_TOPMOST);

    ASSERT_TRUE(d.SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(d.zOrder(), (std::vector<Handle>{bar, a, b}));
    EXPECT_FALSE(d.window(a)->topMost());

    ASSERT_TRUE(d.SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(d.zOrder(), (std::vector<Handle>{bar, b, a}));
    ASSERT_TRUE(d.SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(d.zOrder(), (std::vector<Handle>{bar, a, b}));  // HWND_TOP stays below top-most windows

    // After a given window; a normal window cannot rise into the top-most band.
    ASSERT_TRUE(d.SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(d.zOrder(), (std::vector<Handle>{bar, b, a}));
    ASSERT_TRUE(d.SetWindowPos(a, bar, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(d.zOrder(), (std::vector<Handle>{bar, a, b}));
    // A top-most window placed after a normal one becomes normal.
    ASSERT_TRUE(d.SetWindowPos(bar, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(d.zOrder(), (std::vector<Handle>{a, b, bar}));
    EXPECT_FALSE(d.window(bar)->topMost());

    // NOZORDER leaves the order; the geometry follows NOMOVE / NOSIZE.
    ASSERT_TRUE(d.SetWindowPos(b, HWND_TOPMOST, 10, 20, 300, 200, SWP_NOZORDER));
    EXPECT_EQ(d.zOrder(), (std::vector<Handle>{a, b, bar}));
    EXPECT_EQ(d.window(b)->rect, QRect(10, 20, 300, 200));
    d.SetWindowPos(b, 0, 5, 6, 1, 1, SWP_NOZORDER | SWP_NOSIZE);
    EXPECT_EQ(d.window(b)->rect, QRect(5, 6, 300, 200));
    d.SetWindowPos(b, 0, 0, 0, 50, 60, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(d.window(b)->rect, QRect(5, 6, 50, 60));

    EXPECT_FALSE(d.SetWindowPos(b, 999999, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
}

TEST_F(DesktopTest, SetWindowPosCountsFrameRefreshesAndShowsOrHides) {
    const Handle a = make("A", "a");
    d.SetWindowPos(a, 0, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
    d.SetWindowPos(a, 0, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    EXPECT_EQ(d.window(a)->frameRefreshes, 1);
    EXPECT_FALSE(d.IsWindowVisible(a));
    d.SetWindowPos(a, 0, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(d.IsWindowVisible(a));
}

TEST_F(DesktopTest, ShowWindowCommands) {
    const Handle a = make("A", "a", 0, false, WS_OVERLAPPEDWINDOW);
    const Handle b = make("B", "b");
    struct Case {
        int command;
        bool visible;
        std::uint32_t minMax;
    };
    const Case cases[] = {
        {SW_SHOWNORMAL, true, 0},         {SW_SHOWMAXIMIZED, true, WS_MAXIMIZE}, {SW_MINIMIZE, true, WS_MINIMIZE},
        {SW_RESTORE, true, 0},            {SW_HIDE, false, 0},                   {SW_SHOWNA, true, 0},
        {SW_SHOWMINNOACTIVE, true, WS_MINIMIZE}, {SW_SHOW, true, WS_MINIMIZE},
    };
    bool wasVisible = false;
    for (const Case& c : cases) {
        EXPECT_EQ(d.ShowWindow(a, c.command), wasVisible) << c.command;
        EXPECT_EQ(d.IsWindowVisible(a), c.visible) << c.command;
        EXPECT_EQ(d.window(a)->style & (WS_MINIMIZE | WS_MAXIMIZE), c.minMax) << c.command;
        wasVisible = c.visible;
    }
    // Activating commands raise the window; others leave the order.
    d.SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    d.ShowWindow(a, SW_SHOWNA);
    EXPECT_EQ(d.zOrder()[1], b);
    d.ShowWindow(a, SW_SHOWNORMAL);
    EXPECT_EQ(d.zOrder()[1], a);
    // An unknown command changes nothing.
    d.ShowWindow(a, 42);
    EXPECT_EQ(d.GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(d.IsWindowVisible(a));
}

TEST_F(DesktopTest, DeletingSystemMenuEntriesSixToOneByPositionLeavesTheFirst) {
    const Handle h = make("XLMAIN", "x");
    const Handle menu = d.GetSystemMenu(h, false);
    ASSERT_NE(menu, 0);
    EXPECT_EQ(d.GetSystemMenu(h, false), menu);
    EXPECT_EQ(d.GetMenuItemCount(menu), 7);
    for (std::uint32_t pos : {6u, 5u, 4u, 3u, 2u, 1u}) EXPECT_TRUE(d.DeleteMenu(menu, pos, MF_BYPOSITION)) << pos;
    ASSERT_EQ(d.window(h)->systemMenu.size(), 1u);
    EXPECT_EQ(d.window(h)->systemMenu[0].id, SC_RESTORE);
    EXPECT_FALSE(d.DeleteMenu(menu, 3, MF_BYPOSITION));

    EXPECT_EQ(d.GetSystemMenu(h, true), 0);  // revert
    EXPECT_EQ(d.GetMenuItemCount(menu), 7);
    EXPECT_TRUE(d.DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND));
    EXPECT_FALSE(d.DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND));
    EXPECT_EQ(d.GetMenuItemCount(menu), 6);
    EXPECT_FALSE(d.DeleteMenu(4242, 0, MF_BYPOSITION));
    EXPECT_EQ(d.GetLastError(), ERROR_INVALID_MENU_HANDLE);
}

TEST_F(DesktopTest, CloseMessagesRunTheWindowsHandlerOrDestroyIt) {
    const Handle plain = make("A", "a");
    int asked = 0;
    WindowSpec s;
    s.className = "XLMAIN";
    s.caption = "Excel";
    s.onClose = [&] { ++asked; };
    const Handle handled = d.createWindow(s);

    EXPECT_EQ(d.SendMessageA(plain, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(d.IsWindow(plain));
    d.SendMessageA(handled, WM_CLOSE, 0, 0);
    d.SendMessageA(handled, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(d.IsWindow(handled));  // the handler decided to stay
    d.SendMessageA(handled, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(d.window(handled)->style & WS_MINIMIZE);
}

TEST_F(DesktopTest, TerminatingAnEmulatedProcessRemovesItsWindowsAndTellsObservers) {
    bool ended = false;
    const Pid excel = d.startProcess("EXCEL.EXE", {}, [&] { ended = true; });
    const Pid other = d.startProcess("notepad.exe", "Bloc de notas");
    EXPECT_NE(excel, other);
    const Handle w1 = make("XLMAIN", "Excel", excel);
    const Handle w2 = make("EXCEL7", "", excel);
    const Handle keep = make("Notepad", "Sin título", other);
    std::vector<Pid> told;
    const int obs = d.addProcessObserver([&](Pid p) {
        told.push_back(p);
        EXPECT_FALSE(d.processExists(p));  // already gone when told
    });

    ASSERT_TRUE(d.terminateProcess(excel));
    EXPECT_TRUE(ended);
    EXPECT_EQ(told, std::vector<Pid>{excel});
    EXPECT_FALSE(d.IsWindow(w1));
    EXPECT_FALSE(d.IsWindow(w2));
    EXPECT_TRUE(d.IsWindow(keep));
    EXPECT_FALSE(d.terminateProcess(excel));  // gone

    d.removeProcessObserver(obs);
    ASSERT_TRUE(d.terminateProcess(other));
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(DesktopTest, ProcessListHasTheRealMachineFirstThenEmulatedInStartOrder) {
    d.setSystemProcessReader([] {
        return std::vector<Process>{{1, "init", "init", Process::Kind::Emulated}, {77, "bash", "bash", Process::Kind::Emulated}};
    });
    const Pid x = d.startProcess("EXCEL.EXE", "excel.exe");
    EXPECT_FALSE(d.addProcess(x, "dup.exe"));
    ASSERT_TRUE(d.addProcess(4000, "WINWORD.EXE"));

    d.includeSystemProcesses(true);
    auto list = d.processes();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[0].kind, Process::Kind::System);
    EXPECT_EQ(list[1].name, "bash");
    EXPECT_EQ(list[2].name, "explorer.exe");
    EXPECT_EQ(list[3].id, x);
    EXPECT_EQ(list[3].name, "EXCEL.EXE");
    EXPECT_EQ(list[3].caption, "excel.exe");
    EXPECT_EQ(list[4].id, 4000);
    EXPECT_EQ(list[4].caption, "WINWORD.EXE");

    // The real machine's processes can be listed but never ended.
    EXPECT_FALSE(d.terminateProcess(77));
    EXPECT_EQ(d.processes().size(), 5u);

    d.includeSystemProcesses(false);
    EXPECT_EQ(d.processes().size(), 3u);
}

TEST(SystemProcesses, AreReadFromTheOperatingSystemAndCannotBeEnded) {
    testing_support::TestMachine tm;
    Desktop& d = of(*tm);
    const auto real = readSystemProcesses();
    ASSERT_FALSE(real.empty());
    for (std::size_t i = 1; i < real.size(); ++i) EXPECT_LT(real[i - 1].id, real[i].id);
    const Pid parent = static_cast<Pid>(getppid());
    bool sawParent = false;
    for (const Process& p : real) {
        EXPECT_FALSE(p.name.isEmpty());
        EXPECT_NE(p.id, d.selfProcessId());
        sawParent = sawParent || p.id == parent;
    }
    EXPECT_TRUE(sawParent);
    // A process is named by its program file.
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(sleeper.waitForStarted());
    bool sawSleeper = false;
    for (const Process& p : readSystemProcesses())
        if (p.id == static_cast<Pid>(sleeper.processId())) sawSleeper = p.name == QLatin1String("sleep");
    sleeper.kill();
    sleeper.waitForFinished();
    EXPECT_TRUE(sawSleeper);
    // Listed when asked for, and out of reach of terminate.
    d.includeSystemProcesses(true);
    bool listed = false;
    for (const Process& p : d.processes()) listed = listed || (p.id == parent && p.kind == Process::Kind::System);
    EXPECT_TRUE(listed);
    EXPECT_FALSE(d.terminateProcess(parent));
    EXPECT_EQ(kill(parent, 0), 0);
}

// Each kind of entry of /proc as the reader takes it, on a folder laid out
// as /proc is. A program that has just been started already runs its
// executable but has no arguments in place for a moment: it is listed, by
// its executable's name (reading it as gone was why a process started by a
// test was missing now and then from the list on a busy machine). Kernel
// threads, ended processes and entries gone before they are read are not
// listed; a process whose executable cannot be read is named from its
// status line.
TEST(SystemProcesses, EachKindOfEntryIsTakenAsWhatItIs) {
    QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    struct Entry {
        const char* id;
        QByteArray stat;     // empty: no such file
        QByteArray cmdline;
        const char* exe;     // the executable's path; null: none to read
    };
    const Entry entries[] = {
        {"101", "101 (bash) S 1 101 101 34816 101 4194560 90 0", QByteArray("bash\0-l\0", 8), "/usr/bin/bash"},
        {"102", "102 (sleep) R 101 102 101 34816 102 4194560 0 0", QByteArray(), "/usr/bin/sleep"},
        {"103", "103 (kworker/0:1-events) I 2 0 0 0 -1 69238880 0 0", QByteArray(), nullptr},
        {"104", "104 (old) Z 101 104 101 0 -1 4227084 0 0", QByteArray(), nullptr},
        {"105", QByteArray(), QByteArray(), nullptr},
        {"106", "106 (a (b) c) S 1 106 106 0 -1 4194560 0 0", QByteArray("x\0", 2), nullptr},
        {"net", "1 (net) S 0 0 0 0 -1 0 0 0", QByteArray(), nullptr},
    };
    for (const Entry& e : entries) {
        const QString folder = proc.filePath(QString::fromLatin1(e.id));
        ASSERT_TRUE(QDir().mkpath(folder));
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        if (!e.stat.isEmpty()) {
            write("stat", e.stat);
            write("cmdline", e.cmdline);
        }
        if (e.exe) {
            ASSERT_TRUE(QFile::link(QString::fromLatin1(e.exe), folder + QStringLiteral("/exe")));
        }
    }
    std::vector<std::pair<Pid, QString>> listed;
    for (const Process& p : readSystemProcesses(QFile::encodeName(proc.path()))) {
        EXPECT_EQ(p.kind, Process::Kind::System);
        EXPECT_EQ(p.caption, p.name);
        listed.emplace_back(p.id, p.name);
    }
    const std::vector<std::pair<Pid, QString>> expected = {
        {101, QStringLiteral("bash")}, {102, QStringLiteral("sleep")}, {106, QStringLiteral("a (b) c")}};
    EXPECT_EQ(listed, expected);
}

}  // namespace
