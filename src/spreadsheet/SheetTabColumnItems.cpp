// Items 21, 40, 38, 41, 36, 42 and 44: the sheets of the item's workbook,
// their tabs and the columns of a sheet. Sheets are taken by position (1 is
// the leftmost) and their names compared in capitals.
#include "spreadsheet/SheetTabColumnItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

constexpr int kNoColour = -4142;
constexpr int kBlue = 23;  // palette index

Variant sheetsOf(SheetGrading& g) { return g.activeWorkbook().get("Sheets"); }
QString sheetName(SheetGrading& g, int i) { return vb::toText(sheetsOf(g).get("Item", i).get("Name")); }
Variant tabColour(SheetGrading& g, int i) { return g.sheets(i).get("Tab").get("ColorIndex"); }

// Item 21: the sheet Resumen deleted, the statistics sheet kept.
void sheetDeleted(SheetGrading& g) {
    const int count = vb::toLong(sheetsOf(g).get("Count"));
    if (count >= 2) {
        if (vb::ucase(sheetName(g, 1)) == "ESTADISTICAS DE VEHÍCULOS" && vb::ucase(sheetName(g, 2)) == "RESUMEN") return g.notSolved();
        return g.fail(1, "Realizó cambios en el archivo que no permiten evaluar este ejercicio. ");
    }
    for (int i = 1; i <= count; ++i)
        if (vb::ucase(sheetName(g, i)) == "RESUMEN") return g.fail(1, "No eliminó la hoja Resumen. ");
    g.pass();
}

// Item 38: the tab of Ventas blue.
void tabBlue(SheetGrading& g) {
    const Variant c = tabColour(g, 1);
    if (vb::equals(c, kNoColour)) return g.notSolved();
    if (vb::equals(c, kBlue)) return g.pass();
    g.fail(1, "El color de la etiqueta de la hoja Ventas no es azul. ");
}

// Items 40 and 41: one thing of each of the two sheets Baile and Respaldo
// changed (the name, the tab's colour). Each sheet that is not as asked
// gives its text: one when it kept what it started with, another for any
// other value; the second sheet's text follows the first's.
struct SheetTask {
    Variant start;  // as the sheet starts (names in capitals)
    Variant right;  // as the instruction asks
    QString kept;   // the text when the sheet keeps its start
    std::function<QString(SheetGrading&, int sheet)> other;  // the text for another value
};
struct TwoSheetItem {
    int id;
    std::function<Variant(SheetGrading&, int sheet)> read;
    SheetTask sheets[2];
};

void gradeTwoSheets(SheetGrading& g, const TwoSheetItem& item) {
    const bool startNames = vb::ucase(sheetName(g, 1)) == "BAILE" && vb::ucase(sheetName(g, 2)) == "RESPALDO";
    if (startNames && vb::equals(item.read(g, 1), item.sheets[0].start) && vb::equals(item.read(g, 2), item.sheets[1].start))
        return g.notSolved();
    for (int i = 1; i <= 2; ++i) {
        const SheetTask& task = item.sheets[i - 1];
        const Variant v = item.read(g, i);
        if (vb::equals(v, task.right)) continue;
        g.append(1, vb::equals(v, task.start) ? task.kept : task.other(g, i));
    }
    if (g.MensajesInciso(1).isEmpty()) g.pass();
}

constexpr int kRed = 3;  // palette index

const std::vector<TwoSheetItem>& twoSheetItems() {
    static const std::vector<TwoSheetItem> items = {
        {.id = 40,
         .read = [](SheetGrading& g, int i) { return Variant(vb::ucase(sheetName(g, i))); },
         .sheets = {{.start = "BAILE",
                     .right = "CURSOS",
                     .kept = "No cambió el nombre de la hoja Baile. ",
                     .other = [](SheetGrading& g, int i) { return engine::sentence("El nombre (%1) no es correcto. ", sheetName(g, i)); }},
                    {.start = "RESPALDO",
                     .right = "CALIFICACIONES",
                     .kept = "No cambió el nombre de la hoja Respaldo. ",
                     .other = [](SheetGrading& g, int i) { return engine::sentence("El nombre (%1) no es correcto. ", sheetName(g, i)); }}}},
        {.id = 41,
         .read = tabColour,
         .sheets = {{.start = 51,
                     .right = kRed,
                     .kept = "No cambió el color de la etiqueta de la hoja Baile. ",
                     .other = [](SheetGrading&, int) { return QString("El color de la etiqueta de la hoja Baile no es rojo. "); }},
                    {.start = 35,
                     .right = kRed,
                     .kept = "No cambió el color de la etiqueta de la hoja Respaldo. ",
                     .other = [](SheetGrading&, int) { return QString("El color de la etiqueta de la hoja Respaldo no es rojo. "); }}}},
    };
    return items;
}

// Items 36 and 42: columns D, E and F of the first sheet hidden, and B, C
// and G shown. The first hidden column decides what is examined.
bool hidden(SheetGrading& g, int column) { return vb::isTrue(g.app().get("Columns", column).get("Hidden")); }

// Whether any of the columns first to last is hidden: their Hidden reads
// False only when none is.
bool anyHidden(SheetGrading& g, int first, int last) {
    const Variant block = g.app().get("Range", g.app().get("Cells", 1, first), g.app().get("Cells", 1, last)).get("EntireColumn");
    return !vb::equals(block.get("Hidden"), false);
}

// The leftmost hidden column of the active sheet, 0 when none is: found by
// halving the columns still in question, a few reads instead of one per
// column of the sheet.
int firstHiddenColumn(SheetGrading& g) {
    int low = 1, high = vb::toLong(g.app().get("Columns").get("Count"));
    if (!anyHidden(g, low, high)) return 0;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (anyHidden(g, low, middle)) high = middle;
        else low = middle + 1;
    }
    return low;
}

void columnsHidden(SheetGrading& g) {
    g.selectSheet(1);
    const int first = firstHiddenColumn(g);
    if (first == 0) return g.notSolved();
    if (first > 7) {
        g.app().get("Columns", first).call("Select");
        const QString address = vb::toText(g.selection().get("Address"));
        const QString letters = vb::replace(vb::left(address, vb::instr(address, ":") - 1), "$", QString());
        return g.fail(1, "Oculto la columna %1, en lugar de ocultar las columnas D,E y F", letters);
    }
    struct Expected {
        int column;
        bool hidden;
        const char* text;
    };
    static const Expected expected[] = {
        {.column = 2, .hidden = false, .text = "Ocultó la columna B, en lugar de ocultar las columnas D,E y F"},
        {.column = 3, .hidden = false, .text = "Ocultó la columna C, en lugar de ocultar las columnas D,E y F"},
        {.column = 4, .hidden = true, .text = "No ocultó la columna D"},
        {.column = 5, .hidden = true, .text = "No ocultó la columna E"},
        {.column = 6, .hidden = true, .text = "No ocultó la columna F"},
        {.column = 7, .hidden = false, .text = "Ocultó la columna G, en lugar de ocultar las columnas D,E y F"},
    };
    for (const Expected& e : expected)
        if (hidden(g, e.column) != e.hidden) return g.fail(1, e.text);
    g.pass();
}

// Item 44: columns E and F of Hoja1 shown again (D is not examined).
void columnsShown(SheetGrading& g) {
    g.selectSheet("Hoja1");
    const bool e = hidden(g, 5), f = hidden(g, 6);
    if (e && f) return g.notSolved();
    if (e || f) return g.fail(1, "La columna %1 no se mostró. ", e ? "E" : "F");
    g.pass();
}

}  // namespace

SheetBranches sheetTabColumnItems() {
    SheetBranches branches = {
        {21, sheetDeleted},
        {36, columnsHidden},
        {38, tabBlue},
        {42, columnsHidden},
        {44, columnsShown},
    };
    for (const TwoSheetItem& item : twoSheetItems()) branches[item.id] = [&item](SheetGrading& g) { gradeTwoSheets(g, item); };
    return branches;
}

}  // namespace spreadsheet
