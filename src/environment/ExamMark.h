#pragma once
// The mark of a test in progress: a lock file under the machine's root that
// a program holds from the moment it applies the exam's registry changes
// until the standard values are back and the Office policy key is gone. A
// program killed in between leaves the file behind, held by no living
// process (the lock goes with the process): the next start finds it and
// restores the machine (shell's interrupted-test recovery). A mark held by a
// living program means that a test runs now, on this machine, and must be
// left alone.

#include "platform/machine/Machine.h"
#include "platform/machine/ProcessLock.h"

#include <QString>

namespace environment {

// A test that cannot begin because a mark cannot be written in the
// machine's root `folder`, for the reason `error` (as set() answers it, or as
// the program's own running mark could not be written at its start): the
// event's number and the text its box says.
inline constexpr int kMarkNotWrittenEvent = 10108;
QString markNotWrittenText(const QString& folder, int error);

class ExamMark {
public:
    explicit ExamMark(machine::Machine& m);
    ~ExamMark();

    static QString path(const machine::Machine& m);

    enum class Found {
        None,      // no mark
        Held,      // a living program holds it: a test runs now
        LeftOver,  // left by a program that no longer runs
    };
    // At start: what the machine's mark says. A mark left over by a program
    // that no longer runs is taken over by this one, as set() takes it, so
    // that restoring the machine removes it as the end of a test does (and
    // a failed restore leaves it for the next start). A mark that cannot be
    // taken over (a folder that cannot be written) but that nobody holds is
    // left over all the same: the machine is restored, and the mark stays.
    Found takeOverLeftOver();

    // The exam's changes are about to be written: the mark is taken (or
    // taken over from a program that no longer runs). 0 when this program
    // holds it, else why it does not: the reason its file could not be
    // written (an errno value: a full disk, a folder that cannot be
    // written), or EBUSY when another living program holds it. Without the
    // mark a test could not be undone after a crash: none may begin.
    int set();
    // The standard registry values were written back (or failed to be).
    void standardValuesWritten(bool ok) { restored_ = ok; }
    // The Office policy key was deleted: when the standard values are back
    // as well, the machine is as it was and the mark goes.
    void policiesRemoved();
    bool isSet() const { return lock_.isLocked(); }

private:
    machine::ProcessLock lock_;
    bool restored_ = false;
};

}  // namespace environment
