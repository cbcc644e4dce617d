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

const QString kPrintArea = "$A$2:$E$22";
const QString kSheetNameCode = "&A";

const QString kE6 = "ACTUALIZAR EL PRECIO DE LISTA";
const QString kH4 = "ACTUALIZAR USANDO LA PÁGINA DEL BOLVEN TRASCAL DE LA MONTERAVÍA";
const QString kB5 = "HACER DESCUENTO POR FECHA DE VENCIMIENTO";
const QString kH5 = "ACTUALIZAR USANDO COMO REFERENCIA EL BANCO BRONAVE";

enum class Note { None, Other, Same };

// Selects the cell and looks at its comment: none, one that ends with
// `literal`, or another one.
Note noteOf(SheetGrading& g, const QString& cell, const QString& literal) {
    const Variant comment = g.selectCell(cell).get("Comment");
    if (comment.isNothing()) return Note::None;
    const QString text = vb::toText(comment.call("Text"));
    return vb::ucase(vb::right(text, literal.size())) == literal ? Note::Same : Note::Other;
}

bool hasComment(SheetGrading& g, const QString& cell) { return !g.selectCell(cell).get("Comment").isNothing(); }

Variant commentIndicator(SheetGrading& g) { return g.app().get("DisplayCommentIndicator"); }

// Item 2: the print area A2:E22 of the active sheet.
void printArea(SheetGrading& g) {
    const QString area = vb::toText(g.activeSheet().get("PageSetup").get("PrintArea"));
    if (area == kPrintArea) return g.pass();
    if (area.isEmpty()) return g.notSolved();
    g.fail(1, "El área de impresión (%1) no es la solicitada. ", vb::ucase(vb::replace(area, "$", QString())));
}

// Item 11: the sheet's name alone in the left section of the header of the
// sheet Empleados.
void sheetNameInHeader(SheetGrading& g) {
    g.selectSheet("Empleados");
    const Variant setup = g.activeSheet().get("PageSetup");
    auto section = [&](const char* name) { return vb::toText(setup.get(name)); };
    if (section("LeftHeader") == kSheetNameCode) return g.pass();
    if (section("LeftHeader").isEmpty() && section("CenterHeader").isEmpty() && section("RightHeader").isEmpty())
        return g.notSolved();
    g.fail(1, "La sección izquierda del encabezado en ambas hojas no contiene el nombre de la hoja. ");
}

// Item 5: a comment in E6 that reads "Actualizar el precio de lista".
void commentAdded(SheetGrading& g) {
    g.app().put("DisplayCommentIndicator", kCommentIndicatorOnly);
    const Variant comment = g.selectCell("E6").get("Comment");
    if (comment.isNothing()) return g.notSolved();
    const QString text = vb::toText(comment.call("Text"));
    if (vb::ucase(vb::right(text, kE6.size())) == kE6) return g.pass();
    const int colon = vb::instr(text, ":");
    const QString written = vb::replace(vb::mid(text, colon + 1), vb::chr(10), QString());
    g.fail(1, "El comentario agregado (%1) es diferente al solicitado.", written);
}

// Item 32: a comment added in B6, H5's deleted, H4's and B5's kept, every
// comment shown.
void commentsManaged(SheetGrading& g) {
    g.selectSheet(1);
    const auto count = [&] { return vb::toLong(g.worksheets(1).get("Comments").get("Count")); };
    const bool untouched = noteOf(g, "H4", kH4) == Note::Same && noteOf(g, "B5", kB5) == Note::Same &&
                           noteOf(g, "H5", kH5) == Note::Same && !hasComment(g, "B6") &&
                           vb::equals(commentIndicator(g), kCommentIndicatorOnly);
    if (untouched) {
        if (count() == 3) return g.notSolved();
        return g.fail(1, "Agregó %1 comentarios a la hoja de calculo, pero no en la celda B6.", count() - 3);
    }
    struct Kept {
        QString cell;
        const QString& literal;
    };
    for (const Kept& k : {Kept{.cell = "H4", .literal = kH4}, Kept{.cell = "B5", .literal = kB5}}) {
        switch (noteOf(g, k.cell, k.literal)) {
        case Note::None: return g.fail(1, "Eliminó el comentario de la celda %1.", k.cell);
        case Note::Other: return g.fail(1, "Modificó el comentario de la celda %1.", k.cell);
        case Note::Same: break;
        }
    }
    if (hasComment(g, "H5")) return g.fail(1, "No eliminó el comentario de la celda H5.");
    if (!hasComment(g, "B6")) return g.fail(1, "No agregó un comentario de la celda B6.");
    // Reading: the comments are right but hidden; said so, so that the row
    // does not read right.
    if (!vb::equals(commentIndicator(g), kCommentAndIndicator)) return g.fail(1, "No mostró todos los comentarios de la hoja de calculo.");
    if (count() == 3) return g.pass();
    g.fail(1, "Agregó %1 comentarios a la hoja de calculo, además de la celda B6.", count() - 3);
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
