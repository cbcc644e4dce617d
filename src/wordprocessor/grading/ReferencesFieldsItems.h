#pragma once
// References, fields and what is kept with the document: item 54 (an
// endnote numbered i, ii, iii), item 55 (a footnote numbered a, b, c after a
// heading), item 58 (six month
// lines put in a given order below a bookmark), item 59 (one line of macro
// code in the document's module) and item 65 (a master document with two
// subdocuments).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches referencesFieldsItems();

}  // namespace wordprocessor
