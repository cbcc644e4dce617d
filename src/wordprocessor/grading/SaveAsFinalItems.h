#pragma once
// The save-as and final-document twins of items 22 and 28 on the documents of
// the ids from 100 on: item 119 (the web page RUMPELSTILTSKIN.HTM in the
// folder Cuentos tradicionales) and item 131 (the document marked as final).

#include "wordprocessor/grading/WordGrading.h"

namespace wordprocessor {

WordBranches saveAsFinalItems();

}  // namespace wordprocessor
