// Installs the emulated Office 2010 on the machine the programs run on (the
// default machine, or the one VERANDEL_MACHINE_ROOT names). The run command
// does this first, so the programs find Office as on a prepared computer.
#include "platform/machine/Machine.h"
#include "shell/OfficeInstallation.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString root = qEnvironmentVariable("VERANDEL_MACHINE_ROOT");
    if (root.isEmpty()) root = machine::Machine::defaultRoot();
    machine::Machine m(root);
    if (!shell::installOffice2010(m)) {
        std::fprintf(stderr, "The emulated Office 2010 could not be installed under %s\n", qPrintable(root));
        return 1;
    }
    return 0;
}
