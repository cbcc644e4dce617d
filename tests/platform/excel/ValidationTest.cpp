// Data validation (Range.Validation) and the circles of invalid data
// (Worksheet.CircleInvalid, ClearCircles).
#include "ExcelFixture.h"
#include "platform/excel/DrawingView.h"
#include "platform/excel/ExcelView.h"
#include "platform/excel/Workbook.h"
#include "platform/desktop/Desktop.h"

#include <QTableWidget>
#include <functional>
#include <vector>

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// Each test opens a fresh book. Datos holds 5, 12 and 7.5 in A1:A3, the texts Sí and abcde in
// A4:A5, and in J9:J10 the items that list rules refer to.
class ValidationTest : public ExcelTest {
protected:
    void SetUp() override {
        app = openBook(QStringLiteral("C:\\v.xlsx"), QStringLiteral(R"(
sheet Datos
A1 = 5
A2 = 12
A3 = 7.5
A4 = Sí
A5 = abcde
J9 = ALCANZADO
J10 = "NO ALCANZADO"
)"));
    }
    Variant range(const QString& a) const { return app.call("Range", a); }
    // Returns the Validation of any address, whether or not its cells have a rule; members of it
    // raise when the cells share no rule.
    Variant validation(const QString& a) const { return range(a).get("Validation"); }
    // Yields the error number the call raises, and 0 when it raises none.
    int errorOf(const std::function<void()>& fn) const { return vb::errorNumberOf(fn); }
    Variant app;
};

TEST_F(ValidationTest, ARuleIsAddedReadAndRefusedWhereTheCellsDoNotShareOne) {
    // A cell without a rule refuses every member of its validation.
    EXPECT_EQ(errorOf([&] { validation("A6").get("Type"); }), 1004);
    // Only four arguments are given, so the AlertStyle of 1 and IgnoreBlank of true read below
    // come from the defaults.
    validation("A6:A18").call("Add", 6, 1, 3, 5);
    for (const char* a : {"A6", "A12", "A18", "A6:A18", "A7:A10"}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(vb::toLong(validation(a).get("Type")), 6);
        EXPECT_EQ(vb::toLong(validation(a).get("Operator")), 3);
        EXPECT_EQ(validation(a).get("Formula1").string(), QStringLiteral("5"));
        // Formula1 reads as the text 5 yet compares equal to the number 5.
        EXPECT_TRUE(vb::equals(validation(a).get("Formula1"), 5));
        EXPECT_EQ(vb::toLong(validation(a).get("AlertStyle")), 1);
        EXPECT_TRUE(vb::isTrue(validation(a).get("IgnoreBlank")));
    }
    // A range reaching cells without the rule, or cells with another rule.
    EXPECT_EQ(errorOf([&] { validation("A5:A18").get("Type"); }), 1004);
    EXPECT_EQ(errorOf([&] { validation("A19").get("Formula1"); }), 1004);
    // A19:A20 get a different rule, so A6:A20 spans two rules and raises too.
    validation("A19:A20").call("Add", 1, 1, 1, 1, 10);
    EXPECT_EQ(errorOf([&] { validation("A6:A20").get("Type"); }), 1004);
    // The same rule given to two parts reads as one.
    validation("A21:A22").call("Add", 6, 1, 3, 5);
    validation("A21").call("Delete");
    validation("A21").call("Add", 6, 1, 3, 5);
    EXPECT_EQ(vb::toLong(validation("A21:A22").get("Type")), 6);
}

TEST_F(ValidationTest, AddNeedsACleanRangeAndWhatTheTypeAsksForModifyAndDeleteChangeIt) {
    // Named arguments through arg: only Type and Formula1 are given for the list rule on B1:B5.
    validation("B1:B5").call("Add", arg("Type", 3), arg("Formula1", "ALCANZADO,NO ALCANZADO"));
    // Adding over a rule is refused until the rule is deleted.
    EXPECT_EQ(errorOf([&] { validation("B3:B8").call("Add", 1, 1, 1, 1, 9); }), 1004);
    // Delete clears the rule from B3:B5 and leaves it on B1:B2; B6:B8 had none, and that does not
    // stop the Delete.
    validation("B3:B8").call("Delete");
    EXPECT_EQ(vb::toLong(validation("B1:B2").get("Type")), 3);
    EXPECT_EQ(errorOf([&] { validation("B3").get("Type"); }), 1004);
    // Delete on cells without a rule does nothing.
    EXPECT_EQ(errorOf([&] { validation("Z1").call("Delete"); }), 0);

    struct Case {
        const char* what;
        std::function<void()> add;
    };
    const Case refused[] = {
        {"no type", [&] { validation("C1").call("Add", arg("Formula1", "5")); }},
        {"a type out of range", [&] { validation("C1").call("Add", 9, 1, 1, "5"); }},
        {"an operator out of range", [&] { validation("C1").call("Add", 1, 1, 9, "5"); }},
        {"a whole number without a value", [&] { validation("C1").call("Add", arg("Type", 1), arg("Operator", 5)); }},
        {"between without a maximum", [&] { validation("C1").call("Add", 1, 1, 1, "5"); }},
        {"a list without its items", [&] { validation("C1").call("Add", arg("Type", 3)); }},
        {"a formula that does not parse", [&] { validation("C1").call("Add", arg("Type", 7), arg("Formula1", "=SUMA(")); }},
    };
    // Each refused Add is followed by a read on C1 that must still raise. A refused Add therefore
    // leaves no partial rule, and C1 stays clean for the next case.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.add), 1004);
        EXPECT_EQ(errorOf([&] { validation("C1").get("Type"); }), 1004);  // nothing was added
    }
    // Formulas are kept in the application's own form.
    validation("C1").call("Add", arg("Type", 3), arg("Formula1", "=$j$9:$j$10"));
    EXPECT_EQ(validation("C1").get("Formula1").string(), QStringLiteral("=$J$9:$J$10"));
    validation("C2").call("Add", arg("Type", 7), arg("Formula1", "=suma(a1:a2)>10"));
    EXPECT_EQ(validation("C2").get("Formula1").string(), QStringLiteral("=SUMA(A1:A2)>10"));

    // Modify keeps what it is not given; the messages are written directly.
    validation("B1:B2").call("Modify", arg("Type", 1), arg("Operator", 7), arg("Formula1", 3));
    EXPECT_EQ(vb::toLong(validation("B1").get("Type")), 1);
    EXPECT_EQ(vb::toLong(validation("B2").get("Operator")), 7);
    EXPECT_EQ(validation("B2").get("Formula1").string(), QStringLiteral("3"));
    validation("B1:B2").put("ErrorMessage", "Solo números desde 3.");
    validation("B1:B2").put("IgnoreBlank", false);
    EXPECT_EQ(validation("B2").get("ErrorMessage").string(), QStringLiteral("Solo números desde 3."));
    EXPECT_FALSE(vb::isTrue(validation("B1").get("IgnoreBlank")));
    // B3 lost its rule, so B1:B3 shares none and Modify raises.
    EXPECT_EQ(errorOf([&] { validation("B1:B3").call("Modify", arg("Type", 2)); }), 1004);
    EXPECT_EQ(errorOf([&] { validation("B1").put("Formula1", "4"); }), 438);  // read-only: Modify changes it
}

TEST_F(ValidationTest, AProtectedSheetKeepsItsRules) {
    validation("A1").call("Add", 1, 1, 1, 1, 10);
    // The active sheet is Datos, where A1's rule was just added.
    app.get("ActiveSheet").call("Protect");
    EXPECT_EQ(errorOf([&] { validation("A2").call("Add", 1, 1, 1, 1, 10); }), 1004);
    EXPECT_EQ(errorOf([&] { validation("A1").call("Delete"); }), 1004);
    // Neither the refused Add nor the refused Delete changed anything, so A1 still reads its rule.
    EXPECT_EQ(vb::toLong(validation("A1").get("Type")), 1);
}

TEST_F(ValidationTest, ValueTellsWhetherTheCellsKeepTheirRule) {
    struct Case {
        const char* what;
        const char* cell;
        std::function<void(const Variant&)> add;
        bool valid;
    };
    // The arguments are copied: an initializer list's values end with the
    // expression that made it.
    auto add = [](std::initializer_list<Variant> given) {
        return [args = std::vector<Variant>(given)](const Variant& v) {
            vb::Args a;
            for (const Variant& x : args) a.add(x);
            vb::invoke(v, QStringLiteral("Add"), vb::CallKind::Method, a);
        };
    };
    // Value is judged on each cell's contents. On A2 the formula =A2>A1 compares 12 with 5 and
    // holds. The number 12 on A2 is measured as the two-character text 12. abcde on A5 is missing
    // from the items no and sí.
    const Case cases[] = {
        {"a whole number between bounds", "A1", add({1, 1, 1, 1, 10}), true},
        {"a whole number above them", "A2", add({1, 1, 1, 1, 10}), false},
        {"a fraction is no whole number", "A3", add({1, 1, 1, 1, 10}), false},
        {"a decimal below a bound", "A3", add({2, 1, 6, 8}), true},
        {"a decimal not below it", "A2", add({2, 1, 6, 8}), false},
        {"a text is no number", "A4", add({2, 1, 5, 0}), false},
        {"a list, whatever the letters' case", "A4", add({3, 1, 1, "no,SÍ"}), true},
        {"a value missing from the list", "A5", add({3, 1, 1, "no,sí"}), false},
        {"a list taken from cells", "J10", add({3, 1, 1, "=$J$9:$J$10"}), true},
        {"a number in a list", "A1", add({3, 1, 1, "4,5,6"}), true},
        {"a text of five characters", "A5", add({6, 1, 3, 5}), true},
        {"a number's text is measured", "A2", add({6, 1, 3, 5}), false},
        {"a custom formula moved to the cell", "A2", add({7, 1, 1, "=A2>A1"}), true},
        {"a custom formula that is false", "A1", add({7, 1, 1, "=A1>A2"}), false},
        {"a blank cell is ignored", "A9", add({1, 1, 5, 0}), true},
        {"any value", "A5", add({0}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deleting first lets a cell carry several cases in turn (A2, A3, A4 and A5 each appear
        // more than once), since Add over an existing rule raises.
        validation(QString::fromLatin1(c.cell)).call("Delete");
        c.add(validation(QString::fromLatin1(c.cell)));
        EXPECT_EQ(vb::isTrue(validation(QString::fromLatin1(c.cell)).get("Value")), c.valid);
    }
    // A blank cell counts as invalid once blanks are no longer ignored.
    validation("A9").put("IgnoreBlank", false);
    EXPECT_FALSE(vb::isTrue(validation("A9").get("Value")));
    // A range is valid when all its cells are.
    validation("A1:A3").call("Delete");
    // With bounds 0 and 20, the values 5, 12 and 7.5 all pass, so the whole range reads valid.
    validation("A1:A3").call("Add", 2, 1, 1, 0, 20);
    EXPECT_TRUE(vb::isTrue(validation("A1:A3").get("Value")));
    // Turning A2 into 25 makes one cell fail, and with it the whole range.
    range("A2").put("Value", 25);
    EXPECT_FALSE(vb::isTrue(validation("A1:A3").get("Value")));
}

// Every circle drawn, as "type top left width height".
QStringList circles(const Variant& sheet) {
    QStringList out;
    for (const Variant& s : automation::items(sheet.get("Shapes")))
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(vb::toText(s.get("AutoShapeType")), vb::toText(s.get("Top")), vb::toText(s.get("Left")), vb::toText(s.get("Width")),
                        vb::toText(s.get("Height")));
    return out;
}

TEST_F(ValidationTest, CircleInvalidDrawsAnOvalAroundEachInvalidCellInReadingOrder) {
    Variant sheet = app.get("ActiveSheet");
    // Every cell in C3:C20 gets 5, and four of them are then raised to 12 out of row order.
    for (int r = 3; r <= 20; ++r) range(QStringLiteral("C%1").arg(r)).put("Value", 5);
    for (const char* c : {"C19", "C7", "C14", "C8"}) range(QString::fromLatin1(c)).put("Value", 12);
    validation("C3:C20").call("Add", 1, 1, 1, 0, 10);
    // The ovals come out by row: C7, C8, C14, C19. With 15-point rows C7 spans 90 to 105, so its
    // oval's top is 90 − 6.75 = 83.25 and its height 15 + 13.5 = 28.5. Its left is 120 − 6.75 =
    // 113.25 and its width 60 + 13.5 = 73.5.
    sheet.call("CircleInvalid");
    // Rows of 15 points: each oval reaches 6.75 points beyond its cell on
    // every side (C is 60 points wide and starts at 120).
    EXPECT_EQ(circles(sheet), (QStringList{"9 83.25 113.25 73.5 28.5", "9 98.25 113.25 73.5 28.5", "9 188.25 113.25 73.5 28.5",
                                           "9 263.25 113.25 73.5 28.5"}));
    for (const Variant& s : automation::items(sheet.get("Shapes"))) EXPECT_TRUE(s.get("Name").string().startsWith(QStringLiteral("Oval ")));
    // Circling again draws the circles anew; a corrected value loses its circle.
    range("C14").put("Value", 10);
    sheet.call("CircleInvalid");
    // C14 now holds 10, inside the bounds. Circling again replaces the four old ovals with three
    // rather than adding to them.
    EXPECT_EQ(circles(sheet).size(), 3);
    // Rows change where the circles go; hidden rows and the first row's edge.
    range("A1").put("RowHeight", 30);
    range("C8").get("EntireRow").put("Hidden", true);
    validation("C1").call("Add", 1, 1, 1, 0, 10);
    range("C1").put("Value", 99);
    sheet.call("CircleInvalid");
    // Row 1 is now 30 high, so C1's oval would start at −6.75; it is held at 0, and its height of
    // 30 + 13.5 = 43.5 drops to 36.75. C7 starts at 30 + 5×15 = 105, giving 98.25. Hidden C8 gets
    // no oval, and C19 starts at 30 + 16×15 = 270, giving an unchanged 263.25.
    EXPECT_EQ(circles(sheet), (QStringList{"9 0 113.25 73.5 36.75", "9 98.25 113.25 73.5 28.5", "9 263.25 113.25 73.5 28.5"}));
    // ClearCircles removes only the circles.
    sheet.get("Shapes").call("AddShape", 1, 10, 10, 20, 20);
    sheet.call("ClearCircles");
    // The user's shape survives ClearCircles and is listed as type 1 at 10, 10 with size 20 by 20.
    EXPECT_EQ(circles(sheet), QStringList{"1 10 10 20 20"});
}

TEST_F(ValidationTest, RulesAndCirclesAreSavedAndReopened) {
    Variant sheet = app.get("ActiveSheet");
    validation("A1:A3").call("Add", arg("Type", 1), arg("AlertStyle", 2), arg("Operator", 1), arg("Formula1", 0), arg("Formula2", 10));
    validation("A1:A3").put("InputTitle", "Calificación");
    validation("A1:A3").put("ErrorMessage", "De 0 a 10");
    validation("A1:A3").put("InCellDropdown", false);
    // G3:G18 is blank, and blanks are ignored by default, so only the two failing A cells are
    // circled.
    validation("G3:G18").call("Add", arg("Type", 3), arg("Formula1", "=$J$9:$J$10"));
    sheet.call("CircleInvalid");
    const QStringList drawn = circles(sheet);
    ASSERT_EQ(drawn.size(), 2);  // A2 holds 12, A3 7.5
    Variant book = app.get("ActiveWorkbook");
    book.call("SaveAs", QStringLiteral("C:\\w.xlsx"), 51);
    // Closing and opening again forces the rules and circles to be read back from the saved file.
    book.call("Close");
    app.get("Workbooks").call("Open", QStringLiteral("C:\\w.xlsx"));
    sheet = app.get("ActiveSheet");
    EXPECT_EQ(vb::toLong(validation("A2").get("Type")), 1);
    EXPECT_EQ(vb::toLong(validation("A1:A3").get("AlertStyle")), 2);
    EXPECT_EQ(validation("A3").get("Formula2").string(), QStringLiteral("10"));
    EXPECT_EQ(validation("A3").get("InputTitle").string(), QStringLiteral("Calificación"));
    EXPECT_EQ(validation("A3").get("ErrorMessage").string(), QStringLiteral("De 0 a 10"));
    EXPECT_FALSE(vb::isTrue(validation("A3").get("InCellDropdown")));
    EXPECT_EQ(validation("G3:G18").get("Formula1").string(), QStringLiteral("=$J$9:$J$10"));
    // A4 lies outside A1:A3, so it stays without a rule after reopening.
    EXPECT_EQ(errorOf([&] { validation("A4").get("Type"); }), 1004);
    // The circles come back with the same type and geometry as before the save.
    EXPECT_EQ(circles(sheet), drawn);
    sheet.call("ClearCircles");
    EXPECT_TRUE(circles(sheet).isEmpty());
}

TEST_F(ValidationTest, StartingWorkbooksDescribeTheirRulesAsText) {
    // Each validation line in the workbook text sets a rule. The error key becomes ErrorMessage,
    // blank becomes IgnoreBlank and dropdown becomes InCellDropdown.
    Variant other = openBook(QStringLiteral("C:\\t.xlsx"), QStringLiteral(R"(
sheet Hoja1
validation C3:C20 type=1 operator=1 formula1=0 formula2=10 error="De 0 a 10" blank=false
validation G3:G18 type=3 formula1="ALCANZADO,NO ALCANZADO" dropdown=false
)"));
    Variant c = other.call("Range", "C3:C20").get("Validation");
    EXPECT_EQ(vb::toLong(c.get("Operator")), 1);
    EXPECT_EQ(c.get("ErrorMessage").string(), QStringLiteral("De 0 a 10"));
    EXPECT_FALSE(vb::isTrue(c.get("IgnoreBlank")));
    // G10 lies inside G3:G18, so it carries that range's list rule.
    EXPECT_EQ(other.call("Range", "G10").get("Validation").get("Formula1").string(), QStringLiteral("ALCANZADO,NO ALCANZADO"));
    const char* faulty[] = {
        "sheet H\nvalidation C3 type=1 operator=1 formula1=0\n",   // between without a maximum
        "sheet H\nvalidation C3 type=3 colour=1 formula1=a,b\n",  // an unknown key
        "sheet H\nvalidation Hoja1!C3 type=0\n",                  // not a range of the sheet
        "validation C3 type=0\n",                                 // outside a worksheet
    };
    for (const char* text : faulty) {
        SCOPED_TRACE(text);
        // Each faulty text must make buildWorkbookFromText throw std::runtime_error rather than
        // build a partial workbook.
        EXPECT_THROW(excel::buildWorkbookFromText(QString::fromUtf8(text)), std::runtime_error);
    }
}

TEST_F(ValidationTest, TheWindowTellsTheRuleAndDrawsCirclesAsRedRings) {
    excel::ExcelScreen screen(office());
    validation("A1:A3").call("Add", 1, 1, 1, 0, 10);
    // A2 with 12 and A3 with 7.5 fall outside the rule on A1:A3 and are circled.
    app.get("ActiveSheet").call("CircleInvalid");
    app.get("ActiveSheet").get("Shapes").call("AddShape", 9, 300, 10, 40, 40);  // an oval of the user's
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    // Makes the application visible, draws it, then gives the window a fixed size of 1000 by 700
    // before the view is read.
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1000, 700, 0);
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    // item takes a zero-based row and column, so item(1, 0) is A2 and item(0, 0) is A1; both show
    // the rule's description.
    EXPECT_EQ(view->grid()->item(1, 0)->toolTip(), QStringLiteral("Número entero entre 0 y 10"));
    EXPECT_EQ(view->grid()->item(0, 0)->toolTip(), QStringLiteral("Número entero entre 0 y 10"));
    // A4, at item(3, 0), has no rule, so it has either no item or an empty tooltip.
    EXPECT_TRUE(view->grid()->item(3, 0) == nullptr || view->grid()->item(3, 0)->toolTip().isEmpty());
    const auto& items = view->drawing()->scene().items;
    ASSERT_EQ(items.size(), 3u);  // A2 (12) and A3 (7.5) are circled
    // The two circles come first and the user's oval last; only the circles are marked as
    // invalid-data rings.
    EXPECT_TRUE(items[0].invalidDataCircle);
    EXPECT_TRUE(items[1].invalidDataCircle);
    EXPECT_FALSE(items[2].invalidDataCircle);
    // The ring is red and the cell inside it stays readable.
    const QImage image = view->grab().toImage();
    const excel::DrawingOverlay* layer = view->drawing();
    // A point inside A2's ring, above the top of A3's (the two overlap).
    const QRectF ring = items[0].rect;
    // The point is 30% down A2's ring. A3's ring starts one 15-point row lower, about 53% of the
    // 28.5-point ring height, so the point lies in A2's ring only.
    const QPointF within(ring.center().x(), ring.top() + ring.height() * 0.3);
    // The point is mapped from the overlay's own coordinates to its widget and then to the view,
    // matching the pixels of the grabbed image.
    const QColor inside = image.pixelColor(layer->mapTo(view, layer->toWidget(within).toPoint()));
    // High red and green mean a light pixel, so the ring is not filled with red and the cell
    // inside stays readable.
    EXPECT_GT(inside.red(), 200);
    EXPECT_GT(inside.green(), 200);
    // Counts strongly red pixels in the top 120 pixel rows of the grab; more than 20 of them means
    // a red outline was drawn.
    int redPixels = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < 120 && y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            redPixels += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(redPixels, 20);
}

}  // namespace
