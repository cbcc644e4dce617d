#pragma once
// Hyperlinks and fields: items 10 (a link with a screen tip on the title),
// 12 (a date that updates itself), 15 (the first link sent to a bookmark),
// 16 (a formula field where the bookmark "formula" is) and 25 (a date field
// at the start of the footer, centred).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches hyperlinksFieldsItems();

}  // namespace wordprocessor
