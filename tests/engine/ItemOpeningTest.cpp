// The state of an item's opening and the report of one that failed: a
// document never shown is not opened; a failure that came with a failed
// write of the disk is the machine's (told with the file and the reason,
// opened again later); any other is the item's (told as it came).
#include "engine/ItemOpening.h"
#include "platform/machine/Disk.h"
#include "runtime/Error.h"
#include "support/TestMachine.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using engine::ItemOpening;

class ItemOpeningTest : public ::testing::Test {
protected:
    ItemOpeningTest() : state(*machine, core::Flavour::spreadsheet()) {
        state.ProcedimientoActual = QStringLiteral("AbreEscenario");
    }
    // A write of the working folder that the disk refuses with `reason`.
    void refuseAWrite(int reason) {
        machine::Disk& disk = machine->service<machine::Disk>();
        disk.injectFault({.pathEnd = QStringLiteral("VERANDEL.XLS"), .error = reason, .times = 1});
        EXPECT_EQ(disk.replace(machine->realPath(document), "libro", machine::Sync::No), reason);
    }

    testing_support::TestMachine machine;
    core::ProgramState state;
    const QString document = QStringLiteral("C:\\Verandel\\Programa\\VERANDEL.XLS");
    const vb::Error openFailed{1004, QStringLiteral("No se puede obtener acceso a 'VERANDEL.XLS'.")};
};

TEST_F(ItemOpeningTest, OpensUntilAFailureAndShownAgainAfterOne) {
    ItemOpening opening;
    EXPECT_TRUE(opening.opened()) << "nothing asked yet";
    opening.begin(state);
    EXPECT_FALSE(opening.opened());
    opening.shown();
    EXPECT_TRUE(opening.opened());
    EXPECT_FALSE(opening.interruption());
    EXPECT_TRUE(machine.boxes().empty());
}

TEST_F(ItemOpeningTest, AFailureIsToldAndTheStateSaysWhose) {
    struct Case {
        const char* what;
        int refused;          // the errno of a write refused during the opening, 0: none
        bool documentShown;   // the application showed the document before the failure
        bool opened;
        bool interrupted;
        QString boxStart;
        QString boxHas;
    };
    const Case cases[] = {
        {"the item's document", 0, false, false, false, QStringLiteral("1004 No se puede obtener acceso"), QString()},
        {"a full disk", ENOSPC, false, false, true, QStringLiteral("61 No se pudo abrir el reactivo: no se pudo escribir el archivo "),
         QStringLiteral("'C:\\Verandel\\Programa\\VERANDEL.XLS' porque el disco está lleno. Avise al Administrador del Centro de "
                        "Certificación; cuando haya espacio libre en el disco, oprima Evaluar o Reiniciar")},
        {"a folder not writable", EACCES, false, false, true, QStringLiteral("70 No se pudo abrir el reactivo"),
         QStringLiteral("porque no hay permiso para escribir en la carpeta o el archivo. Avise al Administrador del Centro de "
                        "Certificación; cuando se haya resuelto, oprima Evaluar o Reiniciar")},
        {"after the document was shown", ENOSPC, true, true, false, QStringLiteral("1004 No se puede obtener acceso"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemOpening opening;
        opening.begin(state);
        if (c.refused) refuseAWrite(c.refused);
        const std::size_t boxes = machine.boxes().size();
        opening.failed(state, openFailed, c.documentShown);
        ASSERT_EQ(machine.boxes().size(), boxes + 1);
        const QString told = machine.boxes().back().prompt;
        EXPECT_TRUE(told.startsWith(c.boxStart)) << told.toStdString();
        EXPECT_TRUE(told.contains(c.boxHas)) << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral("FrmMotordeReactivos: AbreEscenario"))) << told.toStdString();
        EXPECT_EQ(opening.opened(), c.opened);
        EXPECT_EQ(opening.interruption().has_value(), c.interrupted);
        if (c.interrupted) {
            EXPECT_TRUE(told.contains(*opening.interruption())) << "the panel says what the box said";
        }
    }
}

TEST_F(ItemOpeningTest, AWriteRefusedBeforeTheOpeningBeganIsNotItsCause) {
    refuseAWrite(ENOSPC);
    ItemOpening opening;
    opening.begin(state);
    opening.failed(state, openFailed, false);
    EXPECT_FALSE(opening.opened());
    EXPECT_FALSE(opening.interruption());
    EXPECT_TRUE(machine.boxes().back().prompt.startsWith(QStringLiteral("1004 "))) << machine.boxes().back().prompt.toStdString();
}

}  // namespace
