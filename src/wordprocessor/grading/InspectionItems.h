#pragma once
// Items graded through the engine form's inspection methods: 102 (the
// document's properties and personal information removed, its hidden text
// kept) and 105 (a word replaced throughout, the changes accepted).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches inspectionItems();

}  // namespace wordprocessor
