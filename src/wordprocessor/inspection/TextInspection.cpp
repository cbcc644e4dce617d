#include "wordprocessor/inspection/TextInspection.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using vb::Variant;

const QString ParrafoDosColumnas = QStringLiteral(
    "Mucho antes de la llegada de los europeos, el territorio que hoy llamamos América Latina estaba"
    " habitado por pueblos con una larga historia propia. Los mayas levantaron ciudades de piedra en las"
    " selvas de Yucatán y Guatemala, desarrollaron un calendario exactísimo y una escritura que apenas"
    " hoy termina de descifrarse. En el altiplano central de México los mexicas fundaron Tenochtitlan"
    " sobre un lago y construyeron un imperio que cobraba tributo a numerosos señoríos. En los Andes, los"
    " incas unieron bajo un solo gobierno a millones de personas, trazaron miles de kilómetros de caminos"
    " y cultivaron la tierra en terrazas. La conquista española y portuguesa del siglo XVI destruyó buena"
    " parte de ese mundo, pero no consiguió borrar sus lenguas ni sus costumbres.");

namespace {

constexpr int kTwoColumns = 2;

// A text without any blank, in capitals, trimmed.
QString normalised(const QString& text) { return vb::trim(vb::ucase(QString(text).remove(u' '))); }

}  // namespace

bool EsParrafoEnDosColumnas(WordItems& items) {
    QString& message = items.word().MensajeCalificacion;
    message.clear();
    try {
        // A section that a section break closes ends with its paragraph mark and the break.
        const QString wanted = normalised(ParrafoDosColumnas + QChar(13) + QChar(12));
        const Variant sections = items.state().AppOffice.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Sections"));
        const int count = vb::toLong(sections.get(QStringLiteral("Count")));
        for (int k = 1; k <= count; ++k) {
            const Variant section = sections.call(QStringLiteral("Item"), k);
            if (normalised(vb::toText(section.get(QStringLiteral("Range")).get(QStringLiteral("Text"))))
                != wanted)
                continue;
            const int columns = vb::toLong(
                section.get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).get(QStringLiteral("Count")));
            if (columns == kTwoColumns) return true;
            message = columns < kTwoColumns
                                        ? QStringLiteral("No aplicó formato a dos columnas al párrafo")
                                        : QStringLiteral("Aplicó %1 columnas al párrafo").arg(columns);
            return false;
        }
        message = QStringLiteral("El párrafo a evaluar fue eliminado o modificado");
    } catch (const vb::Error&) {
        // Errors end the method with the reason reached so far.
    }
    return false;
}

}  // namespace wordprocessor
