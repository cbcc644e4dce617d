// The calls the item engine makes on the application for one item, in its
// order: open the starting workbook, convert it, record and apply settings,
// lock and dock the window; validate before grading; close and quit.
#include "ExcelFixture.h"
#include "platform/desktop/Desktop.h"
#include "runtime/Strings.h"

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

class EngineCallsTest : public ExcelTest {
protected:
    // Every path in the test is built on this folder: the fixture book is written here, the
    // converted copy is saved beside it, and the second instance reopens that copy at the end.
    QString folder = QStringLiteral("C:\\Verandel\\Hojalba\\Personales\\Mis Documentos");
};

TEST_F(EngineCallsTest, OpenConvertDockValidateAndClose) {
    // The book's single value A1 = 5 is the one the B1 formula doubles later, giving the 10
    // checked after the restart.
    writeBook(folder + QStringLiteral("\\VERANDEL.XLS"), QStringLiteral("workbook format=56\nsheet Hoja1\nA1 = 5\n"));
    Variant AppOffice = create();
    const QString path = folder + QStringLiteral("\\VERANDEL.XLS");
    AppOffice.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
    AppOffice.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), (path + QStringLiteral("X")).toUpper()),
                                                         arg(QStringLiteral("FileFormat"), 51), arg(QStringLiteral("CreateBackup"), false));
    AppOffice.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    AppOffice.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path + QStringLiteral("X"));
    // The workbook is looked up by name in the collection rather than taken as the active one.
    AppOffice.get(QStringLiteral("Workbooks"), QStringLiteral("VERANDEL.XLSX")).call(QStringLiteral("Activate"));
    // The four values are read before any setting below is changed; only Time (index 1) and
    // SheetsInNewWorkbook (index 3) are asserted.
    const QStringList originales{vb::toText(AppOffice.get(QStringLiteral("Application")).get(QStringLiteral("AutoRecover")).get(QStringLiteral("Path"))),
                                 vb::toText(AppOffice.get(QStringLiteral("Application")).get(QStringLiteral("AutoRecover")).get(QStringLiteral("Time"))),
                                 vb::toText(AppOffice.get(QStringLiteral("UserName"))), vb::toText(AppOffice.get(QStringLiteral("SheetsInNewWorkbook")))};
    EXPECT_EQ(originales[1], QStringLiteral("10"));
    EXPECT_EQ(originales[3], QStringLiteral("3"));
    AppOffice.put(QStringLiteral("WindowState"), -4137);
    AppOffice.get(QStringLiteral("Application")).get(QStringLiteral("AutoRecover")).put(QStringLiteral("Enabled"), false);
    AppOffice.get(QStringLiteral("ActiveWindow")).put(QStringLiteral("Zoom"), 100);
    AppOffice.get(QStringLiteral("Application")).put(QStringLiteral("DisplayFormulaBar"), true);
    AppOffice.get(QStringLiteral("Application")).put(QStringLiteral("ShowDevTools"), false);
    AppOffice.get(QStringLiteral("Application")).put(QStringLiteral("DisplayRecentFiles"), false);
    AppOffice.put(QStringLiteral("Visible"), true);
    AppOffice.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Activate"));
    // Window lock and docking through the desktop.
    desktop::Desktop& desk = desktop::of(*tm);
    // The window handle comes back as a Variant and is narrowed to 32 bits for the desktop calls.
    const auto h = std::int32_t(vb::toLong(AppOffice.get(QStringLiteral("hWnd"))));
    const auto style = desk.GetWindowLongA(h, desktop::GWL_STYLE);
    // The style is read first so that only the masked bits are cleared and every other style bit
    // is written back unchanged.
    desk.SetWindowLongA(h, desktop::GWL_STYLE, style & ~0x30000);
    const auto menu = desk.GetSystemMenu(h, false);
    // Positions are deleted from 6 down to 1, so each deletion leaves the lower positions still to
    // be removed where they were; position 0 is kept.
    for (std::uint32_t pos : {6u, 5u, 4u, 3u, 2u, 1u}) desk.DeleteMenu(menu, pos, desktop::MF_BYPOSITION);
    // The window gets width 1366 and height 768 − 120 = 648, which the next line reads back
    // through the application's Height.
    EXPECT_TRUE(desk.SetWindowPos(h, 0, 0, 0, 1366, std::int16_t(768 - 120), 0));
    EXPECT_EQ(vb::toLong(AppOffice.get(QStringLiteral("Height"))), 648);
    EXPECT_TRUE(desk.IsWindowVisible(h));

    // The candidate opens another workbook; validation closes it unsaved and
    // saves the working one.
    AppOffice.get(QStringLiteral("Workbooks")).call(QStringLiteral("Add"));
    AppOffice.call(QStringLiteral("Range"), QStringLiteral("A1")).put(QStringLiteral("Value"), QStringLiteral("borrador"));
    AppOffice.get(QStringLiteral("Workbooks"), QStringLiteral("VERANDEL.XLSX")).call(QStringLiteral("Activate"));
    AppOffice.call(QStringLiteral("Range"), QStringLiteral("B1")).put(QStringLiteral("Formula"), QStringLiteral("=A1*2"));
    AppOffice.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save"));
    bool taken = false;
    // The loop walks from the last workbook backwards, closing each one that is not VERANDEL.XLSX.
    // When it reaches that book it saves it and stops. If that book is never found, the loop runs
    // until no workbook is left and taken stays false.
    while (vb::toLong(AppOffice.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))) > 0) {
        // The count is read again on each pass because every Close shrinks the collection.
        const int n = vb::toLong(AppOffice.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count")));
        Variant last = AppOffice.get(QStringLiteral("Workbooks"), n);
        if (vb::ucase(vb::toText(last.get(QStringLiteral("Name")))) == QLatin1String("VERANDEL.XLSX")) {
            last.call(QStringLiteral("Activate"));
            AppOffice.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save"));
            taken = true;
            break;
        }
        last.call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), 2));
    }
    EXPECT_TRUE(taken);
    // Only the added draft book sat after the working one, so exactly one workbook remains.
    EXPECT_EQ(vb::toLong(AppOffice.get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), 1);

    // Closing the scenario: every window closed without saving, then Quit.
    AppOffice.call(QStringLiteral("Range"), QStringLiteral("C1")).put(QStringLiteral("Value"), QStringLiteral("no se guarda"));
    // Each pass closes the active workbook until no window remains.
    while (vb::toLong(AppOffice.get(QStringLiteral("Windows")).get(QStringLiteral("Count"))) > 0)
        AppOffice.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), false));
    AppOffice.get(QStringLiteral("Application")).call(QStringLiteral("Quit"));
    // After Quit, no window of this class may be found, so the handle is 0.
    EXPECT_EQ(desk.FindWindowA(QStringLiteral("XLMAIN")), 0);

    // What was saved is what the next instance finds.
    Variant next = create();
    next.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), folder + QStringLiteral("\\verandel.xlsx"));
    // B1 holds =A1*2 with A1 = 5, so the saved value is 10.
    EXPECT_TRUE(vb::equals(next.call(QStringLiteral("Range"), QStringLiteral("B1")).get(QStringLiteral("Value")), 10));
    EXPECT_TRUE(vb::equals(next.call(QStringLiteral("Range"), QStringLiteral("C1")).get(QStringLiteral("Value")), ""));
    EXPECT_FALSE(next.get(QStringLiteral("AutoRecover")).get(QStringLiteral("Enabled")).boolValue());  // kept as an option
}

}  // namespace
