#pragma once
// The spreadsheet application of the item engine: one fresh application per
// item, the item's starting workbook written from the resources, opened,
// prepared, converted to "VERANDEL.XLSX" and docked above the panel; the
// candidate's workbook made ready for grading; the pristine copy that some
// graders compare with; closing everything after grading.

#include "engine/EngineServices.h"
#include "engine/ItemApplication.h"
#include "spreadsheet/engine/ConditionTables.h"
#include "core/ProgramState.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace engine::xl {

// The picture that item 19's candidate inserts (auxiliary resource 319),
// written by the item's preparation outside the folders emptied at every item.
inline const QString kPictureFolderOfItem19 = QStringLiteral("C:\\ImagenesVRN");
inline const QString kPictureOfItem19 = QStringLiteral("C:\\ImagenesVRN\\Agente.png");
constexpr int kPictureResourceOfItem19 = 319;

class ExcelItems : public ItemApplication {
public:
    ExcelItems(core::ProgramState& s, EngineServices& services);

    // The instruction text box of the engine (item 33 corrects its text).
    std::function<QString()> instructionText;
    std::function<void(const QString&)> setInstructionText;
    // The graders of the two id ranges; set by the program.
    using Grader = std::function<std::int16_t(ExcelItems&, std::int16_t id, std::int16_t incisos,
                                              std::int16_t total, const QString& archivo)>;
    Grader CalificaReactivo;
    Grader CalificaReactivo2;

    ConditionTables& tables() { return tables_; }
    core::ProgramState& state() { return s_; }
    EngineServices& services() { return *services_; }

    // ---- ItemApplication ----------------------------------------------
    void applyCallSettings() override;
    void startApplication() override { AbreExcel(); }
    void openItem(const Item& item) override { AbreEscenario(item.ID, item.Incisos, item.Archivo); }
    bool validateItem(const Item& item) override { return ValidaEscenario(item.ID, item.Incisos, item.Archivo); }
    // Items with a grader branch and their starting workbook (1000 + id).
    bool drawable(const Item& item) const override { return gradable(s_.flavour, item.ID, 1000 + item.ID); }
    void closeItem() override { CierraEscenario(); }
    std::optional<std::int16_t> grade(const Item& item, std::int16_t totalItems) override;

    // ---- The procedures ------------------------------------------------
    void AbreExcel();
    void AbreEscenario(std::int16_t id, std::int16_t incisos, const QString& archivo);
    void AbreOriginal(std::int16_t id, std::int16_t incisos, const QString& nombre);
    bool ValidaEscenario(std::int16_t id, std::int16_t incisos, const QString& archivo);
    void CierraEscenario();
    void BloqueaVentana();
    // The item's preparation on the workbook just opened; `pristine` for the
    // copy of AbreOriginal (only the ids that change the workbook itself).
    void prepare(std::int16_t id, bool pristine);

private:
    void report(const vb::Error& e, bool box);

    core::ProgramState& s_;
    EngineServices* services_;
    ConditionTables tables_;
};

// Ids whose preparation AbreOriginal repeats on the pristine copy.
bool preparedOnPristineCopy(int id);
// Ids whose workbook ValidaEscenario takes without saving it.
bool takenWithoutSaving(int id);

}  // namespace engine::xl

#include "engine/ItemEngine.h"

namespace engine::xl {
// The spreadsheet program's engine form, held by `screens`: the shared form
// over the spreadsheet application, with the instruction box reachable by the
// preparation (the graders are connected by the spreadsheet layer).
engine::FrmMotordeReactivos* makeSpreadsheetEngine(shell::Screens& screens, EngineServices services);
}  // namespace engine::xl
