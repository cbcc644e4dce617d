// The window conventions and the window framework: shape, drag, the close
// reasons and their delivery to every window, the handler frame, the end when
// no window is left, and AmpliaLetra.
#include "StartUpFixture.h"

#include "shell/Screens.h"
#include "shell/WindowConventions.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextEdit>
#include <csignal>
#include <cstdint>
#include <vector>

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

// The box reports its size as whole pixels at 96 dots an inch realise it,
// and the step is taken from that: 20 points report 20.25, above 20, so
// the clicks come round to 12 again.
TEST(AmpliaLetraBox, SuccessiveClicksFromTwelve) {
    QTextEdit box;
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(12);
    box.setFont(f);
    std::vector<double> sizes;
    for (int click = 0; click < 7; ++click) {
        EXPECT_TRUE(shell::AmpliaLetra(&box));
        sizes.push_back(box.font().pointSizeF());
    }
    EXPECT_EQ(sizes, (std::vector<double>{14, 16, 18, 20, 12, 14, 16}));
}

// A box's font of a size in points, the size the box reports for it and
// the size a click leaves.
struct Reported {
    double points, reported, after;
};

TEST(AmpliaLetraBox, StepsTheSizeTheBoxReports) {
    const Reported rows[] = {
        {11.8, 12, 14}, {12, 12, 14},       {13, 12.75, 14},    {13.5, 13.5, 13.5}, {14, 14.25, 16},
        {15, 15, 16},   {15.05, 15, 16},    {15.75, 15.75, 18}, {16, 15.75, 18},    {17.5, 17.25, 17.5},
        {18, 18, 20},   {19.5, 19.5, 19.5}, {20, 20.25, 12},    {20.25, 20.25, 12}, {11, 11.25, 11},
        {72, 72, 12}};
    for (const Reported& row : rows) {
        EXPECT_EQ(shell::reportedFontSize(row.points), row.reported) << row.points;
        QTextEdit box;
        QFont f = box.font();
        f.setPointSizeF(row.points);
        box.setFont(f);
        EXPECT_TRUE(shell::AmpliaLetra(&box));
        EXPECT_EQ(box.font().pointSizeF(), row.after) << row.points;
    }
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

// The pixels of a rendering that are not of the key colour, found pixel by
// pixel.
QRegion pixelsNotOf(const QImage& rendering, const QColor& key) {
    const QImage image = rendering.convertToFormat(QImage::Format_RGB32);
    QRegion kept;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != key) kept += QRect(x, y, 1, 1);
    return kept;
}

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

// A shape with round edges, a hole and lines that repeat or differ: the
// region holds exactly the pixels that are not the key colour.
TEST(Shape, TheRegionIsEveryPixelNotOfTheKeyColour) {
    const QColor k = shell::windowsColour(shell::kKeyCyan);
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(k);
    {
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::darkBlue);
        p.drawRoundedRect(QRect(2, 1, 35, 27), 9, 9);
        p.setBrush(k);
        p.drawEllipse(QRect(12, 8, 9, 11));
        p.setBrush(Qt::white);
        p.drawRect(QRect(30, 0, 10, 4));
    }
    QRegion expected;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != k) expected += QRect(x, y, 1, 1);
    const QRegion shape = shell::shapeOf(img, k);
    // The same pixels (a region made of other rectangles is not equal).
    EXPECT_TRUE((shape ^ expected).isEmpty());
    EXPECT_EQ(shape.boundingRect(), expected.boundingRect());
    EXPECT_GT(shape.rectCount(), 1);
    // All key colour: nothing is kept; nothing of it: the whole window.
    QImage blank(5, 4, QImage::Format_RGB32);
    blank.fill(k);
    EXPECT_TRUE(shell::shapeOf(blank, k).isEmpty());
    blank.fill(Qt::black);
    EXPECT_EQ(shell::shapeOf(blank, k), QRegion(0, 0, 5, 4));
}

// Lines of every width from 1 to 19 pixels, with runs of every length
// starting at every place (pixels of the key colour drawn at random, and
// pixels that differ from it in one channel or only in their alpha).
TEST(Shape, RunsOfEveryLengthAndPlaceAreFound) {
    const QColor k = shell::windowsColour(shell::kKeyCyan);
    const QRgb near[] = {qRgb(1, 255, 255), qRgb(0, 254, 255), qRgb(0, 255, 254), qRgb(0, 0, 0)};
    std::uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int width = 1; width < 20; ++width) {
        for (int round = 0; round < 40; ++round) {
            QImage img(width, 5, QImage::Format_RGB32);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < width; ++x)
                    img.setPixel(x, y, next() % 3 == 0 ? near[next() % 4] : k.rgb());
            if (round % 4 == 0) img.setPixel(0, 0, near[0]);  // the line starts with a kept pixel
            const QRegion shape = shell::shapeOf(img, k);
            EXPECT_TRUE((shape ^ pixelsNotOf(img, k)).isEmpty()) << "width " << width << ", round " << round;
        }
    }
    // A see-through picture is compared by its colour once made opaque.
    QImage alpha(6, 1, QImage::Format_ARGB32);
    alpha.fill(k);
    alpha.setPixel(2, 0, qRgba(0, 255, 255, 0x80));
    alpha.setPixel(4, 0, qRgba(0, 0, 255, 0xFF));
    EXPECT_EQ(shell::shapeOf(alpha, k), QRegion(4, 0, 1, 1));
}

// A window of the framework with a design given by the test; it records the
// reasons its close handling received, and can run code in it.
class TestForm : public shell::ShellForm {
public:
    TestForm(shell::Screens& screens, shell::ShellForm::Design design) : ShellForm(screens, std::move(design)) {
        resize(100, 60);
    }
    void Form_QueryUnload(int reason) override {
        reasons << reason;
        if (onClose) onClose(reason);
        ShellForm::Form_QueryUnload(reason);
    }
    template <class F>
    void runHandler(const QString& name, F&& f, bool box = true) {
        handler(name, std::forward<F>(f), box);
    }
    QList<int> reasons;
    std::function<void(int)> onClose;
};

// A window type of its own, loaded through the registry.
class FrmControlesDePrueba : public shell::ShellForm {
public:
    explicit FrmControlesDePrueba(shell::Screens& screens)
        : ShellForm(screens, {.name = "FrmControles", .label = "FrmControles", .size = {50, 50}}) {
        ++made;
    }
    void Form_Load() override { ++loads; }
    static inline int made = 0;
    int loads = 0;
};

// A kept window type: it counts how often it was made, taken up again and
// loaded, and what reached the window system (shows and hides).
class FrmTelonDePrueba : public shell::ShellForm {
public:
    explicit FrmTelonDePrueba(shell::Screens& screens)
        : ShellForm(screens, {.name = "FrmTelon", .label = "FrmTelon", .size = {80, 40}, .logsClose = false,
                              .topMost = true, .kept = true}) {
        ++made;
    }
    void Form_Initialize() override { ++initialised; }
    void Form_Load() override { ++loads; }
    static inline int made = 0;
    int initialised = 0;
    int loads = 0;
    QList<QEvent::Type> shownOrHidden;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) shownOrHidden << e->type();
        return ShellForm::event(e);
    }
};

class FormTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screens.whenNoneLeft = [this] { ++noneLeft; };
    }
    TestForm* makeForm(const QString& name, std::optional<long> key = shell::kKeyCyan, bool logs = true,
                       bool drag = true) {
        return new TestForm(screens, {.name = name, .label = "Etiqueta", .keyColour = key, .dragBySurface = drag,
                                      .logsClose = logs});
    }
    static void mouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        const QPoint global = target->mapToGlobal(local);
        QMouseEvent e(type, QPointF(local), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    // The close lines of the log: number and window.
    QStringList closes() const {
        QStringList out;
        for (const QString& entry : log()) {
            const QStringList f = entry.split("; ");
            if (f.size() == 6 && f[0].startsWith("102")) out << f[0] + " " + f[2];
        }
        return out;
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
    f->setBackground(pic);
    f->show();
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_FALSE(f->mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(f->mask().contains(QPoint(95, 5)));
    EXPECT_TRUE(f->mask().contains(QPoint(50, 30)));
    EXPECT_EQ(s.ProcedimientoActual, "Form_Resize");
}

TEST_F(FormTest, AControlOverTheKeyColourStaysInTheShape) {
    auto* f = makeForm("FrmPrueba");
    QPixmap pic(100, 60);
    pic.fill(shell::windowsColour(shell::kKeyCyan));
    f->setBackground(pic);
    auto* text = new QLabel("texto", f);
    text->setAutoFillBackground(true);
    text->setGeometry(20, 20, 40, 20);
    f->show();
    EXPECT_FALSE(f->mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(f->mask().contains(QPoint(30, 30))) << "what is drawn counts, not only the picture";
}

// Windows shaped one after another, larger, smaller and larger again, keep
// each exactly the pixels of its own rendering that are not the key colour:
// nothing of a window shaped before shows through in the next one.
TEST_F(FormTest, EachShapedWindowKeepsExactlyItsOwnRenderedPixels) {
    const QColor key = shell::windowsColour(shell::kKeyCyan);
    struct Case {
        QSize size;
        QRect drawn;     // not of the key colour
        QRect control;   // a label over the key colour
    };
    const Case cases[] = {{{60, 40}, {5, 5, 20, 10}, {30, 20, 20, 12}},
                          {{150, 90}, {0, 0, 150, 3}, {100, 50, 40, 30}},
                          {{40, 30}, {10, 10, 3, 3}, {}},
                          {{60, 40}, {}, {}},
                          {{160, 100}, {20, 60, 120, 30}, {2, 2, 10, 10}}};
    for (const Case& c : cases) {
        auto* f = makeForm("FrmPrueba");
        QPixmap pic(c.size);
        pic.fill(key);
        {
            QPainter p(&pic);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(Qt::darkBlue);
            p.drawEllipse(c.drawn);
        }
        f->setBackground(pic);
        if (!c.control.isNull()) {
            auto* text = new QLabel("texto", f);
            text->setAutoFillBackground(true);
            text->setGeometry(c.control);
        }
        f->resize(c.size);
        f->show();
        const QRegion expected = pixelsNotOf(f->grab().toImage(), key);
        EXPECT_TRUE((f->mask() ^ expected).isEmpty()) << c.size.width() << "x" << c.size.height();
        if (c.drawn.isNull() && c.control.isNull()) EXPECT_TRUE(f->mask().isEmpty());
        else EXPECT_FALSE(f->mask().isEmpty());
        f->close();
        delete f;
    }
}

// The picture made ahead on its own thread is taken by the next window
// shaped, and grown for a window wider than it.
TEST_F(FormTest, APictureMadeAheadShapesTheWindowsAfterIt) {
    const QColor key = shell::windowsColour(shell::kKeyCyan);
    shell::prepareShapeCanvasAhead(QSize(900, 700));
    for (const QSize size : {QSize(300, 200), QSize(1000, 40), QSize(20, 690)}) {
        auto* f = makeForm("FrmPrueba");
        QPixmap pic(size);
        pic.fill(key);
        {
            QPainter p(&pic);
            p.fillRect(QRect(QPoint(0, 0), size).adjusted(3, 2, -5, -1), Qt::darkRed);
        }
        f->setBackground(pic);
        f->resize(size);
        f->show();
        EXPECT_TRUE((f->mask() ^ pixelsNotOf(f->grab().toImage(), key)).isEmpty()) << size.width();
        EXPECT_EQ(f->mask().boundingRect(), QRect(QPoint(0, 0), size).adjusted(3, 2, -5, -1));
        delete f;
    }
}

// The picture windows are shaped in is kept from window to window, grown
// for a larger one; a window that needs far less of it (four times its
// pixels or more: the test's clock and counters after the wizard's screens)
// has it made again at its own size, so that the large one is not held
// for them. Each window keeps exactly its own pixels all along.
TEST_F(FormTest, TheShapePictureIsKeptFromWindowToWindowUnlessFarTooLarge) {
    const QColor key = shell::windowsColour(shell::kKeyCyan);
    struct Step {
        const char* what;
        QSize window;
        QSize picture;  // kept afterwards; empty: any as small as the window allows
    };
    const Step steps[] = {
        {"a one-pixel window first", {1, 1}, {}},
        {"a wizard's screen", {743, 479}, {743, 479}},
        {"the splash, under half of it", {494, 305}, {743, 479}},
        {"the clock, far smaller", {240, 87}, {240, 87}},
        {"the counters, taller", {193, 137}, {240, 137}},
        {"the results, larger", {740, 476}, {740, 476}},
        {"a tall narrow window, far less than grown would be", {10, 1000}, {10, 1000}},
    };
    for (const Step& step : steps) {
        const QSize before = shell::shapeCanvasSize();
        auto* f = makeForm("FrmPrueba");
        QPixmap pic(step.window);
        pic.fill(key);
        {
            QPainter p(&pic);
            p.fillRect(QRect(QPoint(0, 0), step.window).adjusted(0, 0, -step.window.width() / 3, 0), Qt::darkGreen);
        }
        f->setBackground(pic);
        f->resize(step.window);
        f->show();
        EXPECT_TRUE((f->mask() ^ pixelsNotOf(f->grab().toImage(), key)).isEmpty()) << step.what;
        const QSize kept = shell::shapeCanvasSize();
        EXPECT_GE(kept.width(), step.window.width()) << step.what;
        EXPECT_GE(kept.height(), step.window.height()) << step.what;
        EXPECT_LE(qint64(kept.width()) * kept.height(), 4 * qint64(step.window.width()) * step.window.height())
            << step.what;
        if (!step.picture.isEmpty()) {
            EXPECT_EQ(kept, step.picture) << step.what << " (before: " << before.width() << "x" << before.height() << ")";
        }
        delete f;
    }
}

TEST_F(FormTest, UnshapedWindowHasNoMaskAndEveryWindowIsBorderless) {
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
    // Nor does the surface of a window that is not dragged.
    auto* fixed = makeForm("FrmAcuerdo", std::nullopt, false, false);
    fixed->move(0, 0);
    fixed->show();
    mouse(fixed, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(fixed, QEvent::MouseMove, {40, 30}, Qt::LeftButton);
    EXPECT_EQ(fixed->pos(), QPoint(0, 0));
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
    EXPECT_TRUE(screens.isVisible("frminstrucciones"));
    a->unload();      // by code
    b->close();       // by the user
    screens.unloadAll(3);
    EXPECT_EQ(closes(), (QStringList{"10201 FrmBienvenida", "10200 FrmInstrucciones"}));
    EXPECT_EQ(c->reasons, QList<int>{3}) << "a window that logs nothing still hears the reason";
    EXPECT_TRUE(screens.loadedNames().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(noneLeft, 1);
}

TEST_F(FormTest, EveryLoadedWindowHearsTheSystemsReasonInLoadOrder) {
    QStringList heard;
    for (const char* name : {"FrmImportante", "FrmReloj", "FrmMotordeReactivos", "FrmResultados"}) {
        TestForm* f = makeForm(name);
        f->onClose = [&heard, name](int reason) { heard << QString("%1:%2").arg(name).arg(reason); };
    }
    // A window that a close handling opens is not asked in the same pass.
    static_cast<TestForm*>(screens.find("FrmReloj"))->onClose = [&](int reason) {
        heard << QString("FrmReloj:%1").arg(reason);
        makeForm("FrmNueva");
    };
    screens.unloadAll(2);
    EXPECT_EQ(heard, (QStringList{"FrmImportante:2", "FrmReloj:2", "FrmMotordeReactivos:2", "FrmResultados:2"}));
    EXPECT_EQ(screens.loadedNames(), QStringList{"FrmNueva"});
    EXPECT_EQ(closes(), (QStringList{"10202 FrmImportante", "10202 FrmReloj", "10202 FrmMotordeReactivos",
                                     "10202 FrmResultados"}));
}

TEST_F(FormTest, WhenTheSystemEndsTheProgramNoBoxWaitsAndTheProgramEnds) {
    TestForm* f = makeForm("FrmResultados");
    f->onClose = [this](int) { core::ManejaError(s, 53, "No se encontró el archivo", "M", "P", 64, 0, true); };
    EXPECT_TRUE(endsProgram([&] { screens.endBySystem(3); }));
    EXPECT_TRUE(tm.boxes().empty());
    EXPECT_EQ(log().value(0), "53; No se encontró el archivo; M; P; 64; 0");
    EXPECT_EQ(closes(), QStringList{"10203 FrmResultados"});
    EXPECT_EQ(ends, 1);
}

TEST_F(FormTest, UnloadedByItsOwnCodeWhileClosingItHearsReasonOneOnce) {
    TestForm* f = makeForm("FrmMotordeReactivos");
    f->onClose = [f](int reason) {
        if (reason == 3) {
            f->unload(1);
            f->unload(1);
        }
    };
    screens.unloadAll(3);
    EXPECT_EQ(f->reasons, (QList<int>{3, 1}));
    EXPECT_EQ(closes(), (QStringList{"10201 FrmMotordeReactivos", "10203 FrmMotordeReactivos"}));
}

TEST_F(FormTest, ATerminateRequestClosesEveryWindowWithReason3AndEnds) {
    // The end runs inside the event loop here: it only counts.
    s.endProgram = [this] { ++ends; };
    shell::installCloseReasonSources(*qApp, screens);
    TestForm* a = makeForm("FrmUsuario");
    a->show();
    ::raise(SIGTERM);
    for (int i = 0; i < 20 && ends == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(screens.loadedNames().isEmpty());
    EXPECT_EQ(closes(), QStringList{"10203 FrmUsuario"});
    EXPECT_TRUE(s.systemEnding);
}

TEST_F(FormTest, RegistryShowsAWindowOnce) {
    FrmControlesDePrueba::made = 0;
    auto& f1 = screens.show<FrmControlesDePrueba>();
    auto& f2 = screens.show<FrmControlesDePrueba>();
    EXPECT_EQ(&f1, &f2);
    EXPECT_EQ(FrmControlesDePrueba::made, 1);
    EXPECT_EQ(f1.loads, 1);
    EXPECT_TRUE(f1.isVisible());
    EXPECT_EQ(screens.find("frmcontroles"), &f1);
    screens.unload<FrmControlesDePrueba>();
    screens.unload<FrmControlesDePrueba>();  // nothing when not loaded
    EXPECT_EQ(closes(), QStringList{"10201 FrmControles"});
    EXPECT_FALSE(screens.exists<FrmControlesDePrueba>());
    screens.show<FrmControlesDePrueba>();
    EXPECT_EQ(FrmControlesDePrueba::made, 2);
}

// A kept window reaches the window system when the program next lets it
// run: shown and unloaded again within one handler, it is neither shown
// nor hidden; its loaded state changes at once.
TEST_F(FormTest, AKeptWindowShownAndUnloadedWithinAHandlerNeverReachesTheScreen) {
    FrmTelonDePrueba::made = 0;
    auto& t = screens.show<FrmTelonDePrueba>();
    EXPECT_TRUE(screens.exists<FrmTelonDePrueba>());
    EXPECT_FALSE(t.isVisible());
    screens.unload<FrmTelonDePrueba>();
    EXPECT_FALSE(screens.exists<FrmTelonDePrueba>());
    auto& again = screens.show<FrmTelonDePrueba>();
    EXPECT_EQ(&again, &t) << "taken up again, not made anew";
    screens.unload<FrmTelonDePrueba>();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.shownOrHidden.isEmpty());
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(FrmTelonDePrueba::made, 1);
    EXPECT_EQ(t.initialised, 1);
    EXPECT_EQ(t.loads, 2);
}

TEST_F(FormTest, AKeptWindowComesAndGoesWhenTheProgramNextLetsTheWindowSystemRun) {
    FrmTelonDePrueba::made = 0;
    auto* first = makeForm("FrmPrimera");
    first->show();
    auto& t = screens.show<FrmTelonDePrueba>();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.shownOrHidden, QList<QEvent::Type>{QEvent::Show});
    EXPECT_EQ(screens.topMostOrder(), QList<shell::ShellForm*>{&t});

    screens.unload<FrmTelonDePrueba>();
    EXPECT_EQ(screens.loadedNames(), QStringList{"FrmPrimera"});
    EXPECT_TRUE(t.isVisible()) << "until the program lets the window system run";
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(t.isVisible());
    EXPECT_TRUE(closes().isEmpty()) << "it logs no close";

    // Loaded again, it is the last loaded window, as a new one would be, and
    // starts as a new one does.
    auto* second = makeForm("FrmSegunda");
    second->show();
    auto& again = screens.show<FrmTelonDePrueba>();
    EXPECT_EQ(&again, &t);
    EXPECT_EQ(screens.loadedNames(), (QStringList{"FrmPrimera", "FrmSegunda", "FrmTelon"}));
    EXPECT_EQ(t.initialised, 1);
    EXPECT_EQ(t.loads, 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(FrmTelonDePrueba::made, 1);
}

// A kept window unloaded last still stands until the window system runs;
// the program ends all the same when no other window is left.
TEST_F(FormTest, AnUnloadedKeptWindowLeavesNoWindowBehind) {
    auto& t = screens.show<FrmTelonDePrueba>();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(t.isVisible());
    screens.unload<FrmTelonDePrueba>();
    QCoreApplication::processEvents();
    EXPECT_EQ(noneLeft, 1);
    EXPECT_FALSE(t.isVisible());
}

// The program's end takes a kept window away too, also one whose showing
// is still on its way to the window system.
TEST_F(FormTest, EndingTheProgramTakesAKeptWindowAway) {
    FrmTelonDePrueba::made = 0;
    QPointer<FrmTelonDePrueba> t = &screens.show<FrmTelonDePrueba>();
    EXPECT_TRUE(endsProgram([&] { screens.endProgram(); }));
    // Shown again before the loop deletes it: a new window, not the one
    // about to be deleted.
    QPointer<FrmTelonDePrueba> again = &screens.show<FrmTelonDePrueba>();
    EXPECT_NE(again.data(), t.data());
    EXPECT_EQ(FrmTelonDePrueba::made, 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(!t || !t->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.isNull());
    EXPECT_FALSE(again.isNull());
}

TEST_F(FormTest, TheEngineIsMadeByTheProgramLoadedThenShown) {
    int made = 0;
    EXPECT_NO_THROW(screens.showEngine()) << "nothing without an engine";
    screens.makeEngine = [&](shell::Screens& sc) -> shell::ShellForm* {
        ++made;
        return new TestForm(sc, {.name = "FrmMotordeReactivos", .label = "FrmMotordeReactivos"});
    };
    screens.showEngine();
    screens.showEngine();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(screens.isVisible("FrmMotordeReactivos"));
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
    screens.scheduleNoneLeftCheck();
    QCoreApplication::processEvents();
    EXPECT_EQ(noneLeft, 1);
}

TEST_F(FormTest, EndingTheProgramRunsNoCloseHandling) {
    TestForm* a = makeForm("FrmResultados");
    a->show();
    EXPECT_TRUE(endsProgram([&] { screens.endProgram(); }));
    EXPECT_TRUE(a->reasons.isEmpty());
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(screens.loadedNames().isEmpty());
}

TEST_F(FormTest, HandlerFrameReportsWithTheWindowsLabel) {
    TestForm* f = makeForm("FrmPrueba");
    f->runHandler("CmdIniciar_Click", [] { vb::raise(91); });
    EXPECT_EQ(s.ProcedimientoActual, "CmdIniciar_Click");
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].style, 64);
    EXPECT_TRUE(tm.boxes()[0].prompt.endsWith("\r\n\r\nEtiqueta: CmdIniciar_Click"));
    EXPECT_TRUE(log().value(0).endsWith("; Etiqueta; CmdIniciar_Click; 64; 0"));
    bool ran = false;
    f->runHandler("Form_Load", [&] { ran = true; });
    EXPECT_TRUE(ran);
    f->runHandler("TraeDatos", [] { vb::raise(3704); }, false);
    EXPECT_EQ(tm.boxes().size(), 1u) << "a handler that only logs";
    EXPECT_TRUE(log().value(1).startsWith("3704; "));
}

}  // namespace
