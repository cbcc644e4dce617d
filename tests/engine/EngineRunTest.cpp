// A whole spreadsheet test through the engine on the emulated machine: the
// exam database, the emulated spreadsheet, the registry and the desktop are
// the real layers; the shell's windows are recorders.
#include "ForcedWrites.h"
#include "RealEngineTest.h"
#include "engine/ItemEngine.h"
#include "engine/Records.h"
#include "engine/ResultRows.h"
#include "environment/cQueryReg.h"
#include "platform/ado/Ado.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/Office.h"
#include "platform/machine/Disk.h"
#include "runtime/Convert.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "shell/catalogue/DatabaseBuilder.h"
#include "spreadsheet/Branches.h"
#include "spreadsheet/SheetGrading.h"
#include "support/TestMachine.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace engine;

const int kPrepared[] = {4, 7, 18, 33, 41, 67, 82, 84};

shell::catalogue::Catalogue preparedItems() {
    shell::catalogue::Catalogue c;
    c.categories.push_back({QStringLiteral("Libros"), 8, 8, std::nullopt});
    for (int id : kPrepared) {
        shell::catalogue::Item item;
        item.id = id;
        item.no = id;
        item.archivo = QStringLiteral("EC07Q%1").arg(id, 2, 10, QLatin1Char('0'));
        item.incisos = id == 4 ? 2 : 1;
        item.categoria = QStringLiteral("Libros");
        item.quest = QStringLiteral("1. LOS IMPORTES ALCANZADOS");
        c.items.push_back(item);
        for (int k = 1; k <= item.incisos; ++k)
            c.details.push_back({id, k, QStringLiteral("Libros"), QStringLiteral("Tema %1").arg(id), {}});
    }
    return c;
}

class EngineRunTest : public engine_test::RealEngineTest {
protected:
    EngineRunTest() {
        startEngine(preparedItems(), 8, QStringLiteral("A1B2-C3D4-0042-E5F6"), [this] {
            QDir folder(machine->realPath(state.RutaMisDocumentos));
            for (const QString& f : folder.entryList(QDir::Files)) folder.remove(f);
        });
    }
};

TEST_F(EngineRunTest, EveryItemAnsweredByNext) {
    form->Form_Load();
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    EXPECT_EQ(runningApplications(), 1);
    EXPECT_NE(desktop::of(*machine).FindWindowA(QStringLiteral("XLMAIN")), 0);
    EXPECT_FALSE(desktop::of(*machine).IsWindowVisible(desktop::of(*machine).taskbar()));
    for (int i = 0; i < 8; ++i) {
        ASSERT_FALSE(form->isUnloaded()) << i;
        form->CmdNext_Click();
        ASSERT_TRUE(machine.boxes().empty()) << i << ": " << machine.boxes()[0].prompt.toStdString();
        if (i < 7) {
            EXPECT_EQ(runningApplications(), 1) << i;
        }
    }
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("showResults")));
    // Every item with a branch, left as it started, gets one wrong row (item
    // 4: the prepared K6 holds no formula); the items without a branch get
    // right rows.
    QStringList graded;
    for (int id : kPrepared)
        if (spreadsheet::firstGraderBranches().count(id) || spreadsheet::secondGraderBranches().count(id)) graded << QString::number(id);
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Res;"), QStringLiteral("Status")).size(), 9);
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Res WHERE Status='Incorrecto' ORDER BY IdPregunta;"), QStringLiteral("IdPregunta")),
              graded);
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Res WHERE Status='Incorrecto' AND IdPregunta=4;"), QStringLiteral("Resultado")),
              QStringList{QStringLiteral("La celda K6 no contiene ninguna función o fórmula")});
    for (const QString& c : column(QStringLiteral("SELECT * FROM Preg;"), QStringLiteral("Cont"))) EXPECT_EQ(c, QStringLiteral("1"));
    // The application is gone, the taskbar is back, the policy key is deleted.
    EXPECT_EQ(runningApplications(), 0);
    EXPECT_EQ(desktop::of(*machine).FindWindowA(QStringLiteral("XLMAIN")), 0);
    EXPECT_TRUE(desktop::of(*machine).IsWindowVisible(desktop::of(*machine).taskbar()));
    EXPECT_TRUE(environment::readRegistryValue(*machine, QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\Common\\UserInfo"),
                                               QStringLiteral("UserName"))
                    .isEmpty());
}

// The working copies that a Next saves and the starting workbooks it writes
// are made again whenever they are needed: nothing of them is forced onto the
// disk (the result rows are, through the database's own log).
TEST_F(EngineRunTest, ANextForcesNoWorkingFileOntoTheDisk) {
    form->Form_Load();
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    const machine::Disk& disk = machine->service<machine::Disk>();
    const int before = disk.syncs();
    for (int i = 0; i < 7; ++i) {
        form->CmdNext_Click();
        ASSERT_TRUE(machine.boxes().empty()) << i << ": " << machine.boxes()[0].prompt.toStdString();
    }
    EXPECT_EQ(disk.syncs(), before);
    EXPECT_GE(column(QStringLiteral("SELECT * FROM Res;"), QStringLiteral("Status")).size(), 7) << "a row per item at least";
}

// What a piece of work forces onto the disk, whoever forces it: the files
// of the exam database and their folder by name, anything else by its path.
class ForcedWritesTest : public EngineRunTest {
protected:
    template <class Work>
    std::string forcedBy(Work&& work) {
        const QFileInfo database(machine->realPath(machine->programFolder() + QStringLiteral("\\MSODBExcel.accdb")));
        const QString file = database.canonicalFilePath(), folder = database.canonicalPath();
        EXPECT_FALSE(file.isEmpty());
        QStringList forced;
        {
            const engine_test::ForcedWrites writes;
            work();
            forced = writes.paths();
        }
        QStringList named;
        for (const QString& path : forced) {
            if (path == file) named << QStringLiteral("database");
            else if (path == file + QStringLiteral("-wal")) named << QStringLiteral("log");
            else if (path == folder) named << QStringLiteral("folder");
            else named << path;
        }
        return named.join(QStringLiteral(", ")).toStdString();
    }
};

// Starting a test commits the draw of its items in one transaction. It
// forces the database file's data once (it was written without waiting for
// the disk, and the commit rests on its pages); the database's log twice
// (the engine forces the header of a log it begins before the log's first
// frames, then the commit itself); and the folder of both once (it makes
// the entries of the new files last). Nothing else waits for the disk.
TEST_F(ForcedWritesTest, StartingATestForcesTheDatabaseItsLogAndTheirFolderOnce) {
    EXPECT_EQ(forcedBy([this] { form->Form_Load(); }), "database, log, folder, log");
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    EXPECT_FALSE(column(QStringLiteral("SELECT * FROM Preg WHERE Ini=1;"), QStringLiteral("ID")).isEmpty())
        << "the draw was committed";
}

// A Next then commits its item's rows and marks: one wait for the disk, the
// log's.
TEST_F(ForcedWritesTest, ANextForcesTheLogOnce) {
    form->Form_Load();
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    const int id = form->ReactivoActual().ID;
    EXPECT_EQ(forcedBy([this] { form->CmdNext_Click(); }), "log");
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    EXPECT_FALSE(column(QStringLiteral("SELECT * FROM Res WHERE IdPregunta=%1;").arg(id), QStringLiteral("Status")).isEmpty())
        << "the item's rows were committed";
}

TEST_F(EngineRunTest, TimeOutGivesTheOpenItemsTheirReason) {
    form->Form_Load();
    const int graded = form->ReactivoActual().ID;  // its rows come from its grader, not the time-out
    form->CmdNext_Click();
    int open = 0;
    for (const QString& n : column(QStringLiteral("SELECT * FROM Preg WHERE Cont=0 AND Ini=1;"), QStringLiteral("Incisos")))
        open += n.toInt();
    state.MinutosReloj = 0;
    state.SegundosReloj = 1;
    form->Tmr1_Timer();
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(machine.boxes()[0].prompt, kTimeOutMessage);
    const QStringList reasons = column(
        QStringLiteral("SELECT * FROM Res WHERE Status='Incorrecto' AND IdPregunta<>%1;").arg(graded), QStringLiteral("Resultado"));
    EXPECT_EQ(reasons.size(), open);
    for (const QString& r : reasons) EXPECT_EQ(r, endReasonText(EndReason::TimeOut));
    EXPECT_EQ(runningApplications(), 0);
    EXPECT_TRUE(form->isUnloaded());
}

TEST_F(EngineRunTest, EndConfirmedQuitsTheApplicationAndGivesTheCancelReason) {
    state.ModoEntrenamiento = true;
    form->Form_Load();
    machine.answerBoxes({machine::kYes});
    form->CmdEnd_Click();
    EXPECT_TRUE(form->TmrUnload()->isActive());
    form->TmrUnload_Timer();
    const QStringList reasons = column(QStringLiteral("SELECT * FROM Res;"), QStringLiteral("Resultado"));
    EXPECT_EQ(reasons.size(), 9);
    for (const QString& r : reasons) EXPECT_EQ(r, endReasonText(EndReason::Cancelled));
    EXPECT_EQ(runningApplications(), 0);
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("showResults")));
}

TEST_F(EngineRunTest, ResetAndSendToTheEndRestartTheApplication) {
    form->Form_Load();
    const int first = form->ReactivoActual().ID;
    machine.answerBoxes({machine::kYes, machine::kYes});
    form->CmdReset_Click();
    EXPECT_EQ(form->ReactivoActual().ID, first);
    EXPECT_EQ(runningApplications(), 1);
    form->CmdSkip_Click();
    EXPECT_NE(form->ReactivoActual().ID, first);
    EXPECT_EQ(runningApplications(), 1);
    EXPECT_EQ(machine.boxes().size(), 2u);
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

}  // namespace
