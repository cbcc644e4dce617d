#include "spreadsheet/engine/ConditionTables.h"

namespace engine::xl {

void ConditionTables::celdillas(core::ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("celdillas");
    static const char* const cells[] = {"F10", "F15", "F17", "F18", "F19", "F22", "G4", "G6", "G13", "G18", "G22"};
    for (int i = 0; i < 11; ++i) TablaCeldas[static_cast<std::size_t>(i + 1)] = QString::fromLatin1(cells[i]);
}

void ConditionTables::CondIni() {
    // A circle of invalid data reaches 6.75 points above its cell, and the
    // item's rows are 15 points high: the circles of C7, C8, C14 and C19
    // come to rest at these tops.
    // Reading: a literal reading names the cells C3, C6, C15 and C17 beside
    // these tops, which no circles of those cells reach (C3 and C6 lie three
    // rows apart, the first two tops one row); the cells are the ones the
    // tops stand for, and the starting workbook holds its invalid entries
    // there.
    static const char* const tops[] = {"83.25", "98.25", "188.25", "263.25"};
    static const char* const cells[] = {"C7", "C8", "C14", "C19"};
    for (int i = 0; i < 4; ++i) {
        CondImportes[static_cast<std::size_t>(i + 1)] = QString::fromLatin1(tops[i]);
        CondCeldas[static_cast<std::size_t>(i + 1)] = QString::fromLatin1(cells[i]);
    }
}

}  // namespace engine::xl
