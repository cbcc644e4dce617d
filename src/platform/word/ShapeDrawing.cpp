/*
 * Turns shape data into pictures for the window. inlineShapeImage paints an inline shape into a
 * transparent image sized from its points and the scale. drawFloatingShape queues fills, rules,
 * images and text for a floating shape into one of a page's two layers. A floating shape that
 * carries inline data is painted by inlineShapeImage and placed as one image. Other shapes get a
 * fill, an outline and wrapped text lines, and those lines are also returned so the caller knows
 * what text shows.
 */
#include "platform/word/ShapeDrawing.h"

#include "platform/word/Chart.h"
#include "platform/word/EmbeddedObjects.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Shapes.h"
#include "platform/word/SmartArt.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace word {

namespace {
constexpr int kWrapInFront = 3;  // WdWrapType: in front of the text
constexpr int kOvalShape = 9;    // MsoAutoShapeType
}  // namespace

// The image is at least 4 pixels a side, so a zero-size shape still gives something to paint. The
// first matching case wins, in the order WordArt, SmartArt, chart, icon, then a plain frame.
QImage inlineShapeImage(const InlineShapeInfo& info, double scale) {
    // Qt sizes fonts in points at 96 dots an inch, so 72/96 turns a point count into one that
    // spans `scale` pixels a point. At scale 2, zoom is 1.5 and the 9-point caption font becomes
    // 13.5 points, 18 pixels high.
    const double zoom = scale * 72.0 / 96.0;
    const QSize size(std::max(4, int(info.width * scale)), std::max(4, int(info.height * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that one-pixel outlines fall on pixel centres and stay inside the
    // image.
    const QRectF whole(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QFont font(QStringLiteral("Calibri"));
    font.setPointSizeF(std::max(1.0, 9 * zoom));
    p.setFont(font);
    if (info.wordArt) {
        QFont art(info.effectFont);
        // The effect's size is capped at 60% of the shape's height. A 36-point effect in a
        // 30-point-high shape is drawn at 18 points times zoom.
        art.setPointSizeF(std::max(1.0, std::min(info.effectSize, info.height * 0.6) * zoom));
        art.setBold(true);
        p.setFont(art);
        p.setPen(QColor(31, 73, 125));
        p.drawText(whole, Qt::AlignCenter | Qt::TextWordWrap, info.effectText);
        p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        p.drawRect(whole);
    } else if (info.type == kInlineSmartArt) {
        drawSmartArt(p, whole, SmartArtData::fromJson(info.kindData.value(kSmartArtData).toObject()));
    } else if (info.classType.startsWith(QStringLiteral("MSGraph.Chart"), Qt::CaseInsensitive) && !info.displayAsIcon) {
        const QJsonObject data = info.kindData.value(kGraphData).toObject();
        drawChart(p, whole, data.isEmpty() ? ChartData::sample() : ChartData::fromJson(data));
    } else if (info.isObject() && info.displayAsIcon) {
        // The label gets a third of the height, at most 16 points, and the page sits in the middle
        // 40% of the width above it. For an image 100 pixels wide the page runs from 30 to 70,
        // with a fold of about 13.
        const double labelHeight = std::min(size.height() / 3.0, 16 * zoom);
        const QRectF page(size.width() * 0.3, 2, size.width() * 0.4, size.height() - labelHeight - 6);
        const double fold = page.width() / 3;
        // Five points cut the top-right corner off the sheet, and the two lines below draw the
        // fold's crease.
        QPolygonF sheet({page.topLeft(), QPointF(page.right() - fold, page.top()), QPointF(page.right(), page.top() + fold),
                         page.bottomRight(), page.bottomLeft()});
        p.setBrush(QColor(255, 255, 255));
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.drawPolygon(sheet);
        p.drawLine(QPointF(page.right() - fold, page.top()), QPointF(page.right() - fold, page.top() + fold));
        p.drawLine(QPointF(page.right() - fold, page.top() + fold), QPointF(page.right(), page.top() + fold));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, size.height() - labelHeight - 2, size.width(), labelHeight), Qt::AlignCenter, info.iconLabel);
    } else {
        // Only pictures get the tinted fill; objects get white.
        const bool picture = !info.isObject() && info.type != kInlineChart && info.type != kInlineSmartArt;
        p.setBrush(picture ? QColor(170, 190, 215) : QColor(255, 255, 255));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.drawRect(whole);
        // The caption is the first of these that is set: alternative text, the object's class
        // name, the file's last part after a backslash, or the kind's word. For example, a file
        // C:\img\a.png gives a.png.
        const QString caption = !info.alternativeText.isEmpty() ? info.alternativeText
                                : info.isObject()              ? classDisplayName(info.classType)
                                : !info.file.isEmpty()         ? info.file.section(u'\\', -1)
                                : info.type == kInlineChart    ? QStringLiteral("Gráfico")
                                : info.type == kInlineSmartArt ? QStringLiteral("SmartArt")
                                                               : QStringLiteral("Imagen");
        p.setPen(Qt::black);
        p.drawText(whole.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
    return image;
}

// The shadow is queued first so that later fills cover all of it but its 3-point offset. A shape
// with inline data returns right after its image, so it reports no text lines.
std::vector<ShownLine> drawFloatingShape(const ShapeData& shape, const QRectF& box, double scale, PageLayers& out) {
    std::vector<ShownLine> shown;
    const bool textBox = shape.type == kTextBoxShape;
    // A text box goes in front whatever its wrap value.
    std::vector<DrawnItem>& layer = textBox || shape.wrap == kWrapInFront ? out.front : out.behind;
    if (shape.shadowType != 0) layer.emplace_back(DrawnFill{box.translated(3, 3), QColor(128, 128, 128)});
    if (!shape.inlineData.isEmpty() && !textBox) {
        // What it stands for as an inline shape, drawn as that is.
        InlineShapeInfo info = InlineShapeInfo::fromJson(shape.inlineData);
        info.width = shape.width;
        info.height = shape.height;
        layer.emplace_back(DrawnImage{box, inlineShapeImage(info, scale)});
        return shown;
    }
    const bool ellipse = shape.type == kAutoShape && shape.autoShapeType == kOvalShape;
    // Behind the text a picture shows through, so that the text on it reads.
    const int opacity = &layer == &out.behind ? 150 : 255;
    if (shape.type == kPictureShape) {
        // Brightness 0.5 gives light 170 and a fill of (127, 141, 170); brightness 0 gives 90 and
        // brightness 1 gives 250.
        const int light = std::clamp(int(90 + 160 * shape.brightness), 0, 255);
        layer.emplace_back(DrawnFill{box, QColor(light * 3 / 4, light * 5 / 6, light, opacity)});
    } else if (shape.fillVisible) {
        QColor fill = colourOf(shape.fillForeColor, Qt::white);
        fill.setAlpha(opacity);
        layer.emplace_back(DrawnFill{box, fill, ellipse});
    }
    // An oval keeps its filled ellipse but gets no rectangular outline.
    if (shape.lineVisible && !ellipse) {
        const QColor colour = colourOf(shape.lineForeColor, Qt::black);
        const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
        // Four rules, one per side; (k + 1) % 4 closes the last side back to the top-left corner.
        for (int k = 0; k < 4; ++k) layer.emplace_back(DrawnRule{QLineF(corners[k], corners[(k + 1) % 4]), colour, 0.75});
    }
    // Its text (a picture's name), inside the box's margins.
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Calibri")});
    format.setFontPointSize(11);
    format.setForeground(Qt::black);
    // A text box shows its own text even when that is empty, while other shapes fall back to their
    // name.
    const QString text = textBox || !shape.text.isEmpty() ? shape.text : shape.name;
    // Margins are 7.2 points left and right and 3.6 points top and bottom.
    const QRectF inside = box.adjusted(7.2, 3.6, -7.2, -3.6);
    const QStringList lines = wrapText(text, format, inside.width());
    // A text box's text from its top; a picture's name in its middle.
    double y = inside.top();
    if (!textBox) {
        const MeasuredText one = measure(text, format);
        // Centres the block, counting each line as ascent plus descent plus the 1.5-point gap. Two
        // lines with ascent 10 and descent 3 make 29 points, so the block starts 14.5 above the
        // centre.
        y = inside.center().y() - lines.size() * (one.ascent + one.descent + 1.5) / 2;
    }
    for (const QString& line : lines) {
        DrawnText t = drawnText(line, format, QPointF(inside.left(), 0));
        // A line of a non-text-box shape is centred across the inner width, but never starts left
        // of its edge.
        if (!textBox) t.baseline.setX(inside.left() + std::max(0.0, (inside.width() - t.width) / 2));
        y += t.ascent;
        // y moves to the baseline before this check. A line whose descent would pass the box's
        // bottom ends the loop, so every line after it is dropped too.
        if (y + t.descent > box.bottom()) break;
        t.baseline.setY(y);
        y += t.descent + 1.5;
        ShownLine l;
        l.text = line;
        l.rect = t.box();
        shown.push_back(l);
        layer.emplace_back(t);
    }
    return shown;
}

}  // namespace word
