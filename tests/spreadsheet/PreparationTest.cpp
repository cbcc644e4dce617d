// Preparations that act outside the workbook: the instruction text of item
// 33, the policy value of item 82 and the backup folder of item 84.
#include "engine/ItemEngine.h"
#include "environment/cQueryReg.h"
#include "runtime/Convert.h"
#include "spreadsheet/engine/ExcelItems.h"
#include "spreadsheet/SheetGrading.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace {

class PreparationTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so `machine` exists before `state` reads it and
    // `state` exists before `screens` takes it.
    PreparationTest() : state(*machine, core::Flavour::spreadsheet()), screens(state) {
        engine::EngineServices services;
        // Replaces registry deletion with a recorder: each call appends "key|value" to `deleted`
        // and reports 0, so no test here touches the machine's registry.
        services.deleteRegistryValue = [this](const QString& key, const QString& value) {
            deleted << key + QStringLiteral("|") + value;
            return 0L;
        };
        form = spreadsheet::makeEngine(screens, services);
    }
    // `prepare` lives on the application object; the cast assumes the engine from `makeEngine`
    // exposes ExcelItems.
    engine::xl::ExcelItems& items() { return static_cast<engine::xl::ExcelItems&>(form->application()); }

    testing_support::TestMachine machine;
    core::ProgramState state;
    QStringList deleted;
    shell::Screens screens;
    engine::FrmMotordeReactivos* form = nullptr;  // held by `screens`
};

TEST_F(PreparationTest, Item33CorrectsTheInstructionText) {
    form->setInstructionText(QStringLiteral("SUME LOS IMPORTES ALCANZADOS EN E20.\r\nLOS ALCANZADOS; alcanzados"));
    items().prepare(33, false);
    // Only the upper-case "ALCANZADOS" loses its S; the lower-case one is kept, and each "\r\n"
    // becomes "\n".
    EXPECT_EQ(form->instructionText(), QStringLiteral("SUME LOS IMPORTES ALCANZADO EN E20.\nLOS ALCANZADO; alcanzados"));
    form->setInstructionText(QStringLiteral("SIN LA PALABRA"));
    items().prepare(33, false);
    EXPECT_EQ(form->instructionText(), QStringLiteral("SIN LA PALABRA"));
    // Not on the pristine copy.
    form->setInstructionText(QStringLiteral("ALCANZADOS"));
    // With the second argument true, the text is left exactly as it was.
    items().prepare(33, true);
    EXPECT_EQ(form->instructionText(), QStringLiteral("ALCANZADOS"));
}

TEST_F(PreparationTest, Item82LiftsTheUserNamePolicy) {
    items().prepare(82, false);
    EXPECT_EQ(deleted, QStringList{QStringLiteral(
                           "HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\Common\\UserInfo|UserName")});
    items().prepare(82, true);
    // The call with true records no second deletion, so the count stays at one.
    EXPECT_EQ(deleted.size(), 1);
}

TEST(PreparationOnTheRegistry, Item82DeletesThePolicyValueThatThePoliciesWrote) {
    testing_support::TestMachine machine;
    core::ProgramState state(*machine, core::Flavour::spreadsheet());
    shell::Screens screens(state);
    // Default services are used here, so the deletion really runs against the test machine's
    // registry.
    auto* form = spreadsheet::makeEngine(screens, engine::EngineServices{});
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\Common\\UserInfo");
    form->services().MSOPolicies();
    // The policies have to write the value first; the ASSERT stops the test if they did not, since
    // the later emptiness check would then prove nothing.
    ASSERT_EQ(vb::toText(environment::readRegistryValue(*machine, key, QStringLiteral("UserName"))),
              QStringLiteral("Zozavurizeravez"));
    static_cast<engine::xl::ExcelItems&>(form->application()).prepare(82, false);
    EXPECT_TRUE(environment::readRegistryValue(*machine, key, QStringLiteral("UserName")).isEmpty());
    EXPECT_TRUE(state.Registro.isNothing());
}

TEST_F(PreparationTest, Item84CreatesTheBackupFolderOnlyWhenMissing) {
    items().prepare(84, false);
    EXPECT_TRUE(machine->folderExists(QStringLiteral("C:\\RespaldosVRN")));
    machine.writeFile(QStringLiteral("C:\\RespaldosVRN\\copia.xlsx"), "x");
    // The second call, made after a file was written into the folder, must leave that file in
    // place, so an existing folder is not replaced.
    items().prepare(84, true);
    EXPECT_TRUE(machine->fileExists(QStringLiteral("C:\\RespaldosVRN\\copia.xlsx")));
}

TEST_F(PreparationTest, IdsWithoutPreparationLeaveEverythingAsItIs) {
    form->setInstructionText(QStringLiteral("ALCANZADOS"));
    // None of these ids has a preparation, so neither the text nor the record of deletions may
    // change.
    for (int id : {1, 5, 50, 90, 100}) items().prepare(static_cast<std::int16_t>(id), false);
    EXPECT_EQ(form->instructionText(), QStringLiteral("ALCANZADOS"));
    EXPECT_TRUE(deleted.isEmpty());
}

}  // namespace
