#pragma once
// Lists of cells, tops and names that the spreadsheet graders compare the
// candidate's workbook with. They live as long as the engine and are never
// cleared: an entry keeps the last value written.

#include "core/ProgramState.h"

#include <QString>
#include <array>
#include <cstddef>

namespace engine::xl {

struct ConditionTables {
    std::array<QString, 21> TablaCeldas{};  // 0 to 20
    std::array<QString, 5> CondImportes{};  // 0 to 4
    std::array<QString, 5> CondCeldas{};    // 0 to 4
    std::array<QString, 6> CondRubros{};    // 0 to 5
    // The application settings recorded when each item opens, by the
    // indices below.
    std::array<QString, 4> OriginalesExcel{};
    static constexpr std::size_t kAutoRecoverPath = 0;
    static constexpr std::size_t kAutoRecoverMinutes = 1;
    static constexpr std::size_t kUserName = 2;
    static constexpr std::size_t kSheetsInNewWorkbook = 3;

    // The cells of item 26's sheet, into TablaCeldas 1 to 11.
    void celdillas(core::ProgramState& s);
    // The tops and cells of item 85's ovals, into CondImportes and CondCeldas 1 to 4.
    void CondIni();
};

}  // namespace engine::xl
