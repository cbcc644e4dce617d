// The frozen layout model: lines wrap at words, breaks and sections start
// pages, table rows stay whole, and the object model's line and page reads
// come from it.
#include "WordFixture.h"
#include "platform/word/Layout.h"
#include "platform/word/TextDocument.h"

using namespace word_test;

namespace {

word::TextDocument& contentOf(const Variant& app) {
    return automation::as<word::Document>(app.get(QStringLiteral("ActiveDocument")))->content;
}

class LayoutTest : public WordTest {};

TEST_F(LayoutTest, LinesWrapAtWordsWithinTheTextWidth) {
    // 30 words of 9 letters: Calibri 11 is 5.39 points a letter; the A4 text
    // width with 3 cm margins is 425.2 points.
    QString words;
    for (int i = 0; i < 30; ++i) words += QStringLiteral("palabrota ");
    Variant app = withText(QStringLiteral("p | ") + words.trimmed() + QStringLiteral("\np | Corto\n"));
    const word::Layout& layout = contentOf(app).layout();
    ASSERT_EQ(layout.lines.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.lines[i].start, i * 80) << "eight words a line";
        EXPECT_EQ(layout.lines[i].end, (i + 1) * 80);
    }
    EXPECT_EQ(layout.lines[3].end, 300) << "the last six words and the mark";
    EXPECT_EQ(layout.pageCount, 1);
    // Word's line reads: line 2 starts at 80; its first character is in column 1.
    Variant sel = app.get(QStringLiteral("Selection"));
    sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 3), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Count"), 2));
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), 80);
    EXPECT_EQ(number(sel.call(QStringLiteral("Information"), 10)), 2);
    EXPECT_EQ(number(sel.call(QStringLiteral("Information"), 9)), 1);
    sel.call(QStringLiteral("EndKey"), arg(QStringLiteral("Unit"), 5), arg(QStringLiteral("Extend"), 1));
    EXPECT_EQ(number(sel.get(QStringLiteral("Words")).get(QStringLiteral("Count"))), 8);
    // A narrower page wraps more.
    app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("PageSetup")).put(QStringLiteral("RightMargin"), 200);
    EXPECT_GT(contentOf(app).layout().lines.size(), 5u);
}

TEST_F(LayoutTest, APunctuationMarkStaysWithTheWordBeforeIt) {
    // Seven words of 10 characters (361.2 points), then one of 11 letters
    // (59.3) that still fits the 425.2 points of the line, but not with the
    // comma after it (5.4): the word goes down with its comma.
    QString words;
    for (int i = 0; i < 7; ++i) words += QStringLiteral("palabrota ");
    Variant app = withText(QStringLiteral("p | ") + words + QStringLiteral("palabrotass, y un final\n"));
    const word::Layout& layout = contentOf(app).layout();
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[1].start, 70);
    // A line may break after a hyphen: "abcdefgh-" (48.5 points) still fits
    // after the seven words, "ijklmnop" no longer does.
    Variant hyphen = withText(QStringLiteral("p | ") + words + QStringLiteral("abcdefgh-ijklmnop fin\n"));
    ASSERT_EQ(contentOf(hyphen).layout().lines.size(), 2u);
    EXPECT_EQ(contentOf(hyphen).layout().lines[1].start, 79);
}

TEST_F(LayoutTest, PagesFromBreaksSectionsAndFullPages) {
    QString text;
    // 60 single-spaced 12-point lines (14.4 points each) fill a page of 700.2 points and go on.
    for (int i = 0; i < 60; ++i) text += QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=12 | Línea %1\n").arg(i + 1);
    text += QStringLiteral("p | Tras la página{page}\np | Página nueva\nsection start=0\np | Sección continua\nsection start=2\np | Sección en página nueva\n");
    Variant app = withText(text);
    const word::Layout& layout = contentOf(app).layout();
    EXPECT_EQ(layout.lines[47].page, 1);
    EXPECT_EQ(layout.lines[48].page, 2) << "48 lines of 14.4 points fit in 700.2";
    EXPECT_EQ(layout.pageCount, 4);
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    EXPECT_EQ(number(doc.get(QStringLiteral("BuiltInDocumentProperties")).call(QStringLiteral("Item"), 14).get(QStringLiteral("Value"))), 4);
    EXPECT_EQ(number(doc.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("Pages")).get(QStringLiteral("Count"))), 4);
    Variant sections = doc.get(QStringLiteral("Sections"));
    EXPECT_EQ(number(sections.call(QStringLiteral("Item"), 2).get(QStringLiteral("Range")).call(QStringLiteral("Information"), 3)), 3) << "continuous";
    EXPECT_EQ(number(sections.call(QStringLiteral("Item"), 3).get(QStringLiteral("Range")).call(QStringLiteral("Information"), 3)), 4);
    EXPECT_EQ(number(sections.call(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).call(QStringLiteral("Information"), 4)), 4);
}

TEST_F(LayoutTest, ATableRowIsNeverSplit) {
    QString text;
    for (int i = 0; i < 46; ++i) text += QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=12 | Línea\n");
    text += QStringLiteral("table spaceAfter=0 lineSpacingRule=0 font.size=12\n| uno{p}dos{p}tres | a\n| b | c\nend\n");
    Variant app = withText(text);
    const word::TextDocument& c = contentOf(app);
    const word::Layout& layout = c.layout();
    const auto grid = c.grid(c.tables.front());
    // 46 lines take 662.4 points; the three-line row (43.2) no longer fits.
    EXPECT_EQ(layout.pageOf(grid.rows[0].cells[0].first), 2);
    EXPECT_EQ(layout.pageOf(grid.rows[0].cells[1].first), 2);
    EXPECT_EQ(layout.pageOf(grid.rows[1].cells[0].first), 2);
    EXPECT_EQ(layout.lines[layout.lineAt(grid.rows[0].cells[1].first)].top, layout.lines[layout.lineAt(grid.rows[0].cells[0].first)].top)
        << "cells of a row side by side";
}

TEST_F(LayoutTest, AContinuousSectionsColumnsStartBelowTheTextBeforeItAndAreBalancedAtItsEnd) {
    // Ten 12-point lines (144 points), then a two-column section of 100
    // short lines, then one column again.
    QString text;
    for (int i = 0; i < 10; ++i) text += QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=12 | Arriba %1\n").arg(i + 1);
    text += QStringLiteral("section start=0 columns=2\n");
    for (int i = 0; i < 100; ++i) text += QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=12 | Columna %1\n").arg(i + 1);
    text += QStringLiteral("section start=0 columns=1\np spaceAfter=0 lineSpacingRule=0 font.size=12 | Abajo\n");
    Variant app = withText(text);
    const word::TextDocument& c = contentOf(app);
    const word::Layout& layout = c.layout();
    auto lineOf = [&](const QString& piece) {
        const int at = int(c.main()->text().indexOf(piece + QChar(13)));
        return layout.lines[layout.lineAt(at)];
    };
    // Column 1 of page 1 holds 38 lines below the first section (144 + 38 x
    // 14.4 = 691.2); column 2 starts at the same height, not at the top.
    EXPECT_NEAR(lineOf(QStringLiteral("Columna 1")).top, 144, 0.01);
    EXPECT_EQ(lineOf(QStringLiteral("Columna 38")).column, 1);
    EXPECT_EQ(lineOf(QStringLiteral("Columna 39")).column, 2);
    EXPECT_EQ(lineOf(QStringLiteral("Columna 39")).page, 1);
    EXPECT_NEAR(lineOf(QStringLiteral("Columna 39")).top, 144, 0.01);
    // 76 lines on page 1; the 24 left go to page 2.
    EXPECT_EQ(lineOf(QStringLiteral("Columna 77")).page, 2);
    EXPECT_EQ(lineOf(QStringLiteral("Columna 77")).top, 0);
    // There the columns are balanced, 12 lines each, and the next section
    // goes on below them.
    EXPECT_EQ(lineOf(QStringLiteral("Columna 88")).column, 1);
    EXPECT_EQ(lineOf(QStringLiteral("Columna 89")).column, 2);
    EXPECT_EQ(lineOf(QStringLiteral("Columna 89")).top, 0);
    EXPECT_EQ(lineOf(QStringLiteral("Abajo")).page, 2);
    EXPECT_NEAR(lineOf(QStringLiteral("Abajo")).top, 12 * 14.4, 0.01);
    EXPECT_EQ(lineOf(QStringLiteral("Abajo")).column, 1);
    // Page 1 is not balanced: the section goes on past it.
    EXPECT_EQ(lineOf(QStringLiteral("Columna 76")).column, 2);
}

TEST_F(LayoutTest, ASectionBegunLowOnAPageMovesOnWhenItsFirstLineDoesNotFit) {
    // 48 lines of 14.4 points take 691.2 of the page's 700.2: a continuous
    // section's 24-point first line goes to page 2, in both column layouts.
    for (const int columns : {1, 2}) {
        QString text;
        for (int i = 0; i < 48; ++i) text += QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=12 | Línea %1\n").arg(i + 1);
        text += QStringLiteral("section start=0 columns=%1\np spaceAfter=0 lineSpacingRule=0 font.size=20 | Abajo\n").arg(columns);
        Variant app = withText(text);
        const word::TextDocument& c = contentOf(app);
        const word::Layout& layout = c.layout();
        const auto& last = layout.lines[layout.lineAt(int(c.main()->text().indexOf(QStringLiteral("Abajo"))))];
        EXPECT_EQ(last.page, 2) << columns;
        EXPECT_EQ(last.top, 0) << columns;
    }
}

TEST_F(LayoutTest, AContinuousSectionOnOtherPaperStartsANewPage) {
    Variant app = withText(QStringLiteral("p | Uno\nsection start=0\np | Dos\nsection start=0\np | Tres\n"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    auto page = [&](int section) {
        return number(doc.call(QStringLiteral("Sections"), section).get(QStringLiteral("Range")).call(QStringLiteral("Information"), 3));
    };
    EXPECT_EQ(number(doc.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("Pages")).get(QStringLiteral("Count"))), 1);
    // Letter paper for the middle section only: it cannot share a page with
    // A4 pages before or after it.
    doc.call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup")).put(QStringLiteral("PaperSize"), 2);
    EXPECT_EQ(page(1), 1);
    EXPECT_EQ(page(2), 2);
    EXPECT_EQ(page(3), 3);
    // The same paper everywhere shares pages again; so does landscape, which
    // turns the page, only when every section turns.
    doc.get(QStringLiteral("PageSetup")).put(QStringLiteral("PaperSize"), 2);
    EXPECT_EQ(page(3), 1);
    doc.call(QStringLiteral("Sections"), 3).get(QStringLiteral("PageSetup")).put(QStringLiteral("Orientation"), 1);
    EXPECT_EQ(page(3), 2);
}

}  // namespace
