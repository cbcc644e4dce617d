// Items 40 (a bookmark at the start of a title) and 46 (three bookmarks at
// given positions) on their starting documents as AbreEscenario opens them.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// One wrong row with the `kUntouched` text, shared by both "Untouched" cases: the starting
// document left as it opened.
const StoredRow kUntouchedRow = wrong(kUntouched);

// Finds the title by the paragraph that begins with "Su grupo" and returns its start, read afresh
// on each call.
int titleStart(WordItemTest& t) { return word_answers::startOf(word_answers::paragraphStarting(t.app(), QStringLiteral("Su grupo"))); }

// A bookmark over [start + from, start + to) of the title "Su grupo".
std::function<void(WordItemTest&)> aroundTitle(const char* name, int from, int to) {
    // Name, from and to are captured by value; `name` points at a string literal, so the pointer
    // stays valid after this function returns.
    return [name, from, to](WordItemTest& t) {
        // Both ends are measured before the bookmark exists, so they rest on the same title start.
        // Example: (0, 9) spans the 8 letters of "Su grupo" plus its paragraph mark, and (0, 8)
        // the letters alone.
        word_answers::addBookmark(t.app(), QString::fromUtf8(name), titleStart(t) + from, titleStart(t) + to);
    };
}

// Bookmarks by name and position.
std::function<void(WordItemTest&)> bookmarks(std::vector<std::pair<const char*, int>> list) {
    return [list](WordItemTest& t) {
        // Each bookmark is empty, from `at` to `at`; names go in in list order, and "CUATRO" at 0
        // is a fourth one.
        for (const auto& [name, at] : list) word_answers::addBookmark(t.app(), QString::fromUtf8(name), at, at);
    };
}

// Each case gives a name, an item id, the candidate's action (empty for untouched), a 0/1 value
// that is 1 in exactly the cases whose rows are `right()`, and the expected rows.
const ItemCase kCases[] = {
    // ---- Item 40: "Marca1" before the title "Su grupo" ------------------------------------------
    {"Item40_EmptyBookmarkBeforeTheTitle", 40, rightAnswer(40), 1, {right()}},
    {"Item40_BookmarkOverTheTitleAndItsMark", 40, aroundTitle("Marca1", 0, 9), 1, {right()}},
    {"Item40_Untouched", 40, {}, 0, {kUntouchedRow}},
    {"Item40_BookmarkOverTheTitlesLetters", 40, aroundTitle("Marca1", 0, 8), 0,
     {wrong(QStringLiteral("No insertó el marcador al inicio del título Su grupo"))}},
    {"Item40_AnotherName", 40, aroundTitle("Marca2", 0, 0), 0, {wrong(QStringLiteral("No existe un marcador con el nombre Marca1."))}},
    {"Item40_EmptyBookmarkOneLetterLater", 40, aroundTitle("Marca1", 1, 1), 0,
     {wrong(QStringLiteral("No insertó el marcador a la izquierda del título Su grupo"))}},
    {"Item40_NineCharactersElsewhere", 40, aroundTitle("Marca1", 9, 18), 0,
     {wrong(QStringLiteral("No insertó el marcador en la posición correcta."))}},

    // ---- Item 46: UNO, DOS and TRES at 11, 8805 and 14792 ---------------------------------------
    {"Item46_ThreeBookmarksInPlace", 46, rightAnswer(46), 1, {right()}},
    {"Item46_ThreeInLowerCase", 46, bookmarks({{"uno", 11}, {"dos", 8805}, {"tres", 14792}}), 1, {right()}},
    {"Item46_Untouched", 46, {}, 0, {kUntouchedRow}},
    {"Item46_TwoInLowerCase", 46, bookmarks({{"uno", 11}, {"dos", 8805}}), 0,
     {wrong(QStringLiteral("Faltó el marcador UNO. Faltó el marcador DOS. Faltó el marcador TRES."))}},
    {"Item46_TwoInCapitals", 46, bookmarks({{"UNO", 11}, {"TRES", 14792}}), 0, {wrong(QStringLiteral("Faltó el marcador DOS."))}},
    {"Item46_AnotherNameAmongThree", 46, bookmarks({{"UNO", 11}, {"DOS", 8805}, {"CUATRO", 14792}}), 0,
     {wrong(QStringLiteral("Faltó el marcador TRES."))}},
    {"Item46_FourBookmarks", 46, bookmarks({{"UNO", 11}, {"DOS", 8805}, {"TRES", 14792}, {"CUATRO", 0}}), 0,
     {wrong(QStringLiteral("Agregó más de tres marcadores."))}},
    {"Item46_UnoOutOfPlace", 46, bookmarks({{"UNO", 0}, {"DOS", 8805}, {"TRES", 14792}}), 0,
     {wrong(QStringLiteral("No estableció el marcador UNO en la posición correcta. La revisión se suspendió."))}},
    {"Item46_DosOutOfPlace", 46, bookmarks({{"UNO", 11}, {"DOS", 8806}, {"TRES", 14792}}), 0,
     {wrong(QStringLiteral("No estableció el marcador DOS en la posición correcta. La revisión se suspendió."))}},
    {"Item46_TresOutOfPlace", 46, bookmarks({{"UNO", 11}, {"DOS", 8805}, {"TRES", 14000}}), 0,
     {wrong(QStringLiteral("No estableció el marcador TRES en la posición correcta."))}},
};

// One fixture per item group, so each group gets its own instantiation below.
class BookmarksFormsItems : public ItemCaseTest {};

// `run()` on the fixture is handed the current `ItemCase` as its test parameter.
TEST_P(BookmarksFormsItems, GradedOnTheStartingDocument) { run(); }

// Each instance is named after the case's `name`; gtest needs these names unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BookmarksFormsItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test

// Item 39 (a check-box form field with its own bookmark) on its starting
// document as AbreEscenario opens and prepares it.
namespace word_items_test {
namespace form_field_item {

using wordprocessor::kUntouched;

// The untouched row for item 39, built the same way as the one in the bookmark group.
const StoredRow kUntouchedRow = wrong(kUntouched);

// A form field of a type after "Acepto el reglamento: ".
void formField(WordItemTest& t, int type) {
    // Paragraph 4's End minus 1 is the spot before its mark, the end of "Acepto el reglamento: ",
    // the same point answer 39 uses.
    const int end = vb::toLong(t.doc().call(QStringLiteral("Paragraphs"), 4).get(QStringLiteral("Range")).get(QStringLiteral("End"))) - 1;
    // A field type goes in at that empty range: 71 in the right answer, 70 in the text-input case.
    t.doc().get(QStringLiteral("FormFields")).call(QStringLiteral("Add"), t.doc().call(QStringLiteral("Range"), end, end), type);
}
void bookmarkOnTitle(WordItemTest& t, const QString& name) {
    // The bookmark covers the whole of paragraph 1, its mark included.
    t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), name, t.doc().call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")));
}

// A bookmark alone, even one named "Casilla1", is graded as untouched; a check box with an extra
// bookmark is graded wrong for the bookmark.
const ItemCase kCases[] = {
    {"Item39_Right", 39, rightAnswer(39), 1, {right()}},
    {"Item39_Untouched", 39, {}, 0, {kUntouchedRow}},
    {"Item39_TextInput", 39, [](WordItemTest& t) { formField(t, 70); }, 0,
     {wrong(QStringLiteral("El tipo de campo de formulario insetado no corresponde a una Casilla de verificación."))}},
    {"Item39_CheckBoxAndAnotherBookmark", 39,
     [](WordItemTest& t) {
         // The field goes in before the bookmark; the expected row names only the extra bookmark.
         formField(t, 71);
         bookmarkOnTitle(t, QStringLiteral("Titulo"));
     },
     0, {wrong(QStringLiteral("Agregó marcadores al documento."))}},
    {"Item39_ABookmarkNamedLikeACheckBox", 39, [](WordItemTest& t) { bookmarkOnTitle(t, QStringLiteral("Casilla1")); }, 0, {kUntouchedRow}},
};

class FormFieldItem : public ItemCaseTest {};

TEST_P(FormFieldItem, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, FormFieldItem, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace form_field_item
}  // namespace word_items_test

// Item 49 (an XML tag on the e-mail address of a contact card) on its
// starting document as AbreEscenario opens it.
namespace word_items_test {
namespace xml_tag_item {

using wordprocessor::kUntouched;

// The address to be tagged, matched as text; the capitals case writes an upper-case copy of it.
const QString kAddress = QStringLiteral("reservaciones@hotelmiraflores.com.mx");

// Tags a text of the card with an element of the attached schema.
std::function<void(WordItemTest&)> tag(const char* element, QString text) {
    // `text` is captured by value, so each case keeps its own copy of the QString.
    return [element, text](WordItemTest& t) { word_answers::tagAddress(t.app(), QString::fromUtf8(element), text); };
}

// The grader puts the markup and the task pane away.
void markupPutAway(WordItemTest& t) {
    // Run after grading: the grader is expected to have turned off XML markup in the view and
    // hidden the task pane.
    EXPECT_EQ(vb::toLong(t.window().get(QStringLiteral("View")).get(QStringLiteral("ShowXMLMarkup"))), 0);
    // Command bar "Task Pane" is checked through its Visible property.
    EXPECT_EQ(vb::toLong(t.app().call(QStringLiteral("CommandBars"), QStringLiteral("Task Pane")).get(QStringLiteral("Visible"))), 0);
}

// A sixth member, the after-grading check, is given only for the right answer and the untouched
// case.
const ItemCase kCases[] = {
    {"Item49_Right", 49, rightAnswer(49), 1, {right()}, markupPutAway},
    {"Item49_TagNameInLowerCase", 49, tag("email", kAddress), 1, {right()}},
    {"Item49_AddressTypedInCapitals", 49,
     [](WordItemTest& t) {
         // The address's offset in the content text is the position its range starts at.
         const Variant content = t.doc().get(QStringLiteral("Content"));
         const int at = int(vb::toText(content.get(QStringLiteral("Text"))).indexOf(kAddress));
         // The address is overwritten with its capitals, same length, so the offsets stay the same
         // before tagging.
         t.doc().call(QStringLiteral("Range"), at, at + int(kAddress.size())).put(QStringLiteral("Text"), kAddress.toUpper());
         // The returned action runs right away on the same fixture, tagging the capitalised text
         // with "EMAIL".
         tag("EMAIL", kAddress.toUpper())(t);
     },
     1, {right()}},
    {"Item49_Untouched", 49, {}, 0, {wrong(kUntouched)}, markupPutAway},
    {"Item49_TheLabelTagged", 49, tag("EMAIL", QStringLiteral("Correo electrónico")), 0,
     {wrong(QStringLiteral("El elemento (Correo electrónico) al que agregó la etiqueta no corresponde a reservaciones@hotelmiraflores.com.mx"))}},
    {"Item49_AnotherElementName", 49, tag("Correo", kAddress), 0,
     {wrong(QStringLiteral("La etiqueta que agregó al elemento reservaciones@hotelmiraflores.com.mx (Correo) no corresponde con una etiqueta de EMail."))}},
};

class XmlTagItem : public ItemCaseTest {};

TEST_P(XmlTagItem, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, XmlTagItem, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// The card holds thirteen elements, all before the address, in the schema's namespace.
TEST_F(WordItemTest, Item49TheCardHoldsThirteenElementsBeforeTheAddress) {
    // Opens item 49 with no action, to check the starting document itself.
    open(49);
    const Variant nodes = doc().get(QStringLiteral("XMLNodes"));
    // `ASSERT` stops the test here if the count is wrong, because the loop below indexes nodes up
    // to 13.
    ASSERT_EQ(vb::toLong(nodes.get(QStringLiteral("Count"))), 13);
    const int address = int(vb::toText(doc().get(QStringLiteral("Content")).get(QStringLiteral("Text"))).indexOf(kAddress));
    // Node 1 is left out of the End check; it is checked by its base name below.
    for (int i = 2; i <= 13; ++i)
        EXPECT_LT(vb::toLong(nodes.call(QStringLiteral("Item"), i).get(QStringLiteral("Range")).get(QStringLiteral("End"))), address) << i;
    EXPECT_EQ(vb::toText(nodes.call(QStringLiteral("Item"), 1).get(QStringLiteral("BaseName"))), QStringLiteral("Contacto"));
    // -1 is the automation value for true: before grading, the candidate sees the markup.
    EXPECT_EQ(vb::toLong(window().get(QStringLiteral("View")).get(QStringLiteral("ShowXMLMarkup"))), -1) << "the candidate sees the tags";
    // The item's instruction text must name the address the candidate has to tag.
    EXPECT_TRUE(instruction.contains(kAddress)) << instruction.toStdString();
}

}  // namespace xml_tag_item
}  // namespace word_items_test

// Item 50 (form letters merged with a sheet of Clientes.xls and a greeting
// line) on its starting letter as AbreEscenario opens and prepares it.
namespace word_items_test {
namespace mail_merge_item {

using wordprocessor::kUntouched;

// The sheet named in back-quotes with a trailing `$`, the form a SQL statement uses for an Excel
// worksheet.
const QString kSheetQuery = QStringLiteral("SELECT * FROM `Directorio Telefónico$`");

// The workbook is taken from the fixture's documents folder, "Clientes.xls" unless another name is
// given for the wrong-case tests.
QString workbook(WordItemTest& t, const QString& name = QStringLiteral("Clientes.xls")) { return t.documents() + u'\\' + name; }
Variant merge(WordItemTest& t) { return t.doc().get(QStringLiteral("MailMerge")); }

// The source opened and the greeting line put in, with what differs.
std::function<void(WordItemTest&)> merged(int type, const char* file, const QString& sql, const char* greeting) {
    // `[=]` copies the type, both pointers and the SQL; the pointers are string literals or null.
    return [=](WordItemTest& t) {
        // The document type is set before the source is opened: 1 gives the "not letters" wrong
        // row and 0 the others.
        merge(t).put(QStringLiteral("MainDocumentType"), type);
        word_answers::mergeWith(t.app(), workbook(t, QString::fromUtf8(file)), sql);
        // A null greeting skips the greeting line and leaves the literal "Estimado Sr. o Sra.:" in
        // place.
        if (greeting) word_answers::greetingLine(t.app(), QString::fromUtf8(greeting));
    };
}

// The right cases and the wrong ones differ in one thing each: type, file name, SQL, greeting
// word, or how the greeting is replaced.
const ItemCase kCases[] = {
    {"Item50_Right", 50, rightAnswer(50), 1, {right()}},
    {"Item50_SourceChosenFirstThroughItsConnection", 50,
     [](WordItemTest& t) {
         // The source alone makes the letter a form letter; the greeting as a field of codes.
         merge(t).call(QStringLiteral("OpenDataSource"), arg(QStringLiteral("Name"), workbook(t)),
                       arg(QStringLiteral("Connection"), QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=%1;Mode=Read").arg(workbook(t))),
                       arg(QStringLiteral("SQLStatement"), kSheetQuery));
         // This greeting field has no title part and no `\l` or `\e` switches, unlike
         // `greetingLine`, and is still graded right.
         const Variant doc = t.doc();
         const QString greeting = QStringLiteral("Estimado Sr. o Sra.:");
         const int at = int(vb::toText(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text"))).indexOf(greeting));
         // The field is added over the greeting's exact range, so the literal text is replaced.
         doc.get(QStringLiteral("Fields")).call(QStringLiteral("Add"), doc.call(QStringLiteral("Range"), at, at + int(greeting.size())), -1,
                                                QStringLiteral("GREETINGLINE \\f \"<<_BEFORE_ Estimado >><< _LAST0_>><<_AFTER_ :>>\""));
     },
     1, {right()}},
    {"Item50_Untouched", 50, {}, 0, {wrong(kUntouched)}},
    {"Item50_Labels", 50, merged(1, "Clientes.xls", kSheetQuery, "Estimado"), 0,
     {wrong(QStringLiteral("No seleccionó CARTAS como opción para la combinación de correspondencia."))}},
    {"Item50_WorkbookNameInAnotherCase", 50, merged(0, "clientes.xls", kSheetQuery, "Estimado"), 0,
     {wrong(QStringLiteral("El origen de datos seleccionado (clientes.xls) no corresponde con el archivo Clientes.xls"))}},
    {"Item50_NoSheetChosen", 50,
     [](WordItemTest& t) {
         // Opened with no SQL statement; the expected row names "Sucursales" as the data taken
         // then.
         merge(t).call(QStringLiteral("OpenDataSource"), workbook(t));
         word_answers::greetingLine(t.app(), QStringLiteral("Estimado"));
     },
     0, {wrong(QStringLiteral("La datos selecionados (Sucursales) no corresponden a la hoja Directorio Telefónico"))}},
    {"Item50_GreetingWithAnotherWord", 50, merged(0, "Clientes.xls", kSheetQuery, "Querido"), 0,
     {wrong(QStringLiteral("El formato de la línea de saludo no inicia con la palabra solicitada."))}},
    {"Item50_GreetingLeftAsText", 50, merged(0, "Clientes.xls", kSheetQuery, nullptr), 0,
     {wrong(QStringLiteral("No reemplazó el texto Estimado Sr. o Sra.  Con el campo Saludo de la combinación de correspondencia"))}},
    {"Item50_AMergeFieldInstead", 50,
     [](WordItemTest& t) {
         // The source opens first with no greeting line; a merge field then covers part of the
         // text.
         merged(0, "Clientes.xls", kSheetQuery, nullptr)(t);
         const Variant doc = t.doc();
         const int at = int(vb::toText(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text"))).indexOf(QStringLiteral("Sr. o Sra.")));
         // "Sr. o Sra." is 10 characters, so `at + 10` covers exactly those words, and the field
         // "Nombre" replaces them while "Estimado" and the colon stay text.
         merge(t).get(QStringLiteral("Fields")).call(QStringLiteral("Add"), doc.call(QStringLiteral("Range"), at, at + 10), QStringLiteral("Nombre"));
     },
     0, {wrong(QStringLiteral("No reemplazó el texto Estimado Sr. o Sra.  Con el campo Saludo de la combinación de correspondencia"))}},
};

class MailMergeItem : public ItemCaseTest {};

TEST_P(MailMergeItem, GradedOnTheStartingDocument) { run(); }

INSTANTIATE_TEST_SUITE_P(Cases, MailMergeItem, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// The preparation writes the workbook beside the letter; its sheet holds the
// customers, and the letter has its date field before the greeting.
TEST_F(WordItemTest, Item50TheWorkbookIsWrittenAndTheLetterHasOneFieldBeforeTheGreeting) {
    // The preparation that opening item 50 runs must leave the workbook in the documents folder.
    open(50);
    ASSERT_TRUE(fileThere(workbook(*this)));
    // One field, the date, before the answer runs.
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
    EXPECT_TRUE(vb::toText(doc().get(QStringLiteral("Content")).get(QStringLiteral("Text"))).contains(QStringLiteral("Estimado Sr. o Sra.:")));
    // Runs the catalogue's own right answer for item 50 on this fixture's machine and application.
    word_answers::rightAnswers().at(50)(*machine, app());
    // The sheet holds five customer records, counted through the merge's data source.
    EXPECT_EQ(vb::toLong(merge(*this).get(QStringLiteral("DataSource")).get(QStringLiteral("RecordCount"))), 5);
    // The greeting field is field 2 because the date field comes first; its result shows the
    // greeting built from the current record.
    EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Fields")).call(QStringLiteral("Item"), 2).get(QStringLiteral("Result")).get(QStringLiteral("Text"))),
              QStringLiteral("Estimado Sr. Olvera Tapia:"));
    EXPECT_TRUE(instruction.contains(QStringLiteral("Directorio Telefónico"))) << instruction.toStdString();
}

}  // namespace mail_merge_item
}  // namespace word_items_test
