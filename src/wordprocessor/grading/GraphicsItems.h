#pragma once
// Graphics: item 11 (a picture aligned to the right of the margin), item 57
// (a picture placed at an absolute position below and right of the margin)
// item 62 (a picture's brightness and contrast) and item 125 (a text box of
// the gallery at the end of the document).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches graphicsItems();

}  // namespace wordprocessor
