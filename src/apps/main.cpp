// The programs' entry point. The flavour (spreadsheet or word processor) is
// fixed at build time; everything else is the shared system.
#include "platform/machine/Machine.h"
#include "shell/Program.h"
#include "shell/ProgramState.h"
#include "shell/Screens.h"
#if VERANDEL_FLAVOUR_SPREADSHEET
#include "engine/ShellWindows.h"
#include "spreadsheet/SheetGrading.h"
#endif

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#if VERANDEL_FLAVOUR_SPREADSHEET
    shell::Flavour flavour = shell::Flavour::spreadsheet();
#else
    shell::Flavour flavour = shell::Flavour::wordProcessor();
#endif
    QString root = qEnvironmentVariable("VERANDEL_MACHINE_ROOT");
    if (root.isEmpty()) root = machine::Machine::defaultRoot();
    machine::Machine m(root);
    m.setProgramFolder(QStringLiteral("C:\\Verandel\\") + flavour.exeName);
    shell::prepareMachine(m);

    shell::ProgramState state(m, flavour);
    shell::SingleInstance instance(m, flavour.exeName);
    state.PrevInstance = instance.alreadyRunning();

    auto screens = shell::launch(app, state);
#if VERANDEL_FLAVOUR_SPREADSHEET
    // The important-notes screen hands over to the spreadsheet item engine.
    screens->makeEngine = [](shell::Screens& sc) {
        return engine::makeEngineWindow(sc, {}, [](shell::ProgramState& s, engine::EngineServices services) {
            return spreadsheet::makeEngine(s, std::move(services));
        });
    };
#endif
    return app.exec();
}
