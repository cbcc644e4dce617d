// Items 51, 53 and 57: the active window of the candidate's workbook and a
// series filled on its active sheet.
#include "spreadsheet/WindowFillItems.h"

#include "spreadsheet/GradingReads.h"
#include "spreadsheet/OnePropertyItems.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

constexpr int kSplitRow = 7;
constexpr int kFirstRowOfLowerPane = 51;

// Item 51: the window split between rows 7 and 8, the lower pane starting
// at row 51. Reading: selecting A52 scrolls the lower pane only when row 52
// is out of its view, so a pane that starts at row 51 keeps it.
void windowSplit(SheetGrading& g) {
    const Variant window = g.activeWindow();
    if (!vb::isTrue(window.get("Split"))) return g.notSolved();
    const int splitRow = vb::toLong(window.get("SplitRow"));
    const int splitColumn = vb::toLong(window.get("SplitColumn"));
    if (splitRow == kSplitRow && splitColumn == 0) {
        g.selectCell("A52");
        const Variant scrollRow = g.activeWindow().get("Panes", 2).get("ScrollRow");
        if (vb::equals(scrollRow, kFirstRowOfLowerPane)) return g.pass();
        return g.fail(1,
                      "Dividió la ventana entre las filas '7 y 8' pero estableció la fila ('%1') como la primer fila del panel "
                      "inferior en lugar de la fila '51'",
                      scrollRow);
    }
    if (splitRow != kSplitRow)
        g.fail(1, "Dividió la ventana entre las filas ('%1 y %2') en lugar de las filas '7 y 8'", splitRow, splitRow + 1);
    if (splitColumn != 0)
        g.append(1, " Dividió la ventana en forma vertical entre las columnas ('%1 y %2') lo cual es incorrecto", splitColumn,
                 splitColumn + 1);
}

// Item 53: "Febrero" to "Junio" in C3:G3 after "Enero" in B3. The expected
// months go into the condition table first, from entry 8: cell C to G of row
// 3 is compared with entry 8 to 12.
constexpr int kFirstMonthEntry = 8;

void monthSeries(SheetGrading& g) {
    auto& table = g.tables().TablaCeldas;
    const QStringList months = {"FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO"};
    for (int i = 0; i < months.size(); ++i) table[std::size_t(kFirstMonthEntry + i)] = months[i];
    const QString columns = "CDEFG";
    auto cell = [](QChar c) { return QString(c) + "3"; };
    auto read = [&](QChar c) { return comparedText(g.value(cell(c))); };
    bool untouched = true;
    for (QChar c : columns) untouched = untouched && read(c).isEmpty();
    if (untouched) return g.notSolved();
    g.pass();
    for (QChar c : columns) {
        const QString& expected = table[std::size_t(kFirstMonthEntry + (c.unicode() - u'C'))];
        if (read(c) == expected) continue;
        return g.fail(1, "El contenido de la celda ( '%1 =%2 no corresponde con ' %3 por lo tanto se suspende la revisión.", cell(c),
                      g.value(cell(c)), expected);
    }
}

}  // namespace

SheetBranches windowFillItems() {
    SheetBranches branches = onePropertyBranches({
        {.id = 57, .read = [](SheetGrading& g) { return g.activeWindow().get("DisplayFormulas"); }, .right = true},
    });
    branches[51] = windowSplit;
    branches[53] = monthSeries;
    return branches;
}

}  // namespace spreadsheet
