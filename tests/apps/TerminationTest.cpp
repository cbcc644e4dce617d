// The spreadsheet program as a process of its own, on a temporary machine,
// ended by the task manager (SIGTERM) on the candidate screen, in the item
// engine and on the results screen: every window hears the reason, and the
// program leaves the machine as the task manager's end requires. Killed in
// its test, it leaves the machine to the next start to restore; running its
// test, it keeps the word processor's program from starting one. A machine
// folder that cannot be written, or a full disk, is told at start as what
// it is.
#include "apps/ProgramWiring.h"
#include "platform/desktop/Desktop.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "platform/registry/Registry.h"
#include "runtime/Strings.h"
#include "shell/OfficeInstallation.h"
#include "shell/StartUpForms.h"
#include "support/FileSystemFaults.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

const QString kProgramFolder = QStringLiteral("C:\\Verandel\\Hojalba");
const QString kLog = kProgramFolder + QStringLiteral("\\Bitacora de Hojalba.TXT");
const QString kDatabase = kProgramFolder + QStringLiteral("\\MSODBExcel.accdb");
const QString kTaskManagerReason = QStringLiteral("Reactivo NO resuelto. El Administrador de tareas finalizó la aplicación.");

// One row of the results backup, read back.
struct BackupRow {
    QString idExamen;
    int idPregunta = 0;
    QString resultado;
    QString status;
};

// A program started in this process on the machine at `root`, as its entry
// point starts it, up to its splash; its boxes are answered Yes and kept,
// and its end throws core::ProgramEnded.
// `faults` are injected into its machine's disk before it starts.
struct StartedHere {
    StartedHere(const QString& root, const core::Flavour& flavour, const std::vector<machine::DiskFault>& faults = {})
        : m(root) {
        for (const machine::DiskFault& f : faults) m.service<machine::Disk>().injectFault(f);
        m.setSleep([](int) {});
        m.setDoEvents([] {});
        m.setMsgBox([this](const QString& prompt, int style, const QString&) {
            boxes << prompt;
            styledBoxes << QString::number(style) + QStringLiteral(": ") + prompt;
            return int(machine::kYes);
        });
        desktop::of(m).includeSystemProcesses(false);
        program = apps::startProgram(*static_cast<QApplication*>(QCoreApplication::instance()), m, flavour,
                                     [](core::ProgramState& s) { s.endProgram = [] { throw core::ProgramEnded(); }; });
    }
    ~StartedHere() {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The splash's start-up step.
    void startUpStep() { program->screens->find<shell::frmInicio>()->TmrLoad_Timer(); }

    machine::Machine m;
    std::unique_ptr<apps::RunningProgram> program;
    QStringList boxes;
    QStringList styledBoxes;  // as "style: text", as the harness writes them
};

class TerminationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        machine::Machine m(root());
        ASSERT_TRUE(shell::installOffice2010(m));
    }

    QString root() const { return dir.path() + QStringLiteral("/machine"); }

    // Starts the harness on the machine up to `stage`; null when it did not
    // get there (`why` says what happened).
    std::unique_ptr<QProcess> startAt(const QString& stage, std::string& why) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VERANDEL_MACHINE_ROOT"), root());
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(VERANDEL_SCRIPTED_PROGRAM), {stage});
        if (!p->waitForStarted(30000)) {
            why = "the harness did not start";
            return nullptr;
        }
        QByteArray out;
        while (!out.contains('\n')) {
            if (!p->waitForReadyRead(180000)) {
                p->kill();
                p->waitForFinished();
                why = "never ready at " + stage.toStdString() + ":\n" + p->readAllStandardError().toStdString();
                return nullptr;
            }
            out += p->readAllStandardOutput();
        }
        const QList<QByteArray> words = out.trimmed().split(' ');
        if (words.value(0) != "READY") {
            why = "unexpected output " + out.toStdString();
            return nullptr;
        }
        idExamen = QString::fromLatin1(words.value(1));
        errorsBefore = p->readAllStandardError();
        return p;
    }

    // Starts the harness up to `stage`, then ends it as the task manager
    // does (or kills it, with `kill`: a crash, nothing of its own runs).
    // Returns false when it did not get there or did not end as asked.
    ::testing::AssertionResult terminateAt(const QString& stage, bool kill = false) {
        std::string why;
        const std::unique_ptr<QProcess> started = startAt(stage, why);
        if (!started) return ::testing::AssertionFailure() << why;
        QProcess& p = *started;
        if (kill) {
            p.kill();  // SIGKILL
            if (!p.waitForFinished(60000)) return ::testing::AssertionFailure() << "still running after SIGKILL";
            if (p.exitStatus() != QProcess::CrashExit) return ::testing::AssertionFailure() << "not killed";
            after = std::make_unique<machine::Machine>(root());
            after->setProgramFolder(kProgramFolder);
            return ::testing::AssertionSuccess();
        }
        p.terminate();  // SIGTERM
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return ::testing::AssertionFailure() << "still running after SIGTERM";
        }
        errorsAfter = p.readAllStandardError();
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return ::testing::AssertionFailure() << "ended with status " << p.exitStatus() << ", code " << p.exitCode()
                                                 << ":\n" << errorsAfter.toStdString();
        after = std::make_unique<machine::Machine>(root());
        after->setProgramFolder(kProgramFolder);
        return ::testing::AssertionSuccess();
    }

    // Starts the harness as a candidate would start the program, expecting
    // the start to be refused: the program ends by itself before the
    // candidate screen. Its message boxes, in order (empty when it was not
    // refused as expected; `why` then says what happened).
    QStringList refusedStart(std::string& why) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VERANDEL_MACHINE_ROOT"), root());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VERANDEL_SCRIPTED_PROGRAM), {QStringLiteral("candidate")});
        QByteArray out;
        QDeadlineTimer deadline(180000);
        while (p.state() != QProcess::NotRunning) {
            p.waitForFinished(100);
            out += p.readAllStandardOutput();
            if (out.contains("READY") || deadline.hasExpired()) {
                p.kill();
                p.waitForFinished();
                why = out.contains("READY") ? "it started: " + out.toStdString() : std::string("still running");
                return {};
            }
        }
        out += p.readAllStandardOutput();
        if (out.contains("READY")) {
            why = "it started: " + out.toStdString();
            return {};
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            why = "it ended with code " + std::to_string(p.exitCode()) + ":\n" + p.readAllStandardError().toStdString();
            return {};
        }
        // Each box is written to the standard error as "box <style>: <text>".
        QStringList boxes;
        for (const QString& part : QString::fromUtf8(p.readAllStandardError()).split(QStringLiteral("box "))) {
            if (!part.isEmpty() && part.at(0).isDigit()) boxes << part.trimmed();
        }
        return boxes;
    }

    QByteArray readFile(const QString& windowsPath) const {
        QFile f(after->realPath(windowsPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The event log's entries, each without its time stamp.
    QStringList log() const {
        QStringList out;
        for (const QString& line : vb::fromAnsi(readFile(kLog)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            if (line.size() > 21 && line.at(4) == QLatin1Char('-')) out << line.mid(21);
        return out;
    }
    // The close lines of the log: number and window.
    QStringList closes() const {
        QStringList out;
        for (const QString& entry : log()) {
            const QStringList f = entry.split(QStringLiteral("; "));
            if (f.size() >= 6 && f[0].startsWith(QStringLiteral("102"))) out << f[0] + QLatin1Char(' ') + f[f.size() - 4];
        }
        return out;
    }

    // The results backup: each line's characters one code down, reversed.
    std::vector<BackupRow> backup() const {
        std::vector<BackupRow> rows;
        const QByteArray bytes = readFile(kProgramFolder + QStringLiteral("\\Resultados\\") + idExamen +
                                          QStringLiteral(".TXT"));
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r')) line.chop(1);
            if (line.isEmpty()) continue;
            for (char& c : line) c = char(static_cast<unsigned char>(c) - 1);
            QString text = vb::fromAnsi(line);
            std::reverse(text.begin(), text.end());
            const QStringList f = text.split(QLatin1Char(';'));
            if (f.size() < 9) continue;
            rows.push_back({f[0], f[2].toInt(), f.mid(5, f.size() - 8).join(QLatin1Char(';')), f.last()});
        }
        return rows;
    }

    std::optional<std::uint32_t> dword(const QString& key, const QString& name) const {
        return registry::readDword(*after, QStringLiteral("HKEY_CURRENT_USER\\") + key, name);
    }
    std::optional<QString> text(const QString& key, const QString& name) const {
        return registry::readText(*after, QStringLiteral("HKEY_CURRENT_USER\\") + key, name);
    }
    bool policyKeyExists() const {
        return after->service<registry::Registry>().keyExists(registry::HKEY_CURRENT_USER,
                                                               QStringLiteral("Software\\Policies\\Microsoft\\Office"));
    }
    // The exam's registry changes are undone: the standard values are back.
    void expectStandardRegistryValues() const {
        const QString app = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Excel");
        EXPECT_EQ(dword(app + QStringLiteral("\\Security"), QStringLiteral("VBAWarnings")), 2u);
        EXPECT_EQ(dword(app + QStringLiteral("\\Security"), QStringLiteral("AccessVBOM")), 0u);
        EXPECT_EQ(text(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"),
                       QStringLiteral("Personal")),
                  QStringLiteral("%USERPROFILE%\\Documents"));
        EXPECT_FALSE(policyKeyExists());
    }
    void expectNoBoxWhileEnding() const {
        EXPECT_FALSE(errorsAfter.contains("box ")) << errorsAfter.toStdString();
    }

    QTemporaryDir dir;
    std::unique_ptr<machine::Machine> after;
    QString idExamen;
    QByteArray errorsBefore;
    QByteArray errorsAfter;
};

TEST_F(TerminationTest, OnTheCandidateScreen) {
    ASSERT_TRUE(terminateAt(QStringLiteral("candidate")));
    EXPECT_EQ(closes().value(closes().size() - 1), QStringLiteral("10203 FrmUsuario"));
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("10203; El Administrador de tareas finalizó la aplicación.; "
                                                       "FrmUsuario; CierraBasedeDatos; 64; 1")))
        << log().last().toStdString();
    EXPECT_FALSE(after->fileExists(kDatabase));
    expectNoBoxWhileEnding();
}

TEST_F(TerminationTest, InTheItemEngine) {
    ASSERT_TRUE(terminateAt(QStringLiteral("engine")));
    // The engine ended the test, left it (its own unload by code), showed the
    // results screen, and then logged the task manager's close.
    const QStringList c = closes();
    ASSERT_GE(c.size(), 2);
    EXPECT_EQ(c.mid(c.size() - 2),
              (QStringList{QStringLiteral("10201 FrmMotordeReactivos"), QStringLiteral("10203 FrmMotordeReactivos")}));
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("10203; El Administrador de tareas finalizó la aplicación.; "
                                                       "FrmMotordeReactivos; CierraBasedeDatos; 64; 1")))
        << log().join('\n').toStdString();

    // The rows, as the results screen's load backed them up: the item
    // answered by Next has its grade, every other drawn item the task
    // manager's reason.
    const std::vector<BackupRow> rows = backup();
    ASSERT_FALSE(rows.empty());
    QSet<int> ended, graded;
    for (const BackupRow& r : rows) {
        EXPECT_EQ(r.idExamen, idExamen);
        EXPECT_TRUE(r.status == QLatin1String("Correcto") || r.status == QLatin1String("Incorrecto"));
        if (r.resultado == kTaskManagerReason) {
            ended << r.idPregunta;
            EXPECT_EQ(r.status, QStringLiteral("Incorrecto"));
        } else {
            graded << r.idPregunta;
        }
    }
    EXPECT_EQ(graded.size(), 1) << "the item answered by Next";
    EXPECT_GE(ended.size(), 2);
    EXPECT_FALSE(ended.intersects(graded));

    expectStandardRegistryValues();
    EXPECT_FALSE(after->fileExists(kDatabase));
    expectNoBoxWhileEnding();
}

TEST_F(TerminationTest, OnTheResultsScreen) {
    ASSERT_TRUE(terminateAt(QStringLiteral("results")));
    EXPECT_EQ(closes().value(closes().size() - 1), QStringLiteral("10203 FrmResultados"));
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("10203; El Administrador de tareas finalizó la aplicación.; "
                                                       "FrmResultados; CierraBasedeDatos; 64; 1")))
        << log().join('\n').toStdString();
    EXPECT_FALSE(after->fileExists(kDatabase));
    // What outlasts the test stays: the backup and the history line.
    EXPECT_FALSE(backup().empty());
    EXPECT_TRUE(vb::fromAnsi(readFile(kProgramFolder + QStringLiteral("\\Historial\\Historial.txt")))
                    .startsWith(idExamen + QStringLiteral("; ; 2; ")));
    expectStandardRegistryValues();
    expectNoBoxWhileEnding();
}

// The program killed in the middle of a test (nothing of its own runs) leaves
// the machine locked down; the next start of the program, before anything
// else, writes the standard values back and removes the Office policies, and
// keeps the killed test's event log beside its own.
TEST_F(TerminationTest, AKilledTestIsUndoneByTheNextStart) {
    ASSERT_TRUE(terminateAt(QStringLiteral("engine"), true));
    // Locked down: the policies, the exam's values, the mark of the test.
    EXPECT_TRUE(policyKeyExists());
    EXPECT_EQ(dword(QStringLiteral("Software\\Microsoft\\Office\\14.0\\Excel\\Security"), QStringLiteral("VBAWarnings")), 1u);
    EXPECT_TRUE(QFileInfo::exists(after->root() + QStringLiteral("/examen-en-curso.lock")));
    const QStringList killedLog = log();
    ASSERT_FALSE(killedLog.isEmpty());
    after.reset();

    StartedHere next(root(), core::Flavour::spreadsheet());
    const QStringList& boxes = next.boxes;
    after = std::make_unique<machine::Machine>(root());
    after->setProgramFolder(kProgramFolder);
    // Restored before the first window did anything.
    expectStandardRegistryValues();
    EXPECT_FALSE(QFileInfo::exists(after->root() + QStringLiteral("/examen-en-curso.lock")));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // The start-up step empties the log; the killed test's log is kept.
    next.startUpStep();
    const QStringList newLog = log();
    ASSERT_GE(newLog.size(), 2);
    EXPECT_TRUE(newLog[0].startsWith(QStringLiteral("10100; Inicio de la aplicación; ")));
    EXPECT_TRUE(newLog[1].startsWith(QStringLiteral("10105; Se encontraron señales de una prueba que no terminó (marca "
                                                    "de prueba en curso, políticas de Office, base de datos del examen)")))
        << newLog[1].toStdString();
    const QStringList kept = after->listFiles(kProgramFolder, QStringLiteral("Bitacora de Hojalba (interrumpida *).TXT"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(newLog[1].contains(kProgramFolder + QStringLiteral("\\") + kept[0])) << newLog[1].toStdString();
    const QString keptLog = vb::fromAnsi(readFile(kProgramFolder + QStringLiteral("\\") + kept[0]));
    for (const QString& entry : killedLog) EXPECT_TRUE(keptLog.contains(entry)) << entry.toStdString();
}

// A test of the spreadsheet program in progress (a process of its own) keeps
// the word processor's program from starting on the same machine: the start
// says which program runs, and undoes neither the running test's registry
// values nor its Office policies. Once that program is gone (killed: what it
// holds is left behind, held by nobody), the word processor's start undoes
// what it left and goes on.
TEST_F(TerminationTest, ATestOfOneProgramKeepsTheOtherFromStarting) {
    std::string why;
    const std::unique_ptr<QProcess> spreadsheet = startAt(QStringLiteral("engine"), why);
    ASSERT_TRUE(spreadsheet) << why;
    {
        StartedHere word(root(), core::Flavour::wordProcessor());
        EXPECT_EQ(word.program->state.OtherProgramRunning, QStringLiteral("Hojalba"));
        EXPECT_TRUE(word.program->state.PruebaInterrumpida.isEmpty()) << "nothing undone";
        EXPECT_THROW(word.startUpStep(), core::ProgramEnded);
        ASSERT_EQ(word.boxes.size(), 1);
        EXPECT_EQ(word.boxes[0], QStringLiteral("10107 Hojalba se está ejecutando en este equipo: no se pueden realizar "
                                                "dos pruebas al mismo tiempo.\r\n\r\nCierre Hojalba antes de "
                                                "continuar.\r\n\r\nFrmInicio: TmrLoad_Timer"));
    }
    after = std::make_unique<machine::Machine>(root());
    after->setProgramFolder(kProgramFolder);
    EXPECT_TRUE(policyKeyExists()) << "the running test keeps its policies";
    EXPECT_EQ(dword(QStringLiteral("Software\\Microsoft\\Office\\14.0\\Excel\\Security"), QStringLiteral("VBAWarnings")), 1u);
    after.reset();

    spreadsheet->kill();
    ASSERT_TRUE(spreadsheet->waitForFinished(60000));
    {
        StartedHere word(root(), core::Flavour::wordProcessor());
        EXPECT_TRUE(word.program->state.OtherProgramRunning.isEmpty());
        EXPECT_TRUE(word.program->state.PruebaInterrumpida.startsWith(
            QStringLiteral("Se encontraron señales de una prueba que no terminó (marca de prueba en curso, políticas de Office")))
            << word.program->state.PruebaInterrumpida.toStdString();
        word.startUpStep();
        EXPECT_TRUE(word.boxes.isEmpty()) << word.boxes.join('\n').toStdString();
        EXPECT_NE(word.program->screens->find<shell::FrmAcuerdo>(), nullptr);
    }
    after = std::make_unique<machine::Machine>(root());
    after->setProgramFolder(kProgramFolder);
    expectStandardRegistryValues();
}

// How a read-only or unwritable machine folder and a full disk are made: for
// real (a read-only mount, the immutable flag, a small file system filled to
// the byte; the program then runs as a process of its own), or by the disk
// layer's fault injection (the program started in this process), which
// runs everywhere.
enum class FaultMade { ForReal, Injected };

class TerminationFaultTest : public TerminationTest, public ::testing::WithParamInterface<FaultMade> {
protected:
    bool forReal() const { return GetParam() == FaultMade::ForReal; }
    // The boxes of a start that is refused, as "style: text": the harness
    // as a candidate starts it, or (injected) the program started here with
    // `faults` in its disk, up to its start-up step.
    QStringList refusedStartWith(const std::vector<machine::DiskFault>& faults, std::string& why) {
        if (forReal()) return refusedStart(why);
        StartedHere here(root(), core::Flavour::spreadsheet(), faults);
        try {
            here.startUpStep();
        } catch (const core::ProgramEnded&) {
            return here.styledBoxes;
        }
        why = "it started: " + here.styledBoxes.join('\n').toStdString();
        return {};
    }
};

// A machine folder that cannot be written (read-only): the start says so,
// with the folder and the reason (not that the program is in use already),
// once it has tried to undo the test that a killed program left there (the
// restore, which cannot be written either, says so in its own box). Writable
// again, the next start undoes that test and goes on.
TEST_P(TerminationFaultTest, AReadOnlyMachineFolderIsToldOnceTheKilledTestIsTakenCareOf) {
    ASSERT_TRUE(terminateAt(QStringLiteral("engine"), true));
    EXPECT_TRUE(policyKeyExists());
    after.reset();
    {
        std::optional<testing_support::ReadOnlyFolder> readOnly;
        if (forReal()) {
            readOnly.emplace(root());
            if (!readOnly->ok()) GTEST_SKIP() << readOnly->skipReason().toStdString();
        }
        std::string why;
        const QStringList boxes = refusedStartWith({{.pathEnd = QString(), .error = EROFS}}, why);
        ASSERT_GE(boxes.size(), 2) << why << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().contains(QStringLiteral("No se restablecieron en el registro de Windows los valores "
                                                          "estándar")))
            << boxes.join('\n').toStdString();
        EXPECT_EQ(boxes.last(), QStringLiteral("16: 10108 No se puede iniciar la prueba porque no se pudo escribir en la "
                                               "carpeta ") + root() +
                                    QStringLiteral(": el disco es de solo lectura.\r\n\r\nSolicite la ayuda del "
                                                   "Administrador del Centro de Certificación.\r\n\r\nFrmInicio: "
                                                   "TmrLoad_Timer"))
            << boxes.join('\n').toStdString();
        for (const QString& box : boxes) EXPECT_FALSE(box.contains(QStringLiteral("ya está en uso"))) << box.toStdString();
    }
    ASSERT_TRUE(terminateAt(QStringLiteral("candidate")));
    expectStandardRegistryValues();
}

// Where only the machine's folder itself cannot be written (its files can),
// a start whose mark is not there yet cannot make it: the same box, with the
// reason, once the killed test was undone.
TEST_P(TerminationFaultTest, AMachineFolderThatCannotBeWrittenIsToldOnceTheKilledTestIsUndone) {
    ASSERT_TRUE(terminateAt(QStringLiteral("engine"), true));
    after.reset();
    QFile::remove(root() + QStringLiteral("/Hojalba.running"));  // as a start that never ran leaves it
    {
        std::optional<testing_support::Unwritable> locked;
        if (forReal()) {
            locked.emplace(root());
            if (!locked->ok()) GTEST_SKIP() << locked->skipReason().toStdString();
        }
        std::string why;
        // Injected: the folder refuses the one new file the start makes in it.
        const QStringList boxes =
            refusedStartWith({{.pathEnd = root() + QStringLiteral("/Hojalba.running"), .error = EACCES}}, why);
        ASSERT_FALSE(boxes.isEmpty()) << why;
        EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("16: 10108 No se puede iniciar la prueba porque no se pudo "
                                                           "escribir en la carpeta ") + root() +
                                            QStringLiteral(": no hay permiso para escribir en la carpeta o el archivo.")))
            << boxes.join('\n').toStdString();
        for (const QString& box : boxes) EXPECT_FALSE(box.contains(QStringLiteral("ya está en uso"))) << box.toStdString();
    }
    after = std::make_unique<machine::Machine>(root());
    after->setProgramFolder(kProgramFolder);
    expectStandardRegistryValues();
}

// A full disk: the start says so (not that the program is in use already),
// and that its event log cannot be written; with room again, it starts.
TEST_P(TerminationFaultTest, AFullDiskIsToldAtStart) {
    std::optional<testing_support::SmallDisk> disk;
    if (forReal()) {
        disk.emplace(root(), 64 * 1024 * 1024);
        if (!disk->ok()) GTEST_SKIP() << disk->skipReason().toStdString();
        machine::Machine m(root());
        ASSERT_TRUE(shell::installOffice2010(m));
        ASSERT_TRUE(disk->fill());
    }
    std::string why;
    const QStringList boxes = refusedStartWith({{.pathEnd = QString(), .error = ENOSPC}}, why);
    ASSERT_FALSE(boxes.isEmpty()) << why;
    EXPECT_EQ(boxes.last(), QStringLiteral("16: 10108 No se puede iniciar la prueba porque no se pudo escribir en la "
                                           "carpeta ") + root() +
                                QStringLiteral(": el disco está lleno.\r\n\r\nSolicite la ayuda del Administrador del "
                                               "Centro de Certificación.\r\n\r\nFrmInicio: TmrLoad_Timer"))
        << boxes.join('\n').toStdString();
    const QString logNotWritten = QStringLiteral("64: 10109 No se pudo escribir en la bitácora del programa (") + kLog +
                                  QStringLiteral("): el disco está lleno.");
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [&](const QString& b) { return b.startsWith(logNotWritten); }), 1)
        << "told once that the log cannot be written:\n" << boxes.join('\n').toStdString();
    for (const QString& box : boxes) EXPECT_FALSE(box.contains(QStringLiteral("ya está en uso"))) << box.toStdString();
    if (disk) disk->emptyAgain();
    ASSERT_TRUE(terminateAt(QStringLiteral("candidate")));
}

INSTANTIATE_TEST_SUITE_P(BothWays, TerminationFaultTest, ::testing::Values(FaultMade::ForReal, FaultMade::Injected),
                         [](const ::testing::TestParamInfo<FaultMade>& info) {
                             return info.param == FaultMade::ForReal ? "ForReal" : "Injected";
                         });

}  // namespace
