#include "shell/Program.h"

#include "platform/ado/Ado.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/Office.h"
#include "platform/fso/FileSystemObject.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Programs.h"
#include "platform/pdf/PdfWriter.h"
#include "environment/RegistryChanges.h"
#include "platform/word/Office.h"
#include "shell/Folders.h"
#include "shell/Recovery.h"
#include "shell/Screens.h"
#include "platform/machine/Machine.h"
#include "shell/StartUpForms.h"
#include "shell/WindowConventions.h"
#include "shell/WizardForms.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QFontDatabase>
#include <fontconfig/fontconfig.h>
#include <QThread>
#include <QThreadPool>
#include <mutex>
#include <thread>
#include <cstdio>
#include <cstdlib>

namespace shell {

using namespace core;

void prepareMachine(machine::Machine& m) {
    fso::registerClass(m);
    ado::registerClasses(m);
    // The desktop brings the management service ("winmgmts:").
    desktop::of(m);
    // The spreadsheet application and the word processor, where the emulated
    // Office is installed.
    excel::registerExcelClass(m);
    word::registerWordClass(m);
    // Registering "Opdf.dll" makes the PDF writer creatable.
    machine::Machine* mp = &m;
    m.service<machine::ComponentLibraries>().provide(QStringLiteral("Opdf.dll"), pdf::kProgId,
                                                      [mp] { return automation::make<pdf::PdfWriter>(*mp); });
}

QString SingleInstance::markPath(const machine::Machine& m, const QString& exeName) {
    return m.root() + QStringLiteral("/") + exeName + QStringLiteral(".running");
}

SingleInstance::SingleInstance(machine::Machine& m, const QString& exeName)
    : lock_(markPath(m, exeName), &m.service<machine::Disk>()) {
    // A mark left by a copy that no longer runs is held by nobody and taken over.
    switch (lock_.tryLock(QByteArray::number(QCoreApplication::applicationPid()) + '\n')) {
    case machine::ProcessLock::Outcome::Taken:
        // A mark taken over fits where the disk has no room left for the
        // test's files: that disk is told as full all the same.
        if (m.service<machine::Disk>().isFull(lock_.path())) {
            lock_.releaseAndRemove();
            error_ = machine::diskFullError();
        }
        break;
    case machine::ProcessLock::Outcome::Missing: break;
    case machine::ProcessLock::Outcome::Held: alreadyRunning_ = true; break;
    case machine::ProcessLock::Outcome::Failed: error_ = lock_.error(); break;
    }
    // The other program is looked for once this one's mark is held: of two
    // programs started at once, at least one sees the other.
    for (const core::Flavour& f : {core::Flavour::spreadsheet(), core::Flavour::wordProcessor()}) {
        if (f.exeName != exeName && machine::ProcessLock::isHeld(markPath(m, f.exeName))) otherProgram_ = f.exeName;
    }
}

void SingleInstance::tell(core::ProgramState& s) const {
    s.PrevInstance = alreadyRunning_;
    s.OtherProgramRunning = otherProgram_;
    s.RunningMarkError = error_;
}

void readFontConfigurationAhead() {
    static std::once_flag once;
    std::call_once(once, [] { std::thread([] { (void)FcInit(); }).detach(); });
}

bool sessionBusIsOutOfReach(const QString& launcher) {
    // An empty address names no bus: the bus library takes it for none and
    // looks further, as where the variable is not set.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return false;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) return false;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    return !QFileInfo(launcher).isExecutable();
}

void connectSessionBusAhead() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sessionBusIsOutOfReach()) qputenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
        // Qt takes the first thread it meets for the program's main thread,
        // and the connection makes Qt objects on its own thread: the calling
        // thread is made known first. Otherwise, where the connection's
        // thread came first, the application object would live on a thread
        // that Qt does not take for the main one, and its windows would wait
        // in vain to be painted.
        (void)QThread::currentThread();
        std::thread([] { (void)QDBusConnection::sessionBus(); }).detach();
    });
}

void prepareWindowShapesAhead() { prepareShapeCanvasAhead(kWizardSize); }

void readFontsAhead() {
    static std::once_flag once;
    std::call_once(once, [] { std::thread([] { (void)QFontDatabase::families(); }).detach(); });
}

std::unique_ptr<Screens> launch(QApplication& app, ProgramState& s) {
    // The program ends when its last window is gone, not when the last
    // window Qt knows of (a message box included) closes.
    app.setQuitOnLastWindowClosed(false);
    // The drawing of a large area (a window's background, a picture
    // converted) is cut into pieces that the shared thread pool draws while
    // the program waits for them: for windows of this size, handing the
    // pieces to a thread for each processor and waking them all costs more
    // than it saves (a Next drew its next item some 10 % later so, with
    // twice the thread switches). One thread of the pool draws them.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The program's End stops the process where it stands: no window runs
    // its close handling and nothing else is torn down (every file the
    // program writes is already closed).
    if (!s.endProgram) {
        s.endProgram = [] {
            std::fflush(nullptr);
            std::_Exit(0);
        };
    }
    // A critical report deletes the Office policy key.
    environment::removePoliciesOnCriticalShutdown(s);
    // Before anything else: a test that did not end leaves no locked-down
    // machine behind (a copy refused because another copy, or the other
    // program, runs leaves the running one alone). A mark that could not be
    // written does not stop it: the start then ends, but the machine is
    // restored first.
    if (!s.PrevInstance && s.OtherProgramRunning.isEmpty()) {
        const InterruptedTest interrupted = RecoverInterruptedTest(s);
        if (interrupted.restored()) {
            s.PruebaInterrumpida = interrupted.report();
            s.InterruptedLogNotKept = interrupted.logNotKept;
        }
    }
    auto screens = std::make_unique<Screens>(s);
    Screens* sp = screens.get();
    screens->whenNoneLeft = [] { QCoreApplication::quit(); };
    // Windows made elsewhere in the program end it too when the last one goes.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, screens->context(),
                     [sp] { sp->scheduleNoneLeftCheck(); });
    installCloseReasonSources(app, *screens);
    screens->show<frmInicio>();
    return screens;
}

}  // namespace shell
