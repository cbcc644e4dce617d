#include "wordprocessor/grading/ReferencesFieldsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kLine = 5;
constexpr int kExtend = 1;

// Item 58: the six lines after the bookmark "mes" read, in capitals, as the
// month list (CondMeses); a wrong order is reported as untouched.
void monthsInOrder(WordGrading& g) {
    const Variant bookmarks = g.activeDocument().get("Bookmarks").get("Count");
    if (vb::equals(bookmarks, 0)) return g.fail(1, "Eliminó el marcador que permite evaluar este ejercicio. ");
    if (vb::notEquals(bookmarks, 1)) return g.fail(1, "Existen (%1) marcadores en el documento. ", bookmarks);
    g.selectBookmark("mes");
    g.selection().get("Find").call("ClearFormatting");
    for (const QString& month : g.word().CondMeses) {
        g.moveSelection("MoveDown", kLine, 1);
        g.selection().call("HomeKey", vb::NamedArg{"Unit", kLine});
        g.selection().call("EndKey", vb::NamedArg{"Unit", kLine}, vb::NamedArg{"Extend", kExtend});
        const QString line = vb::ucase(vb::trim(g.selectedText())).remove(QChar(13)).remove(QChar(7));
        if (line != month) return g.untouched();
    }
    g.pass();
}

}  // namespace

WordBranches referencesFieldsItems() { return {{58, monthsInOrder}}; }

}  // namespace wordprocessor
