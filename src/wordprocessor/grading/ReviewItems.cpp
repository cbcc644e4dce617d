#include "wordprocessor/grading/ReviewItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/inspection/Helpers.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kResearchPane = 10;  // wdTaskPaneResearch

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

constexpr QChar kCommentMark = QChar(5);

Variant selectionComment(WordGrading& g) { return g.selection().get("Comments").get("Item", 1); }
QString commentText(const Variant& comment) { return vb::toText(comment.get("Range").get("Text")); }
QString commentScope(const Variant& comment) { return vb::toText(comment.get("Scope").get("Text")); }

// Item 32: the comment on the title (bookmark "titulo") reads "Revisar
// Comunicado", in any case, marks and blanks around it aside.
void titleCommentChanged(WordGrading& g) {
    g.selectBookmark("titulo");
    if (vb::toLong(g.selection().get("Comments").get("Count")) == 0)
        return g.fail(1, "No existe un comentario en el párrafo del título para evaluar este inciso. ");
    const QString text = commentText(selectionComment(g));
    if (vb::ucase(text) == "COMUNICADO OFICIAL") return g.untouched();
    if (vb::trim(vb::ucase(commentScope(selectionComment(g)))) != "MICROSOFT VISUAL STUDIO 6")
        return g.fail(1, "El comentario no esta asociado al texto MICROSOFT VISUAL STUDIO 6");
    if (vb::trim(vb::ucase(QString(text).remove(kCommentMark))) == "REVISAR COMUNICADO") return g.pass();
    g.fail(1, "El comentario establecido (%1) no es correcto. ", text);
}

// Item 34: a comment "AGREGUE FOTOGRAFÍA AQUÍ" on the subtitle ACTOS
// REGISTRADOS (bookmark "msg"), compared without trimming.
void subtitleCommented(WordGrading& g) {
    g.selectBookmark("msg");
    if (vb::toLong(g.selection().get("Comments").get("Count")) == 0) {
        const Variant all = g.activeDocument().get("Comments");
        if (vb::toLong(all.get("Count")) == 0) return g.untouched();
        const Variant first = all.get("Item", 1);
        return g.fail(1, "Agregó un comentario (%1) pero al texto (%2) y no al subtítulo ACTOS REGISTRADOS. ", commentText(first),
                      commentScope(first));
    }
    const QString text = commentText(selectionComment(g));
    if (text.isEmpty()) return g.fail(1, "Activó un comentario para el subtítulo ACTOS REGISTRADOS pero no escribió ningún texto. ");
    if (vb::ucase(text) == "AGREGUE FOTOGRAFÍA AQUÍ") return g.pass();
    if (vb::ucase(text) == "AGREGUE FOTOGRAFIA AQUI") return g.fail(1, "Faltan acentos (%1). ", text);
    g.fail(1, "El comentario agregado (%1) no es el solicitado. ", text);
}

// Item 4: the document compared and combined with "Revisado.docx" into a new
// document, all changes accepted. One verdict per kind of document found and
// per outcome of SeRealizoLaCombinacion (not found, found with no revision
// left, found with revisions left).
struct CombinationVerdicts {
    QString notFound, accepted, pending;  // "" for accepted: the sub-item passes
};

void decide(WordGrading& g, const CombinationVerdicts& v) {
    const bool found = SeRealizoLaCombinacion(g.state());
    const QString name = g.documentName();
    const bool pending = vb::toLong(g.activeDocument().get("Revisions").get("Count")) != 0;
    const QString& text = !found ? v.notFound : pending ? v.pending : v.accepted;
    if (text.isEmpty()) return g.pass();
    // The sentences that quote the document name it with %1.
    if (text.contains("%1")) return g.fail(1, text, name);
    g.fail(1, text);
}

bool isComparisonDocument(const QString& name) {
    const QString head = vb::ucase(vb::left(name, 18));
    return head == "COMPARAR RESULTADO" || head == "COMBINAR RESULTADO";
}

void documentsCombined(WordGrading& g) {
    const QString notTheProcess = "Se detectaron cambios en el documento pero no corresponden al proceso de Comparación y combinación. ";
    const QString notNew = "Realizó la comparación y combinación sobre el documento (%1) y no en uno nuevo. ";
    const QString notOnNew = "Realizó la comparación y combinación sobre el documento (%1) y no sobre uno nuevo. ";
    const QString notOnNewNorAccepted =
        "Realizó la comparación y combinación sobre el documento (%1) y no sobre uno nuevo. Tampoco aceptó todos los cambios. ";
    if (vb::toLong(g.app().get("Windows").get("Count")) == 1) {
        const QString name = vb::ucase(g.documentName());
        if (name == "WC03Q04.DOCX" || name == "WC03Q04.DOC" || name == "WC03Q04")
            return decide(g, {.notFound = kUntouched, .accepted = notNew, .pending = notOnNewNorAccepted});
        if (name == "REVISADO.DOCX") return decide(g, {.notFound = notTheProcess, .accepted = notOnNew, .pending = notOnNewNorAccepted});
        return decide(g, {.notFound = notTheProcess, .accepted = QString(), .pending = notOnNewNorAccepted});
    }
    const Variant documents = g.documents();
    const int count = vb::toLong(documents.get("Count"));
    for (int k = 1; k <= count; ++k) {
        const Variant document = documents.get("Item", k);
        if (!isComparisonDocument(vb::toText(document.get("Name")))) continue;
        document.call("Activate");
        return decide(g, {.notFound = "Se detectaron cambios pero no corresponden al proceso de Comparación y combinación. ",
                          .accepted = QString(),
                          .pending = "Realizó la comparación y combinación correctamente pero no aceptó todos los cambios. "});
    }
    decide(g, {.notFound = "No se encontró un documento nuevo en el cual se pueda evaluar el proceso de comparación y combinación. ",
               .accepted = notNew,
               .pending = "Realizó la comparación y combinación sobre el documento (%1) y no en uno nuevo. Además no aceptó todos los cambios. "});
}

}  // namespace

WordBranches reviewItems() {
    return {{2, autoCorrectAndFooter}, {4, documentsCombined}, {5, headingThroughDocumentMap}, {14, researchPaneOpen},
            {18, paragraphMoved}, {32, titleCommentChanged}, {34, subtitleCommented}};
}

}  // namespace wordprocessor
