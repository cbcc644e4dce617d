#include "TestMachine.h"

#include "platform/ado/Ado.h"
#include "platform/desktop/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

TestMachine::TestMachine() {
    machine_ = std::make_unique<machine::Machine>(dir_.path() + QStringLiteral("/machine"));
    machine_->setProgramFolder(QStringLiteral("C:\\Verandel\\Programa"));
    machine_->setScreenSize({1366, 768});
    machine_->setUserName(QStringLiteral("candidato"));
    machine_->setSleep([](int) {});
    machine_->setDoEvents([] {});
    machine_->setMsgBox([this](const QString& prompt, int style, const QString& title) {
        boxes_.push_back({prompt, style, title});
        if (answers_.empty()) return 1;
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    });
    // The desktop (and with it the management service) is there from the
    // start; its process list holds only emulated processes, never the real
    // machine's.
    desktop::of(*machine_).includeSystemProcesses(false);
    // The database classes and providers, as the programs register them at
    // start.
    ado::registerClasses(*machine_);
}

void TestMachine::writeFile(const QString& windowsPath, const QByteArray& content) {
    const QString real = machine_->realPath(windowsPath);
    QDir().mkpath(QFileInfo(real).absolutePath());
    QFile f(real);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
}

QByteArray TestMachine::readFile(const QString& windowsPath) const {
    QFile f(machine_->realPath(windowsPath));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace testing_support
