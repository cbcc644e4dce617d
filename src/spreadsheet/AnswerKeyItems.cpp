// Items 66, 68 and 70: blocks of the candidate's sheet compared cell by cell
// with the answer-key sheets SR (the start) and CORR (the expected end).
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

// The answer-key workbook of item 66 (auxiliary resource 301).
constexpr int kAnswerKeyOfItem66 = 301;

// The comma-separated texts of Hoja1!B2:B11 split into B2:F11.
void gradeTextToColumns(SheetGrading& g) {
    const QString folder = g.state().machine.programFolder();
    g.services().GeneraRecursos(kAnswerKeyOfItem66, folder + "\\EJRES66.XLS");
    g.app().get("Workbooks").call("Open", folder + "\\EJRES66.xls");
    const Variant answers = g.workbooks("EJRES66.xls");
    answers.get("Sheets", vb::Array({"SR", "CORR"})).call("Copy", automation::arg("Before", g.candidate().get("Sheets", 1)));
    answers.call("Close", false);
    g.candidate().call("Activate");

    const QString sheet = "Hoja1";
    if (!firstDifference(g, sheet, "SR", "B2:F11", Walk::ByColumns)) return g.notSolved();
    if (const auto cell = firstDifference(g, sheet, "CORR", "A2:G11", Walk::ByColumns))
        return g.fail(1, "El valor de la celda (%1=%2) No corresponde con el esperado (%3). La revisión se suspendió", *cell,
                      quotedValue(g, sheet, *cell), quotedValue(g, "CORR", *cell));
    g.pass();
}

// ---- Item 68 ---------------------------------------------------------------

// The format properties compared, by the object that holds them.
struct FormatProperties {
    const char* object;
    std::vector<const char*> properties;
};
const std::array<FormatProperties, 3> kComparedFormats{{
    {.object = "Font",
     .properties = {"Bold", "Color", "FontStyle", "Italic", "Name", "Size", "StrikeThrough", "Subscript", "Superscript",
                    "TintAndShade"}},
    {.object = "Borders", .properties = {"Color", "Count", "LineStyle", "Value", "Weight"}},
    {.object = "Interior", .properties = {"Color", "PatternColor"}},
}};

// Whether any of the 17 properties differs between two cells. A property
// that has no single value on one side (Null) counts as no difference.
bool formatsDiffer(const Variant& cell, const Variant& other) {
    for (const FormatProperties& group : kComparedFormats) {
        const Variant a = cell.get(group.object), b = other.get(group.object);
        for (const char* property : group.properties)
            if (vb::notEquals(a.get(property), b.get(property))) return true;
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
    const std::vector<QString> cells = cellsOf("B1:G6", Walk::ByRows);
    g.withErrorLabel(
        [&] {
            sheetName = "SR";
            g.sheets(sheetName).put("Visible", true);
            sheetName = "CORR";
            g.sheets(sheetName).put("Visible", true);
            const Variant backup = sheet("Respaldo Septiembre");
            const Variant start = sheet("SR");
            const Variant expected = sheet("CORR");
            auto at = [](const Variant& ws, const QString& cell) { return ws.get("Range", cell); };
            bool touched = false;
            for (const QString& cell : cells)
                if ((touched = formatsDiffer(at(backup, cell), at(start, cell)))) break;
            if (!touched) return g.notSolved();
            for (const QString& cell : cells)
                if (formatsDiffer(at(backup, cell), at(expected, cell)))
                    return g.fail(1, "Los formatos de la celda (%1=%2) no corresponden con los esperado. La revisión se suspendió",
                                  cell, at(backup, cell).get("Value"));
            g.pass();
        },
        [&](const vb::Error& e) {
            // Reading: the text names the sheet that was found missing,
            // whichever of the three it is.
            if (e.number() == vb::kSubscriptOutOfRange)
                g.fail(1, "No existe la página %1 dentro del libro de trabajo actual. Por lo tanto el ejercicio no se evalúa.",
                       sheetName);
            else
                g.fail(1, "Se provocó el error No. (%1 %2 ). Por lo tanto el ejercicio no se evalúa.", e.number(), e.description());
            g.clearError();
        });
}

// ---- Item 70 ---------------------------------------------------------------

// Four records of EMPLEADOS deleted as whole rows, the list A1:E27 becoming
// A1:E23.
void gradeDeletedRecords(SheetGrading& g) {
    const QString sheet = "EMPLEADOS";
    auto regionOfA1 = [&] {
        g.selectCell("A1");
        g.selection().get("CurrentRegion").call("Select");
        return vb::replace(vb::ucase(vb::toText(g.selection().get("AddressLocal"))), "$", QString());
    };
    const QString region = regionOfA1();
    if (region == "A1:E27") {
        if (const auto cell = firstDifference(g, sheet, "SR", region, Walk::ByRows))
            return g.fail(1,
                          "El contenido de la celda (%1=%2) de la hoja de cálculo EMPLEADOS no corresponde con el original (%3). Se "
                          "suspende la revisión",
                          *cell, quotedValue(g, sheet, *cell), quotedValue(g, "SR", *cell));
        return g.notSolved();
    }
    if (region == "A1:E23") {
        if (const auto cell = firstDifference(g, sheet, "Corr", region, Walk::ByRows))
            return g.fail(1,
                          "El contenido de la celda (%1=%2) de la hoja de cálculo EMPLEADOS no corresponde con el esperado (%3). Se "
                          "suspende la revisión",
                          *cell, quotedValue(g, sheet, *cell), quotedValue(g, "Corr", *cell));
        return g.pass();
    }
    // Another size: a remaining record of one of the four employees, else the
    // range. Reading: a region too small to hold records gets the range text
    // too, so that the sub-item never reads right.
    auto& surnames = g.tables().TablaCeldas;
    surnames[1] = "Tañol";
    surnames[2] = "Varoda";
    surnames[3] = "Cúbrol";
    surnames[4] = "Zaón";
    const int colon = region.indexOf(u':');
    const int last = region.mid(colon + 1).remove(QRegularExpression("^[A-Z]+")).toInt();
    g.fail(1, "El rango (%1) no corresponde con el esperado A1:E23.", region);
    for (int row = 3; row <= last; ++row)
        for (int k = 1; k <= 4; ++k) {
            const QString a = QString("A%1").arg(row);
            if (vb::equals(g.value(sheet + u'!' + a), surnames[std::size_t(k)]))
                return g.fail(1, "No eliminó el contenido del Empleado (%1 %2) de la hoja de cálculo EMPLEADOS.",
                              quotedValue(g, sheet, a), quotedValue(g, sheet, QString("B%1").arg(row)));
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
