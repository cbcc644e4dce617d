#include "platform/excel/GridCellPainter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>
#include <QtMath>
#include <type_traits>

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

bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// What a kept picture is drawn from, as bytes.
class Key {
public:
    explicit Key(char kind) { bytes_ += kind; }
    template <class T>
    Key& operator<<(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    Key& operator<<(const QString& text) {
        *this << text.size();
        bytes_.append(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
        return *this;
    }
    // What every option and painter bring.
    Key& common(const QStyleOption& option, const QPainter& painter) {
        return *this << option.rect.size() << int(option.state) << int(option.direction) << option.palette.cacheKey()
                     << painter.device()->devicePixelRatio() << painter.font().key() << painter.pen().color().rgba()
                     << int(painter.renderHints());
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

}  // namespace

bool GridStyle::drawKept(const QByteArray& key, const QRect& rect, QPainter* painter,
                         const std::function<void(QPainter*)>& draw) const {
    QImage picture;
    if (const QImage* kept = kept_.find(key)) {
        picture = *kept;
    } else {
        // The style draws it once, on a clear picture, with the pen, font,
        // brush and background of the painter it would have drawn with.
        const qreal ratio = painter->device()->devicePixelRatio();
        picture = QImage((QSizeF(rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.setPen(painter->pen());
            p.setBrush(painter->brush());
            p.setBrushOrigin(painter->brushOrigin() - rect.topLeft());
            p.setFont(painter->font());
            p.setBackground(painter->background());
            p.setRenderHints(painter->renderHints());
            draw(&p);
        }
        // Kept as drawn only where it covers its place whole: see-through
        // pixels would not blend over what lies under them as the style's
        // own drawing does.
        if (!opaque(picture)) {
            picture = QImage();
        } else {
            picture = picture.convertToFormat(QImage::Format_RGB32);
            picture.setDevicePixelRatio(ratio);
        }
        kept_.keep(key, picture);
    }
    if (picture.isNull()) return false;
    painter->drawImage(rect.topLeft(), picture);
    return true;
}

namespace {

// Whether a picture drawn at the painter's place is what the style draws
// there: not scaled, rotated, faded or blended.
bool drawsPicturesAsTheStyle(const QPainter* painter) {
    return painter->device() && painter->transform().type() <= QTransform::TxTranslate && painter->opacity() == 1.0 &&
           painter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

void GridStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
    // A bar being pressed or pointed at changes as the pointer moves: it is
    // drawn by the style.
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        control == CC_ScrollBar && bar && !(bar->state & State_Sunken) && bar->activeSubControls == SC_None &&
        !bar->rect.isEmpty() && drawsPicturesAsTheStyle(painter)) {
        Key key('b');
        key.common(*bar, *painter) << int(bar->orientation) << bar->minimum << bar->maximum << bar->sliderPosition
                                   << bar->sliderValue << bar->singleStep << bar->pageStep << bar->upsideDown
                                   << int(bar->subControls) << int(bar->activeSubControls);
        QStyleOptionSlider atOrigin = *bar;
        atOrigin.rect.moveTo(0, 0);
        if (drawKept(key.bytes(), bar->rect, painter,
                     [&](QPainter* p) { QProxyStyle::drawComplexControl(control, &atOrigin, p, widget); }))
            return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void GridStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    // A heading's section: its frame and its label (a heading pressed is
    // drawn by the style).
    if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        element == CE_Header && header && !(header->state & State_Sunken) && !header->rect.isEmpty() &&
        drawsPicturesAsTheStyle(painter)) {
        Key key('h');
        key.common(*header, *painter) << header->section << header->text << int(header->textAlignment)
                                      << header->icon.cacheKey() << int(header->iconAlignment) << int(header->position)
                                      << int(header->selectedPosition) << int(header->sortIndicator)
                                      << int(header->orientation);
        QStyleOptionHeaderV2 atOrigin;
        if (const auto* v2 = qstyleoption_cast<const QStyleOptionHeaderV2*>(option)) {
            key << int(v2->textElideMode) << v2->isSectionDragTarget;
            atOrigin = *v2;
        } else {
            static_cast<QStyleOptionHeader&>(atOrigin) = *header;
        }
        atOrigin.rect.moveTo(0, 0);
        if (drawKept(key.bytes(), header->rect, painter,
                     [&](QPainter* p) { QProxyStyle::drawControl(element, &atOrigin, p, widget); }))
            return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace excel
