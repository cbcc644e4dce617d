#pragma once
// The table captures of an item's opening and the two comparisons with them:
// a table's cell texts kept as the starting document held them
// (TablaOriginal) and as the word processor sorted them (TablaOrdenada), and
// EsLaTablaOriginal and EstaOrdenada, which compare a table of the active
// document with them cell by cell.

#include "runtime/Variant.h"
#include "wordprocessor/engine/WordState.h"

#include <cstdint>

namespace wordprocessor {

// Keeps the cell texts of ActiveDocument.Tables(nTabla) (each with its end
// of cell marks) in `into`, entry (cell, row); rows and cells from 1 to 10
// only: a larger table raises 9 (subscript out of range), as the fixed
// table of the capture does. Entries the table does not reach keep what they
// held.
void CapturaTabla(const vb::Variant& app, std::int16_t nTabla, CapturedTable& into);

// Whether every cell of the table, compared row by row and cell by cell in
// capitals, equals the kept one. The comparison stops at the first
// difference (False) and at the first error: a table beyond the document's,
// a row with fewer cells than the table's column count (merged cells), a row
// or cell beyond the tenth; it then answers what it had reached (True when
// every cell compared so far was equal, False before the first).
bool EsLaTablaOriginal(const vb::Variant& app, const WordState& w, std::int16_t nTabla);
bool EstaOrdenada(const vb::Variant& app, const WordState& w, std::int16_t nTabla);

}  // namespace wordprocessor
