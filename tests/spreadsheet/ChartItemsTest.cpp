// Items 60, 78 and 79: the chart sheets of the candidate's workbook, each item
// graded from its own starting workbook.
#include "DrawingCases.h"

#include "spreadsheet/ChartItems.h"

namespace {

using spreadsheet_test::ItemCase;
using vb::Variant;

// The remark for an untouched workbook; each case here expects a single remark.
const QString kNotSolved = QStringLiteral("Reactivo NO resuelto");
// The name of the data sheet that item 78's labels come from.
const QString kStatistics = QStringLiteral("Estadisticas de vehículos");

class ChartItemsTest : public spreadsheet_test::DrawingCaseTest {
protected:
    // Charts is indexed by position or by name; without an argument every helper works on the
    // first chart sheet, whatever its name.
    Variant chart(const Variant& indexOrName = 1) const { return app().get(QStringLiteral("Charts"), indexOrName); }
    // The first series of the first chart sheet; item 78's labels and slices are set on it.
    Variant series() const { return chart().get(QStringLiteral("SeriesCollection"), 1); }
    Variant statistics(const QString& cells) const {
        return app().get(QStringLiteral("Worksheets"), kStatistics).get(QStringLiteral("Range"), cells);
    }
    // Points are numbered from 1, so point 1 is the first slice, 1997 in item 78.
    void explode(int point, int percent) { series().get(QStringLiteral("Points"), point).put(QStringLiteral("Explosion"), percent); }
    // Selects B4:B6 on the first worksheet before adding, so the workbook gains a second chart
    // sheet, which the graders answer by declining to grade.
    void addChartSheet() {
        app().get(QStringLiteral("Worksheets"), 1).call(QStringLiteral("Select"));
        range(QStringLiteral("B4:B6")).call(QStringLiteral("Select"));
        app().get(QStringLiteral("Charts")).call(QStringLiteral("Add"));
    }
    void axes(bool reversed, const QString& format) {
        // Axis 1 takes the reversal and axis 2 the tick-label format, matching item 79's remarks
        // about the category and value axes.
        chart().call(QStringLiteral("Axes"), 1).put(QStringLiteral("ReversePlotOrder"), reversed);
        chart().call(QStringLiteral("Axes"), 2).get(QStringLiteral("TickLabels")).put(QStringLiteral("NumberFormat"), format);
    }
};

TEST_F(ChartItemsTest, Item60AppliesStyle32ToDrama) {
    // Each action captures its style number by value, so it still holds it when check runs the
    // action later.
    auto style = [&](int s) { return [&, s] { chart(QStringLiteral("DRAMA")).put(QStringLiteral("ChartStyle"), s); }; };
    check(60, {
        {"style 32", style(32), {QString()}},
        {"the sheet renamed Drama and style 32", [&] {
             // After the rename the chart is reached by index, and the empty remark shows that the
             // name is matched without regard to case.
             chart(QStringLiteral("DRAMA")).put(QStringLiteral("Name"), QStringLiteral("Drama"));
             chart(1).put(QStringLiteral("ChartStyle"), 32);
         }, {QString()}},
        {"untouched, style 1", [] {}, {kNotSolved}},
        {"style 26", style(26), {QStringLiteral("Aplico el Estilo 26 al gráfico DRAMA en lugar de aplicar el Estilo 32.")}},
        {"another chart sheet added", [&] { addChartSheet(); },
         {QStringLiteral("Existen (2) gráficos en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa.")}},
        {"the chart sheet renamed", [&] { chart(1).put(QStringLiteral("Name"), QStringLiteral("Comedia")); },
         {QStringLiteral("El gráfico (COMEDIA) en el libro de trabajo actual no corresponde con el esperado denominado DRAMA, por lo tanto "
                         "este ejercicio no se evalúa.")}},
        {"the chart sheet deleted", [&] { chart(1).call(QStringLiteral("Delete")); },
         {QStringLiteral("No existe ningún gráfico en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa.")}},
    });
}

TEST_F(ChartItemsTest, Item78LabelsTheSlicesWithTheYearsAndPullsOut1997) {
    const QString flat = QStringLiteral("El sector 1997 no fué seccionado.");
    const QString noLabels = QStringLiteral("No asignó rótulos a la leyenda del gráfico. ");
    // The labels are taken from the five year cells of the data sheet, B6:B10.
    auto years = [&] { series().put(QStringLiteral("XValues"), statistics(QStringLiteral("B6:B10"))); };
    check(78, {
        {"the years as labels, 1997 pulled out", [&] {
             years();
             explode(1, 25);
         }, {QString()}},
        {"the years typed as texts", [&] {
             // Years typed as texts and a smaller 10 percent pull are both accepted.
             series().put(QStringLiteral("XValues"), vb::Array({QStringLiteral("1997"), QStringLiteral("1998"), QStringLiteral("1999"),
                                                                QStringLiteral("2000"), QStringLiteral("2001")}));
             explode(1, 10);
         }, {QString()}},
        {"untouched: no labels and no slice out", [] {}, {kNotSolved}},
        {"the years, 1997 in place", years, {flat}},
        {"the years, 1997 and 1999 pulled out", [&] {
             // Pulling out a second slice stops the grading at that slice, 1999, the third point.
             years();
             explode(1, 25);
             explode(3, 25);
         }, {QStringLiteral("El sector (1999) fué seccionado lo cual es incorrecto. Se suspendió el análisis.")}},
        {"no labels, 1997 pulled out", [&] { explode(1, 25); },
         {noLabels + QStringLiteral("El rótulo del sector 1 (1) no corresponde con el valor esperado (1997). Se suspendió el análisis.")}},
        // Labels that are not the years keep the item wrong, numbers or not.
        {"labels that are no years, 1997 pulled out", [&] {
             series().put(QStringLiteral("XValues"), vb::Array({QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres"),
                                                                QStringLiteral("Cuatro"), QStringLiteral("Cinco")}));
             explode(1, 25);
         }, {QStringLiteral("El rótulo del sector 1 (Uno) no corresponde con el valor esperado (1997). Se suspendió el análisis.")}},
        {"a column chart", [&] { chart().put(QStringLiteral("ChartType"), 51); }, {QStringLiteral("El tipo de la gráfica no es el original.")}},
        {"the data sheet renamed", [&] {
             years();
             explode(1, 25);
             // The answer is right, but renaming the data sheet afterwards makes the grader report
             // that sheet as missing.
             app().get(QStringLiteral("Worksheets"), kStatistics).put(QStringLiteral("Name"), QStringLiteral("Datos"));
         }, {QStringLiteral("No existe una hoja llamada Estadisticas de vehículos.")}},
        {"another chart sheet", [&] { addChartSheet(); },
         {QStringLiteral("Existen (2) gráficos en el libro actual, por lo tanto el ejercicio no se evalúa.")}},
    });
}

TEST_F(ChartItemsTest, Item78LeavesTheCategoriesBelowTheDataAndTheTableFilled) {
    // A single case run by hand, to inspect what grading leaves behind beyond its remark.
    open(78);
    series().put(QStringLiteral("XValues"), statistics(QStringLiteral("B6:B10")));
    explode(1, 25);
    // A right answer grades as 1.
    EXPECT_EQ(grade(), std::int16_t(1));
    EXPECT_EQ(app().get(QStringLiteral("ActiveSheet")).get(QStringLiteral("Name")).string(), kStatistics);
    // For i from 1 to 5 the expected year is 1996 + i, so i = 1 expects 1997 both in CondRubros[1]
    // and in cell A201 of the data sheet.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(items->tables().CondRubros[std::size_t(i)], QString::number(1996 + i));
        EXPECT_TRUE(vb::equals(statistics(QStringLiteral("A%1").arg(200 + i)).get(QStringLiteral("Value")), 1996 + i)) << i;
    }
    // The row after the fifth year stays empty, so exactly five years are written there.
    EXPECT_TRUE(statistics(QStringLiteral("A206")).get(QStringLiteral("Value")).isEmpty());
}

TEST_F(ChartItemsTest, Item79ReversesTheCategoriesAndDropsTheDecimals) {
    const QStringList& formats = spreadsheet::wholeNumberAxisFormats();
    // The size is checked first because a case below reads the ninth format with at(8).
    ASSERT_EQ(formats.size(), 14);
    const QString noWholeNumbers =
        QStringLiteral("No modificó el eje de valores para que los números se presenten con cero dígitos decimales.");
    const QString notReversed = QStringLiteral(
        "No modificó la escala del eje de categorías de manera que las categorías aparezcan en el orden inverso.");
    // Built as a vector so that one case per accepted format can be appended before check runs.
    std::vector<ItemCase> cases = {
        {"untouched", [] {}, {kNotSolved}},
        {"reversed, two decimals still", [&] { axes(true, QStringLiteral("#,##0.00")); }, {noWholeNumbers}},
        {"reversed, in 0.00", [&] { axes(true, QStringLiteral("0.00")); }, {noWholeNumbers}},
        {"whole numbers in 0 and not reversed", [&] { axes(false, QStringLiteral("0")); }, {kNotSolved}},
        {"the ninth format and not reversed", [&] { axes(false, formats.at(8)); }, {notReversed}},
        {"the chart sheet renamed", [&] { chart(1).put(QStringLiteral("Name"), QStringLiteral("Ventas por mes")); },
         {QStringLiteral("No existe la hoja de calculo Gráfico1 por lo tanto el ejercicio no se evalúa.")}},
        {"another chart sheet", [&] { addChartSheet(); },
         {QStringLiteral("Existen (2) gráficos en el libro de trabajo por lo que el ejecicio no se evalúa.")}},
        {"a pie, which has no axes: no row", [&] { chart().put(QStringLiteral("ChartType"), 5); }, {}, 1004},
    };
    // Reversed with every accepted format is right.
    for (const QString& f : formats) cases.push_back({"reversed in an accepted format", [&, f] { axes(true, f); }, {QString()}});
    // Each appended action copies its format by value, so it still holds that format when check
    // runs it after the loop.
    check(79, cases);
}

}  // namespace
