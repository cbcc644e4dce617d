#pragma once
// Items graded through the engine's inspection methods: 102 (the document's
// properties and personal information removed, its hidden text kept), 105 (a
// word replaced throughout, the changes accepted), 112 (a paragraph in two
// columns), 114 (the fifth table sorted by its dates), 123 (a formula field
// in a row added to the fourth table), 132 (a word replaced by itself with
// formatting) and 133 (a heading's format cleared).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches inspectedItems();

}  // namespace wordprocessor
