#pragma once
// A program state on a fresh temporary machine, with a fixed clock and an
// end handler that throws ProgramEnded, so tests see the program's end.

#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "shell/ErrorReporting.h"
#include "shell/ProgramState.h"
#include "shell/StartUp.h"
#include "shell/StartUpForms.h"
#include "shell/WindowConventions.h"
#include "support/TestMachine.h"

#include <QCoreApplication>
#include <QEvent>

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace startup_test {

class ShellTest : public ::testing::Test {
protected:
    testing_support::TestMachine tm;
    shell::ProgramState s{*tm, shell::Flavour::spreadsheet()};
    int ends = 0;
    int curtainCloses = 0;

    void SetUp() override {
        vb::rt().setClock([] { return QDateTime(QDate(2014, 8, 26), QTime(9, 5, 3)); });
        s.endProgram = [this] {
            ++ends;
            throw shell::ProgramEnded();
        };
        s.closeCurtain = [this] { ++curtainCloses; };
        s.RutaMisDocumentos = tm->programFolder() + "\\Personales\\Mis Documentos";
    }
    void TearDown() override { vb::rt().reset(); }

    // The event log as text, lines split on CR LF (the last empty line dropped).
    QStringList logLines() {
        QString text = vb::fromAnsi(tm.readFile(shell::logPath(s)));
        QStringList lines = text.split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
};

// The start-up windows defined on the state, with a plain stand-in for the
// candidate screen that counts its showings; every window is unloaded after
// the test.
class StartUpWindowsTest : public ShellTest {
protected:
    int candidateShown = 0;

    void SetUp() override {
        ShellTest::SetUp();
        shell::defineStartUpForms(s);
        shell::forms(s).whenNoneLeft = [] {};
    }
    void defineCandidateStandIn() {
        shell::forms(s).define(shell::kCandidateScreen, [this](shell::ProgramState& st) {
            ++candidateShown;
            return new shell::Form(st, shell::kCandidateScreen, {"FrmIniciodeSesion", shell::kKeyCyan, true, true});
        });
    }
    void TearDown() override {
        shell::forms(s).unloadAll(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
};

}  // namespace startup_test
