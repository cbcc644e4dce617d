// Items 51 (window split), 53 (month series) and 57 (formulas shown), each
// graded from its own starting workbook as the engine opens and prepares it.
#include "ItemCases.h"

namespace {

using spreadsheet_test::ItemCase;
using vb::Variant;

class WindowFillItemsTest : public spreadsheet_test::ItemCaseTest {
protected:
    auto split(int row, int column) {
        return [this, row, column] {
            window().put(QStringLiteral("SplitRow"), row);
            window().put(QStringLiteral("SplitColumn"), column);
        };
    }
    auto lowerPaneFrom(int row) {
        return [this, row] { window().get(QStringLiteral("Panes"), 2).put(QStringLiteral("ScrollRow"), row); };
    }
    static std::function<void()> both(std::function<void()> a, std::function<void()> b) {
        return [a, b] {
            a();
            b();
        };
    }
};

TEST_F(WindowFillItemsTest, Item51WindowSplit) {
    const QString pane = QStringLiteral("Dividió la ventana entre las filas 7 y 8 pero estableció la fila (%1) como la primer fila del panel "
                                        "inferior en lugar de la fila 51");
    check(51, {
                  {"split at 7/8, lower pane from row 51", both(split(7, 0), lowerPaneFrom(51)), {QString()}},
                  {"the window scrolled to row 51 after the split",
                   both(split(7, 0), [this] { window().put(QStringLiteral("ScrollRow"), 51); }), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  // Row 52 is below the pane's rows 8 to …: selecting A52 brings it to the top.
                  {"split at 7/8, the lower pane left where it was", split(7, 0), {pane.arg(52)}},
                  {"split at 7/8, lower pane from row 40", both(split(7, 0), lowerPaneFrom(40)), {pane.arg(40)}},
                  {"split at 5/6 and between B and C", split(5, 2),
                   {QStringLiteral("Dividió la ventana entre las filas (5 y 6) en lugar de las filas 7 y 8 Dividió la ventana en forma "
                                   "vertical entre las columnas (2 y 3) lo cual es incorrecto")}},
                  {"a vertical split only", split(0, 3),
                   {QStringLiteral("Dividió la ventana entre las filas (0 y 1) en lugar de las filas 7 y 8 Dividió la ventana en forma "
                                   "vertical entre las columnas (3 y 4) lo cual es incorrecto")}},
                  {"split at 7/8 and between A and B", both(split(7, 1), lowerPaneFrom(51)),
                   {QStringLiteral("Dividió la ventana en forma vertical entre las columnas (1 y 2) lo cual es incorrecto")}},
                  {"split and removed again", both(split(7, 0), [this] { window().put(QStringLiteral("Split"), false); }),
                   {QStringLiteral("Reactivo NO resuelto")}},
              });
}

TEST_F(WindowFillItemsTest, Item53MonthSeries) {
    auto fill = [this](const char* destination) {
        return [this, destination] {
            range(QStringLiteral("B3")).call(QStringLiteral("AutoFill"), range(QString::fromLatin1(destination)));
        };
    };
    auto write = [this](std::vector<std::pair<const char*, const char*>> cells) {
        return [this, cells] {
            for (const auto& [cell, text] : cells) put(QString::fromLatin1(cell), QStringLiteral("Value"), QString::fromUtf8(text));
        };
    };
    const QString tail = QStringLiteral(" por lo tanto se suspende la revisión.");
    check(53, {
                  {"filled from B3 with the fill handle", fill("B3:G3"), {QString()}},
                  {"typed in capitals with blanks",
                   write({{"C3", "FEBRERO "}, {"D3", " marzo"}, {"E3", "Abril"}, {"F3", "Mayo"}, {"G3", "Junio"}}), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"only C3", write({{"C3", "Febrero"}}), {QStringLiteral("El contenido de la celda ( D3 = no corresponde con  MARZO") + tail}},
                  {"one column too far right",
                   write({{"D3", "Febrero"}, {"E3", "Marzo"}, {"F3", "Abril"}, {"G3", "Mayo"}, {"H3", "Junio"}}),
                   {QStringLiteral("El contenido de la celda ( C3 = no corresponde con  FEBRERO") + tail}},
                  {"a month skipped",
                   write({{"C3", "Febrero"}, {"D3", "Abril"}, {"E3", "Mayo"}, {"F3", "Junio"}, {"G3", "Julio"}}),
                   {QStringLiteral("El contenido de la celda ( D3 =Abril no corresponde con  MARZO") + tail}},
              });
}

TEST_F(WindowFillItemsTest, Item53KeepsTheMonthsInTheConditionTable) {
    open(53);
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFill"), range(QStringLiteral("B3:G3")));
    EXPECT_EQ(grade(), std::int16_t(1));
    const auto& table = items->tables().TablaCeldas;
    EXPECT_EQ((std::vector<QString>(table.begin() + 8, table.begin() + 13)),
              (std::vector<QString>{QStringLiteral("FEBRERO"), QStringLiteral("MARZO"), QStringLiteral("ABRIL"), QStringLiteral("MAYO"),
                                    QStringLiteral("JUNIO")}));
}

TEST_F(WindowFillItemsTest, Item57FormulasShown) {
    check(57, {
                  {"formulas shown", [this] { window().put(QStringLiteral("DisplayFormulas"), true); }, {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"shown and hidden again", [this] {
                       window().put(QStringLiteral("DisplayFormulas"), true);
                       window().put(QStringLiteral("DisplayFormulas"), false);
                   },
                   {QStringLiteral("Reactivo NO resuelto")}},
              });
}

}  // namespace
