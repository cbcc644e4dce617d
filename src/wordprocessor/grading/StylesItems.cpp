#include "wordprocessor/grading/StylesItems.h"

#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {

constexpr int kParagraphStyle = 1;  // wdStyleTypeParagraph
constexpr int kCharacter = 1;       // wdCharacter
constexpr int kExtend = 1;          // wdExtend
constexpr int kDoNotSaveChanges = 0;

const QString kHeading1 = QStringLiteral("Título 1");
const QString kHeading2 = QStringLiteral("Título 2");
const QString kNormal = QStringLiteral("Normal");

// Item 3: the paragraph of the bookmark "para" in "Título 1".
void headingOnMarkedParagraph(WordGrading& g) {
    g.selectBookmark(QStringLiteral("para"));
    const QString style = styleNameOf(g.selection().get(QStringLiteral("Style")));
    if (style == kHeading1) return g.pass();
    if (style == kNormal) return g.untouched();
    g.fail(1, QStringLiteral("El estilo aplicado (%1) no el solicitado. ").arg(style));
}

// Item 7: the quick style "Elementos" whose font colour is red: the colour
// named in its description between "Color de fuente: " and ", Interlineado:".
bool redFont(const QString& description) {
    const QString marker = QStringLiteral("Color de fuente: ");
    const int p = vb::instr(vb::ucase(description), vb::ucase(marker));
    const int q = vb::instr(vb::ucase(description), vb::ucase(QStringLiteral(", Interlineado:")));
    // A description without the two in that order names no colour there.
    if (p == 0 || q < p + marker.size()) return false;
    return vb::trim(vb::mid(description, p + marker.size(), q - p - marker.size())) == QStringLiteral("Rojo");
}

void redQuickStyle(WordGrading& g) { judgeQuickStyle(g, QStringLiteral("Elementos"), redFont); }

// Item 9: the heading "Introducción" in "Título 2".
void introductionHeading(WordGrading& g) {
    g.selectBookmark(QStringLiteral("intro"));
    const Variant sel = g.selection();
    sel.call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), kCharacter), arg(QStringLiteral("Count"), 12),
             arg(QStringLiteral("Extend"), kExtend));
    const bool word = vb::ucase(vb::toText(sel.get(QStringLiteral("Text")))) == vb::ucase(QStringLiteral("Introducción"));
    const QString style = styleNameOf(sel.get(QStringLiteral("Style")));
    if (word && vb::ucase(style) == vb::ucase(kNormal)) return g.untouched();
    if (!word) return g.fail(1, QStringLiteral("No existe el texto INTRODUCCIÓN por lo que la pregunta no se evalúa. "));
    if (style == kHeading2) return g.pass();
    g.fail(1, QStringLiteral("El estilo aplicado (%1) no corresponde al estilo TÌTULO 2").arg(style));
}

}  // namespace

void judgeQuickStyle(WordGrading& g, const QString& name, const std::function<bool(const QString& description)>& rightFormat) {
    auto closeUnsaved = [&] { g.activeDocument().call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), kDoNotSaveChanges)); };
    auto style = [&] { return g.activeDocument().get(QStringLiteral("Styles")).call(QStringLiteral("Item"), name); };
    g.withWordRestart([&] {
        if (vb::toLong(style().get(QStringLiteral("Type"))) != kParagraphStyle) {
            closeUnsaved();
            return g.fail(1, QStringLiteral("El tipo del estilo no es Lista. "));
        }
        const QString description = vb::toText(style().get(QStringLiteral("Description")));
        if (vb::instr(vb::ucase(description), vb::ucase(QStringLiteral("Estilo rápido"))) == 0) {
            g.fail(1, QStringLiteral("El estilo '%1' no corresponde con un 'estilo rápido'").arg(name));
            closeUnsaved();
        } else if (rightFormat(description)) {
            g.pass();
        } else {
            g.fail(1, QStringLiteral("El formato del estilo agregado no corresponde con el formato solicitado"));
            closeUnsaved();
        }
        style().call(QStringLiteral("Delete"));
        g.activeWindow().get(QStringLiteral("ActivePane")).put(QStringLiteral("VerticalPercentScrolled"), 0);
    });
}

WordBranches stylesItems() { return {{3, headingOnMarkedParagraph}, {7, redQuickStyle}, {9, introductionHeading}}; }

}  // namespace wordprocessor
