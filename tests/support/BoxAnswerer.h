#pragma once
// Answers the message boxes that a program really shows (Machine::msgBox
// without a test hook): while it lives, every box that opens is recorded
// (title, text and its buttons' captions, left to right) and closed by a click
// on the button captioned with the next queued answer ("Sí", "Aceptar" ...);
// with no answer queued, or none that the box offers, its first button.
// `inspect`, when set, looks at each box on screen before it is answered.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace testing_support {

struct SeenBox {
    QString title;
    QString text;
    QStringList buttons;
    QRect geometry;  // where it stood on the screen, frame included
};

class BoxAnswerer {
public:
    explicit BoxAnswerer(std::initializer_list<QString> answers = {}) : answers_(answers) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    void answer(std::initializer_list<QString> answers) { answers_.insert(answers_.end(), answers); }
    const std::vector<SeenBox>& seen() const { return seen_; }
    std::function<void(QMessageBox&)> inspect;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == last_) return;
        last_ = box;
        SeenBox s;
        s.title = box->windowTitle();
        s.text = box->text();
        s.geometry = box->frameGeometry();
        if (inspect) inspect(*box);
        QList<QAbstractButton*> buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* b : buttons) s.buttons << b->text();
        seen_.push_back(s);
        QAbstractButton* chosen = buttons.isEmpty() ? nullptr : buttons.front();
        if (!answers_.empty()) {
            const QString wanted = answers_.front();
            answers_.pop_front();
            for (QAbstractButton* b : buttons)
                if (b->text() == wanted) chosen = b;
        }
        if (chosen)
            chosen->click();
        else
            box->reject();
    }

    QTimer timer_;
    std::deque<QString> answers_;
    std::vector<SeenBox> seen_;
    QPointer<QMessageBox> last_;
};

}  // namespace testing_support
