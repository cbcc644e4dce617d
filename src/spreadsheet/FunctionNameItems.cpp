// Items 4, 10, 47 and 48: one function, one cell. The branch looks for the
// function's Spanish name in the cell's local formula and compares the value
// the cell gives; when either is wrong the text names the cell, the function
// found in the formula and the value obtained.
#include "spreadsheet/FunctionNameItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

const std::vector<FunctionNameItem>& functionNameItemData() {
    static const std::vector<FunctionNameItem> data = {
        {.id = 4,
         .target = "K6",
         .selectedFirst = true,
         .passCell = "K5",
         .function = "SUMAR.SI",
         .expected = 83180,
         .failureValue = 45708,
         .wrongValueText = " El resultado obtenido ('%1') no corresponde con el total esperado ('$45,708')",
         .passWrongValueText = " El resultado obtenido ('%1') no corresponde con el total esperado ('$83,180')"},
        {.id = 10,
         .target = "K10",
         .selectedFirst = true,
         .passCell = "K10",
         .function = "CONTAR.SI",
         .expected = 9,
         .failureValue = 9,
         .wrongValueText = " El resultado obtenido ('%1') no corresponde con el total esperado ('9')",
         .passWrongValueText = " El resultado obtenido ('%1') no corresponde con el total esperado ('9')"},
        {.id = 47,
         .target = "G20",
         .selectedFirst = false,
         .passCell = "G20",
         .function = "CONTARA",
         .expected = 9,
         .failureValue = 9,
         .wrongValueText = " El resultado obtenido ('%1') no corresponde con el total esperado ('9')",
         .passWrongValueText = " El resultado obtenido ('%1') no corresponde con el total esperado ('9')"},
        {.id = 48,
         .target = "B8",
         .selectedFirst = true,
         .passCell = "B8",
         .function = "BUSCARV",
         .expected = "ANSELMO  GALÍNDREZ T.",
         .failureValue = "ANSELMO  GALÍNDREZ T.",
         .wrongValueText = " El resultado obtenido ('%1') no corresponde con el esperado ('ANSELMO  GALÍNDREZ T.')",
         .passWrongValueText = " El resultado obtenido ('%1') no corresponde con el esperado ('ANSELMO  GALÍNDREZ T.')"},
    };
    return data;
}

namespace {

void failNoFormula(SheetGrading& g, const QString& cell) {
    g.fail(1, "La celda '%1' no contiene ninguna función o fórmula", cell);
}

void failWrongFunction(SheetGrading& g, const QString& cell, const QString& quoted, const QString& function) {
    g.fail(1, "La fórmula escrita en la celda %1 ('%2') no corresponde con la función %3", cell, quoted, function);
}

// Reading: the pass test reads another cell than the failure path (item 4:
// the sum in K5, the untouched total in K6). When the failure path finds
// nothing to say, the text tells which part of the pass test failed, so that
// a sub-item that scored nothing never reads right.
void explainPassTest(SheetGrading& g, const FunctionNameItem& item, const Variant& value) {
    if (!g.hasFormula(item.passCell)) return failNoFormula(g, item.passCell);
    const QString formula = g.localFormula(item.passCell);
    if (!formula.contains(item.function)) return failWrongFunction(g, item.passCell, formula, item.function);
    g.fail(1, item.passWrongValueText, vb::ucase(value));
}

// The failure path once the target holds a formula: the function found in
// it, then the value obtained.
void explainWrongFunction(SheetGrading& g, const FunctionNameItem& item, const Variant& value) {
    const QString formula = g.localFormula(item.target);
    const int equalsAt = vb::instr(formula, "=");
    const int parenthesisAt = vb::instr(formula, "(");
    // No "(": no function at all; the whole formula is quoted.
    if (equalsAt + 1 + parenthesisAt - 2 == 0) return failWrongFunction(g, item.target, formula, item.function);
    if (!formula.contains(item.function))
        failWrongFunction(g, item.target, vb::mid(formula, equalsAt + 1, parenthesisAt - 2), item.function);
    const Variant upper = vb::ucase(value);
    if (!vb::equals(upper, item.failureValue)) g.append(1, item.wrongValueText, upper);
    if (g.MensajesInciso(1).isEmpty()) explainPassTest(g, item, value);
}

// Items 4, 10 and 48: the cell is selected and read as the active cell; a
// value that cannot be compared (an error value) is the formula's error.
void gradeSelectedCell(SheetGrading& g, const FunctionNameItem& item) {
    g.selectCell(item.target);
    engine::IgnoredErrors errors = g.ignoreErrors();
    if (errors.when([&] { return vb::equals(g.activeCell().get("Value"), ""); })) {
        if (g.lastError() != 0) {
            g.fail(1, "La fórmula que escribio en la celda %1 ('%2') ha provocado un error.", item.target,
                   g.rawLocalFormula(item.target));
            errors.end();
            return;
        }
        return g.notSolved();  // errors stay ignored to the end of the call
    }
    errors.end();
    const bool named = g.localFormula(item.passCell).contains(item.function);
    const bool right = vb::equals(vb::ucase(g.activeValue()), item.expected);
    if (named && right) return g.pass();
    if (!g.hasFormula(item.target)) return failNoFormula(g, item.target);
    explainWrongFunction(g, item, g.activeValue());
}

// Item 47: the cell is read where it is, with the frame's handler armed.
void gradeCell(SheetGrading& g, const FunctionNameItem& item) {
    const Variant value = g.value(item.target);
    if (vb::equals(value, "")) return g.notSolved();
    if (!g.hasFormula(item.target)) return failNoFormula(g, item.target);
    const bool named = g.localFormula(item.target).contains(item.function);
    if (named && vb::equals(vb::ucase(value), item.expected)) return g.pass();
    explainWrongFunction(g, item, value);
}

}  // namespace

void gradeFunctionNameItem(SheetGrading& g, const FunctionNameItem& item) {
    if (item.selectedFirst) gradeSelectedCell(g, item);
    else gradeCell(g, item);
}

SheetBranches functionNameItems() {
    SheetBranches branches;
    for (const FunctionNameItem& item : functionNameItemData())
        branches[item.id] = [&item](SheetGrading& g) { gradeFunctionNameItem(g, item); };
    return branches;
}

}  // namespace spreadsheet
