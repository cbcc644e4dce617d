#pragma once
// References when the cells of a sheet move because rows or columns were
// inserted or deleted: areas (merges, tables, filters) and the references in
// formula texts and defined names follow their cells.

#include "platform/excel/Address.h"

#include <QString>
#include <functional>
#include <optional>

namespace excel {

struct CellShift {
    QString sheet;     // the sheet whose cells move
    bool rows = true;  // rows move (else columns)
    int at = 1;        // the first row (column) inserted or deleted
    int count = 0;     // more than 0: inserted; less than 0: deleted

    // Where a row (column) goes; nullopt when it was deleted.
    std::optional<int> moved(int index) const;
};

// The area after the shift: inserting inside an area widens it, deleting
// part of it narrows it; nullopt when every one of its rows (columns) was
// deleted. Whole columns (rows) do not move with rows (columns).
std::optional<Area> shiftedArea(const Area& area, const CellShift& shift);

// An English formula held by the cell at (fromRow, fromCol) as the cell at
// (toRow, toCol) holds it when the formula is copied, filled, sorted or
// moved there: relative rows and columns move with it, absolute ones stay,
// and a reference moved past the sheet's edge becomes #REF!. The formula is
// moved as the sheet holds it, never through a longer text form on the
// way; only a moved text longer than any formula may be is refused (1004).
QString movedFormula(const QString& english, int fromRow, int fromCol, int toRow, int toCol);

// A block of cells cut and pasted: the block `from` of the sheet `sheet`
// now stands with its top-left corner at (toRow, toCol) of `toSheet`.
struct CellMove {
    QString sheet;
    Area from;
    QString toSheet;
    int toRow = 1, toCol = 1;

    Area to() const { return {toRow, toCol, toRow + from.rows() - 1, toCol + from.columns() - 1}; }
};

// An English formula (or a defined name's text) held on `ownSheet` and,
// after the move, on `newOwnSheet` (another sheet when the formula's own
// cell was moved there): references that lie wholly inside the moved block
// follow it, relative or absolute; references to cells the block was
// pasted over become #REF!; the rest keep their cells, named by their
// sheet when the formula now stands on another one.
QString followedFormula(const QString& english, const QString& ownSheet, const QString& newOwnSheet, const CellMove& move);

// An English formula (or a defined name's text) with the sheets its
// references name given by `rename`, which takes the sheet part of a
// reference as written without quotes ("Hoja1", or "Hoja1:Hoja3" for a span
// of sheets) and returns it, changed or not. Renamed sheets are quoted as
// needed; references to the formula's own sheet without a name stay as they
// are.
QString formulaWithSheets(const QString& english, const std::function<QString(const QString& sheets)>& rename);

// An English formula (or a defined name's "=Hoja1!$B$2" text) held on
// `ownSheet`, with its references into the shifted sheet moved with their
// cells, absolute markers kept; a reference whose cells were all deleted
// becomes #REF!. A text that is no formula comes back unchanged.
QString shiftedFormula(const QString& english, const QString& ownSheet, const CellShift& shift);

}  // namespace excel
