// A fixture for tests that type a name into the candidate screen as a
// candidate does and read it back from the certificate: the certificates'
// folder exists, the viewer and the program launcher do nothing, and the
// session has a date and a score (each test adds its own result rows).
#pragma once

#include "ShellFixture.h"

#include "platform/pdf/PdfWriter.h"
#include "shell/ProgramLauncher.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

struct CandidateFixture : ShellFixture {
    void SetUp() override {
        ShellFixture::SetUp();
        m->createFolder(m->programFolder() + QStringLiteral("\\Constancias"));
        m->service<pdf::Viewer>().open = [](const QString&) {};
        m->service<shell::ProgramLauncher>().start = [](const QString&) {};
        s.FechaExamen = QDate(2026, 12, 12);
        s.Puntaje = 850;
    }

    // Types `text` into `box` a key at a time, a character outside the Basic
    // Multilingual Plane as one key; a character the box takes from no key
    // (an invisible mark) is pasted in, as a candidate would bring it.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString key = text.mid(i, n);
            i += n - 1;
            const QString before = box->text();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
            QApplication::sendEvent(box, &release);
            if (box->text() == before) box->insert(key);
        }
    }
    static void click(QWidget* w) {
        const QPoint at(w->width() / 2, w->height() / 2);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
    }
};
