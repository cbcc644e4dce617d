// Items 16 and 28: a chart of a given type on a new chart sheet with a given
// name and title, each graded from its own starting workbook.
#include "DrawingCases.h"

#include "spreadsheet/ChartSheetItems.h"

namespace {

using spreadsheet_test::ItemCase;
using vb::Variant;

// The data each item's instruction names, and a part of it.
struct ItemData {
    // The item id that spreadsheet::chartSheetItemData() is searched for.
    int id;
    // The block the instruction charts, in A1 text.
    const char* data;
    // A shorter block from the same top-left cell, used for the wrong-source case.
    const char* fewerRows;
    QString sheetName;  // as the instruction writes it
};

class ChartSheetItemsTest : public spreadsheet_test::DrawingCaseTest {
protected:
    // A chart sheet made from a block of the data sheet, as Insert does.
    Variant newChartSheet(const char* block, int type) {
        // The block is selected first, so Charts.Add draws its new chart sheet from it.
        range(QString::fromLatin1(block)).call(QStringLiteral("Select"));
        app().get(QStringLiteral("Charts")).call(QStringLiteral("Add"));
        // The new chart sheet becomes the active chart, which is how it is reached to set its
        // type.
        const Variant chart = app().get(QStringLiteral("ActiveChart"));
        chart.put(QStringLiteral("ChartType"), type);
        return chart;
    }
    static void entitle(const Variant& chart, const QString& title) {
        // The title is switched on before its text is put on ChartTitle.
        chart.put(QStringLiteral("HasTitle"), true);
        chart.get(QStringLiteral("ChartTitle")).put(QStringLiteral("Text"), title);
    }
};

TEST_F(ChartSheetItemsTest, TheRightChartAndEveryFaultTheBranchNames) {
    const ItemData data[] = {{16, "A3:B12", "A3:B8", QStringLiteral("Gráfico circular")},
                             {28, "A3:B19", "A3:B10", QStringLiteral("Objetivo")}};
    for (const ItemData& d : data) {
        SCOPED_TRACE(d.id);
        const spreadsheet::ChartSheetItem* item = nullptr;
        // A linear search; if an id appeared twice the last match would win, and the assertion
        // stops the test when none matches.
        for (const auto& i : spreadsheet::chartSheetItemData())
            if (i.id == d.id) item = &i;
        ASSERT_NE(item, nullptr);
        // Builds the chart the instruction asks for: the item's type and title, and the sheet name
        // as the instruction writes it.
        auto right = [&, item](const char* block) {
            const Variant chart = newChartSheet(block, item->chartType);
            chart.put(QStringLiteral("Name"), d.sheetName);
            entitle(chart, item->title);
            return chart;
        };
        // Trimmed so that remarks can be joined by single spaces, as the flat-pie and two-sheet
        // cases join them.
        const QString wrongType = item->wrongTypeText.trimmed();
        const QString wrongSource = QStringLiteral("El origen de datos del gráfico no es correcto.");
        const QString noTitle = QStringLiteral("El gráfico no contiene un título.");
        check(d.id, {
            {"the chart the instruction asks for", [&] { right(d.data); }, {QString()}},
            {"the sheet's name in capitals, the title in small letters", [&] {
                 const Variant chart = right(d.data);
                 // The empty remark shows that the sheet name and the title are both matched
                 // without regard to case.
                 chart.put(QStringLiteral("Name"), d.sheetName.toUpper());
                 chart.get(QStringLiteral("ChartTitle")).put(QStringLiteral("Text"), item->title.toLower());
             }, {QString()}},
            {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
            {"a chart embedded in the data sheet", [&] {
                 range(QString::fromLatin1(d.data)).call(QStringLiteral("Select"));
                 // AddChart embeds the chart in the data sheet's shapes instead of creating a
                 // chart sheet.
                 shapes().call(QStringLiteral("AddChart"), item->chartType);
             }, {QStringLiteral("Agregó el gráfico pero no en una hoja nueva.")}},
            // Made in the data sheet, then moved to a sheet of its own.
            {"an embedded chart moved to a new chart sheet", [&] {
                 range(QString::fromLatin1(d.data)).call(QStringLiteral("Select"));
                 const Variant shape = shapes().call(QStringLiteral("AddChart"), item->chartType);
                 // Location with a name moves the embedded chart to a new chart sheet of that name
                 // and returns the moved chart, which is then given its title.
                 entitle(shape.get(QStringLiteral("Chart")).call(QStringLiteral("Location"), 1, d.sheetName), item->title);
             }, {QString()}},
            {"an embedded chart moved to a new chart sheet, named afterwards", [&] {
                 range(QString::fromLatin1(d.data)).call(QStringLiteral("Select"));
                 shapes().call(QStringLiteral("AddChart"), item->chartType).call(QStringLiteral("Select"));
                 // Location without a name moves the chart to a chart sheet with a default name,
                 // so it is fetched again as the active chart before it is named.
                 app().get(QStringLiteral("ActiveChart")).call(QStringLiteral("Location"), 1);
                 const Variant chart = app().get(QStringLiteral("ActiveChart"));
                 chart.put(QStringLiteral("Name"), d.sheetName);
                 entitle(chart, item->title);
             }, {QString()}},
            {"a new chart sheet left with its default name", [&] { newChartSheet(d.data, item->chartType); },
             {item->missingSheetText.trimmed()}},
            {"a flat pie without a title", [&] {
                 // Named right but built with type 5 and never given a title, so two remarks are
                 // expected.
                 newChartSheet(d.data, 5).put(QStringLiteral("Name"), d.sheetName);
             }, {wrongType + QStringLiteral(" ") + noTitle}},
            {"the chart of fewer rows", [&] { right(d.fewerRows); }, {wrongSource}},
            {"another title", [&] {
                 // The right chart's title is overwritten, so the remark quotes the new title and
                 // ends with the item's own wrongTitleEnd text.
                 entitle(right(d.data), QStringLiteral("Ventas"));
             }, {QStringLiteral("El título del gráfico (Ventas") + item->wrongTitleEnd}},
            {"the name given to a worksheet, no chart sheet", [&] {
                 // A worksheet takes the name and no chart sheet exists at all.
                 app().get(QStringLiteral("Sheets")).call(QStringLiteral("Add"));
                 sheet().put(QStringLiteral("Name"), d.sheetName);
             }, {QStringLiteral("No existe un gráfico en este libro.")}},
            {"two chart sheets: the first is inspected, whatever its name", [&] {
                 // This first chart sheet keeps its default name and has no title; the first
                 // worksheet is then reselected so that right() selects its block on the data
                 // sheet.
                 newChartSheet(d.data, 51);
                 app().get(QStringLiteral("Worksheets"), 1).call(QStringLiteral("Select"));
                 right(d.data);
             }, {wrongType + QStringLiteral(" ") + wrongSource + QStringLiteral(" ") + noTitle}},
            {"a chart without a legend: no row", [&] { right(d.data).put(QStringLiteral("HasLegend"), false); }, {}, 1004},
        });
    }
}

}  // namespace
