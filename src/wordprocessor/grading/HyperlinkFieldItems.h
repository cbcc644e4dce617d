#pragma once
// Hyperlinks and fields: items 10 (a link with a screen tip on the title),
// 12 (a date that updates itself), 15 (the first link sent to a bookmark)
// and 25 (a date field at the start of the footer, centred).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches hyperlinkFieldItems();

}  // namespace wordprocessor
