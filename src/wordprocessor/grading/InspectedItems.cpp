#include "wordprocessor/grading/InspectedItems.h"

#include "runtime/Variant.h"
#include "wordprocessor/inspection/TextInspection.h"

namespace wordprocessor {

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

}  // namespace

WordBranches inspectedItems() { return {{112, paragraphInTwoColumns}, {132, boldConsumidor}, {133, headingFormatCleared}}; }

}  // namespace wordprocessor
