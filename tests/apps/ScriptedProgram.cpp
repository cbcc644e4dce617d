// A test harness, not a program: starts the spreadsheet program exactly as
// its entry point does (apps::startProgram on the machine that
// VERANDEL_MACHINE_ROOT names) and plays a candidate up to the stage its
// argument names:
//
//   candidate   the candidate screen, after the splash and the terms;
//   engine      the item engine, one item answered by Next;
//   results     the results screen with its score, after the test was
//               cancelled.
//
// Then it prints "READY <test identifier>" and lives on in its event loop
// until something ends it; the tests send it signals and look at the machine
// afterwards. Nobody sits at its screen: waits take no time and every
// message box is answered Yes (and written to the standard error).
#include "ItemsWithWorkbooks.h"
#include "StartUpWalk.h"
#include "apps/ProgramWiring.h"
#include "engine/ItemEngine.h"
#include "platform/desktop/Desktop.h"
#include "shell/Curtain.h"
#include "shell/Results.h"
#include "shell/StartUpForms.h"
#include "shell/WizardForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "harness: %s\n", what);
    std::fflush(stderr);
    std::_Exit(2);
}

template <class T>
T* need(shell::Screens& screens, const char* what) {
    T* f = screens.find<T>();
    if (!f) fail(what);
    return f;
}

void ready(const core::ProgramState& s) {
    std::printf("READY %s\n", qPrintable(s.IdExamen));
    std::fflush(stdout);
}

// From the splash to the engine's first item, or to the candidate screen.
void reachCandidateScreen(shell::Screens& screens) {
    need<shell::frmInicio>(screens, "no splash")->TmrLoad_Timer();
    auto* terms = need<shell::FrmAcuerdo>(screens, "no terms screen");
    terms->ChkAcepto->click();
    terms->CmdIniciar->click();
    if (!screens.isVisible(QStringLiteral("FrmUsuario"))) fail("no candidate screen");
}

engine::FrmMotordeReactivos* reachEngine(shell::Screens& screens) {
    if (testing_support::keepItemsWithWorkbooks(screens.state, false) < 3) fail("too few items to draw");
    const char* missing = nullptr;
    auto* engine = testing_support::playToEngine(screens, QStringLiteral("Ana"), QStringLiteral("Pérez"), missing);
    if (!engine) fail(missing);
    engine->CmdNext_Click();
    if (engine->isUnloaded()) fail("the test ended after one item");
    return engine;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString stage = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString root = qEnvironmentVariable("VERANDEL_MACHINE_ROOT");
    if (root.isEmpty()) fail("VERANDEL_MACHINE_ROOT is not set");

    machine::Machine m(root);
    m.setSleep([](int) {});
    m.setDoEvents([] {});
    m.setMsgBox([](const QString& prompt, int style, const QString&) {
        std::fprintf(stderr, "box %d: %s\n", style, qPrintable(prompt));
        return int(machine::kYes);
    });
    m.setScreenSize({1366, 768});
    desktop::of(m).includeSystemProcesses(false);

    auto program = apps::startProgram(app, m, core::Flavour::spreadsheet());
    shell::Screens& screens = *program->screens;
    QTimer::singleShot(0, &app, [&] {
        reachCandidateScreen(screens);
        if (stage == QLatin1String("candidate")) return ready(program->state);
        engine::FrmMotordeReactivos* engine = reachEngine(screens);
        if (stage == QLatin1String("engine")) return ready(program->state);
        if (stage != QLatin1String("results")) fail("unknown stage");
        // The candidate cancels the test; the results screen computes the
        // score a tenth of a second after it appears.
        engine->TmrUnload_Timer();
        auto* results = need<shell::FrmResultados>(screens, "no results screen");
        QTimer::singleShot(500, &app, [&program, results] {
            if (results->Tmr1->isActive()) fail("no score");
            ready(program->state);
        });
    });
    return app.exec();
}
