// Styles and quick styles (items 3, 7 and 9) on their starting documents as
// AbreEscenario opens them: the right answer, the untouched document and the
// wrong answers with their stored texts; item 7's document closed, its style
// deleted, or Word started afresh, as the grader leaves them.
#include "WordItemFixture.h"

#include "platform/word/Office.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The stored row expected whenever the document is left as it opened, shared by every case of
// items 3, 7 and 9 that grades the untouched text.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Looks the bookmark up by name in the open document's Bookmarks and returns its range; the case
// actions reach "para" and "intro" through it.
Variant bookmarkRange(WordItemTest& t, const QString& name) {
    return t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), name).get(QStringLiteral("Range"));
}

// Builds an action that, when run, sets the named style on the bookmark's range. The bookmark name
// is read as Latin-1 and the style as UTF-8, since style names such as "Título 2" hold accented
// letters.
auto styleAt(const char* bookmark, const char* style) {
    return [=](WordItemTest& t) { bookmarkRange(t, QString::fromLatin1(bookmark)).put(QStringLiteral("Style"), QString::fromUtf8(style)); };
}

// The Word process before grading, to tell whether the grader started another.
qint64 processBefore = 0;
// Process id of the first running Office instance, read through the machine's Office service. It
// reads the front of running(), so an instance must be running when this is called.
qint64 runningProcess(WordItemTest& t) { return t.machine->service<word::Office>().running().front()->processId; }

// Item 7: a style "Elementos" made from a body paragraph, then shaped.
auto elementos(int type, const std::function<void(const Variant& style)>& shape) {
    // Selects a body paragraph first, so the new style is added while the selection sits there.
    // The type is passed straight to Styles.Add: the right case uses 1, and one wrong case uses 2.
    return [=](WordItemTest& t) {
        word_answers::selectBodyParagraph(t.app());
        const Variant style = t.doc().get(QStringLiteral("Styles")).call(QStringLiteral("Add"), QStringLiteral("Elementos"), type);
        // An empty shape leaves the style as added.
        if (shape) shape(style);
        // Recorded last, after the style is shaped, so closedSameWord and closedNewWord compare
        // against the process that held the answered document.
        processBefore = runningProcess(t);
    };
}

// Gives the style a font colour and marks it as a quick style. The right case passes 255, and the
// dark-red wrong case passes 192.
void quickInColour(const Variant& style, int colour) {
    style.get(QStringLiteral("Font")).put(QStringLiteral("Color"), colour);
    style.put(QStringLiteral("QuickStyle"), true);
}

// What the grader leaves: the style gone and the view at its top, or the
// document closed, with or without a new Word.
void styleDeletedViewAtTop(WordItemTest& t) {
    // After grading, one document must still be open, and looking up "Elementos" must raise error
    // 5941. The active pane must also be scrolled to 0 percent.
    EXPECT_EQ(t.openDocuments(), 1);
    EXPECT_EQ(vb::errorNumberOf([&] { t.doc().call(QStringLiteral("Styles"), QStringLiteral("Elementos")); }), 5941);
    EXPECT_EQ(vb::toLong(t.window().get(QStringLiteral("ActivePane")).get(QStringLiteral("VerticalPercentScrolled"))), 0);
}
// Closed with no document left open, and the running process unchanged since processBefore was
// recorded.
void closedSameWord(WordItemTest& t) {
    EXPECT_EQ(t.openDocuments(), 0);
    EXPECT_EQ(runningProcess(t), processBefore) << "no new word processor";
}
// Closed with no document open, but the running process differs from processBefore, and that
// instance must be visible.
void closedNewWord(WordItemTest& t) {
    EXPECT_EQ(t.openDocuments(), 0);
    EXPECT_NE(runningProcess(t), processBefore) << "the restart path started another word processor";
    EXPECT_TRUE(vb::toBool(t.app().get(QStringLiteral("Visible"))));
}

// Each case gives its name, the item, an action on the opened document (empty leaves it
// untouched), the expected score (1 or 0) and the stored rows. For item 7 it also gives a check of
// what the grader leaves behind.
const ItemCase kCases[] = {
    // ---- Item 3: "Título 1" on the paragraph of the bookmark "para" --------------------
    {"Item3_HeadingOne", 3, rightAnswer(3), 1, {right()}},
    {"Item3_HeadingOneWhateverElseChanged", 3,
     [](WordItemTest& t) {
         // The italic and the "Título 2" on paragraph 2 come on top of the right answer, yet the
         // case still expects a score of 1.
         rightAnswer(3)(t);
         bookmarkRange(t, QStringLiteral("para")).get(QStringLiteral("Font")).put(QStringLiteral("Italic"), true);
         t.doc().call(QStringLiteral("Paragraphs"), 2).put(QStringLiteral("Style"), QStringLiteral("Título 2"));
     },
     1, {right()}},
    {"Item3_Untouched", 3, {}, 0, {kUntouchedRow}},
    {"Item3_HeadingTwo", 3, styleAt("para", "Título 2"), 0, {wrong(QStringLiteral("El estilo aplicado (Título 2) no el solicitado."))}},

    // ---- Item 7: the quick style "Elementos" in red -----------------------------------------
    {"Item7_RedQuickStyle", 7, elementos(1, [](const Variant& s) { quickInColour(s, 255); }), 1, {right()}, styleDeletedViewAtTop},
    {"Item7_TheGivenAnswer", 7,
     [](WordItemTest& t) {
         // rightAnswer does not record the process, unlike elementos, so it is noted here after
         // answering.
         rightAnswer(7)(t);
         processBefore = runningProcess(t);
     },
     1, {right()}, styleDeletedViewAtTop},
    {"Item7_NoStyle", 7, [](WordItemTest& t) { processBefore = runningProcess(t); }, 0, {kUntouchedRow}, closedSameWord},
    {"Item7_ACharacterStyle", 7, elementos(2, [](const Variant& s) { quickInColour(s, 255); }), 0,
     {wrong(QStringLiteral("El tipo del estilo no es Lista."))}, closedSameWord},
    {"Item7_NotAQuickStyle", 7, elementos(1, [](const Variant& s) { s.get(QStringLiteral("Font")).put(QStringLiteral("Color"), 255); }), 0,
     {wrong(QStringLiteral("El estilo Elementos no corresponde con un estilo rápido"))}, closedNewWord},
    {"Item7_DarkRed", 7, elementos(1, [](const Variant& s) { quickInColour(s, 192); }), 0,
     {wrong(QStringLiteral("El formato del estilo agregado no corresponde con el formato solicitado"))}, closedNewWord},
    {"Item7_NoColourNamed", 7, elementos(1, [](const Variant& s) { s.put(QStringLiteral("QuickStyle"), true); }), 0,
     {wrong(QStringLiteral("El formato del estilo agregado no corresponde con el formato solicitado"))}, closedNewWord},
    {"Item7_NoLineSpacingInTheDescription", 7,
     elementos(1,
               [](const Variant& s) {
                   // A red quick style that also carries line spacing rule 5 at 13.8 points; the
                   // case expects the format-mismatch text.
                   quickInColour(s, 255);
                   const Variant p = s.get(QStringLiteral("ParagraphFormat"));
                   p.put(QStringLiteral("LineSpacingRule"), 5);
                   p.put(QStringLiteral("LineSpacing"), 13.8);
               }),
     0, {wrong(QStringLiteral("El formato del estilo agregado no corresponde con el formato solicitado"))}, closedNewWord},

    // ---- Item 9: the heading "Introducción" in "Título 2" -----------------------------------
    {"Item9_HeadingTwo", 9, rightAnswer(9), 1, {right()}},
    {"Item9_Untouched", 9, {}, 0, {kUntouchedRow}},
    {"Item9_RetypedInCapitalsStillUntouched", 9,
     [](WordItemTest& t) {
         // Overwrites the 12 characters from the bookmark's start, the length of "Introducción",
         // with capitals. Unstyled, this still counts as untouched.
         const Variant r = bookmarkRange(t, QStringLiteral("intro"));
         t.doc().call(QStringLiteral("Range"), r.get(QStringLiteral("Start")), vb::toLong(r.get(QStringLiteral("Start"))) + 12)
             .put(QStringLiteral("Text"), QStringLiteral("INTRODUCCIÓN"));
     },
     0, {kUntouchedRow}},
    {"Item9_RetypedInCapitalsInHeadingTwo", 9,
     [](WordItemTest& t) {
         // The heading is styled first and then retyped in capitals; the case expects a score of
         // 1.
         rightAnswer(9)(t);
         const Variant r = bookmarkRange(t, QStringLiteral("intro"));
         t.doc().call(QStringLiteral("Range"), r.get(QStringLiteral("Start")), vb::toLong(r.get(QStringLiteral("Start"))) + 12)
             .put(QStringLiteral("Text"), QStringLiteral("INTRODUCCIÓN"));
     },
     1, {right()}},
    {"Item9_HeadingOne", 9, styleAt("intro", "Título 1"), 0,
     {wrong(QStringLiteral("El estilo aplicado (Título 1) no corresponde al estilo TÌTULO 2"))}},
    {"Item9_WordChanged", 9,
     [](WordItemTest& t) {
         // The word is replaced before the style is applied, so the grader reports the missing
         // text instead of judging the style.
         const Variant r = bookmarkRange(t, QStringLiteral("intro"));
         t.doc().call(QStringLiteral("Range"), r.get(QStringLiteral("Start")), vb::toLong(r.get(QStringLiteral("Start"))) + 12)
             .put(QStringLiteral("Text"), QStringLiteral("Presentación"));
         rightAnswer(9)(t);
     },
     0, {wrong(QStringLiteral("No existe el texto INTRODUCCIÓN por lo que la pregunta no se evalúa."))}},
};

// Its own subclass gives these cases a parameterized suite; run() from ItemCaseTest carries out
// each case.
class StylesItems : public ItemCaseTest {};

TEST_P(StylesItems, GradedOnTheStartingDocument) { run(); }

// Each test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, StylesItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
