#pragma once
// References when the cells of a sheet move because rows or columns were
// inserted or deleted: areas (merges, tables, filters) and the references in
// formula texts and defined names follow their cells.

#include "platform/excel/Address.h"

#include <QString>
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

// An English formula (or a defined name's "=Hoja1!$B$2" text) held on
// `ownSheet`, with its references into the shifted sheet moved with their
// cells, absolute markers kept; a reference whose cells were all deleted
// becomes #REF!. A text that is no formula comes back unchanged.
QString shiftedFormula(const QString& english, const QString& ownSheet, const CellShift& shift);

}  // namespace excel
