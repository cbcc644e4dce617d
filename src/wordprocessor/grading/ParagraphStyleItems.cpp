#include "wordprocessor/grading/ParagraphStyleItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"
#include "wordprocessor/inspection/StyleRecord.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kAskedSize = 16;

// Item 60: the paragraphs of the bookmark "Texto" keep with the next; the
// mixed value (only some of them do) reads as untouched.
void keepWithNext(WordGrading& g) {
    g.selectBookmark("Texto");
    g.selection().get("Find").call("ClearFormatting");
    if (vb::equals(g.selection().get("Paragraphs").get("KeepWithNext"), kTrue)) return g.pass();
    g.untouched();
}

// Item 117: the titles "ÉPICO", "LÍRICO" and "DRAMÁTICO" in "Título 1"; the
// last title reached decides, and another style ends the walk.
void titlesInHeadingOne(WordGrading& g) {
    static const QStringList titles{"ÉPICO", "LÍRICO", "DRAMÁTICO"};
    const Variant paragraphs = g.activeDocument().get("Paragraphs");
    const int count = vb::toLong(paragraphs.get("Count"));
    bool anyTitle = false;
    for (int i = 1; i <= count; ++i) {
        const Variant paragraph = paragraphs.call("Item", i);
        paragraph.get("Range").call("Select");
        const QString text = vb::replace(vb::ucase(vb::toText(paragraph.get("Range").get("Text"))), vb::chr(13), "");
        if (!titles.contains(text)) continue;
        anyTitle = true;
        const Variant style = styleName(paragraph.get("Style"));
        if (vb::equals(vb::ucase(style), "TÍTULO 1")) {
            g.pass();
        } else if (vb::equals(vb::ucase(style), "PÁRRAFO DE LISTA")) {
            g.untouched();
        } else {
            return g.fail(1, "Aplicó el estilo '%1' en lugar del estilo 'Título 1'.", style);
        }
    }
    // Reading: with no title left the walk decides nothing; the item says
    // the titles are gone rather than store an empty text.
    if (!anyTitle) g.fail(1, "No se encontraron en el documento los títulos ÉPICO, LÍRICO y DRAMÁTICO.");
}

// Item 118: "Título 2" changed to 16 points and centred, and nothing else,
// against the record of the style that the opening kept.
void headingTwoSizeAndAlignment(WordGrading& g) {
    const Variant style = g.activeDocument().get("Styles").call("Item", "Título 2");
    const auto& properties = styleRecordProperties();
    const StyleRecord& kept = g.word().EstiloTitulo2Original;
    std::array<Variant, kStyleRecordSize> now;
    for (std::size_t i = 0; i < properties.size(); ++i) now[i] = readStyleProperty(style, properties[i]);
    auto unchanged = [&](std::size_t i) { return sameAsKept(now[i], kept[i]); };
    bool untouched = true;
    for (std::size_t i = 0; i < properties.size() && untouched; ++i) untouched = unchanged(i);
    if (untouched) return g.untouched();
    // Each group in turn: every property as kept, but the size and the alignment as asked.
    for (const StyleGroup group : {StyleGroup::Font, StyleGroup::Paragraph, StyleGroup::Style}) {
        for (std::size_t i = 0; i < properties.size(); ++i) {
            if (properties[i].group != group) continue;
            const QString member = properties[i].member;
            bool right = unchanged(i);
            if (group == StyleGroup::Font && member == "Size") right = vb::equals(now[i], kAskedSize);
            if (group == StyleGroup::Paragraph && member == "Alignment") right = vb::equals(now[i], kCentred);
            if (!right) return g.fail(1, "Modificó más caracteristicas del estilo Título2");
        }
        g.pass();
    }
}

// ---- Item 135: the space before the paragraphs of the first page only ----------------

constexpr int kFirstPage = 1;
constexpr int kLinesOfTheFirstPage = 30;
constexpr int kSpaceBefore = 12;

// Item 135: single spacing everywhere, 12 points before the paragraphs of
// page 1 and another space before from page 2 on.
void firstPageSpacing(WordGrading& g) {
    const Variant selection = g.selection();
    selection.call("WholeStory");
    const Variant whole = selection.get("ParagraphFormat");
    if (vb::equals(whole.get("LineSpacingRule"), kSingleSpacing) && vb::equals(whole.get("SpaceBefore"), kSpaceBefore) &&
        vb::equals(whole.get("SpaceAfter"), 0))
        return g.untouched();
    // The first 30 lines keep page 1's spacing.
    selection.call("HomeKey", vb::NamedArg{"Unit", kStory});
    g.moveSelection("MoveDown", kLine, kLinesOfTheFirstPage, true);
    const Variant first = selection.get("ParagraphFormat");
    if (vb::notEquals(first.get("LineSpacingRule"), kSingleSpacing)) return g.fail(1, "Cambió el interlineado de los parrafos. ");
    const Variant before = first.get("SpaceBefore");
    if (vb::notEquals(before, kSpaceBefore)) return g.fail(1, "El espaciado anterior que aplicó (%1 pto.) no es correcto. ", before);
    // Every paragraph after page 1.
    selection.call("HomeKey", vb::NamedArg{"Unit", kStory});
    const Variant paragraphs = g.activeDocument().get("Paragraphs");
    const int count = vb::toLong(paragraphs.get("Count"));
    bool later = false;
    for (int k = 1; k <= count; ++k) {
        const Variant paragraph = paragraphs.call("Item", k);
        paragraph.get("Range").call("Select");
        const Variant page = selection.call("Information", kAdjustedPageNumber);
        if (vb::equals(page, kFirstPage)) continue;
        later = true;
        if (vb::equals(paragraph.get("LineSpacingRule"), kSingleSpacing) && vb::notEquals(paragraph.get("SpaceBefore"), kSpaceBefore)) {
            g.pass();
            continue;
        }
        return g.fail(1, "Modificó los espaciados de la página '%1', en lugar de sólo la página 1. ", page);
    }
    // Reading: a document that ends on page 1 leaves nothing to judge; it is
    // told rather than left without a text.
    if (!later) g.fail(1, "No hay párrafos después de la página 1 para evaluar este inciso. ");
}

}  // namespace

WordBranches paragraphStyleItems() {
    return {{60, keepWithNext}, {117, titlesInHeadingOne}, {118, headingTwoSizeAndAlignment}, {135, firstPageSpacing}};
}

}  // namespace wordprocessor
