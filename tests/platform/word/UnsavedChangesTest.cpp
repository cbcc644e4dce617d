// Every change to what a document keeps leaves it unsaved (Saved reads
// False); reading changes nothing.
#include "WordFixture.h"
#include "platform/word/Background.h"
#include "platform/word/Borders.h"
#include "platform/word/DocumentProperties.h"
#include "platform/word/Font.h"
#include "platform/word/Lists.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"
#include "platform/word/Styles.h"
#include "platform/word/TabStops.h"
#include "platform/word/Tables.h"
#include "platform/word/Templates.h"
#include "support/UnsavedChanges.h"

#include <functional>

using namespace word_test;

namespace {

// The document every test starts from. The tests rely on its parts: the custom property Cliente,
// the style Elementos, a list with its template, a background fill, paragraph 2 with tab stops and
// a box border, paragraph 3 in the list, a two-by-two table and a primary footer. Removing one of
// these lines leaves some getter below with nothing to reach.
const char* const kText = "custom Cliente Ana\n"
                          "style Elementos base=Normal next=Normal font.color=255\n"
                          "list puntos gallery=1 template=1\n"
                          "background theme=9 tint=0.4\n"
                          "p | Título\n"
                          "p tabStops=36,200:2 border.box=1,8 | Primer párrafo del documento.\n"
                          "p list=puntos | Un punto\n"
                          "table widths=200,100 height=17 heightRule=1\n"
                          "| Nombre | Edad\n"
                          "| Ana | 30\n"
                          "end\n"
                          "p | Después de la tabla\n"
                          "footer primary | Pie de página\n";

// Each test gets its own instance, opened from kText by the constructor; only
// EveryChangeMethodLeavesTheDocumentUnsaved replaces it while running.
class UnsavedChangesTest : public WordTest {
protected:
    // The path and text are the same ones the method loop reopens with, so a reopened instance
    // matches the one made here.
    UnsavedChangesTest() { app = openDoc(QStringLiteral("C:\\Trabajo\\Cambios.docx"), QString::fromUtf8(kText)); }
    // Read again from app on each call rather than kept, so every helper follows app after the
    // loop in EveryChangeMethodLeavesTheDocumentUnsaved assigns a new instance to it.
    Variant doc() { return app.get(QStringLiteral("ActiveDocument")); }
    // Paragraph i of the active document, passed as given; the tests use 1 for the title, 2 for
    // the paragraph with tab stops and border, 3 for the list item and 4 for the paragraph after
    // the table.
    Variant paragraph(int i) { return doc().call(QStringLiteral("Paragraphs"), i); }
    // Table 1, the only table kText holds.
    Variant table() { return doc().call(QStringLiteral("Tables"), 1); }
    // Saved is read as a Variant and turned to bool through vb::toBool.
    bool saved() { return vb::toBool(doc().get(QStringLiteral("Saved"))); }
    void save() { doc().call(QStringLiteral("Save")); }
    // The save and check callbacks capture this, not a document, so they act on whatever instance
    // app holds when they run.
    testing_support::UnsavedChanges document() {
        return {[this] { save(); }, [this] { return saved(); }};
    }
    // Reassigned by openDoc in the method loop; every helper reaches the document through it.
    Variant app;
};

// A write that puts a value of its own where the value read cannot be written back.
std::function<void(const Variant&)> put(const QString& name, const Variant& value) {
    // name and value are captured by copy, so the write still holds them when run after put has
    // returned, as the override maps below do.
    return [name, value](const Variant& o) { o.put(name, value); };
}

// Every class, every property it lets write: the table of members is the
// class's own, so a member added later is checked without a new line here.
TEST_F(UnsavedChangesTest, EveryWritablePropertyOfEveryClassMarksTheDocument) {
    const auto d = document();
    // Writes the fixed string "clave" to the named property, for the two password properties.
    const auto password = [](const QString& name) {
        return [name](const Variant& o) { o.put(name, QStringLiteral("clave")); };
    };
    // Puts "Otro" into the item named item of the collection property name, passing both as
    // arguments of a Put call; Cliente is there because kText declares it.
    const auto property = [](const QString& name, const QString& item) {
        return [name, item](const Variant& o) { vb::invoke(o, name, vb::CallKind::Put, vb::Args(std::vector<Variant>{Variant(item), Variant(QStringLiteral("Otro"))})); };
    };
    // The getter is given as a function, not a Variant, so the document can be reached afresh; the
    // map lists the properties written in the way given here rather than by default.
    d.everyWriteMarks<word::Document>("Document", [&] { return doc(); },
                                      {{QStringLiteral("Password"), password(QStringLiteral("Password"))},
                                       {QStringLiteral("WritePassword"), password(QStringLiteral("WritePassword"))},
                                       {QStringLiteral("BuiltInDocumentProperties"), property(QStringLiteral("BuiltInDocumentProperties"), QStringLiteral("Title"))},
                                       {QStringLiteral("CustomDocumentProperties"), property(QStringLiteral("CustomDocumentProperties"), QStringLiteral("Cliente"))}});
}

TEST_F(UnsavedChangesTest, EveryWritablePropertyOfTheTextClassesMarksTheDocument) {
    const auto d = document();
    // Positions 0 to 6, as many as the six characters of "Título", the first paragraph's text.
    const auto title = [&] { return doc().call(QStringLiteral("Range"), 0, 6); };
    d.everyWriteMarks<word::Range>("Range", title);
    // The title is selected before Selection is read, so writes to the selection land on that
    // text.
    d.everyWriteMarks<word::Selection>("Selection", [&] {
        title().call(QStringLiteral("Select"));
        return app.get(QStringLiteral("Selection"));
    });
    d.everyWriteMarks<word::Font>("Font", [&] { return title().get(QStringLiteral("Font")); });
    // The same Font class reached through a style rather than a range, so the writes are checked
    // where the font belongs to Elementos.
    d.everyWriteMarks<word::Font>("Style.Font", [&] { return doc().call(QStringLiteral("Styles"), QStringLiteral("Elementos")).get(QStringLiteral("Font")); });
    d.everyWriteMarks<word::ParagraphFormat>("ParagraphFormat", [&] { return paragraph(2).get(QStringLiteral("Format")); });
    d.everyWriteMarks<word::Paragraph>("Paragraph", [&] { return paragraph(2); });
    // Over every paragraph the line spacing differs (it reads 9999999): a spacing of its own is written.
    d.everyWriteMarks<word::Paragraphs>("Paragraphs", [&] { return doc().call(QStringLiteral("Paragraphs")); },
                                        {{QStringLiteral("LineSpacing"), put(QStringLiteral("LineSpacing"), 12)}});
    d.everyWriteMarks<word::Style>("Style", [&] { return doc().call(QStringLiteral("Styles"), QStringLiteral("Elementos")); });
    // Item 1 exists only because paragraph 2 declares tab stops in kText.
    d.everyWriteMarks<word::TabStop>("TabStop", [&] { return paragraph(2).get(QStringLiteral("TabStops")).call(QStringLiteral("Item"), 1); });
    d.everyWriteMarks<word::Borders>("Borders", [&] { return paragraph(2).call(QStringLiteral("Borders")); });
    // Border 1 of paragraph 2, which kText gives a box border.
    d.everyWriteMarks<word::Border>("Border", [&] { return paragraph(2).call(QStringLiteral("Borders"), 1); });
    d.everyWriteMarks<word::Shading>("Shading", [&] { return paragraph(2).get(QStringLiteral("Shading")); });
    // Cell 1,1 holds "Nombre"; its borders are the same class as the paragraph's, reached through
    // the table.
    d.everyWriteMarks<word::Borders>("Cell.Borders", [&] { return table().call(QStringLiteral("Cell"), 1, 1).call(QStringLiteral("Borders")); });
    // Paragraph 3 is "Un punto", the one paragraph kText places in the list puntos.
    d.everyWriteMarks<word::ListFormat>("ListFormat", [&] { return paragraph(3).get(QStringLiteral("Range")).get(QStringLiteral("ListFormat")); });
    d.everyWriteMarks<word::ListTemplate>("ListTemplate", [&] { return doc().call(QStringLiteral("ListTemplates"), 1); });
    d.everyWriteMarks<word::ListLevel>("ListLevel", [&] { return doc().call(QStringLiteral("ListTemplates"), 1).get(QStringLiteral("ListLevels")).call(QStringLiteral("Item"), 1); });
    // A row has no width of its own (cells and columns have): writing one is refused.
    d.everyWriteMarks<word::TablePart>("Row", [&] { return table().call(QStringLiteral("Rows"), 1); }, {},
                                       {QStringLiteral("Width"), QStringLiteral("PreferredWidth"), QStringLiteral("PreferredWidthType")});
    // The same class as Row with no property left out, so Width and the preferred widths are
    // checked on the cell.
    d.everyWriteMarks<word::TablePart>("Cell", [&] { return table().call(QStringLiteral("Cell"), 1, 1); });
}

TEST_F(UnsavedChangesTest, EveryWritablePropertyOfThePageAndDocumentClassesMarksTheDocument) {
    const auto d = document();
    // Reads PageSetup afresh each time it is called, for this check and for TextColumns below.
    const auto setup = [&] { return doc().get(QStringLiteral("PageSetup")); };
    // The paper the fixture's page has is a custom size, which cannot be asked for: A4 is.
    d.everyWriteMarks<word::PageSetup>("PageSetup", setup, {{QStringLiteral("PaperSize"), put(QStringLiteral("PaperSize"), 7)}});
    d.everyWriteMarks<word::TextColumns>("TextColumns", [&] { return setup().get(QStringLiteral("TextColumns")); });
    // Section 1's footer 1 exists because kText declares a primary footer.
    d.everyWriteMarks<word::PageNumbers>("PageNumbers", [&] {
        return doc().call(QStringLiteral("Sections"), 1).call(QStringLiteral("Footers"), 1).get(QStringLiteral("PageNumbers"));
    });
    // The background line of kText gives the document a fill to write to.
    d.everyWriteMarks<word::FillFormat>("FillFormat", [&] { return doc().get(QStringLiteral("Background")).get(QStringLiteral("Fill")); });
    d.everyWriteMarks<word::ColorFormat>("ColorFormat", [&] {
        return doc().get(QStringLiteral("Background")).get(QStringLiteral("Fill")).get(QStringLiteral("ForeColor"));
    });
    // Cliente, the custom property kText declares.
    d.everyWriteMarks<word::DocumentProperty>("DocumentProperty", [&] {
        return doc().get(QStringLiteral("CustomDocumentProperties")).call(QStringLiteral("Item"), QStringLiteral("Cliente"));
    });
}

// A template's building blocks are kept by the template: a change to one
// leaves the template unsaved.
TEST_F(UnsavedChangesTest, AChangedBuildingBlockLeavesItsTemplateUnsaved) {
    // Reads NormalTemplate again on each call, like doc() does for the document.
    const auto normal = [&] { return app.get(QStringLiteral("NormalTemplate")); };
    // Adds an entry from the title's range first, so that Item 1 exists for the check below.
    normal().get(QStringLiteral("BuildingBlockEntries")).call(QStringLiteral("Add"), QStringLiteral("Saludo"), 9, QStringLiteral("General"),
                                                              doc().call(QStringLiteral("Range"), 0, 6));
    // The same helper pointed at the template: its save and Saved replace the document's.
    const testing_support::UnsavedChanges tmpl{[&] { normal().call(QStringLiteral("Save")); },
                                               [&] { return vb::toBool(normal().get(QStringLiteral("Saved"))); }};
    tmpl.everyWriteMarks<word::BuildingBlock>("BuildingBlock", [&] { return normal().get(QStringLiteral("BuildingBlockEntries")).call(QStringLiteral("Item"), 1); });

    // Inserting an entry changes the document written to, not the template.
    tmpl.save();
    // The document is saved too, so that the next check shows the insert alone made it unsaved.
    save();
    // Inserts the entry at the empty range at position 0 of the document.
    normal().get(QStringLiteral("BuildingBlockEntries")).call(QStringLiteral("Item"), 1).call(QStringLiteral("Insert"), doc().call(QStringLiteral("Range"), 0, 0));
    EXPECT_FALSE(saved());
    EXPECT_TRUE(tmpl.saved());
    // Adding and deleting entries change the template.
    normal().get(QStringLiteral("BuildingBlockEntries")).call(QStringLiteral("Add"), QStringLiteral("Otro"), 9, QStringLiteral("General"),
                                                              doc().call(QStringLiteral("Range"), 0, 6));
    // Only the Add has happened since tmpl.save, so it alone left the template unsaved.
    EXPECT_FALSE(tmpl.saved());
    // Saved again so that the next check reflects the Delete alone.
    tmpl.save();
    normal().get(QStringLiteral("BuildingBlockEntries")).call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete"));
    EXPECT_FALSE(tmpl.saved());
}

// Methods that change what the document keeps, family by family: each call
// leaves the document unsaved.
TEST_F(UnsavedChangesTest, EveryChangeMethodLeavesTheDocumentUnsaved) {
    // Turns a UTF-8 literal into a QString, for the accented names.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    const auto title = [&] { return doc().call(s("Range"), 0, 6); };
    const auto style = [&] { return doc().call(s("Styles"), s("Elementos")); };
    // Cell at row r, column c of table 1, read afresh for each case.
    const auto cell = [&](int r, int c) { return table().call(s("Cell"), r, c); };
    // Each case pairs a label, streamed into the failure message, with the call under check.
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"Document.Protect", [&] { doc().call(s("Protect"), 2); }},
        {"Document.SetCompatibilityMode", [&] { doc().call(s("SetCompatibilityMode"), 12); }},
        {"Range.InsertAfter", [&] { title().call(s("InsertAfter"), s("!")); }},
        {"Range.InsertParagraphBefore", [&] { title().call(s("InsertParagraphBefore")); }},
        {"Range.Delete", [&] { title().call(s("Delete")); }},
        {"Range.InsertBreak", [&] { title().call(s("InsertBreak"), 6); }},
        {"Selection.TypeText", [&] { app.get(s("Selection")).call(s("TypeText"), s("Hola")); }},
        {"Selection.TypeParagraph", [&] { app.get(s("Selection")).call(s("TypeParagraph")); }},
        {"Font.Reset", [&] { paragraph(2).get(s("Range")).get(s("Font")).call(s("Reset")); }},
        {"Paragraph.Indent", [&] { paragraph(2).call(s("Indent")); }},
        {"TabStops.Add", [&] { paragraph(2).get(s("TabStops")).call(s("Add"), 100); }},
        {"TabStops.ClearAll", [&] { paragraph(2).get(s("TabStops")).call(s("ClearAll")); }},
        {"TabStop.Clear", [&] { paragraph(2).get(s("TabStops")).call(s("Item"), 1).call(s("Clear")); }},
        {"Styles.Add", [&] { doc().get(s("Styles")).call(s("Add"), s("Nuevo")); }},
        {"Style.Delete", [&] { style().call(s("Delete")); }},
        {"Style.LinkToListTemplate", [&] { style().call(s("LinkToListTemplate"), doc().call(s("ListTemplates"), 1)); }},
        {"ListFormat.ApplyNumberDefault", [&] { paragraph(1).get(s("Range")).get(s("ListFormat")).call(s("ApplyNumberDefault")); }},
        {"ListFormat.ListIndent", [&] { paragraph(3).get(s("Range")).get(s("ListFormat")).call(s("ListIndent")); }},
        {"ListFormat.RemoveNumbers", [&] { paragraph(3).get(s("Range")).get(s("ListFormat")).call(s("RemoveNumbers")); }},
        {"ListTemplates.Add", [&] { doc().get(s("ListTemplates")).call(s("Add")); }},
        {"Tables.Add", [&] { doc().get(s("Tables")).call(s("Add"), paragraph(4).get(s("Range")), 2, 2); }},
        {"Rows.Add", [&] { table().get(s("Rows")).call(s("Add")); }},
        {"Row.Delete", [&] { table().call(s("Rows"), 2).call(s("Delete")); }},
        {"Cell.Merge", [&] { cell(1, 1).call(s("Merge"), cell(1, 2)); }},
        {"Cell.Split", [&] { cell(1, 1).call(s("Split"), 1, 2); }},
        {"Rows.SetHeight", [&] { table().get(s("Rows")).call(s("SetHeight"), 30, 2); }},
        {"Columns.SetWidth", [&] { table().get(s("Columns")).call(s("SetWidth"), 90, 0); }},
        {"Table.Sort", [&] { table().call(s("Sort")); }},
        {"Table.AutoFitBehavior", [&] { table().call(s("AutoFitBehavior"), 2); }},
        {"Table.ConvertToText", [&] { table().call(s("ConvertToText")); }},
        {"TextColumns.SetCount", [&] { doc().get(s("PageSetup")).get(s("TextColumns")).call(s("SetCount"), 2); }},
        {"FillFormat.Solid", [&] { doc().get(s("Background")).get(s("Fill")).call(s("Solid")); }},
        {"CustomDocumentProperties.Add", [&] { doc().get(s("CustomDocumentProperties")).call(s("Add"), s("Revisor"), false, 4, s("Luis")); }},
        {"DocumentProperty.Delete", [&] { doc().get(s("CustomDocumentProperties")).call(s("Item"), s("Cliente")).call(s("Delete")); }},
    };
    // Cases run in order, each on a fresh instance, so one case's change cannot hide or block
    // another's.
    for (const auto& c : cases) {
        // Each call works on the document as the fixture made it.
        app.call(QStringLiteral("Quit"));
        // Without the reopen, "Style.Delete" would remove Elementos and "Style.LinkToListTemplate"
        // would then find no style, while "Table.ConvertToText" would leave "Rows.Add" with no
        // table.
        app = openDoc(QStringLiteral("C:\\Trabajo\\Cambios.docx"), QString::fromUtf8(kText));
        // A save first makes Saved true, so that the check after the call measures the call alone.
        save();
        // Stops the test if saving did not leave Saved true, since the check below would prove
        // nothing then.
        ASSERT_TRUE(saved()) << c.what;
        c.call();
        EXPECT_FALSE(saved()) << c.what;
    }
}

// A change method that raises changed nothing: the document stays saved.
TEST_F(UnsavedChangesTest, AChangeMethodThatRaisesLeavesTheDocumentSaved) {
    // Starts from a saved document so that any mark left by the failing calls would show in the
    // final check.
    save();
    // errorNumberOf runs the lambda and returns the number of the error it raised, compared with
    // word::kDocumentProtected.
    EXPECT_EQ(vb::errorNumberOf([&] { doc().call(QStringLiteral("Unprotect")); }), word::kDocumentProtected);
    // Deleting the style Normal is expected to raise word::kCommandFailed.
    EXPECT_EQ(vb::errorNumberOf([&] { doc().call(QStringLiteral("Styles"), QStringLiteral("Normal")).call(QStringLiteral("Delete")); }),
              word::kCommandFailed);
    // Neither failed call left the document unsaved.
    EXPECT_TRUE(saved());
}

// Settings the document does not keep: the view, the range's own ends, the
// search's settings.
TEST_F(UnsavedChangesTest, SettingsTheDocumentDoesNotKeepLeaveItSaved) {
    // Same UTF-8 helper as in the method loop.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Reads ActiveWindow afresh for each case that goes through the window.
    const auto window = [&] { return app.get(s("ActiveWindow")); };
    // Each case pairs a label for the failure message with a write or call expected to leave the
    // document as it was.
    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"View.Type", [&] { window().get(s("View")).put(s("Type"), 1); }},
        {"Zoom.Percentage", [&] { window().get(s("View")).get(s("Zoom")).put(s("Percentage"), 150); }},
        {"Window.Split", [&] { window().put(s("Split"), true); }},
        {"Range.Start", [&] { doc().call(s("Range"), 0, 6).put(s("Start"), 2); }},
        {"Selection.StartIsActive", [&] { app.get(s("Selection")).put(s("StartIsActive"), true); }},
        {"Find.Text", [&] { doc().get(s("Content")).get(s("Find")).put(s("Text"), s("Ana")); }},
        {"Replacement.Text", [&] { doc().get(s("Content")).get(s("Find")).get(s("Replacement")).put(s("Text"), s("Eva")); }},
        {"Find.Font.Bold", [&] { doc().get(s("Content")).get(s("Find")).get(s("Font")).put(s("Bold"), true); }},
        {"Options.CheckSpellingAsYouType", [&] { app.get(s("Options")).put(s("CheckSpellingAsYouType"), false); }},
        {"Template.Saved", [&] { app.get(s("NormalTemplate")).put(s("Saved"), true); }},
        {"Find.Execute without replacing", [&] { doc().get(s("Content")).get(s("Find")).call(s("Execute"), s("párrafo")); }},
    };
    // The cases share one instance, unlike the method loop; none is expected to change the
    // document.
    for (const auto& c : cases) {
        // A save before each case means a case that does mark the document fails by itself, not
        // the ones after it.
        save();
        c.write();
        // The document still reads Saved after the write.
        EXPECT_TRUE(saved()) << c.what;
    }
    // Saved itself, written on the template: the template reads saved.
    const Variant normal = app.get(s("NormalTemplate"));
    // Writing true to the template's Saved is expected to stick when read back.
    normal.put(s("Saved"), true);
    // Read back through the same template Variant, via vb::toBool.
    EXPECT_TRUE(vb::toBool(normal.get(s("Saved"))));
}

}  // namespace
