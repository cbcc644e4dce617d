#include "wordprocessor/grading/ReferencesFieldsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kLine = 5;

// Item 58: the six lines after the bookmark "mes" read, in capitals, as the
// month list (CondMeses); a wrong order is reported as untouched.
void monthsInOrder(WordGrading& g) {
    const int bookmarks = vb::toLong(g.activeDocument().get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count")));
    if (bookmarks == 0) return g.fail(1, QStringLiteral("Eliminó el marcador que permite evaluar este ejercicio. "));
    if (bookmarks > 1) return g.fail(1, QStringLiteral("Existen (%1) marcadores en el documento. ").arg(bookmarks));
    g.selectBookmark(QStringLiteral("mes"));
    g.selection().get(QStringLiteral("Find")).call(QStringLiteral("ClearFormatting"));
    const auto& months = g.word().CondMeses;
    for (std::size_t i = 0; i < months.size(); ++i) {
        g.moveSelection(QStringLiteral("MoveDown"), kLine, 1);
        g.selection().call(QStringLiteral("HomeKey"), vb::NamedArg{QStringLiteral("Unit"), kLine});
        g.selection().call(QStringLiteral("EndKey"), vb::NamedArg{QStringLiteral("Unit"), kLine}, vb::NamedArg{QStringLiteral("Extend"), 1});
        const QString line = vb::ucase(vb::trim(g.selectedText())).remove(QChar(13)).remove(QChar(7));
        if (line != months[i]) return g.untouched();
    }
    g.pass();
}

}  // namespace

WordBranches referencesFieldsItems() { return {{58, monthsInOrder}}; }

}  // namespace wordprocessor
