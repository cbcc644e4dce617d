// Mail merge: the query read as data (a table of accepted and refused
// statements), OpenDataSource on a workbook's sheet read through the
// spreadsheet's reader, the data source's members, the greeting-line and
// merge fields showing the active record, Execute into a new document, the
// errors, and the main document's settings kept in every save format and
// in the text form.
#include "WordFixture.h"
#include "platform/excel/WorkbookText.h"
#include "platform/word/MailMerge.h"

using namespace word_test;

namespace {

// The workbook written by the fixture's constructor.
const QString kBook = QStringLiteral("C:\\Datos\\Clientes.xls");
// A sheet is named with a trailing "$" inside backquotes.
const QString kQuery = QStringLiteral("SELECT * FROM `Directorio Telefónico$`");
// The \f format names placeholders for title and surname with the text around them; the \e text is
// what shows when the record has neither, as with record 3.
const QString kGreeting =
    QStringLiteral("\\f \"<<_BEFORE_ Estimado >><<_TITLE0_>><< _LAST0_>><<_AFTER_ :>>\" \\l 3082 \\e \"Estimado Sr. o Sra.:\"");

class MailMergeTest : public WordTest {
protected:
    // The first sheet, Sucursales, is what a source without a statement takes; on the directory
    // sheet, row 4 has only a name and an empty surname, and no title.
    MailMergeTest() {
        tm->createFolder(QStringLiteral("C:\\Datos"));
        tm.writeFile(kBook, excel::buildWorkbookFromText(QStringLiteral(
                                                             "workbook format=56\n"
                                                             "sheet Sucursales\nA1 = Sucursal\nA2 = Centro\n"
                                                             "sheet \"Directorio Telefónico\"\n"
                                                             "A1 = Tratamiento\nB1 = Nombre\nC1 = Apellidos\nD1 = Teléfono\n"
                                                             "A2 = Sr.\nB2 = Ramiro\nC2 = \"Olvera Tapia\"\nD2 = 3142290\n"
                                                             "A3 = Sra.\nB3 = Elena\nC3 = \"Bustos Carranza\"\nD3 = 3427718\n"
                                                             "B4 = Tomás\nC4 = \"\"\n"),
                                                         56, QString(), nullptr));
        // A file with the .xls name but no workbook inside, to test refusal.
        tm.writeFile(QStringLiteral("C:\\Datos\\nota.xls"), QByteArray("no es un libro"));
    }
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant merge(const Variant& app) { return doc(app).get(QStringLiteral("MailMerge")); }
    static Variant source(const Variant& app) { return merge(app).get(QStringLiteral("DataSource")); }
    // Named arguments; by default it opens kQuery on kBook.
    static void open(const Variant& app, const QString& sql = kQuery, const QString& name = kBook) {
        merge(app).call(QStringLiteral("OpenDataSource"), arg(QStringLiteral("Name"), name), arg(QStringLiteral("SQLStatement"), sql));
    }
    // A letter: a date field, then the greeting paragraph.
    Variant letter() { return withText(QStringLiteral("p | {field DATE|1/3/2026}\np | Estimado Sr. o Sra.:\np | Texto de la carta.\n")); }
    // Covers paragraph 2 without its paragraph mark (End - 1) with a field of type 94 built from
    // kGreeting, so the field replaces the static greeting text.
    static Variant greetingOver(const Variant& app) {
        const Variant p = doc(app).call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range"));
        const int start = vb::toLong(p.get(QStringLiteral("Start"))), end = vb::toLong(p.get(QStringLiteral("End"))) - 1;
        return doc(app).get(QStringLiteral("Fields")).call(QStringLiteral("Add"), doc(app).call(QStringLiteral("Range"), start, end), 94, kGreeting, false);
    }
};

TEST(MailMergeQuery, StatementsAreReadAsDataAndOnlyASheetIsAccepted) {
    struct Case {
        const char* sql;
        // nullopt means the statement is refused; an empty column list stands for "*".
        std::optional<word::MergeQuery> expected;
    } cases[] = {
        {"SELECT * FROM `Directorio Telefónico$`", word::MergeQuery{QStringLiteral("Directorio Telefónico"), {}}},
        {"select * from [Directorio Telefónico$];", word::MergeQuery{QStringLiteral("Directorio Telefónico"), {}}},
        {"SELECT * FROM 'Hoja 1$'", word::MergeQuery{QStringLiteral("Hoja 1"), {}}},
        {"SELECT * FROM Hoja1$", word::MergeQuery{QStringLiteral("Hoja1"), {}}},
        {"SELECT `Nombre`, [Apellidos] FROM `Hoja1$`", word::MergeQuery{QStringLiteral("Hoja1"), {QStringLiteral("Nombre"), QStringLiteral("Apellidos")}}},
        {"SELECT * FROM `Hoja1`", std::nullopt},                       // a name, not a sheet
        {"SELECT * FROM Hoja 1$", std::nullopt},                       // blanks without quotes
        {"SELECT * FROM `Hoja1$`; DROP TABLE x", std::nullopt},        // a second statement
        {"SELECT * FROM `Hoja1$` WHERE 1=1", std::nullopt},            // more than a sheet
        {"SELECT * FROM `Ho`ja$`", std::nullopt},                       // a quote inside
        {"DELETE FROM `Hoja1$`", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto q = word::parseMergeQuery(QString::fromUtf8(c.sql));
        // ASSERT ends the case when acceptance differs, before expected or q is dereferenced.
        ASSERT_EQ(q.has_value(), c.expected.has_value());
        if (!q) continue;
        EXPECT_EQ(q->sheet, c.expected->sheet);
        EXPECT_EQ(q->columns, c.expected->columns);
    }
}

TEST_F(MailMergeTest, ASheetOfAWorkbookBecomesTheSourceOfFormLetters) {
    Variant app = letter();
    // Before any source, Type and MainDocumentType read -1 and State reads 0.
    EXPECT_EQ(number(source(app).get(QStringLiteral("Type"))), -1);
    EXPECT_EQ(number(merge(app).get(QStringLiteral("MainDocumentType"))), -1);
    EXPECT_EQ(number(merge(app).get(QStringLiteral("State"))), 0);
    // Without a source, FieldNames gives 4605.
    EXPECT_EQ(errorOf([&] { source(app).get(QStringLiteral("FieldNames")); }), 4605);
    open(app);
    // A workbook source reads type 5 and keeps the name and query exactly as given.
    EXPECT_EQ(number(source(app).get(QStringLiteral("Type"))), 5);
    EXPECT_EQ(text(source(app).get(QStringLiteral("Name"))), kBook);
    EXPECT_EQ(text(source(app).get(QStringLiteral("QueryString"))), kQuery);
    EXPECT_EQ(number(merge(app).get(QStringLiteral("MainDocumentType"))), 0) << "a document given a source becomes form letters";
    // With a source and a main document, State reads 2.
    EXPECT_EQ(number(merge(app).get(QStringLiteral("State"))), 2);
    Variant names = source(app).get(QStringLiteral("FieldNames"));
    EXPECT_EQ(number(names.get(QStringLiteral("Count"))), 4);
    EXPECT_EQ(text(names.call(QStringLiteral("Item"), 3).get(QStringLiteral("Name"))), QStringLiteral("Apellidos"));
    // Rows 2 to 4 count: row 4 holds only "Tomás", which is enough.
    EXPECT_EQ(number(source(app).get(QStringLiteral("RecordCount"))), 3) << "rows with any value";
    // Fields are found by name regardless of case: "teléfono" finds "Teléfono".
    EXPECT_EQ(text(source(app).get(QStringLiteral("DataFields")).call(QStringLiteral("Item"), QStringLiteral("teléfono")).get(QStringLiteral("Value"))),
              QStringLiteral("3142290"));
    // -2 moves from record 1 to record 2, so field 2, Nombre, reads "Elena".
    source(app).put(QStringLiteral("ActiveRecord"), -2);
    EXPECT_EQ(text(source(app).get(QStringLiteral("DataFields")).call(QStringLiteral("Item"), 2).get(QStringLiteral("Value"))), QStringLiteral("Elena"));
    // -5 goes to the last record, number 3.
    source(app).put(QStringLiteral("ActiveRecord"), -5);
    EXPECT_EQ(number(source(app).get(QStringLiteral("ActiveRecord"))), 3);
    // Record 4 does not exist, so setting it gives 4608.
    EXPECT_EQ(errorOf([&] { source(app).put(QStringLiteral("ActiveRecord"), 4); }), 4608);
    // Other columns through a new query; a type of main document.
    source(app).put(QStringLiteral("QueryString"), QStringLiteral("SELECT [Nombre] FROM `Directorio Telefónico$`"));
    // The new query selects only Nombre, so only one field name remains.
    EXPECT_EQ(number(source(app).get(QStringLiteral("FieldNames")).get(QStringLiteral("Count"))), 1);
    merge(app).put(QStringLiteral("MainDocumentType"), 1);
    EXPECT_EQ(number(merge(app).get(QStringLiteral("MainDocumentType"))), 1);
    merge(app).put(QStringLiteral("MainDocumentType"), -1);
    // Setting MainDocumentType to -1 also drops the source.
    EXPECT_EQ(number(source(app).get(QStringLiteral("Type"))), -1) << "a normal document again has no source";
}

TEST_F(MailMergeTest, WithoutAStatementTheFirstSheetIsTaken) {
    Variant app = letter();
    // Only the name is given, so the query is built for the first sheet.
    merge(app).call(QStringLiteral("OpenDataSource"), kBook);
    EXPECT_EQ(text(source(app).get(QStringLiteral("QueryString"))), QStringLiteral("SELECT * FROM `Sucursales$`"));
    // A bare file name is looked for in the current folder.
    app.call(QStringLiteral("ChangeFileOpenDirectory"), QStringLiteral("C:\\Datos"));
    open(app, kQuery, QStringLiteral("Clientes.xls"));
    EXPECT_EQ(text(source(app).get(QStringLiteral("Name"))), kBook);
}

TEST_F(MailMergeTest, WhatCannotBeReadIsRefusedAndNothingChanges) {
    Variant app = letter();
    struct Case {
        const char* what;
        QString name, sql;
        int error;
    } cases[] = {
        {"missing file", QStringLiteral("C:\\Datos\\Otro.xls"), kQuery, 5174},
        {"not a workbook", QStringLiteral("C:\\Datos\\nota.xls"), kQuery, 5922},
        {"missing sheet", kBook, QStringLiteral("SELECT * FROM `Clientes$`"), 5922},
        {"missing column", kBook, QStringLiteral("SELECT Correo FROM `Directorio Telefónico$`"), 5922},
        {"two statements", kBook, kQuery + QStringLiteral("; DELETE FROM `Sucursales$`"), 5922},
    };
    // Each refusal leaves Type at -1, so no failed open leaves a source half set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf([&] { open(app, c.sql, c.name); }), c.error);
        EXPECT_EQ(number(source(app).get(QStringLiteral("Type"))), -1);
    }
    // 6 is not an accepted main document type; Execute without a source gives 4605.
    EXPECT_EQ(errorOf([&] { merge(app).put(QStringLiteral("MainDocumentType"), 6); }), 4608);
    EXPECT_EQ(errorOf([&] { merge(app).call(QStringLiteral("Execute")); }), 4605);
    open(app);
    // Once a source is open, a query naming a missing sheet is refused with 5922.
    EXPECT_EQ(errorOf([&] { source(app).put(QStringLiteral("QueryString"), QStringLiteral("SELECT * FROM `Nada$`")); }), 5922);
    EXPECT_EQ(text(source(app).get(QStringLiteral("QueryString"))), kQuery) << "a refused query leaves the one before";
}

TEST_F(MailMergeTest, GreetingAndMergeFieldsShowTheActiveRecordAndExecuteWritesOneLetterEach) {
    Variant app = letter();
    Variant greeting = greetingOver(app);
    EXPECT_EQ(number(greeting.get(QStringLiteral("Type"))), 94);
    // The code begins with GREETINGLINE, followed by the switches as given.
    EXPECT_TRUE(text(greeting.get(QStringLiteral("Code")).get(QStringLiteral("Text"))).contains(QStringLiteral("GREETINGLINE \\f \"<<_BEFORE_ Estimado")));
    EXPECT_EQ(text(greeting.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("«Línea de saludo»")) << "no source yet";
    // The date field is item 1, so the greeting is item 2.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Fields")).call(QStringLiteral("Item"), 2).get(QStringLiteral("Type"))), 94);
    open(app);
    // Record 1: "Estimado " + "Sr." + " Olvera Tapia" + ":".
    EXPECT_EQ(text(greeting.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("Estimado Sr. Olvera Tapia:"));
    const Variant end = doc(app).call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range"));
    // The point just before paragraph 3's mark, at the end of its text.
    const int at = vb::toLong(end.get(QStringLiteral("End"))) - 1;
    // MailMerge.Fields.Add inserts a merge field for the named column, at once showing the active
    // record's value.
    Variant name = merge(app).get(QStringLiteral("Fields")).call(QStringLiteral("Add"), doc(app).call(QStringLiteral("Range"), at, at), QStringLiteral("Nombre"));
    EXPECT_EQ(text(name.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("Ramiro"));
    // Only the greeting and Nombre count as merge fields; the date field does not.
    EXPECT_EQ(number(merge(app).get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 2);
    source(app).put(QStringLiteral("ActiveRecord"), 3);
    EXPECT_EQ(text(greeting.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("Estimado Sr. o Sra.:")) << "no title or surname";
    EXPECT_EQ(text(name.get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("Tomás"));
    // Execute makes a new document, which then becomes the active one.
    merge(app).call(QStringLiteral("Execute"));
    Variant out = doc(app);
    EXPECT_EQ(text(out.get(QStringLiteral("Name"))).left(6), QStringLiteral("Cartas"));
    const QString merged = text(out.get(QStringLiteral("Content")).get(QStringLiteral("Text")));
    // A form feed, QChar(12), separates the letters: three letters give two.
    EXPECT_EQ(merged.count(QChar(12)), 2) << "three letters, each on its page";
    for (const char* line : {"Estimado Sr. Olvera Tapia:", "Estimado Sra. Bustos Carranza:", "Texto de la carta.Ramiro", "Texto de la carta.Elena"})
        EXPECT_TRUE(merged.contains(QString::fromUtf8(line))) << line << "\n" << shown(merged).toStdString();
    // One DATE field per letter gives 3; the merge fields were turned into text.
    EXPECT_EQ(number(out.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 3) << "the date field of each letter stays; merge fields are text";
    // The merged output is a normal document with no source.
    EXPECT_EQ(number(out.get(QStringLiteral("MailMerge")).get(QStringLiteral("MainDocumentType"))), -1);
}

TEST_F(MailMergeTest, TheMainDocumentKeepsItsSourceInEveryFormatAndInTheTextForm) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    Variant app = letter();
    greetingOver(app);
    open(app);
    // Form letters with destination 0 are set before saving, so both must survive each format.
    merge(app).put(QStringLiteral("MainDocumentType"), 0);
    merge(app).put(QStringLiteral("Destination"), 0);
    Variant docs = app.get(QStringLiteral("Documents"));
    // merge(app) and source(app) read the reopened active document each time round.
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant&, const QString&) {
        EXPECT_EQ(number(merge(app).get(QStringLiteral("MainDocumentType"))), 0);
        EXPECT_EQ(text(source(app).get(QStringLiteral("Name"))), kBook);
        EXPECT_EQ(text(source(app).get(QStringLiteral("QueryString"))), kQuery);
        EXPECT_EQ(text(doc(app).get(QStringLiteral("Fields")).call(QStringLiteral("Item"), 2).get(QStringLiteral("Result")).get(QStringLiteral("Text"))),
                  QStringLiteral("Estimado Sr. Olvera Tapia:"));
    });
    // A "mailmerge" line of the text form sets the type, the source and the query when the file is
    // built.
    writeDoc(QStringLiteral("C:\\Docs\\texto.docx"),
             QStringLiteral("mailmerge type=0 source=\"C:\\Datos\\Clientes.xls\" query=\"SELECT * FROM `Directorio Telefónico$`\"\np | Hola\n"));
    docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\texto.docx"));
    // Opening it reads the workbook at once, finding its three records.
    EXPECT_EQ(number(source(app).get(QStringLiteral("RecordCount"))), 3);
    // Building from the text form refuses a query that is not a plain sheet selection and throws.
    EXPECT_THROW(word::buildDocumentFromText(QStringLiteral("mailmerge type=0 source=x.xls query=\"DROP TABLE x\"\n"), 12), std::runtime_error);
}

}  // namespace
