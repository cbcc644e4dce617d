#pragma once
// How the sheet's window draws one cell that holds a plain line of text: as
// the widget style draws an item of a view (its fill, then its text in its
// font, colour and alignment, clipped to the cell), with one text layout
// instead of the style's several. A window full of cells is drawn for every
// item the candidate opens, and the style's general path (which measures the
// text again for elision, wrapping and decorations a cell never has here)
// was most of that drawing.

#include <QImage>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <vector>

class QPainter;
class QStyleOptionViewItem;

namespace excel {

// Draws the cell `option` describes (an option the item delegate has
// initialised from the cell's data) and returns true, or draws nothing and
// returns false where the cell is not one this path draws the style's way:
// a check box, an icon, wrapped or elided text, several lines, a selected,
// focused or edited cell, or right-to-left text. The caller then asks the
// style.
bool drawPlainCell(QPainter* painter, const QStyleOptionViewItem& option);

// The grid's style: the widget style, but
// - the row panel the view asks it to draw under each cell is left out where
//   that panel is empty (a row neither selected nor alternate), rather than
//   asked of the style for every cell;
// - a scroll bar at rest (neither pressed nor under the pointer) is drawn
//   from a picture of the style's drawing kept while the bar stands the
//   same: the sheet's bars look the same item after item, and the style
//   draws their long gradients by handing strips of them to helper threads
//   and waiting for each, which took longer than drawing the whole sheet's
//   cells. A bar the style does not cover opaquely is drawn by the style.
class GridStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    // A scroll bar as the style drew it, and what it was drawn from.
    struct KeptBar {
        QStyleOptionSlider option;  // its rect at the origin
        qint64 palette = 0;
        qreal ratio = 1;
        QImage picture;  // null where the style's drawing was not opaque
    };
    bool drawKeptScrollBar(const QStyleOptionSlider& option, QPainter* painter, const QWidget* widget) const;
    mutable std::vector<KeptBar> keptBars_;
};

}  // namespace excel
