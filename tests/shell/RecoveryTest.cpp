// A start after a test that did not end: the signs of it (the mark of a test
// in progress left by a program that is gone, the Office policy key, the
// exam database left over) make the start restore the machine before
// anything else and keep the interrupted test's log; a test that runs now is
// left alone.
#include "StartUpFixture.h"

#include "environment/ExamMark.h"
#include "environment/Policies.h"
#include "environment/RegistryChanges.h"
#include "platform/machine/Disk.h"
#include "platform/registry/Registry.h"
#include "shell/Program.h"
#include "shell/Recovery.h"
#include "shell/Screens.h"
#include "shell/StartUpForms.h"
#include "support/FileSystemFaults.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

using namespace registry;

namespace {

const QString kPolicies = QStringLiteral("Software\\Policies\\Microsoft\\Office");
const QString kSecurity = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Excel\\Security");
const QString kFolders = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders");

class RecoveryTest : public testing_support::StateTest {
public:
    QString root() { return tm->root(); }
    QString programFolder() { return tm->programFolder(); }

protected:
    Registry& reg() { return tm->service<Registry>(); }
    bool policyKeyExists() { return reg().keyExists(HKEY_CURRENT_USER, kPolicies); }

    // A program on the same machine ran a test this far and was killed: the
    // exam's changes and the policy set are in the registry, its log holds
    // its entries, and (with `leaveMark`) its mark stays, held by nobody.
    void interruptedTest(bool leaveMark) {
        {
            machine::Machine crashed(tm->root());
            crashed.setProgramFolder(tm->programFolder());
            core::ProgramState other(crashed, core::Flavour::spreadsheet());
            other.RutaMisDocumentos = s.RutaMisDocumentos;
            other.closeCurtain = [] {};
            environment::CambiaLlaves(other);
            environment::MSOPolicies(other);
            core::ManejaError(other, 10100, QStringLiteral("Inicio de la aplicación"), QStringLiteral("FrmInicio"),
                              QStringLiteral("TmrLoad_Timer"), 64, 0, false);
        }  // its end, as far as this process can show one; the mark goes with it
        if (leaveMark) leaveStaleMark(*tm);
        // What the killed program left is what the machine's registry holds.
        tm->service<Registry>();
    }
    // A mark whose program no longer runs: a mark as a program writes it,
    // with the process id of a process that has ended.
    static void leaveStaleMark(machine::Machine& m) {
        QProcess gone;
        gone.start(QStringLiteral("true"));
        ASSERT_TRUE(gone.waitForStarted(10000));
        const qint64 pid = gone.processId();
        ASSERT_TRUE(gone.waitForFinished(10000));
        const QString path = environment::ExamMark::path(m);
        QByteArray content;
        {
            QLockFile lock(path);
            ASSERT_TRUE(lock.tryLock(0));
            QFile held(path);
            ASSERT_TRUE(held.open(QIODevice::ReadOnly));
            content = held.readAll();
            held.close();
            lock.unlock();
        }
        content = QByteArray::number(pid) + content.mid(content.indexOf('\n'));
        QFile mark(path);
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
        mark.write(content);
    }
};

// A program started on the machine's root as its entry point starts it:
// its single-copy mark, then the launch (recovery first), up to the splash.
// Its boxes are answered OK and kept.
// `faults` are injected into its machine's disk before it starts.
struct StartedProgram {
    StartedProgram(RecoveryTest& t, const core::Flavour& flavour, const std::vector<machine::DiskFault>& faults = {})
        : machine(t.root()), instance(withFaults(machine, faults), flavour.exeName), state(machine, flavour) {
        machine.setProgramFolder(t.programFolder());
        shell::prepareMachine(machine);
        machine.setMsgBox([this](const QString& prompt, int, const QString&) {
            boxes << prompt;
            return 1;
        });
        state.endProgram = [] { throw core::ProgramEnded(); };
        instance.tell(state);
        screens = shell::launch(*static_cast<QApplication*>(QCoreApplication::instance()), state);
    }
    ~StartedProgram() {
        screens.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static machine::Machine& withFaults(machine::Machine& m, const std::vector<machine::DiskFault>& faults) {
        for (const machine::DiskFault& f : faults) m.service<machine::Disk>().injectFault(f);
        return m;
    }
    machine::Machine machine;
    shell::SingleInstance instance;
    core::ProgramState state;
    std::unique_ptr<shell::Screens> screens;
    QStringList boxes;
};

// How a file or folder that cannot be written is made: for real (the
// immutable flag, which needs root and a file system that has it), or by
// the disk layer's fault injection, which runs everywhere.
enum class FaultMade { ForReal, Injected };

std::string unwritableName(const ::testing::TestParamInfo<FaultMade>& info) {
    return info.param == FaultMade::ForReal ? "ForReal" : "Injected";
}

class RecoveryUnwritableTest : public RecoveryTest, public ::testing::WithParamInterface<FaultMade> {};

// Tests killed one after another so quickly that their logs end in the same
// second: each start keeps the interrupted log under a name of its own, the
// second and later with a copy number, and no kept log is written over.
TEST_F(RecoveryTest, LogsOfTestsKilledInTheSameSecondAreEachKeptWhole) {
    const QDateTime lastEntry(QDate(2026, 12, 14), QTime(9, 30, 15));
    const QString base = tm->programFolder() + QStringLiteral("\\Bitacora de Hojalba (interrumpida 2026-12-14 09.30.15");
    const struct {
        const char* entry;  // what the killed test wrote last
        const char* kept;   // after the base name
    } kills[] = {
        {"Primera prueba", ").TXT"},
        {"Segunda prueba", ") (Copia 1).TXT"},
        {"Tercera prueba", ") (Copia 2).TXT"},
        {"Cuarta prueba", ") (Copia 3).TXT"},
    };
    std::vector<std::pair<QString, QByteArray>> keptBefore;
    for (const auto& kill : kills) {
        interruptedTest(true);
        core::ManejaError(s, 10200, QString::fromUtf8(kill.entry), QStringLiteral("FrmMotordeReactivos"),
                          QStringLiteral("Form_Unload"), 64, 0, false);
        QFile log(tm->realPath(core::logPath(s)));
        ASSERT_TRUE(log.open(QIODevice::ReadWrite));
        ASSERT_TRUE(log.setFileTime(lastEntry, QFileDevice::FileModificationTime));
        log.close();

        machine::Machine next(tm->root());
        next.setProgramFolder(tm->programFolder());
        core::ProgramState st(next, core::Flavour::spreadsheet());
        st.closeCurtain = [] {};
        const shell::InterruptedTest found = shell::RecoverInterruptedTest(st);
        ASSERT_TRUE(found.restored());
        EXPECT_EQ(found.logNotKept, 0);
        EXPECT_EQ(found.keptLog, base + QString::fromUtf8(kill.kept));
        EXPECT_TRUE(vb::fromAnsi(tm.readFile(found.keptLog)).contains(QString::fromUtf8(kill.entry))) << kill.entry;
        // Every log kept before is still there as it was.
        for (const auto& [path, content] : keptBefore) EXPECT_EQ(tm.readFile(path), content) << path.toStdString();
        keptBefore.emplace_back(found.keptLog, tm.readFile(found.keptLog));
    }
}

// A name is taken whatever the case of its letters, as Windows compares
// file names.
TEST_F(RecoveryTest, AKeptLogsNameIsTakenWhateverItsCase) {
    interruptedTest(true);
    const QDateTime lastEntry(QDate(2026, 12, 14), QTime(9, 30, 15));
    QFile log(tm->realPath(core::logPath(s)));
    ASSERT_TRUE(log.open(QIODevice::ReadWrite));
    ASSERT_TRUE(log.setFileTime(lastEntry, QFileDevice::FileModificationTime));
    log.close();
    const QString earlier = tm->programFolder() + QStringLiteral("\\BITACORA DE HOJALBA (INTERRUMPIDA 2026-12-14 09.30.15).txt");
    tm.writeFile(earlier, QByteArray("otra prueba"));
    machine::Machine next(tm->root());
    next.setProgramFolder(tm->programFolder());
    core::ProgramState st(next, core::Flavour::spreadsheet());
    st.closeCurtain = [] {};
    const shell::InterruptedTest found = shell::RecoverInterruptedTest(st);
    EXPECT_EQ(found.keptLog,
              tm->programFolder() + QStringLiteral("\\Bitacora de Hojalba (interrumpida 2026-12-14 09.30.15) (Copia 1).TXT"));
    EXPECT_EQ(tm.readFile(earlier), QByteArray("otra prueba"));
}

TEST_F(RecoveryTest, AMarkLeftByAKilledTestRestoresTheMachineAndKeepsItsLog) {
    interruptedTest(true);
    // Reloaded as the next program finds it.
    machine::Machine next(tm->root());
    next.setProgramFolder(tm->programFolder());
    next.setMsgBox([](const QString& p, int, const QString&) {
        ADD_FAILURE() << "box: " << p.toStdString();
        return 1;
    });
    core::ProgramState st(next, core::Flavour::spreadsheet());
    st.closeCurtain = [] {};
    EXPECT_TRUE(next.service<Registry>().keyExists(HKEY_CURRENT_USER, kPolicies));
    EXPECT_EQ(next.service<Registry>().dword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings"), 1u);

    const shell::InterruptedTest found = shell::RecoverInterruptedTest(st);
    ASSERT_TRUE(found.restored());
    EXPECT_EQ(found.signs, (QStringList{"marca de prueba en curso", "políticas de Office"}));
    Registry& r = next.service<Registry>();
    EXPECT_EQ(r.dword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings"), 2u);
    EXPECT_EQ(r.dword(HKEY_CURRENT_USER, kSecurity, "AccessVBOM"), 0u);
    EXPECT_EQ(r.text(HKEY_CURRENT_USER, kFolders, "Personal"), QStringLiteral("%USERPROFILE%\\Documents"));
    EXPECT_FALSE(r.keyExists(HKEY_CURRENT_USER, kPolicies));
    EXPECT_FALSE(QFileInfo::exists(environment::ExamMark::path(next)));
    EXPECT_FALSE(next.service<environment::ExamMark>().isSet());
    // The interrupted test's log, kept beside the one the start empties.
    ASSERT_FALSE(found.keptLog.isEmpty());
    EXPECT_TRUE(found.keptLog.startsWith(tm->programFolder() + QStringLiteral("\\Bitacora de Hojalba (interrumpida ")))
        << found.keptLog.toStdString();
    EXPECT_TRUE(vb::fromAnsi(tm.readFile(found.keptLog))
                    .contains(QStringLiteral("; 10100; Inicio de la aplicación; FrmInicio; TmrLoad_Timer; 64; 0")));
    EXPECT_TRUE(found.report().startsWith(QStringLiteral(
        "Se encontraron señales de una prueba que no terminó (marca de prueba en curso, políticas de Office): se "
        "restablecieron los valores estándar del registro de Windows")))
        << found.report().toStdString();
    EXPECT_TRUE(found.report().endsWith(QStringLiteral(" La bitácora de esa prueba quedó en ") + found.keptLog +
                                        QLatin1Char('.')));
    EXPECT_TRUE(tm.boxes().empty());
    // The store holds the restore: a third program finds nothing to do.
    machine::Machine third(tm->root());
    third.setProgramFolder(tm->programFolder());
    core::ProgramState st3(third, core::Flavour::spreadsheet());
    EXPECT_FALSE(shell::RecoverInterruptedTest(st3).restored());
}

TEST_F(RecoveryTest, EachSignAloneIsEnough) {
    struct Case {
        const char* sign;
        std::function<void(testing_support::TestMachine&)> leave;
    };
    const std::vector<Case> cases = {
        {"marca de prueba en curso", [](testing_support::TestMachine& m) { leaveStaleMark(*m); }},
        {"políticas de Office",
         [](testing_support::TestMachine& m) {
             m->service<Registry>().setDword(HKEY_CURRENT_USER, kPolicies + "\\14.0\\Excel", "x", 1);
         }},
        {"base de datos del examen",
         [](testing_support::TestMachine& m) { m.writeFile(m->programFolder() + QStringLiteral("\\MSODBExcel.mdb"), "x"); }},
    };
    for (const Case& c : cases) {
        testing_support::TestMachine m;
        core::ProgramState st(*m, core::Flavour::spreadsheet());
        st.closeCurtain = [] {};
        Registry& r = m->service<Registry>();
        r.setDword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings", 1);
        c.leave(m);
        const shell::InterruptedTest found = shell::RecoverInterruptedTest(st);
        EXPECT_EQ(found.signs, QStringList{QString::fromUtf8(c.sign)});
        EXPECT_EQ(r.dword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings"), 2u) << c.sign;
        EXPECT_EQ(r.text(HKEY_CURRENT_USER, kFolders, "Personal"), QStringLiteral("%USERPROFILE%\\Documents")) << c.sign;
        EXPECT_FALSE(r.keyExists(HKEY_CURRENT_USER, kPolicies)) << c.sign;
        EXPECT_FALSE(QFileInfo::exists(environment::ExamMark::path(*m))) << c.sign;
        EXPECT_TRUE(m.boxes().empty()) << c.sign;
    }
}

// A test that runs now (its program holds the mark) is left alone, whatever
// else the machine shows; a machine without signs is not touched.
TEST_F(RecoveryTest, ATestRunningNowAndACleanMachineAreLeftAlone) {
    machine::Machine running(tm->root());
    running.setProgramFolder(tm->programFolder());
    core::ProgramState other(running, core::Flavour::wordProcessor());
    other.RutaMisDocumentos = s.RutaMisDocumentos;
    other.closeCurtain = [] {};
    environment::CambiaLlaves(other);
    environment::MSOPolicies(other);
    {
        machine::Machine next(tm->root());
        next.setProgramFolder(tm->programFolder());
        core::ProgramState st(next, core::Flavour::spreadsheet());
        EXPECT_FALSE(shell::RecoverInterruptedTest(st).restored());
        EXPECT_TRUE(next.service<Registry>().keyExists(HKEY_CURRENT_USER, kPolicies));
    }
    EXPECT_TRUE(running.service<environment::ExamMark>().isSet());
    EXPECT_TRUE(QFileInfo::exists(environment::ExamMark::path(*tm)));

    testing_support::TestMachine clean;
    core::ProgramState st(*clean, core::Flavour::spreadsheet());
    Registry& r = clean->service<Registry>();
    r.setJournalling(true);
    EXPECT_FALSE(shell::RecoverInterruptedTest(st).restored());
    EXPECT_TRUE(r.journal().empty() || std::none_of(r.journal().begin(), r.journal().end(), [](const JournalEntry& e) {
                    return e.op == Op::SetValue || e.op == Op::DeleteKey;
                }));
    EXPECT_TRUE(clean->listFiles(clean->programFolder()).isEmpty());
}

// The interrupted test was the other program's: its application's values
// are written back too.
TEST_F(RecoveryTest, TheOtherProgramsApplicationValuesAreWrittenBack) {
    {
        machine::Machine crashed(tm->root());
        core::ProgramState other(crashed, core::Flavour::wordProcessor());
        other.RutaMisDocumentos = s.RutaMisDocumentos;
        other.closeCurtain = [] {};
        environment::CambiaLlaves(other);
        environment::MSOPolicies(other);
    }
    const QString word = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Word\\Security");
    ASSERT_EQ(reg().dword(HKEY_CURRENT_USER, word, "VBAWarnings"), 1u);
    EXPECT_TRUE(shell::RecoverInterruptedTest(s).restored());
    EXPECT_EQ(reg().dword(HKEY_CURRENT_USER, word, "VBAWarnings"), 2u);
    EXPECT_EQ(reg().dword(HKEY_CURRENT_USER, word, "AccessVBOM"), 0u);
    EXPECT_EQ(reg().dword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings"), 2u);
    EXPECT_FALSE(policyKeyExists());
}

// The launch restores before the first window, and the start-up step says
// so in the new log right after the start's own entry; a copy refused
// because another runs restores nothing.
TEST_F(RecoveryTest, TheLaunchRestoresFirstAndTheNewLogSaysSo) {
    interruptedTest(true);
    for (bool prevInstance : {true, false}) {
        machine::Machine next(tm->root());
        next.setProgramFolder(tm->programFolder());
        shell::prepareMachine(next);
        core::ProgramState st(next, core::Flavour::spreadsheet());
        st.endProgram = [] { throw core::ProgramEnded(); };
        st.PrevInstance = prevInstance;
        next.setMsgBox([](const QString&, int, const QString&) { return 1; });
        auto screens = shell::launch(*static_cast<QApplication*>(QCoreApplication::instance()), st);
        Registry& r = next.service<Registry>();
        EXPECT_EQ(r.keyExists(HKEY_CURRENT_USER, kPolicies), prevInstance);
        EXPECT_EQ(st.PruebaInterrumpida.isEmpty(), prevInstance);
        if (!prevInstance) {
            screens->find<shell::frmInicio>()->TmrLoad_Timer();
            QFile log(next.realPath(core::logPath(st)));
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            const QStringList lines = vb::fromAnsi(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            ASSERT_GE(lines.size(), 2);
            EXPECT_TRUE(lines[0].contains(QStringLiteral("; 10100; Inicio de la aplicación; ")));
            EXPECT_TRUE(lines[1].contains(QStringLiteral("; 10105; Se encontraron señales de una prueba que no terminó "
                                                         "(marca de prueba en curso, políticas de Office)")))
                << lines[1].toStdString();
            EXPECT_TRUE(lines[1].endsWith(QStringLiteral("; FrmInicio; TmrLoad_Timer; 64; 0")));
        }
        screens.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A start on the machine while the other program runs its test leaves that
// test alone: nothing is restored, whatever signs the machine shows, and
// the start is refused with a box that names the other program.
TEST_F(RecoveryTest, TheOtherProgramsTestRunningIsLeftAloneAndRefusesTheStart) {
    machine::Machine running(tm->root());
    running.setProgramFolder(QStringLiteral("C:\\Verandel\\Textalba"));
    shell::SingleInstance word(running, QStringLiteral("Textalba"));
    core::ProgramState other(running, core::Flavour::wordProcessor());
    other.RutaMisDocumentos = s.RutaMisDocumentos;
    other.closeCurtain = [] {};
    environment::CambiaLlaves(other);
    environment::MSOPolicies(other);
    const QString wordSecurity = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Word\\Security");

    StartedProgram next(*this, core::Flavour::spreadsheet());
    EXPECT_EQ(next.state.OtherProgramRunning, QStringLiteral("Textalba"));
    EXPECT_TRUE(next.state.PruebaInterrumpida.isEmpty());
    Registry& r = next.machine.service<Registry>();
    EXPECT_TRUE(r.keyExists(HKEY_CURRENT_USER, kPolicies));
    EXPECT_EQ(r.dword(HKEY_CURRENT_USER, wordSecurity, "VBAWarnings"), 1u);
    EXPECT_THROW(next.screens->find<shell::frmInicio>()->TmrLoad_Timer(), core::ProgramEnded);
    ASSERT_EQ(next.boxes.size(), 1);
    EXPECT_TRUE(next.boxes[0].startsWith(QStringLiteral("10107 Textalba se está ejecutando en este equipo")))
        << next.boxes[0].toStdString();
    EXPECT_TRUE(r.keyExists(HKEY_CURRENT_USER, kPolicies));
    EXPECT_TRUE(running.service<environment::ExamMark>().isSet());
}

// A mark held by nobody is a sign even where it cannot be taken over (it
// and the machine's folder cannot be written): the machine is restored, and
// the mark stays for lack of a way to remove it.
TEST_P(RecoveryUnwritableTest, AMarkThatCannotBeTakenOverIsStillASign) {
    reg().setDword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings", 1);
    leaveStaleMark(*tm);
    std::optional<testing_support::Unwritable> lockedMark, lockedFolder;
    if (GetParam() == FaultMade::ForReal) {
        lockedMark.emplace(environment::ExamMark::path(*tm));
        lockedFolder.emplace(tm->root());
        if (!lockedMark->ok()) GTEST_SKIP() << lockedMark->skipReason().toStdString();
        if (!lockedFolder->ok()) GTEST_SKIP() << lockedFolder->skipReason().toStdString();
    } else {
        tm->service<machine::Disk>().injectFault({.pathEnd = environment::ExamMark::path(*tm), .error = EACCES});
    }
    const shell::InterruptedTest found = shell::RecoverInterruptedTest(s);
    EXPECT_EQ(found.signs, QStringList{QStringLiteral("marca de prueba en curso")});
    EXPECT_EQ(reg().dword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings"), 2u);
    EXPECT_FALSE(tm->service<environment::ExamMark>().isSet());
    EXPECT_TRUE(QFileInfo::exists(environment::ExamMark::path(*tm)));
}

// The interrupted test's log that cannot be kept aside (the disk is full, to
// the byte: part of the copy reaches it) is not lost: the report says so,
// and the start-up step leaves the log in place, the new entries after it.
TEST_F(RecoveryTest, ALogThatCannotBeKeptAsideStaysInTheEventLog) {
    interruptedTest(true);
    const QByteArray killedLog = tm.readFile(core::logPath(s));
    ASSERT_FALSE(killedLog.isEmpty());
    StartedProgram next(*this, core::Flavour::spreadsheet(),
                        {{.pathEnd = QStringLiteral(").TXT"), .error = ENOSPC, .bytesBeforeFailure = 10}});
    EXPECT_TRUE(next.state.PruebaInterrumpida.endsWith(
        QStringLiteral(" La bitácora de esa prueba no se pudo guardar aparte (el disco está lleno): se conserva al principio "
                       "de la bitácora.")))
        << next.state.PruebaInterrumpida.toStdString();
    EXPECT_FALSE(next.state.PruebaInterrumpida.contains(QStringLiteral("quedó en")));
    EXPECT_TRUE(next.machine.listFiles(tm->programFolder(), QStringLiteral("*interrumpida*")).isEmpty())
        << "nothing half-written is left";
    next.screens->find<shell::frmInicio>()->TmrLoad_Timer();
    const QByteArray log = tm.readFile(core::logPath(s));
    EXPECT_TRUE(log.startsWith(killedLog)) << "the interrupted test's entries stay first";
    const QString added = vb::fromAnsi(log.mid(killedLog.size()));
    EXPECT_TRUE(added.contains(QStringLiteral("; 10100; Inicio de la aplicación; FrmInicio; TmrLoad_Timer; 64; 0\r\n")));
    EXPECT_TRUE(added.contains(QStringLiteral("; 10105; Se encontraron señales de una prueba que no terminó")));
    EXPECT_TRUE(next.boxes.isEmpty()) << next.boxes.join('\n').toStdString();
}

// Whatever signs the machine shows, a start refused because the other
// program runs restores nothing, before that program's test began as well.
TEST_F(RecoveryTest, AStartRefusedBecauseTheOtherProgramRunsRestoresNothing) {
    machine::Machine running(tm->root());
    shell::SingleInstance word(running, QStringLiteral("Textalba"));
    tm.writeFile(tm->programFolder() + QStringLiteral("\\MSODBExcel.mdb"), "x");
    reg().setDword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings", 1);
    StartedProgram next(*this, core::Flavour::spreadsheet());
    EXPECT_EQ(next.state.OtherProgramRunning, QStringLiteral("Textalba"));
    EXPECT_TRUE(next.state.PruebaInterrumpida.isEmpty());
    EXPECT_EQ(next.machine.service<Registry>().dword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings"), 1u);
}

// Where the machine's folder cannot be written, a start cannot write its
// mark: a test left by a killed program is still undone first (its mark is
// held by nobody), then the start says why it cannot go on.
TEST_P(RecoveryUnwritableTest, AMarkNobodyHoldsIsUndoneWhereTheMachinesFolderCannotBeWritten) {
    interruptedTest(true);
    std::optional<testing_support::Unwritable> locked;
    std::vector<machine::DiskFault> faults;
    if (GetParam() == FaultMade::ForReal) {
        locked.emplace(tm->root());
        if (!locked->ok()) GTEST_SKIP() << locked->skipReason().toStdString();
    } else {
        // The folder refuses the new file this start makes in it, its mark.
        faults.push_back({.pathEnd = shell::SingleInstance::markPath(*tm, QStringLiteral("Hojalba")), .error = EACCES});
    }
    StartedProgram next(*this, core::Flavour::spreadsheet(), faults);
    EXPECT_NE(next.state.RunningMarkError, 0);
    EXPECT_TRUE(next.state.OtherProgramRunning.isEmpty());
    EXPECT_TRUE(next.state.PruebaInterrumpida.startsWith(
        QStringLiteral("Se encontraron señales de una prueba que no terminó (marca de prueba en curso, políticas de Office)")))
        << next.state.PruebaInterrumpida.toStdString();
    Registry& r = next.machine.service<Registry>();
    EXPECT_FALSE(r.keyExists(HKEY_CURRENT_USER, kPolicies));
    EXPECT_EQ(r.dword(HKEY_CURRENT_USER, kSecurity, "VBAWarnings"), 2u);
    EXPECT_THROW(next.screens->find<shell::frmInicio>()->TmrLoad_Timer(), core::ProgramEnded);
    ASSERT_EQ(next.boxes.size(), 1) << next.boxes.join('\n').toStdString();
    EXPECT_TRUE(next.boxes[0].startsWith(QStringLiteral("10108 No se puede iniciar la prueba porque no se pudo "
                                                        "escribir en la carpeta ") + tm->root() + QStringLiteral(": ")))
        << next.boxes[0].toStdString();
    EXPECT_FALSE(next.boxes[0].contains(QStringLiteral("ya está en uso")));
}

INSTANTIATE_TEST_SUITE_P(BothWays, RecoveryUnwritableTest, ::testing::Values(FaultMade::ForReal, FaultMade::Injected),
                         unwritableName);

}  // namespace
