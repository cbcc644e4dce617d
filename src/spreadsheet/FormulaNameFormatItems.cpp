// Items 52, 59, 77, 80 and 89 of the second grader. Each has one sub-item.
#include "spreadsheet/FormulaNameFormatItems.h"

#include "spreadsheet/FormulaTextItems.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <QStringList>

namespace spreadsheet {

using vb::Variant;

namespace {

// ---- Item 77 ---------------------------------------------------------------

// E5 divides by an empty cell (#DIV/0!); the twin of item 20.
const CorrectedFormulaItem kItem77{.id = 77, .cell = "E5", .expected = "=D5/B5"};

// ---- Item 80 ---------------------------------------------------------------

// On sheet Nomina, F6 and G6 each add the same cell of the sheets Desarrollo
// and Gerencia; the workbook must keep exactly these three sheets.
constexpr int kSheets = 3;

// The formula of `cell` adds that cell of both sheets, in either order.
bool addsBothSheets(const QString& normalised, const QString& cell) {
    const QString f = vb::ucase(normalised);
    return f == QString("=DESARROLLO!%1+GERENCIA!%1").arg(cell) || f == QString("=GERENCIA!%1+DESARROLLO!%1").arg(cell);
}

void gradeSheetTotals(SheetGrading& g) {
    const Variant book = g.activeWorkbook();
    const int sheets = vb::toLong(book.get("Sheets").get("Count"));
    if (sheets > kSheets)
        return g.fail(1, "Agregó (%1)hoja(s) al libro de trabajo por lo que el ejecicio no se evalúa. ", sheets - kSheets);
    if (sheets < kSheets)
        return g.fail(1, "Eliminó (%1)hoja(s) del libro de trabajo por lo que el ejecicio no se evalúa. ", kSheets - sheets);

    // Only a missing sheet (error 9) stops the item; other errors of the
    // look-ups are ignored.
    engine::IgnoredErrors errors = g.ignoreErrors();
    for (const char* name : {"Nomina", "Desarrollo", "Gerencia"}) {
        errors.attempt([&] { book.get("Sheets", name).call("Select"); });
        if (g.lastError() == vb::kSubscriptOutOfRange) {
            g.clearError();
            // Errors stay ignored to the end of the call.
            return g.fail(1, "No existe la hoja de calculo '%1' por lo que este ejercicio no se evalúa. ", name);
        }
    }
    errors.end();
    book.get("Sheets", "Nomina").call("Select");

    const QString salaries = "F6", bonuses = "G6";
    if (!g.hasFormula(salaries) && !g.hasFormula(bonuses)) {
        const bool salariesEmpty = g.trimmedValue(salaries).isEmpty();
        const bool bonusesEmpty = g.trimmedValue(bonuses).isEmpty();
        if (salariesEmpty && bonusesEmpty) return g.notSolved();
        if (!salariesEmpty) g.fail(1, "El contenido de la celda F6 no corresponde a una fórmula");
        if (!bonusesEmpty) g.fail(1, "El contenido de la celda G6 no corresponde a una fórmula");
        return;
    }
    for (const QString& cell : {salaries, bonuses}) {
        const QString f = g.formulaText(cell);
        if (!addsBothSheets(f, cell))
            return g.fail(1, "La fórmula de la celda %1 '%2'no corresponde con la esperada '=Desarrollo!%1+Gerencia!%1'", cell, f);
    }
    g.pass();
}

// ---- Item 59 ---------------------------------------------------------------

// The addresses of the workbook's nine names, in the names' alphabetical
// order: APELLIDO, AREA, CLAVE, CORREO, EDAD, INGRESO, NOMBRE, PUESTO, SUELDO.
// Reading: NOMBRE starts at B2:B30 and is to reach row 60 like the others.
const QStringList kNameAddresses = {"C2:C60", "E2:E60", "A2:A60", "H2:H60", "D2:D60", "G2:G60", "B2:B30", "I2:I60", "F2:F60"};
const QString kNombreTarget = "B2:B60";

void gradeNombreRange(SheetGrading& g) {
    auto& expected = g.tables().TablaCeldas;
    for (int i = 0; i < kNameAddresses.size(); ++i) expected[std::size_t(i + 1)] = kNameAddresses[i];

    const Variant names = g.activeWorkbook().get("Names");
    const int count = vb::toLong(names.get("Count"));
    if (count == 0)
        return g.fail(1, "No existen nombres de rango en el libro de trabajo actual, por lo tanto el ejercicio no se evalúa.");
    auto nameAt = [&](int i) { return vb::ucase(vb::toText(names.get("Item", i).get("Name"))); };
    bool exists = false;
    for (int i = 1; i <= count && !exists; ++i) exists = nameAt(i) == "NOMBRE";
    if (!exists)
        return g.fail(1,
                      "No existen un rango denominado 'NOMBRE' en el libro de trabajo actual, por lo tanto el ejercicio no se "
                      "evalúa.");

    bool accepted = false;  // NOMBRE was found on its target
    for (int i = 1; i <= count; ++i) {
        const QString name = nameAt(i);
        const Variant range = names.get("Item", i).get("RefersToRange");
        const QString address = vb::replace(vb::ucase(vb::toText(range.get("AddressLocal"))), "$", QString());
        // Reading: names beyond the nine of the workbook have no address to keep.
        const QString kept = i <= kNameAddresses.size() ? expected[std::size_t(i)] : QString();
        if (address == kept) {
            if (!accepted) g.notSolved();
            continue;
        }
        if (name != "NOMBRE")
            return g.fail(1,
                          "Modificó el rango ('%1') para referise al conjunto de celdas ('%2') en lugar de referise al conjunto de "
                          "celdas '%3'. La revisión se suspendió",
                          name, address, kept);
        if (address != kNombreTarget)
            return g.fail(1,
                          "Modificó el rango ('%1') para referise al conjunto de celdas ('%2') en lugar de referise al conjunto de "
                          "celdas '%3'.",
                          name, address, kNombreTarget);
        g.pass();
        accepted = true;
    }
}

}  // namespace

// ---- Items 52 and 89 ---------------------------------------------------------

const std::vector<CustomFormatItem>& customFormatItemData() {
    static const std::vector<CustomFormatItem> data = {
        {.id = 52, .letters = "QZ"},
        {.id = 89, .letters = "GD"},
    };
    return data;
}

void gradeCustomFormat(SheetGrading& g, const CustomFormatItem& item) {
    // Any error (a Null format where the cells of A4:A24 differ) goes to the
    // branch's own label.
    g.withErrorLabel(
        [&] {
            // In capitals, without quotes, blanks and backslashes: "QZ"0 and
            // \Q\Z0 are both QZ0.
            QString f = vb::toText(vb::ucase(g.range("A4:A24").get("NumberFormat")));
            for (const char* gone : {"\"", " ", "\\"}) f = vb::replace(f, gone, QString());
            if (!f.contains(item.letters)) {
                if (f == "GENERAL") return g.fail(1, "Reactivo NO resuelto.");
                return g.fail(1, "El formato personalizado (' %1 ') que eligio no contiene los caracteres '%2'.", f, item.letters);
            }
            if (f == item.letters + "GENERAL" || f == item.letters + u'0') return g.pass();
            if (f.contains("0.0"))
                return g.fail(1, "El formato personalizado (' %1 ') que eligio contiene decimales y no corresponde con el solicitado.", f);
            g.fail(1, "El formato personalizado (' %1 ') que eligio no corresponde con el solicitado.", f);
        },
        [&](const vb::Error&) {
            g.clearError();
            g.fail(1, "No aplicó el formato solicitado al rango A4:A24 ");
        });
}

SheetBranches formulaNameFormatItems() {
    SheetBranches branches{
        {59, gradeNombreRange},
        {77, [](SheetGrading& g) { gradeCorrectedFormula(g, kItem77); }},
        {80, gradeSheetTotals},
    };
    for (const CustomFormatItem& item : customFormatItemData())
        branches[item.id] = [&item](SheetGrading& g) { gradeCustomFormat(g, item); };
    return branches;
}

}  // namespace spreadsheet
