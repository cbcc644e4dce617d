// The programs' entry point. The flavour (spreadsheet or word processor) is
// fixed at build time; everything else is the shared system.
#include "platform/ado/Ado.h"
#include "platform/machine/Machine.h"
#include "shell/ProgramState.h"

#include <QApplication>
#include <QLabel>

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
    ado::registerClasses(m);
    shell::ProgramState state(m, flavour);

    QLabel window(flavour.exeName);
    window.setMinimumSize(400, 200);
    window.show();
    return app.exec();
}
