#pragma once
// Paragraph and style formats: item 135 (the space before the paragraphs of
// the first page only).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches paragraphStyleItems();

}  // namespace wordprocessor
