// Items 58, 61, 85 and 87: data validation and conditional formats.
#include "spreadsheet/ValidationItems.h"

#include "engine/spreadsheet/HelperFunctions.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kRefused = 1004;  // the application's refusal: no rule, or rules that differ

QString number(int n) { return QString::number(n); }

// The text of an error that keeps items 61 and 87 from being graded.
QString errorText(int number, const QString& description) {
    return QStringLiteral("Se provocó el error ('No. ") + QString::number(number) + u' ' + description +
           QStringLiteral("') Por lo tanto este ejercicio no se evalúa.");
}

// Item 58: no conditional-format rule left on I2:I31 (each cell starts with
// three).
void gradeRulesRemoved(SheetGrading& g) {
    QString firstKept;  // the first cell that still has its three rules
    bool clearedSeen = false;
    for (int i = 2; i <= 31; ++i) {
        const QString a = QStringLiteral("I%1").arg(i);
        const Variant c = g.range(a).get(QStringLiteral("FormatConditions")).get(QStringLiteral("Count"));
        if (vb::equals(c, 0)) {
            // Cells cleared below cells left as they were: the rules were
            // not removed from the whole range.
            if (!firstKept.isEmpty())
                return g.fail(1, QStringLiteral("No elimino todas las reglas de formato condicional de la celda ('") + firstKept +
                                     QStringLiteral("'). Se suspendió la revisión."));
            clearedSeen = true;
            g.pass();
            continue;
        }
        if (vb::equals(c, 3) && !clearedSeen) {
            if (firstKept.isEmpty()) firstKept = a;
            g.notSolved();
            continue;
        }
        if (vb::notEquals(c, 3))
            return g.fail(1, QStringLiteral("No elimino ") + vb::toText(c) + QStringLiteral(" regla(s) de formato condicional de la celda ('") + a +
                                 QStringLiteral("'). Se suspendió la revisión."));
        return g.fail(1, QStringLiteral("No elimino todas las reglas de formato condicional de la celda ('") + a +
                             QStringLiteral("'). Se suspendió la revisión."));
    }
}

// Item 61: the rule "text length equal to 5" on every cell of A6:A18. Errors
// stay ignored to the end of the call.
void gradeTextLengthRule(SheetGrading& g) {
    engine::IgnoredErrors errors = g.ignoreErrors();
    bool seenWithoutRule = false;
    for (int i = 6; i <= 18; ++i) {
        const QString cell = QStringLiteral("A%1").arg(i);
        const Variant v = errors.attempt([&] { return g.range(cell).get(QStringLiteral("Validation")); });
        auto type = [&] { return v.get(QStringLiteral("Type")); };
        auto op = [&] { return v.get(QStringLiteral("Operator")); };
        auto formula = [&] { return v.get(QStringLiteral("Formula1")); };
        // A cell without rule fails this test with 1004, which runs its true branch.
        if (errors.when([&] {
                return vb::isTrue(vb::And(vb::And(vb::compareEq(type(), 6.0), vb::compareEq(op(), 3.0)), vb::compareEq(formula(), 5.0)));
            })) {
            if (g.lastError() == kRefused) {
                g.clearError();
                seenWithoutRule = true;
                g.notSolved();
                continue;
            }
            if (g.lastError() != 0) return g.fail(1, errorText(g.lastError(), g.lastErrorDescription()));
            if (seenWithoutRule)
                return g.fail(1, QStringLiteral("Estableció de forma correcta la validación en la celda ('") + cell +
                                     QStringLiteral("'), pero en las celdas anteriores no. La revisión se suspendió."));
            g.pass();
            continue;
        }
        // The cell has a rule, but another one.
        if (errors.when([&] { return vb::notEquals(type(), 6); }))
            errors.attempt([&] {
                g.fail(1, QStringLiteral("El tipo de validación ('") + engine::xl::TipoValidacion(vb::toInteger(type())) + QStringLiteral("') de la celda ") +
                              cell + QStringLiteral(" no corresponde con el solicitado 'Longitud del texto'.") + kCrLf);
            });
        if (errors.when([&] { return vb::notEquals(op(), 3); }))
            errors.attempt([&] {
                g.append(1, QStringLiteral("El tipo de comparación ('") + engine::xl::TipoOperador(vb::toInteger(op())) + QStringLiteral("') de la celda ") +
                                cell + QStringLiteral(" no corresponde con el solicitado 'igual a'.") + kCrLf);
            });
        if (errors.when([&] { return vb::notEquals(formula(), 5); }))
            errors.attempt([&] {
                g.append(1, QStringLiteral("El valor de comparación ('") + vb::toText(formula()) + QStringLiteral("') de la celda ") + cell +
                                QStringLiteral(" no corresponde con el solicitado '5'.") + kCrLf);
            });
        return g.append(1, QStringLiteral("La revisión se suspendió."));
    }
}

// Item 85: four ovals that mark invalid data, at the tops of CondImportes in
// that order; one object of another kind may come after them.
void gradeInvalidDataCircles(SheetGrading& g) {
    const Variant shapes = g.activeSheet().get(QStringLiteral("Shapes"));
    const int n = vb::toLong(shapes.get(QStringLiteral("Count")));
    if (n != 4 && n != 5) {
        if (n > 0) return g.fail(1, QStringLiteral("El número de círculos no es el esperado. "));
        return g.notSolved();
    }
    const auto& tops = g.tables().CondImportes;
    const auto& cells = g.tables().CondCeldas;
    auto notACircle = [](int i) {
        return QStringLiteral("El círculo ") + number(i) + QStringLiteral(" no corresponde a una Marca de dato no válido. Se suspendió el análisis. ");
    };
    bool otherSeen = false;
    for (int i = 1; i <= n; ++i) {
        const Variant shape = shapes.get(QStringLiteral("Item"), i);
        const Variant type = shape.get(QStringLiteral("AutoShapeType"));
        if (vb::equals(type, -2)) {
            // A picture, a chart or a group: allowed once.
            if (otherSeen) return g.fail(1, notACircle(i));
            otherSeen = true;
            continue;
        }
        // An auto shape beyond the four expected circles is not one of them.
        if (i >= int(tops.size())) return g.fail(1, notACircle(i));
        const bool atTop = vb::equals(shape.get(QStringLiteral("Top")), vb::val(tops[std::size_t(i)]));
        if (vb::equals(type, 9) && atTop) {
            if (i == 4) g.pass();
            continue;
        }
        if (vb::notEquals(type, 9)) g.fail(1, notACircle(i));
        if (!atTop)
            g.append(1, QStringLiteral("La celda ") + cells[std::size_t(i)] +
                            QStringLiteral(" no tiene una Marca de dato no válido. Se suspendió el análisis."));
        return;
    }
    // Fewer than four circles among the objects.
    if (!g.passed(1)) g.fail(1, QStringLiteral("El número de círculos no es el esperado. "));
}

// Item 87: whether a source cell of the list holds one of the two words (a
// cell that cannot be read does not).
bool holdsWord(SheetGrading& g, const QString& address) {
    Variant value;
    if (g.errorOf([&] { value = g.value(address); }) != 0) return false;
    return value.isString() && (value.string() == QLatin1String("ALCANZADO") || value.string() == QLatin1String("NO ALCANZADO"));
}

// Item 87: one list rule on G3:G18 offering ALCANZADO and NO ALCANZADO,
// written out or taken from two cells.
void gradeListRule(SheetGrading& g) {
    const QString range = QStringLiteral("G3:G18");
    const int probe = g.errorOf([&] { g.range(range).get(QStringLiteral("Validation")).get(QStringLiteral("Type")); });
    if (probe != 0 && probe != kRefused) return g.fail(1, errorText(probe, g.lastErrorDescription()));
    if (probe == 0) {
        // The sixteen cells share one rule.
        const Variant v = g.range(range).get(QStringLiteral("Validation"));
        if (vb::notEquals(v.get(QStringLiteral("Type")), 3))
            return g.fail(1, QStringLiteral("El valor 'Permitir' para la regla de validación del rango no es 'Lista' "));
        const QString formula = vb::toText(v.get(QStringLiteral("Formula1")));
        if (formula.contains(u':')) {
            const QString source = vb::replace(vb::replace(formula, QStringLiteral("="), QString()), QStringLiteral("$"), QString());
            const int colon = vb::instr(source, QStringLiteral(":"));
            if (holdsWord(g, vb::left(source, colon - 1)) && holdsWord(g, vb::mid(source, colon + 1))) return g.pass();
            return g.fail(1, QStringLiteral("El rango de celdas definidas como origen de la lista no contiene los valores solicitados. "));
        }
        const QString items = vb::ucase(vb::trim(formula));
        for (const char* right : {"ALCANZADO,NO ALCANZADO", "NO ALCANZADO,ALCANZADO", "ALCANZADO, NO ALCANZADO", "NO ALCANZADO, ALCANZADO"})
            if (items == QLatin1String(right)) return g.pass();
        return g.fail(1, QStringLiteral("La validación del rango '") + range + QStringLiteral("' ") + vb::replace(formula, QStringLiteral(","), QStringLiteral(" o ")) +
                             QStringLiteral(" no corresponde con los valores 'ALCANZADO o NO ALCANZADO'. "));
    }
    // No shared rule: is there a rule on any cell of the column's table?
    for (int i = 2; i <= 29; ++i) {
        const int e = g.errorOf([&] { g.range(QStringLiteral("G%1").arg(i)).get(QStringLiteral("Validation")).get(QStringLiteral("Type")); });
        if (e == kRefused) continue;
        if (e != 0) return g.fail(1, errorText(e, g.lastErrorDescription()));
        return g.fail(1, QStringLiteral("No aplicó una regla de validación a todo el rango solicitado. "));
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
