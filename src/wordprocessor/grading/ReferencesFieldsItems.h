#pragma once
// References and fields: item 58 (six month lines put in a given order below
// a bookmark).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches referencesFieldsItems();

}  // namespace wordprocessor
