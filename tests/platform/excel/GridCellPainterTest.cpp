// The sheet's window draws a cell holding one line of text on a path of its
// own, and its scroll bars and headings from pictures it keeps: what it
// draws must be, pixel for pixel, what the widget style draws, and it must
// leave to the style everything it does not draw that way.
#include "platform/excel/GridCellPainter.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A grid's headings drawn in `style`, over a colour no heading has.
QImage headingsIn(QHeaderView* header, QStyle* style) {
    header->setStyle(style);
    QImage image(header->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 40, 40));
    header->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The delegate's own initialisation of a cell's option, as the grid's
// delegate makes it before drawing.
class OptionMaker : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QStyleOptionViewItem optionFor(const QTableWidget& grid, const QModelIndex& index, const QRect& rect) const {
        QStyleOptionViewItem option;
        option.initFrom(grid.viewport());
        option.widget = &grid;
        option.rect = rect;
        option.state |= QStyle::State_Enabled | QStyle::State_Active;
        option.textElideMode = Qt::ElideNone;
        option.features = QStyleOptionViewItem::None;
        initStyleOption(&option, index);
        return option;
    }
};

QImage canvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

struct Case {
    const char* what;
    QString text;
    int alignment;
    QSize cell;
    bool bold;
    bool italic;
    QColor ink;
    QColor fill;  // none when invalid
    int pointSize;
};

TEST(GridCellPainter, DrawsWhatTheStyleDrawsForALineOfText) {
    QTableWidget grid(1, 1);
    grid.setTextElideMode(Qt::ElideNone);
    grid.setWordWrap(false);
    OptionMaker maker(&grid);
    const int general = Qt::AlignLeft | Qt::AlignVCenter;
    const QColor ink = Qt::black, none;
    const int right = Qt::AlignRight | Qt::AlignVCenter, centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // what, text, alignment, cell, bold, italic, ink, fill, points
    const std::vector<Case> cases = {
        {"a word", "Ventas", general, {64, 20}, false, false, ink, none, 11},
        {"a number on the right", "1,234.50", right, {64, 20}, false, false, ink, none, 11},
        {"centred, bold", "Total", centre, {80, 20}, true, false, ink, none, 11},
        {"italic, coloured, filled", "Enero", general, {64, 20}, false, true, QColor(192, 0, 0), QColor(255, 255, 0), 11},
        {"at the bottom", "Abajo", Qt::AlignLeft | Qt::AlignBottom, {64, 40}, false, false, ink, none, 11},
        {"at the top, right", "Arriba", Qt::AlignRight | Qt::AlignTop, {64, 40}, false, false, ink, none, 11},
        {"wider than its cell", "Un texto mucho más largo que su celda", general, {64, 20}, false, false, ink, none, 11},
        {"wider, on the right", "123456789012345678", right, {50, 20}, false, false, ink, none, 11},
        {"a row lower than its text", "Bajo", general, {64, 9}, false, false, ink, none, 11},
        {"a row one pixel high", "Nada", general, {64, 1}, false, false, ink, none, 11},
        {"a large font", "Título", general, {200, 40}, true, false, ink, none, 20},
        {"accents and symbols", "Año ñandú € ¿?", general, {120, 20}, false, false, ink, none, 11},
        {"a fill without text", "", general, {64, 20}, false, false, ink, QColor(0, 176, 80), 11},
        {"spaces around", "  dos  ", centre, {64, 20}, false, false, ink, none, 11},
    };
    // As the view asks: the whole cell drawn as the item or only its text's
    // room, in the active window or another.
    for (const bool wholeCell : {false, true})
    for (const bool active : {true, false})
    for (const Case& c : cases) {
        auto* item = new QTableWidgetItem(c.text);
        QFont font = grid.font();
        font.setPointSize(c.pointSize);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        item->setFont(font);
        item->setTextAlignment(Qt::Alignment(c.alignment));
        item->setForeground(c.ink);
        if (c.fill.isValid()) item->setBackground(c.fill);
        grid.setItem(0, 0, item);
        const QRect rect(QPoint(3, 2), c.cell);
        const QSize size(c.cell.width() + 6, c.cell.height() + 4);
        QStyleOptionViewItem option = maker.optionFor(grid, grid.model()->index(0, 0), rect);
        option.showDecorationSelected = wholeCell;
        if (!active) option.state &= ~QStyle::State_Active;
        const std::string what = std::string(c.what) + (wholeCell ? ", whole cell" : "") + (active ? "" : ", inactive");

        QImage byStyle = canvas(size);
        {
            QPainter p(&byStyle);
            grid.style()->drawControl(QStyle::CE_ItemViewItem, &option, &p, &grid);
        }
        QImage byPath = canvas(size);
        bool drawn = false;
        {
            QPainter p(&byPath);
            drawn = excel::drawPlainCell(&p, option);
        }
        EXPECT_TRUE(drawn) << what;
        EXPECT_EQ(byPath, byStyle) << what;
        // Something was drawn at all where the cell has text or a fill and
        // room for it.
        if ((!c.text.isEmpty() && c.cell.height() >= 9) || c.fill.isValid()) {
            EXPECT_NE(byStyle, canvas(size)) << what;
        }
    }
}

TEST(GridCellPainter, LeavesToTheStyleWhatItDoesNotDraw) {
    QTableWidget grid(1, 1);
    OptionMaker maker(&grid);
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Celda")));
    const QRect rect(0, 0, 64, 20);
    const auto option = [&] { return maker.optionFor(grid, grid.model()->index(0, 0), rect); };
    struct Change {
        const char* what;
        std::function<void(QStyleOptionViewItem&)> apply;
    };
    const std::vector<Change> changes = {
        {"two lines", [](QStyleOptionViewItem& o) { o.text = QStringLiteral("uno\ndos"); }},
        {"a line separator", [](QStyleOptionViewItem& o) { o.text = QStringLiteral("uno") + QChar::LineSeparator + "dos"; }},
        {"wrapped", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::WrapText; }},
        {"a check box", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::HasCheckIndicator; }},
        {"an icon", [](QStyleOptionViewItem& o) { o.features |= QStyleOptionViewItem::HasDecoration; }},
        {"selected", [](QStyleOptionViewItem& o) { o.state |= QStyle::State_Selected; }},
        {"focused", [](QStyleOptionViewItem& o) { o.state |= QStyle::State_HasFocus; }},
        {"elided", [](QStyleOptionViewItem& o) { o.textElideMode = Qt::ElideRight; }},
        {"right to left", [](QStyleOptionViewItem& o) { o.direction = Qt::RightToLeft; }},
    };
    for (const Change& c : changes) {
        QStyleOptionViewItem o = option();
        c.apply(o);
        QImage image = canvas(QSize(64, 20));
        bool drawn = true;
        {
            QPainter p(&image);
            drawn = excel::drawPlainCell(&p, o);
        }
        EXPECT_FALSE(drawn) << c.what;
        EXPECT_EQ(image, canvas(QSize(64, 20))) << c.what << ": nothing is drawn when the style is to draw it";
    }
}

// The grid's style draws each row panel as the style it stands on draws it:
// nothing under a plain row, the highlight under a selected one, the
// alternate colour under an alternate one.
TEST(GridCellPainter, TheGridsStyleDrawsRowPanelsAsItsStyleDoes) {
    QTableWidget grid(1, 1);
    excel::GridStyle gridStyle(QApplication::style()->name());
    QStyle* base = QApplication::style();
    struct State {
        const char* what;
        bool selected, alternate, decorationSelected, active;
    };
    for (const State& s : {State{"plain", false, false, false, true}, State{"selected", true, false, true, true},
                           State{"selected, text only", true, false, false, true},
                           State{"alternate", false, true, false, true}, State{"selected, inactive", true, false, true, false},
                           State{"alternate, inactive", false, true, false, false}}) {
        QStyleOptionViewItem option;
        option.initFrom(grid.viewport());
        option.rect = QRect(2, 2, 60, 16);
        option.state = QStyle::State_Enabled;
        if (s.active) option.state |= QStyle::State_Active;
        if (s.selected) option.state |= QStyle::State_Selected;
        if (s.alternate) option.features |= QStyleOptionViewItem::Alternate;
        option.showDecorationSelected = s.decorationSelected;
        QImage byBase = canvas(QSize(64, 20)), byGrid = canvas(QSize(64, 20));
        {
            QPainter p(&byBase);
            base->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &p, &grid);
        }
        {
            QPainter p(&byGrid);
            gridStyle.drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &p, &grid);
        }
        EXPECT_EQ(byGrid, byBase) << s.what;
        if (s.alternate) {
            EXPECT_NE(byGrid, canvas(QSize(64, 20))) << s.what << ": the alternate colour is drawn";
        }
    }
}

// A style that counts the scroll bars it is asked to draw; `seeThrough`
// draws them half transparent.
class CountingStyle : public QProxyStyle {
public:
    explicit CountingStyle(bool seeThrough = false) : QProxyStyle(QApplication::style()->name()), seeThrough_(seeThrough) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control == CC_ScrollBar) ++bars;
        if (control == CC_ScrollBar && seeThrough_) {
            painter->fillRect(option->rect, QColor(0, 0, 255, 128));
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_Header) ++headings;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable int bars = 0;
    mutable int headings = 0;

private:
    bool seeThrough_;
};

// A bar as its widget draws itself through `style`, on a background of its
// own colour.
QImage barDrawnBy(QScrollBar& bar, QStyle* style) {
    bar.setStyle(style);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 40, 40));
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The grid's scroll bars look as the style draws them, in every state a bar
// at rest can be in, also when drawn again from the picture kept of them.
TEST(GridCellPainter, TheGridsScrollBarsLookAsTheStyleDrawsThem) {
    struct Bar {
        const char* what;
        Qt::Orientation orientation;
        QSize size;
        int maximum, value, page;
        bool enabled;
        Qt::LayoutDirection direction;
    };
    const Bar bars[] = {
        {"horizontal", Qt::Horizontal, {900, 17}, 1200, 0, 600, true, Qt::LeftToRight},
        {"horizontal, scrolled", Qt::Horizontal, {900, 17}, 1200, 700, 600, true, Qt::LeftToRight},
        {"horizontal, right to left", Qt::Horizontal, {900, 17}, 1200, 300, 600, true, Qt::RightToLeft},
        {"vertical", Qt::Vertical, {17, 560}, 900, 0, 500, true, Qt::LeftToRight},
        {"vertical, at the end", Qt::Vertical, {17, 560}, 900, 900, 500, true, Qt::LeftToRight},
        {"vertical, disabled", Qt::Vertical, {17, 560}, 900, 0, 500, false, Qt::LeftToRight},
        {"nothing to scroll", Qt::Vertical, {17, 300}, 0, 0, 300, true, Qt::LeftToRight},
        {"tiny", Qt::Horizontal, {30, 12}, 10, 5, 2, true, Qt::LeftToRight},
    };
    QStyle* base = QApplication::style();
    excel::GridStyle gridStyle(base->name());
    for (const Bar& b : bars) {
        QScrollBar bar(b.orientation);
        bar.setRange(0, b.maximum);
        bar.setPageStep(b.page);
        bar.setValue(b.value);
        bar.setEnabled(b.enabled);
        bar.setLayoutDirection(b.direction);
        bar.resize(b.size);
        const QImage expected = barDrawnBy(bar, base);
        EXPECT_EQ(barDrawnBy(bar, &gridStyle), expected) << b.what;
        EXPECT_EQ(barDrawnBy(bar, &gridStyle), expected) << b.what << ", drawn again";
        bar.setStyle(nullptr);
    }
}

// The style is asked for a bar once while the bar stays the same; a bar that
// moved, or one being pressed, is drawn by the style.
TEST(GridCellPainter, TheStyleDrawsABarOnceWhileItStaysTheSame) {
    auto* counting = new CountingStyle;
    excel::GridStyle gridStyle(counting);  // takes the counting style over
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 900);
    bar.setPageStep(500);
    bar.resize(17, 560);
    for (int i = 0; i < 3; ++i) barDrawnBy(bar, &gridStyle);
    EXPECT_EQ(counting->bars, 1);
    bar.setValue(100);
    barDrawnBy(bar, &gridStyle);
    barDrawnBy(bar, &gridStyle);
    EXPECT_EQ(counting->bars, 2);
    bar.setValue(0);
    barDrawnBy(bar, &gridStyle);
    EXPECT_EQ(counting->bars, 2) << "the earlier picture is still kept";

    QStyleOptionSlider pressed;
    pressed.initFrom(&bar);
    pressed.orientation = Qt::Vertical;
    pressed.maximum = 900;
    pressed.pageStep = 500;
    pressed.subControls = QStyle::SC_All;
    pressed.activeSubControls = QStyle::SC_ScrollBarSlider;
    pressed.state |= QStyle::State_Sunken;
    QImage image = canvas(bar.size()), byBase = canvas(bar.size());
    for (int i = 0; i < 2; ++i) {
        QPainter p(&image);
        gridStyle.drawComplexControl(QStyle::CC_ScrollBar, &pressed, &p, &bar);
    }
    EXPECT_EQ(counting->bars, 4);
    {
        QPainter p(&byBase);
        QApplication::style()->drawComplexControl(QStyle::CC_ScrollBar, &pressed, &p, &bar);
    }
    EXPECT_EQ(image, byBase);
    bar.setStyle(nullptr);
}

// The grid's headings look as the style draws them, in the states a sheet's
// window shows them in, also when drawn again from the pictures kept of
// their sections.
TEST(GridCellPainter, TheGridsHeadingsLookAsTheStyleDrawsThem) {
    struct Heading {
        const char* what;
        Qt::Orientation orientation;
        std::function<void(QTableWidget&)> set;
    };
    const Heading headings[] = {
        {"column letters", Qt::Horizontal, [](QTableWidget&) {}},
        {"row numbers", Qt::Vertical, [](QTableWidget&) {}},
        {"named columns, one sorted", Qt::Horizontal,
         [](QTableWidget& g) {
             g.setHorizontalHeaderLabels({"Mes", "Ventas", "Un encabezado largo que no cabe", "", "Ñ"});
             g.horizontalHeader()->setSortIndicatorShown(true);
             g.horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
         }},
        {"a highlighted column", Qt::Horizontal,
         [](QTableWidget& g) {
             g.horizontalHeader()->setHighlightSections(true);
             g.setCurrentCell(2, 3);
             g.selectColumn(3);
         }},
        {"right to left", Qt::Horizontal, [](QTableWidget& g) { g.setLayoutDirection(Qt::RightToLeft); }},
        {"a disabled grid", Qt::Vertical, [](QTableWidget& g) { g.setEnabled(false); }},
    };
    QStyle* base = QApplication::style();
    excel::GridStyle gridStyle(base->name());
    for (const Heading& h : headings) {
        QTableWidget grid(30, 12);
        grid.resize(700, 500);
        h.set(grid);
        QHeaderView* header = h.orientation == Qt::Horizontal ? grid.horizontalHeader() : grid.verticalHeader();
        const auto drawn = [&](QStyle* style) { return headingsIn(header, style); };
        drawn(base);  // the grid lays its headings out
        const QImage expected = drawn(base);
        ASSERT_GT(expected.width() * expected.height(), 5000) << h.what;
        EXPECT_EQ(drawn(&gridStyle), expected) << h.what;
        EXPECT_EQ(drawn(&gridStyle), expected) << h.what << ", drawn again";
        header->setStyle(nullptr);
    }
}

// Each heading's section is drawn by the style once while it stays the
// same; sections that changed are drawn by the style again.
TEST(GridCellPainter, TheStyleDrawsAHeadingsSectionOnceWhileItStaysTheSame) {
    auto* counting = new CountingStyle;
    excel::GridStyle gridStyle(counting);
    QTableWidget grid(5, 4);
    grid.resize(400, 200);
    QHeaderView* header = grid.horizontalHeader();
    header->setStyle(&gridStyle);
    const auto draw = [&] {
        QImage image(header->size(), QImage::Format_ARGB32_Premultiplied);
        header->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    draw();
    draw();  // at the size the grid lays its headings out at
    const int drawn = counting->headings;
    EXPECT_GE(drawn, 4) << "the style drew the sections";
    draw();
    draw();
    EXPECT_EQ(counting->headings, drawn) << "from the kept pictures";
    grid.setHorizontalHeaderLabels({"Uno", "Dos", "Tres", "Cuatro"});
    draw();
    const int renamed = counting->headings;
    EXPECT_GE(renamed, drawn + 4) << "the renamed sections are drawn by the style";
    draw();
    EXPECT_EQ(counting->headings, renamed);
    header->setStyle(nullptr);
}

// A bar the style draws with see-through pixels is drawn by the style every
// time, so that it blends over what lies under it.
TEST(GridCellPainter, ABarTheStyleDrawsSeeThroughIsNotKept) {
    auto* counting = new CountingStyle(true);
    excel::GridStyle gridStyle(counting);
    QScrollBar bar(Qt::Horizontal);
    bar.resize(200, 17);
    const QImage first = barDrawnBy(bar, &gridStyle);
    const QImage second = barDrawnBy(bar, &gridStyle);
    EXPECT_EQ(first.pixelColor(10, 8), QColor(100, 20, 148));
    EXPECT_EQ(second, first);
    EXPECT_EQ(counting->bars, 3) << "once to try the picture, then by the style each time";
    bar.setStyle(nullptr);
}

// A long scroll draws the bars at position after position and the row
// numbers of row after row, each a picture not seen before: the pictures
// kept stay under their bound all along, the bars and headings drawn are
// still what the style draws, and what was scrolled past long ago is drawn
// right when it comes back.
TEST(GridCellPainter, ALongScrollKeepsThePicturesUnderTheirBound) {
    QStyle* base = QApplication::style();
    excel::GridStyle gridStyle(base->name());
    const qsizetype bound = excel::GridStyle::kMostKeptBytes;
    struct Scroll {
        const char* what;
        Qt::Orientation orientation;
        QSize size;
    };
    for (const Scroll& s : {Scroll{"across a wide window", Qt::Horizontal, {1300, 17}},
                            Scroll{"down a tall window", Qt::Vertical, {17, 620}}}) {
        QScrollBar bar(s.orientation);
        bar.setRange(0, 20000);
        bar.setPageStep(600);
        bar.resize(s.size);
        qsizetype most = 0;
        for (int value = 0; value <= 20000; value += 100) {
            bar.setValue(value);
            const QImage drawn = barDrawnBy(bar, &gridStyle);
            most = std::max(most, gridStyle.keptBytes());
            ASSERT_LE(gridStyle.keptBytes(), bound) << s.what << ", at " << value;
            ASSERT_EQ(drawn, barDrawnBy(bar, base)) << s.what << ", at " << value;
        }
        EXPECT_GT(most, bound / 2) << s.what << ": the bars were kept";
        bar.setValue(0);
        EXPECT_EQ(barDrawnBy(bar, &gridStyle), barDrawnBy(bar, base)) << s.what << ", back at the start";
        bar.setStyle(nullptr);
    }

    QTableWidget grid(20000, 3);
    grid.resize(300, 600);
    QHeaderView* rows = grid.verticalHeader();
    const auto drawn = [&](QStyle* style) { return headingsIn(rows, style); };
    drawn(base);  // the grid lays its headings out
    for (int row = 0; row < 20000; row += 500) {
        grid.verticalScrollBar()->setValue(row);
        const QImage byGrid = drawn(&gridStyle);
        ASSERT_LE(gridStyle.keptBytes(), bound) << "row numbers from " << row;
        ASSERT_EQ(byGrid, drawn(base)) << "row numbers from " << row;
    }
    grid.verticalScrollBar()->setValue(0);
    EXPECT_EQ(drawn(&gridStyle), drawn(base)) << "the first rows again";
    rows->setStyle(nullptr);
}

}  // namespace
