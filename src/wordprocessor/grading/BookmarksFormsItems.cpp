#include "wordprocessor/grading/BookmarksFormsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

#include <array>

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kCharacter = 1;

Variant bookmarks(WordGrading& g) { return g.activeDocument().get(QStringLiteral("Bookmarks")); }
int bookmarkCount(WordGrading& g) { return vb::toLong(bookmarks(g).get(QStringLiteral("Count"))); }

// Item 40: the bookmark "Marca1" just before the title "Su grupo" (empty,
// or over the title with its paragraph mark).
void bookmarkBeforeTitle(WordGrading& g) {
    constexpr int kTitleWithMark = 9;
    const QString title = QStringLiteral("SU GRUPO");
    if (bookmarkCount(g) == 0) return g.untouched();
    if (!vb::isTrue(bookmarks(g).call(QStringLiteral("Exists"), QStringLiteral("Marca1"))))
        return g.fail(1, QStringLiteral("No existe un marcador con el nombre Marca1. "));
    g.selectBookmark(QStringLiteral("Marca1"));
    g.selection().get(QStringLiteral("Find")).call(QStringLiteral("ClearFormatting"));
    const QString text = g.selectedText();
    if (text.size() == 1) {
        // An empty bookmark: the insertion point reads the character after it.
        g.moveSelection(QStringLiteral("MoveRight"), kCharacter, int(title.size()), true);
        if (vb::ucase(g.selectedText()) == title) return g.pass();
        return g.fail(1, QStringLiteral("No insertó el marcador a la izquierda del título Su grupo"));
    }
    if (text.size() == kTitleWithMark) {
        if (vb::ucase(vb::left(text, int(title.size()))) == title) return g.pass();
        return g.fail(1, QStringLiteral("No insertó el marcador en la posición correcta. "));
    }
    g.fail(1, QStringLiteral("No insertó el marcador al inicio del título Su grupo "));
}

// Item 46: the bookmarks UNO, DOS and TRES at the positions 11, 8805 and
// 14792 of the main text. With exactly three bookmarks their names may be in
// any case; with fewer they are compared as they are.
void threeBookmarks(WordGrading& g) {
    struct Wanted {
        QString name;
        int start;
    };
    const std::array<Wanted, 3> wanted{{{QStringLiteral("UNO"), 11}, {QStringLiteral("DOS"), 8805}, {QStringLiteral("TRES"), 14792}}};
    const int count = bookmarkCount(g);
    if (count == 0) return g.untouched();
    if (count > 3) return g.fail(1, QStringLiteral("Agregó más de tres marcadores. "));
    const bool anyCase = count == 3;
    QString missing;
    for (const Wanted& w : wanted) {
        bool found = false;
        for (int i = 1; i <= count; ++i) {
            const QString name = vb::toText(bookmarks(g).call(QStringLiteral("Item"), i).get(QStringLiteral("Name")));
            if ((anyCase ? vb::ucase(name) : name) == w.name) found = true;
        }
        if (!found) missing += QStringLiteral("Faltó el marcador %1. ").arg(w.name);
    }
    if (!missing.isEmpty()) return g.fail(1, missing);
    // The review stops at the first bookmark out of its place.
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        const int start = vb::toLong(bookmarks(g).call(QStringLiteral("Item"), wanted[k].name).get(QStringLiteral("Start")));
        if (start == wanted[k].start) continue;
        if (k + 1 < wanted.size())
            return g.fail(1, QStringLiteral("No estableció el marcador %1 en la posición correcta. La revisión se suspendió.").arg(wanted[k].name));
        return g.fail(1, QStringLiteral("No estableció el marcador %1 en la posición correcta. ").arg(wanted[k].name));
    }
    g.pass();
}

}  // namespace

WordBranches bookmarksFormsItems() { return {{40, bookmarkBeforeTitle}, {46, threeBookmarks}}; }

}  // namespace wordprocessor
