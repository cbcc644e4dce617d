// Tab stops: the collection of a paragraph, of several paragraphs (the
// positions they share, a value that differs reading 9999999) and of a
// style; adding, changing and clearing them; their errors; and the layout's
// tabs reaching them.
#include "WordFixture.h"
#include "platform/word/Layout.h"
#include "platform/word/PageDrawing.h"
#include "platform/word/TabStops.h"

#include <cstring>

using namespace word_test;

namespace {

// Fixture whose open() loads a document from the text form and keeps app and doc. The helpers all
// read doc, so each test calls open before anything else.
class TabStopsTest : public WordTest {
protected:
    Variant app, doc;
    void open(const QString& t) {
        app = withText(t);
        doc = app.get(QStringLiteral("ActiveDocument"));
    }
    // Paragraphs are numbered from 1, as every test uses them.
    Variant paragraph(int k) { return doc.call(QStringLiteral("Paragraphs"), k); }
    // Only the TabStops property is read, so this works the same on a paragraph, a
    // ParagraphFormat, a style's format or a range's format.
    Variant tabsOf(const Variant& x) { return x.get(QStringLiteral("TabStops")); }
    // Walks Item 1 to Count and returns (Position, Alignment) pairs in the collection's own order,
    // so comparing with a Stops literal checks the sort order too. Position goes through toSingle
    // so that 120.5 compares exactly as a float.
    std::vector<std::pair<float, int>> listed(const Variant& tabs) {
        std::vector<std::pair<float, int>> out;
        const int n = number(tabs.get(QStringLiteral("Count")));
        for (int i = 1; i <= n; ++i) {
            const Variant t = tabs.call(QStringLiteral("Item"), i);
            out.emplace_back(vb::toSingle(t.get(QStringLiteral("Position"))), number(t.get(QStringLiteral("Alignment"))));
        }
        return out;
    }
    using Stops = std::vector<std::pair<float, int>>;
};

// The stops are added as 200, 36 and 120.5 but listed as 36, 120.5, 200, so the collection keeps
// them sorted by position.
TEST_F(TabStopsTest, AddInOrderReplaceAtAPositionClearAndClearAll) {
    open(QStringLiteral("p | Uno{tab}dos"));
    const Variant tabs = tabsOf(paragraph(1).get(QStringLiteral("Format")));
    EXPECT_EQ(number(tabs.get(QStringLiteral("Count"))), 0);
    tabs.call(QStringLiteral("Add"), 200, 2);
    // Only the named Position is given, so alignment and leader take their defaults; the listing
    // shows alignment 0.
    tabs.call(QStringLiteral("Add"), arg(QStringLiteral("Position"), 36));
    // Positional arguments are position, alignment and leader: the leader of 1 is read back from
    // Item 2.
    tabs.call(QStringLiteral("Add"), 120.5, 3, 1);
    EXPECT_EQ(listed(tabs), (Stops{{36.f, 0}, {120.5f, 3}, {200.f, 2}}));
    EXPECT_EQ(number(tabs.call(QStringLiteral("Item"), 2).get(QStringLiteral("Leader"))), 1);
    tabs.call(QStringLiteral("Add"), 200, 1);
    EXPECT_EQ(listed(tabs), (Stops{{36.f, 0}, {120.5f, 3}, {200.f, 1}})) << "a second stop at a position replaces it";
    // After(40) gives the first stop past 40, which is 120.5. Before(120.5) gives 36, so the stop
    // at the given position itself is not counted.
    EXPECT_EQ(vb::toSingle(tabs.call(QStringLiteral("After"), 40).get(QStringLiteral("Position"))), 120.5f);
    EXPECT_EQ(vb::toSingle(tabs.call(QStringLiteral("Before"), 120.5).get(QStringLiteral("Position"))), 36.f);
    // Asking past the last stop gives Nothing rather than an error.
    EXPECT_TRUE(tabs.call(QStringLiteral("After"), 200).isNothing());
    // The handle follows its stop. After Position becomes 300 the stop moves to the end of the
    // list, and Clear on the same handle removes that 300 stop.
    const Variant middle = tabs.call(QStringLiteral("Item"), 2);
    EXPECT_EQ(vb::toSingle(middle.get(QStringLiteral("Next")).get(QStringLiteral("Position"))), 200.f);
    middle.put(QStringLiteral("Position"), 300);
    EXPECT_EQ(listed(tabs), (Stops{{36.f, 0}, {200.f, 1}, {300.f, 3}}));
    middle.call(QStringLiteral("Clear"));
    EXPECT_EQ(listed(tabs), (Stops{{36.f, 0}, {200.f, 1}}));
    // Reading through a handle whose stop was cleared raises the error rather than returning stale
    // values.
    EXPECT_EQ(errorOf([&] { middle.get(QStringLiteral("Alignment")); }), 5825) << "a cleared stop is gone";
    tabs.call(QStringLiteral("ClearAll"));
    EXPECT_EQ(number(tabs.get(QStringLiteral("Count"))), 0);
    // Clearing stops changes only the format: the tab character is still in the text.
    EXPECT_EQ(shown(text(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("Uno→dos¶")) << "the text stays";
}

TEST_F(TabStopsTest, ErrorsForValuesOutOfRangeAndMissingItems) {
    // A single stop at 36, so Item 1 exists and Item 2 does not.
    open(QStringLiteral("p tabStops=36 | Uno"));
    const Variant tabs = tabsOf(paragraph(1));
    // Positions below 0 or at 1600 are refused, and so are alignment 5 and leader 9 given to Add.
    EXPECT_EQ(errorOf([&] { tabs.call(QStringLiteral("Add"), -1); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { tabs.call(QStringLiteral("Add"), 1600); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { tabs.call(QStringLiteral("Add"), 72, 5); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { tabs.call(QStringLiteral("Add"), 72, 0, 9); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { tabs.call(QStringLiteral("Item"), 2); }), word::kMemberMissing);
    // Setting Alignment to 7 is refused while 6 is accepted.
    EXPECT_EQ(errorOf([&] { tabs.call(QStringLiteral("Item"), 1).put(QStringLiteral("Alignment"), 7); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { tabs.call(QStringLiteral("Item"), 1).put(QStringLiteral("Alignment"), 6); }), 0) << "a list tab";
}

TEST_F(TabStopsTest, SeveralParagraphsShareTheirCommonStopsAndReadMixedValues) {
    open(QStringLiteral("p tabStops=36,144,288 | A{tab}1{tab}2\n"
                        "p tabStops=36,144,288 | B{tab}3{tab}4\n"
                        "p tabStops=36,288 | C{tab}5\n"));
    // The document's whole content covers all three paragraphs. 144 is missing from C, so only 36
    // and 288 are listed.
    const Variant all = doc.get(QStringLiteral("Content")).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("TabStops"));
    EXPECT_EQ(listed(all), (Stops{{36.f, 0}, {288.f, 0}})) << "only the positions every paragraph has";
    // Each paragraph "A{tab}1{tab}2" plus its mark is 6 characters, so 0 to 12 spans A and B
    // exactly and leaves C out; all three stops are shared.
    const Variant firstTwo = doc.call(QStringLiteral("Range"), 0, 12).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("TabStops"));
    EXPECT_EQ(number(firstTwo.get(QStringLiteral("Count"))), 3);
    // Item 2 of the shared collection is the stop at 144, and writing to it changes that stop in
    // each paragraph the range covers.
    firstTwo.call(QStringLiteral("Item"), 2).put(QStringLiteral("Alignment"), 2);
    EXPECT_EQ(number(tabsOf(paragraph(1)).call(QStringLiteral("Item"), 2).get(QStringLiteral("Alignment"))), 2) << "written to every paragraph";
    EXPECT_EQ(number(tabsOf(paragraph(2)).call(QStringLiteral("Item"), 2).get(QStringLiteral("Alignment"))), 2);
    // Only paragraph 2's stop at 36 changes to alignment 1. Paragraph 1 keeps 0, so the shared
    // Item 1 reads 9999999.
    tabsOf(paragraph(2)).call(QStringLiteral("Item"), 1).put(QStringLiteral("Alignment"), 1);
    EXPECT_EQ(number(firstTwo.call(QStringLiteral("Item"), 1).get(QStringLiteral("Alignment"))), 9999999) << "mixed";
}

TEST_F(TabStopsTest, AStylesStopsServeItsParagraphsUntilTheyHaveTheirOwn) {
    // "72:2" is position and alignment. Paragraph 1 has no stops of its own; paragraph 2 has its
    // own stop at 100, which hides the style's.
    open(QStringLiteral("style Lista tabStops=72:2\np style=Lista | Uno{tab}1\np style=Lista tabStops=100 | Dos{tab}2\n"));
    const Variant styleTabs = doc.call(QStringLiteral("Styles"), QStringLiteral("Lista")).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("TabStops"));
    EXPECT_EQ(listed(styleTabs), (Stops{{72.f, 2}}));
    EXPECT_EQ(listed(tabsOf(paragraph(1))), (Stops{{72.f, 2}}));
    EXPECT_EQ(listed(tabsOf(paragraph(2))), (Stops{{100.f, 0}}));
    // The style's new stop reaches paragraph 1 at once, and the change marks the document as not
    // saved.
    styleTabs.call(QStringLiteral("Add"), 144);
    EXPECT_EQ(listed(tabsOf(paragraph(1))), (Stops{{72.f, 2}, {144.f, 0}}));
    EXPECT_EQ(vb::isTrue(doc.get(QStringLiteral("Saved"))), false);
}

TEST_F(TabStopsTest, TheLayoutTabReachesTheStopByItsAlignment) {
    // Left: the text after the tab starts at the stop; right: it ends there;
    // centred: its middle is there; decimal: its decimal sign is there.
    open(QStringLiteral("p font.name=\"Courier New\" font.size=10 tabStops=100 | A{tab}1234\n"
                        "p font.name=\"Courier New\" font.size=10 tabStops=100:2 | A{tab}1234\n"
                        "p font.name=\"Courier New\" font.size=10 tabStops=100:1 | A{tab}1234\n"
                        "p font.name=\"Courier New\" font.size=10 tabStops=100:3 | A{tab}12.34\n"
                        "p font.name=\"Courier New\" font.size=10 leftIndent=40 tabStops=100 | A{tab}1234\n"
                        "p font.name=\"Courier New\" font.size=10 | A{tab}1234\n"));
    // The layout object itself is read, not through automation, to get x positions.
    const word::Layout& layout = automation::as<word::Document>(doc)->content.layout();
    // Courier New is 0.6 of its size wide: 6 points a character at 10 points.
    auto xAfterTab = [&](int paragraph) {
        const Variant r = doc.call(QStringLiteral("Paragraphs"), paragraph).get(QStringLiteral("Range"));
        return layout.xOf(number(r.get(QStringLiteral("Start"))) + 2);
    };
    // Left stop: the text starts at 100.
    EXPECT_NEAR(xAfterTab(1), 100, 0.01);
    // Right stop (alignment 2): "1234" is 4 × 6 = 24 points wide, so it starts at 76 and ends at
    // 100.
    EXPECT_NEAR(xAfterTab(2), 100 - 24, 0.01);
    // Centred stop (alignment 1): half of 24 is 12, so the text starts at 88 with its middle at
    // 100.
    EXPECT_NEAR(xAfterTab(3), 100 - 12, 0.01);
    // Decimal stop (alignment 3): "12.34" has two characters before the point, 2 × 6 = 12, so the
    // "." lands at 100.
    EXPECT_NEAR(xAfterTab(4), 100 - 12, 0.01);
    EXPECT_NEAR(xAfterTab(5), 100, 0.01) << "a stop is measured from the margin, not the indent";
    // With no stops, "A" ends at 6 and the next multiple of 36 is 36.
    EXPECT_NEAR(xAfterTab(6), 36, 0.01) << "without stops the next 36 points";
}

// The page drawing puts the text after a tab where the layout put it, and
// a decimal stop aligns the decimal point of the machine's regional
// settings ("."; a comma groups thousands): "1,234.50" has its "." at the
// stop, a number without a point ends there.
TEST_F(TabStopsTest, TheTextAfterATabIsDrawnWhereTheLayoutPutIt) {
    // One paragraph per case. before is how many characters of the text after the tab are expected
    // to sit left of the stop at 200.
    struct Case {
        const char* stops;
        const char* text;
        double before;  // characters of the text after the tab before the stop
    };
    // Decimal cases: "1,234.50" has 5 characters before its ".", "1.234,50" has 1, and "12,5" and
    // "7" have no "." so all 4 and 1 of their characters end at the stop. The right stop puts all
    // 8 before it, the centred stop half (4) and the left stop none. "200:3:1" adds a leader to a
    // decimal stop.
    const Case cases[] = {
        {"200:3", "1,234.50", 5}, {"200:3", "1.234,50", 1}, {"200:3", "12,5", 4},   {"200:3", "7", 1},
        {"200:2", "1,234.50", 8}, {"200:1", "1,234.50", 4}, {"200", "1,234.50", 0},  {"200:3:1", "1,234.50", 5},
    };
    QString text;
    for (const Case& c : cases)
        text += QStringLiteral("p font.name=\"Courier New\" font.size=10 tabStops=%1 | Total{tab}%2\n").arg(QString::fromLatin1(c.stops), QString::fromLatin1(c.text));
    // Case i becomes paragraph i + 1 and, being one line each, line i of the page.
    open(text);
    const auto& document = *automation::as<word::Document>(doc);
    const word::Layout& layout = document.content.layout();
    const word::PageDrawing drawing = word::drawDocument(document, {});
    // Every case must fit on one page, because page.lines.at(i) below assumes line i is case i.
    ASSERT_EQ(drawing.pages.size(), 1u);
    const word::DrawnPage& page = drawing.pages.front();
    // Courier New is 1229/2048 of its size wide: 6 points a character at 10 points.
    const double character = 10 * 1229.0 / 2048;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.stops) + " " + c.text);
        // The range start plus 6 skips "Total" (5 characters) and the tab.
        const int after = number(paragraph(int(i) + 1).get(QStringLiteral("Range")).get(QStringLiteral("Start"))) + 6;  // "Total" and the tab
        // For example, "1,234.50" at a decimal stop: 200 − 5 × 6.0009765625 ≈ 169.995.
        EXPECT_NEAR(layout.xOf(after), 200 - c.before * character, 0.01) << "the layout";
        const word::ShownLine& line = page.lines.at(i);
        // The piece that starts at the first character after the tab, if the drawing split the
        // line there.
        const auto piece = std::find_if(line.pieces.begin(), line.pieces.end(), [&](const word::PlacedPiece& p) { return p.from == after; });
        ASSERT_NE(piece, line.pieces.end());
        // The layout's x is measured from the text area, while the drawing is in page coordinates,
        // so the text area's left is added.
        EXPECT_NEAR(piece->x, page.textArea.left() + layout.xOf(after), 0.01) << "drawn where the layout put it";
        // strlen counts characters here because every case text is ASCII.
        EXPECT_NEAR(piece->width, std::strlen(c.text) * character, 0.01);
        // piece->item indexes page.items, and that item must be text for its baseline to be
        // checked.
        const auto* drawn = std::get_if<word::DrawnText>(&page.items.at(std::size_t(piece->item)));
        ASSERT_NE(drawn, nullptr);
        EXPECT_NEAR(drawn->baseline.x(), piece->x, 0.01);
        EXPECT_EQ(drawn->scaleX, 1) << "never narrowed";
    }
    // The dotted leader runs from the text before the tab to the text after it.
    std::vector<QLineF> leaders;
    // Only the "200:3:1" case has a leader, so exactly one dotted rule is expected.
    for (const word::DrawnItem& item : page.items)
        if (const auto* rule = std::get_if<word::DrawnRule>(&item); rule && rule->style == Qt::DotLine) leaders.push_back(rule->line);
    ASSERT_EQ(leaders.size(), 1u);
    // The leader starts 1 point after "Total" (5 characters). It ends 1 point before "1,234.50",
    // which starts at 200 − 5 characters.
    EXPECT_NEAR(leaders.front().x1(), page.textArea.left() + 5 * character + 1, 0.01);
    EXPECT_NEAR(leaders.front().x2(), page.textArea.left() + 200 - 5 * character - 1, 0.01);
}

TEST(TabStopEncoding, ReadsAndWritesTheTextForm) {
    // The input is out of order and has a space after a comma; decoding accepts the space and
    // sorts by position, so 36 comes first and 200, with alignment 2, comes last.
    const word::TabStopList tabs = word::decodeTabs(QStringLiteral("200:2,36, 120.5:3:1"));
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].position, 36);
    EXPECT_EQ(tabs[2].alignment, 2);
    // Encoding always writes position, alignment and leader, filling in 0 where the input left
    // them out.
    EXPECT_EQ(word::encodeTabs(tabs), QStringLiteral("36:0:0,120.5:3:1,200:2:0"));
    // A non-number, alignment 7, leader 8, position 2000, a negative position and a fourth field
    // are each refused with invalid_argument.
    for (const char* bad : {"x", "36:7", "36:0:8", "2000", "-1", "1:2:3:4"})
        EXPECT_THROW(word::decodeTabs(QString::fromLatin1(bad)), std::invalid_argument) << bad;
}

}  // namespace
