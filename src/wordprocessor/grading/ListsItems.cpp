#include "wordprocessor/grading/ListsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <array>

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kBulletList = 2;           // wdListBullet
constexpr int kSimpleNumberedList = 3;   // wdListSimpleNumbering

// Item 8: each marked paragraph's style, and its left indent in the starting
// document and once the outline list is applied.
struct MarkedParagraph {
    const char* bookmark;
    const char* style;
    double indentBefore;
    double indentExpected;
};

const std::array<MarkedParagraph, 10> kOutline{{
    {"e1", "Título 1", 0, 21.6},
    {"e2", "Título 2", 0, 28.8},
    {"e3", "Título 3", 0, 36},
    {"e4", "Normal", 0, 0},
    {"e5", "Título 3", 0, 36},
    {"e6", "Normal", 0, 0},
    {"e7", "Título 2", 0, 28.8},
    {"e8", "Normal", 0, 0},
    {"e9", "Título 2", 0, 28.8},
    {"e10", "Normal", 0, 0},
}};

void outlineNumbering(WordGrading& g) {
    g.fail(1, QStringLiteral("No aplicó correctamente el esquema numerado. "));
    auto matches = [&](const MarkedParagraph& p, double indent) {
        g.selectBookmark(QString::fromLatin1(p.bookmark));
        const Variant text = g.selection().get(QStringLiteral("FormattedText"));
        const QString style = styleNameOf(text.get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Style")));
        const Variant left = text.get(QStringLiteral("Paragraphs")).get(QStringLiteral("Format")).get(QStringLiteral("LeftIndent"));
        return style == QString::fromUtf8(p.style) && sameSingle(left, indent);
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

// Item 30: the five points of the list, with the text each failure gives.
struct ListPoint {
    const char* bookmark;
    const char* failure;  // "%1": the style read
};

const std::array<ListPoint, 5> kPoints{{
    {"in", "El estilo del punto 1 (%1) no es correcto. Se suspendió la revisión. "},
    {"lati", "El estilo del punto 2 (%1) no es correcto. Se suspendió la revisión. "},
    {"cuales", "El estilo del punto 3 (%1) no es correcto. Se suspendió la revisión. "},
    {"ven", "El estilo del punto 4 (%1) no es correcto. Se suspendió la revisión. "},
    {"con", "El estilo del Punto 5 (%1) no es correcto. "},
}};

void pointsInHeadingTwo(WordGrading& g) {
    auto styleOf = [&](const ListPoint& p) {
        g.selectBookmark(QString::fromLatin1(p.bookmark));
        return styleNameOf(g.selection().get(QStringLiteral("Style")));
    };
    bool untouched = true;
    for (const ListPoint& p : kPoints)
        if (styleOf(p) != QStringLiteral("Normal (Web)")) {
            untouched = false;
            break;
        }
    if (untouched) return g.untouched();
    for (const ListPoint& p : kPoints) {
        const QString style = styleOf(p);
        if (!vb::ucase(style).contains(vb::ucase(QStringLiteral("Título 2")))) return g.fail(1, QString::fromUtf8(p.failure).arg(style));
    }
    g.pass();
}

// Item 33: the bulleted list made a simple numbered one.
void numberedInsteadOfBullets(WordGrading& g) {
    g.selectBookmark(QStringLiteral("Lista"));
    const int type = vb::toLong(g.selection().get(QStringLiteral("Range")).get(QStringLiteral("ListFormat")).get(QStringLiteral("ListType")));
    if (type == kSimpleNumberedList) return g.pass();
    if (type == kBulletList) return g.untouched();
    g.fail(1, QStringLiteral("No cambió la lista con viñetas por una lista numerada"));
}

}  // namespace

WordBranches listsItems() { return {{8, outlineNumbering}, {30, pointsInHeadingTwo}, {33, numberedInsteadOfBullets}}; }

}  // namespace wordprocessor
