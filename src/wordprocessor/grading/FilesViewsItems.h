#pragma once
// Files, views and options (items 6, 19, 20, 22, 24, 27, 28, 29, 42, 44,
// 45): the candidate's saved files, documents made from templates, the
// reading layout, print preview shrunk to one page, the document marked as
// final and the document map. The pieces of
// the save-as and final-document checks are shared with the twins of items
// 119 and 131 (SaveAsFinalItems.cpp).

#include "wordprocessor/grading/WordGrading.h"

#include <QStringList>

namespace wordprocessor {

WordBranches filesViewsItems();

// ---- Pieces of the save-as items ---------------------------------------------
// The text of a file saved in the wrong folder (the active document's Path)
// and under the wrong name (its Name).
QString locationMessage(const WordGrading& g);
QString nameMessage(const WordGrading& g);
// Closes the judged document unsaved and, unless it was never saved, deletes
// the file named in RutaArchivoGuardado.
void saveAsCleanUp(WordGrading& g);

// A document saved as a web page: the untouched test (the name is the file
// code with one of `startingSuffixes`), then the type (the last three
// letters of the name), the name and, when `folder` is given, the last
// folder of the path, all compared in capitals; the clean-up follows.
struct WebPageSave {
    QStringList startingSuffixes;  // ".doc", "" ...
    QString type;                  // "MHT"
    QString name;                  // "PLANTILLA1.MHT"
    QString folder;                // "" or the folder as the instruction names it
};
void judgeWebPageSave(WordGrading& g, const WebPageSave& w);

// A document marked as final passes; unmarked, it is untouched while its name
// still holds `startingName` (compared in capitals).
void judgeMarkedFinal(WordGrading& g, const QString& startingName);

}  // namespace wordprocessor
