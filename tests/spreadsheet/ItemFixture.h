#pragma once
// A spreadsheet item graded as the engine grades it, on a temporary machine:
// the exam database written from the program's own catalogue, the item's
// starting workbook written from the program's resources, opened and prepared
// by AbreEscenario, the candidate's answer given through the object model,
// the workbook made ready by ValidaEscenario and the grader of the id called
// as Next calls it; the rows it stored in Res are read back.

#include "engine/Records.h"
#include "spreadsheet/engine/ExcelItems.h"
#include "platform/ado/Ado.h"
#include "platform/excel/Office.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "spreadsheet/SheetGrading.h"
#include "support/ItemRows.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace spreadsheet_test {

using vb::Variant;

using testing_support::StoredRow;

class SpreadsheetItemTest : public ::testing::Test {
protected:
    SpreadsheetItemTest() : state(*machine, core::Flavour::spreadsheet()) {
        ado::registerClasses(*machine);
        machine->service<excel::Office>().install();
        excel::registerExcelClass(*machine);
        testing_support::prepareItemState(machine, state);
        EXPECT_TRUE(core::AbreBasedeDatos2k7(state)) << log().toStdString();
        services.completeDefaults(state);
        items = std::make_unique<engine::xl::ExcelItems>(state, services);
        spreadsheet::installGraders(*items);
    }

    // The catalogue's row of the item (its number of sub-items and file code).
    engine::Item catalogueItem(int id) {
        engine::Item item;
        Variant rs = engine::openRecords(state, QStringLiteral("SELECT * FROM Preg WHERE ID=%1;").arg(id));
        EXPECT_FALSE(engine::atEnd(rs)) << "no catalogue row for item " << id;
        if (!engine::atEnd(rs)) {
            item.ID = static_cast<std::int16_t>(id);
            item.Incisos = vb::toInteger(engine::field(rs, QStringLiteral("Incisos")));
            item.Archivo = vb::trim(vb::toText(engine::field(rs, QStringLiteral("Archivo"))));
        }
        engine::closeRecords(rs);
        return item;
    }

    // A fresh application with the item's starting workbook open and prepared.
    void open(int id) {
        item = catalogueItem(id);
        items->AbreExcel();
        items->AbreEscenario(item.ID, item.Incisos, item.Archivo);
        ASSERT_TRUE(machine.boxes().empty()) << machine.boxes().front().prompt.toStdString() << "\n" << log().toStdString();
    }

    // Grades the open item; the score the grader returned.
    std::optional<std::int16_t> grade() {
        items->ValidaEscenario(item.ID, item.Incisos, item.Archivo);
        return items->grade(item, 20);
    }

    // The rows the item stored in Res under the test identifier, by
    // sub-item. (Give each grading of a table of cases its own identifier.)
    // Every stored text is searched for in the graders' code: it must be
    // made of the whole sentences written there.
    std::vector<StoredRow> rows() {
        std::vector<StoredRow> stored = testing_support::storedRows(state, item.ID);
        testing_support::expectWrittenInTheCode(stored, testing_support::spreadsheetFeedback());
        return stored;
    }

    const Variant& app() const { return state.AppOffice; }
    Variant range(const QString& address) const { return app().get(QStringLiteral("Range"), address); }
    void put(const QString& address, const QString& property, const Variant& value) const {
        range(address).put(property, value);
    }
    QString log() const { return vb::fromAnsi(machine.readFile(core::logPath(state))); }

    testing_support::TestMachine machine;
    core::ProgramState state;
    engine::EngineServices services;
    std::unique_ptr<engine::xl::ExcelItems> items;
    engine::Item item;
};

}  // namespace spreadsheet_test
