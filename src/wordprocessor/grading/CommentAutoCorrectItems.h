#pragma once
// Items 101 and 116 (a comment's text changed, a comment added to a word)
// and 129 (an AutoCorrect entry).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches commentAutoCorrectItems();

}  // namespace wordprocessor
