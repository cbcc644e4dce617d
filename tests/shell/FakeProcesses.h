#pragma once
// Sets the processes that the test machine's desktop lists (and so the
// management service's process list): emulated processes in the given order.

#include "platform/desktop/Desktop.h"

#include <QStringList>

namespace startup_test {

inline void runProcesses(machine::Machine& m, const QStringList& names) {
    desktop::Desktop& d = desktop::of(m);
    for (const desktop::Process& p : d.processes())
        if (p.kind == desktop::Process::Kind::Emulated) d.terminateProcess(p.id);
    for (const QString& n : names) d.startProcess(n);
}

}  // namespace startup_test
