#pragma once
// Review items: item 14 (the Research task pane).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches reviewItems();

}  // namespace wordprocessor
