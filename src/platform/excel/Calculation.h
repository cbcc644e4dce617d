#pragma once
// The values of formula cells. A formula cell is computed when its value is
// first read, after the formula cells it reads (its precedents), which are
// computed first in their own order: one cell at a time from an explicit
// list, never by one computation calling the next, so a chain of any length
// is followed as the desktop application follows it. Computed values are
// kept until the content of a workbook changes (contentChanged); values that
// follow the clock (TODAY, NOW) and values met on a circular reference are
// kept for the one reading that computed them.

#include "platform/excel/Model.h"
#include "runtime/Variant.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace excel {

class Worksheet;

// The computed values of one sheet's formula cells.
struct CalculatedValues {
    struct Entry {
        vb::Variant value;
        quint64 reading = 0;     // the reading that computed it
        bool momentary = false;  // valid for that reading only
    };
    quint64 version = 0;  // the content version the entries belong to
    std::unordered_map<quint64, Entry> entries;  // by CellStore::key
};

namespace calculation {

// The value of the formula cell at row, col of the sheet.
vb::Variant formulaValue(Worksheet& sheet, int row, int col);

// Inside a computation, before the values of several cells are read at
// once: the formula cells among them (row, column) that are not computed
// yet are computed first.
void requireComputed(Worksheet& sheet, const std::vector<std::pair<int, int>>& formulaCells);

// The value being computed follows the clock, so it is not kept beyond this
// reading.
void noteMomentary();

}  // namespace calculation

}  // namespace excel
