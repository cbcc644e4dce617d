#pragma once
// Fonts, line spacing, tab stops and columns: Verdana replaced by Comic Sans
// MS (item 21), exact line spacing of 16 points (item 26), the title's font
// (item 31), two title lines and a paragraph in two columns (item 43) and the
// alignment of a list's tab stops (item 48). Item 26's reading of the
// whole story's line spacing serves item 110 too.

#include "runtime/Variant.h"
#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches fontsTabsItems();

// The line spacing of the whole main text, as Selection.WholeStory and its
// ParagraphFormat give it (9999999 where the paragraphs differ).
struct StorySpacing {
    vb::Variant rule;     // LineSpacingRule
    vb::Variant spacing;  // LineSpacing, in points
    bool single() const;  // the starting documents' single spacing: rule 0, 12 points
};
StorySpacing storySpacing(WordGrading& g);

}  // namespace wordprocessor
