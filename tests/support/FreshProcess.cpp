#include "FreshProcess.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstring>
#include <map>
#include <string>

namespace testsupport {

namespace {

constexpr char kOption[] = "--fresh-process=";

std::map<std::string, FreshCase>& cases() {
    static std::map<std::string, FreshCase> registered;
    return registered;
}

}  // namespace

bool registerFreshCase(const char* name, FreshCase run) {
    cases()[name] = run;
    return true;
}

bool runRequestedFreshCase(int argc, char** argv, int& result) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, sizeof kOption - 1) != 0) continue;
        const auto it = cases().find(argv[i] + sizeof kOption - 1);
        result = it == cases().end() ? 2 : it->second();
        return true;
    }
    return false;
}

void startFreshCase(QProcess& process, const char* name) {
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kOption) + QString::fromUtf8(name)});
}

int runFreshCase(const char* name, QByteArray* output) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    startFreshCase(process, name);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        if (output) *output = process.readAll();
        return -1;
    }
    if (output) *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace testsupport
