#pragma once
// Shadow and building block: item 71 (the document's picture given the
// shadow style 'Sombra 2', and saved as the quick part "Disco" of the
// category "Tecnología" in the user's "Building Blocks.dotx"). The building
// blocks reach their template's file only when the word processor quits, so
// the branch quits it and inspects the file in a new one.

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches buildingBlockItems();

}  // namespace wordprocessor
