#include "wordprocessor/grading/ReviewItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kResearchPane = 10;  // wdTaskPaneResearch
constexpr int kPrintLayout = 3;
constexpr int kSeekMainDocument = 0;
constexpr int kSeekCurrentPageFooter = 10;
constexpr int kCharacter = 1;
constexpr int kWord = 2;
constexpr int kLine = 5;
constexpr int kCentred = 1;

// Item 2: the association whose abbreviation is ANDA, with and without the
// accent of its first word (31 characters).
const QString kAssociation = QStringLiteral("ASOCIACIÓN NACIONAL DE ARTISTAS");
const QString kAssociationUnaccented = QStringLiteral("ASOCIACION NACIONAL DE ARTISTAS");

// Item 2: the AutoCorrect entry ANDA (sub-item 1) and the association's
// name centred in the footer (sub-item 2), graded once the entry exists.
void autoCorrectAndFooter(WordGrading& g) {
    const Variant entries = g.app().get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries"));
    const int count = vb::toLong(entries.get(QStringLiteral("Count")));
    bool found = false;
    for (int i = 1; i <= count && !found; ++i) {
        const Variant entry = entries.call(QStringLiteral("Item"), i);
        if (vb::ucase(vb::toText(entry.get(QStringLiteral("Name")))) != QStringLiteral("ANDA")) continue;
        found = true;
        const QString value = vb::toText(entry.get(QStringLiteral("Value")));
        if (vb::ucase(value) == kAssociation) g.pass(1);
        else if (vb::ucase(value) == kAssociationUnaccented) g.fail(1, QStringLiteral("Faltó el acento (%1). ").arg(value));
        else g.fail(1, QStringLiteral("El valor del elemento de autocorrección ANDA (%1) no es el solicitado. ").arg(value));
    }
    if (!found) {
        g.untouched(1);
        g.untouched(2);
        return;
    }
    const Variant view = g.activeWindow().get(QStringLiteral("ActivePane")).get(QStringLiteral("View"));
    view.put(QStringLiteral("Type"), kPrintLayout);
    view.put(QStringLiteral("SeekView"), kSeekCurrentPageFooter);
    g.moveSelection(QStringLiteral("MoveRight"), kCharacter, int(kAssociation.size()), true);
    // An empty footer is left open.
    if (vb::toLong(g.selection().get(QStringLiteral("Characters")).get(QStringLiteral("Count"))) == 1) return g.untouched(2);
    const QString text = g.selectedText();
    if (vb::instr(vb::ucase(text), kAssociation) == 0)
        g.fail(2, QStringLiteral("El texto en el pie de pagina (%1) no es el solicitado. ").arg(vb::left(text, int(text.size()) - 1)));
    else if (vb::toLong(g.selection().get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Alignment"))) == kCentred)
        g.pass(2);
    else
        g.fail(2, QStringLiteral("El texto en el pie de pagina no esta alineado al centro"));
    view.put(QStringLiteral("SeekView"), kSeekMainDocument);
}

// Item 5: the heading "Exploración lunar" reached through the document map;
// the map is closed afterwards.
void headingThroughDocumentMap(WordGrading& g) {
    if (!vb::isTrue(g.activeWindow().get(QStringLiteral("DocumentMap")))) return g.untouched();
    g.moveSelection(QStringLiteral("MoveRight"), kWord, 2, true);
    if (g.selectedText() == QStringLiteral("Exploración lunar")) g.pass();
    else g.fail(1, QStringLiteral("No movió el cursor al Título Exploración Lunar. "));
    g.activeWindow().put(QStringLiteral("DocumentMap"), false);
}

// Item 18: the line just above the bookmark "Parrafo" begins with the
// subtitle ACTOS REGISTRADOS.
void paragraphMoved(WordGrading& g) {
    g.selectBookmark(QStringLiteral("Parrafo"));
    g.moveSelection(QStringLiteral("MoveUp"), kLine, 1);
    g.moveSelection(QStringLiteral("MoveRight"), kCharacter, 17, true);
    const QString text = g.selectedText();
    if (text == QStringLiteral("ACTOS REGISTRADOS")) return g.pass();
    if (QString(text).remove(QChar(13)) == QStringLiteral("Con objeto de pr")) return g.untouched();
    g.fail(1, QStringLiteral("No movió de forma correcta el párrafo. "));
}

// Item 14: the Research pane open; it is closed again, any other pane stays.
void researchPaneOpen(WordGrading& g) {
    auto pane = [&](int k) { return g.app().get("TaskPanes").get("Item", k); };
    if (vb::isTrue(pane(kResearchPane).get("Visible"))) {
        pane(kResearchPane).put("Visible", false);
        return g.pass();
    }
    const int count = vb::toLong(g.app().get("TaskPanes").get("Count"));
    for (int k = 0; k < count; ++k)
        if (vb::isTrue(pane(k).get("Visible"))) return g.fail(1, "Abrió un panel pero no es el panel REFERENCIA. ");
    g.untouched();
}

}  // namespace

WordBranches reviewItems() {
    return {{2, autoCorrectAndFooter}, {5, headingThroughDocumentMap}, {14, researchPaneOpen}, {18, paragraphMoved}};
}

}  // namespace wordprocessor
