#include "ExcelFixture.h"
#include "platform/office/Installation.h"
#include "platform/registry/Registry.h"

#include <QFile>

using namespace excel_test;
using vb::Variant;

namespace {

class LifeTest : public ExcelTest {};

TEST(ExcelInstall, CreateObjectNeedsTheEmulatedOfficeInstalled) {
    testing_support::TestMachine tm;
    EXPECT_FALSE(excel::registerExcelClass(*tm));
    EXPECT_EQ(vb::errorNumberOf([&] { tm->createObject(QStringLiteral("Excel.Application")); }), vb::kCannotCreateObject);
    tm->service<excel::Office>().install();
    EXPECT_TRUE(tm->fileExists(QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE")));
    EXPECT_EQ(office::installRoot(*tm, QStringLiteral("Excel")), QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\"));
    EXPECT_TRUE(excel::registerExcelClass(*tm));
    EXPECT_EQ(tm->createObject(QStringLiteral("excel.application")).typeName(), QStringLiteral("Application"));
    // Removing the installation afterwards makes creation fail again.
    QFile::remove(tm->realPath(excel::Office::executablePath()));
    EXPECT_EQ(vb::errorNumberOf([&] { tm->createObject(QStringLiteral("Excel.Application")); }), vb::kCannotCreateObject);
}

TEST_F(LifeTest, EachCreateObjectIsANewInvisibleInstanceWithDefaults) {
    std::vector<qint64> started;
    office().onStart = [&](excel::Application& a) { started.push_back(a.processId); };
    Variant a = create(), b = create();
    EXPECT_NE(a.object(), b.object());
    EXPECT_NE(vb::toLong(a.get(QStringLiteral("hWnd"))), vb::toLong(b.get(QStringLiteral("hWnd"))));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0], started[1]);
    EXPECT_EQ(office().running().size(), 2u);
    EXPECT_FALSE(a.get(QStringLiteral("Visible")).boolValue());
    EXPECT_TRUE(a.get(QStringLiteral("DisplayFormulaBar")).boolValue());
    EXPECT_EQ(vb::toLong(a.get(QStringLiteral("DisplayCommentIndicator"))), -1);
    EXPECT_EQ(vb::toLong(a.get(QStringLiteral("SheetsInNewWorkbook"))), 3);
    EXPECT_TRUE(a.get(QStringLiteral("AutoRecover")).get(QStringLiteral("Enabled")).boolValue());
    EXPECT_EQ(vb::toLong(a.get(QStringLiteral("AutoRecover")).get(QStringLiteral("Time"))), 10);
    EXPECT_EQ(a.get(QStringLiteral("UserName")).string(), QStringLiteral("candidato"));
    EXPECT_EQ(vb::toLong(a.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), 0);
    EXPECT_TRUE(a.get(QStringLiteral("ActiveWorkbook")).isNothing());
    EXPECT_EQ(vb::toLong(a.get(QStringLiteral("Windows")).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(a.get(QStringLiteral("Application")).object(), a.object());
    a.put(QStringLiteral("Visible"), true);
    EXPECT_TRUE(a.get(QStringLiteral("Visible")).boolValue());
    EXPECT_FALSE(b.get(QStringLiteral("Visible")).boolValue());
}

TEST_F(LifeTest, QuitEndsTheInstanceAndEveryLaterCallFails) {
    int ended = 0;
    office().onEnd = [&](excel::Application&) { ++ended; };
    Variant app = openBook(QStringLiteral("C:\\q.xls"), QStringLiteral("sheet Hoja1\nA1 = 1\n"));
    Variant book = app.get(QStringLiteral("ActiveWorkbook"));
    Variant cell = app.call(QStringLiteral("Range"), QStringLiteral("A1"));
    app.get(QStringLiteral("Application")).call(QStringLiteral("quit"));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(office().running().empty());
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { app.get(QStringLiteral("Workbooks")); },
             [&] { app.get(QStringLiteral("Windows")).get(QStringLiteral("Count")); },
             [&] { book.get(QStringLiteral("Name")); },
             [&] { cell.get(QStringLiteral("Value")); },
             [&] { app.call(QStringLiteral("Quit")); },
         })
        EXPECT_EQ(vb::errorNumberOf(call), excel::kServerUnavailable);
    // The file is no longer held: the next item's cleaning can delete it.
    EXPECT_TRUE(QFile::remove(tm->realPath(QStringLiteral("C:\\q.xls"))));
}

TEST_F(LifeTest, TerminatingTheProcessEndsTheInstance) {
    Variant app = openBook(QStringLiteral("C:\\t.xls"), QStringLiteral("sheet Hoja1\n"));
    Variant other = create();
    const qint64 pid = office().running().front()->processId;
    EXPECT_TRUE(office().terminateProcess(pid));
    EXPECT_FALSE(office().terminateProcess(pid));
    EXPECT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("ActiveWorkbook")); }), excel::kServerUnavailable);
    EXPECT_EQ(vb::errorNumberOf([&] { other.get(QStringLiteral("Workbooks")); }), 0);
    EXPECT_EQ(office().running().size(), 1u);
}

TEST_F(LifeTest, OptionsCarryOverToTheNextInstanceAndThePolicyNameWins) {
    Variant first = create();
    first.put(QStringLiteral("UserName"), QStringLiteral("Dirección General"));
    first.put(QStringLiteral("SheetsInNewWorkbook"), 1);
    first.get(QStringLiteral("AutoRecover")).put(QStringLiteral("Path"), QStringLiteral("C:\\RespaldosVRN"));
    first.get(QStringLiteral("AutoRecover")).put(QStringLiteral("Time"), 8);
    EXPECT_EQ(vb::errorNumberOf([&] { first.get(QStringLiteral("AutoRecover")).put(QStringLiteral("Time"), 0); }), 1004);
    first.call(QStringLiteral("Quit"));
    Variant second = create();
    EXPECT_EQ(second.get(QStringLiteral("UserName")).string(), QStringLiteral("Dirección General"));
    EXPECT_EQ(vb::toLong(second.get(QStringLiteral("SheetsInNewWorkbook"))), 1);
    EXPECT_EQ(second.get(QStringLiteral("AutoRecover")).get(QStringLiteral("Path")).string(), QStringLiteral("C:\\RespaldosVRN"));
    EXPECT_EQ(vb::toLong(second.get(QStringLiteral("AutoRecover")).get(QStringLiteral("Time"))), 8);
    second.call(QStringLiteral("Quit"));
    // The options live in the registry, so they outlast the program too.
    auto& reg = tm->service<registry::Registry>();
    EXPECT_EQ(reg.text(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Office\\Common\\UserInfo"), QStringLiteral("UserName")).value_or(QString()),
              QStringLiteral("Dirección General"));
    // The policy user name wins over the user's own, and is not written back as his.
    reg.setText(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Policies\\Microsoft\\Office\\Common\\UserInfo"), QStringLiteral("UserName"),
                QStringLiteral("Zozavurizeravez"));
    Variant third = create();
    EXPECT_EQ(third.get(QStringLiteral("UserName")).string(), QStringLiteral("Zozavurizeravez"));
    third.call(QStringLiteral("Quit"));
    reg.deleteValue(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Policies\\Microsoft\\Office\\Common\\UserInfo"), QStringLiteral("UserName"));
    EXPECT_EQ(create().get(QStringLiteral("UserName")).string(), QStringLiteral("Dirección General"));
}

}  // namespace
