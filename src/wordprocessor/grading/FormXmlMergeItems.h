#pragma once
// Form fields, XML tags and mail merge: item 39 (a check-box form field).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches formXmlMergeItems();

}  // namespace wordprocessor
