#include "wordprocessor/grading/ReferencesFieldsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kEndOfDocument = 1;    // WdEndnoteLocation
constexpr int kBottomOfPage = 0;     // WdFootnoteLocation

constexpr int kGoToField = 7;        // WdGoToItem
constexpr int kFancyFormat = 3;      // WdTocFormat: 'Sofisticado'
// Reading: the item compares with page 5 whatever the document; 1052's last
// page is the fifth once the table is in it (its entries fit there).
constexpr int kLastPage = 5;

// Item 52: one table of contents, in the format 'Sofisticado', starting on
// the document's last page (page 5) as the next field from the selection.
// A table of the wrong format on the wrong page gets both notes.
void tableOfContentsOnLastPage(WordGrading& g) {
    const Variant count = g.activeDocument().get("TablesOfContents").get("Count");
    if (vb::equals(count, 0)) return g.untouched();
    if (vb::notEquals(count, 1)) return g.fail(1, "Insertó (%1) Tablas de contenido en el documento. ", count);
    g.pass();
    g.selection().call("GoTo", vb::NamedArg{"What", kGoToField}, vb::NamedArg{"Which", kGoToNext}, vb::NamedArg{"Count", 1},
                       vb::NamedArg{"Name", ""});
    if (vb::notEquals(g.activeDocument().get("TablesOfContents").get("Format"), kFancyFormat))
        g.fail(1, "El Índice que agregó no corresponde al formato 'Sofisticado'. ");
    const Variant page = g.selection().call("Information", kAdjustedPageNumber);
    if (vb::notEquals(page, kLastPage))
        g.append(1, "La Tabla de contenido que agregó está en la página (%1) y no en la última página del documento. ", page);
    g.activeWindow().get("ActivePane").get("View").put("SeekView", kSeekMainDocument);
}

// The text of item 54's endnote.
const QString kEndnoteText = "Estrictamente bajo supervisión de su médico";

// Item 54: one endnote, numbered i, ii, iii, at the end of the document,
// reading "Estrictamente bajo supervisión de su médico" in any letter case.
// The options are read from the selection on the bookmark "medicamentos".
void endnoteInRomanNumbers(WordGrading& g) {
    const Variant count = g.activeDocument().get("Endnotes").get("Count");
    if (vb::equals(count, 0)) return g.untouched();
    if (vb::notEquals(count, 1)) return g.fail(1, "Agregó (%1) notas al documento. ", count);
    g.selectBookmark("medicamentos");
    g.selection().get("Find").call("ClearFormatting");
    const Variant endnotes = g.selection().get("Endnotes");
    if (vb::notEquals(endnotes.get("NumberStyle"), kLowerRoman)) return g.fail(1, "No selecionó el formato de numeración i, ii, iii,… ");
    if (vb::notEquals(endnotes.get("Location"), kEndOfDocument)) return g.fail(1, "No colocó la nota al final del documento. ");
    const QString text = vb::toText(g.activeDocument().get("Endnotes", 1).get("Range").get("Text"));
    if (vb::ucase(text) == vb::ucase(kEndnoteText)) return g.pass();
    g.fail(1, "El texto de la nota (%1) no es el solicitado. ", text);
}

// The heading item 55's footnote follows (22 characters).
const QString kJupiterHeading = "Propiedades de Júpiter";

// Item 55: one footnote, numbered a, b, c, at the bottom of the page,
// reading "Propiedades generales del planeta" in any letter case, with its
// mark within the two characters after the heading "Propiedades de
// Júpiter": the heading is found from the document's start and the
// selection covers it and the two characters that follow.
void footnoteInLettersAfterHeading(WordGrading& g) {
    g.selection().call("HomeKey", vb::NamedArg{"Unit", kStory});
    const Variant find = g.selection().get("Find");
    find.put("Text", vb::ucase(kJupiterHeading));
    find.get("Replacement").put("Text", "");
    find.put("Forward", true);
    find.put("Wrap", kFindContinue);
    for (const char* setting : {"Format", "MatchCase", "MatchWholeWord", "MatchWildcards", "MatchSoundsLike", "MatchAllWordForms"})
        find.put(setting, false);
    find.call("Execute");
    g.moveSelection("MoveLeft", kCharacter, 1);
    g.moveSelection("MoveRight", kCharacter, int(kJupiterHeading.size()) + 2, true);
    const Variant count = g.selection().get("Footnotes").get("Count");
    if (vb::equals(count, 0)) return g.untouched();
    if (vb::notEquals(count, 1)) return g.fail(1, "Insertó (%1) referencias en el documento. ", count);
    const Variant options = g.selection().get("FootnoteOptions");
    if (vb::notEquals(options.get("Location"), kBottomOfPage)) return g.fail(1, "No insertó la referencia en el pie del documento");
    if (vb::notEquals(options.get("NumberStyle"), kLowerLetter)) return g.fail(1, "No uso el formato de número a,b,c,… para la referencia. ");
    const QString text = vb::toText(g.selection().get("Footnotes", 1).get("Range").get("Text"));
    if (vb::ucase(text) == "PROPIEDADES GENERALES DEL PLANETA") return g.pass();
    g.fail(1, "El texto (%1) de la Nota al pie no es correcto. ", text);
}

// Item 58: the six lines after the bookmark "mes" read, in capitals, as the
// month list (CondMeses); a wrong order is reported as untouched.
void monthsInOrder(WordGrading& g) {
    const Variant bookmarks = g.activeDocument().get("Bookmarks").get("Count");
    if (vb::equals(bookmarks, 0)) return g.fail(1, "Eliminó el marcador que permite evaluar este ejercicio. ");
    if (vb::notEquals(bookmarks, 1)) return g.fail(1, "Existen (%1) marcadores en el documento. ", bookmarks);
    g.selectBookmark("mes");
    g.selection().get("Find").call("ClearFormatting");
    for (const QString& month : g.word().CondMeses) {
        g.moveSelection("MoveDown", kLine, 1);
        g.selection().call("HomeKey", vb::NamedArg{"Unit", kLine});
        g.selection().call("EndKey", vb::NamedArg{"Unit", kLine}, vb::NamedArg{"Extend", kExtend});
        const QString line = vb::ucase(vb::trim(g.selectedText())).remove(QChar(13)).remove(QChar(7));
        if (line != month) return g.untouched();
    }
    g.pass();
}


// The line item 59 asks for, in capitals, compared with each line trimmed.
const QString kStyleLine = "ACTIVEDOCUMENT.TABLES(1).STYLE = \"TABLA CLÁSICA 3\"";

// Item 59: the macro editor opened, the module's lines read, the editor
// closed again.
void macroCodeLine(WordGrading& g) {
    engine::IgnoredErrors errors = g.ignoreErrors();
    errors.attempt([&] { g.activeDocument().call("Activate"); });
    errors.end();
    g.app().put("ShowVisualBasicEditor", true);
    const vb::Variant module = g.app().get("VBE").get("ActiveCodePane").get("CodeModule");
    const int lines = vb::toLong(module.get("CountOfLines"));
    for (int i = 1; i <= lines; ++i) {
        if (vb::ucase(vb::toText(module.call("Lines", i, 1))).trimmed() == kStyleLine) {
            g.pass();
            break;
        }
        g.untouched();
    }
    if (lines == 0) g.fail(1, "No existe código en las macros de Word. ");
    g.app().put("ShowVisualBasicEditor", false);
}

// Whether a subdocument is the one of a section: its size as the section's
// heading alone or the whole section, or its text starting with the heading.
bool subdocumentOf(const vb::Variant& subdocument, int headingOnly, int wholeSection, const QString& heading) {
    const vb::Variant range = subdocument.get("Range");
    const vb::Variant characters = range.get("Characters").get("Count");
    if (vb::equals(characters, headingOnly) || vb::equals(characters, wholeSection)) return true;
    return vb::ucase(vb::toText(range.get("Text"))).left(heading.size()) == heading;
}

// Item 65: a master document whose two subdocuments are the sections
// INTRODUCCIÓN and FACTORES DE RIESGO MÁS IMPORTANTES.
void masterWithTwoSubdocuments(WordGrading& g) {
    const vb::Variant doc = g.activeDocument();
    if (!vb::isTrue(doc.get("IsMasterDocument"))) return g.untouched();
    const vb::Variant subdocuments = doc.get("Subdocuments");
    const int count = vb::toLong(subdocuments.get("Count"));
    if (count < 2) return g.fail(1, "Solo creó un subdocumento. ");
    if (count > 2) return g.fail(1, "Creó (%1) subdocumentos. ", count);
    g.pass();
    if (!subdocumentOf(subdocuments.call("Item", 1), 13, 1611, "INTRODUCCIÓN"))
        g.fail(1, "No creó un subdocumento de la sección INTRODUCCIÓN. ");
    if (!subdocumentOf(subdocuments.call("Item", 2), 36, 2133, "FACTORES DE RIESGO MÁS IMPORTANTES"))
        g.append(1, "No creó un subdocumento de la sección FACTORES DE RIESGO MÁS IMPORTANTES ");
}

}  // namespace

WordBranches referencesFieldsItems() {
    return {{52, tableOfContentsOnLastPage}, {54, endnoteInRomanNumbers}, {55, footnoteInLettersAfterHeading}, {58, monthsInOrder}, {59, macroCodeLine}, {65, masterWithTwoSubdocuments}};
}

}  // namespace wordprocessor
