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

void paintItem(QPainter& p, const DrawnItem& item) {
    if (const auto* fill = std::get_if<DrawnFill>(&item)) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill->colour);
        if (fill->ellipse) p.drawEllipse(fill->rect);
        else p.drawRect(fill->rect);
    } else if (const auto* rule = std::get_if<DrawnRule>(&item)) {
        QPen pen(rule->colour, rule->doubled ? rule->width / 3 : rule->width, rule->style);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        if (!rule->doubled) {
            p.drawLine(rule->line);
        } else {
            const QLineF normal = rule->line.normalVector().unitVector();
            const QPointF apart = (normal.p2() - normal.p1()) * rule->width / 3;
            p.drawLine(rule->line.translated(apart));
            p.drawLine(rule->line.translated(-apart));
        }
    } else if (const auto* text = std::get_if<DrawnText>(&item)) {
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

double PageCanvas::scale() const { return zoom_ / 100.0 * logicalDpiY() / 72.0; }

void PageCanvas::setDrawing(std::shared_ptr<const PageDrawing> drawing, int zoom) {
    drawing_ = drawing ? std::move(drawing) : std::make_shared<PageDrawing>();
    zoom_ = std::max(10, zoom);
    pictures_.clear();
    placeSheets();
    viewport()->update();
    shownPage_ = pageInView();
}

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
    for (QRectF& sheet : sheets_) sheet.moveLeft(std::max<double>(kDeskGap, (std::max(area_.width(), view.width()) - sheet.width()) / 2));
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
    return std::max(1, int(sheets_.size()));
}

QRect PageCanvas::sheetRect(int page) const {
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
    if (page < 1 || page > int(sheets_.size())) return {};
    const QRectF& sheet = sheets_[std::size_t(page - 1)];
    return sheet.topLeft() + at * scale() - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect PageCanvas::cursorRect() const {
    const QPointF topLeft = toViewport(insertion_.page + 1, insertion_.rect.topLeft());
    const QPointF bottomRight = toViewport(insertion_.page + 1, insertion_.rect.bottomRight());
    return QRectF(topLeft, bottomRight).toAlignedRect();
}

void PageCanvas::ensureInsertionPointVisible() {
    const QRect at = cursorRect();
    const QRect view = viewport()->rect();
    QScrollBar* bar = verticalScrollBar();
    if (at.bottom() > view.bottom()) bar->setValue(bar->value() + at.bottom() - view.bottom() + kDeskGap);
    else if (at.top() < view.top()) bar->setValue(bar->value() + at.top() - view.top() - kDeskGap);
}

namespace {

qint64 bytesOf(const QPixmap& p) { return qint64(p.width()) * p.height() * std::max(1, p.depth() / 8); }

}  // namespace

const QPixmap& PageCanvas::pictureOf(int index) {
    auto it = pictures_.find(index);
    if (it != pictures_.end()) return it->second;
    const qreal ratio = devicePixelRatioF();
    const QSize size = (sheets_[std::size_t(index)].size() * ratio).toSize();
    // Keeps the pages nearest to this one, and those in view, within the
    // bytes the pictures may take; the buffer of a page let go that has
    // this page's size is painted over rather than a fresh one taken.
    QPixmap picture;
    const qint64 wanted = qint64(size.width()) * size.height() * 4;
    const auto keptBytes = [&] {
        qint64 total = picture.isNull() ? wanted : 0;
        for (const auto& [i, p] : pictures_) total += bytesOf(p);
        return total + (picture.isNull() ? 0 : bytesOf(picture));
    };
    const QRect view = viewport()->rect().translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
    while (keptBytes() > kPicturesBytes) {
        auto farthest = pictures_.end();
        for (auto p = pictures_.begin(); p != pictures_.end(); ++p) {
            if (sheets_[std::size_t(p->first)].intersects(view)) continue;
            if (farthest == pictures_.end() || std::abs(p->first - index) > std::abs(farthest->first - index)) farthest = p;
        }
        if (farthest == pictures_.end()) break;
        if (picture.isNull() && farthest->second.size() == size) picture = std::move(farthest->second);
        pictures_.erase(farthest);
    }
    if (picture.isNull()) picture = QPixmap(size);
    const DrawnPage& page = drawing_->pages[std::size_t(index)];
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(scale(), scale());
    p.fillRect(QRectF(QPointF(0, 0), page.size), page.paper);
    for (const DrawnItem& item : page.items) paintItem(p, item);
    p.end();
    return pictures_.emplace(index, std::move(picture)).first->second;
}

qint64 PageCanvas::picturesBytes() const {
    qint64 total = 0;
    for (const auto& [i, p] : pictures_) total += bytesOf(p);
    return total;
}

void PageCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.fillRect(event->rect(), kDesk);
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        const QRectF at = sheets_[i].translated(-scrolled);
        if (!at.intersects(QRectF(event->rect()).adjusted(-4, -4, 4, 4))) continue;
        p.fillRect(at.translated(2, 2), kSheetShadow);
        p.drawPixmap(at.topLeft(), pictureOf(int(i)));
    }
}

bool PageCanvas::viewportEvent(QEvent* event) {
    const bool handled = QAbstractScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        placeSheets();
        emit resized();
    }
    return handled;
}

void PageCanvas::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace word
