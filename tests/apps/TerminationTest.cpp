// The spreadsheet program as a process of its own, on a temporary machine,
// ended by the task manager (SIGTERM) on the candidate screen, in the item
// engine and on the results screen: every window hears the reason, and the
// program leaves the machine as the task manager's end requires.
#include "apps/ProgramWiring.h"
#include "platform/desktop/Desktop.h"
#include "platform/machine/Machine.h"
#include "platform/registry/Registry.h"
#include "runtime/Strings.h"
#include "shell/OfficeInstallation.h"
#include "shell/StartUpForms.h"

#include <QApplication>
#include <QFileInfo>

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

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

class TerminationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        machine::Machine m(root());
        ASSERT_TRUE(shell::installOffice2010(m));
    }

    QString root() const { return dir.path() + QStringLiteral("/machine"); }

    // Starts the harness up to `stage`, then ends it as the task manager
    // does (or kills it, with `kill`: a crash, nothing of its own runs).
    // Returns false when it did not get there or did not end as asked.
    ::testing::AssertionResult terminateAt(const QString& stage, bool kill = false) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VERANDEL_MACHINE_ROOT"), root());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VERANDEL_SCRIPTED_PROGRAM), {stage});
        if (!p.waitForStarted(30000)) return ::testing::AssertionFailure() << "the harness did not start";
        QByteArray out;
        while (!out.contains('\n')) {
            if (!p.waitForReadyRead(180000)) {
                p.kill();
                p.waitForFinished();
                return ::testing::AssertionFailure() << "never ready at " << stage.toStdString() << ":\n"
                                                     << p.readAllStandardError().toStdString();
            }
            out += p.readAllStandardOutput();
        }
        const QList<QByteArray> words = out.trimmed().split(' ');
        if (words.value(0) != "READY") return ::testing::AssertionFailure() << "unexpected output " << out.toStdString();
        idExamen = QString::fromLatin1(words.value(1));
        errorsBefore = p.readAllStandardError();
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

    machine::Machine m(root());
    m.setSleep([](int) {});
    m.setDoEvents([] {});
    QStringList boxes;
    m.setMsgBox([&boxes](const QString& prompt, int, const QString&) {
        boxes << prompt;
        return int(machine::kYes);
    });
    desktop::of(m).includeSystemProcesses(false);
    auto program = apps::startProgram(*static_cast<QApplication*>(QCoreApplication::instance()), m,
                                      core::Flavour::spreadsheet(), [](core::ProgramState& s) {
                                          s.endProgram = [] { throw core::ProgramEnded(); };
                                      });
    after = std::make_unique<machine::Machine>(root());
    after->setProgramFolder(kProgramFolder);
    // Restored before the first window did anything.
    expectStandardRegistryValues();
    EXPECT_FALSE(QFileInfo::exists(after->root() + QStringLiteral("/examen-en-curso.lock")));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // The start-up step empties the log; the killed test's log is kept.
    program->screens->find<shell::frmInicio>()->TmrLoad_Timer();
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
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
