#pragma once
// Array formulas (Range.FormulaArray, Range.HasArray): one formula over a
// block of cells, computed as an array whose elements the cells show.

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Model.h"

#include <QJsonArray>

namespace excel {

class Range;

// An array formula: its block, and the English text that every cell of the
// block holds. It stands while every one of those cells still holds it.
struct ArrayFormula {
    Area area;
    QString formula;
};

// The array formula a cell belongs to, or nullptr.
const ArrayFormula* arrayFormulaAt(const Worksheet& sheet, int row, int col);
// Refuses (1004) a change to some but not all cells of an array formula.
void checkArraysWhole(const Worksheet& sheet, const Area& area);
// Lets go of the array formulas wholly inside an area whose cells are being
// written: they become what is written there.
void releaseArrays(Worksheet& sheet, const Area& area);

// The sheet's array formulas in the document file ("arrays": [{"ref",
// "f"}]); a saved one whose cells no longer hold its formula is left out.
QJsonArray arrayFormulasJson(const Worksheet& sheet);
void readArrayFormulas(Worksheet& sheet, const QJsonArray& arrays);

// FormulaArray, HasArray.
void addArrayFormulaMembers(automation::MemberTable<Range>& t);

}  // namespace excel
