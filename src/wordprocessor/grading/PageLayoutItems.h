#pragma once
// Page layout and page colour: items 68 and 122 (a different first page), 69
// and 107 (the footer's page-number format), 70 and 138 (a page colour of
// the theme), 111 (a section break under a sentence) and 144 (letter paper
// for the section in columns).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches pageLayoutItems();

// "Insertó <n> saltos de sección. ": the feedback for section breaks added.
QString insertedSectionBreaks(int added);

}  // namespace wordprocessor
