#include "FakeProcesses.h"
#include "StartUpFixture.h"

#include "shell/StartUp.h"
#include "shell/StartUpForms.h"
#include "shell/WizardForms.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWheelEvent>
#include <cerrno>

namespace {

using startup_test::ShellTest;

const QString kExcel14 = "C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE";

class StartUpFormsTest : public startup_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        s.RutaMisDocumentos.clear();
        startup_test::runProcesses(*tm, {"System", "bash"});
        screens.whenNoneLeft = [this] { ++noneLeft; };
    }
    shell::frmInicio* splash() { return &screens.show<shell::frmInicio>(); }
    shell::FrmAcuerdo* terms() { return screens.find<shell::FrmAcuerdo>(); }
    int noneLeft = 0;
};

TEST_F(StartUpFormsTest, SplashLoadFillsItsLabelsAndTheIdentifier) {
    shell::frmInicio* f = splash();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(s.RutaMisDocumentos, "C:\\Verandel\\Programa\\Personales\\Mis Documentos");
    EXPECT_EQ(f->LblApl->text(), "Microsoft Excel 2010");
    EXPECT_EQ(f->LblVersion->text(), "Versión 2.0.15    (25-08-2014)");
    EXPECT_FALSE(f->LblDR->text().isEmpty());
    EXPECT_EQ(s.IdExamen.size(), 19);
    EXPECT_TRUE(f->TmrLoad.isActive());
    EXPECT_EQ(f->TmrLoad.interval(), 2000);
    EXPECT_EQ(f->size(), QSize(494, 305));
    EXPECT_FALSE(f->mask().contains(QPoint(0, 0))) << "the rounded corner is cut out";
    EXPECT_TRUE(f->mask().contains(QPoint(247, 150)));
}

TEST_F(StartUpFormsTest, StartUpStepRestartsTheLogAndShowsTheTerms) {
    tm.writeFile(core::logPath(s), "old entries\r\n");
    shell::frmInicio* f = splash();
    f->TmrLoad_Timer();
    EXPECT_FALSE(f->TmrLoad.isActive());
    EXPECT_EQ(logLines(),
              (QStringList{"2014-08-26 09:05:03; 10100; Inicio de la aplicación; FrmInicio; TmrLoad_Timer; 64; 0",
                           "2014-08-26 09:05:03; 10201; La descarga se invocó desde el código.; frmInicio; "
                           "RegistraSalida; 64; 1"}));
    EXPECT_EQ(s.FechaExamen, QDate(2014, 8, 26));
    EXPECT_FALSE(screens.exists<shell::frmInicio>());
    EXPECT_TRUE(screens.isVisible("FrmAcuerdo"));
}

TEST_F(StartUpFormsTest, ASecondCopyLeavesTheRunningCopysLogAlone) {
    tm.writeFile(core::logPath(s), "running copy\r\n");
    s.PrevInstance = true;
    shell::frmInicio* f = splash();
    EXPECT_THROW(f->TmrLoad_Timer(), core::ProgramEnded);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].prompt, "10101 Esta aplicación ya está en uso.\r\n\r\nCierre la instancia anterior antes "
                                    "de continuar.\r\n\r\nFrmInicio: TmrLoad_Timer");
    EXPECT_EQ(tm.boxes()[0].style, 16);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "running copy");
    EXPECT_EQ(lines[1], "2014-08-26 09:05:03; 10101; Esta aplicación ya está en uso.");
    EXPECT_FALSE(screens.exists<shell::FrmAcuerdo>());
}

// A program refused because the other program runs on this machine ends
// as a refused second copy does: its box names the other program, and
// nothing of this program's log or of the machine is touched.
TEST_F(StartUpFormsTest, TheOtherProgramRunningRefusesTheStart) {
    tm.writeFile(core::logPath(s), "previous test\r\n");
    s.OtherProgramRunning = "Textalba";
    EXPECT_THROW(splash()->TmrLoad_Timer(), core::ProgramEnded);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].prompt, "10107 Textalba se está ejecutando en este equipo: no se pueden realizar dos "
                                    "pruebas al mismo tiempo.\r\n\r\nCierre Textalba antes de continuar.\r\n\r\n"
                                    "FrmInicio: TmrLoad_Timer");
    EXPECT_EQ(tm.boxes()[0].style, 16);
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "previous test");
    EXPECT_EQ(lines[1], "2014-08-26 09:05:03; 10107; Textalba se está ejecutando en este equipo: no se pueden "
                        "realizar dos pruebas al mismo tiempo.");
    EXPECT_FALSE(screens.exists<shell::FrmAcuerdo>());
}

// A start whose mark could not be written says which folder and why, after
// its own entries (and what it restored of an interrupted test), and ends.
TEST_F(StartUpFormsTest, AMarkThatCannotBeWrittenIsToldWithTheFolderAndTheReason) {
    s.PruebaInterrumpida = "restaurado";
    struct Case {
        int error;
        QString reason;
    };
    for (const Case& c : {Case{ENOSPC, "el disco está lleno"}, Case{EROFS, "el disco es de solo lectura"},
                          Case{EPERM, "no hay permiso para escribir en la carpeta o el archivo"}}) {
        s.RunningMarkError = c.error;
        const std::size_t before = tm.boxes().size();
        EXPECT_THROW(splash()->TmrLoad_Timer(), core::ProgramEnded) << c.error;
        ASSERT_EQ(tm.boxes().size(), before + 1);
        EXPECT_EQ(tm.boxes().back().prompt, "10108 No se puede iniciar la prueba porque no se pudo escribir en la "
                                            "carpeta " + tm->root() + ": " + c.reason + ".\r\n\r\nSolicite la "
                                            "ayuda del Administrador del Centro de Certificación.\r\n\r\nFrmInicio: "
                                            "TmrLoad_Timer");
        EXPECT_EQ(tm.boxes().back().style, 16);
        const QStringList entries = log();
        ASSERT_GE(entries.size(), 3);
        EXPECT_TRUE(entries[0].startsWith("10100; Inicio de la aplicación; "));
        EXPECT_TRUE(entries[1].startsWith("10105; restaurado; "));
        EXPECT_TRUE(entries[2].startsWith("10108; No se puede iniciar la prueba")) << entries[2].toStdString();
        EXPECT_FALSE(screens.exists<shell::FrmAcuerdo>());
    }
}

TEST_F(StartUpFormsTest, TermsScrollBetween240AndMinus8160) {
    splash()->TmrLoad_Timer();
    shell::FrmAcuerdo* t = terms();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LblSoft->text(), "Reduvuriv de Microsoft Excel 2010");
    EXPECT_EQ(t->image1Top(), 0);
    const int softAtRest = t->LblSoft->y();
    for (int i = 0; i < 34; ++i) t->Abajo_Click();
    EXPECT_EQ(t->image1Top(), -8160);
    EXPECT_EQ(t->Image1->y(), -8160 / 15);
    EXPECT_EQ(t->LblSoft->y(), softAtRest - 8160 / 15);
    t->Abajo_Click();
    EXPECT_EQ(t->image1Top(), -8160);
    for (int i = 0; i < 40; ++i) t->Arriba_Click();
    EXPECT_EQ(t->image1Top(), 240);
    EXPECT_EQ(t->LblSoft->y(), softAtRest + 16);
    t->Abajo->click();
    EXPECT_EQ(t->image1Top(), 0);
}

// The terms also scroll as a reader expects: the wheel three steps a notch,
// the arrow keys one, Page Down and Page Up a screenful, End to the end and
// Home back to the start, from whichever control has the focus; always
// within the scroll buttons' limits.
TEST_F(StartUpFormsTest, TermsScrollByTheWheelAndTheKeyboard) {
    splash()->TmrLoad_Timer();
    shell::FrmAcuerdo* t = terms();
    ASSERT_NE(t, nullptr);
    t->show();
    const auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(300, 200), t->mapToGlobal(QPointF(300, 200)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(t->Image1, &e);  // over the terms' text
    };
    const auto key = [&](QWidget* to, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &e);
    };
    wheel(-120);  // one notch towards the reader
    EXPECT_EQ(t->image1Top(), -3 * 240);
    wheel(-60);
    EXPECT_EQ(t->image1Top(), -3 * 240) << "half a notch is not yet a step";
    wheel(-60);
    EXPECT_EQ(t->image1Top(), -6 * 240);
    wheel(240);
    EXPECT_EQ(t->image1Top(), 0);
    key(t->ChkAcepto, Qt::Key_Down);
    EXPECT_EQ(t->image1Top(), -240);
    key(t->ChkAcepto, Qt::Key_PageDown);
    EXPECT_EQ(t->image1Top(), -19 * 240);
    key(t, Qt::Key_PageUp);
    EXPECT_EQ(t->image1Top(), -240);
    key(t, Qt::Key_End);
    EXPECT_EQ(t->image1Top(), -8160);
    key(t, Qt::Key_PageDown);
    EXPECT_EQ(t->image1Top(), -8160);
    key(t, Qt::Key_Home);
    EXPECT_EQ(t->image1Top(), 0);
    key(t, Qt::Key_Up);
    EXPECT_EQ(t->image1Top(), 240) << "as the up button allows";
    // The space bar still ticks the box, and scrolls nothing.
    EXPECT_FALSE(t->ChkAcepto->isChecked());
    key(t->ChkAcepto, Qt::Key_Space);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(t->ChkAcepto, &release);
    EXPECT_TRUE(t->ChkAcepto->isChecked());
    EXPECT_EQ(t->image1Top(), 240);
}

TEST_F(StartUpFormsTest, TickingShowsStartAndUntickingHidesIt) {
    splash()->TmrLoad_Timer();
    shell::FrmAcuerdo* t = terms();
    EXPECT_FALSE(t->CmdIniciar->isVisible());
    EXPECT_EQ(t->ChkAcepto->text(), "He leído y acepto los términos y condiciones");
    t->ChkAcepto->click();
    EXPECT_TRUE(t->CmdIniciar->isVisible());
    EXPECT_EQ(s.ProcedimientoActual, "ChkAcepto_Click");
    t->ChkAcepto->click();
    EXPECT_FALSE(t->CmdIniciar->isVisible());
    EXPECT_EQ(t->CmdIniciar->toolTip(), "Continuar");
    EXPECT_EQ(t->CmdCancelar->toolTip(), "Cerrar");
}

TEST_F(StartUpFormsTest, CancelLogsTheUsersCloseAndEnds) {
    splash()->TmrLoad_Timer();
    core::ReiniciaBitacora(s);
    EXPECT_THROW(terms()->CmdCancelar->click(), core::ProgramEnded);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("2014-08-26 09:05:03; 10200; El usuario Cerró el formulario.; FrmAcuerdo; "));
}

TEST_F(StartUpFormsTest, StartWithoutOfficeShowsTheCriticalMessage) {
    splash()->TmrLoad_Timer();
    shell::FrmAcuerdo* t = terms();
    t->ChkAcepto->click();
    EXPECT_THROW(t->CmdIniciar->click(), core::ProgramEnded);
    EXPECT_FALSE(screens.exists<shell::FrmAcuerdo>());
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_TRUE(tm.boxes()[0].prompt.startsWith("90456 No se encontró la versión 2010 del programa Excel"));
    EXPECT_FALSE(screens.exists<shell::FrmUsuario>());
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[2].contains("; 10200; El usuario Cerró el formulario.; FrmAcuerdo; "));
    EXPECT_TRUE(lines[3].contains("; 90456; "));
}

TEST_F(StartUpFormsTest, AStartStoppedByTheChecksLeavesNoWindowAndTheProgramEnds) {
    tm.writeFile(kExcel14, "exe");
    startup_test::runProcesses(*tm, {"EXCEL.EXE"});
    splash()->TmrLoad_Timer();
    shell::FrmAcuerdo* t = terms();
    t->ChkAcepto->click();
    t->CmdIniciar->click();
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_TRUE(tm.boxes()[0].prompt.startsWith("10104 "));
    EXPECT_TRUE(screens.loadedNames().isEmpty());
    EXPECT_EQ(noneLeft, 0) << "not before the click that ran the start routine returned";
    QCoreApplication::processEvents();
    EXPECT_EQ(noneLeft, 1);
}

}  // namespace
