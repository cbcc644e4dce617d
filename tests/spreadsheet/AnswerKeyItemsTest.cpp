// Items 66, 68 and 70: blocks compared with answer-key sheets, graded from
// their starting workbooks as the engine opens them.
#include "ItemCases.h"

#include "platform/automation/Automation.h"
#include "platform/excel/WorkbookText.h"

namespace {

using automation::arg;
using spreadsheet_test::ItemCaseTest;
using vb::Variant;

// Adds the answer workbook's path and a text-to-columns step builder to ItemCaseTest.
class AnswerKeyItemsTest : public ItemCaseTest {
protected:
    // Used both to check that grading wrote the file and to plant one beforehand.
    QString answerWorkbook() { return machine->programFolder() + QStringLiteral("\\EJRES66.XLS"); }
    // Splits B2:B11 of Hoja1 at commas into the columns from `destination`.
    std::function<void()> split(const QString& source, const QString& destination, bool comma = true) {
        // [=, this] copies source, destination and comma, so the step still works when check runs
        // it later.
        return [=, this] {
            // Comma and Semicolon are set opposite to each other, so comma = false splits only at
            // semicolons. The data has none, so the sheet does not change.
            cells(source).call(QStringLiteral("TextToColumns"), arg(QStringLiteral("Destination"), cells(destination)),
                               arg(QStringLiteral("DataType"), 1), arg(QStringLiteral("Comma"), comma),
                               arg(QStringLiteral("Semicolon"), !comma));
        };
    }
};

// ---- Item 66 ---------------------------------------------------------------

TEST_F(AnswerKeyItemsTest, Item66TextToColumns) {
    // Checking stops at the first cell that does not match and quotes its content: an unsplit B2
    // shows the whole line against "Tañol".
    check(66, {
        {"B2:B11 split at the commas", split(QStringLiteral("Hoja1!B2:B11"), QStringLiteral("Hoja1!B2")), {QString()}},
        {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
        {"split at semicolons: nothing changes", split(QStringLiteral("Hoja1!B2:B11"), QStringLiteral("Hoja1!B2"), false),
         {QStringLiteral("Reactivo NO resuelto")}},
        {"B2 left as it was, the other rows split", split(QStringLiteral("Hoja1!B3:B11"), QStringLiteral("Hoja1!B3")),
         {QStringLiteral("El valor de la celda (B2=Tañol,Iván,Ventas,Vendedor,8500) No corresponde con el esperado (Tañol). La revisión se "
                        "suspendió")}},
        {"split into the columns from C", split(QStringLiteral("Hoja1!B2:B11"), QStringLiteral("Hoja1!C2")),
         {QStringLiteral("El valor de la celda (B2=Tañol,Iván,Ventas,Vendedor,8500) No corresponde con el esperado (Tañol). La revisión se "
                        "suspendió")}},
        {"a salary typed wrong after splitting", [&] {
             // A built step is called at once inside a combined case, then F7 is overwritten and
             // reported against 13800.
             split(QStringLiteral("Hoja1!B2:B11"), QStringLiteral("Hoja1!B2"))();
             cells(QStringLiteral("Hoja1!F7")).put(QStringLiteral("Value"), 1);
         },
         {QStringLiteral("El valor de la celda (F7=1) No corresponde con el esperado (13800). La revisión se suspendió")}},
    });
}

TEST_F(AnswerKeyItemsTest, Item66BringsTheKeySheetsInFromTheAnswerWorkbook) {
    open(66);
    split(QStringLiteral("Hoja1!B2:B11"), QStringLiteral("Hoja1!B2"))();
    ASSERT_EQ(grade(), std::int16_t(1));
    // The answer workbook was written beside the program and closed again;
    // its two sheets are the first of the candidate's workbook.
    EXPECT_TRUE(machine->fileExists(answerWorkbook()));
    // Only the candidate's workbook stays open; the key sheets come before Hoja1 as sheets 1 and
    // 2.
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("Workbooks")).get(QStringLiteral("Count"))), 1);
    const Variant sheets = app().get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Sheets"));
    EXPECT_EQ(sheets.get(QStringLiteral("Item"), 1).get(QStringLiteral("Name")).string(), QStringLiteral("SR"));
    EXPECT_EQ(sheets.get(QStringLiteral("Item"), 2).get(QStringLiteral("Name")).string(), QStringLiteral("CORR"));
    EXPECT_EQ(sheets.get(QStringLiteral("Item"), 3).get(QStringLiteral("Name")).string(), QStringLiteral("Hoja1"));
}

TEST_F(AnswerKeyItemsTest, Item66UsesAnAnswerWorkbookAlreadyThere) {
    // Left by an earlier grading (here with another expected surname): it is
    // opened as it is, not written again.
    machine.writeFile(answerWorkbook(), excel::buildWorkbookFromText(QStringLiteral(
        "workbook format=56\nsheet SR\nB2 = x\nsheet CORR\nA2 = 1\nA3 = 2\nA4 = 3\nA5 = 4\nA6 = 5\nA7 = 6\nA8 = 7\nA9 = 8\n"
        "A10 = 9\nA11 = 10\nB2 = Otro\n")));
    open(66);
    split(QStringLiteral("Hoja1!B2:B11"), QStringLiteral("Hoja1!B2"))();
    EXPECT_EQ(grade(), std::int16_t(0));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].text, QStringLiteral("El valor de la celda (B2=Tañol) No corresponde con el esperado (Otro). La revisión se suspendió"));
}

TEST_F(AnswerKeyItemsTest, Item66WithoutHoja1IsNotGraded) {
    open(66);
    // Without Hoja1 no row is stored; expectNoRow is given 1004 and the routine's name.
    sheet(QStringLiteral("Hoja1")).put(QStringLiteral("Name"), QStringLiteral("Datos"));
    expectNoRow(1004, "CalificaReactivo2");
}

// ---- Item 68 ---------------------------------------------------------------

TEST_F(AnswerKeyItemsTest, Item68FormatsPasted) {
    // Copies a block from Empleados and pastes it with PasteSpecial of the given type at a cell of
    // the backup sheet. Each sheet is selected before its range is used.
    auto paste = [&](const QString& block, const QString& at, int type) {
        return [=, this] {
            select(QStringLiteral("Empleados"));
            cells(block).call(QStringLiteral("Copy"));
            select(QStringLiteral("Respaldo Septiembre"));
            cells(at).call(QStringLiteral("PasteSpecial"), arg(QStringLiteral("Paste"), type));
        };
    };
    const int formats = -4122, values = -4163;
    // Values pasted alone leave the formats unchanged, so the item counts as not solved. A shifted
    // paste first fails at B1, and headers alone first fail at B2. A missing backup or key sheet
    // stops evaluation.
    check(68, {
        {"the formats of B1:G6", paste(QStringLiteral("B1:G6"), QStringLiteral("B1"), formats), {QString()}},
        {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
        // Values alone leave the formats as they started.
        {"the values pasted instead", paste(QStringLiteral("B1:G6"), QStringLiteral("B1"), values), {QStringLiteral("Reactivo NO resuelto")}},
        {"the formats pasted one column to the right", paste(QStringLiteral("B1:G6"), QStringLiteral("C1"), formats),
         {QStringLiteral("Los formatos de la celda (B1=Clave) no corresponden con los esperado. La revisión se suspendió")}},
        {"only the headers' formats", paste(QStringLiteral("B1:G1"), QStringLiteral("B1"), formats),
         {QStringLiteral("Los formatos de la celda (B2=E101) no corresponden con los esperado. La revisión se suspendió")}},
        {"the formats, then one font changed", [&] {
             paste(QStringLiteral("B1:G6"), QStringLiteral("B1"), formats)();
             // Changes one font after a correct paste, so the mismatch is reported at E4.
             cells(QStringLiteral("'Respaldo Septiembre'!E4")).get(QStringLiteral("Font")).put(QStringLiteral("Size"), 14);
         },
         {QStringLiteral("Los formatos de la celda (E4=Desarrollo) no corresponden con los esperado. La revisión se suspendió")}},
        {"the backup sheet renamed",
         [&] { sheet(QStringLiteral("Respaldo Septiembre")).put(QStringLiteral("Name"), QStringLiteral("Respaldo")); },
         {QStringLiteral("No existe la página Respaldo Septiembre dentro del libro de trabajo actual. Por lo tanto el ejercicio no se evalúa.")}},
        {"a key sheet deleted", [&] { sheet(QStringLiteral("CORR")).call(QStringLiteral("Delete")); },
         {QStringLiteral("No existe la página CORR dentro del libro de trabajo actual. Por lo tanto el ejercicio no se evalúa.")}},
    });
}

// ---- Item 70 ---------------------------------------------------------------

TEST_F(AnswerKeyItemsTest, Item70FourRecordsDeleted) {
    // Order matters because each deletion moves the rows below it up. {4, 8, 13, 19} removes the
    // same records as {22, 15, 9, 4}: after row 4 goes, the old row 9 is row 8, the old 15 is row
    // 13 after two deletions, and the old 22 is row 19 after three. {2, 2, 2, 2} removes the old
    // rows 2 to 5.
    auto deleteRows = [&](std::vector<int> rowsToDelete) {
        return [=, this] {
            for (int r : rowsToDelete) sheet(QStringLiteral("EMPLEADOS")).get(QStringLiteral("Rows"), r).call(QStringLiteral("Delete"));
        };
    };
    // Clearing keeps the rows, so the list has gaps. The messages show that the range read ends
    // before the first blank row: clearing row 4 gives A1:E3, and clearing row 3 gives A1:E2.
    auto clearRows = [&](std::vector<int> rowsToClear) {
        return [=, this] {
            for (int r : rowsToClear) cells(QStringLiteral("EMPLEADOS!A%1:E%1").arg(r)).call(QStringLiteral("ClearContents"));
        };
    };
    check(70, {
        {"the four rows deleted, from the bottom up", deleteRows({22, 15, 9, 4}), {QString()}},
        {"the four rows deleted, from the top", deleteRows({4, 8, 13, 19}), {QString()}},
        {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
        {"a name edited", [&] { cells(QStringLiteral("EMPLEADOS!B2")).put(QStringLiteral("Value"), QStringLiteral("Luis Ángel")); },
         {QStringLiteral("El contenido de la celda (B2=Luis Ángel) de la hoja de cálculo EMPLEADOS no corresponde con el original (Luis). Se "
                        "suspende la revisión")}},
        {"four other rows deleted", deleteRows({2, 2, 2, 2}),
         {QStringLiteral("El contenido de la celda (A2=Escobar) de la hoja de cálculo EMPLEADOS no corresponde con el esperado (Acosta). Se "
                        "suspende la revisión")}},
        {"three of them deleted", deleteRows({15, 9, 4}),
         {QStringLiteral("No eliminó el contenido del Empleado (Zaón Elena) de la hoja de cálculo EMPLEADOS.")}},
        {"their contents cleared", clearRows({4, 9, 15, 22}), {QStringLiteral("El rango (A1:E3) no corresponde con el esperado A1:E23.")}},
        {"a column deleted as well", [&] {
             deleteRows({22, 15, 9, 4})();
             // After four deletions the list ends at row 23; dropping column 5 narrows it to
             // A1:D23.
             sheet(QStringLiteral("EMPLEADOS")).get(QStringLiteral("Columns"), 5).call(QStringLiteral("Delete"));
         },
         {QStringLiteral("El rango (A1:D23) no corresponde con el esperado A1:E23.")}},
        {"the list cut to two rows", [&] { cells(QStringLiteral("EMPLEADOS!A3:E3")).call(QStringLiteral("ClearContents")); },
         {QStringLiteral("El rango (A1:E2) no corresponde con el esperado A1:E23.")}},
    });
}

TEST_F(AnswerKeyItemsTest, Item70WritesTheSurnamesIntoTheConditionTable) {
    open(70);
    cells(QStringLiteral("EMPLEADOS!A10:E10")).call(QStringLiteral("ClearContents"));
    // Clearing one record's contents is not a deletion, so the grade is 0. The engine has already
    // written the surnames into its condition table, and the message names the first record left.
    ASSERT_EQ(grade(), std::int16_t(0));
    EXPECT_EQ(items->tables().TablaCeldas[1], QStringLiteral("Tañol"));
    EXPECT_EQ(items->tables().TablaCeldas[4], QStringLiteral("Zaón"));
    EXPECT_EQ(rows()[0].text, QStringLiteral("No eliminó el contenido del Empleado (Tañol Iván) de la hoja de cálculo EMPLEADOS."));
}

}  // namespace
