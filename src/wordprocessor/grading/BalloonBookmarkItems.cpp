#include "wordprocessor/grading/BalloonBookmarkItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

namespace wordprocessor {

namespace {

constexpr int kLeftMargin = 0;
constexpr int kRightMargin = 1;

// Item 51: both settings are the user's, read on the active window's view.
void balloonsOnTheLeft(WordGrading& g) {
    const vb::Variant view = g.activeWindow().get("View");
    const bool lines = vb::isTrue(view.get("RevisionsBalloonShowConnectingLines"));
    const vb::Variant side = view.get("RevisionsBalloonSide");
    if (lines && vb::equals(side, kRightMargin)) return g.untouched();
    if (!lines && vb::equals(side, kLeftMargin)) return g.pass();
    if (lines) g.fail(1, "No desactivó la opción que muestra las líneas de conexión con el texto. ");
    if (vb::equals(side, kRightMargin)) g.fail(1, "No modificó la opción para mostrar los globos de control de cambios a la izquierda. ");
}

// Item 109: the insertion point at the bookmark "Predicciones", at the start
// of the phrase "Predicciones latinoamericanas": two words are read after it.
void insertionPointAtBookmark(WordGrading& g) {
    constexpr int kTwoWords = 2;
    g.moveSelection("MoveRight", kWord, kTwoWords, true);
    const QString text = vb::ucase(g.selectedText());
    if (vb::instr(text, "PREDICCIONES LATINOAMERICANAS") > 0) return g.pass();
    // The two words after the insertion point of the starting document,
    // "El producto ", in capitals.
    if (text == "EL PRODUCTO ") return g.untouched();
    g.fail(1, "No movió el cursor al marcador Predicciones. ");
}

}  // namespace

WordBranches balloonBookmarkItems() { return {{51, balloonsOnTheLeft}, {109, insertionPointAtBookmark}}; }

}  // namespace wordprocessor
