#pragma once
// The engine form's inspection methods over the document as a whole that the
// third grader calls: the tracked revisions left pending (DeVerdadNoHizoNada,
// TipodeCambioRealizado) and whether the document's properties are still the
// ones the opening gave it (EsElDocumentoOriginal, with the values kept by
// GuardaPropiedadesOriginales right after PreparaEntorno). They read the
// active document of AppOffice, never change it, and end quietly on any error.

#include "wordprocessor/engine/WordItems.h"

#include <QString>
#include <array>
#include <cstdint>

namespace wordprocessor {

// The built-in properties EsElDocumentoOriginal compares, in its order:
// author, category, comments, company, keywords, subject, creation date, title.
inline constexpr std::array<int, 8> kComparedProperties = {3, 18, 5, 21, 4, 2, 11, 1};

// True when the active document holds tracked revisions; MensajeCalificacion
// then describes the first three ("Realizó los siguientes cambios: " ...).
bool DeVerdadNoHizoNada(WordItems& items);
// The description of revision nTipo (1-based) of the active document; "" for
// a kind without a description or on an error.
QString TipodeCambioRealizado(WordItems& items, std::int32_t nTipo);
// True while the eight properties are as they were kept.
bool EsElDocumentoOriginal(WordItems& items);
// Keeps the eight properties of the active document (called by the opening
// right after PreparaEntorno).
void GuardaPropiedadesOriginales(WordItems& items);

}  // namespace wordprocessor
