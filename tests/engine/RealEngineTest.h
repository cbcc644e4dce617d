#pragma once
// A fixture for the spreadsheet item engine over the emulated machine: the
// exam database (written from a catalogue), the emulated spreadsheet, the
// registry, the folders and the desktop are the real layers; only the shell's
// windows are recorders.

#include "EngineRecorders.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/ProgramState.h"
#include "engine/ItemEngine.h"
#include "engine/Records.h"
#include "platform/ado/Ado.h"
#include "platform/excel/Office.h"
#include "runtime/Convert.h"
#include "shell/Screens.h"
#include "shell/catalogue/DatabaseBuilder.h"
#include "spreadsheet/SheetGrading.h"
#include "support/ItemRows.h"
#include "support/TestMachine.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace engine_test {

class RealEngineTest : public ::testing::Test {
protected:
    RealEngineTest() : state(*machine, core::Flavour::spreadsheet()) {
        ado::registerClasses(*machine);
        machine->service<excel::Office>().install();
        excel::registerExcelClass(*machine);
        testing_support::prepareItemState(machine, state);
    }

    // Writes the exam database from `catalogue`, opens it and makes the engine
    // for a test of `total` items. `cleanFolders` stands in for the clean-up
    // of the documents folder's subfolders when given; otherwise the real one
    // runs.
    void startEngine(const shell::catalogue::Catalogue& catalogue, int total, const QString& examId,
                     std::function<void()> cleanFolders = {}) {
        state.IdExamen = examId;
        const QString path = machine->realPath(machine->programFolder() + QStringLiteral("\\MSODBExcel.accdb"));
        EXPECT_TRUE(shell::catalogue::writeDatabase(catalogue, shell::catalogue::DatabaseFormat::Ace, false, path,
                                                    core::databasePassword().toUtf8())
                        .isEmpty());
        EXPECT_TRUE(core::AbreBasedeDatos2k7(state));
        state.TotalReactivos = total;
        engine::EngineServices services = rec.services();
        // The environment and the window functions are the real ones.
        services.CambiaLlaves = {};
        services.RegresaLlaves = {};
        services.EliminaPoliticas = {};
        services.MSOPolicies = {};
        services.IsAppLoad = {};
        services.MostrarWindows = {};
        services.SetWindowPos = {};
        services.showTaskbar = {};
        services.LimpiaSubcarpetas = std::move(cleanFolders);
        form = spreadsheet::makeEngine(screens, services);
    }

    // One column of the rows a query reads, as text.
    QStringList column(const QString& sql, const QString& name) {
        QStringList out;
        vb::Variant rs = engine::openRecords(state, sql, true);
        while (!engine::atEnd(rs)) {
            out << vb::toText(engine::field(rs, name));
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return out;
    }
    int runningApplications() { return static_cast<int>(machine->service<excel::Office>().running().size()); }
    QString log() const { return QString::fromLatin1(machine.readFile(core::logPath(state))); }

    testing_support::TestMachine machine;
    core::ProgramState state;
    Recorders rec;
    shell::Screens screens{state};
    engine::FrmMotordeReactivos* form = nullptr;  // held by `screens`
};

}  // namespace engine_test
