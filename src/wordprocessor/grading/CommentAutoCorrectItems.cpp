/*
 * Grades two comment items and one AutoCorrect item by reading the open document and application
 * through automation calls, recording pass, fail or untouched on sub-item 1. One table of
 * CommentItem rows drives a shared comment check, so the two comment items differ only in their
 * data. The AutoCorrect check scans the application's entries rather than the document.
 * commentAutoCorrectItems builds the branch map keyed by item number.
 */
#include "wordprocessor/grading/CommentAutoCorrectItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

#include <optional>

namespace wordprocessor {

using vb::Variant;

namespace {

// A comment item: the document must keep `count` comments, and comment
// number `index` must be on `scope` with the text `whole` (or ending with
// `ending`), in capitals and trimmed.
struct CommentItem {
    int id;
    int count;
    int index;
    std::optional<QString> startingText;  // the comment's text in the starting document (untouched)
    QString scope;
    QString wrongScope;                   // the sentence when the comment is on another text
    QString whole;
    QString ending;
};

// Each row becomes one branch; the lambdas keep a reference to their row, which is valid because
// this array has static storage.
const CommentItem kCommentItems[] = {
    {.id = 101,
     .count = 6,
     .index = 4,
     .startingText = "¿decidió?",
     .scope = "DECIDIÓ",
     .wrongScope = "El comentario no esta asociado al texto DECIDIÓ",
     .whole = "¿DECIDIÓ? VERIFICAR PALABRA",
     .ending = "VERIFICAR PALABRA"},
    {.id = 116,
     .count = 1,
     .index = 1,
     .startingText = std::nullopt,
     .scope = "PREGONEROS",
     .wrongScope = "El comentario no esta asociado al texto PREGONEROS",
     .whole = "INVESTIGAR PALABRA",
     .ending = "INVESTIGAR PALABRA"},
};

void commentItem(WordGrading& g, const CommentItem& item) {
    g.selection().call("HomeKey", kStory);
    const Variant comments = g.activeDocument().get("Comments");
    const int count = vb::toLong(comments.get("Count"));
    // The count checks run in this order: zero comments fails only when the item expects more than
    // one (item 101, with 6); for item 116, which expects 1, zero means the comment was never
    // added, so it is untouched.
    if (count == 0 && item.count > 1)
        return g.fail(1, "Eliminó los comentarios en el documento actual por lo que NO se puede evaluar este inciso. ");
    if (count == 0) return g.untouched();
    if (count < item.count)
        return g.fail(1, "Eliminó %1 comentario(s) en el documento actual por lo que NO se puede evaluar este inciso. ", item.count - count);
    if (count > item.count)
        return g.fail(1, "Agregó %1 comentario(s) en el documento actual por lo que NO se puede evaluar este inciso. ", count - item.count);
    // The index is 1-based and within range, since the count already equals item.count.
    const Variant comment = comments.get("Item", item.index);
    const QString text = vb::toText(comment.get("Range").get("Text"));
    // Compared in capitals and untrimmed, so item 101 with the text "¿DECIDIÓ?" is untouched; item
    // 116 has no starting text and skips this test.
    if (item.startingText && vb::ucase(text) == vb::ucase(*item.startingText)) return g.untouched();
    if (vb::trim(vb::ucase(vb::toText(comment.get("Scope").get("Text")))) != item.scope) return g.fail(1, item.wrongScope);
    // For item 101, "decidió: verificar palabra" passes through its last 17 characters, "VERIFICAR
    // PALABRA", though it does not equal the whole text.
    if (vb::trim(vb::ucase(text)) == item.whole || vb::trim(vb::ucase(vb::right(text, int(item.ending.size())))) == item.ending)
        return g.pass();
    g.fail(1, "El comentario establecido (%1) no es correcto. ", text);
}

// Item 129: the AutoCorrect entry "NP" for the person's name; the entry is
// deleted after grading, whatever the verdict.
void autoCorrectEntry(WordGrading& g) {
    const Variant entries = g.app().get("AutoCorrect").get("Entries");
    const int count = vb::toLong(entries.get("Count"));
    // Only the first entry whose name reads "NP" in capitals is graded; with no such entry the
    // loop ends and the item is untouched.
    for (int k = 1; k <= count; ++k) {
        const Variant entry = entries.get("Item", k);
        if (vb::ucase(vb::toText(entry.get("Name"))) != "NP") continue;
        const QString value = vb::toText(entry.get("Value"));
        if (vb::ucase(value) == vb::ucase(kPersonName129)) g.pass();
        else if (vb::ucase(value) == vb::ucase(kPersonNameUnaccented129)) g.fail(1, "Faltó el acento (%1). ", value);
        else g.fail(1, "El valor del elemento de autocorrección NP (%1) no es el solicitado. ", value);
        // The entry is fetched again by its 1-based index before being deleted.
        entries.get("Item", k).call("Delete");
        return;
    }
    g.untouched();
}

}  // namespace

WordBranches commentAutoCorrectItems() {
    WordBranches branches;
    for (const CommentItem& item : kCommentItems) branches.emplace(item.id, [&item](WordGrading& g) { commentItem(g, item); });
    branches.emplace(129, autoCorrectEntry);
    return branches;
}

}  // namespace wordprocessor
