// Borders and shading: of paragraphs (6 borders) and of table cells (8) -
// a table, a row, a column, a cell and the selection in a table - by
// position or type, their values and mixed values, Enable, the outside and
// inside groups, shadow, the errors, saving and reopening, the text form
// and the window.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/word/Application.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/WordView.h"

using namespace word_test;

namespace {

class BordersTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    // Paragraph numbers start at 1: paragraph 1 is "Primer párrafo" and paragraph 2 is "Segundo
    // párrafo", as the later tests read them.
    static Variant paragraph(const Variant& app, int i) { return doc(app).call(QStringLiteral("Paragraphs"), i); }
    static Variant table(const Variant& app, int i = 1) { return doc(app).call(QStringLiteral("Tables"), i); }
    // k may be a position from 1 to Count or a negative border type. Both go through Item, so
    // position 2 and type -2 reach the same border.
    static Variant border(const Variant& borders, int k) { return borders.call(QStringLiteral("Item"), k); }
    // Returns the member through number, so a Visible that is on comes back as -1, not 1.
    static int value(const Variant& borders, int k, const char* member) { return number(border(borders, k).get(QString::fromLatin1(member))); }
};

// Two paragraphs, a 3x3 table and a closing paragraph. Cells are addressed as Cell(row, column),
// both from 1.
const char* const kText = "p | Primer párrafo\n"
                          "p | Segundo párrafo\n"
                          "table\n"
                          "| A1 | B1 | C1\n"
                          "| A2 | B2 | C2\n"
                          "| A3 | B3 | C3\n"
                          "end\n"
                          "p | Final\n";

// Checks that a paragraph's six borders have no line by default, that positions and negative types
// reach the same border, and how setting a width, colour or visibility changes the line style.
TEST_F(BordersTest, AParagraphHasSixBordersByPositionOrType) {
    Variant app = withText(QString::fromUtf8(kText));
    Variant borders = paragraph(app, 1).get(QStringLiteral("Borders"));
    EXPECT_EQ(number(borders.get(QStringLiteral("Count"))), 6);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(value(borders, k, "Visible"), 0) << k;
        EXPECT_EQ(value(borders, k, "LineStyle"), 0) << k;
        EXPECT_EQ(value(borders, k, "LineWidth"), 4) << "Word's default width while there is no line";
        // The colour number is read even while the border has no line.
        EXPECT_EQ(value(borders, k, "Color"), -16777216);
    }
    // Positions past Count, negative numbers and zero all give the same error. Type -7 is accepted
    // only by the eight table borders.
    EXPECT_EQ(errorOf([&] { borders.call(QStringLiteral("Item"), 7); }), 5941);
    EXPECT_EQ(errorOf([&] { borders.call(QStringLiteral("Item"), -7); }), 5941);
    EXPECT_EQ(errorOf([&] { borders.call(QStringLiteral("Item"), 0); }), 5941);
    // Position 2 and type -2 are the left border.
    border(borders, -2).put(QStringLiteral("LineWidth"), 24);
    EXPECT_EQ(value(borders, 2, "LineWidth"), 24);
    EXPECT_EQ(value(borders, 2, "LineStyle"), 1) << "a width given to a border without a line makes it single";
    EXPECT_EQ(value(borders, 2, "Visible"), -1);
    // Setting only the colour also turns on a single line. It is written through position 3 and
    // read back through type -3.
    border(borders, 3).put(QStringLiteral("Color"), 255);
    EXPECT_EQ(value(borders, -3, "LineStyle"), 1);
    EXPECT_EQ(value(borders, -3, "Color"), 255);
    border(borders, 3).put(QStringLiteral("Visible"), false);
    EXPECT_EQ(value(borders, 3, "LineStyle"), 0);
    EXPECT_EQ(value(borders, 3, "Color"), 255) << "the colour stays for when the line comes back";
    // Bad values are refused.
    EXPECT_EQ(errorOf([&] { border(borders, 1).put(QStringLiteral("LineWidth"), 5); }), 4608);
    EXPECT_EQ(errorOf([&] { border(borders, 1).put(QStringLiteral("LineStyle"), 40); }), 4608);
    // The second paragraph is untouched.
    EXPECT_EQ(value(paragraph(app, 2).get(QStringLiteral("Borders")), 2, "Visible"), 0);
}

// Tests the Borders of a range that covers two paragraphs: the outside and inside groups, Enable,
// Shadow and how values that differ are reported.
TEST_F(BordersTest, OutsideInsideEnableAndShadowOfParagraphs) {
    Variant app = withText(QString::fromUtf8(kText));
    // "Primer párrafo" plus its mark is 15 characters, so the range from 0 to 20 ends inside
    // paragraph 2 and its Borders cover both paragraphs.
    Variant both = doc(app).call(QStringLiteral("Range"), 0, 20).get(QStringLiteral("Borders"));
    EXPECT_EQ(number(both.get(QStringLiteral("Enable"))), 0);
    // The outside group sets positions 1 to 4 on both paragraphs at once.
    both.put(QStringLiteral("OutsideLineStyle"), 1);
    both.put(QStringLiteral("OutsideLineWidth"), 48);
    both.put(QStringLiteral("OutsideColor"), 65535);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(value(both, k, "LineWidth"), 48) << k;
    EXPECT_EQ(value(both, 5, "Visible"), 0) << "outside leaves the border between paragraphs";
    EXPECT_EQ(number(both.get(QStringLiteral("OutsideLineWidth"))), 48);
    // Enable reads -1 once any border has a line, and 0 when none has.
    EXPECT_EQ(number(both.get(QStringLiteral("Enable"))), -1);
    // The inside line is type -5, the line between the two paragraphs.
    both.put(QStringLiteral("InsideLineStyle"), 1);
    EXPECT_EQ(value(both, -5, "LineStyle"), 1);
    EXPECT_EQ(number(both.get(QStringLiteral("Shadow"))), 0);
    // The shadow is set on paragraph 1 only, so the range sees two different values.
    paragraph(app, 1).get(QStringLiteral("Borders")).put(QStringLiteral("Shadow"), true);
    EXPECT_EQ(number(both.get(QStringLiteral("Shadow"))), 9999999) << "one of two paragraphs has a shadow";
    // Mixed values over the two paragraphs.
    border(paragraph(app, 2).get(QStringLiteral("Borders")), 1).put(QStringLiteral("LineWidth"), 12);
    border(paragraph(app, 2).get(QStringLiteral("Borders")), 1).put(QStringLiteral("LineStyle"), 7);
    border(paragraph(app, 2).get(QStringLiteral("Borders")), 1).put(QStringLiteral("Color"), 0);
    EXPECT_EQ(value(both, 1, "LineWidth"), -1) << "a width that differs reads -1";
    // Style and colour report a mixed value as 9999999, while width reports it as -1.
    EXPECT_EQ(value(both, 1, "LineStyle"), 9999999);
    EXPECT_EQ(value(both, 1, "Color"), 9999999);
    // The outside width is mixed because one of its four sides is.
    EXPECT_EQ(number(both.get(QStringLiteral("OutsideLineWidth"))), -1);
    border(paragraph(app, 2).get(QStringLiteral("Borders")), 1).put(QStringLiteral("Visible"), false);
    EXPECT_EQ(value(both, 1, "Visible"), 9999999) << "visible on one paragraph only";
    EXPECT_EQ(number(both.get(QStringLiteral("Enable"))), 9999999);
    // Enable false clears every border. Enable true then gives width 4, style 1 on each border,
    // whatever values were there before.
    both.put(QStringLiteral("Enable"), false);
    EXPECT_EQ(number(both.get(QStringLiteral("Enable"))), 0);
    both.put(QStringLiteral("Enable"), true);
    EXPECT_EQ(value(both, 1, "LineWidth"), 4) << "Enable gives Word's default border";
    EXPECT_EQ(value(both, 1, "LineStyle"), 1);
    // ParagraphFormat and Paragraphs reach the same borders; a split paragraph keeps them.
    EXPECT_EQ(value(paragraph(app, 1).get(QStringLiteral("Format")).get(QStringLiteral("Borders")), 2, "LineStyle"), 1);
    // Inserts a paragraph mark at offset 6, just after "Primer". Paragraph 1 is split, and both
    // halves are checked for the top border.
    doc(app).call(QStringLiteral("Range"), 6, 6).call(QStringLiteral("InsertParagraphAfter"));
    EXPECT_EQ(value(paragraph(app, 1).get(QStringLiteral("Borders")), 1, "LineStyle"), 1);
    EXPECT_EQ(value(paragraph(app, 2).get(QStringLiteral("Borders")), 1, "LineStyle"), 1);
}

// Checks a table's eight borders and how the table, a row, a column, a cell and a selection share
// the same cell edges.
TEST_F(BordersTest, TableCellAndSelectionBordersAreCellEdges) {
    Variant app = withText(QString::fromUtf8(kText));
    Variant t = table(app);
    Variant borders = t.get(QStringLiteral("Borders"));
    EXPECT_EQ(number(borders.get(QStringLiteral("Count"))), 8);
    // An inserted table starts with a single line on all six edges of its grid. Diagonals -7 and 8
    // are off.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(value(borders, k, "LineStyle"), 1) << "an inserted table's grid, " << k;
    EXPECT_EQ(value(borders, -7, "LineStyle"), 0);
    EXPECT_EQ(value(borders, 8, "Visible"), 0);
    // Position 9 is past the eight table borders.
    EXPECT_EQ(errorOf([&] { borders.call(QStringLiteral("Item"), 9); }), 5941);
    // The table's inside vertical lines are its cells' edges.
    borders.put(QStringLiteral("InsideLineWidth"), 8);
    borders.put(QStringLiteral("InsideColor"), 49407);
    EXPECT_EQ(value(borders, -5, "LineWidth"), 8);
    EXPECT_EQ(value(borders, -6, "Color"), 49407);
    // Cell(2,2) is the centre of the 3x3 table, so each of its four edges is an inside line with
    // the width set above.
    Variant middle = t.call(QStringLiteral("Cell"), 2, 2).get(QStringLiteral("Borders"));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(value(middle, k, "LineWidth"), 8) << "the middle cell's edges are all inside ones";
    // The corner cell's top is the table's outside edge, which stays at width 4. Its right edge is
    // an inside line with width 8.
    Variant corner = t.call(QStringLiteral("Cell"), 1, 1).get(QStringLiteral("Borders"));
    EXPECT_EQ(value(corner, -1, "LineWidth"), 4);
    EXPECT_EQ(value(corner, -4, "LineWidth"), 8);
    // A cell's edge is its neighbour's too.
    border(middle, -4).put(QStringLiteral("LineStyle"), 7);
    EXPECT_EQ(value(t.call(QStringLiteral("Cell"), 2, 3).get(QStringLiteral("Borders")), -2, "LineStyle"), 7);
    // Only one vertical inside line changed style, so the style is mixed while the width is still
    // 8 on every line.
    EXPECT_EQ(value(borders, -6, "LineStyle"), 9999999) << "the inside vertical lines now differ";
    EXPECT_EQ(value(borders, -6, "LineWidth"), 8);
    // A row's bottom, a column's inside horizontal lines.
    Variant row = t.call(QStringLiteral("Rows"), 1);
    border(row.get(QStringLiteral("Borders")), -3).put(QStringLiteral("LineWidth"), 24);
    EXPECT_EQ(value(borders, -5, "LineWidth"), -1);
    EXPECT_EQ(value(t.call(QStringLiteral("Rows"), 2).get(QStringLiteral("Borders")), -1, "LineWidth"), 24);
    // Column 1 alone has no vertical line between its cells. Its horizontal lines mix row 1's
    // width of 24 with row 2's width of 8.
    Variant column = t.call(QStringLiteral("Columns"), 1).get(QStringLiteral("Borders"));
    EXPECT_EQ(value(column, -6, "Visible"), 0) << "one column has no inside vertical line";
    EXPECT_EQ(value(column, -5, "LineWidth"), -1);
    // The selection in a table reads its cells; a selection of text, its paragraphs.
    t.call(QStringLiteral("Select"));
    Variant selected = app.get(QStringLiteral("Selection")).get(QStringLiteral("Borders"));
    EXPECT_EQ(number(selected.get(QStringLiteral("Count"))), 8);
    EXPECT_EQ(value(selected, -5, "LineWidth"), -1);
    t.call(QStringLiteral("Cell"), 3, 3).call(QStringLiteral("Select"));
    EXPECT_EQ(value(app.get(QStringLiteral("Selection")).get(QStringLiteral("Borders")), 5, "Visible"), 0) << "one cell has no inside line";
    // Once the selection is plain text, it reports the six paragraph borders.
    paragraph(app, 1).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
    EXPECT_EQ(number(app.get(QStringLiteral("Selection")).get(QStringLiteral("Borders")).get(QStringLiteral("Count"))), 6);
    // Diagonals and the table's shadow.
    border(borders, -7).put(QStringLiteral("LineStyle"), 1);
    EXPECT_EQ(value(corner, -7, "LineStyle"), 1);
    EXPECT_EQ(number(borders.get(QStringLiteral("Shadow"))), 0);
    borders.put(QStringLiteral("Shadow"), true);
    EXPECT_EQ(number(t.get(QStringLiteral("Borders")).get(QStringLiteral("Shadow"))), -1);
    // Enable turns off positions 1 to 6 but not the diagonals, as the test checks below.
    borders.put(QStringLiteral("Enable"), false);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(value(borders, k, "Visible"), 0) << k;
    EXPECT_EQ(value(borders, -7, "LineStyle"), 1) << "Enable leaves the diagonals";
}

// Checks table, row, cell, selection and paragraph shading: how a value set on one owner reaches
// the others and when it reads as mixed.
TEST_F(BordersTest, ShadingOfTablesRowsCellsSelectionAndParagraphs) {
    Variant app = withText(QString::fromUtf8(kText));
    Variant t = table(app);
    auto color = [](const Variant& owner) {
        return number(owner.get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor")));
    };
    // With no shading, the colour reads the same number as a border's colour with no line.
    EXPECT_EQ(color(t), -16777216);
    // Shading set on the table reaches every cell, as Cell(3,2) shows.
    t.get(QStringLiteral("Shading")).put(QStringLiteral("BackgroundPatternColor"), 65535);
    EXPECT_EQ(color(t.call(QStringLiteral("Cell"), 3, 2)), 65535);
    // Row 1 gets its own colour, so the table's cells now differ and the table reads 9999999.
    t.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Shading")).put(QStringLiteral("BackgroundPatternColor"), -721371137);
    EXPECT_EQ(color(t.call(QStringLiteral("Rows"), 1)), -721371137) << "any colour number, a theme's too";
    EXPECT_EQ(color(t), 9999999);
    t.call(QStringLiteral("Cell"), 2, 1).call(QStringLiteral("Select"));
    EXPECT_EQ(color(app.get(QStringLiteral("Selection"))), 65535);
    // Writing through the selection changes only the selected cell. Its neighbour in the same row
    // keeps the table's colour.
    app.get(QStringLiteral("Selection")).get(QStringLiteral("Shading")).put(QStringLiteral("BackgroundPatternColor"), 255);
    EXPECT_EQ(color(t.call(QStringLiteral("Cell"), 2, 1)), 255);
    EXPECT_EQ(color(t.call(QStringLiteral("Cell"), 2, 2)), 65535);
    EXPECT_EQ(number(t.get(QStringLiteral("Shading")).get(QStringLiteral("Texture"))), 0);
    // Paragraph shading is separate from table shading, and it is set on paragraph 2 only.
    paragraph(app, 2).get(QStringLiteral("Shading")).put(QStringLiteral("BackgroundPatternColor"), 12632256);
    EXPECT_EQ(color(paragraph(app, 2)), 12632256);
    EXPECT_EQ(color(paragraph(app, 1)), -16777216);
}

// Checks that paragraph and table borders and shading come back the same after opening and after
// saving and reopening in each format, then that the window draws them.
TEST_F(BordersTest, BordersAndShadingSurviveSaveAndReopenAndTheWindowDrawsThem) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // In the text form, a border value is style,width,colour, as the checks below read back:
    // box=1,48,255 gives width 48 and colour 255.
    writeDoc(QStringLiteral("C:\\Docs\\b.docx"),
             QStringLiteral("p border.box=1,48,255 border.shadow=true shading=12632256 | Con marco\n"
                            "p | Sin marco\n"
                            "table border.all=1,8,49407 border.diagonalDown=1 shading=65535 shadow=true\n"
                            "row border.bottom=7,24 shading=255 | A | B\n"
                            "| C | D\n"
                            "end\n"));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\b.docx"));
    auto check = [&](const Variant& d) {
        Variant p1 = d.call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Borders"));
        EXPECT_EQ(value(p1, 4, "LineWidth"), 48);
        EXPECT_EQ(value(p1, 4, "Color"), 255);
        // The box covers only the outside, so the line between paragraphs stays off.
        EXPECT_EQ(value(p1, 5, "Visible"), 0);
        EXPECT_EQ(number(p1.get(QStringLiteral("Shadow"))), -1);
        EXPECT_EQ(number(d.call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor"))), 12632256);
        EXPECT_EQ(value(d.call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Borders")), 1, "Visible"), 0);
        Variant t = d.call(QStringLiteral("Tables"), 1);
        Variant b = t.get(QStringLiteral("Borders"));
        EXPECT_EQ(value(b, -2, "Color"), 49407);
        EXPECT_EQ(value(b, -6, "LineWidth"), 8);
        // With two rows, row 1's bottom is the only horizontal inside line, so the table reads its
        // style 7 without a mixed value.
        EXPECT_EQ(value(b, -5, "LineStyle"), 7) << "the first row's bottom is the one inside line";
        EXPECT_EQ(value(b, -7, "LineStyle"), 1);
        EXPECT_EQ(number(b.get(QStringLiteral("Shadow"))), -1);
        EXPECT_EQ(number(t.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor"))), 255);
        // Row 2 has no shading of its own, so it shows the table's colour.
        EXPECT_EQ(number(t.call(QStringLiteral("Rows"), 2).get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor"))), 65535);
    };
    check(doc(app));
    // The same check runs on each document reopened from every save format in kMainSaveFormats.
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant& back, const QString&) { check(back); });
    // The window: the paragraph in a frame with its border, the cells with their lines and fill.
    word::WordScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    // Making Word visible and flushing the screen produces the drawing of the pages that is
    // checked below.
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    const word::DrawnPage& page = drawingOf(*view).pages.front();
    // Finds a fill by its exact rectangle. It returns an invalid QColor when nothing matches.
    auto fillOf = [&](const QRectF& r) {
        for (const word::DrawnItem& item : page.items)
            if (const auto* f = std::get_if<word::DrawnFill>(&item); f && f->rect == r) return f->colour;
        return QColor();
    };
    // Finds a rule drawn exactly along the given line, or returns null.
    auto ruleAlong = [&](const QLineF& edge) -> const word::DrawnRule* {
        for (const word::DrawnItem& item : page.items)
            if (const auto* r = std::get_if<word::DrawnRule>(&item); r && r->line == edge) return r;
        return nullptr;
    };
    // Finds the paragraph's shading by its grey, which is the 12632256 given in the file. If more
    // than one fill matches, the last one wins.
    const word::DrawnFill* box = nullptr;
    for (const word::DrawnItem& item : page.items)
        if (const auto* f = std::get_if<word::DrawnFill>(&item); f && f->colour == QColor(192, 192, 192)) box = f;
    ASSERT_NE(box, nullptr) << "the paragraph's shading";
    // The box colour 255 is drawn as red, and width 48 is drawn as 6.0, a ratio of 8 that width 24
    // drawn as 3.0 also shows.
    const word::DrawnRule* right = ruleAlong(QLineF(box->rect.topRight(), box->rect.bottomRight()));
    ASSERT_NE(right, nullptr) << "the frame's right border";
    EXPECT_DOUBLE_EQ(right->width, 6.0);
    EXPECT_EQ(right->colour, QColor(255, 0, 0));
    // Rows and cells of the drawn page count from 0, unlike Cell(row, column) above.
    auto cellRect = [&](int row, int cell) {
        for (const word::DrawnCell& c : page.cells)
            if (c.row == row && c.cell == cell) return c.rect;
        return QRectF();
    };
    const QRectF first = cellRect(0, 0);
    ASSERT_FALSE(first.isEmpty());
    // Row 1's own shading, 255, fills its first cell.
    EXPECT_EQ(fillOf(first), QColor(255, 0, 0));
    const word::DrawnRule* bottom = ruleAlong(QLineF(first.bottomLeft(), first.bottomRight()));
    ASSERT_NE(bottom, nullptr);
    EXPECT_DOUBLE_EQ(bottom->width, 3.0);
    const word::DrawnRule* left = ruleAlong(QLineF(first.topLeft(), first.bottomLeft()));
    ASSERT_NE(left, nullptr);
    // The left edge of the first cell is the table's outside edge, drawn in the colour 49407 from
    // border.all.
    EXPECT_EQ(left->colour, QColor(255, 192, 0));
    // Row 2 has no fill of its own and shows the table's 65535 as yellow.
    EXPECT_EQ(fillOf(cellRect(1, 1)), QColor(255, 255, 0));
}

// Checks that each bad border or row setting in the text form stops the build with a message
// naming the line and the setting.
TEST(BordersText, TheTextFormNamesABorderFault) {
    for (const auto& [source, message] : std::vector<std::pair<const char*, const char*>>{
             {"p border.arriba=1 | x\n", "line 1: unknown border 'arriba'"},
             {"p border.all=1 | x\n", "line 1: unknown border 'all'"},
             {"p borders=3 | x\n", "line 1: a paragraph's borders are given as border.<name>="},
             {"table\nrow alto=3 | a\nend\n", "line 2: unknown row setting 'alto=3'"}}) {
        try {
            word::buildDocumentFromText(QString::fromUtf8(source));
            // Reached only if the build did not throw.
            ADD_FAILURE() << "no fault for: " << source;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string(message));
        }
    }
}

}  // namespace
