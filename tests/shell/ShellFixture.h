#pragma once
// A fresh program on a temporary machine: its state, its windows, a fake
// exam database answering the queries, and the event log's lines.

#include "shell/ErrorReporting.h"
#include "shell/Screens.h"
#include "support/FakeAdo.h"
#include "support/TestMachine.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

struct ShellFixture : ::testing::Test {
    testing_support::TestMachine m;
    shell::ProgramState s{*m, shell::Flavour::spreadsheet()};
    std::shared_ptr<testing_support::FakeDatabase> db = std::make_shared<testing_support::FakeDatabase>();
    std::unique_ptr<shell::Screens> screens;
    int ended = 0;

    ShellFixture() {
        m->createFolder(m->programFolder());
        testing_support::installFakeAdo(*m, db);
        s.IdExamen = QStringLiteral("B3K7-Q1Z9-0042-M5A2");
        s.endProgram = [this] {
            ++ended;
            throw shell::ProgramEnded();
        };
        screens = std::make_unique<shell::Screens>(s);
    }
    ~ShellFixture() override {
        screens.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The event log's entries, each without its time stamp.
    QStringList log() const {
        QStringList out;
        const QString text = QString::fromLatin1(m.readFile(shell::logPath(s)));
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << line.mid(21);  // "yyyy-MM-dd HH:mm:ss; "
        return out;
    }
    // Runs code that ends the program; true when it did.
    template <class F>
    bool ends(F&& f) {
        try {
            f();
        } catch (const shell::ProgramEnded&) {
            return true;
        }
        return false;
    }
};
