// The sheet's window draws a cell holding one line of text on a path of its
// own: what it draws must be, pixel for pixel, what the widget style draws
// for the same cell, and it must leave to the style every cell it does not
// draw that way.
#include "platform/excel/GridCellPainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <vector>

namespace {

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

}  // namespace
