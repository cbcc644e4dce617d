// Double line spacing (item 110) and a quick style with a given description
// (item 120) on their starting documents as AbreEscenario opens them: the
// right answer, the untouched document and the wrong answers with their
// stored texts, and what item 120 leaves of the document and the word
// processor.
#include "WordItemFixture.h"

#include "platform/word/Office.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The row every Untouched case here expects, item 120's NoStyle case among them.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Builds an answer that sets the spacing rule on the paragraph format of the whole Content.
auto storySpacing(int rule, double spacing = 0) {
    return [=](WordItemTest& t) {
        const Variant format = t.doc().get(QStringLiteral("Content")).get(QStringLiteral("ParagraphFormat"));
        format.put(QStringLiteral("LineSpacingRule"), rule);
        // LineSpacing is written only when it is positive, so the default 0 leaves it as the rule
        // sets it. For example, storySpacing(5, 30) sets rule 5 and 30, and the stored message
        // quotes "(5)".
        if (spacing > 0) format.put(QStringLiteral("LineSpacing"), spacing);
    };
}

// Shared by every case in this file. Each item 120 answer that a later check reads writes it
// first, so the check compares with its own run and not with an earlier case.
qint64 processBefore = 0;
// Reads the process id of the first running word processor; front() needs at least one instance
// running.
qint64 runningProcess(WordItemTest& t) { return t.machine->service<word::Office>().running().front()->processId; }

// Item 120: "Pradera" made from a body paragraph with the font given.
auto pradera(std::map<QString, Variant> font, bool quick = true) {
    // Builds an answer that makes "Pradera" from a body paragraph with the given font members.
    return [=](WordItemTest& t) {
        // The body paragraph is selected before Styles.Add.
        word_answers::selectBodyParagraph(t.app());
        const Variant style = t.doc().get(QStringLiteral("Styles")).call(QStringLiteral("Add"), QStringLiteral("Pradera"), 1);
        // Writes each given font member. A map from without() lacks one member, which then keeps
        // the style's default.
        for (const auto& [member, value] : font) style.get(QStringLiteral("Font")).put(member, value);
        // QuickStyle is set only when `quick` is true; Item120_NotAQuickStyle passes false.
        if (quick) style.put(QStringLiteral("QuickStyle"), true);
        // Recorded after the style is made and before grading, so the after-checks can tell
        // whether grading restarted the word processor.
        processBefore = runningProcess(t);
    };
}
// The full font the right answer is expected to give.
const std::map<QString, Variant> kPraderaFont{{QStringLiteral("Name"), QStringLiteral("Arial")}, {QStringLiteral("Size"), 12.5},
                                              {QStringLiteral("Color"), 0}, {QStringLiteral("Shadow"), true}, {QStringLiteral("SmallCaps"), true}};
// kPraderaFont with one member erased.
std::map<QString, Variant> without(const char* member) {
    std::map<QString, Variant> f = kPraderaFont;
    // Erasing a key that is not present leaves the map unchanged.
    f.erase(QString::fromLatin1(member));
    return f;
}

// The same fields as the other item tables.
const ItemCase kCases[] = {
    // ---- Item 110: double spacing over the whole document -------------------------------------
    {"Item110_Double", 110, rightAnswer(110), 1, {right()}},
    {"Item110_Untouched", 110, {}, 0, {kUntouchedRow}},
    {"Item110_OneAndAHalf", 110, storySpacing(1), 0, {wrong(QStringLiteral("El interlineado que aplicó (1) no es correcto."))}},
    {"Item110_MultipleTwoAndAHalf", 110, storySpacing(5, 30), 0, {wrong(QStringLiteral("El interlineado que aplicó (5) no es correcto."))}},
    {"Item110_ParagraphsDiffer", 110,
     [](WordItemTest& t) {
         // Double spacing everywhere first.
         storySpacing(2)(t);
         // Then paragraph 3 alone gets rule 0, so the document mixes spacings; the stored message
         // quotes 9999999 for this.
         t.doc().call(QStringLiteral("Paragraphs"), 3).put(QStringLiteral("LineSpacingRule"), 0);
     },
     0, {wrong(QStringLiteral("El interlineado que aplicó (9999999) no es correcto."))}},

    // ---- Item 120: the quick style "Pradera" ----------------------------------------------------
    {"Item120_DescribedQuickStyle", 120, pradera(kPraderaFont), 1, {right()},
     [](WordItemTest& t) {
         // One document is still open after the right answer.
         EXPECT_EQ(t.openDocuments(), 1);
         // Looking "Pradera" up fails with error 5941 because the grader deleted the style.
         EXPECT_EQ(vb::errorNumberOf([&] { t.doc().call(QStringLiteral("Styles"), QStringLiteral("Pradera")); }), 5941) << "deleted";
     }},
    {"Item120_TheGivenAnswer", 120, rightAnswer(120), 1, {right()}},
    {"Item120_NoStyle", 120, [](WordItemTest& t) { processBefore = runningProcess(t); }, 0, {kUntouchedRow},
     [](WordItemTest& t) {
         // With no style the document is closed.
         EXPECT_EQ(t.openDocuments(), 0);
         // The process id has not changed.
         EXPECT_EQ(runningProcess(t), processBefore) << "no restart";
     }},
    {"Item120_WithoutShadow", 120, pradera(without("Shadow")), 0,
     {wrong(QStringLiteral("El formato del estilo agregado no corresponde con el formato solicitado"))},
     [](WordItemTest& t) {
         // The wrong format also closes the document.
         EXPECT_EQ(t.openDocuments(), 0);
         // Here the process id differs: the grader started a new word processor.
         EXPECT_NE(runningProcess(t), processBefore) << "a new word processor";
     }},
    {"Item120_AnotherSize", 120,
     [](WordItemTest& t) {
         // The full font, but with size 12 instead of 12.5.
         auto font = kPraderaFont;
         font[QStringLiteral("Size")] = 12;
         // Builds the answer from the changed font and runs it at once.
         pradera(font)(t);
     },
     0, {wrong(QStringLiteral("El formato del estilo agregado no corresponde con el formato solicitado"))}},
    {"Item120_NotAQuickStyle", 120, pradera(kPraderaFont, false), 0,
     {wrong(QStringLiteral("El estilo Pradera no corresponde con un estilo rápido"))}},
    {"Item120_ACharacterStyle", 120,
     [](WordItemTest& t) {
         // Adds "Pradera" with type 2. The stored message says that the style type is not the
         // expected one.
         t.doc().get(QStringLiteral("Styles")).call(QStringLiteral("Add"), QStringLiteral("Pradera"), 2);
         // Recorded after the style is added, as pradera() does.
         processBefore = runningProcess(t);
     },
     0, {wrong(QStringLiteral("El tipo del estilo no es Lista."))}},
};

// Adds nothing to ItemCaseTest.
class SpacingQuickStyleItems : public ItemCaseTest {};

// Each case is graded through run().
TEST_P(SpacingQuickStyleItems, GradedOnTheStartingDocument) { run(); }

// Instance names come from the case names and must stay unique.
INSTANTIATE_TEST_SUITE_P(Cases, SpacingQuickStyleItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
