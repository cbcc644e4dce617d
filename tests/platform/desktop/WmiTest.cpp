/*
 * Tests the emulated WMI service that a machine serves under the winmgmts: moniker. The fixture
 * starts two emulated processes with system processes left out, so each process list reads
 * explorer.exe, EXCEL.EXE, then winword.exe. A query returns a result set that keeps the rows it
 * had when it ran. Each row reads its name, caption and process id under any letter case and
 * answers Terminate with a numeric code. The desktop's wmi() record logs calls and holds arranged
 * failures that later calls raise, so each test clears what it arranged. Service and set objects
 * that outlive their machine raise an RPC error instead of crashing.
 */
#include "runtime/Error.h"
#include "platform/desktop/Desktop.h"
#include "runtime/Convert.h"
#include "support/TestMachine.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace desktop;
using vb::Variant;

namespace {

// Each test gets a fresh test machine whose only base process is explorer.exe, then Excel and Word
// are started, so rows 0 to 2 are always in that order.
class WmiTest : public ::testing::Test {
protected:
    WmiTest() : d(of(*tm)) {
        d.includeSystemProcesses(false);
        excel = d.startProcess("EXCEL.EXE");
        // Word gets a name and a caption that differ in case, so the rows can check Name and
        // Caption separately.
        word = d.startProcess("winword.exe", "WINWORD.EXE");
    }

    // tm must be declared before d: members are initialised in declaration order, and d is bound
    // to the desktop of tm in the constructor.
    testing_support::TestMachine tm;
    Desktop& d;
    Pid excel = 0, word = 0;
};

TEST_F(WmiTest, EveryMonikerFormGivesTheServiceAndBothQueriesListTheProcessesInOrder) {
    // Three monikers: a bare one, one with an empty server part, and an upper-case one with
    // impersonation settings and the namespace path. Each must reach the same service.
    for (const char* moniker : {"winmgmts:", "winmgmts:\\\\", "WINMGMTS:{impersonationLevel=impersonate}!\\\\.\\root\\cimv2"}) {
        Variant service = tm->getObject(moniker);
        // InstancesOf and two spellings of ExecQuery must give identical rows. The last spelling
        // has doubled spaces, a lower-case class and flags 48.
        for (Variant set : {service.call("InstancesOf", "win32_process"),
                            service.call("ExecQuery", "Select * from Win32_Process"),
                            service.call("ExecQuery", "SELECT  *  FROM win32_process", Variant(), 48)}) {
            const auto rows = automation::items(set);
            ASSERT_EQ(rows.size(), 3u) << moniker;
            EXPECT_EQ(vb::toText(rows[0].get("Name")), "explorer.exe");
            // Property names are matched without regard to case: processid, ProcessId, Caption and
            // caption all resolve.
            EXPECT_EQ(vb::toLong(rows[1].get("processid")), excel);
            EXPECT_EQ(vb::toText(rows[1].get("Caption")), "EXCEL.EXE");
            EXPECT_EQ(vb::toText(rows[2].get("Name")), "winword.exe");
            EXPECT_EQ(vb::toText(rows[2].get("caption")), "WINWORD.EXE");
            EXPECT_EQ(vb::toText(rows[2].get("ProcessId")), QString::number(word));
        }
    }
    // The service logs every call. The last one made is the flagged ExecQuery of the last moniker,
    // so its flags must be recorded as passed.
    const auto& calls = d.wmi().calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "ExecQuery");
    EXPECT_EQ(calls.back().flags, 48);
}

TEST_F(WmiTest, AResultSetIsTheListWhenTheQueryRan) {
    Variant set = tm->getObject("winmgmts:\\\\").call("ExecQuery", "Select * from Win32_Process");
    // This process starts after the query ran, so the set still counts three, and Item 4 is past
    // its end.
    d.startProcess("later.exe");
    EXPECT_EQ(vb::toLong(set.get("Count")), 3);
    EXPECT_EQ(vb::errorNumberOf([&] { set.get("Item", 4); }), vb::kSubscriptOutOfRange);
    // Items can also be reached by their path.
    EXPECT_EQ(vb::toLong(set.get("Item", QStringLiteral("Win32_Process.Handle=\"%1\"").arg(excel)).get("ProcessId")), excel);
}

TEST_F(WmiTest, TerminateEndsEmulatedProcessesOnlyAndAnswersTheSystemCodes) {
    d.createWindow(WindowSpec{"XLMAIN", "Excel", excel});
    // The reader supplies the system processes that are listed once includeSystemProcesses is on.
    // Its single process, pid 77, lists first, ahead of explorer.exe.
    d.setSystemProcessReader([] { return std::vector<Process>{{77, "bash", "bash", Process::Kind::System}}; });
    d.includeSystemProcesses(true);
    const auto rows = automation::items(tm->getObject("winmgmts:").call("InstancesOf", "Win32_Process"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(vb::toLong(rows[0].call("Terminate")), 2);  // the real machine's: access denied
    EXPECT_TRUE(vb::toLong(rows[0].get("ProcessId")) == 77);
    // Row 2 is Excel. Ending it through its row also removes the window created for it above.
    EXPECT_EQ(vb::toLong(rows[2].call("Terminate")), 0);
    EXPECT_FALSE(d.processExists(excel));
    EXPECT_EQ(d.FindWindowA("XLMAIN"), 0);
    // The row still refers to the ended process, so a second Terminate answers a code instead of
    // raising.
    EXPECT_EQ(vb::toLong(rows[2].call("Terminate")), 9);  // already gone
    // Three are left: bash, explorer.exe and winword.exe.
    EXPECT_EQ(d.processes().size(), 3u);
}

TEST_F(WmiTest, ArrangedFailures) {
    // An arranged service failure makes getting the moniker itself raise that number. Assigning {}
    // clears it for the calls that follow.
    d.wmi().service = {-2147217405, "Acceso denegado"};
    EXPECT_EQ(vb::errorNumberOf([&] { tm->getObject("winmgmts:"); }), -2147217405);
    d.wmi().service = {};

    Variant service = tm->getObject("winmgmts:\\\\");
    d.wmi().query = {kWbemFailed, "Error genérico"};
    EXPECT_EQ(vb::errorNumberOf([&] { service.call("ExecQuery", "Select * from Win32_Process"); }), kWbemFailed);
    EXPECT_EQ(vb::errorNumberOf([&] { service.call("InstancesOf", "win32_process"); }), kWbemFailed);
    d.wmi().query = {};

    // One item can be read and the next one fails, while Count still reports all three. Setting -1
    // turns this off.
    d.wmi().itemsBeforeFailure = 1;
    Variant set = service.call("ExecQuery", "Select * from Win32_Process");
    EXPECT_EQ(vb::toLong(set.get("Count")), 3);
    EXPECT_EQ(vb::errorNumberOf([&] { set.get("Item", 1); }), 0);
    EXPECT_EQ(vb::errorNumberOf([&] { set.get("Item", 2); }), kWbemFailed);
    d.wmi().itemsBeforeFailure = -1;

    // A failing Terminate raises the arranged number and leaves the process running.
    d.wmi().terminate = {kWbemFailed, "x"};
    EXPECT_EQ(vb::errorNumberOf([&] { set.get("Item", 2).call("Terminate"); }), kWbemFailed);
    EXPECT_TRUE(d.processExists(excel));

    // Only "Select *" over Win32_Process is understood. Other columns give an invalid-query error,
    // other classes an invalid-class one, and an unknown method a VB error.
    EXPECT_EQ(vb::errorNumberOf([&] { service.call("ExecQuery", "Select Name from Win32_Process"); }), kWbemInvalidQuery);
    EXPECT_EQ(vb::errorNumberOf([&] { service.call("ExecQuery", "Select * from Win32_Service"); }), kWbemInvalidClass);
    EXPECT_EQ(vb::errorNumberOf([&] { service.call("Spawn"); }), vb::kMemberNotSupported);
}

TEST(WmiLifetime, ObjectsThatOutliveTheirMachineRaiseInsteadOfCrashing) {
    Variant service, set;
    {
        QTemporaryDir dir;
        // A plain Machine in an inner scope, so the test controls when it ends. Its desktop is
        // created by of(m).
        machine::Machine m(dir.path());
        of(m).includeSystemProcesses(false);
        service = m.getObject("winmgmts:");
        set = service.call("InstancesOf", "Win32_Process");
    }
    // The machine is gone here, yet both the service and the set must raise vb::Error.
    EXPECT_THROW(service.call("ExecQuery", "Select * from Win32_Process"), vb::Error);
    try {
        set.get("Item", 1);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), kRpcUnavailable);
    }
}

// A bare machine serves nothing under winmgmts: until of(m) has created its desktop.
TEST(WmiMoniker, IsServedOnceTheDesktopExists) {
    QTemporaryDir dir;
    machine::Machine m(dir.path());
    EXPECT_THROW(m.getObject("winmgmts:"), vb::Error);
    of(m);
    EXPECT_NO_THROW(m.getObject("winmgmts:"));
}

// A TestMachine serves the moniker without of() being called first, and system processes are off,
// leaving explorer.exe as the only row.
TEST(WmiMoniker, ATestMachineServesItFromTheStartWithoutTheRealProcesses) {
    testing_support::TestMachine tm;
    const auto rows = automation::items(tm->getObject("winmgmts:").call("InstancesOf", "win32_process"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(vb::toText(rows[0].get("Name")), "explorer.exe");
}

}  // namespace
