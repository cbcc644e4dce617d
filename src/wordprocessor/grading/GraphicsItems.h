#pragma once
// Graphics: item 11 (a picture aligned to the right of the margin), item 36
// (a Microsoft Graph chart on the line after a title), item 57 (a picture
// placed at an absolute position below and right of the margin), item 62 (a
// picture's brightness and contrast), item 64 (a presentation embedded as an
// icon below a title) and item 106 (a WordArt's path).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches graphicsItems();

// Where an inline object stands after a title: selects the object, moves up
// one line and extends the selection by `characters` characters to the
// right; returns the selected text (the title when the object is on the line
// right after it).
QString textOfLineAbove(WordGrading& g, const vb::Variant& shape, int characters);

}  // namespace wordprocessor
