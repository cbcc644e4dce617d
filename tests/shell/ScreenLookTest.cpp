// What a candidate sees of the shell's windows: where each one opens, every
// text whole at its font, the windows that stay above the others in their
// order, and the curtain's picture while the item engine loads.
#include "ShellFixture.h"

#include "shell/Curtain.h"
#include "shell/Results.h"
#include "shell/StartUpForms.h"
#include "shell/StatusWindows.h"
#include "shell/WizardForms.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

using namespace shell;

namespace {

// Records the order in which top-level windows are raised.
class RaiseRecorder : public QObject {
public:
    RaiseRecorder() { QCoreApplication::instance()->installEventFilter(this); }
    ~RaiseRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            raised << watched->objectName();
        return false;
    }
    // The last raise of each window, in order.
    QStringList lastOrder() const {
        QStringList out;
        for (auto it = raised.crbegin(); it != raised.crend(); ++it)
            if (!out.contains(*it)) out.prepend(*it);
        return out;
    }
    QStringList raised;
};

struct ScreenLookTest : ShellFixture {
    void SetUp() override {
        ShellFixture::SetUp();
        tm->setScreenSize({1024, 768});
    }
    static void expectCentred(const QWidget* w) {
        EXPECT_EQ(w->pos(), QPoint((1024 - w->width()) / 2, (768 - w->height()) / 2)) << w->objectName().toStdString();
    }
    static void expectTextsFit(const QWidget* w) {
        QCoreApplication::processEvents();
        const QStringList cut = testing_support::clippedTexts(w);
        EXPECT_TRUE(cut.isEmpty()) << w->objectName().toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
    }
};

// The start-up windows, the candidate screen, every wizard screen and the
// results open in the middle of the screen, with every text whole: the
// labels with their colons, the version lines, the test type's prompt from
// its first letter, a name longer than the design's label.
TEST_F(ScreenLookTest, ScreensOpenCentredWithEveryTextWhole) {
    auto& splash = screens.show<frmInicio>();
    splash.TmrLoad.stop();
    expectCentred(&splash);
    expectTextsFit(&splash);
    auto& terms = screens.show<FrmAcuerdo>();
    expectCentred(&terms);
    expectTextsFit(&terms);

    auto& candidate = screens.show<FrmUsuario>();
    expectCentred(&candidate);
    expectTextsFit(&candidate);
    EXPECT_EQ(candidate.Label1->text(), QStringLiteral("Nombre(s):"));
    EXPECT_EQ(candidate.Label2->text(), QStringLiteral("Apellidos:"));
    // The labels keep clear of the boxes they name.
    EXPECT_LT(candidate.Label1->geometry().right(), candidate.TxtNombre->x());
    EXPECT_LT(candidate.Label2->geometry().right(), candidate.TxtApellido->x());
    EXPECT_EQ(candidate.CmbTipo->lineEdit()->cursorPosition(), 0);

    candidate.TxtNombre->setText(QStringLiteral("María de los Ángeles Guadalupe"));
    candidate.TxtApellido->setText(QStringLiteral("Fernández de la Concepción y Gutiérrez"));
    candidate.CmbTipo->setCurrentIndex(1);
    candidate.CmdIniciar_Click();
    auto* welcome = screens.find<FrmBienvenida>();
    ASSERT_NE(welcome, nullptr);
    expectCentred(welcome);
    expectTextsFit(welcome);
    EXPECT_EQ(welcome->LblNombre->text(), s.NombreCompleto);
    EXPECT_TRUE(welcome->LblVersion->text().endsWith(s.IdExamen));
    // The version line lies on the header band, not across its edge.
    const QImage bg = welcome->background().toImage();
    const QRect v = welcome->LblVersion->geometry();
    for (int x = v.left(); x <= v.right(); x += 40)
        for (int y : {v.top(), v.bottom()}) {
            EXPECT_NE(bg.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
        }

    welcome->CmdIniciar_Click();
    for (int i = 0; i < 3; ++i) {
        WizardScreen* w = nullptr;
        for (WizardScreen* c : std::initializer_list<WizardScreen*>{screens.find<FrmInstrucciones>(), screens.find<FrmControles>(),
                                                                   screens.find<FrmSugerencias>()})
            if (c && c->isVisible()) w = c;
        ASSERT_NE(w, nullptr);
        expectCentred(w);
        expectTextsFit(w);
        w->CmdIniciar_Click();
    }
    auto* important = screens.find<FrmImportante>();
    ASSERT_NE(important, nullptr);
    expectCentred(important);
    expectTextsFit(important);

    // The windows over the engine: the clock, the counters, the review.
    for (ShellForm* w : std::initializer_list<ShellForm*>{&screens.show<FrmReloj>(), &screens.show<FrmEjercicios>(),
                                                          &screens.show<FrmRevision>(), &screens.show<FrmSponsorScreen>()})
        expectTextsFit(w);

    auto& results = screens.show<FrmResultados>();
    expectCentred(&results);
    results.Tmr1_Timer();
    expectTextsFit(&results);
}

// A label holds its line of text whole: it widens into the free room of its
// row (never over another control), and takes a smaller size of its font
// only where the room runs out; a wrapped label is left as designed.
TEST_F(ScreenLookTest, LabelsMakeRoomForTheirText) {
    QWidget window;
    window.resize(400, 100);
    auto* box = new QLineEdit(&window);
    box->setGeometry(200, 10, 150, 20);
    struct Case {
        QString text;
        QRect design;
        Qt::Alignment align;
        bool smaller;
    };
    const QString longText = QStringLiteral("Un texto bastante más largo que su etiqueta");
    const Case cases[] = {
        {QStringLiteral("Nombre(s):"), {150, 10, 20, 18}, Qt::AlignLeft, false},  // grows left, clear of the box
        {longText, {10, 40, 60, 18}, Qt::AlignLeft, false},                      // grows right
        {longText, {150, 70, 60, 18}, Qt::AlignHCenter, false},                  // grows both ways
        {longText + QStringLiteral(" ") + longText, {10, 40, 60, 18}, Qt::AlignLeft, true},  // no more room
    };
    for (const Case& c : cases) {
        auto* l = new QLabel(c.text, &window);
        l->setGeometry(c.design);
        l->setAlignment(c.align);
        const double points = l->font().pointSizeF();
        ASSERT_FALSE(labelTextFits(l));
        fitLabel(l);
        EXPECT_TRUE(labelTextFits(l)) << c.text.toStdString();
        EXPECT_FALSE(l->geometry().intersects(box->geometry())) << c.text.toStdString();
        EXPECT_GE(l->x(), 0);
        EXPECT_LE(l->geometry().right(), window.width());
        if (c.smaller) {
            EXPECT_LT(l->font().pointSizeF(), points) << c.text.toStdString();
        } else {
            EXPECT_EQ(l->font().pointSizeF(), points) << c.text.toStdString();
        }
        delete l;
    }
    // A wrapped text keeps its width and takes the lines it needs below.
    auto* wrapped = new QLabel(QStringLiteral("Reactivo NO resuelto. Tiempo de prueba agotado"), &window);
    wrapped->setGeometry(210, 40, 150, 18);
    wrapped->setWordWrap(true);
    const double points = wrapped->font().pointSizeF();
    ASSERT_FALSE(labelTextFits(wrapped));
    fitLabel(wrapped);
    EXPECT_TRUE(labelTextFits(wrapped));
    EXPECT_EQ(wrapped->geometry().topLeft(), QPoint(210, 40));
    EXPECT_EQ(wrapped->width(), 150);
    EXPECT_GT(wrapped->height(), 18);
    EXPECT_EQ(wrapped->font().pointSizeF(), points);
}

// A wizard screen's title ends short of its close button: between them the
// header shows its own blue only.
TEST_F(ScreenLookTest, TitlesKeepClearOfTheCloseButton) {
    auto& usuario = screens.show<FrmUsuario>();
    const auto clearBefore = [](const QPixmap& background, const QRect& close) {
        const QImage image = background.toImage();
        int textPixels = 0;
        for (int y = 24; y < 99; ++y)
            for (int x = close.left() - 16; x < close.left(); ++x) textPixels += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
        return textPixels;
    };
    EXPECT_EQ(clearBefore(usuario.background(), usuario.CmdCancelar->geometry()), 0);
    for (WizardScreen* w : std::initializer_list<WizardScreen*>{&screens.show<FrmBienvenida>(), &screens.show<FrmBienvenidaST>(),
                                                                &screens.show<FrmInstrucciones>(), &screens.show<FrmControles>(),
                                                                &screens.show<FrmSugerencias>(), &screens.show<FrmImportante>()}) {
        EXPECT_EQ(clearBefore(w->background(), w->CmdCancelar->geometry()), 0) << w->Name().toStdString();
        // The title itself is there, to the left.
        const QImage image = w->background().toImage();
        int title = 0;
        for (int y = 24; y < 99; ++y)
            for (int x = 400; x < w->CmdCancelar->x() - 16; ++x) title += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
        EXPECT_GT(title, 20) << w->Name().toStdString();
    }
}

// The review window opened over the clock stays over it when the clock and
// the counters are shown again (after a question of the engine), and the
// top-most windows come back above a window that appears after them.
TEST_F(ScreenLookTest, TopMostWindowsKeepTheirOrder) {
    auto& clock = screens.show<FrmReloj>();
    auto& counters = screens.show<FrmEjercicios>();
    auto& review = screens.show<FrmRevision>();
    QCoreApplication::processEvents();
    EXPECT_EQ(screens.topMostOrder(), (QList<ShellForm*>{&clock, &counters, &review}));

    RaiseRecorder raises;
    clock.setVisible(false);
    counters.setVisible(false);
    clock.setVisible(true);
    counters.setVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(raises.lastOrder(), (QStringList{"FrmReloj", "FrmEjercicios", "FrmRevision"}));

    raises.raised.clear();
    QWidget application;  // the office application's window, shown later
    application.setObjectName(QStringLiteral("XLMAIN"));
    application.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(raises.lastOrder(), (QStringList{"FrmReloj", "FrmEjercicios", "FrmRevision"}));
}

// While the engine loads at the hand-over the screen shows the curtain's
// picture (the curtain itself is gone by then); it leaves with the load.
TEST_F(ScreenLookTest, HandOverShowsTheCurtainsPictureWhileTheEngineLoads) {
    struct Engine : ShellForm {
        explicit Engine(Screens& sc) : ShellForm(sc, {.name = QStringLiteral("FrmMotordeReactivos"), .label = QStringLiteral("x")}) {}
        void Form_Load() override {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* cover = dynamic_cast<HandOverCover*>(w); cover && cover->isVisible()) coverDuringLoad = cover->geometry();
        }
        QRect coverDuringLoad;
    };
    Engine* engine = nullptr;
    screens.makeEngine = [&engine](Screens& sc) { return engine = new Engine(sc); };
    screens.showEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->coverDuringLoad, QRect(0, 0, 1024, 768));
    EXPECT_TRUE(engine->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_EQ(dynamic_cast<HandOverCover*>(w), nullptr);
    }
}

}  // namespace
