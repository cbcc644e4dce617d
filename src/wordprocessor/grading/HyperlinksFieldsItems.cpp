#include "wordprocessor/grading/HyperlinksFieldsItems.h"

#include "runtime/Convert.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {

constexpr int kFormulaField = 34;  // wdFieldExpression
constexpr int kCharacter = 1;      // wdCharacter
constexpr int kExtend = 1;         // wdExtend
const QString kExpectedResult = QStringLiteral("1607.5");

// Item 16: a formula field whose result is 1607.5, at the bookmark "formula".
void formulaAtBookmark(WordGrading& g) {
    const int bookmarks = vb::toLong(g.activeDocument().get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count")));
    if (bookmarks == 0) return g.fail(1, QStringLiteral("Eliminó el marcador que permite evaluar este ejercicio. "));
    if (bookmarks > 1) return g.fail(1, QStringLiteral("Existen (%1) marcadores en el documento. ").arg(bookmarks));
    g.selectBookmark(QStringLiteral("formula"));
    g.selection().get(QStringLiteral("Find")).call(QStringLiteral("ClearFormatting"));
    g.selection().call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), kCharacter), arg(QStringLiteral("Count"), 1),
                       arg(QStringLiteral("Extend"), kExtend));
    const Variant fields = g.selection().get(QStringLiteral("Fields"));
    if (vb::toLong(fields.get(QStringLiteral("Count"))) != 1) return g.untouched();
    const Variant field = fields.call(QStringLiteral("Item"), 1);
    if (vb::toLong(field.get(QStringLiteral("Type"))) != kFormulaField)
        return g.fail(1, QStringLiteral("El campo que insertó no corresponde a una 'Formula'. "));
    const QString result = vb::toText(field.get(QStringLiteral("Result")).get(QStringLiteral("Text")));
    if (result == kExpectedResult) return g.pass();
    g.fail(1, QStringLiteral("El resutado (%1) no es correcto. ").arg(result));
}

}  // namespace

WordBranches hyperlinksFieldsItems() { return {{16, formulaAtBookmark}}; }

}  // namespace wordprocessor
