// Conditional formats (Range.FormatConditions).
#include "ExcelFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/excel/Document.h"
#include "platform/excel/ExcelView.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"

#include <QTableWidget>
#include <functional>

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// The three rules cover I2:I31, beyond the four grades. Operator 6 is below 6 (red type), operator
// 1 is between 6 and 8 (yellow fill), and operator 5 is above 8 (green bold type). The window test
// traces these numbers to the colours shown.
const char* kGrades = R"(
sheet Notas
I1 = Final
I2 = 5
I3 = 7
I4 = 9
I5 = 6
condition I2:I31 type=1 operator=6 formula1=6 font.color=255
condition I2:I31 type=1 operator=1 formula1=6 formula2=8 interior=65535
condition I2:I31 type=1 operator=5 formula1=8 font.color=5287936 font.bold=true
)";

class FormatConditionsTest : public ExcelTest {
protected:
    // The book is opened in SetUp, not in an initialiser, so the FormatConditionText test, which
    // has no fixture, does not depend on it.
    void SetUp() override { app = openBook(QStringLiteral("C:\\f.xlsx"), QString::fromUtf8(kGrades)); }
    Variant conditions(const QString& a) const { return app.call("Range", a).get("FormatConditions"); }
    int count(const QString& a) const { return vb::toLong(conditions(a).get("Count")); }
    Variant app;
};

TEST_F(FormatConditionsTest, EachCellCountsTheRulesThatApplyToIt) {
    // count returns the rules that touch any cell of the range. So H1:J40, which overlaps I2:I31,
    // gives 3, while I32 and H2 give 0.
    EXPECT_EQ(count("I2"), 3);
    EXPECT_EQ(count("I31"), 3);
    EXPECT_EQ(count("I2:I31"), 3);
    EXPECT_EQ(count("I32"), 0);
    EXPECT_EQ(count("H2"), 0);
    EXPECT_EQ(count("H1:J40"), 3);
    Variant first = conditions("I10").get("Item", 1);
    EXPECT_EQ(vb::toLong(first.get("Type")), 1);
    EXPECT_EQ(vb::toLong(first.get("Operator")), 6);
    // A Formula1 written as 6 in the text form reads back as the formula "=6".
    EXPECT_EQ(first.get("Formula1").string(), QStringLiteral("=6"));
    EXPECT_EQ(vb::toLong(first.get("Font").get("Color")), 255);
    EXPECT_TRUE(first.get("Interior").get("Color").isNull());  // a part the rule does not set
    EXPECT_EQ(first.get("AppliesTo").get("Address").string(), QStringLiteral("$I$2:$I$31"));
    // A get with an empty name and index 2 reaches the same rule as Item 2.
    EXPECT_EQ(vb::toLong(conditions("I10").get(QString(), 2).get("Interior").get("Color")), 65535);
    EXPECT_TRUE(vb::isTrue(conditions("I10").get("Item", 3).get("Font").get("Bold")));
    // There are only three rules, so Item 4 is out of range and raises error 9.
    EXPECT_EQ(vb::errorNumberOf([&] { conditions("I10").get("Item", 4); }), 9);
    // FormatConditions(i) is the i-th rule.
    EXPECT_EQ(vb::toLong(app.call("Range", "I10").get("FormatConditions", 2).get("Interior").get("Color")), 65535);
}

// Each case starts from the file as SetUp wrote it. Closing with false discards the previous
// case's changes before the file is opened again.
TEST_F(FormatConditionsTest, DeleteTakesTheRangesCellsOutOfEveryRule) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::pair<const char*, int>> counts;
    };
    const std::vector<Case> cases = {
        {"the whole column cleared", [&] { conditions("I2:I31").call("Delete"); }, {{"I2", 0}, {"I31", 0}, {"I2:I31", 0}}},
        {"the top half cleared", [&] { conditions("I2:I15").call("Delete"); }, {{"I2", 0}, {"I15", 0}, {"I16", 3}, {"I2:I31", 3}}},
        {"one cell in the middle cleared", [&] { conditions("I10").call("Delete"); }, {{"I9", 3}, {"I10", 0}, {"I11", 3}}},
        {"the whole sheet cleared", [&] { app.get("ActiveSheet").get("Cells").get("FormatConditions").call("Delete"); }, {{"I2:I31", 0}}},
        // One rule deleted through a cell goes from every cell it applies to.
        {"a rule deleted", [&] { conditions("I5").get("Item", 2).call("Delete"); }, {{"I2", 2}, {"I31", 2}}},
        {"a rule deleted as FormatConditions(2)", [&] { app.call("Range", "I5").get("FormatConditions", 2).call("Delete"); },
         {{"I2", 2}, {"I31", 2}}},
        {"a rule added to part of the column", [&] { conditions("I2:I3").call("Add", 2, 1, "=I2>I3"); }, {{"I2", 4}, {"I4", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.get("ActiveWorkbook").call("Close", false);
        app.get("Workbooks").call("Open", QStringLiteral("C:\\f.xlsx"));
        c.act();
        // After "the top half cleared", I16:I31 keeps all three rules, so a range that includes
        // them still counts 3.
        for (const auto& [cell, n] : c.counts) EXPECT_EQ(count(QString::fromLatin1(cell)), n) << cell;
    }
}

TEST_F(FormatConditionsTest, AddNeedsWhatItsTypeAsksForAndKeepsFormulas) {
    // Formula1 is given as "100" without "=" and reads back as "=100".
    Variant added = conditions("A1:A5").call("Add", arg("Type", 1), arg("Operator", 5), arg("Formula1", "100"));
    EXPECT_EQ(added.get("Formula1").string(), QStringLiteral("=100"));
    added.get("Interior").put("Color", 13551615);
    added.get("Font").put("Bold", true);
    // The colour set through the returned object is seen through a fresh lookup from A3, so both
    // objects reach the same rule.
    EXPECT_EQ(vb::toLong(conditions("A3").get("Item", 1).get("Interior").get("Color")), 13551615);
    // Interior has no Bold property, so reading it raises error 438.
    EXPECT_EQ(vb::errorNumberOf([&] { added.get("Interior").get("Bold"); }), 438);
    Variant expression = conditions("B1").call("Add", arg("Type", 2), arg("Formula1", "=y(a1>1,a1<9)"));
    // Names and references in the formula are stored in capitals.
    EXPECT_EQ(expression.get("Formula1").string(), QStringLiteral("=Y(A1>1,A1<9)"));
    for (auto add : std::vector<std::function<void()>>{
             [&] { conditions("C1").call("Add", arg("Formula1", "1")); },
             [&] { conditions("C1").call("Add", 1, 1, "1"); },   // between without a maximum
             [&] { conditions("C1").call("Add", 1, 12, "1"); },  // no such operator
             [&] { conditions("C1").call("Add", 2); },           // an expression without its formula
             [&] { conditions("C1").call("Add", 2, 1, "=SUMA("); },
         })
        EXPECT_EQ(vb::errorNumberOf(add), 1004);
    // None of the refused Add calls left a rule on C1.
    EXPECT_EQ(count("C1"), 0);
    // A rule deleted through one object is gone for the others.
    added.call("Delete");
    EXPECT_EQ(count("A1:A5"), 0);
    // After Delete, the old object raises error 424 when any property is read.
    EXPECT_EQ(vb::errorNumberOf([&] { added.get("Type"); }), 424);
    // Priority orders the rules.
    Variant third = conditions("I2").get("Item", 3);
    // Giving the third rule priority 1 moves it first, so Item 1 is now the operator 5 rule.
    third.put("Priority", 1);
    EXPECT_EQ(vb::toLong(conditions("I2").get("Item", 1).get("Operator")), 5);
    EXPECT_EQ(vb::toLong(third.get("Priority")), 1);
    app.get("ActiveSheet").call("Protect");
    // On a protected sheet, Delete is refused and all three rules stay.
    EXPECT_EQ(vb::errorNumberOf([&] { conditions("I2").call("Delete"); }), 1004);
    EXPECT_EQ(count("I2"), 3);
}

TEST_F(FormatConditionsTest, RulesAreSavedAndReopened) {
    // Deleting I2:I5 takes only those cells out of the rules, so I6 still counts 3 after the
    // reopen.
    conditions("I2:I5").call("Delete");
    Variant rule = conditions("K1:K3").call("Add", 2, 1, "=K1=MAX($K$1:$K$3)");
    rule.get("Font").put("Color", 255);
    rule.put("StopIfTrue", true);
    Variant book = app.get("ActiveWorkbook");
    // 51 is the same file format number that writeBook passes when it builds a file.
    book.call("SaveAs", QStringLiteral("C:\\g.xlsx"), 51);
    book.call("Close");
    app.get("Workbooks").call("Open", QStringLiteral("C:\\g.xlsx"));
    EXPECT_EQ(count("I2:I5"), 0);
    EXPECT_EQ(count("I6"), 3);
    EXPECT_EQ(count("K2"), 1);
    Variant back = conditions("K2").get("Item", 1);
    EXPECT_EQ(back.get("Formula1").string(), QStringLiteral("=K1=MAX($K$1:$K$3)"));
    EXPECT_EQ(vb::toLong(back.get("Font").get("Color")), 255);
    EXPECT_TRUE(vb::isTrue(back.get("StopIfTrue")));
    EXPECT_EQ(conditions("I6").get("Item", 2).get("Formula2").string(), QStringLiteral("=8"));
    // A between rule with no formula2, and an unknown key such as shade, both stop the build.
    EXPECT_THROW(excel::buildWorkbookFromText(QStringLiteral("sheet H\ncondition I2 type=1 operator=1 formula1=1\n")), std::runtime_error);
    EXPECT_THROW(excel::buildWorkbookFromText(QStringLiteral("sheet H\ncondition I2 type=1 shade=1 formula1=1\n")), std::runtime_error);
}

// A condition line's type and operator are whole numbers a Long holds (as
// every whole number of the text form is); a number past a Long, NaN and the
// infinities too, is a fault of its line.
TEST(FormatConditionText, ATypeOrOperatorIsANumberALongHolds) {
    const struct {
        const char* line;
        int type, op;  // of the rule built from the line with 1 in place of %1
    } places[] = {
        {"condition A1 type=%1 operator=5 formula1=0", 1, 5},
        {"condition A1 type=1 operator=%1 formula1=0 formula2=9", 1, 1},
    };
    // Each fault is either past the range of a Long or not a finite number.
    const char* faults[] = {"nan", "inf", "-inf", "1e300", "-1e300", "9.3e18", "1e10", "-1e10", "2147483648", "-2147483649"};
    for (const auto& place : places) {
        const auto text = [&](const char* number) {
            return QStringLiteral("sheet Hoja1\n") + QString::fromLatin1(place.line).arg(QString::fromLatin1(number));
        };
        for (const char* number : faults)
            EXPECT_EQ(excel_test::textFormFault(text(number)), "line 2: not a number a Long holds: " + std::string(number)) << place.line;
        // Each of these numbers, 1.5 included, builds a rule whose number in that place is 1.
        for (const char* one : {"1", "1.0", "1.5"}) {
            // The built bytes are read back into a book without any application, so the stored
            // rule fields can be checked directly.
            const auto book = excel::readFreeStandingWorkbook(excel::buildWorkbookFromText(text(one)));
            const auto& rule = static_cast<excel::Worksheet*>(book->sheets().front())->formatConditions.rules.at(0);
            EXPECT_EQ(rule.type, place.type) << place.line << " " << one;
            EXPECT_EQ(rule.op, place.op) << place.line << " " << one;
        }
    }
}

TEST_F(FormatConditionsTest, TheWindowShowsTheFormatOfTheRulesThatHold) {
    excel::ExcelScreen screen(office());
    auto& instance = *office().running().front();
    app.put("Visible", true);
    screen.flush();
    // The window is given a size of 1000 by 700 so that the grid lays out its rows before the
    // cells are checked.
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1000, 700, 0);
    excel::ExcelView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    // The grid counts rows and columns from 0, so row - 1 and column 8 are sheet column I.
    auto item = [&](int row) { return view->grid()->item(row - 1, 8); };
    EXPECT_EQ(item(2)->foreground().color(), QColor(255, 0, 0));    // 5: below 6, red type
    EXPECT_EQ(item(3)->background().color(), QColor(255, 255, 0));  // 7: between 6 and 8, yellow fill
    EXPECT_EQ(item(4)->foreground().color(), QColor(0, 176, 80));   // 9: above 8, green bold type
    EXPECT_TRUE(item(4)->font().bold());
    EXPECT_EQ(item(1)->foreground().color(), QColor(0, 0, 0));      // the heading has no rule
    // A value that changes changes the format shown.
    app.call("Range", "I2").put("Value", 9);
    screen.flush();
    EXPECT_TRUE(item(2)->font().bold());
}

}  // namespace
