// Documents and their files: the collection, opening (again), saving in the
// formats the items use, passwords, protection, final state, conversion and
// properties.
#include "WordFixture.h"
#include "runtime/Runtime.h"

#include <QDir>

using namespace word_test;

namespace {

const QString kFolder = QStringLiteral("C:\\Verandel\\Programa\\Personales\\Mis Documentos");

// Fixture shared by every test below. Each test gets a fresh application from create() or
// withText(), and the files it writes go under kFolder.
class DocumentsTest : public WordTest {
protected:
    DocumentsTest() { tm->createFolder(kFolder); }
    // Reads the Documents property again on each call, so Count and Item always reflect the
    // collection as it is at that moment.
    Variant docs(const Variant& app) { return app.get(QStringLiteral("Documents")); }
    QString path(const QString& name) { return kFolder + QStringLiteral("\\") + name; }
    // Reads Content.Text and passes it through shown(), so the expected strings write each
    // paragraph mark, including a document's final one, as ¶.
    QString contentOf(const Variant& doc) { return shown(text(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text")))); }
};

// Documents and templates are numbered separately (Documento1, Documento2, then Plantilla1), and
// Type reads 1 for the template. The collection can be indexed by position or by name.
TEST_F(DocumentsTest, TheCollectionListsTheNewestFirst) {
    Variant app = create();
    Variant first = docs(app).call(QStringLiteral("Add"));
    Variant second = docs(app).call(QStringLiteral("Add"));
    Variant tmpl = docs(app).call(QStringLiteral("Add"), arg(QStringLiteral("NewTemplate"), true));
    EXPECT_EQ(text(first.get(QStringLiteral("Name"))), QStringLiteral("Documento1"));
    EXPECT_EQ(text(second.get(QStringLiteral("Name"))), QStringLiteral("Documento2"));
    EXPECT_EQ(text(tmpl.get(QStringLiteral("Name"))), QStringLiteral("Plantilla1"));
    EXPECT_EQ(number(tmpl.get(QStringLiteral("Type"))), 1);
    EXPECT_EQ(number(docs(app).get(QStringLiteral("Count"))), 3);
    // Index 1 is the document added last, so the order is newest first: tmpl, then second, then
    // first. Index 4 is past Count 3 and raises kMemberMissing, as an unknown name does.
    EXPECT_EQ(docs(app).call(QStringLiteral("Item"), 1).object(), tmpl.object());
    // Lookup by name ignores case: "documento1" finds Documento1.
    EXPECT_EQ(docs(app).call(QStringLiteral("Item"), QStringLiteral("documento1")).object(), first.object());
    EXPECT_EQ(errorOf([&] { docs(app).call(QStringLiteral("Item"), 4); }), word::kMemberMissing);
    EXPECT_EQ(errorOf([&] { docs(app).call(QStringLiteral("Item"), QStringLiteral("Otro")); }), word::kMemberMissing);
    // A never-saved document: no folder, its full name is its name.
    EXPECT_EQ(text(first.get(QStringLiteral("Path"))), QString());
    EXPECT_EQ(text(first.get(QStringLiteral("FullName"))), QStringLiteral("Documento1"));
    // Booleans read as -1 for true and 0 for false. A new, unchanged document reads as saved.
    EXPECT_EQ(number(first.get(QStringLiteral("Saved"))), -1);
    // Closing makes the newest remaining document active.
    EXPECT_EQ(app.get(QStringLiteral("ActiveDocument")).object(), tmpl.object());
    // SaveChanges 0 closes without writing anything. The active document then falls back to
    // second, which is the newest one still open.
    tmpl.call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), 0));
    EXPECT_EQ(app.get(QStringLiteral("ActiveDocument")).object(), second.object());
    // The variant still holds the closed document, but reading any member through it raises error
    // 5825.
    EXPECT_EQ(errorOf([&] { tmpl.get(QStringLiteral("Name")); }), 5825);
    first.call(QStringLiteral("Activate"));
    EXPECT_EQ(app.get(QStringLiteral("ActiveDocument")).object(), first.object());
    // Windows(1) is still Documento2 after first was activated, so activating a document does not
    // move its window to index 1.
    EXPECT_EQ(app.call(QStringLiteral("Windows"), 1).get(QStringLiteral("Caption")).string(), QStringLiteral("Documento2"));
}

TEST_F(DocumentsTest, OpeningAnOpenDocumentAgainGivesItBackWithItsChanges) {
    writeDoc(path(QStringLiteral("WC03Q22.doc")), QStringLiteral("p | Original\n"));
    Variant app = create();
    app.call(QStringLiteral("ChangeFileOpenDirectory"), kFolder + QStringLiteral("\\"));
    Variant doc = docs(app).call(QStringLiteral("Open"), path(QStringLiteral("WC03Q22.doc")));
    EXPECT_EQ(number(doc.get(QStringLiteral("SaveFormat"))), 0);
    EXPECT_EQ(number(doc.get(QStringLiteral("CompatibilityMode"))), 11);
    doc.get(QStringLiteral("Content")).call(QStringLiteral("InsertAfter"), QStringLiteral(" cambiado"));
    docs(app).call(QStringLiteral("Add"));
    // Same file, other spelling of the path: the open document comes back.
    Variant again = docs(app).call(QStringLiteral("Open"), kFolder.toUpper() + QStringLiteral("\\wc03q22.DOC"));
    EXPECT_EQ(again.object(), doc.object());
    EXPECT_EQ(app.get(QStringLiteral("ActiveDocument")).object(), doc.object());
    // The open document is returned as it is, not read again, so the unsaved " cambiado" is still
    // there.
    EXPECT_EQ(contentOf(again), QStringLiteral("Original cambiado¶"));
    EXPECT_EQ(number(docs(app).get(QStringLiteral("Count"))), 2);
    // Revert reads it from disk again.
    Variant reverted = docs(app).call(QStringLiteral("Open"), path(QStringLiteral("WC03Q22.doc")), arg(QStringLiteral("Revert"), true));
    EXPECT_EQ(contentOf(reverted), QStringLiteral("Original¶"));
    // Convert: Word 2010's mode, the same name.
    reverted.call(QStringLiteral("Convert"));
    EXPECT_EQ(number(reverted.get(QStringLiteral("CompatibilityMode"))), 14);
    EXPECT_EQ(text(reverted.get(QStringLiteral("Name"))), QStringLiteral("WC03Q22.doc"));
    EXPECT_EQ(text(reverted.get(QStringLiteral("Path"))), kFolder);
    EXPECT_EQ(errorOf([&] { docs(app).call(QStringLiteral("Open"), path(QStringLiteral("No existe.doc"))); }), word::kFileNotFound);
    // A bare name opens from the current folder.
    Variant bare = docs(app).call(QStringLiteral("Open"), QStringLiteral("WC03Q22.doc"));
    EXPECT_EQ(bare.object(), reverted.object());
}

// One SaveAs case. The name field becomes the test's name, and the remaining fields give the input
// to SaveAs and the expected result.
struct SaveCase {
    const char* name;
    const char* fileName;  // as given to SaveAs
    int format;            // -1: not given
    // If the name given has no extension, one comes from the format: "Calendario" with format 1
    // becomes Calendario.dot, and "Sin formato" with 16 becomes Sin formato.docx. A name that
    // already has an extension is kept exactly as typed, for example ARCHIVO CON CAMBIOS.DOCX.
    const char* savedAs;   // the file name the document then has
    int type;
    // The expected CompatibilityMode: 11 for the .doc, .dot and .rtf results, and 14 for the
    // others.
    int compatibility;
};

// Derives from DocumentsTest so that kFolder is created for every parameter as well.
class SaveAsFormats : public DocumentsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveAsFormats, KeepTheFormatNumberAndReopenUnchanged) {
    const SaveCase& c = GetParam();
    writeDoc(path(QStringLiteral("inicio.doc")), QStringLiteral("p font.bold=true | Texto del documento\np | Segundo\n"));
    Variant app = create();
    app.call(QStringLiteral("ChangeFileOpenDirectory"), kFolder);
    Variant doc = docs(app).call(QStringLiteral("Open"), path(QStringLiteral("inicio.doc")));
    if (c.format >= 0)
        doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), QString::fromUtf8(c.fileName)), arg(QStringLiteral("FileFormat"), c.format),
                 arg(QStringLiteral("LockComments"), false), arg(QStringLiteral("Password"), QString()),
                 arg(QStringLiteral("AddToRecentFiles"), true), arg(QStringLiteral("WritePassword"), QString()),
                 arg(QStringLiteral("ReadOnlyRecommended"), false));
    else
        doc.call(QStringLiteral("SaveAs"), QString::fromUtf8(c.fileName));
    EXPECT_EQ(text(doc.get(QStringLiteral("Name"))), QString::fromUtf8(c.savedAs));
    EXPECT_EQ(text(doc.get(QStringLiteral("Path"))), kFolder);
    EXPECT_EQ(number(doc.get(QStringLiteral("Type"))), c.type);
    EXPECT_EQ(number(doc.get(QStringLiteral("CompatibilityMode"))), c.compatibility);
    EXPECT_EQ(number(doc.get(QStringLiteral("Saved"))), -1);
    const QString saved = text(doc.get(QStringLiteral("FullName")));
    // FullName is the folder, a backslash and the name, and the saved file must exist there.
    EXPECT_TRUE(tm->fileExists(saved));
    const int format = number(doc.get(QStringLiteral("SaveFormat")));
    doc.call(QStringLiteral("Close"));
    Variant back = docs(app).call(QStringLiteral("Open"), saved);
    EXPECT_EQ(number(back.get(QStringLiteral("SaveFormat"))), format);
    EXPECT_EQ(contentOf(back), QStringLiteral("Texto del documento¶Segundo¶"));
    EXPECT_EQ(number(back.call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Bold"))), -1);
}

// The lambda turns each case's name field into the test's name, so those names must be unique and
// usable as gtest names.
INSTANTIATE_TEST_SUITE_P(
    Formats, SaveAsFormats,
    ::testing::Values(SaveCase{"Word972003Template", "Calendario", 1, "Calendario.dot", 1, 11},
                      SaveCase{"Docx", "ARCHIVO CON CAMBIOS.DOCX", 12, "ARCHIVO CON CAMBIOS.DOCX", 0, 14},
                      SaveCase{"DocxDefault", "Sin formato", 16, "Sin formato.docx", 0, 14},
                      SaveCase{"WebArchive", "PLANTILLA1", 9, "PLANTILLA1.mht", 0, 14},
                      SaveCase{"FilteredHtml", "RUMPELSTILTSKIN.HTM", 10, "RUMPELSTILTSKIN.HTM", 0, 14},
                      SaveCase{"XmlTemplate", "CONTRATO", 14, "CONTRATO.dotx", 1, 14},
                      SaveCase{"Rtf", "Notas.rtf", 6, "Notas.rtf", 0, 11},
                      SaveCase{"FormatFromTheExtension", "copia.doc", -1, "copia.doc", 0, 11}),
    [](const ::testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

TEST_F(DocumentsTest, AWebFormatIsARealPage) {
    // The text uses the same markup as writeDoc: a p line with options before the bar gives a
    // formatted paragraph, and the table ... end lines give a table.
    Variant app = withText(QStringLiteral("p font.bold=true | Cuento <viejo> & nuevo\ntable\n| a | b\nend\n"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path(QStringLiteral("cuento.htm"))), arg(QStringLiteral("FileFormat"), 8));
    const QString page = QString::fromUtf8(tm.readFile(path(QStringLiteral("cuento.htm"))));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Cuento &lt;viejo&gt; &amp; nuevo")));
    EXPECT_TRUE(page.contains(QStringLiteral("font-weight:bold")));
    EXPECT_TRUE(page.contains(QStringLiteral("<table")));
}

TEST_F(DocumentsTest, SavingRefusesAMissingFolderAndAnotherOpenDocumentsName) {
    writeDoc(path(QStringLiteral("a.docx")), QStringLiteral("p | a\n"));
    writeDoc(path(QStringLiteral("b.docx")), QStringLiteral("p | b\n"));
    Variant app = create();
    Variant a = docs(app).call(QStringLiteral("Open"), path(QStringLiteral("a.docx")));
    Variant b = docs(app).call(QStringLiteral("Open"), path(QStringLiteral("b.docx")));
    // While a.docx is open in a, saving b under that name raises error 5153.
    EXPECT_EQ(errorOf([&] { b.call(QStringLiteral("SaveAs"), path(QStringLiteral("a.docx"))); }), 5153);
    EXPECT_EQ(errorOf([&] { b.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\No hay\\b.docx")); }), word::kBadFileName);
    EXPECT_EQ(text(b.get(QStringLiteral("Name"))), QStringLiteral("b.docx")) << "a failed save keeps the name";
    // FileFormat 99 is outside the accepted formats and raises kOutOfRange before the name "x"
    // matters.
    EXPECT_EQ(errorOf([&] { b.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), QStringLiteral("x")), arg(QStringLiteral("FileFormat"), 99)); }),
              word::kOutOfRange);
    // Closing with SaveChanges saves; without, the changes are lost.
    a.get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("A guardado"));
    b.get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("B perdido"));
    EXPECT_EQ(number(a.get(QStringLiteral("Saved"))), 0);
    a.call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), -1));
    b.call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), false));
    EXPECT_EQ(contentOf(docs(app).call(QStringLiteral("Open"), path(QStringLiteral("a.docx")))), QStringLiteral("A guardado¶"));
    EXPECT_EQ(contentOf(docs(app).call(QStringLiteral("Open"), path(QStringLiteral("b.docx")))), QStringLiteral("b¶"));
}

TEST_F(DocumentsTest, AnOpeningPasswordIsKeptAsASaltedDigest) {
    Variant app = withText(QStringLiteral("p | Secreto\n"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    EXPECT_EQ(number(doc.get(QStringLiteral("HasPassword"))), 0);
    doc.call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path(QStringLiteral("ARCHIVO CON CAMBIOS.DOCX"))), arg(QStringLiteral("FileFormat"), 12),
             arg(QStringLiteral("Password"), QStringLiteral("clave-9")));
    // HasPassword becomes -1 once SaveAs is given a Password.
    EXPECT_EQ(number(doc.get(QStringLiteral("HasPassword"))), -1);
    // Password can be set but not read; reading it raises kMemberNotSupported.
    EXPECT_EQ(errorOf([&] { doc.get(QStringLiteral("Password")); }), vb::kMemberNotSupported) << "write-only";
    // The plain password must not appear anywhere in the saved bytes.
    EXPECT_FALSE(tm.readFile(path(QStringLiteral("ARCHIVO CON CAMBIOS.DOCX"))).contains("clave-9"));
    doc.call(QStringLiteral("Close"));
    // Opening without PasswordDocument and opening with a wrong one both raise kOpenPasswordWrong.
    EXPECT_EQ(errorOf([&] { docs(app).call(QStringLiteral("Open"), path(QStringLiteral("ARCHIVO CON CAMBIOS.DOCX"))); }), word::kOpenPasswordWrong);
    EXPECT_EQ(errorOf([&] {
                  docs(app).call(QStringLiteral("Open"), arg(QStringLiteral("FileName"), path(QStringLiteral("ARCHIVO CON CAMBIOS.DOCX"))),
                                 arg(QStringLiteral("PasswordDocument"), QStringLiteral("otra")));
              }),
              word::kOpenPasswordWrong);
    Variant opened = docs(app).call(QStringLiteral("Open"), arg(QStringLiteral("FileName"), path(QStringLiteral("ARCHIVO CON CAMBIOS.DOCX"))),
                                    arg(QStringLiteral("PasswordDocument"), QStringLiteral("clave-9")));
    EXPECT_EQ(contentOf(opened), QStringLiteral("Secreto¶"));
    // The password stays in force on the reopened document.
    EXPECT_EQ(number(opened.get(QStringLiteral("HasPassword"))), -1);
    // Setting an empty password takes it away.
    opened.put(QStringLiteral("Password"), QString());
    EXPECT_EQ(number(opened.get(QStringLiteral("HasPassword"))), 0);
}

TEST_F(DocumentsTest, WithoutItsWritePasswordADocumentOpensReadOnly) {
    // The markup line "password write=modificar" stores a write password in the file.
    writeDoc(path(QStringLiteral("w.docx")), QStringLiteral("password write=modificar\np | Texto\n"));
    Variant app = create();
    Variant doc = docs(app).call(QStringLiteral("Open"), path(QStringLiteral("w.docx")));
    // Opened without the write password, the document is read-only and WriteReserved, and Save
    // raises kCommandFailed.
    EXPECT_EQ(number(doc.get(QStringLiteral("ReadOnly"))), -1);
    EXPECT_EQ(number(doc.get(QStringLiteral("WriteReserved"))), -1);
    EXPECT_EQ(errorOf([&] { doc.call(QStringLiteral("Save")); }), word::kCommandFailed);
    doc.call(QStringLiteral("Close"));
    // With WritePasswordDocument matching, the same file opens writable.
    Variant writable = docs(app).call(QStringLiteral("Open"), arg(QStringLiteral("FileName"), path(QStringLiteral("w.docx"))),
                                      arg(QStringLiteral("WritePasswordDocument"), QStringLiteral("modificar")));
    EXPECT_EQ(number(writable.get(QStringLiteral("ReadOnly"))), 0);
}

TEST_F(DocumentsTest, ProtectionTakesItsPasswordAndRefusesEdits) {
    Variant app = withText(QStringLiteral("p | Contrato\n"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    // ProtectionType reads -1 when the document is unprotected. Unprotecting an unprotected
    // document raises kDocumentProtected.
    EXPECT_EQ(number(doc.get(QStringLiteral("ProtectionType"))), -1);
    EXPECT_EQ(errorOf([&] { doc.call(QStringLiteral("Unprotect"), QStringLiteral("573")); }), word::kDocumentProtected);
    doc.call(QStringLiteral("Protect"), arg(QStringLiteral("Type"), 3), arg(QStringLiteral("NoReset"), false), arg(QStringLiteral("Password"), QStringLiteral("573")));
    EXPECT_EQ(number(doc.get(QStringLiteral("ProtectionType"))), 3);
    EXPECT_EQ(errorOf([&] { doc.get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("x")); }), word::kDocumentProtected);
    EXPECT_EQ(errorOf([&] { doc.call(QStringLiteral("Protect"), 1); }), word::kDocumentProtected);
    // Saved and reopened, the protection stays, its password only as a digest.
    doc.call(QStringLiteral("SaveAs"), path(QStringLiteral("protegido.docx")));
    // The quotes limit the check to the password stored as a quoted string value, rather than the
    // digits appearing anywhere in the file.
    EXPECT_FALSE(tm.readFile(path(QStringLiteral("protegido.docx"))).contains("\"573\""));
    doc.call(QStringLiteral("Close"));
    doc = docs(app).call(QStringLiteral("Open"), path(QStringLiteral("protegido.docx")));
    EXPECT_EQ(number(doc.get(QStringLiteral("ProtectionType"))), 3);
    EXPECT_EQ(errorOf([&] { doc.call(QStringLiteral("Unprotect"), arg(QStringLiteral("Password"), QStringLiteral("pafrelo"))); }), word::kWrongPassword);
    EXPECT_EQ(number(doc.get(QStringLiteral("ProtectionType"))), 3);
    doc.call(QStringLiteral("Unprotect"), arg(QStringLiteral("Password"), QStringLiteral("573")));
    EXPECT_EQ(number(doc.get(QStringLiteral("ProtectionType"))), -1);
    // Protection for revisions lets the text change.
    doc.call(QStringLiteral("Protect"), 0);
    doc.get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("revisado"));
    doc.call(QStringLiteral("Unprotect"));
}

TEST_F(DocumentsTest, FinalStateAndPropertiesTravelWithTheFile) {
    vb::rt().setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
    Variant app = withText(QStringLiteral("p | Uno dos, tres.\np | Cuatro\n"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    Variant props = doc.get(QStringLiteral("BuiltInDocumentProperties"));
    // As the engine stamps them: BuiltInDocumentProperties(k) = text.
    for (int k : {3, 18, 5, 21, 4, 20, 2, 1})
        vb::invoke(doc, QStringLiteral("BuiltInDocumentProperties"), vb::CallKind::Put, vb::Args{Variant(k), Variant(QStringLiteral("valor %1").arg(k))});
    // An empty member name reads the item's default value, here the same as Value.
    EXPECT_EQ(text(props.call(QStringLiteral("Item"), QStringLiteral("Author")).get(QString())), QStringLiteral("valor 3"));
    EXPECT_EQ(number(props.call(QStringLiteral("Item"), 14).get(QStringLiteral("Value"))), 1);
    // Item 15 counts four words in "Uno dos, tres." and "Cuatro"; the comma and the full stop add
    // none.
    EXPECT_EQ(number(props.call(QStringLiteral("Item"), 15).get(QStringLiteral("Value"))), 4) << "the statistic counts words only";
    // Item 14 cannot be written, and the attempt raises kCommandFailed.
    EXPECT_EQ(errorOf([&] { props.call(QStringLiteral("Item"), 14).put(QStringLiteral("Value"), 3); }), word::kCommandFailed);
    // Item 10 was never set, so reading its Value raises -2147467259.
    EXPECT_EQ(errorOf([&] { props.call(QStringLiteral("Item"), 10).get(QStringLiteral("Value")); }), -2147467259) << "never printed";
    props.call(QStringLiteral("Item"), 11).put(QStringLiteral("Value"), QStringLiteral("01/02/2010"));
    Variant custom = doc.get(QStringLiteral("CustomDocumentProperties"));
    custom.call(QStringLiteral("Add"), arg(QStringLiteral("Name"), QStringLiteral("Revisor")), arg(QStringLiteral("LinkToContent"), false),
                arg(QStringLiteral("Type"), 4), arg(QStringLiteral("Value"), QStringLiteral("Ana")));
    EXPECT_EQ(errorOf([&] { custom.call(QStringLiteral("Add"), QStringLiteral("revisor"), false, 4, QStringLiteral("x")); }), vb::kInvalidCall);
    doc.put(QStringLiteral("Final"), true);
    doc.call(QStringLiteral("SaveAs"), path(QStringLiteral("props.docx")));
    doc.call(QStringLiteral("Close"));
    doc = docs(app).call(QStringLiteral("Open"), path(QStringLiteral("props.docx")));
    props = doc.get(QStringLiteral("BuiltInDocumentProperties"));
    for (int k : {3, 18, 5, 21, 4, 20, 2, 1}) EXPECT_EQ(text(props.call(QStringLiteral("Item"), k).get(QStringLiteral("Value"))), QStringLiteral("valor %1").arg(k));
    const Variant created = props.call(QStringLiteral("Item"), 11).get(QStringLiteral("Value"));
    EXPECT_EQ(created.type(), vb::VarType::Date);
    EXPECT_EQ(vb::toDate(created).date(), QDate(2010, 2, 1));
    EXPECT_EQ(text(doc.get(QStringLiteral("CustomDocumentProperties")).call(QStringLiteral("Item"), QStringLiteral("REVISOR")).get(QStringLiteral("Value"))),
              QStringLiteral("Ana"));
    EXPECT_EQ(number(doc.get(QStringLiteral("Final"))), -1);
    vb::rt().reset();
}

TEST_F(DocumentsTest, ANewDocumentFromATemplateTakesItsTextAndIsAttachedToIt) {
    // The template sits in the parent of kFolder, so the test gives it a full path.
    writeDoc(QStringLiteral("C:\\Verandel\\Programa\\Personales\\Calendario.dot"), QStringLiteral("p | BITS, BYTES AND CHIPS\n"));
    Variant app = create();
    Variant doc = docs(app).call(QStringLiteral("Add"), arg(QStringLiteral("Template"), QStringLiteral("C:\\Verandel\\Programa\\Personales\\Calendario.dot")));
    // The new document is still named Documento1, not after the template, and it starts with the
    // template's text.
    EXPECT_EQ(text(doc.get(QStringLiteral("Name"))), QStringLiteral("Documento1"));
    EXPECT_EQ(contentOf(doc), QStringLiteral("BITS, BYTES AND CHIPS¶"));
    // The empty member name reads AttachedTemplate's default value, which here gives the
    // template's file name.
    EXPECT_EQ(text(doc.get(QStringLiteral("AttachedTemplate")).get(QString())), QStringLiteral("Calendario.dot"));
    Variant plain = docs(app).call(QStringLiteral("Add"));
    EXPECT_EQ(text(plain.get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("Name"))), QStringLiteral("Normal.dotm"));
    // A new template stays attached to the template it was made from.
    Variant newTemplate = docs(app).call(QStringLiteral("Add"), arg(QStringLiteral("Template"), QStringLiteral("C:\\Verandel\\Programa\\Personales\\Calendario.dot")),
                                         arg(QStringLiteral("NewTemplate"), true));
    EXPECT_EQ(text(newTemplate.get(QStringLiteral("Name"))), QStringLiteral("Plantilla1"));
    EXPECT_EQ(text(newTemplate.get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("Name"))), QStringLiteral("Calendario.dot"));
    Variant fromNormal = docs(app).call(QStringLiteral("Add"), arg(QStringLiteral("NewTemplate"), true));
    EXPECT_EQ(text(fromNormal.get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("Name"))), QStringLiteral("Normal.dotm"));
    // A template opened as a document is its own template.
    Variant opened = docs(app).call(QStringLiteral("Open"), QStringLiteral("C:\\Verandel\\Programa\\Personales\\Calendario.dot"));
    // A .dot opened directly is its own attached template, with the same full path.
    EXPECT_EQ(text(opened.get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("FullName"))),
              QStringLiteral("C:\\Verandel\\Programa\\Personales\\Calendario.dot"));
}

}  // namespace
