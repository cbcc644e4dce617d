// The shared starting document of items 114, 121, 123 and 126 ("Países del
// mundo", 1105): what its graders read, and its layout pinned, before and
// after each item's right answer, so that a change of the layout model or
// of the document fails here rather than moving a verdict.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

// Pages, then for each table the page and line (on that page) where it
// starts, and its rows and cells.
QString layoutOf(WordItemTest& t) {
    // Builds one string so a single comparison pins the page count and, for every table, where it
    // starts and its size.
    const Variant doc = t.doc();
    // The page count is read from the document's active window pane.
    QStringList parts{QStringLiteral("pages %1").arg(vb::toLong(doc.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane"))
                                                                        .get(QStringLiteral("Pages")).get(QStringLiteral("Count"))))};
    const int tables = vb::toLong(doc.get(QStringLiteral("Tables")).get(QStringLiteral("Count")));
    for (int i = 1; i <= tables; ++i) {
        const Variant table = doc.call(QStringLiteral("Tables"), i);
        const Variant start = table.get(QStringLiteral("Range"));
        // Collapse(1) shrinks the range to the table's start, so the two Information calls below
        // report the page and the line on that page where it begins.
        start.call(QStringLiteral("Collapse"), 1);
        parts << QStringLiteral("%1: p%2 l%3 %4x%5")
                     .arg(i)
                     .arg(vb::toLong(start.call(QStringLiteral("Information"), 3)))
                     .arg(vb::toLong(start.call(QStringLiteral("Information"), 10)))
                     .arg(vb::toLong(table.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))))
                     .arg(vb::toLong(table.get(QStringLiteral("Columns")).get(QStringLiteral("Count"))));
    }
    // For example "pages 3; 1: p1 l4 6x3; 2: p1 l29 5x6; ...", with rows before columns in each
    // size.
    return parts.join(QStringLiteral("; "));
}

// The item whose document is opened, whether its right answer is applied, and the string layoutOf
// must return.
struct LayoutCase {
    const char* name;
    int id;
    bool answered;
    const char* layout;
};

class SharedDocument1105 : public WordItemTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SharedDocument1105, KeepsItsLayout) {
    const LayoutCase& c = GetParam();
    open(c.id);
    ASSERT_FALSE(HasFatalFailure());
    // Untouched opens item 121's document without answering.
    if (c.answered) rightAnswer(c.id)(*this);
    EXPECT_EQ(layoutOf(*this).toStdString(), std::string(c.layout));
}

const LayoutCase kLayouts[] = {
    {"Untouched", 121, false, 
     "pages 3; 1: p1 l4 6x3; 2: p1 l29 5x6; 3: p1 l65 5x2; 4: p1 l81 9x6; 5: p2 l52 10x4; 6: p2 l105 5x3; 7: p3 l2 4x3; 8: p3 l19 6x3"},
    {"Item114Answered", 114, true, 
     "pages 3; 1: p1 l4 6x3; 2: p1 l29 5x6; 3: p1 l65 5x2; 4: p1 l81 9x6; 5: p2 l52 10x4; 6: p2 l105 5x3; 7: p3 l2 4x3; 8: p3 l19 6x3"},
    {"Item121Answered", 121, true, 
     "pages 3; 1: p1 l4 6x3; 2: p1 l29 5x6; 3: p1 l67 5x2; 4: p2 l1 9x6; 5: p2 l66 10x4; 6: p2 l119 5x3; 7: p3 l10 4x3; 8: p3 l27 6x3"},
    {"Item123Answered", 123, true, 
     "pages 3; 1: p1 l4 6x3; 2: p1 l29 5x6; 3: p1 l65 5x2; 4: p1 l81 10x6; 5: p2 l59 10x4; 6: p2 l112 5x3; 7: p3 l6 4x3; 8: p3 l23 6x3"},
    {"Item126Answered", 126, true, 
     "pages 3; 1: p1 l4 6x3; 2: p1 l29 5x6; 3: p1 l65 5x2; 4: p1 l81 9x6; 5: p2 l59 10x4; 6: p2 l112 5x3; 7: p3 l6 4x3; 8: p3 l23 6x3"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SharedDocument1105, ::testing::ValuesIn(kLayouts), [](const auto& info) { return std::string(info.param.name); });

TEST_F(WordItemTest, Document1105HoldsWhatItsGradersRead) {
    open(121);
    ASSERT_FALSE(HasFatalFailure());
    const Variant tables = doc().get(QStringLiteral("Tables"));
    ASSERT_EQ(vb::toLong(tables.get(QStringLiteral("Count"))), 8);
    // The six column widths of table 2, each compared exactly as a float.
    const float widths[] = {84.5f, 69.8f, 104.6f, 60.9f, 62.0f, 111.6f};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(vb::toSingle(tables.call(QStringLiteral("Item"), 2).call(QStringLiteral("Columns"), k).get(QStringLiteral("Width"))), widths[k - 1]) << k;
    const Variant fourth = tables.call(QStringLiteral("Item"), 4);
    EXPECT_EQ(vb::toLong(fourth.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 9);
    EXPECT_EQ(vb::toLong(fourth.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 6);
    const Variant fifth = tables.call(QStringLiteral("Item"), 5);
    // Table 5 is held only to at most 10 rows and at most 10 columns.
    EXPECT_LE(vb::toLong(fifth.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 10);
    EXPECT_LE(vb::toLong(fifth.get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 10);
}

}  // namespace
}  // namespace word_items_test
