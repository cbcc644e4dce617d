// Dates and times as serial numbers, and TODAY and NOW from the machine's
// clock.
#include "FormulaFixture.h"

#include "runtime/Runtime.h"

namespace {

using namespace excel_test;

class FormulaDatesTest : public FormulaGridTest {
protected:
    // Clears any fixed clock a test set, so it does not reach later tests even when a check fails
    // first.
    ~FormulaDatesTest() override { vb::rt().setClock({}); }
};

// Serial numbers count days from 1900-01-01 as 1, and 29/02/1900 is 60 as a day the application
// counts.
TEST_F(FormulaDatesTest, DateCarriesMonthsAndDaysOver) {
    // Out-of-range parts carry over: month 13 of 2020 is January 2021 (44197), day 0 of March is
    // the last day of February (43890), and fractions are cut, so 2020.9, 1.9, 15.9 is 15/01/2020.
    expectAll({
        {"=DATE(2020,1,15)", 43845.0},
        {"=DATE(2008,1,2)", 39449.0},
        {"=DATE(108,1,2)", 39449.0},  // a year below 1900 counts from 1900
        {"=DATE(1900,1,1)", 1.0},
        {"=DATE(1900,2,29)", 60.0},   // the day the application counts in 1900
        {"=DATE(1900,3,1)", 61.0},
        {"=DATE(1900,1,0)", 0.0},
        {"=DATE(2020,13,1)", 44197.0},
        {"=DATE(2020,3,0)", 43890.0},
        {"=DATE(2020,1,-1)", 43829.0},
        {"=DATE(2021,-1,1)", 44136.0},
        {"=DATE(2020.9,1.9,15.9)", 43845.0},
        {"=DATE(9999,12,31)", 2958465.0},
        {"=DATE(10000,1,1)", error(vb::kErrNum)},
        {"=DATE(-1,1,1)", error(vb::kErrNum)},
        {"=DATE(1900,1,-1)", error(vb::kErrNum)},
        {"=DATE(\"x\",1,1)", error(vb::kErrValue)},
    });
}

// Times are fractions of 86,400 seconds and carry past a whole day: 27 hours keep 3 hours (0.125),
// and 90 minutes is 1.5 hours (0.0625).
TEST_F(FormulaDatesTest, TimeIsAFractionOfADay) {
    expectAll({
        {"=TIME(12,0,0)", 0.5},
        {"=TIME(16,48,10)", (16 * 3600 + 48 * 60 + 10) / 86400.0},
        {"=TIME(27,0,0)", 0.125},
        {"=TIME(0,90,0)", 0.0625},
        {"=TIME(0,-1,0)", error(vb::kErrNum)},
        {"=TIME(32768,0,0)", error(vb::kErrNum)},
    });
}

// Serial 0 reads as year 1900, day 0, and 60 as 29 February; E3 in the grid holds 29/02/2020.
TEST_F(FormulaDatesTest, PartsOfDatesAndTimes) {
    expectAll({
        {"=YEAR(43845)", 2020.0},
        {"=MONTH(43845)", 1.0},
        {"=DAY(43845)", 15.0},
        {"=YEAR(E3)&\"-\"&MONTH(E3)&\"-\"&DAY(E3)", text("2020-2-29")},
        {"=YEAR(\"15/01/2020\")", 2020.0},
        {"=MONTH(60)", 2.0},
        {"=DAY(60)", 29.0},
        {"=DAY(59)", 28.0},
        {"=DAY(61)", 1.0},
        {"=YEAR(0)", 1900.0},
        {"=DAY(0)", 0.0},
        {"=MONTH(Z1)", 1.0},
        {"=YEAR(-1)", error(vb::kErrNum)},
        {"=YEAR(2958466)", error(vb::kErrNum)},
        {"=YEAR(\"texto\")", error(vb::kErrValue)},
        {"=HOUR(0.75)", 18.0},
        {"=HOUR(43845.5)", 12.0},
        {"=HOUR(\"3:30:30 PM\")", 15.0},
        {"=HOUR(0.99999)", 23.0},
        {"=HOUR(-0.5)", error(vb::kErrNum)},
        {"=MINUTE(\"12:45:30\")", 45.0},
        {"=SECOND(\"12:45:30\")", 30.0},
        {"=MINUTE(43845.5)", 0.0},
        {"=SECOND(TIME(1,2,59.9))", 59.0},
        {"=MINUTE(0.99999999)", 0.0},  // rounds to the next midnight
        {"=SECOND(-1)", error(vb::kErrNum)},
    });
}

// Each type picks the first day and its number: type 1 counts from Sunday as 1, type 2 from Monday
// as 1, type 3 from Monday as 0, and types 11 to 17 from Monday to Sunday as 1, so a Wednesday is
// 4, 3, 2, 3, 1, 5 and 4.
TEST_F(FormulaDatesTest, WeekdayCountsFromTheDayItsTypeSays) {
    // 15/01/2020 was a Wednesday, 14/02/2008 a Thursday.
    expectAll({
        {"=WEEKDAY(43845)", 4.0},
        {"=WEEKDAY(43845,1)", 4.0},
        {"=WEEKDAY(43845,2)", 3.0},
        {"=WEEKDAY(43845,3)", 2.0},
        {"=WEEKDAY(43845,11)", 3.0},
        {"=WEEKDAY(43845,13)", 1.0},
        {"=WEEKDAY(43845,16)", 5.0},
        {"=WEEKDAY(43845,17)", 4.0},
        {"=WEEKDAY(39492)", 5.0},
        {"=WEEKDAY(39492,2)", 4.0},
        {"=WEEKDAY(39492,3)", 3.0},
        {"=WEEKDAY(1)", 1.0},
        {"=WEEKDAY(0)", 7.0},
        {"=WEEKDAY(\"15/01/2020\")", 4.0},
        {"=WEEKDAY(43845,4)", error(vb::kErrNum)},
        {"=WEEKDAY(-1)", error(vb::kErrNum)},
    });
}

// "MD" counts days past the whole months: from 15/01/2020 to 10/03/2020 the last whole month ends
// on 15/02, leaving 14 days of February 2020 plus 10.
TEST_F(FormulaDatesTest, DatedifCountsWholeYearsMonthsAndDays) {
    // From 1/6/2001 to 15/8/2002: 1 year, 14 months, 440 days; 2 months and
    // 75 days past the whole year, 14 days past the whole months.
    expectAll({
        {"=DATEDIF(DATE(2001,1,1),DATE(2003,1,1),\"Y\")", 2.0},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"Y\")", 1.0},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"M\")", 14.0},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"D\")", 440.0},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"YM\")", 2.0},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"YD\")", 75.0},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"MD\")", 14.0},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"md\")", 14.0},
        // A month or year is whole only when the end's day reaches the start's.
        {"=DATEDIF(DATE(2021,1,31),DATE(2021,2,28),\"M\")", 0.0},
        {"=DATEDIF(DATE(2020,2,29),DATE(2021,2,28),\"Y\")", 0.0},
        {"=DATEDIF(DATE(2020,2,29),DATE(2021,3,1),\"Y\")", 1.0},
        {"=DATEDIF(DATE(2020,1,15),DATE(2020,3,10),\"MD\")", 24.0},
        {"=DATEDIF(DATE(2019,12,31),DATE(2020,1,1),\"YD\")", 1.0},
        {"=DATEDIF(DATE(2019,12,31),DATE(2020,1,1),\"Y\")", 0.0},
        {"=DATEDIF(43845,43845,\"D\")", 0.0},
        {"=DATEDIF(43845.9,43846.1,\"D\")", 1.0},  // times of day are left out
        {"=DATEDIF(\"15/01/2020\",\"15/01/2021\",\"Y\")", 1.0},
        {"=DATEDIF(E2,E4,\"M\")", 5.0},  // 15/01/2020 to 18/06/2020
        // A start after the end, or an unknown unit, is #NUM!.
        {"=DATEDIF(DATE(2002,8,15),DATE(2001,6,1),\"D\")", error(vb::kErrNum)},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"W\")", error(vb::kErrNum)},
        {"=DATEDIF(DATE(2001,6,1),DATE(2002,8,15),\"\")", error(vb::kErrNum)},
        {"=DATEDIF(-1,5,\"D\")", error(vb::kErrNum)},
        {"=DATEDIF(\"x\",5,\"D\")", error(vb::kErrValue)},
        {"=DATEDIF(N1,5,\"D\")", error(vb::kErrNA)},
    });
}

TEST_F(FormulaDatesTest, TodayAndNowReadTheMachinesClockEachTimeTheyAreComputed) {
    // Fixed at 12/12/2026 14:30, so NOW is serial 46368 plus 14.5 / 24.
    vb::rt().setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(14, 30, 0)); });
    cell(QStringLiteral("Z1")).put(QStringLiteral("Formula"), QStringLiteral("=TODAY()"));
    cell(QStringLiteral("Z2")).put(QStringLiteral("Formula"), QStringLiteral("=NOW()"));
    const double today = 46368;  // 12/12/2026
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z1")).get(QStringLiteral("Value")), Variant(today)));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z2")).get(QStringLiteral("Value")), Variant(today + 14.5 / 24)));
    expectAll({
        {"=TODAY()=DATE(2026,12,12)", true},
        {"=YEAR(TODAY())", 2026.0},
        {"=HOUR(NOW())", 14.0},
        {"=TEXT(NOW(),\"dd/mm/yyyy hh:mm\")", text("12/12/2026 14:30")},
        {"=DAY(\"3/5\")", 3.0},  // a date without its year is in the current year
        {"=YEAR(\"3/5\")", 2026.0},
    });
    // The clock moves on: the same cells read the new day and time.
    vb::rt().setClock([] { return QDateTime(QDate(2027, 1, 1), QTime(6, 0, 0)); });
    // 01/01/2027 06:00 is 20 days after 12/12/2026, plus a quarter of a day for NOW, read from the
    // same cells without re-entering them.
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z1")).get(QStringLiteral("Value")), Variant(today + 20)));
    EXPECT_TRUE(sameResult(cell(QStringLiteral("Z2")).get(QStringLiteral("Value")), Variant(today + 20.25)));
    // Formulas entered with English names read back through FormulaLocal with their Spanish names.
    EXPECT_EQ(cell(QStringLiteral("Z1")).get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=HOY()"));
    EXPECT_EQ(cell(QStringLiteral("Z2")).get(QStringLiteral("FormulaLocal")).string(), QStringLiteral("=AHORA()"));
}

}  // namespace
