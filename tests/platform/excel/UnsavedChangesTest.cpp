// Every change to what a workbook holds leaves it unsaved (Saved reads
// False) and repaints the window on screen; reading does neither.
#include "ExcelFixture.h"
#include "platform/excel/Workbook.h"
#include "support/UnsavedChanges.h"

#include <functional>

using namespace excel_test;
using vb::Variant;

namespace {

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
active Datos
)";

class UnsavedChangesTest : public ExcelTest {
protected:
    UnsavedChangesTest() {
        app = openBook(QStringLiteral("C:\\Trabajo\\Cambios.xlsx"), QString::fromUtf8(kBook));
        listener = office().addChangeListener([this](excel::Application&) { ++repaints; });
    }
    ~UnsavedChangesTest() override { office().removeChangeListener(listener); }
    Variant range(const QString& a) { return app.call(QStringLiteral("Range"), a); }
    Variant sheet(const QString& name) { return app.get(QStringLiteral("Sheets"), name); }
    bool saved() { return vb::toBool(app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Saved"))); }
    testing_support::UnsavedChanges book() {
        return {[this] { app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save")); }, [this] { return saved(); }};
    }

    Variant app;
    int repaints = 0;
    int listener = 0;
};

TEST_F(UnsavedChangesTest, EveryChangeLeavesTheWorkbookUnsavedAndRepaints) {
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
        app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save"));
        ASSERT_TRUE(saved()) << c.what;
        repaints = 0;
        c.change();
        EXPECT_FALSE(saved()) << c.what;
        EXPECT_GT(repaints, 0) << c.what;
    }
}

// Every class, every property it lets write: the table of members is the
// class's own, so a member added later is checked without a new line here.
TEST_F(UnsavedChangesTest, EveryWritablePropertyOfEveryClassMarksTheWorkbook) {
    const auto b = book();
    // Change frequency is only for a shared workbook.
    b.everyWriteMarks<excel::Workbook>("Workbook", [&] { return app.get(QStringLiteral("ActiveWorkbook")); }, {},
                                       {QStringLiteral("AutoUpdateFrequency")});
}

TEST_F(UnsavedChangesTest, ReadingChangesNothing) {
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Save"));
    repaints = 0;
    range(QStringLiteral("A1:B3")).get(QStringLiteral("Value"));
    range(QStringLiteral("D1")).get(QStringLiteral("MergeCells"));
    range(QStringLiteral("A2")).get(QStringLiteral("RowHeight"));
    range(QStringLiteral("A2")).get(QStringLiteral("Comment")).call(QStringLiteral("Text"));
    sheet(QStringLiteral("Datos")).get(QStringLiteral("Tab")).get(QStringLiteral("Color"));
    EXPECT_TRUE(saved());
    EXPECT_EQ(repaints, 0);
}

}  // namespace
