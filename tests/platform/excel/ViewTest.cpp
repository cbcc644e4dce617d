#include "ExcelFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/DrawingView.h"
#include "platform/excel/ExcelView.h"
#include "platform/excel/GridCellPainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QRegion>
#include <QRegularExpression>
#include <functional>

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QWindow>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

using namespace excel_test;
using vb::Variant;

namespace {

class ViewTest : public ExcelTest {
protected:
    // The application made visible and its window placed where the program
    // puts it (the top left, 1024 by 648): its view.
    excel::ExcelView* shownInTheProgramsPlace(excel::ExcelScreen& screen, Variant& app, excel::Application& instance) {
        app.put("Visible", true);
        screen.flush();
        desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1024, 648, 0);
        return screen.viewOf(instance);
    }
};

// The share of a rectangle's pixels that pass a test.
double share(const QImage& image, const QRect& r, const std::function<bool(const QColor&)>& test) {
    const QRect area = r.intersected(image.rect());
    if (area.isEmpty()) return 0;
    int hits = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) hits += test(image.pixelColor(x, y)) ? 1 : 0;
    return double(hits) / double(area.width() * area.height());
}

bool near(const QColor& c, int r, int g, int b) { return std::abs(c.red() - r) < 40 && std::abs(c.green() - g) < 40 && std::abs(c.blue() - b) < 40; }
bool red(const QColor& c) { return near(c, 255, 0, 0); }
bool shapeBlue(const QColor& c) { return near(c, 79, 129, 189); }
// The first two colours of charts.
bool chartColour(const QColor& c) { return near(c, 79, 129, 189) || near(c, 192, 80, 77); }

TEST_F(ViewTest, TheWindowShowsTheActiveSheetWhileVisibleWhereItIsPlaced) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\v.xls"), QStringLiteral("sheet Ventas\nA1 = Modelo\nB2 = 1234.5\nformat B2 numberFormat=\"#,##0.00\"\n"
                                                                      "C2 = =B2*2\nsheet Oculta hidden=true\nsheet Resumen\n"));
    auto& instance = *office().running().front();
    screen.flush();
    EXPECT_EQ(screen.viewOf(instance), nullptr);  // invisible until Visible
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    // The engine docks the window through the desktop's SetWindowPos.
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1366, 648, 0);
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->size(), QSize(1366, 648));
    EXPECT_EQ(vb::toLong(app.get(QStringLiteral("Width"))), 1366);
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 10, 20, 800, 500, 0);
    EXPECT_EQ(view->size(), QSize(800, 500));
    desktop::of(*tm).ShowWindow(std::int32_t(instance.hwnd), desktop::SW_HIDE);
    EXPECT_FALSE(view->isVisible());
    desktop::of(*tm).ShowWindow(std::int32_t(instance.hwnd), desktop::SW_SHOW);
    EXPECT_EQ(view->grid()->item(0, 0)->text(), QStringLiteral("Modelo"));
    EXPECT_EQ(view->grid()->item(1, 1)->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(view->grid()->item(1, 2)->text(), QStringLiteral("2469"));
    ASSERT_EQ(view->tabs()->count(), 2);  // hidden sheets have no tab
    EXPECT_EQ(view->tabs()->tabText(1), QStringLiteral("Resumen"));
    // The tabs read as on a live window, each as wide as its name.
    EXPECT_TRUE(view->tabs()->isEnabled());
    EXPECT_LT(view->tabs()->tabRect(0).width(), view->width() / 4);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("v.xls - Microsoft Excel"));
    EXPECT_EQ(view->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A text wider than its column runs on over the empty cells to its
    // right, up to the next cell with content; numbers do not.
    app.call(QStringLiteral("Range"), QStringLiteral("A5")).put(QStringLiteral("Value"), QStringLiteral("Un título bastante más ancho que su columna"));
    app.call(QStringLiteral("Range"), QStringLiteral("A6")).put(QStringLiteral("Value"), QStringLiteral("Otro texto largo que se corta en C6"));
    app.call(QStringLiteral("Range"), QStringLiteral("C6")).put(QStringLiteral("Value"), QStringLiteral("x"));
    app.call(QStringLiteral("Range"), QStringLiteral("A7")).put(QStringLiteral("Value"), 123456789012345.0);
    app.call(QStringLiteral("Range"), QStringLiteral("A8")).put(QStringLiteral("Value"), QStringLiteral("Un texto largo con vecino a su derecha"));
    app.call(QStringLiteral("Range"), QStringLiteral("B8")).put(QStringLiteral("Value"), QStringLiteral("y"));
    screen.flush();
    EXPECT_GT(view->grid()->columnSpan(4, 0), 1);
    int spanned = 0;
    for (int c = 0; c < view->grid()->columnSpan(4, 0); ++c) spanned += view->grid()->columnWidth(c);
    EXPECT_GE(spanned, QFontMetrics(view->grid()->item(4, 0)->font()).horizontalAdvance(view->grid()->item(4, 0)->text()));
    EXPECT_EQ(view->grid()->columnSpan(5, 0), 2);
    EXPECT_EQ(view->grid()->columnSpan(6, 0), 1);
    EXPECT_EQ(view->grid()->columnSpan(7, 0), 1) << "cut at its edge by the text beside it";
    EXPECT_EQ(view->grid()->columnSpan(0, 0), 1);  // "Modelo" fits its column
    // Changes show after the refresh; quitting takes the window away.
    const QPoint placed = view->pos();
    app.call(QStringLiteral("Range"), QStringLiteral("A1")).put(QStringLiteral("Value"), QStringLiteral("Auto"));
    screen.flush();
    EXPECT_EQ(view->grid()->item(0, 0)->text(), QStringLiteral("Auto"));
    // The refresh leaves the window where the desktop last placed it.
    EXPECT_EQ(view->size(), QSize(800, 500));
    EXPECT_EQ(view->pos(), placed);
    app.call(QStringLiteral("Quit"));
    screen.flush();
    EXPECT_EQ(screen.viewOf(instance), nullptr);
}

TEST_F(ViewTest, PicturesShapesAndChartsAreDrawnWhereTheyStand) {
    excel::ExcelScreen screen(office());
    tm.writeFile(QStringLiteral("C:\\r\\rojo.png"), pictureFile(80, 60, QColor(255, 0, 0)));
    Variant app = openBook(QStringLiteral("C:\\d.xlsx"), QStringLiteral(R"(
sheet Hoja1
A1 = Mes
B1 = Ventas
A2 = Ene
A3 = Feb
A4 = Mar
B2 = 10
B3 = 20
B4 = 30
picture rojo.png at=D2
shape 1 at=H2 width=100 height=60 text=Hola
chartobject at=D10 width=300 height=200 type=5 title=Reparto source=Hoja1!A1:B4
chart Gráfico1 type=51 title=Columnas source=Hoja1!A1:B4
)"), QStringLiteral("C:\\r"));
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1200, 800, 0);
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    const QImage image = view->grab().toImage();
    // Where an object stands on the sheet (points), in the window's pixels.
    auto where = [&](const Variant& shape) {
        const excel::DrawingOverlay* layer = view->drawing();
        const QPointF a = layer->toWidget({vb::toDouble(shape.get("Left")), vb::toDouble(shape.get("Top"))});
        const QPointF b = layer->toWidget({vb::toDouble(shape.get("Left")) + vb::toDouble(shape.get("Width")),
                                           vb::toDouble(shape.get("Top")) + vb::toDouble(shape.get("Height"))});
        const QSize size(qRound(b.x() - a.x()), qRound(b.y() - a.y()));
        return QRect(layer->mapTo(view, a.toPoint()), size).adjusted(3, 3, -3, -3);
    };
    Variant shapes = app.get("ActiveSheet").get("Shapes");
    const QRect picture = where(shapes.get("Item", 1)), box = where(shapes.get("Item", 2)), pie = where(shapes.get("Item", 3));
    EXPECT_EQ(picture.size(), QSize(74, 54));  // 80 by 60 pixels, less the margins
    EXPECT_GT(share(image, picture, red), 0.95);
    EXPECT_GT(share(image, box, shapeBlue), 0.5);
    EXPECT_GT(share(image, pie, chartColour), 0.1);
    EXPECT_GT(share(image, pie, [](const QColor& c) { return near(c, 155, 187, 89); }), 0.01);  // the third slice
    // Nothing is drawn where there is no object.
    const QRect empty(where(shapes.get("Item", 2)).translated(0, 150));
    EXPECT_EQ(share(image, empty, [](const QColor& c) { return red(c) || shapeBlue(c); }), 0);
    // A chart sheet shows its chart instead of cells.
    app.get("Charts", 1).call("Select");
    screen.flush();
    EXPECT_FALSE(view->grid()->isVisible());
    ASSERT_TRUE(view->chartSheet()->isVisible());
    EXPECT_EQ(view->chartSheet()->chart().title, QStringLiteral("Columnas"));
    const QImage chart = view->chartSheet()->grab().toImage();
    EXPECT_GT(share(chart, chart.rect(), chartColour), 0.05);
}

// A chart of cells that hold Dates no Date holds (past 31/12/9999) is made
// and drawn: such a date shows the "#" signs a cell shows for a date it
// cannot show, as a category and as a series' name, and a date within the
// range its text.
TEST_F(ViewTest, AChartShowsADateNoDateHoldsAsTheCellDoes) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\fechas.xls"), QStringLiteral("sheet Datos\nB1 = Ventas\nB2 = 1\nB3 = 2\nB4 = 3\n"));
    auto& instance = *office().running().front();
    const struct {
        const char* cell;
        double serial;
        const char* shown;
    } dates[] = {
        {"A2", 41877, "26/08/2014"},
        {"A3", 3e6, "########"},
        {"A4", 1e300, "########"},
        {"D1", -1e300, "########"},
    };
    for (const auto& d : dates) app.call("Range", d.cell).put("Value", Variant::date(d.serial));
    app.call("Range", "A1:B4").call("Select");
    ASSERT_EQ(vb::errorNumberOf([&] { app.get("Charts").call("Add"); }), 0) << vb::err().description().toStdString();
    Variant series = app.get("ActiveChart").get("SeriesCollection").call("Item", 1);
    series.put("Name", QStringLiteral("=Datos!$D$1"));
    EXPECT_EQ(vb::toText(series.get("Name")), QStringLiteral("########"));
    excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
    ASSERT_NE(view, nullptr);
    screen.flush();
    ASSERT_TRUE(view->chartSheet()->isVisible());
    const excel::ChartPicture& chart = view->chartSheet()->chart();
    ASSERT_EQ(chart.categories.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chart.categories[i], QString::fromLatin1(dates[i].shown)) << dates[i].cell;
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series.front().name, QString::fromLatin1(dates[3].shown));
}

// A chart sheet reports what its chart shows (its frame, title, legend,
// axes with their labels, and the columns, bars, lines or slices), not the
// whole window: every pixel the chart draws lies in what it reports, and the
// room it leaves (above short columns, beside the title) stays free, so that
// a window the size of the exam's counters finds a place there.
TEST_F(ViewTest, AChartSheetReportsTheChartsPartsAndLeavesItsEmptyRoomFree) {
    const char* data = R"(
sheet Cartelera
A3 = Película
B3 = Asistentes
A4 = "La casa del río"
B4 = 820
A5 = "Tiempo de lluvia"
B5 = 640
A6 = "El último tren"
B6 = 1150
A7 = "Cartas a Elena"
B7 = 510
A8 = "Puerto viejo"
B8 = 930
)";
    const struct {
        const char* what;
        const char* chart;
    } cases[] = {
        {"columns, a title, no legend", "chart DRAMA type=51 title=\"Películas de drama\" legend=false source=Cartelera!A3:B8"},
        {"columns with a legend", "chart DRAMA type=51 title=\"Películas de drama\" source=Cartelera!A3:B8"},
        {"bars", "chart DRAMA type=57 title=\"Películas de drama\" source=Cartelera!A3:B8"},
        {"a line", "chart DRAMA type=4 title=\"Películas de drama\" source=Cartelera!A3:B8"},
        {"a pie", "chart DRAMA type=5 title=\"Películas de drama\" source=Cartelera!A3:B8"},
        {"a doughnut", "chart DRAMA type=-4120 source=Cartelera!A3:B8"},
    };
    excel::ExcelScreen screen(office());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Variant app = openBook(QStringLiteral("C:\\drama.xls"), QString::fromUtf8(data) + QString::fromUtf8(c.chart) + QStringLiteral("\nactive DRAMA\n"));
        auto& instance = *office().running().back();
        excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
        ASSERT_NE(view, nullptr);
        screen.flush();
        excel::ChartSheetView* chart = view->chartSheet();
        ASSERT_TRUE(chart->isVisible());
        const QList<QRect> content = view->contentInView().content;
        ASSERT_FALSE(content.isEmpty());
        // The reported parts, in the chart sheet's pixels.
        QRegion reported;
        for (const QRect& r : content) reported += QRect(chart->mapFromGlobal(r.topLeft()), r.size());
        // Every pixel the chart draws (anything but the window's grey and the
        // chart's white) lies in a reported part.
        const QImage image = chart->grab().toImage();
        const auto ink = [&](int x, int y) {
            const QColor px = image.pixelColor(x, y);
            const auto differs = [&](int v) { return std::max({std::abs(px.red() - v), std::abs(px.green() - v), std::abs(px.blue() - v)}) > 40; };
            return differs(240) && differs(255);
        };
        int inked = 0, unreported = 0;
        QPoint firstUnreported;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (!ink(x, y)) continue;
                ++inked;
                if (!reported.contains(QPoint(x, y)) && unreported++ == 0) firstUnreported = QPoint(x, y);
            }
        EXPECT_GT(inked, 1000);
        EXPECT_EQ(unreported, 0) << "first at " << firstUnreported.x() << "," << firstUnreported.y();
        // The title's letters are among the parts: dark pixels in the top band.
        if (QString::fromUtf8(c.chart).contains(QLatin1String("title="))) {
            const QRect band(0, 0, image.width(), image.height() / 10);
            int dark = 0;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    if (image.pixelColor(x, y).lightness() < 100) {
                        ++dark;
                        EXPECT_TRUE(reported.contains(QPoint(x, y))) << "title pixel " << x << "," << y;
                    }
            EXPECT_GT(dark, 50);
        }
        // A window of the counters' size (193 by 137) fits inside the chart
        // where it covers no reported part.
        const QRect area = chart->chartArea().toRect();
        bool room = false;
        for (int y = area.top(); y + 137 <= area.bottom() && !room; y += 4)
            for (int x = area.left(); x + 193 <= area.right() && !room; x += 4)
                room = !reported.intersects(QRect(x, y, 193, 137));
        EXPECT_TRUE(room);
        app.call("Quit");
        screen.flush();
    }
}

TEST_F(ViewTest, FilterArrowsOutlineLevelsAndPageBreaksAreShown) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\f.xlsx"), QStringLiteral(R"(
sheet Lista
A1 = Nombre
B1 = Área
A2 = Ana
B2 = Ventas
A3 = Luis
B3 = Compras
A4 = Eva
B4 = Ventas
autofilter A1:B4 field=2 criteria1==Ventas
row 2 outline=3
pagebreak 4
)"));
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1000, 700, 0);
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    QTableWidget* grid = view->grid();
    // Every header of the list has its arrow; the filtered column a filled one with its criterion.
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Nombre  ▽"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Área  ▼"));
    EXPECT_EQ(grid->item(0, 1)->toolTip(), QStringLiteral("Filtro: =Ventas"));
    EXPECT_TRUE(grid->isRowHidden(2));
    EXPECT_FALSE(grid->isRowHidden(3));
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), QStringLiteral("¦¦ 2"));
    // A dashed line runs along the top of row 4.
    const QImage image = grid->viewport()->grab().toImage();
    const QRect row4 = grid->visualRect(grid->model()->index(3, 0)).united(grid->visualRect(grid->model()->index(3, 3)));
    EXPECT_GT(share(image, QRect(row4.left(), row4.top(), row4.width(), 1), [](const QColor& c) { return near(c, 0, 0, 128); }), 0.2);
    EXPECT_EQ(share(image, QRect(row4.left(), row4.top() + 5, row4.width(), 1), [](const QColor& c) { return near(c, 0, 0, 128); }), 0);
    // Switching the AutoFilter off takes the arrows away.
    app.get("Range", "A1").call("AutoFilter");
    screen.flush();
    EXPECT_EQ(view->grid()->item(0, 1)->text(), QStringLiteral("Área"));
}

TEST_F(ViewTest, TheWindowsZoomScalesTheCellsAndTheirTexts) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\z.xlsx"), QStringLiteral("sheet Hoja1\nA1 = Zoom\n"));
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    const int height = view->grid()->rowHeight(0), width = view->grid()->columnWidth(0);
    const double size = view->grid()->item(0, 0)->font().pointSizeF();
    app.get("ActiveWindow").put("Zoom", 200);
    screen.flush();
    EXPECT_NEAR(view->grid()->rowHeight(0), 2 * height, 1);
    EXPECT_NEAR(view->grid()->columnWidth(0), 2 * width, 1);
    EXPECT_NEAR(view->grid()->item(0, 0)->font().pointSizeF(), 2 * size, 0.5);
    app.get("ActiveWindow").put("Zoom", 50);
    screen.flush();
    EXPECT_NEAR(view->grid()->rowHeight(0), height / 2.0, 1);
    EXPECT_NEAR(view->grid()->item(0, 0)->font().pointSizeF(), size / 2, 0.5);
    // Each sheet keeps its own zoom.
    app.call("Worksheets").call("Add");
    screen.flush();
    EXPECT_EQ(view->grid()->rowHeight(0), height);
}

TEST_F(ViewTest, SheetTabsArePaintedInTheirColour) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\t.xlsx"), QStringLiteral("sheet Enero\nsheet Febrero\nsheet Marzo\n"));
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1000, 600, 0);
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    app.get("Worksheets", "Febrero").get("Tab").put("ColorIndex", 3);         // red
    app.get("Worksheets", "Marzo").get("Tab").put("Color", 0x00FF00);         // green, as RGB(0, 255, 0)
    app.get("Worksheets", "Enero").get("Tab").put("Color", 0xFF0000);         // blue, the sheet in view
    screen.flush();
    QTabBar* tabs = view->tabs();
    const QImage image = tabs->grab().toImage();
    EXPECT_GT(share(image, tabs->tabRect(1).adjusted(3, 3, -3, -3), red), 0.6);
    EXPECT_GT(share(image, tabs->tabRect(2).adjusted(3, 3, -3, -3), [](const QColor& c) { return near(c, 0, 255, 0); }), 0.6);
    // The active tab keeps its name readable and shows its colour along its foot.
    const QRect active = tabs->tabRect(0);
    const auto blue = [](const QColor& c) { return near(c, 0, 0, 255); };
    EXPECT_GT(share(image, QRect(active.left() + 3, active.bottom() - 3, active.width() - 6, 2), blue), 0.8);
    EXPECT_LT(share(image, active.adjusted(3, 3, -3, -6), blue), 0.1);
    // Taking the colour away leaves a plain tab.
    app.get("Worksheets", "Febrero").get("Tab").put("ColorIndex", -4142);
    screen.flush();
    EXPECT_LT(share(tabs->grab().toImage(), tabs->tabRect(1).adjusted(3, 3, -3, -3), red), 0.05);
}

TEST_F(ViewTest, SplitAndFrozenPanesAreDrawnWhereThePanesMeet) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\s.xlsx"), QStringLiteral("sheet Hoja1\nA1 = Paneles\n"));
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1000, 700, 0);
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    QTableWidget* grid = view->grid();
    const auto grey = [](const QColor& c) { return std::abs(c.red() - 160) < 12 && std::abs(c.green() - 160) < 12 && std::abs(c.blue() - 160) < 12; };
    const auto black = [](const QColor& c) { return near(c, 0, 0, 0); };
    // Below row 3 and right of column B.
    const auto below = [&] { return grid->rowViewportPosition(2) + grid->rowHeight(2); };
    const auto right = [&] { return grid->columnViewportPosition(1) + grid->columnWidth(1); };
    QImage image = grid->viewport()->grab().toImage();
    EXPECT_LT(share(image, QRect(0, below() - 1, 600, 2), grey), 0.1);  // not split yet
    Variant window = app.get("ActiveWindow");
    window.put("SplitRow", 3);
    window.put("SplitColumn", 2);
    screen.flush();
    image = grid->viewport()->grab().toImage();
    EXPECT_GT(share(image, QRect(0, below() - 1, 600, 2), grey), 0.8);
    EXPECT_GT(share(image, QRect(right() - 1, 0, 2, 300), grey), 0.8);
    EXPECT_LT(share(image, QRect(0, below() + 8, 600, 2), grey), 0.1);
    // Frozen, the panes meet at a thin dark line.
    window.put("FreezePanes", true);
    screen.flush();
    image = grid->viewport()->grab().toImage();
    EXPECT_GT(share(image, QRect(0, below(), 600, 1), black), 0.8);
    EXPECT_GT(share(image, QRect(right(), 0, 1, 300), black), 0.8);
    EXPECT_LT(share(image, QRect(0, below() - 1, 600, 2), grey), 0.1);
    // Removing the split takes the lines away.
    window.put("FreezePanes", false);
    window.put("Split", false);
    screen.flush();
    image = grid->viewport()->grab().toImage();
    EXPECT_LT(share(image, QRect(0, below(), 600, 1), black), 0.1);
}

TEST_F(ViewTest, TheFormulaBarAndDisplayFormulasShowWhatCellsHold) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\b.xlsx"), QStringLiteral("sheet Hoja1\nA1 = 2\nA2 = =A1*3\nA3 = =SUM(A1:A2)\n"));
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->formulaBar()->isVisible());
    EXPECT_EQ(view->nameBox()->text(), QStringLiteral("A1"));
    EXPECT_EQ(view->formulaText()->text(), QStringLiteral("2"));
    app.get("Range", "A2").call("Select");
    screen.flush();
    EXPECT_EQ(view->nameBox()->text(), QStringLiteral("A2"));
    EXPECT_EQ(view->formulaText()->text(), QStringLiteral("=A1*3"));
    EXPECT_EQ(view->grid()->item(1, 0)->text(), QStringLiteral("6"));
    // DisplayFormulas shows the formulas in the cells instead of their values.
    app.get("ActiveWindow").put("DisplayFormulas", true);
    screen.flush();
    EXPECT_EQ(view->grid()->item(1, 0)->text(), QStringLiteral("=A1*3"));
    EXPECT_EQ(view->grid()->item(0, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(view->grid()->item(2, 0)->text(), QStringLiteral("=SUMA(A1:A2)"));
    app.put("DisplayFormulaBar", false);
    screen.flush();
    EXPECT_FALSE(view->formulaBar()->isVisible());
    app.put("DisplayFormulaBar", true);
    screen.flush();
    EXPECT_TRUE(view->formulaBar()->isVisible());
}

TEST_F(ViewTest, HiddenAndZeroSizedRowsAndColumnsAreNotSeen) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\h.xlsx"), QStringLiteral("sheet Hoja1\nA1 = a\nB1 = b\nC1 = c\nD1 = d\n"));
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    QTableWidget* grid = view->grid();
    EXPECT_FALSE(grid->isColumnHidden(1));
    app.get("Columns", "B").put("ColumnWidth", 0);
    app.get("Columns", "D").put("Hidden", true);
    app.get("Rows", 3).put("RowHeight", 0);
    app.get("Rows", 5).put("Hidden", true);
    screen.flush();
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_TRUE(grid->isRowHidden(2));
    EXPECT_FALSE(grid->isRowHidden(3));
    EXPECT_TRUE(grid->isRowHidden(4));
    // Given a width again, the column is back.
    app.get("Columns", "B").put("ColumnWidth", 12);
    screen.flush();
    EXPECT_FALSE(grid->isColumnHidden(1));
    EXPECT_GT(grid->columnWidth(1), 50);
}

// Whether a cell is seen whole in the grid's visible area.
bool cellInView(QTableWidget* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column - 1));
    return !cell.isEmpty() && grid->viewport()->rect().contains(cell);
}

// The grid opens at the sheet's saved top-left cell with the active cell in
// view, also when the window was first refreshed before the desktop gave it
// its size (as when the engine opens an item), and whether or not the
// active cell holds anything.
TEST_F(ViewTest, TheGridOpensAtTheSavedTopLeftCellWithTheActiveCellInView) {
    excel::ExcelScreen screen(office());
    for (const QString& activeCell : {QStringLiteral("E5 = 12\nformat E5 numberFormat=\"0.00\"\n"), QString()}) {
        Variant app = openBook(QStringLiteral("C:\\a.xlsx"), QStringLiteral("sheet Hoja1\nA1 = Título\nC3 = 1\n") + activeCell +
                                                                  QStringLiteral("select E5\n"));
        auto& instance = *office().running().back();
        excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
        ASSERT_NE(view, nullptr);
        QTableWidget* grid = view->grid();
        EXPECT_EQ(grid->rowViewportPosition(0), 0) << activeCell.toStdString();
        EXPECT_EQ(grid->columnViewportPosition(0), 0) << activeCell.toStdString();
        EXPECT_TRUE(cellInView(grid, 5, 5));
        // The content lies where the cells are, in the window's coordinates.
        const QRect content = view->contentArea();
        EXPECT_EQ(content.topLeft(), grid->viewport()->mapTo(view, QPoint(0, 0)));
        EXPECT_EQ(content.right() + 1, grid->viewport()->mapTo(view, QPoint(grid->columnViewportPosition(activeCell.isEmpty() ? 2 : 4) +
                                                                               grid->columnWidth(activeCell.isEmpty() ? 2 : 4), 0)).x());
        app.call("Quit");
        screen.flush();
    }

    // A saved top-left cell: the sheet is shown from there.
    Variant app = openBook(QStringLiteral("C:\\b.xlsx"), QStringLiteral("sheet Hoja1\nA1 = Título\nD25 = 1\nselect D25\n"));
    auto& instance = *office().running().back();
    Variant window = app.get("ActiveWindow");
    window.put("ScrollRow", 20);
    window.put("ScrollColumn", 3);
    excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
    ASSERT_NE(view, nullptr);
    QTableWidget* grid = view->grid();
    EXPECT_EQ(grid->rowViewportPosition(19), 0);
    EXPECT_EQ(grid->columnViewportPosition(2), 0);
    EXPECT_TRUE(cellInView(grid, 25, 4));
    // A window too small for the rows the sheet counts in view scrolls just
    // enough to show the active cell.
    app.get("Range", "J40").call("Select");
    screen.flush();
    EXPECT_EQ(vb::toLong(window.get("ScrollRow")), 20);
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 500, 300, 0);
    screen.flush();
    EXPECT_TRUE(cellInView(grid, 40, 10));
    EXPECT_GT(grid->rowViewportPosition(19), -400) << "no further than needed";
    // Set apart from the active cell, the top-left cell wins: the sheet is
    // shown from there as the desktop application shows it.
    window.put("ScrollRow", 100);
    screen.flush();
    EXPECT_EQ(grid->rowViewportPosition(99), 0);
    EXPECT_FALSE(cellInView(grid, 40, 10));
}

// Frozen and split panes keep rows 1 to SplitRow above the scrolling pane,
// which starts at its saved first row.
TEST_F(ViewTest, PanesShowTheirRowsAboveTheScrollingPanesFirstRow) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\p.xlsx"), QStringLiteral("sheet Hoja1\nA1 = Encabezado\nB1 = Dos\nA2 = Sub\nA40 = x\n"));
    auto& instance = *office().running().back();
    Variant window = app.get("ActiveWindow");
    window.put("SplitRow", 2);
    window.put("SplitColumn", 1);
    window.put("FreezePanes", true);
    window.put("ScrollRow", 30);
    window.put("ScrollColumn", 4);
    excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
    ASSERT_NE(view, nullptr);
    QTableWidget* grid = view->grid();
    EXPECT_EQ(grid->rowViewportPosition(0), 0);
    EXPECT_EQ(grid->rowViewportPosition(29), grid->rowViewportPosition(1) + grid->rowHeight(1));
    EXPECT_TRUE(grid->isRowHidden(2));
    EXPECT_TRUE(grid->isRowHidden(28));
    EXPECT_FALSE(grid->isRowHidden(29));
    EXPECT_EQ(grid->columnViewportPosition(3), grid->columnViewportPosition(0) + grid->columnWidth(0));
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_TRUE(cellInView(grid, 40, 1));
    // Without the panes the rows are back.
    window.put("FreezePanes", false);
    window.put("Split", false);
    screen.flush();
    EXPECT_FALSE(grid->isRowHidden(2));
}

// A number too wide for its column shows "#" signs across it, or in the
// General format fewer decimals while that is enough; texts are cut at the
// cell's edge, without an ellipsis.
TEST_F(ViewTest, NumbersTooWideForTheirColumnShowHashSigns) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\n.xlsx"), QStringLiteral(R"(sheet Hoja1
A1 = 123456789012
format A1 numberFormat="#,##0.00"
A2 = 3.14159265358979
A3 = 12
format A3 numberFormat="#,##0.00"
A4 = 43831
format A4 numberFormat="dd/mm/yyyy"
A5 = "Un texto que no cabe en su columna"
B5 = x
A6 = 98765432109876
)"));
    auto& instance = *office().running().back();
    app.get("Columns", "A").put("ColumnWidth", 6);
    excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
    ASSERT_NE(view, nullptr);
    QTableWidget* grid = view->grid();
    const auto text = [&](int row) { return grid->item(row - 1, 0)->text(); };
    const auto fits = [&](int row) {
        return QFontMetrics(grid->item(row - 1, 0)->font()).horizontalAdvance(text(row)) <= grid->columnWidth(0);
    };
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^#+$")).match(text(1)).hasMatch()) << text(1).toStdString();
    EXPECT_TRUE(fits(1));
    EXPECT_TRUE(text(2).startsWith(QStringLiteral("3.1"))) << text(2).toStdString();
    EXPECT_LT(text(2).size(), QStringLiteral("3.14159265358979").size());
    EXPECT_TRUE(fits(2));
    EXPECT_EQ(text(3), QStringLiteral("12.00"));
    EXPECT_TRUE(text(4).startsWith(u'#')) << text(4).toStdString();
    EXPECT_EQ(text(5), QStringLiteral("Un texto que no cabe en su columna"));
    EXPECT_EQ(grid->textElideMode(), Qt::ElideNone);
    EXPECT_TRUE(text(6).startsWith(u'#')) << text(6).toStdString();
    // Widened, the column shows the numbers whole.
    app.get("Columns", "A").put("ColumnWidth", 30);
    screen.flush();
    EXPECT_EQ(text(1), QStringLiteral("123,456,789,012.00"));
    EXPECT_EQ(text(4), QStringLiteral("01/01/2020"));
}

// A table is drawn in its table style: the header row in the style's fill
// with white bold text, the data rows banded, the first column bold where
// the style options say so; a cell's own fill stays.
TEST_F(ViewTest, TablesAreDrawnInTheirTableStyle) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\t.xlsx"), QStringLiteral(R"(sheet Hoja1
A1 = Nombre
B1 = Nota
A2 = Ana
B2 = 9
A3 = Luis
B3 = 7
A4 = Eva
B4 = 8
A5 = Sol
B5 = 6
format B5 interior.color=255
table Tabla1 A1:B5 style=TableStyleMedium9
)"));
    auto& instance = *office().running().back();
    excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
    ASSERT_NE(view, nullptr);
    QTableWidget* grid = view->grid();
    Variant style = app.get("ActiveWorkbook").call("TableStyles", "TableStyleMedium9");
    const auto fillOf = [&](int element) {
        const long bgr = vb::toLong(style.call("TableStyleElements", element).get("Interior").get("Color"));
        return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    };
    const QImage image = grid->viewport()->grab().toImage();
    const auto cellShare = [&](int row, int column, const QColor& colour) {
        const QRect r = grid->visualRect(grid->model()->index(row - 1, column - 1)).adjusted(2, 2, -2, -2);
        return share(image, r, [&](const QColor& c) { return near(c, colour.red(), colour.green(), colour.blue()); });
    };
    EXPECT_GT(cellShare(1, 1, fillOf(1)), 0.6);  // the header
    EXPECT_TRUE(grid->item(0, 0)->font().bold());
    EXPECT_EQ(grid->item(0, 0)->foreground().color(), QColor(Qt::white));
    EXPECT_GT(cellShare(2, 1, fillOf(5)), 0.6);  // the first stripe
    EXPECT_GT(cellShare(3, 2, fillOf(6)), 0.6);  // the second stripe
    EXPECT_GT(cellShare(4, 1, fillOf(5)), 0.6);
    EXPECT_GT(cellShare(5, 2, QColor(255, 0, 0)), 0.6);  // its own fill
    EXPECT_FALSE(grid->item(1, 0)->font().bold());
    EXPECT_GT(cellShare(2, 3, QColor(Qt::white)), 0.9);  // nothing outside the table
    // Options: no stripes, the first column bold, columns banded.
    Variant table = app.get("ActiveSheet").call("ListObjects", 1);
    table.put("ShowTableStyleRowStripes", false);
    table.put("ShowTableStyleFirstColumn", true);
    table.put("ShowTableStyleColumnStripes", true);
    screen.flush();
    const QImage banded = grid->viewport()->grab().toImage();
    const auto bandShare = [&](int row, int column, const QColor& colour) {
        const QRect r = grid->visualRect(grid->model()->index(row - 1, column - 1)).adjusted(2, 2, -2, -2);
        return share(banded, r, [&](const QColor& c) { return near(c, colour.red(), colour.green(), colour.blue()); });
    };
    EXPECT_TRUE(grid->item(2, 0)->font().bold());
    EXPECT_FALSE(grid->item(2, 1)->font().bold());
    EXPECT_GT(bandShare(2, 1, fillOf(5)), 0.6);
    EXPECT_GT(bandShare(3, 1, fillOf(5)), 0.6);
    EXPECT_GT(bandShare(3, 2, fillOf(6)), 0.6);
}

}  // namespace

namespace {

// The window of an instance that quit serves the next instance that shows:
// the same widget, handed to the new instance's own main window on the
// desktop (a new handle; the old window is gone with its instance), showing
// the new instance's workbook whole, nothing of the old one, and placed
// where the desktop holds the new window. Until then it is out of sight; a
// window the user closed comes back only for a new instance.
TEST_F(ViewTest, TheWindowOfAnInstanceThatQuitServesTheNextOne) {
    desktop::Desktop& desk = desktop::of(*tm);
    QPointer<excel::ExcelView> view;
    {
        excel::ExcelScreen screen(office());
        Variant first = openBook(QStringLiteral("C:\\a.xlsx"),
                                 QStringLiteral("sheet Uno\nA1 = Un texto largo que pasa a las celdas vacías\nD3 = 5\n"
                                                "hide columns C:C\nsheet Otra\n"));
        const auto one = office().running().front();
        first.get("ActiveWindow").put("Zoom", 200);
        view = shownInTheProgramsPlace(screen, first, *one);
        ASSERT_NE(view, nullptr);
        desk.SetWindowPos(std::int32_t(one->hwnd), desktop::HWND_TOP, 10, 20, 800, 500, 0);
        ASSERT_GT(view->grid()->columnSpan(0, 0), 1);
        ASSERT_TRUE(view->grid()->isColumnHidden(2));
        const qint64 oldWindow = one->hwnd;
        first.call("Quit");
        screen.flush();
        ASSERT_FALSE(view.isNull());
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(screen.viewOf(*one), nullptr);
        EXPECT_EQ(desk.window(desktop::Handle(oldWindow)), nullptr);

        Variant second = openBook(QStringLiteral("C:\\b.xlsx"), QStringLiteral("sheet Dos\nA1 = Segundo\nB1 = b\n"));
        const auto two = office().running().front();
        second.put("Visible", true);
        screen.flush();
        EXPECT_EQ(screen.viewOf(*two), view.data());
        EXPECT_NE(two->hwnd, oldWindow);
        ASSERT_NE(desk.window(desktop::Handle(two->hwnd)), nullptr);
        EXPECT_EQ(desk.window(desktop::Handle(two->hwnd))->widget, view.data());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->size(), desk.window(desktop::Handle(two->hwnd))->rect.size());
        EXPECT_EQ(view->frameGeometry().topLeft(), desk.window(desktop::Handle(two->hwnd))->rect.topLeft());
        EXPECT_EQ(view->windowTitle(), QStringLiteral("b.xlsx - Microsoft Excel"));
        QTableWidget* grid = view->grid();
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Segundo"));
        EXPECT_EQ(grid->columnSpan(0, 0), 1);
        EXPECT_TRUE(grid->item(2, 3) == nullptr || grid->item(2, 3)->text().isEmpty());
        EXPECT_FALSE(grid->isColumnHidden(2));
        ASSERT_EQ(view->tabs()->count(), 1);
        EXPECT_EQ(view->tabs()->tabText(0), QStringLiteral("Dos"));
        EXPECT_EQ(grid->font().pointSizeF(), excel::ExcelView().grid()->font().pointSizeF()) << "zoom 100 again";

        // Closed by the user: the instance ends, as on its window's close,
        // and the window does not come back for it (nor its desktop
        // window); it shows again only for the instance after.
        const qint64 closedWindow = two->hwnd;
        view->close();
        screen.flush();
        EXPECT_FALSE(two->alive());
        EXPECT_TRUE(office().running().empty());
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(desk.window(desktop::Handle(closedWindow)), nullptr);
        EXPECT_THROW(second.put("Visible", true), vb::Error);
        screen.flush();
        EXPECT_FALSE(view->isVisible());
        Variant third = openBook(QStringLiteral("C:\\c.xlsx"), QStringLiteral("sheet Tres\nA1 = Tercero\n"));
        third.put("Visible", true);
        screen.flush();
        EXPECT_EQ(screen.viewOf(*office().running().front()), view.data());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->grid()->item(0, 0)->text(), QStringLiteral("Tercero"));
        third.call("Quit");
        screen.flush();
        EXPECT_FALSE(view->isVisible());
    }
    // The screen takes its windows with it, the one kept included.
    EXPECT_TRUE(view.isNull());
}

// Out of sight, the window kept for the next instance gives back what the
// window system holds for it (its window on the screen and the picture of
// it drawn there) and the pictures of bars and headings it keeps; shown
// again for the next instance, it draws as it drew before. Between two items the next instance takes the window in the
// same refresh, and it keeps its window on the screen.
TEST_F(ViewTest, AKeptWindowOutOfSightGivesBackWhatTheWindowSystemHeldForIt) {
    const QString book = QStringLiteral("sheet Uno\nA1 = Un texto\nC4 = 12\nformat C4 interior.color=255\n");
    excel::ExcelScreen screen(office());
    Variant first = openBook(QStringLiteral("C:\\a.xlsx"), book);
    QPointer<excel::ExcelView> view = shownInTheProgramsPlace(screen, first, *office().running().front());
    ASSERT_NE(view, nullptr);
    view->repaint();
    const QImage before = view->grab().toImage();
    const QRect placed = view->geometry();
    const auto* style = dynamic_cast<const excel::GridStyle*>(view->grid()->verticalScrollBar()->style());
    ASSERT_NE(style, nullptr);
    ASSERT_GT(style->keptBytes(), 0);
    ASSERT_NE(view->windowHandle(), nullptr);
    ASSERT_NE(view->backingStore(), nullptr);

    // The next item: the window passes to the next instance as it is.
    const QWindow* onScreen = view->windowHandle();
    first.call("Quit");
    Variant second = openBook(QStringLiteral("C:\\b.xlsx"), QStringLiteral("sheet Dos\nA1 = Segundo\n"));
    second.put("Visible", true);
    screen.flush();
    EXPECT_EQ(screen.viewOf(*office().running().front()), view.data());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowHandle(), onScreen);

    // The last item: no instance takes it.
    view->repaint();
    const qsizetype kept = style->keptBytes();
    ASSERT_GT(kept, 0);
    second.call("Quit");
    screen.flush();
    ASSERT_FALSE(view.isNull());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->windowHandle(), nullptr);
    EXPECT_EQ(view->backingStore(), nullptr);
    EXPECT_EQ(style->keptBytes(), 0) << "kept before: " << kept;
    screen.flush();
    EXPECT_EQ(view->windowHandle(), nullptr);

    // Taken again, by an instance with the first workbook.
    Variant third = openBook(QStringLiteral("C:\\a.xlsx"), book);
    EXPECT_EQ(shownInTheProgramsPlace(screen, third, *office().running().front()), view.data());
    EXPECT_TRUE(view->isVisible());
    EXPECT_NE(view->windowHandle(), nullptr);
    view->repaint();
    EXPECT_NE(view->backingStore(), nullptr);
    EXPECT_EQ(view->geometry(), placed);
    EXPECT_EQ(view->grab().toImage(), before);
    EXPECT_GT(style->keptBytes(), 0) << "drawn again, the pictures are kept again";
    third.call("Quit");
    screen.flush();
}

}  // namespace

namespace {

// Each cell as the style draws it, empty or not, with the sheet's grid lines
// (the last pixel column and row of the cell in the style's grid colour).
class EveryCellByTheStyle : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        cell.rect.adjust(0, 0, -1, -1);
        QStyledItemDelegate::paint(painter, cell, index);
        const QColor line = QColor::fromRgba(
            static_cast<QRgb>(option.widget->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget)));
        const QRect& r = option.rect;
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width() - 1, 1), line);
    }
};

}  // namespace

// The empty cells, which the window does not hand to the style, look as the
// style draws them: the grid is the same picture pixel for pixel, with texts,
// fills without text, coloured and bold texts, empty cells and the current one.
TEST_F(ViewTest, EmptyCellsLookAsTheStyleDrawsThem) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\e.xlsx"), QStringLiteral("sheet Hoja1\nA1 = Texto\nB2 = 12.5\nD3 = Otro texto largo\n"
                                                                      "format C4 interior.color=65535\n"
                                                                      "format A5 font.bold=true font.color=255\nA5 = Rojo\n"));
    auto& instance = *office().running().front();
    excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
    ASSERT_NE(view, nullptr);
    QTableWidget* grid = view->grid();
    for (const bool current : {false, true}) {
        if (current) grid->setCurrentCell(5, 5);
        const QImage shown = grid->viewport()->grab().toImage();
        QAbstractItemDelegate* own = grid->itemDelegate();
        EveryCellByTheStyle everyCell(grid);
        grid->setItemDelegate(&everyCell);
        const QImage byTheStyle = grid->viewport()->grab().toImage();
        grid->setItemDelegate(own);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, byTheStyle) << "current cell: " << current;
    }
}

// The window shows the marks of the sheet in view only: the outline marks of
// one sheet's rows are gone when another sheet is shown, and the columns keep
// their letters, including columns added for a wider sheet.
TEST_F(ViewTest, RowMarksAndColumnLettersFollowTheSheetShown) {
    excel::ExcelScreen screen(office());
    Variant app = openBook(QStringLiteral("C:\\m.xlsx"), QStringLiteral("sheet Esquema\nA1 = Total\nrow 2 outline=3\n"
                                                                      "sheet Ancha\nAZ1 = Fin\n"));
    auto& instance = *office().running().front();
    excel::ExcelView* view = shownInTheProgramsPlace(screen, app, instance);
    ASSERT_NE(view, nullptr);
    app.get("Worksheets", "Esquema").call("Activate");
    screen.flush();
    QTableWidget* grid = view->grid();
    ASSERT_NE(grid->verticalHeaderItem(1), nullptr);
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), QStringLiteral("¦¦ 2"));
    app.get("Worksheets", "Ancha").call("Activate");
    screen.flush();
    EXPECT_EQ(grid->verticalHeaderItem(1), nullptr);
    ASSERT_GE(grid->columnCount(), 52);
    for (const auto& [column, letters] : {std::pair{0, "A"}, std::pair{25, "Z"}, std::pair{51, "AZ"}}) {
        ASSERT_NE(grid->horizontalHeaderItem(column), nullptr) << letters;
        EXPECT_EQ(grid->horizontalHeaderItem(column)->text(), QLatin1String(letters));
    }
    app.get("Worksheets", "Esquema").call("Activate");
    screen.flush();
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), QStringLiteral("¦¦ 2"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("B"));
}
