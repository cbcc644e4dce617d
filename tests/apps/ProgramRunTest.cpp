// The spreadsheet program driven as a candidate uses it, on a temporary
// machine with the emulated Office installed: the splash and the terms, the
// candidate screen, the wizard, the curtain's hand-over to the item engine, a
// whole test, and the results screen with its backup, history line and PDF
// certificate. The program is started through the same wiring as the real
// entry point; waits take no time and the timers are driven by calling their
// tick handlers.
#include "ItemsWithWorkbooks.h"
#include "RunningProgramTest.h"
#include "apps/ProgramWiring.h"
#include "engine/ItemEngine.h"
#include "engine/Records.h"
#include "engine/ResultRows.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/Office.h"
#include "platform/pdf/PdfWriter.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "shell/Backup.h"
#include "shell/Certificate.h"
#include "shell/Curtain.h"
#include "core/ErrorReporting.h"
#include "shell/OfficeInstallation.h"
#include "core/Resources.h"
#include "shell/Results.h"
#include "shell/StartUpForms.h"
#include "shell/StatusWindows.h"
#include "shell/WindowConventions.h"
#include "shell/WizardForms.h"
#include "engine/ShellWindows.h"
#include "platform/excel/DrawingView.h"
#include "platform/excel/ExcelView.h"
#include "spreadsheet/SheetGrading.h"
#include "support/BoxAnswerer.h"
#include "support/PdfText.h"
#include "support/TestMachine.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QCheckBox>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <QTableWidget>
#include <QToolButton>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>
#include <cmath>
#include <iostream>

namespace {

using engine::FrmMotordeReactivos;

const QDateTime kNow = testing_support::kProgramNow;

// A message's words, however its lines were broken.
QString flat(QString text) { return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(); }

// One row of table Res.
struct ResultRow {
    QString idExamen;
    int idPregunta = 0;
    int inciso = 0;
    QString appIde;
    QString resultado;
    QString categoria;
    QString subCategoria;
    QString status;
    QStringList backupFields;  // every field, as text, in the table's order
};

class ProgramRunTest : public testing_support::RunningProgramTest {
protected:
    ProgramRunTest() : RunningProgramTest(core::Flavour::spreadsheet()) {}

    void expectNoBoxes(const char* where) {
        EXPECT_TRUE(tm.boxes().empty()) << where << ": " << tm.boxes().front().prompt.toStdString();
    }

    // The splash, the terms accepted, then the candidate screen.
    shell::FrmUsuario* reachCandidateScreen() {
        auto* splash = screens().find<shell::frmInicio>();
        EXPECT_NE(splash, nullptr);
        if (!splash) return nullptr;
        EXPECT_TRUE(splash->isVisible());
        splash->TmrLoad_Timer();
        auto* terms = screens().find<shell::FrmAcuerdo>();
        EXPECT_NE(terms, nullptr);
        if (!terms) return nullptr;
        terms->ChkAcepto->click();
        terms->CmdIniciar->click();
        expectNoBoxes("start-up");
        auto* candidate = screens().find<shell::FrmUsuario>();
        EXPECT_NE(candidate, nullptr);
        if (candidate) {
            EXPECT_TRUE(candidate->isVisible());
        }
        return candidate;
    }

    // From the candidate screen through the wizard and the curtain to the
    // engine's first item.
    FrmMotordeReactivos* startTest(bool training) {
        shell::FrmUsuario* candidate = reachCandidateScreen();
        if (!candidate) return nullptr;
        expectedDraw = testing_support::keepItemsWithWorkbooks(s(), training);
        EXPECT_GE(expectedDraw, 3);
        candidate->TxtNombre->setText(QStringLiteral(" Ana "));
        candidate->TxtApellido->setText(QStringLiteral("Pérez"));
        EXPECT_TRUE(candidate->CmdIniciar->isVisible());
        candidate->CmbTipo->setCurrentIndex(training ? 0 : 1);
        candidate->CmdIniciar->click();
        EXPECT_FALSE(screens().exists<shell::FrmUsuario>());

        shell::WelcomeScreen* welcome = training ? static_cast<shell::WelcomeScreen*>(screens().find<shell::FrmBienvenidaST>())
                                                 : screens().find<shell::FrmBienvenida>();
        EXPECT_NE(welcome, nullptr);
        if (!welcome) return nullptr;
        EXPECT_TRUE(welcome->isVisible());
        EXPECT_EQ(s().NombreCompleto, "Ana Pérez");
        EXPECT_EQ(welcome->LblNombre->text(), "Ana Pérez");
        EXPECT_EQ(s().ModoEntrenamiento, training);
        // The shipped database's quotas: 20 items, doubled in training.
        EXPECT_EQ(welcome->LblPreguntas->text(), training ? "40" : "20");
        welcome->CmdIniciar->click();
        screens().find<shell::FrmInstrucciones>()->CmdIniciar->click();
        screens().find<shell::FrmControles>()->CmdIniciar->click();
        screens().find<shell::FrmSugerencias>()->CmdIniciar->click();
        shell::FrmImportante* importante = screens().find<shell::FrmImportante>();
        EXPECT_NE(importante, nullptr);
        if (!importante) return nullptr;
        expectNoBoxes("wizard");

        tm.answerBoxes({machine::kYes});
        importante->CmdIniciar->click();
        EXPECT_EQ(tm.boxes().size(), 1u);
        if (tm.boxes().size() != 1u) return nullptr;
        EXPECT_EQ(tm.boxes()[0].prompt, shell::startQuestion(training));
        EXPECT_EQ(tm.boxes()[0].style, 52);
        boxesSeen = 1;
        shell::FrmSponsorScreen* curtain = screens().find<shell::FrmSponsorScreen>();
        EXPECT_NE(curtain, nullptr);
        if (!curtain) return nullptr;
        // It reaches the screen once the click's handler has returned.
        EXPECT_FALSE(curtain->isVisible());
        QCoreApplication::sendPostedEvents(curtain, QEvent::MetaCall);
        EXPECT_TRUE(curtain->isVisible());
        EXPECT_TRUE(curtain->Timer2->isActive());

        // A second after the curtain appeared: the notes close and the engine starts.
        curtain->Timer2_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(tm.boxes().size(), 1u) << tm.boxes().back().prompt.toStdString();
        EXPECT_FALSE(screens().exists<shell::FrmImportante>());
        EXPECT_FALSE(screens().exists<shell::FrmSponsorScreen>()) << "the engine's load removes the curtain";
        FrmMotordeReactivos* form = engineForm();
        EXPECT_NE(form, nullptr);
        if (!form) return nullptr;
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isUnloaded());
        EXPECT_TRUE(form->Tmr1()->isActive());
        EXPECT_TRUE(screens().exists<shell::FrmReloj>());
        EXPECT_TRUE(screens().exists<shell::FrmEjercicios>());
        EXPECT_EQ(runningApplications(), 1);
        EXPECT_NE(desktop::of(*tm).FindWindowA(QStringLiteral("XLMAIN")), 0);
        EXPECT_EQ(s().TotalReactivos, training ? 40 : 20);
        EXPECT_EQ(s().ReactivosRestantes, expectedDraw);
        EXPECT_EQ(form->ImgReporte()->isVisible(), training) << "the review is offered in training only";
        return form;
    }

    FrmMotordeReactivos* engineForm() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FrmMotordeReactivos*>(w)) return f;
        return nullptr;
    }

    // The clock window's five digits.
    QString clockDigits() {
        shell::FrmReloj* clock = screens().find<shell::FrmReloj>();
        if (!clock) return QStringLiteral("<no clock>");
        QString t;
        for (shell::PictureBox* p : {clock->ImgMinCen, clock->ImgMinDec, clock->ImgMinUni}) t += QString::number(p->tag());
        t += QLatin1Char(':');
        for (shell::PictureBox* p : {clock->ImgSecDec, clock->ImgSecUni}) t += QString::number(p->tag());
        return t;
    }

    int runningApplications() { return static_cast<int>(tm->service<excel::Office>().running().size()); }

    // The running application's window on screen (nullptr when it has none).
    excel::ExcelView* applicationWindow() {
        QCoreApplication::processEvents();
        desktop::Desktop& desk = desktop::of(*tm);
        const desktop::Handle h = desk.FindWindowA(QStringLiteral("XLMAIN"));
        if (!h || !desk.window(h)) return nullptr;
        return qobject_cast<excel::ExcelView*>(desk.window(h)->widget.data());
    }

    // The window shows the active sheet of the candidate's workbook: every
    // cell's text where the sheet has it. Returns how many cells it compared.
    int expectSheetShown(excel::ExcelView* view) {
        const vb::Variant sheet = s().AppOffice.get(QStringLiteral("ActiveSheet"));
        vb::Variant used;
        try {
            used = sheet.get(QStringLiteral("UsedRange"));
        } catch (const vb::Error& e) {
            // An item that opens on a chart sheet (no cells) shows its chart.
            EXPECT_EQ(e.number(), 438);
            EXPECT_TRUE(view->chartSheet()->isVisible());
            return 1;
        }
        const int rows = std::min<int>(vb::toLong(used.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 40);
        const int cols = std::min<int>(vb::toLong(used.get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 15);
        const int top = vb::toLong(used.get(QStringLiteral("Row")));
        const int left = vb::toLong(used.get(QStringLiteral("Column")));
        int compared = 0;
        for (int r = top; r < top + rows; ++r)
            for (int c = left; c < left + cols; ++c) {
                const QString text = vb::toText(sheet.get(QStringLiteral("Cells"), r, c).get(QStringLiteral("Text")));
                if (text.isEmpty()) continue;
                const QTableWidgetItem* item = view->grid()->item(r - 1, c - 1);
                EXPECT_NE(item, nullptr) << r << "," << c;
                if (item) {
                    // A filtered heading also carries its filter arrow; a
                    // number too wide for its column (the grid keeps a few
                    // pixels of margin) shows "#" signs across it.
                    const bool hashes = !item->text().isEmpty() && item->text().count(QLatin1Char('#')) == item->text().size();
                    const bool tooWide = QFontMetrics(item->font()).horizontalAdvance(text) > view->grid()->columnWidth(c - 1) - 8;
                    // A General number too wide for its column shows fewer
                    // decimals, rounded.
                    bool shownIsNumber = false, textIsNumber = false;
                    const double shown = item->text().toDouble(&shownIsNumber), value = text.toDouble(&textIsNumber);
                    const qsizetype dot = item->text().indexOf(QLatin1Char('.'));
                    const int decimals = dot < 0 ? 0 : int(item->text().size() - dot - 1);
                    const bool rounded = tooWide && shownIsNumber && textIsNumber && std::abs(shown - value) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
                    EXPECT_TRUE(item->text() == text || item->text().startsWith(text + QStringLiteral("  ")) || (hashes && tooWide) || rounded)
                        << r << "," << c << ": " << item->text().toStdString() << " / " << text.toStdString();
                }
                ++compared;
            }
        return compared;
    }

    std::vector<ResultRow> resultRows() {
        std::vector<ResultRow> rows;
        vb::Variant rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM Res;"));
        while (!engine::atEnd(rs)) {
            ResultRow r;
            auto text = [&](const char* name) { return vb::toText(engine::field(rs, QString::fromLatin1(name))); };
            r.idExamen = text("IdExamen");
            r.idPregunta = vb::toLong(engine::field(rs, QStringLiteral("IdPregunta")));
            r.inciso = vb::toLong(engine::field(rs, QStringLiteral("Inciso")));
            r.appIde = text("App_Ide");
            r.resultado = text("Resultado");
            r.categoria = text("Categoria");
            r.subCategoria = text("SubCategoria");
            r.status = text("Status");
            const vb::Variant fields = rs.get(QStringLiteral("Fields"));
            const int count = vb::toLong(fields.get(QStringLiteral("Count")));
            for (int i = 0; i < count; ++i) {
                const vb::Variant v = fields.get(QStringLiteral("Item"), i).get(QStringLiteral("Value"));
                r.backupFields << (v.isNull() || v.isEmpty() ? QString() : vb::toText(v));
            }
            rows.push_back(r);
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return rows;
    }

    // The drawn items with their number of sub-items.
    QMap<int, int> drawnItems() {
        QMap<int, int> out;
        vb::Variant rs = engine::openRecords(s(), QStringLiteral("SELECT * FROM Preg WHERE Ini=1;"));
        while (!engine::atEnd(rs)) {
            out.insert(vb::toLong(engine::field(rs, QStringLiteral("ID"))),
                       vb::toLong(engine::field(rs, QStringLiteral("Incisos"))));
            rs.call(QStringLiteral("MoveNext"));
        }
        engine::closeRecords(rs);
        return out;
    }

    // The rows every drawn item must have: one per sub-item, all of this test.
    void expectOneRowPerSubItem(const std::vector<ResultRow>& rows, const QMap<int, int>& drawn) {
        int subItems = 0;
        for (int n : drawn) subItems += n;
        EXPECT_EQ(static_cast<int>(rows.size()), subItems);
        QMap<int, QSet<int>> seen;
        for (const ResultRow& r : rows) {
            EXPECT_EQ(r.idExamen, s().IdExamen);
            EXPECT_EQ(r.appIde, "002");
            EXPECT_TRUE(drawn.contains(r.idPregunta)) << r.idPregunta;
            EXPECT_TRUE(r.status == "Correcto" || r.status == "Incorrecto") << r.status.toStdString();
            EXPECT_EQ(r.status == "Correcto", r.resultado.isEmpty()) << r.resultado.toStdString();
            EXPECT_FALSE(r.categoria.isEmpty()) << r.idPregunta;
            EXPECT_FALSE(r.subCategoria.isEmpty()) << r.idPregunta;
            EXPECT_FALSE(seen[r.idPregunta].contains(r.inciso)) << "twice: " << r.idPregunta << "." << r.inciso;
            seen[r.idPregunta].insert(r.inciso);
        }
        for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
            EXPECT_EQ(seen.value(it.key()).size(), it.value()) << "item " << it.key();
    }

    // The results screen a tenth of a second after it appeared; returns the score the rows give.
    int showScore(shell::FrmResultados* results, const std::vector<ResultRow>& rows) {
        int right = 0;
        for (const ResultRow& r : rows) right += r.status == "Correcto";
        const int expected = rows.empty() ? 0 : int(double(right) / double(rows.size()) * 1000.0);
        EXPECT_TRUE(results->Tmr1->isActive());
        results->Tmr1_Timer();
        EXPECT_FALSE(results->Tmr1->isActive());
        EXPECT_EQ(s().Puntaje, expected);
        EXPECT_EQ(results->LblPun->text(), QStringLiteral("Puntuación: %1").arg(expected));
        EXPECT_EQ(results->Lblmsg->text(), shell::scoreMessage(expected));
        EXPECT_TRUE(results->CmdGen->isVisible());
        return expected;
    }

    void expectHistory(int score, const QString& clock) {
        EXPECT_EQ(tm.readFile(shell::historyPath(s())),
                  vb::toAnsi(s().IdExamen + QStringLiteral("; ; 2; ") + QString::number(score) + QStringLiteral("; ") +
                             clock + QStringLiteral("; 2026-12-12 10:20:30\r\n")));
    }

    // Every result row, one line each, reversed and each character moved one code up.
    void expectBackup(const std::vector<ResultRow>& rows) {
        const QByteArray bytes = tm.readFile(shell::backupPath(s()));
        ASSERT_FALSE(bytes.isEmpty()) << shell::backupPath(s()).toStdString();
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = bytes.left(bytes.size() - 2).split('\n');
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QByteArray line = lines[qsizetype(i)];
            if (line.endsWith('\r')) line.chop(1);
            for (char& c : line) c = char(static_cast<unsigned char>(c) - 1);
            QString text = vb::fromAnsi(line);
            std::reverse(text.begin(), text.end());
            EXPECT_EQ(text, rows[i].backupFields.join(QLatin1Char(';'))) << i;
        }
    }

    // Writes the certificate with the results screen's button; returns its text.
    QString writeCertificate(shell::FrmResultados* results) {
        const QString path = shell::certificatePath(s(), QStringLiteral("Ana Pérez"), 0);
        results->CmdGen->click();
        EXPECT_EQ(tm.boxes().size(), boxesSeen + 1);
        if (tm.boxes().size() == boxesSeen + 1) {
            EXPECT_EQ(tm.boxes().back().prompt, shell::certificateWrittenMessage(path));
        }
        boxesSeen = tm.boxes().size();
        EXPECT_TRUE(tm->fileExists(path));
        EXPECT_EQ(viewed, QStringList{tm->realPath(path)});
        return testing_support::pdfText(tm->realPath(path));
    }

    // Under each category's heading the certificate lists its subcategories
    // with the percentage of their right rows.
    void expectCategories(const std::vector<ResultRow>& rows) {
        QMap<QString, QMap<QString, QPair<int, int>>> counts;  // category -> subcategory -> (right, all)
        for (const ResultRow& r : rows) {
            auto& c = counts[r.categoria][r.subCategoria];
            c.first += r.status == "Correcto";
            ++c.second;
        }
        const QString path = s().machine.realPath(shell::certificatePath(s(), QStringLiteral("Ana Pérez"), 0));
        QMap<QString, QStringList> listed;
        QString heading;
        for (int page = 1; page <= testing_support::pdfPageCount(path); ++page)
            for (const auto& line : testing_support::pdfLines(path, page)) {
                if (counts.contains(line.text))
                    heading = line.text;
                else if (!heading.isEmpty())
                    listed[heading] << line.text;
            }
        for (auto c = counts.cbegin(); c != counts.cend(); ++c)
            for (auto sub = c.value().cbegin(); sub != c.value().cend(); ++sub) {
                const int percent = int(std::nearbyint(sub.value().first * 100.0 / sub.value().second));
                const QString line = sub.key() + QStringLiteral(" %1 %").arg(percent);
                EXPECT_TRUE(listed.value(c.key()).contains(line))
                    << c.key().toStdString() << ": " << line.toStdString() << " in "
                    << listed.value(c.key()).join(" | ").toStdString();
            }
    }

    // The results screen's close button ends the program and deletes the exam database.
    void endFromResults(shell::FrmResultados* results) {
        const QString database = s().RutaBaseDatos;
        EXPECT_TRUE(tm->fileExists(database));
        EXPECT_THROW(results->CmdEnd_Click(), core::ProgramEnded);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(tm->fileExists(database));
        EXPECT_FALSE(screens().exists<shell::FrmResultados>());
    }

    std::size_t boxesSeen = 0;
    int expectedDraw = 0;
};

TEST_F(ProgramRunTest, AWholeSimulationAnsweredByNext) {
    FrmMotordeReactivos* form = startTest(false);
    ASSERT_NE(form, nullptr);
    // The first ticks of the clock.
    form->Tmr1_Timer();
    EXPECT_EQ(clockDigits(), "049:59");
    form->Tmr1_Timer();
    form->Tmr1_Timer();
    EXPECT_EQ(clockDigits(), "049:57");

    const QMap<int, int> drawn = drawnItems();
    EXPECT_EQ(drawn.size(), expectedDraw);
    QList<int> served;
    while (!form->isUnloaded() && served.size() < 40) {
        served << form->ReactivoActual().ID;
        form->CmdNext_Click();
        ASSERT_EQ(tm.boxes().size(), boxesSeen) << "item " << served.last() << ": " << tm.boxes().back().prompt.toStdString();
        if (!form->isUnloaded()) {
            EXPECT_EQ(runningApplications(), 1) << "after item " << served.last();
        }
    }
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(served.size(), expectedDraw);
    EXPECT_EQ(QSet<int>(served.begin(), served.end()), QSet<int>(drawn.keyBegin(), drawn.keyEnd()));
    // The application and the curtain are gone, the taskbar is back.
    EXPECT_FALSE(screens().exists<shell::FrmSponsorScreen>());
    EXPECT_EQ(runningApplications(), 0);
    EXPECT_EQ(desktop::of(*tm).FindWindowA(QStringLiteral("XLMAIN")), 0);
    EXPECT_TRUE(desktop::of(*tm).IsWindowVisible(desktop::of(*tm).taskbar()));

    shell::FrmResultados* results = screens().find<shell::FrmResultados>();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    const std::vector<ResultRow> rows = resultRows();
    expectOneRowPerSubItem(rows, drawn);
    EXPECT_EQ(s().TotalResultados, static_cast<int>(rows.size()));
    // Every item was left as it was served: no reason of an early end.
    for (const ResultRow& r : rows)
        for (auto reason : {engine::EndReason::TimeOut, engine::EndReason::Cancelled, engine::EndReason::TaskManager})
            EXPECT_NE(r.resultado, engine::endReasonText(reason));
    expectBackup(rows);

    const int score = showScore(results, rows);
    expectHistory(score, "49:56");

    const QString pdf = writeCertificate(results);
    EXPECT_TRUE(pdf.contains("Reduvuriv Verandel Doverazor - Microsoft Office 2010")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Nombre: Ana Pérez")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Puntaje: %1 de 1000").arg(score))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(score >= shell::kPassScore ? "Resultado: APROBADO" : "Resultado: NO APROBADO"));
    EXPECT_TRUE(pdf.contains("Fecha: 12/12/2026")) << pdf.toStdString();
    expectCategories(rows);

    endFromResults(results);
    EXPECT_EQ(tm.boxes().size(), boxesSeen);
}

TEST_F(ProgramRunTest, ASimulationEndedByTheClock) {
    FrmMotordeReactivos* form = startTest(false);
    ASSERT_NE(form, nullptr);
    const int first = form->ReactivoActual().ID;
    form->CmdNext_Click();
    ASSERT_EQ(tm.boxes().size(), boxesSeen);

    int ticks = 0;
    while (!form->isUnloaded() && ticks < 4000) {
        form->Tmr1_Timer();
        ++ticks;
    }
    // 49:59 down to 0:01, the tick that would show it ends the test.
    EXPECT_EQ(ticks, 49 * 60 + 59);
    ASSERT_EQ(tm.boxes().size(), boxesSeen + 1);
    EXPECT_EQ(tm.boxes().back().prompt, engine::kTimeOutMessage);
    EXPECT_EQ(tm.boxes().back().title, "Hojalba");
    boxesSeen = tm.boxes().size();
    EXPECT_EQ(runningApplications(), 0);
    EXPECT_FALSE(screens().exists<shell::FrmReloj>());
    EXPECT_FALSE(screens().exists<shell::FrmEjercicios>());

    // The curtain shown at the time-out went when the engine logged its exit.
    EXPECT_FALSE(screens().exists<shell::FrmSponsorScreen>());
    EXPECT_TRUE(desktop::of(*tm).IsWindowVisible(desktop::of(*tm).taskbar()));

    shell::FrmResultados* results = screens().find<shell::FrmResultados>();
    ASSERT_NE(results, nullptr);
    const QMap<int, int> drawn = drawnItems();
    const std::vector<ResultRow> rows = resultRows();
    expectOneRowPerSubItem(rows, drawn);
    for (const ResultRow& r : rows) {
        if (r.idPregunta == first)
            EXPECT_NE(r.resultado, engine::endReasonText(engine::EndReason::TimeOut));
        else
            EXPECT_EQ(r.resultado, engine::endReasonText(engine::EndReason::TimeOut)) << r.idPregunta;
    }
    expectBackup(rows);
    const int score = showScore(results, rows);
    EXPECT_LT(score, shell::kPassScore);
    expectHistory(score, "0:0");
    const QString pdf = writeCertificate(results);
    EXPECT_TRUE(pdf.contains("Resultado: NO APROBADO")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Puntaje: %1 de 1000").arg(score))) << pdf.toStdString();
    expectCategories(rows);
    endFromResults(results);
}

TEST_F(ProgramRunTest, ATrainingTestHasNoTimeLimitAndEndsByEnd) {
    FrmMotordeReactivos* form = startTest(true);
    ASSERT_NE(form, nullptr);
    form->Tmr1_Timer();
    EXPECT_EQ(clockDigits(), "000:00");
    // Past the simulation's fifty minutes the training clock goes on counting.
    for (int i = 1; i <= 50 * 60; ++i) form->Tmr1_Timer();
    EXPECT_EQ(clockDigits(), "050:00");
    EXPECT_EQ(tm.boxes().size(), boxesSeen);
    EXPECT_FALSE(form->isUnloaded());

    QSet<int> answered;
    for (int i = 0; i < 2; ++i) {
        answered << form->ReactivoActual().ID;
        form->CmdNext_Click();
    }
    ASSERT_EQ(tm.boxes().size(), boxesSeen);

    // End answered No goes on; answered Yes ends the test a second later.
    tm.answerBoxes({machine::kNo});
    form->CmdEnd_Click();
    ASSERT_EQ(tm.boxes().size(), boxesSeen + 1);
    EXPECT_EQ(tm.boxes().back().prompt, engine::endQuestion());
    EXPECT_FALSE(form->TmrUnload()->isActive());
    EXPECT_FALSE(form->isUnloaded());
    ASSERT_TRUE(screens().exists<shell::FrmReloj>());
    EXPECT_TRUE(screens().find<shell::FrmReloj>()->isVisible());
    EXPECT_FALSE(screens().exists<shell::FrmSponsorScreen>());
    tm.answerBoxes({machine::kYes});
    form->CmdEnd_Click();
    ASSERT_EQ(tm.boxes().size(), boxesSeen + 2);
    boxesSeen = tm.boxes().size();
    EXPECT_TRUE(form->TmrUnload()->isActive());
    EXPECT_TRUE(screens().exists<shell::FrmSponsorScreen>()) << "the curtain covers the way out";
    form->TmrUnload_Timer();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(runningApplications(), 0);
    EXPECT_EQ(tm.boxes().size(), boxesSeen);
    EXPECT_FALSE(screens().exists<shell::FrmSponsorScreen>()) << "gone when the engine logged its exit";
    EXPECT_TRUE(desktop::of(*tm).IsWindowVisible(desktop::of(*tm).taskbar()));

    shell::FrmResultados* results = screens().find<shell::FrmResultados>();
    ASSERT_NE(results, nullptr);
    const QMap<int, int> drawn = drawnItems();
    EXPECT_EQ(drawn.size(), expectedDraw);
    const std::vector<ResultRow> rows = resultRows();
    expectOneRowPerSubItem(rows, drawn);
    for (const ResultRow& r : rows) {
        if (answered.contains(r.idPregunta))
            EXPECT_NE(r.resultado, engine::endReasonText(engine::EndReason::Cancelled));
        else
            EXPECT_EQ(r.resultado, engine::endReasonText(engine::EndReason::Cancelled)) << r.idPregunta;
    }
    expectBackup(rows);
    const int score = showScore(results, rows);
    expectHistory(score, "50:1");
    const QString pdf = writeCertificate(results);
    EXPECT_TRUE(pdf.contains("Prueba de Entrenamiento Verandel Doverazor")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Tiempo Utilizado: 050:00")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Nombre: Ana Pérez")) << pdf.toStdString();
    expectCategories(rows);
    endFromResults(results);
}

TEST_F(ProgramRunTest, TheSessionEndingReachesEveryWindowOfTheTest) {
    FrmMotordeReactivos* form = startTest(false);
    ASSERT_NE(form, nullptr);
    const QString database = s().RutaBaseDatos;
    EXPECT_EQ(screens().loadedNames(), (QStringList{"FrmMotordeReactivos", "FrmReloj", "FrmEjercicios"}));
    // Logging off: every window closes with reason 2, the engine without
    // ending the test (that is the task manager's close only), then the
    // program ends.
    EXPECT_THROW(screens().endBySystem(2), core::ProgramEnded);
    EXPECT_EQ(ends, 1);
    const QStringList lines = vb::fromAnsi(tm.readFile(core::logPath(s()))).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains("; 10202; Finalizó la sesion actual del S.O. Microsoft Windows.; "
                                      "FrmMotordeReactivos; CierraBasedeDatos; 64; 1"))
        << lines.last().toStdString();
    EXPECT_FALSE(tm->fileExists(database));
    EXPECT_FALSE(screens().exists<shell::FrmResultados>());
    EXPECT_TRUE(screens().loadedNames().isEmpty());
}

// While the engine runs, the item's workbook is on screen above the panel
// band, docked where the engine placed it, showing the cells of its active
// sheet; the next item brings its own workbook's window. The panel's
// buttons are pictures with their tooltips and its texts are whole.
TEST_F(ProgramRunTest, TheItemsWorkbookIsOnScreenAboveThePanel) {
    FrmMotordeReactivos* form = startTest(false);
    ASSERT_NE(form, nullptr);
    excel::ExcelView* view = applicationWindow();
    ASSERT_NE(view, nullptr) << "the program made the application's window";
    EXPECT_TRUE(view->isVisible());
    // Docked where the engine placed it (a window system that frames
    // windows keeps the frame on screen).
    EXPECT_EQ(view->size(), QSize(1366, 648));
    EXPECT_EQ(view->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(form->geometry(), QRect(0, 768 - 120, 1366, 120));
    EXPECT_TRUE(view->windowTitle().startsWith(QStringLiteral("VERANDEL.XLS"), Qt::CaseInsensitive))
        << view->windowTitle().toStdString();
    EXPECT_GT(expectSheetShown(view), 0);

    for (QToolButton* b : form->findChildren<QToolButton*>()) {
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
    }
    EXPECT_TRUE(testing_support::clippedTexts(form).isEmpty()) << testing_support::clippedTexts(form).join("; ").toStdString();

    const int first = form->ReactivoActual().ID;
    form->CmdNext_Click();
    ASSERT_FALSE(form->isUnloaded());
    ASSERT_NE(form->ReactivoActual().ID, first);
    excel::ExcelView* next = applicationWindow();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->size(), QSize(1366, 648));
    EXPECT_EQ(next->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_GT(expectSheetShown(next), 0);
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<excel::ExcelView*>(w) && w->isVisible()) ++windows;
    EXPECT_EQ(windows, 1) << "the window of the item answered went with its application";
}

// As the test ends, the window of the application it closed is put away
// (hidden, without its window on the screen or the picture drawn there, if
// not deleted) before the results screen comes, rather than once the events pending
// after it run: the two are never held together.
TEST_F(ProgramRunTest, TheItemsWindowIsPutAwayBeforeTheResultsScreenComes) {
    FrmMotordeReactivos* form = startTest(true);
    ASSERT_NE(form, nullptr);
    QPointer<excel::ExcelView> view = applicationWindow();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());

    // What the window was when the results screen was shown.
    struct AtResults : QObject {
        QPointer<excel::ExcelView> view;
        int shown = 0;
        bool visible = false, onScreen = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && dynamic_cast<shell::FrmResultados*>(watched)) {
                ++shown;
                visible = view && view->isVisible();
                onScreen = view && view->testAttribute(Qt::WA_WState_Created);
            }
            return false;
        }
    } atResults;
    atResults.view = view;
    qApp->installEventFilter(&atResults);
    tm.answerBoxes({machine::kYes});
    form->CmdEnd_Click();
    form->TmrUnload_Timer();
    qApp->removeEventFilter(&atResults);
    ASSERT_TRUE(form->isUnloaded());
    ASSERT_TRUE(screens().exists<shell::FrmResultados>());
    EXPECT_EQ(atResults.shown, 1);
    EXPECT_FALSE(atResults.visible);
    EXPECT_FALSE(atResults.onScreen);
}

// The boxes a candidate meets speak Spanish: the question before the test,
// the box of an item whose workbook is damaged, and the End question. The
// damaged item does not trap the candidate: Next records it as not solved
// and serves the next item.
TEST_F(ProgramRunTest, BoxesSpeakSpanishAndADamagedWorkbookDoesNotTrapTheCandidate) {
    tm->setMsgBox({});  // the program's real boxes
    testing_support::BoxAnswerer boxes;
    // The second item's starting workbook is damaged on this machine.
    screens().makeEngine = [](shell::Screens& sc) -> shell::ShellForm* {
        engine::EngineServices services;
        engine::useShellWindows(services, sc);
        core::ProgramState* st = &sc.state;
        auto written = std::make_shared<int>(0);
        services.GeneraRecursos = [st, written](int id, const QString& path) {
            if (path.endsWith(QStringLiteral("\\VERANDEL.XLS"), Qt::CaseInsensitive) && ++*written == 2) {
                QFile f(st->machine.realPath(path));
                if (f.open(QIODevice::WriteOnly)) f.write("esto no es un libro");
                return;
            }
            core::GeneraRecursos(*st, id, path);
        };
        return spreadsheet::makeEngine(sc, std::move(services));
    };

    shell::FrmUsuario* candidate = reachCandidateScreen();
    ASSERT_NE(candidate, nullptr);
    testing_support::keepItemsWithWorkbooks(s(), false);
    candidate->TxtNombre->setText(QStringLiteral("Ana"));
    candidate->TxtApellido->setText(QStringLiteral("Pérez"));
    candidate->CmbTipo->setCurrentIndex(1);
    candidate->CmdIniciar->click();
    screens().find<shell::FrmBienvenida>()->CmdIniciar->click();
    screens().find<shell::FrmInstrucciones>()->CmdIniciar->click();
    screens().find<shell::FrmControles>()->CmdIniciar->click();
    screens().find<shell::FrmSugerencias>()->CmdIniciar->click();
    boxes.answer({QStringLiteral("Sí")});
    screens().find<shell::FrmImportante>()->CmdIniciar->click();
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(flat(boxes.seen()[0].text), flat(shell::startQuestion(false)));
    QStringList captions = boxes.seen()[0].buttons;
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"No", "Sí"}));
    auto* curtain = screens().find<shell::FrmSponsorScreen>();
    ASSERT_NE(curtain, nullptr) << "Sí started the test";
    curtain->Timer2_Timer();
    FrmMotordeReactivos* form = engineForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(boxes.seen().size(), 1u) << boxes.seen().back().text.toStdString();

    // Next grades the first item and opens the second, whose workbook fails.
    form->CmdNext_Click();
    ASSERT_EQ(boxes.seen().size(), 2u);
    EXPECT_EQ(boxes.seen()[1].title, "Verandel Doverazor");
    EXPECT_EQ(boxes.seen()[1].buttons, QStringList{"Aceptar"});
    const int damaged = form->ReactivoActual().ID;
    // Next moves on without asking again.
    form->CmdNext_Click();
    EXPECT_EQ(boxes.seen().size(), 2u);
    ASSERT_FALSE(form->isUnloaded());
    EXPECT_NE(form->ReactivoActual().ID, damaged);
    ASSERT_NE(applicationWindow(), nullptr);
    EXPECT_TRUE(applicationWindow()->isVisible());
    QStringList reasons;
    for (const ResultRow& r : resultRows())
        if (r.idPregunta == damaged) reasons << r.resultado;
    EXPECT_FALSE(reasons.isEmpty());
    for (const QString& reason : reasons) {
        EXPECT_EQ(reason, engine::kUnopenedItemText);
    }

    boxes.answer({QStringLiteral("No")});
    form->CmdEnd_Click();
    ASSERT_EQ(boxes.seen().size(), 3u);
    EXPECT_EQ(flat(boxes.seen()[2].text), flat(engine::endQuestion()));
    captions = boxes.seen()[2].buttons;
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"No", "Sí"}));
    EXPECT_FALSE(form->isUnloaded());
}

// Qt's own texts (the menus and dialogs Qt draws) read Spanish once the
// program has started, where the system carries Qt's Spanish translations;
// the program loads them only once however often it starts.
TEST_F(ProgramRunTest, QtsOwnTextsReadSpanishWhereTheSystemHasThem) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm")))
        GTEST_SKIP() << "Qt's Spanish translations are not installed";
    auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Seleccionar todo"));
    EXPECT_TRUE(apps::installQtTranslations(app));
    int translators = 0;
    for (QObject* child : app.children())
        if (qobject_cast<QTranslator*>(child)) ++translators;
    EXPECT_EQ(translators, 1);
}

}  // namespace
