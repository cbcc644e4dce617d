#pragma once
// Whether the candidate has the item on screen: the state of the last opening
// of an item's document, which each program's application keeps, and the
// report of an opening that failed.
//
// An item counts as opened only once its document is open in the application
// and the application is visible: a document opened but never shown (the
// opening stopped half-way) is not the candidate's work, and nothing may
// grade it. An opening that fails is told in a box, one of two ways:
//
//  - stopped by the machine: a file of the item could not be written (the
//    disk is full, most often). The box names the file and the reason the
//    disk layer gave, and says what to do; the item stays the one on screen
//    and Next and Reset open it again, in a fresh application, until it
//    opens. It is never graded or recorded before the candidate saw it.
//  - failed for the item's own document (missing from the program, damaged):
//    opening it again would fail the same way, so Next records it as not
//    solved and goes on (the engine's rule for an item that cannot be opened).

#include "core/ProgramState.h"
#include "runtime/Error.h"

#include <QString>
#include <optional>

namespace engine {

class ItemOpening {
public:
    // An opening begins: nothing is on screen yet, and the failed writes of
    // the machine's disk so far are noted.
    void begin(core::ProgramState& s);
    // The item's document is on screen.
    void shown();
    // The opening stopped with `e`: the box (under the module of the engine
    // and the current procedure), then the state. `documentShown` is whether
    // the candidate sees the item's document even so (the failure came after
    // the application showed it).
    void failed(core::ProgramState& s, const vb::Error& e, bool documentShown);

    bool opened() const { return state_ == State::Shown; }
    // What the candidate was told when the machine stopped the last opening
    // (nothing otherwise).
    std::optional<QString> interruption() const;

private:
    enum class State { Shown, Failed, Interrupted };
    State state_ = State::Shown;
    quint64 failedWritesBefore_ = 0;
    QString told_;
};

// The report of an opening that a failed write stopped: the language's error
// number for the reason, and a text that names the file (as a path of the
// machine), the reason and what the candidate can do.
vb::Error interruptedOpeningError(core::ProgramState& s, const QString& realPath, int reason);

// A write of an item's file that failed, as the candidate is told it: "no se
// pudo escribir el archivo '<the file, as a path of the machine>' porque
// <the disk layer's reason>" (a full disk, no permission to write the
// folder ...).
QString failedWriteText(core::ProgramState& s, const QString& realPath, int reason);

// Whether the running application (AppOffice) is visible with at least one
// document of its `collection` ("Workbooks", "Documents") open.
bool documentOnScreen(const core::ProgramState& s, const QString& collection);

}  // namespace engine
