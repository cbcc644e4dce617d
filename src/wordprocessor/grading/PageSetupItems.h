#pragma once
// Page layout items: item 38 (two next-page section breaks before two
// clauses of a contract) and item 41 (margins, landscape and mirror margins).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches pageSetupItems();

}  // namespace wordprocessor
