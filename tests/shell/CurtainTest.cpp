#include "ShellFixture.h"

#include "shell/Curtain.h"
#include "shell/Pictures.h"
#include "shell/WizardForms.h"

using namespace shell;

namespace {

// The item engine's window as the shell sees it (the shell does not link the
// engine; the real hand-over is in the whole-program tests): its load removes
// the curtain and writes to the event log.
struct StandInEngine : ShellForm {
    explicit StandInEngine(Screens& sc)
        : ShellForm(sc, {.name = QStringLiteral("FrmMotordeReactivos"), .label = QStringLiteral("FrmMotordeReactivos"),
                         .dragBySurface = false}) {}
    void Form_Load() override {
        ++loads;
        curtainAtLoad = screens().exists<FrmSponsorScreen>();
        screens().unload<FrmSponsorScreen>();
        core::ManejaError(state(), 10100, QStringLiteral("Carga del motor"), QStringLiteral("FrmMotordeReactivos"),
                          QStringLiteral("Form_Load"), 64, 0, false);
    }
    int loads = 0;
    bool curtainAtLoad = false;
};

struct CurtainTest : ShellFixture {
    StandInEngine* engine = nullptr;
    void SetUp() override {
        ShellFixture::SetUp();
        s.AnchoPantalla = 1366;
        s.AltoPantalla = 768;
        screens.makeEngine = [this](Screens& sc) {
            engine = new StandInEngine(sc);
            return engine;
        };
    }
};

// The curtain comes and goes twice per item; its logo is drawn once per run
// and shared by every curtain (and every other window that shows it).
TEST_F(CurtainTest, EveryCurtainSharesTheOneLogo) {
    const qint64 first = screens.show<FrmSponsorScreen>().ImgLogo->pixmap().cacheKey();
    screens.unload<FrmSponsorScreen>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto& again = screens.show<FrmSponsorScreen>();
    EXPECT_EQ(again.ImgLogo->pixmap().cacheKey(), first);
    EXPECT_EQ(again.ImgLogo->pixmap().toImage(), pictures::logo());
    EXPECT_EQ(&pictures::logo(), &pictures::logo());
}

TEST_F(CurtainTest, CoversTheScreenOnTopWithTheLogoCentred) {
    auto& c = screens.show<FrmSponsorScreen>();
    EXPECT_EQ(c.geometry(), QRect(0, 0, 1366, 768));
    EXPECT_TRUE(c.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(c.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(c.ImgLogo->geometry(), QRect(342, 260, 682, 248));
    EXPECT_TRUE(c.Timer2->isActive());
    EXPECT_TRUE(c.TmrUnload->isActive());
    EXPECT_EQ(c.Timer2->interval(), 1000);
    EXPECT_EQ(c.TmrUnload->interval(), 6000);
    EXPECT_TRUE(bool(s.closeCurtain));
    EXPECT_TRUE(log().isEmpty());  // its shows and unloads are not logged
}

// A click beside the logo does nothing, so the pointer tells the candidate
// that the program is at work; over the logo, which takes the curtain away,
// it is a hand. The picture shown while the engine loads takes no click at
// all and shows the waiting pointer.
TEST_F(CurtainTest, ThePointerSaysTheProgramIsAtWork) {
    auto& c = screens.show<FrmSponsorScreen>();
    EXPECT_EQ(c.cursor().shape(), Qt::BusyCursor);
    EXPECT_EQ(c.ImgLogo->cursor().shape(), Qt::PointingHandCursor);
    HandOverCover cover(s);
    EXPECT_EQ(cover.cursor().shape(), Qt::WaitCursor);
}

TEST_F(CurtainTest, ShowingItAgainKeepsTheSameWindowAndTimers) {
    auto& c = screens.show<FrmSponsorScreen>();
    c.Timer2_Timer();  // its one tick came
    EXPECT_FALSE(c.Timer2->isActive());
    auto& again = screens.show<FrmSponsorScreen>();
    EXPECT_EQ(&again, &c);
    EXPECT_FALSE(c.Timer2->isActive());  // not restarted: no second hand-over tick
    EXPECT_TRUE(c.TmrUnload->isActive());
}

TEST_F(CurtainTest, GoesAfterSixSecondsOrOnALogoClick) {
    auto& c = screens.show<FrmSponsorScreen>();
    c.Form_Click();
    EXPECT_EQ(s.ProcedimientoActual, QStringLiteral("Form_Click"));
    EXPECT_TRUE(screens.exists<FrmSponsorScreen>());
    c.TmrUnload_Timer();
    EXPECT_FALSE(screens.exists<FrmSponsorScreen>());
    EXPECT_FALSE(bool(s.closeCurtain));
    EXPECT_FALSE(c.TmrUnload->isActive());

    auto& d = screens.show<FrmSponsorScreen>();  // loaded anew
    EXPECT_TRUE(d.Timer2->isActive());
    d.ImgLogo_Click();
    EXPECT_EQ(s.ProcedimientoActual, QStringLiteral("ImgLogo_Click"));
    EXPECT_FALSE(screens.exists<FrmSponsorScreen>());
    EXPECT_FALSE(bool(s.closeCurtain));
}

TEST_F(CurtainTest, AnErrorReportRemovesIt) {
    screens.show<FrmSponsorScreen>();
    core::ManejaError(s, 5, QStringLiteral("x"), QStringLiteral("m"), QStringLiteral("p"), 64, 0, false);
    EXPECT_FALSE(screens.exists<FrmSponsorScreen>());
    EXPECT_FALSE(bool(s.closeCurtain));
    // A report with no curtain up is fine too.
    core::ManejaError(s, 5, QStringLiteral("x"), QStringLiteral("m"), QStringLiteral("p"), 64, 0, false);
    EXPECT_EQ(log().size(), 2);
}

TEST_F(CurtainTest, DuringTheTestItsTickFindsNoNotesScreen) {
    auto& c = screens.show<FrmSponsorScreen>();
    c.Timer2_Timer();
    EXPECT_EQ(engine, nullptr);
    EXPECT_TRUE(screens.exists<FrmSponsorScreen>());
    EXPECT_TRUE(log().isEmpty());
    // A hidden notes screen is not closed either.
    auto& imp = screens.show<FrmImportante>();
    imp.hide();
    auto& c2 = screens.show<FrmSponsorScreen>();
    c2.Timer2_Timer();
    EXPECT_TRUE(screens.exists<FrmImportante>());
    EXPECT_EQ(engine, nullptr);
}

TEST_F(CurtainTest, HandsOverToTheEngineBeforeTheNotesScreenCloseIsLogged) {
    auto& imp = screens.show<FrmImportante>();
    m.answerBoxes({machine::kYes});
    imp.CmdIniciar_Click();
    auto* c = screens.find<FrmSponsorScreen>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(imp.isVisible());
    c->Timer2_Timer();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->loads, 1);
    EXPECT_TRUE(engine->isVisible()) << "shown after its load";
    EXPECT_TRUE(engine->curtainAtLoad);
    EXPECT_FALSE(screens.exists<FrmImportante>());
    EXPECT_FALSE(screens.exists<FrmSponsorScreen>());
    const QStringList entries = log();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("10100; Carga del motor; FrmMotordeReactivos")));
    EXPECT_EQ(entries[1], QStringLiteral("10201; La descarga se invocó desde el código.; FrmImportante; RegistraSalida; 64; 1"));
    EXPECT_EQ(ends, 0);
}

TEST_F(CurtainTest, NotesScreenClosedOtherwiseShowsNoEngine) {
    screens.show<FrmImportante>();
    screens.unload<FrmImportante>(3);
    EXPECT_EQ(engine, nullptr);
    const QStringList entries = log();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_TRUE(entries[0].startsWith(QStringLiteral("10203; El Administrador de tareas finalizó la aplicación.; FrmImportante")));
}

TEST_F(CurtainTest, FallsBackToTheMachineScreenWhenNoSizeWasTaken) {
    s.AnchoPantalla = 0;
    s.AltoPantalla = 0;
    m->setScreenSize({1024, 768});
    auto& c = screens.show<FrmSponsorScreen>();
    EXPECT_EQ(c.geometry(), QRect(0, 0, 1024, 768));
}

}  // namespace
