#pragma once
// Bookmarks, form fields, XML tags and mail merge: item 39 (a check-box form
// field with its own bookmark), item 40 (a bookmark at the start of a title)
// item 46 (three bookmarks at given positions), item 49 (an XML tag on an
// e-mail address) and item 50 (form letters merged with a workbook's sheet).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches bookmarksFormsItems();

}  // namespace wordprocessor
