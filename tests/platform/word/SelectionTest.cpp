// Selection moves: unit x extend x collapsed x story edge, as one table of
// cases on one small document, then GoTo, typing and a collapsed selection's
// text.
#include "WordFixture.h"

using namespace word_test;

namespace {

// "Uno dos tres.¶Cuatro cinco.¶Seis¶": lines (and paragraphs) start at 0,
// 14 and 28; the final mark is at 32.
const char* const kText = "p | Uno dos tres.\np | Cuatro cinco.\np | Seis\n";

// One selection move. The selection is set to start and end with startActive deciding its active
// end, then method is called with unit, count and extend. The row expects the new start and end,
// the method's return value and the active end afterwards.
struct Move {
    const char* name;
    int start, end;
    bool startActive;
    const char* method;  // MoveRight, MoveLeft, MoveDown, MoveUp, HomeKey, EndKey
    int unit, count;
    bool extend;
    int expectStart, expectEnd;
    int expectMoved;
    // Defaults to false, so only rows that leave the start active give it.
    bool expectStartActive = false;
};

class SelectionMoves : public WordTest, public ::testing::WithParamInterface<Move> {};

TEST_P(SelectionMoves, LandWhereWordPutsThem) {
    const Move& c = GetParam();
    Variant app = withText(QString::fromUtf8(kText));
    Variant sel = app.get(QStringLiteral("Selection"));
    sel.call(QStringLiteral("SetRange"), c.start, c.end);
    // StartIsActive is put after SetRange, and it decides which end moves when extend is set.
    sel.put(QStringLiteral("StartIsActive"), c.startActive);
    const QString method = QString::fromLatin1(c.method);
    Variant moved;
    // HomeKey and EndKey are called without Count, so the count in their rows is 0 and unused.
    if (method == QLatin1String("HomeKey") || method == QLatin1String("EndKey"))
        moved = sel.call(method, arg(QStringLiteral("Unit"), c.unit), arg(QStringLiteral("Extend"), c.extend ? 1 : 0));
    else
        moved = sel.call(method, arg(QStringLiteral("Unit"), c.unit), arg(QStringLiteral("Count"), c.count), arg(QStringLiteral("Extend"), c.extend ? 1 : 0));
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), c.expectStart);
    EXPECT_EQ(number(sel.get(QStringLiteral("End"))), c.expectEnd);
    // The return value is the number of units moved. It reads 0 where nothing moved, such as at
    // the story start, before the final mark and on the first line.
    EXPECT_EQ(number(moved), c.expectMoved);
    // -1 is the true value StartIsActive reads, and 0 is false.
    EXPECT_EQ(number(sel.get(QStringLiteral("StartIsActive"))), c.expectStartActive ? -1 : 0);
}

// Unit values used in the Move rows. Later tests pass the same numbers directly.
constexpr int kChar = 1, kWord = 2, kSentence = 3, kPara = 4, kLine = 5, kStory = 6;

// For example, CharRightCollapseCountsAsOne moves right 3 from 4 to 7. Collapsing to 7 takes one
// unit and two more reach 9, so it returns 3. ExtendPastTheAnchorTurnsOver moves the active start
// 4 right by 5 to 9, past the anchor at 7, giving 7 to 9 with the end active.
// LineDownKeepsTheColumn keeps column 2, landing at 14 + 2 = 16. HomeKeyLine from 18 returns 18 -
// 14 = 4. EndKeyStory from 3 stops at 32, returning 29.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionMoves,
    ::testing::Values(
        // characters
        Move{"CharRightFromIP", 0, 0, false, "MoveRight", kChar, 1, false, 1, 1, 1},
        Move{"CharRightExtendFromIP", 0, 0, false, "MoveRight", kChar, 3, true, 0, 3, 3},
        Move{"CharRightCollapsesASelection", 4, 7, false, "MoveRight", kChar, 1, false, 7, 7, 1},
        Move{"CharRightCollapseCountsAsOne", 4, 7, false, "MoveRight", kChar, 3, false, 9, 9, 3},
        Move{"CharLeftCollapsesToTheStart", 4, 7, false, "MoveLeft", kChar, 1, false, 4, 4, 1},
        Move{"CharLeftExtendMakesTheStartActive", 7, 7, false, "MoveLeft", kChar, 3, true, 4, 7, 3, true},
        Move{"ExtendMovesTheActiveStart", 4, 7, true, "MoveRight", kChar, 1, true, 5, 7, 1, true},
        Move{"ExtendPastTheAnchorTurnsOver", 4, 7, true, "MoveRight", kChar, 5, true, 7, 9, 5},
        Move{"CharRightStopsBeforeTheFinalMark", 32, 32, false, "MoveRight", kChar, 1, false, 32, 32, 0},
        Move{"ExtendTakesTheFinalMarkIn", 32, 32, false, "MoveRight", kChar, 1, true, 32, 33, 1},
        Move{"CharLeftAtTheStoryStart", 0, 0, false, "MoveLeft", kChar, 1, false, 0, 0, 0},
        // words
        Move{"WordRightFromIP", 0, 0, false, "MoveRight", kWord, 1, false, 4, 4, 1},
        Move{"WordRightFromInsideAWord", 5, 5, false, "MoveRight", kWord, 1, false, 8, 8, 1},
        Move{"WordRightExtendTwo", 0, 0, false, "MoveRight", kWord, 2, true, 0, 8, 2},
        Move{"WordLeftFromInsideAWord", 6, 6, false, "MoveLeft", kWord, 1, false, 4, 4, 1},
        Move{"WordLeftFromAWordStart", 8, 8, false, "MoveLeft", kWord, 1, false, 4, 4, 1},
        Move{"WordRightOverPunctuation", 8, 8, false, "MoveRight", kWord, 2, false, 13, 13, 2},
        Move{"SentenceRight", 0, 0, false, "MoveRight", kSentence, 1, false, 14, 14, 1},
        // paragraphs
        Move{"ParagraphDown", 5, 5, false, "MoveDown", kPara, 1, false, 14, 14, 1},
        Move{"ParagraphUpInsideAParagraph", 18, 18, false, "MoveUp", kPara, 1, false, 14, 14, 1},
        Move{"ParagraphUpFromAParagraphStart", 14, 14, false, "MoveUp", kPara, 1, false, 0, 0, 1},
        Move{"ParagraphUpOnASelectedParagraph", 14, 28, false, "MoveUp", kPara, 1, false, 14, 14, 1},
        Move{"ParagraphDownInTheLastParagraph", 30, 30, false, "MoveDown", kPara, 1, false, 30, 30, 0},
        Move{"ParagraphDownExtend", 0, 0, false, "MoveDown", kPara, 2, true, 0, 28, 2},
        // lines
        Move{"LineDownKeepsTheColumn", 2, 2, false, "MoveDown", kLine, 1, false, 16, 16, 1},
        Move{"LineDownExtend", 0, 0, false, "MoveDown", kLine, 2, true, 0, 28, 2},
        Move{"LineUpOnTheFirstLine", 3, 3, false, "MoveUp", kLine, 1, false, 3, 3, 0},
        // In Calibri "Uno dos" (6890/2048 of the size) ends past the middle
        // of the "c" of "Cuatro c" (6092 to 6958).
        Move{"LineDownFromASelectionGoesFromItsEnd", 4, 7, false, "MoveDown", kLine, 1, false, 22, 22, 1},
        Move{"LineUpExtendFromIP", 30, 30, false, "MoveUp", kLine, 1, true, 16, 30, 1, true},
        // home and end
        Move{"HomeKeyLine", 18, 18, false, "HomeKey", kLine, 0, false, 14, 14, 4},
        Move{"EndKeyLineStopsBeforeTheMark", 18, 18, false, "EndKey", kLine, 0, false, 27, 27, 9},
        Move{"EndKeyLineExtend", 14, 14, false, "EndKey", kLine, 0, true, 14, 27, 13},
        Move{"HomeKeyLineExtend", 20, 20, false, "HomeKey", kLine, 0, true, 14, 20, 6, true},
        Move{"HomeKeyStory", 20, 20, false, "HomeKey", kStory, 0, false, 0, 0, 20},
        Move{"EndKeyStory", 3, 3, false, "EndKey", kStory, 0, false, 32, 32, 29},
        Move{"EndKeyStoryExtendTakesTheFinalMark", 3, 3, false, "EndKey", kStory, 0, true, 3, 33, 30}),
    [](const ::testing::TestParamInfo<Move>& i) { return std::string(i.param.name); });

class SelectionTest : public WordTest {};

TEST_F(SelectionTest, ACollapsedSelectionReadsTheNextCharacter) {
    Variant app = withText(QString::fromUtf8(kText));
    Variant sel = app.get(QStringLiteral("Selection"));
    // A fresh selection is collapsed at 0. Type reads 1, and Text and Characters read the one
    // character after the point.
    EXPECT_EQ(number(sel.get(QStringLiteral("Type"))), 1);
    EXPECT_EQ(text(sel.get(QStringLiteral("Text"))), QStringLiteral("U"));
    EXPECT_EQ(number(sel.get(QStringLiteral("Characters")).get(QStringLiteral("Count"))), 1);
    // "Uno dos tres." is 13 characters long, so 13 is the first paragraph mark and the collapsed
    // selection reads character 13.
    sel.call(QStringLiteral("SetRange"), 13, 13);
    EXPECT_EQ(text(sel.get(QStringLiteral("Text"))), QString(QChar(13)));
    // Extending 3 characters from 13 covers the mark and "Cu", and Type then reads 2.
    sel.call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), 3), arg(QStringLiteral("Extend"), 1));
    EXPECT_EQ(number(sel.get(QStringLiteral("Type"))), 2);
    EXPECT_EQ(shown(text(sel.get(QStringLiteral("Text")))), QStringLiteral("¶Cu"));
    EXPECT_EQ(number(sel.get(QStringLiteral("Characters")).get(QStringLiteral("Count"))), 3);
    // A range reads nothing when collapsed.
    EXPECT_EQ(text(app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Range"), 3, 3).get(QStringLiteral("Text"))), QString());
}

TEST_F(SelectionTest, GoToBookmarkLineAndPage) {
    // The text reads "Uno dos tres¶" from 0 to 12 and "Cuatro¶" from 13 to 19. "Cinco" spans 20 to
    // 24, with the page break at 25 and its mark at 26. "Seis¶" spans 27 to 31, and the bookmark
    // covers "dos".
    Variant app = withText(QStringLiteral("p | Uno {@Marca|dos} tres\np | Cuatro\np | Cinco{page}\np | Seis\n"));
    Variant sel = app.get(QStringLiteral("Selection"));
    // The name is given in lower case and still finds the bookmark written as Marca.
    sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("marca")));
    EXPECT_EQ(text(sel.get(QStringLiteral("Text"))), QStringLiteral("dos"));
    EXPECT_EQ(errorOf([&] { sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("otra"))); }),
              word::kBookmarkMissing);
    // Lines: Which 1 (absolute), Count 0 reads as the first line.
    // "Cinco§¶": the page break ends its line, and the mark after it is a
    // line of its own at the top of page 2.
    for (auto [count, start] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 13}, {3, 20}, {4, 26}, {5, 27}, {99, 27}}) {
        // Count 0 and 1 both land on 0. Count 99 is past the last line and lands on its start, 27.
        sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 3), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Count"), count),
                 arg(QStringLiteral("Name"), QString()));
        EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), start) << "line " << count;
        EXPECT_EQ(number(sel.get(QStringLiteral("Type"))), 1);
    }
    // Page 2 by name, after the page break.
    sel.call(QStringLiteral("HomeKey"), arg(QStringLiteral("Unit"), 6));
    sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 1), arg(QStringLiteral("Which"), 2), arg(QStringLiteral("Name"), QStringLiteral("2")));
    // Page 2 begins at 26, the mark after the page break, and Information 3 and 4 both read 2
    // there.
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), 26);
    EXPECT_EQ(number(sel.call(QStringLiteral("Information"), 3)), 2);
    EXPECT_EQ(number(sel.call(QStringLiteral("Information"), 4)), 2);
}

TEST_F(SelectionTest, TypingReplacesTheSelectionAndLeavesAnInsertionPointAfter) {
    Variant app = withText(QString::fromUtf8(kText));
    Variant sel = app.get(QStringLiteral("Selection"));
    sel.call(QStringLiteral("SetRange"), 4, 7);
    sel.call(QStringLiteral("TypeText"), QStringLiteral("DOS Y"));
    // "DOS Y" replaces "dos" from 4, so the insertion point ends at 4 + 5 = 9.
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), 9);
    EXPECT_EQ(number(sel.get(QStringLiteral("End"))), 9);
    sel.call(QStringLiteral("TypeParagraph"));
    // The two backspaces remove the mark just typed and then the "Y", leaving "DOS " before "
    // tres.", hence the two spaces.
    sel.call(QStringLiteral("TypeBackspace"));
    sel.call(QStringLiteral("TypeBackspace"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    EXPECT_EQ(shown(text(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("Uno DOS  tres.¶Cuatro cinco.¶Seis¶"));
    sel.call(QStringLiteral("WholeStory"));
    EXPECT_EQ(number(sel.get(QStringLiteral("End"))), number(doc.get(QStringLiteral("Content")).get(QStringLiteral("End"))));
    // Typing leaves Saved reading 0.
    EXPECT_EQ(number(doc.get(QStringLiteral("Saved"))), 0);
}

TEST_F(SelectionTest, MoveUnitsTheSelectionDoesNotTakeAreRefused) {
    Variant app = withText(QString::fromUtf8(kText));
    Variant sel = app.get(QStringLiteral("Selection"));
    // Unit 5 (kLine) for MoveRight, 1 (kChar) for MoveDown and 2 (kWord) for HomeKey are each
    // refused with kCommandFailed.
    EXPECT_EQ(errorOf([&] { sel.call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), 5)); }), word::kCommandFailed);
    EXPECT_EQ(errorOf([&] { sel.call(QStringLiteral("MoveDown"), arg(QStringLiteral("Unit"), 1)); }), word::kCommandFailed);
    EXPECT_EQ(errorOf([&] { sel.call(QStringLiteral("HomeKey"), arg(QStringLiteral("Unit"), 2)); }), word::kCommandFailed);
}

TEST_F(SelectionTest, SeekViewTakesTheSelectionIntoTheFooterAndBack) {
    Variant app = withText(QStringLiteral("p | Texto principal\nfooter primary | Pie\n"));
    Variant sel = app.get(QStringLiteral("Selection"));
    // The insertion point at 6 in the main text is checked again after the selection comes back
    // from the footer.
    sel.call(QStringLiteral("SetRange"), 6, 6);
    Variant view = app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("View"));
    view.put(QStringLiteral("Type"), 1);
    // View Type 1 refuses SeekView with kDocumentProtected, while Type 3, put next, accepts it.
    EXPECT_EQ(errorOf([&] { view.put(QStringLiteral("SeekView"), 10); }), word::kDocumentProtected) << "only in print layout";
    view.put(QStringLiteral("Type"), 3);
    view.put(QStringLiteral("SeekView"), 10);
    // After SeekView 10 the selection sits at 0 of a story whose StoryType reads 9 and whose
    // HeaderFooter is not a header.
    EXPECT_EQ(number(sel.get(QStringLiteral("StoryType"))), 9);
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), 0);
    // Count 31 is far more than the footer holds. The extension stops at the footer's end, so the
    // text is "Pie¶" with its final mark.
    sel.call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), 31), arg(QStringLiteral("Extend"), 1));
    EXPECT_EQ(shown(text(sel.get(QStringLiteral("Text")))), QStringLiteral("Pie¶"));
    EXPECT_EQ(number(sel.get(QStringLiteral("HeaderFooter")).get(QStringLiteral("IsHeader"))), 0);
    // An empty header reads one character: its mark.
    view.put(QStringLiteral("SeekView"), 9);
    EXPECT_EQ(number(sel.get(QStringLiteral("Characters")).get(QStringLiteral("Count"))), 1);
    // SeekView 0 takes the selection back to StoryType 1 at the position 6 it had before.
    view.put(QStringLiteral("SeekView"), 0);
    EXPECT_EQ(number(sel.get(QStringLiteral("StoryType"))), 1);
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), 6);
    // WordBasic's ViewFooterOnly opens the same footer, from any view.
    view.put(QStringLiteral("Type"), 1);
    // ViewFooterOnly is called with the view at Type 1, opens the footer anyway and switches the
    // view's Type to 3.
    app.get(QStringLiteral("WordBasic")).call(QStringLiteral("ViewFooterOnly"));
    EXPECT_EQ(number(sel.get(QStringLiteral("StoryType"))), 9);
    EXPECT_EQ(number(view.get(QStringLiteral("Type"))), 3);
}

}  // namespace
