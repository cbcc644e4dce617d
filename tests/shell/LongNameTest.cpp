// A name of 187 characters typed into the candidate screen stays inside every
// field that shows it: the boxes scroll it and tell it whole in their
// tooltips, the welcome screen's field ends it in "…" with the whole name in
// its tooltip, and the certificate prints it whole, clear of the date and of
// every line under it.
#include "CandidateFixture.h"
#include "TestImages.h"

#include "platform/pdf/PdfWriter.h"
#include "shell/Certificate.h"
#include "shell/WizardForms.h"
#include "support/PdfText.h"
#include "support/TextFit.h"


using namespace shell;

namespace {

// A name and a surname of 93 characters each: 187 with the blank between.
struct LongName {
    const char* what;
    QString name, surname;
};

QString ofWords(const QStringList& words, int length) {
    QString out;
    for (int i = 0; out.size() < length; ++i) out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + words[i % words.size()];
    out.truncate(length);
    out = out.trimmed();
    while (out.size() < length) out += QLatin1Char('o');
    return out;
}

std::vector<LongName> longNames() {
    return {
        {"many words", ofWords({"Maximiliano", "Bartolomé", "Guadalupe", "Sagrario", "Crisóstomo"}, 93),
         ofWords({"Hernández", "Villaseñor", "Echeverría", "Montenegro", "Altamirano"}, 93)},
        {"one long word each, of the widest capitals", QString(93, QLatin1Char('W')), QString(93, QLatin1Char('M'))},
    };
}

struct LongNameTest : CandidateFixture {
    void SetUp() override {
        CandidateFixture::SetUp();
        s.TotalResultados = 2;
        s.TextoReloj = QStringLiteral("012:34");
        int id = 0;
        for (const QString& category : {QStringLiteral("Formatos"), QStringLiteral("Fórmulas")}) {
            testing_support::ResultRow row;
            row.idExamen = s.IdExamen;
            row.idPregunta = ++id;
            row.categoria = category;
            row.subCategoria = category + QStringLiteral(" básicas");
            row.status = QStringLiteral("Correcto");
            testing_support::addResult(s, row);
        }
    }
};

TEST_F(LongNameTest, TypedOnTheCandidateScreenItStaysInsideEveryField) {
    for (const LongName& n : longNames()) {
        for (const bool training : {true, false}) {
            SCOPED_TRACE(std::string(n.what) + (training ? ", training" : ", simulation"));
            const QString full = n.name + QLatin1Char(' ') + n.surname;
            ASSERT_EQ(full.size(), 187);

            // The candidate screen: each box keeps the text and tells it whole.
            auto& candidate = screens.show<FrmUsuario>();
            type(candidate.TxtNombre, n.name);
            type(candidate.TxtApellido, n.surname);
            EXPECT_EQ(candidate.TxtNombre->text(), n.name);
            EXPECT_EQ(candidate.TxtNombre->toolTip(), n.name);
            EXPECT_EQ(candidate.TxtApellido->toolTip(), n.surname);
            EXPECT_TRUE(testing_support::clippedTexts(&candidate).isEmpty())
                << testing_support::clippedTexts(&candidate).join("; ").toStdString();
            candidate.CmbTipo->setCurrentIndex(training ? 0 : 1);
            ASSERT_TRUE(candidate.CmdIniciar->isVisible());
            click(candidate.CmdIniciar);

            // The welcome screen: the name ends in "…" inside its blue field.
            WelcomeScreen* welcome = training ? static_cast<WelcomeScreen*>(screens.find<FrmBienvenidaST>())
                                              : static_cast<WelcomeScreen*>(screens.find<FrmBienvenida>());
            ASSERT_NE(welcome, nullptr);
            ASSERT_EQ(s.NombreCompleto, full);
            QCoreApplication::processEvents();
            const QLabel* shown = welcome->LblNombre;
            EXPECT_EQ(shown->geometry(), QRect(184, 127, 390, 26));
            EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
            EXPECT_TRUE(full.startsWith(shown->text().chopped(1))) << shown->text().toStdString();
            EXPECT_EQ(shown->toolTip(), full);
            EXPECT_GE(shown->font().pointSizeF(), kElideMinimumPoints);  // not shrunk out of sight
            EXPECT_TRUE(testing_support::clippedTexts(welcome).isEmpty())
                << testing_support::clippedTexts(welcome).join("; ").toStdString();

            // The certificate.
            pdf::registerPdfWriter(*m);
            const CertificateRun run = GeneraConstancia(s, testing_support::jpegLogo());
            ASSERT_TRUE(run.written);
            const QString path = m->realPath(run.RutaConstancia);
            const QString compact = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }(
                testing_support::pdfText(path).replace(QStringLiteral("Fecha: 12/12/2026"), QString()));
            EXPECT_TRUE(compact.contains(QStringLiteral("Nombre:") + QString(full).remove(QLatin1Char(' '))))
                << compact.toStdString();
            EXPECT_FALSE(compact.contains(QStringLiteral("..."))) << "cut";
            const auto words = testing_support::pdfWords(path, 1);
            const QString letters = QString(full).remove(QLatin1Char(' '));
            // The name's words (or the pieces of a word broken across lines);
            // none of the page's other words is part of these names.
            const QStringList tokens = full.split(QLatin1Char(' '));
            const auto isName = [&](const testing_support::PdfWord& w) {
                return w.text == QStringLiteral("Nombre:") || tokens.contains(w.text) ||
                       (w.text.size() > 3 && letters.contains(w.text));
            };
            std::vector<testing_support::PdfWord> name, others;
            for (const auto& w : words) (isName(w) ? name : others).push_back(w);
            ASSERT_FALSE(name.empty());
            double nameBottom = 0;
            for (const auto& w : name) {
                EXPECT_GE(w.xMin, 0) << w.text.toStdString();
                EXPECT_LE(w.xMax, 595.5) << w.text.toStdString();
                EXPECT_GE(w.yMax - w.yMin, pdf::kMinTextSize) << w.text.toStdString();
                nameBottom = std::max(nameBottom, w.yMax);
                // No word of the name on any other text of the page.
                for (const auto& o : others) {
                    const bool meet = w.xMin < o.xMax - 0.5 && o.xMin < w.xMax - 0.5 && w.yMin < o.yMax - 0.5 &&
                                      o.yMin < w.yMax - 0.5;
                    EXPECT_FALSE(meet) << w.text.toStdString() << " over " << o.text.toStdString();
                }
            }
            // Everything under the name begins below its last line: the time
            // (training) or the verdict, the score, the results.
            const QString under = training ? QStringLiteral("Tiempo") : QStringLiteral("Resultado:");
            for (const QString& word : {under, QStringLiteral("Puntaje:"), QStringLiteral("RESULTADOS"),
                                        QStringLiteral("CATEGORIAS"), QStringLiteral("Formatos")}) {
                const auto it = std::find_if(others.begin(), others.end(), [&](const auto& o) { return o.text == word; });
                ASSERT_NE(it, others.end()) << word.toStdString();
                EXPECT_GE(it->yMin, nameBottom - 0.5) << word.toStdString();
            }
            // The name's lines lie one under another.
            std::map<int, std::pair<double, double>> lines;  // by top: top and bottom
            for (const auto& w : name) {
                auto& l = lines[int(std::lround(w.yMin))];
                l = {w.yMin, std::max(l.second, w.yMax)};
            }
            double previousTop = -100;
            for (const auto& [key, l] : lines) {
                EXPECT_GT(l.first, previousTop + 5) << "lines at " << previousTop << " and " << l.first;
                previousTop = l.first;
            }
            EXPECT_EQ(testing_support::pdfPageCount(path), 1);

            // Back to a fresh candidate screen for the next case.
            screens.unloadForm(welcome, 1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

}  // namespace
