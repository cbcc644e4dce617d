#pragma once
// The formula field ("= expression"): numbers and the operators + - * / ^
// % and comparisons, parentheses, the functions of Word's formula dialog
// (SUM, AVERAGE, COUNT, MIN, MAX, PRODUCT, ABS, INT, MOD, ROUND, SIGN, IF,
// AND, OR, NOT, TRUE, FALSE, DEFINED), the cells of the table that holds the
// field (A1, A1:B3, the positional ABOVE, LEFT, BELOW, RIGHT) and bookmarks
// that hold a number. Arguments are separated by ";" or ",". The result's
// text follows the number picture of a "\#" switch, or the general form
// (no thousands separator, a decimal point, no trailing zeros). A formula
// that cannot be worked out gives Word's error text as its result; so does
// one that nests parentheses and functions more than kMaxNesting levels deep
// ("¡Error de sintaxis!"), which keeps the parser's recursion bounded.

#include <QString>
#include <functional>
#include <optional>

namespace word {

// The deepest nesting of parentheses and functions a formula may have.
constexpr int kMaxNesting = 64;

// What a formula reads around it.
struct FormulaContext {
    // The field's cell (1-based), 0 when the field is not in a table.
    int row = 0;
    int column = 0;
    int rows = 0;                                  // rows of the table
    std::function<int(int row)> cellsInRow;        // cells of a row
    std::function<QString(int row, int column)> cellText;  // without its end mark
    // The text of a bookmark, or nothing when there is none of that name.
    std::function<std::optional<QString>(const QString& name)> bookmarkText;
};

struct FormulaResult {
    QString text;
    bool ok = true;  // false: the text is an error message
};

// Works out a field code (" =SUM(ABOVE) \# "0.00" ", blanks allowed).
FormulaResult evaluateFormula(const QString& code, const FormulaContext& context);

// A number written with a "\#" picture ("0.00", "#,##0", "$#,##0.00;($#,##0.00)").
QString formatNumber(double value, const QString& picture);
// A number in the general form of a formula's result ("1607.5", "-3", "0.25").
QString generalNumber(double value);

// The number a table cell holds for ABOVE and its kin: the whole text read as
// a number ("1,250.50", "$ 30"), a number inside other text ("No. 3", marked
// mixed), or none.
struct CellNumber {
    enum Kind { None, Number, Mixed } kind = None;
    double value = 0;
};
CellNumber cellNumber(const QString& text);

}  // namespace word
