// Numbers as cells hold them: decimal rounding, date serials, texts read as
// numbers, and what a cell shows under date and number formats.
#include "ExcelFixture.h"

#include "platform/excel/CellNumbers.h"
#include "platform/excel/CellText.h"

namespace {

using namespace excel;
using excel_test::ExcelTest;
using vb::Variant;

TEST(DecimalRounding, RoundsTheDecimalValueNotTheBinaryOne) {
    const struct {
        double x;
        int digits;
        DecimalRounding mode;
        double expected;
    } cases[] = {
        {1.005, 2, DecimalRounding::HalfAwayFromZero, 1.01},
        {-1.005, 2, DecimalRounding::HalfAwayFromZero, -1.01},
        {0.285, 2, DecimalRounding::HalfAwayFromZero, 0.29},
        {2.5, 0, DecimalRounding::HalfAwayFromZero, 3},
        {0.5, 0, DecimalRounding::HalfAwayFromZero, 1},
        {0.49, 0, DecimalRounding::HalfAwayFromZero, 0},
        {999.5, 0, DecimalRounding::HalfAwayFromZero, 1000},
        {1234.5678, -2, DecimalRounding::HalfAwayFromZero, 1200},
        {5, -1, DecimalRounding::HalfAwayFromZero, 10},
        {4, -1, DecimalRounding::HalfAwayFromZero, 0},
        {0.001, 0, DecimalRounding::AwayFromZero, 1},
        {-0.001, 1, DecimalRounding::AwayFromZero, -0.1},
        {1.1, 1, DecimalRounding::AwayFromZero, 1.1},
        {0.1 + 0.2, 1, DecimalRounding::AwayFromZero, 0.3},
        {0.9 - 1e-16, 1, DecimalRounding::TowardZero, 0.9},
        {-3.99, 0, DecimalRounding::TowardZero, -3},
        {123.456, 400, DecimalRounding::HalfAwayFromZero, 123.456},
        {123.456, -400, DecimalRounding::AwayFromZero, 0},
        {0, 2, DecimalRounding::AwayFromZero, 0},
    };
    for (const auto& c : cases) {
        const double r = roundDecimal(c.x, c.digits, c.mode);
        if (c.digits == -400) {
            // Rounding up to a power of ten beyond any double gives no finite number.
            EXPECT_TRUE(std::isinf(r)) << c.x;
            continue;
        }
        EXPECT_DOUBLE_EQ(r, c.expected) << c.x << " to " << c.digits;
    }
    EXPECT_DOUBLE_EQ(cleanDecimal(0.234 / 0.01), 23.4);
    EXPECT_DOUBLE_EQ(cleanDecimal(0.1 + 0.2), 0.3);
}

TEST(DateSerials, CountDaysFromTheFirstOfJanuary1900) {
    const struct {
        int y, m, d;
        double serial;
    } cases[] = {
        {1900, 1, 1, 1}, {1900, 2, 28, 59}, {1900, 2, 29, 60}, {1900, 3, 1, 61},
        {2020, 1, 15, 43845}, {2008, 1, 2, 39449}, {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(dateSerial(c.y, c.m, c.d).has_value()) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(*dateSerial(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        const auto back = serialDate(c.serial);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->year, c.y);
        EXPECT_EQ(back->month, c.m);
        EXPECT_EQ(back->day, c.d);
    }
    EXPECT_FALSE(dateSerial(10000, 1, 1).has_value());
    EXPECT_FALSE(dateSerial(9999, 12, 32).has_value());
    EXPECT_FALSE(serialDate(-1).has_value());
    EXPECT_EQ(serialWeekday(43845), 3);  // a Wednesday
    EXPECT_EQ(serialSeconds(0.75), 64800);
    EXPECT_EQ(serialSeconds(0.9999999999), 0);
}

TEST(TextsAsNumbers, OnlyWhatTheSpreadsheetReads) {
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"12", 12.0},        {" 12 ", 12.0},        {"-1.5", -1.5},        {"+3", 3.0},
        {".5", 0.5},         {"1,234,567", 1234567.0}, {"$-5", -5.0},      {"(1,000)", -1000.0},
        {"12%", 0.12},       {"2E3", 2000.0},       {"1e-2", 0.01},        {"29/02/2020", 43890.0},
        {"29/2/1900", 60.0}, {"1-ene-2020", 43831.0}, {"15 enero 2020", 43845.0}, {"6:00", 0.25},
        {"12:00 a.m.", 0.0}, {"&H10", std::nullopt}, {"&O7", std::nullopt}, {"1d2", std::nullopt},
        {"1D2", std::nullopt}, {"12,34", std::nullopt}, {"--1", std::nullopt}, {"(-1)", std::nullopt},
        {"\t12", std::nullopt}, {"1 2", std::nullopt}, {"", std::nullopt},  {"TRUE", std::nullopt},
        {"30/02/2020", std::nullopt}, {"10:75", std::nullopt}, {"13:00 PM", std::nullopt}, {"$", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto d = numberFromText(QString::fromUtf8(c.text));
        EXPECT_EQ(d.has_value(), c.expected.has_value()) << c.text;
        if (d && c.expected) {
            EXPECT_NEAR(*d, *c.expected, 1e-12) << c.text;
        }
    }
}

TEST(CellTexts, DatesTimesAndDecimalDigits) {
    const struct {
        double value;
        const char* format;
        const char* shown;
    } cases[] = {
        {43845, "dd/mm/yyyy", "15/01/2020"},
        {43845, "[$-80A]d\" de \"mmmm\" de \"yyyy;@", "15 de enero de 2020"},
        {43845.75, "d/m/yyyy h:mm", "15/1/2020 18:00"},
        {0.000011574, "hh:mm:ss", "00:00:01"},
        {0.5, "hh:mm:ss.00", "12:00:00.00"},
        {0.500005787, "hh:mm:ss.0", "12:00:00.5"},
        {46368 + 14.5 / 24, "dd/mm/yyyy hh:mm", "12/12/2026 14:30"},
        {2.5, "[h]:mm:ss", "60:00:00"},
        {0.99999999, "hh:mm", "00:00"},  // rounded to the minute: the next day's midnight
        {60, "dd/mm/yyyy", "29/02/1900"},
        {1.005, "0.00", "1.01"},
        {2.675, "#,##0.00", "2.68"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellText(Variant(c.value), QString::fromUtf8(c.format)), QString::fromUtf8(c.shown)) << c.format;
    EXPECT_TRUE(cellText(Variant(-1.0), QStringLiteral("dd/mm/yyyy")).startsWith(u'#'));
    EXPECT_TRUE(isDateFormat(QStringLiteral("dd/mm/yyyy")));
    EXPECT_TRUE(isDateFormat(QStringLiteral("[h]:mm")));
    EXPECT_FALSE(isDateFormat(QStringLiteral("$#,##0.00")));
    EXPECT_FALSE(isDateFormat(QStringLiteral("\"dd\" 0")));
    EXPECT_FALSE(isDateFormat(QStringLiteral("General")));
    EXPECT_FALSE(isDateFormat(QStringLiteral("GD General")));
}

class CellTextOnSheetTest : public ExcelTest {};

TEST_F(CellTextOnSheetTest, ACellUnderADateFormatShowsTheDate) {
    Variant app = create();
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Add"));
    Variant a1 = app.call(QStringLiteral("Range"), QStringLiteral("A1"));
    a1.put(QStringLiteral("Value"), 43845.0);  // 15 January 2020
    a1.put(QStringLiteral("NumberFormat"), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(a1.get(QStringLiteral("Text")).string(), QStringLiteral("15/01/2020"));
}

}  // namespace
