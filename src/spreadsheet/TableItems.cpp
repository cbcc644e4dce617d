// Items 56, 71, 72, 76, 81 and 90: tables of the candidate's workbook.
#include "spreadsheet/TableItems.h"

#include "spreadsheet/SheetConstants.h"
#include "spreadsheet/engine/HelperFunctions.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <vector>

namespace spreadsheet {

using vb::Variant;

namespace {

constexpr double kSilver = 12632256;

const QString kNoStyle = "No aplicó nigún estilo a la tabla.";

}  // namespace

const std::vector<TablePropertyItem>& tablePropertyItemData() {
    static const std::vector<TablePropertyItem> data = {
        {.id = 56,
         .table = "NOMINA",
         .property = "ShowTotals",
         .right = true,
         .missingText = "No existe la tabla 'NOMINA' en este libro de trabajo, por lo tanto este ejercicio no se evalúa"},
        {.id = 71,
         .table = "TABLA1",
         .property = "ShowTableStyleRowStripes",
         .right = false,
         .missingText = "No existe la tabla 'Tabla1' en este libro de trabajo, por lo tanto este ejercicio no se evalúa"},
        {.id = 72,
         .table = "Tabla1",
         .property = "ShowTableStyleColumnStripes",
         .right = true,
         .missingText = "No existe la tabla 'Tabla1' en este libro de trabajo, por lo tanto este ejercicio no se evalúa"},
    };
    return data;
}

namespace {

// Items 56, 71 and 72: the property of the table looked up by name, under a
// local error label (a missing table has its own text).
void gradeTableProperty(SheetGrading& g, const TablePropertyItem& item) {
    g.withErrorLabel(
        [&] {
            const Variant value = g.activeSheet().get("ListObjects", item.table).get(item.property);
            if (vb::equals(value, Variant(item.right))) return g.pass();
            g.notSolved();
        },
        [&](const vb::Error& e) { g.notGradedLabel(e, item.missingText); });
}

// Item 81: one table made from B5:G14 of the active sheet.
void gradeNewTableRange(SheetGrading& g) {
    const Variant tables = g.activeSheet().get("ListObjects");
    const Variant n = tables.get("Count");
    if (vb::equals(n, 1)) {
        const Variant address = tables.get("Item", 1).get("Range").get("Address");
        if (vb::equals(address, "$B$5:$G$14")) return g.pass();
        return g.fail(1, "La lista no fue creada utilizando el rango correcto. ");
    }
    if (vb::equals(n, 0)) return g.notSolved();
    g.fail(1, "Existen (%1) Listas en la hoja de cálculo. ", n);
}

// Without a table: the plain range tells whether it was left as it was or
// formatted by hand.
void explainNoTable(SheetGrading& g) {
    g.selectCell("A2:E2");
    Variant font = g.selection().get("Font");
    Variant fill = g.selection().get("Interior").get("Color");
    if (vb::isTrue(vb::And(vb::compareEq(font.get("FontStyle"), QString("Normal")), vb::compareEq(fill, kWhite)))) {
        g.selectCell("A3:E27");
        fill = g.selection().get("Interior").get("Color");
        const Variant name = g.selection().get("Font").get("Name");
        if (vb::isTrue(vb::And(vb::compareEq(fill, kWhite), vb::compareEq(name, QString("Calibri"))))) return g.notSolved();
        g.fail(1, kNoStyle);
        if (vb::notEquals(fill, kWhite)) g.append(1, " Modificó el color de relleno.");
        if (vb::notEquals(name, "Calibri")) g.append(1, " Modificó el formato de fuente a '%1'", name);
        return;
    }
    // The header row was formatted by hand.
    g.fail(1, kNoStyle);
    const Variant style = font.get("FontStyle");
    if (vb::notEquals(style, "Negrita")) g.append(1, " Modificó el estilo de la fuente a '%1'.", style);
    if (vb::notEquals(fill, kSilver)) g.append(1, " Modificó el color de relleno.");
}

constexpr std::int16_t kFirstScheme = 1;    // the workbook's own colours
constexpr std::int16_t kMetroScheme = 11;   // the colours asked for
constexpr std::int16_t kLastScheme = 21;

// Item 76: the theme colour scheme whose stripes, loaded into the pristine
// copy, give the candidate's table the same stripe colours in A1:A17.
void gradeThemeColours(SheetGrading& g) {
    const QString copy = "ORIGINAL.XLSX";
    const QString candidate = "VERANDEL.XLSX";
    g.openOriginal();
    // The candidate's stripes do not change while the copy takes each
    // scheme: they are read once.
    std::vector<Variant> inCandidate;
    for (int r = 1; r <= 17; ++r) inCandidate.push_back(engine::xl::GetTableRowStripeColour(g.state(), candidate, QString("A%1").arg(r)));
    for (std::int16_t scheme = kFirstScheme; scheme <= kLastScheme; ++scheme) {
        g.workbooks(copy).call("Activate");
        const QString name = engine::xl::Temas(g.state(), scheme, copy);
        bool differ = false;
        for (int r = 1; r <= 17 && !differ; ++r) {
            const Variant inCopy = engine::xl::GetTableRowStripeColour(g.state(), copy, QString("A%1").arg(r));
            differ = vb::notEquals(inCopy, inCandidate[std::size_t(r - 1)]);
        }
        if (differ) continue;
        if (scheme == kFirstScheme) return g.notSolved();
        if (scheme == kMetroScheme) return g.pass();
        return g.fail(1, "Aplicó los colores del tema %1 al rango de celdas B1:F17 en lugar de aplicar los colores del tema METRO.", name);
    }
    // Reading: no scheme gives these stripes, so the table's colours were
    // changed some other way; said so, so that the row does not read right.
    g.fail(1, "Los colores de la tabla ALUMNOS no corresponden con los de ningún tema. No aplicó los colores del tema METRO.");
}

}  // namespace

void gradeDarkTableStyle(SheetGrading& g) {
    g.selectSheet("Empleados");
    const Variant tables = g.activeSheet().get("ListObjects");
    const Variant n = tables.get("Count");
    if (vb::equals(n, 0)) return explainNoTable(g);
    if (vb::equals(n, 1)) {
        const Variant table = tables.get("Item", 1);
        if (vb::notEquals(table.get("TableStyle"), "TableStyleDark4")) return g.fail(1, "No aplicó el estilo de tabla oscuro 4");
        const Variant address = table.get("Range").get("Address");
        if (vb::equals(address, "$A$2:$E$27")) return g.pass();
        return g.fail(1, "Aplicó el estilo al rango '%1' en lugar del rango 'A2:E27'", vb::replace(vb::toText(address), "$", QString()));
    }
    g.fail(1, "Existen %1 listas definidas en la hoja activa", n);
}

SheetBranches tableItems() {
    SheetBranches branches;
    for (const TablePropertyItem& item : tablePropertyItemData())
        branches[item.id] = [&item](SheetGrading& g) { gradeTableProperty(g, item); };
    branches[76] = gradeThemeColours;
    branches[81] = gradeNewTableRange;
    branches[90] = gradeDarkTableStyle;
    return branches;
}

}  // namespace spreadsheet
