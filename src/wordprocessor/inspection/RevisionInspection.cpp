#include "wordprocessor/inspection/RevisionInspection.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"

namespace wordprocessor {

using vb::Variant;

namespace {

// WdRevisionType: the kinds that have a description of their own.
constexpr int kInsertion = 1;
constexpr int kDeletion = 2;
constexpr int kParagraphNumber = 4;
constexpr int kLastKnownType = 13;
// DeVerdadNoHizoNada describes no more revisions than these.
constexpr int kRevisionsDescribed = 3;

Variant activeDocument(WordItems& items) { return items.state().AppOffice.get(QStringLiteral("ActiveDocument")); }

Variant builtInProperty(WordItems& items, int number) {
    return activeDocument(items).get(QStringLiteral("BuiltInDocumentProperties"), number).get(QStringLiteral("Value"));
}

}  // namespace

bool DeVerdadNoHizoNada(WordItems& items) {
    bool answer = false;
    QString& message = items.word().MensajeCalificacion;
    try {
        const int count = vb::toLong(activeDocument(items).get(QStringLiteral("Revisions")).get(QStringLiteral("Count")));
        if (count > 0) {
            answer = true;
            message = QStringLiteral("Realizó los siguientes cambios: ");
            for (int i = 1; i <= std::min(count, kRevisionsDescribed); ++i) message += TipodeCambioRealizado(items, i) + QStringLiteral("; ");
        }
    } catch (const vb::Error&) {
    }
    return answer;
}

QString TipodeCambioRealizado(WordItems& items, std::int32_t nTipo) {
    try {
        const Variant revision = activeDocument(items).get(QStringLiteral("Revisions")).get(QStringLiteral("Item"), nTipo);
        const int type = vb::toLong(revision.get(QStringLiteral("Type")));
        QString prefix;
        if (type == kInsertion) prefix = QStringLiteral("Agregó el siguiente texto: ");
        else if (type == kDeletion) prefix = QStringLiteral("Eliminó el texto: ");
        else if (type == kParagraphNumber) prefix = QStringLiteral("Cambio el párrafo ");
        else if (type >= 0 && type <= kLastKnownType) prefix = QStringLiteral("Modificó el texto: ");
        else return QString();
        return prefix + vb::toText(revision.get(QStringLiteral("Range")).get(QStringLiteral("Text"))) + QStringLiteral(" ") +
               vb::toText(revision.get(QStringLiteral("FormatDescription")));
    } catch (const vb::Error&) {
        return QString();
    }
}

void GuardaPropiedadesOriginales(WordItems& items) {
    for (std::size_t k = 0; k < kComparedProperties.size(); ++k) {
        Variant& kept = items.word().PropiedadesOriginales[k];
        kept = Variant();
        try {
            kept = builtInProperty(items, kComparedProperties[k]);
        } catch (const vb::Error&) {
        }
    }
}

bool EsElDocumentoOriginal(WordItems& items) {
    bool answer = true;
    for (std::size_t k = 0; k < kComparedProperties.size(); ++k) {
        const Variant& kept = items.word().PropiedadesOriginales[k];
        // Reading: a property that cannot be read (a creation date the file
        // never had) is compared as absent, like its kept value, so that the
        // properties after it are still compared; any other error ends the
        // comparison with the answer reached.
        Variant now;
        try {
            now = builtInProperty(items, kComparedProperties[k]);
        } catch (const vb::Error&) {
            if (kept.isEmpty()) continue;
            return false;
        }
        // The creation date compares as a date, the rest as texts.
        if (kept.isEmpty() || !vb::equals(now, kept)) answer = false;
    }
    return answer;
}

}  // namespace wordprocessor
