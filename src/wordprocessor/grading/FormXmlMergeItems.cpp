#include "wordprocessor/grading/FormXmlMergeItems.h"

#include "runtime/Convert.h"

namespace wordprocessor {

namespace {

constexpr int kCheckBox = 71;
constexpr int kBookmarkMissing = 5101;

// Item 39: one bookmark, the check box's own, over a check-box form field.
// The checks run under the item's own error label: 5101 is its answer.
void checkBoxFormField(WordGrading& g) {
    g.withErrorLabel(
        [&] {
            const vb::Variant bookmarks = g.activeDocument().get("Bookmarks");
            const int count = vb::toLong(bookmarks.get("Count"));
            if (count == 0) return g.untouched();
            if (count > 1) return g.fail(1, "Agregó marcadores al documento. ");
            const QString name = vb::toText(bookmarks.call("Item", 1).get("Name"));
            if (!name.contains("Casilla")) return g.fail(1, "El tipo de campo de formulario insetado no corresponde a una Casilla de verificación. ");
            g.selectBookmark(name);
            g.selection().get("Find").call("ClearFormatting");
            const vb::Variant fields = g.selection().get("FormFields");
            if (vb::equals(fields.get("Count"), 0)) return g.untouched();
            if (vb::equals(fields.call("Item", 1).get("Type"), kCheckBox)) return g.pass();
            g.fail(1, "El campo que insertó no corresponde a una casilla de verificación. ");
        },
        [&](const vb::Error& e) {
            if (e.number() == kBookmarkMissing) return g.fail(1, "Error 5101");
            // Reading: another error would leave the sub-item empty, stored as
            // right without its point; it is told with its number.
            g.fail(1, "No se pudo revisar el campo de formulario (error %1). ", e.number());
        });
}

}  // namespace

WordBranches formXmlMergeItems() { return {{39, checkBoxFormField}}; }

}  // namespace wordprocessor
