#pragma once
// A TrueType font embedded in one document as a composite font. Each
// character the document prints in it gets a two-byte code of its own; the
// font's glyph map turns the code into the font's glyph, its Unicode map
// turns it back into the character, so that a reader copies the text out as
// it was given, characters outside the Basic Multilingual Plane too. Only
// the glyphs the document uses are embedded.
//
// Text in the font is drawn as a small form (a PDF form XObject) per line,
// which the page executes: the page's own text operators stay the library's.

#include "platform/pdf/TrueTypeFont.h"

#include <QByteArray>
#include <QString>
#include <hpdf.h>
#include <unordered_map>
#include <vector>

namespace pdf {

class EmbeddedFont {
public:
    EmbeddedFont(const TrueTypeFont& font, HPDF_Doc doc);

    const TrueTypeFont& font() const { return font_; }

    // The width of a line of `text` in thousandths of the size.
    int width(const QString& text) const;

    // A form that shows `text` with its baseline starting at (x, y), in the
    // page's coordinates, at `size` points, over a page `pageWidth` by
    // `pageHeight`; nullptr when the library failed.
    HPDF_Dict lineForm(const QString& text, double x, double y, double size, double pageWidth, double pageHeight);

    // Completes the font's objects (its glyphs, widths and maps) before the
    // document is written; false when the library failed.
    bool finish();

private:
    struct Code {
        char32_t character;
        quint16 glyph;
    };
    // The text's codes as a PDF hex string, new characters taking new codes.
    QByteArray show(const QString& text);
    HPDF_Dict dictionary();
    QByteArray unicodeMap() const;
    static QByteArray utf16Hex(char32_t c);

    const TrueTypeFont& font_;
    HPDF_Doc doc_;
    HPDF_Dict dictionary_ = nullptr;
    std::vector<Code> codes_;                             // code n is codes_[n - 1]
    std::unordered_map<char32_t, quint16> codeOf_;
    bool finished_ = false;
};

}  // namespace pdf
