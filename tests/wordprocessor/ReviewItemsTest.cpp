// Review items 2 (an AutoCorrect entry and a centred footer), 4 (documents
// compared and combined), 5 (a heading reached through the document map), 14
// (the Research task pane), 18 (a paragraph moved), 32 (a comment's text
// changed) and 34 (a comment added to a subtitle) on their starting documents
// as AbreEscenario opens and prepares them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The stored row expected whenever an item's document is left as AbreEscenario prepared it; every
// Untouched case of the table shares it, and so do the rows of item 2 that do not pass.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Reads task pane k through TaskPanes.Item. The item 14 cases treat pane 10 as the Research pane
// and pane 3 as some other pane.
Variant pane(WordItemTest& t, int k) { return t.app().get(QStringLiteral("TaskPanes")).get(QStringLiteral("Item"), k); }
// Opens task pane k by writing True to its Visible member.
void showPane(WordItemTest& t, int k) { pane(t, k).put(QStringLiteral("Visible"), true); }
// Reads Visible through vb::isTrue, so any value the automation layer counts as true reports the
// pane as shown.
bool paneShown(WordItemTest& t, int k) { return vb::isTrue(pane(t, k).get(QStringLiteral("Visible"))); }

// Forwards to the fixture's doc(), so that the item 32 and 34 cases can read it alongside
// comments() and bookmarkRange().
Variant doc(WordItemTest& t) { return t.doc(); }
// Reads the Comments collection of the document that t.doc() returns at the moment of the call.
Variant comments(WordItemTest& t) { return doc(t).get(QStringLiteral("Comments")); }
// Reads the range of the named bookmark. Item 34 aims its comments at the range of "msg", which
// the item 34 cases treat as the subtitle ACTOS REGISTRADOS.
Variant bookmarkRange(WordItemTest& t, const QString& name) {
    return doc(t).get(QStringLiteral("Bookmarks")).get(QStringLiteral("Item"), name).get(QStringLiteral("Range"));
}
// Rewrites the text of comment k, counted from 1, by writing to the Text of its Range.
void setCommentText(WordItemTest& t, int k, const QString& text) {
    comments(t).get(QStringLiteral("Item"), k).get(QStringLiteral("Range")).put(QStringLiteral("Text"), text);
}
// Adds a comment with `text` on `range`; an empty QString gives the empty comment that
// Item34_EmptyComment expects.
void addComment(WordItemTest& t, const Variant& range, const QString& text) { comments(t).call(QStringLiteral("Add"), range, text); }

// Revisado.docx sits in the fixture's documents folder, next to the starting document.
QString revisedPath(WordItemTest& t) { return t.documents() + QStringLiteral("\\Revisado.docx"); }
// Opens Revisado.docx through Documents.Open and returns the opened document.
Variant openRevised(WordItemTest& t) { return t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), revisedPath(t)); }
// The original and the revised document combined (or compared) into a new document.
Variant combined(WordItemTest& t, const QString& how = QStringLiteral("MergeDocuments")) {
    // The starting document is read before openRevised runs. Its handle is then held even if
    // opening Revisado.docx changes what t.doc() returns.
    const Variant original = t.doc();
    // Calls the application method named by `how` on the original and the revised document. The
    // default MergeDocuments gives a third, new document; Item04_ComparedAndAccepted passes
    // CompareDocuments instead.
    return t.app().call(how, original, openRevised(t));
}
void intoTheOriginal(WordItemTest& t) {
    // Compares against Revisado.docx with CompareTarget 1. The cases that use this expect the
    // grader to say that the work was done on WC03Q04.doc and not on a new document.
    t.doc().call(QStringLiteral("Compare"), arg(QStringLiteral("Name"), revisedPath(t)), arg(QStringLiteral("CompareTarget"), 1));
}
// The Name of whatever document t.doc() returns; item 4's after-check expects the combined result,
// "Combinar resultado 1", to be the one left active.
QString activeName(WordItemTest& t) { return vb::toText(t.doc().get(QStringLiteral("Name"))); }

// Item 2's hands: the AutoCorrect entry ANDA and the first section's footer.
const QString kAssociation = QStringLiteral("ASOCIACIÓN NACIONAL DE ARTISTAS");
void entry(WordItemTest& t, const QString& name, const QString& value) {
    // Adds the AutoCorrect entry `name` → `value` at the application level, not in the document.
    t.app().get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries")).call(QStringLiteral("Add"), name, value);
}
void footer(WordItemTest& t, const QString& text, int alignment) {
    // The first footer of the first section. Its text is overwritten whole, so an empty starting
    // footer ends up holding exactly `text`.
    const Variant range = t.doc().call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("Range"));
    range.put(QStringLiteral("Text"), text);
    // The cases pass 1 for a centred footer and 0 for one the grader reports as not centred.
    range.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), alignment);
}
// The window's View.SeekView as a number. The cases expect 0 after the right answer and 10 when
// the footer was left empty.
int seekView(WordItemTest& t) { return vb::toLong(t.window().get(QStringLiteral("View")).get(QStringLiteral("SeekView"))); }

// Item 5's hands: the document map and a click at the start of a heading.
void documentMap(WordItemTest& t, bool on) { t.window().put(QStringLiteral("DocumentMap"), on); }
void clickHeading(WordItemTest& t, const QString& heading) {
    // word_answers::paragraphStarting finds the paragraph that begins with `heading`; selecting
    // its range puts the selection on the whole heading.
    word_answers::paragraphStarting(t.app(), heading).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
    // Collapsing leaves an insertion point instead of a selected paragraph, which stands for a
    // click on the heading.
    t.app().get(QStringLiteral("Selection")).call(QStringLiteral("Collapse"), 1);
}

// Item 18's hands: the subtitle taken away from the top and `written` at the
// end of the empty line above the bookmark "Parrafo".
void moveAboveParrafo(WordItemTest& t, const QString& written) {
    // The subtitle's paragraph is deleted before the bookmark is read, because taking it off the
    // top moves every later position back.
    word_answers::paragraphStarting(t.app(), QStringLiteral("ACTOS REGISTRADOS")).get(QStringLiteral("Range")).call(QStringLiteral("Delete"));
    // The start of "Parrafo" as it stands after the deletion.
    const int parrafo = vb::toLong(t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("Parrafo")).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
    // The empty range at parrafo - 1 sits just before the last character ahead of the bookmark,
    // the mark that ends the empty line. For example, with Parrafo at 120 the text goes in at 119,
    // so "\rACTOS REGISTRADOS" first ends the empty line and then puts the subtitle on a line of
    // its own.
    t.doc().call(QStringLiteral("Range"), parrafo - 1, parrafo - 1).call(QStringLiteral("InsertAfter"), written);
}

// Each case gives its name, the item, the answer applied before grading (empty for an untouched
// document), the expected score, the expected stored rows in order and, optionally, a check run
// afterwards. Item 2 scores one point for each part: a right entry and a wrong footer give 1.
const ItemCase kCases[] = {
    // ---- Item 2: the entry ANDA and the association's name centred in the footer --------------
    {"Item2_EntryAndCentredFooter", 2, rightAnswer(2), 2, {right(1), right(2)},
     [](WordItemTest& t) { EXPECT_EQ(seekView(t), 0) << "back to the main document"; }},
    {"Item2_Untouched", 2, {}, 0, {kUntouchedRow, wrong(2, kUntouched)}},
    {"Item2_FooterWithoutTheEntry", 2, [](WordItemTest& t) { footer(t, kAssociation, 1); }, 0, {kUntouchedRow, wrong(2, kUntouched)}},
    {"Item2_EntryInLowerCaseAndFooterInLowerCase", 2,
     [](WordItemTest& t) {
         // The entry name and both texts are in lower case, yet both parts still pass. The grader
         // therefore compares them without regard to case.
         entry(t, QStringLiteral("anda"), kAssociation);
         footer(t, QStringLiteral("asociación nacional de artistas"), 1);
     },
     2, {right(1), right(2)}},
    {"Item2_EntryWithoutTheAccent", 2,
     [](WordItemTest& t) {
         // Only the accent is missing from the value, so part 1 fails with its own message while
         // the footer still scores.
         entry(t, QStringLiteral("ANDA"), QStringLiteral("ASOCIACION NACIONAL DE ARTISTAS"));
         footer(t, kAssociation, 1);
     },
     1, {wrong(QStringLiteral("Faltó el acento (ASOCIACION NACIONAL DE ARTISTAS).")), right(2)}},
    {"Item2_EntryWithAnotherValueAndAnEmptyFooter", 2, [](WordItemTest& t) { entry(t, QStringLiteral("ANDA"), QStringLiteral("Asociación de Artistas")); }, 0,
     {wrong(QStringLiteral("El valor del elemento de autocorrección ANDA (Asociación de Artistas) no es el solicitado.")), wrong(2, kUntouched)},
     [](WordItemTest& t) { EXPECT_EQ(seekView(t), 10) << "an empty footer is left open"; }},
    {"Item2_FooterWithAnotherText", 2,
     [](WordItemTest& t) {
         // The entry is right but the footer has other words, so part 2 quotes the footer text in
         // its message.
         entry(t, QStringLiteral("ANDA"), kAssociation);
         footer(t, QStringLiteral("Asociación Nacional"), 1);
     },
     1, {right(1), wrong(2, QStringLiteral("El texto en el pie de pagina (Asociación Nacional) no es el solicitado."))}},
    {"Item2_FooterAfterABlank", 2,
     [](WordItemTest& t) {
         // A leading blank makes the footer differ. The stored message quotes only its first 30
         // characters: " ASOCIACIÓN NACIONAL DE ARTIST" is the blank plus 29 characters, so the
         // final "AS" is cut off.
         entry(t, QStringLiteral("ANDA"), kAssociation);
         footer(t, QStringLiteral(" ") + kAssociation, 1);
     },
     1, {right(1), wrong(2, QStringLiteral("El texto en el pie de pagina ( ASOCIACIÓN NACIONAL DE ARTIST) no es el solicitado."))}},
    {"Item2_FooterNotCentred", 2,
     [](WordItemTest& t) {
         // The text is right but alignment 0 is not centred, so only the alignment message is
         // stored for part 2.
         entry(t, QStringLiteral("ANDA"), kAssociation);
         footer(t, kAssociation, 0);
     },
     1, {right(1), wrong(2, QStringLiteral("El texto en el pie de pagina no esta alineado al centro"))}},

    // ---- Item 4: the revised copy combined into a new document, every change accepted -------
    {"Item04_CombinedAndAccepted", 4, rightAnswer(4), 1, {right()},
     [](WordItemTest& t) { EXPECT_EQ(activeName(t), QStringLiteral("Combinar resultado 1")) << "left active"; }},
    {"Item04_MergedFromTheDocument", 4,
     [](WordItemTest& t) {
         // Merging the revised copy through the document's own Merge, then accepting, is also
         // graded right.
         t.doc().call(QStringLiteral("Merge"), revisedPath(t));
         t.doc().call(QStringLiteral("AcceptAllRevisions"));
     },
     1, {right()}},
    {"Item04_ComparedAndAccepted", 4, [](WordItemTest& t) { combined(t, QStringLiteral("CompareDocuments")).call(QStringLiteral("AcceptAllRevisions")); },
     1, {right()}},
    {"Item04_NotAccepted", 4, [](WordItemTest& t) { combined(t); }, 0,
     {wrong(QStringLiteral("Realizó la comparación y combinación correctamente pero no aceptó todos los cambios."))}},
    {"Item04_ResultChangedAfterwards", 4,
     [](WordItemTest& t) {
         // The combined result is accepted and then edited, so it no longer matches what combining
         // alone gives.
         const Variant result = combined(t);
         result.call(QStringLiteral("AcceptAllRevisions"));
         // Replacing the first character with "g" is the edit the grader is expected to report as
         // a change that does not come from combining.
         result.call(QStringLiteral("Range"), 0, 1).put(QStringLiteral("Text"), QStringLiteral("g"));
     },
     0, {wrong(QStringLiteral("Se detectaron cambios pero no corresponden al proceso de Comparación y combinación."))}},
    {"Item04_Untouched", 4, {}, 0, {kUntouchedRow}},
    {"Item04_IntoTheOriginalAccepted", 4,
     [](WordItemTest& t) {
         // The comparison lands in WC03Q04.doc itself; even with every change accepted, the grader
         // rejects it for not being a new document.
         intoTheOriginal(t);
         t.doc().call(QStringLiteral("AcceptAllRevisions"));
     },
     0, {wrong(QStringLiteral("Realizó la comparación y combinación sobre el documento (WC03Q04.doc) y no en uno nuevo."))}},
    {"Item04_IntoTheOriginalPending", 4, intoTheOriginal, 0,
     {wrong(QStringLiteral(
         "Realizó la comparación y combinación sobre el documento (WC03Q04.doc) y no sobre uno nuevo. Tampoco aceptó todos los cambios."))}},
    {"Item04_OnlyTheRevisedOpened", 4, [](WordItemTest& t) { openRevised(t); }, 0,
     {wrong(QStringLiteral("Realizó la comparación y combinación sobre el documento (Revisado.docx) y no en uno nuevo."))}},
    {"Item04_ANewEmptyDocument", 4, [](WordItemTest& t) { t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Add")); }, 0,
     {wrong(QStringLiteral("No se encontró un documento nuevo en el cual se pueda evaluar el proceso de comparación y combinación."))}},

    // ---- Item 5: the heading "Exploración lunar" through the document map -------------------
    {"Item5_HeadingThroughTheMap", 5, rightAnswer(5), 1, {right()},
     [](WordItemTest& t) { EXPECT_EQ(vb::toLong(t.window().get(QStringLiteral("DocumentMap"))), 0) << "the map is closed"; }},
    {"Item5_Untouched", 5, {}, 0, {kUntouchedRow}},
    {"Item5_HeadingWithoutTheMap", 5, [](WordItemTest& t) { clickHeading(t, QStringLiteral("Exploración lunar")); }, 0, {kUntouchedRow}},
    {"Item5_MapOpenOnly", 5, [](WordItemTest& t) { documentMap(t, true); }, 0,
     {wrong(QStringLiteral("No movió el cursor al Título Exploración Lunar."))}},
    {"Item5_AnotherHeading", 5,
     [](WordItemTest& t) {
         // The map is open but the caret is placed on another heading, so the cursor message is
         // stored, not the untouched row.
         documentMap(t, true);
         clickHeading(t, QStringLiteral("Las sondas planetarias"));
     },
     0, {wrong(QStringLiteral("No movió el cursor al Título Exploración Lunar."))}},

    // ---- Item 14: the Research task pane -----------------------------------------------------
    {"Item14_ResearchPaneOpen", 14, rightAnswer(14), 1, {right()},
     [](WordItemTest& t) { EXPECT_FALSE(paneShown(t, 10)) << "the grader closes it"; }},
    {"Item14_ResearchPaneWithAnother", 14,
     [](WordItemTest& t) {
         // Another pane is shown before the Research pane; the item still passes.
         showPane(t, 3);
         showPane(t, 10);
     },
     1, {right()},
     [](WordItemTest& t) {
         // Afterwards the grader has closed pane 10.
         EXPECT_FALSE(paneShown(t, 10));
         // Pane 3 stays shown: the grader closes only the Research pane.
         EXPECT_TRUE(paneShown(t, 3)) << "only the Research pane is closed";
     }},
    {"Item14_AnotherPane", 14, [](WordItemTest& t) { showPane(t, 3); }, 0,
     {wrong(QStringLiteral("Abrió un panel pero no es el panel REFERENCIA."))},
     [](WordItemTest& t) { EXPECT_TRUE(paneShown(t, 3)); }},
    {"Item14_Untouched", 14, {}, 0, {kUntouchedRow}},

    // ---- Item 18: the subtitle ACTOS REGISTRADOS above the bookmark "Parrafo" ----------------
    {"Item18_SubtitleMoved", 18, rightAnswer(18), 1, {right()}},
    {"Item18_Untouched", 18, {}, 0, {kUntouchedRow}},
    {"Item18_SubtitleInItsOwnLineBelowTheEmptyOne", 18,
     [](WordItemTest& t) { moveAboveParrafo(t, QStringLiteral("\rACTOS REGISTRADOS")); }, 1, {right()}},
    {"Item18_SubtitleInAnotherCase", 18, [](WordItemTest& t) { moveAboveParrafo(t, QStringLiteral("Actos registrados")); }, 0,
     {wrong(QStringLiteral("No movió de forma correcta el párrafo."))}},
    {"Item18_EmptyParagraphDeleted", 18,
     [](WordItemTest& t) {
         // The range of the "Parrafo" bookmark, read before anything changes.
         const Variant parrafo = t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("Parrafo")).get(QStringLiteral("Range"));
         const int at = vb::toLong(parrafo.get(QStringLiteral("Start")));
         // Deletes the single character before the bookmark, the mark that ends the empty line, so
         // the empty line merges into the paragraph below and the subtitle is never moved.
         t.doc().call(QStringLiteral("Range"), at - 1, at).call(QStringLiteral("Delete"));
     },
     0, {wrong(QStringLiteral("No movió de forma correcta el párrafo."))}},

    // ---- Item 32: the title's comment rewritten ----------------------------------------------
    {"Item32_CommentRewritten", 32, rightAnswer(32), 1, {right()}},
    {"Item32_LowerCaseWithMarkAndBlanks", 32,
     [](WordItemTest& t) { setCommentText(t, 1, QString(QChar(5)) + QStringLiteral(" revisar comunicado ")); }, 1, {right()}},
    {"Item32_Untouched", 32, {}, 0, {kUntouchedRow}},
    {"Item32_CommentDeleted", 32, [](WordItemTest& t) { comments(t).get(QStringLiteral("Item"), 1).call(QStringLiteral("Delete")); }, 0,
     {wrong(QStringLiteral("No existe un comentario en el párrafo del título para evaluar este inciso."))}},
    {"Item32_RightTextOnAnotherStretch", 32,
     [](WordItemTest& t) {
         // The title's own comment is removed first, so the only comment left is the one added
         // below.
         comments(t).get(QStringLiteral("Item"), 1).call(QStringLiteral("Delete"));
         // The right text is placed on the range 0 to 16, not on the title paragraph; the stored
         // message says that it is not tied to the title text.
         addComment(t, doc(t).call(QStringLiteral("Range"), 0, 16), QStringLiteral("Revisar Comunicado"));
     },
     0, {wrong(QStringLiteral("El comentario no esta asociado al texto MICROSOFT VISUAL STUDIO 6"))}},
    {"Item32_WrongText", 32, [](WordItemTest& t) { setCommentText(t, 1, QStringLiteral("Revisar Comunicados")); }, 0,
     {wrong(QStringLiteral("El comentario establecido (Revisar Comunicados) no es correcto."))}},

    // ---- Item 34: a comment added to the subtitle ACTOS REGISTRADOS --------------------------
    {"Item34_CommentAdded", 34, rightAnswer(34), 1, {right()},
     [](WordItemTest& t) { EXPECT_EQ(vb::toLong(comments(t).get(QStringLiteral("Count"))), 1); }},
    {"Item34_Untouched", 34, {}, 0, {kUntouchedRow}},
    {"Item34_EmptyComment", 34, [](WordItemTest& t) { addComment(t, bookmarkRange(t, QStringLiteral("msg")), QString()); }, 0,
     {wrong(QStringLiteral("Activó un comentario para el subtítulo ACTOS REGISTRADOS pero no escribió ningún texto."))}},
    {"Item34_NoAccents", 34,
     [](WordItemTest& t) { addComment(t, bookmarkRange(t, QStringLiteral("msg")), QStringLiteral("Agregue fotografia aqui")); }, 0,
     {wrong(QStringLiteral("Faltan acentos (Agregue fotografia aqui)."))}},
    {"Item34_FinalBlank", 34,
     [](WordItemTest& t) { addComment(t, bookmarkRange(t, QStringLiteral("msg")), QStringLiteral("AGREGUE FOTOGRAFÍA AQUÍ ")); }, 0,
     {wrong(QStringLiteral("El comentario agregado (AGREGUE FOTOGRAFÍA AQUÍ ) no es el solicitado."))}},
    {"Item34_OnTheTitle", 34,
     [](WordItemTest& t) {
         // A first comment, "Otro", on paragraph 4, so the document holds two comments.
         addComment(t, doc(t).get(QStringLiteral("Paragraphs")).get(QStringLiteral("Item"), 4).get(QStringLiteral("Range")), QStringLiteral("Otro"));
         // The right text on the range 0 to 7, which the stored message quotes as "Informe"; the
         // grader reports this comment as attached to the wrong text.
         addComment(t, doc(t).call(QStringLiteral("Range"), 0, 7), QStringLiteral("AGREGUE FOTOGRAFÍA AQUÍ"));
     },
     0, {wrong(QStringLiteral("Agregó un comentario (AGREGUE FOTOGRAFÍA AQUÍ) pero al texto (Informe) y no al subtítulo ACTOS REGISTRADOS."))}},
};

// Adds nothing to ItemCaseTest; each case is carried out by run().
class ReviewItems : public ItemCaseTest {};

// The combined recipe once every change is accepted, line by line where the
// check reads it: the layout of starting document 4 and auxiliary document
// 301 pinned.
TEST_F(WordItemTest, TheCombinedRecipeHasItsLinesWhereTheCheckReadsThem) {
    // Opens the starting document of item 4 as the engine opens it.
    open(4);
    // Stops this test if opening already hit a fatal assertion, so the answer is never run on a
    // missing document.
    ASSERT_FALSE(HasFatalFailure());
    // Runs the given right answer for item 4 on the opened document.
    word_answers::rightAnswers().at(4)(*machine, app());
    const Variant sel = app().get(QStringLiteral("Selection"));
    auto line = [&](int n) {
        // Moves the selection to line n, counted from the start of the document.
        sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 3), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Count"), n));
        // Extends the selection to the end of that line, so Text returns line n alone.
        sel.call(QStringLiteral("EndKey"), arg(QStringLiteral("Unit"), 5), arg(QStringLiteral("Extend"), 1));
        // Each call moves the shared selection, so the lines can be read in any order.
        return vb::toText(sel.get(QStringLiteral("Text")));
    };
    // The first line the check reads must be the title.
    EXPECT_EQ(line(1), QStringLiteral("Guacamole"));
    EXPECT_EQ(line(12), QStringLiteral("2 huevos cocidos en rebanadas"));
    EXPECT_EQ(line(16), QStringLiteral("Corte los aguacates por la mitad."));
    EXPECT_EQ(line(17), QStringLiteral("Retire el hueso y saque la pulpa."));
    EXPECT_EQ(line(22), QStringLiteral("Sirva con los huevos y los totopos."));
    // Built-in document property 14 must be 1: the result is expected to fit on one page.
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("BuiltInDocumentProperties"), 14).get(QStringLiteral("Value"))), 1) << "one page";
}

// One instance for each entry of kCases; run() grades it and compares the score and the rows.
TEST_P(ReviewItems, GradedOnTheStartingDocument) { run(); }

// Instance names come from the case names. GoogleTest accepts only letters, digits and underscores
// and needs them to be unique, so a duplicate name breaks the suite.
INSTANTIATE_TEST_SUITE_P(Cases, ReviewItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
