/*
 * Converts border lines and paragraph frames to and from their JSON form, and builds the byte key
 * under which frames are interned. The JSON leaves out every border and field at its default, so
 * an empty frame becomes an empty object.
 */
#include "platform/word/BorderFormat.h"

#include <QJsonArray>

namespace word {

QJsonValue borderToJson(const BorderLine& b) { return QJsonArray{b.style, b.width, b.color}; }

BorderLine borderFromJson(const QJsonValue& v, const BorderLine& fallback) {
    // Anything other than an array gives the fallback, and a short array keeps the fallback's
    // values for the missing positions.
    if (!v.isArray()) return fallback;
    const QJsonArray a = v.toArray();
    BorderLine b = fallback;
    b.style = a.at(0).toInt(b.style);
    b.width = a.at(1).toInt(b.width);
    b.color = a.at(2).toInt(b.color);
    return b;
}

QByteArray ParagraphFrame::key() const {
    QByteArray k;
    // Every field enters the key in a fixed order, so two frames get the same key exactly when all
    // borders, the shadow and the shading match.
    for (const BorderLine& b : borders) k += QByteArray::number(b.style) + ',' + QByteArray::number(b.width) + ',' + QByteArray::number(b.color) + ';';
    k += shadow ? "s" : "-";
    k += QByteArray::number(shading);
    return k;
}

const char* borderName(int position, bool cells) {
    static const char* paragraph[] = {"top", "left", "bottom", "right", "between", "vertical"};
    static const char* cell[] = {"top", "left", "bottom", "right", "insideH", "insideV", "diagonalDown", "diagonalUp"};
    // Positions outside 1..8 for cells, or 1..6 for paragraphs, give an empty name.
    if (cells) return position >= 1 && position <= 8 ? cell[position - 1] : "";
    return position >= 1 && position <= kParagraphBorders ? paragraph[position - 1] : "";
}

QJsonObject frameToJson(const ParagraphFrame& f) {
    QJsonObject o;
    for (int i = 0; i < kParagraphBorders; ++i)
        if (!(f.borders[i] == BorderLine())) o[QString::fromLatin1(borderName(i + 1, false))] = borderToJson(f.borders[i]);
    if (f.shadow) o[QStringLiteral("shadow")] = true;
    if (f.shading != kAutomaticColor) o[QStringLiteral("shading")] = f.shading;
    return o;
}

ParagraphFrame frameFromJson(const QJsonObject& o) {
    ParagraphFrame f;
    // An absent border reads as BorderLine(), whose style 0 means no line.
    for (int i = 0; i < kParagraphBorders; ++i) f.borders[i] = borderFromJson(o.value(QString::fromLatin1(borderName(i + 1, false))));
    f.shadow = o.value(QStringLiteral("shadow")).toBool(false);
    f.shading = o.value(QStringLiteral("shading")).toInt(kAutomaticColor);
    return f;
}

}  // namespace word
