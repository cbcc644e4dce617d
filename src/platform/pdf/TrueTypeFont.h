#pragma once
// A TrueType font program, read from the bytes of its file: which glyph draws
// a character (through the font's Unicode character maps, inside and outside
// the Basic Multilingual Plane), the glyphs' advance widths, the metrics a
// PDF font descriptor gives, and the program cut down to the glyphs that a
// document uses, for embedding.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <set>
#include <vector>

namespace pdf {

// The characters of a text, surrogate pairs joined into one; a lone
// surrogate stays as it is (a value from 0xD800 to 0xDFFF).
std::vector<char32_t> codePoints(const QString& text);

class TrueTypeFont {
public:
    // Reads the font. isValid() is false when the bytes are not a TrueType
    // font with outlines, metrics and a Unicode character map.
    explicit TrueTypeFont(QByteArray bytes);

    bool isValid() const { return valid_; }

    // The glyph that draws the character `c`; 0 (the font's "missing"
    // glyph) when the font has none for it.
    quint16 glyphOf(char32_t c) const;
    bool hasGlyph(char32_t c) const { return glyphOf(c) != 0; }

    // The advance width of a glyph in thousandths of the font's size, as PDF
    // widths are given.
    int advance(quint16 glyph) const;

    // Metrics in thousandths of the size: above and below the baseline, the
    // height of the capitals (of "H"), the box that holds every glyph.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int capHeight() const { return capHeight_; }
    struct Box {
        int left = 0, bottom = 0, right = 0, top = 0;
    };
    Box boundingBox() const { return bbox_; }
    // The slant of its upright strokes, in degrees (0 for an upright font).
    int italicAngle() const { return italicAngle_; }
    // The font's PostScript name (letters, digits and "-" only).
    QByteArray postScriptName() const { return psName_; }

    // The font program with the outlines of `glyphs` only, of glyph 0 and of
    // every glyph those are built of; the others are left empty. Glyph
    // numbers, metrics and hinting stay as they are; the character maps and
    // the glyph names are left out (a document addresses glyphs by number).
    QByteArray subset(const std::set<quint16>& glyphs) const;

private:
    struct Table {
        quint32 offset = 0, length = 0;
    };
    Table table(const char* tag) const;
    quint16 u16(quint32 at) const;
    quint32 u32(quint32 at) const;
    qint16 i16(quint32 at) const { return qint16(u16(at)); }
    int scaled(int units) const;
    // The bytes of a glyph's outline in the glyph table (empty for none).
    QByteArray glyphData(quint16 glyph) const;
    quint32 glyphOffset(quint16 glyph) const;
    bool readCharacterMap();
    void readName();

    QByteArray bytes_;
    bool valid_ = false;
    std::vector<std::pair<QByteArray, Table>> tables_;  // by tag, in the file's order
    int unitsPerEm_ = 1000;
    bool longOffsets_ = false;
    quint16 numGlyphs_ = 0;
    quint16 numHMetrics_ = 0;
    int ascent_ = 0, descent_ = 0, capHeight_ = 0, italicAngle_ = 0;
    Box bbox_;
    QByteArray psName_;
    // The character map in use: format 12 (groups of characters to runs of
    // glyphs) or format 4 (segments of the Basic Multilingual Plane).
    quint32 cmap_ = 0;
    quint16 cmapFormat_ = 0;
};

}  // namespace pdf
