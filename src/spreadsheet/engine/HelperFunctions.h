#pragma once
// Functions that several spreadsheet graders share: the Spanish names of
// object-model numbers for feedback texts, the stripe colour of a table row,
// a two-key sort of a range, and the loading of a theme colour scheme.

#include "core/ProgramState.h"

#include <QString>
#include <cstdint>

namespace engine::xl {

QString Efecto3D(std::int16_t ValType);
QString TipoOperador(std::int16_t ValType);
QString TipoValidacion(std::int16_t ValType);

// The colour of the table-style row stripe of cell `sCelda` of workbook
// `sFile`, or the 16-bit -1 when the cell is in no table, the stripes are off,
// the cell is a header or total cell, or the stripe element has no format.
// Activates the workbook and selects the cell.
vb::Variant GetTableRowStripeColour(core::ProgramState& s, const QString& sFile, const QString& sCelda);

// The name of theme colour scheme `ValType` (1 to 21, "" otherwise); for 2 to
// 21 also loads its colour file into workbook `sFile`. Never raises.
QString Temas(core::ProgramState& s, std::int16_t ValType, const QString& sFile);
// The theme colour file of scheme `ValType` (2 to 21), "" otherwise.
QString themeColourFile(std::int16_t ValType);
// The folder the theme files are looked up in: the parent of the
// application's folder, upper-cased, with its final backslash.
QString themeParentFolder(const QString& applicationPath);

// Sorts `range` of a workbook's sheet on `key` in `order` (1 ascending,
// 2 descending) and then on B4:B24 ascending, the first row a header.
void OrdenaRango(core::ProgramState& s, const QString& book, const QString& sheet, const QString& cell,
                 const QString& key, const QString& range, std::int16_t order);

}  // namespace engine::xl
