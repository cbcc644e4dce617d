/*
 * Starts a program and connects its parts. startProgram sets up the machine's folder and title,
 * makes the RunningProgram that holds the state and the single-copy mark, adds the window set of
 * the flavour's office application, runs the caller's hook, launches the screens and then calls
 * wireEngine. wireEngine gives the screens a factory that builds the flavour's engine with the
 * shell's window services. That factory wraps showResults so that the office windows are brought
 * in step first.
 */
#include "apps/ProgramWiring.h"

#include "core/ErrorReporting.h"
#include "engine/ShellWindows.h"
#include "platform/excel/Office.h"
#include "platform/word/Office.h"
#include "spreadsheet/SheetGrading.h"
#include "wordprocessor/grading/WordGrading.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace apps {

void wireEngine(shell::Screens& screens, std::function<void()> officeInStep) {
    // The flavour is read once, when the engine is wired, and captured by value so the factory can
    // choose the engine later.
    const bool spreadsheetProgram = screens.state.flavour.isSpreadsheet();
    screens.makeEngine = [spreadsheetProgram, officeInStep](shell::Screens& sc) -> shell::ShellForm* {
        engine::EngineServices services;
        engine::useShellWindows(services, sc);
        if (officeInStep) {
            // The original showResults is moved into the wrapper as `show`, so officeInStep always
            // runs before it.
            services.showResults = [officeInStep, show = std::move(services.showResults)] {
                officeInStep();
                show();
            };
        }
        if (spreadsheetProgram) return spreadsheet::makeEngine(sc, std::move(services));
        return wordprocessor::makeEngine(sc, std::move(services));
    };
}

bool installQtTranslations(QApplication& app) {
    static const char* const kInstalled = "verandelQtTranslations";
    // A property on the application marks that translations are installed, so a second call
    // returns true without loading another translator.
    if (app.property(kInstalled).toBool()) return true;
    // The application owns the translator; on a failed load it was never installed, so it is
    // deleted here.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    app.setProperty(kInstalled, true);
    return true;
}

std::unique_ptr<RunningProgram> startProgram(QApplication& app, machine::Machine& m, const core::Flavour& flavour,
                                             const std::function<void(core::ProgramState&)>& beforeLaunch) {
    shell::readFontsAhead();
    installQtTranslations(app);
    m.setProgramFolder(QStringLiteral("C:\\Verandel\\") + flavour.exeName);
    // Its boxes read the product's title where they are given none (the
    // start question).
    m.setProgramTitle(core::kProductTitle);
    shell::prepareMachine(m);
    auto program = std::make_unique<RunningProgram>(m, flavour);
    program->instance.tell(program->state);
    if (flavour.isSpreadsheet())
        program->excelWindows = std::make_unique<excel::ExcelScreen>(m.service<excel::Office>());
    else
        program->wordWindows = std::make_unique<word::WordScreen>(m.service<word::Office>());
    // The hook sees the state once the office windows exist and before the splash is launched.
    if (beforeLaunch) beforeLaunch(program->state);
    program->screens = shell::launch(app, program->state);
    // Moving the unique_ptr to the caller does not move the object, so this pointer stays valid
    // for the callback.
    RunningProgram* running = program.get();
    wireEngine(*program->screens, [running] {
        // Each member is checked because only one of the two is made, by flavour.
        if (running->excelWindows) running->excelWindows->flush();
        if (running->wordWindows) running->wordWindows->flush();
    });
    return program;
}

}  // namespace apps
