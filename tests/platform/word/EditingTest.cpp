// The one editing routine of a document's content: how text changes, and how
// every tracked range, bookmark, table and section break moves with it.
#include "WordFixture.h"
#include "platform/word/Constants.h"
#include "platform/word/Story.h"
#include "platform/word/TextDocument.h"

using namespace word_test;
using word::TextDocument;

namespace {

struct Shift {
    const char* name;
    int spanStart, spanEnd;  // a tracked range over "abcdefghij¶"
    int a, b;                // the edit replaces [a, b)
    const char* inserted;
    int expectStart, expectEnd;
    bool dropped = false;  // for an anchored range (it goes when all its text is deleted or replaced)
};

class SpanShifts : public ::testing::TestWithParam<Shift> {};

TEST_P(SpanShifts, MoveWithTheEdit) {
    const Shift& c = GetParam();
    TextDocument doc;
    doc.edit(doc.main(), 0, 0, QStringLiteral("abcdefghij"));
    auto plain = doc.main()->track(c.spanStart, c.spanEnd);
    auto anchored = doc.main()->track(c.spanStart, c.spanEnd, true);
    doc.edit(doc.main(), c.a, c.b, QString::fromUtf8(c.inserted));
    EXPECT_EQ(plain->start, c.expectStart);
    EXPECT_EQ(plain->end, c.expectEnd);
    EXPECT_FALSE(plain->dropped);
    EXPECT_EQ(anchored->dropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpanShifts,
    ::testing::Values(Shift{"InsertBefore", 4, 6, 1, 1, "XY", 6, 8},
                      Shift{"InsertAtStartTakesItIn", 4, 6, 4, 4, "XY", 4, 8},
                      Shift{"InsertInside", 4, 6, 5, 5, "XY", 4, 8},
                      Shift{"InsertAtEndStaysOut", 4, 6, 6, 6, "XY", 4, 6},
                      Shift{"InsertAfter", 4, 6, 8, 8, "XY", 4, 6},
                      Shift{"InsertionPointMovesOn", 4, 4, 4, 4, "XY", 6, 6},
                      Shift{"DeleteBefore", 4, 6, 0, 2, "", 2, 4},
                      Shift{"DeleteOverStart", 4, 6, 2, 5, "", 2, 3},
                      Shift{"DeleteOverEnd", 4, 6, 5, 8, "", 4, 5},
                      Shift{"DeleteAll", 4, 6, 3, 7, "", 3, 3, true},
                      Shift{"DeleteExactly", 4, 6, 4, 6, "", 4, 4, true},
                      Shift{"ReplaceExactly", 4, 6, 4, 6, "XYZ", 4, 7, true},
                      Shift{"ReplaceAround", 4, 6, 2, 8, "Q", 2, 3, true},
                      Shift{"ReplacePart", 4, 6, 5, 8, "Q", 4, 6, false}),
    [](const ::testing::TestParamInfo<Shift>& i) { return std::string(i.param.name); });

// Text put ahead at a position goes before everything that starts there,
// collapsed or anchored or not; what ends there stays before it.
TEST(Editing, TextPutAheadGoesBeforeWhatStartsThere) {
    struct Case {
        int start, end;
        bool anchored;
        int expectStart, expectEnd;
    };
    const Case cases[] = {{4, 6, false, 6, 8}, {4, 6, true, 6, 8}, {4, 4, false, 6, 6}, {4, 4, true, 6, 6},
                          {2, 4, false, 2, 4}, {2, 4, true, 2, 4}, {2, 6, false, 2, 8}, {6, 8, false, 8, 10}, {0, 2, false, 0, 2}};
    for (const Case& c : cases) {
        word::Story story(1);
        story.replace(0, 0, QStringLiteral("abcdefghij"), 0, 0);
        const auto span = story.track(c.start, c.end, c.anchored);
        story.insertAhead(4, QStringLiteral("XY"), 0, 0);
        EXPECT_EQ(story.text(), QStringLiteral("abcdXYefghij\r"));
        EXPECT_EQ(span->start, c.expectStart) << c.start << "-" << c.end << (c.anchored ? " anchored" : "");
        EXPECT_EQ(span->end, c.expectEnd) << c.start << "-" << c.end << (c.anchored ? " anchored" : "");
    }
}

// Many replacements made together have the outcome of each made in turn
// (whose rule the cases above give): the text and formats, and every span
// over the text, plain or anchored, collapsed or not, wherever it lies
// against them (before, touching, inside, across, after).
TEST(Editing, ManyReplacementsAtOnceMoveEverySpanAsOneAfterAnother) {
    using Change = word::Story::Change;
    const std::vector<std::vector<Change>> lists = {
        {{1, 2, QStringLiteral("XY"), 7, 0}, {4, 6, QString(), 0, 0}, {6, 7, QStringLiteral("Q"), 8, 0}},
        {{0, 1, QStringLiteral("Z"), 7, 0}, {1, 3, QStringLiteral("UVW"), 8, 0}, {3, 4, QString(), 0, 0}, {9, 10, QStringLiteral("R"), 9, 0}},
        {{2, 5, QString(), 0, 0}, {5, 8, QString(), 0, 0}},
        {{3, 3, QStringLiteral("in"), 7, 0}, {5, 6, QStringLiteral("S"), 7, 0}, {8, 8, QStringLiteral("T"), 7, 0}},
        {{0, 10, QStringLiteral("todo"), 7, 0}},
    };
    for (std::size_t l = 0; l < lists.size(); ++l) {
        word::Story together(1), inTurn(1);
        for (word::Story* s : {&together, &inTurn}) s->replace(0, 0, QStringLiteral("abcdefghij"), 1, 0);
        std::vector<std::pair<word::SpanPtr, word::SpanPtr>> spans;
        for (int a = 0; a <= 11; ++a)
            for (int b = a; b <= 11; ++b)
                for (bool anchored : {false, true}) spans.emplace_back(together.track(a, b, anchored), inTurn.track(a, b, anchored));
        together.replaceMany(lists[l]);
        int shift = 0;
        for (const Change& c : lists[l]) {
            inTurn.replace(c.a + shift, c.b + shift, c.text, c.charFmt, c.paraFmt);
            shift += int(c.text.size()) - (c.b - c.a);
        }
        EXPECT_EQ(together.text(), inTurn.text()) << l;
        for (int i = 0; i < together.length(); ++i) EXPECT_EQ(together.charFormat(i), inTurn.charFormat(i)) << l << " at " << i;
        for (const auto& [one, other] : spans) {
            EXPECT_EQ(one->start, other->start) << l;
            EXPECT_EQ(one->end, other->end) << l;
            EXPECT_EQ(one->dropped, other->dropped) << l;
        }
    }
}

TEST(Editing, TheFinalParagraphMarkStays) {
    TextDocument doc;
    doc.edit(doc.main(), 0, 0, QStringLiteral("uno\rdos"));
    EXPECT_EQ(shown(doc.main()->text()), QStringLiteral("uno¶dos¶"));
    doc.edit(doc.main(), 0, doc.main()->length(), QString());
    EXPECT_EQ(shown(doc.main()->text()), QStringLiteral("¶"));
    // Text put after the end goes before the final mark.
    doc.edit(doc.main(), 5, 5, QStringLiteral("x"));
    EXPECT_EQ(shown(doc.main()->text()), QStringLiteral("x¶"));
}

TEST(Editing, NewTextTakesTheFormatBeforeItAndJoinedParagraphsTheSecondOnes) {
    TextDocument doc;
    doc.edit(doc.main(), 0, 0, QStringLiteral("uno\rdos"));
    doc.setFont(*doc.main(), 0, 3, word::FontBold, -1);
    doc.setParagraph(*doc.main(), 0, 1, word::ParaAlignment, 1);
    doc.setParagraph(*doc.main(), 4, 5, word::ParaAlignment, 2);
    doc.edit(doc.main(), 3, 3, QStringLiteral("s"));  // typed after the bold text
    EXPECT_EQ(doc.fontAt(*doc.main(), 3).number(word::FontBold), -1);
    doc.edit(doc.main(), 0, 0, QStringLiteral("Y"));  // typed at the paragraph's start
    EXPECT_EQ(doc.fontAt(*doc.main(), 0).number(word::FontBold), -1);
    EXPECT_EQ(doc.paragraphAt(*doc.main(), 0).number(word::ParaAlignment), 1);
    // Deleting the first paragraph's mark joins it to the second, whose mark stays.
    doc.edit(doc.main(), 5, 6, QString());
    EXPECT_EQ(shown(doc.main()->text()), QStringLiteral("Yunosdos¶"));
    EXPECT_EQ(doc.paragraphAt(*doc.main(), 0).number(word::ParaAlignment), 2);
    // A new paragraph mark inside a paragraph keeps its format on both sides.
    doc.edit(doc.main(), 3, 3, QStringLiteral("\r"));
    EXPECT_EQ(doc.paragraphAt(*doc.main(), 0).number(word::ParaAlignment), 2);
    EXPECT_EQ(doc.paragraphAt(*doc.main(), 5).number(word::ParaAlignment), 2);
}

TEST(Editing, TablesKeepTheirMarksUnlessDeletedWhole) {
    TextDocument doc;
    doc.edit(doc.main(), 0, 0, QStringLiteral("antes\rdespués"));
    doc.insertTable(6, 2, 2);
    auto& main = doc.main();
    EXPECT_EQ(shown(doc.textOf(*main, 0, main->length())), QStringLiteral("antes¶¶¤¶¤¶¤¶¤¶¤¶¤después¶"));
    // Typing in the first cell stays inside the table.
    doc.edit(main, 6, 6, QStringLiteral("A1"));
    doc.edit(main, 9, 9, QStringLiteral("B1"));
    ASSERT_EQ(doc.tables.size(), 1u);
    EXPECT_EQ(doc.tables[0].span->start, 6);
    const auto grid = doc.grid(doc.tables[0]);
    ASSERT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(shown(doc.textOf(*main, grid.rows[0].cells[0].first, grid.rows[0].cells[0].second)), QStringLiteral("A1¶¤"));
    EXPECT_EQ(shown(doc.textOf(*main, grid.rows[0].cells[1].first, grid.rows[0].cells[1].second)), QStringLiteral("B1¶¤"));
    // A deletion from before the table into it clears the text, not the
    // cells, nor the paragraph mark before the table.
    doc.edit(main, 2, 10, QString());
    EXPECT_EQ(shown(doc.textOf(*main, 0, main->length())), QStringLiteral("an¶¶¤1¶¤¶¤¶¤¶¤¶¤después¶"));
    ASSERT_EQ(doc.tables.size(), 1u);
    EXPECT_EQ(doc.grid(doc.tables[0]).rows.size(), 2u);
    // Deleted whole, the table goes.
    doc.edit(main, doc.tables[0].span->start, doc.tables[0].span->end, QString());
    EXPECT_TRUE(doc.tables.empty());
    EXPECT_EQ(shown(main->text()), QStringLiteral("an¶después¶"));
}

TEST(Editing, ASectionBreakIsAParagraphAndDeletingItJoinsTheSections) {
    TextDocument doc;
    doc.edit(doc.main(), 0, 0, QStringLiteral("uno\rdos"));
    doc.sections[0].page.put(word::PageOrientation, 1);
    doc.insertSectionBreak(4, word::wd::SectionContinuous);
    ASSERT_EQ(doc.sections.size(), 2u);
    EXPECT_EQ(shown(doc.textOf(*doc.main(), doc.sectionBounds(0).first, doc.sectionBounds(0).second)), QStringLiteral("uno¶§"));
    EXPECT_EQ(shown(doc.textOf(*doc.main(), doc.sectionBounds(1).first, doc.sectionBounds(1).second)), QStringLiteral("dos¶"));
    EXPECT_EQ(doc.sections[1].page.number(word::PageSectionStart), word::wd::SectionContinuous);
    EXPECT_EQ(doc.sections[0].page.number(word::PageOrientation), 1) << "the first keeps the setup it had";
    EXPECT_EQ(doc.units(*doc.main()).count(word::wd::Paragraph, 0, doc.main()->length()), 3);
    doc.sections[1].page.put(word::PageOrientation, 0);
    doc.edit(doc.main(), 4, 5, QString());
    ASSERT_EQ(doc.sections.size(), 1u);
    EXPECT_EQ(doc.sections[0].page.number(word::PageOrientation), 0) << "the joined section is the one after the break";
}

TEST(Editing, ABookmarkGoesWithItsText) {
    TextDocument doc;
    doc.edit(doc.main(), 0, 0, QStringLiteral("uno dos tres"));
    doc.addBookmark(QStringLiteral("Marca"), doc.main(), 4, 7);
    doc.addBookmark(QStringLiteral("vacio"), doc.main(), 8, 8);
    doc.edit(doc.main(), 0, 0, QStringLiteral(">"));
    ASSERT_NE(doc.bookmark(QStringLiteral("MARCA")), nullptr) << "names are found without regard to case";
    EXPECT_EQ(doc.bookmark(QStringLiteral("marca"))->span->start, 5);
    doc.edit(doc.main(), 5, 8, QString());
    EXPECT_EQ(doc.bookmark(QStringLiteral("Marca")), nullptr);
    EXPECT_NE(doc.bookmark(QStringLiteral("vacio")), nullptr) << "an empty bookmark stays";
    // Text typed where an empty bookmark is goes after it.
    const int at = doc.bookmark(QStringLiteral("vacio"))->span->start;
    doc.edit(doc.main(), at, at, QStringLiteral("++"));
    EXPECT_EQ(doc.bookmark(QStringLiteral("vacio"))->span->start, at);
    EXPECT_EQ(doc.bookmark(QStringLiteral("vacio"))->span->end, at);
    // Writing over a bookmark's whole text takes the bookmark away, as in Word.
    doc.addBookmark(QStringLiteral("Otra"), doc.main(), 0, 3);
    doc.edit(doc.main(), 0, 3, QStringLiteral("ZZZ"));
    EXPECT_EQ(doc.bookmark(QStringLiteral("Otra")), nullptr);
}

}  // namespace
