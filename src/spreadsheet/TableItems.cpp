// Items 56, 71, 72, 76, 81 and 90: tables of the candidate's workbook.
#include "spreadsheet/TableItems.h"

#include "engine/spreadsheet/HelperFunctions.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

constexpr long kWhite = 16777215;
constexpr long kSilver = 12632256;

const QString kNoStyle = QStringLiteral("No aplicó nigún estilo a la tabla.");

QString text(const Variant& v) { return vb::toText(v); }

}  // namespace

const std::vector<TablePropertyItem>& tablePropertyItemData() {
    static const std::vector<TablePropertyItem> data = {
        {56, QStringLiteral("NOMINA"), QStringLiteral("ShowTotals"), true,
         QStringLiteral("No existe la tabla 'NOMINA' en este libro de trabajo, por lo tanto este ejercicio no se evalúa")},
        {71, QStringLiteral("TABLA1"), QStringLiteral("ShowTableStyleRowStripes"), false,
         QStringLiteral("No existe la tabla 'Tabla1' en este libro de trabajo, por lo tanto este ejercicio no se evalúa")},
        {72, QStringLiteral("Tabla1"), QStringLiteral("ShowTableStyleColumnStripes"), true,
         QStringLiteral("No existe la tabla 'Tabla1' en este libro de trabajo, por lo tanto este ejercicio no se evalúa")},
    };
    return data;
}

namespace {

// Items 56, 71 and 72: the property of the table looked up by name, under a
// local error label (a missing table has its own text).
void gradeTableProperty(SheetGrading& g, const TablePropertyItem& item) {
    g.withErrorLabel(
        [&] {
            const Variant value = g.activeSheet().get(QStringLiteral("ListObjects"), item.table).get(item.property);
            if (vb::equals(value, Variant(item.right))) return g.pass();
            g.notSolved();
        },
        [&](const vb::Error& e) { g.notGradedLabel(e, item.missingText); });
}

// Item 81: one table made from B5:G14 of the active sheet.
void gradeNewTableRange(SheetGrading& g) {
    const Variant tables = g.activeSheet().get(QStringLiteral("ListObjects"));
    const Variant n = tables.get(QStringLiteral("Count"));
    if (vb::equals(n, 1)) {
        const Variant address = tables.get(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Address"));
        if (vb::equals(address, "$B$5:$G$14")) return g.pass();
        return g.fail(1, QStringLiteral("La lista no fue creada utilizando el rango correcto. "));
    }
    if (vb::equals(n, 0)) return g.notSolved();
    g.fail(1, QStringLiteral("Existen (") + text(n) + QStringLiteral(") Listas en la hoja de cálculo. "));
}

// Without a table: the plain range tells whether it was left as it was or
// formatted by hand.
void explainNoTable(SheetGrading& g) {
    g.selectCell(QStringLiteral("A2:E2"));
    Variant font = g.selection().get(QStringLiteral("Font"));
    Variant fill = g.selection().get(QStringLiteral("Interior")).get(QStringLiteral("Color"));
    if (vb::isTrue(vb::And(vb::compareEq(font.get(QStringLiteral("FontStyle")), QStringLiteral("Normal")),
                           vb::compareEq(fill, double(kWhite))))) {
        g.selectCell(QStringLiteral("A3:E27"));
        fill = g.selection().get(QStringLiteral("Interior")).get(QStringLiteral("Color"));
        const Variant name = g.selection().get(QStringLiteral("Font")).get(QStringLiteral("Name"));
        if (vb::isTrue(vb::And(vb::compareEq(fill, double(kWhite)), vb::compareEq(name, QStringLiteral("Calibri")))))
            return g.notSolved();
        g.fail(1, kNoStyle);
        if (vb::notEquals(fill, double(kWhite))) g.append(1, QStringLiteral(" Modificó el color de relleno."));
        if (vb::notEquals(name, "Calibri")) g.append(1, QStringLiteral(" Modificó el formato de fuente a '") + text(name) + u'\'');
        return;
    }
    // The header row was formatted by hand.
    g.fail(1, kNoStyle);
    const Variant style = font.get(QStringLiteral("FontStyle"));
    if (vb::notEquals(style, "Negrita")) g.append(1, QStringLiteral(" Modificó el estilo de la fuente a '") + text(style) + QStringLiteral("'."));
    if (vb::notEquals(fill, double(kSilver))) g.append(1, QStringLiteral(" Modificó el color de relleno."));
}

// Item 76: the theme colour scheme whose stripes, loaded into the pristine
// copy, give the candidate's table the same stripe colours in A1:A17.
void gradeThemeColours(SheetGrading& g) {
    const QString copy = QStringLiteral("ORIGINAL.XLSX");
    const QString candidate = QStringLiteral("VERANDEL.XLSX");
    g.openOriginal();
    for (std::int16_t scheme = 1; scheme <= 21; ++scheme) {
        g.workbooks(copy).call(QStringLiteral("Activate"));
        const QString name = engine::xl::Temas(g.state(), scheme, copy);
        bool differ = false;
        for (int r = 1; r <= 17 && !differ; ++r) {
            const QString cell = QStringLiteral("A%1").arg(r);
            const Variant inCopy = engine::xl::GetTableRowStripeColour(g.state(), copy, cell);
            const Variant inCandidate = engine::xl::GetTableRowStripeColour(g.state(), candidate, cell);
            differ = vb::notEquals(inCopy, inCandidate);
        }
        if (differ) continue;
        if (scheme == 1) return g.notSolved();
        if (scheme == 11) return g.pass();
        return g.fail(1, QStringLiteral("Aplicó los colores del tema ") + name +
                             QStringLiteral(" a la tabla ALUMNOS en lugar de aplicar los colores del tema METRO."));
    }
    // No scheme gives these stripes: the table's colours were changed some other way.
    g.fail(1, QStringLiteral("Los colores de la tabla ALUMNOS no corresponden con los de ningún tema. No aplicó los colores del tema METRO."));
}

}  // namespace

void gradeDarkTableStyle(SheetGrading& g) {
    g.selectSheet(QStringLiteral("Empleados"));
    const Variant tables = g.activeSheet().get(QStringLiteral("ListObjects"));
    const Variant n = tables.get(QStringLiteral("Count"));
    if (vb::equals(n, 0)) return explainNoTable(g);
    if (vb::equals(n, 1)) {
        const Variant table = tables.get(QStringLiteral("Item"), 1);
        if (vb::notEquals(table.get(QStringLiteral("TableStyle")), "TableStyleDark4"))
            return g.fail(1, QStringLiteral("No aplicó el estilo de tabla oscuro 4"));
        const Variant address = table.get(QStringLiteral("Range")).get(QStringLiteral("Address"));
        if (vb::equals(address, "$A$2:$E$27")) return g.pass();
        return g.fail(1, QStringLiteral("Aplicó el estilo al rango '") + vb::replace(text(address), QStringLiteral("$"), QString()) +
                             QStringLiteral("' en lugar del rango 'A2:E27'"));
    }
    g.fail(1, QStringLiteral("Existen ") + text(n) + QStringLiteral(" listas definidas en la hoja activa"));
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
