#include "wordprocessor/grading/HyperlinksFieldsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {

// Item 16: a formula field whose result is 1607.5, at the bookmark "formula".
void formulaAtBookmark(WordGrading& g) {
    const Variant bookmarks = g.activeDocument().get("Bookmarks").get("Count");
    if (vb::equals(bookmarks, 0)) return g.fail(1, "Eliminó el marcador que permite evaluar este ejercicio. ");
    if (vb::notEquals(bookmarks, 1)) return g.fail(1, "Existen (%1) marcadores en el documento. ", bookmarks);
    g.selectBookmark("formula");
    g.selection().get("Find").call("ClearFormatting");
    g.selection().call("MoveRight", arg("Unit", kCharacter), arg("Count", 1), arg("Extend", kExtend));
    const Variant fields = g.selection().get("Fields");
    if (vb::notEquals(fields.get("Count"), 1)) return g.untouched();
    const Variant field = fields.call("Item", 1);
    if (vb::notEquals(field.get("Type"), kFormulaField)) return g.fail(1, "El campo que insertó no corresponde a una 'Formula'. ");
    const Variant result = field.get("Result").get("Text");
    if (vb::equals(result, "1607.5")) return g.pass();
    g.fail(1, "El resutado (%1) no es correcto. ", result);
}


constexpr int kGoToAbsolute = 1;

// The address item 10 asks for, and the address of the first link of item
// 15's starting document.
const QString kTitleAddress = "http://www.un.org/es/";
const QString kFirstLinkAddress = "http://www.who.int/es/";
constexpr int kStartingLinks = 4;

// Reading: the items quote the selection's text "less its last character",
// the paragraph mark a selection to the end of the line takes in Word; here
// a selection to the line's end stops before the mark, and a field is
// selected whole, so only a final paragraph mark is left out.
QString withoutMark(const vb::Variant& text) {
    const QString t = vb::toText(text);
    return t.endsWith(QChar(13)) ? t.chopped(1) : t;
}

// Item 10: the title, held by the bookmark "mhp", a link to the address
// with the screen tip "PELIGROS DEL SIGLO XXI"; the link is removed after
// it is graded.
void titleLinkWithScreenTip(WordGrading& g) {
    g.selectBookmark("mhp");
    const vb::Variant selected = g.selection().get("Hyperlinks");
    if (vb::equals(selected.get("Count"), 0)) {
        const vb::Variant all = g.activeDocument().get("Hyperlinks");
        if (vb::equals(all.get("Count"), 0)) return g.untouched();
        return g.fail(1, "Agregó un hipervínculo al texto (%1) en lugar de hacerlo sobre el texto TERRORISMO INTERNACIONAL del título. ",
                      all.call("Item", 1).get("Range").get("Text"));
    }
    const vb::Variant address = selected.call("Item", 1).get("Address");
    if (vb::equals(address, kTitleAddress)) {
        const vb::Variant tip = selected.call("Item", kTitleAddress).get("ScreenTip");
        if (vb::equals(vb::ucase(tip), "PELIGROS DEL SIGLO XXI")) g.pass();
        else g.fail(1, "La información de pantalla (%1) para el hipervínculo no es la solicitada. ", tip);
    } else {
        g.fail(1, "La dirección del hipervínculo (%1) no es la solicitada. ", address);
    }
    g.selection().get("Range").call("Hyperlinks", 1).call("Delete");
}

// Item 12: on the empty second line, a date field whose code holds TIME, D,
// M and Y; only the document's first field is looked at.
void dateThatUpdatesItself(WordGrading& g) {
    g.selection().call("GoTo", arg("What", kGoToLine), arg("Which", kGoToAbsolute), arg("Count", 2), arg("Name", ""));
    const vb::Variant fields = g.activeWindow().get("ActivePane").get("Document").get("Fields");
    if (vb::equals(fields.get("Count"), 0)) {
        g.selection().call("EndKey", arg("Unit", kLine), arg("Extend", kExtend));
        if (vb::equals(g.selection().get("Characters").get("Count"), 1)) return g.untouched();
        return g.fail(1, "La información agregada (%1) no corresponde a una fecha con la opción de actualización automática. ",
                      withoutMark(g.selection().get("Text")));
    }
    const QString code = vb::ucase(vb::toText(fields.call("Item", 1).get("Code").get("Text")));
    // As the item is written, the M of TIME answers the month test.
    const bool date = code.contains("TIME") && code.contains("D") && code.contains("M") && code.contains("Y");
    if (date) return g.pass();
    g.fail(1, "No utilizó un formato de fecha que incluya día, mes y año. ");
}

// Item 15: the first of the four links leads to the bookmark "Alcohol"
// instead of its web page.
void firstLinkToBookmark(WordGrading& g) {
    const vb::Variant links = g.activeDocument().get("Hyperlinks");
    const int count = vb::toLong(links.get("Count"));
    if (count < kStartingLinks) return g.fail(1, "Eliminó (%1) vínculos del documentos. ", kStartingLinks - count);
    if (count > kStartingLinks) return g.fail(1, "Agregó (%1) vínculos al documentos. ", count - kStartingLinks);
    const vb::Variant first = links.call("Item", 1);
    // Reading: the link still leads to its web page and nowhere else; one
    // that also names a bookmark is reported with it, as the item's edge
    // cases say.
    if (vb::equals(first.get("Address"), kFirstLinkAddress) && vb::equals(first.get("SubAddress"), "")) return g.untouched();
    if (vb::equals(first.get("Address"), "") && vb::equals(first.get("SubAddress"), "Alcohol")) return g.pass();
    g.fail(1, "La dirección del hipervínculo (%1) no es la solicitada. ", first.get("SubAddress"));
}

// Item 25: a date field at the very start of the footer, centred. The
// footer stays open when it was found untouched.
void footerDateCentred(WordGrading& g) {
    const vb::Variant view = g.activeWindow().get("ActivePane").get("View");
    view.put("Type", kPrintLayout);
    view.put("SeekView", kSeekCurrentPageFooter);
    g.selection().call("MoveRight", arg("Unit", kCharacter), arg("Count", 1), arg("Extend", kExtend));
    if (vb::equals(g.selection().get("Characters").get("Count"), 1)) return g.untouched();
    const QString code = vb::ucase(vb::toText(g.selection().get("Fields").call("Item", 1).get("Code").get("Text")));
    if (!code.contains("TIME \\@")) {
        g.fail(1,
               "La información agregada (%1) no corresponde a una fecha insertada mediante la barra de herramientas ENCABEZADO Y PIE DE PÁGINA. ",
               withoutMark(g.selection().get("Text")));
    } else if (vb::equals(g.selection().get("ParagraphFormat").get("Alignment"), kCentred)) {
        g.pass();
    } else {
        g.fail(1, "Insertó la fecha pero no la alineó al centro");
    }
    view.put("SeekView", kSeekMainDocument);
}

}  // namespace

WordBranches hyperlinksFieldsItems() {
    return {{10, titleLinkWithScreenTip}, {12, dateThatUpdatesItself}, {15, firstLinkToBookmark}, {16, formulaAtBookmark}, {25, footerDateCentred}};
}

}  // namespace wordprocessor
