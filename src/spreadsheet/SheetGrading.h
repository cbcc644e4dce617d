#pragma once
// One call of a spreadsheet grader: the shared grading frame with the
// spreadsheet's inspection habits as helpers, so that each item's branch reads
// close to what its item asks. How a branch is written (deciding sub-items,
// comparing, feedback sentences, the one scope of ignored errors, data rows)
// is src/engine/GRADING.md; item 47's branch (FunctionNameItems.cpp, with the
// item's cell, function name and values in a table row) is:
//
//   void gradeCell(SheetGrading& g, const FunctionNameItem& item) {
//       const Variant value = g.value(item.target);
//       if (vb::equals(value, "")) return g.notSolved();
//       if (!g.hasFormula(item.target)) return failNoFormula(g, item.target);
//       const bool named = g.localFormula(item.target).contains(item.function);
//       if (named && vb::equals(vb::ucase(value), item.expected)) return g.pass();
//       explainWrongFunction(g, item, value);
//   }
//
// Each group of items has its own file and header (FunctionNameItems.h …);
// Branches.cpp gathers the groups into the two graders' tables.

#include "engine/GradingFrame.h"
#include "spreadsheet/engine/ExcelItems.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace spreadsheet {

class SheetGrading : public engine::ItemGrading {
public:
    SheetGrading(engine::xl::ExcelItems& items, engine::GradingCall call);

    engine::xl::ExcelItems& items() { return items_; }
    engine::xl::ConditionTables& tables() { return items_.tables(); }

    // ---- Reading through the application ---------------------------------
    vb::Variant range(const QString& address) const;
    vb::Variant sheets(const vb::Variant& indexOrName) const;
    vb::Variant worksheets(const vb::Variant& indexOrName) const;
    vb::Variant workbooks(const QString& name) const;
    vb::Variant activeSheet() const;
    vb::Variant activeWorkbook() const;
    vb::Variant activeCell() const;
    vb::Variant selection() const;
    vb::Variant activeWindow() const;
    // Range(address).Value and ActiveCell.Value.
    vb::Variant value(const QString& address) const;
    vb::Variant activeValue() const;
    // The cell's value as text without leading and trailing blanks ("" for
    // an empty cell); an error value raises 13 and Null 94, as the
    // language's Trim of a cell value does.
    QString trimmedValue(const QString& address) const;

    // ---- Inspection by selection -------------------------------------------
    void selectSheet(const vb::Variant& indexOrName) const;
    // Selects the cell (or range) and returns the active cell.
    vb::Variant selectCell(const QString& address) const;

    // ---- Formulas ----------------------------------------------------------
    bool hasFormula(const QString& address) const;
    // The cell's Formula as the application gives it (English names), for
    // texts that quote the candidate's formula.
    QString formula(const QString& address) const;
    // The cell's Formula with every "=+" made "=".
    QString formulaText(const QString& address) const;
    // The cell's FormulaLocal as the application gives it (Spanish function
    // names), for texts that quote the candidate's formula.
    QString rawLocalFormula(const QString& address) const;
    // The same, upper-cased, for searching function names.
    QString localFormula(const QString& address) const;
    // Writes a helper formula (Spanish function names) into a spare cell and
    // reads its value back.
    vb::Variant helperLocalFormula(const QString& address, const QString& formula) const;

    // ---- Local error labels --------------------------------------------------
    // The label of items 56, 71 and 72: the sub-item is wrong; a missing
    // table (error 9) gets the item's own text, any other error the
    // not-graded text.
    void notGradedLabel(const vb::Error& e, const QString& missingTableText);

    // ---- Pristine copy -----------------------------------------------------
    // Opens the untouched starting workbook beside the candidate's, as
    // "Original.xlsx", and leaves it active.
    void openOriginal();
    vb::Variant original() const;   // Workbooks("Original.xlsx")
    vb::Variant candidate() const;  // Workbooks("VERANDEL.XLSx")

private:
    engine::xl::ExcelItems& items_;
};

// The text an item writes when an error keeps it from being graded.
QString notGradedMessage(int number, const QString& description);
// Formula text without parentheses.
QString withoutParentheses(const QString& formula);

using SheetBranch = std::function<void(SheetGrading&)>;
using SheetBranches = engine::BranchTableOf<SheetGrading>;

// The two graders: ids 1 to 50, and ids 51 to 100 (branches up to 90).
std::int16_t CalificaReactivo(engine::xl::ExcelItems& items, std::int16_t IdQ, std::int16_t NumIn, std::int16_t CntPal,
                              const QString& sNE);
std::int16_t CalificaReactivo2(engine::xl::ExcelItems& items, std::int16_t IdQ, std::int16_t NumIn,
                               std::int16_t CntPal, const QString& sNE);

// Runs one grader over a branch table (tests pass their own rows writer).
std::int16_t gradeWith(SheetGrading& g, const QString& procedureName, const SheetBranches& branches);

// Connects both graders to the spreadsheet application of the engine.
void installGraders(engine::xl::ExcelItems& items);

// The spreadsheet program's engine form with both graders connected, held by
// `screens`.
engine::FrmMotordeReactivos* makeEngine(shell::Screens& screens, engine::EngineServices services);

}  // namespace spreadsheet
