// Items 2, 11, 5 and 32: page setup of the active sheet and the comments of
// cells. A comment's text begins with its author's name, ":" and a line feed
// when it is written in the application, so a comment is compared by its end:
// as many characters as the item's text has, upper-cased.
#include "spreadsheet/PageSetupCommentItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

// DisplayCommentIndicator: every comment shown, or the indicator only (the
// application's default).
constexpr int kCommentAndIndicator = 1;
constexpr int kCommentIndicatorOnly = -1;

const QString kPrintArea = QStringLiteral("$A$2:$E$22");
const QString kSheetNameCode = QStringLiteral("&A");

const QString kE6 = QStringLiteral("ACTUALIZAR EL PRECIO DE LISTA");
const QString kH4 = QStringLiteral("ACTUALIZAR USANDO LA PÁGINA DEL BOLVEN TRASCAL DE LA MONTERAVÍA");
const QString kB5 = QStringLiteral("HACER DESCUENTO POR FECHA DE VENCIMIENTO");
const QString kH5 = QStringLiteral("ACTUALIZAR USANDO COMO REFERENCIA EL BANCO BRONAVE");

enum class Note { None, Other, Same };

// Selects the cell and looks at its comment: none, one that ends with
// `literal`, or another one.
Note noteOf(SheetGrading& g, const QString& cell, const QString& literal) {
    const Variant comment = g.selectCell(cell).get(QStringLiteral("Comment"));
    if (comment.isNothing()) return Note::None;
    const QString text = vb::toText(comment.call(QStringLiteral("Text")));
    return vb::ucase(vb::right(text, literal.size())) == literal ? Note::Same : Note::Other;
}

bool hasComment(SheetGrading& g, const QString& cell) {
    return !g.selectCell(cell).get(QStringLiteral("Comment")).isNothing();
}

Variant commentIndicator(SheetGrading& g) { return g.app().get(QStringLiteral("DisplayCommentIndicator")); }

// Item 2: the print area A2:E22 of the active sheet.
void printArea(SheetGrading& g) {
    const QString area = vb::toText(g.activeSheet().get(QStringLiteral("PageSetup")).get(QStringLiteral("PrintArea")));
    if (area == kPrintArea) return g.pass();
    if (area.isEmpty()) return g.notSolved();
    g.fail(1, QStringLiteral("El área de impresión (") + vb::ucase(vb::replace(area, QStringLiteral("$"), QString())) +
                  QStringLiteral(") no es la solicitada. "));
}

// Item 11: the sheet's name alone in the left section of the header of the
// sheet Empleados.
void sheetNameInHeader(SheetGrading& g) {
    g.selectSheet(QStringLiteral("Empleados"));
    const Variant setup = g.activeSheet().get(QStringLiteral("PageSetup"));
    auto section = [&](const char* name) { return vb::toText(setup.get(QString::fromLatin1(name))); };
    if (section("LeftHeader") == kSheetNameCode) return g.pass();
    if (section("LeftHeader").isEmpty() && section("CenterHeader").isEmpty() && section("RightHeader").isEmpty())
        return g.notSolved();
    g.fail(1, QStringLiteral("La sección izquierda del encabezado en ambas hojas no contiene el nombre de la hoja. "));
}

// Item 5: a comment in E6 that reads "Actualizar el precio de lista".
void commentAdded(SheetGrading& g) {
    g.app().put(QStringLiteral("DisplayCommentIndicator"), kCommentIndicatorOnly);
    const Variant comment = g.selectCell(QStringLiteral("E6")).get(QStringLiteral("Comment"));
    if (comment.isNothing()) return g.notSolved();
    const QString text = vb::toText(comment.call(QStringLiteral("Text")));
    if (vb::ucase(vb::right(text, kE6.size())) == kE6) return g.pass();
    const int colon = vb::instr(text, QStringLiteral(":"));
    const QString written = vb::replace(vb::mid(text, colon + 1), vb::chr(10), QString());
    g.fail(1, QStringLiteral("El comentario agregado (") + written + QStringLiteral(") es diferente al solicitado."));
}

// Item 32: a comment added in B6, H5's deleted, H4's and B5's kept, every
// comment shown.
void commentsManaged(SheetGrading& g) {
    g.selectSheet(1);
    const auto count = [&] {
        return vb::toLong(g.worksheets(1).get(QStringLiteral("Comments")).get(QStringLiteral("Count")));
    };
    const bool untouched = noteOf(g, QStringLiteral("H4"), kH4) == Note::Same &&
                           noteOf(g, QStringLiteral("B5"), kB5) == Note::Same &&
                           noteOf(g, QStringLiteral("H5"), kH5) == Note::Same && !hasComment(g, QStringLiteral("B6")) &&
                           vb::equals(commentIndicator(g), kCommentIndicatorOnly);
    if (untouched) {
        if (count() == 3) return g.notSolved();
        return g.fail(1, QStringLiteral("Agregó ") + QString::number(count() - 3) +
                             QStringLiteral(" comentarios a la hoja de calculo, pero no en la celda B6."));
    }
    struct Kept {
        const char* cell;
        const QString& literal;
    };
    for (const Kept& k : {Kept{"H4", kH4}, Kept{"B5", kB5}}) {
        const QString cell = QString::fromLatin1(k.cell);
        switch (noteOf(g, cell, k.literal)) {
        case Note::None: return g.fail(1, QStringLiteral("Eliminó el comentario de la celda ") + cell + QStringLiteral("."));
        case Note::Other: return g.fail(1, QStringLiteral("Modificó el comentario de la celda ") + cell + QStringLiteral("."));
        case Note::Same: break;
        }
    }
    if (hasComment(g, QStringLiteral("H5"))) return g.fail(1, QStringLiteral("No eliminó el comentario de la celda H5."));
    if (!hasComment(g, QStringLiteral("B6"))) return g.fail(1, QStringLiteral("No agregó un comentario de la celda B6."));
    // The comments are right but hidden: said so, so that the row does not
    // read right.
    if (!vb::equals(commentIndicator(g), kCommentAndIndicator))
        return g.fail(1, QStringLiteral("No mostró todos los comentarios de la hoja de calculo."));
    if (count() == 3) return g.pass();
    g.fail(1, QStringLiteral("Agregó ") + QString::number(count() - 3) +
                  QStringLiteral(" comentarios a la hoja de calculo, además de la celda B6."));
}

}  // namespace

SheetBranches pageSetupCommentItems() {
    return {
        {2, printArea},
        {5, commentAdded},
        {11, sheetNameInHeader},
        {32, commentsManaged},
    };
}

}  // namespace spreadsheet
