#include "wordprocessor/grading/BookmarksFormsItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/WordConstants.h"

#include <array>

namespace wordprocessor {

using vb::Variant;

namespace {

Variant bookmarks(WordGrading& g) { return g.activeDocument().get("Bookmarks"); }

// Item 40: the bookmark "Marca1" just before the title "Su grupo" (empty,
// or over the title with its paragraph mark).
void bookmarkBeforeTitle(WordGrading& g) {
    const QString title = "SU GRUPO";
    constexpr int insertionPoint = 1;                    // the length of an empty bookmark's text
    const int titleWithItsMark = int(title.size()) + 1;  // nine characters
    if (vb::equals(bookmarks(g).get("Count"), 0)) return g.untouched();
    if (!vb::isTrue(bookmarks(g).call("Exists", "Marca1"))) return g.fail(1, "No existe un marcador con el nombre Marca1. ");
    g.selectBookmark("Marca1");
    g.selection().get("Find").call("ClearFormatting");
    const QString text = g.selectedText();
    if (text.size() == insertionPoint) {
        // The insertion point reads the eight characters after it.
        g.moveSelection("MoveRight", kCharacter, int(title.size()), true);
        if (vb::ucase(g.selectedText()) == title) return g.pass();
        return g.fail(1, "No insertó el marcador a la izquierda del título Su grupo");
    }
    if (text.size() == titleWithItsMark) {
        if (vb::ucase(vb::left(text, int(title.size()))) == title) return g.pass();
        return g.fail(1, "No insertó el marcador en la posición correcta. ");
    }
    g.fail(1, "No insertó el marcador al inicio del título Su grupo ");
}

// Item 46's bookmarks: each name, its place in the main text and its two
// sentences.
struct WantedBookmark {
    QString name;
    int start;
    QString missing;    // the name was not found
    QString misplaced;  // the bookmark stands elsewhere
};

const std::array<WantedBookmark, 3>& wantedBookmarks() {
    static const std::array<WantedBookmark, 3> wanted{{
        {.name = "UNO",
         .start = 11,
         .missing = "Faltó el marcador UNO. ",
         .misplaced = "No estableció el marcador UNO en la posición correcta. La revisión se suspendió."},
        {.name = "DOS",
         .start = 8805,
         .missing = "Faltó el marcador DOS. ",
         .misplaced = "No estableció el marcador DOS en la posición correcta. La revisión se suspendió."},
        {.name = "TRES",
         .start = 14792,
         .missing = "Faltó el marcador TRES. ",
         .misplaced = "No estableció el marcador TRES en la posición correcta. "},
    }};
    return wanted;
}

// Item 46: the bookmarks UNO, DOS and TRES at their places. With exactly
// three bookmarks their names may be in any case; with fewer they are
// compared as they are.
void threeBookmarks(WordGrading& g) {
    const int count = vb::toLong(bookmarks(g).get("Count"));
    if (count == 0) return g.untouched();
    if (count > 3) return g.fail(1, "Agregó más de tres marcadores. ");
    const bool anyCase = count == 3;
    bool allFound = true;
    for (const WantedBookmark& w : wantedBookmarks()) {
        bool found = false;
        for (int i = 1; i <= count; ++i) {
            const QString name = vb::toText(bookmarks(g).call("Item", i).get("Name"));
            if ((anyCase ? vb::ucase(name) : name) == w.name) found = true;
        }
        if (found) continue;
        g.append(1, w.missing);
        allFound = false;
    }
    if (!allFound) return;
    // The review stops at the first bookmark out of its place.
    for (const WantedBookmark& w : wantedBookmarks())
        if (vb::notEquals(bookmarks(g).call("Item", w.name).get("Start"), w.start)) return g.fail(1, w.misplaced);
    g.pass();
}


constexpr int kCheckBox = 71;
constexpr int kBookmarkMissing = 5101;

// Item 39: one bookmark, the check box's own, over a check-box form field.
// The checks run under the item's own error label: 5101 is its answer.
void checkBoxFormField(WordGrading& g) {
    g.withErrorLabel(
        [&] {
            const vb::Variant bookmarks = g.activeDocument().get("Bookmarks");
            const int count = vb::toLong(bookmarks.get("Count"));
            if (count == 0) return g.untouched();
            if (count > 1) return g.fail(1, "Agregó marcadores al documento. ");
            const QString name = vb::toText(bookmarks.call("Item", 1).get("Name"));
            if (!name.contains("Casilla")) return g.fail(1, "El tipo de campo de formulario insetado no corresponde a una Casilla de verificación. ");
            g.selectBookmark(name);
            g.selection().get("Find").call("ClearFormatting");
            const vb::Variant fields = g.selection().get("FormFields");
            if (vb::equals(fields.get("Count"), 0)) return g.untouched();
            if (vb::equals(fields.call("Item", 1).get("Type"), kCheckBox)) return g.pass();
            g.fail(1, "El campo que insertó no corresponde a una casilla de verificación. ");
        },
        [&](const vb::Error& e) {
            if (e.number() == kBookmarkMissing) return g.fail(1, "Error 5101");
            // Reading: another error would leave the sub-item empty, stored as
            // right without its point; it is told with its number.
            g.fail(1, "No se pudo revisar el campo de formulario (error %1). ", e.number());
        });
}

// Reading: the address the item leaves to be supplied, in lower case, as the
// instruction and the card (1049) give it.
const QString kExpectedAddress = "reservaciones@hotelmiraflores.com.mx";
// The starting card holds thirteen elements, all before the address.
constexpr int kElementsBeforeTheAddress = 13;
constexpr int kAddressElement = kElementsBeforeTheAddress + 1;

// Item 49: the e-mail address tagged with the element "EMAIL" of the
// attached schema. The markup and the task pane are put away first.
void addressTagged(WordGrading& g) {
    g.activeWindow().get("View").put("ShowXMLMarkup", false);
    g.app().call("CommandBars", "Task Pane").put("Visible", false);
    const Variant nodes = g.activeDocument().get("XMLNodes");
    if (vb::toLong(nodes.get("Count")) <= kElementsBeforeTheAddress) return g.untouched();
    const Variant node = nodes.call("Item", kAddressElement);
    const QString text = vb::toText(node.get("Text"));
    if (vb::lcase(text) != kExpectedAddress)
        return g.fail(1, "El elemento (%1) al que agregó la etiqueta no corresponde a 'reservaciones@hotelmiraflores.com.mx' ", text);
    const QString name = vb::toText(node.get("BaseName"));
    if (vb::ucase(name) != "EMAIL")
        return g.fail(1, "La etiqueta que agregó al elemento 'reservaciones@hotelmiraflores.com.mx' (%1) no corresponde con una etiqueta de EMail. ", name);
    g.pass();
}

constexpr int kNoDataSource = -1;
constexpr int kFormLetters = 0;
constexpr int kGreetingLine = 94;
// The greeting-line field follows the letter's date field.
constexpr int kGreetingField = 2;

// The file name of a data source: what follows its last backslash.
QString sourceFileName(const QString& name) {
    // Reading: a name without a backslash is taken whole (the walk to the
    // last backslash would not end).
    return name.mid(name.lastIndexOf(u'\\') + 1);
}

// The sheet a query names: the query without its keywords, quotes and "$".
QString queriedSheet(QString query) {
    for (const char* mark : {"SELECT", "FROM", "$", "*", "'", "`"}) query.remove(QString::fromLatin1(mark));
    return query.trimmed();
}

// Item 50: form letters merged with the sheet "Directorio Telefónico" of
// Clientes.xls, the greeting text replaced by a greeting line that begins
// with "Estimado". The first failure decides.
void lettersFromWorkbook(WordGrading& g) {
    const Variant merge = g.activeDocument().get("MailMerge");
    const Variant source = merge.get("DataSource");
    if (vb::equals(source.get("Type"), kNoDataSource)) return g.untouched();
    if (vb::notEquals(merge.get("MainDocumentType"), kFormLetters))
        return g.fail(1, "No seleccionó CARTAS como opción para la combinación de correspondencia. ");
    const QString file = sourceFileName(vb::toText(source.get("Name")));
    if (file != "Clientes.xls") return g.fail(1, "El origen de datos seleccionado (%1) no corresponde con el archivo Clientes.xls ", file);
    const QString sheet = queriedSheet(vb::toText(source.get("QueryString")));
    if (sheet != "Directorio Telefónico") return g.fail(1, "La datos selecionados (%1) no corresponden a la hoja 'Directorio Telefónico'", sheet);
    const Variant fields = g.activeDocument().get("Fields");
    // Reading: a letter with no second field has not had its greeting
    // replaced; it is told so instead of leaving through the error path,
    // which would store no row.
    if (vb::toLong(fields.get("Count")) >= kGreetingField) {
        const Variant field = fields.call("Item", kGreetingField);
        if (vb::equals(field.get("Type"), kGreetingLine)) {
            if (vb::toText(field.get("Code").get("Text")).contains("Estimado")) return g.pass();
            return g.fail(1, "El formato de la línea de saludo no inicia con la palabra solicitada. ");
        }
    }
    g.fail(1, "No reemplazó el texto 'Estimado Sr. o Sra.'  Con el campo 'Saludo' de la combinación de correspondencia");
}

}  // namespace

WordBranches bookmarksFormsItems() {
    return {{39, checkBoxFormField}, {40, bookmarkBeforeTitle}, {46, threeBookmarks}, {49, addressTagged}, {50, lettersFromWorkbook}};
}

}  // namespace wordprocessor
