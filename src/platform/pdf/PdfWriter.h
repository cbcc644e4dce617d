#pragma once
// The PDF writer "oPDF.cPDF": a late-bound object that draws pages of text
// boxes and pictures and writes them to a PDF file (over libharu).
//
// Members:
//   PDFCreate path                      starts a document that PDFClose writes to `path` (a Windows path)
//   Fonts.Add key, font, encoding       registers a standard font under `key`
//   LoadImage image, key, _, _          makes a JPEG or PNG picture known (bytes or a file path)
//   NewPage format                      adds a page and draws on it from then on
//   PageWidth, PageHeight, PageCount    of the current page / of the document
//   WImage top, left, height, width, key, _
//   WTextBox top, left, height, width, text, fontKey, size, hAlign[, vAlign, colour, border, borderColour, fill]
//   TextWidth text, fontKey, size       the width in points of a line of text
//   PDFClose                            writes the document, checks that it reads back as a PDF
//   Show                                opens the written file in the desktop's PDF viewer; True when one took it
//
// A text box's line never leaves its box nor the page: a text wider than the
// box (cut at the page's edges) takes a smaller size, down to kMinTextSize
// points, and beyond that loses its end to "...". Control characters are
// drawn as blanks. The standard fonts print Windows-1252 text (any other
// character prints as "?"); the embedded Unicode font (kUnicodeSans, with
// kUnicodeEncoding) prints every character it has a glyph for, inside and
// outside the Basic Multilingual Plane, and a reader copies the text out as
// it was given. printsCharacter tells which characters print as themselves.
//
// PDFCreate raises a SaveError when the document's folder is missing or
// cannot be written. PDFClose puts the whole document together, writes it
// in one piece (a new file forced to the disk, then renamed into place) and
// reads it back: a file that cannot be written, or that does not read back
// as the PDF just made, raises a SaveError and leaves no file behind.
//
// Coordinates are points from the page's top-left corner, growing downwards.
// Colours are 32-bit values with red in the lowest byte.
//
// The class can be created only after the library file was registered on the
// machine (see registerPdfWriter / registerLibraryFile).

#include "platform/automation/Automation.h"
#include "platform/machine/Machine.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace pdf {

inline const QString kProgId = QStringLiteral("oPDF.cPDF");

// Font codes of Fonts.Add (the standard fonts every PDF reader has).
enum FontCode : int {
    kHelvetica = 1,
    kHelveticaBold = 2,
    kHelveticaOblique = 3,
    kHelveticaBoldOblique = 4,
    kCourier = 5,
    kCourierBold = 6,
    kTimesRoman = 7,
    kTimesItalic = 8,
    kTimesBold = 9,
    kTimesBoldItalic = 10,
    // DejaVu Sans, a free font carried in the program and embedded in the
    // document (the glyphs it uses); only with kUnicodeEncoding.
    kUnicodeSans = 11,
};
// Encoding codes of Fonts.Add.
enum EncodingCode : int { kStandardEncoding = 1, kWinAnsiEncoding = 2, kUnicodeEncoding = 3 };
// Page formats of NewPage.
enum PageFormat : int { kA4Portrait = 0, kA4Landscape = 1, kLetterPortrait = 2, kLetterLandscape = 3 };
// The smallest size a text box's line is set in to fit its box.
inline constexpr double kMinTextSize = 6.0;
// Alignments of WTextBox.
enum HAlign : int { kLeft = 0, kRight = 1, kCenter = 2 };
enum VAlign : int { kTop = 0, kBottom = 1, kMiddle = 2 };

// How the machine opens a written PDF for the user: by default the desktop's
// viewer for PDF files; nothing where there is no desktop (no display, or
// Qt's offscreen platform) or the desktop has no such viewer. Tests replace
// `open` (the file counts as opened).
struct Viewer {
    explicit Viewer(machine::Machine&) {}
    std::function<void(const QString& realPath)> open;
    static bool desktopAvailable();
    // Whether the desktop names an application for PDF files.
    static bool pdfViewerAvailable();
    // Opens the file; false when nothing could open it.
    bool show(const QString& realPath) const;
};

// A document that could not be written (PDFCreate, PDFClose): `cause()`
// says why, in the programs' words ("el disco está lleno").
class SaveError : public vb::Error {
public:
    SaveError(int number, const QString& cause)
        : vb::Error(number, QStringLiteral("No se pudo guardar el documento PDF: ") + cause), cause_(cause) {}
    const QString& cause() const { return cause_; }

private:
    QString cause_;
};

// Whether a text box in the font `fontCode` prints the character `c` (a
// whole code point) as itself: a standard font prints the characters of
// Windows-1252; the embedded font every character it has a glyph for, but
// for the letters of right-to-left scripts and the marks that set the
// direction of text (a line is set left to right, so they would print and
// read back in reverse). Control characters print as blanks; a lone
// surrogate is no character.
bool printsCharacter(int fontCode, char32_t c);

// Whether `bytes` are a whole PDF file: its header, its cross-reference
// table where its trailer says, and its end mark.
bool isWholePdf(const QByteArray& bytes);

// Registers "oPDF.cPDF" in the machine's creatable classes.
void registerPdfWriter(machine::Machine& m);
// What registering the library file does: registers the class when the file
// exists on the machine. Returns whether it did.
bool registerLibraryFile(machine::Machine& m, const QString& windowsPath);

class PdfWriter : public automation::AutoObject<PdfWriter> {
public:
    explicit PdfWriter(machine::Machine& m);
    ~PdfWriter() override;
    static const automation::MemberTable<PdfWriter>& members();

    // C++ side of the members (the table calls these).
    void create(const QString& windowsPath);
    void addFont(const QString& key, int fontCode, int encodingCode);
    void loadImage(const vb::Variant& image, const vb::Variant& key);
    void newPage(int format);
    double pageWidth() const;
    double pageHeight() const;
    int pageCount() const { return pageCount_; }
    void drawImage(double top, double left, double height, double width, const vb::Variant& key);
    void drawTextBox(double top, double left, double height, double width, const QString& text,
                     const QString& fontKey, double size, int hAlign, int vAlign, std::uint32_t colour, double border,
                     std::uint32_t borderColour, bool fill);
    // The width of `text` in points in the font registered as `fontKey`.
    double textWidth(const QString& text, const QString& fontKey, double size) const;
    void close();
    bool show();

    // The real path PDFClose writes (empty before PDFCreate).
    QString realPath() const { return realPath_; }

private:
    struct State;
    void requireDocument() const;
    void requirePage() const;
    void check(const char* what);
    static QString imageKey(const vb::Variant& key);
    // The font registered under `fontKey` (raises when there is none).
    struct Font;
    const Font& fontOf(const QString& fontKey) const;
    // The text as a standard font's encoding carries it, control characters
    // as blanks.
    static QByteArray encoded(const QString& text);
    // The width in points of a line of `text` in `font` at `size` points.
    static double widthOf(const Font& font, const QString& text, double size);

    machine::Machine& machine_;
    std::unique_ptr<State> state_;
    QString realPath_;
    int pageCount_ = 0;
    bool closed_ = false;
};

}  // namespace pdf
