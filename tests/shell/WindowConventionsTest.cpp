#include "StartUpFixture.h"

#include "shell/WindowConventions.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <csignal>

namespace {

using startup_test::ShellTest;

// ---- AmpliaLetra -------------------------------------------------------

struct Step {
    double from, to;
};

TEST(AmpliaLetraTable, StepsAndStays) {
    const Step steps[] = {{12, 14},   {13, 14},    {13.5, 13.5}, {14, 16},   {15, 16},   {15.05, 15.05},
                          {15.1, 18}, {15.75, 18}, {17, 18},     {17.5, 17.5}, {18, 20}, {19, 20},
                          {19.5, 19.5}, {20, 20},  {20.25, 12},  {11, 11},   {72, 12}};
    for (const Step& st : steps) EXPECT_EQ(shell::nextFontSize(st.from), st.to) << st.from;
}

TEST(AmpliaLetraBox, SuccessiveClicksFromTwelve) {
    QTextEdit box;
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(12);
    box.setFont(f);
    for (double expected : {14.0, 16.0, 18.0, 20.0, 20.0}) {
        EXPECT_TRUE(shell::AmpliaLetra(&box));
        EXPECT_EQ(box.font().pointSizeF(), expected);
    }
    f.setPointSizeF(20.25);
    box.setFont(f);
    EXPECT_TRUE(shell::AmpliaLetra(&box));
    EXPECT_EQ(box.font().pointSizeF(), 12);
}

TEST(AmpliaLetraBox, NoUsableFontAnswersFalse) {
    QTextEdit box;
    QFont f = box.font();
    f.setPixelSize(16);  // no point size to report
    box.setFont(f);
    EXPECT_FALSE(shell::AmpliaLetra(&box));
    EXPECT_EQ(box.font().pixelSize(), 16);
    EXPECT_FALSE(shell::AmpliaLetra(nullptr));
}

// ---- Shape -------------------------------------------------------------

TEST(Shape, WindowsColourValues) {
    EXPECT_EQ(shell::windowsColour(shell::kKeyCyan), QColor(0, 255, 255));
    EXPECT_EQ(shell::windowsColour(shell::kKeyRed), QColor(255, 0, 0));
    EXPECT_EQ(shell::windowsColour(0x336699), QColor(0x99, 0x66, 0x33));
}

TEST(Shape, OnlyExactKeyPixelsAreCut) {
    for (long key : {shell::kKeyCyan, shell::kKeyRed}) {
        const QColor k = shell::windowsColour(key);
        QImage img(4, 1, QImage::Format_RGB32);
        img.setPixelColor(0, 0, k);
        img.setPixelColor(1, 0, QColor(k.red() ^ 1, k.green(), k.blue()));
        img.setPixelColor(2, 0, QColor(k.red(), k.green() ^ 1, k.blue()));
        img.setPixelColor(3, 0, QColor(k.red(), k.green(), k.blue() ^ 1));
        const QRegion r = shell::shapeOf(img, k);
        EXPECT_FALSE(r.contains(QPoint(0, 0)));
        EXPECT_TRUE(r.contains(QPoint(1, 0)));
        EXPECT_TRUE(r.contains(QPoint(2, 0)));
        EXPECT_TRUE(r.contains(QPoint(3, 0)));
    }
}

class FormTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell::forms(s).whenNoneLeft = [this] { ++noneLeft; };
    }
    void TearDown() override {
        shell::forms(s).unloadAll(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    shell::Form* makeForm(const QString& name, std::optional<long> key = shell::kKeyCyan, bool logs = true) {
        auto* f = new shell::Form(s, name, {"Etiqueta", key, true, logs});
        f->resize(100, 60);
        return f;
    }
    static void mouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        const QPoint global = target->mapToGlobal(local);
        QMouseEvent e(type, QPointF(local), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    int noneLeft = 0;
};

TEST_F(FormTest, ShapedWindowCutsItsKeyColourOut) {
    auto* f = makeForm("FrmPrueba");
    QPixmap pic(100, 60);
    pic.fill(Qt::white);
    {
        QPainter p(&pic);
        p.fillRect(0, 0, 10, 10, shell::windowsColour(shell::kKeyCyan));
        p.fillRect(90, 0, 10, 10, QColor(1, 255, 255));
    }
    f->setPicture(pic);
    f->show();
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_FALSE(f->mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(f->mask().contains(QPoint(95, 5)));
    EXPECT_TRUE(f->mask().contains(QPoint(50, 30)));
    EXPECT_EQ(s.ProcedimientoActual, "Form_Resize");
}

TEST_F(FormTest, UnshapedWindowHasNoMask) {
    auto* f = makeForm("FrmAcuerdo", std::nullopt, false);
    f->show();
    EXPECT_TRUE(f->mask().isEmpty());
    EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FormTest, DragByBareSurfaceOnly) {
    auto* f = makeForm("FrmPrueba", std::nullopt);
    auto* lbl = new QLabel("etiqueta", f);
    lbl->setGeometry(50, 0, 50, 60);
    f->move(100, 100);
    f->show();
    mouse(f, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(f, QEvent::MouseMove, {40, 30}, Qt::LeftButton);
    mouse(f, QEvent::MouseButtonRelease, {40, 30}, Qt::NoButton);
    EXPECT_EQ(f->pos(), QPoint(130, 120));
    // A press on the label (which passes the press on to the window) does
    // not drag.
    mouse(f, QEvent::MouseButtonPress, {60, 10}, Qt::LeftButton);
    mouse(f, QEvent::MouseMove, {80, 40}, Qt::LeftButton);
    EXPECT_EQ(f->pos(), QPoint(130, 120));
}

TEST_F(FormTest, ExtraDragControls) {
    auto* f = makeForm("FrmReloj", std::nullopt);
    auto* digit = new QLabel("0", f);
    digit->setGeometry(0, 0, 20, 20);
    f->dragAlsoBy(digit);
    f->move(0, 0);
    f->show();
    mouse(digit, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(digit, QEvent::MouseMove, {15, 25}, Qt::LeftButton);
    EXPECT_EQ(f->pos(), QPoint(10, 20));
}

TEST_F(FormTest, ClosesAreLoggedWithTheirReason) {
    auto* a = makeForm("FrmBienvenida");
    auto* b = makeForm("FrmInstrucciones");
    auto* c = makeForm("FrmReloj", shell::kKeyCyan, false);
    a->show();
    b->show();
    c->show();
    EXPECT_TRUE(shell::forms(s).isVisible("frminstrucciones"));
    a->unload();      // by code
    b->close();       // by the user
    shell::forms(s).unloadAll(3);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("; 10201; La descarga se invocó desde el código.; FrmBienvenida; "));
    EXPECT_TRUE(lines[1].contains("; 10200; El usuario Cerró el formulario.; FrmInstrucciones; "));
    EXPECT_TRUE(shell::forms(s).loadedNames().isEmpty());
    EXPECT_FALSE(shell::forms(s).isLoaded("FrmReloj"));
    QCoreApplication::processEvents();
    EXPECT_EQ(noneLeft, 1);
}

TEST_F(FormTest, TaskManagerCloseIsReason3) {
    auto* a = makeForm("FrmResultados");
    a->show();
    shell::forms(s).unloadAll(3);
    EXPECT_TRUE(logLines().value(0).contains("; 10203; El Administrador de tareas finalizó la aplicación.; "
                                             "FrmResultados; "));
}

TEST_F(FormTest, ATerminateRequestClosesEveryWindowWithReason3) {
    shell::installCloseReasonSources(*qApp, s);
    auto* a = makeForm("FrmMotordeReactivos");
    a->show();
    ::raise(SIGTERM);
    for (int i = 0; i < 20 && shell::forms(s).isLoaded("FrmMotordeReactivos"); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(shell::forms(s).isLoaded("FrmMotordeReactivos"));
    EXPECT_TRUE(logLines().value(0).contains("; 10203; El Administrador de tareas finalizó la aplicación.; "
                                             "FrmMotordeReactivos; "));
}

TEST_F(FormTest, RegistryShowsDefinedWindowsOnce) {
    int made = 0;
    shell::forms(s).define("FrmControles", [&](shell::ProgramState& st) {
        ++made;
        return new shell::Form(st, "FrmControles", {"FrmControles", shell::kKeyCyan, true, true});
    });
    shell::Form* f1 = shell::forms(s).show("FrmControles");
    shell::Form* f2 = shell::forms(s).show("frmcontroles");
    EXPECT_EQ(f1, f2);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(f1->isVisible());
    EXPECT_EQ(vb::errorNumberOf([&] { shell::forms(s).show("FrmNinguna"); }), vb::kInvalidCall);
    shell::forms(s).unload("FrmControles");
    shell::forms(s).unload("FrmControles");  // nothing when not loaded
    EXPECT_EQ(logLines().size(), 1);
    shell::forms(s).show("FrmControles");
    EXPECT_EQ(made, 2);
}

TEST_F(FormTest, ExternalWindowsAreShownByTheirOwnCode) {
    int shown = 0;
    shell::forms(s).defineExternal("FrmUsuario", [&] { ++shown; });
    EXPECT_EQ(shell::forms(s).show("frmusuario"), nullptr);
    EXPECT_EQ(shown, 1);
}

TEST_F(FormTest, TheProgramEndsOnlyWhenNoWindowIsLeftOnScreen) {
    auto* a = makeForm("FrmUno");
    QWidget other;  // a window made elsewhere in the program
    other.show();
    a->show();
    a->unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(noneLeft, 0);
    other.hide();
    shell::forms(s).scheduleNoneLeftCheck();
    QCoreApplication::processEvents();
    EXPECT_EQ(noneLeft, 1);
}

TEST_F(FormTest, HandlerFrameReportsWithTheWindowsLabel) {
    shell::handlerFrame(s, "CmdIniciar_Click", "FrmIniciodeSesion", [] { vb::raise(91); });
    EXPECT_EQ(s.ProcedimientoActual, "CmdIniciar_Click");
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].style, 64);
    EXPECT_TRUE(tm.boxes()[0].prompt.endsWith("\r\n\r\nFrmIniciodeSesion: CmdIniciar_Click"));
    EXPECT_TRUE(logLines().value(0).endsWith("; FrmIniciodeSesion; CmdIniciar_Click; 64; 0"));
    bool ran = false;
    shell::handlerFrame(s, "Form_Load", "X", [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(tm.boxes().size(), 1u);
}

}  // namespace
