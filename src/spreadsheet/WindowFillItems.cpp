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

// Item 51: the window split between rows 7 and 8, the lower pane starting
// at row 51. Selecting A52 scrolls the lower pane only when row 52 is out of
// its view, so a pane that starts at row 51 keeps it.
void windowSplit(SheetGrading& g) {
    const Variant window = g.activeWindow();
    if (!vb::isTrue(window.get(QStringLiteral("Split")))) return g.notSolved();
    const int splitRow = vb::toLong(window.get(QStringLiteral("SplitRow")));
    const int splitColumn = vb::toLong(window.get(QStringLiteral("SplitColumn")));
    if (splitRow == 7 && splitColumn == 0) {
        g.selectCell(QStringLiteral("A52"));
        const Variant scrollRow = g.activeWindow().get(QStringLiteral("Panes"), 2).get(QStringLiteral("ScrollRow"));
        if (vb::equals(scrollRow, 51)) return g.pass();
        return g.fail(1, QStringLiteral("Dividió la ventana entre las filas '7 y 8' pero estableció la fila ('") + vb::toText(scrollRow) +
                             QStringLiteral("') como la primer fila del panel inferior en lugar de la fila '51'"));
    }
    if (splitRow != 7)
        g.fail(1, QStringLiteral("Dividió la ventana entre las filas ('%1 y %2') en lugar de las filas '7 y 8'").arg(splitRow).arg(splitRow + 1));
    if (splitColumn != 0)
        g.append(1, QStringLiteral(" Dividió la ventana en forma vertical entre las columnas ('%1 y %2') lo cual es incorrecto")
                        .arg(splitColumn)
                        .arg(splitColumn + 1));
}

// Item 53: "Febrero" to "Junio" in C3:G3 after "Enero" in B3. The expected
// months go into the condition table first; cell C to G of row 3 is compared
// with entry 8 to 12.
void monthSeries(SheetGrading& g) {
    auto& table = g.tables().TablaCeldas;
    table[8] = QStringLiteral("FEBRERO");
    table[9] = QStringLiteral("MARZO");
    table[10] = QStringLiteral("ABRIL");
    table[11] = QStringLiteral("MAYO");
    table[12] = QStringLiteral("JUNIO");
    const QString columns = QStringLiteral("CDEFG");
    auto cell = [](QChar c) { return QString(c) + QStringLiteral("3"); };
    auto read = [&](QChar c) { return comparedText(g.value(cell(c))); };
    bool untouched = true;
    for (QChar c : columns) untouched = untouched && read(c).isEmpty();
    if (untouched) return g.notSolved();
    g.pass();
    for (QChar c : columns) {
        const QString& expected = table[c.unicode() - 59];
        if (read(c) == expected) continue;
        return g.fail(1, QStringLiteral("El contenido de la celda ( '") + cell(c) + QStringLiteral(" =") + vb::toText(g.value(cell(c))) +
                             QStringLiteral(" no corresponde con '") + QStringLiteral(" ") + expected +
                             QStringLiteral(" por lo tanto se suspende la revisión."));
    }
}

}  // namespace

SheetBranches windowFillItems() {
    SheetBranches branches = onePropertyBranches({
        {57, [](SheetGrading& g) { return g.activeWindow().get(QStringLiteral("DisplayFormulas")); }, true},
    });
    branches[51] = windowSplit;
    branches[53] = monthSeries;
    return branches;
}

}  // namespace spreadsheet
