#pragma once
// What the word-processor engine keeps beside the shared program state: the
// values an item's opening takes for its grader (the document's paths, the
// captured tables, the Office user data, the building-block count, the month
// list) and the texts the inspection methods and the save-as graders leave
// for whoever reads them next. They live as long as the engine form; each
// keeps its value until something writes it again, so an earlier item's
// value can remain.

#include "runtime/Variant.h"

#include <QString>
#include <array>
#include <cstdint>

namespace wordprocessor {

// 11 x 11 cell texts, indexed by cell number within the row, then by row
// number (entries 1 to 10 are used).
using CapturedTable = std::array<std::array<QString, 11>, 11>;

// The 49 properties of a style as an item's opening keeps them
// (inspection/StyleRecord.h says which and how).
inline constexpr std::size_t kStyleRecordSize = 49;
using StyleRecord = std::array<vb::Variant, kStyleRecordSize>;

struct WordState {
    // ---- kept when an item is opened -------------------------------------
    QString RutaDocumento;           // the item's document as written and first opened
    QString RutaDocumentosOriginal;  // its folder once open and converted (item 67: Word's documents folder)
    QString RutaAuxiliar;            // an auxiliary file of the item, or the folder the restart path read
    CapturedTable TablaOriginal{};   // a table of the starting document (items 114, 123)
    CapturedTable TablaOrdenada{};   // the same table as Word sorted it (item 114)
    StyleRecord EstiloTitulo2Original{};  // the style "Título 2" when item 118 opened
    QString UsuarioOriginal;         // the Office user name and initials when item 115 opened
    QString InicialesOriginales;
    std::int16_t CuentaBloques = 0;  // building-block entries after item 71's preparation
    std::array<QString, 6> CondMeses{};  // the month list of CargaListasZonasMeses
    // The eight built-in properties EsElDocumentoOriginal compares, as the
    // document had them right after PreparaEntorno stamped it (an Empty
    // value: the property could not be read then).
    std::array<vb::Variant, 8> PropiedadesOriginales{};

    // ---- left by one procedure for the next -------------------------------
    QString MensajeCalificacion;  // the last inspection method's reason ("" = nothing to report)
    QString MensajeGrafico;       // the last failed chart check's reason
    QString RutaArchivoGuardado;  // the full name of the document a save-as grader judged
};

}  // namespace wordprocessor
