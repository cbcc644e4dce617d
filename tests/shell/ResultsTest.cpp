/*
 * Tests the results screen FrmResultados. Showing it counts the exam's result rows, empties the
 * candidate's folders, writes the backup and starts a 100 ms timer. Each test then calls
 * Tmr1_Timer by hand, which scores the rows, shows the message and appends one line to the history
 * file. The fixture fixes the runtime clock and rebuilds the exam database for each case, so
 * dates, scores and history lines can be compared exactly.
 */
#include "ShellFixture.h"

#include "platform/pdf/PdfWriter.h"
#include "runtime/Runtime.h"
#include "shell/Backup.h"
#include "shell/Results.h"

using vb::Variant;

namespace {

struct ResultsTest : ShellFixture {
    void SetUp() override {
        ShellFixture::SetUp();
        // Creates the program folders before any screen opens; the certificate test expects its
        // PDFs under the third one.
        for (const char* f : {"\\Resultados", "\\Historial", "\\Constancias"})
            m->createFolder(m->programFolder() + QString::fromLatin1(f));
        // A fixed clock of 2026-12-12 11:00:00 shows up as FechaExamen and as the last field of
        // every history line.
        vb::rt().setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(11, 0, 0)); });
    }

    // The test's result rows, in a database of their own.
    void res(const std::vector<Variant>& statuses) {
        // A fresh database per call means each case in a loop starts with only its own rows.
        ASSERT_TRUE(testing_support::freshExamDatabase(s));
        int i = 0;
        for (const Variant& st : statuses) {
            testing_support::ResultRow row;
            // Question ids run 1..n, so each row stands for a distinct question.
            row.idPregunta = ++i;
            row.status = st;
            testing_support::addResult(s, row);
        }
    }
    // For example, statuses(7, 3) gives seven "Correcto" rows followed by three "Incorrecto" rows.
    static std::vector<Variant> statuses(int right, int wrong) {
        std::vector<Variant> out(right, Variant("Correcto"));
        out.insert(out.end(), wrong, Variant("Incorrecto"));
        return out;
    }
    shell::FrmResultados& open() {
        auto& f = screens.show<shell::FrmResultados>();
        // Fires the tick directly instead of waiting out the timer's interval.
        f.Tmr1_Timer();
        return f;
    }
};

// The score is the integer part of right*1000/all: 2/3 gives 666.67, kept as 666. Zero rows give 0
// instead of a division by zero, and 700 is the lowest passing score.
TEST_F(ResultsTest, ScoreIsTheIntegerPartOfTheThousandth) {
    struct Case { int right, all, score; };
    for (const Case c : {Case{0, 0, 0}, Case{2, 3, 666}, Case{7, 10, 700}, Case{699, 1000, 699}, Case{10, 10, 1000},
                         Case{1, 3, 333}, Case{0, 5, 0}})
        EXPECT_EQ(shell::scoreOf(c.right, c.all), c.score) << c.right << "/" << c.all;
    EXPECT_EQ(shell::scoreMessage(699), QStringLiteral("Solicita el apoyo de tu profesor para realizar una nueva prueba. "));
    EXPECT_EQ(shell::scoreMessage(700), QStringLiteral("¡ FELICIDADES !"));
    // Minutes and seconds are joined without padding, and a negative minute is kept as it is.
    EXPECT_EQ(shell::historyClock(12, 5), QStringLiteral("12:5"));
    EXPECT_EQ(shell::historyClock(-1, 59), QStringLiteral("-1:59"));
}

TEST_F(ResultsTest, LoadCountsRowsWritesTheBackupAndStartsTheTick) {
    res(statuses(7, 3));
    // The candidate's folders are emptied.
    m.writeFile(s.RutaMisDocumentos + QStringLiteral("\\Tarea\\libro.xlsx"), "x");
    auto& f = screens.show<shell::FrmResultados>();
    EXPECT_FALSE(m->folderExists(s.RutaMisDocumentos + QStringLiteral("\\Tarea")));
    EXPECT_EQ(s.TotalResultados, 10);
    EXPECT_EQ(s.FechaExamen, QDate(2026, 12, 12));
    EXPECT_TRUE(m->fileExists(shell::backupPath(s)));
    EXPECT_TRUE(f.Tmr1->isActive());
    EXPECT_EQ(f.Tmr1->interval(), 100);
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Excel"));
    EXPECT_EQ(f.LblVersion->text(), QStringLiteral("Versión 2.0.15    (25-08-2014)") + QString(28, ' ') +
                                        QStringLiteral("Voucher: B3K7-Q1Z9-0042-M5A2"));
    EXPECT_EQ(f.LblTema->text(), QStringLiteral("Los resultados están siendo enviados al servidor"));
    EXPECT_FALSE(f.CmdGen->isVisibleTo(&f));
    // Loading must leave no recordset open on the exam database.
    EXPECT_EQ(databaseFaults().openRecordsets(), 0);
}

TEST_F(ResultsTest, TickShowsTheScoreAndWritesTheHistoryOnce) {
    struct Case { std::vector<Variant> rows; int score; QString message; };
    const QString fail = QStringLiteral("Solicita el apoyo de tu profesor para realizar una nueva prueba. ");
    // The case-mixed "correcto" rows both count as right, while the null and empty statuses still
    // count as rows: 2 of 4 gives 500.
    std::vector<Case> cases = {
        {statuses(7, 3), 700, QStringLiteral("¡ FELICIDADES !")},
        {statuses(2, 1), 666, fail},
        {{}, 0, fail},
        {{Variant("correcto"), Variant("CORRECTO"), Variant::null(), Variant("")}, 500, fail},
        {statuses(4, 0), 1000, QStringLiteral("¡ FELICIDADES !")},
    };
    s.MinutosReloj = 12;
    s.SegundosReloj = 5;
    int n = 0;
    for (const Case& c : cases) {
        // Unloading before each case makes the next show load the form again.
        screens.unload<shell::FrmResultados>(1);
        res(c.rows);
        auto& f = open();
        EXPECT_FALSE(f.Tmr1->isActive());
        EXPECT_EQ(s.Puntaje, c.score);
        EXPECT_EQ(f.Lblmsg->text(), c.message);
        EXPECT_EQ(f.LblPun->text(), QStringLiteral("Puntuación: %1").arg(c.score));
        EXPECT_EQ(f.LblTema->text(), QStringLiteral("Resultados de la Prueba"));
        EXPECT_TRUE(f.CmdGen->isVisibleTo(&f));
        EXPECT_TRUE(f.CmdEnd->isVisibleTo(&f));
        ++n;
        // The history file grows by one CRLF-ended line per tick, so after case n it holds n
        // lines.
        const QStringList lines = QString::fromLatin1(m.readFile(shell::historyPath(s))).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), n);
        // The fields are the voucher, a blank, the product code 2, the score, the clock as
        // minutes:seconds and the timestamp.
        EXPECT_EQ(lines.back(), QStringLiteral("B3K7-Q1Z9-0042-M5A2; ; 2; %1; 12:5; 2026-12-12 11:00:00").arg(c.score));
    }
}

TEST_F(ResultsTest, TrainingScoresLikeASimulation) {
    res(statuses(3, 1));
    s.ModoEntrenamiento = true;
    auto& f = open();
    // Training mode still scores 3 of 4 as 750, and 750 passes.
    EXPECT_EQ(s.Puntaje, 750);
    EXPECT_EQ(f.Lblmsg->text(), QStringLiteral("¡ FELICIDADES !"));
}

// Result rows that could not be written during the test are not in the
// score: after the score the candidate is told so, with how many count.
TEST_F(ResultsTest, RowsNotWrittenAreSaidAfterTheScore) {
    res(statuses(6, 0));
    // The score counts only the six stored rows; the message box names both counts after the score
    // has been shown.
    s.ResultadosNoGuardados = 16;
    auto& f = open();
    EXPECT_EQ(s.Puntaje, 1000);
    EXPECT_EQ(f.LblPun->text(), QStringLiteral("Puntuación: 1000"));
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 64);
    EXPECT_EQ(m.boxes()[0].prompt,
              QStringLiteral("10106 La puntuación se calculó solo con los 6 resultados que se guardaron: 16 resultados "
                             "de esta prueba no se pudieron guardar (ver los avisos anteriores).\r\n\r\n"
                             "FrmResultados: Tmr1_Timer"));
    EXPECT_TRUE(m.readFile(shell::historyPath(s)).startsWith("B3K7-Q1Z9-0042-M5A2; ; 2; 1000; "));
}

TEST_F(ResultsTest, WordProcessorWritesProductFive) {
    core::ProgramState w{*m, core::Flavour::wordProcessor()};
    w.IdExamen = s.IdExamen;
    ASSERT_TRUE(testing_support::openExamDatabase(w));
    testing_support::addResults(w, 1, 0);
    shell::Screens sc(w);
    auto& f = sc.show<shell::FrmResultados>();
    f.Tmr1_Timer();
    // The word-processor flavour names its product "Word" and writes product code 5 in the history
    // line.
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Word"));
    EXPECT_TRUE(m.readFile(shell::historyPath(w)).startsWith("B3K7-Q1Z9-0042-M5A2; ; 5; 1000; "));
}

TEST_F(ResultsTest, FailingTickQueryLeavesNoScoreAndNoHistory) {
    res(statuses(1, 0));
    auto& f = screens.show<shell::FrmResultados>();
    // The connection is gone when the tick comes.
    s.Conexion.call(QStringLiteral("Close"));
    f.Tmr1_Timer();
    // After the failure the label keeps its bare caption with no number, and only the error box
    // and its log entry remain.
    EXPECT_EQ(f.LblPun->text(), QStringLiteral("Puntuación:"));
    EXPECT_FALSE(m->fileExists(shell::historyPath(s)));
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_TRUE(log().back().endsWith(QStringLiteral("; FrmResultados; Tmr1_Timer; 64; 0")));
}

TEST_F(ResultsTest, EndButtonEndsTheProgramWithoutLoggingCloses) {
    res(statuses(1, 0));
    auto& f = open();
    EXPECT_TRUE(endsProgram([&] { f.CmdEnd_Click(); }));
    // The database closer ran, but closing wrote no log line, and the history and backup files
    // stay on disk.
    EXPECT_EQ(s.ProcedimientoActual, QStringLiteral("CierraBasedeDatos"));  // the closer ran
    EXPECT_FALSE(screens.exists<shell::FrmResultados>());
    EXPECT_TRUE(log().isEmpty());
    EXPECT_TRUE(m->fileExists(shell::historyPath(s)));
    EXPECT_TRUE(m->fileExists(shell::backupPath(s)));
}

TEST_F(ResultsTest, CertificateButtonWritesTheCertificate) {
    res(statuses(1, 0));
    pdf::registerPdfWriter(*m);
    QStringList viewed;
    m->service<pdf::Viewer>().open = [&](const QString& p) { viewed << p; };
    s.NombreCompleto = QStringLiteral("Ana López");
    auto& f = open();
    f.CmdGen_Click();
    // A second click writes a "(Copia 1)" file next to the first instead of overwriting it, and
    // the viewer opens each of the two files.
    f.CmdGen_Click();
    EXPECT_TRUE(m->fileExists(m->programFolder() + QStringLiteral("\\Constancias\\Constancia Excel Ana López.pdf")));
    EXPECT_TRUE(m->fileExists(m->programFolder() + QStringLiteral("\\Constancias\\Constancia Excel Ana López (Copia 1).pdf")));
    EXPECT_EQ(viewed.size(), 2);
    // The place of the last certificate stays on the screen.
    EXPECT_EQ(f.LblConstancia->text(), QStringLiteral("Constancia: ") + m->programFolder() +
                                           QStringLiteral("\\Constancias\\Constancia Excel Ana López (Copia 1).pdf"));
}

}  // namespace
