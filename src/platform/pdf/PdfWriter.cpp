/*
 * Writes a PDF document through the Haru library for a scripting object and opens the finished
 * file in the desktop's viewer. A script calls PDFCreate, then adds fonts and images and draws on
 * pages; PDFClose builds the whole file in memory, writes it, and reads it back to check it. All
 * document state lives in a State that is replaced on each create. Library errors are caught by a
 * callback into that state and raised by check() after each call. The PdfFonts object and the
 * member table expose these methods to scripts.
 */
#include "platform/pdf/PdfWriter.h"

#include "platform/pdf/EmbeddedFont.h"
#include "platform/pdf/TrueTypeFont.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "platform/machine/Disk.h"

#include <QDesktopServices>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <hpdf.h>
#include <unistd.h>

namespace pdf {

using automation::Args;
using vb::Variant;

// ---- Viewer -------------------------------------------------------------

bool Viewer::desktopAvailable() {
    // Without an application instance there is no platform to ask, so no desktop is assumed.
    if (!QGuiApplication::instance()) return false;
    const QString platform = QGuiApplication::platformName();
    // Offscreen and minimal platforms have no screen to show a viewer on, whatever the environment
    // says.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool Viewer::pdfViewerAvailable() {
    // The desktop's opener and the application it has for PDF files.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return false;
    // With xdg-open present but no way to ask for the default application, a viewer is assumed to
    // exist.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // Waits at most five seconds; a query that hangs, fails or exits non-zero counts as no viewer.
    if (!query.waitForFinished(5000) || query.exitCode() != 0) return false;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool Viewer::show(const QString& realPath) const {
    // When an open function is set, it gets the path and the call reports success without checking
    // the desktop.
    if (open) {
        open(realPath);
        return true;
    }
    if (!desktopAvailable() || !pdfViewerAvailable()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(realPath));
}

// ---- The document -------------------------------------------------------

namespace {

// Declared ahead of State so that create() can pass it to HPDF_New; defined after State.
void onHaruError(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData);

// Maps the script's font codes to the standard base-font names; nullptr for any other code, which
// addFont and printsCharacter treat as unknown.
const char* fontName(int code) {
    switch (code) {
        case kHelvetica: return "Helvetica";
        case kHelveticaBold: return "Helvetica-Bold";
        case kHelveticaOblique: return "Helvetica-Oblique";
        case kHelveticaBoldOblique: return "Helvetica-BoldOblique";
        case kCourier: return "Courier";
        case kCourierBold: return "Courier-Bold";
        case kTimesRoman: return "Times-Roman";
        case kTimesItalic: return "Times-Italic";
        case kTimesBold: return "Times-Bold";
        case kTimesBoldItalic: return "Times-BoldItalic";
        default: return nullptr;
    }
}

// kUnicodeEncoding maps to the library's UTF-8 name; unknown codes give nullptr and addFont raises
// on them.
const char* encodingName(int code) {
    switch (code) {
        case kStandardEncoding: return "StandardEncoding";
        case kWinAnsiEncoding: return "WinAnsiEncoding";
        case kUnicodeEncoding: return "UTF-8";
        default: return nullptr;
    }
}

// The embedded font, as the build put it among the program's resources;
// read once (invalid when the resource is missing).
const TrueTypeFont& unicodeSans() {
    // A function-local static, so the resource is read on the first call only; a missing resource
    // gives an empty, invalid font.
    static const TrueTypeFont font = [] {
        QFile resource(QStringLiteral(":/pdf/DejaVuSans.ttf"));
        return TrueTypeFont(resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray());
    }();
    return font;
}

bool isBlanked(char32_t c) {
    // Surrogate halves are Other_Surrogate, not Other_Control, so a pair passes through untouched.
    return QChar::category(c) == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Control characters (a NUL would end the text for the library) and line
// and paragraph separators print as blanks: a text box holds one line.
QString printable(const QString& text) {
    // Replaces one code unit for one, so the result has the same length as the input.
    QString out = text;
    for (QChar& c : out)
        if (isBlanked(c.unicode())) c = QLatin1Char(' ');
    return out;
}

void setColour(HPDF_Page page, std::uint32_t colour, bool stroke) {
    // The colour is packed with red in the low byte: 0x0000FF gives red 1.0, green 0, blue 0.
    const float r = float(colour & 0xFF) / 255.0f;
    const float g = float((colour >> 8) & 0xFF) / 255.0f;
    const float b = float((colour >> 16) & 0xFF) / 255.0f;
    if (stroke)
        HPDF_Page_SetRGBStroke(page, r, g, b);
    else
        HPDF_Page_SetRGBFill(page, r, g, b);
}

}  // namespace

struct PdfWriter::Font {
    // Exactly one of the two is set: the standard font from the library, or a pointer to the
    // State's embedded font.
    HPDF_Font font = nullptr;          // a standard font
    EmbeddedFont* unicode = nullptr;   // or the embedded one
};

struct PdfWriter::State {
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
    HPDF_STATUS error = 0;
    // Keys are stored lower-cased, so "Body" and "body" name the same font, and a repeated key
    // replaces the earlier font.
    std::map<QString, Font> fonts;             // by lower-case key
    std::map<QString, HPDF_Image> images;      // by key
    // The embedded font, made on first use.
    std::unique_ptr<EmbeddedFont> unicodeFont;
    // The body runs before members are destroyed; without this reset the document would be freed
    // while the embedded font that refers to it still exists.
    ~State() {
        unicodeFont.reset();
        if (doc) HPDF_Free(doc);
    }
};

namespace {
// Keeps only the first error since the last reset, so check() reports the failure that started a
// chain of later ones.
void onHaruError(HPDF_STATUS errorNo, HPDF_STATUS, void* userData) {
    auto* error = static_cast<HPDF_STATUS*>(userData);
    if (*error == 0) *error = errorNo;
}
}  // namespace

PdfWriter::PdfWriter(machine::Machine& m) : machine_(m) {}
PdfWriter::~PdfWriter() = default;

void PdfWriter::check(const char* what) {
    // Clears the stored error and the library's own error before raising, so the next call starts
    // clean.
    if (!state_ || state_->error == 0) return;
    const HPDF_STATUS code = state_->error;
    state_->error = 0;
    HPDF_ResetError(state_->doc);
    // The code is shown as four hex digits, e.g. 0x1017.
    vb::raise(vb::kInvalidCall, QStringLiteral("%1: PDF error 0x%2").arg(QLatin1String(what)).arg(code, 4, 16, QLatin1Char('0')));
}

void PdfWriter::requireDocument() const {
    if (!state_ || closed_) vb::raise(vb::kInvalidCall, QStringLiteral("No hay un documento abierto"));
}

void PdfWriter::requirePage() const {
    requireDocument();
    if (!state_->page) vb::raise(vb::kInvalidCall, QStringLiteral("El documento no tiene páginas"));
}

void PdfWriter::create(const QString& windowsPath) {
    // A blank path is refused before any folder check.
    if (vb::trim(windowsPath).isEmpty()) vb::raise(vb::kInvalidCall);
    const QString real = machine_.realPath(windowsPath);
    // A folder where the document cannot be written is told now, with its
    // reason, as PDFClose tells a document that could not be written.
    const QString folder = QFileInfo(real).absolutePath();
    // A missing folder is reported with the ENOENT number and text, like a failed save.
    if (!QFileInfo(folder).isDir()) throw SaveError(machine::writeErrorNumber(ENOENT), machine::writeErrorText(ENOENT));
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0) {
        const int reason = errno;
        throw SaveError(machine::writeErrorNumber(reason), machine::writeErrorText(reason));
    }
    // As the disk's faults refuse it (tests).
    if (const int reason = machine_.service<machine::Disk>().injectedFailure(real, true))
        throw SaveError(machine::writeErrorNumber(reason), machine::writeErrorText(reason));
    // The new state is built apart and only replaces state_ once the library document exists; a
    // failure here leaves any earlier document in place.
    auto state = std::make_unique<State>();
    state->doc = HPDF_New(onHaruError, &state->error);
    if (!state->doc) vb::raise(vb::kInvalidCall, QStringLiteral("No se pudo iniciar el documento PDF"));
    // Compresses every stream the library writes: page content, images and fonts.
    HPDF_SetCompressionMode(state->doc, HPDF_COMP_ALL);
    state_ = std::move(state);
    realPath_ = real;
    pageCount_ = 0;
    closed_ = false;
}

void PdfWriter::addFont(const QString& key, int fontCode, int encodingCode) {
    requireDocument();
    if (key.isEmpty()) vb::raise(vb::kInvalidCall);
    // The embedded font and the Unicode encoding go together.
    if ((fontCode == kUnicodeSans) != (encodingCode == kUnicodeEncoding)) vb::raise(vb::kInvalidCall);
    if (fontCode == kUnicodeSans) {
        if (!unicodeSans().isValid()) vb::raise(vb::kFileNotFound, QStringLiteral("Falta la fuente Unicode"));
        // One embedded font is shared by every key registered for it in this document.
        if (!state_->unicodeFont) state_->unicodeFont = std::make_unique<EmbeddedFont>(unicodeSans(), state_->doc);
        state_->fonts[key.toLower()] = Font{nullptr, state_->unicodeFont.get()};
        return;
    }
    const char* name = fontName(fontCode);
    const char* encoding = encodingName(encodingCode);
    if (!name || !encoding) vb::raise(vb::kInvalidCall);
    HPDF_Font font = HPDF_GetFont(state_->doc, name, encoding);
    // Raises any error the library recorded while looking up the font.
    check("Fonts.Add");
    if (!font) vb::raise(vb::kInvalidCall);
    state_->fonts[key.toLower()] = Font{font, nullptr};
}

const PdfWriter::Font& PdfWriter::fontOf(const QString& fontKey) const {
    auto it = state_->fonts.find(fontKey.toLower());
    if (it == state_->fonts.end()) vb::raise(vb::kInvalidCall, QStringLiteral("Fuente no registrada: ") + fontKey);
    return it->second;
}

// Blanks control and separator characters first, so no NUL reaches the library's C string.
QByteArray PdfWriter::encoded(const QString& text) {
    return vb::toAnsi(printable(text));
}

double PdfWriter::widthOf(const Font& font, const QString& text, double size) {
    // Widths come in thousandths of the size: 5000 at size 12 gives 60 points.
    if (font.unicode) return font.unicode->width(printable(text)) * size / 1000.0;
    const QByteArray bytes = encoded(text);
    const HPDF_TextWidth tw =
        HPDF_Font_TextWidth(font.font, reinterpret_cast<const HPDF_BYTE*>(bytes.constData()), HPDF_UINT(bytes.size()));
    return double(tw.width) * size / 1000.0;
}

QString PdfWriter::imageKey(const Variant& key) {
    // A byte array is keyed by "#", the first 64 base64 characters and a hash of all its bytes, so
    // equal bytes find the same image.
    if (key.type() == vb::VarType::ByteArray)
        return QStringLiteral("#") + QString::fromLatin1(key.bytes().toBase64().left(64)) +
               QString::number(qHash(key.bytes()));
    // Any other key is its text lower-cased, so "Logo" and "logo" match.
    return vb::toText(key).toLower();
}

void PdfWriter::loadImage(const Variant& image, const Variant& key) {
    requireDocument();
    QByteArray bytes;
    if (image.type() == vb::VarType::ByteArray) {
        bytes = image.bytes();
    } else if (image.isString()) {
        QFile f(machine_.realPath(image.string()));
        if (!f.open(QIODevice::ReadOnly)) vb::raise(vb::kFileNotFound);
        bytes = f.readAll();
    } else {
        vb::raise(vb::kTypeMismatch);
    }
    const auto* data = reinterpret_cast<const HPDF_BYTE*>(bytes.constData());
    HPDF_Image img = nullptr;
    // Chosen by the file's signature: the JPEG start marker or the PNG header; anything else is
    // refused.
    if (bytes.startsWith("\xFF\xD8"))
        img = HPDF_LoadJpegImageFromMem(state_->doc, data, HPDF_UINT(bytes.size()));
    else if (bytes.startsWith("\x89PNG"))
        img = HPDF_LoadPngImageFromMem(state_->doc, data, HPDF_UINT(bytes.size()));
    else
        vb::raise(vb::kInvalidCall, QStringLiteral("Formato de imagen no admitido"));
    check("LoadImage");
    if (!img) vb::raise(vb::kInvalidCall);
    // With no key given, the image argument itself (its path or its bytes) becomes the key.
    state_->images[imageKey(key.isEmpty() ? image : key)] = img;
}

void PdfWriter::newPage(int format) {
    requireDocument();
    HPDF_PageSizes size;
    HPDF_PageDirection direction;
    switch (format) {
        case kA4Portrait: size = HPDF_PAGE_SIZE_A4; direction = HPDF_PAGE_PORTRAIT; break;
        case kA4Landscape: size = HPDF_PAGE_SIZE_A4; direction = HPDF_PAGE_LANDSCAPE; break;
        case kLetterPortrait: size = HPDF_PAGE_SIZE_LETTER; direction = HPDF_PAGE_PORTRAIT; break;
        case kLetterLandscape: size = HPDF_PAGE_SIZE_LETTER; direction = HPDF_PAGE_LANDSCAPE; break;
        default: vb::raise(vb::kInvalidCall);
    }
    // The page is added first and then sized; check() runs after each so an error is raised
    // against this call.
    HPDF_Page page = HPDF_AddPage(state_->doc);
    check("NewPage");
    HPDF_Page_SetSize(page, size, direction);
    check("NewPage");
    // Later drawing goes to this newest page.
    state_->page = page;
    ++pageCount_;
}

double PdfWriter::pageWidth() const {
    requirePage();
    return HPDF_Page_GetWidth(state_->page);
}

double PdfWriter::pageHeight() const {
    requirePage();
    return HPDF_Page_GetHeight(state_->page);
}

// The picture's box: `top` is the box's lower edge, measured from the top of
// the page, so a picture drawn at `top` lies wholly above that line.
void PdfWriter::drawImage(double top, double left, double height, double width, const Variant& key) {
    requirePage();
    auto it = state_->images.find(imageKey(key));
    if (it == state_->images.end()) vb::raise(vb::kInvalidCall, QStringLiteral("Imagen no cargada"));
    // PDF measures up from the page's bottom; pageH - top turns the distance from the top into the
    // lower edge, e.g. 800 - 300 = 500.
    const double y = HPDF_Page_GetHeight(state_->page) - top;
    HPDF_Page_DrawImage(state_->page, it->second, HPDF_REAL(left), HPDF_REAL(y), HPDF_REAL(width), HPDF_REAL(height));
    check("WImage");
}

// A text in its box: left, right or centred across the box's width; its
// capitals hang from the box's top (kTop, the default), sit on its bottom
// (kBottom) or are centred on its middle (kMiddle). Text is not clipped.
void PdfWriter::drawTextBox(double top, double left, double height, double width, const QString& text,
                            const QString& fontKey, double size, int hAlign, int vAlign, std::uint32_t colour,
                            double border, std::uint32_t borderColour, bool fill) {
    requirePage();
    const Font& font = fontOf(fontKey);
    if (size <= 0) vb::raise(vb::kInvalidCall);
    HPDF_Page page = state_->page;
    const double pageH = HPDF_Page_GetHeight(page);

    if (fill || border > 0) {
        // The box spans from top down to top + height; its lower edge is pageH - top - height in
        // PDF coordinates.
        HPDF_Page_Rectangle(page, HPDF_REAL(left), HPDF_REAL(pageH - top - height), HPDF_REAL(width),
                            HPDF_REAL(height));
        setColour(page, borderColour, true);
        // Fill and stroke both take borderColour; the text colour is set later.
        setColour(page, borderColour, false);
        if (border > 0) HPDF_Page_SetLineWidth(page, HPDF_REAL(border));
        if (fill && border > 0)
            HPDF_Page_FillStroke(page);
        else if (fill)
            HPDF_Page_Fill(page);
        else
            HPDF_Page_Stroke(page);
    }

    // The line stays inside its box and on the page: smaller where it is
    // too wide, and cut short where even the smallest size is too wide.
    const double pageW = HPDF_Page_GetWidth(page);
    // The part of the box that lies on the page: left -20, width 100 on a 595-wide page gives
    // min(80, 595) - 0 = 80. A box wholly off the page gives 0.
    const double room = std::max(0.0, std::min(left + width, pageW) - std::max(left, 0.0));
    QString shown = text;
    double textWidth = widthOf(font, shown, size);
    // A room of 0 skips shrinking and cutting; the text is drawn at its size.
    if (textWidth > room && room > 0) {
        // Scales to fit, rounded down to a quarter point, never below kMinTextSize: size 12, room
        // 100, width 130 gives 9.23, floored to 9.0.
        size = std::max(kMinTextSize, std::floor(size * room / textWidth * 4.0) / 4.0);
        textWidth = widthOf(font, shown, size);
        if (textWidth > room) {
            QString cut = text;
            while (!cut.isEmpty() && textWidth > room) {
                // Drops a whole surrogate pair when the last unit is a low surrogate, so no half
                // character is left.
                cut.chop(cut.size() > 1 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
                // Each attempt cuts the original text further and appends "..."; if everything is
                // cut, "..." alone is shown.
                shown = cut.trimmed() + QStringLiteral("...");
                textWidth = widthOf(font, shown, size);
            }
        }
    }
    double x = left;
    // Alignment works within the on-page part of the box, so a box starting left of the page
    // aligns from x = 0.
    const double boxLeft = std::max(left, 0.0);
    if (hAlign == kRight)
        x = boxLeft + room - textWidth;
    else if (hAlign == kCenter)
        x = boxLeft + (room - textWidth) / 2.0;
    else
        x = boxLeft;
    const double capHeight = font.unicode ? font.unicode->font().capHeight() : HPDF_Font_GetCapHeight(font.font);
    // With cap height 700 and size 10 the cap is 7 points; top 100 puts the baseline 107 below the
    // page top.
    const double cap = capHeight * size / 1000.0;
    double baseline = top + cap;
    if (vAlign == kMiddle)
        baseline = top + height / 2.0 + cap / 2.0;
    else if (vAlign == kBottom)
        baseline = top + height;

    setColour(page, colour, false);
    if (font.unicode) {
        // The embedded font's line is a form of its own that the page draws.
        HPDF_Dict form = font.unicode->lineForm(printable(shown), x, pageH - baseline, size, pageW, pageH);
        if (!form) vb::raise(vb::kInvalidCall, QStringLiteral("WTextBox: no se pudo componer el texto"));
        HPDF_Page_ExecuteXObject(page, form);
    } else {
        HPDF_Page_SetFontAndSize(page, font.font, HPDF_REAL(size));
        HPDF_Page_BeginText(page);
        // Takes the ANSI bytes of the possibly cut line, whose characters outside that code page
        // are lost in the conversion.
        HPDF_Page_TextOut(page, HPDF_REAL(x), HPDF_REAL(pageH - baseline), encoded(shown).constData());
        HPDF_Page_EndText(page);
    }
    // One check covers every library call above, box and text alike.
    check("WTextBox");
}

double PdfWriter::textWidth(const QString& text, const QString& fontKey, double size) const {
    requirePage();
    return widthOf(fontOf(fontKey), text, size);
}

void PdfWriter::close() {
    requireDocument();
    // Added here, so pageCount_ counts this blank page too.
    if (!state_->page) {
        // A document needs a page to be a valid file.
        newPage(kA4Portrait);
    }
    // The embedded font's glyphs, widths and maps, now that its text is known.
    if (state_->unicodeFont && !state_->unicodeFont->finish())
        throw SaveError(vb::kInvalidCall, QStringLiteral("no se pudo componer el documento"));
    // The whole document, put together in memory.
    QByteArray bytes;
    // Builds the whole file in the library's memory stream so that nothing reaches the disk unless
    // the build succeeds.
    HPDF_STATUS status = HPDF_SaveToStream(state_->doc);
    if (status == HPDF_OK) {
        bytes.resize(qsizetype(HPDF_GetStreamSize(state_->doc)));
        HPDF_UINT32 size = HPDF_UINT32(bytes.size());
        // size goes in as the buffer's length and comes back as the bytes read; the end-of-stream
        // status means all was read.
        status = HPDF_ReadFromStream(state_->doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
        if (status == HPDF_STREAM_EOF) status = HPDF_OK;
        bytes.truncate(qsizetype(size));
    }
    // Errors recorded while saving are cleared so that a later check() does not raise them again.
    state_->error = 0;
    HPDF_ResetError(state_->doc);
    if (status != HPDF_OK || bytes.isEmpty())
        throw SaveError(vb::kInvalidCall, QStringLiteral("no se pudo componer el documento"));
    // Written in one piece and forced to the disk; then read back.
    if (const int rc = machine_.service<machine::Disk>().replace(realPath_, bytes, machine::Sync::Yes))
        throw SaveError(machine::writeErrorNumber(rc), machine::writeErrorText(rc));
    // The file is read back and compared byte for byte; a mismatch or a broken structure deletes
    // the file.
    QFile back(realPath_);
    const QByteArray reread = back.open(QIODevice::ReadOnly) ? back.readAll() : QByteArray();
    back.close();
    if (reread != bytes || !isWholePdf(reread)) {
        QFile::remove(realPath_);
        throw SaveError(vb::kPathFileAccess, QStringLiteral("el archivo guardado no se puede abrir como PDF"));
    }
    // Set only after the file checks out; drawing is refused from now on and show() is allowed.
    closed_ = true;
}

bool printsCharacter(int fontCode, char32_t c) {
    // Blanked characters, surrogate code points and values past U+10FFFF never print.
    if (isBlanked(c) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    if (fontCode != kUnicodeSans) {
        const QString text = QString::fromUcs4(&c, 1);
        // A standard font prints a character only when it survives the round trip to ANSI and back
        // unchanged; an unknown font code prints nothing.
        return fontName(fontCode) && vb::fromAnsi(vb::toAnsi(text)) == text;
    }
    // Right-to-left characters and the bidirectional embedding, override and isolate controls are
    // refused; others depend on the font having a glyph.
    switch (QChar::direction(c)) {
        case QChar::DirR: case QChar::DirAL:
        case QChar::DirRLE: case QChar::DirRLO: case QChar::DirLRE: case QChar::DirLRO: case QChar::DirPDF:
        case QChar::DirRLI: case QChar::DirLRI: case QChar::DirFSI: case QChar::DirPDI:
            return false;
        default:
            return unicodeSans().hasGlyph(c);
    }
}

bool isWholePdf(const QByteArray& bytes) {
    if (!bytes.startsWith("%PDF-")) return false;
    // The trailer must end within the last 64 bytes, after trimming whitespace.
    QByteArray tail = bytes.right(64).trimmed();
    if (!tail.endsWith("%%EOF")) return false;
    // "startxref", the offset of the cross-reference table, "%%EOF".
    const qsizetype mark = bytes.lastIndexOf("startxref");
    if (mark < 0) return false;
    // Takes the first line after "startxref": for "startxref\n1234\n%%EOF" the number is 1234.
    const QByteArray number = bytes.mid(mark + 9, bytes.size() - mark - 9).trimmed().split('\n').value(0).trimmed();
    bool ok = false;
    const qsizetype offset = number.toLongLong(&ok);
    // The offset must point before the mark and land on the word "xref".
    return ok && offset > 0 && offset < mark && bytes.mid(offset, 4) == "xref";
}

bool PdfWriter::show() {
    // Only a document closed by this writer and still on disk can be shown.
    if (realPath_.isEmpty() || !closed_ || !QFileInfo::exists(realPath_)) vb::raise(vb::kFileNotFound);
    return machine_.service<Viewer>().show(realPath_);
}

// ---- Members ------------------------------------------------------------

namespace {

class PdfFonts : public automation::AutoObject<PdfFonts> {
public:
    // Holds the writer by shared pointer, so the fonts object keeps it alive.
    explicit PdfFonts(std::shared_ptr<PdfWriter> w) : writer(std::move(w)) {}
    static const automation::MemberTable<PdfFonts>& members() {
        static const auto table = automation::MemberTable<PdfFonts>(QStringLiteral("cFonts"))
            .method(QStringLiteral("Add"), [](PdfFonts& f, const Args& a) {
                f.writer->addFont(vb::toText(a.at(0)), vb::toInteger(a.at(1)),
                                  a.has(2) ? vb::toInteger(a.at(2)) : int(kWinAnsiEncoding));
                return Variant();
            });
        return table;
    }
    std::shared_ptr<PdfWriter> writer;
};

// Reads argument i as a double.
double num(const Args& a, std::size_t i) { return vb::toDouble(a.at(i)); }

}  // namespace

const automation::MemberTable<PdfWriter>& PdfWriter::members() {
    static const auto table =
        automation::MemberTable<PdfWriter>(QStringLiteral("cPDF"))
            .method(QStringLiteral("PDFCreate"),
                    [](PdfWriter& w, const Args& a) { w.create(vb::toText(a.at(0))); return Variant(); })
            .prop(QStringLiteral("Fonts"),
                  [](PdfWriter& w, const Args&) {
                      // Every read of Fonts makes a new PdfFonts sharing this writer.
                      return automation::make<PdfFonts>(std::static_pointer_cast<PdfWriter>(w.shared_from_this()));
                  })
            .method(QStringLiteral("LoadImage"),
                    [](PdfWriter& w, const Args& a) { w.loadImage(a.at(0), a.at(1)); return Variant(); })
            .method(QStringLiteral("NewPage"),
                    [](PdfWriter& w, const Args& a) {
                        w.newPage(a.has(0) ? vb::toInteger(a.at(0)) : int(kA4Portrait));
                        return Variant();
                    })
            .prop(QStringLiteral("PageWidth"), [](PdfWriter& w, const Args&) { return Variant(w.pageWidth()); })
            .prop(QStringLiteral("PageHeight"), [](PdfWriter& w, const Args&) { return Variant(w.pageHeight()); })
            .prop(QStringLiteral("PageCount"),
                  [](PdfWriter& w, const Args&) { return Variant::integer(std::int16_t(w.pageCount())); })
            .method(QStringLiteral("WImage"),
                    [](PdfWriter& w, const Args& a) {
                        w.drawImage(num(a, 0), num(a, 1), num(a, 2), num(a, 3), a.at(4));
                        return Variant();
                    })
            .method(QStringLiteral("WTextBox"),
                    [](PdfWriter& w, const Args& a) {
                        const Variant text = a.at(4);
                        w.drawTextBox(num(a, 0), num(a, 1), num(a, 2), num(a, 3),
                                      text.isNull() ? QString() : vb::toText(text), vb::toText(a.at(5)), num(a, 6),
                                      a.has(7) ? vb::toInteger(a.at(7)) : int(kLeft),
                                      a.has(8) ? vb::toInteger(a.at(8)) : int(kTop),
                                      a.has(9) ? std::uint32_t(vb::toLong(a.at(9))) : 0u,
                                      a.has(10) ? vb::toDouble(a.at(10)) : 0.0,
                                      a.has(11) ? std::uint32_t(vb::toLong(a.at(11))) : 0xFFFFFFu,
                                      a.has(12) ? vb::toBool(a.at(12)) : false);
                        return Variant();
                    })
            .method(QStringLiteral("TextWidth"),
                    [](PdfWriter& w, const Args& a) {
                        return Variant(w.textWidth(vb::toText(a.at(0)), vb::toText(a.at(1)), num(a, 2)));
                    })
            .method(QStringLiteral("PDFClose"), [](PdfWriter& w, const Args&) { w.close(); return Variant(); })
            .method(QStringLiteral("Show"), [](PdfWriter& w, const Args&) { return Variant(w.show()); });
    return table;
}

void registerPdfWriter(machine::Machine& m) {
    machine::Machine* mp = &m;
    // Each creation makes a new writer on the same machine, captured by pointer.
    m.classes().registerClass(kProgId, [mp] { return automation::make<PdfWriter>(*mp); });
}

bool registerLibraryFile(machine::Machine& m, const QString& windowsPath) {
    // Registers the class only when the library file exists on the machine's disk.
    if (!m.fileExists(windowsPath)) return false;
    registerPdfWriter(m);
    return true;
}

}  // namespace pdf
