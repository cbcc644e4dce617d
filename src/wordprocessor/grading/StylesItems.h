#pragma once
// Styles and quick styles: the style "Título 1" on a marked paragraph (item
// 3), a new quick style "Elementos" in red (item 7) and the heading
// "Introducción" in "Título 2" (item 9). Item 7's way of judging a quick
// style serves item 120 too.

#include "wordprocessor/grading/WordGrading.h"

#include <functional>

namespace wordprocessor {

WordBranches stylesItems();

// A new quick style `name` judged as items 7 and 120 judge it, under the
// item's Word-restart path: the style must exist (else the document is
// closed and the item is untouched), be a paragraph style, be in the quick
// styles, and have a description that `rightFormat` accepts; every wrong
// answer closes the document unsaved. The style is then deleted and the
// window scrolled to its top (after a wrong answer there is no document,
// and the restart path runs).
void judgeQuickStyle(WordGrading& g, const QString& name, const std::function<bool(const QString& description)>& rightFormat);

}  // namespace wordprocessor
