#pragma once
// Items graded through the engine's inspection methods: a paragraph in two
// columns (item 112), a word replaced by itself with formatting (item 132) and
// a heading's format cleared (item 133).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches inspectedItems();

}  // namespace wordprocessor
