// The frozen layout model: lines wrap at words, breaks and sections start
// pages, table rows stay whole, and the object model's line and page reads
// come from it.
#include "WordFixture.h"
#include "platform/word/Layout.h"
#include "platform/word/TextDocument.h"

#include <QRegularExpression>

using namespace word_test;

namespace {

word::TextDocument& contentOf(const Variant& app) {
    return automation::as<word::Document>(app.get(QStringLiteral("ActiveDocument")))->content;
}

class LayoutTest : public WordTest {};

TEST_F(LayoutTest, LinesWrapAtWordsWithinTheTextWidth) {
    // 30 words of 9 letters and a blank in Courier New 11, whose characters
    // are all 1229/2048 of the size wide (6.6 points): the A4 text width with
    // 3 cm margins, 425.2 points, holds six (396.1), not a seventh's letters.
    QString words;
    for (int i = 0; i < 30; ++i) words += QStringLiteral("palabrota ");
    Variant app = withText(QStringLiteral("p font.name=\"Courier New\" | ") + words.trimmed() + QStringLiteral("\np | Corto\n"));
    const word::Layout& layout = contentOf(app).layout();
    ASSERT_EQ(layout.lines.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layout.lines[i].start, i * 60) << "six words a line";
        EXPECT_EQ(layout.lines[i].end, (i + 1) * 60);
    }
    EXPECT_EQ(layout.pageCount, 1);
    // Word's line reads: line 2 starts at 60; its first character is in column 1.
    Variant sel = app.get(QStringLiteral("Selection"));
    sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 3), arg(QStringLiteral("Which"), 1), arg(QStringLiteral("Count"), 2));
    EXPECT_EQ(number(sel.get(QStringLiteral("Start"))), 60);
    EXPECT_EQ(number(sel.call(QStringLiteral("Information"), 10)), 2);
    EXPECT_EQ(number(sel.call(QStringLiteral("Information"), 9)), 1);
    sel.call(QStringLiteral("EndKey"), arg(QStringLiteral("Unit"), 5), arg(QStringLiteral("Extend"), 1));
    EXPECT_EQ(number(sel.get(QStringLiteral("Words")).get(QStringLiteral("Count"))), 6);
    // A narrower page wraps more.
    app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("PageSetup")).put(QStringLiteral("RightMargin"), 200);
    EXPECT_GT(contentOf(app).layout().lines.size(), 6u);
}

TEST_F(LayoutTest, APunctuationMarkStaysWithTheWordBeforeIt) {
    // Six words of 10 characters in Courier New 11 (396.1 points), then one
    // of 4 letters (26.4) that still fits the 425.2 points of the line, but
    // not with the comma after it (6.6): the word goes down with its comma.
    QString words;
    for (int i = 0; i < 6; ++i) words += QStringLiteral("palabrota ");
    const QString courier = QStringLiteral("p font.name=\"Courier New\" | ");
    Variant app = withText(courier + words + QStringLiteral("abcd, y un final\n"));
    const word::Layout& layout = contentOf(app).layout();
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[1].start, 60);
    // Without the comma it stays.
    Variant plain = withText(courier + words + QStringLiteral("abcd y un final\n"));
    ASSERT_EQ(contentOf(plain).layout().lines.size(), 2u);
    EXPECT_EQ(contentOf(plain).layout().lines[1].start, 65);
    // A line may break after a hyphen: "ab-" (19.8 points) still fits after
    // the six words, "cdefgh" no longer does.
    Variant hyphen = withText(courier + words + QStringLiteral("ab-cdefgh fin\n"));
    ASSERT_EQ(contentOf(hyphen).layout().lines.size(), 2u);
    EXPECT_EQ(contentOf(hyphen).layout().lines[1].start, 63);
}

// A document's font is laid in the face made to its widths: a character is
// as wide as the desktop font's own advance width (in 2048ths of the size),
// and a blank too.
TEST_F(LayoutTest, ACharacterIsAsWideAsItsFontMakesIt) {
    struct Case {
        const char* font;
        const char* character;
        double units;  // advance width in 2048ths of the size
    };
    const Case cases[] = {
        {"Arial", "a", 1139},          {"Arial", " ", 569},  {"Arial", "W", 1933},
        {"Times New Roman", "a", 909}, {"Times New Roman", " ", 512},
        {"Courier New", "a", 1229},    {"Courier New", " ", 1229},
        {"Calibri", "a", 981},         {"Calibri", " ", 463},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " '" + c.character + "'");
        Variant app = withText(QStringLiteral("p font.name=\"%1\" font.size=20 | x%2y\n").arg(QString::fromLatin1(c.font), QString(10, QLatin1Char(c.character[0]))));
        const word::Layout& layout = contentOf(app).layout();
        // Ten of them from position 1 to 11, at 20 points.
        EXPECT_NEAR(layout.xOf(11) - layout.xOf(1), 10 * 20 * c.units / 2048, 0.05);
        app.call(QStringLiteral("Quit"));
    }
}

// A heading kept with the next paragraph, lines kept together, and widow
// and orphan control: where each paragraph of a page's foot goes.
TEST_F(LayoutTest, KeepRulesMoveLinesToTheNextPage) {
    // Lines of 14.4 points on a page of 700.2: `filler` of them come first,
    // then the paragraph looked at, then a paragraph of six lines.
    const QString line = QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=12 font.name=\"Courier New\"");
    const QString sixLines = QString(6 * 60, QLatin1Char('x')).replace(QRegularExpression(QStringLiteral("x{9}x")), QStringLiteral("xxxxxxxxx "));
    struct Case {
        const char* name;
        int filler;
        QString looked;                // the options and text of the paragraph looked at
        std::vector<int> pagesOfLines; // the page of each of its lines
        int nextStarts;                // the page where the paragraph after it starts
    };
    const QString fourLines = QString(4 * 60, QLatin1Char('y')).replace(QRegularExpression(QStringLiteral("y{9}y")), QStringLiteral("yyyyyyyyy "));
    const QString threeLines = fourLines.left(3 * 60).trimmed();
    const QString fiveLines = sixLines.left(5 * 60).trimmed();
    const Case cases[] = {
        // Room for the heading, not for it and the first lines after it.
        {"heading kept with its text", 47, QStringLiteral(" style=\"Título 1\" spaceBefore=0 | Los bandos"), {2}, 2},
        {"heading without keep", 47, QStringLiteral(" style=\"Título 1\" spaceBefore=0 keepWithNext=false | Los bandos"), {1}, 2},
        {"heading with room for two lines after it", 45, QStringLiteral(" style=\"Título 1\" spaceBefore=0 | Los bandos"), {1}, 1},
        // Room for two of four lines kept together.
        {"lines kept together", 46, QStringLiteral(" keepTogether=true | ") + fourLines, {2, 2, 2, 2}, 2},
        {"lines not kept together", 46, QStringLiteral(" widowControl=false | ") + fourLines, {1, 1, 2, 2}, 2},
        // Room for one line: not the first alone (an orphan).
        {"orphan", 47, QStringLiteral(" | ") + fourLines, {2, 2, 2, 2}, 2},
        {"orphan allowed", 47, QStringLiteral(" widowControl=false | ") + fourLines, {1, 2, 2, 2}, 2},
        // Room for two of three lines: not the last alone (a widow), nor the first.
        {"widow of three lines", 46, QStringLiteral(" | ") + threeLines, {2, 2, 2}, 2},
        // Room for four of five: three stay, two go.
        {"widow of five lines", 44, QStringLiteral(" | ") + fiveLines, {1, 1, 1, 2, 2}, 2},
        {"widow allowed", 44, QStringLiteral(" widowControl=false | ") + fiveLines, {1, 1, 1, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        for (int i = 0; i < c.filler; ++i) text += line + QStringLiteral(" | Línea %1\n").arg(i + 1);
        text += line + c.looked + QStringLiteral("\n") + line + QStringLiteral(" | ") + sixLines.trimmed() + QStringLiteral("\n");
        Variant app = withText(text);
        const word::TextDocument& content = contentOf(app);
        const word::Layout& layout = content.layout();
        const Variant paragraphs = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Paragraphs"));
        const int start = number(paragraphs.call(QStringLiteral("Item"), c.filler + 1).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
        const int next = number(paragraphs.call(QStringLiteral("Item"), c.filler + 2).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
        std::vector<int> pages;
        for (int l = layout.lineAt(start); l < int(layout.lines.size()) && layout.lines[l].start < next; ++l) pages.push_back(layout.lines[l].page);
        EXPECT_EQ(pages, c.pagesOfLines);
        EXPECT_EQ(layout.pageOf(next), c.nextStarts);
        app.call(QStringLiteral("Quit"));
    }
}

// What the rules keep together moves to the next page while it fits one,
// and yields where it cannot: then it starts where the flow is.
TEST_F(LayoutTest, KeepRulesYieldWhereWhatTheyKeepCannotFitAPage) {
    // Lines of 14.4 points, 48 to a page of 700.2; six Courier New words of
    // 10 characters to a line.
    const QString line = QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=12 font.name=\"Courier New\"");
    QString words;
    for (int i = 0; i < 60 * 6; ++i) words += QStringLiteral("abcdefghi ");
    auto filler = [&](int n) {
        QString t;
        for (int i = 0; i < n; ++i) t += line + QStringLiteral(" | Línea %1\n").arg(i + 1);
        return t;
    };
    auto headings = [&](int n) {
        QString t;
        for (int i = 0; i < n; ++i) t += line + QStringLiteral(" keepWithNext=true | Encabezado %1\n").arg(i + 1);
        return t + line + QStringLiteral(" | ") + words.left(4 * 60).trimmed() + QStringLiteral("\n");
    };
    struct Case {
        const char* name;
        QString text;
        int page;    // where the paragraph looked at (after the filler) starts
        double top;  // and how far down
    };
    const Case cases[] = {
        // 60 lines kept together cannot fit a page: they start below the ten lines.
        {"lines kept together, taller than a page", filler(10) + line + QStringLiteral(" keepTogether=true | ") + words.trimmed() + QStringLiteral("\n"), 1, 144},
        // Three headings kept with the next ones and two lines of the text
        // (72 points) do not fit below 44 lines (633.6): they go together.
        {"a run of headings that fits a page", filler(44) + headings(3), 2, 0},
        {"a run of headings that fits where it is", filler(40) + headings(3), 1, 576},
        // Fifty headings kept with the next ones cannot fit a page.
        {"a run of headings taller than a page", filler(10) + headings(50), 1, 144},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variant app = withText(c.text);
        const word::TextDocument& content = contentOf(app);
        const word::Layout& layout = content.layout();
        // The first paragraph after the filler.
        int after = 0;
        for (const word::LineBox& l : layout.lines)
            if (content.main()->text().mid(l.start, 5) == QStringLiteral("Encab") || content.main()->text().mid(l.start, 5) == QStringLiteral("abcde")) {
                after = l.start;
                break;
            }
        const word::LineBox& first = layout.lines[layout.lineAt(after)];
        EXPECT_EQ(first.page, c.page);
        EXPECT_NEAR(first.top, c.top, 0.01);
        app.call(QStringLiteral("Quit"));
    }
    // The tall paragraph goes on where page 1 ends: 38 of its lines there.
    Variant app = withText(filler(10) + line + QStringLiteral(" keepTogether=true | ") + words.trimmed() + QStringLiteral("\n"));
    const word::Layout& layout = contentOf(app).layout();
    ASSERT_EQ(layout.lines.size(), 70u);
    EXPECT_EQ(layout.lines[10 + 37].page, 1);
    EXPECT_EQ(layout.lines[10 + 38].page, 2);
    EXPECT_EQ(layout.lines[10 + 38].top, 0);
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
