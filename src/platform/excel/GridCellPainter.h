#pragma once
// How the sheet's window draws one cell that holds a plain line of text: as
// the widget style draws an item of a view (its fill, then its text in its
// font, colour and alignment, clipped to the cell), with one text layout
// instead of the style's several. A window full of cells is drawn for every
// item the candidate opens, and the style's general path (which measures the
// text again for elision, wrapping and decorations a cell never has here)
// was most of that drawing.

#include "platform/office/KeptPictures.h"

#include <QByteArray>
#include <QImage>
#include <QProxyStyle>
#include <functional>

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
// - the scroll bars and the headings' sections are drawn from pictures of
//   the style's drawing, kept while they stand the same: the sheet's window
//   shows the same bars and much the same row numbers and column letters
//   item after item. The style laid out and shaped each heading's label
//   again, and drew the bars' long gradients by handing strips of them to
//   helper threads and waiting for each, which took longer than the
//   sheet's cells. What the style does not cover opaquely, or draws
//   scaled, faded or blended, it draws itself. The pictures kept are
//   bounded by their bytes: those drawn longest ago go first.
class GridStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // The most the kept pictures may hold: the bars and the headings of a
    // window full of cells, and more (a bar across a wide window holds some
    // 90 KB, the headings of such a window some 200 KB).
    static constexpr qsizetype kMostKeptBytes = 512 * 1024;
    // What the kept pictures hold now.
    qsizetype keptBytes() const { return kept_.bytes(); }
    // Lets go of every picture kept (they are drawn again when next needed).
    void letGoOfKept() { kept_.clear(); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    // Draws the picture kept under `key` at `rect`, drawing it first with
    // `draw` (at the origin) when none is kept; false where the style's
    // drawing is not kept (not opaque, or the painter would not draw a
    // picture as the style draws).
    bool drawKept(const QByteArray& key, const QRect& rect, QPainter* painter,
                  const std::function<void(QPainter*)>& draw) const;
    // Null pictures: the style's drawing was not opaque.
    mutable office::KeptPictures<QByteArray, QImage> kept_{kMostKeptBytes};
};

}  // namespace excel
