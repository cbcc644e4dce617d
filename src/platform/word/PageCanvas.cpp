/*
 * Shows the pages of a PageDrawing as sheets stacked down a desk inside a scroll area, and paints
 * only the part of the window that an update exposes. setDrawing stores the drawing and the zoom,
 * then placeSheets lays out sheets_ in scrolled-area pixels and sets the scroll bars. paintEvent,
 * sheetRect, toViewport and pageInView each subtract the scroll bars' values from those
 * rectangles, so placeSheets must run again whenever the drawing, the zoom or the viewport's size
 * changes; viewportEvent does this on resize. Scrolling moves the pixels already on screen, and a
 * slot on the vertical bar reports the page at the top when it changes.
 */
#include "platform/word/PageCanvas.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace word {

namespace {

constexpr int kDeskGap = 12;          // pixels of desk around and between the sheets
const QColor kDesk(0xAB, 0xB4, 0xC2);
const QColor kSheetShadow(0x7A, 0x83, 0x90);

// Paints one item in page points: the caller has already translated and scaled the painter, so the
// rects, widths and baselines here are points. An item that is none of the four kinds paints
// nothing.
void paintItem(QPainter& p, const DrawnItem& item) {
    if (const auto* fill = std::get_if<DrawnFill>(&item)) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill->colour);
        if (fill->ellipse) p.drawEllipse(fill->rect);
        else p.drawRect(fill->rect);
    } else if (const auto* rule = std::get_if<DrawnRule>(&item)) {
        // A doubled rule is two strokes, each a third of the width, centred a third of the width
        // either side of the line. For a width of 3 the strokes cover 0.5 to 1.5 points on each
        // side, which leaves a 1-point gap around the line.
        QPen pen(rule->colour, rule->doubled ? rule->width / 3 : rule->width, rule->style);
        // Flat caps stop each stroke at the line's ends, so dashes and the corners of boxes do not
        // run past their endpoints.
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        if (!rule->doubled) {
            p.drawLine(rule->line);
        } else {
            // The unit normal is a perpendicular of length 1; its p2 minus p1 gives the direction
            // to shift both strokes along.
            const QLineF normal = rule->line.normalVector().unitVector();
            const QPointF apart = (normal.p2() - normal.p1()) * rule->width / 3;
            p.drawLine(rule->line.translated(apart));
            p.drawLine(rule->line.translated(-apart));
        }
    } else if (const auto* text = std::get_if<DrawnText>(&item)) {
        // Text is drawn in its font at kReferencePixels and scaled down to its own size; save and
        // restore keep this transform from reaching the next item. scaleX stretches only across,
        // so with scaleX 0.5 the letters are half as wide as they are tall.
        p.save();
        p.translate(text->baseline);
        const double size = text->size / kReferencePixels;
        p.scale(size * text->scaleX, size);
        p.setFont(text->font);
        p.setPen(text->format.foreground().color());
        p.drawText(QPointF(0, 0), text->text);
        p.restore();
    } else if (const auto* image = std::get_if<DrawnImage>(&item)) {
        p.drawImage(image->rect, image->image);
    }
}

}  // namespace

// Starts with an empty drawing so that drawing(), pageCount() and paintEvent work before
// setDrawing is called. The slot compares against shownPage_ so pageInViewChanged is emitted only
// when the page at the top really changes.
PageCanvas::PageCanvas(QWidget* parent) : QAbstractScrollArea(parent), drawing_(std::make_shared<PageDrawing>()) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const int page = pageInView();
        if (page == shownPage_) return;
        shownPage_ = page;
        emit pageInViewChanged(page);
    });
}

// Pixels per point: the zoom percentage times the logical DPI over 72 points an inch. At 100 % and
// 96 dpi this is 96 / 72, about 1.33.
double PageCanvas::scale() const { return zoom_ / 100.0 * logicalDpiY() / 72.0; }

void PageCanvas::setDrawing(std::shared_ptr<const PageDrawing> drawing, int zoom) {
    // A null drawing becomes an empty one, and the zoom is floored at 10 % so that scale() never
    // reaches zero or goes negative.
    drawing_ = drawing ? std::move(drawing) : std::make_shared<PageDrawing>();
    zoom_ = std::max(10, zoom);
    placeSheets();
    viewport()->update();
    // Records the page now at the top without emitting pageInViewChanged.
    shownPage_ = pageInView();
}

// Each sheet is its page plus its markup band, scaled, with kDeskGap above each sheet and below
// the last one. Two 612 by 792 point pages at scale 1 give sheets at y 12 and 816 and an area 636
// by 1620 pixels.
void PageCanvas::placeSheets() {
    const double s = scale();
    sheets_.clear();
    double y = kDeskGap, widest = 0;
    for (const DrawnPage& page : drawing_->pages) {
        const QSizeF size((page.size.width() + page.markupWidth) * s, page.size.height() * s);
        sheets_.emplace_back(QPointF(0, y), size);
        y += size.height() + kDeskGap;
        widest = std::max(widest, size.width());
    }
    area_ = QSize(int(std::ceil(widest)) + 2 * kDeskGap, int(std::ceil(y)));
    const QSize view = viewport()->size();
    // Centres each sheet across the wider of the area and the viewport, never closer than kDeskGap
    // to the left. A 612-pixel sheet in a 1000-pixel view starts at 194.
    for (QRectF& sheet : sheets_) sheet.moveLeft(std::max<double>(kDeskGap, (std::max(area_.width(), view.width()) - sheet.width()) / 2));
    // When the area fits in the view the range is empty, so the bar stays at 0.
    verticalScrollBar()->setRange(0, std::max(0, area_.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, std::max(0, area_.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
}

int PageCanvas::pageInView() const {
    // The desktop names the page at the top of the view: the first sheet
    // that reaches below the view's top edge (the next one when the top
    // falls on the desk between two sheets).
    const int top = verticalScrollBar()->value();
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        if (sheets_[i].bottom() > top) return int(i) + 1;
    // Past the last sheet, or with no sheets at all, this gives the last page, and never less than
    // 1.
    return std::max(1, int(sheets_.size()));
}

QRect PageCanvas::sheetRect(int page) const {
    // A page out of range gives a null rectangle. Otherwise the sheet is shifted by the scroll
    // position and rounded outward to whole pixels.
    if (page < 1 || page > int(sheets_.size())) return {};
    return sheets_[std::size_t(page - 1)].translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value()).toAlignedRect();
}

std::vector<QRect> PageCanvas::sheetsInView() const {
    std::vector<QRect> out;
    for (int page = 1; page <= int(sheets_.size()); ++page)
        if (const QRect r = sheetRect(page); r.intersects(viewport()->rect())) out.push_back(r);
    return out;
}

QPointF PageCanvas::toViewport(int page, QPointF at) const {
    // A page out of range gives the viewport's origin.
    if (page < 1 || page > int(sheets_.size())) return {};
    const QRectF& sheet = sheets_[std::size_t(page - 1)];
    return sheet.topLeft() + at * scale() - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect PageCanvas::cursorRect() const {
    // The insertion point's page is counted from 0, as PageDrawing::locate gives it, while
    // toViewport counts from 1.
    const QPointF topLeft = toViewport(insertion_.page + 1, insertion_.rect.topLeft());
    const QPointF bottomRight = toViewport(insertion_.page + 1, insertion_.rect.bottomRight());
    return QRectF(topLeft, bottomRight).toAlignedRect();
}

void PageCanvas::ensureInsertionPointVisible() {
    const QRect at = cursorRect();
    const QRect view = viewport()->rect();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls only vertically, and kDeskGap beyond the edge: a caret ending 20 pixels below the
    // view moves the bar down by 32. QScrollBar clamps the new value to its range.
    if (at.bottom() > view.bottom()) bar->setValue(bar->value() + at.bottom() - view.bottom() + kDeskGap);
    else if (at.top() < view.top()) bar->setValue(bar->value() + at.top() - view.top() - kDeskGap);
}

namespace {

// What an item may cover on its page, in points: a text's letters reach a
// little past its box (slanted capitals, accents), a rule past its line, and
// an underline or a strike under the blanks that end a line, which the
// layout lays with no width, as far as they are painted.
QRectF reachOf(const DrawnItem& item) {
    // A rule's box grows by its whole width, at least one point, on every side.
    if (const auto* fill = std::get_if<DrawnFill>(&item)) return fill->rect;
    if (const auto* rule = std::get_if<DrawnRule>(&item)) {
        const double half = std::max(1.0, rule->width);
        return QRectF(rule->line.p1(), rule->line.p2()).normalized().adjusted(-half, -half, half, half);
    }
    if (const auto* text = std::get_if<DrawnText>(&item)) {
        // Text gets a slack of half its size, at least 2 points; a 12-point text reaches 6 points
        // beyond its box.
        const double slack = std::max(2.0, text->size / 2);
        QRectF box = text->box();
        if (text->lined())
            box.setRight(std::max(box.right(), text->baseline.x() + text->paintedWidth()));
        return box.adjusted(-slack, -slack, slack, slack);
    }
    // The remaining alternative is the image, whose rect is its reach.
    return std::get<DrawnImage>(item).rect;
}

}  // namespace

void PageCanvas::paintEvent(QPaintEvent* event) {
    // The pages are drawn straight into the window: what scrolling moves
    // is moved on screen (scrollContentsBy), so only the strip it uncovers
    // is drawn again, and no picture of a page is kept beside the window's.
    QPainter p(viewport());
    // The whole exposed area is filled with the desk first; sheets and shadows are then painted
    // over it.
    const QRect area = event->rect();
    p.fillRect(area, kDesk);
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const double s = scale();
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        const QRectF at = sheets_[i].translated(-scrolled);
        // The exposed area is widened by 4 pixels so that a sheet just outside it still paints its
        // shadow, which is offset by 2 pixels, into the area.
        if (!at.intersects(QRectF(area).adjusted(-4, -4, 4, 4))) continue;
        p.fillRect(at.translated(2, 2), kSheetShadow);
        // On whole pixels, as a picture of the sheet placed there would be.
        const QRect sheet(at.topLeft().toPoint(), at.size().toSize());
        const QRect shown = sheet.intersected(area);
        // When only the shadow falls in the exposed area, nothing of the sheet itself is painted.
        if (shown.isEmpty()) continue;
        const DrawnPage& page = drawing_->pages[i];
        p.save();
        // The clip is set in viewport pixels, before the translation and the scaling, so no item
        // paints outside the exposed part of this sheet.
        p.setClipRect(shown);
        p.translate(sheet.topLeft());
        // White covers the whole sheet, including the markup band; the paper colour below covers
        // only the page's own size in points.
        p.fillRect(QRect(QPoint(0, 0), sheet.size()), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(s, s);
        p.fillRect(QRectF(QPointF(0, 0), page.size), page.paper);
        // The exposed part of the sheet, converted back to points, so that only items whose reach
        // meets it are painted. At scale 2, a shown strip starting 10 by 20 pixels into the sheet
        // and 100 by 40 in size becomes 5 by 10 points, 50 by 20 in size.
        const QRectF inPage(QPointF(shown.topLeft() - sheet.topLeft()) / s, QSizeF(shown.size()) / s);
        for (const DrawnItem& item : page.items)
            if (reachOf(item).intersects(inPage)) paintItem(p, item);
        p.restore();
    }
}

bool PageCanvas::viewportEvent(QEvent* event) {
    // The base class handles the event first. On a resize the sheets are placed again, because
    // their centring and the scroll ranges depend on the viewport's size.
    const bool handled = QAbstractScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        placeSheets();
        emit resized();
    }
    return handled;
}

// Shifts the pixels already on screen by the scroll amount; Qt then sends a paint event only for
// the strip that the shift uncovers.
void PageCanvas::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

}  // namespace word
