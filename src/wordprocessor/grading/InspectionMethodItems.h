#pragma once
// Items graded through the inspection methods: 114 (the fifth table sorted
// by its dates) and 123 (a formula field in a row added to the fourth table).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches inspectionMethodItems();

}  // namespace wordprocessor
