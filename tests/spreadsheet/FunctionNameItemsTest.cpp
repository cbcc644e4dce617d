// Items 4, 10, 47 and 48: one worksheet function in one cell, each graded end
// to end from its starting workbook as the engine opens and prepares it.
#include "ItemCases.h"

#include "spreadsheet/Branches.h"
#include "spreadsheet/FunctionNameItems.h"

#include <functional>

namespace {

using spreadsheet_test::SpreadsheetItemTest;
using vb::Variant;

// ---- Item 4, on its own starting workbook ----------------------------------

class Item4Test : public SpreadsheetItemTest {
protected:
    // Each test starts from item 4's starting workbook as the engine opens and prepares it, and
    // the table test below opens it again for every case.
    void SetUp() override { open(4); }
};

TEST_F(Item4Test, TheEnginePreparesTheWorkbookAsTheBranchExpects) {
    // K5's total waits in K6; K5 is left for the candidate's formula; the
    // Operaciones salaries add up to the total the failure text quotes.
    EXPECT_TRUE(vb::equals(range(QStringLiteral("K6")).get(QStringLiteral("Value")), 83180));
    // K6 holds the total as a plain value, not a formula, so the untouched case in the table fails
    // with the text saying K6 holds no function.
    EXPECT_FALSE(vb::toBool(range(QStringLiteral("K6")).get(QStringLiteral("HasFormula"))));
    EXPECT_TRUE(range(QStringLiteral("K5")).get(QStringLiteral("Value")).isEmpty());
    // X1 is a scratch cell outside D4:F24. The English Formula property takes SUMIF here, while
    // the answers below use FormulaLocal with the localized SUMAR.SI. The 45708 it gives is the
    // Operaciones total that the CONTARA case quotes as the expected total.
    put(QStringLiteral("X1"), QStringLiteral("Formula"), QStringLiteral("=SUMIF(D4:D24,\"Operaciones\",F4:F24)"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("X1")).get(QStringLiteral("Value")), 45708));
}

// Each case reopens the workbook, gives one answer, grades it and checks the single stored row. A
// score of 1 must come with an empty text and Correcto, and a score of 0 with the quoted failure
// text and Incorrecto.
TEST_F(Item4Test, AnswersAndTheirRows) {
    // The two formulas share their ranges and differ only in the criterion. The second case shows
    // that K5 passes with either criterion while K6 keeps its prepared value.
    const QString gerencia = QStringLiteral("=SUMAR.SI(D4:D24,\"Gerencia\",F4:F24)");
    const QString operaciones = QStringLiteral("=SUMAR.SI(D4:D24,\"Operaciones\",F4:F24)");
    struct Case {
        const char* what;
        std::function<void()> answer;
        int score;
        QString text;  // as stored: apostrophes removed
    };
    const Case cases[] = {
        {"the sum in K5, as the instruction asks",
         [&] { put(QStringLiteral("K5"), QStringLiteral("FormulaLocal"), gerencia); }, 1, QString()},
        {"a conditional sum in K5 with other criteria, K6 as prepared",
         [&] { put(QStringLiteral("K5"), QStringLiteral("FormulaLocal"), operaciones); }, 1, QString()},
        {"untouched: the prepared K6 holds no formula", [] {}, 0,
         QStringLiteral("La celda K6 no contiene ninguna función o fórmula")},
        {"K6 emptied", [&] { put(QStringLiteral("K6"), QStringLiteral("Value"), QString()); }, 0,
         QStringLiteral("Reactivo NO resuelto")},
        {"a formula in K6 that gives an error value",
         [&] { put(QStringLiteral("K6"), QStringLiteral("FormulaLocal"), QStringLiteral("=F4/J20")); }, 0,
         QStringLiteral("La fórmula que escribio en la celda K6 (=F4/J20) ha provocado un error.")},
        {"another function in K6",
         [&] { put(QStringLiteral("K6"), QStringLiteral("FormulaLocal"), QStringLiteral("=CONTARA(F4:F24)")); }, 0,
         QStringLiteral("La fórmula escrita en la celda K6 (CONTARA) no corresponde con la función SUMAR.SI El "
                        "resultado obtenido (21) no corresponde con el total esperado ($45,708)")},
        {"a formula without a function in K6",
         [&] { put(QStringLiteral("K6"), QStringLiteral("FormulaLocal"), QStringLiteral("=f5+f9")); }, 0,
         QStringLiteral("La fórmula escrita en la celda K6 (=F5+F9) no corresponde con la función SUMAR.SI")},
        // The failure path looks only at K6: a sum of the Operaciones salaries
        // there passes it, so the text tells what the pass test missed.
        {"the Operaciones total in K6 and nothing in K5",
         [&] { put(QStringLiteral("K6"), QStringLiteral("FormulaLocal"), operaciones); }, 0,
         QStringLiteral("La celda K5 no contiene ninguna función o fórmula")},
        {"another function in K5 and the Operaciones total in K6",
         [&] {
             // K5 is judged by its function name: SUMA in K5 fails even though K6 holds the
             // Operaciones total, which passes the K6 check.
             put(QStringLiteral("K5"), QStringLiteral("FormulaLocal"), QStringLiteral("=SUMA(F5,F9,F13,F17)"));
             put(QStringLiteral("K6"), QStringLiteral("FormulaLocal"), operaciones);
         },
         0, QStringLiteral("La fórmula escrita en la celda K5 (=SUMA(F5,F9,F13,F17)) no corresponde con la función SUMAR.SI")},
        {"the sum in K5 and K6 changed to the Operaciones total",
         [&] {
             // K5 now yields 83,180, the Gerencia total K6 was prepared with. K6, changed to
             // 45708, no longer matches it, so the text quotes K6's result against 83,180.
             put(QStringLiteral("K5"), QStringLiteral("FormulaLocal"), gerencia);
             put(QStringLiteral("K6"), QStringLiteral("FormulaLocal"), operaciones);
         },
         0, QStringLiteral("El resultado obtenido (45708) no corresponde con el total esperado ($83,180)")},
    };
    // n numbers the cases from 1, and arg(n, 4, 10, '0') pads it to four digits. Case 3 therefore
    // runs under A1B2-C3D4-0003-E5F6, and no two cases share an IdExamen.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.IdExamen = QStringLiteral("A1B2-C3D4-%1-E5F6").arg(++n, 4, 10, QLatin1Char('0'));
        // Reopening discards the previous case's answer, so each answer is graded against the
        // workbook as prepared.
        open(4);
        c.answer();
        const auto score = grade();
        // An empty optional would mean the item was not graded at all, so ASSERT stops this case
        // before reading a score that is not there.
        ASSERT_TRUE(score.has_value());
        EXPECT_EQ(*score, c.score);
        const auto stored = rows();
        // Item 4 has one sub-item, so every graded case, right or wrong, leaves exactly one row,
        // numbered inciso 1.
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].inciso, 1);
        EXPECT_EQ(stored[0].text, c.text);
        EXPECT_EQ(stored[0].status, c.score ? QStringLiteral("Correcto") : QStringLiteral("Incorrecto"));
    }
}

TEST_F(Item4Test, ATextInK6EndsTheCallThroughTheHandler) {
    // A text compared with the expected number is a type mismatch with the
    // handler armed: logged, no row.
    put(QStringLiteral("K6"), QStringLiteral("Value"), QStringLiteral("ochenta mil"));
    // The grader still returns a score of 0 rather than an empty optional, yet it writes no row.
    EXPECT_EQ(grade(), std::int16_t(0));
    EXPECT_TRUE(rows().empty());
    // The error number 13 appears in the log between "; " separators, and the streamed log is
    // printed in full when the check fails.
    EXPECT_TRUE(log().contains(QStringLiteral("; 13; "))) << log().toStdString();
    // The log names the frame and the grader whose error path ran.
    EXPECT_TRUE(log().contains(QStringLiteral("FrmMotordeReactivos; CalificaReactivo; 64; 0"))) << log().toStdString();
}

// ---- Items 10, 47 and 48, on their own starting workbooks -----------------

class FunctionNameItemsTest : public spreadsheet_test::ItemCaseTest {};

// Each entry gives a description, an answer built by the ItemCases helpers, and the expected text
// for the one sub-item, where an empty string means right. D4:D27 spans 24 rows, and all 24 are
// non-empty since CONTARA gives 24. Gerencia counts 9 and Desarrollo 6. Gerencia plus Operaciones
// gives 14, so Operaciones is 5. Gerencia plus Recursos Humanos gives 13, so Recursos Humanos is
// 4. The three departments other than Gerencia add to 15.
TEST_F(FunctionNameItemsTest, Item10CountsTheGerenciaRows) {
    const QString k10 = QStringLiteral("K10");
    // An entry with an empty text list and a trailing number expects no row and that error number,
    // the handler path of the item 4 test. The J10 case passes, so a criterion taken from a cell
    // counts as the right function with the right value.
    check(10, {
        {"a conditional count", localFormula(k10, QStringLiteral("=CONTAR.SI(D4:D27,\"Gerencia\")")), {""}},
        {"left as it started", nothing(), {QStringLiteral("Reactivo NO resuelto")}},
        {"a count of every non-empty cell", localFormula(k10, QStringLiteral("=CONTARA(D4:D27)")),
         {QStringLiteral("La fórmula escrita en la celda K10 (CONTARA) no corresponde con la función CONTAR.SI El "
                         "resultado obtenido (24) no corresponde con el total esperado (9)")}},
        {"a cell plus a number", localFormula(k10, QStringLiteral("=K9+9")),
         {QStringLiteral("La fórmula escrita en la celda K10 (=K9+9) no corresponde con la función CONTAR.SI")}},
        {"the right number typed in", value(k10, 9), {QStringLiteral("La celda K10 no contiene ninguna función o fórmula")}},
        {"the count of another department", localFormula(k10, QStringLiteral("=CONTAR.SI(D4:D27,\"Desarrollo\")")),
         {QStringLiteral("El resultado obtenido (6) no corresponde con el total esperado (9)")}},
        {"a count divided by zero", localFormula(k10, QStringLiteral("=CONTAR.SI(D4:D27,\"Gerencia\")/0")),
         {QStringLiteral("La fórmula que escribio en la celda K10 (=CONTAR.SI(D4:D27,\"Gerencia\")/0) ha provocado un error.")}},
        // A text compared with the expected number, with the handler armed.
        {"a word typed in", value(k10, QStringLiteral("nueve")), {}, 13},
        // A criterion given as an array counts once for each of its elements:
        // the sum of the counts is the head count of both departments.
        {"two departments counted and added",
         localFormula(k10, QStringLiteral("=SUMA(CONTAR.SI(D4:D27,{\"Gerencia\",\"Desarrollo\"}))")),
         {QStringLiteral("El resultado obtenido (15) no corresponde con el total esperado (9)")}},
        {"two departments as a column, added by SUMAPRODUCTO",
         localFormula(k10, QStringLiteral("=SUMAPRODUCTO(CONTAR.SI(D4:D27,{\"Gerencia\";\"Operaciones\"}))")),
         {QStringLiteral("El resultado obtenido (14) no corresponde con el total esperado (9)")}},
        {"the Gerencia count with another department's added",
         localFormula(k10, QStringLiteral("=CONTAR.SI(D4:D27,\"Gerencia\")+CONTAR.SI(D4:D27,\"Recursos Humanos\")")),
         {QStringLiteral("El resultado obtenido (13) no corresponde con el total esperado (9)")}},
        {"every department but Gerencia",
         localFormula(k10, QStringLiteral("=SUMA(CONTAR.SI(D4:D27,{\"Desarrollo\",\"Operaciones\",\"Recursos Humanos\"}))")),
         {QStringLiteral("El resultado obtenido (15) no corresponde con el total esperado (9)")}},
        // Right answers still score: an array of one criterion, and the
        // counts of an array in one cell, which shows the first of them.
        {"an array of the one department, added",
         localFormula(k10, QStringLiteral("=SUMA(CONTAR.SI(D4:D27,{\"Gerencia\"}))")), {""}},
        {"the count of an array in one cell, Gerencia first",
         localFormula(k10, QStringLiteral("=CONTAR.SI(D4:D27,{\"Gerencia\",\"Desarrollo\"})")), {""}},
        {"the department named by its cell", localFormula(k10, QStringLiteral("=CONTAR.SI(D4:D27,J10)")), {""}},
    });
}

// CONTAR over G5:G18 gives 0, so the range holds no numbers. It does hold nine non-empty cells,
// the total CONTARA must give.
TEST_F(FunctionNameItemsTest, Item47CountsNonEmptyCellsWhereverTheCursorIs) {
    const QString g20 = QStringLiteral("G20");
    // Selecting A1 moves the cursor away from G20 after the answer. The right case thus shows that
    // the grader reads G20 by its address, not through the active cell.
    auto elsewhere = [this] { range(QStringLiteral("A1")).call(QStringLiteral("Select")); };
    check(47, {
        {"a count of non-empty cells, the cursor left elsewhere",
         all({localFormula(g20, QStringLiteral("=CONTARA(G5:G18)")), elsewhere}), {""}},
        {"left as it started", nothing(), {QStringLiteral("Reactivo NO resuelto")}},
        {"the number typed in", value(g20, 9), {QStringLiteral("La celda G20 no contiene ninguna función o fórmula")}},
        {"a count of numbers", localFormula(g20, QStringLiteral("=CONTAR(G5:G18)")),
         {QStringLiteral("La fórmula escrita en la celda G20 (CONTAR) no corresponde con la función CONTARA El "
                         "resultado obtenido (0) no corresponde con el total esperado (9)")}},
        // Errors are not ignored here: an error value ends the call.
        {"a count divided by zero", localFormula(g20, QStringLiteral("=CONTARA(G5:G18)/0")), {}, 13},
    });
}

// B8 must look up C8's key in J2:O11 and return column 2, the name with its two blanks. Column 1
// returns the key EE22 itself, and a key absent from the table gives an error value.
TEST_F(FunctionNameItemsTest, Item48LooksUpTheName) {
    const QString b8 = QStringLiteral("B8");
    check(48, {
        {"the lookup of the instruction", localFormula(b8, QStringLiteral("=BUSCARV(C8,J2:O11,2,FALSO)")), {""}},
        {"left as it started", nothing(), {QStringLiteral("Reactivo NO resuelto")}},
        {"a key that is not in the table", localFormula(b8, QStringLiteral("=BUSCARV(\"EE99\",J2:O11,2,FALSO)")),
         {QStringLiteral("La fórmula que escribio en la celda B8 (=BUSCARV(\"EE99\",J2:O11,2,FALSO)) ha provocado un error.")}},
        {"the name typed in", value(b8, QStringLiteral("ANSELMO  GALÍNDREZ T.")),
         {QStringLiteral("La celda B8 no contiene ninguna función o fórmula")}},
        {"the wrong column of the table", localFormula(b8, QStringLiteral("=BUSCARV(C8,J2:O11,1,FALSO)")),
         {QStringLiteral("El resultado obtenido (EE22) no corresponde con el esperado (ANSELMO  GALÍNDREZ T.)")}},
        // One blank between the words is another name.
        {"the name typed with one blank", localFormula(b8, QStringLiteral("=\"ANSELMO GALÍNDREZ T.\"")),
         {QStringLiteral("La fórmula escrita en la celda B8 (=\"ANSELMO GALÍNDREZ T.\") no corresponde con la función BUSCARV")}},
    });
}

// The group's data lists its items in the order 4, 10, 47, 48, and the built item list has the
// same four entries.
TEST(FunctionNameItemData, OneRowPerItemOfTheGroup) {
    std::vector<int> ids;
    for (const auto& item : spreadsheet::functionNameItemData()) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int>{4, 10, 47, 48}));
    EXPECT_EQ(spreadsheet::functionNameItems().size(), 4u);
}

}  // namespace
