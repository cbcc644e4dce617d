#pragma once
// The wiring of a program: the machine's components, its state, the mark of
// the running copy, the start-up and the screens, and the item engine the
// important-notes screen hands over to. The programs' entry point and the
// tests that drive a whole program start it through the same function.

#include "platform/excel/ExcelView.h"
#include "platform/machine/Machine.h"
#include "platform/word/WordView.h"
#include "shell/Program.h"
#include "core/ProgramState.h"
#include "shell/Screens.h"

#include <functional>
#include <memory>

class QApplication;

namespace apps {

// A started program: what lives as long as its event loop runs.
struct RunningProgram {
    RunningProgram(machine::Machine& m, const core::Flavour& flavour)
        : state(m, flavour), instance(m, flavour.exeName) {}
    core::ProgramState state;
    shell::SingleInstance instance;
    std::unique_ptr<shell::Screens> screens;
    // The office application's windows on screen (the spreadsheet's or the
    // word processor's, by the flavour): made at start, each appears when its
    // instance becomes visible, where the desktop places it, and follows the
    // instance's documents until it ends.
    std::unique_ptr<excel::ExcelScreen> excelWindows;
    std::unique_ptr<word::WordScreen> wordWindows;
};

// Installs Qt's own Spanish texts (the dialogs and menus Qt draws) from the
// system's Qt translations, once per application. False when they are not
// installed; the programs' own boxes speak Spanish either way.
bool installQtTranslations(QApplication& app);

// Gives `screens` the item engine of the program's flavour. `officeInStep`,
// where given, brings the office application's windows in step with its
// instances at once: the engine runs it as the test ends, before the results
// screen is made, so that the window of the application the test closed is
// put away first rather than hold its picture on the screen (the largest one
// the program draws) while the results screen draws its own.
void wireEngine(shell::Screens& screens, std::function<void()> officeInStep = {});

// Starts program `flavour` on machine `m`: its folder, the components it
// creates, its state with the single-copy mark, the start-up windows with the
// screens that follow them, and the engine hand-over. `beforeLaunch` runs on
// the state just before the splash appears (tests replace the program's end
// there). The caller runs the event loop.
std::unique_ptr<RunningProgram> startProgram(QApplication& app, machine::Machine& m, const core::Flavour& flavour,
                                             const std::function<void(core::ProgramState&)>& beforeLaunch = {});

}  // namespace apps
