#pragma once
// Starting another program by its command line, without waiting for it (the
// language's Shell). The emulated machine knows one such program, the
// registration tool: "regsvr32 "<path>" /s" registers the library at <path>;
// like a separate process it does its work later, once the caller has gone
// back to the event loop. Tests replace `start` to see the command lines.

#include "platform/machine/Machine.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace shell {

struct ProgramLauncher {
    explicit ProgramLauncher(machine::Machine& m);
    std::function<void(const QString& commandLine)> start;
    void run(const QString& commandLine);

private:
    machine::Machine& machine_;
    std::unique_ptr<QObject> context_;  // cancels pending work with the machine
};

// Runs what the registration tool does for `commandLine` at once; returns
// whether it registered a library.
bool runRegistrationTool(machine::Machine& m, const QString& commandLine);

}  // namespace shell
