#pragma once
// The engine form's inspection methods over the text of the item's document
// that the third grader calls. Each reads the active document of the running
// word processor (AppOffice) through the object model, changes nothing in
// it, and leaves its reason in MensajeCalificacion ("" = nothing to report).

#include "wordprocessor/engine/WordItems.h"

#include <QString>

namespace wordprocessor {

// The paragraph of the starting document of item 112 (starting document 1,
// under "Antecedentes históricos") that the candidate sets in two columns:
// 763 characters, 121 of them blanks.
extern const QString ParrafoDosColumnas;

// Whether ParrafoDosColumnas stands alone in a section of two text columns:
// the first section whose text, without blanks and in capitals, is that
// paragraph with its mark and a section break decides by its column count.
// Its reasons: "No aplicó formato a dos columnas al párrafo" (fewer
// columns), "Aplicó <n> columnas al párrafo" (more), "El párrafo a evaluar
// fue eliminado o modificado" (no such section). Any error of the word
// processor ends it at once with False and the reason reached so far.
bool EsParrafoEnDosColumnas(WordItems& items);

}  // namespace wordprocessor
