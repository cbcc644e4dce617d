#include "wordprocessor/grading/InspectionItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/inspection/RevisionInspection.h"
#include "wordprocessor/inspection/TextInspection.h"

namespace wordprocessor {

using vb::Variant;

namespace {

// Author, category, comments, company, keywords, subject and title.
constexpr int kPersonalProperties[] = {3, 18, 5, 21, 4, 2, 1};

// Item 102: the properties and personal information removed, the two hidden
// texts of the starting document kept.
void propertiesRemovedHiddenTextKept(WordGrading& g) {
    if (EsElDocumentoOriginal(g.items())) return g.untouched();
    bool allEmpty = true;
    for (int k : kPersonalProperties)
        if (!vb::trim(vb::toText(g.activeDocument().get("BuiltInDocumentProperties", k).get("Value"))).isEmpty()) allEmpty = false;
    if (!allEmpty) return g.fail(1, "No eliminó todas las propiedades e información personal del documento");
    g.activeWindow().get("ActivePane").get("View").put("ShowAll", true);
    const Variant paragraphs = g.activeDocument().get("Paragraphs");
    const int count = vb::toLong(paragraphs.get("Count"));
    bool notice = false, date = false;
    for (int k = 1; k <= count && !(notice && date); ++k) {
        const Variant range = paragraphs.get("Item", k).get("Range");
        range.call("Select");
        const QString text = vb::toText(range.get("Text"));
        notice = notice || text.contains("Leer con atención");
        date = date || text.contains("Fecha trágica");
    }
    if (notice && date) return g.pass();
    g.fail(1, "Eliminó el texto oculto del documento, en lugar de sólo las propiedades e información personal del documento");
}

// The instances of the word in the starting document, all in plain Arial 11.
constexpr int kInstances = 15;

// Item 105: every "duendecillo" replaced by "hombrecillo" keeping the format,
// with no tracked change left pending.
void wordReplacedEverywhere(WordGrading& g) {
    const int before = BuscaTexto(g.items(), "DUENDECILLO");
    if (before == kInstances) return g.untouched();
    if (before != 0) return g.fail(1, "No reemplazó todas las palabras del texto duendecillo por el texto hombrecillo");
    if (DeVerdadNoHizoNada(g.items())) return g.fail(1, "No reemplazó las palabras del texto duendecillo por el texto hombrecillo");
    QString& reason = g.word().MensajeCalificacion;
    reason.clear();
    const int after = BuscaTexto(g.items(), "HOMBRECILLO");
    // Reading: a format fault found at the fifteenth instance still counts 15;
    // the reason it leaves decides, so a faulty instance is never accepted.
    if (after == kInstances && reason.isEmpty()) return g.pass();
    // Reading: with no "HOMBRECILLO" at all the search leaves no reason of its
    // own; the earlier text of another call is not reported.
    if (reason.isEmpty()) return g.fail(1, "No cambió todas las palabras del texto solicitado. ");
    g.fail(1, reason);
}

}  // namespace

WordBranches inspectionItems() { return {{102, propertiesRemovedHiddenTextKept}, {105, wordReplacedEverywhere}}; }

}  // namespace wordprocessor
