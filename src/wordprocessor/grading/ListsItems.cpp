#include "wordprocessor/grading/ListsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <array>

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kBulletList = 2;          // wdListBullet
constexpr int kSimpleNumberedList = 3;  // wdListSimpleNumbering

// Item 8: each marked paragraph's style, and its left indent in the starting
// document and once the outline list is applied.
struct MarkedParagraph {
    const char* bookmark;
    const char* style;
    double indentBefore;
    double indentExpected;
};

const std::array<MarkedParagraph, 10> kOutline{{
    {.bookmark = "e1", .style = "Título 1", .indentBefore = 0, .indentExpected = 21.6},
    {.bookmark = "e2", .style = "Título 2", .indentBefore = 0, .indentExpected = 28.8},
    {.bookmark = "e3", .style = "Título 3", .indentBefore = 0, .indentExpected = 36},
    {.bookmark = "e4", .style = "Normal", .indentBefore = 0, .indentExpected = 0},
    {.bookmark = "e5", .style = "Título 3", .indentBefore = 0, .indentExpected = 36},
    {.bookmark = "e6", .style = "Normal", .indentBefore = 0, .indentExpected = 0},
    {.bookmark = "e7", .style = "Título 2", .indentBefore = 0, .indentExpected = 28.8},
    {.bookmark = "e8", .style = "Normal", .indentBefore = 0, .indentExpected = 0},
    {.bookmark = "e9", .style = "Título 2", .indentBefore = 0, .indentExpected = 28.8},
    {.bookmark = "e10", .style = "Normal", .indentBefore = 0, .indentExpected = 0},
}};

// Item 8: the multilevel list over the ten marked paragraphs, judged by
// style and indent; the indent compared at the single precision Word keeps.
void outlineNumbering(WordGrading& g) {
    g.fail(1, "No aplicó correctamente el esquema numerado. ");
    auto matches = [&](const MarkedParagraph& p, double indent) {
        g.selectBookmark(p.bookmark);
        const Variant text = g.selection().get("FormattedText");
        const Variant style = styleName(text.get("ParagraphFormat").get("Style"));
        const Variant left = text.get("Paragraphs").get("Format").get("LeftIndent");
        return vb::equals(style, p.style) && sameSingle(left, indent);
    };
    bool untouched = true;
    for (const MarkedParagraph& p : kOutline)
        if (!matches(p, p.indentBefore)) {
            untouched = false;
            break;
        }
    if (untouched) return g.untouched();
    for (const MarkedParagraph& p : kOutline)
        if (!matches(p, p.indentExpected)) return;
    g.pass();
}

// Item 30: the five points of the list, with the sentence each failure
// gives ("%1": the style read).
struct ListPoint {
    const char* bookmark;
    const char* failure;
};

const std::array<ListPoint, 5> kPoints{{
    {.bookmark = "in", .failure = "El estilo del punto 1 (%1) no es correcto. Se suspendió la revisión. "},
    {.bookmark = "lati", .failure = "El estilo del punto 2 (%1) no es correcto. Se suspendió la revisión. "},
    {.bookmark = "cuales", .failure = "El estilo del punto 3 (%1) no es correcto. Se suspendió la revisión. "},
    {.bookmark = "ven", .failure = "El estilo del punto 4 (%1) no es correcto. Se suspendió la revisión. "},
    {.bookmark = "con", .failure = "El estilo del Punto 5 (%1) no es correcto. "},
}};

// Item 30: a point passes when its style's name holds "Título 2" (in
// capitals, anywhere in the name).
void pointsInHeadingTwo(WordGrading& g) {
    auto styleOf = [&](const ListPoint& p) {
        g.selectBookmark(p.bookmark);
        return styleName(g.selection().get("Style"));
    };
    bool untouched = true;
    for (const ListPoint& p : kPoints)
        if (!vb::equals(styleOf(p), "Normal (Web)")) {
            untouched = false;
            break;
        }
    if (untouched) return g.untouched();
    for (const ListPoint& p : kPoints) {
        const Variant style = styleOf(p);
        if (vb::instr(vb::ucase(vb::toText(style)), "TÍTULO 2") == 0) return g.fail(1, p.failure, style);
    }
    g.pass();
}

// Item 33: the bulleted list made a simple numbered one.
void numberedInsteadOfBullets(WordGrading& g) {
    g.selectBookmark("Lista");
    const Variant type = g.selection().get("Range").get("ListFormat").get("ListType");
    if (vb::equals(type, kSimpleNumberedList)) return g.pass();
    if (vb::equals(type, kBulletList)) return g.untouched();
    g.fail(1, "No cambió la lista con viñetas por una lista numerada");
}

}  // namespace

WordBranches listsItems() { return {{8, outlineNumbering}, {30, pointsInHeadingTwo}, {33, numberedInsteadOfBullets}}; }

}  // namespace wordprocessor
