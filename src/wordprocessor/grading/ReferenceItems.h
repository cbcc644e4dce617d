#pragma once
// References kept with the document: items 59 (one line of macro code in
// the document's module) and 65 (a master document with two subdocuments).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches referenceItems();

}  // namespace wordprocessor
