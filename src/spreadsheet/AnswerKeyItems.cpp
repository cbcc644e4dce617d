#include "spreadsheet/AnswerKeyItems.h"

#include "spreadsheet/BlockComparison.h"
#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <QRegularExpression>
#include <array>

namespace spreadsheet {

using vb::Variant;

namespace {

// ---- Item 66 ---------------------------------------------------------------

// The comma-separated texts of Hoja1!B2:B11 split into B2:F11.
void gradeTextToColumns(SheetGrading& g) {
    const QString folder = g.state().machine.programFolder();
    g.services().GeneraRecursos(301, folder + QStringLiteral("\\EJRES66.XLS"));
    g.app().get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), folder + QStringLiteral("\\EJRES66.xls"));
    const Variant answers = g.workbooks(QStringLiteral("EJRES66.xls"));
    answers.get(QStringLiteral("Sheets"), vb::Array({QStringLiteral("SR"), QStringLiteral("CORR")}))
        .call(QStringLiteral("Copy"), automation::arg(QStringLiteral("Before"), g.candidate().get(QStringLiteral("Sheets"), 1)));
    answers.call(QStringLiteral("Close"), false);
    g.candidate().call(QStringLiteral("Activate"));

    const QString sheet = QStringLiteral("Hoja1");
    if (!firstDifference(g, sheet, QStringLiteral("SR"), QStringLiteral("B2:F11"), Walk::ByColumns)) return g.notSolved();
    if (const auto cell = firstDifference(g, sheet, QStringLiteral("CORR"), QStringLiteral("A2:G11"), Walk::ByColumns))
        return g.fail(1, QStringLiteral("El valor de la celda (") + *cell + u'=' + quotedValue(g, sheet, *cell) +
                             QStringLiteral(") No corresponde con el esperado (") + quotedValue(g, QStringLiteral("CORR"), *cell) +
                             QStringLiteral("). La revisión se suspendió"));
    g.pass();
}

// ---- Item 68 ---------------------------------------------------------------

// The format properties compared, by the object that holds them.
struct FormatProperties {
    const char* object;
    std::vector<const char*> properties;
};
const std::array<FormatProperties, 3> kComparedFormats{{
    {"Font", {"Bold", "Color", "FontStyle", "Italic", "Name", "Size", "StrikeThrough", "Subscript", "Superscript", "TintAndShade"}},
    {"Borders", {"Color", "Count", "LineStyle", "Value", "Weight"}},
    {"Interior", {"Color", "PatternColor"}},
}};

// Whether any of the 17 properties differs between two cells. A property
// that has no single value on one side (Null) counts as no difference.
bool formatsDiffer(const Variant& cell, const Variant& other) {
    for (const FormatProperties& group : kComparedFormats) {
        const QString object = QString::fromLatin1(group.object);
        const Variant a = cell.get(object), b = other.get(object);
        for (const char* p : group.properties) {
            const QString property = QString::fromLatin1(p);
            if (vb::notEquals(a.get(property), b.get(property))) return true;
        }
    }
    return false;
}

// Only the formats of Empleados!B1:G6 pasted into "Respaldo Septiembre".
void gradePastedFormats(SheetGrading& g) {
    QString sheetName;  // the sheet looked up last, for the text of a missing one
    auto sheet = [&](const QString& name) {
        sheetName = name;
        return g.worksheets(name);
    };
    const std::vector<QString> cells = cellsOf(QStringLiteral("B1:G6"), Walk::ByRows);
    g.withErrorLabel(
        [&] {
            sheetName = QStringLiteral("SR");
            g.sheets(sheetName).put(QStringLiteral("Visible"), true);
            sheetName = QStringLiteral("CORR");
            g.sheets(sheetName).put(QStringLiteral("Visible"), true);
            const Variant backup = sheet(QStringLiteral("Respaldo Septiembre"));
            const Variant start = sheet(QStringLiteral("SR"));
            const Variant expected = sheet(QStringLiteral("CORR"));
            auto at = [](const Variant& ws, const QString& cell) { return ws.get(QStringLiteral("Range"), cell); };
            bool touched = false;
            for (const QString& cell : cells)
                if ((touched = formatsDiffer(at(backup, cell), at(start, cell)))) break;
            if (!touched) return g.notSolved();
            for (const QString& cell : cells)
                if (formatsDiffer(at(backup, cell), at(expected, cell)))
                    return g.fail(1, QStringLiteral("Los formatos de la celda (") + cell + u'=' +
                                         vb::toText(at(backup, cell).get(QStringLiteral("Value"))) +
                                         QStringLiteral(") no corresponden con los esperado. La revisión se suspendió"));
            g.pass();
        },
        [&](const vb::Error& e) {
            if (e.number() == vb::kSubscriptOutOfRange)
                g.fail(1, QStringLiteral("No existe la página ") + sheetName +
                              QStringLiteral(" dentro del libro de trabajo actual. Por lo tanto el ejercicio no se evalúa."));
            else
                g.fail(1, QStringLiteral("Se provocó el error No. (") + QString::number(e.number()) + u' ' + e.description() +
                              QStringLiteral(" ). Por lo tanto el ejercicio no se evalúa."));
            g.clearError();
        });
}

// ---- Item 70 ---------------------------------------------------------------

// Four records of EMPLEADOS deleted as whole rows, the list A1:E27 becoming
// A1:E23.
void gradeDeletedRecords(SheetGrading& g) {
    const QString sheet = QStringLiteral("EMPLEADOS");
    auto regionOfA1 = [&] {
        g.selectCell(QStringLiteral("A1"));
        g.selection().get(QStringLiteral("CurrentRegion")).call(QStringLiteral("Select"));
        return vb::replace(vb::ucase(vb::toText(g.selection().get(QStringLiteral("AddressLocal")))), QStringLiteral("$"), QString());
    };
    const QString region = regionOfA1();
    auto contentText = [&](const QString& cell, const QString& key, const QString& which) {
        return QStringLiteral("El contenido de la celda (") + cell + u'=' + quotedValue(g, sheet, cell) +
               QStringLiteral(") de la hoja de cálculo EMPLEADOS no corresponde con el ") + which + QStringLiteral(" (") +
               quotedValue(g, key, cell) + QStringLiteral("). Se suspende la revisión");
    };
    if (region == QLatin1String("A1:E27")) {
        if (const auto cell = firstDifference(g, sheet, QStringLiteral("SR"), region, Walk::ByRows))
            return g.fail(1, contentText(*cell, QStringLiteral("SR"), QStringLiteral("original")));
        return g.notSolved();
    }
    if (region == QLatin1String("A1:E23")) {
        if (const auto cell = firstDifference(g, sheet, QStringLiteral("Corr"), region, Walk::ByRows))
            return g.fail(1, contentText(*cell, QStringLiteral("Corr"), QStringLiteral("esperado")));
        return g.pass();
    }
    // Another size: a remaining record of one of the four employees, else the
    // range. (A region too small to hold records gets the range text too.)
    auto& surnames = g.tables().TablaCeldas;
    surnames[1] = QStringLiteral("Tañol");
    surnames[2] = QStringLiteral("Varoda");
    surnames[3] = QStringLiteral("Cúbrol");
    surnames[4] = QStringLiteral("Zaón");
    const int colon = region.indexOf(u':');
    const int last = region.mid(colon + 1).remove(QRegularExpression(QStringLiteral("^[A-Z]+"))).toInt();
    g.fail(1, QStringLiteral("El rango (") + region + QStringLiteral(") no corresponde con el esperado A1:E23."));
    for (int row = 3; row <= last; ++row)
        for (int k = 1; k <= 4; ++k) {
            const QString a = QStringLiteral("A%1").arg(row);
            if (vb::equals(g.value(sheet + u'!' + a), surnames[std::size_t(k)]))
                return g.fail(1, QStringLiteral("No eliminó el contenido del Empleado (") + quotedValue(g, sheet, a) + u' ' +
                                     quotedValue(g, sheet, QStringLiteral("B%1").arg(row)) +
                                     QStringLiteral(") de la hoja de cálculo EMPLEADOS."));
        }
}

}  // namespace

SheetBranches answerKeyItems() {
    return {
        {66, gradeTextToColumns},
        {68, gradePastedFormats},
        {70, gradeDeletedRecords},
    };
}

}  // namespace spreadsheet
