// Fields: the collection of a document, a range, the selection and a pane's
// document; a field's type, code and result; the formula field (numbers,
// ABOVE and LEFT, cell references, bookmarks, number pictures, errors);
// edits that keep a field whole; saving and reopening in every format and
// the text form.
#include "WordFixture.h"
#include "platform/word/Application.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/FieldFormula.h"
#include "platform/word/WordView.h"
#include "support/TimeBound.h"

#include <optional>

using namespace word_test;

namespace {

// Fixture helpers that reach the active document of the application Variant a test was given. Each
// call reads ActiveDocument again, so the helpers follow whichever document is active at that
// moment, including one opened later in the test.
class FieldsTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant fields(const Variant& app) { return doc(app).get(QStringLiteral("Fields")); }
    // Range(a, b) takes character positions. When a equals b it is an insertion point, which is
    // how the tests add fields and type text.
    static Variant range(const Variant& app, int a, int b) { return doc(app).call(QStringLiteral("Range"), a, b); }
    static QString all(const Variant& app) { return shown(text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text")))); }
    static Variant cell(const Variant& app, int table, int row, int column) {
        // Table, row and column are all 1-based, as the calls below pass them: cell(app, 1, 5, 2)
        // is the Importe cell of the Total row in kSales.
        return doc(app).call(QStringLiteral("Tables"), table).call(QStringLiteral("Cell"), row, column);
    }
    // Adds a field at the start of a table cell.
    static Variant addInCell(const Variant& app, int row, int column, const QString& code) {
        // Without Collapse the field would replace the cell's whole content, since Add over a
        // non-empty range replaces it. Type -1 goes with the code passed as Text.
        Variant where = cell(app, 1, row, column).get(QStringLiteral("Range"));
        where.call(QStringLiteral("Collapse"), 1);
        return fields(app).call(QStringLiteral("Add"), arg(QStringLiteral("Range"), where), arg(QStringLiteral("Type"), -1),
                                arg(QStringLiteral("Text"), code), arg(QStringLiteral("PreserveFormatting"), false));
    }
};

// A table of sales whose correct total is 1607.5.
const char* const kSales = "p | Ventas del semestre\n"
                           "table\n"
                           "| Mes | Importe | Unidades\n"
                           "| Enero | 250.5 | 3\n"
                           "| Febrero | 1,200 | 4\n"
                           "| Marzo | 157 | 5\n"
                           "| Total | | \n"
                           "end\n"
                           "p | Fin {@dato|40}\n";

// Worked total for the Importe column above the Total row: 250.5 + 1,200 + 157 = 1607.5. The
// "1,200" shows that a thousands separator is read as part of the number.
TEST_F(FieldsTest, AFormulaFieldAddedInATableReadsItsTypeCodeAndResult) {
    Variant app = withText(QString::fromUtf8(kSales));
    Variant f = addInCell(app, 5, 2, QStringLiteral("=SUM(ABOVE)"));
    EXPECT_EQ(number(f.get(QStringLiteral("Type"))), 34);
    // The code text keeps one space on each side of what was passed to Add.
    EXPECT_EQ(text(f.get(QStringLiteral("Code")).get(QStringLiteral("Text"))), QStringLiteral(" =SUM(ABOVE) "));
    EXPECT_EQ(text(f.get(QStringLiteral("Code")).get(QString())), QStringLiteral(" =SUM(ABOVE) ")) << "Text is the code's default member";
    EXPECT_EQ(text(f.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("1607.5"));
    // The cell's text is the result followed by the cell's end marks. The code never shows in it.
    EXPECT_EQ(shown(text(cell(app, 1, 5, 2).get(QStringLiteral("Range")).get(QStringLiteral("Text")))), QStringLiteral("1607.5¶¤"))
        << "the result is the cell's text";
    // The same field through every collection that holds it.
    EXPECT_EQ(number(fields(app).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(number(app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("Document"))
                         .get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
    // Selecting the whole cell puts the field added in it into the selection's Fields, so item 1
    // there is that field.
    cell(app, 1, 5, 2).call(QStringLiteral("Select"));
    Variant selected = app.get(QStringLiteral("Selection")).call(QStringLiteral("Fields"), 1);
    EXPECT_EQ(text(selected.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("1607.5"));
    // Row 4, column 2 holds 157 and no field. Its collection counts 0, and asking for item 1
    // raises 5941 rather than giving an empty Variant.
    EXPECT_EQ(number(cell(app, 1, 4, 2).get(QStringLiteral("Range")).get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(errorOf([&] { cell(app, 1, 4, 2).get(QStringLiteral("Range")).call(QStringLiteral("Fields"), 1); }), 5941);
    // Typed through its type: the keyword comes first.
    Variant where = cell(app, 1, 5, 3).get(QStringLiteral("Range"));
    where.call(QStringLiteral("Collapse"), 1);
    // This is the positional Add: range, type 34, then the text after the keyword. The collection
    // writes the "=" keyword in front, giving " = SUM(ABOVE) ". The Unidades column above Total
    // sums 3 + 4 + 5 = 12.
    Variant typed = fields(app).call(QStringLiteral("Add"), where, 34, QStringLiteral("SUM(ABOVE)"));
    EXPECT_EQ(text(typed.get(QStringLiteral("Code")).get(QStringLiteral("Text"))), QStringLiteral(" = SUM(ABOVE) "));
    EXPECT_EQ(text(typed.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("12"));
    EXPECT_EQ(number(fields(app).get(QStringLiteral("Count"))), 2);
    // The second field sits in column 3, after the first one in column 2, so Item 2 is the second
    // field and its Index reads 2.
    EXPECT_EQ(number(fields(app).call(QStringLiteral("Item"), 2).get(QStringLiteral("Index"))), 2) << "in document order";
    // A type number the collection does not know is refused with 4608.
    EXPECT_EQ(errorOf([&] { fields(app).call(QStringLiteral("Add"), where, 5000, QString()); }), 4608);
}

// One evaluator case: a field code, where the field stands in kGrid, and the text and ok flag that
// evaluateFormula must give.
struct FormulaCase {
    const char* code;
    int row, column;  // the field's cell in kGrid, 0 outside the table
    const char* result;
    // False for the error results, whose text is the error message itself.
    bool ok;
};

// A 4 x 3 grid: a heading row, numbers, a text cell, an empty cell.
const char* const kGrid[4][3] = {{"Concepto", "Precio", "No. 3"}, {"2", "10.5", "4"}, {"", "20", "x"}, {"1", "", ""}};

// Worked numbers: "=2^3-10/4" is 8 - 2.5 = 5.5. The MOD line is 1 + 2 + 1 - 1 = 3, and the MAX
// line is 8 - 1 + 2 + 6 + 3 = 18. Both ";" and "," separate arguments, and "=2.5 \\# 0" rounds the
// half up to 3. In kGrid, B2:B3 is 10.5 + 20, A2:C2 is 2 + 10.5 + 4, and C1 + B3 is 3 + 20.
const FormulaCase kFormulaCases[] = {
    {"=1+2*3", 0, 0, "7", true},
    {"=(1+2)*3", 0, 0, "9", true},
    {"=2^3-10/4", 0, 0, "5.5", true},
    {"=-5%", 0, 0, "-0.05", true},
    {"=3>2", 0, 0, "1", true},
    {"=3<>3", 0, 0, "0", true},
    {"=1607.5 \\# \"#,##0.0\"", 0, 0, "1,607.5", true},
    {"=1607.5 \\# \"0.00\"", 0, 0, "1607.50", true},
    {"=1607.5 \\# \"$#,##0.00;($#,##0.00)\"", 0, 0, "$1,607.50", true},
    {"=-1607.5 \\# \"$#,##0.00;($#,##0.00)\"", 0, 0, "($1,607.50)", true},
    {"=2.5 \\# 0", 0, 0, "3", true},
    {"=1607.5 \\* MERGEFORMAT", 0, 0, "1607.5", true},
    {"=ROUND(2.345; 2)", 0, 0, "2.35", true},
    {"=MOD(7, 3) + INT(2.9) + ABS(-1) + SIGN(-4)", 0, 0, "3", true},
    {"=IF(AND(1, OR(0, 1)), 8, 9)", 0, 0, "8", true},
    {"=NOT(0) + TRUE + FALSE", 0, 0, "2", true},
    {"=MAX(3; 8; 1) - MIN(3, 8, 1) + COUNT(4, 5) + PRODUCT(2, 3) + AVERAGE(2, 4)", 0, 0, "18", true},
    {"=DEFINED(nada) + DEFINED(dato)", 0, 0, "1", true},
    {"=dato * 2", 0, 0, "80", true},
    // Positional arguments: from the field's cell outwards while cells hold numbers.
    {"=SUM(ABOVE)", 4, 2, "30.5", true},   // 20 and 10.5; the heading stops it
    {"=SUM(ABOVE)", 4, 3, "4", true},      // "x" is passed over, 4 starts it, "No. 3" stops it
    {"=SUM(LEFT)", 2, 3, "12.5", true},
    {"=SUM(RIGHT)", 2, 1, "14.5", true},
    {"=SUM(BELOW)", 1, 1, "2", true},      // the empty cell below 2 stops it
    {"=COUNT(ABOVE)", 4, 2, "2", true},
    {"=SUM(B2:B3)", 4, 1, "30.5", true},
    {"=SUM(A2:C2)", 4, 1, "16.5", true},
    {"=C1 + B3", 4, 1, "23", true},        // "No. 3" gives the 3 it holds
    {"=A3 + 1", 4, 2, "1", true},          // an empty cell is 0
    // Errors give Word's texts.
    {"=1/0", 0, 0, "¡División entre cero!", false},
    {"=AVERAGE(ABOVE)", 2, 1, "¡División entre cero!", false},
    {"=1+", 0, 0, "¡Final de fórmula inesperado!", false},
    {"=", 0, 0, "¡Final de fórmula inesperado!", false},
    {"=2 3", 0, 0, "¡Falta un operador!", false},
    {"=SUM(ABOVE)", 0, 0, "¡No está en la tabla!", false},
    {"=nada", 0, 0, "¡Marcador no definido!", false},
    {"=FOO(1)", 0, 0, "¡Error de sintaxis!", false},
    {"=ROUND(1)", 0, 0, "¡Error de sintaxis!", false},
    {"=(1", 0, 0, "¡Final de fórmula inesperado!", false},
    {"=1 & 2", 0, 0, "¡Error de sintaxis!", false},
    // Any number of signs; parentheses and functions to 64 levels deep.
    {"=- - -2", 0, 0, "-2", true},
    {"=-+-+2%", 0, 0, "0.02", true},
    {"=2^-1", 0, 0, "0.5", true},
};

// A plain parameterized suite with no application fixture: it drives evaluateFormula directly,
// with no document.
class FormulaCases : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(FormulaCases, WorkOutTheResultText) {
    const FormulaCase& c = GetParam();
    // A default context has no table. Cases with row 0 keep it that way, which is why
    // "=SUM(ABOVE)" outside a table gives the not-in-table message.
    word::FormulaContext ctx;
    ctx.row = c.row;
    ctx.column = c.column;
    if (c.row > 0) {
        // rows, cellsInRow and cellText together describe a 4-row, 3-cell table read 1-based. For
        // example, cellText(4, 2) is kGrid[3][1], the empty cell.
        ctx.rows = 4;
        ctx.cellsInRow = [](int) { return 3; };
        ctx.cellText = [](int r, int k) { return QString::fromUtf8(kGrid[r - 1][k - 1]); };
    }
    // A bookmark lookup, matched regardless of case, that knows only "dato" with "40". Any other
    // name gives nullopt, so DEFINED(nada) is 0 and "=nada" gives the undefined-bookmark message.
    ctx.bookmarkText = [](const QString& name) -> std::optional<QString> {
        if (name.compare(QStringLiteral("dato"), Qt::CaseInsensitive) == 0) return QStringLiteral("40");
        return std::nullopt;
    };
    const word::FormulaResult r = word::evaluateFormula(QString::fromUtf8(c.code), ctx);
    // Both text and ok are compared, because an error message is a result text too: the text alone
    // would not tell an error from a value.
    EXPECT_EQ(r.text, QString::fromUtf8(c.result));
    EXPECT_EQ(r.ok, c.ok);
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaCases, ::testing::ValuesIn(kFormulaCases));

// Works a formula out under a time bound, so that a walk over the table that
// never ends fails the test program, naming the formula, instead of hanging
// the run.
word::FormulaResult evaluatedInTime(const QString& code, const word::FormulaContext& ctx) {
    // withinSeconds gets a 5-second bound and a label naming the formula. The lambda's
    // FormulaResult becomes the return value.
    return testing_support::withinSeconds(5, "the formula " + code.toStdString(),
                                          [&] { return word::evaluateFormula(code, ctx); });
}

using Grid = std::vector<std::vector<const char*>>;

// A table's cells, "=" standing for the field's own cell (which reads 999:
// a walk never counts it), rows of any length.
word::FormulaContext tableContext(const Grid& grid) {
    // The field's cell is found by scanning for "=". If there are several, the last one in row
    // order wins. A grid without one leaves row and column at the context's defaults.
    word::FormulaContext ctx;
    for (std::size_t r = 0; r < grid.size(); ++r)
        for (std::size_t k = 0; k < grid[r].size(); ++k)
            if (QLatin1String(grid[r][k]) == QLatin1String("=")) {
                ctx.row = int(r) + 1;
                ctx.column = int(k) + 1;
            }
    // Rows may be of different lengths, so cellsInRow answers row by row, and gives 0 for a row
    // number outside 1..rows.
    ctx.rows = int(grid.size());
    // The lambdas capture grid by value, so the returned context stays usable after the caller's
    // Grid is gone, as with the temporary Grids in the loop further down.
    ctx.cellsInRow = [grid](int r) { return r >= 1 && r <= int(grid.size()) ? int(grid[std::size_t(r - 1)].size()) : 0; };
    ctx.cellText = [grid](int r, int k) {
        const QString t = QString::fromUtf8(grid[std::size_t(r - 1)][std::size_t(k - 1)]);
        // The field's own cell reads 999, so if a walk ever counted its start cell, the sum would
        // show 999 or more and the case would fail.
        return t == QLatin1String("=") ? QStringLiteral("999") : t;
    };
    return ctx;
}

// A named walk case. Its name becomes the test name through the generator below, and it is also
// the printed form of the parameter.
struct PositionalCase {
    const char* name;
    Grid table;
    const char* code;
    const char* result;
};

// Lets googletest print a failing case by its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const PositionalCase& c) { return os << c.name; }

// LEFT, RIGHT, ABOVE and BELOW at every edge of a table: from the field's
// cell outwards, the first cell holding a number starts the run (empty and
// text cells before it are passed over), and the run goes on while cells
// hold a number alone; nothing found sums and counts 0.
const PositionalCase kPositionalCases[] = {
    {"RightInTheLastColumn", {{"1", "2", "="}}, "=SUM(RIGHT)", "0"},
    {"LeftInTheFirstColumn", {{"=", "2", "3"}}, "=SUM(LEFT)", "0"},
    {"AboveInTheFirstRow", {{"="}, {"2"}, {"3"}}, "=SUM(ABOVE)", "0"},
    {"BelowInTheLastRow", {{"1"}, {"2"}, {"="}}, "=SUM(BELOW)", "0"},
    {"RightInAOneCellTable", {{"="}}, "=SUM(RIGHT)", "0"},
    {"LeftInAOneCellTable", {{"="}}, "=SUM(LEFT)", "0"},
    {"AboveInAOneCellTable", {{"="}}, "=SUM(ABOVE)", "0"},
    {"BelowInAOneCellTable", {{"="}}, "=SUM(BELOW)", "0"},
    {"CountRightInAOneCellTable", {{"="}}, "=COUNT(RIGHT)", "0"},
    {"RightToTheLastColumn", {{"=", "2", "3"}}, "=SUM(RIGHT)", "5"},
    {"LeftToTheFirstColumn", {{"1", "2", "="}}, "=SUM(LEFT)", "3"},
    {"AboveToTheFirstRow", {{"1"}, {"2"}, {"="}}, "=SUM(ABOVE)", "3"},
    {"BelowToTheLastRow", {{"="}, {"2"}, {"3"}}, "=SUM(BELOW)", "5"},
    {"OnlyTextToTheRight", {{"=", "texto", "más"}}, "=SUM(RIGHT)", "0"},
    {"OnlyTextToTheRightCounted", {{"=", "texto", "más"}}, "=COUNT(RIGHT)", "0"},
    {"OnlyTextToTheLeft", {{"Total", "x", "="}}, "=SUM(LEFT)", "0"},
    {"OnlyTextBelow", {{"="}, {"uno"}, {"dos"}}, "=SUM(BELOW)", "0"},
    {"OnlyEmptyCellsToTheRight", {{"=", "", ""}}, "=SUM(RIGHT)", "0"},
    {"OnlyEmptyCellsAbove", {{""}, {""}, {"="}}, "=SUM(ABOVE)", "0"},
    {"EmptyCellsBeforeTheNumbersArePassedOver", {{"1", "2", "", "="}}, "=SUM(LEFT)", "3"},
    {"EmptyCellsBeforeTheNumbersToTheRight", {{"=", "", "4", "5"}}, "=SUM(RIGHT)", "9"},
    // The four columns of a table whose last row sums the rows above it.
    {"NumbersUpToTheFirstRow", {{"1"}, {"2"}, {"3"}, {"="}}, "=SUM(ABOVE)", "6"},
    {"AHeadingOfTextStopsTheRun", {{"Two"}, {"2"}, {"3"}, {"="}}, "=SUM(ABOVE)", "5"},
    {"AnEmptyCellStopsTheRun", {{"4"}, {""}, {"3"}, {"="}}, "=SUM(ABOVE)", "3"},
    {"TextWithANumberStartsTheRunButStopsIt", {{"No. 3"}, {"2"}, {"row 3"}, {"="}}, "=SUM(ABOVE)", "5"},
    // Rows of different lengths (cells merged in a row).
    {"RightInTheLastCellOfAShorterRow", {{"1", "2", "3"}, {"4", "="}, {"7", "8", "9"}}, "=SUM(RIGHT)", "0"},
    {"LeftInTheLastCellOfAShorterRow", {{"1", "2", "3"}, {"4", "="}, {"7", "8", "9"}}, "=SUM(LEFT)", "4"},
    {"AboveFromAShorterRow", {{"1", "2", "3"}, {"4", "="}, {"7", "8", "9"}}, "=SUM(ABOVE)", "2"},
    {"BelowFromAShorterRow", {{"1", "2", "3"}, {"4", "="}, {"7", "8", "9"}}, "=SUM(BELOW)", "8"},
    {"RightInARowOfOneCell", {{"1", "2", "3"}, {"="}, {"7", "8", "9"}}, "=SUM(RIGHT)", "0"},
    {"RightInTheLastCellOfALongerRow", {{"1", "2"}, {"4", "5", "="}}, "=SUM(RIGHT)", "0"},
    {"LeftInTheLastCellOfALongerRow", {{"1", "2"}, {"4", "5", "="}}, "=SUM(LEFT)", "9"},
};

class PositionalArguments : public ::testing::TestWithParam<PositionalCase> {};

TEST_P(PositionalArguments, WalkFromTheFieldsCellToTheTablesEdge) {
    const PositionalCase& c = GetParam();
    // A fresh context is built for each case and evaluated under the time bound, so a walk that
    // runs past an edge without stopping fails that case by name.
    const word::FormulaResult r = evaluatedInTime(QString::fromUtf8(c.code), tableContext(c.table));
    EXPECT_EQ(r.text, QString::fromUtf8(c.result));
    EXPECT_TRUE(r.ok);
}

// The generator names each instance after param.name, so every name must stay a unique, valid
// identifier.
INSTANTIATE_TEST_SUITE_P(Edges, PositionalArguments, ::testing::ValuesIn(kPositionalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same walks through a document's table: a field added in the last cell
// of a row, of a full row and of a row made shorter by merging two cells.
TEST_F(FieldsTest, APositionalFieldInTheLastCellOfARowReadsNothingToItsRight) {
    // The evaluator must finish these walks before a document is asked to.
    for (const Grid& g : {Grid{{"4", "5", "="}}, Grid{{"4", "="}}})
        EXPECT_EQ(evaluatedInTime(QStringLiteral("=SUM(RIGHT)"), tableContext(g)).text, QStringLiteral("0"));
    // A 3 by 3 table holding 1 to 9 row by row.
    Variant app = withText(QStringLiteral("table\n| 1 | 2 | 3\n| 4 | 5 | 6\n| 7 | 8 | 9\nend\n"));
    const Variant table = doc(app).call(QStringLiteral("Tables"), 1);
    // Empties cell (1, 3) so that the field added next is all that cell holds.
    cell(app, 1, 1, 3).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QString());
    // Nothing lies to the right of the last column of row 1, so the result is 0.
    EXPECT_EQ(text(addInCell(app, 1, 3, QStringLiteral("=SUM(RIGHT)")).get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("0"));
    // Merging (2, 2) with (2, 3) leaves row 2 with two cells. The assertion checks this before the
    // next steps rely on it.
    table.call(QStringLiteral("Cell"), 2, 2).call(QStringLiteral("Merge"), table.call(QStringLiteral("Cell"), 2, 3));
    ASSERT_EQ(number(table.get(QStringLiteral("Rows")).call(QStringLiteral("Item"), 2).get(QStringLiteral("Cells")).get(QStringLiteral("Count"))), 2);
    // Empties the merged cell. A field then added there sits in the last cell of the shorter row,
    // with nothing to its right.
    cell(app, 1, 2, 2).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QString());
    EXPECT_EQ(text(addInCell(app, 2, 2, QStringLiteral("=SUM(RIGHT)")).get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("0"));
    // Fields are in document order, so Item 2 is the row-2 field, not the row-1 one.
    Variant left = fields(app).call(QStringLiteral("Item"), 2);
    // Rewriting the code leaves the result alone until Update. Update then returns -1, and the
    // walk left from (2, 2) finds the 4 in (2, 1).
    left.get(QStringLiteral("Code")).put(QStringLiteral("Text"), QStringLiteral(" =SUM(LEFT) "));
    EXPECT_EQ(number(left.call(QStringLiteral("Update"))), -1);
    EXPECT_EQ(text(left.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("4"));
}

// Formulas nested deep: parentheses, signs and functions. Up to 64 levels
// of parentheses and functions a formula is worked out; past them it is
// refused as a syntax error, at any depth (20,000 levels, which would run
// the parser out of stack); signs are read at any count.
QString nested(const QString& open, int depth, const QString& inner, const QString& close) {
    // For example, nested("(", 2, "7", ")") is "=((7))". close may be empty, which builds the
    // unclosed cases.
    return QStringLiteral("=") + open.repeated(depth) + inner + close.repeated(depth);
}

// code is a QString rather than a literal, because the codes are built at run time and run to tens
// of thousands of characters.
struct DeepCase {
    const char* name;
    QString code;
    const char* result;
    bool ok;
};

// Worked depths: "ABS((" repeated kMaxNesting / 2 + 1 times adds two levels per repeat, 66 when
// kMaxNesting is 64, so it passes the limit. For signs, 40000 minus signs cancel in pairs and
// leave 7, while 40001 leave one and give -7.
std::vector<DeepCase> deepCases() {
    const QString syntax = QStringLiteral("¡Error de sintaxis!");
    return {
        {"ParenthesesAtTheLimit", nested(QStringLiteral("("), word::kMaxNesting, QStringLiteral("7"), QStringLiteral(")")), "7", true},
        {"ParenthesesPastTheLimit", nested(QStringLiteral("("), word::kMaxNesting + 1, QStringLiteral("7"), QStringLiteral(")")), "¡Error de sintaxis!", false},
        {"TwentyThousandParentheses", nested(QStringLiteral("("), 20000, QStringLiteral("7"), QStringLiteral(")")), "¡Error de sintaxis!", false},
        {"TwentyThousandUnclosedParentheses", nested(QStringLiteral("("), 20000, QStringLiteral("7"), QString()), "¡Error de sintaxis!", false},
        {"FunctionsAtTheLimit", nested(QStringLiteral("ABS("), word::kMaxNesting, QStringLiteral("-7"), QStringLiteral(")")), "7", true},
        {"TwentyThousandFunctions", nested(QStringLiteral("SUM("), 20000, QStringLiteral("7"), QStringLiteral(")")), "¡Error de sintaxis!", false},
        {"TwentyThousandIfs", nested(QStringLiteral("IF(1;"), 20000, QStringLiteral("7"), QStringLiteral(";0)")), "¡Error de sintaxis!", false},
        {"DefinedCannotHideTheDepth", nested(QStringLiteral("DEFINED("), 20000, QStringLiteral("7"), QStringLiteral(")")), "¡Error de sintaxis!", false},
        {"FunctionsAndParenthesesCountTogether", nested(QStringLiteral("ABS(("), word::kMaxNesting / 2 + 1, QStringLiteral("7"), QStringLiteral("))")),
         "¡Error de sintaxis!", false},
        {"FortyThousandSigns", QStringLiteral("=") + QStringLiteral("-").repeated(40000) + QStringLiteral("7"), "7", true},
        {"FortyThousandAndOneSigns", QStringLiteral("=") + QStringLiteral("-").repeated(40001) + QStringLiteral("7"), "-7", true},
        {"SignsAndParentheses", nested(QStringLiteral("-("), 20000, QStringLiteral("7"), QStringLiteral(")")), "¡Error de sintaxis!", false},
    };
}

// Joins the application fixture with a parameter, because each case is also run through a
// document.
class DeepFormulas : public FieldsTest, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepFormulas, AreWorkedOutOrRefusedWithoutRunningOutOfStack) {
    const DeepCase& c = GetParam();
    // The evaluator alone.
    const word::FormulaResult r = word::evaluateFormula(c.code, word::FormulaContext{});
    EXPECT_EQ(r.text, QString::fromUtf8(c.result));
    EXPECT_EQ(r.ok, c.ok);
    // A field added with that code.
    Variant app = withText(QStringLiteral("p | Total: \n"));
    // "Total: " is 7 characters long, so 7 is the insertion point just after it.
    Variant where = range(app, 7, 7);
    Variant added = fields(app).call(QStringLiteral("Add"), arg(QStringLiteral("Range"), where), arg(QStringLiteral("Type"), -1),
                                     arg(QStringLiteral("Text"), c.code), arg(QStringLiteral("PreserveFormatting"), false));
    EXPECT_EQ(text(added.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QString::fromUtf8(c.result));
    // A field of a document file on disk, as a user opens it, updated.
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // The text form "{field code|0}" stores a stale result of 0, so only Update can put the case's
    // result in place.
    writeDoc(QStringLiteral("C:\\Docs\\hondo.docx"), QStringLiteral("p | Total: {field %1|0}\n").arg(c.code));
    Variant opened = app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\hondo.docx"));
    Variant field = opened.get(QStringLiteral("Fields")).call(QStringLiteral("Item"), 1);
    // Update answers -1 when the result is a value and 0 when it is an error text, matching c.ok.
    EXPECT_EQ(number(field.call(QStringLiteral("Update"))), c.ok ? -1 : 0);
    EXPECT_EQ(text(field.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QString::fromUtf8(c.result));
    // The collection's Update answers 0 when every field succeeded, and otherwise the index of the
    // first failure. Here that is 1, the only field.
    EXPECT_EQ(number(opened.get(QStringLiteral("Fields")).call(QStringLiteral("Update"))), c.ok ? 0 : 1) << "the first field that failed";
    // A field worked out when the document is built from its text.
    writeDoc(QStringLiteral("C:\\Docs\\calculado.docx"), QStringLiteral("p | Total: {field %1}\n").arg(c.code));
    Variant built = app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\calculado.docx"));
    EXPECT_EQ(text(built.get(QStringLiteral("Fields")).call(QStringLiteral("Item"), 1).get(QStringLiteral("Result")).get(QStringLiteral("Text"))),
              QString::fromUtf8(c.result));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeepFormulas, ::testing::ValuesIn(deepCases()), [](const auto& info) { return std::string(info.param.name); });

// cellNumber tells three kinds apart: a number alone (surrounding spaces and thousands separators
// allowed), text with a number in it (whose value is that number), and no number at all. The empty
// string counts as None.
TEST(CellNumbers, ANumberAloneAMixedCellOrNone) {
    EXPECT_EQ(word::cellNumber(QStringLiteral(" 1,250.50 ")).kind, word::CellNumber::Number);
    EXPECT_EQ(word::cellNumber(QStringLiteral("$ 30")).value, 30);
    EXPECT_EQ(word::cellNumber(QStringLiteral("No. 3")).kind, word::CellNumber::Mixed);
    EXPECT_EQ(word::cellNumber(QStringLiteral("No. 3")).value, 3);
    EXPECT_EQ(word::cellNumber(QStringLiteral("Total")).kind, word::CellNumber::None);
    EXPECT_EQ(word::cellNumber(QString()).kind, word::CellNumber::None);
}

TEST_F(FieldsTest, EditsKeepAFieldWhole) {
    // "Suma: " is 6 characters long, so the range from 6 to 7 is the X.
    Variant app = withText(QStringLiteral("p | Suma: X fin\n"));
    Variant f = fields(app).call(QStringLiteral("Add"), range(app, 6, 7), -1, QStringLiteral("=2+3"));
    EXPECT_EQ(all(app), QStringLiteral("Suma: 5 fin¶")) << "the field replaces the range";
    // Text typed at its start goes before it, at its end after it.
    range(app, 6, 6).call(QStringLiteral("InsertBefore"), QStringLiteral("["));
    Variant end = range(app, 8, 8);
    // Setting Text on the empty range at 8 writes "]" after the field, not into its result.
    end.put(QStringLiteral("Text"), QStringLiteral("]"));
    EXPECT_EQ(all(app), QStringLiteral("Suma: [5] fin¶"));
    EXPECT_EQ(text(f.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("5"));
    // Its result written over keeps it; Update works it out again.
    f.get(QStringLiteral("Result")).put(QStringLiteral("Text"), QStringLiteral("cinco"));
    EXPECT_EQ(number(fields(app).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(text(f.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("cinco"));
    // Update works out 2+3 again and returns -1, bringing "5" back.
    EXPECT_EQ(number(f.call(QStringLiteral("Update"))), -1);
    EXPECT_EQ(all(app), QStringLiteral("Suma: [5] fin¶"));
    // A deletion that cuts across it takes all of it.
    Variant cut = range(app, 6, 8);
    cut.call(QStringLiteral("Delete"));
    EXPECT_EQ(all(app), QStringLiteral("Suma: ] fin¶"));
    EXPECT_EQ(number(fields(app).get(QStringLiteral("Count"))), 0);
    // The Variant f still exists but refers to a removed field, so reading any property raises
    // 5825.
    EXPECT_EQ(errorOf([&] { f.get(QStringLiteral("Type")); }), 5825) << "the deleted field's object is gone";
}

TEST_F(FieldsTest, UnlinkDeleteLockAndUpdateAll) {
    Variant app = withText(QString::fromUtf8(kSales));
    // Two fields in the Total row: Importe gives 1607.5 and Unidades gives 12.
    Variant total = addInCell(app, 5, 2, QStringLiteral("=SUM(ABOVE)"));
    Variant units = addInCell(app, 5, 3, QStringLiteral("=SUM(ABOVE)"));
    // The cells change: the results stay until updated, then follow them.
    cell(app, 1, 2, 3).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("13"));
    EXPECT_EQ(text(units.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("12"));
    units.put(QStringLiteral("Locked"), true);
    EXPECT_EQ(number(fields(app).get(QStringLiteral("Locked"))), 9999999);
    // Update over the collection returns 0 even with one field locked, and leaves the locked field
    // as it was.
    EXPECT_EQ(number(fields(app).call(QStringLiteral("Update"))), 0);
    EXPECT_EQ(text(units.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("12")) << "a locked field keeps its result";
    units.put(QStringLiteral("Locked"), false);
    // Once unlocked, the field takes the new cell value on the collection's Update: 22.
    fields(app).call(QStringLiteral("Update"));
    EXPECT_EQ(text(units.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("22"));
    // A code changed through the code range is worked out on the next update.
    total.get(QStringLiteral("Code")).put(QStringLiteral("Text"), QStringLiteral(" =SUM(ABOVE) \\# \"#,##0.00\" "));
    EXPECT_EQ(number(total.call(QStringLiteral("Update"))), -1);
    EXPECT_EQ(text(total.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("1,607.50"));
    // The missing ")" makes the result the unexpected-end message.
    total.get(QStringLiteral("Code")).put(QStringLiteral("Text"), QStringLiteral("=SUM(ABOVE"));
    EXPECT_EQ(number(total.call(QStringLiteral("Update"))), 0) << "an error result reports False";
    EXPECT_EQ(number(fields(app).call(QStringLiteral("Update"))), 1) << "the first field in error";
    // Unlink leaves the result as plain text; Delete takes it away.
    total.call(QStringLiteral("Unlink"));
    EXPECT_EQ(number(fields(app).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(shown(text(cell(app, 1, 5, 2).get(QStringLiteral("Range")).get(QStringLiteral("Text")))), QStringLiteral("¡Final de fórmula inesperado!¶¤"));
    // Delete removes units together with its result, leaving only the cell's marks.
    units.call(QStringLiteral("Delete"));
    EXPECT_EQ(number(fields(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(shown(text(cell(app, 1, 5, 3).get(QStringLiteral("Range")).get(QStringLiteral("Text")))), QStringLiteral("¶¤"));
}

TEST_F(FieldsTest, AnEmptyBookmarkStaysBeforeAFieldPutAtIt) {
    // The bookmark "formula" is empty: "{@formula|}" marks a point inside the cell, not any text.
    Variant app = withText(QStringLiteral("table\n| Total | {@formula|}\nend\n"));
    Variant mark = doc(app).call(QStringLiteral("Bookmarks"), QStringLiteral("formula"));
    // The field is put at the bookmark's point, with type 34 and text "8".
    Variant f = fields(app).call(QStringLiteral("Add"), mark.get(QStringLiteral("Range")), 34, QStringLiteral("8"));
    Variant selection = app.get(QStringLiteral("Selection"));
    // Going to the bookmark and extending one character to the right selects what follows it.
    // Finding the field there shows the bookmark stayed before the field, rather than moving
    // inside or after it.
    selection.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("formula")));
    selection.call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), 1), arg(QStringLiteral("Extend"), 1));
    EXPECT_EQ(number(selection.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(text(selection.call(QStringLiteral("Fields"), 1).get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("8"));
}

TEST_F(FieldsTest, GoToReachesTheFieldsInOrder) {
    // Start positions: "uno " puts the first field at 4. Its result "1" plus " dos " bring the
    // second field to 10, and "10:30" plus " tres " bring the third to 21.
    Variant app = withText(QStringLiteral("p | uno {field =1|1} dos {field TIME \\@ \"HH:mm\"|10:30} tres {field =3}\n"));
    Variant selection = app.get(QStringLiteral("Selection"));
    // Each call moves the selection with GoTo, What 7, and returns the position where the
    // selection then starts.
    auto goTo = [&](int which, int count, const QString& name = {}) {
        selection.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 7), arg(QStringLiteral("Which"), which),
                       arg(QStringLiteral("Count"), count), arg(QStringLiteral("Name"), name));
        return number(selection.get(QStringLiteral("Start")));
    };
    // Traced from the starts: Which 1 goes to 4, Which 2 moves on to 10 and then to 21, Which 3
    // goes back to 10, and Which -1 goes to 21. Which 1 with the Name "TIME" reaches the field
    // whose code begins with TIME.
    EXPECT_EQ(goTo(1, 1), 4);
    EXPECT_EQ(goTo(2, 1), 10);
    EXPECT_EQ(goTo(2, 1), 21);
    EXPECT_EQ(goTo(3, 1), 10);
    EXPECT_EQ(goTo(-1, 1), 21);
    EXPECT_EQ(goTo(1, 1, QStringLiteral("TIME")), 10);
    EXPECT_EQ(number(fields(app).call(QStringLiteral("Item"), 2).get(QStringLiteral("Type"))), 32);
    EXPECT_EQ(text(fields(app).call(QStringLiteral("Item"), 3).get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("3"))
        << "a field written without a result is worked out when the document is built";
}

TEST_F(FieldsTest, FieldsSurviveSaveAndReopenAndTheWindowShowsTheirResults) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // kSales plus a primary footer holding a PAGE field with a stored result of 1.
    writeDoc(QStringLiteral("C:\\Docs\\f.docx"),
             QString::fromUtf8(kSales) + QStringLiteral("footer primary | Página {field PAGE|1}\n"));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    Variant d = docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\f.docx"));
    // The Total cell gets a field with a "0.00" picture, so 1607.5 shows as 1607.50.
    addInCell(app, 5, 2, QStringLiteral("=SUM(ABOVE) \\# \"0.00\""));
    // Item 1 of the main text's fields is the field just added. The footer's field is not in that
    // collection: each reopened copy counts 1 there and 1 in the footer.
    d.get(QStringLiteral("Fields")).call(QStringLiteral("Item"), 1).put(QStringLiteral("Locked"), true);
    // Runs the callback on the document reopened from each format in kMainSaveFormats. Code,
    // result, lock and the footer's PAGE field must all come back.
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant& back, const QString&) {
        ASSERT_EQ(number(back.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
        Variant f = back.call(QStringLiteral("Fields"), 1);
        EXPECT_EQ(text(f.get(QStringLiteral("Code")).get(QStringLiteral("Text"))), QStringLiteral(" =SUM(ABOVE) \\# \"0.00\" "));
        EXPECT_EQ(text(f.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("1607.50"));
        EXPECT_EQ(number(f.get(QStringLiteral("Locked"))), -1);
        Variant footer = back.call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("Range"));
        ASSERT_EQ(number(footer.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
        EXPECT_EQ(number(footer.call(QStringLiteral("Fields"), 1).get(QStringLiteral("Type"))), 33);
        EXPECT_EQ(text(footer.call(QStringLiteral("Fields"), 1).get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("1"));
    });
    // Showing the application and flushing the screen gives the running instance a view. That
    // view's page text must carry the result and no trace of the code.
    word::WordScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->page()->toPlainText().contains(QStringLiteral("1607.50"))) << "the window draws the result";
    EXPECT_FALSE(view->page()->toPlainText().contains(QStringLiteral("SUM"))) << "not the code";
}

TEST(FieldsText, TheTextFormNamesAFieldFault) {
    try {
        word::buildDocumentFromText(QStringLiteral("p | {field |x}\n"));
        ADD_FAILURE() << "no fault";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "line 1: a field without a code");
    }
}

}  // namespace
