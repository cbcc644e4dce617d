// Where the word processor's window shows the document's content: read from
// the drawing of the pages in view (PageDrawing.h), so that it follows what
// the pages show and where they are scrolled to. The desk around the sheets,
// the sheets' blank margins and the room beside short lines are free.
#include "platform/word/WordView.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <type_traits>

namespace word {

namespace {

// Pieces of a line closer than this (in pixels) count as one stretch.
constexpr int kJoinGap = 12;

// Where a text shows on its page, in points: its letters' own outline (a
// line's box reaches well above its capitals at a large size), down to the
// box's foot where they are underlined, and its underline and strike as far
// as they are painted, under or through its blanks too. A text of blanks
// shows only its lines: a fill-in line of a form is content.
QRectF inkOf(const DrawnText& text) {
    const QRectF lines = text.paintedLines();
    if (text.text.trimmed().isEmpty()) return lines;
    const QRectF letters = QFontMetricsF(text.font).tightBoundingRect(text.text);
    const double size = text.size / kReferencePixels;
    QRectF ink(text.baseline.x() + letters.left() * size * text.scaleX, text.baseline.y() + letters.top() * size,
               letters.width() * size * text.scaleX, letters.height() * size);
    if (text.font.underline()) ink.setBottom(std::max(ink.bottom(), text.box().bottom()));
    return lines.isEmpty() ? ink : ink.united(lines);
}

// What one drawn item covers on its page, in points; empty for what shows
// nothing (a text of blanks with no line under or through it) and for the
// balloons' band behind the comments (the balloons themselves count).
QRectF inkOf(const DrawnItem& item, const DrawnPage& page) {
    return std::visit(
        [&](const auto& d) -> QRectF {
            using T = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<T, DrawnText>) {
                return inkOf(d);
            } else if constexpr (std::is_same_v<T, DrawnRule>) {
                const double half = std::max(0.5, d.width / 2);
                return QRectF(d.line.p1(), d.line.p2()).normalized().adjusted(-half, -half, half, half);
            } else if constexpr (std::is_same_v<T, DrawnFill>) {
                const bool band = d.rect.left() >= page.size.width() - 0.5 && d.rect.height() >= page.size.height() - 0.5;
                return band ? QRectF() : d.rect;
            } else {
                return d.rect;
            }
        },
        item);
}

}  // namespace

office::ContentRegions WordView::contentInView() const {
    const ContentKey key{shownSerial_,
                         QPoint(page_->horizontalScrollBar()->value(), page_->verticalScrollBar()->value()),
                         page_->isVisible() ? office::onScreen(page_->viewport()) : QRect(),
                         office::onScreen(code_),
                         office::onScreen(title_),
                         office::onScreen(status_),
                         office::onScreen(page_->horizontalScrollBar()),
                         office::onScreen(page_->verticalScrollBar())};
    if (contentKey_ == key) return content_;
    const auto& pages = page_->drawing().pages;
    if (inkOf_ != shownSerial_ || ink_.size() != pages.size()) {
        ink_.assign(pages.size(), {});
        inkFound_.assign(pages.size(), false);
        inkOf_ = shownSerial_;
    }
    // The letters' outlines take shaping each text: found once a drawing,
    // for a page when it first comes into view.
    const auto inkOfPage = [&](std::size_t i) -> const std::vector<QRectF>& {
        if (!inkFound_[i]) {
            ink_[i].reserve(pages[i].items.size());
            for (const DrawnItem& item : pages[i].items) ink_[i].push_back(inkOf(item, pages[i]));
            inkFound_[i] = true;
        }
        return ink_[i];
    };
    office::ContentRegions out;
    if (!key.viewport.isEmpty()) {
        const QRect viewport = page_->viewport()->rect();
        QList<QRect> ink;
        for (int number = 1; number <= int(pages.size()); ++number) {
            if (!page_->sheetRect(number).intersects(viewport)) continue;
            for (const QRectF& r : inkOfPage(std::size_t(number - 1))) {
                if (r.isEmpty()) continue;
                // A pixel round the letters' outline: their smoothing reaches
                // into the pixels beside it.
                const QRect shown =
                    QRectF(page_->toViewport(number, r.topLeft()), page_->toViewport(number, r.bottomRight()))
                        .toAlignedRect()
                        .adjusted(-1, -1, 1, 1)
                        .intersected(viewport);
                if (!shown.isEmpty()) ink << shown;
            }
        }
        for (const QRect& r : office::joinedAlongLines(ink, kJoinGap)) out.content << office::onScreen(page_->viewport(), r);
    }
    if (!key.code.isEmpty()) out.content << key.code;
    for (const QRect& r : {key.title, key.status, key.horizontalBar, key.verticalBar})
        if (!r.isEmpty()) out.chrome << r;
    contentKey_ = key;
    content_ = out;
    return out;
}

}  // namespace word
