// The programs' entry point. The flavour (spreadsheet or word processor) is
// fixed at build time; everything else is the shared system.
#include "apps/ProgramWiring.h"
#include "platform/machine/Machine.h"
#include "core/Database.h"
#include "core/ProgramState.h"
#include "shell/Program.h"

#include <QApplication>

int main(int argc, char** argv) {
#if VERANDEL_FLAVOUR_SPREADSHEET
    const core::Flavour flavour = core::Flavour::spreadsheet();
#else
    const core::Flavour flavour = core::Flavour::wordProcessor();
#endif
    // The accessibility bridge's connection to the session bus, before
    // anything else: it may name the bus's address, which other threads read,
    // and it makes this thread known to Qt as the main one.
    shell::connectSessionBusAhead();
    // The exam database's key takes a while to derive: it is derived while
    // the program starts, so that it is ready when the database is opened.
    core::prepareDatabaseKey(flavour);
    // And the font configuration, while the application object connects to
    // the display.
    shell::readFontConfigurationAhead();
    // And the picture the shaped windows are drawn in to find their shape.
    shell::prepareWindowShapesAhead();
    QApplication app(argc, argv);
    QString root = qEnvironmentVariable("VERANDEL_MACHINE_ROOT");
    if (root.isEmpty()) root = machine::Machine::defaultRoot();
    machine::Machine m(root);
    auto program = apps::startProgram(app, m, flavour);
    return app.exec();
}
