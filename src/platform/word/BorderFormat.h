#pragma once
// Borders and shading as data. A border line is a line style, a width in
// eighths of a point and a colour. A paragraph's borders, shadow and shading
// make its frame: the document interns frames in a pool
// (TextDocument::frames, index 0 the empty frame) and a paragraph's `Borders`
// property (Formats.h) holds the index, so the frame follows the paragraph
// through edits and styles like any other paragraph property. Tables keep
// theirs per cell (TableFormat.h).

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <array>

namespace word {

constexpr int kAutomaticColor = -16777216;  // wdColorAutomatic

struct BorderLine {
    int style = 0;                // WdLineStyle: 0 none, 1 single ...
    int width = 4;                // WdLineWidth: eighths of a point (4: 1/2 pt)
    int color = kAutomaticColor;
    bool visible() const { return style != 0; }
    bool operator==(const BorderLine&) const = default;
};

// A single line, 1/2 point, automatic colour: Word's border by default.
inline BorderLine defaultBorder() { return BorderLine{1, 4, kAutomaticColor}; }

// [style, width, color]
QJsonValue borderToJson(const BorderLine& b);
BorderLine borderFromJson(const QJsonValue& v, const BorderLine& fallback = {});

// The border types of a paragraph, by position: 1 top, 2 left, 3 bottom,
// 4 right, 5 between paragraphs, 6 vertical (Word's types -1 to -6).
constexpr int kParagraphBorders = 6;

struct ParagraphFrame {
    std::array<BorderLine, kParagraphBorders> borders{};
    bool shadow = false;
    int shading = kAutomaticColor;  // BackgroundPatternColor
    bool operator==(const ParagraphFrame&) const = default;
    bool empty() const { return *this == ParagraphFrame(); }
    QByteArray key() const;
};

QJsonObject frameToJson(const ParagraphFrame& f);
ParagraphFrame frameFromJson(const QJsonObject& o);

// The names of border types in files and the text form: "top", "left",
// "bottom", "right", "between" (paragraphs) or "insideH" (cells), "vertical"
// or "insideV", "diagonalDown", "diagonalUp"; position 1 to 8.
const char* borderName(int position, bool cells);

}  // namespace word
