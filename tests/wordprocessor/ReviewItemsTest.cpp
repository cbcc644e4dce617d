// Review items 2 (an AutoCorrect entry and a centred footer), 5 (a heading
// reached through the document map), 14 (the Research task pane) and 18 (a
// paragraph moved) on their starting documents as AbreEscenario opens and
// prepares them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

Variant pane(WordItemTest& t, int k) { return t.app().get(QStringLiteral("TaskPanes")).get(QStringLiteral("Item"), k); }
void showPane(WordItemTest& t, int k) { pane(t, k).put(QStringLiteral("Visible"), true); }
bool paneShown(WordItemTest& t, int k) { return vb::isTrue(pane(t, k).get(QStringLiteral("Visible"))); }

// Item 2's hands: the AutoCorrect entry ANDA and the first section's footer.
const QString kAssociation = QStringLiteral("ASOCIACIÓN NACIONAL DE ARTISTAS");
void entry(WordItemTest& t, const QString& name, const QString& value) {
    t.app().get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries")).call(QStringLiteral("Add"), name, value);
}
void footer(WordItemTest& t, const QString& text, int alignment) {
    const Variant range = t.doc().call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("Range"));
    range.put(QStringLiteral("Text"), text);
    range.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), alignment);
}
int seekView(WordItemTest& t) { return vb::toLong(t.window().get(QStringLiteral("View")).get(QStringLiteral("SeekView"))); }

// Item 5's hands: the document map and a click at the start of a heading.
void documentMap(WordItemTest& t, bool on) { t.window().put(QStringLiteral("DocumentMap"), on); }
void clickHeading(WordItemTest& t, const QString& heading) {
    word_answers::paragraphStarting(t.app(), heading).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
    t.app().get(QStringLiteral("Selection")).call(QStringLiteral("Collapse"), 1);
}

// Item 18's hands: the subtitle taken away from the top and `written` at the
// end of the empty line above the bookmark "Parrafo".
void moveAboveParrafo(WordItemTest& t, const QString& written) {
    word_answers::paragraphStarting(t.app(), QStringLiteral("ACTOS REGISTRADOS")).get(QStringLiteral("Range")).call(QStringLiteral("Delete"));
    const int parrafo = vb::toLong(t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("Parrafo")).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
    t.doc().call(QStringLiteral("Range"), parrafo - 1, parrafo - 1).call(QStringLiteral("InsertAfter"), written);
}

const ItemCase kCases[] = {
    // ---- Item 2: the entry ANDA and the association's name centred in the footer --------------
    {"Item2_EntryAndCentredFooter", 2, rightAnswer(2), 2, {right(1), right(2)},
     [](WordItemTest& t) { EXPECT_EQ(seekView(t), 0) << "back to the main document"; }},
    {"Item2_Untouched", 2, {}, 0, {kUntouchedRow, wrong(2, kUntouched)}},
    {"Item2_FooterWithoutTheEntry", 2, [](WordItemTest& t) { footer(t, kAssociation, 1); }, 0, {kUntouchedRow, wrong(2, kUntouched)}},
    {"Item2_EntryInLowerCaseAndFooterInLowerCase", 2,
     [](WordItemTest& t) {
         entry(t, QStringLiteral("anda"), kAssociation);
         footer(t, QStringLiteral("asociación nacional de artistas"), 1);
     },
     2, {right(1), right(2)}},
    {"Item2_EntryWithoutTheAccent", 2,
     [](WordItemTest& t) {
         entry(t, QStringLiteral("ANDA"), QStringLiteral("ASOCIACION NACIONAL DE ARTISTAS"));
         footer(t, kAssociation, 1);
     },
     1, {wrong(QStringLiteral("Faltó el acento (ASOCIACION NACIONAL DE ARTISTAS).")), right(2)}},
    {"Item2_EntryWithAnotherValueAndAnEmptyFooter", 2, [](WordItemTest& t) { entry(t, QStringLiteral("ANDA"), QStringLiteral("Asociación de Artistas")); }, 0,
     {wrong(QStringLiteral("El valor del elemento de autocorrección ANDA (Asociación de Artistas) no es el solicitado.")), wrong(2, kUntouched)},
     [](WordItemTest& t) { EXPECT_EQ(seekView(t), 10) << "an empty footer is left open"; }},
    {"Item2_FooterWithAnotherText", 2,
     [](WordItemTest& t) {
         entry(t, QStringLiteral("ANDA"), kAssociation);
         footer(t, QStringLiteral("Asociación Nacional"), 1);
     },
     1, {right(1), wrong(2, QStringLiteral("El texto en el pie de pagina (Asociación Nacional) no es el solicitado."))}},
    {"Item2_FooterAfterABlank", 2,
     [](WordItemTest& t) {
         entry(t, QStringLiteral("ANDA"), kAssociation);
         footer(t, QStringLiteral(" ") + kAssociation, 1);
     },
     1, {right(1), wrong(2, QStringLiteral("El texto en el pie de pagina ( ASOCIACIÓN NACIONAL DE ARTIST) no es el solicitado."))}},
    {"Item2_FooterNotCentred", 2,
     [](WordItemTest& t) {
         entry(t, QStringLiteral("ANDA"), kAssociation);
         footer(t, kAssociation, 0);
     },
     1, {right(1), wrong(2, QStringLiteral("El texto en el pie de pagina no esta alineado al centro"))}},

    // ---- Item 5: the heading "Exploración lunar" through the document map -------------------
    {"Item5_HeadingThroughTheMap", 5, rightAnswer(5), 1, {right()},
     [](WordItemTest& t) { EXPECT_EQ(vb::toLong(t.window().get(QStringLiteral("DocumentMap"))), 0) << "the map is closed"; }},
    {"Item5_Untouched", 5, {}, 0, {kUntouchedRow}},
    {"Item5_HeadingWithoutTheMap", 5, [](WordItemTest& t) { clickHeading(t, QStringLiteral("Exploración lunar")); }, 0, {kUntouchedRow}},
    {"Item5_MapOpenOnly", 5, [](WordItemTest& t) { documentMap(t, true); }, 0,
     {wrong(QStringLiteral("No movió el cursor al Título Exploración Lunar."))}},
    {"Item5_AnotherHeading", 5,
     [](WordItemTest& t) {
         documentMap(t, true);
         clickHeading(t, QStringLiteral("Las sondas planetarias"));
     },
     0, {wrong(QStringLiteral("No movió el cursor al Título Exploración Lunar."))}},


    {"Item14_ResearchPaneOpen", 14, rightAnswer(14), 1, {right()},
     [](WordItemTest& t) { EXPECT_FALSE(paneShown(t, 10)) << "the grader closes it"; }},
    {"Item14_ResearchPaneWithAnother", 14,
     [](WordItemTest& t) {
         showPane(t, 3);
         showPane(t, 10);
     },
     1, {right()},
     [](WordItemTest& t) {
         EXPECT_FALSE(paneShown(t, 10));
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
         const Variant parrafo = t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("Parrafo")).get(QStringLiteral("Range"));
         const int at = vb::toLong(parrafo.get(QStringLiteral("Start")));
         t.doc().call(QStringLiteral("Range"), at - 1, at).call(QStringLiteral("Delete"));
     },
     0, {wrong(QStringLiteral("No movió de forma correcta el párrafo."))}},
};

class ReviewItems : public ItemCaseTest {};

TEST_P(ReviewItems, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, ReviewItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
