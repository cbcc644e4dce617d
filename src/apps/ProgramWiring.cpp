#include "apps/ProgramWiring.h"

#include "engine/ShellWindows.h"
#include "platform/word/Office.h"
#include "spreadsheet/SheetGrading.h"
#include "wordprocessor/grading/WordGrading.h"

#include <QApplication>

namespace apps {

void wireEngine(shell::Screens& screens) {
    const bool spreadsheetProgram = screens.state.flavour.isSpreadsheet();
    screens.makeEngine = [spreadsheetProgram](shell::Screens& sc) -> shell::ShellForm* {
        engine::EngineServices services;
        engine::useShellWindows(services, sc);
        if (spreadsheetProgram) return spreadsheet::makeEngine(sc, std::move(services));
        return wordprocessor::makeEngine(sc, std::move(services));
    };
}

std::unique_ptr<RunningProgram> startProgram(QApplication& app, machine::Machine& m, const core::Flavour& flavour,
                                             const std::function<void(core::ProgramState&)>& beforeLaunch) {
    m.setProgramFolder(QStringLiteral("C:\\Verandel\\") + flavour.exeName);
    shell::prepareMachine(m);
    auto program = std::make_unique<RunningProgram>(m, flavour);
    program->state.PrevInstance = program->instance.alreadyRunning();
    if (!flavour.isSpreadsheet()) program->wordWindows = std::make_unique<word::WordScreen>(m.service<word::Office>());
    if (beforeLaunch) beforeLaunch(program->state);
    program->screens = shell::launch(app, program->state);
    wireEngine(*program->screens);
    return program;
}

}  // namespace apps
