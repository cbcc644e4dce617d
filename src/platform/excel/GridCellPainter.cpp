#include "platform/excel/GridCellPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>
#include <QtMath>

namespace excel {

namespace {

bool onOneLine(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return false;
    }
    return true;
}

}  // namespace

bool drawPlainCell(QPainter* painter, const QStyleOptionViewItem& option) {
    using Feature = QStyleOptionViewItem::ViewItemFeature;
    if (option.features & (Feature::HasCheckIndicator | Feature::HasDecoration | Feature::WrapText)) return false;
    if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) return false;
    if (option.direction != Qt::LeftToRight || option.textElideMode != Qt::ElideNone) return false;
    if (!onOneLine(option.text)) return false;

    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    painter->save();
    painter->setClipRect(option.rect);
    // The fill, as the style draws an item's panel.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    if (!option.text.isEmpty()) {
        QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->setPen(option.palette.color(group, QPalette::Text));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
        QTextLayout layout(option.text, option.font);
        layout.setTextOption(textOption);
        // The glyphs shaped for the layout are kept for drawing it, rather
        // than shaped again.
        layout.setCacheEnabled(true);
        const auto layOut = [&layout](qreal width) {
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (line.isValid()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, 0));
            }
            layout.endLayout();
            return line;
        };
        // The text's own room: the cell, or (where the view does not draw
        // the whole cell as the item) the text's size with its margins,
        // placed in the cell by the alignment.
        QRect room = option.rect;
        if (!option.showDecorationSelected) {
            const QTextLine natural = layOut(1e6);
            if (natural.isValid()) {
                const QSize size(qCeil(natural.naturalTextWidth()) + 2 * margin, qCeil(natural.height()));
                room = QStyle::alignedRect(option.direction, option.displayAlignment, size.boundedTo(option.rect.size()), option.rect);
            }
        }
        // Inside the margins the line is as wide as the room and aligned in
        // it; it is placed in the room's height by the alignment, from the
        // whole pixels of its size, and left out where it lies wholly above
        // the room. The second layout reuses the first one's shaping.
        room.adjust(margin, 0, -margin, 0);
        const QTextLine line = layOut(room.width());
        if (line.isValid()) {
            const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                                     layout.boundingRect().size().toSize(), room);
            if (line.height() + placed.top() > room.top()) layout.draw(painter, QPointF(room.x(), placed.top()));
        }
    }
    painter->restore();
    return true;
}

void GridStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (element == PE_PanelItemViewRow) {
        if (const auto* row = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            row && !(row->state & State_Selected) && !(row->features & QStyleOptionViewItem::Alternate))
            return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {

bool sameBar(const QStyleOptionSlider& a, const QStyleOptionSlider& b) {
    return a.rect.size() == b.rect.size() && a.state == b.state && a.direction == b.direction &&
           a.orientation == b.orientation && a.minimum == b.minimum && a.maximum == b.maximum &&
           a.sliderPosition == b.sliderPosition && a.sliderValue == b.sliderValue && a.singleStep == b.singleStep &&
           a.pageStep == b.pageStep && a.upsideDown == b.upsideDown && a.subControls == b.subControls &&
           a.activeSubControls == b.activeSubControls;
}

bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

}  // namespace

void GridStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (control == CC_ScrollBar)
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
            bar && drawKeptScrollBar(*bar, painter, widget))
            return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

bool GridStyle::drawKeptScrollBar(const QStyleOptionSlider& option, QPainter* painter, const QWidget* widget) const {
    // A bar being pressed or pointed at changes as the pointer moves: it is
    // not kept. Nor is one drawn scaled, rotated, faded or blended.
    if ((option.state & State_Sunken) || option.activeSubControls != SC_None || option.rect.isEmpty()) return false;
    if (painter->transform().type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver || !painter->device())
        return false;
    const qreal ratio = painter->device()->devicePixelRatio();
    QStyleOptionSlider atOrigin = option;
    atOrigin.rect.moveTo(0, 0);
    const qint64 palette = option.palette.cacheKey();
    const KeptBar* kept = nullptr;
    for (const KeptBar& k : keptBars_)
        if (k.palette == palette && k.ratio == ratio && sameBar(k.option, atOrigin)) kept = &k;
    if (!kept) {
        // The style draws it once, on a clear picture, with the pen, font
        // and background a painter on the bar itself starts with.
        QImage picture((QSizeF(option.rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setPen(painter->pen());
            p.setBrush(painter->brush());
            p.setFont(painter->font());
            p.setBackground(painter->background());
            p.setRenderHints(painter->renderHints());
            QProxyStyle::drawComplexControl(CC_ScrollBar, &atOrigin, &p, widget);
        }
        // Kept only where it covers the bar whole: a picture with see-through
        // pixels would not blend over the bar's background as the style's
        // own drawing does.
        if (!opaque(picture)) picture = QImage();
        else {
            picture = picture.convertToFormat(QImage::Format_RGB32);
            picture.setDevicePixelRatio(ratio);
        }
        constexpr std::size_t kKept = 4;
        if (keptBars_.size() >= kKept) keptBars_.erase(keptBars_.begin());
        keptBars_.push_back(KeptBar{atOrigin, palette, ratio, std::move(picture)});
        kept = &keptBars_.back();
    }
    if (kept->picture.isNull()) return false;
    painter->drawImage(option.rect.topLeft(), kept->picture);
    return true;
}

}  // namespace excel
