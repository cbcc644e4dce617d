#pragma once
// Double line spacing for the whole document (item 110, as item 26) and a
// quick style with a given description (item 120, as item 7).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches spacingQuickStyleItems();

// Item 120's style: the surname of the person the document is about.
inline const QString kItem120Style = "Pradera";

}  // namespace wordprocessor
