#pragma once
// Paragraph and style formats: keep with next (item 60), "Título 1" on three
// titles (item 117), the style "Título 2" changed in size and alignment only
// (item 118) and the space before the paragraphs of the first page only
// (item 135).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches paragraphStyleItems();

}  // namespace wordprocessor
