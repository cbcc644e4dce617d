#pragma once
// Fonts, line spacing, tab stops and columns: item 43 (two title lines in a
// given font, colour, size and alignment; a paragraph in another font and
// two columns).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches fontsSpacingItems();

}  // namespace wordprocessor
