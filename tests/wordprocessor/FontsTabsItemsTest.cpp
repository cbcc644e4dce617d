// Fonts, line spacing, tab stops and columns (items 21, 26, 31, 43 and 48)
// on their starting documents as AbreEscenario opens them: the right answer,
// a second valid way where there is one, the untouched document and the wrong
// answers with their stored texts.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);
const StoredRow kCannotJudge = wrong(QStringLiteral("Los cambios realizados al documento no permiten evaluar este inciso."));

// Returns the named bookmark's range through Bookmarks.Item(name). bookmarked() further down
// reaches the same range by calling Bookmarks with the name directly, and the cases use both
// forms.
Variant bookmarkRange(WordItemTest& t, const QString& name) {
    return t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), name).get(QStringLiteral("Range"));
}
// Returns the document's whole story range, so a font or paragraph format put on it reaches every
// paragraph at once, as in Item21_TheWholeDocumentsFont.
Variant content(WordItemTest& t) { return t.doc().get(QStringLiteral("Content")); }
// Converts the Latin-1 member name so cases can pass plain literals such as "Name" or
// "LineSpacingRule".
void put(const Variant& object, const char* member, const Variant& value) { object.put(QString::fromLatin1(member), value); }

// Builds a step that sets the line-spacing rule over the whole story. LineSpacing is written only
// when spacing is positive, so the default 0 changes just the rule; for example, storySpacing(3,
// 16) sets rule 3 and then 16 points.
auto storySpacing(int rule, double spacing = 0) {
    return [=](WordItemTest& t) {
        const Variant format = content(t).get(QStringLiteral("ParagraphFormat"));
        put(format, "LineSpacingRule", rule);
        if (spacing > 0) put(format, "LineSpacing", spacing);
    };
}

// Returns the font of the document's first paragraph. It has the same name as the
// titleFont(member, value) overload further down, which returns a step instead of a font.
Variant titleFont(WordItemTest& t) { return t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Font")); }

// Returns the tab stops of the paragraph format of the ESTADOS bookmark's range, the list whose
// tabs item 48 grades.
Variant listTabs(WordItemTest& t) {
    return bookmarkRange(t, QStringLiteral("ESTADOS")).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("TabStops"));
}
// Builds a step that sets the alignment of tab stops 1, 2 and 3 of the list, counted from 1. For
// example, alignTabs(0, 2, 0) gives only the second stop the value the right answer gives to the
// second and third.
auto alignTabs(int first, int second, int third) {
    return [=](WordItemTest& t) {
        const Variant tabs = listTabs(t);
        put(tabs.call(QStringLiteral("Item"), 1), "Alignment", first);
        put(tabs.call(QStringLiteral("Item"), 2), "Alignment", second);
        put(tabs.call(QStringLiteral("Item"), 3), "Alignment", third);
    };
}

// Returns the range of the bookmark named `name`, found by calling Bookmarks with the name.
Variant bookmarked(WordItemTest& t, const QString& name) { return t.doc().call(QStringLiteral("Bookmarks"), name).get(QStringLiteral("Range")); }

// The right answer to one sub-item only, from the right answer of both:
// the title's format, or the paragraph's format and columns.
void rightTitle(WordItemTest& t) {
    // Sets four members on the "uno" bookmark's font, then gives its paragraphs alignment 1.
    // Item43_OnlyOneTitleLineCentred undoes the alignment on paragraph 2 alone to draw the
    // centring message.
    const Variant font = bookmarked(t, QStringLiteral("uno")).get(QStringLiteral("Font"));
    font.put(QStringLiteral("Name"), QStringLiteral("Verdana"));
    font.put(QStringLiteral("Color"), 12611584);
    font.put(QStringLiteral("Bold"), true);
    font.put(QStringLiteral("Size"), 16);
    bookmarked(t, QStringLiteral("uno")).get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
}
// Puts `columns` columns on the "dos" paragraph by placing continuous section breaks around it.
// The break after the end goes in first, because a break inserted at start - 1 first would shift
// the end position by one character. The range's first section then lies between the two breaks.
void twoColumns(WordItemTest& t, int columns) {
    const Variant paragraph = bookmarked(t, QStringLiteral("dos"));
    const int start = vb::toLong(paragraph.get(QStringLiteral("Start"))), end = vb::toLong(paragraph.get(QStringLiteral("End")));
    word_answers::sectionBreakAt(t.app(), end + 1, word_answers::kSectionBreakContinuous);
    word_answers::sectionBreakAt(t.app(), start - 1, word_answers::kSectionBreakContinuous);
    paragraph.call(QStringLiteral("Sections"), 1).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), columns);
}
// Sets name, colour and size on the "dos" bookmark's font. It leaves Bold alone, so the paragraph
// stays without bold unless a case adds it.
void paragraphFont(WordItemTest& t, const QString& name, int color, double size) {
    const Variant font = bookmarked(t, QStringLiteral("dos")).get(QStringLiteral("Font"));
    font.put(QStringLiteral("Name"), name);
    font.put(QStringLiteral("Color"), color);
    font.put(QStringLiteral("Size"), size);
}
// Gives the paragraph the right font first, then two columns through explicit section breaks.
void rightParagraph(WordItemTest& t) {
    paragraphFont(t, QStringLiteral("Berlin Sans FB"), 5296274, 13);
    twoColumns(t, 2);
}
// Same font as rightParagraph but with no columns, so the inOrder cases can give columns before or
// after the fonts.
void rightParagraphFont(WordItemTest& t) { paragraphFont(t, QStringLiteral("Berlin Sans FB"), 5296274, 13); }
// The paragraph selected as a candidate selects it (through its bookmark,
// which ends before the paragraph mark, or as a whole paragraph with its
// mark) and given columns through the selection's page setup, as the
// Columns button does: section breaks go around it.
std::function<void(WordItemTest&)> selectedInColumns(int columns, bool wholeParagraph = false) {
    return [=](WordItemTest& t) {
        // With wholeParagraph set, this selects the first paragraph of the bookmark's range
        // including its mark; otherwise it selects the bookmark itself, which ends before the
        // mark.
        if (wholeParagraph) bookmarked(t, QStringLiteral("dos")).call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
        else t.doc().call(QStringLiteral("Bookmarks"), QStringLiteral("dos")).call(QStringLiteral("Select"));
        // SetCount on the selection's page setup lets the word processor place the section breaks
        // itself, unlike twoColumns, which inserts them by position.
        t.app().get(QStringLiteral("Selection")).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), columns);
    };
}
// The candidate's steps in the order given.
std::function<void(WordItemTest&)> inOrder(std::vector<std::function<void(WordItemTest&)>> steps) {
    // The vector is moved into the lambda. Each call runs the steps in vector order on the same
    // test.
    return [steps = std::move(steps)](WordItemTest& t) {
        for (const auto& step : steps) step(t);
    };
}
// The right answer with one change after it.
std::function<void(WordItemTest&)> rightThen(const std::function<void(WordItemTest&)>& change) {
    return [change](WordItemTest& t) {
        // Runs the stored right answer of item 43 with the test's machine and word processor. at()
        // throws if that map has no entry 43. The change then applies on top of a fully right
        // document.
        word_answers::rightAnswers().at(43)(*t.machine, t.app());
        change(t);
    };
}
// Builds a step that writes one font member of the "uno" bookmark. Only the pointer to `member` is
// captured, so it must outlive the step; the string literals used here do.
std::function<void(WordItemTest&)> titleFont(const char* member, Variant value) {
    return [member, value](WordItemTest& t) { bookmarked(t, QStringLiteral("uno")).get(QStringLiteral("Font")).put(QString::fromUtf8(member), value); };
}
// Same as the title step, on the font of the "dos" paragraph bookmark.
std::function<void(WordItemTest&)> paragraphFontMember(const char* member, Variant value) {
    return [member, value](WordItemTest& t) { bookmarked(t, QStringLiteral("dos")).get(QStringLiteral("Font")).put(QString::fromUtf8(member), value); };
}

// Each case gives a test name, the item, the candidate's steps (empty leaves the document as
// opened), the expected score and the expected stored rows. Item 43 grades two sub-items, so its
// rows are numbered 1 and 2, and the score counts the right ones.
const ItemCase kCases[] = {
    // ---- Item 21: Verdana replaced by Comic Sans MS ----------------------------------------
    {"Item21_ReplacedEverywhere", 21, rightAnswer(21), 1, {right()}},
    {"Item21_TheWholeDocumentsFont", 21, [](WordItemTest& t) { put(content(t).get(QStringLiteral("Font")), "Name", QStringLiteral("Comic Sans MS")); },
     1, {right()}},
    {"Item21_Untouched", 21, {}, 0, {kUntouchedRow}},
    {"Item21_OnlyPartOfIt", 21,
     [](WordItemTest& t) {
         // Only the first 40 characters from the VerFuente bookmark's start get Comic Sans MS, so
         // the other Verdana text stays.
         const Variant r = bookmarkRange(t, QStringLiteral("VerFuente"));
         const int start = vb::toLong(r.get(QStringLiteral("Start")));
         put(t.doc().call(QStringLiteral("Range"), start, start + 40).get(QStringLiteral("Font")), "Name", QStringLiteral("Comic Sans MS"));
     },
     0, {wrong(QStringLiteral("No modificó todas las instancias de la fuente VERDANA."))}},
    {"Item21_AnotherFont", 21, [](WordItemTest& t) { put(content(t).get(QStringLiteral("Font")), "Name", QStringLiteral("Arial")); }, 0,
     {wrong(QStringLiteral("La fuente asignada (Arial) es incorrecta."))}},

    // ---- Item 26: exactly 16 points between lines --------------------------------------------
    {"Item26_Exactly16", 26, rightAnswer(26), 1, {right()}},
    {"Item26_Untouched", 26, {}, 0, {kUntouchedRow}},
    {"Item26_AtLeast16", 26, storySpacing(3, 16), 0, {wrong(QStringLiteral("El criterio EN del interlineado que aplicó no es correcto."))}},
    {"Item26_Exactly18", 26, storySpacing(4, 18), 0, {wrong(QStringLiteral("El interlineado que aplicó (18 pto.) no es correcto."))}},
    {"Item26_ParagraphsDiffer", 26,
     [](WordItemTest& t) {
         // The whole story gets rule 4 at 16 points, then paragraph 2 alone switches to rule 1, so
         // the paragraphs no longer share one rule.
         storySpacing(4, 16)(t);
         put(t.doc().call(QStringLiteral("Paragraphs"), 2), "LineSpacingRule", 1);
     },
     0, {wrong(QStringLiteral("El criterio EN del interlineado que aplicó no es correcto."))}},

    // ---- Item 31: the title's font ------------------------------------------------------------
    {"Item31_TitleFont", 31, rightAnswer(31), 1, {right()}},
    {"Item31_NameInAnyCase", 31,
     [](WordItemTest& t) {
         rightAnswer(31)(t);
         // The right answer with the font name written in lower case still scores 1.
         put(titleFont(t), "Name", QStringLiteral("berlin sans fb"));
     },
     1, {right()}},
    {"Item31_Untouched", 31, {}, 0, {kUntouchedRow}},
    {"Item31_OnlyTheFont", 31, [](WordItemTest& t) { put(titleFont(t), "Name", QStringLiteral("Berlin Sans FB")); }, 0,
     {wrong(QStringLiteral("No aplicó el efecto Versalitas. No aplicó el estilo negrita. No aplicó el tamaño de 16 puntos."))}},
    {"Item31_AllButTheFont", 31,
     [](WordItemTest& t) {
         // Every other title setting stays right, and only the font name changes, which yields the
         // single font message.
         rightAnswer(31)(t);
         put(titleFont(t), "Name", QStringLiteral("Arial"));
     },
     0, {wrong(QStringLiteral("No aplicó la fuente BERLIN SANS FB."))}},

    // ---- Item 48: the second and third tab stops right-aligned --------------------------------
    {"Item48_RightAligned", 48, rightAnswer(48), 1, {right()}},
    {"Item48_Untouched", 48, {}, 0, {kUntouchedRow}},
    {"Item48_OnlyTheSecond", 48, alignTabs(0, 2, 0), 0, {wrong(QStringLiteral("La alineación del tercer tabulador no es correcta."))}},
    {"Item48_TheFirstToo", 48, alignTabs(2, 2, 2), 0,
     {wrong(QStringLiteral("Modificó la alineación del primer tabulador lo cual no es correcto."))}},
    {"Item48_CentredInstead", 48, alignTabs(0, 1, 1), 0, {wrong(QStringLiteral("La alineación del segundo tabulador no es correcta."))}},
    {"Item48_SomeLinesOnly", 48,
     [](WordItemTest& t) {
         // Only the first paragraph of the ESTADOS list changes its second and third stops. The
         // rest of the lines keep the starting alignment, and this is graded as a wrong second
         // stop.
         const Variant firstLine = bookmarkRange(t, QStringLiteral("ESTADOS")).call(QStringLiteral("Paragraphs"), 1);
         put(firstLine.get(QStringLiteral("TabStops")).call(QStringLiteral("Item"), 2), "Alignment", 2);
         put(firstLine.get(QStringLiteral("TabStops")).call(QStringLiteral("Item"), 3), "Alignment", 2);
     },
     0, {wrong(QStringLiteral("La alineación del segundo tabulador no es correcta."))}},
    {"Item48_ATabStopAdded", 48,
     [](WordItemTest& t) {
         rightAnswer(48)(t);
         // A fourth tab stop at 450 on top of the right answer makes the item ungradable rather
         // than wrong.
         listTabs(t).call(QStringLiteral("Add"), 450);
     },
     0, {kCannotJudge}},
    {"Item48_ABookmarkAdded", 48,
     [](WordItemTest& t) {
         rightAnswer(48)(t);
         // A bookmark "Otro" over characters 0 to 3 added after the right answer also leads to
         // kCannotJudge.
         t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QStringLiteral("Otro"), t.doc().call(QStringLiteral("Range"), 0, 3));
     },
     0, {kCannotJudge}},
    {"Item48_TheBookmarkGone", 48, [](WordItemTest& t) { t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete")); },
     0, {kCannotJudge}},

    // ---- Item 43: two title lines and a paragraph in two columns --------------------------------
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
         // Title and paragraph font are right but no section breaks are added, so the paragraph
         // stays in 1 column.
         rightTitle(t);
         paragraphFont(t, QStringLiteral("Berlin Sans FB"), 5296274, 13);
     },
     1, {right(1), wrong(2, QStringLiteral("El número de columnas (1) no es correcto."))}},
    {"Item43_ParagraphInThreeColumns", 43,
     [](WordItemTest& t) {
         rightTitle(t);
         paragraphFont(t, QStringLiteral("Berlin Sans FB"), 5296274, 13);
         // The same breaks as the right answer, but with a count of 3, which the stored text
         // names.
         twoColumns(t, 3);
     },
     1, {right(1), wrong(2, QStringLiteral("El número de columnas (3) no es correcto."))}},
    // The columns given through the selection, the steps in each order.
    {"Item43_FontsThenColumnsOfTheSelection", 43, inOrder({rightTitle, rightParagraphFont, selectedInColumns(2)}), 2, {right(1), right(2)}},
    {"Item43_ColumnsOfTheSelectionThenFonts", 43, inOrder({selectedInColumns(2), rightTitle, rightParagraphFont}), 2, {right(1), right(2)}},
    {"Item43_TitleThenColumnsOfTheSelectionThenParagraphFont", 43, inOrder({rightTitle, selectedInColumns(2), rightParagraphFont}), 2,
     {right(1), right(2)}},
    {"Item43_ParagraphFontThenColumnsOfTheSelectionThenTitle", 43, inOrder({rightParagraphFont, selectedInColumns(2), rightTitle}), 2,
     {right(1), right(2)}},
    {"Item43_FontsThenColumnsOfTheWholeParagraph", 43, inOrder({rightTitle, rightParagraphFont, selectedInColumns(2, true)}), 2,
     {right(1), right(2)}},
    {"Item43_ColumnsOfTheWholeParagraphThenFonts", 43, inOrder({selectedInColumns(2, true), rightParagraphFont, rightTitle}), 2,
     {right(1), right(2)}},
    {"Item43_ParagraphInArialThenColumnsOfTheSelection", 43,
     inOrder({rightTitle, [](WordItemTest& t) { paragraphFont(t, QStringLiteral("Arial"), 5296274, 13); }, selectedInColumns(2)}), 1,
     {right(1), wrong(2, QStringLiteral("La fuente asignada (Arial) no es correcta."))}},
    {"Item43_ColumnsOfTheSelectionThenTitleInRed", 43,
     inOrder({selectedInColumns(2), rightParagraphFont, rightTitle, titleFont("Color", Variant(255))}), 1,
     {wrong(QStringLiteral("El color asignado al título no es AZUL.")), right(2)}},
    {"Item43_ThreeColumnsOfTheSelection", 43, inOrder({rightTitle, rightParagraphFont, selectedInColumns(3)}), 1,
     {right(1), wrong(2, QStringLiteral("El número de columnas (3) no es correcto."))}},
};

class FontsTabsItems : public ItemCaseTest {};

// run() executes the case's steps on its starting document and compares score and rows.
TEST_P(FontsTabsItems, GradedOnTheStartingDocument) { run(); }

// Each case's name becomes the test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FontsTabsItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
