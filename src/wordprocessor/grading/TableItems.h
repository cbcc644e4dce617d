#pragma once
// Tables: items 53 (first row merged and centred), 56 (rows exactly 1.5 cm
// high), 121 (columns of the second table evenly 2 cm wide) and 126 (two
// heading cells of the fourth table merged).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches tableItems();

}  // namespace wordprocessor
