// Paragraph and style formats (items 60, 117, 118 and 135) on their starting
// documents as AbreEscenario opens them: the right answer, the untouched
// document and the wrong answers with their stored texts; and the record of
// "Título 2" that item 118's opening keeps.
#include "WordItemFixture.h"

#include "wordprocessor/inspection/StyleRecord.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// Expected stored row whenever the grader must treat the document as unchanged; in this file
// partial or off-target edits expect it too.
const StoredRow kUntouchedRow = wrong(kUntouched);
// Expected row for every item 118 case that leaves "Título 2" other than 16 points and centred
// with nothing else changed: a missing alignment, a size half a point off or one extra change all
// give it.
const StoredRow kMoreChanged = wrong(QStringLiteral("Modificó más caracteristicas del estilo Título2"));

// Range of the named bookmark in the active document, which must hold a bookmark of that name.
Variant bookmarkRange(WordItemTest& t, const QString& name) {
    return t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), name).get(QStringLiteral("Range"));
}

// Item 117: the titles' styles, in document order.
auto titleStyles(const char* epico, const char* lirico, const char* dramatico) {
    // The lambda copies the three pointers and applies the styles only when the case runs, on
    // whatever document the fixture has opened by then; each title paragraph is picked by its
    // capitalised text.
    return [=](WordItemTest& t) {
        word_answers::styleParagraphs(t.app(), {QStringLiteral("ÉPICO")}, QString::fromUtf8(epico));
        word_answers::styleParagraphs(t.app(), {QStringLiteral("LÍRICO")}, QString::fromUtf8(lirico));
        word_answers::styleParagraphs(t.app(), {QStringLiteral("DRAMÁTICO")}, QString::fromUtf8(dramatico));
    };
}

// Item 118: changes to "Título 2".
Variant heading2(WordItemTest& t) { return t.doc().call(QStringLiteral("Styles"), QStringLiteral("Título 2")); }
// Wrapping the change defers fetching "Título 2" until the case runs, since kCases is built before
// any document is open.
auto heading2Change(std::function<void(const Variant& style)> change) {
    return [=](WordItemTest& t) { change(heading2(t)); };
}
// Applies the two changes item 118 asks for, so each variant below adds exactly one more change on
// top of them.
void sizeAndCentre(const Variant& s, double size) {
    s.get(QStringLiteral("Font")).put(QStringLiteral("Size"), size);
    s.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("Alignment"), 1);
}

// A paragraph format member set over paragraphs first to last (1-based, -1 the last).
std::function<void(WordItemTest&)> paragraphs(int first, int last, const char* member, Variant value) {
    return [=](WordItemTest& t) {
        const Variant all = t.doc().get(QStringLiteral("Paragraphs"));
        // A negative last is resolved from Paragraphs.Count at run time, so it follows any
        // deletion made earlier; e.g. paragraphs(11, -1, ...) on a 20-paragraph document sets 11
        // to 20, and a first above the resolved last sets nothing.
        const int to = last < 0 ? int(vb::toLong(all.get(QStringLiteral("Count")))) : last;
        for (int k = first; k <= to; ++k) all.call(QStringLiteral("Item"), k).put(QString::fromUtf8(member), value);
    };
}
// Paragraph 11 is the first of page 2; 10 the last of page 1. (The stored
// texts lose their apostrophes.)
constexpr int kFirstOfPage2 = 11;

// Each case gives its name, the item, the answer applied to the opened starting document (empty
// for none), the expected result (1 right, 0 wrong), the expected stored rows and, optionally, one
// more check.
const ItemCase kCases[] = {
    // ---- Item 60: keep with next -------------------------------------------------------------
    {"Item60_KeepWithNext", 60, rightAnswer(60), 1, {right()},
     [](WordItemTest& t) { EXPECT_EQ(vb::toLong(t.app().get(QStringLiteral("Selection")).get(QStringLiteral("Find")).get(QStringLiteral("Format"))), 0); }},
    {"Item60_Untouched", 60, {}, 0, {kUntouchedRow}},
    {"Item60_OnlySomeParagraphs", 60,
     [](WordItemTest& t) { bookmarkRange(t, QStringLiteral("Texto")).call(QStringLiteral("Paragraphs"), 1).put(QStringLiteral("KeepWithNext"), true); }, 0,
     {kUntouchedRow}},

    // ---- Item 117: the three titles in "Título 1" ---------------------------------------------
    {"Item117_TitlesInHeadingOne", 117, rightAnswer(117), 1, {right()}},
    {"Item117_Untouched", 117, {}, 0, {kUntouchedRow}},
    {"Item117_ATitleInHeadingTwoStopsTheWalk", 117, titleStyles("Título 2", "Título 1", "Título 1"), 0,
     {wrong(QStringLiteral("Aplicó el estilo Título 2 en lugar del estilo Título 1."))}},
    {"Item117_TheLastTitleDecides", 117, titleStyles("Título 1", "Párrafo de lista", "Título 1"), 1, {right()}},
    {"Item117_TheLastTitleLeft", 117, titleStyles("Título 1", "Título 1", "Párrafo de lista"), 0, {kUntouchedRow}},
    {"Item117_TitlesInLowercase", 117,
     [](WordItemTest& t) {
         // The right answer first, then the middle title rewritten in lower case; the case still
         // grades right, so the titles are found whatever their case.
         rightAnswer(117)(t);
         const Variant find = t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Find"));
         // MatchCase makes only the capitalised word match the search.
         find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("LÍRICO")), arg(QStringLiteral("MatchCase"), true),
                   arg(QStringLiteral("ReplaceWith"), QStringLiteral("lírico")), arg(QStringLiteral("Replace"), 2));
     },
     1, {right()}},
    {"Item117_NoTitleLeft", 117,
     [](WordItemTest& t) {
         const Variant find = t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Find"));
         // "^p" is Word's Find code for the paragraph mark, so each title goes with its paragraph
         // and no empty title paragraph is left.
         for (const char* title : {"ÉPICO^p", "LÍRICO^p", "DRAMÁTICO^p"})
             find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QString::fromUtf8(title)), arg(QStringLiteral("MatchCase"), true),
                       arg(QStringLiteral("ReplaceWith"), QString()), arg(QStringLiteral("Replace"), 2));
     },
     0, {wrong(QStringLiteral("No se encontraron en el documento los títulos ÉPICO, LÍRICO y DRAMÁTICO."))}},

    // ---- Item 118: "Título 2" at 16 points and centred, nothing else -----------------------------
    {"Item118_SizeAndAlignment", 118, rightAnswer(118), 1, {right()}},
    {"Item118_Untouched", 118, {}, 0, {kUntouchedRow}},
    {"Item118_SizeOnly", 118, heading2Change([](const Variant& s) { s.get(QStringLiteral("Font")).put(QStringLiteral("Size"), 16); }), 0, {kMoreChanged}},
    {"Item118_SixteenAndAHalf", 118, heading2Change([](const Variant& s) { sizeAndCentre(s, 16.5); }), 0, {kMoreChanged}},
    {"Item118_AlsoBoldOff", 118,
     heading2Change([](const Variant& s) {
         // Bold switched off on top of the two asked changes is enough for kMoreChanged.
         sizeAndCentre(s, 16);
         s.get(QStringLiteral("Font")).put(QStringLiteral("Bold"), false);
     }),
     0, {kMoreChanged}},
    {"Item118_AlsoAColour", 118,
     heading2Change([](const Variant& s) {
         // A font colour on top of the asked changes gives kMoreChanged as well.
         sizeAndCentre(s, 16);
         s.get(QStringLiteral("Font")).put(QStringLiteral("Color"), 255);
     }),
     0, {kMoreChanged}},
    {"Item118_AlsoSpacing", 118,
     heading2Change([](const Variant& s) {
         // Space after, a paragraph-format property, is compared too.
         sizeAndCentre(s, 16);
         s.get(QStringLiteral("ParagraphFormat")).put(QStringLiteral("SpaceAfter"), 6);
     }),
     0, {kMoreChanged}},
    {"Item118_AlsoTheBaseStyle", 118,
     heading2Change([](const Variant& s) {
         // A new base style alone, with size and alignment right, also counts as a further change.
         sizeAndCentre(s, 16);
         s.put(QStringLiteral("BaseStyle"), QStringLiteral("Título 1"));
     }),
     0, {kMoreChanged}},

    // ---- Item 135: the space before the paragraphs of page 1 only ----------------------------
    {"Item135_NoSpaceBeforeFromPage2", 135, rightAnswer(135), 1, {right()}},
    {"Item135_Untouched", 135, {}, 0, {kUntouchedRow}},
    {"Item135_SixPointsFromPage2", 135, paragraphs(kFirstOfPage2, -1, "SpaceBefore", Variant(6)), 1, {right()}},
    {"Item135_NoSpaceBeforeAnywhere", 135, paragraphs(1, -1, "SpaceBefore", Variant(0)), 0,
     {wrong(QStringLiteral("El espaciado anterior que aplicó (0 pto.) no es correcto."))}},
    {"Item135_NoSpaceBeforeInTheFirstLines", 135, paragraphs(2, 3, "SpaceBefore", Variant(0)), 0,
     {wrong(QStringLiteral("El espaciado anterior que aplicó (9999999 pto.) no es correcto."))}},
    {"Item135_DoubleSpacingOnPage1", 135, paragraphs(1, 1, "LineSpacingRule", Variant(2)), 0,
     {wrong(QStringLiteral("Cambió el interlineado de los parrafos."))}},
    {"Item135_OnlyTheLastParagraph", 135,
     [](WordItemTest& t) {
         // Only the document's last paragraph, counted at run time and past kFirstOfPage2, loses
         // its space before; the grader reports this as a change on page 2.
         const int last = vb::toLong(t.doc().get(QStringLiteral("Paragraphs")).get(QStringLiteral("Count")));
         paragraphs(last, last, "SpaceBefore", Variant(0))(t);
     },
     0,
     {wrong(QStringLiteral("Modificó los espaciados de la página 2, en lugar de sólo la página 1."))}},
    {"Item135_DoubleSpacingOnPage2", 135,
     [](WordItemTest& t) {
         // The stored right answer is applied from the answer table with the fixture's machine,
         // then paragraph 11 alone gets double line spacing, which the grader still reports as a
         // change on page 2.
         word_answers::rightAnswers().at(135)(*t.machine, t.app());
         paragraphs(kFirstOfPage2, kFirstOfPage2, "LineSpacingRule", Variant(2))(t);
     },
     0, {wrong(QStringLiteral("Modificó los espaciados de la página 2, en lugar de sólo la página 1."))}},
    {"Item135_NothingAfterPage1", 135,
     [](WordItemTest& t) {
         // Page 2 deleted, and a change on page 1 that the first 30 lines'
         // spacing does not show (space after the last paragraph).
         const int start = word_answers::startOf(t.doc().call(QStringLiteral("Paragraphs"), kFirstOfPage2));
         // Deletes from the start of paragraph 11 to the end of the content, so only page 1's
         // paragraphs remain.
         t.doc().call(QStringLiteral("Range"), start, vb::toLong(t.doc().get(QStringLiteral("Content")).get(QStringLiteral("End")))).call(QStringLiteral("Delete"));
         // Paragraph 10, the last of page 1, then gets 6 points of space after.
         paragraphs(10, 10, "SpaceAfter", Variant(6))(t);
     },
     0, {wrong(QStringLiteral("No hay párrafos después de la página 1 para evaluar este inciso."))}},
};

// Empty subclass that gives this file's cases their own suite name.
class ParagraphStyleItems : public ItemCaseTest {};

TEST_P(ParagraphStyleItems, GradedOnTheStartingDocument) { run(); }

// Each generated test is named after its case, so names must be unique and use only letters,
// digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ParagraphStyleItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// The opening of item 118 keeps "Título 2" property by property: whole
// numbers rounded half to even, so that 10.5 is kept as 10 and 11.5 as 12.
TEST_F(WordItemTest, Item118KeepsTheStyleAsItIsAtTheOpening) {
    // open(118) runs the item's opening, which fills EstiloTitulo2Original with one kept value per
    // entry of styleRecordProperties, in the same order.
    open(118);
    const auto& properties = wordprocessor::styleRecordProperties();
    const Variant style = doc().call(QStringLiteral("Styles"), QStringLiteral("Título 2"));
    // Every property read now from the untouched style must equal its kept value; a failure names
    // the member.
    for (std::size_t i = 0; i < properties.size(); ++i)
        EXPECT_TRUE(wordprocessor::sameAsKept(wordprocessor::readStyleProperty(style, properties[i]), word().EstiloTitulo2Original[i]))
            << properties[i].member;
    // Indexes 0, 1, 28 and 47 of the record hold the font name, size, line spacing and base style,
    // as these checks pin.
    EXPECT_EQ(word().EstiloTitulo2Original[0].string(), QStringLiteral("Cambria"));
    EXPECT_EQ(vb::toLong(word().EstiloTitulo2Original[1]), 13);
    EXPECT_EQ(vb::toLong(word().EstiloTitulo2Original[28]), 12) << "single spacing reads 12 points";
    EXPECT_EQ(word().EstiloTitulo2Original[47].string(), QStringLiteral("Normal"));
    // recordStyle rounds the size half to even: 10.5 goes down to 10, 11.5 up to 12, and 13.8 to
    // 14 by ordinary rounding.
    for (const auto& [size, kept] : std::vector<std::pair<double, int>>{{10.5, 10}, {11.5, 12}, {13.8, 14}}) {
        style.get(QStringLiteral("Font")).put(QStringLiteral("Size"), size);
        EXPECT_EQ(vb::toLong(wordprocessor::recordStyle(style)[1]), kept) << size;
    }
    // sameAsKept does not round the current value, so a size changed to 13.8 is told apart from a
    // kept 14.
    EXPECT_FALSE(wordprocessor::sameAsKept(Variant::single(13.8f), Variant(std::int16_t(14)))) << "a current 13.8 differs from a kept 14";
}

}  // namespace
}  // namespace word_items_test
