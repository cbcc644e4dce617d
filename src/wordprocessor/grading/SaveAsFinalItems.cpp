#include "wordprocessor/grading/SaveAsFinalItems.h"

#include "wordprocessor/grading/FilesViewsItems.h"

namespace wordprocessor {

namespace {

// Item 119. Reading: the starting document keeps its ".doc" name once
// converted, so the untouched test also takes the file code with ".doc".
void savedAsWebPageInFolder(WordGrading& g) {
    judgeWebPageSave(g, {.startingSuffixes = {".docx", "", ".doc"},
                         .type = "HTM",
                         .name = "RUMPELSTILTSKIN.HTM",
                         .folder = "Cuentos tradicionales"});
}

// Item 131. Reading: "Generos literarios.doc" is found in the converted
// starting document's name, whether it ends ".doc" or ".docx".
void markedFinal(WordGrading& g) { judgeMarkedFinal(g, "Generos literarios.doc"); }

}  // namespace

WordBranches saveAsFinalItems() { return {{119, savedAsWebPageInFolder}, {131, markedFinal}}; }

}  // namespace wordprocessor
