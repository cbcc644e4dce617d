// The engine among the shell's windows: the curtain, the clock and counters
// windows driven through the engine's services, and the engine window that
// the shell shows at the hand-over.
#include "EngineRecorders.h"
#include "engine/ItemEngine.h"
#include "engine/ShellWindows.h"
#include "shell/Curtain.h"
#include "shell/StatusWindows.h"
#include "shell/Results.h"
#include "support/TestMachine.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using namespace engine;

using engine_test::NoApplication;

class ShellWindowsTest : public ::testing::Test {
protected:
    ShellWindowsTest() : state(*machine, core::Flavour::spreadsheet()), screens(state) {
        state.AnchoPantalla = 1024;
        state.AltoPantalla = 768;
    }
    testing_support::TestMachine machine;
    core::ProgramState state;
    shell::Screens screens;
};

TEST_F(ShellWindowsTest, CurtainAndDigitWindows) {
    EngineServices services;
    useShellWindows(services, screens);
    services.showCurtain();
    EXPECT_TRUE(screens.exists<shell::FrmSponsorScreen>());
    services.unloadCurtain();
    EXPECT_FALSE(screens.exists<shell::FrmSponsorScreen>());

    services.clock->show();
    ASSERT_TRUE(screens.exists<shell::FrmReloj>());
    services.clock->setDigit(QStringLiteral("ImgMinCen"), 4);
    services.clock->setDigit(QStringLiteral("ImgSecUni"), 9);
    EXPECT_EQ(screens.find<shell::FrmReloj>()->ImgMinCen->tag(), 4);
    EXPECT_EQ(screens.find<shell::FrmReloj>()->ImgSecUni->tag(), 9);
    services.clock->setVisible(false);
    EXPECT_FALSE(services.clock->isVisible());
    services.clock->unload();
    EXPECT_FALSE(screens.exists<shell::FrmReloj>());
    services.clock->setDigit(QStringLiteral("ImgMinCen"), 1);  // nothing to draw on
    EXPECT_FALSE(screens.exists<shell::FrmReloj>());

    services.counters->show();
    services.counters->setDigit(QStringLiteral("ImgOmiUni"), 7);
    EXPECT_EQ(screens.find<shell::FrmEjercicios>()->ImgOmiUni->tag(), 7);
}

TEST_F(ShellWindowsTest, TheEngineIsOneOfTheWindowsAndItsLoadShowsTheClockAndCounters) {
    int made = 0;
    screens.makeEngine = [&](shell::Screens& sc) -> shell::ShellForm* {
        ++made;
        EngineServices services;
        useShellWindows(services, sc);
        return new FrmMotordeReactivos(sc, std::move(services), std::make_unique<NoApplication>());
    };
    screens.showEngine();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(screens.loadedNames(), (QStringList{"FrmMotordeReactivos", "FrmReloj", "FrmEjercicios"}));
    EXPECT_TRUE(screens.isVisible("FrmMotordeReactivos"));
    EXPECT_TRUE(screens.find<shell::FrmReloj>()->isVisible());
    screens.showEngine();
    EXPECT_EQ(made, 1);
}

// Every window floating above the application leaves with the test, the
// review too, whichever way the test ends; the results screen follows.
TEST_F(ShellWindowsTest, TheFloatingWindowsLeaveWithTheTest) {
    enum class Ending { TimeOut, End };
    for (const Ending ending : {Ending::TimeOut, Ending::End}) {
        SCOPED_TRACE(ending == Ending::TimeOut ? "time-out" : "End");
        screens.makeEngine = [](shell::Screens& sc) -> shell::ShellForm* {
            EngineServices services;
            useShellWindows(services, sc);
            return new FrmMotordeReactivos(sc, std::move(services), std::make_unique<NoApplication>());
        };
        screens.showEngine();
        auto* form = dynamic_cast<FrmMotordeReactivos*>(screens.find(QStringLiteral("FrmMotordeReactivos")));
        ASSERT_NE(form, nullptr);
        form->services().showReview();
        for (const char* name : {"FrmReloj", "FrmEjercicios", "FrmRevision"})
            ASSERT_TRUE(screens.isVisible(QString::fromLatin1(name))) << name;

        if (ending == Ending::TimeOut) {
            state.MinutosReloj = 0;
            state.SegundosReloj = 1;
            form->Tmr1_Timer();
        } else {
            machine.answerBoxes({machine::kYes});
            form->CmdEnd_Click();
            form->TmrUnload_Timer();
        }
        EXPECT_TRUE(form->isUnloaded());
        for (const char* name : {"FrmReloj", "FrmEjercicios", "FrmRevision"})
            EXPECT_EQ(screens.find(QString::fromLatin1(name)), nullptr) << name << " stays after the test";
        EXPECT_TRUE(screens.isVisible(QStringLiteral("FrmResultados")));
        screens.unloadAll(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
