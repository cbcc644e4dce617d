#pragma once
// The conventions that every window of the programs follows, in one place
// (the window framework that applies them is shell/Screens.h):
//
//  - shape: a key colour (a Windows colour value &H00BBGGRR, such as
//    kKeyCyan). TransparentaFormulario makes the window's background that
//    colour and cuts every pixel of exactly that colour out of the window as
//    it is drawn (not drawn, and clicks pass through to what lies below).
//  - the handler frame: a handler stores its event name as the current
//    procedure, and an error is reported with the window's label, style 64,
//    value 0 and (unless told otherwise) a message box; the handler then ends:
//
//      void FrmControles::CmdIniciar_Click() {
//          handler("CmdIniciar_Click", [&] { ... });   // ShellForm::handler
//      }
//
//  - the font-size step of a text box, AmpliaLetra.

#include "core/ErrorReporting.h"
#include "core/ProgramState.h"
#include "runtime/Error.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <QString>
#include <utility>

class QWidget;

namespace shell {

// Key colours, as Windows colour values (&H00BBGGRR).
inline constexpr long kKeyCyan = 0xFFFF00;  // red 0, green 255, blue 255
inline constexpr long kKeyRed = 0x0000FF;   // red 255

// A Windows colour value &H00BBGGRR as a QColor.
QColor windowsColour(long bgr);

// A font of the windows' design in the given size, or the family nearest to
// it in shape and width where the machine lacks it ("Berlin Sans FB",
// "Berlin Sans FB Demi", "Calibri", "Arial Narrow"; any other family falls
// back to the system's sans serif).
QFont designFont(const QString& family, double points, bool bold = false);

// Makes the pixels of exactly `keyColour` of `window` transparent to sight
// and to the mouse: the window's background becomes that colour, and the
// window is cut to the pixels of its rendered image that differ from it.
// Raises 91 for no window.
void TransparentaFormulario(QWidget* window, long keyColour);

// Makes the picture that TransparentaFormulario renders windows into, large
// enough for windows of `pixels`, on a thread of its own, so that the first
// windows shaped do not wait for its memory (call it once, early; a larger
// window later still grows it). The picture is kept between windows; one
// with more than four times the pixels a window needs is made again at the
// window's size.
void prepareShapeCanvasAhead(const QSize& pixels);
// The size of that picture as kept now (empty before any window was shaped).
QSize shapeCanvasSize();

// The region of `image` whose pixels differ from `key` (what a shaped window
// keeps).
QRegion shapeOf(const QImage& image, const QColor& key);

// Runs an event handler in the frame: `eventName` is stored as the current
// procedure, and an error is reported with `label`, style 64, value 0 and a
// message box when `showBox`; the handler then ends.
template <class F>
void handlerFrame(core::ProgramState& s, const QString& eventName, const QString& label, F&& body,
                  bool showBox = true) {
    s.ProcedimientoActual = eventName;
    try {
        std::forward<F>(body)();
    } catch (const vb::Error& e) {
        core::ManejaError(s, e, label, 64, 0, showBox);
    }
}

// The font-size step of a text box: 12-13 give 14, 14-15 give 16, 15.1-17
// give 18, 18-19 give 20, above 20 gives 12; any other size stays.
double nextFontSize(double size);

// The size a text box reports for a font of `points`: the whole pixels
// that realise it at 96 dots an inch (round(points × 96 / 72)), read back as
// points (pixels × 72 / 96), whatever the resolution of the screen it is
// on. 12 points report 12, 14 report 14.25, 16 report 15.75, 18 report 18
// and 20 report 20.25.
double reportedFontSize(double points);

// Steps the font size of a text box (any widget with a point-sized font):
// the step of the size the box reports (reportedFontSize, four fraction
// digits) becomes the font's size in points, so that clicks go 12, 14, 16,
// 18, 20 and round to 12 again. True when done; false, silently, when the
// box has no usable font.
bool AmpliaLetra(QWidget* textBox);

}  // namespace shell
