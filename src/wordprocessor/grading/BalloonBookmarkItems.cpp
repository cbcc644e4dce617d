#include "wordprocessor/grading/BalloonBookmarkItems.h"

#include "runtime/Convert.h"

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

}  // namespace

WordBranches balloonBookmarkItems() { return {{51, balloonsOnTheLeft}}; }

}  // namespace wordprocessor
