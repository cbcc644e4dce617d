// Item 29: number formats of an inventory's columns, by cell style or by format.
#include "spreadsheet/ColumnStyleItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

const QString kQuotedDollarAccounting = "_(\"$\" * #,##0.00_);_(\"$\" * (#,##0.00);_(\"$\" * \"-\"??_);_(@_)";
const QString kAccounting = "_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"??_);_(@_)";
const QString kSpanishLongDate = "[$-80A]d\" de \"mmmm\" de \"yyyy;@";

namespace {

constexpr int kCentred = -4108;

bool upperIs(const Variant& v, const char* text) { return vb::equals(vb::ucase(v), text); }

// Currency: the Currency style, the quoted-dollar accounting format (its
// letters N aside), or dollars with two decimals on the Normal style. A
// format that differs between the column's cells matches none of them.
bool currency(const Variant& style, const Variant& format) {
    const bool accounting = !format.isNull() && vb::replace(vb::ucase(vb::toText(format)), "N", QString()) == kQuotedDollarAccounting;
    return upperIs(style, "CURRENCY") || accounting || (vb::equals(style, "Normal") && vb::equals(format, "$#,##0.00"));
}

bool percentage(const Variant& style, const Variant& format) {
    return vb::equals(format, "0.00%") && (upperIs(style, "PERCENT") || upperIs(style, "NORMAL"));
}

bool thousands(const Variant& style, const Variant& format) { return upperIs(style, "COMMA") || vb::equals(format, "#,##0.00"); }

// Accounting: the Currency style, or the accounting format whatever the
// style; either is what a candidate applies for an accounting column.
bool accounting(const Variant& style, const Variant& format) { return upperIs(style, "CURRENCY") || vb::equals(format, kAccounting); }

bool longDate(const Variant&, const Variant& format) { return vb::equals(format, kSpanishLongDate); }

// Reading: the name of the selection's cell style, Null when its cells differ
// (the style object itself does not compare).
Variant styleName(const SheetGrading& g) {
    const Variant style = g.selection().get("Style");
    return style.isNull() ? style : style.get("Name");
}

Variant numberFormat(const SheetGrading& g) { return g.selection().get("NumberFormat"); }

// Every column still Normal and General, and H2 still centred with the Normal style.
bool untouched(SheetGrading& g) {
    const auto& columns = formattedColumns();
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
        g.selectCell(columns[i].range);
        if (!vb::equals(styleName(g), "Normal") || !vb::equals(numberFormat(g), "General")) return false;
    }
    g.selectCell("H2");
    return vb::equals(styleName(g), "Normal") && vb::equals(g.selection().get("HorizontalAlignment"), kCentred);
}

void gradeInventoryFormats(SheetGrading& g) {
    if (untouched(g)) return g.notSolved();
    g.pass();
    for (const FormattedColumn& column : formattedColumns()) {
        g.selectCell(column.range);
        if (!column.right(styleName(g), numberFormat(g))) g.append(1, column.remark);
    }
}

}  // namespace

const std::vector<FormattedColumn>& formattedColumns() {
    static const std::vector<FormattedColumn> columns = {
        {.range = "D6:D32", .remark = "Error en el formato de la columna COSTO. ", .right = currency},
        {.range = "E6:E32", .remark = "Error en el formato de la columna PRECIO. ", .right = currency},
        {.range = "F6:F32", .remark = "Error en el formato de la columna PORCENTAJE. ", .right = percentage},
        {.range = "G6:G32", .remark = "Error en el formato de la columna MÁXIMO. ", .right = thousands},
        {.range = "H6:H32", .remark = "Error en el formato de la columna EXISTENCIA. ", .right = thousands},
        {.range = "I6:I32", .remark = "Error en el formato de la columna REORDEN. ", .right = thousands},
        {.range = "J6:J32", .remark = "Error en el formato de la columna SURTIR. ", .right = accounting},
        {.range = "H2", .remark = "Error en el formato de la celda H2. ", .right = longDate},
    };
    return columns;
}

SheetBranches columnStyleItems() { return {{29, gradeInventoryFormats}}; }

}  // namespace spreadsheet
