#pragma once
// A program's launch: the machine's components, the single-copy check and
// the first window.

#include "core/ProgramState.h"

#include <QLockFile>
#include <memory>

class QApplication;

namespace shell {

// Makes the components the programs create known to machine `m`: the
// file-system object and the PDF library that regsvr32 registers.
void prepareMachine(machine::Machine& m);

// Holds the mark of a running copy of a program on a machine for as long as
// it lives. `alreadyRunning()` tells whether another copy held it when this
// one started.
class SingleInstance {
public:
    SingleInstance(const machine::Machine& m, const QString& exeName);
    bool alreadyRunning() const { return alreadyRunning_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool alreadyRunning_ = false;
};

class Screens;

// The first text a window measures makes the font database read the
// system's font configuration and list its fonts, which takes several
// milliseconds: this has it done on a thread of its own (once per process)
// while the first window is made. Call it once the application object
// exists.
void readFontsAhead();

// Starts the program on its state: makes its window registry, connects the
// critical shutdown to the removal of the Office policies, delivers the close
// reasons (session end, task manager) to its windows, and shows the splash.
// When no window is left the program ends. The caller keeps the registry and
// runs the event loop.
std::unique_ptr<Screens> launch(QApplication& app, core::ProgramState& s);

}  // namespace shell
