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
const QString kAssociation = "ASOCIACIÓN NACIONAL DE ARTISTAS";
const QString kAssociationUnaccented = "ASOCIACION NACIONAL DE ARTISTAS";

// Item 2, sub-item 1: the first entry named ANDA (in any case) decides it;
// false when there is none.
bool judgeAutoCorrectEntry(WordGrading& g) {
    const Variant entries = g.app().get("AutoCorrect").get("Entries");
    const int count = vb::toLong(entries.get("Count"));
    for (int i = 1; i <= count; ++i) {
        const Variant entry = entries.call("Item", i);
        if (vb::ucase(vb::toText(entry.get("Name"))) != "ANDA") continue;
        const Variant value = entry.get("Value");
        const QString capitals = vb::ucase(vb::toText(value));
        if (capitals == kAssociation) g.pass(1);
        else if (capitals == kAssociationUnaccented) g.fail(1, "Faltó el acento (%1). ", value);
        else g.fail(1, "El valor del elemento de autocorrección ANDA (%1) no es el solicitado. ", value);
        return true;
    }
    return false;
}

// Item 2: the AutoCorrect entry ANDA (sub-item 1) and the association's
// name centred in the footer (sub-item 2), graded once the entry exists.
void autoCorrectAndFooter(WordGrading& g) {
    if (!judgeAutoCorrectEntry(g)) {
        g.untouched(1);
        g.untouched(2);
        return;
    }
    const Variant view = g.activeWindow().get("ActivePane").get("View");
    view.put("Type", kPrintLayout);
    view.put("SeekView", kSeekCurrentPageFooter);
    g.moveSelection("MoveRight", kCharacter, int(kAssociation.size()), true);
    // An empty footer is left open.
    if (vb::equals(g.selection().get("Characters").get("Count"), 1)) return g.untouched(2);
    const QString text = g.selectedText();
    if (vb::instr(vb::ucase(text), kAssociation) == 0)
        g.fail(2, "El texto en el pie de pagina (%1) no es el solicitado. ", vb::left(text, int(text.size()) - 1));
    else if (vb::equals(g.selection().get("ParagraphFormat").get("Alignment"), kCentred))
        g.pass(2);
    else
        g.fail(2, "El texto en el pie de pagina no esta alineado al centro");
    view.put("SeekView", kSeekMainDocument);
}

// Item 5: the heading "Exploración lunar" reached through the document map;
// the map is closed afterwards.
void headingThroughDocumentMap(WordGrading& g) {
    constexpr int kTwoWords = 2;
    if (!vb::isTrue(g.activeWindow().get("DocumentMap"))) return g.untouched();
    g.moveSelection("MoveRight", kWord, kTwoWords, true);
    if (g.selectedText() == "Exploración lunar") g.pass();
    else g.fail(1, "No movió el cursor al Título Exploración Lunar. ");
    g.activeWindow().put("DocumentMap", false);
}

// Item 18: the line just above the bookmark "Parrafo" begins with the
// subtitle ACTOS REGISTRADOS (17 characters).
void paragraphMoved(WordGrading& g) {
    const QString subtitle = "ACTOS REGISTRADOS";
    g.selectBookmark("Parrafo");
    g.moveSelection("MoveUp", kLine, 1);
    g.moveSelection("MoveRight", kCharacter, int(subtitle.size()), true);
    const QString text = g.selectedText();
    if (text == subtitle) return g.pass();
    // The starting document's line above the bookmark.
    if (QString(text).remove(QChar(13)) == "Con objeto de pr") return g.untouched();
    g.fail(1, "No movió de forma correcta el párrafo. ");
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
