// Items 101 (a comment's text changed among six), 116 (a comment added to a
// word) and 129 (an AutoCorrect entry) on their starting documents as
// AbreEscenario opens them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// Each helper re-reads the Comments collection through doc() on every call, so an index k means
// whatever comment holds position k at that moment, not a fixed comment.
Variant comments(WordItemTest& t) { return t.doc().get(QStringLiteral("Comments")); }
Variant comment(WordItemTest& t, int k) { return comments(t).get(QStringLiteral("Item"), k); }
void setCommentText(WordItemTest& t, int k, const QString& text) { comment(t, k).get(QStringLiteral("Range")).put(QStringLiteral("Text"), text); }
// The first instance of a word of the document, as a range.
Variant wordRange(WordItemTest& t, const QString& word) {
    // On a match, Find.Execute narrows this same Content range to the first occurrence of the
    // word, so the returned range covers that word and not the whole document.
    const Variant range = t.doc().get(QStringLiteral("Content"));
    range.get(QStringLiteral("Find")).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), word));
    return range;
}
// The comment is anchored on the found word's range, and the grader checks which text a comment is
// attached to, as the OnAnotherWord cases of items 101 and 116 show.
void addComment(WordItemTest& t, const QString& word, const QString& text) { comments(t).call(QStringLiteral("Add"), wordRange(t, word), text); }
Variant entries(WordItemTest& t) { return t.app().get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries")); }
void addEntry(WordItemTest& t, const QString& name, const QString& value) { entries(t).call(QStringLiteral("Add"), name, value); }
// Only the entry name is upper-cased before the comparison, so callers pass the name in upper
// case; an entry added as "np" is still found as "NP".
bool entryNamed(WordItemTest& t, const QString& name) {
    // The count is read once, and AutoCorrect entries are indexed from 1 up to that count.
    const int count = vb::toLong(entries(t).get(QStringLiteral("Count")));
    for (int k = 1; k <= count; ++k)
        if (vb::ucase(vb::toText(entries(t).get(QStringLiteral("Item"), k).get(QStringLiteral("Name")))) == name) return true;
    return false;
}
// This after-check is used only in item 129 cases that add an entry named NP in some letter case;
// the Untouched case adds NPX, which the grader leaves alone, so it has no check.
void entryGone(WordItemTest& t) { EXPECT_FALSE(entryNamed(t, QStringLiteral("NP"))) << "the grader deletes the entry"; }

// Each case gives its name, the item id, the action on the starting document (empty keeps it as
// opened), a number that equals the count of right rows in every case here, the stored rows per
// sub-item and an optional check afterwards.
const ItemCase kCases[] = {
    {"Item101_CommentRewritten", 101, rightAnswer(101), 1, {right()}},
    {"Item101_EndingIsEnough", 101, [](WordItemTest& t) { setCommentText(t, 4, QStringLiteral("¿Revisar? verificar palabra")); }, 1,
     {right()}},
    {"Item101_WholeTextWithABlankAfter", 101, [](WordItemTest& t) { setCommentText(t, 4, QStringLiteral("¿decidió? verificar palabra ")); },
     1, {right()}},
    {"Item101_BlankAfterTheEnding", 101, [](WordItemTest& t) { setCommentText(t, 4, QStringLiteral("Otra VERIFICAR PALABRA ")); }, 0,
     {wrong(QStringLiteral("El comentario establecido (Otra VERIFICAR PALABRA ) no es correcto."))}},
    {"Item101_Untouched", 101, {}, 0, {wrong(kUntouched)}},
    {"Item101_TwoDeleted", 101,
     [](WordItemTest& t) {
         // Deleting item 1 twice removes the first two comments, because the second one moves up
         // to index 1 after the first is deleted, and the stored text reports 2 deleted.
         comment(t, 1).call(QStringLiteral("Delete"));
         comment(t, 1).call(QStringLiteral("Delete"));
     },
     0, {wrong(QStringLiteral("Eliminó 2 comentario(s) en el documento actual por lo que NO se puede evaluar este inciso."))}},
    {"Item101_AllDeleted", 101, [](WordItemTest& t) { t.doc().call(QStringLiteral("DeleteAllComments")); }, 0,
     {wrong(QStringLiteral("Eliminó los comentarios en el documento actual por lo que NO se puede evaluar este inciso."))}},
    {"Item101_OneAdded", 101, [](WordItemTest& t) { addComment(t, QStringLiteral("Brasil"), QStringLiteral("Otro")); }, 0,
     {wrong(QStringLiteral("Agregó 1 comentario(s) en el documento actual por lo que NO se puede evaluar este inciso."))}},
    {"Item101_OnAnotherWord", 101,
     [](WordItemTest& t) {
         // Deleting comment 4 and adding one with the right text on another word leaves the
         // comment count unchanged, so the stored text is about the anchor and not about an added
         // or deleted comment.
         comment(t, 4).call(QStringLiteral("Delete"));
         addComment(t, QStringLiteral("Caracas"), QStringLiteral("¿DECIDIÓ? VERIFICAR PALABRA"));
     },
     0, {wrong(QStringLiteral("El comentario no esta asociado al texto DECIDIÓ"))}},

    {"Item116_CommentAdded", 116, rightAnswer(116), 1, {right()}},
    {"Item116_EndingIsEnough", 116, [](WordItemTest& t) { addComment(t, QStringLiteral("pregoneros"), QStringLiteral("Por favor investigar palabra")); },
     1, {right()}},
    {"Item116_Untouched", 116, {}, 0, {wrong(kUntouched)}},
    {"Item116_TwoComments", 116,
     [](WordItemTest& t) {
         // Item 116 expects one new comment; with two added, the stored text counts 1 added, the
         // one beyond the expected comment.
         addComment(t, QStringLiteral("pregoneros"), QStringLiteral("INVESTIGAR PALABRA"));
         addComment(t, QStringLiteral("calles"), QStringLiteral("Otro"));
     },
     0, {wrong(QStringLiteral("Agregó 1 comentario(s) en el documento actual por lo que NO se puede evaluar este inciso."))}},
    {"Item116_OnAnotherWord", 116, [](WordItemTest& t) { addComment(t, QStringLiteral("calles"), QStringLiteral("INVESTIGAR PALABRA")); }, 0,
     {wrong(QStringLiteral("El comentario no esta asociado al texto PREGONEROS"))}},
    {"Item116_WrongText", 116, [](WordItemTest& t) { addComment(t, QStringLiteral("pregoneros"), QStringLiteral("INVESTIGAR")); }, 0,
     {wrong(QStringLiteral("El comentario establecido (INVESTIGAR) no es correcto."))}},

    {"Item129_EntryCreated", 129, rightAnswer(129), 1, {right()}, entryGone},
    {"Item129_LowerCase", 129, [](WordItemTest& t) { addEntry(t, QStringLiteral("np"), QStringLiteral("napoleón pradera")); }, 1, {right()},
     entryGone},
    {"Item129_NoAccent", 129, [](WordItemTest& t) { addEntry(t, QStringLiteral("NP"), QStringLiteral("Napoleon Pradera")); }, 0,
     {wrong(QStringLiteral("Faltó el acento (Napoleon Pradera)."))}, entryGone},
    {"Item129_WrongValue", 129, [](WordItemTest& t) { addEntry(t, QStringLiteral("NP"), QStringLiteral("Napo")); }, 0,
     {wrong(QStringLiteral("El valor del elemento de autocorrección NP (Napo) no es el solicitado."))}, entryGone},
    {"Item129_Untouched", 129, [](WordItemTest& t) { addEntry(t, QStringLiteral("NPX"), QStringLiteral("Napoleón Pradera")); }, 0,
     {wrong(kUntouched)}},
};

// The empty subclass gives the parameterised suite its own name, and run() from ItemCaseTest
// grades each case.
class CommentAutoCorrectItems : public ItemCaseTest {};

TEST_P(CommentAutoCorrectItems, GradedOnTheStartingDocument) { run(); }

// Test names come from each case's name field, so the names must be unique and use only letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, CommentAutoCorrectItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
