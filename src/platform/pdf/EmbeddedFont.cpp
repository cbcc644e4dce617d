/*
 * Embeds a TrueType font in a libharu PDF document as a composite Type0 font with Identity-H
 * encoding, so text of any characters can be drawn with it. show() gives each new character a
 * two-byte code in order of first use, starting at 1, and keeps codes_ and codeOf_ in step.
 * lineForm() wraps one line drawn with those codes in a form XObject that refers to the shared
 * font dictionary. finish() must come after the last line: it writes the subset program,
 * descriptor, glyph map, widths and ToUnicode map for exactly the codes handed out.
 */
#include "platform/pdf/EmbeddedFont.h"

#include <QHash>
#include <set>

namespace pdf {

namespace {

QByteArray number(double v) {
    QByteArray out = QByteArray::number(v, 'f', 3);
    while (out.endsWith('0')) out.chop(1);
    if (out.endsWith('.')) out.chop(1);
    return out == "-0" ? QByteArray("0") : out;
}

// Upper-case hex padded to at least four digits: 0x1F gives "001F". Longer values are not cut.
QByteArray hex4(quint32 v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

bool writeStream(HPDF_Dict stream, const QByteArray& bytes) {
    return HPDF_Stream_Write(stream->stream, reinterpret_cast<const HPDF_BYTE*>(bytes.constData()),
                             HPDF_UINT(bytes.size())) == HPDF_OK;
}

// A dictionary of its own in the document (an indirect object).
HPDF_Dict newObject(HPDF_Doc doc) {
    HPDF_Dict dict = HPDF_Dict_New(doc->mmgr);
    // Adding the dictionary to the cross-reference table makes it an indirect object that other
    // dictionaries can refer to.
    if (!dict || HPDF_Xref_Add(doc->xref, dict) != HPDF_OK) return nullptr;
    return dict;
}

// A stream of its own in the document, compressed.
HPDF_Dict newStream(HPDF_Doc doc) {
    HPDF_Dict dict = HPDF_DictStream_New(doc->mmgr, doc->xref);
    if (dict) dict->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
    return dict;
}

}  // namespace

EmbeddedFont::EmbeddedFont(const TrueTypeFont& font, HPDF_Doc doc) : font_(font), doc_(doc) {}

int EmbeddedFont::width(const QString& text) const {
    int total = 0;
    // The sum of the advances of each code point's glyph, as font_ reports them.
    for (const char32_t c : codePoints(text)) total += font_.advance(font_.glyphOf(c));
    return total;
}

QByteArray EmbeddedFont::show(const QString& text) {
    QByteArray out = "<";
    // The first time "aba" is shown, a gets code 1 and b gets code 2, and the result is
    // <000100020001>.
    for (const char32_t c : codePoints(text)) {
        auto it = codeOf_.find(c);
        if (it == codeOf_.end()) {
            // Two bytes a code: a document holds far fewer distinct characters.
            if (codes_.size() >= 0xFFFF) return {};
            codes_.push_back({c, font_.glyphOf(c)});
            // After the push, the new code equals codes_.size(), so codes_[code - 1] holds its
            // entry. The glyph map and unicodeMap rely on this.
            it = codeOf_.emplace(c, quint16(codes_.size())).first;
        }
        out += hex4(it->second);
    }
    return out + '>';
}

HPDF_Dict EmbeddedFont::dictionary() {
    // The font dictionary is made once, and every line form shares it.
    if (dictionary_) return dictionary_;
    HPDF_Dict dict = newObject(doc_);
    if (!dict) return nullptr;
    HPDF_STATUS ret = HPDF_OK;
    // HPDF_OK is zero, so the summed statuses equal HPDF_OK only when every call succeeded.
    ret += HPDF_Dict_AddName(dict, "Type", "Font");
    ret += HPDF_Dict_AddName(dict, "Subtype", "Type0");
    ret += HPDF_Dict_AddName(dict, "Encoding", "Identity-H");
    // On failure dictionary_ stays null, so the next call makes another object.
    if (ret != HPDF_OK) return nullptr;
    dictionary_ = dict;
    return dictionary_;
}

HPDF_Dict EmbeddedFont::lineForm(const QString& text, double x, double y, double size, double pageWidth,
                                 double pageHeight) {
    HPDF_Dict fontDict = dictionary();
    const QByteArray codes = show(text);
    // show() of empty text still returns "<>", so empty codes mean only that the code space ran
    // out.
    if (!fontDict || codes.isEmpty()) return nullptr;
    HPDF_Dict form = newStream(doc_);
    if (!form) return nullptr;
    // The page executes it as it executes a picture.
    form->header.obj_class |= HPDF_OSUBCLASS_XOBJECT;
    HPDF_STATUS ret = HPDF_OK;
    ret += HPDF_Dict_AddName(form, "Type", "XObject");
    ret += HPDF_Dict_AddName(form, "Subtype", "Form");
    // The box covers the whole page; the line is placed within it by the Td offset in the content.
    ret += HPDF_Dict_Add(form, "BBox", HPDF_Box_Array_New(doc_->mmgr, HPDF_Box{0, 0, HPDF_REAL(pageWidth), HPDF_REAL(pageHeight)}));
    HPDF_Dict resources = HPDF_Dict_New(doc_->mmgr);
    HPDF_Dict fonts = HPDF_Dict_New(doc_->mmgr);
    if (!resources || !fonts) return nullptr;
    ret += HPDF_Dict_Add(form, "Resources", resources);
    ret += HPDF_Dict_Add(resources, "Font", fonts);
    ret += HPDF_Dict_Add(fonts, "F1", fontDict);
    if (ret != HPDF_OK) return nullptr;
    // For size 12 at (72, 700.5) the content reads "BT /F1 12 Tf 72 700.5 Td <...> Tj ET", one
    // operator per line.
    const QByteArray content = "BT\n/F1 " + number(size) + " Tf\n" + number(x) + ' ' + number(y) + " Td\n" + codes +
                               " Tj\nET\n";
    return writeStream(form, content) ? form : nullptr;
}

QByteArray EmbeddedFont::utf16Hex(char32_t c) {
    // Above the BMP, a character becomes a surrogate pair: U+1F600 gives D83DDE00.
    if (c > 0xFFFF && c <= 0x10FFFF)
        return hex4(QChar::highSurrogate(c)) + hex4(QChar::lowSurrogate(c));
    // A lone surrogate is no character: it reads back as the replacement
    // character, as a text with one does when it is converted.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return hex4(0xFFFD);
    return hex4(c);
}

// Each code i+1 maps back to codes_[i].character, so text copied from the page reads as the
// characters shown.
QByteArray EmbeddedFont::unicodeMap() const {
    QByteArray out =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n"
        "<0000> <FFFF>\n"
        "endcodespacerange\n";
    // At most a hundred mappings a block.
    for (std::size_t first = 0; first < codes_.size(); first += 100) {
        // With 250 codes, the blocks hold 100, 100 and 50 mappings.
        const std::size_t last = std::min(codes_.size(), first + 100);
        out += QByteArray::number(qulonglong(last - first)) + " beginbfchar\n";
        for (std::size_t i = first; i < last; ++i)
            out += '<' + hex4(quint32(i + 1)) + "> <" + utf16Hex(codes_[i].character) + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return out;
}

bool EmbeddedFont::finish() {
    // Nothing is written when no line used the font. finished_ is set before any work, so a
    // failure partway through is not tried again.
    if (!dictionary_ || finished_) return true;
    finished_ = true;
    HPDF_MMgr mmgr = doc_->mmgr;
    HPDF_STATUS ret = HPDF_OK;

    // The glyphs used, and a subset tag that names this choice of them.
    std::set<quint16> glyphs;
    for (const Code& c : codes_) glyphs.insert(c.glyph);
    QByteArray glyphList;
    // The set keeps the glyphs sorted, so the list, such as "3,17,42,", does not depend on the
    // order in which characters were shown.
    for (const quint16 g : glyphs) glyphList += QByteArray::number(g) + ',';
    quint32 hash = quint32(qHash(glyphList));
    QByteArray tag;
    // The hash is read in base 26, lowest digit first, to give six letters from A to Z.
    for (int i = 0; i < 6; ++i, hash /= 26) tag += char('A' + hash % 26);
    const QByteArray baseFont = tag + '+' + font_.postScriptName();
    ret += HPDF_Dict_AddName(dictionary_, "BaseFont", baseFont.constData());

    // The font program.
    const QByteArray program = font_.subset(glyphs);
    HPDF_Dict file = newStream(doc_);
    if (!file || !writeStream(file, program)) return false;
    // Length1 is the length of the program before compression.
    ret += HPDF_Dict_AddNumber(file, "Length1", HPDF_INT32(program.size()));

    HPDF_Dict descriptor = newObject(doc_);
    if (!descriptor) return false;
    const TrueTypeFont::Box box = font_.boundingBox();
    ret += HPDF_Dict_AddName(descriptor, "Type", "FontDescriptor");
    ret += HPDF_Dict_AddName(descriptor, "FontName", baseFont.constData());
    ret += HPDF_Dict_AddNumber(descriptor, "Flags", 4);  // symbolic: glyphs are named by number
    ret += HPDF_Dict_Add(descriptor, "FontBBox",
                         HPDF_Box_Array_New(mmgr, HPDF_Box{HPDF_REAL(box.left), HPDF_REAL(box.bottom),
                                                           HPDF_REAL(box.right), HPDF_REAL(box.top)}));
    ret += HPDF_Dict_AddNumber(descriptor, "ItalicAngle", font_.italicAngle());
    ret += HPDF_Dict_AddNumber(descriptor, "Ascent", font_.ascent());
    ret += HPDF_Dict_AddNumber(descriptor, "Descent", font_.descent());
    ret += HPDF_Dict_AddNumber(descriptor, "CapHeight", font_.capHeight());
    ret += HPDF_Dict_AddNumber(descriptor, "StemV", 80);
    ret += HPDF_Dict_Add(descriptor, "FontFile2", file);

    // Codes to glyphs, two bytes a code from code 0.
    QByteArray glyphMap(qsizetype(codes_.size() + 1) * 2, '\0');
    // Each code c takes bytes 2c and 2c+1, high byte first. Code 0 is never handed out and stays
    // mapped to glyph 0.
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        glyphMap[qsizetype(i + 1) * 2] = char(codes_[i].glyph >> 8);
        glyphMap[qsizetype(i + 1) * 2 + 1] = char(codes_[i].glyph & 0xFF);
    }
    HPDF_Dict map = newStream(doc_);
    if (!map || !writeStream(map, glyphMap)) return false;

    // The widths, from code 1 on.
    HPDF_Array widths = HPDF_Array_New(mmgr);
    HPDF_Array run = HPDF_Array_New(mmgr);
    if (!widths || !run) return false;
    for (const Code& c : codes_) ret += HPDF_Array_AddNumber(run, font_.advance(c.glyph));
    // W takes the form "1 [w1 w2 ...]": one run of widths for the consecutive codes from 1.
    ret += HPDF_Array_AddNumber(widths, 1);
    ret += HPDF_Array_Add(widths, run);

    HPDF_Dict cidFont = newObject(doc_);
    HPDF_Dict systemInfo = HPDF_Dict_New(mmgr);
    if (!cidFont || !systemInfo) return false;
    ret += HPDF_Dict_AddName(cidFont, "Type", "Font");
    ret += HPDF_Dict_AddName(cidFont, "Subtype", "CIDFontType2");
    ret += HPDF_Dict_AddName(cidFont, "BaseFont", baseFont.constData());
    ret += HPDF_Dict_Add(cidFont, "CIDSystemInfo", systemInfo);
    ret += HPDF_Dict_Add(systemInfo, "Registry", HPDF_String_New(mmgr, "Adobe", nullptr));
    ret += HPDF_Dict_Add(systemInfo, "Ordering", HPDF_String_New(mmgr, "Identity", nullptr));
    ret += HPDF_Dict_AddNumber(systemInfo, "Supplement", 0);
    ret += HPDF_Dict_Add(cidFont, "FontDescriptor", descriptor);
    // A code without a width, such as code 0, gets width 0.
    ret += HPDF_Dict_AddNumber(cidFont, "DW", 0);
    ret += HPDF_Dict_Add(cidFont, "W", widths);
    ret += HPDF_Dict_Add(cidFont, "CIDToGIDMap", map);

    HPDF_Array descendants = HPDF_Array_New(mmgr);
    if (!descendants) return false;
    ret += HPDF_Array_Add(descendants, cidFont);
    ret += HPDF_Dict_Add(dictionary_, "DescendantFonts", descendants);

    HPDF_Dict toUnicode = newStream(doc_);
    if (!toUnicode || !writeStream(toUnicode, unicodeMap())) return false;
    ret += HPDF_Dict_Add(dictionary_, "ToUnicode", toUnicode);
    // An early false leaves the font dictionary partly filled, with finished_ already set.
    return ret == HPDF_OK;
}

}  // namespace pdf
