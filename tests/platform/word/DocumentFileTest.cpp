// The document file: every family's data survives save and reopen
// unchanged, whatever the extension; damaged files are refused; the text
// form builds documents and names the line of a fault.
#include "WordFixture.h"
#include "platform/word/Application.h"
#include "platform/word/DocumentFile.h"

#include <QJsonDocument>
#include <stdexcept>

using namespace word_test;

namespace {

// A document with something of every family the file keeps.
const char* const kRich = R"(document format=12 final=true
property 1 "Título del documento"
property 3 "Verandel Doverazor"
property 11 "25/08/2014"
custom Revisor "Ana María"
style "Título 2" font.size=14 spaceBefore=12
style Elementos base=Normal next="Título 1" font.name=Verdana font.color=255 font.shadow=true lineSpacingRule=1 quick=true linked=true description="Estilo rápido"
password open=abrir write=escribir
protect type=1 password=comentar
view type=1 zoom=88 documentMap=true showHiddenText=true
block DISCO category=TECNOLOGÍA description="Un disco" value="Disco duro"
page top=56.7 bottom=56.7 mirrorMargins=true differentFirstPageHeaderFooter=true
background theme=9 tint=0.4
p style="Título 1" alignment=1 | Encabezado {@inicio|principal}
p font.name=Arial font.size=11.5 leftIndent=21.6 firstLineIndent=-18 keepWithNext=true | Texto {bold=true italic=true underline=2 color=12611584|con formato} y {hidden=true|oculto}{tab}fin{br}{@tramo[|}sigue
p style=Elementos | Párrafo{@tramo]|} en estilo propio {field =2*3 \# "0.0"}{page}
list vinetas gallery=1 template=1
list esquema gallery=3 template=5 link=true
p tabStops=36,200:2,300.5:3:1 list=vinetas | Punto{tab}uno
p list=vinetas listLevel=2 | {@puntos[|}Punto dos
p list=vinetas | Punto tres{@puntos]|}
p border.box=1,12,255 border.shadow=true shading=65535 | Párrafo con marco
table alignment=2 font.size=9 widths=200,100 border.inside=1,8,49407 shading=16777215 bookmark=tabla
| Nombre | Edad
row height=20 heightRule=2 shading=255 border.bottom=7,24 | {@celda|Ana} | 30
row widths=300 | Una sola celda
end
section start=0 columns=2 columnSpacing=18 orientation=1 pageWidth=841.9 pageHeight=595.3
p | Segunda sección {@vacio|}
footer primary | Pie de la segunda sección {field PAGE|1}
header first font.bold=true | Encabezado de primera página
section start=4 numberStyle=2
p | Tercera
)";

class DocumentFileTest : public WordTest {
protected:
    const QString folder = QStringLiteral("C:\\Docs");
    // Each test gets the folder before it writes or saves any file into it.
    DocumentFileTest() { tm->createFolder(folder); }
    // Serialises the document's whole model, indented. Comparing the text catches any change in
    // any family.
    static QByteArray json(const Variant& doc) {
        return QJsonDocument(word::documentToJson(*automation::as<word::Document>(doc))).toJson(QJsonDocument::Indented);
    }
};

TEST_F(DocumentFileTest, EveryFamilySurvivesSaveAndReopenInEveryFormat) {
    // writeDoc stores kRich as a saved file, so the test opens it the way a user would.
    writeDoc(folder + QStringLiteral("\\rico.docx"), QString::fromUtf8(kRich));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    // kRich sets both an open password and a write password, so every Open below passes both.
    Variant doc = docs.call(QStringLiteral("Open"), arg(QStringLiteral("FileName"), folder + QStringLiteral("\\rico.docx")),
                            arg(QStringLiteral("PasswordDocument"), QStringLiteral("abrir")),
                            arg(QStringLiteral("WritePasswordDocument"), QStringLiteral("escribir")));
    // Data added through the object model too: a bookmark in a footer, a
    // custom property of each type, an extension of a later family.
    doc.call(QStringLiteral("Unprotect"), QStringLiteral("comentar"));
    // The footer of section 2, the one that kRich's "footer primary" line gives text.
    Variant footer = doc.call(QStringLiteral("Sections"), 2).call(QStringLiteral("Footers"), 1).get(QStringLiteral("Range"));
    doc.get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QStringLiteral("Pie"), footer);
    Variant custom = doc.get(QStringLiteral("CustomDocumentProperties"));
    custom.call(QStringLiteral("Add"), QStringLiteral("Cuenta"), false, 1, 42);
    custom.call(QStringLiteral("Add"), QStringLiteral("Hecho"), false, 2, true);
    custom.call(QStringLiteral("Add"), QStringLiteral("Fecha"), false, 3, QStringLiteral("31/12/2013"));
    custom.call(QStringLiteral("Add"), QStringLiteral("Precio"), false, 5, 12.5);
    // Written directly into the extensions map, with no object-model call, so the save must carry
    // data it has no accessor for.
    automation::as<word::Document>(doc)->extensions[QStringLiteral("comentarios")] = QJsonObject{{QStringLiteral("n"), 3}};
    // The document is protected again, with another type and password, so the protection itself
    // must survive the round trip.
    doc.call(QStringLiteral("Protect"), arg(QStringLiteral("Type"), 2), arg(QStringLiteral("Password"), QStringLiteral("formularios")));
    doc.call(QStringLiteral("SaveAs"), folder + QStringLiteral("\\base.docx"));
    // The snapshot is taken after SaveAs, so it includes whatever SaveAs itself sets.
    const std::string before = json(doc).toStdString();
    doc.call(QStringLiteral("Close"));
    auto open = [&](const QString& name) {
        return docs.call(QStringLiteral("Open"), arg(QStringLiteral("FileName"), folder + QStringLiteral("\\") + name),
                         arg(QStringLiteral("PasswordDocument"), QStringLiteral("abrir")),
                         arg(QStringLiteral("WritePasswordDocument"), QStringLiteral("escribir")));
    };
    // Each format starts from a fresh copy of base.docx. The model right after its SaveAs must
    // equal the model read back from that file.
    for (const auto& [name, format] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("uno.doc"), 0}, {QStringLiteral("dos.dot"), 1}, {QStringLiteral("tres.docx"), 12},
             {QStringLiteral("cuatro.htm"), 8}, {QStringLiteral("cinco.mht"), 9}, {QStringLiteral("seis.rtf"), 6}}) {
        Variant copy = open(QStringLiteral("base.docx"));
        copy.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), folder + QStringLiteral("\\") + name), arg(QStringLiteral("FileFormat"), format));
        const std::string saved = json(copy).toStdString();
        copy.call(QStringLiteral("Close"));
        Variant back = open(name);
        EXPECT_EQ(json(back).toStdString(), saved) << name.toStdString();
        // SaveFormat after reopening is the FileFormat number the copy was saved with.
        EXPECT_EQ(number(back.get(QStringLiteral("SaveFormat"))), format);
        back.call(QStringLiteral("Close"));
    }
    // Reopening base.docx after all the copies must give exactly the first snapshot, so saving
    // copies never changed it.
    Variant back = open(QStringLiteral("base.docx"));
    EXPECT_EQ(json(back).toStdString(), before);
    EXPECT_EQ(number(back.get(QStringLiteral("ProtectionType"))), 2);
    // The bookmark is looked up in lower case, yet matches "Pie". Its text includes the PAGE
    // field's result "1" and the paragraph mark, code 13.
    EXPECT_EQ(text(back.call(QStringLiteral("Bookmarks"), QStringLiteral("pie")).get(QStringLiteral("Range")).get(QStringLiteral("Text"))),
              QStringLiteral("Pie de la segunda sección 1") + QChar(13));
    // The first field is =2*3 with the picture "0.0", so its result reads 6.0.
    EXPECT_EQ(text(back.call(QStringLiteral("Fields"), 1).get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("6.0"));
    EXPECT_EQ(number(back.get(QStringLiteral("CustomDocumentProperties")).call(QStringLiteral("Item"), QStringLiteral("Cuenta")).get(QStringLiteral("Value"))), 42);
    EXPECT_EQ(number(back.get(QStringLiteral("Sections")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(number(back.call(QStringLiteral("Sections"), 3).get(QStringLiteral("Headers")).call(QStringLiteral("Item"), 1).get(QStringLiteral("PageNumbers")).get(QStringLiteral("NumberStyle"))), 2);
    // The section given a page number style numbers its pages in its footers.
    const auto pageNumbers = [&](int section) {
        return number(back.call(QStringLiteral("Sections"), section).call(QStringLiteral("Footers"), 1).get(QStringLiteral("PageNumbers")).get(QStringLiteral("Count")));
    };
    EXPECT_EQ(pageNumbers(3), 1);
    EXPECT_EQ(pageNumbers(1), 0);
    EXPECT_EQ(number(back.call(QStringLiteral("Sections"), 3).call(QStringLiteral("Headers"), 1).get(QStringLiteral("PageNumbers")).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(number(back.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).get(QStringLiteral("Zoom")).get(QStringLiteral("Percentage"))), 88);
    EXPECT_EQ(number(back.get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("BuildingBlockEntries")).get(QStringLiteral("Count"))), 0)
        << "a document's own entries belong to its template only when it is one";
}

// Four paragraphs come from three p lines: "Dos" is item 3 and "Tres" item 4, so the section break
// counts as one paragraph between "Uno" and "Dos".
TEST_F(DocumentFileTest, ParagraphsAfterASectionBreakKeepTheirOwnFormat) {
    // The paragraphs of the main text are split at section breaks when the
    // file is read, as when it was written.
    Variant app = openDoc(folder + QStringLiteral("\\secciones.docx"),
                          QStringLiteral("p spaceAfter=3 | Uno\nsection start=0\np spaceAfter=0 alignment=2 | Dos\np spaceAfter=7 | Tres\n"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    auto check = [&](const Variant& d) {
        Variant paragraphs = d.get(QStringLiteral("Paragraphs"));
        ASSERT_EQ(number(paragraphs.get(QStringLiteral("Count"))), 4);
        EXPECT_EQ(vb::toSingle(paragraphs.call(QStringLiteral("Item"), 1).get(QStringLiteral("SpaceAfter"))), 3.0f);
        EXPECT_EQ(vb::toSingle(paragraphs.call(QStringLiteral("Item"), 3).get(QStringLiteral("SpaceAfter"))), 0.0f);
        EXPECT_EQ(number(paragraphs.call(QStringLiteral("Item"), 3).get(QStringLiteral("Alignment"))), 2);
        EXPECT_EQ(vb::toSingle(paragraphs.call(QStringLiteral("Item"), 4).get(QStringLiteral("SpaceAfter"))), 7.0f);
    };
    check(doc);
    doc.call(QStringLiteral("SaveAs"), folder + QStringLiteral("\\otra.docx"));
    doc.call(QStringLiteral("Close"));
    // The same checks run on the reopened file, so the split at the section break is written as it
    // was read.
    check(app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), folder + QStringLiteral("\\otra.docx")));
}

TEST_F(DocumentFileTest, DamagedOrForeignFilesAreRefused) {
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    // A valid file, built from the text form with format 12. Each damaged file below is this one
    // with one edit.
    const QByteArray good = word::buildDocumentFromText(QStringLiteral("p | a\ntable\n| x | y\nend\n"), 12);
    // The edits only damage the file if their patterns occur in the built bytes; a replace that
    // finds nothing would leave a good file. The edits are: the escaped carriage return after "a"
    // is removed, a table's cell count goes from 2 to 3, a field is added that ends at 99, and an
    // HTML page's embedded data is cut off after '{'.
    for (const auto& [name, bytes] : std::vector<std::pair<QString, QByteArray>>{
             {QStringLiteral("texto.doc"), QByteArray("Un documento de otro programa")},
             {QStringLiteral("json.docx"), QByteArray("{\"format\": \"otro\"}")},
             {QStringLiteral("sinmarca.docx"), QByteArray(good).replace("a\\r", "a")},
             {QStringLiteral("tabla.docx"), QByteArray(good).replace("\"cells\":[2]", "\"cells\":[3]")},
             {QStringLiteral("campo.docx"), QByteArray(good).replace("\"tables\"", "\"fields\":[{\"start\":1,\"end\":99}],\"tables\"")},
             {QStringLiteral("pagina.htm"), QByteArray("<html><script type=\"application/x-verandel-document\">{</html>")}}) {
        tm.writeFile(folder + QStringLiteral("\\") + name, bytes);
        // Every refused file reports the same error number.
        EXPECT_EQ(errorOf([&] { docs.call(QStringLiteral("Open"), folder + QStringLiteral("\\") + name); }), 5792) << name.toStdString();
    }
    // None of the refused files left a document open.
    EXPECT_EQ(number(docs.get(QStringLiteral("Count"))), 0);
    tm.writeFile(folder + QStringLiteral("\\bien.docx"), good);
    // An error of 0 means the unedited file opens.
    EXPECT_EQ(errorOf([&] { docs.call(QStringLiteral("Open"), folder + QStringLiteral("\\bien.docx")); }), 0);
}

TEST(DocumentText, AFaultNamesItsLine) {
    // Faults found while reading a line name that line. Faults that only show once the text ends,
    // such as an unended table or an unclosed bookmark, say "at the end".
    for (const auto& [source, message] : std::vector<std::pair<const char*, const char*>>{
             {"p | uno\nparrafo | dos\n", "line 2: unknown line 'parrafo'"},
             {"p | a {bold=true|b\n", "line 1: unclosed '{'"},
             {"p font.negrita=true | a\n", "line 1: unknown font property 'font.negrita'"},
             {"property 14 \"9\"\n", "line 1: property 14 cannot be given"},
             {"table\n| a\n", "at the end: a table is not ended"},
             {"p | {@|x} {nada}\n", "line 1: unknown mark '{nada}'"},
             {"style X lineSpacing=uno\n", "line 1: 'uno' is not a number"},
             {"p tabStops=36:9 | a\n", "line 1: tab stops are position[:alignment[:leader]] separated by commas, not '36:9'"},
             {"p list=nada | a\n", "line 1: no list 'nada' (a list line names it first)"},
             {"list L gallery=4\n", "line 1: a list's gallery is 1 to 3 and its template 1 to 7"},
             {"p | {@a]|x}\n", "line 1: bookmark 'a' is closed but not opened"},
             {"p | {@a[|x}\np | y\n", "at the end: bookmark 'a' is opened but not closed"},
             {"p | a\nbackground theme=16\n", "line 2: background: 'theme=16' is not theme=0..15, tint=-1..1, rgb= or visible="},
             // A line without its kind, at the start or after blanks.
             {"| x\n", "line 1: a line begins with its kind (p, table, section ...), not with '|'"},
             {"p | a\n   |\n", "line 2: a line begins with its kind (p, table, section ...), not with '|'"}}) {
        // A source that builds without throwing is a failure, and so is a message that differs by
        // any character.
        try {
            word::buildDocumentFromText(QString::fromUtf8(source));
            ADD_FAILURE() << "no fault for: " << source;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string(message));
        }
    }
}

TEST_F(DocumentFileTest, TheTextFormBuildsWhatItSays) {
    // The password and protect lines are removed, so that withText can build and show the document
    // without passwords.
    Variant app = withText(QString::fromUtf8(kRich).replace(QStringLiteral("password open=abrir write=escribir\n"), QString())
                               .replace(QStringLiteral("protect type=1 password=comentar\n"), QString()));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    // The bookmark mark {@inicio|principal} contributes its text "principal" to the paragraph.
    EXPECT_EQ(text(doc.call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("Encabezado principal") + QChar(13));
    EXPECT_EQ(text(doc.call(QStringLiteral("Bookmarks"), QStringLiteral("inicio")).get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("principal"));
    // A bookmark given no text is empty, and Empty reads -1.
    EXPECT_EQ(number(doc.call(QStringLiteral("Bookmarks"), QStringLiteral("vacio")).get(QStringLiteral("Empty"))), -1);
    // "tramo" opens with [ in the second paragraph and closes with ] in the third, so its text
    // crosses the paragraph mark.
    EXPECT_EQ(text(doc.call(QStringLiteral("Bookmarks"), QStringLiteral("tramo")).get(QStringLiteral("Range")).get(QStringLiteral("Text"))),
              QStringLiteral("sigue") + QChar(13) + QStringLiteral("Párrafo"));
    Variant second = doc.call(QStringLiteral("Paragraphs"), 2);
    EXPECT_EQ(vb::toSingle(second.get(QStringLiteral("LeftIndent"))), 21.6f);
    EXPECT_EQ(vb::toSingle(second.get(QStringLiteral("FirstLineIndent"))), -18.0f);
    // "Texto " is 6 characters, so the formatted run "con formato" (11 characters) spans from
    // start + 6 to start + 17.
    Variant formatted = doc.call(QStringLiteral("Range"), number(second.get(QStringLiteral("Range")).get(QStringLiteral("Start"))) + 6,
                                 number(second.get(QStringLiteral("Range")).get(QStringLiteral("Start"))) + 17);
    EXPECT_EQ(text(formatted.get(QStringLiteral("Text"))), QStringLiteral("con formato"));
    EXPECT_EQ(number(formatted.get(QStringLiteral("Font")).get(QStringLiteral("Underline"))), 2);
    EXPECT_EQ(number(formatted.get(QStringLiteral("Font")).get(QStringLiteral("Color"))), 12611584);
    // The run's own marks leave the paragraph's font.name=Arial in place.
    EXPECT_EQ(text(formatted.get(QStringLiteral("Font")).get(QStringLiteral("Name"))), QStringLiteral("Arial"));
    Variant style = doc.call(QStringLiteral("Styles"), QStringLiteral("Elementos"));
    EXPECT_EQ(text(style.get(QStringLiteral("Description"))), QStringLiteral("Estilo rápido"));
    EXPECT_EQ(text(style.get(QStringLiteral("NextParagraphStyle"))), QStringLiteral("Título 1"));
    EXPECT_EQ(number(style.get(QStringLiteral("Font")).get(QStringLiteral("Shadow"))), -1);
    EXPECT_EQ(vb::toSingle(doc.call(QStringLiteral("Styles"), QStringLiteral("Título 2")).get(QStringLiteral("Font")).get(QStringLiteral("Size"))), 14.0f);
    EXPECT_EQ(number(doc.get(QStringLiteral("Tables")).get(QStringLiteral("Count"))), 1);
    // Row 1 is the unnamed header row, so Cell(2, 1) is in the row with height=20. It takes the
    // table's first width, 200. Row 3 gives its single cell its own width, 300.
    EXPECT_EQ(vb::toSingle(doc.call(QStringLiteral("Tables"), 1).call(QStringLiteral("Cell"), 2, 1).get(QStringLiteral("Width"))), 200.0f);
    EXPECT_EQ(vb::toSingle(doc.call(QStringLiteral("Tables"), 1).call(QStringLiteral("Cell"), 3, 1).get(QStringLiteral("Width"))), 300.0f);
    // bookmark=tabla on the table line starts the bookmark where the table's range starts.
    EXPECT_EQ(number(doc.call(QStringLiteral("Bookmarks"), QStringLiteral("tabla")).get(QStringLiteral("Start"))),
              number(doc.call(QStringLiteral("Tables"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Start"))));
    EXPECT_EQ(number(doc.call(QStringLiteral("Tables"), 1).call(QStringLiteral("Cell"), 2, 1).get(QStringLiteral("Range")).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Alignment"))), 2);
    Variant setup2 = doc.call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup"));
    EXPECT_EQ(number(setup2.get(QStringLiteral("Orientation"))), 1);
    EXPECT_EQ(vb::toSingle(setup2.get(QStringLiteral("TopMargin"))), 56.7f) << "a section starts with the setup before it";
    EXPECT_EQ(number(setup2.get(QStringLiteral("MirrorMargins"))), -1);
    EXPECT_EQ(number(doc.call(QStringLiteral("Sections"), 1).get(QStringLiteral("PageSetup")).get(QStringLiteral("DifferentFirstPageHeaderFooter"))), -1);
    EXPECT_EQ(number(doc.get(QStringLiteral("Final"))), -1);
    // Two pages to the manual break; the landscape section cannot share the
    // second (it starts page 3 although continuous), and the last section
    // starts on the next odd page, 5.
    EXPECT_EQ(number(doc.get(QStringLiteral("BuiltInDocumentProperties")).call(QStringLiteral("Item"), 14).get(QStringLiteral("Value"))), 5);
    Variant colour = doc.get(QStringLiteral("Background")).get(QStringLiteral("Fill")).get(QStringLiteral("ForeColor"));
    EXPECT_EQ(number(colour.get(QStringLiteral("ObjectThemeColor"))), 9);
    EXPECT_EQ(vb::toSingle(colour.get(QStringLiteral("TintAndShade"))), 0.4f);
    // Lists and tab stops.
    auto listFormat = [&](int k) { return doc.call(QStringLiteral("Paragraphs"), k).get(QStringLiteral("Range")).get(QStringLiteral("ListFormat")); };
    // Paragraph 1 is numbered "1" although it has no list line.
    EXPECT_EQ(text(listFormat(1).get(QStringLiteral("ListString"))), QStringLiteral("1")) << "the heading style is linked to the outline";
    EXPECT_EQ(number(listFormat(1).get(QStringLiteral("ListType"))), 4);
    // Paragraph 4 is the first line of the "vinetas" list.
    EXPECT_EQ(text(listFormat(4).get(QStringLiteral("ListString"))), QStringLiteral("•"));
    EXPECT_EQ(number(listFormat(4).get(QStringLiteral("ListType"))), 2);
    EXPECT_EQ(number(listFormat(5).get(QStringLiteral("ListLevelNumber"))), 2);
    EXPECT_EQ(vb::toSingle(doc.call(QStringLiteral("Paragraphs"), 5).get(QStringLiteral("LeftIndent"))), 72.0f);
    EXPECT_EQ(text(doc.call(QStringLiteral("Bookmarks"), QStringLiteral("puntos")).get(QStringLiteral("Range")).get(QStringLiteral("Text"))),
              QStringLiteral("Punto dos") + QChar(13) + QStringLiteral("Punto tres"));
    // "36,200:2,300.5:3:1" gives three stops. The third has position 300.5, alignment 3 and leader
    // 1; the second has alignment 2.
    Variant tabs = doc.call(QStringLiteral("Paragraphs"), 4).get(QStringLiteral("TabStops"));
    EXPECT_EQ(number(tabs.get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(vb::toSingle(tabs.call(QStringLiteral("Item"), 3).get(QStringLiteral("Position"))), 300.5f);
    EXPECT_EQ(number(tabs.call(QStringLiteral("Item"), 3).get(QStringLiteral("Alignment"))), 3);
    EXPECT_EQ(number(tabs.call(QStringLiteral("Item"), 3).get(QStringLiteral("Leader"))), 1);
    EXPECT_EQ(number(tabs.call(QStringLiteral("Item"), 2).get(QStringLiteral("Alignment"))), 2);
}

}  // namespace
