// Items 13, 14, 20, 22, 24 and 33: formulas judged by their text, graded from
// the real starting workbooks as the engine opens them.
#include "ItemCases.h"

#include "spreadsheet/Branches.h"

namespace {

using spreadsheet_test::ItemCase;
using spreadsheet_test::ItemCaseTest;
using vb::Variant;

// Grades items 13, 14, 20, 22, 24 and 33 with check. Each case writes a formula, value or number
// format into the opened starting workbook and gives the message expected for the item's inciso. A
// trailing 13 after an empty list means grading is expected to end with that error number.
// localFormula cases take formula text in local function names such as SUMA and PROMEDIO, or in
// lower case. Two extra tests show that item 13 grades its first sheet and makes it active again,
// and that item 22 leaves a COUNTA helper in X1000.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");

// An empty subclass, so these tests run under their own fixture name.
class FormulaTextItemsTest : public ItemCaseTest {};

// Several formulas giving the same result pass, and so does the result typed as the constant 5.56.
// A wrong constant or a wrong formula gets a message. A word or an error value ends grading with
// error 13.
TEST_F(FormulaTextItemsTest, Item13PercentageOfDifference) {
    const QString e2 = QStringLiteral("E2");
    check(13, {
        {"the formula of the instruction", formula(e2, QStringLiteral("=D2*100/B2")), {""}},
        {"typed with a leading plus sign", formula(e2, QStringLiteral("=+D2*100/B2")), {""}},
        {"with parentheses around the product", formula(e2, QStringLiteral("=(D2*100)/B2")), {""}},
        {"another formula with the same result", formula(e2, QStringLiteral("=D2/B2*100")), {""}},
        {"the number typed as a constant", value(e2, 5.56), {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"a wrong constant", value(e2, 7), {QStringLiteral("La celda E2 no contiene una formula (7).")}},
        {"a wrong formula", formula(e2, QStringLiteral("=D2/B2")),
         {QStringLiteral("El contenido de la celda E2 (=D2/B2) de la hoja Ventas no corresponde a la formula solicitada.")}},
        {"a word typed in", value(e2, QStringLiteral("cinco")), {}, 13},
        {"a formula that gives an error value", formula(e2, QStringLiteral("=D2/0")), {}, 13},
    });
}

TEST_F(FormulaTextItemsTest, Item13ReadsTheFirstSheetWhateverIsActive) {
    open(13);
    put(QStringLiteral("E2"), QStringLiteral("Formula"), QStringLiteral("=D2*100/B2"));
    // A new last sheet, left active.
    const Variant sheets = app().get(QStringLiteral("Sheets"));
    // After set to sheet 1 places the new sheet second, and Add leaves that new sheet active.
    sheets.call(QStringLiteral("Add"), vb::NamedArg{QStringLiteral("After"), sheets.get(QStringLiteral("Item"), 1)});
    ASSERT_NE(vb::toText(app().get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name"))), QStringLiteral("Ventas"));
    // The score is 1 although another sheet was active. Afterwards Ventas is active again, so
    // grading selects the first sheet.
    EXPECT_EQ(grade(), std::int16_t(1));
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name"))), QStringLiteral("Ventas"));
}

TEST_F(FormulaTextItemsTest, Item14HighestSalary) {
    const QString e26 = QStringLiteral("E26");
    // An extra row in the range passes but a shorter range does not. The grader checks in turn for
    // a formula, for MAX and for the range before falling back to the general message.
    check(14, {
        {"the maximum of the list", formula(e26, QStringLiteral("=MAX(F4:F24)")), {""}},
        {"typed in lower case", localFormula(e26, QStringLiteral("=max(f4:f24)")), {""}},
        {"one row more", formula(e26, QStringLiteral("=MAX(F4:F25)")), {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"the number typed in", value(e26, 31250), {QStringLiteral("La celda E26 no contiene una formula")}},
        {"a sum", formula(e26, QStringLiteral("=SUM(F4:F24)")), {QStringLiteral("No utilizó la función MAX().")}},
        {"a maximum of another range", formula(e26, QStringLiteral("=MAX(F4:F20)")),
         {QStringLiteral("El rango de celdas (F4:F20) incluido en la formula no es correcto")}},
        // Begins with the function and ends with the range: none of the
        // texts above applies.
        {"the maximum inside a longer formula", formula(e26, QStringLiteral("=MAX(F4:F20)+MAX(F4:F24)")),
         {QStringLiteral("La formula de la celda E26 (=MAX(F4:F20)+MAX(F4:F24)) no corresponde a la formula solicitada.")}},
        {"a formula that gives an error value", formula(e26, QStringLiteral("=F4/0")), {}, 13},
    });
}

TEST_F(FormulaTextItemsTest, Item20CorrectedDivision) {
    const QString e8 = QStringLiteral("E8");
    const auto percent = numberFormat(e8, QStringLiteral("0.00%"));
    const QString editing = QStringLiteral("No utlizó el método de edición para corregir la fórmula.");
    // The format and the formula are judged separately. A wrong formula in the percent format gets
    // both texts, joined by a blank.
    check(20, {
        {"the formula corrected", formula(e8, QStringLiteral("=D8/B8")), {""}},
        {"untouched: still an error value", nothing(), {kNotSolved}},
        {"another formula that still gives an error value", formula(e8, QStringLiteral("=D8/0")), {kNotSolved}},
        {"the right formula in another number format", all({formula(e8, QStringLiteral("=D8/B8")), percent}), {editing}},
        {"a wrong formula in the General format", formula(e8, QStringLiteral("=D8/C8")),
         {QStringLiteral("La fórmula de la celda E8 (D8/C8) no es correcta.")}},
        {"a wrong formula in another format", all({formula(e8, QStringLiteral("=D8/C8")), percent}),
         {QStringLiteral("La fórmula de la celda E8 (D8/C8) no es correcta. ") + editing}},
    });
}

TEST_F(FormulaTextItemsTest, Item22Statistics) {
    auto three = all({localFormula(QStringLiteral("G12"), QStringLiteral("=PROMEDIO(D3:D27)")),
                      localFormula(QStringLiteral("G13"), QStringLiteral("=MAX(D3:D27)")),
                      localFormula(QStringLiteral("G14"), QStringLiteral("=MIN(D3:D27)"))});
    const QString g15 = QStringLiteral("G15");
    // Cells G12, G13 and G14 are checked in order, and the first one without the right formula
    // stops the review. G15 must keep its original formula. When G15 is emptied too, the untouched
    // workbook reads as not solved.
    check(22, {
        {"the three formulas", three, {""}},
        {"typed in lower case",
         all({localFormula(QStringLiteral("G12"), QStringLiteral("=promedio(d3:d27)")),
              localFormula(QStringLiteral("G13"), QStringLiteral("=max(d3:d27)")),
              localFormula(QStringLiteral("G14"), QStringLiteral("=+min(d3:d27)"))}),
         {""}},
        // The helper count in X1000 finds G15's formula.
        {"untouched", nothing(), {QStringLiteral("La celda G12 no contiene una formula. Se suspendió la revisión.")}},
        {"G15 emptied as well", value(g15, QString()), {kNotSolved}},
        {"G12 right and G13 empty", localFormula(QStringLiteral("G12"), QStringLiteral("=PROMEDIO(D3:D27)")),
         {QStringLiteral("La celda G13 no contiene una formula. Se suspendió la revisión.")}},
        {"a sum in G12", formula(QStringLiteral("G12"), QStringLiteral("=SUM(D3:D27)")),
         {QStringLiteral("La formula en la celda G12 (=SUM(D3:D27)) no es correcta. Se suspendió la revisión.")}},
        {"the three right and G15 emptied", all({three, value(g15, QString())}),
         {QStringLiteral("Eliminó la formula de la celda G15.")}},
        {"the three right and G15 changed", all({three, formula(g15, QStringLiteral("=STDEV(D3:D26)"))}),
         {QStringLiteral("Modificó la formula en la celda G15 (=STDEV(D3:D26)).")}},
    });
}

TEST_F(FormulaTextItemsTest, Item22LeavesItsHelperCountInX1000) {
    open(22);
    // Grading the untouched workbook writes =COUNTA(G12:G15) into X1000, giving 1 because only G15
    // holds a formula.
    EXPECT_EQ(grade(), std::int16_t(0));
    EXPECT_EQ(vb::toText(range(QStringLiteral("X1000")).get(QStringLiteral("Formula"))), QStringLiteral("=COUNTA(G12:G15)"));
    EXPECT_TRUE(vb::equals(range(QStringLiteral("X1000")).get(QStringLiteral("Value")), 1));
}

TEST_F(FormulaTextItemsTest, Item24RateOfChange) {
    const QString e2 = QStringLiteral("E2");
    // Two forms of the rate pass. A formula without parentheses gets its own message, apart from
    // any other wrong formula.
    check(24, {
        {"the formula of the instruction", formula(e2, QStringLiteral("=(C2-B2)/B2")), {""}},
        {"the other accepted form", formula(e2, QStringLiteral("=(C2/B2)-1")), {""}},
        {"typed with a leading plus sign", formula(e2, QStringLiteral("=+(C2-B2)/B2")), {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"the rate typed in", value(e2, 0.0556), {QStringLiteral("El contenido de la celda E2 (0.0556) no es una formula.")}},
        {"the parentheses left out", formula(e2, QStringLiteral("=C2-B2/B2")),
         {QStringLiteral("La formula utilizada no es correcta (=C2-B2/B2), faltan paréntesis.")}},
        {"a wrong formula", formula(e2, QStringLiteral("=(C2-B2)/C2")),
         {QStringLiteral("La formula utilizada no es correcta (=(C2-B2)/C2).")}},
    });
}

TEST_F(FormulaTextItemsTest, Item33TotalAchieved) {
    const QString e20 = QStringLiteral("E20"), f20 = QStringLiteral("F20");
    // A structured table reference passes too. Setting F3 to 0 drops the total from 434000 to
    // 409000, so F3 held 25000. The result check reports both figures for a sum in either cell.
    check(33, {
        {"the sum of the instruction", localFormula(e20, QStringLiteral("=SUMA(F3:F18)")), {""}},
        {"one row more", formula(e20, QStringLiteral("=SUM(F3:F19)")), {""}},
        {"the table's column", localFormula(e20, QStringLiteral("=SUMA(Tabla1[Alcanzado])")), {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"the sum in F20", localFormula(f20, QStringLiteral("=SUMA(F3:F18)")),
         {QStringLiteral("Insertó la función para obtener el total de los objetivos alcanzados en la celda F20 en lugar de la "
                         "celda E20.")}},
        {"the sum in F20 over changed data",
         all({value(QStringLiteral("F3"), 0), localFormula(f20, QStringLiteral("=SUMA(F3:F18)"))}),
         {QStringLiteral("Error en la celda F20, el resultado (409000) no es el esperado (434000).")}},
        {"a number in F20", value(f20, 434000), {QStringLiteral("Modificó el contenido de la celda F20.")}},
        {"another formula in F20", formula(f20, QStringLiteral("=MAX(F3:F18)")),
         {QStringLiteral("Insertó una formula en la celda F20 (=MAX(F3:F18)) en lugar agregarla en la celda E20.")}},
        {"the total typed in E20", value(e20, 434000), {QStringLiteral("La celda E20 no contiene una formula")}},
        {"the goals added up", formula(e20, QStringLiteral("=SUM(E3:E18)")),
         {QStringLiteral("Error en la formula de la celda E20 (=SUM(E3:E18))")}},
        {"the sum in E20 over changed data", all({value(QStringLiteral("F3"), 0), formula(e20, QStringLiteral("=SUM(F3:F18)"))}),
         {QStringLiteral("Error en la celda E20, el resultado (409000) no es el esperado (434000).")}},
        {"an error value in E20", formula(e20, QStringLiteral("=F3/0")), {}, 13},
    });
}

}  // namespace
