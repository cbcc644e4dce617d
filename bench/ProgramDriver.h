#pragma once
// A program (the spreadsheet one unless told) as a candidate drives it, for
// the benchmarks: a fresh temporary machine with the emulated Office
// installed, the program started through its own wiring, the splash, the
// terms, the candidate screen and the wizard walked through to the item
// engine. Waits take no time, message boxes are answered at once and
// recorded.
//
// The catalogue is arranged so that the draw gives exactly the test's number
// of items (20 in a simulation, 40 in training): the items are those whose
// starting file the program carries (and, in the word processor, that a
// grader judges), repeated as often as needed.

#include "apps/ProgramWiring.h"
#include "support/TestMachine.h"

#include <memory>

namespace engine {
class FrmMotordeReactivos;
}
namespace shell {
class FrmResultados;
}

namespace bench {

// Lets the program's pending events run, as its event loop runs them
// between the candidate's clicks: windows closed by the click are deleted,
// windows are painted, timers that are due fire.
void runEvents();

// Presses Next, running the program's events before and after each, until
// the engine closes (at most `most` times); how many times it was pressed.
int nextToTheEnd(engine::FrmMotordeReactivos& form, int most = 100);

// The peak of the process's resident memory (the high-water mark the
// system keeps), in megabytes, and its reset to what is resident now.
double peakRssMb();
void resetPeakRss();

class ProgramDriver {
public:
    explicit ProgramDriver(const core::Flavour& flavour = core::Flavour::spreadsheet());
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // From the splash to the important-notes screen, with the catalogue
    // arranged; false (with `problem` set) when a screen did not come.
    bool reachLastScreen(bool training);
    // Confirms the last screen and lets the curtain hand over to the engine.
    engine::FrmMotordeReactivos* startEngine();
    // Both of the above.
    engine::FrmMotordeReactivos* startTest(bool training);

    // The results screen once the test has ended, or null.
    shell::FrmResultados* results();

    core::ProgramState& state() { return program_->state; }
    testing_support::TestMachine& machine() { return tm_; }
    const std::string& problem() const { return problem_; }

private:
    bool arrangeCatalogue(bool training);

    testing_support::TestMachine tm_;
    std::unique_ptr<apps::RunningProgram> program_;
    std::string problem_;
};

}  // namespace bench
