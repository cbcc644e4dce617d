#include "wordprocessor/grading/StylesItems.h"

#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {

constexpr int kParagraphStyle = 1;  // wdStyleTypeParagraph
constexpr int kHeadingWordLength = 12;  // "Introducción"

// Item 3: the paragraph of the bookmark "para" in "Título 1".
void headingOnMarkedParagraph(WordGrading& g) {
    g.selectBookmark("para");
    const Variant style = styleName(g.selection().get("Style"));
    if (vb::equals(style, "Título 1")) return g.pass();
    if (vb::equals(style, "Normal")) return g.untouched();
    g.fail(1, "El estilo aplicado (%1) no el solicitado. ", style);
}

// Item 7: the quick style "Elementos" whose font colour is red: the colour
// named in its description between "Color de fuente: " and ", Interlineado:",
// both found without regard to case.
bool redFont(const QString& description) {
    const QString colourMarker = "COLOR DE FUENTE: ";
    const int p = vb::instr(vb::ucase(description), colourMarker);
    const int q = vb::instr(vb::ucase(description), ", INTERLINEADO:");
    // Reading: a description without the two markers in that order names no
    // colour there; it gets the format's text instead of an empty one.
    if (p == 0 || q < p + colourMarker.size()) return false;
    return vb::trim(vb::mid(description, p + colourMarker.size(), q - p - colourMarker.size())) == "Rojo";
}

void redQuickStyle(WordGrading& g) { judgeQuickStyle(g, "Elementos", redFont); }

// Item 9: the heading "Introducción" in "Título 2"; the word compared in
// capitals, so that the word retyped in capitals still counts.
void introductionHeading(WordGrading& g) {
    g.selectBookmark("intro");
    const Variant sel = g.selection();
    sel.call("MoveRight", arg("Unit", kCharacter), arg("Count", kHeadingWordLength), arg("Extend", kExtend));
    const bool word = vb::equals(vb::ucase(sel.get("Text")), "INTRODUCCIÓN");
    const Variant style = styleName(sel.get("Style"));
    if (word && vb::equals(vb::ucase(style), "NORMAL")) return g.untouched();
    if (!word) return g.fail(1, "No existe el texto INTRODUCCIÓN por lo que la pregunta no se evalúa. ");
    if (vb::equals(style, "Título 2")) return g.pass();
    g.fail(1, "El estilo aplicado (%1) no corresponde al estilo TÌTULO 2", style);
}

}  // namespace

void judgeQuickStyle(WordGrading& g, const QString& name, const std::function<bool(const QString& description)>& rightFormat) {
    auto closeUnsaved = [&] { g.activeDocument().call("Close", arg("SaveChanges", kDoNotSaveChanges)); };
    auto style = [&] { return g.activeDocument().get("Styles").call("Item", name); };
    g.withWordRestart([&] {
        if (vb::notEquals(style().get("Type"), kParagraphStyle)) {
            closeUnsaved();
            return g.fail(1, "El tipo del estilo no es Lista. ");
        }
        const QString description = vb::toText(style().get("Description"));
        if (vb::instr(vb::ucase(description), "ESTILO RÁPIDO") == 0) {
            g.fail(1, "El estilo '%1' no corresponde con un 'estilo rápido'", name);
            closeUnsaved();
        } else if (rightFormat(description)) {
            g.pass();
        } else {
            g.fail(1, "El formato del estilo agregado no corresponde con el formato solicitado");
            closeUnsaved();
        }
        // After a wrong answer no document is left: the deletion fails and
        // the restart path runs, the text already given staying.
        style().call("Delete");
        g.activeWindow().get("ActivePane").put("VerticalPercentScrolled", 0);
    });
}

WordBranches stylesItems() { return {{3, headingOnMarkedParagraph}, {7, redQuickStyle}, {9, introductionHeading}}; }

}  // namespace wordprocessor
