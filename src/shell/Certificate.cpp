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
#include "platform/pdf/TrueTypeFont.h"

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
// From one of a long name's further lines to the next, of the size.
constexpr double kNameLineSpacing = 1.2;
// The box top that puts a line of `size` points on `baseline` (the writer
// centres a line's capitals in its 10-point box).
double topForBaseline(double baseline, double size) { return baseline - 5 - kCapHeight * size / 2; }
// The margin the title keeps from the page's edges, so it prints whole.
constexpr int kTitleMargin = 40;

const QString kCrLf = QStringLiteral("\r\n");

// The font of the name: the standard one ("F2") when Windows-1252 carries
// the name whole, else the embedded Unicode font, so that no letter prints
// as "?".
int nameFontCode(const QString& name) {
    return vb::fromAnsi(vb::toAnsi(name)) == name ? int(pdf::kHelvetica) : int(pdf::kUnicodeSans);
}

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

    // A name's lines and their size.
    struct NameLayout {
        QStringList lines;
        double size = 14;
    };

    double widthOf(const QString& t, double size) {
        double w = 0;
        step([&] { w = vb::toDouble(pdf_.call(QStringLiteral("TextWidth"), t, nameFont_, size)); });
        return w;
    }

    // Where the first line of `text` ends in a box `width` wide at `size`: as
    // full as the box allows, broken at a blank, or inside a word longer than
    // the box (never inside a letter, and never before the first letter).
    qsizetype lineEnd(const QString& text, double size, double width) {
        qsizetype lo = 1, hi = text.size();
        // The longest beginning that fits the box.
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (widthOf(text.left(mid), size) <= width) lo = mid;
            else hi = mid - 1;
        }
        // At the last blank, unless that leaves the line half empty.
        qsizetype cut = lo;
        const qsizetype blank = text.left(lo + 1).lastIndexOf(QLatin1Char(' '));
        if (cut < text.size() && blank > lo / 2) cut = blank;
        if (text.at(cut - 1).isHighSurrogate()) cut += cut > 1 ? -1 : 1;
        return cut;
    }

    // The name's line broken into a first line of `firstWidth` and further
    // lines of `width` at `size`; `most` lines at most (the last one takes
    // the rest), 0 for as many as it needs.
    QStringList breakLines(const QString& line, double size, double firstWidth, double width, int most) {
        QStringList out;
        QString rest = line;
        while (!rest.isEmpty()) {
            const double room = out.isEmpty() ? firstWidth : width;
            if ((most > 0 && out.size() == most - 1) || widthOf(rest, size) <= room) {
                out << rest;
                break;
            }
            const qsizetype cut = lineEnd(rest, size, room);
            out << rest.left(cut).trimmed();
            rest = rest.mid(cut).trimmed();
        }
        return out;
    }

    // One line at 14 points when it fits the first box (left of the date);
    // else two lines, the first as full as its box allows, at the largest
    // size from kTwoLineNameSize down to the writer's smallest at which the
    // rest fits the second box; else, at kTwoLineNameSize, as many lines as
    // the name needs, and what follows the name on the page moves down
    // (nameShift) so that no line is cut or set over another.
    NameLayout layOutName(const QString& line, double firstWidth, double width) {
        if (widthOf(line, 14) <= firstWidth) return {{line}, 14};
        for (double size = kTwoLineNameSize; size >= pdf::kMinTextSize; size -= 0.5) {
            const QStringList two = breakLines(line, size, firstWidth, width, 2);
            if (two.size() < 2 || widthOf(two.back(), size) <= width) return {two, size};
        }
        return {breakLines(line, kTwoLineNameSize, firstWidth, width, 0), kTwoLineNameSize};
    }

    // The baseline of a name's line: the first on the date's, the second
    // below the date's lowest point, each further one a line further down.
    static double nameBaseline(int index, double size) {
        if (index == 0) return kDateBaseline;
        return kBelowDate + kCapHeight * size + (index - 1) * kNameLineSpacing * size;
    }

    void nameLines(const NameLayout& name, double firstWidth, double width) {
        if (name.lines.size() == 1) {
            text(230, 40, firstWidth, name.lines.front(), 14, kLeftAlign, kBlack, nameFont_);
            return;
        }
        for (int i = 0; i < name.lines.size(); ++i)
            text(topForBaseline(nameBaseline(i, name.size), name.size), 40, i == 0 ? firstWidth : width, name.lines.at(i),
                 name.size, kLeftAlign, kBlack, nameFont_);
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
        // The name keeps clear of the date on its line: its box ends a little
        // before the date begins. A name too long for its line goes on onto a
        // second one, under the date, before it is set smaller; a name that
        // needs more lines moves everything under it down.
        const QString fecha = QStringLiteral("Fecha: ") + vb::shortDate(s_.FechaExamen);
        double fechaWidth = 0;
        step([&] { fechaWidth = vb::toDouble(pdf_.call(QStringLiteral("TextWidth"), fecha, QStringLiteral("F2"), 14.0)); });
        const double firstWidth = pageWidth() - 40 - fechaWidth - kNameDateGap - 40;
        const NameLayout name = layOutName(QStringLiteral("Nombre: ") + s_.NombreCompleto, firstWidth, pageWidth() - 80);
        shift_ = name.lines.size() > 2
                     ? int(std::ceil(nameBaseline(int(name.lines.size()) - 1, name.size) - nameBaseline(1, name.size)))
                     : 0;
        // Centred as the page's width would centre it, within the margins.
        text(140, kTitleMargin, pageWidth() - 2 * kTitleMargin,
             training ? QStringLiteral("Prueba de Entrenamiento Verandel Doverazor")
                      : QStringLiteral("Reduvuriv Verandel Doverazor - Microsoft Office 2010"),
             24, kCentre, kBlack);
        if (training)
            text(255 + shift_, 40, pageWidth() - 95, QStringLiteral("Tiempo Utilizado: ") + s_.TextoReloj, 13,
                 kLeftAlign, kBlue);
        else if (s_.Puntaje >= 700)
            text(255 + shift_, 40, pageWidth() - 95, QStringLiteral("Resultado: APROBADO"), 13, kLeftAlign, kBlue);
        else
            text(255 + shift_, 40, pageWidth() - 95, QStringLiteral("Resultado: NO APROBADO"), 13, kLeftAlign, kRed);
        text(180, 0, pageWidth(), QStringLiteral("Microsoft ") + s_.flavour.appWord, 20, kCentre, kBlack);
        nameLines(name, firstWidth, pageWidth() - 80);
        text(230, 0, pageWidth() - 40, fecha, 14, kRight, kBlack);
        text(255 + shift_, 0, pageWidth() - 40,
             QStringLiteral("Puntaje: ") + QString::number(s_.Puntaje) + QStringLiteral(" de 1000  "), 14, kRight,
             kBlack);
        text(290 + shift_, 0, pageWidth(), QStringLiteral("RESULTADOS POR CATEGORIA"), 14, kCentre, kBlack);
        text(317 + shift_, 120, pageWidth(), QStringLiteral("CATEGORIAS"), 14, kLeftAlign, kBlack);
        text(317 + shift_, 0, pageWidth() - 120, QStringLiteral("Porcentaje"), 14, kRight, kBlack);
        text(3, 3, pageWidth() - 20, versionText(), 5, kLeftAlign, kLightGrey);
        QString pageNumber;
        step([&] { pageNumber = QString::number(vb::toLong(pdf_.get(QStringLiteral("PageCount")))); });
        text(780, 80, pageWidth() - 160, QStringLiteral("Página ") + pageNumber, 10, kCentre, kBlack);
    }

    Variant logoVariant() const { return Variant(logo_); }

    // The top of the n-th result line of a page, below the name's lines.
    int lineTop(int renglon) const { return kFirstLineBase + shift_ + kLineStep * renglon; }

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
        nameFont_ = QStringLiteral("F2");
        if (nameFontCode(s_.NombreCompleto) == pdf::kUnicodeSans) {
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
    // How far a name of more than two lines moves what follows it down.
    int shift_ = 0;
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

QStringList unprintableNameCharacters(const QString& name) {
    const int font = nameFontCode(name);
    QStringList out;
    for (const char32_t c : pdf::codePoints(name)) {
        const QString character = QString::fromUcs4(&c, 1);
        if (!pdf::printsCharacter(font, c) && !out.contains(character)) out << character;
    }
    return out;
}

QString unprintableNameMessage(const QStringList& characters) {
    QStringList told;
    for (const QString& character : characters.mid(0, kMostCharactersTold)) {
        const char32_t c = pdf::codePoints(character).front();
        const QString code = QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
        // Characters that show nothing by themselves (or that would turn the
        // message's own text around) are told by their code only; a mark
        // that goes on a letter is shown on a dotted circle.
        const QChar::Category category = QChar::category(c);
        const bool invisible = category == QChar::Other_Format || category == QChar::Other_Control ||
                               category == QChar::Other_Surrogate || category == QChar::Other_NotAssigned ||
                               category == QChar::Separator_Space;
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                          category == QChar::Mark_Enclosing;
        if (invisible)
            told << code;
        else
            told << QStringLiteral("«%1» (%2)").arg(mark ? QString(QChar(0x25CC)) + character : character, code);
    }
    QString list = told.join(QStringLiteral(", "));
    if (characters.size() > kMostCharactersTold)
        list += QStringLiteral(" y %1 más").arg(characters.size() - kMostCharactersTold);
    return QStringLiteral("La constancia no puede imprimir estos caracteres de tu nombre o de tus apellidos: ") + list +
           QLatin1Char('.') + kCrLf + kCrLf +
           QStringLiteral("Escribe tu nombre y tus apellidos sin ellos; si se escriben en otro alfabeto, usa su forma "
                          "en letras latinas.");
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
