// The spreadsheet application's life cycle in the engine: starting it,
// opening, preparing, converting and docking an item's workbook, making the
// candidate's workbook ready for grading, the pristine copy and closing, on
// the emulated spreadsheet and desktop.
#include "engine/EngineRecorders.h"
#include "engine/ItemEngine.h"
#include "spreadsheet/engine/ExcelItems.h"
#include "spreadsheet/engine/HelperFunctions.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/Document.h"
#include "platform/excel/Office.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookText.h"
#include "runtime/Convert.h"
#include "core/ErrorReporting.h"
#include "support/ItemRows.h"
#include "support/TestMachine.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include "platform/machine/Disk.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using engine::xl::ExcelItems;
using vb::Variant;

// A minimal item 4 workbook in the builder's text form. format=56 opens as VERANDEL.XLS and is
// converted to .XLSX on opening. The preparation moves K5's amount and its currency format to K6.
const QString kItem4 = QStringLiteral(R"(workbook format=56
sheet Hoja1
J5 = Gerencia
K5 = 83180
format K5 numberFormat="$#,##0"
)");

// Builds item 7's workbook: a grid B5:F14 where each cell holds row·10 + column number (for
// example, C7 = 73 and F14 = 146), plus a Resumen sheet. With withHoja1 set, it also adds a hidden
// Hoja1 that takes the name the preparation needs.
QString statistics(bool withHoja1) {
    QString text = QStringLiteral("workbook format=56\nsheet \"Estadisticas de vehículos\"\n");
    for (int r = 5; r <= 14; ++r)
        for (int c = 2; c <= 6; ++c) text += QStringLiteral("%1%2 = %3\n").arg(QChar(u'A' + c - 1)).arg(r).arg(r * 10 + c);
    text += QStringLiteral("sheet Resumen\nB9 = Año\n");
    if (withHoja1) text += QStringLiteral("sheet Hoja1 hidden=true\n");
    return text + QStringLiteral("active \"Estadisticas de vehículos\"\n");
}

class SpreadsheetItemsTest : public ::testing::Test {
protected:
    // Office is installed and the class registered before prepareItemState runs and before any
    // item starts the application.
    SpreadsheetItemsTest() : state(*machine, core::Flavour::spreadsheet()) {
        machine->service<excel::Office>().install();
        excel::registerExcelClass(*machine);
        testing_support::prepareItemState(machine, state);
        services = rec.services();
        // These four recorder hooks are cleared, and completeDefaults runs after every hook is
        // set. The first test's checks of window style, system menu and rectangle show that the
        // window calls still reach the emulated desktop.
        services.SetWindowPos = {};
        services.SetWindowStyleBits = {};
        services.GetSystemMenu = {};
        services.DeleteMenu = {};
        // Records each call, then writes the workbook built from books[id]. A file already on disk
        // is kept, and an id without text writes nothing, which is how item 47 ends up with no
        // starting workbook.
        services.GeneraRecursos = [this](int id, const QString& path) {
            rec.calls << QStringLiteral("GeneraRecursos:%1").arg(id);
            if (machine->fileExists(path) || !books.contains(id)) return;
            machine.writeFile(path, excel::buildWorkbookFromText(books[id]));
        };
        // Removes only the files directly in state.RutaMisDocumentos; subfolders and their
        // contents stay.
        services.LimpiaSubcarpetas = [this] {
            QDir folder(machine->realPath(state.RutaMisDocumentos));
            for (const QString& f : folder.entryList(QDir::Files)) folder.remove(f);
        };
        services.completeDefaults(state);
        // Built only after every hook is in place. Declared last, it is destroyed before the state
        // and services it was built from.
        items = std::make_unique<ExcelItems>(state, services);
    }

    Variant app() const { return state.AppOffice; }
    Variant range(const QString& a) const { return app().get(QStringLiteral("Range"), a); }
    QString activeName() const { return vb::toText(app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Name"))); }
    int workbookCount() const { return vb::toLong(app().get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))); }
    QString log() const { return QString::fromLatin1(machine.readFile(core::logPath(state))); }
    // Starts the application and then opens the item. The third argument is EC07Q plus the id
    // padded to two digits, so 4 gives EC07Q04 and 47 gives EC07Q47.
    void open(int id) {
        items->AbreExcel();
        items->AbreEscenario(static_cast<std::int16_t>(id), 1, QStringLiteral("EC07Q%1").arg(id, 2, 10, QLatin1Char('0')));
    }

    // Declaration order matters: state's constructor takes *machine, and members are built top to
    // bottom.
    testing_support::TestMachine machine;
    core::ProgramState state;
    engine_test::Recorders rec;
    EngineServices services;
    // Starting workbook texts by item id, read by the GeneraRecursos hook; an id missing here gets
    // no file.
    QMap<int, QString> books;
    std::unique_ptr<ExcelItems> items;
};

TEST_F(SpreadsheetItemsTest, OpenedItemIsPreparedConvertedSetUpAndDocked) {
    books[4] = kItem4;
    open(4);
    // The streamed message is built only when the assertion fails, that is, when a box exists, so
    // boxes()[0] is in range.
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    // Opening waits 1000 ms in all. The failed-start test sees 0, so the wait comes only after the
    // application is created.
    EXPECT_EQ(machine->sleptMs(), 1000);
    EXPECT_EQ(activeName(), QStringLiteral("VERANDEL.XLSX"));
    EXPECT_EQ(workbookCount(), 1);
    // The workbook asked for format 56 and now reports 51, matching the file written as
    // VERANDEL.XLSX.
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("FileFormat"))), 51);
    EXPECT_TRUE(QFile::exists(machine->realPath(state.RutaMisDocumentos) + QStringLiteral("/VERANDEL.XLSX")));
    // The preparation: K5's value moved to K6 with its format.
    EXPECT_TRUE(vb::equals(range(QStringLiteral("K6")).get(QStringLiteral("Value")), 83180));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("K5")).get(QStringLiteral("Value")), ""));
    // Settings.
    EXPECT_TRUE(vb::isTrue(app().get(QStringLiteral("Visible"))));
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("WindowState"))), -4137);
    EXPECT_FALSE(vb::isTrue(app().get(QStringLiteral("AutoRecover")).get(QStringLiteral("Enabled"))));
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("ActiveWindow")).get(QStringLiteral("Zoom"))), 100);
    // Opening also fills the engine's tables: OriginalesExcel and CondImportes are already set
    // once the item is open.
    EXPECT_EQ(items->tables().OriginalesExcel[1], QStringLiteral("10"));
    EXPECT_EQ(items->tables().OriginalesExcel[3], QStringLiteral("3"));
    EXPECT_EQ(items->tables().CondImportes[3], QStringLiteral("188.25"));
    // Locked and docked above the band.
    auto& desk = desktop::of(*machine);
    const auto hwnd = static_cast<desktop::Handle>(vb::toLong(app().get(QStringLiteral("hWnd"))));
    const desktop::Window* w = desk.window(hwnd);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(desk.GetWindowLongA(hwnd, -16) & 0x30000, 0);
    EXPECT_EQ(desk.GetMenuItemCount(desk.GetSystemMenu(hwnd, false)), 1);
    EXPECT_EQ(w->rect, QRect(0, 0, 1024, 648));
}

TEST_F(SpreadsheetItemsTest, ShippedStartingWorkbooksOpenAndArePrepared) {
    // A copy of the services with GeneraRecursos cleared and completed again, so opening uses the
    // shipped starting workbooks instead of the texts in books. items is rebuilt on it.
    EngineServices shipped = services;
    shipped.GeneraRecursos = {};
    shipped.completeDefaults(state);
    items = std::make_unique<ExcelItems>(state, shipped);
    // Each id is opened and closed in turn. Only 73 keeps the .XLS name, since it stays in its
    // older format.
    for (int id : {4, 7, 18, 19, 33, 41, 67, 71, 72, 73, 76, 82, 84}) {
        open(id);
        EXPECT_TRUE(machine.boxes().empty()) << id << ": " << machine.boxes()[0].prompt.toStdString();
        EXPECT_EQ(activeName(), id == 73 ? QStringLiteral("VERANDEL.XLS") : QStringLiteral("VERANDEL.XLSX")) << id;
        items->CierraEscenario();
    }
    // Item 19's picture lies where its instruction names it, outside the
    // folders emptied at every item.
    EXPECT_TRUE(machine->fileExists(engine::xl::kPictureOfItem19));
    open(4);
    // Reopened after all the others, item 4 still gets its preparation.
    EXPECT_TRUE(vb::equals(range(QStringLiteral("K6")).get(QStringLiteral("Value")), 83180));
    // Item 33's total of the amounts reached.
    items->CierraEscenario();
    open(33);
    // The amounts in F3:F18 of item 33's workbook add up to 434000.
    range(QStringLiteral("E20")).put(QStringLiteral("Formula"), QStringLiteral("=SUM(F3:F18)"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("E20")).get(QStringLiteral("Value")), 434000));
}

TEST_F(SpreadsheetItemsTest, TableStylePreparations) {
    // One text serves all four items: %1 names the sheet and %2 the table.
    const QString table = QStringLiteral("workbook format=56\nsheet %1\nA1 = Nombre\nB1 = Dato\nA2 = x\nB2 = 1\nA3 = y\nB3 = 2\n"
                                         "table %2 A1:B3 style=TableStyleLight9\n");
    books[71] = table.arg(QStringLiteral("Hoja1"), QStringLiteral("Tabla1"));
    books[72] = books[71];
    books[73] = table.arg(QStringLiteral("EMPLEADOS"), QStringLiteral("EMPLEADOS"));
    books[76] = table.arg(QStringLiteral("ALUMNOS"), QStringLiteral("ALUMNOS"));
    auto tableOf = [&](const QString& name) {
        return app().get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), name);
    };
    open(71);
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    // Item 71's preparation swaps TableStyleLight9 for TableStyleMedium2 with row stripes on. Item
    // 72 gets the same style with stripes off.
    EXPECT_EQ(vb::toText(tableOf(QStringLiteral("Tabla1")).get(QStringLiteral("TableStyle"))), QStringLiteral("TableStyleMedium2"));
    EXPECT_TRUE(vb::isTrue(tableOf(QStringLiteral("Tabla1")).get(QStringLiteral("ShowTableStyleRowStripes"))));
    items->CierraEscenario();
    open(72);
    EXPECT_EQ(vb::toText(tableOf(QStringLiteral("Tabla1")).get(QStringLiteral("TableStyle"))), QStringLiteral("TableStyleMedium2"));
    EXPECT_FALSE(vb::isTrue(tableOf(QStringLiteral("Tabla1")).get(QStringLiteral("ShowTableStyleRowStripes"))));
    items->CierraEscenario();
    // Item 73 stays in the 97-2003 format and is taken without saving.
    open(73);
    EXPECT_EQ(activeName(), QStringLiteral("VERANDEL.XLS"));
    EXPECT_FALSE(QFile::exists(machine->realPath(state.RutaMisDocumentos) + QStringLiteral("/VERANDEL.XLSX")));
    EXPECT_EQ(vb::toText(tableOf(QStringLiteral("EMPLEADOS")).get(QStringLiteral("TableStyle"))), QStringLiteral("TableStyleMedium2"));
    // Grading item 73 succeeds, yet its workbook stays unsaved.
    EXPECT_TRUE(items->ValidaEscenario(73, 1, QStringLiteral("EC07Q73")));
    EXPECT_FALSE(vb::isTrue(app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))));
    items->CierraEscenario();
    // Item 76: the pristine copy gets the same style.
    open(76);
    items->AbreOriginal(76, 1, QStringLiteral("Original"));
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    // AbreOriginal leaves the copy active. The lookups below spell both workbook names in other
    // cases and still find them.
    EXPECT_EQ(activeName(), QStringLiteral("Original.xlsX"));
    for (const QString& book : {QStringLiteral("Original.xlsx"), QStringLiteral("VERANDEL.XLSx")})
        EXPECT_EQ(vb::toText(app().get(QStringLiteral("Workbooks"), book).get(QStringLiteral("Worksheets"), 1)
                                 .get(QStringLiteral("ListObjects"), QStringLiteral("ALUMNOS")).get(QStringLiteral("TableStyle"))),
                  QStringLiteral("TableStyleMedium2"))
            << book.toStdString();
}

TEST_F(SpreadsheetItemsTest, StripeColourIsMinusOneOutsideTheDataRowsOrWithoutStripes) {
    books[71] = QStringLiteral("workbook format=56\nsheet Hoja1\nA1 = Nombre\nB1 = Dato\nA2 = x\nB2 = 1\nA3 = y\nB3 = 2\n"
                               "table Tabla1 A1:B3 style=TableStyleLight9\n");
    open(71);
    const QString book = QStringLiteral("VERANDEL.XLSX");
    // D5 lies outside the table and A1 is its header row. Both must give an Integer -1, not merely
    // a value equal to -1.
    for (const QString& cell : {QStringLiteral("D5"), QStringLiteral("A1")}) {
        const Variant colour = engine::xl::GetTableRowStripeColour(state, book, cell);
        EXPECT_EQ(colour.type(), vb::VarType::Integer) << cell.toStdString();
        EXPECT_TRUE(vb::equals(colour, -1)) << cell.toStdString();
    }
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("ActiveCell")).get(QStringLiteral("Address"))), QStringLiteral("$A$1"));
    app().get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), QStringLiteral("Tabla1"))
        .put(QStringLiteral("ShowTableStyleRowStripes"), false);
    // With row stripes switched off, even the first data row, A2, gives -1.
    EXPECT_TRUE(vb::equals(engine::xl::GetTableRowStripeColour(state, book, QStringLiteral("A2")), -1));
    // A workbook that is not open reaches the caller as an error.
    EXPECT_EQ(vb::errorNumberOf([&] { engine::xl::GetTableRowStripeColour(state, QStringLiteral("Otro.xlsx"), QStringLiteral("A2")); }), 9);
}

TEST_F(SpreadsheetItemsTest, StripeColoursFollowTheThemeColoursThatTemasLoads) {
    QString text = QStringLiteral("workbook format=56\nsheet ALUMNOS\nA1 = Alumno\nB1 = Nota\n");
    // Rows 2 to 6 hold a2 to a6 and the numbers 2 to 6, so the table A1:B6 has one header row and
    // five data rows.
    for (int r = 2; r <= 6; ++r) text += QStringLiteral("A%1 = a%1\nB%1 = %1\n").arg(r);
    books[76] = text + QStringLiteral("table ALUMNOS A1:B6 style=TableStyleLight9\n");
    open(76);
    items->AbreOriginal(76, 1, QStringLiteral("Original"));
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    const QString copy = QStringLiteral("ORIGINAL.XLSX"), candidate = QStringLiteral("VERANDEL.XLSX");
    auto stripe = [&](const QString& book, const QString& cell) { return engine::xl::GetTableRowStripeColour(state, book, cell); };
    // Reads A1 to A6 of one book as text. Each read makes that book active, so whichever book is
    // read last ends up active.
    auto stripes = [&](const QString& book) {
        QStringList out;
        for (int r = 1; r <= 6; ++r) out << vb::toText(stripe(book, QStringLiteral("A%1").arg(r)));
        return out;
    };

    // The prepared style's stripes alternate from the first data row on.
    const Variant first = stripe(candidate, QStringLiteral("A2")), second = stripe(candidate, QStringLiteral("A3"));
    // A2 and A4 share the first stripe colour, A3 has the second, and the header A1 gives -1.
    EXPECT_TRUE(first.isNumeric());
    EXPECT_GT(vb::toLong(first), 0);
    EXPECT_FALSE(vb::equals(first, second));
    EXPECT_TRUE(vb::equals(stripe(candidate, QStringLiteral("A4")), first));
    EXPECT_TRUE(vb::equals(stripe(candidate, QStringLiteral("A1")), -1));
    // Reading a book's stripes activates it: the copy is read last, in an
    // order of its own rather than the compiler's order of two arguments.
    const QStringList candidateStripes = stripes(candidate);
    EXPECT_EQ(stripes(copy), candidateStripes);
    EXPECT_EQ(activeName(), QStringLiteral("Original.xlsX"));

    // The candidate gives the table the colours of Metro; only that scheme,
    // loaded into the copy, reproduces its stripes.
    const QString folder = QStringLiteral("C:\\Program Files\\Microsoft Office\\Document Themes 12\\Theme Colors\\");
    app().get(QStringLiteral("Workbooks"), candidate).get(QStringLiteral("Theme")).get(QStringLiteral("ThemeColorScheme"))
        .call(QStringLiteral("Load"), folder + QStringLiteral("Metro.xml"));
    // Metro's accent 1 is 7CC242; the first stripe lightens it by 60 %.
    EXPECT_TRUE(vb::equals(stripe(candidate, QStringLiteral("A2")), 203 + 231 * 256 + 179 * 65536));
    // wanted holds the candidate's stripes under Metro. By the packing red + green·256 +
    // blue·65536, A2's 203, 231 and 179 are 7CC242's 124, 194 and 66, each taken 60 % of the way
    // to 255.
    const QStringList wanted = stripes(candidate);
    int matched = 0;
    QStringList names;
    // Tries schemes 1 to 21 on the copy until its stripes equal wanted. The !matched test ends the
    // loop at the first match, so names ends with that scheme's name.
    for (std::int16_t s = 1; s <= 21 && !matched; ++s) {
        names << engine::xl::Temas(state, s, copy);
        if (stripes(copy) == wanted) matched = s;
    }
    // The trials load scheme after scheme into the copy, yet the copy is still the active book
    // afterwards.
    EXPECT_EQ(matched, 11);
    EXPECT_EQ(names.last(), QStringLiteral("Metro"));
    EXPECT_EQ(activeName(), QStringLiteral("Original.xlsX"));

    // Scheme 1 and numbers outside the table load nothing.
    EXPECT_EQ(engine::xl::Temas(state, 1, copy), QStringLiteral("Office"));
    EXPECT_EQ(engine::xl::Temas(state, 22, copy), QString());
    EXPECT_EQ(stripes(copy), wanted);
    // A missing colour file only skips the load: the name still comes back.
    ASSERT_TRUE(QFile::remove(machine->realPath(folder + QStringLiteral("Trek.xml"))));
    EXPECT_EQ(engine::xl::Temas(state, 21, copy), QStringLiteral("Viajes"));
    EXPECT_EQ(stripes(copy), wanted);
    EXPECT_EQ(engine::xl::Temas(state, 20, copy), QStringLiteral("Vértice"));
    EXPECT_NE(stripes(copy), wanted);
    EXPECT_TRUE(machine.boxes().empty());

    // A style whose second stripe has no format: -1 on every second data row.
    app().get(QStringLiteral("Workbooks"), candidate).get(QStringLiteral("Worksheets"), 1)
        .get(QStringLiteral("ListObjects"), QStringLiteral("ALUMNOS")).put(QStringLiteral("TableStyle"), QStringLiteral("TableStyleLight9"));
    // Under TableStyleLight9, A5 is the fourth data row, a second stripe, so it gives an Integer
    // -1. A6 is the fifth data row, a first stripe, so it has a colour.
    const Variant none = stripe(candidate, QStringLiteral("A5"));
    EXPECT_EQ(none.type(), vb::VarType::Integer);
    EXPECT_TRUE(vb::equals(none, -1));
    EXPECT_GT(vb::toLong(stripe(candidate, QStringLiteral("A6"))), 0);
}

TEST_F(SpreadsheetItemsTest, RangeSortedOnTwoKeys) {
    books[23] = QStringLiteral("workbook format=56\nsheet Datos\nB3 = Nombre\nC3 = Zona\n"
                               "B4 = Luis\nC4 = Sur\nB5 = Ana\nC5 = Norte\nB6 = Eva\nC6 = Sur\nB7 = Beto\nC7 = Norte\n");
    open(23);
    // Sorts B3:C7 below its header row. Sur comes before Norte when descending, and names ascend
    // within each zone: Eva and Luis, then Ana and Beto.
    engine::xl::OrdenaRango(state, QStringLiteral("VERANDEL.XLSX"), QStringLiteral("Datos"), QStringLiteral("B4"),
                            QStringLiteral("C4:C7"), QStringLiteral("B3:C7"), 2);
    QStringList order;
    for (int r = 4; r <= 7; ++r) order << vb::toText(range(QStringLiteral("B%1").arg(r)).get(QStringLiteral("Value")));
    // Zone descending, then name ascending.
    EXPECT_EQ(order, (QStringList{QStringLiteral("Eva"), QStringLiteral("Luis"), QStringLiteral("Ana"), QStringLiteral("Beto")}));
}

TEST_F(SpreadsheetItemsTest, ReopeningWritesTheWorkbookAgainFromItsResource) {
    books[4] = kItem4;
    open(4);
    // Clearing K6 must not survive closing: the next open of item 4 starts again from the
    // resource.
    range(QStringLiteral("K6")).put(QStringLiteral("Value"), QString());
    items->CierraEscenario();
    open(4);
    EXPECT_TRUE(vb::equals(range(QStringLiteral("K6")).get(QStringLiteral("Value")), 83180));
}

TEST_F(SpreadsheetItemsTest, Item7HidesTheTransposedAnswerKey) {
    books[7] = statistics(false);
    open(7);
    ASSERT_TRUE(machine.boxes().empty());
    // Hoja1 holds the grid transposed from B9: source row r goes to column B + (r − 5) and source
    // column c to row 9 + (c − 2). So B5 = 52 lands on B9, and F14 = 146 lands on K13.
    const Variant key = app().get(QStringLiteral("Worksheets"), QStringLiteral("Hoja1"));
    EXPECT_EQ(vb::toLong(key.get(QStringLiteral("Visible"))), 0);
    EXPECT_TRUE(vb::equals(key.get(QStringLiteral("Range"), QStringLiteral("B9")).get(QStringLiteral("Value")), 52));
    EXPECT_TRUE(vb::equals(key.get(QStringLiteral("Range"), QStringLiteral("K13")).get(QStringLiteral("Value")), 146));
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name"))),
              QStringLiteral("Estadisticas de vehículos"));
}

TEST_F(SpreadsheetItemsTest, Item7WithoutAFreeHoja1NameStopsWithABox) {
    // A Hoja1 already in the workbook makes the preparation stop with one box before conversion
    // and docking.
    books[7] = statistics(true);
    open(7);
    ASSERT_EQ(machine.boxes().size(), 1u);
    // The failed-save test expects the same style, 64, on its box.
    EXPECT_EQ(machine.boxes()[0].style, 64);
    EXPECT_TRUE(machine.boxes()[0].prompt.contains(QStringLiteral("FrmMotordeReactivos: AbreEscenario")))
        << machine.boxes()[0].prompt.toStdString();
    // Not converted, not docked.
    EXPECT_EQ(activeName(), QStringLiteral("VERANDEL.XLS"));
    EXPECT_FALSE(vb::isTrue(app().get(QStringLiteral("Visible"))));
}

TEST_F(SpreadsheetItemsTest, SheetNameAndTabColourPreparations) {
    books[18] = QStringLiteral("workbook format=56\nsheet Nomina\nA1 = x\n");
    open(18);
    // Item 18's preparation renames Nomina to Nómina. Item 41's sets tab ColorIndex 51 on the
    // first sheet and 35 on the second.
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("Sheets"), 1).get(QStringLiteral("Name"))), QStringLiteral("Nómina"));
    items->CierraEscenario();
    books[41] = QStringLiteral("workbook format=56\nsheet Baile\nsheet Respaldo\n");
    open(41);
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("Sheets"), 1).get(QStringLiteral("Tab")).get(QStringLiteral("ColorIndex"))), 51);
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("Sheets"), 2).get(QStringLiteral("Tab")).get(QStringLiteral("ColorIndex"))), 35);
}

TEST_F(SpreadsheetItemsTest, Item67OpensTheBackupWorkbookFirst) {
    books[67] = QStringLiteral("workbook format=56\nsheet Baile\nsheet Septiembre\n");
    // Id 302 is the backup's text. It is opened first as RESPALDO.XLSX, so it is workbook 1, and
    // the item's workbook is workbook 2 and active.
    books[302] = QStringLiteral("workbook format=56\nsheet Julio\nsheet Agosto\n");
    open(67);
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    ASSERT_EQ(workbookCount(), 2);
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("Workbooks"), 1).get(QStringLiteral("Name"))), QStringLiteral("RESPALDO.XLSX"));
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("Workbooks"), 2).get(QStringLiteral("Name"))), QStringLiteral("VERANDEL.XLSX"));
    EXPECT_EQ(activeName(), QStringLiteral("VERANDEL.XLSX"));
    // Grading takes the last workbook and leaves the other open.
    EXPECT_TRUE(items->ValidaEscenario(67, 1, QStringLiteral("EC07Q67")));
    EXPECT_EQ(workbookCount(), 2);
}

TEST_F(SpreadsheetItemsTest, ValidationSavesTheCandidatesWorkbookAndClosesOthers) {
    books[4] = kItem4;
    open(4);
    // The edit leaves the workbook unsaved, so the Saved check below shows that validation saved
    // it.
    range(QStringLiteral("K5")).put(QStringLiteral("Formula"), QStringLiteral("=SUMIF(J5:J6,\"Gerencia\",K6:K7)"));
    const QString other = machine->programFolder() + QStringLiteral("\\Otro.xlsx");
    machine.writeFile(other, excel::buildWorkbookFromText(QStringLiteral("sheet Hoja1\n")));
    app().get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), other);
    ASSERT_EQ(workbookCount(), 2);
    // Validation closes Otro.xlsx, leaves VERANDEL.XLSX active and saves it.
    EXPECT_TRUE(items->ValidaEscenario(4, 1, QStringLiteral("EC07Q04")));
    EXPECT_EQ(workbookCount(), 1);
    EXPECT_EQ(activeName(), QStringLiteral("VERANDEL.XLSX"));
    EXPECT_TRUE(vb::isTrue(app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))));
}

// The candidate's workbook, in front, is written once before grading: a
// second save would write the same bytes over the file the first has just
// written (a second write of it here fails, and nothing fails). With another
// workbook in front, the first save writes that one and the candidate's is
// written by the second.
TEST_F(SpreadsheetItemsTest, TheCandidatesWorkbookIsWrittenOnceBeforeGrading) {
    const QString path = state.RutaMisDocumentos + QStringLiteral("\\VERANDEL.XLSX");
    // Reads the file from disk rather than through the application, so it sees only what was
    // written. value(5, 11) is row 5, column 11, which is K5.
    const auto k5 = [&] {
        const auto book = excel::readFreeStandingWorkbook(machine.readFile(path));
        return vb::toText(static_cast<excel::Worksheet*>(book->activeSheet())->value(5, 11));
    };
    books[4] = kItem4;
    open(4);
    range(QStringLiteral("K5")).put(QStringLiteral("Value"), 7);
    machine::Disk& disk = machine->service<machine::Disk>();
    // One write of VERANDEL.XLSX goes through and later ones fail with ENOSPC. An empty log and no
    // box show that no second write was tried.
    disk.injectFault({.pathEnd = "VERANDEL.XLSX", .error = ENOSPC, .after = 1});
    EXPECT_TRUE(items->ValidaEscenario(4, 1, QStringLiteral("EC07Q04")));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
    EXPECT_TRUE(machine.boxes().empty());
    EXPECT_EQ(k5(), QStringLiteral("7"));
    // Faults are cleared so the saves in the second half can succeed.
    disk.clearFaults();

    range(QStringLiteral("K5")).put(QStringLiteral("Value"), 8);
    const QString other = machine->programFolder() + QStringLiteral("\\Otro.xlsx");
    machine.writeFile(other, excel::buildWorkbookFromText(QStringLiteral("sheet Hoja1\n")));
    app().get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), other);
    // Otro.xlsx was opened last and is in front. The candidate's 8 reaching K5 on disk shows that
    // the second save wrote VERANDEL.XLSX.
    EXPECT_TRUE(items->ValidaEscenario(4, 1, QStringLiteral("EC07Q04")));
    EXPECT_EQ(k5(), QStringLiteral("8"));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

// The candidate's workbook cannot be saved before grading (a full disk): the
// item is not graded, and the candidate is told why in a box instead of
// Next doing nothing without a word.
TEST_F(SpreadsheetItemsTest, AWorkbookThatCannotBeSavedIsToldAndNotGraded) {
    books[4] = kItem4;
    open(4);
    range(QStringLiteral("K5")).put(QStringLiteral("Value"), 1);
    // No file can be written where the workbook was.
    const QString real = machine->realPath(state.RutaMisDocumentos + QStringLiteral("\\VERANDEL.XLSX"));
    // The file is replaced by a folder with a child, so nothing named VERANDEL.XLSX can be written
    // there. Any write under Mis Documentos also fails with ENOSPC.
    ASSERT_TRUE(QFile::remove(real));
    ASSERT_TRUE(QDir().mkpath(real + QStringLiteral("/x")));
    machine->service<machine::Disk>().injectFault({.pathEnd = "Mis Documentos", .error = ENOSPC});
    // Validation answers false. The single box names the full disk and ValidaEscenario as where it
    // happened.
    EXPECT_FALSE(items->ValidaEscenario(4, 1, QStringLiteral("EC07Q04")));
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(machine.boxes()[0].style, 64);
    EXPECT_TRUE(machine.boxes()[0].prompt.contains(
        QStringLiteral(" No se guardó el libro del reactivo y no se pudo calificar: el disco está lleno. Avise al "
                       "Administrador del Centro de Certificación.\r\n\r\nFrmMotordeReactivos: ValidaEscenario")))
        << machine.boxes()[0].prompt.toStdString();
}

TEST_F(SpreadsheetItemsTest, ItemsNineSeventyThreeAndEightyFiveAreNotSaved) {
    books[9] = QStringLiteral("workbook format=56\nsheet Hoja1\nA1 = 1\n");
    open(9);
    // The edit leaves Saved false even after grading succeeds.
    range(QStringLiteral("A1")).put(QStringLiteral("Value"), 2);
    EXPECT_TRUE(items->ValidaEscenario(9, 1, QStringLiteral("EC07Q09")));
    EXPECT_FALSE(vb::isTrue(app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))));
}

TEST_F(SpreadsheetItemsTest, NoWorkbookLeftReopensTheItemAndAnswersFalse) {
    books[4] = kItem4;
    open(4);
    // With the only workbook closed unsaved, validation finds nothing and answers false. It then
    // opens the item again with its preparation, so K6 holds 83180 once more.
    app().get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"), automation::arg(QStringLiteral("SaveChanges"), false));
    EXPECT_FALSE(items->ValidaEscenario(4, 1, QStringLiteral("EC07Q04")));
    EXPECT_EQ(activeName(), QStringLiteral("VERANDEL.XLSX"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("K6")).get(QStringLiteral("Value")), 83180));
}

TEST_F(SpreadsheetItemsTest, SaveAsItemsTakeTheLastWorkbookWhateverItsName) {
    books[8] = QStringLiteral("workbook format=56\nsheet Hoja1\n");
    open(8);
    const QString other = state.RutaMisDocumentos + QStringLiteral("\\EMPLEADOS.XLS");
    // SaveAs with FileFormat 39 replaces the item's workbook with one of another name. Grading
    // item 8 with 2 and a lower-case code still takes it.
    app().get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("SaveAs"), automation::arg(QStringLiteral("FileName"), other),
                                                    automation::arg(QStringLiteral("FileFormat"), 39));
    EXPECT_TRUE(items->ValidaEscenario(8, 2, QStringLiteral("ec07q08")));
    EXPECT_EQ(activeName(), QStringLiteral("EMPLEADOS.XLS"));
    // Any other item would have closed it and found nothing.
    EXPECT_FALSE(items->ValidaEscenario(4, 1, QStringLiteral("EC07Q04")));
}

TEST_F(SpreadsheetItemsTest, ClosingQuitsTheApplication) {
    books[4] = kItem4;
    open(4);
    // A second reference is kept so that the quit can be observed through it after
    // CierraEscenario.
    const Variant held = app();
    items->CierraEscenario();
    EXPECT_TRUE(state.AppOffice.isObject());  // not released here
    // Any call on the held reference now fails, and no XLMAIN window is left on the desktop.
    EXPECT_NE(vb::errorNumberOf([&] { held.get(QStringLiteral("Workbooks")); }), 0);
    EXPECT_EQ(desktop::of(*machine).FindWindowA(QStringLiteral("XLMAIN")), 0);
    // Without an application nothing happens.
    state.AppOffice = Variant();
    items->CierraEscenario();
    // With AppOffice empty, CierraEscenario writes nothing to the log.
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(SpreadsheetItemsTest, PristineCopyIsOpenedBesideTheCandidatesWorkbook) {
    books[7] = statistics(false);
    open(7);
    // The edit to A1 must survive AbreOriginal, which opens the copy beside the candidate's
    // workbook rather than replacing it.
    range(QStringLiteral("A1")).put(QStringLiteral("Value"), QStringLiteral("cambio"));
    items->AbreOriginal(7, 1, QStringLiteral("Original"));
    ASSERT_TRUE(machine.boxes().empty());
    EXPECT_EQ(activeName(), QStringLiteral("Original.xlsX"));
    const Variant copy = app().get(QStringLiteral("Workbooks"), QStringLiteral("Original.xlsx"));
    // The copy got item 7's preparation as well: its Hoja1 is hidden.
    EXPECT_EQ(vb::toLong(copy.get(QStringLiteral("Worksheets"), QStringLiteral("Hoja1")).get(QStringLiteral("Visible"))), 0);
    EXPECT_TRUE(vb::equals(app().get(QStringLiteral("Workbooks"), QStringLiteral("VERANDEL.XLSx"))
                               .get(QStringLiteral("Worksheets"), 1).get(QStringLiteral("Range"), QStringLiteral("A1"))
                               .get(QStringLiteral("Value")),
                           QStringLiteral("cambio")));
}

TEST_F(SpreadsheetItemsTest, ApplicationThatCannotBeCreatedIsReportedWithABox) {
    // Without the class, creation fails with a box starting with 429. AppOffice keeps its earlier
    // value and no wait happens.
    machine->classes().unregisterClass(QStringLiteral("Excel.Application"));
    state.AppOffice = Variant(QStringLiteral("previous"));
    items->AbreExcel();
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_TRUE(machine.boxes()[0].prompt.startsWith(QStringLiteral("429 ")));
    EXPECT_EQ(vb::toText(state.AppOffice), QStringLiteral("previous"));
    EXPECT_EQ(machine->sleptMs(), 0);
}

TEST_F(SpreadsheetItemsTest, MissingStartingWorkbookLeavesTheApplicationWithoutWorkbook) {
    // Item 47 has no text, so no workbook file is written. Opening shows one box and leaves no
    // workbook, and validation adds a second box and answers false.
    open(47);
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(workbookCount(), 0);
    EXPECT_FALSE(items->ValidaEscenario(47, 1, QStringLiteral("EC07Q47")));
    EXPECT_EQ(machine.boxes().size(), 2u);
}

}  // namespace
