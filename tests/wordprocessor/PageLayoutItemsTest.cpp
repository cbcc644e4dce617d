// Page layout and page colour: items 68 and 122 (a different first page), 69
// and 107 (the footer's page-number format), 70 and 138 (a page colour of
// the theme), 111 (a section break under a sentence) and 144 (letter paper
// for the section in columns), on their starting documents as AbreEscenario
// opens and prepares them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// A single stored row carrying the untouched-document message with the wrong mark. Every
// "_Untouched" case below expects exactly this row and a score of 0.
const StoredRow kUntouchedRow = wrong(kUntouched);

// The page-number style of every section's footer.
void numberStyle(WordItemTest& t, int style) {
    // Sections is read once and reused. Its Count, however, is fetched again on every pass of the
    // loop condition.
    const Variant sections = t.doc().get(QStringLiteral("Sections"));
    // Sections count from 1, so k runs from 1 to Count inclusive. A document of three sections
    // gets the style put on footer 1 of sections 1, 2 and 3.
    for (int k = 1; k <= vb::toLong(sections.get(QStringLiteral("Count"))); ++k)
        sections.call(QStringLiteral("Item"), k).call(QStringLiteral("Footers"), 1).get(QStringLiteral("PageNumbers")).put(QStringLiteral("NumberStyle"), style);
}
// Wraps numberStyle as a case action so the table can name a style in place, as numbered(22) does
// for Item69_LeadingZero.
std::function<void(WordItemTest&)> numbered(int style) {
    // The style is captured by value, so the returned action can outlive this call and run later
    // against any fixture.
    return [style](WordItemTest& t) { numberStyle(t, style); };
}
// After an item that opened the footer: the view is back in the main document.
void backInTheMainDocument(WordItemTest& t) {
    // The view's SeekView must read 0 and the selection's StoryType must read 1. These are two
    // separate expectations, so a case fails if either the view or the selection is left
    // elsewhere.
    EXPECT_EQ(vb::toLong(t.window().get(QStringLiteral("View")).get(QStringLiteral("SeekView"))), 0);
    EXPECT_EQ(vb::toLong(t.app().get(QStringLiteral("Selection")).get(QStringLiteral("StoryType"))), 1);
}

// Theme index and tint are captured by value. The Darker cases pass negative tints, such as
// coloured(4, -0.25), and the Lighter cases pass positive ones, such as coloured(9, 0.6).
std::function<void(WordItemTest&)> coloured(int theme, double tint) {
    return [theme, tint](WordItemTest& t) { word_answers::pageColour(t.app(), theme, tint); };
}
// Gives the document background's Fill object. The colour-outside-the-theme case sets a plain RGB
// ForeColor on it instead of a theme colour.
Variant fill(WordItemTest& t) { return t.doc().get(QStringLiteral("Background")).get(QStringLiteral("Fill")); }

// Item 111's hands: a section break at the start of the paragraph that begins with `start`.
std::function<void(WordItemTest&)> breakBefore(const char* start) {
    // Only the pointer is captured. The string literals passed in the table live for the whole
    // program, which the deferred call relies on.
    return [start](WordItemTest& t) {
        // Finds the paragraph whose text begins with start, takes its start position and inserts a
        // next-page section break there. The break therefore lands before that paragraph, not
        // after it.
        word_answers::sectionBreakAt(t.app(), word_answers::startOf(word_answers::paragraphStarting(t.app(), QString::fromUtf8(start))),
                                     word_answers::kSectionBreakNextPage);
    };
}
// Removes the section break that ends section k.
void removeBreak(WordItemTest& t, int k) {
    // Section k's range ends with the break that closes it.
    const Variant range = t.doc().call(QStringLiteral("Sections"), k).get(QStringLiteral("Range"));
    const int end = vb::toLong(range.get(QStringLiteral("End")));
    // Deletes the single last character of the section, the span [End - 1, End). For a section
    // ending at 1200, Range(1199, 1200) is removed.
    t.doc().call(QStringLiteral("Range"), end - 1, end).call(QStringLiteral("Delete"));
}

// Item 144's hands: the paper of a section.
std::function<void(WordItemTest&)> letterFor(int section) {
    return [section](WordItemTest& t) {
        // Only the chosen section's PageSetup changes. letterFor(1) therefore alters the first
        // section instead of the columns section, and the grader reports it through the page
        // count.
        t.doc().call(QStringLiteral("Sections"), section).get(QStringLiteral("PageSetup")).put(QStringLiteral("PaperSize"), 2);
    };
}

// Item 144's hands through the selection: the text of the section in
// columns selected ([start, end - short) of its range, its break included
// when short is 0), then letter paper (or another setting) for it.
std::function<void(WordItemTest&)> selectedColumnsText(int shortOfTheEnd, const char* member = "PaperSize", int value = 2) {
    // Everything is captured by value, including the member pointer, which comes from a literal or
    // the default argument.
    return [=](WordItemTest& t) {
        // Section 2 is treated as the section in columns. Its bounds are read before anything is
        // selected.
        const Variant range = t.doc().call(QStringLiteral("Sections"), 2).get(QStringLiteral("Range"));
        const int start = vb::toLong(range.get(QStringLiteral("Start"))), end = vb::toLong(range.get(QStringLiteral("End")));
        // shortOfTheEnd trims characters off the end of the range: 0 keeps the section's closing
        // break, 1 drops it, and 2 also drops the mark before it. For a section spanning 300 to
        // 900, selectedColumnsText(1) selects [300, 899). All three variants are graded right.
        t.doc().call(QStringLiteral("Range"), start, end - shortOfTheEnd).call(QStringLiteral("Select"));
        // The setting goes through the Selection's PageSetup rather than the section's. The member
        // and value are therefore applied to whatever the selection covers.
        t.app().get(QStringLiteral("Selection")).get(QStringLiteral("PageSetup")).put(QString::fromLatin1(member), value);
    };
}

// The stored texts lose their apostrophes.
// The texts as stored, without their apostrophes.
const QString kOrange = QStringLiteral("Anaranjado, Énfasis 6, Claro 40%");
// kOrange and kRed are appended to the expected messages of items 70 and 138. They must match the
// stored text character for character.
const QString kRed = QStringLiteral("Rojo, Énfasis 2, Oscuro 25%");

// Each case holds a name, the item number, the action run on the opened document (empty for
// untouched), the expected score, the expected stored rows and an optional further check.
const ItemCase kCases[] = {
    // ---- Items 68 and 122: a different first page -------------------------------------------
    {"Item68_DifferentFirstPage", 68, rightAnswer(68), 1, {right()}},
    {"Item68_Untouched", 68, {}, 0, {kUntouchedRow}},
    {"Item122_DifferentFirstPage", 122, rightAnswer(122), 1, {right()}},
    {"Item122_Untouched", 122, {}, 0, {kUntouchedRow}},

    // ---- Item 69: I, II, III -------------------------------------------------------------------
    {"Item69_UpperRoman", 69, rightAnswer(69), 1, {right()}, backInTheMainDocument},
    {"Item69_Untouched", 69, {}, 0, {kUntouchedRow}, backInTheMainDocument},
    {"Item69_LowerRoman", 69, numbered(2), 0,
     {wrong(QStringLiteral("Aplicó la númeración de página al formato i, ii, iii, ... en lugar del formato I,II,III, ..."))},
     backInTheMainDocument},
    {"Item69_CapitalLetters", 69, numbered(3), 0,
     {wrong(QStringLiteral("Aplicó la númeración de página al formato A, B, C, ... en lugar del formato I,II,III, ..."))}},
    {"Item69_SmallLetters", 69, numbered(4), 0,
     {wrong(QStringLiteral("Aplicó la númeración de página al formato a, b, c, ... en lugar del formato I,II,III, ..."))}},
    {"Item69_BetweenDashes", 69, numbered(57), 0,
     {wrong(QStringLiteral("Aplicó la númeración de página al formato - 1 -, - 2 -, - 3 -, ... en lugar del formato I,II,III, ..."))}},
    {"Item69_LeadingZero", 69, numbered(22), 0, {wrong(QStringLiteral("No aplicó la númeración de página al formato I,II,III, ..."))}},

    // ---- Item 107: A, B, C ---------------------------------------------------------------------
    {"Item107_CapitalLetters", 107, rightAnswer(107), 1, {right()}, backInTheMainDocument},
    {"Item107_Untouched", 107, {}, 0, {kUntouchedRow}},
    {"Item107_UpperRoman", 107, numbered(1), 0,
     {wrong(QStringLiteral("Aplicó la númeración de página al formato I,II,III, ... en lugar del formato A, B, C, ..."))}},
    {"Item107_LowerRoman", 107, numbered(2), 0,
     {wrong(QStringLiteral("Aplicó la númeración de página al formato i, ii, iii, ... en lugar del formato A, B, C, ..."))}},
    {"Item107_LeadingZero", 107, numbered(22), 0, {wrong(QStringLiteral("No aplicó la númeración de página al formato A, B, C, ..."))}},

    // ---- Item 70: "Anaranjado, Énfasis 6, Claro 40%" -----------------------------------------------
    {"Item70_SixthAccentLighter40", 70, rightAnswer(70), 1, {right()}},
    {"Item70_Untouched", 70, {}, 0, {kUntouchedRow}},
    {"Item70_PlainWhite", 70, coloured(12, 0), 0,
     {wrong(QStringLiteral("Aplicó un color de página Blanco, Fondo 1 en lugar de ") + kOrange)}},
    {"Item70_PlainBlack", 70, coloured(13, 0), 0,
     {wrong(QStringLiteral("Aplicó un color de página Negro, Texto 1 en lugar de un color de página ") + kOrange)}},
    {"Item70_SixthAccentLighter60", 70, coloured(9, 0.6), 0,
     {wrong(QStringLiteral("Aplicó un color de página Anaranjado, Énfasis 6, Claro 60% en lugar de ") + kOrange)}},
    {"Item70_FirstAccentDarker25", 70, coloured(4, -0.25), 0,
     {wrong(QStringLiteral("Aplicó un color de página Azul, Énfasis 1, Oscuro 25% en lugar de ") + kOrange)}},
    {"Item70_ColourOutsideTheTheme", 70,
     [](WordItemTest& t) { fill(t).get(QStringLiteral("ForeColor")).put(QStringLiteral("RGB"), 255); }, 0,
     {wrong(QStringLiteral("No aplicó un color de página ") + kOrange)}},
    {"Item70_ThemeColourOutsideThePalette", 70, coloured(2, 0), 0, {wrong(QStringLiteral("No aplicó un color de página ") + kOrange)}},

    // ---- Item 138: "Rojo, Énfasis 2, Oscuro 25%" ---------------------------------------------------
    {"Item138_SecondAccentDarker25", 138, rightAnswer(138), 1, {right()}},
    {"Item138_SecondAccentDarker50", 138, coloured(5, -0.5), 1, {right()}},
    {"Item138_Untouched", 138, {}, 0, {kUntouchedRow}},
    {"Item138_SecondAccentLighter40", 138, coloured(5, 0.4), 0,
     {wrong(QStringLiteral("Aplicó un color de página Rojo, Énfasis 2, Claro 40% en lugar de ") + kRed)}},
    {"Item138_SecondAccentPlain", 138, coloured(5, 0), 0,
     {wrong(QStringLiteral("Aplicó un color de página Rojo, Énfasis 2 en lugar de un color de página ") + kRed)}},
    {"Item138_SixthAccentLighter40", 138, coloured(9, 0.4), 0,
     {wrong(QStringLiteral("Aplicó un color de página Anaranjado, Énfasis 6, Claro 40% en lugar de ") + kRed)}},

    // ---- Item 111: a section break under "al sur del pueblo de Waterloo." ---------------------------
    {"Item111_BreakUnderTheSentence", 111, rightAnswer(111), 1, {right()}},
    {"Item111_BreakAtTheEndOfTheSentence", 111,
     [](WordItemTest& t) {
         // The Waterloo sentence closes the paragraph that begins with this text. The break is
         // therefore placed relative to that paragraph's end.
         const Variant waterloo = word_answers::paragraphStarting(t.app(), QStringLiteral("Tras la desastrosa campaña de Rusia"));
         // endOf - 1 puts the continuous break one position before the paragraph's end, inside it
         // rather than after it. This variant is still expected to score 1.
         word_answers::sectionBreakAt(t.app(), word_answers::endOf(waterloo) - 1, word_answers::kSectionBreakContinuous);
     },
     1, {right()}},
    {"Item111_Untouched", 111, {}, 0, {kUntouchedRow}},
    {"Item111_BreakElsewhere", 111, breakBefore("Caída"), 0,
     {wrong(QStringLiteral("No insertó el salto de sección para debajo del texto al sur del pueblo de Waterloo."))}},
    {"Item111_BothBreaksRemoved", 111,
     [](WordItemTest& t) {
         // Section 2's break is removed before section 1's. Removing section 1's first would merge
         // sections 1 and 2, so the next removal would hit the break after the old third section
         // instead.
         removeBreak(t, 2);
         removeBreak(t, 1);
     },
     0, {wrong(QStringLiteral("Eliminó 2 saltos de sección."))}},
    {"Item111_TwoBreaksAdded", 111,
     [](WordItemTest& t) {
         // Applies the stored right answer for item 111 first, then adds a second break before
         // "Caída". The document then holds two new breaks, matching the expected count of 2.
         word_answers::rightAnswers().at(111)(*t.machine, t.app());
         // breakBefore returns an action, so it is built and immediately invoked on the same
         // fixture.
         breakBefore("Caída")(t);
     },
     0, {wrong(QStringLiteral("Insertó 2 saltos de sección."))}},

    // ---- Item 144: letter paper for the section in columns -----------------------------------------
    {"Item144_LetterForTheColumns", 144, rightAnswer(144), 1, {right()}},
    {"Item144_Untouched", 144, {}, 0, {kUntouchedRow}},
    {"Item144_LetterForTheWholeDocument", 144, [](WordItemTest& t) { t.doc().get(QStringLiteral("PageSetup")).put(QStringLiteral("PaperSize"), 2); }, 0,
     {wrong(QStringLiteral("El número de páginas encontradas no se aproximan a la respuesta esperada."))}},
    {"Item144_LandscapeForTheColumns", 144,
     [](WordItemTest& t) { t.doc().call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup")).put(QStringLiteral("Orientation"), 1); }, 0,
     {wrong(QStringLiteral("No configuró el tamaño del papel carta solamente para el texto en columnas."))}},
    {"Item144_LetterForTheSelectedColumnsWithTheirBreak", 144, selectedColumnsText(0), 1, {right()}},
    {"Item144_LetterForTheSelectedColumnsWithoutTheirBreak", 144, selectedColumnsText(1), 1, {right()}},
    {"Item144_LetterForTheSelectedColumnsShortOfTheLastMark", 144, selectedColumnsText(2), 1, {right()}},
    {"Item144_LandscapeForTheSelectedColumns", 144, selectedColumnsText(1, "Orientation", 1), 0,
     {wrong(QStringLiteral("No configuró el tamaño del papel carta solamente para el texto en columnas."))}},
    {"Item144_LetterForTheFirstSection", 144, letterFor(1), 0,
     {wrong(QStringLiteral("El número de páginas encontradas no se aproximan a la respuesta esperada."))}},
};

// An empty subclass that gives the suite its own name; all behaviour comes from ItemCaseTest.
class PageLayoutItems : public ItemCaseTest {};

// Every case in kCases runs through the same body, the fixture's run().
TEST_P(PageLayoutItems, GradedOnTheStartingDocument) { run(); }

// Each test is named by the case's name field. Names must therefore be unique and made only of
// letters, digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Cases, PageLayoutItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
