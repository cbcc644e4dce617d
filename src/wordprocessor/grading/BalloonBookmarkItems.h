#pragma once
// Revision balloons and bookmark navigation: item 51 (balloons on the left,
// without connecting lines) and item 109 (the insertion point at a bookmark).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches balloonBookmarkItems();

}  // namespace wordprocessor
