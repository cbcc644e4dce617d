// Every change to what a workbook holds leaves it unsaved (Saved reads
// False) and repaints the window on screen; reading does neither.
#include "ExcelFixture.h"
#include "platform/excel/Application.h"
#include "platform/excel/Charts.h"
#include "platform/excel/Comments.h"
#include "platform/excel/DocumentProperties.h"
#include "platform/excel/Format.h"
#include "platform/excel/FormatConditions.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/Names.h"
#include "platform/excel/PageSetup.h"
#include "platform/excel/Range.h"
#include "platform/excel/ShapeParts.h"
#include "platform/excel/Shapes.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Sort.h"
#include "platform/excel/TableStyles.h"
#include "platform/excel/Tables.h"
#include "platform/excel/Themes.h"
#include "platform/excel/Validation.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"
#include "support/UnsavedChanges.h"

#include <functional>

using namespace excel_test;
using vb::Variant;

namespace {

// Workbook text read by openBook. It holds one sheet Datos with a table Tabla1 over A1:B3, a
// merged D1:E1 and a comment on A2, plus a chart sheet Gráfico1 and the name Total over B2:B3. The
// tests below reach each of these by its address or name.
const char* kBook = R"(
sheet Datos
A1 = Nombre
B1 = Sueldo
A2 = Ana
B2 = 100
A3 = Luis
B3 = 200
merge D1:E1
comment A2 "Autor" "Autor:\nRevisar"
table Tabla1 A1:B3
chart Gráfico1
name Total =Datos!$B$2:$B$3
active Datos
)";

// Fixture shared by every test below: it opens the workbook described by kBook, counts change
// notifications in repaints, adds the objects that the Datos text cannot describe, then saves.
// Each test therefore starts from a workbook whose Saved flag reads True.
class UnsavedChangesTest : public ExcelTest {
protected:
    UnsavedChangesTest() {
        app = openBook(QStringLiteral("C:\\Trabajo\\Cambios.xlsx"), QString::fromUtf8(kBook));
        // Every notification from office() raises repaints by one. The returned handle is kept in
        // listener so the destructor can detach the callback, which captures this.
        listener = office().addChangeListener([this](excel::Application&) { ++repaints; });
        // What the classes of the drawing layer, the charts and the parts of
        // a workbook need to be reached: a custom property, a conditional
        // format, a link, a validation rule, a shape, a connector and an
        // embedded chart with its series.
        Variant book = app.get(QStringLiteral("ActiveWorkbook"));
        // The custom property Revisor is what the DocumentProperty row and the
        // DocumentProperty.Delete case look up by name later.
        book.call(QStringLiteral("CustomDocumentProperties")).call(QStringLiteral("Add"), QStringLiteral("Revisor"), false, 4, QStringLiteral("Ana"));
        range(QStringLiteral("B2:B3")).get(QStringLiteral("FormatConditions")).call(QStringLiteral("Add"), 1, 5, QStringLiteral("=150"));
        datos().call(QStringLiteral("Hyperlinks")).call(QStringLiteral("Add"), range(QStringLiteral("A3")), QStringLiteral("http://ejemplo.es"));
        range(QStringLiteral("C2")).get(QStringLiteral("Validation")).call(QStringLiteral("Add"), 1, 1, 1, QStringLiteral("1"), QStringLiteral("10"));
        // Caja, Flecha and Tarta are found again by name through shape(), so these names must
        // match the later lookups.
        Variant shapes = datos().call(QStringLiteral("Shapes"));
        shapes.call(QStringLiteral("AddShape"), 1, 200, 10, 60, 40).put(QStringLiteral("Name"), QStringLiteral("Caja"));
        shapes.call(QStringLiteral("AddConnector"), 1, 10, 200, 100, 260).put(QStringLiteral("Name"), QStringLiteral("Flecha"));
        Variant chart = shapes.call(QStringLiteral("AddChart"), 51, 300, 10, 200, 150);
        chart.put(QStringLiteral("Name"), QStringLiteral("Tarta"));
        // Giving the embedded chart source data creates the series that series() later reads as
        // item 1, and the point that Point reads inside it.
        chart.get(QStringLiteral("Chart")).call(QStringLiteral("SetSourceData"), range(QStringLiteral("A1:B3")));
        chart.get(QStringLiteral("Chart")).put(QStringLiteral("HasTitle"), true);
        // Saving last makes Saved read True before any test body runs, so each test sees only the
        // changes it makes itself.
        book.call(QStringLiteral("Save"));
    }
    // Detaching here keeps office() from calling a callback that points into a fixture that no
    // longer exists.
    ~UnsavedChangesTest() override { office().removeChangeListener(listener); }
    Variant range(const QString& a) { return app.call(QStringLiteral("Range"), a); }
    Variant sheet(const QString& name) { return app.get(QStringLiteral("Sheets"), name); }
    Variant datos() { return sheet(QStringLiteral("Datos")); }
    // Shapes are looked up by name on Datos at each call, so deleting one (Shape.Delete below)
    // only affects lookups made after it.
    Variant shape(const QString& name) { return datos().call(QStringLiteral("Shapes"), name); }
    Variant chart() { return shape(QStringLiteral("Tarta")).get(QStringLiteral("Chart")); }
    // Reads the active workbook's Saved flag anew at each call; the tests compare it before and
    // after each change.
    bool saved() { return vb::toBool(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))); }
    // Builds the helper from two callbacks: one saves the active workbook and one reads Saved.
    testing_support::UnsavedChanges book() {
        return {[this] { app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save")); }, [this] { return saved(); }};
    }

    Variant app;
    int repaints = 0;
    // Handle returned by addChangeListener, kept only so the destructor can remove the same
    // listener.
    int listener = 0;
};

// Each case is judged on its own: the workbook is saved, the change is made, and the test then
// needs both Saved False and at least one repaint.
TEST_F(UnsavedChangesTest, EveryChangeLeavesTheWorkbookUnsavedAndRepaints) {
    // The cases run in order against one workbook, so each depends on what earlier ones left
    // behind. UnMerge needs D1 still merged from kBook, and ClearComments follows the two Comment
    // cases because it removes A2's comment. Name comes last because every other case still finds
    // the sheet as Datos.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"UnMerge", [&] { range(QStringLiteral("D1")).call(QStringLiteral("UnMerge")); }},
        {"Merge", [&] { range(QStringLiteral("A5:B5")).call(QStringLiteral("Merge")); }},
        {"RowHeight", [&] { range(QStringLiteral("A2")).put(QStringLiteral("RowHeight"), 30); }},
        {"ColumnWidth", [&] { range(QStringLiteral("B1")).put(QStringLiteral("ColumnWidth"), 25); }},
        {"OutlineLevel", [&] { app.get(QStringLiteral("Rows"), 2).put(QStringLiteral("OutlineLevel"), 2); }},
        {"Comment.Text", [&] { range(QStringLiteral("A2")).get(QStringLiteral("Comment")).call(QStringLiteral("Text"), QStringLiteral("Otro")); }},
        {"Comment.Visible", [&] { range(QStringLiteral("A2")).get(QStringLiteral("Comment")).put(QStringLiteral("Visible"), true); }},
        {"ClearComments", [&] { range(QStringLiteral("A1:B3")).call(QStringLiteral("ClearComments")); }},
        {"Tab.Color", [&] { sheet(QStringLiteral("Datos")).get(QStringLiteral("Tab")).put(QStringLiteral("Color"), 255); }},
        {"Tab.ColorIndex", [&] { sheet(QStringLiteral("Datos")).get(QStringLiteral("Tab")).put(QStringLiteral("ColorIndex"), 3); }},
        {"StandardWidth", [&] { sheet(QStringLiteral("Datos")).put(QStringLiteral("StandardWidth"), 12); }},
        {"ChartType", [&] { sheet(QStringLiteral("Gráfico1")).put(QStringLiteral("ChartType"), 5); }},
        {"ListObject.Unlist", [&] { sheet(QStringLiteral("Datos")).get(QStringLiteral("ListObjects"), 1).call(QStringLiteral("Unlist")); }},
        {"Pane.ScrollRow", [&] { app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("Panes"), 1).put(QStringLiteral("ScrollRow"), 5); }},
        {"Value", [&] { range(QStringLiteral("B2")).put(QStringLiteral("Value"), 150); }},
        {"Font.Bold", [&] { range(QStringLiteral("A1")).get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true); }},
        {"Name", [&] { sheet(QStringLiteral("Datos")).put(QStringLiteral("Name"), QStringLiteral("Nómina")); }},
    };
    for (const auto& c : cases) {
        // Saving at the top of each round clears the previous case's change, and the ASSERT stops
        // the loop if Save did not reset the flag.
        app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save"));
        ASSERT_TRUE(saved()) << c.what;
        // Resetting after Save keeps any notification caused by the save itself from being
        // credited to the change.
        repaints = 0;
        c.change();
        EXPECT_FALSE(saved()) << c.what;
        EXPECT_GT(repaints, 0) << c.what;
    }
}

// Every class, every property it lets write: the table of members is the
// class's own, so a member added later is checked without a new line here.
TEST_F(UnsavedChangesTest, EveryWritablePropertyOfEveryClassMarksTheWorkbook) {
    // The workbook's member table is walked whole; the last list names members left out of the
    // walk.
    const auto b = book();
    // Change frequency is only for a shared workbook.
    b.everyWriteMarks<excel::Workbook>("Workbook", [&] { return app.get(QStringLiteral("ActiveWorkbook")); }, {},
                                       {QStringLiteral("AutoUpdateFrequency")});
}

// Each row passes a class's member table as the template argument, a label for messages, and a
// function that reaches a live object of that class. An optional third list supplies explicit
// writes, and the fourth names members to leave out.
TEST_F(UnsavedChangesTest, EveryWritablePropertyOfTheCellsMarksTheWorkbook) {
    const auto b = book();
    // A2 holds a value and the comment from kBook, so its Font, Borders and Comment all exist to
    // be written.
    auto a2 = [&] { return range(QStringLiteral("A2")); };
    // Hidden belongs to whole rows or columns: a cell refuses it.
    b.everyWriteMarks<excel::Range>("Range", a2, {}, {QStringLiteral("Hidden")});
    b.everyWriteMarks<excel::Font>("Font", [&] { return a2().get(QStringLiteral("Font")); });
    b.everyWriteMarks<excel::Interior>("Interior", [&] { return a2().get(QStringLiteral("Interior")); });
    b.everyWriteMarks<excel::Border>("Border", [&] { return a2().call(QStringLiteral("Borders"), 9); });
    b.everyWriteMarks<excel::Borders>("Borders", [&] { return a2().call(QStringLiteral("Borders")); });
    b.everyWriteMarks<excel::Comment>("Comment", [&] { return a2().get(QStringLiteral("Comment")); });
    // C2 carries the validation rule the fixture added, so its Validation object has members that
    // can be read.
    b.everyWriteMarks<excel::Validation>("Validation", [&] { return range(QStringLiteral("C2")).get(QStringLiteral("Validation")); });
    // Item 1 is the condition the fixture added to B2:B3; B2 lies inside that range.
    auto condition = [&] { return range(QStringLiteral("B2")).get(QStringLiteral("FormatConditions")).call(QStringLiteral("Item"), 1); };
    b.everyWriteMarks<excel::FormatCondition>("FormatCondition", condition);
    // A format the condition does not set reads Null, which cannot be written back.
    const testing_support::UnsavedChanges::Writes formats{
        {QStringLiteral("Color"), [](const Variant& f) { f.put(QStringLiteral("Color"), 255); }},
        {QStringLiteral("Bold"), [](const Variant& f) { f.put(QStringLiteral("Bold"), true); }},
        {QStringLiteral("Italic"), [](const Variant& f) { f.put(QStringLiteral("Italic"), true); }},
    };
    // Only the three members in formats are written here, each with the value its lambda puts,
    // rather than with a value read back from the object.
    b.everyWriteMarks<excel::ConditionFormat>("ConditionFormat (Font)", [&] { return condition().get(QStringLiteral("Font")); }, formats);
    // An interior has no font style.
    b.everyWriteMarks<excel::ConditionFormat>("ConditionFormat (Interior)", [&] { return condition().get(QStringLiteral("Interior")); }, formats,
                                              {QStringLiteral("Bold"), QStringLiteral("Italic")});
    // Hyperlink 1 is the link the fixture put on A3, and ListObject 1 is Tabla1 from kBook.
    b.everyWriteMarks<excel::Hyperlink>("Hyperlink", [&] { return datos().call(QStringLiteral("Hyperlinks"), 1); });
    b.everyWriteMarks<excel::ListObject>("ListObject", [&] { return datos().call(QStringLiteral("ListObjects"), 1); });
}

TEST_F(UnsavedChangesTest, EveryWritablePropertyOfTheSheetsAndWindowsMarksTheWorkbook) {
    const auto b = book();
    b.everyWriteMarks<excel::Worksheet>("Worksheet", [&] { return datos(); });
    // Gráfico1 is a chart sheet, so it stands for excel::Chart here, while the chart embedded in
    // Datos is checked as EmbeddedChart with the charts.
    b.everyWriteMarks<excel::Chart>("Chart", [&] { return sheet(QStringLiteral("Gráfico1")); });
    b.everyWriteMarks<excel::Tab>("Tab", [&] { return datos().get(QStringLiteral("Tab")); });
    b.everyWriteMarks<excel::PageSetup>("PageSetup", [&] { return datos().get(QStringLiteral("PageSetup")); });
    // The Sheets collection of the active workbook is reached through the workbook, not the
    // application.
    b.everyWriteMarks<excel::SheetsCollection>("Sheets", [&] { return app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Sheets")); });
    b.everyWriteMarks<excel::Window>("Window", [&] { return app.get(QStringLiteral("ActiveWindow")); });
    b.everyWriteMarks<excel::Pane>("Pane", [&] { return app.get(QStringLiteral("ActiveWindow")).call(QStringLiteral("Panes"), 1); });
}

TEST_F(UnsavedChangesTest, EveryWritablePropertyOfTheWorkbookPartsMarksTheWorkbook) {
    const auto b = book();
    auto workbook = [&] { return app.get(QStringLiteral("ActiveWorkbook")); };
    // Total comes from kBook and Revisor from the fixture, so both exist before their members are
    // written.
    b.everyWriteMarks<excel::Name>("Name", [&] { return workbook().call(QStringLiteral("Names"), QStringLiteral("Total")); });
    b.everyWriteMarks<excel::DocumentPropertyObject>(
        "DocumentProperty", [&] { return workbook().call(QStringLiteral("CustomDocumentProperties"), QStringLiteral("Revisor")); });
    // A built-in property keeps its name and type.
    b.everyWriteMarks<excel::DocumentPropertyObject>(
        "DocumentProperty (built-in)", [&] { return workbook().call(QStringLiteral("BuiltinDocumentProperties"), QStringLiteral("Title")); }, {},
        {QStringLiteral("Name"), QStringLiteral("Type")});
    // A theme colour is reached by index through the workbook's Theme and its colour scheme.
    b.everyWriteMarks<excel::ThemeColor>("ThemeColor", [&] {
        return workbook().get(QStringLiteral("Theme")).get(QStringLiteral("ThemeColorScheme")).call(QStringLiteral("Colors"), 5);
    });
    // The built-in table styles cannot be changed.
    b.everyWriteMarks<excel::TableStyleInterior>("TableStyleInterior", [&] {
        // TableStyleMedium2 is looked up by name among the workbook's table styles, and its first
        // element's Interior is the object written.
        return workbook().call(QStringLiteral("TableStyles"), QStringLiteral("TableStyleMedium2"))
            .call(QStringLiteral("TableStyleElements"), 1).get(QStringLiteral("Interior"));
    }, {}, {QStringLiteral("Color")});
}

TEST_F(UnsavedChangesTest, EveryWritablePropertyOfTheDrawingObjectsMarksTheWorkbook) {
    const auto b = book();
    auto box = [&] { return shape(QStringLiteral("Caja")); };
    auto arrow = [&] { return shape(QStringLiteral("Flecha")); };
    // Caja is a plain shape and Flecha a connector. Line and connector formats are taken from the
    // arrow, and the 3-D and text formats from the box.
    b.everyWriteMarks<excel::Shape>("Shape", box);
    b.everyWriteMarks<excel::ShapeRange>("ShapeRange", [&] { return datos().call(QStringLiteral("Shapes")).call(QStringLiteral("Range"), QStringLiteral("Caja")); });
    b.everyWriteMarks<excel::DrawingSelection>("DrawingObjects", [&] {
        // Because the box is selected inside the getter, Selection is the box each time the helper
        // calls it, whatever an earlier write did to the selection.
        box().call(QStringLiteral("Select"));
        return app.get(QStringLiteral("Selection"));
    });
    b.everyWriteMarks<excel::drawing::ThreeDFormat>("ThreeDFormat", [&] { return box().get(QStringLiteral("ThreeD")); });
    b.everyWriteMarks<excel::drawing::LineFormat>("LineFormat", [&] { return arrow().get(QStringLiteral("Line")); });
    b.everyWriteMarks<excel::drawing::ConnectorFormat>("ConnectorFormat", [&] { return arrow().get(QStringLiteral("ConnectorFormat")); });
    b.everyWriteMarks<excel::drawing::TextRange2>("TextRange2", [&] {
        return box().get(QStringLiteral("TextFrame2")).get(QStringLiteral("TextRange"));
    });
}

TEST_F(UnsavedChangesTest, EveryWritablePropertyOfTheChartsMarksTheWorkbook) {
    const auto b = book();
    // ChartObjects item 1 is Tarta, the only chart object the fixture put on Datos.
    b.everyWriteMarks<excel::ChartObject>("ChartObject", [&] { return datos().call(QStringLiteral("ChartObjects"), 1); });
    b.everyWriteMarks<excel::EmbeddedChart>("Chart (embedded)", [&] { return chart(); });
    auto series = [&] { return chart().call(QStringLiteral("SeriesCollection"), 1); };
    b.everyWriteMarks<excel::Series>("Series", series);
    b.everyWriteMarks<excel::Point>("Point", [&] { return series().call(QStringLiteral("Points"), 1); });
    // Each part of a chart has only some of the members of its class.
    const QStringList title{QStringLiteral("Text"), QStringLiteral("Caption")};
    const QStringList legend{QStringLiteral("Position")};
    const QStringList axis{QStringLiteral("ReversePlotOrder")};
    const QStringList labels{QStringLiteral("NumberFormat"), QStringLiteral("NumberFormatLinked")};
    auto allBut = [&](const QStringList& own) {
        QStringList out;
        // The comparison is by address, so own must be one of these four lists itself; a copy with
        // equal contents would not be skipped.
        for (const QStringList* l : {&title, &legend, &axis, &labels})
            if (l != &own) out += *l;
        return out;
    };
    b.everyWriteMarks<excel::ChartPart>("ChartTitle", [&] { return chart().get(QStringLiteral("ChartTitle")); }, {}, allBut(title));
    b.everyWriteMarks<excel::ChartPart>("Legend", [&] { return chart().get(QStringLiteral("Legend")); }, {}, allBut(legend));
    auto valueAxis = [&] { return chart().call(QStringLiteral("Axes"), 2); };
    b.everyWriteMarks<excel::ChartPart>("Axis", valueAxis, {}, allBut(axis));
    // TickLabels is reached through the same axis the Axis row writes, so its row leaves out that
    // axis's ReversePlotOrder along with the title and legend members.
    b.everyWriteMarks<excel::ChartPart>("TickLabels", [&] { return valueAxis().get(QStringLiteral("TickLabels")); }, {}, allBut(labels));
}

// The classes without a row above let nothing kept be written (collections,
// read-only parts, objects whose writes are settings): a writable member
// added to one of them needs a row. The application's own objects keep
// nothing of a workbook.
TEST_F(UnsavedChangesTest, ClassesWithoutARowKeepNothing) {
    // Any member in keptProperties fails the class. The streamed message is evaluated only when
    // the expectation fails, so kept.front() is reached only when kept is not empty.
    auto keepsNothing = [](const char* label, const auto& table) {
        const auto kept = table.keptProperties();
        EXPECT_TRUE(kept.empty()) << label << " lets " << kept.front().toStdString() << " be written: give it a row";
    };
    keepsNothing("AutoRecover", excel::AutoRecover::members());
    keepsNothing("Workbooks", excel::Workbooks::members());
    keepsNothing("Windows", excel::Windows::members());
    keepsNothing("Style", excel::Style::members());
    keepsNothing("Characters", excel::Characters::members());
    keepsNothing("Names", excel::Names::members());
    keepsNothing("Comments", excel::Comments::members());
    keepsNothing("DocumentProperties", excel::DocumentProperties::members());
    keepsNothing("FormatConditions", excel::FormatConditions::members());
    keepsNothing("Hyperlinks", excel::Hyperlinks::members());
    keepsNothing("ListObjects", excel::ListObjects::members());
    keepsNothing("Sort", excel::SortObject::members());
    keepsNothing("SortFields", excel::SortFields::members());
    keepsNothing("Shapes", excel::Shapes::members());
    keepsNothing("TextFrame2", excel::drawing::TextFrame2::members());
    keepsNothing("ChartObjects", excel::ChartObjects::members());
    keepsNothing("SeriesCollection", excel::SeriesCollection::members());
    keepsNothing("Points", excel::Points::members());
    keepsNothing("Theme", excel::Theme::members());
    keepsNothing("ThemeColorScheme", excel::ThemeColorScheme::members());
    keepsNothing("TableStyles", excel::TableStyles::members());
    keepsNothing("TableStyle", excel::TableStyle::members());
    keepsNothing("TableStyleElements", excel::TableStyleElements::members());
    keepsNothing("TableStyleElement", excel::TableStyleElement::members());
}

// Methods declared as changes, a few of each family: each call leaves the
// workbook unsaved, and the method is listed as a change in its class's table.
TEST_F(UnsavedChangesTest, ChangeMethodsLeaveTheWorkbookUnsaved) {
    // Looks name up among the methods the class's table declares as changes, ignoring letter case.
    // Each answer is fixed when cases is built, before any call runs.
    auto changes = [](const auto& table, const char* name) {
        for (const QString& m : table.changeMethods())
            if (m.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    auto workbook = [&] { return app.get(QStringLiteral("ActiveWorkbook")); };
    auto series = [&] { return chart().call(QStringLiteral("SeriesCollection"), 1); };
    // Several cases use what earlier ones leave behind. Name.Delete follows Names.Add, and
    // Shape.Delete runs after every other case on Caja. Series.Delete and ChartTitle.Delete act on
    // the chart that SetSourceData filled last.
    const struct {
        const char* what;
        bool declared;
        std::function<void()> call;
    } cases[] = {
        // cells
        {"Range.ClearContents", changes(excel::Range::members(), "ClearContents"), [&] { range(QStringLiteral("A2")).call(QStringLiteral("ClearContents")); }},
        {"Range.Sort", changes(excel::Range::members(), "Sort"),
         [&] { range(QStringLiteral("A1:B3")).call(QStringLiteral("Sort"), range(QStringLiteral("B1")), 2, Variant(), Variant(), Variant(), Variant(), Variant(), 1); }},
        {"Range.FillDown", changes(excel::Range::members(), "FillDown"), [&] { range(QStringLiteral("B2:B3")).call(QStringLiteral("FillDown")); }},
        {"Range.AddComment", changes(excel::Range::members(), "AddComment"), [&] { range(QStringLiteral("B3")).call(QStringLiteral("AddComment"), QStringLiteral("Nota")); }},
        {"Comment.Delete", changes(excel::Comment::members(), "Delete"), [&] { range(QStringLiteral("A2")).get(QStringLiteral("Comment")).call(QStringLiteral("Delete")); }},
        {"Validation.Delete", changes(excel::Validation::members(), "Delete"), [&] { range(QStringLiteral("C2")).get(QStringLiteral("Validation")).call(QStringLiteral("Delete")); }},
        {"FormatConditions.Delete", changes(excel::FormatConditions::members(), "Delete"),
         [&] { range(QStringLiteral("B2:B3")).get(QStringLiteral("FormatConditions")).call(QStringLiteral("Delete")); }},
        {"Hyperlink.Delete", changes(excel::Hyperlink::members(), "Delete"), [&] { datos().call(QStringLiteral("Hyperlinks"), 1).call(QStringLiteral("Delete")); }},
        // sheets and windows
        {"Worksheet.Protect", changes(excel::Worksheet::members(), "Protect"), [&] { datos().call(QStringLiteral("Protect")); }},
        {"Worksheet.ResetAllPageBreaks", changes(excel::Worksheet::members(), "ResetAllPageBreaks"), [&] { datos().call(QStringLiteral("ResetAllPageBreaks")); }},
        {"Sheets.Add", changes(excel::SheetsCollection::members(), "Add"), [&] { workbook().call(QStringLiteral("Sheets")).call(QStringLiteral("Add")); }},
        {"Chart.Delete (sheet)", changes(excel::Chart::members(), "Delete"), [&] { sheet(QStringLiteral("Gráfico1")).call(QStringLiteral("Delete")); }},
        {"Window.SmallScroll", changes(excel::Window::members(), "SmallScroll"), [&] { app.get(QStringLiteral("ActiveWindow")).call(QStringLiteral("SmallScroll"), 3); }},
        // parts of the workbook
        {"Names.Add", changes(excel::Names::members(), "Add"), [&] { workbook().call(QStringLiteral("Names")).call(QStringLiteral("Add"), QStringLiteral("Otro"), QStringLiteral("=Datos!$A$1")); }},
        {"Name.Delete", changes(excel::Name::members(), "Delete"), [&] { workbook().call(QStringLiteral("Names"), QStringLiteral("Total")).call(QStringLiteral("Delete")); }},
        {"DocumentProperty.Delete", changes(excel::DocumentPropertyObject::members(), "Delete"),
         [&] { workbook().call(QStringLiteral("CustomDocumentProperties"), QStringLiteral("Revisor")).call(QStringLiteral("Delete")); }},
        {"Workbook.RemoveDocumentInformation", changes(excel::Workbook::members(), "RemoveDocumentInformation"),
         [&] { workbook().call(QStringLiteral("RemoveDocumentInformation"), 99); }},
        // drawing objects
        {"Shapes.AddShape", changes(excel::Shapes::members(), "AddShape"), [&] { datos().call(QStringLiteral("Shapes")).call(QStringLiteral("AddShape"), 1, 0, 0, 10, 10); }},
        {"Shape.ZOrder", changes(excel::Shape::members(), "ZOrder"), [&] { shape(QStringLiteral("Caja")).call(QStringLiteral("ZOrder"), 1); }},
        {"Shape.ScaleHeight", changes(excel::Shape::members(), "ScaleHeight"), [&] { shape(QStringLiteral("Caja")).call(QStringLiteral("ScaleHeight"), 2); }},
        {"ConnectorFormat.BeginConnect", changes(excel::drawing::ConnectorFormat::members(), "BeginConnect"),
         [&] { shape(QStringLiteral("Flecha")).get(QStringLiteral("ConnectorFormat")).call(QStringLiteral("BeginConnect"), shape(QStringLiteral("Caja")), 1); }},
        {"Shape.Delete", changes(excel::Shape::members(), "Delete"), [&] { shape(QStringLiteral("Caja")).call(QStringLiteral("Delete")); }},
        // charts
        {"Chart.SetSourceData", changes(excel::EmbeddedChart::members(), "SetSourceData"), [&] { chart().call(QStringLiteral("SetSourceData"), range(QStringLiteral("A1:B2"))); }},
        {"SeriesCollection.NewSeries", changes(excel::SeriesCollection::members(), "NewSeries"), [&] { chart().call(QStringLiteral("SeriesCollection")).call(QStringLiteral("NewSeries")); }},
        {"Series.Delete", changes(excel::Series::members(), "Delete"), [&] { series().call(QStringLiteral("Delete")); }},
        {"ChartTitle.Delete", changes(excel::ChartPart::members(), "Delete"), [&] { chart().get(QStringLiteral("ChartTitle")).call(QStringLiteral("Delete")); }},
    };
    for (const auto& c : cases) {
        // Each round starts saved, so a flag left False by one call cannot count for the next.
        workbook().call(QStringLiteral("Save"));
        ASSERT_TRUE(saved()) << c.what;
        // A method missing from its table is reported but still called, so the declaration and the
        // effect are checked apart from each other.
        EXPECT_TRUE(c.declared) << c.what << " is not declared as a change";
        // A call that raises is reported, and its Saved check is skipped with continue. A raising
        // call is expected to leave the workbook saved, as the next test shows.
        try {
            c.call();
        } catch (const vb::Error& e) {
            ADD_FAILURE() << c.what << " raised: " << e.what();
            continue;
        }
        EXPECT_FALSE(saved()) << c.what;
    }
}

// A change method that raises changed nothing: the workbook stays saved
// (Shapes.AddShape and Names.Add are changes when they succeed, above).
TEST_F(UnsavedChangesTest, AChangeMethodThatRaisesLeavesTheWorkbookSaved) {
    // The workbook starts this test saved, so only the two failing calls could clear the flag.
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save"));
    ASSERT_TRUE(saved());
    // errorNumberOf yields the error number the call raises; non-zero means AddShape refused this
    // first argument.
    EXPECT_NE(vb::errorNumberOf([&] { datos().call(QStringLiteral("Shapes")).call(QStringLiteral("AddShape"), 9999, 0, 0, 10, 10); }), 0);
    // Names.Add raises here for the name A1 with the same reference that succeeds for Otro in the
    // test above.
    EXPECT_NE(vb::errorNumberOf([&] { app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Names")).call(QStringLiteral("Add"), QStringLiteral("A1"), QStringLiteral("=Datos!$A$1")); }), 0);
    // Neither refused call may leave a trace, so Saved still reads True after both.
    EXPECT_TRUE(saved());
}

// Each read touches something a change test writes: values, merge, row height, comment text and
// tab colour. Reading them must neither clear Saved nor send a notification.
TEST_F(UnsavedChangesTest, ReadingChangesNothing) {
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save"));
    repaints = 0;
    range(QStringLiteral("A1:B3")).get(QStringLiteral("Value"));
    range(QStringLiteral("D1")).get(QStringLiteral("MergeCells"));
    range(QStringLiteral("A2")).get(QStringLiteral("RowHeight"));
    // Text called without an argument reads the comment, while the Comment.Text case above passes
    // new text and changes it.
    range(QStringLiteral("A2")).get(QStringLiteral("Comment")).call(QStringLiteral("Text"));
    sheet(QStringLiteral("Datos")).get(QStringLiteral("Tab")).get(QStringLiteral("Color"));
    EXPECT_TRUE(saved());
    EXPECT_EQ(repaints, 0);
}

}  // namespace
