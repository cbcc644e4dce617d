// The error reporter, the event log and the close logger.
#include "platform/desktop/Desktop.h"
#include "platform/machine/Disk.h"
#include "platform/registry/Registry.h"
#include "runtime/Strings.h"
#include "support/ExamDatabase.h"
#include "support/StateFixture.h"

#include <cerrno>
#include <functional>

namespace {

using ErrorReportingTest = testing_support::StateTest;

TEST_F(ErrorReportingTest, LogPathNamesTheExecutable) {
    EXPECT_EQ(core::logPath(s), "C:\\Verandel\\Programa\\Bitacora de Hojalba.TXT");
    core::ProgramState w(*tm, core::Flavour::wordProcessor());
    EXPECT_EQ(core::logPath(w), "C:\\Verandel\\Programa\\Bitacora de Textalba.TXT");
}

TEST_F(ErrorReportingTest, LogEntryHasSevenFieldsInWindows1252) {
    core::ManejaError(s, 10100, "Inicio de la aplicación", "FrmInicio", "TmrLoad_Timer", 64, 0, false);
    const QByteArray raw = tm.readFile(core::logPath(s));
    EXPECT_EQ(raw, QByteArray("2014-08-26 09:05:03; 10100; Inicio de la aplicaci\xF3n; FrmInicio; TmrLoad_Timer; 64; 0\r\n"));
    EXPECT_TRUE(tm.boxes().empty());
}

TEST_F(ErrorReportingTest, EntriesAppendAndKeepLineBreaksAndNegativeNumbers) {
    core::ManejaError(s, -2147217843, "uno\r\ndos", "M", "P", 64, 1, false);
    core::ManejaError(s, 5, "tres", "M", "Q", 64, 0, false);
    EXPECT_EQ(logLines(), (QStringList{"2014-08-26 09:05:03; -2147217843; uno", "dos; M; P; 64; 1",
                                       "2014-08-26 09:05:03; 5; tres; M; Q; 64; 0"}));
}

TEST_F(ErrorReportingTest, BoxShowsNumberDescriptionModuleAndProcedure) {
    core::ManejaError(s, 76, "No se encontró la ruta de acceso", "mFuncionesGlobales", "Charge", 64, 0, true);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].prompt, "76 No se encontró la ruta de acceso\r\n\r\nmFuncionesGlobales: Charge");
    EXPECT_EQ(tm.boxes()[0].style, 64);
    EXPECT_EQ(tm.boxes()[0].title, "Verandel Doverazor");
    EXPECT_EQ(ends, 0);
}

TEST_F(ErrorReportingTest, EveryReportClosesTheCurtainFirst) {
    s.closeCurtain = [this] {
        ++curtainCloses;
        EXPECT_TRUE(logLines().isEmpty()) << "the curtain goes before the log line";
    };
    core::ManejaError(s, 1, "silenciosa", "M", "P", 64, 0, false);
    s.closeCurtain = [this] { ++curtainCloses; };
    core::ManejaError(s, 2, "con caja", "M", "P", 64, 0, true);
    EXPECT_EQ(curtainCloses, 2);
}

TEST_F(ErrorReportingTest, CriticalReportEndsTheProgramAfterLogAndBox) {
    EXPECT_THROW(core::ManejaError(s, 90456, "No se encontró", "mFuncionesGlobales", "ExisteApp", 16, 1, true),
                 core::ProgramEnded);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(logLines().size(), 1);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_EQ(tm.boxes()[0].style, 16);
}

TEST_F(ErrorReportingTest, CriticalReportWithoutBoxStillEnds) {
    EXPECT_THROW(core::ManejaError(s, 6, "Desbordamiento", "FrmInicio", "Form_Load", 16, 0, false),
                 core::ProgramEnded);
    EXPECT_TRUE(tm.boxes().empty());
    EXPECT_EQ(ends, 1);
}

TEST_F(ErrorReportingTest, CriticalShutdownClosesTheDatabaseThenRemovesThePolicies) {
    ASSERT_TRUE(testing_support::openExamDatabase(s));
    const QString database = s.RutaBaseDatos;
    int removals = 0;
    bool databaseGoneFirst = false;
    s.removeOfficePolicies = [&] {
        ++removals;
        databaseGoneFirst = !tm->fileExists(database);
    };
    EXPECT_THROW(core::ManejaError(s, 90456, "No se encontró", "mFuncionesGlobales", "ExisteApp", 16, 1, false),
                 core::ProgramEnded);
    EXPECT_EQ(removals, 1);
    EXPECT_TRUE(databaseGoneFirst);
    EXPECT_EQ(ends, 1);
    // A copy refused because another one runs only ends: the database and
    // the policies are the running copy's.
    EXPECT_THROW(core::ManejaError(s, 10101, "En uso", "FrmInicio", "TmrLoad_Timer", 16, 0, false,
                                   core::CriticalEnd::EndOnly),
                 core::ProgramEnded);
    EXPECT_EQ(removals, 1);
    // Without the hook the shutdown still ends the program.
    s.removeOfficePolicies = nullptr;
    EXPECT_THROW(core::ManejaError(s, 1, "x", "M", "P", 16, 0, false), core::ProgramEnded);
    EXPECT_EQ(ends, 3);
}

TEST_F(ErrorReportingTest, WhileTheSystemEndsTheProgramAReportOnlyLogs) {
    s.systemEnding = true;
    core::ManejaError(s, 53, "No se encontró el archivo", "mFuncionesGlobales", "CierraBasedeDatos", 64, 0, true);
    EXPECT_TRUE(tm.boxes().empty());
    EXPECT_EQ(log(), QStringList{"53; No se encontró el archivo; mFuncionesGlobales; CierraBasedeDatos; 64; 0"});
    EXPECT_EQ(curtainCloses, 1);
}

TEST_F(ErrorReportingTest, UnwritableLogLosesTheEntryButNotTheBoxOrTheEnd) {
    // A folder where the log file should be: the file cannot be opened.
    tm->createFolder(core::logPath(s));
    EXPECT_THROW(core::ManejaError(s, 1, "x", "M", "P", 16, 0, true), core::ProgramEnded);
    ASSERT_EQ(tm.boxes().size(), 2u) << "the report, then that the log cannot be written";
    EXPECT_TRUE(tm.boxes()[0].prompt.startsWith(QStringLiteral("1 x")));
    EXPECT_TRUE(tm.boxes()[1].prompt.startsWith(QStringLiteral("10109 No se pudo escribir en la bitácora del programa")));
}

// A log that cannot be written (a full disk, to the byte: part of the entry
// reaches it; no permission; a folder in its place) loses its entries; the
// candidate is told so once, after the report's own box, with the file and
// the reason, and the program goes on. Once the disk takes writes, the
// entries are written again.
TEST_F(ErrorReportingTest, ALogThatCannotBeWrittenIsToldOnceAndTheProgramGoesOn) {
    struct Case {
        const char* what;
        std::function<void(testing_support::TestMachine&, const QString& log)> refuse;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"a full disk",
         [](testing_support::TestMachine& m, const QString& log) {
             m->service<machine::Disk>().injectFault({.pathEnd = m->realPath(log), .error = ENOSPC, .bytesBeforeFailure = 7});
         },
         QStringLiteral("el disco está lleno")},
        {"no permission",
         [](testing_support::TestMachine& m, const QString& log) {
             m->service<machine::Disk>().injectFault({.pathEnd = m->realPath(log), .error = EACCES});
         },
         QStringLiteral("no hay permiso para escribir en la carpeta o el archivo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestMachine m;
        core::ProgramState st(*m, core::Flavour::spreadsheet());
        st.closeCurtain = [] {};
        st.endProgram = [] { throw core::ProgramEnded(); };
        const QString log = core::logPath(st);
        c.refuse(m, log);
        const QString told = QStringLiteral("10109 No se pudo escribir en la bitácora del programa (") + log +
                             QStringLiteral("): ") + c.reason +
                             QStringLiteral(". El programa continúa, pero lo que ocurra no quedará anotado en ella. Avise al "
                                            "Administrador del Centro de Certificación.\r\n\r\nFrmInicio: TmrLoad_Timer");

        core::ManejaError(st, 10100, QStringLiteral("Inicio de la aplicación"), QStringLiteral("FrmInicio"),
                          QStringLiteral("TmrLoad_Timer"), 64, 0, false);
        ASSERT_EQ(m.boxes().size(), 1u) << "a silent report still tells the log's failure";
        EXPECT_EQ(m.boxes()[0].prompt, told);
        EXPECT_EQ(m.boxes()[0].style, 64);
        EXPECT_EQ(m.boxes()[0].title, core::kProductTitle);
        // Told once: later failures are not told again, the reports' own boxes still come.
        core::ManejaError(st, 53, QStringLiteral("No se encontró el archivo"), QStringLiteral("M"), QStringLiteral("P"), 64, 0, true);
        core::ReiniciaBitacora(st);
        ASSERT_EQ(m.boxes().size(), 2u);
        EXPECT_EQ(m.boxes()[1].prompt, QStringLiteral("53 No se encontró el archivo\r\n\r\nM: P"));
        EXPECT_EQ(vb::fromAnsi(m.readFile(log)).count(QStringLiteral("; 53; ")), 0) << "the entry is lost";
        // The critical level still ends the program.
        EXPECT_THROW(core::ManejaError(st, 1, "x", "M", "P", 16, 0, false), core::ProgramEnded);
        // Writes taken again: the entries are there again.
        m->service<machine::Disk>().clearFaults();
        core::ManejaError(st, 54, QStringLiteral("de nuevo"), QStringLiteral("M"), QStringLiteral("P"), 64, 0, false);
        EXPECT_TRUE(vb::fromAnsi(m.readFile(log)).contains(QStringLiteral("; 54; de nuevo; M; P; 64; 0\r\n")));
        EXPECT_EQ(m.boxes().size(), 2u);
    }
}

// The emptying at start that fails is told the same way, once; while the
// system ends the program nobody is told.
TEST_F(ErrorReportingTest, ALogThatCannotBeEmptiedIsToldOnceAndNobodyIsToldWhileTheSystemEnds) {
    tm->service<machine::Disk>().injectFault({.pathEnd = tm->realPath(core::logPath(s)), .error = ENOSPC});
    s.systemEnding = true;
    core::ManejaError(s, 10202, QStringLiteral("Finalizó la sesion"), QStringLiteral("M"), QStringLiteral("P"), 64, 1, false);
    EXPECT_TRUE(tm.boxes().empty());
    s.systemEnding = false;
    core::ReiniciaBitacora(s);
    ASSERT_EQ(tm.boxes().size(), 1u);
    EXPECT_TRUE(tm.boxes()[0].prompt.startsWith(QStringLiteral("10109 No se pudo escribir en la bitácora del programa (") +
                                                core::logPath(s) + QStringLiteral("): el disco está lleno.")));
    EXPECT_TRUE(tm.boxes()[0].prompt.endsWith(QStringLiteral("\r\n\r\nmFuncionesGlobales: ReiniciaBitacora")));
    core::ManejaError(s, 10100, QStringLiteral("Inicio de la aplicación"), QStringLiteral("FrmInicio"), QStringLiteral("TmrLoad_Timer"),
                      64, 0, false);
    EXPECT_EQ(tm.boxes().size(), 1u);
}

TEST_F(ErrorReportingTest, ReiniciaBitacoraEmptiesOrCreatesTheLog) {
    core::ReiniciaBitacora(s);
    EXPECT_TRUE(tm->fileExists(core::logPath(s)));
    core::ManejaError(s, 1, "x", "M", "P", 64, 0, false);
    core::ReiniciaBitacora(s);
    EXPECT_TRUE(tm.readFile(core::logPath(s)).isEmpty());
    // A log that cannot be opened raises nothing; the candidate is told.
    QFile::remove(tm->realPath(core::logPath(s)));
    tm->createFolder(core::logPath(s));
    EXPECT_NO_THROW(core::ReiniciaBitacora(s));
    EXPECT_EQ(tm.boxes().size(), 1u);
}

struct Reason {
    int mode;
    const char* text;
};

TEST_F(ErrorReportingTest, RegistraSalidaLogsEachCloseReason) {
    const Reason reasons[] = {
        {0, "El usuario Cerró el formulario."},
        {1, "La descarga se invocó desde el código."},
        {2, "Finalizó la sesion actual del S.O. Microsoft Windows."},
        {3, "El Administrador de tareas finalizó la aplicación."},
        {4, "El formulario MDI secundario se está cerrando porque el formulario MDI padre se está cerrando."},
        {5, "El formulario se está cerrando debido a que su propietario se está cerrando."},
    };
    for (const Reason& r : reasons) {
        core::ReiniciaBitacora(s);
        s.ProcedimientoActual = "Antes";
        core::RegistraSalida(s, "FrmUsuario", r.mode);
        EXPECT_EQ(s.MensajeError, QString::fromUtf8(r.text));
        const QStringList lines = logLines();
        ASSERT_EQ(lines.size(), 1) << r.mode;
        const QStringList f = lines[0].split("; ");
        ASSERT_EQ(f.size(), 7);
        EXPECT_EQ(f[1], QString::number(10200 + r.mode));
        EXPECT_EQ(f[2], QString::fromUtf8(r.text));
        EXPECT_EQ(f[3], "FrmUsuario");
        EXPECT_EQ(f[5], "64");
        EXPECT_EQ(f[6], "1");
    }
    EXPECT_TRUE(tm.boxes().empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(ErrorReportingTest, EveryCloseShowsTheTaskbarAgain) {
    desktop::Desktop& d = desktop::of(*tm);
    const desktop::Handle bar = d.taskbar();
    ASSERT_NE(bar, 0);
    for (int mode : {1, 0, 3}) {
        d.ShowWindow(bar, desktop::SW_HIDE);
        core::RegistraSalida(s, "FrmResultados", mode);
        EXPECT_TRUE(d.IsWindowVisible(bar)) << mode;
    }
    // Without a taskbar the close is still logged.
    d.destroyWindow(bar);
    core::ReiniciaBitacora(s);
    core::RegistraSalida(s, "FrmResultados", 1);
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(ErrorReportingTest, CloseByCodeNamesRegistraSalida) {
    core::RegistraSalida(s, "frmInicio", 1);
    EXPECT_EQ(logLines(), QStringList{"2014-08-26 09:05:03; 10201; La descarga se invocó desde el código.; frmInicio; "
                                      "RegistraSalida; 64; 1"});
}

}  // namespace
