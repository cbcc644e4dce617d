#pragma once
// A fresh emulated machine in a temporary folder, with its desktop and the
// database classes, and services that never wait or show anything: sleeps
// are only counted, message boxes are answered from a queue (and recorded),
// pending events are not run. Its desktop lists
// only emulated processes (the real machine's processes are left out).

#include "platform/machine/Machine.h"

#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <vector>

namespace testing_support {

struct ShownBox {
    QString prompt;
    int style = 0;
    QString title;
};

class TestMachine {
public:
    TestMachine();
    machine::Machine& operator*() { return *machine_; }
    machine::Machine* operator->() { return machine_.get(); }
    machine::Machine& get() { return *machine_; }

    // The answers the next message boxes get, in order; a box with no
    // queued answer gets OK (1).
    void answerBoxes(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }
    const std::vector<ShownBox>& boxes() const { return boxes_; }

    // Writes a file (creating folders) at a Windows path of the machine.
    void writeFile(const QString& windowsPath, const QByteArray& content);
    QByteArray readFile(const QString& windowsPath) const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<machine::Machine> machine_;
    std::deque<int> answers_;
    std::vector<ShownBox> boxes_;
};

}  // namespace testing_support
