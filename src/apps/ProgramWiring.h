#pragma once
// The wiring of a program: the machine's components, its state, the mark of
// the running copy, the start-up and the screens, and the item engine the
// important-notes screen hands over to. The programs' entry point and the
// tests that drive a whole program start it through the same function.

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
    // The word processor's windows on screen: made at start, each appears
    // when its instance becomes visible and the desktop places it.
    std::unique_ptr<word::WordScreen> wordWindows;
};

// Gives `screens` the item engine of the program's flavour.
void wireEngine(shell::Screens& screens);

// Starts program `flavour` on machine `m`: its folder, the components it
// creates, its state with the single-copy mark, the start-up windows with the
// screens that follow them, and the engine hand-over. `beforeLaunch` runs on
// the state just before the splash appears (tests replace the program's end
// there). The caller runs the event loop.
std::unique_ptr<RunningProgram> startProgram(QApplication& app, machine::Machine& m, const core::Flavour& flavour,
                                             const std::function<void(core::ProgramState&)>& beforeLaunch = {});

}  // namespace apps
