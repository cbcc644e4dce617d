#include "wordprocessor/grading/BalloonBookmarkItems.h"

#include "runtime/Convert.h"

namespace wordprocessor {

namespace {

constexpr int kLeftMargin = 0;
constexpr int kRightMargin = 1;

// Item 51: both settings are the user's, read on the active window's view.
void balloonsOnTheLeft(WordGrading& g) {
    const vb::Variant view = g.activeWindow().get(QStringLiteral("View"));
    const bool lines = vb::isTrue(view.get(QStringLiteral("RevisionsBalloonShowConnectingLines")));
    const int side = vb::toLong(view.get(QStringLiteral("RevisionsBalloonSide")));
    if (lines && side == kRightMargin) return g.untouched();
    if (!lines && side == kLeftMargin) return g.pass();
    if (lines) g.fail(1, QStringLiteral("No desactivó la opción que muestra las líneas de conexión con el texto. "));
    if (side == kRightMargin)
        g.fail(1, QStringLiteral("No modificó la opción para mostrar los globos de control de cambios a la izquierda. "));
}

}  // namespace

WordBranches balloonBookmarkItems() { return {{51, balloonsOnTheLeft}}; }

}  // namespace wordprocessor
