#pragma once
// Revision balloons: item 51 (balloons on the left, without connecting lines).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches balloonBookmarkItems();

}  // namespace wordprocessor
