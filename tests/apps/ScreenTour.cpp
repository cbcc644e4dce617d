// A tool for looking, not a program: starts one of the programs exactly as
// its entry point does (apps::startProgram on the machine that
// VERANDEL_MACHINE_ROOT names, on the real display), walks a candidate to
// the engine with only the items its arguments name in the draw, and saves
// a picture of the whole screen at each stage into the folder it is given:
//
//   item-<id>.png    each named item as it opens, in the order served;
//   review.png       the review window, opened over the clock;
//   results.png      the results screen once it shows the score (End is
//                    pressed with the review still open).
//
// With VERANDEL_TOUR_ANSWERED=1 the word processor's items are also given
// their right answer (tests/wordprocessor/CandidateAnswers.h) once they
// open, and pictured again (item-<id>-answered.png), to see what the
// candidate's work looks like in the document's window.
//
// With VERANDEL_TOUR_FULL_DISK=1 the disk refuses the second item's starting
// document as a full disk does (the disk layer's fault injection) when Next
// leaves the first item:
//
//   full-disk-box.png    the box that tells the candidate, as shown;
//   full-disk-panel.png  the screen once it is answered;
//
// then the disk takes writes again and Next opens the item (item-<id>.png).
//
// With VERANDEL_TOUR_TRAINING=1 the candidate takes a training test (the
// review's button on the panel) rather than the simulation.
//
//   verandel_screen_tour hojalba|textalba <folder> <item id>...
//
// Every message box is answered Yes at once (and written to the standard
// error), except the full disk's, which is shown and pictured first; the
// pictures wait for the windows to be drawn and for the curtain to go.
#include "ItemsWithWorkbooks.h"
#include "StartUpWalk.h"
#include "runtime/Convert.h"
#include "apps/ProgramWiring.h"
#include "core/ErrorReporting.h"
#include "engine/ItemEngine.h"
#include "platform/desktop/Desktop.h"
#include "platform/machine/Disk.h"
#include "shell/Curtain.h"
#include "shell/Results.h"
#include "shell/StartUpForms.h"
#include "shell/StatusWindows.h"
#include "shell/WizardForms.h"
#include "wordprocessor/CandidateAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <utility>

namespace {

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "tour: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(2);
}

template <class T>
T* need(shell::Screens& screens, const char* what) {
    T* f = screens.find<T>();
    if (!f) fail(QString::fromLatin1(what));
    return f;
}

void picture(const QString& folder, const QString& name, const QString& about = {}) {
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) fail(QStringLiteral("cannot write ") + path);
    std::printf("  %s.png%s\n", qPrintable(name), qPrintable(about.isEmpty() ? about : QStringLiteral(" (") + about + QLatin1Char(')')));
    std::fflush(stdout);
}

// The name of the document or workbook the item opened.
QString openedFile(core::ProgramState& s) {
    try {
        const QString active = s.flavour.isSpreadsheet() ? QStringLiteral("ActiveWorkbook") : QStringLiteral("ActiveDocument");
        return vb::toText(s.AppOffice.get(active).get(QStringLiteral("Name")));
    } catch (const vb::Error&) {
        return QStringLiteral("no file open");
    }
}

// How many items the draw gave.
int drawnCount(core::ProgramState& s) {
    int n = 0;
    vb::Variant rs = engine::openRecords(s, QStringLiteral("SELECT * FROM Preg WHERE Ini=1;"));
    while (!engine::atEnd(rs)) {
        ++n;
        rs.call(QStringLiteral("MoveNext"));
    }
    engine::closeRecords(rs);
    return n;
}

// Steps run one after another, each after the pause before it.
class Steps {
public:
    void then(int pauseMs, std::function<void()> step) { steps_.push_back({pauseMs, std::move(step)}); }
    void run() {
        if (steps_.empty()) return QCoreApplication::quit();
        auto [pause, step] = steps_.front();
        steps_.pop_front();
        QTimer::singleShot(pause, [this, step = step] {
            step();
            run();
        });
    }

private:
    std::deque<std::pair<int, std::function<void()>>> steps_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) fail(QStringLiteral("usage: verandel_screen_tour hojalba|textalba <folder> <item id>..."));
    const QString programName = QString::fromLocal8Bit(argv[1]);
    if (programName != QLatin1String("hojalba") && programName != QLatin1String("textalba")) fail(QStringLiteral("hojalba or textalba"));
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QSet<int> ids;
    for (int i = 3; i < argc; ++i) ids << QString::fromLocal8Bit(argv[i]).toInt();
    const QString root = qEnvironmentVariable("VERANDEL_MACHINE_ROOT");
    if (root.isEmpty()) fail(QStringLiteral("VERANDEL_MACHINE_ROOT is not set"));

    machine::Machine m(root);
    // The picture the next box is shown for (none: it is answered at once).
    QString boxPicture;
    m.setMsgBox([&](const QString& prompt, int style, const QString& title) {
        std::fprintf(stderr, "box %d: %s\n", style, qPrintable(prompt));
        if (boxPicture.isEmpty()) return int(machine::kYes);
        const QString name = std::exchange(boxPicture, QString());
        const auto box = machine::makeMessageBox(prompt, style, title.isEmpty() ? core::kProductTitle : title);
        QMessageBox* shown = box.get();
        QTimer::singleShot(1200, shown, [&folder, shown, name] {
            picture(folder, name);
            shown->accept();
        });
        box->exec();
        return int(machine::kYes);
    });
    const bool fullDisk = qEnvironmentVariable("VERANDEL_TOUR_FULL_DISK") == QLatin1String("1");
    const bool training = qEnvironmentVariable("VERANDEL_TOUR_TRAINING") == QLatin1String("1");
    const core::Flavour flavour = programName == QLatin1String("hojalba") ? core::Flavour::spreadsheet() : core::Flavour::wordProcessor();
    auto program = apps::startProgram(app, m, flavour);
    shell::Screens& screens = *program->screens;

    Steps steps;
    engine::FrmMotordeReactivos* form = nullptr;
    int served = 0;
    int curtainWaits = 0;
    steps.then(0, [&] {
        need<shell::frmInicio>(screens, "no splash")->TmrLoad_Timer();
        auto* terms = need<shell::FrmAcuerdo>(screens, "no terms screen");
        terms->ChkAcepto->click();
        terms->CmdIniciar->click();
        testing_support::keepOnlyItems(screens.state, ids);
        testing_support::raiseQuotasToEveryItem(screens.state, training);
        const char* missing = nullptr;
        form = testing_support::playToEngine(screens, QStringLiteral("Ana María"), QStringLiteral("Pérez de la Fuente"), missing,
                                             training);
        if (!form) fail(QString::fromLatin1(missing));
    });
    // Each item as it opens, then the next one.
    std::function<void()> item = [&] {
        if (form->isUnloaded()) fail(QStringLiteral("the test ended before the review"));
        // The word processor's engine shows the curtain while it changes
        // items; it takes itself down within six seconds.
        const auto* curtain = screens.find<shell::FrmSponsorScreen>();
        if (curtain && curtain->isVisible() && curtainWaits++ < 40) {
            steps.then(250, item);
            return;
        }
        curtainWaits = 0;
        const int id = form->ReactivoActual().ID;
        ids.remove(id);
        picture(folder, QStringLiteral("item-%1").arg(id), openedFile(screens.state));
        const auto& answers = word_answers::rightAnswers();
        if (qEnvironmentVariable("VERANDEL_TOUR_ANSWERED") == QLatin1String("1") && !flavour.isSpreadsheet() && answers.count(id)) {
            answers.at(id)(m, screens.state.AppOffice);
            QCoreApplication::processEvents();
            picture(folder, QStringLiteral("item-%1-answered").arg(id), QStringLiteral("after the right answer"));
        }
        if (++served < drawnCount(screens.state)) {
            if (fullDisk && served == 1) {
                // The next item's starting document cannot be written.
                const QString document = flavour.isSpreadsheet() ? QStringLiteral("VERANDEL.XLS") : QStringLiteral(".doc");
                m.service<machine::Disk>().injectFault({.pathEnd = document, .error = ENOSPC});
                boxPicture = QStringLiteral("full-disk-box");
                form->CmdNext_Click();
                steps.then(1500, [&] {
                    picture(folder, QStringLiteral("full-disk-panel"), QStringLiteral("the disk still full"));
                    m.service<machine::Disk>().clearFaults();
                    form->CmdNext_Click();
                });
                steps.then(2500, item);
                return;
            }
            form->CmdNext_Click();
            steps.then(2500, item);
            return;
        }
        for (int missing : ids) std::printf("  item %d was not drawn\n", missing);
        steps.then(0, [&] { form->ImgReporte()->click(); });
        steps.then(1500, [&] {
            picture(folder, QStringLiteral("review"));
            // The review stays open: it leaves with the test.
            form->CmdEnd_Click();
        });
        steps.then(3000, [&] {
            need<shell::FrmResultados>(screens, "no results screen");
            picture(folder, QStringLiteral("results"));
            std::fflush(stdout);
            std::_Exit(0);
        });
    };
    steps.then(2500, item);
    steps.run();
    return app.exec();
}
