#pragma once
// Page layout items: item 23 (a picture alone on a landscape page of its
// own), item 38 (two next-page section breaks before two
// clauses of a contract) and item 41 (margins, landscape and mirror margins).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches pageSetupItems();

}  // namespace wordprocessor
