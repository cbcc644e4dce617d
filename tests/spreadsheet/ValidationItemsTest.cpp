// Items 58, 61, 85 and 87: conditional formats and data validation, graded
// from their starting workbooks.
#include "ItemCases.h"

#include "spreadsheet/Branches.h"

namespace {

using spreadsheet_test::ItemCase;
using spreadsheet_test::ItemCaseTest;
using vb::Variant;
using automation::arg;

// Each anonymous namespace keeps its own copy, so this does not clash with the same name in the
// other test file.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");

class ValidationItems : public ItemCaseTest {
protected:
    // Calling Delete on this collection clears every conditional format of the range, which the
    // first case of item 58 relies on.
    Variant conditions(const QString& a) const { return range(a).get(QStringLiteral("FormatConditions")); }
    Variant validation(const QString& a) const { return range(a).get(QStringLiteral("Validation")); }
    // f2 is appended only when it is not empty, so a rule with one formula is added with four
    // arguments and one with two formulas with five; for example addRule("A6", 1, 1, 1, 9) passes
    // 1, 1, 1, 1, 9.
    void addRule(const QString& a, int type, int op, const Variant& f1, const Variant& f2 = Variant()) {
        vb::Args args{type, 1, op, f1};
        if (!f2.isEmpty()) args.add(f2);
        vb::invoke(validation(a), QStringLiteral("Add"), vb::CallKind::Method, args);
    }
    void addList(const QString& a, const QString& items) {
        // Only Type and Formula1 are passed, by name, leaving every other argument of Add unset;
        // Formula1 is either comma-separated items or a range reference starting with an equals
        // sign.
        validation(a).call(QStringLiteral("Add"), arg(QStringLiteral("Type"), 3), arg(QStringLiteral("Formula1"), items));
    }
    Variant shapes() const { return sheet().get(QStringLiteral("Shapes")); }
    // CircleInvalid draws the circles item 85 grades; shapes() reads them back by position.
    void circle() { sheet().call(QStringLiteral("CircleInvalid")); }
};

TEST_F(ValidationItems, Item58RemovesEveryConditionalFormatOfI2I31) {
    // Builds the text for a cell that still holds all of its rules, naming that cell.
    auto allRules = [](const char* cell) {
        return QStringLiteral("No elimino todas las reglas de formato condicional de la celda (%1). Se suspendió la revisión.").arg(QString::fromLatin1(cell));
    };
    // The grader names the first cell it finds with rules left: clearing only I2 names I3, and
    // clearing the lower half names I2. I2 and I5 start with three rules each, so deleting one
    // from I2 leaves 2 and adding one to I5 makes 4.
    check(58, {
        {"every rule of the column deleted", [&] { conditions(QStringLiteral("I2:I31")).call(QStringLiteral("Delete")); }, {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        {"only I2 cleared", [&] { conditions(QStringLiteral("I2")).call(QStringLiteral("Delete")); }, {allRules("I3")}},
        {"one of the three rules deleted", [&] { conditions(QStringLiteral("I2")).call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete")); },
         {QStringLiteral("No elimino 2 regla(s) de formato condicional de la celda (I2). Se suspendió la revisión.")}},
        {"a rule added to I5",
         [&] { conditions(QStringLiteral("I5")).call(QStringLiteral("Add"), 1, 5, QStringLiteral("9.5")); },
         {QStringLiteral("No elimino 4 regla(s) de formato condicional de la celda (I5). Se suspendió la revisión.")}},
        // The rules left on the top of the column are not deleted because
        // those below were.
        {"only the lower half cleared", [&] { conditions(QStringLiteral("I16:I31")).call(QStringLiteral("Delete")); }, {allRules("I2")}},
    });
}

TEST_F(ValidationItems, Item61PutsTheTextLengthRuleOnEveryCell) {
    // A right rule on A7:A18 with A6 missing gets its own text, but a right rule on A6:A10 with
    // the later cells missing gives only kNotSolved.
    check(61, {
        {"text length equal to 5 on A6:A18", [&] { addRule(QStringLiteral("A6:A18"), 6, 3, 5); }, {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        {"the rule on A7:A18 only", [&] { addRule(QStringLiteral("A7:A18"), 6, 3, 5); },
         {QStringLiteral("Estableció de forma correcta la validación en la celda (A7), pero en las celdas anteriores no. La revisión se suspendió.")}},
        {"the rule on A6:A10 only", [&] { addRule(QStringLiteral("A6:A10"), 6, 3, 5); }, {kNotSolved}},
        {"a whole-number rule on A6",
         [&] {
             // A6 differs in type, operator and value, so the expected text has three lines, each
             // closed by {ENTER}, before the suspension line.
             addRule(QStringLiteral("A6"), 1, 1, 1, 9);
             addRule(QStringLiteral("A7:A18"), 6, 3, 5);
         },
         {QStringLiteral("El tipo de validación (Número entero) de la celda A6 no corresponde con el solicitado Longitud del texto.{ENTER}"
                         "El tipo de comparación (entre) de la celda A6 no corresponde con el solicitado igual a.{ENTER}"
                         "El valor de comparación (1) de la celda A6 no corresponde con el solicitado 5.{ENTER}La revisión se suspendió.")}},
        {"text length of at most 5", [&] { addRule(QStringLiteral("A6:A18"), 6, 8, 5); },
         {QStringLiteral("El tipo de comparación (menor o igual que) de la celda A6 no corresponde con el solicitado igual a.{ENTER}"
                         "La revisión se suspendió.")}},
        {"text length equal to 4", [&] { addRule(QStringLiteral("A6:A18"), 6, 3, 4); },
         {QStringLiteral("El valor de comparación (4) de la celda A6 no corresponde con el solicitado 5.{ENTER}La revisión se suspendió.")}},
        // A right cell after cells without a rule: their text is followed by this one's.
        {"a wrong operator on A8 after two cells without a rule",
         [&] {
             // A6 and A7 have no rule, so the kNotSolved text comes first, joined with no
             // separator to the message about A8's operator.
             addRule(QStringLiteral("A8"), 6, 4, 5);
             addRule(QStringLiteral("A9:A18"), 6, 3, 5);
         },
         {kNotSolved + QStringLiteral("El tipo de comparación (no igual a) de la celda A8 no corresponde con el solicitado igual a.{ENTER}"
                                      "La revisión se suspendió.")}},
        // A list's items do not compare with the number 5.
        {"a list rule on A6:A18", [&] { addList(QStringLiteral("A6:A18"), QStringLiteral("uno,dos")); },
         {QStringLiteral("Se provocó el error (No. 13 No coinciden los tipos) Por lo tanto este ejercicio no se evalúa.")}},
    });
}

TEST_F(ValidationItems, Item85CirclesTheInvalidData) {
    // Builds the text for the shape at position i that is not an invalid-data circle.
    auto notACircle = [](int i) {
        return QStringLiteral("El círculo %1 no corresponde a una Marca de dato no válido. Se suspendió el análisis.").arg(i);
    };
    check(85, {
        {"the invalid data circled", [&] { circle(); }, {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        {"one entry corrected first: three circles",
         [&] {
             // Setting C19 to 9 before circling leaves one entry fewer to circle, so the count
             // check fails before any position is compared.
             range(QStringLiteral("C19")).put(QStringLiteral("Value"), 9);
             circle();
         },
         {QStringLiteral("El número de círculos no es el esperado.")}},
        {"the second circle moved",
         [&] {
             circle();
             // Moving shape 2 down leaves C8 without its circle, and the text names C8.
             shapes().call(QStringLiteral("Item"), 2).put(QStringLiteral("Top"), 120);
         },
         {QStringLiteral("La celda C8 no tiene una Marca de dato no válido. Se suspendió el análisis.")}},
        {"a rectangle drawn before circling",
         [&] {
             // The rectangle is added first, so it is shape 1 and the circles shift one place; the
             // text names shape 1 and then C7 as a cell left without a circle.
             shapes().call(QStringLiteral("AddShape"), 1, 300, 10, 50, 30);
             circle();
         },
         {notACircle(1) + QStringLiteral(" La celda C7 no tiene una Marca de dato no válido. Se suspendió el análisis.")}},
        {"an embedded chart after the circles",
         [&] {
             circle();
             // An embedded chart added after the circles leaves the case solved.
             sheet().call(QStringLiteral("ChartObjects")).call(QStringLiteral("Add"), 300, 10, 200, 150);
         },
         {QString()}},
        {"an oval of the candidate's after the circles",
         [&] {
             circle();
             // The oval is added after the circles, and the text numbers it 5.
             shapes().call(QStringLiteral("AddShape"), 9, 300, 10, 40, 40);
         },
         {notACircle(5)}},
        {"three circles and a chart",
         [&] {
             range(QStringLiteral("C19")).put(QStringLiteral("Value"), 9);
             circle();
             // A chart added after three circles still gives the count text.
             sheet().call(QStringLiteral("ChartObjects")).call(QStringLiteral("Add"), 300, 10, 200, 150);
         },
         {QStringLiteral("El número de círculos no es el esperado.")}},
    });
}

TEST_F(ValidationItems, Item87PutsAListOfTheTwoStatesOnG3G18) {
    // Written-out items are accepted in mixed case and with a space after the comma, as is a
    // reference to J9:J10; both give the solved text.
    check(87, {
        {"the two words written out, in mixed case", [&] { addList(QStringLiteral("G3:G18"), QStringLiteral("Alcanzado, No alcanzado")); }, {QString()}},
        {"the words taken from J9:J10", [&] { addList(QStringLiteral("G3:G18"), QStringLiteral("=$J$9:$J$10")); }, {QString()}},
        {"left as it started", [] {}, {kNotSolved}},
        {"another list", [&] { addList(QStringLiteral("G3:G18"), QStringLiteral("SI,NO")); },
         {QStringLiteral("La validación del rango G3:G18 SI o NO no corresponde con los valores ALCANZADO o NO ALCANZADO.")}},
        {"a whole-number rule", [&] { addRule(QStringLiteral("G3:G18"), 1, 1, 0, 1); },
         {QStringLiteral("El valor Permitir para la regla de validación del rango no es Lista")}},
        {"the list on G3:G10 only", [&] { addList(QStringLiteral("G3:G10"), QStringLiteral("ALCANZADO,NO ALCANZADO")); },
         {QStringLiteral("No aplicó una regla de validación a todo el rango solicitado.")}},
        {"a list from cells that hold other values", [&] { addList(QStringLiteral("G3:G18"), QStringLiteral("=$A$3:$A$4")); },
         {QStringLiteral("El rango de celdas definidas como origen de la lista no contiene los valores solicitados.")}},
        {"a list from a source whose cell holds an error value",
         [&] {
             // An error value in J10 gives the same text as a source range that holds other
             // values.
             range(QStringLiteral("J10")).put(QStringLiteral("Formula"), QStringLiteral("=1/0"));
             addList(QStringLiteral("G3:G18"), QStringLiteral("=$J$9:$J$10"));
         },
         {QStringLiteral("El rango de celdas definidas como origen de la lista no contiene los valores solicitados.")}},
    });
}

TEST(ValidationItemGroups, TheirBranchesAreInTheSecondGrader) {
    // Each id must be in the second grader's branch set; streaming id names the one that is
    // missing.
    for (int id : {58, 61, 85, 87}) EXPECT_TRUE(spreadsheet::secondGraderBranches().count(id)) << id;
}

}  // namespace
