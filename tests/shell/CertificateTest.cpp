/*
 * Exercises GeneraConstancia, which reads an exam's result rows, writes a certificate PDF into the
 * program's Constancias folder and hands it to the viewer, together with its helpers
 * rowPercentage, safeFileNamePart and certificatePath. Most tests fill table Res through cat(),
 * call the generator with a test logo and read the written file back as text, lines and word
 * boxes, checking order, positions and page breaks. The TestMachine records message boxes, sleeps
 * and files, and the fixture swaps the viewer and launcher for lambdas that only record. Other
 * tests drive registration of the PDF library with its retry, and disk and folder faults.
 */
#include "TestImages.h"
#include "platform/pdf/PdfWriter.h"
#include "platform/machine/Disk.h"
#include "shell/Certificate.h"
#include "shell/ProgramLauncher.h"
#include "support/ExamDatabase.h"
#include "support/FileSystemFaults.h"
#include "support/PdfText.h"
#include "support/TestMachine.h"

#include <QBuffer>
#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cerrno>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <gtest/gtest.h>

using testing_support::TestMachine;
using vb::Variant;

namespace {

// The exact query text the fault injector matches; it must name the same IdExamen that SetUp sets,
// or the injected failure would never fire.
const QString kCatSql = QStringLiteral("SELECT * FROM Cat where IdExamen='B3K7-Q1Z9-0042-M5A2'");

// Returns the top of the first word with exactly this text, or -1 when the page has none, so a
// word's absence can be asserted with EXPECT_LT(..., 0).
double topOf(const std::vector<testing_support::PdfWord>& words, const QString& word) {
    for (const auto& w : words)
        if (w.text == word) return w.yMin;
    return -1;
}

// The certificate reads the cross-tab of the result rows that the database
// layer builds from table Res.
struct CertificateTest : ::testing::Test {
    TestMachine m;
    core::ProgramState s{*m, core::Flavour::spreadsheet()};
    // Command lines handed to the launcher, in call order.
    QStringList commands;
    // Real paths handed to the viewer; stays empty whenever nothing should be shown.
    QStringList viewed;

    // The database must open before any row is added. Replacing the viewer and launcher keeps
    // every run inside the test. The name parts feed both the Nombre line and the file name that
    // basePath expects. FechaExamen prints as 12/12/2026, and Puntaje 850 gives APROBADO.
    void SetUp() override {
        ASSERT_TRUE(testing_support::openExamDatabase(s));
        m->createFolder(m->programFolder() + QStringLiteral("\\Constancias"));
        m->service<pdf::Viewer>().open = [this](const QString& p) { viewed << p; };
        m->service<shell::ProgramLauncher>().start = [this](const QString& c) { commands << c; };
        s.IdExamen = QStringLiteral("B3K7-Q1Z9-0042-M5A2");
        s.NombreUsuario = QStringLiteral("Ana");
        s.ApellidoUsuario = QStringLiteral("Pérez López");
        s.NombreCompleto = QStringLiteral("Ana Pérez López");
        s.FechaExamen = QDate(2026, 12, 12);
        s.Puntaje = 850;
        // TotalResultados also changes where a category heading may break the page, so the
        // page-break tests set their own value.
        s.TotalResultados = 10;
    }

    // Result rows by category and subcategory: `right` rows "Correcto" and
    // `wrong` rows "Incorrecto" (a subcategory with neither gets one row of
    // another status, so it has no count of either).
    void cat(const std::vector<std::tuple<QString, QString, int, int>>& rows) {
        // Each tuple gets its own idPregunta, counting from 1. Within a tuple, inciso restarts at
        // 1 for the Incorrecto rows, so rows differ by inciso and status only.
        int id = 0;
        for (const auto& [c, sc, right, wrong] : rows) {
            testing_support::ResultRow row;
            row.idExamen = s.IdExamen;
            row.idPregunta = ++id;
            row.categoria = c;
            row.subCategoria = sc;
            // The lambda writes into the shared row, so each batch overwrites status and inciso
            // before adding its rows.
            auto add = [&](const QString& status, int n) {
                row.status = status;
                for (int i = 0; i < n; ++i) {
                    row.inciso = i + 1;
                    testing_support::addResult(s, row);
                }
            };
            add(QStringLiteral("Correcto"), right);
            add(QStringLiteral("Incorrecto"), wrong);
            // Without this row, a subcategory with no right and no wrong answers would have no row
            // at all and would not print. With it, it prints with 0 %, as Columnas does.
            if (right == 0 && wrong == 0) add(QStringLiteral("Pendiente"), 1);
        }
    }

    // Registers the PDF writer first, so the run needs no library registration and Intentos stays
    // 0. Registration tests call GeneraConstancia directly instead.
    shell::CertificateRun click() {
        pdf::registerPdfWriter(*m);
        return shell::GeneraConstancia(s, testing_support::jpegLogo());
    }

    // Maps a path of the emulated Windows machine to the host file that the PDF readers open.
    QString real(const QString& windowsPath) { return m->realPath(windowsPath); }
    // The unnumbered copy's path without its extension; copy 0 adds only ".pdf".
    QString basePath() { return m->programFolder() + QStringLiteral("\\Constancias\\Constancia Excel Ana Pérez López"); }
};

// rowPercentage rounds half to even. Worked values: 1 of 8 is 12.5, giving 12; 3 of 8 is 37.5,
// giving 38; 5 of 8 is 62.5, giving 62; 2 of 3 is 66.7, giving 67. Zero right and zero wrong gives
// 0 rather than a division by zero.
TEST_F(CertificateTest, PercentagesRoundHalfToEvenAndNeverDivideByZero) {
    struct Case { int right, wrong, expected; };
    for (const Case c : {Case{1, 7, 12}, Case{3, 5, 38}, Case{1, 2, 33}, Case{5, 3, 62}, Case{4, 0, 100},
                         Case{0, 4, 0}, Case{0, 0, 0}, Case{1, 1, 50}, Case{2, 1, 67}})
        EXPECT_EQ(shell::rowPercentage(c.right, c.wrong), c.expected) << c.right << " of " << c.right + c.wrong;
}

// Slashes, backslashes, colons, control characters and *?<>|" each become an underscore. A name of
// only dots and blanks becomes "_", and none of these outputs keeps a "..".
TEST_F(CertificateTest, FileNamePartIsSafeAndBounded) {
    struct Case { QString name, expected; };
    for (const Case& c : {Case{QStringLiteral("Ana Pérez López"), QStringLiteral("Ana Pérez López")},
                          Case{QStringLiteral("../../Windows/system32 x"), QStringLiteral("_._Windows_system32 x")},
                          Case{QStringLiteral("..\\..\\a"), QStringLiteral("_._a")},
                          Case{QStringLiteral("C:\\a"), QStringLiteral("C__a")},
                          Case{QStringLiteral("Ana\r\nLópez\t*?"), QStringLiteral("Ana__López___")},
                          Case{QStringLiteral(" .. "), QStringLiteral("_")},
                          Case{QStringLiteral("a<b>c|d\"e"), QStringLiteral("a_b_c_d_e")}})
        EXPECT_EQ(shell::safeFileNamePart(c.name), c.expected) << c.name.toStdString();
    const QString longName(300, QLatin1Char('x'));
    // 300 characters come back cut to exactly kMaxNamePartLength.
    EXPECT_EQ(shell::safeFileNamePart(longName).size(), shell::kMaxNamePartLength);
}

// Copy 0 is the unnumbered file, and copy k adds " (Copia k)". The generator takes the lowest free
// number, not one past the highest: with 0 and 2 taken it picks 1, and with 1 and 2 taken it picks
// 0.
TEST_F(CertificateTest, TakesTheFirstFreeCopyNumber) {
    cat({{QStringLiteral("Fórmulas"), QStringLiteral("Suma"), 1, 0}});
    struct Case { std::vector<int> taken; int expected; };  // -0 is the unnumbered name
    for (const Case& c : {Case{{}, 0}, Case{{0, 1}, 2}, Case{{0, 2}, 1}, Case{{1, 2}, 0}, Case{{0, 1, 2, 4}, 3}}) {
        // Each case starts from an empty folder, so files written by earlier cases do not take
        // numbers.
        QDir(real(m->programFolder() + QStringLiteral("\\Constancias"))).removeRecursively();
        m->createFolder(m->programFolder() + QStringLiteral("\\Constancias"));
        for (int k : c.taken)
            m.writeFile(shell::certificatePath(s, shell::safeFileNamePart(s.NombreCompleto), k), "taken");
        const auto run = click();
        EXPECT_EQ(run.NumeroCopia, c.expected);
        EXPECT_EQ(run.RutaConstancia, shell::certificatePath(s, QStringLiteral("Ana Pérez López"), c.expected));
        EXPECT_TRUE(run.written);
        EXPECT_GT(testing_support::pdfPageCount(real(run.RutaConstancia)), 0);
    }
    EXPECT_TRUE(shell::certificatePath(s, QStringLiteral("X"), 2).endsWith(QStringLiteral("Constancia Excel X (Copia 2).pdf")));
}

TEST_F(CertificateTest, SimulationCertificateReadsBackInOrder) {
    s.Puntaje = 850;
    cat({{QStringLiteral("Fórmulas"), QStringLiteral("Suma"), 1, 7},
         {QStringLiteral("Fórmulas"), QStringLiteral("Promedio"), 3, 5},
         {QStringLiteral("Formato"), QStringLiteral("Bordes"), 1, 2},
         {QStringLiteral("Formato"), QStringLiteral("Colores"), 0, 2},
         {QStringLiteral("Gráficos"), QStringLiteral("Columnas"), 0, 0}});
    // Only the results table is checked here. Its rows give Suma 1 of 8 = 12 %, Promedio 3 of 8 =
    // 38 %, Bordes 1 of 3 = 33 %, Colores 0 of 2 = 0 % and Columnas (no counts) 0 %.
    const auto run = click();
    ASSERT_TRUE(run.written);
    EXPECT_EQ(run.RutaConstancia, basePath() + QStringLiteral(".pdf"));
    QString text;
    for (const auto& line : testing_support::pdfLines(real(run.RutaConstancia), 1)) text += line.text + QLatin1Char('\n');
    const QStringList expected = {
        QStringLiteral("Versión 2.0.15 (25-08-2014)\n"),
        QStringLiteral("Reduvuriv Verandel Doverazor - Microsoft Office 2010\n"),
        QStringLiteral("Microsoft Excel\n"),
        QStringLiteral("Nombre: Ana Pérez López Fecha: 12/12/2026\n"),
        QStringLiteral("Resultado: APROBADO Puntaje: 850 de 1000\n"),
        QStringLiteral("RESULTADOS POR CATEGORIA\n"),
        QStringLiteral("CATEGORIAS Porcentaje\n"),
        // In the order of the cross-tab: by category, then subcategory.
        QStringLiteral("Formato\n"),
        QStringLiteral("Bordes 33 %\n"),
        QStringLiteral("Colores 0 %\n"),
        QStringLiteral("Fórmulas\n"),
        QStringLiteral("Promedio 38 %\n"),
        QStringLiteral("Suma 12 %\n"),
        QStringLiteral("Gráficos\n"),
        QStringLiteral("Columnas 0 %\n"),
        QStringLiteral("Página 1\n"),
    };
    // Each expected line is searched from where the previous match ended. Other lines may come
    // between them, but none may come out of order.
    qsizetype from = 0;
    for (const QString& e : expected) {
        const qsizetype at = text.indexOf(e, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << e.toStdString() << "\n" << text.toStdString();
        if (at >= 0) from = at + e.size();
    }
    // The elapsed-time line belongs to training mode only; ModoEntrenamiento is left false here.
    EXPECT_FALSE(text.contains(QStringLiteral("Tiempo Utilizado")));
    // The percentage is followed by two blanks before its sign.
    const auto words = testing_support::pdfWords(real(run.RutaConstancia), 1);
    int percentSigns = 0;
    // The gap between the right edge of "12" and the left edge of "%" must be about twice 2.78
    // points, within 0.6. Only Suma's "12" is followed by a sign, so exactly one pair is found.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i].text == QLatin1String("12") && words[i + 1].text == QLatin1String("%")) {
            ++percentSigns;
            EXPECT_NEAR(words[i + 1].xMin - words[i].xMax, 2 * 2.78, 0.6);
        }
    }
    EXPECT_EQ(percentSigns, 1);
    EXPECT_NEAR(topOf(words, QStringLiteral("Formato")), 334, 3);
    EXPECT_EQ(testing_support::pdfPageCount(real(run.RutaConstancia)), 1);
    // The message, then the viewer.
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 64);
    EXPECT_EQ(m.boxes()[0].title, QStringLiteral("Verandel Doverazor"));
    EXPECT_EQ(m.boxes()[0].prompt, QStringLiteral("Se generó el archivo ") + run.RutaConstancia +
                                        QStringLiteral("\r\nEn caso de no poder visualizarlo, verifique que la aplicación para leer "
                                                       "archivos PDF este instalada de forma adecuada\r\nSolicite la ayuda del "
                                                       "Administrador del Centro de Certificación. "));
    EXPECT_EQ(viewed, QStringList{real(run.RutaConstancia)});
    // Every recordset the generator opened has been closed again.
    EXPECT_EQ(m->service<ado::Faults>().openRecordsets(), 0);
}

// A score of 699 fails and 700 passes. Training mode prints the elapsed time and its own title
// instead of a verdict. Each click writes a new copy, so every case reads back the path of its own
// run.
TEST_F(CertificateTest, VerdictAndTrainingLines) {
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    struct Case { bool training; int score; QString present, absent; };
    for (const Case& c : {Case{false, 699, QStringLiteral("Resultado: NO APROBADO"), QStringLiteral("Tiempo Utilizado")},
                          Case{false, 700, QStringLiteral("Resultado: APROBADO"), QStringLiteral("NO APROBADO")},
                          Case{true, 300, QStringLiteral("Tiempo Utilizado: 012:34"), QStringLiteral("Resultado:")}}) {
        s.ModoEntrenamiento = c.training;
        s.Puntaje = c.score;
        s.TextoReloj = QStringLiteral("012:34");
        const auto run = click();
        const QString text = testing_support::pdfText(real(run.RutaConstancia));
        EXPECT_TRUE(text.contains(c.present)) << text.toStdString();
        EXPECT_FALSE(text.contains(c.absent)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Puntaje: %1 de 1000").arg(c.score)));
        EXPECT_TRUE(text.contains(c.training ? QStringLiteral("Prueba de Entrenamiento Verandel Doverazor")
                                             : QStringLiteral("Reduvuriv Verandel Doverazor")));
        // No "Incorrecto" column: every right sub-item makes 100.
        EXPECT_TRUE(text.contains(QStringLiteral("100 %")));
    }
}

// No row belongs to this exam. Nothing is written, no message is shown and no viewer is opened,
// yet RutaConstancia still names a path, and that path must not exist.
TEST_F(CertificateTest, NoRowsWritesNothingAndSaysNothing) {
    // Result rows of another test only.
    testing_support::ResultRow other;
    other.idExamen = QStringLiteral("Z9Z9-Z9Z9-9999-Z9Z9");
    testing_support::addResult(s, other);
    const auto run = click();
    EXPECT_FALSE(run.written);
    EXPECT_TRUE(m.boxes().empty());
    EXPECT_TRUE(viewed.isEmpty());
    EXPECT_FALSE(m->fileExists(run.RutaConstancia));
}

// Category A with `subs` subcategory lines, then category B with `bSubs`.
struct Layout {
    int subs, bSubs, total;
};

// Alfa rows are all right and Beta rows all wrong. Alfa's subcategory numbers are zero-padded so
// they sort as SubA01 to SubA29, and all of Alfa sorts before Beta.
std::vector<std::tuple<QString, QString, int, int>> twoCategories(const Layout& l) {
    std::vector<std::tuple<QString, QString, int, int>> rows;
    for (int i = 1; i <= l.subs; ++i)
        rows.emplace_back(QStringLiteral("Alfa"), QStringLiteral("SubA%1").arg(i, 2, 10, QLatin1Char('0')), 1, 0);
    for (int i = 1; i <= l.bSubs; ++i) rows.emplace_back(QStringLiteral("Beta"), QStringLiteral("SubB%1").arg(i), 0, 1);
    return rows;
}

TEST_F(CertificateTest, HeadingAtLine31BeginsPageTwoWithItsHeader) {
    // Alfa heading at line 1, its 29 lines at 2..30; Beta's heading would be line 31 (754).
    s.TotalResultados = 30;
    cat(twoCategories({29, 1, 30}));
    const auto run = click();
    const QString path = real(run.RutaConstancia);
    ASSERT_EQ(testing_support::pdfPageCount(path), 2);
    const QString page1 = testing_support::pdfPageText(path, 1);
    const QString page2 = testing_support::pdfPageText(path, 2);
    EXPECT_TRUE(page1.contains(QStringLiteral("SubA29")));
    EXPECT_FALSE(page1.contains(QStringLiteral("Beta")));
    // Page 2 repeats the whole page header (title, name, score, version) and carries its own page
    // number.
    for (const QString& e : {QStringLiteral("Reduvuriv Verandel Doverazor"), QStringLiteral("Nombre: Ana Pérez López"),
                             QStringLiteral("Puntaje: 850 de 1000"), QStringLiteral("Versión 2.0.15"),
                             QStringLiteral("Página 2"), QStringLiteral("Beta"), QStringLiteral("SubB1")})
        EXPECT_TRUE(page2.contains(e)) << e.toStdString();
    const auto words2 = testing_support::pdfWords(path, 2);
    // The heading lies on line 1 of the new page, its line on line 2.
    EXPECT_NEAR(topOf(words2, QStringLiteral("Beta")), 334, 3);
    EXPECT_NEAR(topOf(words2, QStringLiteral("SubB1")), 348, 3);
    const auto words1 = testing_support::pdfWords(path, 1);
    EXPECT_NEAR(topOf(words1, QStringLiteral("SubA29")), 740, 3);
}

TEST_F(CertificateTest, HeadingAtLine30StaysAndLinesNeverReachTheFooter) {
    // Alfa: heading + 28 lines (1..29); Beta's heading at line 30 (740) stays,
    // its lines at 754 and 768; the third would reach the footer and goes to
    // a new page.
    s.TotalResultados = 40;
    cat(twoCategories({28, 3, 40}));
    const auto run = click();
    const QString path = real(run.RutaConstancia);
    ASSERT_EQ(testing_support::pdfPageCount(path), 2);
    const auto words1 = testing_support::pdfWords(path, 1);
    EXPECT_NEAR(topOf(words1, QStringLiteral("Beta")), 740, 3);
    EXPECT_NEAR(topOf(words1, QStringLiteral("SubB1")), 754, 3);
    EXPECT_NEAR(topOf(words1, QStringLiteral("SubB2")), 768, 3);
    EXPECT_LT(topOf(words1, QStringLiteral("SubB3")), 0);
    const auto words2 = testing_support::pdfWords(path, 2);
    EXPECT_NEAR(topOf(words2, QStringLiteral("SubB3")), 334, 3);
    EXPECT_LT(topOf(words2, QStringLiteral("Beta")), 0);  // one heading per category
    // Page 1 holds Alfa's 28 lines and Beta's first two. Each ends above 780, where SubB3 at 782
    // would have reached the footer.
    int subLines = 0;
    for (const auto& w : words1) {
        if (w.text.startsWith(QStringLiteral("Sub"))) {
            ++subLines;
            EXPECT_LT(w.yMax, 780) << w.text.toStdString();
        }
    }
    EXPECT_EQ(subLines, 28 + 2);
}

TEST_F(CertificateTest, FewResultsKeepTheHeadingRuleButNotOverflow) {
    // 27 result rows or fewer: a heading at line 31 (754) stays on its page,
    // but the lines after 768 go to a new page instead of off the page.
    s.TotalResultados = 27;
    cat(twoCategories({29, 4, 27}));
    const auto run = click();
    const QString path = real(run.RutaConstancia);
    ASSERT_EQ(testing_support::pdfPageCount(path), 2);
    const auto words1 = testing_support::pdfWords(path, 1);
    EXPECT_NEAR(topOf(words1, QStringLiteral("Beta")), 754, 3);
    EXPECT_NEAR(topOf(words1, QStringLiteral("SubB1")), 768, 3);
    const auto words2 = testing_support::pdfWords(path, 2);
    EXPECT_NEAR(topOf(words2, QStringLiteral("SubB2")), 334, 3);
    EXPECT_NEAR(topOf(words2, QStringLiteral("SubB4")), 362, 3);
    EXPECT_TRUE(testing_support::pdfPageText(path, 2).contains(QStringLiteral("Página 2")));
}

TEST_F(CertificateTest, UnsafeNameStaysInTheTextButNotInThePath) {
    s.NombreCompleto = QStringLiteral("Ana ../../x");
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    const auto run = click();
    // The file name takes the name through safeFileNamePart, while the printed text keeps the name
    // as given.
    EXPECT_EQ(run.RutaConstancia, m->programFolder() + QStringLiteral("\\Constancias\\Constancia Excel Ana ._._x.pdf"));
    EXPECT_TRUE(testing_support::pdfText(real(run.RutaConstancia)).contains(QStringLiteral("Nombre: Ana ../../x")));
}

// A very long name stays on its line, clear of the date, and on the page: it
// is set smaller where it needs to be, and every word of it is printed.
TEST_F(CertificateTest, ALongNameKeepsClearOfTheDateAndOnThePage) {
    // A name long enough that, at the normal size, it would run past the date.
    s.NombreCompleto = QStringLiteral("María de los Ángeles Guadalupe del Sagrado Corazón Fernández de la Concepción y "
                                      "Gutiérrez de Santa Ana");
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    const auto run = click();
    ASSERT_TRUE(run.written);
    const QString path = real(run.RutaConstancia);
    const auto words = testing_support::pdfWords(path, 1);
    double fechaLeft = -1;
    double nameRight = 0;
    // Words are taken in reading order: name words are those met before "Fecha:" inside the band
    // 222 to 240. The right edge of the last one must end at least 5 points left of the date
    // label. Every word on the page must lie within the page's width.
    for (const auto& w : words) {
        EXPECT_GE(w.xMin, 0) << w.text.toStdString();
        EXPECT_LE(w.xMax, 595.5) << w.text.toStdString();
        if (w.yMin < 222 || w.yMin > 240) continue;  // the line of the name and the date
        if (w.text == QStringLiteral("Fecha:"))
            fechaLeft = w.xMin;
        else if (fechaLeft < 0 && w.text != QStringLiteral("12/12/2026"))
            nameRight = std::max(nameRight, w.xMax);
    }
    ASSERT_GT(fechaLeft, 0);
    EXPECT_LT(nameRight, fechaLeft - 5);
    const QString text = testing_support::pdfText(path).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Nombre: ") + s.NombreCompleto)) << text.toStdString();
}

// Where the machine has no application for PDF files, the candidate is told
// so in the program's words, with the place of the file.
TEST_F(CertificateTest, NoViewerIsToldWithThePathOfTheFile) {
    // Without a viewer the run is written but not shown. Two boxes follow: the usual written
    // message, then one that names the file's place.
    m->service<pdf::Viewer>().open = nullptr;  // offscreen: no desktop, no viewer
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    const auto run = click();
    EXPECT_TRUE(run.written);
    EXPECT_FALSE(run.shown);
    ASSERT_EQ(m.boxes().size(), 2u);
    EXPECT_EQ(m.boxes()[0].prompt, shell::certificateWrittenMessage(run.RutaConstancia));
    EXPECT_EQ(m.boxes()[1].prompt, shell::certificateNotShownMessage(run.RutaConstancia));
    EXPECT_TRUE(m.boxes()[1].prompt.contains(run.RutaConstancia));
    EXPECT_EQ(m.boxes()[1].style, 64);
    EXPECT_EQ(m.boxes()[1].title, QStringLiteral("Verandel Doverazor"));
}

// The library file is present but not registered. The launcher call only queues the tool, so the
// retry still finds no class: two attempts, one error box naming the library path. Once the queued
// tool runs, the next click writes with no attempt counted.
TEST_F(CertificateTest, RegistrationStartedButUnfinishedMakesTheRetryFail) {
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    m.writeFile(m->programFolder() + QStringLiteral("\\oPdf.dll"), "library");
    m->service<shell::ProgramLauncher>().start = nullptr;  // the emulated tool, run later
    const auto run = shell::GeneraConstancia(s, testing_support::jpegLogo());  // writer not registered
    EXPECT_EQ(run.Intentos, 2);
    EXPECT_FALSE(run.written);
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 16);
    EXPECT_EQ(m.boxes()[0].prompt, QStringLiteral("No se puede instalar el archivo C:\\Verandel\\Programa\\oPdf.dll (50201)\r\n"
                                                  "verifique que la aplicación este instalada de forma adecuada y tenga los "
                                                  "permisos de Administrador\r\nSolicite la ayuda del Administrador del "
                                                  "Centro de Acreditación. "));
    EXPECT_FALSE(m->classes().isRegistered(QStringLiteral("oPDF.cPDF")));
    // The tool finishes after the retry; the next click works.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->classes().isRegistered(QStringLiteral("oPDF.cPDF")));
    const auto again = shell::GeneraConstancia(s, testing_support::jpegLogo());
    EXPECT_TRUE(again.written);
    EXPECT_EQ(again.Intentos, 0);
}

TEST_F(CertificateTest, RegistrationInTimeLetsTheRetrySucceed) {
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    m.writeFile(m->programFolder() + QStringLiteral("\\oPdf.dll"), "library");
    // Running the tool inside the launcher call registers the class before the retry, so one
    // attempt is counted and the first copy is written.
    m->service<shell::ProgramLauncher>().start = [this](const QString& c) {
        commands << c;
        shell::runRegistrationTool(*m, c);
    };
    const auto run = shell::GeneraConstancia(s, testing_support::jpegLogo());
    EXPECT_EQ(commands, QStringList{QStringLiteral("regsvr32 \"C:\\Verandel\\Programa\\oPdf.dll\" /s")});
    EXPECT_EQ(run.Intentos, 1);
    EXPECT_TRUE(run.written);
    EXPECT_EQ(run.NumeroCopia, 0);
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 64);
}

// With no library file, the generator writes one from its resources before launching the tool
// once. One 500 ms sleep is recorded, the same as when the write fails below.
TEST_F(CertificateTest, MissingLibraryIsWrittenFromTheResourcesThenRegistered) {
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    m->service<shell::ProgramLauncher>().start = [this](const QString& c) {
        commands << c;
        shell::runRegistrationTool(*m, c);
    };
    const auto run = shell::GeneraConstancia(s, testing_support::jpegLogo());
    EXPECT_TRUE(m->fileExists(m->programFolder() + QStringLiteral("\\oPdf.dll")));
    EXPECT_EQ(commands.size(), 1);
    EXPECT_EQ(m->sleptMs(), 500);
    EXPECT_EQ(run.Intentos, 1);
    EXPECT_TRUE(run.written);
}

// A folder with the library's name makes writing the file fail. No tool is launched and there is
// no retry: one attempt, one error box.
TEST_F(CertificateTest, MissingLibraryInAFolderThatCannotBeWrittenFailsWithoutRetry) {
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    // A folder of the library's name: no file can be written there, whoever runs the test.
    m->createFolder(m->programFolder() + QStringLiteral("\\oPdf.dll"));
    const auto run = shell::GeneraConstancia(s, testing_support::jpegLogo());
    EXPECT_EQ(run.Intentos, 1);
    EXPECT_TRUE(commands.isEmpty());
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 16);
    EXPECT_EQ(m->sleptMs(), 500);
}

// The library is registered and present, and only the query fails. The first failure still
// launches the tool once and retries, and the second failure ends the click with one error box and
// no file.
TEST_F(CertificateTest, ASecondFailureOfAnyKindEndsTheClick) {
    m->service<ado::Faults>().failOpen(kCatSql, 3709);
    m.writeFile(m->programFolder() + QStringLiteral("\\oPdf.dll"), "library");
    const auto run = click();  // registered, so only the query fails, twice
    EXPECT_EQ(run.Intentos, 2);
    EXPECT_EQ(commands.size(), 1);
    ASSERT_EQ(m.boxes().size(), 1u);
    EXPECT_EQ(m.boxes()[0].style, 16);
    EXPECT_FALSE(m->fileExists(run.RutaConstancia));
}

// A certificate that cannot be written whole (a full disk; a file that does
// not read back as the PDF made) is told in one box that says what was not
// saved and why: never "Se generó", never the library's message, and no
// file is left behind.
TEST_F(CertificateTest, AFileThatCannotBeWrittenIsToldAndNothingIsLeft) {
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    struct Case {
        int error;
        QString cause;
    };
    for (const Case& c : {Case{ENOSPC, QStringLiteral("el disco está lleno")},
                          Case{0, QStringLiteral("el archivo guardado no se puede abrir como PDF")}}) {
        // The fault hits only paths ending in .pdf, after 4096 bytes, and only once, so the last
        // click afterwards can succeed. The case with error 0 is the one only the read-back check
        // can catch.
        m->service<machine::Disk>().injectFault({.pathEnd = ".pdf", .error = c.error, .bytesBeforeFailure = 4096, .times = 1});
        const std::size_t before = m.boxes().size();
        const auto run = click();
        EXPECT_FALSE(run.written);
        EXPECT_FALSE(run.shown);
        // A failed write is not counted as a library attempt, so no tool is launched.
        EXPECT_EQ(run.Intentos, 0) << "not taken for a missing library";
        EXPECT_TRUE(commands.isEmpty());
        ASSERT_EQ(m.boxes().size(), before + 1);
        EXPECT_EQ(m.boxes().back().style, 16);
        EXPECT_EQ(m.boxes().back().title, QStringLiteral("Verandel Doverazor"));
        EXPECT_EQ(m.boxes().back().prompt, QStringLiteral("No se guardó la constancia ") + run.RutaConstancia +
                                               QStringLiteral(": ") + c.cause +
                                               QStringLiteral(".\r\nSolicite la ayuda del Administrador del Centro "
                                                              "de Certificación. "));
        EXPECT_FALSE(m->fileExists(run.RutaConstancia));
        EXPECT_EQ(m->listFiles(m->programFolder() + QStringLiteral("\\Constancias")), QStringList());
        EXPECT_TRUE(viewed.isEmpty());
    }
    // With room again, the certificate is written, checked and shown.
    const auto run = click();
    EXPECT_TRUE(run.written);
    EXPECT_EQ(run.NumeroCopia, 0);
    EXPECT_EQ(m.boxes().back().prompt, shell::certificateWrittenMessage(run.RutaConstancia));
    EXPECT_EQ(testing_support::pdfPageCount(real(run.RutaConstancia)), 1);
}

// A certificate folder that is missing, that cannot be written, or that lies
// on a full disk is told as what it is: the certificate was not saved, where
// and why; never as a library that cannot be installed, also when the
// library had to be registered first (the retry then meets the folder).
TEST_F(CertificateTest, AFolderThatCannotTakeTheCertificateIsToldWithItsReason) {
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    const QString folder = real(m->programFolder() + QStringLiteral("\\Constancias"));
    struct Case {
        const char* what;
        // Each case returns an empty string when ready, or the reason the host cannot set it up,
        // in which case it is skipped. Cases run in order, and each one undoes the state the
        // previous one left (the lock, the small disk, the injected faults).
        std::function<QString()> prepare;  // "" when ready, else why it cannot be set up
        QString cause;
    };
    std::unique_ptr<testing_support::Unwritable> locked;
    std::unique_ptr<testing_support::SmallDisk> disk;
    const std::vector<Case> cases = {
        {"missing", [&] { return QDir(folder).removeRecursively() ? QString() : QStringLiteral("not removed"); },
         QStringLiteral("no existe la carpeta donde se guarda")},
        {"not writable",
         [&] {
             QDir().mkpath(folder);
             locked = std::make_unique<testing_support::Unwritable>(folder);
             return locked->ok() ? QString() : locked->skipReason();
         },
         QStringLiteral("no hay permiso para escribir en la carpeta o el archivo")},
        {"on a full disk",
         [&] {
             locked.reset();
             disk = std::make_unique<testing_support::SmallDisk>(folder, 128 * 1024);
             if (!disk->ok()) return disk->skipReason();
             return disk->fill() ? QString() : QStringLiteral("the small disk could not be filled");
         },
         QStringLiteral("el disco está lleno")},
        // The same two made by the disk layer's fault injection, which runs
        // everywhere.
        {"not writable (injected)",
         [&] {
             disk.reset();
             QDir().mkpath(folder);
             // No times limit is given, and this fault must fail both runs of the case, registered
             // and unregistered.
             m->service<machine::Disk>().injectFault({.pathEnd = QStringLiteral(".pdf"), .error = EACCES});
             return QString();
         },
         QStringLiteral("no hay permiso para escribir en la carpeta o el archivo")},
        {"on a full disk (injected)",
         [&] {
             m->service<machine::Disk>().clearFaults();
             m->service<machine::Disk>().injectFault({.pathEnd = QStringLiteral(".pdf"), .error = ENOSPC, .bytesBeforeFailure = 4096});
             return QString();
         },
         QStringLiteral("el disco está lleno")},
    };
    m->service<shell::ProgramLauncher>().start = [this](const QString& c) {
        commands << c;
        shell::runRegistrationTool(*m, c);
    };
    m.writeFile(m->programFolder() + QStringLiteral("\\oPdf.dll"), "library");
    for (const Case& c : cases) {
        const QString skip = c.prepare();
        if (!skip.isEmpty()) {
            testing_support::skipCase(QStringLiteral("a certificate folder ") + QString::fromUtf8(c.what), skip);
            continue;
        }
        // Each case runs twice. Registered, the folder fails on the first attempt with no tool
        // launched. Unregistered, the first attempt launches the tool, and the retry then meets
        // the folder. Either way the box is the not-saved message, never the library message with
        // its code 50201.
        for (const bool registered : {true, false}) {
            const std::size_t before = m.boxes().size();
            commands.clear();
            if (!registered) m->classes().unregisterClass(pdf::kProgId);
            const auto run = registered ? click() : shell::GeneraConstancia(s, testing_support::jpegLogo());
            const std::string where = std::string(c.what) + (registered ? "" : ", library registered first");
            EXPECT_FALSE(run.written) << where;
            EXPECT_EQ(run.Intentos, registered ? 0 : 1) << where;
            EXPECT_EQ(commands.size(), registered ? 0 : 1) << where;
            ASSERT_EQ(m.boxes().size(), before + 1) << where;
            EXPECT_EQ(m.boxes().back().style, 16) << where;
            EXPECT_EQ(m.boxes().back().prompt, shell::certificateNotSavedMessage(run.RutaConstancia, c.cause)) << where;
            EXPECT_FALSE(m.boxes().back().prompt.contains(QStringLiteral("50201"))) << where;
            EXPECT_FALSE(m->fileExists(run.RutaConstancia)) << where;
            EXPECT_TRUE(m->listFiles(m->programFolder() + QStringLiteral("\\Constancias"), QStringLiteral("*.pdf")).isEmpty())
                << where;
            EXPECT_TRUE(viewed.isEmpty()) << where;
        }
    }
    // With its folder writable and room on the disk again, it is written.
    m->service<machine::Disk>().clearFaults();
    disk.reset();
    locked.reset();
    QDir().mkpath(folder);
    const auto run = click();
    EXPECT_TRUE(run.written);
    EXPECT_EQ(m.boxes().back().prompt, shell::certificateWrittenMessage(run.RutaConstancia));
}

// Every name prints whole: letters outside Windows-1252, a NUL (a blank on
// the page), and a name of 187 characters, which goes on onto a second line
// under the date before it is set smaller, and is never cut.
TEST_F(CertificateTest, EveryNameReadsBackWhole) {
    QString longName;
    const QStringList words = {"María", "de", "los", "Ángeles", "Guadalupe", "Łucja", "Żaneta", "del", "Sagrado",
                               "Corazón", "Fernández", "de", "la", "Concepción", "y", "Gutiérrez"};
    // The long name repeats the word list with blanks until it reaches 187 characters, is cut to
    // 187 and trimmed, so it ends in no blank, then padded with 'a' back to 187.
    for (int i = 0; longName.size() < 187; ++i) longName += (longName.isEmpty() ? QString() : QStringLiteral(" ")) + words[i % words.size()];
    longName.truncate(187);
    longName = longName.trimmed();
    while (longName.size() < 187) longName += QLatin1Char('a');
    ASSERT_EQ(longName.size(), 187);
    struct Case {
        QString name;
        QString printed;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Łukasz Żółć"), QStringLiteral("Łukasz Żółć")},
        {QStringLiteral("Ana") + QChar(0) + QStringLiteral("María Pérez"), QStringLiteral("Ana María Pérez")},
        {longName, longName},
    };
    cat({{QStringLiteral("A"), QStringLiteral("a"), 1, 0}});
    for (const Case& c : cases) {
        s.NombreCompleto = c.name;
        const auto run = click();
        ASSERT_TRUE(run.written) << c.printed.toStdString();
        const QString path = real(run.RutaConstancia);
        // The date sits on the name's first line; the rest of the name follows.
        QString text = testing_support::pdfText(path).simplified();
        // The date is cut out first, because in the wrapped long name it falls between the name's
        // two lines in reading order.
        text.replace(QStringLiteral(" Fecha: 12/12/2026"), QString());
        EXPECT_TRUE(text.contains(QStringLiteral("Nombre: ") + c.printed)) << text.toStdString();
        // No ellipsis and no question mark: the name was neither shortened nor given replacement
        // characters.
        EXPECT_FALSE(text.contains(QStringLiteral("..."))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
        // Every word on the page, none set below the writer's smallest size,
        // and the name's lines clear of the lines above and below them.
        for (const auto& w : testing_support::pdfWords(path, 1)) {
            EXPECT_GE(w.xMin, 0) << w.text.toStdString();
            EXPECT_LE(w.xMax, 595.5) << w.text.toStdString();
            // Words between 215 and 256 belong to the name's lines; no glyph there may be shorter
            // than kMinTextSize.
            if (w.yMin > 215 && w.yMax < 256) {
                EXPECT_GE(w.yMax - w.yMin, pdf::kMinTextSize) << w.text.toStdString();
            }
        }
    }
    // The long name took two lines: the first on the date's line, the
    // second under the date and above the result's line.
    const auto words1 = testing_support::pdfWords(real(m->programFolder() + QStringLiteral("\\Constancias\\Constancia Excel ") +
                                                       shell::safeFileNamePart(longName) + QStringLiteral(".pdf")),
                                                  1);
    std::set<int> nameLines;
    double dateTop = -1, resultTop = -1, secondTop = 1000, secondBottom = 0;
    for (const auto& w : words1) {
        if (w.text == QStringLiteral("Fecha:")) dateTop = w.yMin;
        if (w.text == QStringLiteral("Resultado:")) resultTop = w.yMin;
    }
    for (const auto& w : words1) {
        if (w.yMin < 215 || w.yMax > 256 || w.text == QStringLiteral("Fecha:") || w.text == QStringLiteral("12/12/2026"))
            continue;
        // Tops are rounded to whole points, so words on the same line count once. Exactly two name
        // lines must remain.
        nameLines.insert(int(std::lround(w.yMin)));
        if (w.yMin > dateTop + 5) {
            secondTop = std::min(secondTop, w.yMin);
            secondBottom = std::max(secondBottom, w.yMax);
        }
    }
    EXPECT_EQ(nameLines.size(), 2u);
    EXPECT_GT(secondTop, dateTop + 10);
    EXPECT_LE(secondBottom, resultTop);
    // The title keeps the page's margins, so it prints whole.
    for (const auto& w : words1) {
        // Words between 130 and 165 form the title, which must stay between 39.5 and 555.5.
        if (w.yMin > 130 && w.yMax < 165) {
            EXPECT_GE(w.xMin, 39.5) << w.text.toStdString();
            EXPECT_LE(w.xMax, 555.5) << w.text.toStdString();
        }
    }
}

}  // namespace
