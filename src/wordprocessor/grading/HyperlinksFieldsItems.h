#pragma once
// Hyperlinks and fields: item 16 (a formula field where the bookmark
// "formula" is).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches hyperlinksFieldsItems();

}  // namespace wordprocessor
