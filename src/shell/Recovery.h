#pragma once
// A start after a test that did not end: its program was killed, or the
// machine went off, while the exam's registry changes and the Office policy
// set held the desktop. Before anything else, a start that finds the signs
// of such a test (the mark of a test in progress left by a program that no
// longer runs, the Office policy key, the exam database file left over)
// writes the standard registry values back, deletes the Office policy key
// and shows the taskbar, as the end of a test does; and it keeps the
// interrupted test's event log beside the new one, since the start-up step
// empties the log (where it cannot be kept, a full disk ..., the report says
// so and the start-up step leaves the log as it is). Nothing is done while another program runs a test (it
// holds the mark), nor by a start refused because another copy of the
// program, or the other program, runs. A mark that nobody holds is a sign
// even where it cannot be taken over (a machine folder that cannot be
// written): the machine is restored all the same.

#include "core/ProgramState.h"

#include <QString>
#include <QStringList>

namespace shell {

// The event of the report that says what was found and done.
inline constexpr int kInterruptedTestEvent = 10105;

struct InterruptedTest {
    QStringList signs;  // what was found, in words
    QString keptLog;    // Windows path of the interrupted test's log ("" when none)
    // Why that log could not be kept beside the new one (an errno value; 0
    // when it was or there was none): it then stays in the event log.
    int logNotKept = 0;
    bool restored() const { return !signs.isEmpty(); }
    // The text of the report.
    QString report() const;
};

// Looks for the signs and, when it finds them, restores the machine. Call
// at start, before the first window, unless another copy or the other
// program runs.
InterruptedTest RecoverInterruptedTest(core::ProgramState& s);

// The Windows path where the log of an interrupted test is kept: beside the
// event log, with the time of its last entry and, from 1 on, a copy number
// (" (Copia 2)") where a log of the same time was kept before.
QString interruptedLogPath(const core::ProgramState& s, const QDateTime& lastEntry, int copy = 0);

}  // namespace shell
