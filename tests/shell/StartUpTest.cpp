#include "FakeProcesses.h"
#include "StartUpFixture.h"

#include "platform/machine/Disk.h"
#include "shell/Program.h"
#include "shell/ProgramVersion.h"
#include "shell/StartUp.h"
#include "shell/WizardForms.h"
#include "shell/WindowConventions.h"

#include "support/FileSystemFaults.h"
#include "support/FreshProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTextLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <fcntl.h>
#include <unistd.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

using startup_test::ShellTest;

const QString P = "C:\\Verandel\\Programa";
const QString kExcel14 = "C:\\Program Files\\Microsoft Office\\Office14\\EXCEL.EXE";
const QString kExcel14x86 = "C:\\Program Files (x86)\\Microsoft Office\\Office14\\EXCEL.EXE";

// ---- Identifier --------------------------------------------------------

class VoucherTest : public ::testing::Test {
protected:
    void TearDown() override { vb::rt().reset(); }
    void draws(std::deque<double> values) {
        auto q = std::make_shared<std::deque<double>>(std::move(values));
        vb::rt().setRandomSource([q] {
            const double v = q->empty() ? 0.0 : q->front();
            if (!q->empty()) q->pop_front();
            return v;
        });
    }
};

TEST_F(VoucherTest, GroupsTakeLettersFromTheFirstTwoDrawsAndDigitsFromTheNextTwo) {
    draws({0.0, 0.5, 0.999, 0.3,  // A, N (77.5 to even), 9, 3
           0.019, 0.021, 0.0, 0.5,  // A, B, 1, 5
           0.0,                     // 0001
           0.97, 0.981, 0.12, 0.9999999});
    EXPECT_EQ(shell::GeneraVoucher(), "A9N3-A1B5-0001-Y2Z9");
}

TEST_F(VoucherTest, Bounds) {
    draws(std::deque<double>(17, 0.9999999));
    EXPECT_EQ(shell::GeneraVoucher(), "Z9Z9-Z9Z9-9999-Z9Z9");
    EXPECT_EQ(shell::voucherDigit(0.0), '1');
    EXPECT_EQ(shell::voucherLetter(0.0), 'A');
}

TEST_F(VoucherTest, FormAndDistribution) {
    static const QRegularExpression form("^[A-Z][1-9][A-Z][1-9]-[A-Z][1-9][A-Z][1-9]-\\d{4}-[A-Z][1-9][A-Z][1-9]$");
    QHash<QChar, int> letters;
    int total = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString id = shell::GeneraVoucher();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        ASSERT_NE(id.mid(10, 4), "0000");
        for (int k : {0, 2, 5, 7, 15, 17}) {
            ++letters[id[k]];
            ++total;
        }
    }
    EXPECT_EQ(letters.size(), 26);
    // A and Z come out half as often as each other letter (1 in 50, 1 in 25).
    const double a = double(letters['A']) / total, z = double(letters['Z']) / total, m = double(letters['M']) / total;
    EXPECT_NEAR(a, 0.02, 0.004);
    EXPECT_NEAR(z, 0.02, 0.004);
    EXPECT_NEAR(m, 0.04, 0.006);
}

TEST_F(VoucherTest, TwoStartsInARowDiffer) {
    EXPECT_NE(shell::GeneraVoucher(), shell::GeneraVoucher());
}

// ---- Texts -------------------------------------------------------------

TEST(StartUpTexts, VersionYearsAndNames) {
    EXPECT_EQ(shell::versionText(), "Versión 2.0.15    (25-08-2014)");
    EXPECT_EQ(shell::officeYear("12.0"), " 2007");
    EXPECT_EQ(shell::officeYear("14.0"), " 2010");
    EXPECT_EQ(shell::officeYear("15.0"), " 2013");
    EXPECT_EQ(shell::officeYear("16.0"), "");
    EXPECT_EQ(shell::officeExecutable("Excel"), "EXCEL.EXE");
    EXPECT_EQ(shell::officeExecutable("Word"), "WINWORD.EXE");
    EXPECT_EQ(shell::officeExecutable("PowerPoint"), "POWERPNT.EXE");
    EXPECT_EQ(shell::officeExecutable("excel"), "");
    EXPECT_EQ(shell::installRootKey("Word"), "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\14.0\\Word\\InstallRoot");
}

// ---- Checks ------------------------------------------------------------

using ChecksTest = ShellTest;

TEST_F(ChecksTest, ExisteAppTriesTheFixedFoldersWithoutAnInstallRoot) {
    EXPECT_FALSE(shell::ExisteApp(s));
    EXPECT_EQ(s.RutaEjecutableOffice, kExcel14);
    EXPECT_EQ(s.ProcedimientoActual, "ExisteApp");
    tm.writeFile(kExcel14, "exe");
    EXPECT_TRUE(shell::ExisteApp(s));
    tm.writeFile(kExcel14x86, "exe");
    EXPECT_TRUE(shell::ExisteApp(s));
    EXPECT_EQ(s.RutaEjecutableOffice, kExcel14x86);
}

struct Screen {
    int w, h;
    bool warns;
};

TEST_F(ChecksTest, ScreenBelow1024By768Warns) {
    for (const Screen& sc : {Screen{1024, 768, false}, Screen{1023, 768, true}, Screen{1024, 767, true},
                             Screen{1920, 1080, false}, Screen{800, 600, true}}) {
        tm->setScreenSize({sc.w, sc.h});
        const QString text = shell::VerificaResolucion(s);
        EXPECT_EQ(s.AnchoPantalla, sc.w);
        EXPECT_EQ(s.AltoPantalla, sc.h);
        if (!sc.warns) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_EQ(text, QString("La resolución de su pantalla es de %1 por %2 pixeles\r\n"
                                "Esto puede ocasionar que la aplicación no se visualice de forma correcta \r\n"
                                "Si requiere ayuda, acuda con el Administrador del Centro de Certificación.")
                            .arg(sc.w)
                            .arg(sc.h));
    }
}

TEST_F(ChecksTest, AskedForTheInstancesOfWin32Process) {
    startup_test::runProcesses(*tm, {});
    shell::ValidaMSOffice(s);
    const auto& calls = desktop::of(*tm).wmi().calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "InstancesOf");
    EXPECT_EQ(calls.back().text, "win32_process");
}

TEST_F(ChecksTest, RunningOfficeListInProcessOrderWithDuplicates) {
    startup_test::runProcesses(*tm, {"System", "excel.exe", "WINWORD.EXE", "NOTEXCEL.EXE", "EXCEL.EXE.old",
                                   "Excel.Exe", "explorer.exe"});
    EXPECT_EQ(shell::ValidaMSOffice(s),
              "Microsoft Office Excel\r\nMicrosoft Office Word\r\nMicrosoft Office Excel\r\n");
    EXPECT_EQ(s.ProcedimientoActual, "ValidaMSOffice");
}

TEST_F(ChecksTest, EveryOfficeApplicationIsRecognised) {
    startup_test::runProcesses(*tm, {"MSACCESS.EXE", "OUTLOOK.EXE", "POWERPNT.EXE"});
    EXPECT_EQ(shell::ValidaMSOffice(s),
              "Microsoft Office Access\r\nMicrosoft Office Outlook\r\nMicrosoft Office Power Point\r\n");
    startup_test::runProcesses(*tm, {"bash", "init"});
    EXPECT_EQ(shell::ValidaMSOffice(s), "");
}

TEST_F(ChecksTest, MoreThan200ProcessesAreAllLookedAt) {
    QStringList names;
    for (int i = 0; i < 260; ++i) names << QString("proc%1").arg(i);
    names[240] = "WINWORD.EXE";
    startup_test::runProcesses(*tm, names);
    EXPECT_EQ(shell::ValidaMSOffice(s), "Microsoft Office Word\r\n");
    EXPECT_TRUE(tm.boxes().empty());
}

TEST_F(ChecksTest, UnreadableProcessListIsReportedAndAnswersEmpty) {
    startup_test::runProcesses(*tm, {"EXCEL.EXE"});
    desktop::of(*tm).wmi().service = {desktop::kRpcUnavailable, "El servidor RPC no está disponible."};
    EXPECT_EQ(shell::ValidaMSOffice(s), "");
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].prompt,
              "-2147023174 " + shell::kProcessListUnreadable + "\r\n\r\nmFuncionesGlobales: ValidaMSOffice");
    EXPECT_EQ(tm.boxes()[0].style, 64);
    EXPECT_TRUE(logLines().value(0).endsWith("; ValidaMSOffice; 64; 1"));
}

// ---- Main --------------------------------------------------------------

class MainTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        tm.writeFile(kExcel14, "exe");
        startup_test::runProcesses(*tm, {"System", "bash"});
    }
    bool candidateShown() const { return screens.isVisible("FrmUsuario"); }
};

TEST_F(MainTest, MissingOfficeIsCritical) {
    QFile::remove(tm->realPath(kExcel14));
    EXPECT_THROW(shell::Main(screens), core::ProgramEnded);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].prompt, "90456 No se encontró la versión 2010 del programa Excel instalado en su "
                                    "computadora.\r\n\r\nmFuncionesGlobales: ExisteApp");
    EXPECT_EQ(tm.boxes()[0].style, 16);
    EXPECT_EQ(logLines(), QStringList{"2014-08-26 09:05:03; 90456; No se encontró la versión 2010 del programa Excel "
                                      "instalado en su computadora.; mFuncionesGlobales; ExisteApp; 16; 1"});
    EXPECT_FALSE(candidateShown());
}

TEST_F(MainTest, MissingWordIsNamedInTheWordProcessor) {
    core::ProgramState w(*tm, core::Flavour::wordProcessor());
    w.endProgram = [] { throw core::ProgramEnded(); };
    shell::Screens wordScreens(w);
    EXPECT_THROW(shell::Main(wordScreens), core::ProgramEnded);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_TRUE(tm.boxes()[0].prompt.contains("del programa Word instalado"));
    EXPECT_EQ(w.RutaEjecutableOffice, "C:\\Program Files\\Microsoft Office\\Office14\\WINWORD.EXE");
}

TEST_F(MainTest, SmallScreenAnsweredNoEndsAtOnce) {
    tm->setScreenSize({800, 600});
    tm.answerBoxes({machine::kNo});
    EXPECT_THROW(shell::Main(screens), core::ProgramEnded);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].style, 68);
    EXPECT_EQ(tm.boxes()[0].title, "Verandel Doverazor");
    EXPECT_EQ(tm.boxes()[0].prompt, shell::VerificaResolucion(s) + "\r\n\r\n¿Desea continuar con el examen?");
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 3);  // the warning spans three lines
    EXPECT_TRUE(lines[0].startsWith("2014-08-26 09:05:03; 10103; La resolución de su pantalla es de 800 por 600"));
    EXPECT_EQ(lines[2], "Si requiere ayuda, acuda con el Administrador del Centro de Certificación.; "
                        "mFuncionesGlobales; GetOSDirs; 64; 1");
    EXPECT_EQ(s.DirWindows, "C:\\Windows") << "the folders are read before the warning";
}

// The lines of a label as it draws them: each line of its text, broken again
// where the label wraps and the line is wider than the room for its text.
QStringList drawnLines(const QLabel* label) {
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const int room = label->contentsRect().width() - 2 * label->margin() - indent;
    QStringList out;
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
        if (!label->wordWrap()) {
            out << line;
            continue;
        }
        QTextLayout layout(line, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(room);
            out << line.mid(l.textStart(), l.textLength());
        }
        layout.endLayout();
    }
    return out;
}

// The small-screen warning in the box the candidate sees: its lines are
// broken once, evenly, so that the box does not break them again and no line
// holds a single word ("pixeles" alone under the screen's size).
TEST_F(MainTest, SmallScreenWarningLeavesNoWordAloneOnALine) {
    for (const machine::ScreenSize size : {machine::ScreenSize{800, 600}, machine::ScreenSize{1024, 600},
                                           machine::ScreenSize{640, 480}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        tm->setScreenSize(size);
        tm.answerBoxes({machine::kNo});
        EXPECT_THROW(shell::Main(screens), core::ProgramEnded);
        ASSERT_FALSE(tm.boxes().empty());
        const auto& asked = tm.boxes().back();
        ASSERT_TRUE(asked.prompt.startsWith("La resolución de su pantalla es de")) << asked.prompt.toStdString();

        auto box = machine::makeMessageBox(asked.prompt, asked.style, asked.title);
        box->show();
        QCoreApplication::processEvents();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QStringList given = label->text().split(QLatin1Char('\n'));
        const QStringList drawn = drawnLines(label);
        EXPECT_EQ(drawn, given) << "the box broke the lines again";
        // The prompt's lines each took lines of two words or more.
        for (const QString& line : drawn) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            EXPECT_NE(words.size(), 1) << "a word alone: \"" << line.toStdString() << "\"";
        }
        // Nothing of the prompt is lost.
        QString flat = asked.prompt;
        flat.remove(QStringLiteral("\r\n")).remove(QLatin1Char(' '));
        EXPECT_EQ(drawn.join(QString()).remove(QLatin1Char(' ')), flat);
        EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
        box->hide();
    }
}

TEST_F(MainTest, RunningOfficeStopsBeforeTheFoldersAreTouched) {
    startup_test::runProcesses(*tm, {"EXCEL.EXE", "explorer.exe", "EXCEL.EXE", "WINWORD.EXE"});
    tm.writeFile(P + "\\Personales\\Mis Documentos\\trabajo.xlsx", "keep");
    shell::Main(screens);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].prompt,
              "10104 Las siguientes Aplicaciones se están ejecutando\r\nDebe cerrarlas antes de usar esté programa"
              "\r\n\r\n\r\nMicrosoft Office Excel\r\nMicrosoft Office Excel\r\nMicrosoft Office Word\r\n"
              "\r\n\r\nmFuncionesGlobales: ValidaMSOffice");
    EXPECT_EQ(tm.boxes()[0].style, 64);
    EXPECT_FALSE(candidateShown());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(tm.readFile(P + "\\Personales\\Mis Documentos\\trabajo.xlsx"), "keep");
    EXPECT_TRUE(logLines().last().endsWith("; mFuncionesGlobales; ValidaMSOffice; 64; 0"));
}

TEST_F(MainTest, SmallScreenAnsweredYesGoesOnToTheFolders) {
    tm->setScreenSize({1024, 600});
    tm.answerBoxes({machine::kYes});
    tm.writeFile(P + "\\Nota.rtf", "x");
    shell::Main(screens);
    EXPECT_FALSE(tm->fileExists(P + "\\Nota.rtf"));
    EXPECT_TRUE(tm->folderExists(P + "\\Personales\\Mis Documentos\\Mis imágenes"));
    // The exam database opened and the candidate screen is the one window.
    EXPECT_TRUE(tm->fileExists(s.RutaBaseDatos));
    EXPECT_TRUE(candidateShown());
    EXPECT_EQ(screens.loadedNames(), QStringList{"FrmUsuario"});
    EXPECT_EQ(ends, 0);
}

}  // namespace

namespace {

TEST(SingleInstanceTest, ASecondCopyFindsTheFirstRunning) {
    testing_support::TestMachine tm;
    auto first = std::make_unique<shell::SingleInstance>(*tm, "Hojalba");
    EXPECT_FALSE(first->alreadyRunning());
    shell::SingleInstance second(*tm, "Hojalba");
    EXPECT_TRUE(second.alreadyRunning());
    shell::SingleInstance other(*tm, "Textalba");
    EXPECT_FALSE(other.alreadyRunning()) << "the other program is another program";
    first.reset();
    shell::SingleInstance third(*tm, "Hojalba");
    EXPECT_FALSE(third.alreadyRunning());
}

// Either program running keeps the other from starting a test: the one
// that starts second is told which one runs, whichever it is.
TEST(SingleInstanceTest, TheOtherProgramRunningIsNamed) {
    for (const auto& [first, second] : {std::pair{"Hojalba", "Textalba"}, std::pair{"Textalba", "Hojalba"}}) {
        testing_support::TestMachine tm;
        auto running = std::make_unique<shell::SingleInstance>(*tm, first);
        EXPECT_EQ(running->otherProgram(), QString());
        {
            shell::SingleInstance starting(*tm, second);
            EXPECT_FALSE(starting.alreadyRunning());
            EXPECT_EQ(starting.error(), 0);
            EXPECT_EQ(starting.otherProgram(), QString::fromLatin1(first));
            core::ProgramState st(*tm, core::Flavour::spreadsheet());
            starting.tell(st);
            EXPECT_EQ(st.OtherProgramRunning, QString::fromLatin1(first));
            EXPECT_FALSE(st.PrevInstance);
        }
        // Once the first has ended, the second starts alone.
        running.reset();
        shell::SingleInstance later(*tm, second);
        EXPECT_EQ(later.otherProgram(), QString()) << second;
    }
}

// How a folder that cannot be written and a full disk are made: for real
// (the immutable flag, a small file system filled to the byte: root and a
// file system that allows them), or by the disk layer's fault injection,
// which runs everywhere.
enum class FaultMade { ForReal, Injected };

class SingleInstanceFaultTest : public ::testing::TestWithParam<FaultMade> {};

// A mark that cannot be written (a machine folder that cannot be written, a
// full disk) is told with its reason and is never taken for another copy;
// another copy that does run is still seen there.
TEST_P(SingleInstanceFaultTest, AMarkThatCannotBeWrittenIsNotAnotherCopy) {
    const bool forReal = GetParam() == FaultMade::ForReal;
    {
        testing_support::TestMachine tm;
        auto running = std::make_unique<shell::SingleInstance>(*tm, "Hojalba");
        std::optional<testing_support::Unwritable> locked;
        if (forReal) {
            locked.emplace(tm->root());
            if (!locked->ok()) GTEST_SKIP() << locked->skipReason().toStdString();
        } else {
            // The folder refuses the new file of the word processor's mark.
            tm->service<machine::Disk>().injectFault(
                {.pathEnd = shell::SingleInstance::markPath(*tm, "Textalba"), .error = EACCES});
        }
        shell::SingleInstance second(*tm, "Hojalba");
        EXPECT_TRUE(second.alreadyRunning());
        EXPECT_EQ(second.error(), 0);
        running.reset();  // for real its mark cannot go: the folder cannot be written
        shell::SingleInstance third(*tm, "Hojalba");
        EXPECT_FALSE(third.alreadyRunning()) << "a mark nobody holds";
        EXPECT_EQ(third.error(), 0);
        shell::SingleInstance word(*tm, "Textalba");
        EXPECT_FALSE(word.alreadyRunning());
        EXPECT_TRUE(word.error() == EPERM || word.error() == EACCES) << word.error();
        core::ProgramState st(*tm, core::Flavour::wordProcessor());
        word.tell(st);
        EXPECT_EQ(st.RunningMarkError, word.error());
        EXPECT_FALSE(st.PrevInstance);
    }
    QTemporaryDir dir;
    std::optional<testing_support::SmallDisk> disk;
    QString root = dir.path() + QStringLiteral("/machine");
    if (forReal) {
        disk.emplace(root, 256 * 1024);
        if (!disk->ok()) GTEST_SKIP() << disk->skipReason().toStdString();
    }
    machine::Machine m(root);
    {
        // A mark left by a copy that was killed, which would fit again.
        QFile leftOver(shell::SingleInstance::markPath(m, "Textalba"));
        ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
        leftOver.write("4242\n");
    }
    if (forReal) ASSERT_TRUE(disk->fill());
    else m.service<machine::Disk>().injectFault({.pathEnd = QString(), .error = ENOSPC});
    for (const char* program : {"Hojalba", "Textalba"}) {
        shell::SingleInstance full(m, program);
        EXPECT_FALSE(full.alreadyRunning()) << program;
        EXPECT_EQ(full.error(), ENOSPC) << program;
        EXPECT_FALSE(QFileInfo::exists(shell::SingleInstance::markPath(m, program))) << program << ": nothing is left";
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, SingleInstanceFaultTest, ::testing::Values(FaultMade::ForReal, FaultMade::Injected),
                         [](const ::testing::TestParamInfo<FaultMade>& info) {
                             return info.param == FaultMade::ForReal ? "ForReal" : "Injected";
                         });

// Runs in a process of its own: from the moment its input says "go", starts
// the program named in VERANDEL_PROGRAM on the machine at VERANDEL_MACHINE
// VERANDEL_STARTS times, each start ended as the program ends (its lock gone
// with it, its mark's file left behind for the next start to take over);
// then says how many starts were refused as a second copy, how many could
// not write their mark and how many saw the other program running.
VERANDEL_FRESH_CASE(startTheProgramAgainAndAgain) {
    machine::Machine m(qEnvironmentVariable("VERANDEL_MACHINE"));
    const QString program = qEnvironmentVariable("VERANDEL_PROGRAM");
    const QByteArray mark = QFile::encodeName(shell::SingleInstance::markPath(m, program));
    const int starts = qEnvironmentVariableIntValue("VERANDEL_STARTS");
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    int refused = 0, notWritten = 0, sawTheOther = 0;
    for (int i = 0; i < starts; ++i) {
        {
            const shell::SingleInstance start(m, program);
            if (start.alreadyRunning()) ++refused;
            else if (start.error() != 0) ++notWritten;
            else if (!start.otherProgram().isEmpty()) ++sawTheOther;
        }
        // A program's end leaves its mark's file (it ends at once, nothing
        // torn down); this start's object took it away.
        const int fd = ::open(mark.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return 1;
        ::close(fd);
    }
    std::printf("%d %d %d\n", refused, notWritten, sawTheOther);
    return 0;
}

// The two programs started against each other, each in a process of its
// own, over and over: a start that looks whether the other program runs
// never keeps that program from taking its own mark, so neither is ever
// told that it is running already ("Esta aplicación ya está en uso").
TEST(SingleInstanceTest, TwoProgramsStartingAgainstEachOtherAreNeverTakenForASecondCopy) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    constexpr int kStarts = 5000;
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const char* program : {"Hojalba", "Textalba"}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VERANDEL_MACHINE"), root.path());
        environment.insert(QStringLiteral("VERANDEL_PROGRAM"), QString::fromLatin1(program));
        environment.insert(QStringLiteral("VERANDEL_STARTS"), QString::number(kStarts));
        p->setProcessEnvironment(environment);
        testsupport::startFreshCase(*p, "startTheProgramAgainAndAgain");
        ASSERT_TRUE(p->waitForStarted(10000)) << program;
        programs.push_back(std::move(p));
    }
    for (auto& p : programs) p->write("go\n");
    for (auto& p : programs) ASSERT_TRUE(p->waitForBytesWritten(10000));
    int sightings = 0;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        QProcess& p = *programs[i];
        ASSERT_TRUE(p.waitForFinished(120000)) << i;
        ASSERT_EQ(p.exitCode(), 0) << i << ": " << p.readAllStandardError().toStdString();
        const QList<QByteArray> counts = p.readAllStandardOutput().trimmed().split(' ');
        ASSERT_EQ(counts.size(), 3) << i;
        EXPECT_EQ(counts[0].toInt(), 0) << i << ": starts refused as a second copy, of " << kStarts;
        EXPECT_EQ(counts[1].toInt(), 0) << i << ": starts that could not write their mark";
        sightings += counts[2].toInt();
    }
    // They did start against each other.
    EXPECT_GT(sightings, 0) << "neither program ever saw the other running";
}

TEST(PrepareMachineTest, MakesTheProgramsComponentsKnown) {
    testing_support::TestMachine tm;
    shell::prepareMachine(*tm);
    EXPECT_TRUE(tm->classes().isRegistered("Scripting.FileSystemObject"));
    EXPECT_NO_THROW(tm->getObject("winmgmts:"));
}

}  // namespace
