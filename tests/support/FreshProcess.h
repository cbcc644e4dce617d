// Cases that must run in a process where nothing of Qt exists yet: no
// application object, no thread that Qt knows. A test runs such a case in a
// new process of its own executable (runFreshCase), whose main() runs the
// case before it makes anything and ends with the case's result.
//
//   VERANDEL_FRESH_CASE(someName) { ...; return 0; }   // 0: passed
//   EXPECT_EQ(testsupport::runFreshCase("someName"), 0);
#pragma once

#include <QByteArray>

class QProcess;

namespace testsupport {

using FreshCase = int (*)();

// Registers a case under `name` (done by VERANDEL_FRESH_CASE); true.
bool registerFreshCase(const char* name, FreshCase run);

// For main(): when the command line asks for a case (--fresh-process=NAME),
// runs it, sets `result` to what it returned (2 for a name not registered)
// and returns true; false otherwise.
bool runRequestedFreshCase(int argc, char** argv, int& result);

// Runs the case `name` in a new process of this executable and returns its
// exit code (-1 when the process did not end within a minute or crashed);
// what it wrote goes to `output` when given.
int runFreshCase(const char* name, QByteArray* output = nullptr);

// Starts the case `name` in a new process of this executable without
// waiting for it: `process` (its environment, its channels as set on it)
// runs it, and the caller waits for it and reads its exit code.
void startFreshCase(QProcess& process, const char* name);

}  // namespace testsupport

#define VERANDEL_FRESH_CASE(name)                                                                  \
    static int name##FreshCase();                                                                  \
    [[maybe_unused]] static const bool name##FreshCaseRegistered =                                 \
        ::testsupport::registerFreshCase(#name, &name##FreshCase);                                 \
    static int name##FreshCase()
