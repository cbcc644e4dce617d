/*
 * The results screen counts a test's result rows and turns them into a score. The constructor lays
 * out the widgets, hiding the score label, the message and both buttons. Form_Load finishes the
 * housekeeping, counts the rows of Res into TotalResultados, and then starts a 100 ms timer. The
 * timer's handler runs once: it shows the hidden widgets, counts all rows and the CORRECTO ones,
 * and stores the score in Puntaje. It then records the history line and reports any unsaved rows.
 * The buttons write the certificate and end the program.
 */
#include "shell/Results.h"

#include "environment/RegistryChanges.h"
#include "runtime/Convert.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "shell/Backup.h"
#include "shell/Certificate.h"
#include "shell/Folders.h"
#include "core/Database.h"
#include "shell/Pictures.h"
#include "core/Queries.h"

#include <QFont>

namespace shell {

using namespace core;

namespace {
const QColor kCyan = windowsColour(kKeyCyan);
const QColor kBlue(0, 84, 166);

// A 16-bit count that grows by one.
std::int16_t increment(std::int16_t n) {
    // Raises the overflow error rather than wrapping past 32767 to a negative count.
    if (n == 32767) vb::raise(vb::kOverflow);
    return std::int16_t(n + 1);
}
}  // namespace

std::int16_t scoreOf(int right, int all) {
    // With no rows the score is 0, which also avoids a division by zero.
    if (all <= 0) return 0;
    // Example: 7 right of 10 gives 0.7 × 1000 = 700; 2 of 3 gives 666.67, whose integer part is
    // 666.
    return std::int16_t(vb::intPart(double(right) / double(all) * 1000.0));
}

// The comparison is inclusive, so a score of exactly 700 passes.
QString scoreMessage(int score) {
    return score >= kPassScore ? QStringLiteral("¡ FELICIDADES !")
                               : QStringLiteral("Solicita el apoyo de tu profesor para realizar una nueva prueba. ");
}

// Example: 5 minutes 7 seconds gives "5:7".
QString historyClock(int minutes, int seconds) { return QString::number(minutes) + QLatin1Char(':') + QString::number(seconds); }

FrmResultados::FrmResultados(Screens& screens)
    : ShellForm(screens, {.name = QStringLiteral("FrmResultados"),
                          .label = QStringLiteral("FrmResultados"),
                          .size = {740, 476},
                          .keyColour = kKeyCyan,
                          .centred = true}) {
    setBackground(pictures::screenBackground({740, 476}, kCyan, QString(), {}));
    auto label = [this](QRect r, const QString& text = QString()) {
        auto* l = new FormLabel(this, r, text);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setFont(designFont(QStringLiteral("Berlin Sans FB"), 12));
        return l;
    };
    Label1 = label({376, 120, 269, 18});
    LblTema = label({376, 154, 269, 50}, QStringLiteral("Los resultados están siendo enviados al servidor"));
    LblPun = label({376, 256, 269, 18}, QStringLiteral("Puntuación:"));
    Lblmsg = label({376, 288, 269, 74});
    CmdGen = new ImageButton(this, {374, 40, 272, 41},
                             pictures::button({272, 41}, QColor(46, 160, 67), pictures::Symbol::Word,
                                              QStringLiteral("Constancia en PDF")),
                             QStringLiteral("Generar informe en PDF"));
    CmdEnd = new ImageButton(this, {664, 24, 13, 13}, pictures::button({13, 13}, kBlue, pictures::Symbol::Cross),
                             QStringLiteral("Cerrar"));
    LblVersion = new FormLabel(this, {40, 373, 664, 15});
    // Where the last certificate was written stays on screen.
    LblConstancia = new FormLabel(this, {40, 390, 664, 26});
    LblConstancia->setWordWrap(true);
    LblConstancia->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblConstancia->setFont(designFont(QStringLiteral("Berlin Sans FB"), 8.25));
    LblConstancia->setStyleSheet(QStringLiteral("color: #404040;"));
    LOGO = new PictureBox(this, {0, 0, 682, 248});
    LOGO->setPicture(pictures::logoPixmap());
    LOGO->setVisible(false);
    // These stay hidden until the timer handler shows them together with the score.
    for (QWidget* w : std::initializer_list<QWidget*>{LblPun, Lblmsg, CmdEnd, CmdGen}) w->setVisible(false);
    Tmr1 = new QTimer(this);
    Tmr1->setInterval(100);
    connect(Tmr1, &QTimer::timeout, this, [this] { Tmr1_Timer(); });
    connect(CmdGen, &QPushButton::clicked, this, [this] { CmdGen_Click(); });
    connect(CmdEnd, &QPushButton::clicked, this, [this] { CmdEnd_Click(); });
}

void FrmResultados::Form_Load() {
    handler(QStringLiteral("Form_Load"), [this] {
        ProgramState& s = state();
        LimpiaSubcarpetas(s);
        GeneraRespaldo(s);
        environment::RegresaLlaves(s);
        s.FechaExamen = vb::rt().today();
        s.TotalResultados = 0;
        vb::Variant rs = openQuery(s, QStringLiteral("SELECT * FROM Res;"));
        while (!atEnd(rs)) {
            // TotalResultados later stands as the count of saved rows in the unsaved-rows report.
            s.TotalResultados = increment(s.TotalResultados);
            rs.call(QStringLiteral("MoveNext"));
        }
        closeIfOpen(rs);
        // The "being sent" text stays on screen for at least one timer interval before the score
        // replaces it.
        Tmr1->start();
        Label1->setText(s.flavour.appWord);
        LblVersion->setText(versionLabel(s, true));
    });
}

void FrmResultados::Tmr1_Timer() {
    handler(QStringLiteral("Tmr1_Timer"), [this] {
        ProgramState& s = state();
        // Stopping the timer first makes the scoring run once, not every 100 ms.
        Tmr1->stop();
        LblTema->setText(QStringLiteral("Resultados de la Prueba"));
        for (QWidget* w : std::initializer_list<QWidget*>{LblPun, Lblmsg, CmdEnd, CmdGen}) w->setVisible(true);
        vb::Variant rs = openQuery(s, QStringLiteral("SELECT * From res;"));
        std::int16_t score = 0;
        // A recordset that is both at its end and at its start is empty, so MoveFirst is skipped
        // and the score stays 0.
        if (!(atEnd(rs) && atStart(rs))) {
            std::int16_t all = 0;
            std::int16_t right = 0;
            rs.call(QStringLiteral("MoveFirst"));
            while (!atEnd(rs)) {
                all = increment(all);
                // The Status comparison ignores case, but only the whole word CORRECTO counts as
                // right.
                if (vb::equals(vb::ucase(fieldValue(rs, QStringLiteral("Status"))), "CORRECTO")) right = increment(right);
                rs.call(QStringLiteral("MoveNext"));
            }
            score = scoreOf(right, all);
        }
        s.Puntaje = score;
        Lblmsg->setText(scoreMessage(score));
        closeIfOpen(rs);
        // The number is appended after the label's existing "Puntuación:" text.
        LblPun->setText(LblPun->text() + QLatin1Char(' ') + QString::number(score));
        // The clock part is built from MinutosReloj and SegundosReloj through historyClock.
        RegistraHistorial(s, s.IdExamen, QString(), vb::toInteger(vb::Variant(s.flavour.productNumber)), s.Puntaje,
                          historyClock(s.MinutosReloj, s.SegundosReloj));
        // Rows that could not be written are not in the score: said, not hidden.
        if (s.ResultadosNoGuardados > 0)
            ManejaError(s, kResultsNotSavedEvent, resultsNotSavedText(s.ResultadosNoGuardados, s.TotalResultados),
                        QStringLiteral("FrmResultados"), QStringLiteral("Tmr1_Timer"), 64, 0, true);
    });
}

QString resultsNotSavedText(int notSaved, int saved) {
    // %1 takes the saved count and %2 the unsaved one, following the order of the arg calls.
    return QStringLiteral("La puntuación se calculó solo con los %1 resultados que se guardaron: %2 resultados de esta "
                          "prueba no se pudieron guardar (ver los avisos anteriores).")
        .arg(saved)
        .arg(notSaved);
}

void FrmResultados::CmdEnd_Click() {
    handler(QStringLiteral("CmbClose"), [this] {
        // The database is closed before endProgram hides all the forms and queues them for
        // deletion.
        CierraBasedeDatos(state());
        screens().endProgram();
    });
}

void FrmResultados::CmdGen_Click() {
    const CertificateRun run = GeneraConstancia(state(), screens().logoJpeg());
    // The label changes only when the certificate was written, so a failed run leaves the last
    // path on screen.
    if (run.written) LblConstancia->setText(QStringLiteral("Constancia: ") + run.RutaConstancia);
}

}  // namespace shell
