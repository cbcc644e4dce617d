// The panel's instruction box shows whole lines only: in each face its font
// may take on this machine, at each size a click gives it, wherever the
// candidate scrolls it (the arrows, the wheel's steps, a page, the bar
// dragged anywhere), no line is cut at its top or bottom edge.
#include "EngineRecorders.h"
#include "engine/ItemEngine.h"
#include "support/FreshProcess.h"
#include "support/TestMachine.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace engine;

using engine_test::NoApplication;

// Every line of the box's text as laid out, in the document's coordinates.
std::vector<QRectF> laidLines(const QTextEdit* box) {
    std::vector<QRectF> out;
    const QTextDocument* doc = box->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF block = doc->documentLayout()->blockBoundingRect(b);
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) out.push_back(layout->lineAt(i).rect().translated(block.topLeft()));
    }
    return out;
}

// Every line of the box's text, in the viewport's coordinates, at the
// current scroll position: its top and bottom.
std::vector<std::pair<int, int>> lineSpans(const QTextEdit* box) {
    std::vector<std::pair<int, int>> out;
    const int scrolled = box->verticalScrollBar()->value();
    for (const QRectF& line : laidLines(box))
        out.emplace_back(int(std::lround(line.top())) - scrolled, int(std::lround(line.bottom())) - scrolled);
    return out;
}

// How far apart the box lays its lines, from one line's top to the next
// one's; 0 where the lines are not all equally far apart.
double lineStep(const QTextEdit* box) {
    const std::vector<QRectF> lines = laidLines(box);
    if (lines.size() < 2) return 0;
    const double step = lines[1].top() - lines[0].top();
    for (std::size_t i = 2; i < lines.size(); ++i)
        if (lines[i].top() - lines[i - 1].top() != step) return 0;
    return step;
}

// The height of the box's tallest line, rounded up to whole pixels.
int tallestLine(const QTextEdit* box) {
    double tallest = 0;
    for (const QRectF& line : laidLines(box)) tallest = std::max(tallest, line.height());
    return int(std::ceil(tallest));
}

// The lines that show only in part: they begin above the text area's top and
// end below it, or begin inside it and end past its bottom.
QStringList cutLines(const QTextEdit* box, const char* how) {
    QStringList out;
    const int height = box->viewport()->height();
    for (const auto& [top, bottom] : lineSpans(box)) {
        const bool partlyAbove = top < 0 && bottom > 0;
        const bool partlyBelow = top < height && bottom > height;
        if (partlyAbove || partlyBelow)
            out << QStringLiteral("%1 at %2: a line from %3 to %4 in %5 pixels")
                       .arg(QString::fromLatin1(how))
                       .arg(box->verticalScrollBar()->value())
                       .arg(top)
                       .arg(bottom)
                       .arg(height);
    }
    return out;
}

// The engine's panel shown on a screen of `size` pixels, its instruction
// box stepping its font as a click does in the program.
struct PanelOnScreen {
    explicit PanelOnScreen(QSize size) : state(*machine, core::Flavour::wordProcessor()), screens(state) {
        state.AnchoPantalla = std::int16_t(size.width());
        state.AltoPantalla = std::int16_t(size.height());
        engine::EngineServices services = rec.services();
        services.AmpliaLetra = nullptr;  // the real font steps of a click
        form = new FrmMotordeReactivos(screens, services, std::make_unique<NoApplication>());
        form->Interfaz();
        form->show();
    }

    testing_support::TestMachine machine;
    core::ProgramState state;
    engine_test::Recorders rec;
    shell::Screens screens;
    FrmMotordeReactivos* form = nullptr;  // held by `screens`
};

// A click into the box, as the candidate gives it.
void clickInto(QTextEdit* box) {
    QWidget* target = box->viewport();
    const QPoint local(10, 5);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    QCoreApplication::processEvents();
}

// The sizes of the box's font after each of `clicks` clicks into it, as it
// reads (the font's size) and as its text is laid out (the document's).
struct ClickedSizes {
    std::vector<double> font, laidAt;
};
ClickedSizes clickRepeatedly(QTextEdit* box, int clicks) {
    ClickedSizes sizes;
    for (int click = 0; click < clicks; ++click) {
        clickInto(box);
        sizes.font.push_back(box->font().pointSizeF());
        sizes.laidAt.push_back(box->document()->defaultFont().pointSizeF());
    }
    return sizes;
}

// Seven clicks from 12 points go round the sizes once and on again.
const std::vector<double> kSevenClicksFromTwelve{14, 16, 18, 20, 12, 14, 16};

class InstructionBoxTest : public ::testing::TestWithParam<QSize>, protected PanelOnScreen {
protected:
    InstructionBoxTest() : PanelOnScreen(GetParam()) {}

    // Clicks into the box take its font through its sizes; at each, wherever
    // the box is scrolled, no line shows cut. The box stays `outer` high.
    void linesAtEverySizeAndScrollPosition(QTextEdit* box, int outer);
};

// The faces the box may take on this machine, each as a font that resolves
// to it: the face its font resolves to, and the one it would resolve to were
// every face its font names before that one missing. The box's font names
// them in the order shell::designFont asks for them, so the list is the one
// designFont keeps, and a face this machine lacks is not among them.
std::vector<QFont> facesTheBoxMayTake(const QFont& font) {
    std::vector<QFont> out;
    QStringList taken;
    const QStringList names = font.families();
    for (qsizetype i = 0; i < names.size(); ++i) {
        QFont f = font;
        f.setFamilies(names.mid(i));
        const QString face = QFontInfo(f).family();
        if (taken.contains(face)) continue;
        taken << face;
        out.push_back(f);
    }
    return out;
}

TEST_P(InstructionBoxTest, ShowsWholeLinesAtEveryFontSizeAndScrollPosition) {
    QStringList paragraphs;
    for (int i = 1; i <= 9; ++i)
        paragraphs << QStringLiteral("%1. SELECCIONE EL PÁRRAFO %1 DEL DOCUMENTO Y APLÍQUELE UN FORMATO DE FUENTE "
                                     "ARIAL, 12 PUNTOS, CON UN ESPACIADO POSTERIOR DE 6 PUNTOS.")
                          .arg(i);
    const QString text = paragraphs.join(QStringLiteral("\r\n"));
    QTextEdit* box = form->INST();
    const int outer = box->height();
    ASSERT_GE(box->font().families().size(), 2) << "the box's font names the faces it may take";
    const std::vector<QFont> faces = facesTheBoxMayTake(box->font());
    QStringList tried;
    for (const QFont& face : faces) {
        const QString name = QFontInfo(face).family();
        tried << name;
        SCOPED_TRACE(name.toStdString());
        box->setFont(face);
        form->setInstructionText(text);
        QCoreApplication::processEvents();
        ASSERT_EQ(QFontInfo(box->font()).family(), name);
        linesAtEverySizeAndScrollPosition(box, outer);
    }
    RecordProperty("faces", tried.join(QStringLiteral(", ")).toStdString());
}

void InstructionBoxTest::linesAtEverySizeAndScrollPosition(QTextEdit* box, int outer) {
    std::vector<double> sizes;
    for (int click = 0; click < 6; ++click) {
        if (click > 0) clickInto(box);
        sizes.push_back(box->font().pointSizeF());
        // The lines are laid one under another at their own height, no
        // farther apart: the text area holds as many as fit.
        const int line = tallestLine(box);
        ASSERT_GT(line, 0);
        EXPECT_EQ(lineStep(box), line) << box->font().pointSizeF() << " points";
        // The box keeps its place on the panel; its text area holds whole lines.
        EXPECT_EQ(box->height(), outer);
        EXPECT_GE(box->viewport()->height(), line) << box->font().pointSizeF();
        EXPECT_EQ(box->viewport()->height() % line, 0) << box->font().pointSizeF() << " points, line " << line;
        EXPECT_LE(box->contentsRect().height() - box->viewport()->height(), line - 1);
        QScrollBar* bar = box->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "the text is longer than the box";
        QStringList cut;
        bar->setValue(0);
        cut << cutLines(box, "opened");
        // A line at a time down to the end, then up again a page at a time.
        for (int guard = 0; bar->value() < bar->maximum() && guard < 200; ++guard) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            cut << cutLines(box, "a line down");
        }
        EXPECT_EQ(bar->value(), bar->maximum());
        for (int guard = 0; bar->value() > 0 && guard < 100; ++guard) {
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            cut << cutLines(box, "a page up");
        }
        // The bar dragged to every place it can take.
        for (int v = 0; v <= bar->maximum(); v += 3) {
            bar->setSliderPosition(v);
            cut << cutLines(box, "dragged");
        }
        EXPECT_TRUE(cut.isEmpty()) << box->font().pointSizeF() << " points: " << cut.join(QStringLiteral("; ")).toStdString();
    }
    // The clicks took the font through its sizes and round to 12 again.
    EXPECT_EQ(sizes, (std::vector<double>{12, 14, 16, 18, 20, 12}));
}

// Clicks into the box step its size 12, 14, 16, 18, 20 and round again,
// as often as the candidate clicks, and the text is laid out at each size.
TEST_P(InstructionBoxTest, ClicksStepTheSizeRoundFromTwelve) {
    QTextEdit* box = form->INST();
    form->setInstructionText(QStringLiteral("1. PRIMERA LÍNEA\r\n2. SEGUNDA LÍNEA"));
    ASSERT_EQ(box->font().pointSizeF(), 12);
    const ClickedSizes sizes = clickRepeatedly(box, 7);
    EXPECT_EQ(sizes.font, kSevenClicksFromTwelve);
    EXPECT_EQ(sizes.laidAt, kSevenClicksFromTwelve);
}

TEST_P(InstructionBoxTest, ANewInstructionOpensAtItsFirstLine) {
    QTextEdit* box = form->INST();
    form->setInstructionText(QString(40, QLatin1Char('\n')) + QStringLiteral("FIN"));
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    form->setInstructionText(QStringLiteral("1. PRIMERA LÍNEA\r\n2. SEGUNDA LÍNEA"));
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(form->instructionText().startsWith(QStringLiteral("1. PRIMERA LÍNEA")));
}

// Next gives the instruction on show again before the next item's: the box
// shows it from its first line, and text put in the box some other way is
// replaced by the instruction.
TEST_P(InstructionBoxTest, TheSameInstructionAgainOpensAtItsFirstLine) {
    QTextEdit* box = form->INST();
    const QString text = QString(40, QLatin1Char('\n')) + QStringLiteral("FIN");
    form->setInstructionText(text);
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    ASSERT_GT(box->verticalScrollBar()->value(), 0);
    form->setInstructionText(text);
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(form->instructionText().endsWith(QStringLiteral("FIN")));
    box->setPlainText(QStringLiteral("otro texto"));
    form->setInstructionText(text);
    EXPECT_TRUE(form->instructionText().endsWith(QStringLiteral("FIN")));
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, InstructionBoxTest, ::testing::Values(QSize(1024, 768), QSize(800, 600), QSize(1366, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return QStringLiteral("At%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
                         });

// ---- On screens of other resolutions ----------------------------------

// The panel on a screen of its own, in a process where Qt has taken no
// screen yet: 1366 by 768 pixels at the dots an inch that
// VERANDEL_TEST_SCREEN_DPI names, realising points in that many more pixels
// (no scale of the whole window). Seven clicks into the box from 12; 0 where
// they step the size round as on any other screen, the sizes written out.
VERANDEL_FRESH_CASE(clickTheBoxOnAScreenOfItsOwn) {
    const int dpi = qEnvironmentVariableIntValue("VERANDEL_TEST_SCREEN_DPI");
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly)) return 3;
    config.write(QStringLiteral(R"({"screens": [{"name": "Pantalla", "x": 0, "y": 0, "width": 1366, "height": 768, )"
                                R"("logicalDpi": %1, "logicalBaseDpi": 96}]})")
                     .arg(dpi)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int argc = 1;
    char name[] = "fresh";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const int onScreen = int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
    if (onScreen != dpi) {
        std::printf("the screen has %d dots an inch\n", onScreen);
        return 4;
    }
    PanelOnScreen panel(QSize(1366, 768));
    panel.form->setInstructionText(QStringLiteral("1. PRIMERA LÍNEA\r\n2. SEGUNDA LÍNEA"));
    const ClickedSizes sizes = clickRepeatedly(panel.form->INST(), 7);
    for (const std::vector<double>* row : {&sizes.font, &sizes.laidAt}) {
        for (double size : *row) std::printf("%g ", size);
        std::printf("\n");
    }
    return sizes.font == kSevenClicksFromTwelve && sizes.laidAt == kSevenClicksFromTwelve ? 0 : 1;
}

// The size the box reads back does not hang on the screen's resolution.
TEST(InstructionBoxOnScreens, ClicksStepTheSizeRoundFromTwelveAtEveryResolution) {
    for (int dpi : {96, 120, 144}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VERANDEL_TEST_SCREEN_DPI"), QString::number(dpi));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        testsupport::startFreshCase(process, "clickTheBoxOnAScreenOfItsOwn");
        ASSERT_TRUE(process.waitForFinished(60000)) << dpi << " dots an inch";
        const QByteArray output = process.readAll();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << dpi << " dots an inch";
        EXPECT_EQ(process.exitCode(), 0) << dpi << " dots an inch: " << output.constData();
    }
}

}  // namespace
