/*
 * Exercises chart sheets and embedded charts built through the automation interface on a small
 * data sheet: their default series, titles and legends, series values and points, axes, moving a
 * chart between a worksheet and a sheet of its own, and saving and reopening. Each test gets a
 * fresh fixture whose constructor opens a workbook described by the kData text. Everything is
 * driven through late-bound get, put and call on Variant objects. Failures are checked as the VB
 * error number that vb::errorNumberOf reports for the failing call. Charts take their source from
 * the current selection, so the tests select Datos and a range before adding one.
 */
#include "ExcelFixture.h"

#include <functional>

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// Years as numbers in the first column (no labels), two series of numbers.
const char* kData = R"(
sheet Datos
A1 = Año
B1 = Autos
C1 = Camiones
A2 = 1997
A3 = 1998
A4 = 1999
A5 = 2000
A6 = 2001
B2 = 10
B3 = 20
B4 = 30
B5 = 40
B6 = 50
C2:C6 = 5
format B2:B6 numberFormat="#,##0.00"
E1 = Ene
F1 = Feb
G1 = Mar
E2 = 1
F2 = 2
G2 = 3
)";

class ChartsTest : public ExcelTest {
protected:
    // Every test starts from the same workbook with Datos as the active sheet, and app is the
    // handle that all helpers and test bodies go through.
    ChartsTest() { app = openBook(QStringLiteral("C:\\g.xlsx"), QString::fromUtf8(kData)); }
    // The values of a one-dimensional array from 1 (what Values and
    // XValues give) as texts joined by blanks.
    static QString joined(const Variant& list) {
        // Each check is recorded as a test failure rather than aborting, so a caller still gets a
        // string to compare.
        EXPECT_TRUE(vb::IsArray(list));
        // Returning early keeps array() from being called on a value that is not an array.
        if (!vb::IsArray(list)) return {};
        EXPECT_EQ(list.array().dimensions(), 1);
        EXPECT_EQ(vb::LBound(list), 1);
        QStringList out;
        // Elements are taken in their stored order, so a list read from cells comes out in cell
        // order.
        for (const Variant& v : list.array().elements()) out << vb::toText(v);
        return out.join(u' ');
    }
    // Datos is selected first so that Range names Datos cells even when an earlier chart sheet is
    // still the active sheet.
    Variant newChartSheet(const char* selection) {
        app.get("Worksheets", "Datos").call("Select");
        app.call("Range", selection).call("Select");
        app.get("Charts").call("Add");
        // Charts.Add makes the new chart active, so ActiveChart is the chart just made.
        return app.get("ActiveChart");
    }
    Variant app;
};

TEST_F(ChartsTest, ANewChartSheetShowsTheSelectedDataWithItsDefaults) {
    Variant chart = newChartSheet("A1:C6");
    // Chart sheets take the next free localized name, so a second one becomes Gráfico2.
    EXPECT_EQ(chart.get("Name").string(), QStringLiteral("Gráfico1"));
    EXPECT_EQ(vb::toLong(app.get("Charts").get("Count")), 1);
    EXPECT_EQ(vb::toLong(chart.get("ChartType")), 51);
    EXPECT_EQ(vb::toLong(chart.get("ChartStyle")), 2);
    EXPECT_FALSE(vb::toBool(chart.get("HasTitle")));
    EXPECT_TRUE(vb::toBool(chart.get("HasLegend")));
    // The numeric year column is a series of its own, as the application makes it.
    Variant series = chart.get("SeriesCollection");
    ASSERT_EQ(vb::toLong(series.get("Count")), 3);
    EXPECT_EQ(series.get("Item", 1).get("Name").string(), QStringLiteral("Año"));
    EXPECT_EQ(joined(series.get("Item", 2).get("Values")), QStringLiteral("10 20 30 40 50"));
    // Because the year column is used as a series, no column is left for categories, and they
    // default to the point numbers 1 to 5.
    EXPECT_EQ(joined(series.get("Item", 2).get("XValues")), QStringLiteral("1 2 3 4 5"));
    EXPECT_EQ(vb::toLong(chart.get("Legend").get("LegendEntries").get("Count")), 3);
    // A cell inside the data selects its whole region.
    Variant again = newChartSheet("B3");
    EXPECT_EQ(vb::toLong(again.get("SeriesCollection").get("Count")), 3);
    EXPECT_EQ(again.get("Name").string(), QStringLiteral("Gráfico2"));
}

TEST_F(ChartsTest, OneFilledCellSelectedGivesTheChartItsWholeRegion) {
    // A chart sheet and an embedded chart made with one non-empty cell
    // selected take the block of data around it as their source.
    const struct {
        const char* how;
        const char* selected;
        int series;
        const char* lastValues;
        const char* categories;
    } cases[] = {
        {"Charts.Add", "B3", 3, "5 5 5 5 5", "1 2 3 4 5"},
        {"Charts.Add", "F2", 1, "1 2 3", "Ene Feb Mar"},
        {"Shapes.AddChart", "C6", 3, "5 5 5 5 5", "1 2 3 4 5"},
        {"Shapes.AddChart", "E1", 1, "1 2 3", "Ene Feb Mar"},
    };
    for (const auto& c : cases) {
        // Each case's method and cell are attached to any failure message inside the loop.
        SCOPED_TRACE(std::string(c.how) + " " + c.selected);
        app.get("Worksheets", "Datos").call("Select");
        app.call("Range", c.selected).call("Select");
        Variant chart;
        if (std::string(c.how) == "Charts.Add") {
            app.get("Charts").call("Add");
            chart = app.get("ActiveChart");
        } else {
            chart = app.get("ActiveSheet").get("Shapes").call("AddChart").get("Chart");
        }
        const Variant series = chart.get("SeriesCollection");
        ASSERT_EQ(vb::toLong(series.get("Count")), c.series);
        EXPECT_EQ(joined(series.get("Item", c.series).get("Values")), QString::fromLatin1(c.lastValues));
        EXPECT_EQ(joined(series.get("Item", c.series).get("XValues")), QString::fromLatin1(c.categories));
    }
}

TEST_F(ChartsTest, TitleAndLegendExistOnlyWhenTheChartHasThem) {
    Variant chart = newChartSheet("A1:B6");
    // Before HasTitle is set, ChartTitle does not exist and reading it fails with 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { chart.get("ChartTitle").get("Text"); }), 1004);
    chart.put("HasTitle", true);
    // A title switched on for a chart with several series gets the default localized text.
    EXPECT_EQ(chart.get("ChartTitle").get("Text").string(), QStringLiteral("Título del gráfico"));
    // Caption reads back the same text that was put through Text.
    chart.get("ChartTitle").put("Text", "% Automóviles");
    EXPECT_EQ(chart.get("ChartTitle").get("Caption").string(), QStringLiteral("% Automóviles"));
    chart.put("HasLegend", false);
    // With the legend off, reaching its entries fails in the same way as a missing title.
    EXPECT_EQ(vb::errorNumberOf([&] { chart.get("Legend").get("LegendEntries").get("Count"); }), 1004);
    chart.put("HasLegend", true);
    chart.get("ChartTitle").call("Delete");
    // Deleting the title object turns HasTitle off again.
    EXPECT_FALSE(vb::toBool(chart.get("HasTitle")));
    // A title switched on for a lone series reads its name.
    Variant single = newChartSheet("B1:B6");
    single.put("HasTitle", true);
    EXPECT_EQ(single.get("ChartTitle").get("Text").string(), QStringLiteral("Autos"));
    // Style 49 and type 12345 are refused with 1004, while style 32 below is accepted.
    EXPECT_EQ(vb::errorNumberOf([&] { single.put("ChartStyle", 49); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { single.put("ChartType", 12345); }), 1004);
    single.put("ChartStyle", 32);
    EXPECT_EQ(vb::toLong(single.get("ChartStyle")), 32);
}

TEST_F(ChartsTest, LegendEntriesCountPointsOfAPieAndSeriesOfOtherTypes) {
    Variant chart = newChartSheet("A1:C6");
    const struct {
        int type;
        int entries;
    } cases[] = {{51, 3}, {4, 3}, {57, 3}, {5, 5}, {-4102, 5}, {80, 5}, {-4120, 5}};
    for (const auto& c : cases) {
        // The same chart is switched through each type, so every case starts from the previous
        // case's type.
        chart.put("ChartType", c.type);
        EXPECT_EQ(vb::toLong(chart.get("Legend").get("LegendEntries").get("Count")), c.entries) << c.type;
    }
    // Rows as series: one per row of data.
    chart.call("SetSourceData", app.get("Worksheets", "Datos").call("Range", "E1:G2"), arg(QStringLiteral("PlotBy"), 1));
    // The type is set back because the loop leaves the chart at its last type.
    chart.put("ChartType", 51);
    EXPECT_EQ(vb::toLong(chart.get("SeriesCollection").get("Count")), 1);
    EXPECT_EQ(joined(chart.get("SeriesCollection", 1).get("XValues")), QStringLiteral("Ene Feb Mar"));
}

TEST_F(ChartsTest, SeriesValuesCategoriesAndPulledOutSlices) {
    Variant chart = newChartSheet("B1:B6");
    chart.put("ChartType", 5);
    Variant s = chart.get("SeriesCollection", 1);
    // With one column as the source, the categories default to the point numbers.
    EXPECT_EQ(joined(s.get("XValues")), QStringLiteral("1 2 3 4 5"));
    // Categories can come from a range, a formula with an array literal, a reference formula, or a
    // VB array, and each assignment replaces the previous categories.
    s.put("XValues", app.get("Worksheets", "Datos").call("Range", "A2:A6"));
    EXPECT_EQ(joined(s.get("XValues")), QStringLiteral("1997 1998 1999 2000 2001"));
    s.put("XValues", "={\"a\",\"b\"}");
    EXPECT_EQ(joined(s.get("XValues")), QStringLiteral("a b"));
    s.put("XValues", "=Datos!$E$1:$G$1");
    EXPECT_EQ(joined(s.get("XValues")), QStringLiteral("Ene Feb Mar"));
    s.put("XValues", vb::Array({Variant("x"), Variant("y")}));
    EXPECT_EQ(joined(s.get("XValues")), QStringLiteral("x y"));
    // An array read from cells, two-dimensional, is taken row by row.
    s.put("XValues", app.get("Worksheets", "Datos").call("Range", "E1:G1").get("Value"));
    EXPECT_EQ(joined(s.get("XValues")), QStringLiteral("Ene Feb Mar"));
    // The upper bound of 3 shows the two-dimensional cell array was flattened to a one-dimensional
    // array from 1.
    EXPECT_EQ(vb::UBound(s.get("XValues")), 3);
    // A reference to a sheet that does not exist is refused with 1004.
    EXPECT_EQ(vb::errorNumberOf([&] { s.put("XValues", "=Nada!A1:A3"); }), 1004);
    // Values follow their cells.
    app.get("Worksheets", "Datos").call("Range", "B2").put("Value", 11);
    // The series reads its cells again, so changing B2 to 11 changes the first value.
    EXPECT_EQ(joined(s.get("Values")), QStringLiteral("11 20 30 40 50"));
    EXPECT_EQ(vb::toLong(s.get("Points").get("Count")), 5);
    EXPECT_EQ(vb::toLong(s.call("Points", 1).get("Explosion")), 0);
    s.call("Points", 1).put("Explosion", 25);
    EXPECT_EQ(vb::toLong(s.call("Points", 1).get("Explosion")), 25);
    EXPECT_EQ(vb::toLong(s.call("Points", 2).get("Explosion")), 0);
    // There are five points, so asking for point 6 is refused.
    EXPECT_EQ(vb::errorNumberOf([&] { s.call("Points", 6); }), 1004);
    EXPECT_EQ(vb::errorNumberOf([&] { s.call("Points", 1).put("Explosion", -1); }), 1004);
    // The chart has only one series, so index 2 fails with error 9.
    EXPECT_EQ(vb::errorNumberOf([&] { chart.call("SeriesCollection", 2); }), 9);
    // Setting Explosion on the series gives it to every point, so point 5 also reports 10.
    s.put("Explosion", 10);
    EXPECT_EQ(vb::toLong(s.call("Points", 5).get("Explosion")), 10);
}

TEST_F(ChartsTest, AxesReverseTheCategoriesAndFormatTheValues) {
    Variant chart = newChartSheet("A1:B6");
    // Axis 1 is used as the category axis and axis 2 as the value axis.
    Variant category = chart.call("Axes", 1), value = chart.call("Axes", 2);
    EXPECT_FALSE(vb::toBool(category.get("ReversePlotOrder")));
    // The value axis shows the number format of its cells until it has its own.
    EXPECT_EQ(value.get("TickLabels").get("NumberFormat").string(), QStringLiteral("General"));
    // With the year column dropped, the only data cells are B2:B6, which carry the #,##0.00
    // format.
    chart.call("SetSourceData", app.get("Worksheets", "Datos").call("Range", "B1:B6"));
    EXPECT_EQ(value.get("TickLabels").get("NumberFormat").string(), QStringLiteral("#,##0.00"));
    EXPECT_TRUE(vb::toBool(value.get("TickLabels").get("NumberFormatLinked")));
    value.get("TickLabels").put("NumberFormat", "#,##0");
    category.put("ReversePlotOrder", true);
    // Axes are fetched again to show that the changes are stored on the chart and not only in the
    // earlier handles.
    EXPECT_EQ(chart.call("Axes", 2).get("TickLabels").get("NumberFormat").string(), QStringLiteral("#,##0"));
    EXPECT_TRUE(vb::toBool(chart.call("Axes", 1).get("ReversePlotOrder")));
    // Setting a format of its own unlinks the axis from its source cells.
    EXPECT_FALSE(vb::toBool(value.get("TickLabels").get("NumberFormatLinked")));
    // A pie has no axes; there are two kinds of axis.
    for (const Variant& axis : {Variant(3), Variant(0)}) EXPECT_EQ(vb::errorNumberOf([&] { chart.call("Axes", axis); }), 1004);
    chart.put("ChartType", 5);
    // After switching to type 5 even axis 1 is refused, since that type has no axes.
    EXPECT_EQ(vb::errorNumberOf([&] { chart.call("Axes", 1); }), 1004);
}

TEST_F(ChartsTest, EmbeddedChartsAreShapesOfTheirSheetAndNoChartSheets) {
    app.call("Range", "A1:B6").call("Select");
    Variant shape = app.get("ActiveSheet").get("Shapes").call("AddChart", 5, 300, 10, 200, 150);
    Variant sheet = app.get("ActiveSheet");
    EXPECT_EQ(vb::toLong(sheet.get("ChartObjects").get("Count")), 1);
    EXPECT_EQ(vb::toLong(sheet.get("Shapes").get("Count")), 1);
    // An embedded chart adds a shape and a chart object to the sheet but is not counted among the
    // chart sheets.
    EXPECT_EQ(vb::toLong(app.get("Charts").get("Count")), 0);
    EXPECT_EQ(vb::toLong(shape.get("Type")), 3);
    // HasChart is the VB true value, -1.
    EXPECT_EQ(vb::toLong(shape.get("HasChart")), -1);
    EXPECT_EQ(vb::toLong(shape.get("AutoShapeType")), -2);
    EXPECT_EQ(shape.get("Name").string(), QStringLiteral("Chart 1"));
    Variant chart = sheet.call("ChartObjects", 1).get("Chart");
    EXPECT_EQ(vb::toLong(chart.get("ChartType")), 5);
    // Type 5 counts points in the legend, so the five rows of A2:B6 give five entries.
    EXPECT_EQ(vb::toLong(chart.get("Legend").get("LegendEntries").get("Count")), 5);
    // The Parent of an embedded chart is its chart object, which has the shape's name.
    EXPECT_EQ(chart.get("Parent").get("Name").string(), QStringLiteral("Chart 1"));
    // Selected, it is the active chart; a cell selected, there is none.
    EXPECT_TRUE(app.get("ActiveChart").isNothing());
    shape.call("Select");
    EXPECT_EQ(vb::toLong(app.get("ActiveChart").get("ChartType")), 5);
    app.get("ActiveChart").put("ChartType", 4);
    // ActiveChart and the chart taken from ChartObjects are the same chart, so a change through
    // one is seen through the other.
    EXPECT_EQ(vb::toLong(chart.get("ChartType")), 4);
    app.call("Range", "A1").call("Select");
    EXPECT_TRUE(app.get("ActiveWorkbook").get("ActiveChart").isNothing());
    // An empty chart object, then deleting through the collection.
    Variant empty = sheet.get("ChartObjects").call("Add", 0, 0, 100, 100);
    EXPECT_EQ(vb::toLong(empty.get("Chart").get("SeriesCollection").get("Count")), 0);
    // An error number of 0 means reading the legend of an empty chart succeeds even though it has
    // no series.
    EXPECT_EQ(vb::errorNumberOf([&] { empty.get("Chart").get("Legend").get("LegendEntries").get("Count"); }), 0);
    EXPECT_EQ(vb::toLong(empty.get("Index")), 2);
    // Only two chart objects exist, so item 3 fails with error 9.
    EXPECT_EQ(vb::errorNumberOf([&] { sheet.get("ChartObjects").get("Item", 3); }), 9);
    // Delete on the collection removes every chart object and its shape.
    sheet.get("ChartObjects").call("Delete");
    EXPECT_EQ(vb::toLong(sheet.get("Shapes").get("Count")), 0);
    // The chart that was deleted can no longer be used through the handle kept earlier.
    EXPECT_NE(vb::errorNumberOf([&] { chart.get("ChartType"); }), 0);
}

TEST_F(ChartsTest, LocationMovesAChartToASheetOfItsOwnAndBack) {
    app.call("Range", "A1:B6").call("Select");
    Variant chart = app.get("ActiveSheet").get("Shapes").call("AddChart", 5, 300, 10, 200, 150).get("Chart");
    chart.put("ChartStyle", 32);
    // To a new chart sheet, before the sheet it was on.
    Variant moved = chart.call("Location", 1, "Ventas");
    EXPECT_EQ(vb::toLong(app.get("Charts").get("Count")), 1);
    // The new chart sheet is placed before Datos, so it is the first sheet.
    EXPECT_EQ(app.get("Sheets", 1).get("Name").string(), QStringLiteral("Ventas"));
    EXPECT_EQ(app.get("ActiveSheet").get("Name").string(), QStringLiteral("Ventas"));
    EXPECT_EQ(vb::toLong(app.get("ActiveChart").get("ChartType")), 5);
    // The style set while embedded survives the move.
    EXPECT_EQ(vb::toLong(moved.get("ChartStyle")), 32);
    EXPECT_EQ(joined(moved.get("SeriesCollection", 2).get("Values")), QStringLiteral("10 20 30 40 50"));
    // The move removes both the shape and the chart object from Datos.
    EXPECT_EQ(vb::toLong(app.get("Worksheets", "Datos").get("Shapes").get("Count")), 0);
    EXPECT_EQ(vb::toLong(app.get("Worksheets", "Datos").get("ChartObjects").get("Count")), 0);
    // Back into a worksheet, named arguments: selected there, the chart sheet gone.
    moved = app.get("Charts", 1).call("Location", arg("Where", 2), arg("Name", "datos"));
    EXPECT_EQ(vb::toLong(app.get("Charts").get("Count")), 0);
    // Moving back removes the chart sheet, leaving Datos as the only sheet.
    EXPECT_EQ(vb::toLong(app.get("Sheets").get("Count")), 1);
    EXPECT_EQ(vb::toLong(app.get("Worksheets", "Datos").get("ChartObjects").get("Count")), 1);
    EXPECT_EQ(vb::toLong(app.get("ActiveChart").get("ChartStyle")), 32);
    EXPECT_EQ(vb::toLong(moved.get("ChartType")), 5);
    // A chart sheet with the next free name, kept in the file.
    moved.call("Location", 1);
    // Without a name, the chart sheet takes the first free localized name, Gráfico1.
    EXPECT_EQ(app.get("Charts", 1).get("Name").string(), QStringLiteral("Gráfico1"));
    app.get("ActiveWorkbook").call("SaveAs", "C:\\g3.xlsx", 51);
    app.get("ActiveWorkbook").call("Close");
    app.get("Workbooks").call("Open", "C:\\g3.xlsx");
    EXPECT_EQ(vb::toLong(app.get("Charts", "Gráfico1").get("ChartType")), 5);
    // What cannot be done is refused, and the chart stays where it was.
    const Variant sheetChart = app.get("Charts", 1);
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { sheetChart.call("Location", 2, "Hoja9"); },
             [&] { sheetChart.call("Location", 2); },
             [&] { sheetChart.call("Location", 2, "Gráfico1"); },
             [&] { sheetChart.call("Location", 7, "Datos"); },
         })
        EXPECT_EQ(vb::errorNumberOf(call), vb::kApplicationDefined);
    app.get("Worksheets", "Datos").call("Select");
    app.call("Range", "A1:B6").call("Select");
    const Variant embedded = app.get("ActiveSheet").get("Shapes").call("AddChart").get("Chart");
    // A new chart sheet cannot take the name of an existing one, and after the refusal both charts
    // stay where they were.
    EXPECT_EQ(vb::errorNumberOf([&] { embedded.call("Location", 1, "Gráfico1"); }), vb::kApplicationDefined);
    EXPECT_EQ(vb::toLong(app.get("Charts").get("Count")), 1);
    EXPECT_EQ(vb::toLong(app.get("Worksheets", "Datos").get("ChartObjects").get("Count")), 1);
}

TEST_F(ChartsTest, ChartsAreSavedReopenedAndWrittenAsText) {
    Variant chart = newChartSheet("B1:B6");
    chart.put("Name", "DRAMA");
    chart.put("ChartType", 5);
    chart.put("ChartStyle", 32);
    chart.put("HasTitle", true);
    chart.get("ChartTitle").put("Text", "Ventas");
    chart.get("SeriesCollection", 1).put("XValues", app.get("Worksheets", "Datos").call("Range", "A2:A6"));
    chart.get("SeriesCollection", 1).call("Points", 3).put("Explosion", 30);
    app.get("Worksheets", "Datos").call("Select");
    app.call("Range", "A1:C6").call("Select");
    Variant embedded = app.get("ActiveSheet").get("Shapes").call("AddChart").get("Chart");
    embedded.call("Axes", 1).put("ReversePlotOrder", true);
    embedded.call("Axes", 2).get("TickLabels").put("NumberFormat", "0");
    embedded.put("HasLegend", false);
    app.get("ActiveWorkbook").call("SaveAs", "C:\\g2.xlsx", 51);
    app.get("ActiveWorkbook").call("Close");
    app.get("Workbooks").call("Open", "C:\\g2.xlsx");

    // Chart sheet names are matched without regard to case, so "drama" finds DRAMA.
    chart = app.get("Charts", "drama");
    EXPECT_EQ(vb::toLong(chart.get("ChartType")), 5);
    EXPECT_EQ(vb::toLong(chart.get("ChartStyle")), 32);
    EXPECT_EQ(chart.get("ChartTitle").get("Text").string(), QStringLiteral("Ventas"));
    EXPECT_EQ(joined(chart.get("SeriesCollection", 1).get("XValues")), QStringLiteral("1997 1998 1999 2000 2001"));
    EXPECT_EQ(vb::toLong(chart.get("SeriesCollection", 1).call("Points", 3).get("Explosion")), 30);
    embedded = app.get("Worksheets", "Datos").call("ChartObjects", 1).get("Chart");
    EXPECT_TRUE(vb::toBool(embedded.call("Axes", 1).get("ReversePlotOrder")));
    EXPECT_EQ(embedded.call("Axes", 2).get("TickLabels").get("NumberFormat").string(), QStringLiteral("0"));
    EXPECT_FALSE(vb::toBool(embedded.get("HasLegend")));
    // The embedded chart was made from A1:C6 and keeps its three series after reopening.
    EXPECT_EQ(vb::toLong(embedded.get("SeriesCollection").get("Count")), 3);

    // A second workbook is described with a chart sheet ahead of kData and an embedded chart after
    // it, so the chart lines can name Datos before that sheet's own lines appear.
    Variant other = openBook(QStringLiteral("C:\\t.xls"), QString::fromUtf8(R"(
chart Gráfico1 type=57 style=1 title="Objetivos Alcanzados" source=Datos!B1:B6
series name=Extra values={1,2} categories={"x","y"} explode=2:15
axis category reverse=true
axis value numberFormat="#,##0.00"
)") + QString::fromUtf8(kData) + QStringLiteral("chartobject name=\"Mi gráfico\" at=E5 type=4 legend=false source=Datos!E1:G2 plotBy=rows\n"));
    Variant g = other.get("Charts", 1);
    EXPECT_EQ(vb::toLong(g.get("ChartType")), 57);
    EXPECT_EQ(vb::toLong(g.get("ChartStyle")), 1);
    EXPECT_EQ(g.get("ChartTitle").get("Text").string(), QStringLiteral("Objetivos Alcanzados"));
    // The Extra series line adds a second series to the one taken from source.
    ASSERT_EQ(vb::toLong(g.get("SeriesCollection").get("Count")), 2);
    EXPECT_EQ(g.get("SeriesCollection", 1).get("Name").string(), QStringLiteral("Autos"));
    // explode=2:15 gives point 2 of Extra an explosion of 15, and series can be found by name.
    EXPECT_EQ(vb::toLong(g.get("SeriesCollection", "Extra").call("Points", 2).get("Explosion")), 15);
    EXPECT_TRUE(vb::toBool(g.call("Axes", 1).get("ReversePlotOrder")));
    EXPECT_EQ(g.call("Axes", 2).get("TickLabels").get("NumberFormat").string(), QStringLiteral("#,##0.00"));
    // Chart object names are also matched without regard to case.
    Variant o = other.get("Worksheets", "Datos").call("ChartObjects", "mi gráfico");
    EXPECT_EQ(vb::toLong(o.get("Chart").get("SeriesCollection").get("Count")), 1);
    // Placing the object at E5 gives it a Top of 60.
    EXPECT_EQ(vb::toDouble(o.get("Top")), 60);
    EXPECT_FALSE(vb::toBool(o.get("Chart").get("HasLegend")));
}

}  // namespace
