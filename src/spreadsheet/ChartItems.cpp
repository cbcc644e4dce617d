// Items 60, 78 and 79. `Charts` is the collection of chart sheets of the
// active workbook; a chart embedded in a worksheet is not counted.
#include "spreadsheet/ChartItems.h"

#include "spreadsheet/DrawingReads.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

const QStringList& wholeNumberAxisFormats() {
    static const QStringList formats = {
        "_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-",
        "General",
        "0",
        "_-* #,##0_-;-* #,##0_-;_-* \"-\"??_-;_-@_-",
        "0_ ;-0 ",
        "0;[Red]0",
        "0_ ;[Red]-0 ",
        "_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)",
        "_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)",
        "#,##0",
        "#,##0_);(#,##0)",
        "#,##0_);[Red](#,##0)",
        "$#,##0_);($#,##0)",
        "$#,##0_);[Red]($#,##0)",
    };
    return formats;
}

namespace {

int chartSheetCount(SheetGrading& g) { return vb::toLong(g.activeWorkbook().get("Charts").get("Count")); }

// ---- Item 60: chart style 32 on DRAMA -------------------------------------------

constexpr int kStartingStyle = 1;
constexpr int kAskedStyle = 32;

void dramaStyle(SheetGrading& g) {
    const int n = chartSheetCount(g);
    if (n == 0)
        return g.fail(1, "No existe ningún gráfico en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa.");
    if (n > 1) return g.fail(1, "Existen ('%1') gráficos en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa.", n);
    const Variant chart = g.app().get("Charts", 1);
    const QString name = vb::ucase(vb::toText(chart.get("Name")));
    if (name != "DRAMA")
        return g.fail(1,
                      "El gráfico ('%1') en el libro de trabajo actual no corresponde con el esperado denominado 'DRAMA', por lo "
                      "tanto este ejercicio no se evalúa.",
                      name);
    const Variant style = chart.get("ChartStyle");
    if (vb::equals(style, kStartingStyle)) return g.notSolved();
    if (vb::equals(style, kAskedStyle)) return g.pass();
    g.fail(1, "Aplico el 'Estilo %1' al gráfico 'DRAMA' en lugar de aplicar el 'Estilo 32'.", vb::toLong(style));
}

// ---- Item 78: the years as the pie's labels, slice 1997 pulled out -----------------

constexpr int kPie = 5;
constexpr int kFirstSpareRow = 201;  // the categories are written from A201 down

void pieLabelsAndSlice(SheetGrading& g) {
    // Errors are ignored from here to the end of the call: a read that fails
    // skips its statement, and a condition that fails counts as true.
    engine::IgnoredErrors errors = g.ignoreErrors();
    auto& rubros = g.tables().CondRubros;
    for (int i = 1; i <= 5; ++i) rubros[std::size_t(i)] = QString::number(1996 + i);
    // CondRubros(k): a slice past the fifth has no entry.
    auto rubro = [&](int k) {
        if (k < 0 || k >= int(rubros.size())) vb::raise(vb::kSubscriptOutOfRange);
        return rubros[std::size_t(k)];
    };

    const int n = errors.attempt([&] { return vb::toLong(g.app().get("Charts").get("Count")); });
    if (n == 0) return g.fail(1, "No existe ningún gráfico en el libro actual, por lo tanto el ejercicio no se evalúa. ");
    if (n > 1) return g.fail(1, "Existen (%1) gráficos en el libro actual, por lo tanto el ejercicio no se evalúa. ", n);
    const Variant chart = errors.attempt([&] { return g.app().get("Charts", 1); });
    if (errors.when([&] { return vb::notEquals(chart.get("ChartType"), kPie); }))
        return g.fail(1, "El tipo de la gráfica no es el original. ");
    errors.attempt([&] { g.worksheets("Estadisticas de vehículos").call("Select"); });
    if (g.lastError() == vb::kSubscriptOutOfRange) {
        g.clearError();
        return g.fail(1, "No existe una hoja llamada 'Estadisticas de vehículos'. ");
    }
    bool labelsMissing = false, sliceFlat = false, labelDiffers = false;
    const Variant series = errors.attempt([&] { return chart.get("SeriesCollection", 1); });

    // The categories, turned into a column, go to A201 and below of the sheet.
    const Variant x = errors.attempt([&] { return series.get("XValues"); });
    const int u = errors.attempt([&] { return vb::UBound(x); });
    auto cell = [&](int row) { return g.app().get("Cells", row, 1); };
    errors.attempt([&] {
        g.app().get("Range", cell(kFirstSpareRow), cell(u + kFirstSpareRow - 1)).put("Value", g.app().call("Transpose", x));
    });
    auto label = [&](int row) { return vb::trim(vb::toText(vb::ucase(cell(row).get("Value")))); };

    // A number that is not its year: no labels were assigned.
    for (int i = kFirstSpareRow; i < u + kFirstSpareRow; ++i) {
        if (errors.when([&] {
                // Both parts are read, as the language reads an And.
                const bool numeric = vb::isNumeric(cell(i).get("Value"));
                const bool differs = label(i) != vb::ucase(rubro(i - kFirstSpareRow + 1));
                return numeric && differs;
            })) {
            g.fail(1, "No asignó rótulos a la leyenda del gráfico. ");
            labelsMissing = true;
            break;
        }
    }
    for (int i = 1; i <= u; ++i) {
        if (errors.when([&] { return label(i + kFirstSpareRow - 1) != vb::ucase(rubro(i)); })) {
            errors.attempt([&] {
                g.append(1, "El rótulo del sector %1 (%2) no corresponde con el valor esperado (%3). Se suspendió el análisis. ", i,
                         cell(i + kFirstSpareRow - 1).get("Value"), rubro(i));
            });
            labelDiffers = true;
            break;
        }
    }

    const Variant points = errors.attempt([&] { return series.get("Points"); });
    auto explosion = [&](int j) { return points.get("Item", j).get("Explosion"); };
    if (errors.when([&] { return vb::equals(explosion(1), 0); })) {
        g.append(1, "El sector '1997' no fué seccionado. ");
        sliceFlat = true;
    } else {
        const int count = errors.attempt([&] { return vb::toLong(points.get("Count")); });
        for (int j = 1; j <= count; ++j) {
            if (errors.when([&] { return j != 1 && vb::greaterThan(explosion(j), 0); })) {
                errors.attempt(
                    [&] { g.append(1, "El sector (%1) fué seccionado lo cual es incorrecto. Se suspendió el análisis. ", rubro(j)); });
                break;
            }
            // Reading: right only with no category other than its year and
            // only the first slice out; a text label that is not a year keeps
            // the item wrong.
            if (j == count && !labelsMissing && !labelDiffers) g.pass();
        }
    }
    if (labelsMissing && sliceFlat) g.notSolved();
    // Reading: any other path that ends without a text gets one, so that the
    // row does not read right.
    explainUnlessPassed(g, "Los rótulos o los sectores del gráfico no son los solicitados. ");
}

// ---- Item 79: categories reversed, values without decimals -------------------------

constexpr int kCategoryAxis = 1;
constexpr int kValueAxis = 2;
// The value axis's format as the starting workbook leaves it: the ninth of
// the accepted formats.
constexpr int kUntouchedFormat = 8;

void reversedCategories(SheetGrading& g) {
    const int selected = g.errorOf([&] { g.activeWorkbook().get("Sheets", "Gráfico1").call("Select"); });
    if (selected == vb::kSubscriptOutOfRange) {
        g.clearError();
        return g.fail(1, "No existe la hoja de calculo 'Gráfico1' por lo tanto el ejercicio no se evalúa. ");
    }
    g.clearError();
    const int n = chartSheetCount(g);
    if (n == 0) return g.fail(1, "No existe ningún gráfico en el libro de trabajo por lo que el ejecicio no se evalúa. ");
    if (n > 1) return g.fail(1, "Existen (%1) gráficos en el libro de trabajo por lo que el ejecicio no se evalúa. ", n);
    g.activeWorkbook().get("Charts", 1).call("Select");
    const Variant chart = g.app().get("ActiveChart");
    const bool reversed = vb::isTrue(chart.call("Axes", kCategoryAxis).get("ReversePlotOrder"));
    const QString format = vb::toText(chart.call("Axes", kValueAxis).get("TickLabels").get("NumberFormat"));
    const QStringList& accepted = wholeNumberAxisFormats();
    const QString& untouchedLook = accepted.at(kUntouchedFormat);
    // Reading: the untouched format of the value axis is neither accepted nor
    // the ninth of the table, so the untouched chart reads not solved.
    if (!reversed && format != untouchedLook) return g.notSolved();
    if (reversed) {
        if (accepted.contains(format)) return g.pass();
        return g.fail(1, "No modificó el eje de valores para que los números se presenten con cero dígitos decimales. ");
    }
    g.fail(1, "No modificó la escala del eje de categorías de manera que las categorías aparezcan en el orden inverso. ");
}

}  // namespace

SheetBranches chartItems() { return {{60, dramaStyle}, {78, pieLabelsAndSlice}, {79, reversedCategories}}; }

}  // namespace spreadsheet
