// Items 16 and 28: a chart on a chart sheet of its own. The sheet is sought
// by name; the first chart sheet of the workbook, whatever its name, is the
// one inspected.
#include "spreadsheet/ChartSheetItems.h"

#include "spreadsheet/GradingReads.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

// The rows live in a function static for the whole program. chartSheetItems keeps references to
// them inside its lambdas, so the vector must stay unchanged once built.
const std::vector<ChartSheetItem>& chartSheetItemData() {
    static const std::vector<ChartSheetItem> data = {
        {.id = 16,
         .sheetName = "gráfico circular",
         .chartType = -4102,
         .legendEntries = 9,
         .title = "% Automóviles",
         .wrongTypeText = "El tipo de gráfico agregado no es circular 3D. ",
         .wrongTitleText = "El título del gráfico (%1) no es el que se solicitó",
         .wrongTitleEnd = ") no es el que se solicitó",
         .missingSheetText = "No existe una hoja con el nombre Gráfico circular. "},
        {.id = 28,
         .sheetName = "Objetivo",
         .chartType = 80,
         .legendEntries = 16,
         .title = "Objetivos Alcanzados",
         .wrongTypeText = "El tipo de gráfico agregado no es Anillos Seccionados. ",
         .wrongTitleText = "El título del gráfico (%1) no es el que se solicitó.",
         .wrongTitleEnd = ") no es el que se solicitó.",
         .missingSheetText = "No existe una hoja con el nombre Objetivo. "},
    };
    return data;
}

void gradeChartSheetItem(SheetGrading& g, const ChartSheetItem& item) {
    // The name is put in capitals before the lookup, so "gráfico circular" is sought as "GRÁFICO
    // CIRCULAR".
    if (!hasSheetNamed(g, vb::ucase(item.sheetName))) {
        // No sheet was added: a chart made on the data sheet, or nothing.
        if (vb::toLong(g.app().get("Sheets").get("Count")) < 2) {
            if (vb::toLong(g.activeSheet().get("ChartObjects").get("Count")) > 0)
                return g.fail(1, "Agregó el gráfico pero no en una hoja nueva. ");
            return g.notSolved();
        }
        // There are two or more sheets but none has the asked name, so the item's own
        // missing-sheet text is given.
        return g.fail(1, item.missingSheetText);
    }
    const Variant charts = g.app().get("Charts");
    if (!(vb::toLong(charts.get("Count")) > 0)) return g.fail(1, "No existe un gráfico en este libro. ");
    // The first chart sheet is inspected, whatever its name, even if the sheet with the asked name
    // is another one.
    charts.get("Item", 1).call("Select");
    // The sub-item is marked right before the checks. Each check that fails appends its text to
    // sub-item 1, so type, data and title texts can pile up.
    g.pass();
    const Variant chart = g.app().get("ActiveChart");
    if (vb::notEquals(chart.get("ChartType"), item.chartType)) g.append(1, item.wrongTypeText);
    const Variant entries = chart.get("Legend").get("LegendEntries");
    if (vb::notEquals(entries.get("Count"), item.legendEntries)) g.append(1, "El origen de datos del gráfico no es correcto. ");
    // Without a title the function returns here, so no title text is compared.
    if (!vb::isTrue(chart.get("HasTitle"))) return g.append(1, "El gráfico no contiene un título. ");
    const QString title = vb::toText(chart.get("ChartTitle").get("Text"));
    // Compared in capitals, so "objetivos alcanzados" matches "Objetivos Alcanzados". The title as
    // read fills %1.
    if (vb::ucase(title) != vb::ucase(item.title)) g.append(1, item.wrongTitleText, title);
}

SheetBranches chartSheetItems() {
    SheetBranches branches;
    for (const ChartSheetItem& item : chartSheetItemData())
        branches[item.id] = [&item](SheetGrading& g) { gradeChartSheetItem(g, item); };
    return branches;
}

}  // namespace spreadsheet
