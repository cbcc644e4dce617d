// Item 43 (two title lines in Verdana, blue, bold, 16 points, centred; a
// paragraph in Berlin Sans FB, light green, 13 points, in two columns) on its
// starting document as AbreEscenario opens it.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The same stored row marks sub-item 1 as untouched, and it is paired with wrong(2, kUntouched)
// where both sub-items are untouched.
const StoredRow kUntouchedRow = wrong(kUntouched);

// The bookmark's range is fetched fresh on every call: "uno" is the range the title formatting
// goes on, and "dos" is the paragraph.
Variant bookmarked(WordItemTest& t, const QString& name) { return t.doc().call(QStringLiteral("Bookmarks"), name).get(QStringLiteral("Range")); }

// The right answer to one sub-item only, from the right answer of both:
// the title's format, or the paragraph's format and columns.
void rightTitle(WordItemTest& t) {
    // All four font members and the centring are set, so each TitleIn… case can break exactly one
    // of them on top of the full right answer.
    const Variant font = bookmarked(t, QStringLiteral("uno")).get(QStringLiteral("Font"));
    font.put(QStringLiteral("Name"), QStringLiteral("Verdana"));
    font.put(QStringLiteral("Color"), 12611584);
    font.put(QStringLiteral("Bold"), true);
    font.put(QStringLiteral("Size"), 16);
    bookmarked(t, QStringLiteral("uno")).get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
}
// The break after the paragraph (end + 1) goes in before the one before it (start - 1), so
// inserting the first break does not shift the start offset still to be used.
void twoColumns(WordItemTest& t, int columns) {
    const Variant paragraph = bookmarked(t, QStringLiteral("dos"));
    const int start = vb::toLong(paragraph.get(QStringLiteral("Start"))), end = vb::toLong(paragraph.get(QStringLiteral("End")));
    word_answers::sectionBreakAt(t.app(), end + 1, word_answers::kSectionBreakContinuous);
    word_answers::sectionBreakAt(t.app(), start - 1, word_answers::kSectionBreakContinuous);
    // Sections(1) of the paragraph's range is the section carved out by the two continuous breaks,
    // so only the paragraph gets the column count: 2 is right, while 1 or 3 each give their own
    // stored text.
    paragraph.call(QStringLiteral("Sections"), 1).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), columns);
}
// Bold is not touched here, so the paragraph keeps the starting document's weight;
// Item43_ParagraphInBold shows that bold on the paragraph is wrong.
void paragraphFont(WordItemTest& t, const QString& name, int color, double size) {
    const Variant font = bookmarked(t, QStringLiteral("dos")).get(QStringLiteral("Font"));
    font.put(QStringLiteral("Name"), name);
    font.put(QStringLiteral("Color"), color);
    font.put(QStringLiteral("Size"), size);
}
// This is the right answer to sub-item 2 alone; with the title untouched, the case scores 1 with
// sub-item 1 untouched.
void rightParagraph(WordItemTest& t) {
    paragraphFont(t, QStringLiteral("Berlin Sans FB"), 5296274, 13);
    twoColumns(t, 2);
}
// The right answer with one change after it.
std::function<void(WordItemTest&)> rightThen(const std::function<void(WordItemTest&)>& change) {
    // The shared right answer for item 43 runs on the machine and application first, then the one
    // change, so only the changed detail can fail.
    return [change](WordItemTest& t) {
        word_answers::rightAnswers().at(43)(*t.machine, t.app());
        change(t);
    };
}
// The member name is captured as a pointer to a string literal and the value by copy, and both are
// applied to the title's font when the case runs.
std::function<void(WordItemTest&)> titleFont(const char* member, Variant value) {
    return [member, value](WordItemTest& t) { bookmarked(t, QStringLiteral("uno")).get(QStringLiteral("Font")).put(QString::fromUtf8(member), value); };
}
// This is the same as titleFont but for the paragraph's font, under bookmark "dos".
std::function<void(WordItemTest&)> paragraphFontMember(const char* member, Variant value) {
    return [member, value](WordItemTest& t) { bookmarked(t, QStringLiteral("dos")).get(QStringLiteral("Font")).put(QString::fromUtf8(member), value); };
}

// Each wrong case breaks one detail of one sub-item and expects 1 with the other sub-item right;
// note that the stored text for the paragraph's colour speaks of the title.
const ItemCase kCases[] = {
    {"Item43_BothRight", 43, rightAnswer(43), 2, {right(1), right(2)}},
    {"Item43_Untouched", 43, {}, 0, {kUntouchedRow, wrong(2, kUntouched)}},
    {"Item43_TitleOnly", 43, rightTitle, 1, {right(1), wrong(2, kUntouched)}},
    {"Item43_ParagraphOnly", 43, rightParagraph, 1, {kUntouchedRow, right(2)}},
    {"Item43_TitleInArial", 43, rightThen(titleFont("Name", Variant(QStringLiteral("Arial")))), 1,
     {wrong(QStringLiteral("La fuente asignada (Arial) no es correcta.")), right(2)}},
    {"Item43_TitleInRed", 43, rightThen(titleFont("Color", Variant(255))), 1,
     {wrong(QStringLiteral("El color asignado al título no es AZUL.")), right(2)}},
    {"Item43_TitleWithoutBold", 43, rightThen(titleFont("Bold", Variant(false))), 1,
     {wrong(QStringLiteral("No estableció el formato negritas.")), right(2)}},
    {"Item43_TitleOf14Points", 43, rightThen(titleFont("Size", Variant(14))), 1,
     {wrong(QStringLiteral("El tamaño de la fuente (14 pto.) no es correcto.")), right(2)}},
    {"Item43_OnlyOneTitleLineCentred", 43,
     rightThen([](WordItemTest& t) { t.doc().call(QStringLiteral("Paragraphs"), 2).put(QStringLiteral("Alignment"), 0); }), 1,
     {wrong(QStringLiteral("No centró las dos línea de título.")), right(2)}},
    {"Item43_ParagraphInArial", 43, rightThen(paragraphFontMember("Name", Variant(QStringLiteral("Arial")))), 1,
     {right(1), wrong(2, QStringLiteral("La fuente asignada (Arial) no es correcta."))}},
    {"Item43_ParagraphInBlue", 43, rightThen(paragraphFontMember("Color", Variant(12611584))), 1,
     {right(1), wrong(2, QStringLiteral("El color asignado al título no es VERDE MAR."))}},
    {"Item43_ParagraphInBold", 43, rightThen(paragraphFontMember("Bold", Variant(true))), 1,
     {right(1), wrong(2, QStringLiteral("Aplicó el formato negritas al párrafo, que debe quedar sin negrita."))}},
    {"Item43_ParagraphOf12AndAHalfPoints", 43, rightThen(paragraphFontMember("Size", Variant(12.5))), 1,
     {right(1), wrong(2, QStringLiteral("El tamaño de la fuente (12.5 pto.) no es correcto."))}},
    {"Item43_ParagraphInOneColumn", 43,
     [](WordItemTest& t) {
         // This is the title and the paragraph font without any section breaks, so the paragraph
         // stays in the document's single column and the stored text reports 1.
         rightTitle(t);
         paragraphFont(t, QStringLiteral("Berlin Sans FB"), 5296274, 13);
     },
     1, {right(1), wrong(2, QStringLiteral("El número de columnas (1) no es correcto."))}},
    {"Item43_ParagraphInThreeColumns", 43,
     [](WordItemTest& t) {
         // This has the same breaks as the right answer but 3 columns, which fails sub-item 2 only
         // on the column count.
         rightTitle(t);
         paragraphFont(t, QStringLiteral("Berlin Sans FB"), 5296274, 13);
         twoColumns(t, 3);
     },
     1, {right(1), wrong(2, QStringLiteral("El número de columnas (3) no es correcto."))}},
};

// The empty subclass names the parameterised suite for item 43, and run() from ItemCaseTest grades
// each case.
class FontsSpacingItems : public ItemCaseTest {};

// One test body serves every case, since all the differences live in kCases.
TEST_P(FontsSpacingItems, GradedOnTheStartingDocument) { run(); }

// Test names come from each case's name, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FontsSpacingItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
