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
        QStringLiteral("_-* #,##0_-;-* #,##0_-;_-* \"-\"_-;_-@_-"),
        QStringLiteral("General"),
        QStringLiteral("0"),
        QStringLiteral("_-* #,##0_-;-* #,##0_-;_-* \"-\"??_-;_-@_-"),
        QStringLiteral("0_ ;-0 "),
        QStringLiteral("0;[Red]0"),
        QStringLiteral("0_ ;[Red]-0 "),
        QStringLiteral("_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)"),
        QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"),
        QStringLiteral("#,##0"),
        QStringLiteral("#,##0_);(#,##0)"),
        QStringLiteral("#,##0_);[Red](#,##0)"),
        QStringLiteral("$#,##0_);($#,##0)"),
        QStringLiteral("$#,##0_);[Red]($#,##0)"),
    };
    return formats;
}

namespace {

int chartSheetCount(SheetGrading& g) {
    return vb::toLong(g.activeWorkbook().get(QStringLiteral("Charts")).get(QStringLiteral("Count")));
}

// ---- Item 60: chart style 32 on DRAMA -------------------------------------------

void dramaStyle(SheetGrading& g) {
    const int n = chartSheetCount(g);
    if (n == 0)
        return g.fail(1, QStringLiteral("No existe ningún gráfico en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa."));
    if (n > 1)
        return g.fail(1, QStringLiteral("Existen ('") + QString::number(n) +
                             QStringLiteral("') gráficos en el libro de trabajo actual, por lo tanto este ejercicio no se evalúa."));
    const Variant chart = g.app().get(QStringLiteral("Charts"), 1);
    const QString name = vb::ucase(vb::toText(chart.get(QStringLiteral("Name"))));
    if (name != QStringLiteral("DRAMA"))
        return g.fail(1, QStringLiteral("El gráfico ('") + name +
                             QStringLiteral("') en el libro de trabajo actual no corresponde con el esperado denominado 'DRAMA', por lo "
                                            "tanto este ejercicio no se evalúa."));
    const int style = vb::toLong(chart.get(QStringLiteral("ChartStyle")));
    if (style == 1) return g.notSolved();
    if (style == 32) return g.pass();
    g.fail(1, QStringLiteral("Aplico el 'Estilo ") + QString::number(style) +
                  QStringLiteral("' al gráfico 'DRAMA' en lugar de aplicar el 'Estilo 32'."));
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

    const int n = errors.attempt([&] { return vb::toLong(g.app().get(QStringLiteral("Charts")).get(QStringLiteral("Count"))); });
    if (n == 0) return g.fail(1, QStringLiteral("No existe ningún gráfico en el libro actual, por lo tanto el ejercicio no se evalúa. "));
    if (n > 1)
        return g.fail(1, QStringLiteral("Existen (") + QString::number(n) +
                             QStringLiteral(") gráficos en el libro actual, por lo tanto el ejercicio no se evalúa. "));
    const Variant chart = errors.attempt([&] { return g.app().get(QStringLiteral("Charts"), 1); });
    if (errors.when([&] { return vb::toLong(chart.get(QStringLiteral("ChartType"))) != kPie; }))
        return g.fail(1, QStringLiteral("El tipo de la gráfica no es el original. "));
    errors.attempt([&] { g.worksheets(QStringLiteral("Estadisticas de vehículos")).call(QStringLiteral("Select")); });
    if (g.lastError() == vb::kSubscriptOutOfRange) {
        g.clearError();
        return g.fail(1, QStringLiteral("No existe una hoja llamada 'Estadisticas de vehículos'. "));
    }
    bool labelsMissing = false, sliceFlat = false, labelDiffers = false;
    const Variant series = errors.attempt([&] { return chart.get(QStringLiteral("SeriesCollection"), 1); });

    // The categories, turned into a column, go to A201 and below of the sheet.
    const Variant x = errors.attempt([&] { return series.get(QStringLiteral("XValues")); });
    const int u = errors.attempt([&] { return vb::UBound(x); });
    auto cell = [&](int row) { return g.app().get(QStringLiteral("Cells"), row, 1); };
    errors.attempt([&] {
        g.app().get(QStringLiteral("Range"), cell(kFirstSpareRow), cell(u + kFirstSpareRow - 1))
            .put(QStringLiteral("Value"), g.app().call(QStringLiteral("Transpose"), x));
    });
    auto label = [&](int row) { return vb::trim(vb::toText(vb::ucase(cell(row).get(QStringLiteral("Value"))))); };

    // A number that is not its year: no labels were assigned.
    for (int i = kFirstSpareRow; i < u + kFirstSpareRow; ++i) {
        if (errors.when([&] {
                // Both parts are read, as the language reads an And.
                const bool numeric = vb::isNumeric(cell(i).get(QStringLiteral("Value")));
                const bool differs = label(i) != vb::ucase(rubro(i - kFirstSpareRow + 1));
                return numeric && differs;
            })) {
            g.fail(1, QStringLiteral("No asignó rótulos a la leyenda del gráfico. "));
            labelsMissing = true;
            break;
        }
    }
    for (int i = 1; i <= u; ++i) {
        if (errors.when([&] { return label(i + kFirstSpareRow - 1) != vb::ucase(rubro(i)); })) {
            errors.attempt([&] {
                g.append(1, QStringLiteral("El rótulo del sector ") + QString::number(i) + QStringLiteral(" (") +
                                vb::toText(cell(i + kFirstSpareRow - 1).get(QStringLiteral("Value"))) +
                                QStringLiteral(") no corresponde con el valor esperado (") + rubro(i) +
                                QStringLiteral("). Se suspendió el análisis. "));
            });
            labelDiffers = true;
            break;
        }
    }

    const Variant points = errors.attempt([&] { return series.get(QStringLiteral("Points")); });
    auto explosion = [&](int j) { return vb::toLong(points.get(QStringLiteral("Item"), j).get(QStringLiteral("Explosion"))); };
    if (errors.when([&] { return explosion(1) == 0; })) {
        g.append(1, QStringLiteral("El sector '1997' no fué seccionado. "));
        sliceFlat = true;
    } else {
        const int count = errors.attempt([&] { return vb::toLong(points.get(QStringLiteral("Count"))); });
        for (int j = 1; j <= count; ++j) {
            if (errors.when([&] { return j != 1 && explosion(j) > 0; })) {
                errors.attempt([&] {
                    g.append(1, QStringLiteral("El sector (") + rubro(j) +
                                    QStringLiteral(") fué seccionado lo cual es incorrecto. Se suspendió el análisis. "));
                });
                break;
            }
            // Right: no category other than its year, only the first slice out.
            if (j == count && !labelsMissing && !labelDiffers) g.pass();
        }
    }
    if (labelsMissing && sliceFlat) g.notSolved();
    explainUnlessPassed(g, QStringLiteral("Los rótulos o los sectores del gráfico no son los solicitados. "));
}

// ---- Item 79: categories reversed, values without decimals -------------------------

void reversedCategories(SheetGrading& g) {
    const int selected = g.errorOf(
        [&] { g.activeWorkbook().get(QStringLiteral("Sheets"), QStringLiteral("Gráfico1")).call(QStringLiteral("Select")); });
    if (selected == vb::kSubscriptOutOfRange) {
        g.clearError();
        return g.fail(1, QStringLiteral("No existe la hoja de calculo 'Gráfico1' por lo tanto el ejercicio no se evalúa. "));
    }
    g.clearError();
    const int n = chartSheetCount(g);
    if (n == 0)
        return g.fail(1, QStringLiteral("No existe ningún gráfico en el libro de trabajo por lo que el ejecicio no se evalúa. "));
    if (n > 1)
        return g.fail(1, QStringLiteral("Existen (") + QString::number(n) +
                             QStringLiteral(") gráficos en el libro de trabajo por lo que el ejecicio no se evalúa. "));
    g.activeWorkbook().get(QStringLiteral("Charts"), 1).call(QStringLiteral("Select"));
    const Variant chart = g.app().get(QStringLiteral("ActiveChart"));
    const bool reversed = vb::isTrue(chart.call(QStringLiteral("Axes"), 1).get(QStringLiteral("ReversePlotOrder")));
    const QString format =
        vb::toText(chart.call(QStringLiteral("Axes"), 2).get(QStringLiteral("TickLabels")).get(QStringLiteral("NumberFormat")));
    const QStringList& accepted = wholeNumberAxisFormats();
    const QString& untouchedLook = accepted.at(8);  // format 9 of the table
    if (!reversed && format != untouchedLook) return g.notSolved();
    if (reversed) {
        if (accepted.contains(format)) return g.pass();
        return g.fail(1, QStringLiteral("No modificó el eje de valores para que los números se presenten con cero dígitos decimales. "));
    }
    g.fail(1, QStringLiteral("No modificó la escala del eje de categorías de manera que las categorías aparezcan en el orden inverso. "));
}

}  // namespace

SheetBranches chartItems() {
    return {{60, dramaStyle}, {78, pieLabelsAndSlice}, {79, reversedCategories}};
}

}  // namespace spreadsheet
