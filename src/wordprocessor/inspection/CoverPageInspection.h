#pragma once
// The engine form's inspection method that recognises which of the word
// processor's built-in cover pages the candidate inserted (IdentificaPortada),
// from what a cover page leaves in the document: the number of floating
// shapes and of tables, the shape of the tables, the shading of the first
// table's first row, and the fill, line and alternative text of the first
// shape. It reads the active document of AppOffice, never changes it, and
// ends quietly on any error.

#include "wordprocessor/engine/WordItems.h"

#include <QString>

namespace wordprocessor {

// The alternative text of the "Alfabeto" cover's shape: the keyboard's
// 26-letter sequence 18 times, then without its first three letters, then
// whole once more, then its first 22 letters (539 letters).
QString TextoAlternativoPortada();

// The text when the document is none of the cover pages.
inline const QString kNoCoverPage = "Mofdificó alguna de las características de la portada";

// Sets MensajeCalificacion to "Insertó una portada de tipo <name>" or to the
// no-match text. Returns false when an error stopped it before it set the
// message (which then keeps what it had).
bool IdentificaPortada(WordItems& items);

}  // namespace wordprocessor
