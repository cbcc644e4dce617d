// Paths a candidate could fall off, driven in both programs as a person meets
// them, through the programs' own wiring:
//  - the window manager closes the engine's panel band (its close button,
//    Alt+F4): the End question, never a screen without controls;
//  - the window manager closes the emulated application's window: the
//    application quits as the desktop one does, and Next opens the same item
//    again without grading it;
//  - the window manager closes the clock or the counters: their buttons on
//    the panel bring them back;
//  - a training test ends with the review window open: the clock, the
//    counters and the review leave with the test, off the results screen;
//  - the candidate's folder cannot be written when Next saves the workbook
//    (the spreadsheet): the box and the event log name the file and the
//    cause, and the item is not graded;
//  - the disk fills up between two items, on a real small file system filled
//    to the byte (where mounting one is permitted) and by the disk layer's
//    fault injection (always): the box names the full disk and the file, the
//    panel stays usable, the item is opened again once there is room and is
//    never graded before the candidate saw it; nothing stored is lost.
// Window closes are delivered through Qt's window-system interface, the path
// a window manager's close message takes.
#include "ProgramWalk.h"
#include "RunningProgramTest.h"
#include "engine/ResultRows.h"
#include "engine/ShellWindows.h"
#include "platform/desktop/Desktop.h"
#include "platform/machine/Disk.h"
#include "platform/registry/Registry.h"
#include "shell/Backup.h"
#include "shell/Curtain.h"
#include "shell/Folders.h"
#include "shell/Results.h"
#include "shell/StatusWindows.h"
#include "spreadsheet/SheetGrading.h"
#include "support/FileSystemFaults.h"
#include "support/WindowSystem.h"
#include "platform/word/Settings.h"
#include "wordprocessor/grading/WordGrading.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::FrmMotordeReactivos;
using testing_support::StoredRow;

std::string programName(bool spreadsheet) { return spreadsheet ? "Hojalba" : "Textalba"; }

class CandidatePathTest : public testing_support::RunningProgramTest {
protected:
    explicit CandidatePathTest(bool spreadsheet)
        : RunningProgramTest(spreadsheet ? core::Flavour::spreadsheet() : core::Flavour::wordProcessor()) {}

    // The application's main window on screen (nullptr when there is none).
    QWidget* applicationView() {
        QCoreApplication::processEvents();
        desktop::Desktop& desk = desktop::of(*tm);
        const desktop::Handle h = desk.FindWindowA(s().flavour.mainWindowClass);
        if (!h || !desk.window(h)) return nullptr;
        return desk.window(h)->widget.data();
    }
    bool applicationShown() {
        QWidget* view = applicationView();
        return view && view->isVisible();
    }
    int officeProcesses() {
        int n = 0;
        for (const desktop::Process& p : desktop::of(*tm).processes())
            n += p.name.compare(s().flavour.officeExe, Qt::CaseInsensitive) == 0;
        return n;
    }
    // From the splash to the first item of a test of the given items.
    FrmMotordeReactivos* startWith(const QSet<int>& items, bool training = false) {
        FrmMotordeReactivos* form = testing_support::walkToEngine(screens(), tm, training, [&] {
            testing_support::keepOnlyItems(s(), items);
            testing_support::raiseQuotasToEveryItem(s(), training);
        });
        if (form) {
            EXPECT_EQ(testing_support::drawnItems(s()).size(), items.size());
        }
        return form;
    }
    // Items whose opening writes nothing but their own starting document
    // (no preparation, no pristine copy).
    QSet<int> plainItems() {
        return s().flavour.isSpreadsheet() ? QSet<int>{24, 27, 77} : QSet<int>{14, 122, 131};
    }
    QString cont(int id) {
        vb::Variant rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM Preg WHERE ID=%1;").arg(id));
        const QString out = vb::toText(engine::field(rs, QStringLiteral("Cont")));
        engine::closeRecords(rs);
        return out;
    }
    int rowsOf(int id) {
        int n = 0;
        for (const StoredRow& r : testing_support::storedRows(s())) n += r.idPregunta == id;
        return n;
    }
    // The panel can be used: the band is there with its buttons, above no
    // curtain.
    void expectUsablePanel(FrmMotordeReactivos* form) {
        EXPECT_FALSE(form->isUnloaded());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(screens().find<shell::FrmSponsorScreen>(), nullptr) << "no curtain left over the screen";
        for (const char* name : {"CmdNext", "CmdReset", "CmdEnd"}) {
            auto* button = form->findChild<QToolButton*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_TRUE(button->isVisible() && button->isEnabled()) << name;
        }
    }
};

// ---- The window manager closes the panel band ------------------------------

class BandCloseTest : public CandidatePathTest, public ::testing::WithParamInterface<bool> {
protected:
    BandCloseTest() : CandidatePathTest(GetParam()) {}
};

// The close asks the End question. No: the band, the item and the clock stay.
// Yes: the test ends as a confirmed End does: every drawn item recorded as
// cancelled, the results screen with its backup and history, the registry
// and the taskbar restored, the application gone.
TEST_P(BandCloseTest, AsksTheEndQuestionAndYesEndsTheTestAsEndDoes) {
    FrmMotordeReactivos* form = startWith(plainItems());
    ASSERT_NE(form, nullptr);
    const std::size_t boxes = tm.boxes().size();
    const int item = form->ReactivoActual().ID;
    ASSERT_TRUE(applicationShown());

    tm.answerBoxes({machine::kNo});
    EXPECT_FALSE(testing_support::closeFromWindowSystem(form));
    ASSERT_EQ(tm.boxes().size(), boxes + 1);
    EXPECT_EQ(tm.boxes().back().prompt, engine::endQuestion());
    expectUsablePanel(form);
    EXPECT_EQ(form->ReactivoActual().ID, item);
    EXPECT_TRUE(form->Tmr1()->isActive());
    EXPECT_TRUE(applicationShown());
    EXPECT_EQ(screens().find<shell::FrmResultados>(), nullptr);

    tm.answerBoxes({machine::kYes});
    EXPECT_FALSE(testing_support::closeFromWindowSystem(form));
    ASSERT_EQ(tm.boxes().size(), boxes + 2);
    EXPECT_EQ(tm.boxes().back().prompt, engine::endQuestion());
    EXPECT_TRUE(form->TmrUnload()->isActive());
    form->TmrUnload_Timer();
    QCoreApplication::processEvents();

    EXPECT_TRUE(form->isUnloaded());
    auto* results = screens().find<shell::FrmResultados>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    const QMap<int, int> drawn = testing_support::drawnItems(s());
    int subItems = 0;
    for (int n : drawn) subItems += n;
    const std::vector<StoredRow> rows = testing_support::storedRows(s());
    EXPECT_EQ(int(rows.size()), subItems);
    for (const StoredRow& r : rows) EXPECT_EQ(r.resultado, engine::endReasonText(engine::EndReason::Cancelled));
    EXPECT_FALSE(tm.readFile(shell::backupPath(s())).isEmpty());
    results->Tmr1_Timer();  // the score, and the history line
    EXPECT_EQ(s().Puntaje, 0);
    EXPECT_TRUE(vb::fromAnsi(tm.readFile(shell::historyPath(s()))).startsWith(s().IdExamen + QStringLiteral("; ")));
    EXPECT_FALSE(tm->service<registry::Registry>().keyExists(registry::HKEY_CURRENT_USER,
                                                              QStringLiteral("Software\\Policies\\Microsoft\\Office")));
    desktop::Desktop& desk = desktop::of(*tm);
    const desktop::Window* taskbar = desk.window(desk.FindWindowA(desktop::kTaskbarClass));
    ASSERT_NE(taskbar, nullptr);
    EXPECT_TRUE(taskbar->visible());
    EXPECT_EQ(desk.FindWindowA(s().flavour.mainWindowClass), 0);
    EXPECT_EQ(officeProcesses(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, BandCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return programName(info.param); });

// ---- The window manager closes the application's window --------------------

class ApplicationCloseTest : public CandidatePathTest, public ::testing::WithParamInterface<bool> {
protected:
    ApplicationCloseTest() : CandidatePathTest(GetParam()) {}
};

// The application quits as the desktop one does when its last window closes
// (without a question: the exam never keeps a document the candidate
// closed, and the item comes back from its starting document). Next then
// finds no application: the same item opens again in a new one, not graded,
// and the count of answered items stays; the following Next grades it.
TEST_P(ApplicationCloseTest, QuitsTheApplicationAndNextOpensTheSameItemUngraded) {
    FrmMotordeReactivos* form = startWith(plainItems());
    ASSERT_NE(form, nullptr);
    const std::size_t boxes = tm.boxes().size();
    const int item = form->ReactivoActual().ID;
    QWidget* view = applicationView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());

    EXPECT_FALSE(testing_support::closeFromWindowSystem(view));
    QCoreApplication::processEvents();
    desktop::Desktop& desk = desktop::of(*tm);
    EXPECT_EQ(desk.FindWindowA(s().flavour.mainWindowClass), 0) << "the application quit";
    EXPECT_EQ(officeProcesses(), 0);
    EXPECT_FALSE(applicationShown());
    EXPECT_EQ(tm.boxes().size(), boxes) << "no question strands the candidate";
    expectUsablePanel(form);

    form->CmdNext_Click();
    EXPECT_EQ(tm.boxes().size(), boxes);
    EXPECT_EQ(form->ReactivoActual().ID, item);
    EXPECT_EQ(cont(item), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(item), 0);
    EXPECT_TRUE(applicationShown()) << "the item is on screen again";
    EXPECT_TRUE(form->Tmr1()->isActive());

    form->CmdNext_Click();
    EXPECT_EQ(cont(item), QStringLiteral("1"));
    EXPECT_NE(form->ReactivoActual().ID, item);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ApplicationCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return programName(info.param); });

// ---- The window manager closes the clock or the counters --------------------

class FloatingCloseTest : public CandidatePathTest, public ::testing::WithParamInterface<bool> {
protected:
    FloatingCloseTest() : CandidatePathTest(GetParam()) {}
    static QToolButton* button(FrmMotordeReactivos* form, const char* name) {
        auto* b = form->findChild<QToolButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
};

// The close takes the window off the screen as its button on the panel
// does ("Mostrar/Ocultar"), and that button shows it again: the same window,
// still driven, with the current digits. Nothing is asked.
TEST_P(FloatingCloseTest, ClockAndCountersComeBackByTheirPanelButtons) {
    FrmMotordeReactivos* form = startWith(plainItems());
    ASSERT_NE(form, nullptr);
    const std::size_t boxes = tm.boxes().size();
    struct Case {
        const char* window;
        const char* button;
    };
    for (const Case& c : {Case{"FrmReloj", "ImgReloj"}, Case{"FrmEjercicios", "ImgEjercicios"}}) {
        SCOPED_TRACE(c.window);
        shell::ShellForm* w = screens().find(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        EXPECT_FALSE(testing_support::closeFromWindowSystem(w));
        EXPECT_FALSE(w->isVisible()) << "the close takes it off the screen";
        button(form, c.button)->click();
        EXPECT_EQ(screens().find(QString::fromLatin1(c.window)), w) << "the same window, still loaded";
        EXPECT_TRUE(w->isVisible()) << "its button brings it back";
        button(form, c.button)->click();
        EXPECT_FALSE(w->isVisible()) << "the button still hides it";
        button(form, c.button)->click();
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(tm.boxes().size(), boxes) << "nothing was asked";
    expectUsablePanel(form);

    // Closed, the clock goes on: shown again it shows the time of the last tick.
    auto* clock = screens().find<shell::FrmReloj>();
    ASSERT_NE(clock, nullptr);
    testing_support::closeFromWindowSystem(clock);
    for (int tick = 0; tick < 3; ++tick) form->Tmr1_Timer();
    button(form, "ImgReloj")->click();
    ASSERT_TRUE(clock->isVisible());
    const QString time = s().TextoReloj;
    ASSERT_EQ(time.size(), 6) << time.toStdString();
    const QString shownTime = QString::number(clock->ImgMinCen->tag()) + QString::number(clock->ImgMinDec->tag()) +
                              QString::number(clock->ImgMinUni->tag()) + QLatin1Char(':') +
                              QString::number(clock->ImgSecDec->tag()) + QString::number(clock->ImgSecUni->tag());
    EXPECT_EQ(shownTime, time);
    EXPECT_NE(time, QStringLiteral("049:59")) << "the clock ran while it was closed";

    // Closed, the counters go on: the next item's answer is counted.
    auto* counters = screens().find<shell::FrmEjercicios>();
    ASSERT_NE(counters, nullptr);
    testing_support::closeFromWindowSystem(counters);
    form->CmdNext_Click();
    form->TmrAct_Timer();
    button(form, "ImgEjercicios")->click();
    ASSERT_TRUE(counters->isVisible());
    EXPECT_EQ(counters->ImgResuDec->tag() * 10 + counters->ImgResuUni->tag(), 1) << "one item answered";
    EXPECT_EQ(counters->ImgRestDec->tag() * 10 + counters->ImgRestUni->tag(), int(plainItems().size()) - 1);
    EXPECT_EQ(tm.boxes().size(), boxes);
}

// In training the review window closes; its button opens it again.
TEST_P(FloatingCloseTest, TheReviewClosesAndItsButtonOpensItAgain) {
    FrmMotordeReactivos* form = startWith(plainItems(), true);
    ASSERT_NE(form, nullptr);
    button(form, "ImgReporte")->click();
    auto* review = screens().find<shell::FrmRevision>();
    ASSERT_NE(review, nullptr);
    ASSERT_TRUE(review->isVisible());
    testing_support::closeFromWindowSystem(review);
    EXPECT_EQ(screens().find<shell::FrmRevision>(), nullptr);
    button(form, "ImgReporte")->click();
    review = screens().find<shell::FrmRevision>();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, FloatingCloseTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return programName(info.param); });

// ---- A training test ends with the review window open -----------------------

enum class Ending {
    End,            // End, answered Yes
    BandClosed,     // the window manager closes the panel band, answered Yes
    LastItem,       // Next on the last item
    TaskManager,    // the task manager closes the band
};

struct EndingCase {
    bool spreadsheet = true;
    Ending ending = Ending::End;
};

std::string endingCaseName(const ::testing::TestParamInfo<EndingCase>& info) {
    static const char* const names[] = {"End", "BandClosed", "LastItem", "TaskManager"};
    return programName(info.param.spreadsheet) + names[int(info.param.ending)];
}

class ReviewAtTheEndTest : public CandidatePathTest, public ::testing::WithParamInterface<EndingCase> {
protected:
    ReviewAtTheEndTest() : CandidatePathTest(GetParam().spreadsheet) {}
};

// The clock, the counters and the review leave with the test, whichever way
// it ends: nothing stands over the results screen's score and message.
TEST_P(ReviewAtTheEndTest, TheFloatingWindowsLeaveWithTheTestAndUncoverTheResults) {
    FrmMotordeReactivos* form = startWith(plainItems(), true);
    ASSERT_NE(form, nullptr);
    form->CmdNext_Click();  // a result row for the review to show
    auto* reviewButton = form->findChild<QToolButton*>(QStringLiteral("ImgReporte"));
    ASSERT_NE(reviewButton, nullptr);
    reviewButton->click();
    ASSERT_NE(screens().find<shell::FrmRevision>(), nullptr);
    ASSERT_TRUE(screens().find<shell::FrmRevision>()->isVisible());

    switch (GetParam().ending) {
    case Ending::End:
        tm.answerBoxes({machine::kYes});
        form->CmdEnd_Click();
        form->TmrUnload_Timer();
        break;
    case Ending::BandClosed:
        tm.answerBoxes({machine::kYes});
        testing_support::closeFromWindowSystem(form);
        form->TmrUnload_Timer();
        break;
    case Ending::LastItem:
        for (int next = 0; next < 20 && !form->isUnloaded(); ++next) form->CmdNext_Click();
        break;
    case Ending::TaskManager:
        form->unload(3);
        break;
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->isUnloaded());

    auto* results = screens().find<shell::FrmResultados>();
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->isVisible());
    results->Tmr1_Timer();  // the score and its message appear
    for (const char* name : {"FrmReloj", "FrmEjercicios", "FrmRevision"})
        EXPECT_EQ(screens().find(QString::fromLatin1(name)), nullptr) << name << " is left over the results";
    const QRect score(results->LblPun->mapToGlobal(QPoint(0, 0)), results->LblPun->size());
    const QRect message(results->Lblmsg->mapToGlobal(QPoint(0, 0)), results->Lblmsg->size());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == results || !w->isVisible()) continue;
        EXPECT_FALSE(w->frameGeometry().intersects(score)) << w->objectName().toStdString() << " covers the score";
        EXPECT_FALSE(w->frameGeometry().intersects(message)) << w->objectName().toStdString() << " covers the message";
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ReviewAtTheEndTest,
                         ::testing::Values(EndingCase{true, Ending::End}, EndingCase{true, Ending::BandClosed},
                                           EndingCase{true, Ending::LastItem}, EndingCase{true, Ending::TaskManager},
                                           EndingCase{false, Ending::End}, EndingCase{false, Ending::BandClosed},
                                           EndingCase{false, Ending::LastItem}),
                         endingCaseName);

// ---- The candidate's folder cannot be written when Next saves (spreadsheet) --

// How the folder is made read-only.
enum class ReadOnly {
    Chmod,     // its permissions (stops writes unless run as root)
    Injected,  // the disk layer refuses the workbook as a read-only folder does
};

class ReadOnlyFolderTest : public CandidatePathTest, public ::testing::WithParamInterface<ReadOnly> {
protected:
    ReadOnlyFolderTest() : CandidatePathTest(true) {}
    void TearDown() override {
        if (!folder.isEmpty()) QFile::setPermissions(folder, permissions);
        RunningProgramTest::TearDown();
    }
    QString folder;
    QFileDevice::Permissions permissions;
};

// Next cannot save the candidate's workbook: the box and the event log say
// which file and why (no permission to write there), the item is not graded
// and stays on screen; once the folder can be written, Next grades it.
TEST_P(ReadOnlyFolderTest, NextNamesTheCauseLogsItAndGradesNothing) {
    FrmMotordeReactivos* form = startWith(plainItems());
    ASSERT_NE(form, nullptr);
    const std::size_t boxes = tm.boxes().size();
    const int item = form->ReactivoActual().ID;
    const QString workbook = s().RutaMisDocumentos + QStringLiteral("\\VERANDEL.XLSX");
    ASSERT_TRUE(tm->fileExists(workbook));

    if (GetParam() == ReadOnly::Chmod) {
        folder = tm->realPath(s().RutaMisDocumentos);
        permissions = QFile::permissions(folder);
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                      QFileDevice::ReadOther | QFileDevice::ExeOther));
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            GTEST_SKIP() << "this user writes into a read-only folder (root): the injected case covers the same path";
    } else {
        tm->service<machine::Disk>().injectFault({.pathEnd = QStringLiteral("VERANDEL.XLSX"), .error = EACCES});
    }

    form->CmdNext_Click();
    ASSERT_EQ(tm.boxes().size(), boxes + 1);
    const QString told = tm.boxes().back().prompt;
    const QString cause = QStringLiteral("no se pudo escribir el archivo '") + tm->windowsPath(tm->realPath(workbook)) +
                          QStringLiteral("' porque no hay permiso para escribir en la carpeta o el archivo");
    EXPECT_TRUE(told.startsWith(QStringLiteral("70 No se guardó el libro del reactivo y no se pudo calificar: ") + cause))
        << told.toStdString();
    const QString log = vb::fromAnsi(tm.readFile(core::logPath(s())));
    EXPECT_TRUE(log.contains(QStringLiteral("; 70; No se guardó el libro del reactivo y no se pudo calificar: ") + cause +
                             QStringLiteral(". Avise al Administrador del Centro de Certificación.; FrmMotordeReactivos; "
                                            "ValidaEscenario; 64; 0")))
        << log.toStdString();
    EXPECT_EQ(form->ReactivoActual().ID, item);
    EXPECT_EQ(cont(item), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(item), 0);
    expectUsablePanel(form);
    EXPECT_TRUE(applicationShown());

    // The folder can be written again: Next grades the item.
    if (GetParam() == ReadOnly::Chmod) QFile::setPermissions(folder, permissions);
    else tm->service<machine::Disk>().clearFaults();
    form->CmdNext_Click();
    EXPECT_EQ(tm.boxes().size(), boxes + 1);
    EXPECT_EQ(cont(item), QStringLiteral("1"));
    EXPECT_NE(form->ReactivoActual().ID, item);
}

INSTANTIATE_TEST_SUITE_P(Spreadsheet, ReadOnlyFolderTest, ::testing::Values(ReadOnly::Chmod, ReadOnly::Injected),
                         [](const ::testing::TestParamInfo<ReadOnly>& info) {
                             return std::string(info.param == ReadOnly::Chmod ? "Chmod" : "Injected");
                         });

// ---- The disk fills up between two items -----------------------------------

// How the disk is made full.
enum class FullDisk {
    Injected,  // the disk layer refuses the file as a full disk does
    Real,      // a small tmpfs over the program's folder, filled to the byte
};
// When it fills up: before the next item's document is written, or (the
// spreadsheet) after, so that its conversion cannot be written.
enum class Moment { BeforeTheDocument, BeforeTheConversion };
enum class Reopen { ByNext, ByReset };

struct DiskCase {
    bool spreadsheet = true;
    FullDisk disk = FullDisk::Injected;
    Moment moment = Moment::BeforeTheDocument;
    Reopen reopen = Reopen::ByNext;
};

std::string diskCaseName(const ::testing::TestParamInfo<DiskCase>& info) {
    const DiskCase& c = info.param;
    return programName(c.spreadsheet) + (c.disk == FullDisk::Real ? "Tmpfs" : "Injected") +
           (c.moment == Moment::BeforeTheDocument ? "Document" : "Conversion") +
           (c.reopen == Reopen::ByNext ? "ThenNext" : "ThenReset");
}

class FullDiskTest : public CandidatePathTest, public ::testing::WithParamInterface<DiskCase> {
protected:
    FullDiskTest() : CandidatePathTest(GetParam().spreadsheet) {}

    void SetUp() override {
        if (GetParam().disk == FullDisk::Real) {
            const QString folder =
                tm->realPath(QStringLiteral("C:\\Verandel\\") + (GetParam().spreadsheet ? "Hojalba" : "Textalba"));
            smallDisk = std::make_unique<testing_support::SmallDisk>(folder, 48 << 20);
            if (!smallDisk->ok())
                GTEST_SKIP() << smallDisk->skipReason().toStdString() << " (the injected full disk covers the same path)";
        }
        RunningProgramTest::SetUp();
        if (!program) return;
        // The engine as the program wires it; when armed, the disk fills up
        // while the next item opens: once its working folder is emptied,
        // around the writing of its starting document.
        screens().makeEngine = [this](shell::Screens& sc) -> shell::ShellForm* {
            engine::EngineServices services;
            engine::useShellWindows(services, sc);
            core::ProgramState* st = &sc.state;
            services.LimpiaSubcarpetas = [this, st] {
                shell::LimpiaSubcarpetas(*st);
                if (armed) opening = true;
            };
            services.GeneraRecursos = [this, st](int id, const QString& path) {
                const bool document = opening;
                opening = false;
                if (document && GetParam().moment == Moment::BeforeTheDocument) fillUp(path);
                core::GeneraRecursos(*st, id, path);
                if (document && GetParam().moment == Moment::BeforeTheConversion) fillUp(path + QLatin1Char('X'));
            };
            if (GetParam().spreadsheet) return spreadsheet::makeEngine(sc, std::move(services));
            return wordprocessor::makeEngine(sc, std::move(services));
        };
    }
    void TearDown() override {
        RunningProgramTest::TearDown();
        smallDisk.reset();
    }

    // The disk is full from now on; `path` is the file the opening then
    // cannot write.
    void fillUp(const QString& path) {
        armed = false;
        refused = tm->windowsPath(tm->realPath(path));
        if (GetParam().disk == FullDisk::Real) {
            EXPECT_TRUE(smallDisk->fill()) << "not filled to the byte";
        } else {
            tm->service<machine::Disk>().injectFault({.pathEnd = QFileInfo(tm->realPath(path)).fileName(), .error = ENOSPC});
        }
    }
    void makeRoom() {
        if (GetParam().disk == FullDisk::Real) smallDisk->emptyAgain();
        else tm->service<machine::Disk>().clearFaults();
    }

    std::unique_ptr<testing_support::SmallDisk> smallDisk;
    bool armed = false;
    bool opening = false;
    QString refused;  // the file the full disk refused, as a path of the machine
};

TEST_P(FullDiskTest, TellsTheCauseKeepsThePanelAndOpensTheItemAgainBeforeGradingIt) {
    const DiskCase c = GetParam();
    FrmMotordeReactivos* form = startWith(plainItems());
    ASSERT_NE(form, nullptr);
    std::size_t boxes = tm.boxes().size();
    const int first = form->ReactivoActual().ID;

    // The first item is graded and stored; the second cannot be written.
    armed = true;
    form->CmdNext_Click();
    ASSERT_FALSE(refused.isEmpty()) << "the next item's document was written";
    const int second = form->ReactivoActual().ID;
    ASSERT_NE(second, first);
    EXPECT_EQ(cont(first), QStringLiteral("1"));
    const int rowsOfFirst = rowsOf(first);
    // On the real disk the event log lies on the same disk: where its last
    // page has no room for the opening's entry, that is told once, after
    // the opening's box.
    const std::size_t logNote = tm.boxes().back().prompt.startsWith(QStringLiteral("10109 ")) ? 1 : 0;
    if (logNote) {
        EXPECT_EQ(c.disk, FullDisk::Real) << "only the real full disk holds the log";
        EXPECT_TRUE(tm.boxes().back().prompt.startsWith(QStringLiteral("10109 No se pudo escribir en la bitácora del programa (") +
                                                        core::logPath(s()) + QStringLiteral("): el disco está lleno.")))
            << tm.boxes().back().prompt.toStdString();
    }
    ASSERT_EQ(tm.boxes().size(), boxes + 1 + logNote);
    const QString told = tm.boxes()[boxes].prompt;
    boxes += logNote;
    EXPECT_TRUE(told.startsWith(QStringLiteral("61 No se pudo abrir el reactivo"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("el disco está lleno"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1Char('\'') + refused + QLatin1Char('\''))) << told.toStdString() << " / "
                                                                                 << refused.toStdString();
    // A usable screen: the panel says why where the instruction stood, the
    // clock runs, no half-opened document is shown.
    expectUsablePanel(form);
    EXPECT_TRUE(form->instructionText().contains(QStringLiteral("el disco está lleno")));
    EXPECT_TRUE(form->Tmr1()->isActive());
    EXPECT_FALSE(applicationShown());

    // Still full: Next tries again, tells again, grades nothing.
    form->CmdNext_Click();
    ASSERT_EQ(tm.boxes().size(), boxes + 2);
    EXPECT_EQ(tm.boxes().back().prompt, told);
    EXPECT_EQ(form->ReactivoActual().ID, second);
    EXPECT_EQ(cont(second), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(second), 0);
    expectUsablePanel(form);

    // Room again: the item opens, still not graded.
    makeRoom();
    if (c.reopen == Reopen::ByNext) {
        form->CmdNext_Click();
    } else {
        tm.answerBoxes({machine::kYes});
        form->CmdReset_Click();
        ASSERT_EQ(tm.boxes().size(), boxes + 3);
        EXPECT_EQ(tm.boxes().back().prompt, engine::kResetQuestion);
    }
    const std::size_t afterReopen = tm.boxes().size();
    EXPECT_EQ(afterReopen, boxes + (c.reopen == Reopen::ByNext ? 2 : 3)) << tm.boxes().back().prompt.toStdString();
    EXPECT_EQ(form->ReactivoActual().ID, second);
    EXPECT_TRUE(applicationShown());
    EXPECT_FALSE(form->instructionText().contains(QStringLiteral("No se pudo abrir")));
    EXPECT_EQ(cont(second), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(second), 0);

    // Now Next grades it; nothing stored before was lost.
    form->CmdNext_Click();
    EXPECT_EQ(tm.boxes().size(), afterReopen);
    EXPECT_EQ(cont(second), QStringLiteral("1"));
    EXPECT_EQ(cont(first), QStringLiteral("1"));
    EXPECT_EQ(rowsOf(first), rowsOfFirst);
}

std::vector<DiskCase> diskCases() {
    using enum FullDisk;
    using enum Moment;
    using enum Reopen;
    // Each case on a real full disk has its injected twin, which runs where
    // a small file system cannot be mounted.
    return {
        {true, Injected, BeforeTheDocument, ByNext},   {true, Injected, BeforeTheConversion, ByReset},
        {true, Injected, BeforeTheConversion, ByNext}, {true, Injected, BeforeTheDocument, ByReset},
        {false, Injected, BeforeTheDocument, ByNext},  {false, Injected, BeforeTheDocument, ByReset},
        {true, Real, BeforeTheConversion, ByNext},     {true, Real, BeforeTheDocument, ByReset},
        {false, Real, BeforeTheDocument, ByNext},
    };
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, FullDiskTest, ::testing::ValuesIn(diskCases()), diskCaseName);

// ---- The disk fills up before an item's preparation is stored --------------

// The word processor's AutoCorrect items (2 and 129) open by deleting the
// entry that the candidate is to create, left by an earlier test. Where the
// user's AutoCorrect list cannot be written (its disk full to the byte), the
// item is not shown or graded from a list that was never prepared: the box
// names the list's file and the full disk, Next opens the item again, and
// once there is room the entry goes and the item opens; Next then grades it.
class AutoCorrectFullDiskTest : public CandidatePathTest, public ::testing::WithParamInterface<FullDisk> {
protected:
    AutoCorrectFullDiskTest() : CandidatePathTest(false) {}

    void SetUp() override {
        if (GetParam() == FullDisk::Real) {
            // A small disk for the folder of the user's AutoCorrect list.
            smallDisk = std::make_unique<testing_support::SmallDisk>(tm->realPath(listFolder()), 1 << 20);
            if (!smallDisk->ok())
                GTEST_SKIP() << smallDisk->skipReason().toStdString() << " (the injected full disk covers the same path)";
        }
        RunningProgramTest::SetUp();
    }
    void TearDown() override {
        RunningProgramTest::TearDown();
        smallDisk.reset();
    }

    QString listPath() { return word::Settings(*tm).autoCorrectPath(); }
    QString listFolder() { return listPath().section(u'\\', 0, -2); }
    QStringList entryNames() {
        QStringList names;
        for (const word::AutoCorrectEntry& e : word::Settings(*tm).autoCorrectEntries()) names << e.name;
        return names;
    }
    void fillUp() {
        if (GetParam() == FullDisk::Real) {
            ASSERT_TRUE(smallDisk->fill()) << "not filled to the byte";
        } else {
            tm->service<machine::Disk>().injectFault(
                {.pathEnd = QStringLiteral("MSO3082.acl"), .error = ENOSPC, .bytesBeforeFailure = 64});
        }
    }
    void makeRoom() {
        if (GetParam() == FullDisk::Real) smallDisk->emptyAgain();
        else tm->service<machine::Disk>().clearFaults();
    }

    std::unique_ptr<testing_support::SmallDisk> smallDisk;
};

TEST_P(AutoCorrectFullDiskTest, AnItemWhosePreparationCannotBeStoredIsOpenedAgainNotGraded) {
    FrmMotordeReactivos* form = startWith({2, 129});
    ASSERT_NE(form, nullptr);
    const int first = form->ReactivoActual().ID;
    const int second = first == 2 ? 129 : 2;
    // The entry the second item's preparation deletes, as an earlier test
    // left it (the first item's grading leaves it alone).
    const QString entry = second == 2 ? QStringLiteral("ANDA") : QStringLiteral("NP");
    auto list = word::Settings(*tm).autoCorrectEntries();
    list.push_back({entry, QStringLiteral("de una prueba anterior")});
    word::Settings(*tm).setAutoCorrectEntries(list);
    const QByteArray stored = tm.readFile(listPath());
    ASSERT_TRUE(entryNames().contains(entry));
    const std::size_t boxes = tm.boxes().size();

    fillUp();
    form->CmdNext_Click();
    EXPECT_EQ(cont(first), QStringLiteral("1"));
    ASSERT_EQ(form->ReactivoActual().ID, second);
    ASSERT_EQ(tm.boxes().size(), boxes + 1);
    const QString told = tm.boxes().back().prompt;
    EXPECT_TRUE(told.startsWith(QStringLiteral("61 No se pudo abrir el reactivo: no se pudo escribir el archivo '") +
                                tm->windowsPath(tm->realPath(listPath())) + QStringLiteral("' porque el disco está lleno.")))
        << told.toStdString();
    expectUsablePanel(form);
    EXPECT_TRUE(form->instructionText().contains(QStringLiteral("el disco está lleno")));
    EXPECT_FALSE(applicationShown()) << "not shown from a list that was never prepared";
    EXPECT_EQ(cont(second), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(second), 0);
    EXPECT_EQ(tm.readFile(listPath()), stored) << "the list is whole";

    // Still full: Next tries again, tells again, grades nothing.
    form->CmdNext_Click();
    ASSERT_EQ(tm.boxes().size(), boxes + 2);
    EXPECT_EQ(tm.boxes().back().prompt, told);
    EXPECT_EQ(form->ReactivoActual().ID, second);
    EXPECT_EQ(cont(second), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(second), 0);

    // Room again: the preparation is stored and the item opens, not graded.
    makeRoom();
    form->CmdNext_Click();
    EXPECT_EQ(tm.boxes().size(), boxes + 2) << tm.boxes().back().prompt.toStdString();
    EXPECT_EQ(form->ReactivoActual().ID, second);
    EXPECT_TRUE(applicationShown());
    EXPECT_FALSE(entryNames().contains(entry)) << "prepared: the earlier test's entry is gone";
    EXPECT_EQ(cont(second), QStringLiteral("0"));
    EXPECT_EQ(rowsOf(second), 0);

    // Now Next grades it.
    form->CmdNext_Click();
    EXPECT_EQ(cont(second), QStringLiteral("1"));
    EXPECT_GT(rowsOf(second), 0);
}

INSTANTIATE_TEST_SUITE_P(WordProcessor, AutoCorrectFullDiskTest, ::testing::Values(FullDisk::Injected, FullDisk::Real),
                         [](const ::testing::TestParamInfo<FullDisk>& info) {
                             return std::string(info.param == FullDisk::Real ? "Tmpfs" : "Injected");
                         });

}  // namespace
