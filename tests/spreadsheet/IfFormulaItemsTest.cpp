// Items 15 and 30: IF formulas judged by their text, graded from the real
// starting workbooks as the engine opens them; and the cut of an IF into its
// arguments.
#include "ItemCases.h"

#include "spreadsheet/IfFormulaItems.h"

namespace {

using spreadsheet_test::ItemCaseTest;
using vb::Variant;

// This is the text stored for a sub-item left as it started.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");

class IfFormulaItemsTest : public ItemCaseTest {};

// Item 15 accepts any IF that reports F3 reaching the goal in E3 as CUMPLIÓ, with the test either
// way round, a leading plus sign or lower-case texts. The failure texts quote =SI even for answers
// set through the English Formula property, so the grader reads the localized formula. Renaming
// the first sheet ends the grading with error 9.
TEST_F(IfFormulaItemsTest, Item15GoalReached) {
    const QString g3 = QStringLiteral("G3");
    check(15, {
        {"the formula of the instruction", localFormula(g3, QStringLiteral("=SI(F3>=E3,\"CUMPLIÓ\",\"NO CUMPLIÓ\")")), {""}},
        {"the test turned round", formula(g3, QStringLiteral("=IF(E3>F3,\"NO CUMPLIÓ\",\"CUMPLIÓ\")")), {""}},
        {"the strict test", formula(g3, QStringLiteral("=IF(F3<E3,\"NO CUMPLIÓ\",\"CUMPLIÓ\")")), {""}},
        {"the test from the goal", formula(g3, QStringLiteral("=IF(E3<=F3,\"CUMPLIÓ\",\"NO CUMPLIÓ\")")), {""}},
        {"typed with a leading plus sign and the texts in lower case",
         formula(g3, QStringLiteral("=+IF(F3>=E3,\"cumplió\",\"no cumplió\")")), {""}},
        {"untouched", nothing(), {kNotSolved}},
        {"a number typed in", value(g3, 5), {QStringLiteral("La celda G3 no contiene una formula")}},
        {"a sum", formula(g3, QStringLiteral("=SUM(E3:F3)")), {QStringLiteral("No utilizó la función SI().")}},
        {"the texts in the wrong order", formula(g3, QStringLiteral("=IF(F3>=E3,\"NO CUMPLIÓ\",\"CUMPLIÓ\")")),
         {QStringLiteral("Uno de los parámetros de la función (=SI(F3>=E3,\"NO CUMPLIÓ\",\"CUMPLIÓ\")) no es correcto.")}},
        {"another test with numbers", formula(g3, QStringLiteral("=IF(E3>F3,1,2)")),
         {QStringLiteral("La prueba lógica (E3>F3) en la formula no es correcta")}},
        {"the sheet renamed",
         [this] { app().get(QStringLiteral("Sheets"), 1).put(QStringLiteral("Name"), QStringLiteral("Metas")); }, {}, 9},
    });
}

// Item 30 grades F6 and J6 as two sub-items, each on its own, so one can be right while the other
// is untouched. Cell references that compute the right value are told apart from a wrong value:
// the text says the part is right but uses no range names.
TEST_F(IfFormulaItemsTest, Item30NamedRanges) {
    const QString f6 = QStringLiteral("F6"), j6 = QStringLiteral("J6");
    // margin goes through the English Formula property and quantity through FormulaLocal with SI,
    // and both are reused across the cases.
    const auto margin = formula(f6, QStringLiteral("=(PRECIO-COSTO)/PRECIO"));
    const auto quantity = localFormula(j6, QStringLiteral("=SI(EXISTENCIA<=REORDEN,MAXIMO-EXISTENCIA,0)"));
    // An undefined name such as MÁXIMO ends the grading with error 13 and no rows. After a sheet
    // is added, which makes it the active one, both sub-items read as untouched, so the grader
    // works on the active sheet.
    check(30, {
        {"both formulas of the instruction", all({margin, quantity}), {"", ""}},
        {"typed in lower case with a leading plus sign",
         all({formula(f6, QStringLiteral("=+(precio-costo)/precio")),
              formula(j6, QStringLiteral("=if(existencia<=reorden,maximo-existencia,0)"))}),
         {"", ""}},
        {"untouched", nothing(), {kNotSolved, kNotSolved}},
        {"the margin only", margin, {"", kNotSolved}},
        {"the quantity only", quantity, {kNotSolved, ""}},
        {"numbers typed in both", all({value(f6, 0.33), value(j6, 85)}),
         {QStringLiteral("La celda F6 no contiene una formula"), QStringLiteral("La celda J6 no contiene una formula")}},
        {"the margin with cell references", all({formula(f6, QStringLiteral("=(D6-E6)/D6")), quantity}),
         {QStringLiteral("La formula en la celda F6 (=(D6-E6)/D6) no es correcta."), ""}},
        {"the whole IF with cell references", formula(j6, QStringLiteral("=IF(H6<=I6,G6-H6,0)")),
         {kNotSolved, QStringLiteral("El criterio utilizado en la formula (H6<=I6) es correcto pero no contiene nombres de rangos.")}},
        {"the value if true with cell references", formula(j6, QStringLiteral("=IF(EXISTENCIA<=REORDEN,G6-H6,0)")),
         {kNotSolved,
          QStringLiteral("El valor SI_VERDADERO utilizado en la formula (G6-H6) es correcto pero no contiene nombres de rangos.")}},
        // H6-I6 is EXISTENCIA-REORDEN on this sheet: a wrong value, not the
        // right one written with cells.
        {"the stock minus the reorder point", formula(j6, QStringLiteral("=IF(EXISTENCIA<=REORDEN,H6-I6,0)")),
         {kNotSolved, QStringLiteral("El valor SI_VERDADERO (H6-I6) no es correcto.")}},
        {"both values wrong", formula(j6, QStringLiteral("=IF(EXISTENCIA<=REORDEN,MAXIMO,1)")),
         {kNotSolved, QStringLiteral("El valor SI_VERDADERO (MAXIMO) no es correcto. El valor SI_FALSO (1) no es correcto.")}},
        {"the value if false wrong", formula(j6, QStringLiteral("=IF(EXISTENCIA<=REORDEN,MAXIMO-EXISTENCIA,REORDEN)")),
         {kNotSolved, QStringLiteral("El valor SI_FALSO (REORDEN) no es correcto.")}},
        {"another test", formula(j6, QStringLiteral("=IF(EXISTENCIA>REORDEN,0,MAXIMO-EXISTENCIA)")),
         {kNotSolved, QStringLiteral("La prueba lógica (EXISTENCIA>REORDEN) en la formula no es correcta.")}},
        {"a sum", formula(j6, QStringLiteral("=SUM(G6:I6)")), {kNotSolved, QStringLiteral("No utilizó la función SI().")}},
        // Without a value if false the cut finds no second comma.
        {"the value if false left out", formula(j6, QStringLiteral("=IF(EXISTENCIA<=REORDEN,MAXIMO-EXISTENCIA)")),
         {kNotSolved, QStringLiteral("El valor SI_FALSO () no es correcto.")}},
        {"a range name the workbook does not define", all({margin, formula(j6, QStringLiteral("=IF(EXISTENCIA<=REORDEN,MÁXIMO-EXISTENCIA,0)"))}),
         {}, 13},
        {"answered, then graded on another sheet",
         all({margin, quantity, [this] { app().get(QStringLiteral("Sheets")).call(QStringLiteral("Add")); }}),
         {kNotSolved, kNotSolved}},
    });
}

// ifArguments cuts at the first parenthesis and the first two commas, with no regard for quotes or
// nested calls. The test is upper-cased, the value if true keeps its case, and the value if false
// runs to the end without the final closing parenthesis. A missing comma leaves the later parts
// empty. For example, =IF(A1>0,"a,b",1) gives A1>0, then "a, then b",1.
TEST(IfArguments, CutAtTheFirstParenthesisAndTheFirstTwoCommas) {
    struct Case {
        const char* formula;
        const char* test;
        const char* whenTrue;
        const char* whenFalse;
    };
    const Case cases[] = {
        {"=IF(Existencia<=Reorden,Maximo-Existencia,0)", "EXISTENCIA<=REORDEN", "Maximo-Existencia", "0"},
        {"=IF(A1>0,\"a,b\",1)", "A1>0", "\"a", "b\",1"},
        {"=IF(SUM(A1,B1)>0,1,2)", "SUM(A1", "B1)>0", "1,2"},
        {"=IF(A1>0,1)", "A1>0", "1", ""},
        {"=IF(A1>0)", "A1>0", "", ""},
        {"=IF(", "", "", ""},
    };
    // Each case is traced by its formula, so a failing field names its input.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const spreadsheet::IfArguments a = spreadsheet::ifArguments(QString::fromUtf8(c.formula));
        EXPECT_EQ(a.test, QString::fromUtf8(c.test));
        EXPECT_EQ(a.valueIfTrue, QString::fromUtf8(c.whenTrue));
        EXPECT_EQ(a.valueIfFalse, QString::fromUtf8(c.whenFalse));
    }
}

}  // namespace
