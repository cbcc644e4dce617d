#pragma once
// Graphics: item 11 (a picture aligned to the right of the margin), item 13
// (a SmartArt graphic with shapes added), item 36 (a Microsoft Graph chart on
// the line after a title), item 57 (a picture placed at an absolute position
// below and right of the margin), item 62 (a picture's brightness and
// contrast), item 63 (a chart built from a workbook), item 64 (a
// presentation embedded as an icon below a title), item 106 (a WordArt's
// path) and item 125 (a text box of the gallery at the end of the document).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches graphicsItems();

// Where an inline object stands after a title: selects the object, moves up
// one line and extends the selection by `characters` characters to the
// right; returns the selected text (the title when the object is on the line
// right after it).
QString textOfLineAbove(WordGrading& g, const vb::Variant& shape, int characters);

}  // namespace wordprocessor
