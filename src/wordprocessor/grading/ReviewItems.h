#pragma once
// Review items: item 2 (an AutoCorrect entry and a centred footer), item 5 (a
// heading reached through the document map), item 14 (the Research task
// pane) and item 18 (a paragraph moved).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches reviewItems();

}  // namespace wordprocessor
