#pragma once
// Items graded through the inspection methods: item 112 (a paragraph set in
// two columns).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches inspectionItems();

}  // namespace wordprocessor
