#pragma once
// The candidate's PDF certificate of a finished test: one A4 page (more when
// the list of results is long) with the logo, the kind of test, the
// application, the name, the date, the score and the verdict, then a heading
// per category and a line per subcategory with its percentage of right
// sub-items. Drawn through the PDF writer "oPDF.cPDF"; when a step fails, the
// library beside the program is registered and the step tried once more. A
// certificate that cannot be written (its folder missing or not writable, a
// full disk) is told as such, with the reason, never as a missing library.

#include "core/ProgramState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace shell {

// Tops of the certificate's lines: the n-th line of a page lies at 320 + 14 n;
// the page's last line lies at kLastLineTop, clear of the footer at 780.
inline constexpr int kFirstLineBase = 320;
inline constexpr int kLineStep = 14;
inline constexpr int kHeadingBreakTop = 750;
inline constexpr int kLastLineTop = 768;
inline constexpr int kFooterTop = 780;
inline constexpr int kMaxNamePartLength = 100;

// The candidate's name as it may appear in a file name: path separators,
// characters that Windows refuses in names and control characters become
// "_", runs of dots become one dot, blanks and dots at the ends go, and the
// result is cut to kMaxNamePartLength characters.
QString safeFileNamePart(const QString& name);

// The characters of a candidate's name that the certificate cannot print as
// they are, each once, in the order they first appear (a character outside
// the Basic Multilingual Plane as one, a lone surrogate as itself): the name
// prints in the standard font when Windows-1252 carries it whole, else in
// the embedded Unicode font, which is asked for each character. Empty when
// the whole name prints.
QStringList unprintableNameCharacters(const QString& name);
// The candidate screen's refusal of such a name: the characters, each shown
// with its code (U+...), at most kMostCharactersTold of them.
QString unprintableNameMessage(const QStringList& characters);
inline constexpr int kMostCharactersTold = 10;

// Program folder & "\Constancias\Constancia " & application word & " " &
// name (& " (Copia " & copy & ")" when copy > 0) & ".pdf".
QString certificatePath(const core::ProgramState& s, const QString& namePart, int copy);

// The percentage of right sub-items of a result row, rounded half to even;
// 0 when the row has no sub-item at all.
int rowPercentage(int correctos, int incorrectos);

// The working state of one click, kept for tests to look at.
struct CertificateRun {
    QString RutaConstancia;
    int NumeroCopia = 0;
    int Intentos = 0;
    bool written = false;  // PDFClose done
    bool shown = false;    // a viewer opened it
};

// FrmResultados.CmdGen_Click: writes the certificate and shows it. `logo` is
// the results screen's logo picture (JPEG bytes).
CertificateRun GeneraConstancia(core::ProgramState& s, const QByteArray& logo);

// Texts of the closing messages: written, not shown (no PDF viewer on the
// machine; the file stays where it was written), not saved (the file could
// not be written, or did not read back as a PDF: `cause` says why), failed.
QString certificateWrittenMessage(const QString& ruta);
QString certificateNotShownMessage(const QString& ruta);
QString certificateNotSavedMessage(const QString& ruta, const QString& cause);
QString certificateFailureMessage(const core::ProgramState& s);

}  // namespace shell
