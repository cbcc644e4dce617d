// Every change to what a document keeps through the objects of its families
// (fields, form fields, hyperlinks, bookmarks, comments, revisions, notes,
// tables of contents, subdocuments, mail merge, XML markup, floating and
// inline shapes, embedded charts and SmartArt, the macro module) leaves it
// unsaved (Saved reads False); reading changes nothing, nor does a call that
// raises.
#include "WordFixture.h"
#include "platform/excel/WorkbookText.h"
#include "platform/registry/Registry.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Chart.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/Macros.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/MailMerge.h"
#include "platform/word/MasterDocuments.h"
#include "platform/word/Notes.h"
#include "platform/word/Review.h"
#include "platform/word/Shapes.h"
#include "platform/word/SmartArt.h"
#include "platform/word/TablesOfContents.h"
#include "platform/word/XmlNodes.h"
#include "support/UnsavedChanges.h"

#include <functional>

using namespace word_test;

namespace {

// One of each family: a heading and a table of contents, a hyperlink, a
// comment, a bookmark, a date field, a footnote, a check box, a merge field,
// an XML element, a picture, a chart, a SmartArt graphic and a WordArt in
// the text, a text box floating over it, a schema, a mail merge source and a
// macro module.
const char* const kText = "p style=\"Título 1\" | {@Inicio|Capítulo} uno\n"
                          "p | {field TOC \\o \"1-2\"}\n"
                          "p | Visite {field HYPERLINK \"http://www.who.int/es/\" \\o \"OMS\"|la OMS} y "
                          "{comment=\"Revisar\" author=\"Ana Ruiz\" initial=AR|lea} hoy {field DATE|13/12/2026}{footnote|Una nota}.\n"
                          "p | Acepto {form checkbox name=Casilla1} y saludo a {field MERGEFIELD Nombre}.\n"
                          "p | {<Cliente|Ana Ruiz} vive en Mérida.\n"
                          "p | {inline picture width=50 height=40} {inline object class=MSGraph.Chart.8} "
                          "{inline smartart layout=\"Ciclo radial\" nodes=\"Centro;Uno\"} "
                          "{inline wordart preset=3 text=\"Hola\" width=200 height=60}\n"
                          "p style=\"Título 1\" | Dos\n"
                          "p | Texto del dos.\n"
                          "schema uri=urn:verandel:clientes alias=Clientes location=\"C:\\Esquemas\\clientes.xsd\"\n"
                          "mailmerge type=0 source=\"C:\\Datos\\Clientes.xls\" query=\"SELECT * FROM `Directorio$`\"\n"
                          "shape textbox name=\"Cuadro 1\" text=Hola anchor=0\n"
                          "code | Sub Hola()\n"
                          "code | End Sub\n";

// The inline shapes in the order the fixture writes them.
enum InlineIndex { kPicture = 1, kChart = 2, kSmartArt = 3, kWordArt = 4 };

class UnsavedChangesFamiliesTest : public WordTest {
protected:
    UnsavedChangesFamiliesTest() {
        tm->createFolder(QStringLiteral("C:\\Datos"));
        tm->createFolder(QStringLiteral("C:\\Esquemas"));
        tm.writeFile(QStringLiteral("C:\\Esquemas\\otro.xsd"), QByteArray("<xsd:schema/>"));
        tm.writeFile(QStringLiteral("C:\\Datos\\Clientes.xls"),
                     excel::buildWorkbookFromText(QStringLiteral("workbook format=56\nsheet Directorio\n"
                                                                 "A1 = Nombre\nB1 = Ciudad\nA2 = Ana\nB2 = Mérida\nA3 = Luis\nB3 = Puebla\n"),
                                                  56, QString(), nullptr));
        registry::writeDword(*tm, QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\14.0\\Word\\Security"),
                             QStringLiteral("AccessVBOM"), 1);
        app = openDoc(QStringLiteral("C:\\Trabajo\\Familias.docx"), QString::fromUtf8(kText));
        // A tracked insertion at the end and a subdocument from the first heading.
        doc().put(QStringLiteral("TrackRevisions"), true);
        doc().get(QStringLiteral("Content")).call(QStringLiteral("InsertAfter"), QStringLiteral("Añadido."));
        doc().put(QStringLiteral("TrackRevisions"), false);
        doc().get(QStringLiteral("Subdocuments")).call(QStringLiteral("AddFromRange"), bookmark().get(QStringLiteral("Range")));
        doc().call(QStringLiteral("Save"));
    }
    Variant doc() { return app.get(QStringLiteral("ActiveDocument")); }
    Variant bookmark() { return doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), QStringLiteral("Inicio")); }
    Variant first(const QString& collection) { return doc().get(collection).call(QStringLiteral("Item"), 1); }
    Variant inlineShape(int i) { return doc().get(QStringLiteral("InlineShapes")).call(QStringLiteral("Item"), i); }
    Variant shape() { return doc().get(QStringLiteral("Shapes")).call(QStringLiteral("Item"), 1); }
    Variant chartObject() { return inlineShape(kChart).get(QStringLiteral("OLEFormat")).get(QStringLiteral("Object")); }
    Variant dataSheet() { return chartObject().get(QStringLiteral("Application")).get(QStringLiteral("DataSheet")); }
    Variant smartArt() { return inlineShape(kSmartArt).get(QStringLiteral("SmartArt")); }
    Variant mailMerge() { return doc().get(QStringLiteral("MailMerge")); }
    bool saved() { return vb::toBool(doc().get(QStringLiteral("Saved"))); }
    testing_support::UnsavedChanges document() {
        return {[this] { doc().call(QStringLiteral("Save")); }, [this] { return saved(); }};
    }
    // A write made through another object than the one the row reaches.
    using Write = std::function<void(const Variant&)>;
    static Write through(std::function<Variant()> reach, const QString& name) {
        return [reach, name](const Variant&) {
            const Variant o = reach();
            o.put(name, o.get(name));
        };
    }
    // The end of the document's text, where calls that add put what they add.
    Variant end() {
        Variant r = doc().get(QStringLiteral("Content"));
        r.call(QStringLiteral("Collapse"), 0);
        return r;
    }
    Variant app;
};

// Every class of the families, every property it lets write: the members
// are the class's own table, so a member added later is checked without a
// new line here.
TEST_F(UnsavedChangesFamiliesTest, EveryWritablePropertyMarksTheDocument) {
    const auto d = document();
    ASSERT_TRUE(saved());
    // Fields, form fields, hyperlinks, bookmarks.
    d.everyWriteMarks<word::Fields>("Fields", [&] { return doc().get(QStringLiteral("Fields")); });
    d.everyWriteMarks<word::Field>("Field", [&] { return first(QStringLiteral("Fields")); });
    d.everyWriteMarks<word::FieldCode>("FieldCode", [&] { return first(QStringLiteral("Fields")).get(QStringLiteral("Code")); });
    d.everyWriteMarks<word::CheckBox>("CheckBox", [&] { return first(QStringLiteral("FormFields")).get(QStringLiteral("CheckBox")); });
    d.everyWriteMarks<word::Hyperlink>("Hyperlink", [&] { return first(QStringLiteral("Hyperlinks")); });
    d.everyWriteMarks<word::Bookmark>("Bookmark", [&] { return bookmark(); });
    // Comments, notes, tables of contents.
    d.everyWriteMarks<word::Comment>("Comment", [&] { return first(QStringLiteral("Comments")); });
    d.everyWriteMarks<word::Notes>("Notes", [&] { return doc().get(QStringLiteral("Footnotes")); });
    d.everyWriteMarks<word::NoteOptionsObject>("NoteOptions", [&] { return doc().get(QStringLiteral("Content")).get(QStringLiteral("FootnoteOptions")); });
    d.everyWriteMarks<word::TablesOfContents>("TablesOfContents", [&] { return doc().get(QStringLiteral("TablesOfContents")); });
    // Mail merge: the active record is the document's (saved with it).
    d.everyWriteMarks<word::MailMerge>("MailMerge", [&] { return mailMerge(); });
    d.everyWriteMarks<word::MailMergeDataSource>("MailMergeDataSource", [&] { return mailMerge().get(QStringLiteral("DataSource")); });
    // XML markup.
    d.everyWriteMarks<word::XMLNode>("XMLNode", [&] { return first(QStringLiteral("XMLNodes")); });
    // Floating shapes: a part reached as Fill writes the members of the
    // other parts through those parts (one member name serves several).
    d.everyWriteMarks<word::ShapeRange>("Shape", [&] { return shape(); });
    const auto part = [&](const QString& name) { return [&, name] { return shape().get(name); }; };
    d.everyWriteMarks<word::ShapePart>(
        "ShapeFormat", part(QStringLiteral("Fill")),
        {{QStringLiteral("RGB"), through([&] { return shape().get(QStringLiteral("Line")).get(QStringLiteral("ForeColor")); }, QStringLiteral("RGB"))},
         {QStringLiteral("Type"), through(part(QStringLiteral("Shadow")), QStringLiteral("Type"))},
         {QStringLiteral("Brightness"), through(part(QStringLiteral("PictureFormat")), QStringLiteral("Brightness"))},
         {QStringLiteral("Contrast"), through(part(QStringLiteral("PictureFormat")), QStringLiteral("Contrast"))},
         {QStringLiteral("Text"), through([&] { return shape().get(QStringLiteral("TextFrame")).get(QStringLiteral("TextRange")); }, QStringLiteral("Text"))}});
    // Inline shapes: OLEFormat of the chart; the WordArt's TextEffect
    // writes its own members.
    d.everyWriteMarks<word::InlineShape>("InlineShape", [&] { return inlineShape(kPicture); });
    const auto effect = [&] { return inlineShape(kWordArt).get(QStringLiteral("TextEffect")); };
    testing_support::UnsavedChanges::Writes effectWrites;
    for (const QString& name : {QStringLiteral("PresetShape"), QStringLiteral("PresetTextEffect"), QStringLiteral("Text"), QStringLiteral("FontName"),
                                QStringLiteral("FontSize")})
        effectWrites.insert(name, through(effect, name));
    d.everyWriteMarks<word::InlineShapePart>("OLEFormat", [&] { return inlineShape(kChart).get(QStringLiteral("OLEFormat")); }, effectWrites);
    // The chart's and the SmartArt graphic's own objects, over the data the
    // shape keeps.
    d.everyWriteMarks<word::GraphChart>("GraphChart", [&] { return chartObject(); });
    d.everyWriteMarks<word::DataSheetCell>("DataSheetCell", [&] { return dataSheet().get(QStringLiteral("Cells"), 2, 2); });
    d.everyWriteMarks<word::DataSheet>("DataSheet", [&] { return dataSheet(); },
                                       {{QStringLiteral("Cells"), [](const Variant& sheet) {  // a cell's value, by its row and column
                                             vb::invoke(sheet, QStringLiteral("Cells"), vb::CallKind::Put, vb::Args(std::vector<Variant>{Variant(2), Variant(2), Variant(7.5)}));
                                         }}});
    d.everyWriteMarks<word::SmartArtObject>("SmartArt", [&] { return smartArt(); });
    d.everyWriteMarks<word::NodeText>("TextRange2", [&] {
        return smartArt().get(QStringLiteral("AllNodes")).call(QStringLiteral("Item"), 1).get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange"));
    });
}

// The other classes of the families let nothing be written: should one come
// to, it needs its row above.
TEST(UnsavedChangesFamilies, ClassesWithoutARowHaveNoWritableProperty) {
    const std::vector<std::pair<const char*, std::vector<QString>>> classes = {
        {"FormFields", word::FormFields::members().keptProperties()},
        {"FormField", word::FormField::members().keptProperties()},
        {"Hyperlinks", word::Hyperlinks::members().keptProperties()},
        {"Bookmarks", word::Bookmarks::members().keptProperties()},
        {"Comments", word::Comments::members().keptProperties()},
        {"Revisions", word::Revisions::members().keptProperties()},
        {"Revision", word::Revision::members().keptProperties()},
        {"Note", word::Note::members().keptProperties()},
        {"TableOfContents", word::TableOfContents::members().keptProperties()},
        {"Subdocuments", word::Subdocuments::members().keptProperties()},
        {"Subdocument", word::Subdocument::members().keptProperties()},
        {"MailMergeFieldList", word::MailMergeFieldList::members().keptProperties()},
        {"MailMergeFieldItem", word::MailMergeFieldItem::members().keptProperties()},
        {"MailMergeFields", word::MailMergeFields::members().keptProperties()},
        {"XMLSchemaReferences", word::XMLSchemaReferences::members().keptProperties()},
        {"XMLSchemaReference", word::XMLSchemaReference::members().keptProperties()},
        {"XMLNodes", word::XMLNodes::members().keptProperties()},
        {"Shapes", word::Shapes::members().keptProperties()},
        {"InlineShapes", word::InlineShapes::members().keptProperties()},
        {"SmartArtNodes", word::SmartArtNodes::members().keptProperties()},
        {"SmartArtNode", word::SmartArtNode::members().keptProperties()},
        {"GroupItems", word::GroupItems::members().keptProperties()},
        {"GroupShape", word::GroupShape::members().keptProperties()},
        {"LayoutObject", word::LayoutObject::members().keptProperties()},
        {"LayoutList", word::LayoutList::members().keptProperties()},
        {"GraphApplication", word::GraphApplication::members().keptProperties()},
        {"VBE", word::VBE::members().keptProperties()},
        {"CodePane", word::CodePane::members().keptProperties()},
        {"CodeModule", word::CodeModule::members().keptProperties()},
    };
    for (const auto& [name, kept] : classes) EXPECT_TRUE(kept.empty()) << name << " lets " << kept.front().toStdString() << " be written";
}

// Every family's calls that change the document, each from a saved state:
// the document reads unsaved after it. The calls that take something away
// come last, as the rows share one document.
TEST_F(UnsavedChangesFamiliesTest, CallsThatChangeTheDocumentLeaveItUnsaved) {
    const auto codeModule = [&] {
        return app.get(QStringLiteral("VBE")).get(QStringLiteral("ActiveCodePane")).get(QStringLiteral("CodeModule"));
    };
    struct Case {
        const char* call;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"Fields.Update", [&] { doc().get(QStringLiteral("Fields")).call(QStringLiteral("Update")); }},
        {"Field.Update", [&] { first(QStringLiteral("Fields")).call(QStringLiteral("Update")); }},
        {"Fields.Add", [&] { doc().get(QStringLiteral("Fields")).call(QStringLiteral("Add"), end(), 31); }},
        {"Hyperlinks.Add", [&] { doc().get(QStringLiteral("Hyperlinks")).call(QStringLiteral("Add"), end(), QStringLiteral("http://www.inegi.org.mx/")); }},
        {"Bookmarks.Add", [&] { doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QStringLiteral("Final"), end()); }},
        {"Comments.Add", [&] { doc().get(QStringLiteral("Comments")).call(QStringLiteral("Add"), bookmark().get(QStringLiteral("Range")), QStringLiteral("Otro")); }},
        {"Footnotes.Add", [&] { doc().get(QStringLiteral("Footnotes")).call(QStringLiteral("Add"), bookmark().get(QStringLiteral("Range"))); }},
        {"TableOfContents.Update", [&] { first(QStringLiteral("TablesOfContents")).call(QStringLiteral("Update")); }},
        {"TableOfContents.UpdatePageNumbers", [&] { first(QStringLiteral("TablesOfContents")).call(QStringLiteral("UpdatePageNumbers")); }},
        {"XMLSchemaReferences.Add",
         [&] { doc().get(QStringLiteral("XMLSchemaReferences")).call(QStringLiteral("Add"), QStringLiteral("urn:verandel:otro"), QStringLiteral("Otro"), QStringLiteral("C:\\Esquemas\\otro.xsd")); }},
        {"XMLNodes.Add",
         [&] { doc().get(QStringLiteral("XMLNodes")).call(QStringLiteral("Add"), QStringLiteral("Ciudad"), QStringLiteral("urn:verandel:clientes"), bookmark().get(QStringLiteral("Range"))); }},
        {"MailMerge.Fields.Add", [&] { mailMerge().get(QStringLiteral("Fields")).call(QStringLiteral("Add"), end(), QStringLiteral("Ciudad")); }},
        {"MailMerge.OpenDataSource",
         [&] { mailMerge().call(QStringLiteral("OpenDataSource"), QStringLiteral("C:\\Datos\\Clientes.xls")); }},
        {"Shapes.AddTextbox", [&] { doc().get(QStringLiteral("Shapes")).call(QStringLiteral("AddTextbox"), 1, 10, 10, 80, 40); }},
        {"Shapes.AddShape", [&] { doc().get(QStringLiteral("Shapes")).call(QStringLiteral("AddShape"), 1, 10, 60, 80, 40); }},
        {"InlineShapes.AddOLEObject", [&] { doc().get(QStringLiteral("InlineShapes")).call(QStringLiteral("AddOLEObject"), QStringLiteral("MSGraph.Chart.8"),
                                                                                automation::arg(QStringLiteral("Range"), end())); }},
        {"SmartArtNodes.Add", [&] { smartArt().get(QStringLiteral("AllNodes")).call(QStringLiteral("Add")); }},
        {"SmartArtNode.AddNode", [&] { smartArt().get(QStringLiteral("AllNodes")).call(QStringLiteral("Item"), 1).call(QStringLiteral("AddNode")); }},
        {"DataSheet.Import", [&] {
             dataSheet().call(QStringLiteral("Import"), QStringLiteral("C:\\Datos\\Clientes.xls"), true, Variant(), QStringLiteral("Directorio"));
         }},
        {"DataSheet cell ClearContents", [&] { dataSheet().get(QStringLiteral("Cells"), 2, 2).call(QStringLiteral("ClearContents")); }},
        {"CodeModule.AddFromString", [&] { codeModule().call(QStringLiteral("AddFromString"), QStringLiteral("' nota")); }},
        {"CodeModule.InsertLines", [&] { codeModule().call(QStringLiteral("InsertLines"), 1, QStringLiteral("Option Explicit")); }},
        {"CodeModule.ReplaceLine", [&] { codeModule().call(QStringLiteral("ReplaceLine"), 1, QStringLiteral("Option Base 1")); }},
        {"CodeModule.DeleteLines", [&] { codeModule().call(QStringLiteral("DeleteLines"), 1); }},
        {"InlineShape.ConvertToShape", [&] { inlineShape(kPicture).call(QStringLiteral("ConvertToShape")); }},
        {"Shape.ConvertToInlineShape", [&] { shape().call(QStringLiteral("ConvertToInlineShape")); }},
        {"SmartArtNode.Delete", [&] { smartArt().get(QStringLiteral("AllNodes")).call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete")); }},
        {"Revision.Accept", [&] { first(QStringLiteral("Revisions")).call(QStringLiteral("Accept")); }},
        {"Revisions.RejectAll", [&] { doc().get(QStringLiteral("Revisions")).call(QStringLiteral("RejectAll")); }},
        {"Document.RejectAllRevisions", [&] { doc().call(QStringLiteral("RejectAllRevisions")); }},
        {"Subdocument.Delete", [&] { first(QStringLiteral("Subdocuments")).call(QStringLiteral("Delete")); }},
        {"TableOfContents.Delete", [&] { first(QStringLiteral("TablesOfContents")).call(QStringLiteral("Delete")); }},
        {"Field.Unlink", [&] { first(QStringLiteral("Fields")).call(QStringLiteral("Unlink")); }},
        {"Hyperlink.Delete", [&] { first(QStringLiteral("Hyperlinks")).call(QStringLiteral("Delete")); }},
        {"Bookmark.Delete", [&] { doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), QStringLiteral("Final")).call(QStringLiteral("Delete")); }},
        {"Comment.Delete", [&] { first(QStringLiteral("Comments")).call(QStringLiteral("Delete")); }},
        {"Document.DeleteAllComments", [&] { doc().call(QStringLiteral("DeleteAllComments")); }},
        {"Note.Delete", [&] { first(QStringLiteral("Footnotes")).call(QStringLiteral("Delete")); }},
        {"FormField.Delete", [&] { first(QStringLiteral("FormFields")).call(QStringLiteral("Delete")); }},
        {"XMLNode.Delete", [&] { first(QStringLiteral("XMLNodes")).call(QStringLiteral("Delete")); }},
        {"XMLSchemaReference.Delete", [&] { doc().get(QStringLiteral("XMLSchemaReferences")).call(QStringLiteral("Item"), 2).call(QStringLiteral("Delete")); }},
        {"Shape.Delete", [&] { shape().call(QStringLiteral("Delete")); }},
        {"InlineShape.Delete", [&] { inlineShape(1).call(QStringLiteral("Delete")); }},
        {"MailMergeDataSource.Close", [&] { mailMerge().get(QStringLiteral("DataSource")).call(QStringLiteral("Close")); }},
        {"Document.RemoveDocumentInformation", [&] { doc().call(QStringLiteral("RemoveDocumentInformation"), 99); }},
        {"Fields.Unlink", [&] { doc().get(QStringLiteral("Fields")).call(QStringLiteral("Unlink")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        doc().call(QStringLiteral("Save"));
        ASSERT_TRUE(saved());
        ASSERT_EQ(errorOf(c.run), 0);
        EXPECT_FALSE(saved());
    }
}

// A call that raises changes nothing: the document stays saved.
TEST_F(UnsavedChangesFamiliesTest, CallsThatRaiseLeaveTheDocumentSaved) {
    struct Case {
        const char* call;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"Fields.Add of an unknown type", [&] { doc().get(QStringLiteral("Fields")).call(QStringLiteral("Add"), end(), 9999); }},
        {"InlineShapes.AddOLEObject of a class no program serves",
         [&] { doc().get(QStringLiteral("InlineShapes")).call(QStringLiteral("AddOLEObject"), QStringLiteral("Nada.Nada.1")); }},
        {"Bookmark.Start of a bookmark that is gone", [&] {
             const Variant b = bookmark();
             b.call(QStringLiteral("Delete"));
             doc().call(QStringLiteral("Save"));
             b.put(QStringLiteral("Start"), 0);
         }},
        {"Footnotes.NumberStyle out of its values", [&] { doc().get(QStringLiteral("Footnotes")).put(QStringLiteral("NumberStyle"), 99); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        doc().call(QStringLiteral("Save"));
        EXPECT_NE(errorOf(c.run), 0);
        EXPECT_TRUE(saved());
    }
}

// Settings of the application are no change to a document.
TEST_F(UnsavedChangesFamiliesTest, ShowingTheMacroEditorLeavesTheDocumentSaved) {
    app.put(QStringLiteral("ShowVisualBasicEditor"), true);
    EXPECT_TRUE(saved());
    EXPECT_EQ(number(app.get(QStringLiteral("ShowVisualBasicEditor"))), -1);
}

}  // namespace
