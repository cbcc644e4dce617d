#include "shell/Certificate.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Runtime.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"
#include "shell/FileChecks.h"
#include "shell/ProgramLauncher.h"
#include "shell/ProgramVersion.h"
#include "core/Queries.h"
#include "core/Resources.h"
#include "platform/pdf/PdfWriter.h"

#include <cmath>

namespace shell {

using namespace core;

using vb::Variant;

namespace {

constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kBlue = 0xCC6633;
constexpr std::uint32_t kLightGrey = 210 + 210 * 256 + 210 * 65536;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kCentre = 2;
constexpr int kRight = 1;
constexpr int kLeftAlign = 0;
// Points between the end of the name's box and the date on the same line.
constexpr double kNameDateGap = 12;
// The font of a name with letters that Windows-1252 lacks (the embedded
// Unicode font; every other text, and every other name, is in "F2").
const QString kUnicodeFont = QStringLiteral("F3");
// A name on two lines: its first line stands on the date's baseline, its
// second begins below the date's lowest point and ends above the capitals of
// the line under it; that leaves room for sizes up to kTwoLineNameSize.
constexpr double kTwoLineNameSize = 10.5;
constexpr double kDateBaseline = 240;
constexpr double kBelowDate = 244;
constexpr double kCapHeight = 0.73;  // of the size, in both fonts
// The box top that puts a line of `size` points on `baseline` (the writer
// centres a line's capitals in its 10-point box).
double topForBaseline(double baseline, double size) { return baseline - 5 - kCapHeight * size / 2; }
// The margin the title keeps from the page's edges, so it prints whole.
constexpr int kTitleMargin = 40;

const QString kCrLf = QStringLiteral("\r\n");

// A value as text, Null and Empty as "".
QString textOf(const Variant& v) {
    if (v.isNull() || v.isEmpty()) return QString();
    return vb::toText(v);
}

// Thrown inside a click when a failure ends it.
struct ClickEnded {};

class CertificateClick {
public:
    CertificateClick(ProgramState& s, const QByteArray& logo) : s_(s), logo_(logo) {}

    CertificateRun run() {
        try {
            body();
        } catch (const ClickEnded&) {
        }
        return run_;
    }

private:
    // Runs one statement of the click; a failure registers the library and
    // runs the statement once more, a second failure ends the click. A
    // document that cannot be written (its folder missing or not writable,
    // a full disk) is not the library's fault: the candidate is told what
    // was not saved and why, and the click ends without a retry.
    template <class F>
    void step(F&& statement) {
        for (;;) {
            try {
                statement();
                return;
            } catch (const pdf::SaveError& e) {
                s_.machine.msgBox(certificateNotSavedMessage(run_.RutaConstancia, e.cause()), 16, kProductTitle);
                throw ClickEnded{};
            } catch (const vb::Error&) {
                if (!recover()) throw ClickEnded{};
            }
        }
    }

    bool recover() {
        ++run_.Intentos;
        if (run_.Intentos > 1) return fail();
        const QString dll = s_.machine.programFolder() + QStringLiteral("\\oPdf.dll");
        if (!fileExists(s_, dll)) {
            try {
                GeneraRecursos(s_, 107, dll);
            } catch (const vb::Error&) {
            }
            s_.machine.sleep(500);
            if (!fileExists(s_, dll)) return fail();
        }
        s_.machine.service<ProgramLauncher>().run(QStringLiteral("regsvr32 \"") + dll + QStringLiteral("\" /s"));
        return true;
    }

    bool fail() {
        s_.machine.msgBox(certificateFailureMessage(s_), 16, kProductTitle);
        return false;
    }

    void text(double top, double left, double width, const QString& t, double size, int hAlign, std::uint32_t colour,
              const QString& font = QStringLiteral("F2")) {
        // Sizes are whole points but for a long name's two lines.
        const Variant sizeArg = size == std::floor(size) ? Variant::integer(std::int16_t(size)) : Variant(size);
        const Variant topArg = top == std::floor(top) ? Variant::integer(std::int16_t(top)) : Variant(top);
        step([&] {
            pdf_.call(QStringLiteral("WTextBox"), topArg, Variant::integer(std::int16_t(left)), Variant::integer(10),
                      width, t, font, sizeArg, Variant::integer(std::int16_t(hAlign)), Variant::integer(2),
                      Variant::lng(std::int32_t(colour)), Variant::integer(0), Variant::lng(std::int32_t(kWhite)),
                      false);
        });
    }

    // A name's one or two lines and their size.
    struct NameLayout {
        QString first;
        QString second;  // empty: one line
        double size = 14;
    };

    double widthOf(const QString& t, double size) {
        double w = 0;
        step([&] { w = vb::toDouble(pdf_.call(QStringLiteral("TextWidth"), t, nameFont_, size)); });
        return w;
    }

    // One line at 14 points when it fits the first box; else two lines, the
    // first as full as its box allows (broken at a blank, or inside a word
    // longer than the box), at the largest size from kTwoLineNameSize down
    // to the writer's smallest at which the rest fits the second box.
    NameLayout layOutName(const QString& line, double firstWidth, double secondWidth) {
        if (widthOf(line, 14) <= firstWidth) return {line, QString(), 14};
        NameLayout out;
        for (double size = kTwoLineNameSize; size >= pdf::kMinTextSize; size -= 0.5) {
            qsizetype lo = 1, hi = line.size();
            // The longest beginning that fits the first box.
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (widthOf(line.left(mid), size) <= firstWidth) lo = mid;
                else hi = mid - 1;
            }
            // At the last blank, unless that leaves the first line half empty.
            qsizetype cut = lo;
            const qsizetype blank = line.left(lo + 1).lastIndexOf(QLatin1Char(' '));
            if (cut < line.size() && blank > lo / 2) cut = blank;
            if (cut > 0 && line.at(cut - 1).isHighSurrogate()) --cut;
            out = {line.left(cut).trimmed(), line.mid(cut).trimmed(), size};
            if (widthOf(out.second, size) <= secondWidth) return out;
        }
        // Even the smallest size is too large: the writer cuts the second line.
        return out;
    }

    // A result line: its vertical alignment is left to the writer.
    void resultText(double top, double left, double width, const QString& t, int size) {
        step([&] {
            pdf_.call(QStringLiteral("WTextBox"), Variant::integer(std::int16_t(top)),
                      Variant::integer(std::int16_t(left)), Variant::integer(10), width, t, QStringLiteral("F2"),
                      Variant::integer(std::int16_t(size)), Variant::integer(kLeftAlign), Variant(),
                      Variant::lng(std::int32_t(kBlack)), Variant::integer(0), Variant::lng(std::int32_t(kWhite)),
                      false);
        });
    }

    double pageWidth() {
        double w = 0;
        step([&] { w = vb::toDouble(pdf_.get(QStringLiteral("PageWidth"))); });
        return w;
    }

    void beginPage() {
        step([&] { pdf_.call(QStringLiteral("NewPage"), Variant::integer(0)); });
        step([&] {
            const double w = vb::toDouble(pdf_.get(QStringLiteral("PageWidth")));
            pdf_.call(QStringLiteral("WImage"), Variant::integer(130), w / 2 - 128, 98.5, 256.0, logoVariant(),
                      Variant::integer(0));
        });
        const bool training = s_.ModoEntrenamiento;
        // Centred as the page's width would centre it, within the margins.
        text(140, kTitleMargin, pageWidth() - 2 * kTitleMargin,
             training ? QStringLiteral("Prueba de Entrenamiento Verandel Doverazor")
                      : QStringLiteral("Reduvuriv Verandel Doverazor - Microsoft Office 2010"),
             24, kCentre, kBlack);
        if (training)
            text(255, 40, pageWidth() - 95, QStringLiteral("Tiempo Utilizado: ") + s_.TextoReloj, 13, kLeftAlign,
                 kBlue);
        else if (s_.Puntaje >= 700)
            text(255, 40, pageWidth() - 95, QStringLiteral("Resultado: APROBADO"), 13, kLeftAlign, kBlue);
        else
            text(255, 40, pageWidth() - 95, QStringLiteral("Resultado: NO APROBADO"), 13, kLeftAlign, kRed);
        text(180, 0, pageWidth(), QStringLiteral("Microsoft ") + s_.flavour.appWord, 20, kCentre, kBlack);
        // The name keeps clear of the date on its line: its box ends a little
        // before the date begins. A name too long for its line goes on onto a
        // second one, under the date, before it is set smaller.
        const QString fecha = QStringLiteral("Fecha: ") + vb::shortDate(s_.FechaExamen);
        double fechaWidth = 0;
        step([&] { fechaWidth = vb::toDouble(pdf_.call(QStringLiteral("TextWidth"), fecha, QStringLiteral("F2"), 14.0)); });
        const double firstWidth = pageWidth() - 40 - fechaWidth - kNameDateGap - 40;
        const NameLayout name = layOutName(QStringLiteral("Nombre: ") + s_.NombreCompleto, firstWidth, pageWidth() - 80);
        if (name.second.isEmpty()) {
            text(230, 40, firstWidth, name.first, 14, kLeftAlign, kBlack, nameFont_);
        } else {
            text(topForBaseline(kDateBaseline, name.size), 40, firstWidth, name.first, name.size, kLeftAlign, kBlack,
                 nameFont_);
            text(topForBaseline(kBelowDate + kCapHeight * name.size, name.size), 40, pageWidth() - 80, name.second,
                 name.size, kLeftAlign, kBlack, nameFont_);
        }
        text(230, 0, pageWidth() - 40, fecha, 14, kRight, kBlack);
        text(255, 0, pageWidth() - 40,
             QStringLiteral("Puntaje: ") + QString::number(s_.Puntaje) + QStringLiteral(" de 1000  "), 14, kRight,
             kBlack);
        text(290, 0, pageWidth(), QStringLiteral("RESULTADOS POR CATEGORIA"), 14, kCentre, kBlack);
        text(317, 120, pageWidth(), QStringLiteral("CATEGORIAS"), 14, kLeftAlign, kBlack);
        text(317, 0, pageWidth() - 120, QStringLiteral("Porcentaje"), 14, kRight, kBlack);
        text(3, 3, pageWidth() - 20, versionText(), 5, kLeftAlign, kLightGrey);
        QString pageNumber;
        step([&] { pageNumber = QString::number(vb::toLong(pdf_.get(QStringLiteral("PageCount")))); });
        text(780, 80, pageWidth() - 160, QStringLiteral("Página ") + pageNumber, 10, kCentre, kBlack);
    }

    Variant logoVariant() const { return Variant(logo_); }

    static int lineTop(int renglon) { return kFirstLineBase + kLineStep * renglon; }

    void body() {
        QString CategoriaActual;
        run_.NumeroCopia = 0;
        run_.Intentos = 0;
        const QString namePart = safeFileNamePart(s_.NombreCompleto);
        step([&] {
            run_.RutaConstancia = certificatePath(s_, namePart, 0);
            while (fileExists(s_, run_.RutaConstancia)) {
                ++run_.NumeroCopia;
                run_.RutaConstancia = certificatePath(s_, namePart, run_.NumeroCopia);
            }
        });

        step([&] { pdf_ = s_.machine.createObject(QStringLiteral("oPDF.cPDF")); });
        step([&] { pdf_.call(QStringLiteral("PDFCreate"), run_.RutaConstancia); });
        step([&] { pdf_.get(QStringLiteral("Fonts")).call(QStringLiteral("Add"), "F1", Variant::integer(8), Variant::integer(2)); });
        step([&] { pdf_.get(QStringLiteral("Fonts")).call(QStringLiteral("Add"), "F2", Variant::integer(1), Variant::integer(2)); });
        // A name that Windows-1252 cannot carry whole is printed in the
        // embedded Unicode font, so that no letter prints as "?".
        nameFont_ = QStringLiteral("F2");
        if (vb::fromAnsi(vb::toAnsi(s_.NombreCompleto)) != s_.NombreCompleto) {
            nameFont_ = kUnicodeFont;
            step([&] {
                pdf_.get(QStringLiteral("Fonts"))
                    .call(QStringLiteral("Add"), kUnicodeFont, Variant::integer(pdf::kUnicodeSans),
                          Variant::integer(pdf::kUnicodeEncoding));
            });
        }
        step([&] { pdf_.call(QStringLiteral("LoadImage"), logoVariant(), logoVariant(), false, false); });

        Variant rs;
        step([&] {
            rs = openQuery(s_, QStringLiteral("SELECT * FROM Cat where IdExamen='") + s_.IdExamen +
                                   QStringLiteral("'"));
        });
        bool empty = false;
        step([&] { empty = atEnd(rs) && atStart(rs); });
        if (empty) return;

        step([&] { rs.call(QStringLiteral("MoveFirst")); });
        int RenglonActual = 1;
        beginPage();

        for (;;) {
            bool end = false;
            step([&] { end = atEnd(rs); });
            if (end) break;

            bool HayColumnaCorrecto = false;
            bool HayColumnaIncorrecto = false;
            int Correctos = 0;
            int Incorrectos = 0;
            step([&] {
                const Variant fields = rs.get(QStringLiteral("Fields"));
                const int count = vb::toLong(fields.get(QStringLiteral("Count")));
                for (int i = 0; i < count; ++i) {
                    const QString name = vb::toText(fields.get(QStringLiteral("Item"), i).get(QStringLiteral("Name")));
                    if (name == QLatin1String("Correcto")) HayColumnaCorrecto = true;
                    if (name == QLatin1String("Incorrecto")) HayColumnaIncorrecto = true;
                }
            });
            step([&] {
                if (!HayColumnaCorrecto) return;
                const Variant v = fieldValue(rs, QStringLiteral("Correcto"));
                Correctos = v.isNull() ? 0 : vb::toInteger(v);
            });
            step([&] {
                if (!HayColumnaIncorrecto) return;
                const Variant v = fieldValue(rs, QStringLiteral("Incorrecto"));
                Incorrectos = v.isNull() ? 0 : vb::toInteger(v);
            });
            const int PorcentajeFila = rowPercentage(Correctos, Incorrectos);

            QString categoria;
            step([&] { categoria = textOf(fieldValue(rs, QStringLiteral("Categoria"))); });
            if (categoria != CategoriaActual) {
                // A heading begins a new page when it lies below the break
                // line in a long list of results, and in any case when the
                // heading and a first line under it would not fit above the
                // footer.
                const int top = lineTop(RenglonActual);
                if ((top > kHeadingBreakTop && s_.TotalResultados > 27) || top > kLastLineTop - kLineStep) {
                    RenglonActual = 1;
                    beginPage();
                }
                CategoriaActual = categoria;
                resultText(lineTop(RenglonActual), 100, 400, categoria, 12);
                ++RenglonActual;
                continue;
            }

            // A line never passes the page's last line: it begins a new page.
            if (lineTop(RenglonActual) > kLastLineTop) {
                RenglonActual = 1;
                beginPage();
            }
            QString sub;
            step([&] { sub = textOf(fieldValue(rs, QStringLiteral("SubCategoria"))); });
            resultText(lineTop(RenglonActual), 120, 400, sub, 10);
            resultText(lineTop(RenglonActual), 430, 110, vb::numberText(PorcentajeFila) + QStringLiteral("  %"), 10);
            step([&] { rs.call(QStringLiteral("MoveNext")); });
            ++RenglonActual;
        }

        step([&] { pdf_.call(QStringLiteral("PDFClose")); });
        run_.written = true;
        s_.machine.msgBox(certificateWrittenMessage(run_.RutaConstancia), 64, kProductTitle);
        bool shown = false;
        step([&] { shown = vb::toBool(pdf_.call(QStringLiteral("Show"))); });
        run_.shown = shown;
        if (!shown) s_.machine.msgBox(certificateNotShownMessage(run_.RutaConstancia), 64, kProductTitle);
    }

    ProgramState& s_;
    QByteArray logo_;
    CertificateRun run_;
    Variant pdf_;
    QString nameFont_ = QStringLiteral("F2");
};

}  // namespace

QString safeFileNamePart(const QString& name) {
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127 || refused.contains(c) || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out += QLatin1Char('_');
        else
            out += c;
    }
    while (out.contains(QStringLiteral(".."))) out.replace(QStringLiteral(".."), QStringLiteral("."));
    auto trimEnds = [](QString& t) {
        while (!t.isEmpty() && (t.front() == QLatin1Char(' ') || t.front() == QLatin1Char('.'))) t.remove(0, 1);
        while (!t.isEmpty() && (t.back() == QLatin1Char(' ') || t.back() == QLatin1Char('.'))) t.chop(1);
    };
    trimEnds(out);
    if (out.size() > kMaxNamePartLength) {
        out.truncate(kMaxNamePartLength);
        if (out.back().isHighSurrogate()) out.chop(1);
        trimEnds(out);
    }
    if (out.isEmpty()) out = QStringLiteral("_");
    return out;
}

QString certificatePath(const ProgramState& s, const QString& namePart, int copy) {
    QString path = s.machine.programFolder() + QStringLiteral("\\Constancias\\Constancia ") + s.flavour.appWord +
                   QLatin1Char(' ') + namePart;
    if (copy > 0) path += QStringLiteral(" (Copia ") + QString::number(copy) + QLatin1Char(')');
    return path + QStringLiteral(".pdf");
}

int rowPercentage(int correctos, int incorrectos) {
    const int total = correctos + incorrectos;
    if (total == 0) return 0;
    return int(vb::roundHalfEven(double(correctos) * 100.0 / double(total)));
}

QString certificateWrittenMessage(const QString& ruta) {
    return QStringLiteral("Se generó el archivo ") + ruta + kCrLf +
           QStringLiteral("En caso de no poder visualizarlo, verifique que la aplicación para leer archivos PDF este "
                          "instalada de forma adecuada") +
           kCrLf + QStringLiteral("Solicite la ayuda del Administrador del Centro de Certificación. ");
}

QString certificateNotShownMessage(const QString& ruta) {
    return QStringLiteral("No se encontró en este equipo una aplicación para ver archivos PDF.") + kCrLf +
           QStringLiteral("La constancia quedó guardada en:") + kCrLf + ruta;
}

QString certificateNotSavedMessage(const QString& ruta, const QString& cause) {
    return QStringLiteral("No se guardó la constancia ") + ruta + QStringLiteral(": ") + cause + QLatin1Char('.') + kCrLf +
           QStringLiteral("Solicite la ayuda del Administrador del Centro de Certificación. ");
}

QString certificateFailureMessage(const ProgramState& s) {
    return QStringLiteral("No se puede instalar el archivo ") + s.machine.programFolder() +
           QStringLiteral("\\oPdf.dll (50201)") + kCrLf +
           QStringLiteral("verifique que la aplicación este instalada de forma adecuada y tenga los permisos de "
                          "Administrador") +
           kCrLf + QStringLiteral("Solicite la ayuda del Administrador del Centro de Acreditación. ");
}

CertificateRun GeneraConstancia(ProgramState& s, const QByteArray& logo) {
    s.ProcedimientoActual = QStringLiteral("CmdGen_Click");
    return CertificateClick(s, logo).run();
}

}  // namespace shell
