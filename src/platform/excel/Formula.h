#pragma once
// Formulas: the text forms (English `Formula`, Spanish `FormulaLocal`, R1C1)
// and their evaluation. A formula is kept as its English A1 text; the other
// forms are made from it on demand, and its value is computed when read, so
// it always follows its precedents.

#include "platform/excel/Address.h"
#include "runtime/Variant.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace excel {

// The cells a formula reads, as the sheet that holds the formula sees them.
class FormulaSheet {
public:
    virtual ~FormulaSheet() = default;
    // The value of a cell (formulas evaluated); Empty for an empty cell.
    virtual vb::Variant cellValue(int row, int col) = 0;
    // The English formula text of a cell ("" for a constant).
    virtual QString cellFormula(int row, int col) const = 0;
    // Calls fn for every non-empty cell of the area in reading order.
    virtual void forEachValue(const Area& area, const std::function<void(int, int, const vb::Variant&)>& fn) = 0;
    // Another sheet of the same workbook by name (case-insensitive); nullptr
    // when there is none or it is not a worksheet.
    virtual FormulaSheet* sheetNamed(const QString& name) = 0;
    // The worksheets of a span of sheets ('Hoja1:Hoja3'!A1) in tab order,
    // from one end to the other, whichever comes first; empty when an end is
    // missing.
    virtual std::vector<FormulaSheet*> sheetSpan(const QString& first, const QString& last) { return {}; }
    // A defined name of the workbook that refers to a range.
    virtual std::optional<Reference> definedName(const QString& name) { return std::nullopt; }
    // The formula a defined name of the workbook stands for, as its English
    // text ("=Datos!$B:$B Datos!$3:$3"); empty when there is no such name.
    virtual QString definedNameFormula(const QString& name) { return {}; }
    // A structured reference "Tabla1[Columna]" (tables add the resolver).
    virtual std::optional<Reference> structuredReference(const QString& text) { return std::nullopt; }
    virtual bool cellIsRowHidden(int row) const { return false; }
    // The last row that may hold a value: every cell below it is empty.
    virtual int lastUsedRow() const { return kMaxRows; }
};

enum class FormulaStyle { A1English, A1Spanish, R1C1English };

// Reads formula text typed in the given style (for R1C1, relative to the cell
// at row, col) and returns the English A1 text that `Formula` gives: known
// function names upper-cased (Spanish names turned into English ones), cell
// references upper-cased. Raises 1004 when the text is not a formula the
// application accepts.
QString normaliseFormula(const QString& text, FormulaStyle style, int row = 1, int col = 1);

// Whether a text reads whole as an R1C1 reference (RC, R1C1, R[1]C, R, C):
// the application takes no such text as a name, in either style.
bool readsAsR1C1Reference(const QString& text);

// The English text `Formula` shows of a formula as a cell holds it (a
// function name that only the English form knows, typed through the
// Spanish one, is held marked as unknown).
QString englishFormula(const QString& held);
// The Spanish text of an English formula (`FormulaLocal`).
QString spanishFormula(const QString& english);
// The R1C1 text of an English formula held by the cell at row, col.
QString r1c1Formula(const QString& english, int row, int col);

// The English name of a Spanish function name and back ("" when unknown).
QString englishFunctionName(const QString& spanish);
QString spanishFunctionName(const QString& english);

// Evaluates an English formula held by the cell at row, col of the sheet.
// Returns the value (Double, String, Boolean, Empty is never returned: an
// empty result reads 0) or an error value.
vb::Variant evaluateFormula(FormulaSheet& sheet, int row, int col, const QString& english);
// Evaluates an English array formula held by the block `area` of the sheet:
// the value each of its cells shows, in reading order.
std::vector<vb::Variant> evaluateArrayFormula(FormulaSheet& sheet, const Area& area, const QString& english);

// The text an error value shows ("#DIV/0!") and the code of such a text.
QString errorText(int code);
std::optional<int> errorCodeOf(const QString& text);

namespace formula {

// A pattern in which "*" stands for any run of characters, "?" for any one
// and "~" makes the next of them plain, matched without regard to case
// against the whole text or (prefix) only its beginning; read once, matched
// against many texts.
class WildcardPattern {
public:
    WildcardPattern() = default;
    explicit WildcardPattern(const QString& pattern, bool prefix = false);
    bool matches(const QString& text) const;

private:
    enum Kind { Plain, One, Run };
    struct Part {
        Kind kind;
        QChar c;
    };
    // Matches a text whose characters read in capitals through `capital`.
    template <class Capital>
    bool matchesCapitals(const QString& text, Capital capital) const;
    std::vector<Part> parts_;
};

}  // namespace formula

// A criterion of COUNTIF/SUMIF ("PROMEDIO*", ">5", 9, "<>x", ">=01/03/2020",
// an error value), read once and then matched against every cell:
// case-insensitive, "*" and "?" wildcards, "~" escapes; numbers in criteria
// are read as cells read them.
class Criterion {
public:
    explicit Criterion(const vb::Variant& criterion);
    bool matches(const vb::Variant& value) const;

private:
    vb::Variant given_;
    // A text criterion: its operator, the text after it and what that text
    // reads as.
    QString op_ = QStringLiteral("=");
    QString text_;
    bool explicitOp_ = false;
    std::optional<double> number_;
    std::optional<bool> logical_;
    std::optional<int> errorCode_;
    formula::WildcardPattern pattern_;
};

// Whether a value matches a criterion (Criterion, read for this one value).
bool matchesCriterion(const vb::Variant& value, const vb::Variant& criterion);

}  // namespace excel
