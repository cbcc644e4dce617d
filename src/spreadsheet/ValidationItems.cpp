// Items 58, 61, 85 and 87: data validation and conditional formats.
#include "spreadsheet/ValidationItems.h"

#include "spreadsheet/SheetConstants.h"
#include "spreadsheet/engine/HelperFunctions.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

// XlDVType, XlFormatConditionOperator.
constexpr int kTextLength = 6;
constexpr int kList = 3;
constexpr int kEqual = 3;
constexpr int kRulesPerCell = 3;  // the conditional formats each cell of item 58 starts with

// The text of an error that keeps items 61 and 87 from being graded.
QString errorText(int number, const QString& description) {
    return engine::sentence("Se provocó el error ('No. %1 %2') Por lo tanto este ejercicio no se evalúa.", number, description);
}

// Item 58: no conditional-format rule left on I2:I31.
void gradeRulesRemoved(SheetGrading& g) {
    QString firstKept;  // the first cell that still has its three rules
    bool clearedSeen = false;
    for (int i = 2; i <= 31; ++i) {
        const QString a = QString("I%1").arg(i);
        const Variant c = g.range(a).get("FormatConditions").get("Count");
        if (vb::equals(c, 0)) {
            // Reading: cells cleared below cells left as they were: the
            // rules were not removed from the whole range, and the first
            // cell that kept them is named.
            if (!firstKept.isEmpty())
                return g.fail(1, "No elimino todas las reglas de formato condicional de la celda ('%1'). Se suspendió la revisión.",
                              firstKept);
            clearedSeen = true;
            g.pass();
            continue;
        }
        if (vb::equals(c, kRulesPerCell) && !clearedSeen) {
            if (firstKept.isEmpty()) firstKept = a;
            g.notSolved();
            continue;
        }
        if (vb::notEquals(c, kRulesPerCell))
            return g.fail(1, "No elimino %1 regla(s) de formato condicional de la celda ('%2'). Se suspendió la revisión.", c, a);
        return g.fail(1, "No elimino todas las reglas de formato condicional de la celda ('%1'). Se suspendió la revisión.", a);
    }
}

// Item 61: the rule "text length equal to 5" on every cell of A6:A18.
void gradeTextLengthRule(SheetGrading& g) {
    engine::IgnoredErrors errors = g.ignoreErrors();  // to the end of the call
    bool seenWithoutRule = false;
    for (int i = 6; i <= 18; ++i) {
        const QString cell = QString("A%1").arg(i);
        const Variant v = errors.attempt([&] { return g.range(cell).get("Validation"); });
        auto type = [&] { return v.get("Type"); };
        auto op = [&] { return v.get("Operator"); };
        auto formula = [&] { return v.get("Formula1"); };
        // A cell without rule fails this test with 1004, which runs its true branch.
        if (errors.when([&] {
                return vb::isTrue(vb::And(vb::And(vb::compareEq(type(), double(kTextLength)), vb::compareEq(op(), double(kEqual))),
                                          vb::compareEq(formula(), 5.0)));
            })) {
            if (g.lastError() == kRefused) {
                g.clearError();
                seenWithoutRule = true;
                g.notSolved();
                continue;
            }
            if (g.lastError() != 0) return g.fail(1, errorText(g.lastError(), g.lastErrorDescription()));
            if (seenWithoutRule)
                return g.fail(1,
                              "Estableció de forma correcta la validación en la celda ('%1'), pero en las celdas anteriores no. La "
                              "revisión se suspendió.",
                              cell);
            g.pass();
            continue;
        }
        // The cell has a rule, but another one.
        if (errors.when([&] { return vb::notEquals(type(), kTextLength); }))
            errors.attempt([&] {
                g.fail(1, "El tipo de validación ('%1') de la celda %2 no corresponde con el solicitado 'Longitud del texto'.\r\n",
                       engine::xl::TipoValidacion(vb::toInteger(type())), cell);
            });
        if (errors.when([&] { return vb::notEquals(op(), kEqual); }))
            errors.attempt([&] {
                g.append(1, "El tipo de comparación ('%1') de la celda %2 no corresponde con el solicitado 'igual a'.\r\n",
                         engine::xl::TipoOperador(vb::toInteger(op())), cell);
            });
        if (errors.when([&] { return vb::notEquals(formula(), 5); }))
            errors.attempt([&] {
                g.append(1, "El valor de comparación ('%1') de la celda %2 no corresponde con el solicitado '5'.\r\n", formula(), cell);
            });
        return g.append(1, "La revisión se suspendió.");
    }
}

// Item 85: four ovals that mark invalid data, at the tops of CondImportes in
// that order; one object of another kind may come after them.
constexpr int kOval = 9;
constexpr int kNotAnAutoShape = -2;  // a picture, a chart or a group

void gradeInvalidDataCircles(SheetGrading& g) {
    const Variant shapes = g.activeSheet().get("Shapes");
    const int n = vb::toLong(shapes.get("Count"));
    if (n != 4 && n != 5) {
        if (n > 0) return g.fail(1, "El número de círculos no es el esperado. ");
        return g.notSolved();
    }
    const auto& tops = g.tables().CondImportes;
    const auto& cells = g.tables().CondCeldas;
    auto failNotACircle = [&](int i) {
        g.fail(1, "El círculo %1 no corresponde a una Marca de dato no válido. Se suspendió el análisis. ", i);
    };
    bool otherSeen = false;
    for (int i = 1; i <= n; ++i) {
        const Variant shape = shapes.get("Item", i);
        const Variant type = shape.get("AutoShapeType");
        if (vb::equals(type, kNotAnAutoShape)) {
            // Allowed once.
            if (otherSeen) return failNotACircle(i);
            otherSeen = true;
            continue;
        }
        // Reading: an auto shape beyond the four expected circles is not one
        // of them (the tables of tops end at the fourth).
        if (i >= int(tops.size())) return failNotACircle(i);
        const bool atTop = vb::equals(shape.get("Top"), vb::val(tops[std::size_t(i)]));
        if (vb::equals(type, kOval) && atTop) {
            if (i == 4) g.pass();
            continue;
        }
        if (vb::notEquals(type, kOval)) failNotACircle(i);
        if (!atTop)
            g.append(1, "La celda %1 no tiene una Marca de dato no válido. Se suspendió el análisis.", cells[std::size_t(i)]);
        return;
    }
    // Reading: fewer than four circles among the objects; said so, so that
    // the row does not read right.
    if (!g.passed(1)) g.fail(1, "El número de círculos no es el esperado. ");
}

// Item 87: whether a source cell of the list holds one of the two words.
// Reading: a cell that cannot be read does not, instead of sending the
// branch on past the failed test.
bool holdsWord(SheetGrading& g, const QString& address) {
    Variant value;
    if (g.errorOf([&] { value = g.value(address); }) != 0) return false;
    return value.isString() && (value.string() == "ALCANZADO" || value.string() == "NO ALCANZADO");
}

// Item 87: one list rule on G3:G18 offering ALCANZADO and NO ALCANZADO,
// written out or taken from two cells.
void gradeListRule(SheetGrading& g) {
    const QString range = "G3:G18";
    const int probe = g.errorOf([&] { g.range(range).get("Validation").get("Type"); });
    // Reading: an error other than the refusal says that the item was not
    // graded, instead of leaving an empty text that would read right.
    if (probe != 0 && probe != kRefused) return g.fail(1, errorText(probe, g.lastErrorDescription()));
    if (probe == 0) {
        // The sixteen cells share one rule.
        const Variant v = g.range(range).get("Validation");
        if (vb::notEquals(v.get("Type"), kList))
            return g.fail(1, "El valor 'Permitir' para la regla de validación del rango no es 'Lista' ");
        const QString formula = vb::toText(v.get("Formula1"));
        if (formula.contains(u':')) {
            // Reading: the list taken from two cells (J9:J10 hold the words).
            const QString source = vb::replace(vb::replace(formula, "=", QString()), "$", QString());
            const int colon = vb::instr(source, ":");
            if (holdsWord(g, vb::left(source, colon - 1)) && holdsWord(g, vb::mid(source, colon + 1))) return g.pass();
            return g.fail(1, "El rango de celdas definidas como origen de la lista no contiene los valores solicitados. ");
        }
        const QString items = vb::ucase(vb::trim(formula));
        for (const char* right : {"ALCANZADO,NO ALCANZADO", "NO ALCANZADO,ALCANZADO", "ALCANZADO, NO ALCANZADO", "NO ALCANZADO, ALCANZADO"})
            if (items == right) return g.pass();
        // Reading: the text names G3:G18, the range read.
        return g.fail(1, "La validación del rango 'G3:G18' %1 no corresponde con los valores 'ALCANZADO o NO ALCANZADO'. ",
                      vb::replace(formula, ",", " o "));
    }
    // No shared rule: is there a rule on any cell of the column's table?
    for (int i = 2; i <= 29; ++i) {
        const int e = g.errorOf([&] { g.range(QString("G%1").arg(i)).get("Validation").get("Type"); });
        if (e == kRefused) continue;
        if (e != 0) return g.fail(1, errorText(e, g.lastErrorDescription()));
        return g.fail(1, "No aplicó una regla de validación a todo el rango solicitado. ");
    }
    g.notSolved();
}

}  // namespace

SheetBranches validationItems() {
    return {
        {58, gradeRulesRemoved},
        {61, gradeTextLengthRule},
        {85, gradeInvalidDataCircles},
        {87, gradeListRule},
    };
}

}  // namespace spreadsheet
