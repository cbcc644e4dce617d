// Items 16 and 28: a chart on a chart sheet of its own. The sheet is sought
// by name; the first chart sheet of the workbook, whatever its name, is the
// one inspected.
#include "spreadsheet/ChartSheetItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

const std::vector<ChartSheetItem>& chartSheetItemData() {
    static const std::vector<ChartSheetItem> data = {
        {16, QStringLiteral("gráfico circular"), -4102, 9, QStringLiteral("% Automóviles"),
         QStringLiteral("El tipo de gráfico agregado no es circular 3D. "), QStringLiteral(") no es el que se solicitó"),
         QStringLiteral("No existe una hoja con el nombre Gráfico circular. ")},
        {28, QStringLiteral("Objetivo"), 80, 16, QStringLiteral("Objetivos Alcanzados"),
         QStringLiteral("El tipo de gráfico agregado no es Anillos Seccionados. "), QStringLiteral(") no es el que se solicitó."),
         QStringLiteral("No existe una hoja con el nombre Objetivo. ")},
    };
    return data;
}

namespace {

bool hasSheetNamed(SheetGrading& g, const QString& name) {
    const Variant sheets = g.app().get(QStringLiteral("Sheets"));
    const int count = vb::toLong(sheets.get(QStringLiteral("Count")));
    for (int i = 1; i <= count; ++i)
        if (vb::ucase(vb::toText(sheets.get(QStringLiteral("Item"), i).get(QStringLiteral("Name")))) == vb::ucase(name)) return true;
    return false;
}

}  // namespace

void gradeChartSheetItem(SheetGrading& g, const ChartSheetItem& item) {
    if (!hasSheetNamed(g, item.sheetName)) {
        // No sheet was added: a chart made on the data sheet, or nothing.
        if (vb::toLong(g.app().get(QStringLiteral("Sheets")).get(QStringLiteral("Count"))) < 2) {
            if (vb::toLong(g.activeSheet().get(QStringLiteral("ChartObjects")).get(QStringLiteral("Count"))) > 0)
                return g.fail(1, QStringLiteral("Agregó el gráfico pero no en una hoja nueva. "));
            return g.notSolved();
        }
        return g.fail(1, item.missingSheetText);
    }
    const Variant charts = g.app().get(QStringLiteral("Charts"));
    if (!(vb::toLong(charts.get(QStringLiteral("Count"))) > 0)) return g.fail(1, QStringLiteral("No existe un gráfico en este libro. "));
    charts.get(QStringLiteral("Item"), 1).call(QStringLiteral("Select"));
    g.pass();
    const Variant chart = g.app().get(QStringLiteral("ActiveChart"));
    if (vb::toLong(chart.get(QStringLiteral("ChartType"))) != item.chartType) g.append(1, item.wrongTypeText);
    const Variant entries = chart.get(QStringLiteral("Legend")).get(QStringLiteral("LegendEntries"));
    if (vb::toLong(entries.get(QStringLiteral("Count"))) != item.legendEntries)
        g.append(1, QStringLiteral("El origen de datos del gráfico no es correcto. "));
    if (!vb::isTrue(chart.get(QStringLiteral("HasTitle")))) return g.append(1, QStringLiteral("El gráfico no contiene un título. "));
    const QString title = vb::toText(chart.get(QStringLiteral("ChartTitle")).get(QStringLiteral("Text")));
    if (vb::ucase(title) != vb::ucase(item.title)) g.append(1, QStringLiteral("El título del gráfico (") + title + item.wrongTitleEnd);
}

SheetBranches chartSheetItems() {
    SheetBranches branches;
    for (const ChartSheetItem& item : chartSheetItemData())
        branches[item.id] = [&item](SheetGrading& g) { gradeChartSheetItem(g, item); };
    return branches;
}

}  // namespace spreadsheet
