#include "shell/Program.h"

#include "platform/ado/Ado.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/Office.h"
#include "platform/fso/FileSystemObject.h"
#include "platform/machine/Machine.h"
#include "shell/StartUpForms.h"
#include "shell/WindowConventions.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace shell {

void prepareMachine(machine::Machine& m) {
    fso::registerClass(m);
    ado::registerClasses(m);
    // The desktop brings the management service ("winmgmts:").
    desktop::of(m);
    // The spreadsheet application, where the emulated Office is installed.
    excel::registerExcelClass(m);
    // Interim: the PDF layer tells the machine that "Opdf.dll" implements
    // "oPDF.cPDF" when it lands (machine::ComponentLibraries::provide).
}

SingleInstance::SingleInstance(const machine::Machine& m, const QString& exeName)
    : lock_(std::make_unique<QLockFile>(m.root() + QStringLiteral("/") + exeName + QStringLiteral(".running"))) {
    // A mark left by a copy that no longer runs is stale and taken over.
    lock_->setStaleLockTime(0);
    alreadyRunning_ = !lock_->tryLock(0);
}

void launch(QApplication& app, ProgramState& s) {
    // The program ends when its last window is gone, not when the last
    // window Qt knows of (a message box included) closes.
    app.setQuitOnLastWindowClosed(false);
    // The program's End stops the process where it stands: no window runs
    // its close handling and nothing else is torn down (every file the
    // program writes is already closed).
    if (!s.endProgram) {
        s.endProgram = [] {
            std::fflush(nullptr);
            std::_Exit(0);
        };
    }
    defineStartUpForms(s);
    // Windows made elsewhere in the program end it too when the last one goes.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [&s] { forms(s).scheduleNoneLeftCheck(); });
    installCloseReasonSources(app, s);
    forms(s).show(QStringLiteral("frmInicio"));
}

}  // namespace shell
