#pragma once
// Outline numbering and lists: a multilevel list linked to the headings
// (item 8), the five points of a list in "Título 2" (item 30) and a bulleted
// list made a numbered one (item 33).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches listsItems();

}  // namespace wordprocessor
