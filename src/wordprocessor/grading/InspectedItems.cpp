#include "wordprocessor/grading/InspectedItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/grading/TableChecks.h"
#include "wordprocessor/inspection/CoverPageInspection.h"
#include "wordprocessor/inspection/RevisionInspection.h"
#include "wordprocessor/inspection/TableComparison.h"
#include "wordprocessor/inspection/TextInspection.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kNoUnderline = 0;      // wdUnderlineNone
constexpr int kWordsUnderlined = 2;  // wdUnderlineWords
constexpr int kConsumidor = 6;       // the whole words "CONSUMIDOR" the document holds
constexpr int kConsumidores = 3;     // and the words "CONSUMIDORES"
constexpr int kHeadingParagraph = 1;

// The reason an inspection method left, or `fallback` when it left none.
// Reading: a method that stopped on an error before giving its reason leaves
// no text (or an earlier item's); the item then says the heading was removed
// or changed rather than store an empty text.
QString reasonOr(const QString& reason, const QString& fallback) { return reason.isEmpty() ? fallback : reason; }

// Item 132: every "CONSUMIDOR" in bold with words-only underline, the
// "CONSUMIDORES" left as they were.
void boldConsumidor(WordGrading& g) {
    WordItems& items = g.items();
    if (BuscaTextoFormato(items, "CONSUMIDOR", false, false, kNoUnderline) == kConsumidor) return g.untouched();
    if (BuscaTextoFormato(items, "CONSUMIDOR", true, false, kWordsUnderlined) != kConsumidor)
        return g.fail(1, "No reemplazó todas las palabras del texto CONSUMIDOR.");
    if (BuscaTextoFormato(items, "CONSUMIDORES", false, false, kNoUnderline) == kConsumidores) return g.pass();
    g.fail(1, "Reemplazó una o más palabras del texto CONSUMIDORES, en lugar del texto CONSUMIDOR.");
}

// Item 133: the heading paragraph back to Word's default font; the reasons
// are those the inspection methods leave.
void headingFormatCleared(WordGrading& g) {
    WordItems& items = g.items();
    const QString removed = "El párrafo a evaluar fue eliminado o modificado";
    if (!CuentaParrafoEncabezado(items)) return g.fail(1, reasonOr(g.word().MensajeCalificacion, removed));
    if (EsFormatoTitulo(items, vb::Variant(kHeadingParagraph))) return g.untouched();
    if (EsFormatoOriginal(items, vb::Variant(kHeadingParagraph))) return g.pass();
    g.fail(1, reasonOr(g.word().MensajeCalificacion, removed));
}

// Item 112: the stored paragraph alone in a section of two columns; any
// other state is reported as untouched, whatever the method's reason.
void paragraphInTwoColumns(WordGrading& g) {
    if (EsParrafoEnDosColumnas(g.items())) return g.pass();
    g.untouched();
}


constexpr int kStartingRows = 9;
constexpr int kRowsWithTheNewOne = 10;

// Item 114: the rows of the fifth table below its heading sorted by the
// dates of its third column, ascending.
void tableSortedByDate(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    if (EsLaTablaOriginal(g.app(), g.word(), kSortedTable)) return g.untouched();
    if (EstaOrdenada(g.app(), g.word(), kSortedTable)) return g.pass();
    g.fail(1, "No ordenó la tabla de acuerdo a lo solicitado.");
}

// Item 123: a tenth row in the fourth table whose first cell holds a
// formula field giving 8.
void formulaInNewRow(WordGrading& g) {
    if (!hasTables(g, kEightTables, eightTablesTexts())) return;
    const Variant table = g.activeDocument().call("Tables", kFormulaTable);
    const Variant rows = table.get("Rows").get("Count");
    if (vb::equals(rows, kStartingRows)) {
        if (EsLaTablaOriginal(g.app(), g.word(), kFormulaTable)) return g.untouched();
        return g.fail(1, "Modificó el contenido de la tabla.");
    }
    if (vb::notEquals(rows, kRowsWithTheNewOne)) return g.fail(1, "Modificó el contenido de la tabla.");
    table.call("Rows", kRowsWithTheNewOne).call("Cells", 1).call("Select");
    // A cell without a field raises here: the grader's handler takes it.
    const Variant field = g.selection().call("Fields", 1);
    if (vb::notEquals(field.get("Type"), kFormulaField)) return g.fail(1, "El campo que insertó no corresponde a una 'Formula'. ");
    const Variant result = field.get("Result").get("Text");
    if (vb::equals(result, "8")) return g.pass();
    g.fail(1, "El resutado (%1) no es correcto. ", result);
}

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

// Item 108: the cover page "Contraste", recognised by the inspection method;
// any other cover is named in the text. There is no untouched text: a
// document without a cover page is none of them.
void coverPageContraste(WordGrading& g) {
    // Reading: when the method stops on an error before it recognises
    // anything, its text would be an earlier call's (perhaps another
    // item's); the document is then reported as none of the cover pages.
    if (!IdentificaPortada(g.items())) return g.fail(1, kNoCoverPage);
    const QString recognised = g.word().MensajeCalificacion;
    if (recognised == "Insertó una portada de tipo Contraste") return g.pass();
    g.fail(1, recognised);
}

}  // namespace

WordBranches inspectedItems() {
    return {{102, propertiesRemovedHiddenTextKept},
            {105, wordReplacedEverywhere},
            {108, coverPageContraste},
            {112, paragraphInTwoColumns},
            {114, tableSortedByDate},
            {123, formulaInNewRow},
            {132, boldConsumidor},
            {133, headingFormatCleared}};
}

}  // namespace wordprocessor
