/*
 * Small helpers the word-processor graders call. They name a border width, read the logged-on
 * user's name, check item 4's combined recipe document, fill the month list and check item 63's
 * chart data sheet. The two document checks set ProcedimientoActual first, so that ManejaError
 * logs under their own name. They drive the word processor through AppOffice with named arguments.
 * On an automation error they report it for module mVariablesIndividuales and return a fixed
 * answer. The chart check answers the other way round: false means the chart is right.
 */
#include "wordprocessor/inspection/Helpers.h"

#include "core/ErrorReporting.h"
#include "platform/automation/Automation.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "wordprocessor/WordConstants.h"

#include <algorithm>
#include <array>

namespace wordprocessor {

QString AnchoDeBorde(std::int32_t ancho) {
    struct Width {
        double points;
        const char* name;
    };
    static const std::array<Width, 9> widths{{{0.25, "1/4 pto"},
                                              {0.5, "1/2 pto"},
                                              {0.75, "3/4 pto"},
                                              {1, "1 pto"},
                                              {1.5, "1 1/2 pto"},
                                              {2.25, "2 1/4 pto"},
                                              {3, "3 pto"},
                                              {4.5, "4 1/2 pto"},
                                              {6, "6 pto"}}};
    // Widths arrive in eighths of a point, so 12 becomes 1.5 and is named "1 1/2 pto". Every
    // listed value is an exact binary fraction, so the == test is exact; 5 (0.625) matches
    // nothing.
    const double points = static_cast<double>(ancho) / 8.0;
    for (const Width& w : widths)
        if (points == w.points) return QString::fromUtf8(w.name);
    return QStringLiteral("No especificado");
}

QString sUsername(core::ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("sUsername");
    constexpr int kBufferSize = 260;
    QString name = s.machine.userName();
    // The size the system gives back counts the closing NUL.
    const int size = name.isEmpty() ? 0 : static_cast<int>(std::min<qsizetype>(name.size(), kBufferSize - 1)) + 1;
    if (size < 1) return QString();
    name = name.left(size);
    // Anything from an embedded NUL onwards is dropped.
    const int nul = static_cast<int>(name.indexOf(QChar(0)));
    return nul >= 0 ? name.left(nul) : name;
}

bool SeRealizoLaCombinacion(core::ProgramState& s) {
    s.ProcedimientoActual = QStringLiteral("SeRealizoLaCombinacion");
    using automation::arg;
    try {
        const vb::Variant& app = s.AppOffice;
        // The first window is activated so that the Selection read next belongs to that window's
        // document.
        app.get(QStringLiteral("Windows"), 1).call(QStringLiteral("Activate"));
        const vb::Variant sel = app.get(QStringLiteral("Selection"));
        auto goToLine = [&](int line) {
            sel.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), kGoToLine), arg(QStringLiteral("Which"), kGoToFirst),
                     arg(QStringLiteral("Count"), line), arg(QStringLiteral("Name"), QString()));
        };
        auto selectCharacters = [&](int count) {
            sel.call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), kCharacter), arg(QStringLiteral("Count"), count),
                     arg(QStringLiteral("Extend"), kExtend));
        };
        const auto size = [&] { return sel.get(QStringLiteral("Font")).get(QStringLiteral("Size")); };
        // Nine characters is the length of "Guacamole", so the Text comparison is exact, and Size
        // and Alignment describe just that stretch.
        goToLine(0);
        selectCharacters(9);
        const bool title = vb::toText(sel.get(QStringLiteral("Text"))) == QStringLiteral("Guacamole");
        const bool titleSize = vb::equals(size(), 12);
        const bool centred = vb::equals(sel.get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Alignment")), kCentred);
        // Any failed title test returns false before the later lines are visited.
        if (!(title && titleSize && centred)) return false;
        goToLine(12);
        // Eight characters is the length of "2 huevos", so a longer line still passes when it
        // begins with them.
        selectCharacters(8);
        if (!(vb::toText(sel.get(QStringLiteral("Text"))) == QStringLiteral("2 huevos") && vb::equals(size(), 12))) return false;
        goToLine(17);
        sel.call(QStringLiteral("MoveDown"), arg(QStringLiteral("Unit"), kLine), arg(QStringLiteral("Count"), 5), arg(QStringLiteral("Extend"), kExtend));
        return vb::equals(sel.get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("LineSpacing")), 18);
    } catch (const vb::Error& e) {
        // The error is logged with these fixed arguments and the check answers false.
        core::ManejaError(s, e.number(), e.description(), QStringLiteral("mVariablesIndividuales"), s.ProcedimientoActual, 64, 0, false);
        return false;
    }
}

void CargaListasZonasMeses(WordState& w) {
    w.CondMeses = {QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"),
                   QStringLiteral("JULIO"),      QStringLiteral("DICIEMBRE"), QStringLiteral("AGOSTO")};
}

}  // namespace wordprocessor

namespace wordprocessor {

namespace {
// The data sheet the chart of item 63 must hold: the sales workbook's cells
// A1:B9, row by row.
struct ExpectedRow {
    const char* album;
    const char* share;
};
// Row i of this table is compared with data-sheet row i. Column 1 holds the album and column 2 the
// share.
constexpr std::array<ExpectedRow, 9> kExpectedChart{{
    {"Disco", "% Ventas"},
    {"Uprising (1980)", "2.6"},
    {"Confrontation (1983)", "3.5"},
    {"Legend (1984)", "13.6"},
    {"Soul Revolution 1 & 2 (1988)", "12.5"},
    {"Reggae Greats (1989)", "36"},
    {"One Love at Studio One (1991)", "16"},
    {"Talkin\u00B4Blues (1991)", "11.5"},
    {"Songs of Freedom (1992)", "4.3"},
}};
constexpr int kHideVerb = -3;
const QString kGraphUnusable = QStringLiteral("El componente Microsoft Graph instalado en su computadora no permite evaluar esta pregunta. ");
}  // namespace

bool MSGraphObjectBearbeiten(core::ProgramState& s, WordState& w) {
    s.ProcedimientoActual = QStringLiteral("MSGraphObjectBearbeiten");
    // The message is cleared first, so a true answer with an empty message means the document had
    // no inline shape.
    w.MensajeGrafico = QString();
    try {
        const vb::Variant shapes = s.AppOffice.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("InlineShapes"));
        if (!(vb::toLong(shapes.get(QStringLiteral("Count"))) > 0)) return true;
        const vb::Variant ole = shapes.call(QStringLiteral("Item"), 1).get(QStringLiteral("OLEFormat"));
        // An inline shape whose ClassType does not name MSGraph.Chart gets the unusable-component
        // text and is not read further.
        if (!vb::toText(ole.get(QStringLiteral("ClassType"))).contains(QStringLiteral("MSGraph.Chart"))) {
            w.MensajeGrafico = kGraphUnusable;
            return true;
        }
        // DoVerb is called with kHideVerb before the data sheet is reached through
        // Object.Application.
        ole.call(QStringLiteral("DoVerb"), kHideVerb);
        const vb::Variant sheet = ole.get(QStringLiteral("Object")).get(QStringLiteral("Application")).get(QStringLiteral("DataSheet"));
        for (int i = 1; i <= int(kExpectedChart.size()); ++i) {
            const ExpectedRow& row = kExpectedChart[std::size_t(i - 1)];
            for (int j = 1; j <= 2; ++j) {
                const QString expected = QString::fromUtf8(j == 1 ? row.album : row.share);
                // The test is containment, not equality. Example: row 6, column 2 expects "36", so
                // a cell reading "36" or "136" passes, while "35" stops the loop with the import
                // message.
                const QString value = vb::toText(sheet.get(QStringLiteral("Cells"), i, j).get(QStringLiteral("Value")));
                if (!value.contains(expected)) {
                    w.MensajeGrafico = QStringLiteral("No importó de forma correcta los datos del archivo Discos(Joel-Barranco).xls ");
                    return true;
                }
            }
        }
        // All eighteen cells matched, so false is the answer for a correct chart.
        return false;
    } catch (const vb::Error& e) {
        core::ManejaError(s, e.number(), e.description(), QStringLiteral("mVariablesIndividuales"), s.ProcedimientoActual, 64, 0, false);
        // A chart whose data cannot be read is not a chart whose data are
        // right: it gets the text of a chart that cannot be evaluated.
        w.MensajeGrafico = kGraphUnusable;
        return true;
    }
}

}  // namespace wordprocessor
