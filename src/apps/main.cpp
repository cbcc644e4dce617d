// The programs' entry point. The flavour (spreadsheet or word processor) is
// fixed at build time; everything else is the shared system.
#include "platform/machine/Machine.h"
#include "shell/Program.h"
#include "shell/ProgramState.h"
#include "shell/Screens.h"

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
    return app.exec();
}
