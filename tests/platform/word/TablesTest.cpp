// The structure and format of tables: the rows, columns and cells of the
// selection, heights and height rules, widths and preferred widths (with
// the behaviours of Tables.Add), merging and splitting cells, Rows.Add,
// deleting rows, sorting by text, numbers and dates, converting to text;
// saving and reopening, the text form and the window.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/word/Application.h"
#include "platform/word/WordView.h"

using namespace word_test;

namespace {

// Fixture of static helpers that reach the active document, its tables and the selection from an
// application Variant.
class TablesTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    // Tables are numbered from 1, and the first is the default.
    static Variant table(const Variant& app, int i = 1) { return doc(app).call(QStringLiteral("Tables"), i); }
    static Variant selection(const Variant& app) { return app.get(QStringLiteral("Selection")); }
    // A cell's range text ends with a paragraph mark and the end-of-cell mark ("¶¤" when shown),
    // and chop(2) drops both. Paragraph marks inside a merged cell remain, as in
    // "Beto\r4\r17/11/2009".
    static QString cellText(const Variant& t, int r, int c) {
        QString s = text(t.call(QStringLiteral("Cell"), r, c).get(QStringLiteral("Range")).get(QStringLiteral("Text")));
        s.chop(2);
        return s;
    }
    // Reads cell c of every row, taking the row count from Rows.Count, so every row must still
    // have a cell c.
    static QStringList column(const Variant& t, int c) {
        QStringList out;
        const int rows = number(t.get(QStringLiteral("Rows")).get(QStringLiteral("Count")));
        for (int r = 1; r <= rows; ++r) out << cellText(t, r, c);
        return out;
    }
    // Converts to float, so EXPECT_EQ compares the stored single value exactly.
    static float single(const Variant& v) { return vb::toSingle(v); }
};

// A header and three data rows (names, ages, day/month/year dates), with a paragraph before and
// after so the table is at neither end of the document.
const char* const kGrid = "p | Antes\n"
                          "table\n"
                          "| Nombre | Edad | Alta\n"
                          "| Ana | 30 | 05/03/2012\n"
                          "| Beto | 4 | 17/11/2009\n"
                          "| Carla | 120 | 01/12/2011\n"
                          "end\n"
                          "p | Después\n";

TEST_F(TablesTest, TheSelectionsRowsColumnsAndCells) {
    Variant app = withText(QString::fromUtf8(kGrid));
    Variant t = table(app);
    t.call(QStringLiteral("Select"));
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 4);
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 3);
    // Four rows of three cells: 12.
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 12);
    t.call(QStringLiteral("Cell"), 2, 2).call(QStringLiteral("Select"));
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(number(selection(app).call(QStringLiteral("Rows"), 1).get(QStringLiteral("Index"))), 2);
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(number(selection(app).call(QStringLiteral("Cells"), 1).get(QStringLiteral("ColumnIndex"))), 2);
    // Two cells of a row, then rows 2 to 3 whole.
    const int from = number(t.call(QStringLiteral("Cell"), 3, 1).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
    const int to = number(t.call(QStringLiteral("Cell"), 3, 2).get(QStringLiteral("Range")).get(QStringLiteral("End")));
    doc(app).call(QStringLiteral("Range"), from, to - 1).call(QStringLiteral("Select"));
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 2);
    // Twenty characters past cell (3,2) run through cell (3,3) into row 4, so the selection widens
    // to both whole rows: 2 rows and 6 cells.
    doc(app).call(QStringLiteral("Range"), from, to + 20).call(QStringLiteral("Select"));
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 6);
    // Outside a table there are none.
    doc(app).call(QStringLiteral("Range"), 0, 3).call(QStringLiteral("Select"));
    EXPECT_EQ(errorOf([&] { selection(app).get(QStringLiteral("Rows")); }), 4605);
    EXPECT_EQ(errorOf([&] { selection(app).get(QStringLiteral("Cells")); }), 4605);
    // The grid has 4 rows, so row 5 does not exist.
    EXPECT_EQ(errorOf([&] { t.call(QStringLiteral("Rows"), 5); }), 5941);
}

TEST_F(TablesTest, HeightsAndRulesOfRows) {
    Variant app = withText(QString::fromUtf8(kGrid));
    Variant rows = table(app).get(QStringLiteral("Rows"));
    EXPECT_EQ(number(rows.get(QStringLiteral("HeightRule"))), 0);
    // Only the height is set, yet the rule changes from 0 to 1.
    rows.put(QStringLiteral("Height"), app.call(QStringLiteral("CentimetersToPoints"), 1.5));
    EXPECT_EQ(number(rows.get(QStringLiteral("HeightRule"))), 1) << "a height makes an automatic row at least that high";
    EXPECT_EQ(single(rows.get(QStringLiteral("Height"))), single(app.call(QStringLiteral("CentimetersToPoints"), 1.5)));
    rows.put(QStringLiteral("HeightRule"), 2);
    // All rows get rule 2, then row 2 alone gets 20 points with rule 1. Now height and rule both
    // differ between rows, so the collection reads 9999999 for each.
    table(app).call(QStringLiteral("Rows"), 2).call(QStringLiteral("SetHeight"), 20, 1);
    EXPECT_EQ(single(rows.get(QStringLiteral("Height"))), 9999999.0f);
    EXPECT_EQ(number(rows.get(QStringLiteral("HeightRule"))), 9999999);
    EXPECT_EQ(single(table(app).call(QStringLiteral("Rows"), 2).get(QStringLiteral("Height"))), 20.0f);
    // Rule 3 and a negative height are refused.
    EXPECT_EQ(errorOf([&] { rows.put(QStringLiteral("HeightRule"), 3); }), 4608);
    EXPECT_EQ(errorOf([&] { rows.put(QStringLiteral("Height"), -1); }), 4608);
    // Through the selection: the rows it covers.
    table(app).call(QStringLiteral("Cell"), 4, 1).call(QStringLiteral("Select"));
    // Row 4 still has the rule 2 given to all rows; row 2's change did not reach it.
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Rows")).get(QStringLiteral("HeightRule"))), 2);
    // A row of exactly 100 points takes that room on the page.
    const int pageBefore = number(doc(app).get(QStringLiteral("Paragraphs")).get(QStringLiteral("Last")).get(QStringLiteral("Range"))
                                      .call(QStringLiteral("Information"), 3));
    // Four rows of 300 points is 1200 points, more than a page holds, so the paragraph after the
    // table moves to page 2.
    rows.call(QStringLiteral("SetHeight"), 300, 2);
    const int pageAfter = number(doc(app).get(QStringLiteral("Paragraphs")).get(QStringLiteral("Last")).get(QStringLiteral("Range"))
                                     .call(QStringLiteral("Information"), 3));
    EXPECT_EQ(pageBefore, 1);
    EXPECT_EQ(pageAfter, 2) << "four rows of 300 points do not fit one page";
}

TEST_F(TablesTest, WidthsAndTheBehavioursOfTablesAdd) {
    // The text width: 595.3 less two margins of 81.55 points.
    Variant app = withText(QStringLiteral("page left=81.55 right=81.55\np | Texto\n"));
    Variant tables = doc(app).get(QStringLiteral("Tables"));
    // Each call inserts a new 10 × 4 table at the very start of the document, with the behaviour
    // and autofit given positionally.
    auto add = [&](int behavior, int autoFit) {
        Variant where = doc(app).call(QStringLiteral("Range"), 0, 0);
        return tables.call(QStringLiteral("Add"), where, 10, 4, behavior, autoFit);
    };
    // Behaviour 0 with autofit 0 gives each column an equal share of the text width as its
    // preferred width, of type 3.
    Variant fixed = add(0, 0);
    EXPECT_EQ(single(fixed.get(QStringLiteral("Columns")).get(QStringLiteral("PreferredWidth"))), 108.05f);
    EXPECT_EQ(number(fixed.get(QStringLiteral("Columns")).get(QStringLiteral("PreferredWidthType"))), 3);
    EXPECT_EQ(single(fixed.call(QStringLiteral("Columns"), 2).get(QStringLiteral("Width"))), 108.05f);
    Variant content = add(1, 1);
    EXPECT_EQ(single(content.get(QStringLiteral("Columns")).get(QStringLiteral("PreferredWidth"))), 0.0f);
    EXPECT_EQ(number(content.get(QStringLiteral("Columns")).get(QStringLiteral("PreferredWidthType"))), 1);
    // Four columns sharing 100 get 25 each, with preferred width type 2.
    Variant window = add(1, 2);
    EXPECT_EQ(single(window.get(QStringLiteral("Columns")).get(QStringLiteral("PreferredWidth"))), 25.0f);
    EXPECT_EQ(number(window.get(QStringLiteral("Columns")).get(QStringLiteral("PreferredWidthType"))), 2);
    // Behaviour 2 and autofit 3 are refused.
    EXPECT_EQ(errorOf([&] { add(2, 0); }), 4608);
    EXPECT_EQ(errorOf([&] { add(0, 3); }), 4608);
    // Widths of one column, of all, mixed.
    Variant columns = fixed.get(QStringLiteral("Columns"));
    // Column 1 alone becomes 50, so the columns disagree and Width reads 9999999.
    fixed.call(QStringLiteral("Columns"), 1).put(QStringLiteral("Width"), 50);
    EXPECT_EQ(single(columns.get(QStringLiteral("Width"))), 9999999.0f);
    columns.put(QStringLiteral("Width"), app.call(QStringLiteral("CentimetersToPoints"), 2));
    EXPECT_EQ(vb::roundHalfEven(vb::toDouble(app.call(QStringLiteral("PointsToCentimeters"), columns.get(QStringLiteral("Width"))))), 2);
    const double twoCentimetres = vb::toDouble(app.call(QStringLiteral("CentimetersToPoints"), 2));
    // After this, row 1 holds one cell of 100 points and three of 2 cm (about 56.69 points each).
    fixed.call(QStringLiteral("Cell"), 1, 1).call(QStringLiteral("SetWidth"), 100, 0);
    fixed.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).call(QStringLiteral("DistributeWidth"));
    // The row's total, 100 + 3 × 56.69 ≈ 270.08, is spread as about 67.52 per cell.
    EXPECT_EQ(single(fixed.call(QStringLiteral("Cell"), 1, 4).get(QStringLiteral("Width"))), float((100 + 3 * twoCentimetres) / 4))
        << "the row's width shared";
    EXPECT_EQ(single(fixed.call(QStringLiteral("Cell"), 2, 4).get(QStringLiteral("Width"))), float(twoCentimetres)) << "other rows keep theirs";
    EXPECT_EQ(errorOf([&] { columns.put(QStringLiteral("Width"), 5000); }), 4608);
    // Rows of this table refuse a Width read with error 438.
    EXPECT_EQ(errorOf([&] { fixed.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Width")); }), 438);
}

TEST_F(TablesTest, MergingAndSplittingCells) {
    Variant app = withText(QString::fromUtf8(kGrid));
    Variant t = table(app);
    // All cells of the grid start with the same width, so one cell's width serves for every
    // column.
    const float width = single(t.call(QStringLiteral("Cell"), 1, 1).get(QStringLiteral("Width")));
    t.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).call(QStringLiteral("Merge"));
    EXPECT_EQ(number(t.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(shown(text(t.call(QStringLiteral("Cell"), 1, 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")))),
              QStringLiteral("Nombre¶Edad¶Alta¶¤")) << "each cell's text becomes a paragraph";
    // The merged cell's width is the sum of the three.
    EXPECT_FLOAT_EQ(single(t.call(QStringLiteral("Cell"), 1, 1).get(QStringLiteral("Width"))), 3 * width);
    // The table still counts 3 columns, but its rows now differ, so it is not uniform.
    EXPECT_EQ(number(t.get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(number(t.get(QStringLiteral("Uniform"))), 0);
    // After the merge, row 1 has no second cell.
    EXPECT_EQ(errorOf([&] { t.call(QStringLiteral("Cell"), 1, 2); }), 5941);
    // Cell.Merge with an empty neighbour keeps the text as it was.
    t.call(QStringLiteral("Cell"), 2, 2).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QString());
    // Merging with an empty cell adds no paragraph. The old cell (2,3) becomes cell (2,2), which
    // is why the date is read there.
    t.call(QStringLiteral("Cell"), 2, 1).call(QStringLiteral("Merge"), t.call(QStringLiteral("Cell"), 2, 2));
    EXPECT_EQ(cellText(t, 2, 1), QStringLiteral("Ana"));
    EXPECT_EQ(cellText(t, 2, 2), QStringLiteral("05/03/2012"));
    EXPECT_EQ(errorOf([&] { t.call(QStringLiteral("Cell"), 3, 1).call(QStringLiteral("Merge"), t.call(QStringLiteral("Cell"), 4, 1)); }), 4198)
        << "cells of different rows are not merged";
    // Splitting: a cell into three that share its width.
    t.call(QStringLiteral("Cell"), 1, 1).call(QStringLiteral("Split"), 1, 3);
    EXPECT_EQ(number(t.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 3);
    EXPECT_FLOAT_EQ(single(t.call(QStringLiteral("Cell"), 1, 2).get(QStringLiteral("Width"))), width);
    EXPECT_EQ(cellText(t, 1, 2), QString());
    // Splitting the same cell into 2 rows is refused.
    EXPECT_EQ(errorOf([&] { t.call(QStringLiteral("Cell"), 1, 1).call(QStringLiteral("Split"), 2, 1); }), 4198);
    // The selection's cells merged.
    t.call(QStringLiteral("Rows"), 3).call(QStringLiteral("Select"));
    selection(app).get(QStringLiteral("Cells")).call(QStringLiteral("Merge"));
    // The three cells of row 3 are joined with paragraph marks in column order.
    EXPECT_EQ(cellText(t, 3, 1), QStringLiteral("Beto\r4\r17/11/2009"));
}

TEST_F(TablesTest, RowsAddedAndDeleted) {
    // The table is shaded 65535, and row 2 is 30 points at rule 2 and shaded 255.
    Variant app = withText(QStringLiteral("table shading=65535\n| a | b\nrow height=30 heightRule=2 shading=255 | c | d\nend\np | fin\n"));
    Variant t = table(app);
    // With no argument, Add appends after the last row and copies that row's format: height 30 and
    // shading 255.
    Variant added = t.get(QStringLiteral("Rows")).call(QStringLiteral("Add"));
    EXPECT_EQ(number(added.get(QStringLiteral("Index"))), 3);
    EXPECT_EQ(number(t.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(single(added.get(QStringLiteral("Height"))), 30.0f) << "a new row takes its neighbour's format";
    EXPECT_EQ(number(added.get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor"))), 255);
    EXPECT_EQ(cellText(t, 3, 1), QString());
    // Each cell shows as text plus "¶¤", and each row ends with one more "¶¤". The empty row 3 is
    // therefore "¶¤¶¤¶¤".
    EXPECT_EQ(shown(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("a¶¤b¶¤¶¤c¶¤d¶¤¶¤¶¤¶¤¶¤fin¶"));
    // Given a row, Add inserts before it. The new row 1 takes the old first row's 65535 shading,
    // and "a" moves to row 2.
    Variant before = t.get(QStringLiteral("Rows")).call(QStringLiteral("Add"), t.call(QStringLiteral("Rows"), 1));
    EXPECT_EQ(number(before.get(QStringLiteral("Index"))), 1);
    EXPECT_EQ(cellText(t, 2, 1), QStringLiteral("a"));
    EXPECT_EQ(number(t.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor"))), 65535);
    // Typing into the new last row stays in the table.
    t.call(QStringLiteral("Cell"), 4, 2).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("x"));
    EXPECT_EQ(cellText(t, 4, 2), QStringLiteral("x"));
    t.call(QStringLiteral("Rows"), 1).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(t.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(cellText(t, 1, 1), QStringLiteral("a"));
    // Deleting every row removes the table itself.
    t.get(QStringLiteral("Rows")).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Tables")).get(QStringLiteral("Count"))), 0);
}

// field is the 1-based column to sort by; type and order are passed straight to Sort.
struct SortCase {
    const char* name;
    int field;
    int type;
    int order;
    bool excludeHeader;
    const char* firstColumn;  // the names in order, joined by ","
};

// Ages as numbers order 4, 30, 120 (Beto, Ana, Carla), but as text "120" < "30" < "4" gives Carla,
// Ana, Beto. The dates order 2009, 2011, 2012 (Beto, Carla, Ana). With the header included,
// "Nombre" still comes first in both cases shown.
const SortCase kSortCases[] = {
    {"TextAscending", 1, 0, 0, true, "Nombre,Ana,Beto,Carla"},
    {"TextDescending", 1, 0, 1, true, "Nombre,Carla,Beto,Ana"},
    {"NumbersAscending", 2, 1, 0, true, "Nombre,Beto,Ana,Carla"},
    {"NumbersAsText", 2, 0, 0, true, "Nombre,Carla,Ana,Beto"},
    {"DatesAscending", 3, 2, 0, true, "Nombre,Beto,Carla,Ana"},
    {"DatesDescending", 3, 2, 1, true, "Nombre,Ana,Carla,Beto"},
    {"WithTheHeaderDates", 3, 2, 0, false, "Nombre,Beto,Carla,Ana"},
    {"WithTheHeaderText", 1, 0, 1, false, "Nombre,Carla,Beto,Ana"},
};

class SortCases : public TablesTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortCases, TableSortOrdersTheRows) {
    const SortCase& c = GetParam();
    Variant app = withText(QString::fromUtf8(kGrid));
    table(app).call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), c.excludeHeader), arg(QStringLiteral("FieldNumber"), c.field),
                    arg(QStringLiteral("SortFieldType"), c.type), arg(QStringLiteral("SortOrder"), c.order));
    EXPECT_EQ(column(table(app), 1).join(u','), QString::fromUtf8(c.firstColumn));
}

// Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Sorts, SortCases, ::testing::ValuesIn(kSortCases), [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablesTest, SelectionSortNamesItsColumnAndKeepsWhatRowsHold) {
    // Spanish names with an accent and an ñ. Ecuador's date carries the bookmark "marca", and the
    // third column starts empty.
    Variant app = withText(QStringLiteral("p | Países\n"
                                          "table\n"
                                          "| País | Fecha | Clave\n"
                                          "| Perú | 28/07/1821 | \n"
                                          "| Ñandutí | 01/01/1800 | \n"
                                          "| Ecuador | {@marca|24/05/1822} | \n"
                                          "| Nicaragua | 15/09/1821 | \n"
                                          "| Álava | 28/07/1821 | \n"
                                          "end\n"));
    Variant t = table(app);
    // Nicaragua's date cell is shaded, so the format can be followed through the sort.
    t.call(QStringLiteral("Cell"), 5, 2).get(QStringLiteral("Shading")).put(QStringLiteral("BackgroundPatternColor"), 255);
    // The field is inserted at the start of Ñandutí's third cell. Its result "4" is looked for
    // after the sort.
    Variant where = t.call(QStringLiteral("Cell"), 3, 3).get(QStringLiteral("Range"));
    where.call(QStringLiteral("Collapse"), 1);
    doc(app).get(QStringLiteral("Fields")).call(QStringLiteral("Add"), where, 34, QStringLiteral("2+2"));
    t.call(QStringLiteral("Select"));
    // The column is named by text ("Columna 1") rather than number, and Spanish collation is used.
    selection(app).call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), true), arg(QStringLiteral("FieldNumber"), QStringLiteral("Columna 1")),
                        arg(QStringLiteral("SortFieldType"), 0), arg(QStringLiteral("SortOrder"), 0),
                        arg(QStringLiteral("FieldNumber2"), QString()), arg(QStringLiteral("Separator"), 1),
                        arg(QStringLiteral("CaseSensitive"), false), arg(QStringLiteral("LanguageID"), 3082));
    // Accents are ignored (Álava first), and Ñandutí sorts after Nicaragua.
    EXPECT_EQ(column(t, 1).join(u','), QStringLiteral("País,Álava,Ecuador,Nicaragua,Ñandutí,Perú")) << "accents aside, ñ after n";
    // Ñandutí's row moved to row 5 and took its field along; Nicaragua's row moved to 4 with its
    // shading.
    EXPECT_EQ(cellText(t, 5, 3), QStringLiteral("4")) << "the field goes with its row";
    EXPECT_EQ(number(t.call(QStringLiteral("Cell"), 4, 2).get(QStringLiteral("Shading")).get(QStringLiteral("BackgroundPatternColor"))), 255)
        << "the format goes with its row";
    EXPECT_EQ(text(doc(app).call(QStringLiteral("Bookmarks"), QStringLiteral("marca")).get(QStringLiteral("Range")).get(QStringLiteral("Text"))),
              QStringLiteral("24/05/1822"));
    EXPECT_EQ(text(doc(app).call(QStringLiteral("Fields"), 1).get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("4"));
    EXPECT_EQ(number(selection(app).get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 6) << "the table stays selected";
    // By dates, equal dates keep their order; a second key decides between them.
    selection(app).call(QStringLiteral("Sort"), arg(QStringLiteral("ExcludeHeader"), true), arg(QStringLiteral("FieldNumber"), QStringLiteral("Columna 2")),
                        arg(QStringLiteral("SortFieldType"), 2), arg(QStringLiteral("SortOrder"), 0));
    // 1800 comes first. Perú and Álava share 28/07/1821 and keep the order the last sort gave them
    // (Álava, Perú). Then come 15/09/1821 and 1822.
    EXPECT_EQ(column(t, 1).join(u','), QStringLiteral("País,Ñandutí,Álava,Perú,Nicaragua,Ecuador"));
    // Positional: the second key is column 1 as text, in order 1. That reverses the tie, so Perú
    // now precedes Álava.
    selection(app).call(QStringLiteral("Sort"), true, QStringLiteral("Columna 2"), 2, 0, QStringLiteral("Columna 1"), 0, 1);
    EXPECT_EQ(column(t, 1).join(u','), QStringLiteral("País,Ñandutí,Perú,Álava,Nicaragua,Ecuador"));
    // A new paragraph at the start puts position 0 outside the table, so the selection there
    // cannot be sorted.
    doc(app).call(QStringLiteral("Range"), 0, 0).call(QStringLiteral("InsertParagraphBefore"));
    doc(app).call(QStringLiteral("Range"), 0, 0).call(QStringLiteral("Select"));
    EXPECT_EQ(errorOf([&] { selection(app).call(QStringLiteral("Sort")); }), 4605);
    // Field type 5 is refused.
    EXPECT_EQ(errorOf([&] { t.call(QStringLiteral("Sort"), true, 1, 5); }), 4608);
}

// An empty separator Variant means ConvertToText is called without the argument.
struct ConvertCase {
    const char* name;
    Variant separator;
    const char* text;
};

class ConvertCases : public TablesTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertCases, ConvertToTextJoinsTheCells) {
    const ConvertCase& c = GetParam();
    Variant app = withText(QStringLiteral("p | antes\ntable\n| {bold=true|a} | b\n| 1 | 2\nend\np | fin\n"));
    Variant t = table(app);
    t.call(QStringLiteral("Select"));
    Variant range = c.separator.isEmpty() ? t.call(QStringLiteral("ConvertToText")) : t.call(QStringLiteral("ConvertToText"), c.separator);
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Tables")).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(shown(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QString::fromUtf8(c.text));
    EXPECT_EQ(shown(text(range.get(QStringLiteral("Text")))), shown(text(selection(app).get(QStringLiteral("Text")))))
        << "the converted text is selected";
    // "antes" plus its mark is 6 characters, so 6 to 7 is the bold "a"; Bold reads -1.
    EXPECT_EQ(number(doc(app).call(QStringLiteral("Range"), 6, 7).get(QStringLiteral("Bold"))), -1) << "the text keeps its format";
}

// Separator 1 gives the same result as omitting it, 0 gives one paragraph per cell, 2 gives
// commas, and a string is used as the separator.
const ConvertCase kConvertCases[] = {
    {"Tabs", Variant(), "antes¶a→b¶1→2¶fin¶"},
    {"TabsByNumber", Variant(1), "antes¶a→b¶1→2¶fin¶"},
    {"Paragraphs", Variant(0), "antes¶a¶b¶1¶2¶fin¶"},
    {"Commas", Variant(2), "antes¶a,b¶1,2¶fin¶"},
    {"OtherCharacter", Variant(QStringLiteral("-")), "antes¶a-b¶1-2¶fin¶"},
};

INSTANTIATE_TEST_SUITE_P(Separators, ConvertCases, ::testing::ValuesIn(kConvertCases), [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablesTest, SelectionRowsConvertWholeTablesOnly) {
    Variant app = withText(QString::fromUtf8(kGrid));
    table(app).call(QStringLiteral("Rows"), 2).call(QStringLiteral("Select"));
    // A selection covering only row 2 cannot convert its rows to text.
    EXPECT_EQ(errorOf([&] { selection(app).get(QStringLiteral("Rows")).call(QStringLiteral("ConvertToText"), 1); }), 4198);
    table(app).call(QStringLiteral("Select"));
    selection(app).get(QStringLiteral("Rows")).call(QStringLiteral("ConvertToText"), 1);
    // Antes, four converted rows and Después make six paragraphs.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Paragraphs")).get(QStringLiteral("Count"))), 6);
    EXPECT_EQ(errorOf([&] { table(app).get(QStringLiteral("Rows")); }), 5941) << "there is no table left";
}

TEST_F(TablesTest, FormatAndStructureSurviveSaveAndReopenAndTheWindowDrawsMergedCells) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // Every row of the grid has columns 100, 50 and 80. The first row has one cell of 230, their
    // sum, which the window draws as a merged heading.
    writeDoc(QStringLiteral("C:\\Docs\\t.docx"), QStringLiteral("table widths=100,50,80 height=17 heightRule=1\n"
                                                               "row widths=230 | Título\n"
                                                               "| a | b | c\n"
                                                               "end\n"));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\t.docx"));
    // Changed before saving, so the check shows that the edit, and not only the loaded text,
    // survives each format.
    table(app).call(QStringLiteral("Columns"), 3).put(QStringLiteral("PreferredWidthType"), 2);
    auto check = [&] {
        Variant t = table(app);
        EXPECT_EQ(number(t.call(QStringLiteral("Rows"), 1).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 1);
        EXPECT_EQ(single(t.call(QStringLiteral("Cell"), 1, 1).get(QStringLiteral("Width"))), 230.0f);
        EXPECT_EQ(single(t.call(QStringLiteral("Cell"), 2, 2).get(QStringLiteral("Width"))), 50.0f);
        EXPECT_EQ(number(t.call(QStringLiteral("Cell"), 2, 3).get(QStringLiteral("PreferredWidthType"))), 2);
        EXPECT_EQ(single(t.get(QStringLiteral("Rows")).get(QStringLiteral("Height"))), 17.0f);
        EXPECT_EQ(number(t.get(QStringLiteral("Rows")).get(QStringLiteral("HeightRule"))), 1);
    };
    check();
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant&, const QString&) {
        check();
    });
    word::WordScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    const word::DrawnPage& page = drawingOf(*view).pages.front();
    std::map<std::pair<int, int>, QRectF> cells;
    // Cells are keyed by (row, cell) as the drawing numbers them, from 0.
    for (const word::DrawnCell& c : page.cells) cells[{c.row, c.cell}] = c.rect;
    ASSERT_EQ(cells.size(), 4u) << "a heading and three cells";
    EXPECT_FALSE(cells.count({0, 1})) << "the heading is one cell";
    const QRectF heading = cells[{0, 0}], middle = cells[{1, 1}], left = cells[{1, 0}], right = cells[{1, 2}];
    EXPECT_DOUBLE_EQ(heading.left(), left.left());
    EXPECT_DOUBLE_EQ(heading.right(), right.right()) << "the merged heading spans the three columns";
    QStringList inMiddle;
    for (const word::ShownLine& l : page.lines)
        if (middle.contains(l.rect.topLeft())) inMiddle << l.text;
    EXPECT_EQ(inMiddle, QStringList{QStringLiteral("b")});
}

}  // namespace
