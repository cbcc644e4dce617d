#pragma once
// Tables and borders: items 1 (a paragraph's borders with shadow), 17 (a
// table's yellow shading and dark blue borders), 35 (grid borders of one
// point), 37 (a table of fixed column width "Auto") and 47 (a table
// converted to text).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches tablesBordersItems();

}  // namespace wordprocessor
