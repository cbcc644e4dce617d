#pragma once
// The engine form's inspection methods over the text of the item's document,
// as the graders call them: a paragraph's character format, the stored
// heading paragraph, the instances of a text with their format, and a
// paragraph set in two columns. They read the active document of AppOffice
// and leave their reason in MensajeCalificacion ("" = nothing to report).
//
// - EsFormatoTitulo / EsFormatoOriginal: 23 character properties of
//   Paragraphs(n).Range.Font, in order, against the heading format of the
//   starting document or Word's default format; the first one that differs
//   answers False (EsFormatoOriginal says which). Both empty the message
//   first and answer False, with what they had set, on any error.
// - CuentaParrafoEncabezado: True when the heading paragraph stands exactly
//   twice, whole, in the document.
// - BuscaTexto / BuscaTextoFormato: count the instances of a text paragraph
//   by paragraph, selecting each, and stop at the first one whose format is
//   wrong; they do not empty the message first, and their errors go to the
//   grader.

#include "runtime/Variant.h"
#include "wordprocessor/engine/WordItems.h"

#include <QString>
#include <cstdint>

namespace wordprocessor {

// The heading paragraph of the starting document of items 132 and 133 (a
// government agency's name in capitals), without its paragraph mark.
inline const QString TextoEncabezado = QStringLiteral("DIRECCIÓN GENERAL DE COMERCIO JUSTO");

bool EsFormatoTitulo(WordItems& items, const vb::Variant& nParrafo);
bool EsFormatoOriginal(WordItems& items, const vb::Variant& nParrafo);
bool CuentaParrafoEncabezado(WordItems& items);
std::int16_t BuscaTexto(WordItems& items, const QString& sTxt);
std::int16_t BuscaTextoFormato(WordItems& items, const QString& sTxt, bool IsBold, bool IsItalic, std::int32_t IsUnLn);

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
