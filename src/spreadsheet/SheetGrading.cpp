/*
 * Implements one spreadsheet grading call, where every reader goes through the application object,
 * so what it returns follows whatever workbook, sheet, cell or selection is active at that moment.
 * The selection helpers change that active state, so any later read of activeCell or selection
 * depends on the order of calls. Each grader wraps its arguments in a SheetGrading and runs the
 * shared grading frame over its own branch table. installGraders connects both graders, plus a
 * test for whether an id has a branch, to the engine's spreadsheet items, and makeEngine does this
 * on a newly made engine form.
 */
#include "spreadsheet/SheetGrading.h"

#include "spreadsheet/Branches.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

SheetGrading::SheetGrading(engine::xl::ExcelItems& items, engine::GradingCall call)
    : engine::ItemGrading(items.state(), items.services(), std::move(call)), items_(items) {}

Variant SheetGrading::range(const QString& a) const { return app().get("Range", a); }
Variant SheetGrading::sheets(const Variant& k) const { return app().get("Sheets", k); }
Variant SheetGrading::worksheets(const Variant& k) const { return app().get("Worksheets", k); }
Variant SheetGrading::workbooks(const QString& name) const { return app().get("Workbooks", name); }
Variant SheetGrading::activeSheet() const { return app().get("ActiveSheet"); }
Variant SheetGrading::activeWorkbook() const { return app().get("ActiveWorkbook"); }
Variant SheetGrading::activeCell() const { return app().get("ActiveCell"); }
Variant SheetGrading::selection() const { return app().get("Selection"); }
Variant SheetGrading::activeWindow() const { return app().get("ActiveWindow"); }
Variant SheetGrading::value(const QString& a) const { return range(a).get("Value"); }
Variant SheetGrading::activeValue() const { return activeCell().get("Value"); }

// An error value is rejected with a type mismatch before conversion, so toText never turns it into
// text.
QString SheetGrading::trimmedValue(const QString& a) const {
    const Variant v = value(a);
    if (v.isError()) vb::raise(vb::kTypeMismatch);
    return vb::trim(vb::toText(v));
}

void SheetGrading::selectSheet(const Variant& k) const { sheets(k).call("Select"); }

// Returns the active cell rather than the range, so for a multi-cell address the caller gets one
// cell.
Variant SheetGrading::selectCell(const QString& a) const {
    range(a).call("Select");
    return activeCell();
}

bool SheetGrading::hasFormula(const QString& a) const { return vb::isTrue(range(a).get("HasFormula")); }

QString SheetGrading::formula(const QString& a) const { return vb::toText(range(a).get("Formula")); }

// Every occurrence is replaced, e.g. "=+A1+B1" becomes "=A1+B1", so a formula typed with a leading
// plus compares equal to one without.
QString SheetGrading::formulaText(const QString& a) const {
    return vb::replace(formula(a), "=+", "=");
}

QString SheetGrading::rawLocalFormula(const QString& a) const {
    return vb::toText(range(a).get("FormulaLocal"));
}

QString SheetGrading::localFormula(const QString& a) const { return vb::ucase(rawLocalFormula(a)); }

// Overwrites whatever the cell held, so the caller must use a cell that no item reads; the value
// is read after the write.
Variant SheetGrading::helperLocalFormula(const QString& a, const QString& formula) const {
    range(a).put("FormulaLocal", formula);
    return range(a).get("Value");
}

// For example, error 1004 gives "Se provoco el error No ('1004') … Por lo tanto este ejercicio no
// se evalúa.", while error 9 gives the item's own text.
void SheetGrading::notGradedLabel(const vb::Error& e, const QString& missingTableText) {
    fail(1, e.number() == vb::kSubscriptOutOfRange ? missingTableText : notGradedMessage(e.number(), e.description()));
}

// The opened copy is then found by original() under the name "Original.xlsx".
void SheetGrading::openOriginal() { items_.AbreOriginal(id(), call().NumIn, "Original"); }
Variant SheetGrading::original() const { return workbooks("Original.xlsx"); }
Variant SheetGrading::candidate() const { return workbooks("VERANDEL.XLSx"); }

QString notGradedMessage(int number, const QString& description) {
    return engine::sentence("Se provoco el error No ('%1') %2 . Por lo tanto este ejercicio no se evalúa.", number, description);
}

// Removes every bracket, so "=SUMA(A1:A3)" becomes "=SUMAA1:A3", which is useful only for
// comparing texts.
QString withoutParentheses(const QString& formula) { return vb::replace(vb::replace(formula, "(", QString()), ")", QString()); }

std::int16_t gradeWith(SheetGrading& g, const QString& procedureName, const SheetBranches& branches) {
    return engine::runGradingFrame(g, procedureName, branches);
}

// Ids are looked up in the first grader's table; the value returned is the grading frame's result
// for this call.
std::int16_t CalificaReactivo(engine::xl::ExcelItems& items, std::int16_t IdQ, std::int16_t NumIn, std::int16_t CntPal,
                              const QString& sNE) {
    SheetGrading g(items, engine::GradingCall{IdQ, NumIn, CntPal, sNE});
    return gradeWith(g, "CalificaReactivo", firstGraderBranches());
}

std::int16_t CalificaReactivo2(engine::xl::ExcelItems& items, std::int16_t IdQ, std::int16_t NumIn,
                               std::int16_t CntPal, const QString& sNE) {
    SheetGrading g(items, engine::GradingCall{IdQ, NumIn, CntPal, sNE});
    return gradeWith(g, "CalificaReactivo2", secondGraderBranches());
}

void installGraders(engine::xl::ExcelItems& items) {
    items.CalificaReactivo = [](engine::xl::ExcelItems& x, std::int16_t id, std::int16_t n, std::int16_t total,
                                const QString& archivo) { return CalificaReactivo(x, id, n, total, archivo); };
    items.CalificaReactivo2 = [](engine::xl::ExcelItems& x, std::int16_t id, std::int16_t n, std::int16_t total,
                                 const QString& archivo) { return CalificaReactivo2(x, id, n, total, archivo); };
    // An id counts when either grader's table holds a branch for it.
    items.hasBranch = [](std::int16_t id) {
        return firstGraderBranches().count(id) > 0 || secondGraderBranches().count(id) > 0;
    };
}

engine::FrmMotordeReactivos* makeEngine(shell::Screens& screens, engine::EngineServices services) {
    engine::FrmMotordeReactivos* form = engine::xl::makeSpreadsheetEngine(screens, std::move(services));
    // The graders are installed on the form's application object, which is viewed as the
    // ExcelItems that makeSpreadsheetEngine built.
    installGraders(static_cast<engine::xl::ExcelItems&>(form->application()));
    return form;
}

}  // namespace spreadsheet
