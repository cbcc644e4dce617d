// The engine form's clock, ending paths, panel and buttons that need no
// database.
#include "EngineRecorders.h"
#include "engine/ItemEngine.h"
#include "core/ErrorReporting.h"
#include "support/TestMachine.h"
#include "support/TextFit.h"
#include "support/WindowSystem.h"

#include <QCoreApplication>
#include <QTextEdit>
#include <QTimer>
#include <QLabel>
#include <QToolButton>
#include <QSet>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace engine;
using engine_test::Recorders;

// Records each application call by name into the shared call list, so its entries interleave in
// order with those the recorders write there and tests can check the sequence across both.
class RecordingApplication : public ItemApplication {
public:
    // Holds a reference to the caller's list, not a copy, so the list must outlive this object;
    // the fixture passes rec.calls, which lives as long as the test.
    explicit RecordingApplication(QStringList& calls) : calls_(calls) {}
    void applyCallSettings() override { calls_ << QStringLiteral("applyCallSettings"); }
    void startApplication() override { calls_ << QStringLiteral("startApplication"); }
    // The item's ID is part of the entry, so "openItem:0" in the tests means the item with ID 0
    // was opened again.
    void openItem(const Item& item) override { calls_ << QStringLiteral("openItem:%1").arg(item.ID); }
    // Returns the public validates flag; a test sets it to false to drive the Next path where the
    // workbook does not validate.
    bool validateItem(const Item&) override {
        calls_ << QStringLiteral("validateItem");
        return validates;
    }
    void closeItem() override { calls_ << QStringLiteral("closeItem"); }
    // Records "grade:<ID>" and returns 0 whatever the second argument is, so tests can only tell
    // from the call list whether grading happened.
    std::optional<std::int16_t> grade(const Item& item, std::int16_t) override {
        calls_ << QStringLiteral("grade:%1").arg(item.ID);
        return std::int16_t(0);
    }
    bool validates = true;

private:
    QStringList& calls_;
};

// The clock's five digit images in the order the clock's text reads, so reading them for "049:59"
// gives "04959"; the colon has no image.
const QStringList kClockImages = {QStringLiteral("ImgMinCen"), QStringLiteral("ImgMinDec"), QStringLiteral("ImgMinUni"),
                                  QStringLiteral("ImgSecDec"), QStringLiteral("ImgSecUni")};

// Each test gets a fresh 1366x768 program state on a test machine, with a spreadsheet flavour, a
// fixed voucher, and a form whose application records into rec.calls.
class EngineFormTest : public ::testing::Test {
protected:
    // The initialisers use machine for state and state for screens, which works because the
    // members are declared in that order; the form is built in the body, once every member exists.
    EngineFormTest() : state(*machine, core::Flavour::spreadsheet()), screens(state) {
        // At this size Interfaz places the band at y 648, which is 768 minus the band's height of
        // 120.
        state.AnchoPantalla = 1366;
        state.AltoPantalla = 768;
        // The voucher that versionCaption puts on the version label in the panel tests.
        state.IdExamen = QStringLiteral("A1B2-C3D4-0042-E5F6");
        form = new FrmMotordeReactivos(screens, rec.services(), std::make_unique<RecordingApplication>(rec.calls));
    }
    // Reads the log file at the path the state gives, from the test machine, as Latin-1 text.
    QString log() const { return QString::fromLatin1(machine.readFile(core::logPath(state))); }
    // Gives -1 for a call that never happened, so an ordering check against a previous index fails
    // on a missing call as well as on a late one.
    int indexOf(const QString& call) const { return static_cast<int>(rec.calls.indexOf(call)); }

    testing_support::TestMachine machine;
    core::ProgramState state;
    Recorders rec;
    shell::Screens screens;
    // Not deleted by the fixture, since screens holds it.
    FrmMotordeReactivos* form = nullptr;  // held by `screens`
};

// Outside training the first tick already counts one second down from the start value, so the
// images read 04959 and the text reads 049:59.
TEST_F(EngineFormTest, FirstTickShowsTheStartingValueByMode) {
    startClock(false, state.MinutosReloj, state.SegundosReloj);
    form->Tmr1_Timer();
    EXPECT_EQ(rec.clock->read(kClockImages), QStringLiteral("04959"));
    EXPECT_EQ(state.TextoReloj, QStringLiteral("049:59"));

    // In training the first tick shows all zeros, and the tick stores its own name as the current
    // procedure.
    state.ModoEntrenamiento = true;
    startClock(true, state.MinutosReloj, state.SegundosReloj);
    form->Tmr1_Timer();
    EXPECT_EQ(rec.clock->read(kClockImages), QStringLiteral("00000"));
    EXPECT_EQ(state.ProcedimientoActual, QStringLiteral("Tmr1_Timer"));
}

// With two seconds left, the first tick only shows 000:02; the second reaches zero and takes the
// time-out path.
TEST_F(EngineFormTest, TimeOutClosesTheWindowsAsksOnceAndLeaves) {
    state.MinutosReloj = 0;
    state.SegundosReloj = 2;
    form->Tmr1()->start();
    form->TmrAct()->start();
    form->Tmr1_Timer();  // shows 000:02
    EXPECT_TRUE(machine.boxes().empty());
    // Emptied so that only the digits set by the second tick are left to check.
    rec.clock->digits.clear();
    form->Tmr1_Timer();  // would show 000:01
    // The time-out message is shown exactly once, with style 0 and that title.
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(machine.boxes()[0].prompt, kTimeOutMessage);
    EXPECT_EQ(machine.boxes()[0].style, 0);
    EXPECT_EQ(machine.boxes()[0].title, QStringLiteral("Hojalba"));
    EXPECT_TRUE(rec.clock->unloaded);
    EXPECT_TRUE(rec.counters->unloaded);
    // Only the units of the seconds were set to 0 before the window closed.
    EXPECT_EQ(rec.clock->digits.size(), 1);
    EXPECT_EQ(rec.clock->digits.value(QStringLiteral("ImgSecUni")), 0);
    EXPECT_FALSE(form->Tmr1()->isActive());
    EXPECT_FALSE(form->TmrAct()->isActive());
    // The text still reads 000:01 while minutes and seconds are both 0: the text is written before
    // the time-out path zeroes the counters.
    EXPECT_EQ(state.TextoReloj, QStringLiteral("000:01"));
    EXPECT_EQ(state.MinutosReloj, 0);
    EXPECT_EQ(state.SegundosReloj, 0);
    EXPECT_TRUE(form->isUnloaded());
    // Set by the time-out path as part of ending the test.
    EXPECT_TRUE(state.TerminarOffice);
    // The way out, in order.
    const QStringList expected = {QStringLiteral("showCurtain"), QStringLiteral("RegresaLlaves"),
                                  QStringLiteral("EliminaPoliticas"), QStringLiteral("showTaskbar"),
                                  QStringLiteral("MostrarWindows"), QStringLiteral("RegistraSalida:FrmMotordeReactivos:1"),
                                  QStringLiteral("showResults")};
    // Starting at -1 lets the first expected call sit at index 0; each later call must come
    // strictly after the one before it.
    int last = -1;
    for (const QString& c : expected) {
        const int at = indexOf(c);
        EXPECT_GT(at, last) << c.toStdString();
        last = at;
    }
}

// Answering No to the End question must leave the windows visible, start no unload timer, raise no
// curtain and sleep for no time.
TEST_F(EngineFormTest, EndAnsweredNoChangesNothing) {
    machine.answerBoxes({machine::kNo});
    rec.clock->visible = rec.counters->visible = true;
    form->CmdEnd_Click();
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(machine.boxes()[0].prompt, endQuestion());
    EXPECT_EQ(machine.boxes()[0].style, 68);
    EXPECT_EQ(machine.boxes()[0].title, QStringLiteral("Verandel Doverazor"));
    EXPECT_TRUE(rec.clock->visible);
    EXPECT_TRUE(rec.counters->visible);
    EXPECT_FALSE(form->TmrUnload()->isActive());
    EXPECT_FALSE(rec.curtainUp);
    EXPECT_EQ(machine->sleptMs(), 0);
}

// Yes raises the curtain, sleeps 1000 ms, hides both windows and starts the unload timer; the form
// stays loaded until that timer fires.
TEST_F(EngineFormTest, EndAnsweredYesWaitsThenEndsOnTheTimer) {
    machine.answerBoxes({machine::kYes});
    rec.clock->visible = rec.counters->visible = true;
    form->CmdEnd_Click();
    EXPECT_TRUE(rec.curtainUp);
    EXPECT_EQ(machine->sleptMs(), 1000);
    EXPECT_TRUE(form->TmrUnload()->isActive());
    EXPECT_FALSE(rec.clock->visible);
    EXPECT_FALSE(rec.counters->visible);
    EXPECT_FALSE(form->isUnloaded());

    // Firing the timer by hand stops it, unloads the form and shows the results, while the windows
    // stay hidden.
    form->TmrUnload_Timer();
    EXPECT_FALSE(form->TmrUnload()->isActive());
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("showResults")));
    EXPECT_FALSE(rec.clock->visible);  // the windows stay hidden
}

// A close with reason 3 first runs the whole end of the test, which logs reason 1, and only then
// logs reason 3: exactly two RegistraSalida entries, in that order.
TEST_F(EngineFormTest, TaskManagerCloseEndsTheTestThenLogsItsReason) {
    screens.unloadAll(3);
    const int exit1 = indexOf(QStringLiteral("RegistraSalida:FrmMotordeReactivos:1"));
    const int exit3 = indexOf(QStringLiteral("RegistraSalida:FrmMotordeReactivos:3"));
    ASSERT_GE(exit1, 0);
    EXPECT_GT(exit3, exit1);
    EXPECT_GT(indexOf(QStringLiteral("showResults")), exit1);
    // filter matches substrings, so it counts every RegistraSalida entry whatever its reason.
    EXPECT_EQ(rec.calls.filter(QStringLiteral("RegistraSalida")).size(), 2);
    // The end of the test came first: the registry values written back, the
    // policies removed, the taskbar shown, the application ended.
    for (const char* step : {"RegresaLlaves", "EliminaPoliticas", "showTaskbar", "MostrarWindows"})
        EXPECT_LT(indexOf(QString::fromLatin1(step)), exit1) << step;
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_TRUE(screens.loadedNames().isEmpty());
}

// Reason 0 logs only the reason: the call list holds that single entry and none of the end-of-test
// steps.
TEST_F(EngineFormTest, OtherClosesOnlyLogTheirReason) {
    screens.unloadForm(form, 0);  // the user, as the framework gives it
    EXPECT_EQ(rec.calls, QStringList{QStringLiteral("RegistraSalida:FrmMotordeReactivos:0")});
    EXPECT_TRUE(form->isUnloaded());
}

// A close from the window system (the window manager's close button or
// Alt+F4) would take the band, and the candidate's controls with it, while
// the test goes on. It asks the End question instead, as End does: No
// leaves the test running with the band in place; Yes ends it as a
// confirmed End. Closes while the end is under way ask nothing more.
TEST_F(EngineFormTest, AWindowManagerCloseAsksTheEndQuestion) {
    // The form is laid out and shown, so the close comes to a real window; the calls made by the
    // setup are cleared so the No case can require an empty list.
    form->Interfaz();
    form->show();
    form->Tmr1()->start();
    rec.calls.clear();
    rec.clock->visible = rec.counters->visible = true;

    machine.answerBoxes({machine::kNo});
    // Refused: the form stays loaded and visible, and its clock timer keeps running.
    EXPECT_FALSE(testing_support::closeFromWindowSystem(form));
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(machine.boxes()[0].prompt, endQuestion());
    EXPECT_EQ(machine.boxes()[0].style, 68);
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Tmr1()->isActive());
    EXPECT_FALSE(form->TmrUnload()->isActive());
    EXPECT_TRUE(rec.clock->visible);
    // The No answer must make no service or application call at all.
    EXPECT_TRUE(rec.calls.isEmpty()) << rec.calls.join(QLatin1Char(' ')).toStdString();

    // Boxes accumulate across answers, so the Yes question is the second box.
    machine.answerBoxes({machine::kYes});
    EXPECT_FALSE(testing_support::closeFromWindowSystem(form));
    ASSERT_EQ(machine.boxes().size(), 2u);
    EXPECT_EQ(machine.boxes()[1].prompt, endQuestion());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(rec.curtainUp);
    // The close is still refused here; the end runs through the unload timer, as with a confirmed
    // End.
    EXPECT_TRUE(form->TmrUnload()->isActive());
    // A further close while the unload timer runs must ask nothing, so the box count stays at two.
    testing_support::closeFromWindowSystem(form);
    EXPECT_EQ(machine.boxes().size(), 2u) << "the end is under way";

    // Only the reason 1 exit is logged; the window-system closes themselves add no RegistraSalida
    // entry.
    form->TmrUnload_Timer();
    EXPECT_TRUE(form->isUnloaded());
    for (const char* step : {"RegresaLlaves", "EliminaPoliticas", "showTaskbar", "MostrarWindows", "showResults"})
        EXPECT_TRUE(rec.calls.contains(QString::fromLatin1(step))) << step;
    EXPECT_EQ(rec.calls.filter(QStringLiteral("RegistraSalida")),
              QStringList{QStringLiteral("RegistraSalida:FrmMotordeReactivos:1")});
}

// Interfaz hides the taskbar before anything else, then moves the band once: topmost, at y 648,
// the full 1366 width and 120 high.
TEST_F(EngineFormTest, InterfazPlacesTheBandAndHidesTheTaskbar) {
    form->Interfaz();
    EXPECT_EQ(indexOf(QStringLiteral("hideTaskbar")), 0);
    ASSERT_EQ(rec.positions.size(), 1u);
    const auto& p = rec.positions[0];
    EXPECT_EQ(p.hwnd, form->hWnd());
    EXPECT_EQ(p.after, kHwndTopMost);
    EXPECT_EQ(p.y, 648);
    EXPECT_EQ(p.cx, 1366);
    EXPECT_EQ(p.cy, 120);
    EXPECT_TRUE(form->ImgReporte()->isHidden());
    // The layout margin is checked at the fixture's 1366 width.
    EXPECT_EQ(form->layout().margin, 360);

    // Only in training does Interfaz leave the review button shown.
    state.ModoEntrenamiento = true;
    form->Interfaz();
    EXPECT_FALSE(form->ImgReporte()->isHidden());
}

// Each picture button of the panel shows a picture of its design size with
// its tooltip and no caption; the two labels and the version line are whole
// at their fonts, on the smallest screen as on a wide one, in both modes.
TEST_F(EngineFormTest, PanelButtonsArePicturesWithTooltipsAndItsLabelsAreWhole) {
    // One row per button: its object name, the tooltip it must carry and its design size in
    // pixels.
    struct Button {
        const char* name;
        const char* tooltip;
        QSize size;
    };
    const Button buttons[] = {{"CmdNext", "Evaluar", {36, 36}},
                              {"CmdSkip", "Dejar para después", {36, 36}},
                              {"CmdReset", "Reiniciar", {37, 37}},
                              {"CmdEnd", "Cancelar", {38, 38}},
                              {"ImgReloj", "Mostrar/Ocultar reloj", {44, 44}},
                              {"ImgEjercicios", "Mostrar/Ocultar Ejercicios", {48, 32}},
                              {"ImgReporte", "Revisar resultados...", {48, 48}}};
    // One hash per button's picture; seven distinct hashes mean no two buttons share a picture.
    QSet<qint64> pictures;
    for (const Button& b : buttons) {
        auto* button = form->findChild<QToolButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.tooltip)) << b.name;
        EXPECT_TRUE(button->text().isEmpty()) << b.name;
        EXPECT_EQ(button->size(), b.size) << b.name;
        // The icon taken at the button's design size; a null pixmap means the button has no
        // picture.
        const QPixmap picture = button->icon().pixmap(b.size);
        ASSERT_FALSE(picture.isNull()) << b.name;
        // A drawn picture, not a blank: several colours, and unlike the others.
        QSet<QRgb> colours;
        const QImage img = picture.toImage();
        // Samples every second pixel each way, 18 by 18 for a 36x36 picture; more than three
        // colours rules out a blank or single-colour picture.
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
        EXPECT_GT(colours.size(), 3) << b.name;
        pictures.insert(qint64(qHashBits(img.constBits(), size_t(img.sizeInBytes()))));
    }
    EXPECT_EQ(pictures.size(), 7);

    // Covers the smallest 800x600 screen, the usual sizes and a wide one, each in at least one
    // mode and 800x600 and 1024x768 in both.
    for (const auto& [width, height, training] : {std::tuple{1024, 768, false}, std::tuple{1024, 768, true},
                                                  std::tuple{1366, 768, true}, std::tuple{1920, 1080, false},
                                                  std::tuple{800, 600, true}, std::tuple{800, 600, false}}) {
        state.AnchoPantalla = std::int16_t(width);
        state.AltoPantalla = std::int16_t(height);
        state.ModoEntrenamiento = training;
        form->Interfaz();
        // Set before showing, so the measured caption is the full version text with the voucher.
        form->LblVersion()->setText(versionCaption(state.IdExamen));
        form->show();
        // Lets the show and layout events run, so geometries are final before they are measured.
        QCoreApplication::processEvents();
        // Lists the texts that do not fit their widgets; an empty list means every text is whole.
        const QStringList cut = testing_support::clippedTexts(form);
        EXPECT_TRUE(cut.isEmpty()) << width << "x" << height << ": " << cut.join(QStringLiteral("; ")).toStdString();
        // The labels stay on the band and off each other and the buttons.
        const QList<QWidget*> parts = {form->LblTam(), form->LblVersion(), form->findChild<QLabel*>("LblAjustaResolucion"),
                                       form->INST(), form->findChild<QToolButton*>("CmdNext")};
        // Each part must lie inside the band, and each pair is checked both ways: five parts give
        // twenty overlap checks.
        for (QWidget* a : parts) {
            EXPECT_TRUE(form->rect().contains(a->geometry())) << a->objectName().toStdString();
            for (QWidget* b : parts) {
                if (a == b) continue;
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " over " << b->objectName().toStdString();
            }
        }
    }
    // The other caption of the size label must also fit.
    form->LblTam_Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(testing_support::clippedTexts(form).isEmpty());
}

// Where a label draws its line of text on the band: from its left edge (the
// labels of the band are left-aligned) as wide as the text at its font.
QRect drawnText(const QLabel* label) {
    // The area a label draws in: its contents rectangle shrunk by its margin on every side.
    const QRect c = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // A negative indent is counted as none.
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const QFontMetrics fm(label->font());
    // Mapped into window coordinates, so labels with different parents can be compared; the width
    // is the text's advance at the label's font, the height the font's line height.
    return QRect(label->mapTo(label->window(), c.topLeft()) + QPoint(indent, 0),
                 QSize(fm.horizontalAdvance(label->text()), fm.height()));
}

// The three texts of the band's top row ("Ajustar Resolución de pantalla",
// the version with the test's voucher, "Minimizar" or "Maximizar") stand
// apart, a blank's width at least between two of them, on the smallest
// screen as on the usual one, in both modes and with either caption of the
// size label; each is whole, the version and voucher at a readable size.
// The labels take the faces the machine gives their design fonts, and then
// the widest face a machine without those falls back on.
TEST_F(EngineFormTest, TheBandsTopRowTextsStandApart) {
    // Listed left to right, since the gap check compares each label with the next.
    const QList<QLabel*> row = {form->findChild<QLabel*>(QStringLiteral("LblAjustaResolucion")), form->LblVersion(),
                                form->LblTam()};
    ASSERT_NE(row[0], nullptr);
    // The design fonts are kept once, so each case starts from them and not from a fallback face
    // set by an earlier case.
    QList<QFont> designed;
    for (QLabel* l : row) designed << l->font();
    struct Case {
        int width, height;
        bool training, movedDown, fallback;
    };
    // Two face choices by two screen sizes by two modes by two captions: 16 cases.
    std::vector<Case> cases;
    for (const bool fallback : {false, true})
        for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1024, 768}})
            for (const bool training : {true, false})
                for (const bool movedDown : {false, true}) cases.push_back({width, height, training, movedDown, fallback});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.training ? " training" : " simulation") +
                     (c.movedDown ? " Maximizar" : " Minimizar") + (c.fallback ? " DejaVu Sans" : " design faces"));
        for (int i = 0; i < row.size(); ++i) {
            QFont f = designed[i];
            // setFamilies replaces the whole family list, so DejaVu Sans is the only face asked
            // for.
            if (c.fallback) f.setFamilies({QStringLiteral("DejaVu Sans")});
            row[i]->setFont(f);
        }
        state.AnchoPantalla = std::int16_t(c.width);
        state.AltoPantalla = std::int16_t(c.height);
        state.ModoEntrenamiento = c.training;
        form->Interfaz();
        form->LblVersion()->setText(versionCaption(state.IdExamen));
        form->show();
        // The caption carries over between cases and each click toggles it, so the label is
        // clicked only when its caption differs from the one the case wants.
        if ((form->LblTam()->text() == QStringLiteral("Maximizar")) != c.movedDown) form->LblTam_Click();
        QCoreApplication::processEvents();

        const QStringList cut = testing_support::clippedTexts(form);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
        // The gap runs from the first pixel past a's text (right() + 1) to b's left edge and must
        // be at least the wider of the two fonts' blanks; with a.right() 199 and b.left() 205 the
        // gap is 5, enough for a blank of 4.
        for (int i = 0; i + 1 < row.size(); ++i) {
            const QRect a = drawnText(row[i]);
            const QRect b = drawnText(row[i + 1]);
            const int blank = std::max(QFontMetrics(row[i]->font()).horizontalAdvance(QLatin1Char(' ')),
                                       QFontMetrics(row[i + 1]->font()).horizontalAdvance(QLatin1Char(' ')));
            EXPECT_GE(b.left() - (a.right() + 1), blank) << row[i]->objectName().toStdString() << " runs into "
                                                         << row[i + 1]->objectName().toStdString();
        }
        // The version and voucher stay at 8 points or more.
        EXPECT_GE(form->LblVersion()->font().pointSizeF(), 8.0);
    }
}

// Without a prior Interfaz, the only moves recorded are the two clicks: the first lowers the band
// 36 pixels to 684 at the same height, the second returns it to 648.
TEST_F(EngineFormTest, SizeLabelMovesTheBandDownAndBack) {
    form->LblTam_Click();
    EXPECT_EQ(form->LblTam()->text(), QStringLiteral("Maximizar"));
    ASSERT_EQ(rec.positions.size(), 1u);
    EXPECT_EQ(rec.positions[0].y, 684);
    EXPECT_EQ(rec.positions[0].cy, 120);
    form->LblTam_Click();
    EXPECT_EQ(form->LblTam()->text(), QStringLiteral("Minimizar"));
    EXPECT_EQ(rec.positions[1].y, 648);
}

TEST_F(EngineFormTest, AdjustingWithoutApplicationLaysOutAndLogsTheDockFailure) {
    form->LblAjustaResolucion_Click();
    // Checking the resolution is the first thing the click does.
    EXPECT_EQ(indexOf(QStringLiteral("VerificaResolucion")), 0);
    EXPECT_EQ(rec.positions.size(), 1u);  // the band only
    // The dock failure is logged, not shown to the candidate.
    EXPECT_TRUE(machine.boxes().empty());
    // Reported under the name the layout stored last.
    EXPECT_TRUE(log().contains(QStringLiteral("; 91; ")) && log().contains(QStringLiteral("FrmMotordeReactivos; Interfaz; 64; 0")))
        << log().toStdString();
}

// The clock button hides a visible clock and the exercises button shows the counters; the
// instruction box enlarges its text and stores "Inst_Click" as the procedure name.
TEST_F(EngineFormTest, ButtonsOfTheWindowsAndTheInstructionBox) {
    rec.clock->visible = true;
    form->ImgReloj_Click();
    EXPECT_FALSE(rec.clock->visible);
    form->ImgEjercicios_Click();
    EXPECT_TRUE(rec.counters->visible);
    form->INST_Click();
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("AmpliaLetra")));
    EXPECT_EQ(state.ProcedimientoActual, QStringLiteral("Inst_Click"));
    form->ImgReporte_Click();
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("showReview")));
}

// TmrAct is stopped first, so finding it active afterwards shows that Skip answered No restarts
// it.
TEST_F(EngineFormTest, SkipAndResetAnsweredNoOnlyHideAndShowTheWindows) {
    machine.answerBoxes({machine::kNo, machine::kNo});
    form->TmrAct()->stop();
    form->CmdSkip_Click();
    ASSERT_EQ(machine.boxes().size(), 1u);
    EXPECT_EQ(machine.boxes()[0].prompt, kSkipQuestion);
    EXPECT_EQ(machine.boxes()[0].style, 68);
    EXPECT_EQ(machine.boxes()[0].title, QStringLiteral("Restablecer"));
    EXPECT_TRUE(rec.clock->visible);
    EXPECT_TRUE(form->TmrAct()->isActive());
    EXPECT_FALSE(form->finalPhase());

    // Reset answered No only asks, stores its procedure name and never closes the item.
    form->CmdReset_Click();
    ASSERT_EQ(machine.boxes().size(), 2u);
    EXPECT_EQ(machine.boxes()[1].prompt, kResetQuestion);
    EXPECT_EQ(state.ProcedimientoActual, QStringLiteral("Cmd_Reset"));
    EXPECT_FALSE(rec.calls.contains(QStringLiteral("closeItem")));
}

// Reset answered Yes closes the item under the curtain, shows the system's windows again, starts a
// new application on the same item and lowers the curtain, in that order.
TEST_F(EngineFormTest, ResetAnsweredYesReopensTheSameItemInAFreshApplication) {
    machine.answerBoxes({machine::kYes});
    form->CmdReset_Click();
    const QStringList expected = {QStringLiteral("showCurtain"), QStringLiteral("closeItem"),
                                  QStringLiteral("MostrarWindows"), QStringLiteral("startApplication"),
                                  QStringLiteral("openItem:0"), QStringLiteral("unloadCurtain")};
    int last = -1;
    for (const QString& c : expected) {
        const int at = indexOf(c);
        EXPECT_GT(at, last) << c.toStdString();
        last = at;
    }
    EXPECT_TRUE(state.TerminarOffice);
    // Reset sleeps 500 ms, half of End's wait, and leaves the clock visible again.
    EXPECT_EQ(machine->sleptMs(), 500);
    EXPECT_TRUE(rec.clock->visible);
}

// With no application window, Next reopens item 0 under the curtain; the exact list shows it never
// validates or grades, and the clock runs on afterwards.
TEST_F(EngineFormTest, NextWithTheApplicationGoneReopensTheSameItemUngraded) {
    rec.appWindow = 0;
    form->CmdNext_Click();
    EXPECT_EQ(rec.calls, (QStringList{QStringLiteral("showCurtain"), QStringLiteral("applyCallSettings"),
                                      QStringLiteral("startApplication"), QStringLiteral("openItem:0"),
                                      QStringLiteral("unloadCurtain")}));
    EXPECT_TRUE(form->Tmr1()->isActive());
}

TEST_F(EngineFormTest, NextWhenTheWorkbookHadToBeReopenedDoesNotGrade) {
    // A nonzero window means the application is still present, so Next goes on to validate.
    rec.appWindow = 42;
    auto app = std::make_unique<RecordingApplication>(rec.calls);
    app->validates = false;
    // A new form, so its application can be built with validation failing.
    form = new FrmMotordeReactivos(screens, rec.services(), std::move(app));
    form->CmdNext_Click();
    EXPECT_TRUE(rec.calls.contains(QStringLiteral("validateItem")));
    // A failed validation leads to no grading and no curtain, and the clock keeps running.
    EXPECT_FALSE(rec.calls.filter(QStringLiteral("grade")).size() > 0);
    EXPECT_TRUE(form->Tmr1()->isActive());
    EXPECT_FALSE(rec.curtainUp);
}

}  // namespace
