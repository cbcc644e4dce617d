#pragma once
// Page layout: items 68 and 122 (a different first page).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches pageLayoutItems();

}  // namespace wordprocessor
