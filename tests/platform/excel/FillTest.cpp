/*
 * Tests the emulated spreadsheet's fill operations through its automation interface:
 * Range.AutoFill with a destination and an optional fill type, plus FillDown, FillRight and
 * FillUp. Each test gets a fresh application from the fixture, with a workbook open whose active
 * sheet Hoja1 holds "Enero" in B3 and whose second sheet is Otra. A test writes seeds through
 * Range or Cells, runs the fill, then checks cells with expectValue. expectValue compares a cell's
 * Variant type name as well as its text, so a Date and a Double that show the same digits still
 * differ. Table-driven tests put each case on its own row so that cases never overlap.
 */
#include "ExcelFixture.h"

#include <QDateTime>

using namespace excel_test;
using automation::arg;
using vb::Variant;

namespace {

// Midnight is the time part, so an expected date matches a filled date that carries no time.
Variant day(int y, int m, int d) { return Variant::date(QDateTime(QDate(y, m, d), QTime(0, 0))); }
// The text is read as UTF-8 so that accented names such as "sábado" and "mié" compare correctly.
Variant text(const char* s) { return Variant(QString::fromUtf8(s)); }

class FillTest : public ExcelTest {
protected:
    // This member initialiser runs after the ExcelTest constructor has installed the application
    // and registered its class, so openBook can create it. Sheet Otra is there so that a
    // destination on another sheet can be refused later.
    Variant app = openBook(QStringLiteral("C:\\f.xls"), QStringLiteral("sheet Hoja1\nB3 = Enero\nsheet Otra\nactive Hoja1\n"));
    Variant range(const QString& a) { return app.call(QStringLiteral("Range"), a); }
    Variant value(const QString& a) { return range(a).get(QStringLiteral("Value")); }
    // The type check separates results whose text agrees but whose kind differs, such as a date
    // and its serial number, or 7 as a Double and "7" as text.
    void expectValue(const QString& a, const Variant& expected, const char* what) {
        const Variant v = value(a);
        EXPECT_EQ(v.typeName(), expected.typeName()) << what << " " << a.toStdString();
        EXPECT_EQ(vb::toText(v), vb::toText(expected)) << what << " " << a.toStdString();
    }
};

TEST_F(FillTest, TheMonthSeedFillsTheFollowingMonths) {
    // Destination is passed by name here. B3:G3 extends the one seed cell five cells to the right,
    // so C3 to G3 get the five months after Enero.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFill"), arg(QStringLiteral("Destination"), range(QStringLiteral("B3:G3"))));
    const char* months[] = {"Febrero", "Marzo", "Abril", "Mayo", "Junio"};
    // QChar(u'C' + i) walks columns C to G: i = 0 checks C3 for Febrero, and i = 4 checks G3 for
    // Junio.
    for (int i = 0; i < 5; ++i) expectValue(QStringLiteral("%1%2").arg(QChar(u'C' + i)).arg(3), text(months[i]), "months");
    expectValue(QStringLiteral("B3"), text("Enero"), "seed");
}

// The type numbers match the case names: 0 is the default fill, 1 copies, 2 makes a series, 5
// steps days, 6 steps weekdays, 7 steps months, 8 steps years and 10 grows by a ratio.
TEST_F(FillTest, SeriesByKindOfSeed) {
    const struct {
        const char* what;
        std::vector<Variant> seeds;
        int type;
        std::vector<Variant> expected;
    } cases[] = {
        {"capitals", {text("ENERO")}, 0, {text("FEBRERO"), text("MARZO")}},
        {"small letters", {text("enero")}, 0, {text("febrero")}},
        {"abbreviated", {text("ene")}, 0, {text("feb"), text("mar")}},
        {"days wrap", {text("viernes")}, 0, {text("sábado"), text("domingo"), text("lunes")}},
        {"two steps", {text("Enero"), text("Marzo")}, 0, {text("Mayo"), text("Julio")}},
        {"mar is a day first", {text("mar")}, 0, {text("mié")}},
        {"text and number", {text("Item 1")}, 0, {text("Item 2"), text("Item 3")}},
        {"leading zeros", {text("Q08")}, 0, {text("Q09"), text("Q10")}},
        {"text number step", {text("Lote 5"), text("Lote 10")}, 0, {text("Lote 15")}},
        {"copy asked", {text("Item 1")}, 1, {text("Item 1"), text("Item 1")}},
        {"plain text", {text("Hola")}, 0, {text("Hola"), text("Hola")}},
        {"one number copies", {Variant(7.0)}, 0, {Variant(7.0), Variant(7.0)}},
        {"one number as a series", {Variant(7.0)}, 2, {Variant(8.0), Variant(9.0)}},
        {"arithmetic", {Variant(1.0), Variant(3.0)}, 0, {Variant(5.0), Variant(7.0)}},
        {"decimals", {Variant(0.1), Variant(0.2)}, 0, {Variant(0.3), Variant(0.4)}},
        {"growth", {Variant(2.0), Variant(4.0)}, 10, {Variant(8.0), Variant(16.0)}},
        {"a day", {day(2014, 1, 31)}, 0, {day(2014, 2, 1), day(2014, 2, 2)}},
        {"a month apart", {day(2014, 1, 15), day(2014, 2, 15)}, 0, {day(2014, 3, 15), day(2014, 4, 15)}},
        {"months", {day(2014, 1, 31)}, 7, {day(2014, 2, 28), day(2014, 3, 31)}},
        {"weekdays", {day(2014, 1, 3)}, 6, {day(2014, 1, 6), day(2014, 1, 7), day(2014, 1, 8), day(2014, 1, 9), day(2014, 1, 10), day(2014, 1, 13)}},
        {"weekdays from a Saturday", {day(2014, 1, 4)}, 6, {day(2014, 1, 6), day(2014, 1, 7)}},
        {"years", {day(2012, 2, 29)}, 8, {day(2013, 2, 28), day(2014, 2, 28)}},
        {"a week apart", {day(2014, 1, 1), day(2014, 1, 8)}, 5, {day(2014, 1, 15)}},
        {"booleans copy", {Variant(true)}, 0, {Variant(true), Variant(true)}},
    };
    // The row is incremented before use, so the cases fill rows 11 onward, one row each.
    int row = 10;
    for (const auto& c : cases) {
        ++row;
        // For "two steps", n = 2 and all = 4: the seeds sit in B:C, the destination is B:E, and
        // the expected values are read from D and E.
        const int n = int(c.seeds.size()), all = n + int(c.expected.size());
        for (int i = 0; i < n; ++i) app.get(QStringLiteral("Cells"), row, 2 + i).put(QStringLiteral("Value"), c.seeds[std::size_t(i)]);
        // The source spans column 2 to column 1 + n, which is exactly the seed cells.
        Variant source = app.call(QStringLiteral("Range"), app.get(QStringLiteral("Cells"), row, 2), app.get(QStringLiteral("Cells"), row, 1 + n));
        Variant dest = app.call(QStringLiteral("Range"), app.get(QStringLiteral("Cells"), row, 2), app.get(QStringLiteral("Cells"), row, 1 + all));
        // Here the destination and the type are passed by position.
        source.call(QStringLiteral("AutoFill"), dest, c.type);
        // Address turns each cell after the seeds into the A1 text that expectValue takes.
        for (int i = 0; i < int(c.expected.size()); ++i)
            expectValue(app.get(QStringLiteral("Cells"), row, 2 + n + i).get(QStringLiteral("Address")).string(), c.expected[std::size_t(i)], c.what);
    }
}

TEST_F(FillTest, FillsRunBackwardsAndLineByLine) {
    range(QStringLiteral("F5")).put(QStringLiteral("Value"), QStringLiteral("Junio"));
    // The destination lies to the left of F5, so the month series runs backwards: E5 is Mayo and
    // B5 is Febrero.
    range(QStringLiteral("F5")).call(QStringLiteral("AutoFill"), range(QStringLiteral("B5:F5")));
    expectValue(QStringLiteral("B5"), text("Febrero"), "left");
    expectValue(QStringLiteral("E5"), text("Mayo"), "left");
    // Writing 3 to both cells and then 4 to B11 leaves the seeds 3, 4. Filling up to B7 steps by
    // -1, so B9 = 2, B8 = 1 and B7 = 0.
    range(QStringLiteral("B10:B11")).put(QStringLiteral("Value"), 3);
    range(QStringLiteral("B11")).put(QStringLiteral("Value"), 4);
    range(QStringLiteral("B10:B11")).call(QStringLiteral("AutoFill"), range(QStringLiteral("B7:B11")));
    expectValue(QStringLiteral("B7"), Variant(0.0), "up");
    expectValue(QStringLiteral("B9"), Variant(2.0), "up");
    // Each column of a block is its own series; formulas move with their cells.
    range(QStringLiteral("D20")).put(QStringLiteral("Value"), 1);
    range(QStringLiteral("D21")).put(QStringLiteral("Value"), 2);
    range(QStringLiteral("E20")).put(QStringLiteral("Value"), QStringLiteral("lunes"));
    range(QStringLiteral("E21")).put(QStringLiteral("Value"), QStringLiteral("martes"));
    range(QStringLiteral("F20")).put(QStringLiteral("Formula"), QStringLiteral("=D20*2"));
    range(QStringLiteral("F21")).put(QStringLiteral("Formula"), QStringLiteral("=D21*2"));
    // The block grows two rows down. Column D continues 1, 2 as 3, 4. Column E continues lunes,
    // martes as miércoles, jueves. Column F's formulas shift by row, so F22 = D22*2 = 6.
    range(QStringLiteral("D20:F21")).call(QStringLiteral("AutoFill"), range(QStringLiteral("D20:F23")));
    expectValue(QStringLiteral("D23"), Variant(4.0), "block");
    expectValue(QStringLiteral("E23"), text("jueves"), "block");
    EXPECT_EQ(range(QStringLiteral("F23")).get(QStringLiteral("Formula")).string(), QStringLiteral("=D23*2"));
    expectValue(QStringLiteral("F22"), Variant(6.0), "block");
}

TEST_F(FillTest, ANumberShownAsADateStepsByDays) {
    // The cell stays a number and only its format marks it as a date.
    range(QStringLiteral("A30")).put(QStringLiteral("Value"), 41640);  // 01/01/2014
    range(QStringLiteral("A30")).put(QStringLiteral("NumberFormat"), QStringLiteral("dd/mm/yyyy"));
    range(QStringLiteral("B30")).put(QStringLiteral("Value"), 41640);
    range(QStringLiteral("B30")).put(QStringLiteral("NumberFormat"), QStringLiteral("\"Día\" 0"));  // quoted letters are no date codes
    // A32 becomes a Date two days on. B32 copies the single number, as "one number copies" does,
    // because its format is not a date format.
    range(QStringLiteral("A30:B30")).call(QStringLiteral("AutoFill"), range(QStringLiteral("A30:B32")));
    expectValue(QStringLiteral("A32"), day(2014, 1, 3), "date format");
    expectValue(QStringLiteral("B32"), Variant(41640.0), "number format");
}

TEST_F(FillTest, ASeriesBeyondTheNumbersReadsNum) {
    range(QStringLiteral("A50")).put(QStringLiteral("Value"), 1e200);
    range(QStringLiteral("B50")).put(QStringLiteral("Value"), 1e300);
    // Type 10 grows by the ratio 1e300 / 1e200 = 1e100, so the next value would be 1e400. That is
    // past the largest double, so C50 shows #NUM!.
    range(QStringLiteral("A50:B50")).call(QStringLiteral("AutoFill"), range(QStringLiteral("A50:C50")), 10);
    ASSERT_TRUE(value(QStringLiteral("C50")).isError());
    EXPECT_EQ(value(QStringLiteral("C50")).errorCode(), vb::kErrNum);
}

// A Date holds 1/1/100 to 31/12/9999. A series of dates that runs past
// either end goes on in numbers (a date format shows them as "#" signs), and
// a number shown as a date past them steps by days as a number; asked to
// step such a number by months, the fill overflows, as the number is no date.
// The workbook filled so is saved and opened again as it was.
TEST_F(FillTest, ASeriesPastTheDatesADateHoldsGoesOnInNumbers) {
    // This gives the OLE serial number directly. It is needed for dates past year 9999, such as
    // 30/01/10000, which a Date variant cannot hold.
    const auto serial = [](int y, int m, int d) { return Variant(vb::toOleDate(QDate(y, m, d), QTime(0, 0))); };
    const struct {
        const char* what;
        std::vector<Variant> seeds;
        const char* format;  // of the seeds; none: as written
        int type;
        std::vector<Variant> expected;
    } cases[] = {
        {"days past the last", {day(9999, 12, 30)}, nullptr, 0, {day(9999, 12, 31), Variant(2958466.0), Variant(2958467.0)}},
        {"days before the first", {day(100, 1, 2), day(100, 1, 1)}, nullptr, 0, {Variant(-657435.0), Variant(-657436.0)}},
        {"months past the last", {day(9999, 11, 30)}, nullptr, 7, {day(9999, 12, 30), serial(10000, 1, 30)}},
        {"years past the last", {day(9998, 6, 1)}, nullptr, 8, {day(9999, 6, 1), serial(10000, 6, 1)}},
        {"a number past the last shown as a date", {Variant(3000000.0)}, "dd/mm/yyyy", 0, {Variant(3000001.0), Variant(3000002.0)}},
        {"two such numbers", {Variant(3000000.0), Variant(3000007.0)}, "dd/mm/yyyy", 0, {Variant(3000014.0)}},
        {"a number far past", {Variant(1e300)}, "dd/mm/yyyy", 0, {Variant(1e300)}},
    };
    // The cases fill rows 61 to 67, so row 65 is "a number past the last shown as a date".
    int row = 60;
    for (const auto& c : cases) {
        ++row;
        const int n = int(c.seeds.size()), all = n + int(c.expected.size());
        for (int i = 0; i < n; ++i) {
            Variant cell = app.get(QStringLiteral("Cells"), row, 2 + i);
            cell.put(QStringLiteral("Value"), c.seeds[std::size_t(i)]);
            if (c.format) cell.put(QStringLiteral("NumberFormat"), QString::fromLatin1(c.format));
        }
        Variant source = app.call(QStringLiteral("Range"), app.get(QStringLiteral("Cells"), row, 2), app.get(QStringLiteral("Cells"), row, 1 + n));
        Variant dest = app.call(QStringLiteral("Range"), app.get(QStringLiteral("Cells"), row, 2), app.get(QStringLiteral("Cells"), row, 1 + all));
        // None of these fills may raise an error, even where the series leaves the range of dates.
        EXPECT_EQ(vb::errorNumberOf([&] { source.call(QStringLiteral("AutoFill"), dest, c.type); }), 0) << c.what;
        for (int i = 0; i < int(c.expected.size()); ++i)
            expectValue(app.get(QStringLiteral("Cells"), row, 2 + n + i).get(QStringLiteral("Address")).string(), c.expected[std::size_t(i)], c.what);
    }
    // C65 holds 3000001 with a date format. It cannot be shown as a date, so its Text is eight "#"
    // signs.
    EXPECT_EQ(range(QStringLiteral("C65")).get(QStringLiteral("Text")).string(), QStringLiteral("########"));
    // Months from a number that is no date.
    range(QStringLiteral("B70")).put(QStringLiteral("Value"), 3000000);
    range(QStringLiteral("B70")).put(QStringLiteral("NumberFormat"), QStringLiteral("dd/mm/yyyy"));
    // Type 7 steps by months, which a number past the dates cannot do, so the fill overflows. The
    // empty C70 shows that a failed fill writes nothing.
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("B70")).call(QStringLiteral("AutoFill"), range(QStringLiteral("B70:D70")), 7); }), vb::kOverflow);
    EXPECT_TRUE(value(QStringLiteral("C70")).isEmpty());

    // savedFile saves the workbook as C:\guardado.xlsx and closes it. Opening that file again
    // checks that the mixed dates and numbers survive the file round trip.
    savedFile(app);
    ASSERT_EQ(vb::errorNumberOf([&] { app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), QStringLiteral("C:\\guardado.xlsx")); }), 0)
        << vb::err().description().toStdString();
    // Row 61 changes from dates to numbers at D61, and row 62 runs below the first date into E62.
    expectValue(QStringLiteral("C61"), day(9999, 12, 31), "opened again");
    expectValue(QStringLiteral("D61"), Variant(2958466.0), "opened again");
    expectValue(QStringLiteral("E62"), Variant(-657436.0), "opened again");
}

TEST_F(FillTest, FormatsComeAlongUnlessValuesAreAskedFor) {
    range(QStringLiteral("B3")).get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true);
    // A default fill brings the bold font along with the next month.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFill"), range(QStringLiteral("B3:C3")));
    EXPECT_TRUE(range(QStringLiteral("C3")).get(QStringLiteral("Font")).get(QStringLiteral("Bold")).boolValue());
    // Type 4 fills values only, so B4 gets Febrero without the bold font.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFill"), range(QStringLiteral("B3:B4")), 4);  // values only
    expectValue(QStringLiteral("B4"), text("Febrero"), "values");
    EXPECT_FALSE(range(QStringLiteral("B4")).get(QStringLiteral("Font")).get(QStringLiteral("Bold")).boolValue());
    // Type 3 fills formats only, leftwards into A3, so A3 is bold and holds no value.
    range(QStringLiteral("B3")).call(QStringLiteral("AutoFill"), range(QStringLiteral("A3:B3")), 3);  // formats only
    EXPECT_TRUE(value(QStringLiteral("A3")).isEmpty());
    EXPECT_TRUE(range(QStringLiteral("A3")).get(QStringLiteral("Font")).get(QStringLiteral("Bold")).boolValue());
}

TEST_F(FillTest, FillDownAndRightCopyTheFirstRowOrColumn) {
    range(QStringLiteral("A40")).put(QStringLiteral("Value"), 5);
    range(QStringLiteral("B40")).put(QStringLiteral("Formula"), QStringLiteral("=A40+1"));
    // FillDown copies row 40 into rows 41 and 42. The formula shifts by row, so B42 reads =A42+1.
    range(QStringLiteral("A40:B42")).call(QStringLiteral("FillDown"));
    expectValue(QStringLiteral("A42"), Variant(5.0), "down");
    EXPECT_EQ(range(QStringLiteral("B42")).get(QStringLiteral("Formula")).string(), QStringLiteral("=A42+1"));
    // FillRight copies A40's value 5 across into B40 and C40, replacing B40's formula.
    range(QStringLiteral("A40:C40")).call(QStringLiteral("FillRight"));
    expectValue(QStringLiteral("C40"), Variant(5.0), "right");
    range(QStringLiteral("A41")).put(QStringLiteral("Value"), 0);
    // The cell below A41 is A42, which holds 5 after the FillDown above.
    range(QStringLiteral("A41")).call(QStringLiteral("FillUp"));  // one row deep: the row below comes up
    expectValue(QStringLiteral("A41"), Variant(5.0), "up");
}

TEST_F(FillTest, ADestinationThatDoesNotExtendTheSourceIsRefused) {
    // Every fill here starts from B3, and the error number of the call is returned (0 if none).
    auto autoFill = [&](const Variant& dest, int type = 0) {
        return vb::errorNumberOf([&] { range(QStringLiteral("B3")).call(QStringLiteral("AutoFill"), dest, type); });
    };
    EXPECT_EQ(autoFill(range(QStringLiteral("C3:G3"))), 1004);  // does not hold the source
    EXPECT_EQ(autoFill(range(QStringLiteral("B3:C4"))), 1004);  // two ways at once
    // The destination is on sheet Otra, not on the source's sheet.
    EXPECT_EQ(autoFill(app.get(QStringLiteral("Sheets"), 2).call(QStringLiteral("Range"), QStringLiteral("B3:G3"))), 1004);
    // 12 is not one of the fill types used above.
    EXPECT_EQ(autoFill(range(QStringLiteral("B3:G3")), 12), 1004);
    // A string given as the destination is a type mismatch, error 13.
    EXPECT_EQ(autoFill(QStringLiteral("B3:G3")), 13);
    // With no destination at all, the call fails with error 450.
    EXPECT_EQ(vb::errorNumberOf([&] { range(QStringLiteral("B3")).call(QStringLiteral("AutoFill")); }), 450);
    // An empty C3 shows that none of the refused fills wrote anything.
    EXPECT_TRUE(value(QStringLiteral("C3")).isEmpty());
    // Locked cells of a protected sheet refuse the fill.
    app.get(QStringLiteral("ActiveSheet")).call(QStringLiteral("Protect"));
    EXPECT_EQ(autoFill(range(QStringLiteral("B3:G3"))), 1004);
    EXPECT_TRUE(value(QStringLiteral("C3")).isEmpty());
}

}  // namespace
