#include "wordprocessor/grading/HyperlinksFieldsItems.h"

#include "runtime/Convert.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {

constexpr int kFormulaField = 34;  // wdFieldExpression
constexpr int kCharacter = 1;      // wdCharacter
constexpr int kExtend = 1;         // wdExtend

// Item 16: a formula field whose result is 1607.5, at the bookmark "formula".
void formulaAtBookmark(WordGrading& g) {
    const Variant bookmarks = g.activeDocument().get("Bookmarks").get("Count");
    if (vb::equals(bookmarks, 0)) return g.fail(1, "Eliminó el marcador que permite evaluar este ejercicio. ");
    if (vb::notEquals(bookmarks, 1)) return g.fail(1, "Existen (%1) marcadores en el documento. ", bookmarks);
    g.selectBookmark("formula");
    g.selection().get("Find").call("ClearFormatting");
    g.selection().call("MoveRight", arg("Unit", kCharacter), arg("Count", 1), arg("Extend", kExtend));
    const Variant fields = g.selection().get("Fields");
    if (vb::notEquals(fields.get("Count"), 1)) return g.untouched();
    const Variant field = fields.call("Item", 1);
    if (vb::notEquals(field.get("Type"), kFormulaField)) return g.fail(1, "El campo que insertó no corresponde a una 'Formula'. ");
    const Variant result = field.get("Result").get("Text");
    if (vb::equals(result, "1607.5")) return g.pass();
    g.fail(1, "El resutado (%1) no es correcto. ", result);
}

}  // namespace

WordBranches hyperlinksFieldsItems() { return {{16, formulaAtBookmark}}; }

}  // namespace wordprocessor
