#pragma once
// A program started through the same wiring as its entry point, on a
// temporary machine with the emulated Office installed, at a fixed clock; the
// program's end is caught and counted. The event log is printed when a test
// fails, since it tells what went wrong inside the program.

#include "apps/ProgramWiring.h"
#include "core/ErrorReporting.h"
#include "platform/pdf/PdfWriter.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "shell/OfficeInstallation.h"
#include "support/TestMachine.h"

#include <QApplication>
#include <QDateTime>
#include <gtest/gtest.h>
#include <iostream>

namespace testing_support {

inline const QDateTime kProgramNow(QDate(2026, 12, 12), QTime(10, 20, 30));

class RunningProgramTest : public ::testing::Test {
protected:
    explicit RunningProgramTest(core::Flavour flavour) : flavour_(std::move(flavour)) {}

    void SetUp() override {
        vb::rt().setClock([] { return kProgramNow; });
        ASSERT_TRUE(shell::installOffice2010(*tm));
        tm->service<pdf::Viewer>().open = [this](const QString& realPath) { viewed << realPath; };
        program = apps::startProgram(*static_cast<QApplication*>(QCoreApplication::instance()), *tm, flavour_,
                                     [this](core::ProgramState& s) {
                                         s.endProgram = [this] {
                                             ++ends;
                                             throw core::ProgramEnded();
                                         };
                                     });
    }
    void TearDown() override {
        if (HasFailure() && program)
            std::cerr << "Event log:\n" << vb::fromAnsi(tm.readFile(core::logPath(s()))).toStdString() << std::endl;
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vb::rt().reset();
    }

    core::ProgramState& s() { return program->state; }
    shell::Screens& screens() { return *program->screens; }

    testing_support::TestMachine tm;
    std::unique_ptr<apps::RunningProgram> program;
    QStringList viewed;  // the real paths the PDF viewer was asked to show
    int ends = 0;        // how many times the program ended

private:
    core::Flavour flavour_;
};

}  // namespace testing_support
