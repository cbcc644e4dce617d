// Numbers as cells hold them: decimal rounding, date serials, texts read as
// numbers, and what a cell shows under date and number formats.
#include "ExcelFixture.h"
#include "support/TimeBound.h"

#include "platform/excel/CellNumbers.h"
#include "platform/excel/CellText.h"
#include "platform/excel/ExcelView.h"

#include <random>

namespace {

using namespace excel;
using excel_test::ExcelTest;
using testing_support::withinSeconds;
using vb::Variant;

// 1.005, 0.285 and 2.675 are stored as doubles just below their decimal values. Rounding the
// binary value would give 1.00 and 0.28, so the expected 1.01 and 0.29 show that the decimal value
// is rounded. Negative digits round to tens, hundreds and so on: 1234.5678 to -2 gives 1200.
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
    // cleanDecimal turns results of binary arithmetic, such as 0.1 + 0.2, back into the short
    // decimal they stand for.
    EXPECT_DOUBLE_EQ(cleanDecimal(0.234 / 0.01), 23.4);
    EXPECT_DOUBLE_EQ(cleanDecimal(0.1 + 0.2), 0.3);
}

// Serial 1 is 1 January 1900. A 29 February 1900 is counted as serial 60, so 1 March is 61. Each
// case converts both ways.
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
    // Years past 9999, impossible days and negative serials give no value.
    EXPECT_FALSE(dateSerial(10000, 1, 1).has_value());
    EXPECT_FALSE(dateSerial(9999, 12, 32).has_value());
    EXPECT_FALSE(serialDate(-1).has_value());
    EXPECT_EQ(serialWeekday(43845), 3);  // a Wednesday
    // serialSeconds uses the fraction of the day: 0.75 × 86400 = 64800. For 0.9999999999 the count
    // rounds to 86400, which wraps to 0.
    EXPECT_EQ(serialSeconds(0.75), 64800);
    EXPECT_EQ(serialSeconds(0.9999999999), 0);
}

// A text reads as a number, a date serial or a day fraction, or as nothing. Thousands commas, a
// currency sign, parentheses for negatives, a percent, E exponents, day-first dates and Spanish
// month names are read. Hex and octal prefixes, D exponents, a comma not grouping thousands,
// doubled signs, a leading tab, inner spaces and invalid dates or times are refused.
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
        // Values are compared only when both sides have one, and within 1e-12 rather than exactly.
        if (d && c.expected) {
            EXPECT_NEAR(*d, *c.expected, 1e-12) << c.text;
        }
    }
}

TEST(CellTexts, DatesTimesAndDecimalDigits) {
    // Traces: 43845.75 adds three quarters of a day, 18:00. 0.000011574 is one second. [h] counts
    // elapsed hours, so 2.5 days is 60. 1.005 and 2.675 round up here as they do in roundDecimal.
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
    // A negative serial cannot be shown as a date, so the text starts with #.
    EXPECT_TRUE(cellText(Variant(-1.0), QStringLiteral("dd/mm/yyyy")).startsWith(u'#'));
    EXPECT_TRUE(isDateFormat(QStringLiteral("dd/mm/yyyy")));
    EXPECT_TRUE(isDateFormat(QStringLiteral("[h]:mm")));
    EXPECT_FALSE(isDateFormat(QStringLiteral("$#,##0.00")));
    EXPECT_FALSE(isDateFormat(QStringLiteral("\"dd\" 0")));
    // Codes inside quotes are literal text, and General stays a number format even when letters
    // stand before it.
    EXPECT_FALSE(isDateFormat(QStringLiteral("General")));
    EXPECT_FALSE(isDateFormat(QStringLiteral("GD General")));
}

// Every number format is shown within a few seconds: the watchdog ends the
// test program on a format the scanner loops on.
constexpr double kBound = 5;

// Wraps one cellText call in withinSeconds and names the format, so a report of a hang says which
// format caused it.
QString shownWithin(const Variant& value, const QString& format) {
    return withinSeconds(kBound, "cellText of format \"" + format.toStdString() + "\"", [&] { return cellText(value, format); });
}

// Brackets of every kind (locale codes, colours, conditions, elapsed time)
// before, between and after the codes of date, time and number sections,
// sections left empty, and the text section: the text the desktop
// application shows. 45000 is Wednesday 15 March 2023.
TEST(CellTexts, BracketsSectionsAndConditionsAsTheDesktopShowsThem) {
    // Traces: [ss] of 2958465.5 days is 2958465.5 × 86400 = 255611419200, and [h]:mm gives
    // 71003172 hours. One day more is past the last date serial, so it shows ########. In the K
    // and M formats, each trailing comma divides by a thousand: 25000 gives 25K and 1500000 gives
    // 1.5M.
    const struct {
        Variant value;
        const char* format;
        const char* shown;
    } cases[] = {
        // Locale codes: no text of their own, wherever they stand.
        {45000.0, "dd/mm/yyyy [$-80A]", "15/03/2023 "},
        {45000.0, "[$-80A]dd/mm/yyyy", "15/03/2023"},
        {45000.0, "dd[$-80A]/mm/yyyy", "15/03/2023"},
        {45000.0, "dd/mm/yyyy[$-80A]", "15/03/2023"},
        {45000.0, "[$-409]dddd d mmmm yyyy", "Wednesday 15 March 2023"},
        {45000.0, "[$-C0A]dddd, d \"de\" mmmm \"de\" yyyy", "miércoles, 15 de marzo de 2023"},
        {0.75, "[$-409]hh:mm AM/PM", "06:00 PM"},
        {1234.5, "#,##0.00 [$€-C0A]", "1,234.50 €"},
        {1234.5, "[$$-409]#,##0.00", "$1,234.50"},
        // Colours.
        {45000.0, "[Red]dd/mm/yyyy", "15/03/2023"},
        {45000.0, "[Color10]d-mmm-yy", "15-mar-23"},
        {45000.5, "[Blue]dd/mm/yyyy hh:mm", "15/03/2023 12:00"},
        {1.5, "[Red]0.00", "1.50"},
        {0.5, "[Green]0%", "50%"},
        {-1.5, "0.00;[Red]-0.00", "-1.50"},
        {-1.5, "0.00;[Red]0.00", "1.50"},
        {7.0, "[Blue]General", "7"},
        {-7.0, "General;[Red]-General", "-7"},
        {5.0, "\"GD\"General", "GD5"},
        {5.0, "\\G\\D0", "GD5"},
        // Elapsed time, and codes around it.
        {1.25, "[hh]:mm", "30:00"},
        {0.5, "[mm]:ss", "720:00"},
        {0.5, "[ss]", "43200"},
        {1.5 / 86400, "[s].0", "1.5"},
        {1.5 / 86400, "[ss].0", "01.5"},
        {2.5, "\"Total: \"[h]:mm", "Total: 60:00"},
        {2.5, "[h]\" h\"", "60 h"},
        {2.5, "[h]:mm [$-80A]", "60:00 "},
        {3.75, "d \"días\" h:mm", "3 días 18:00"},
        {2958465.5, "[ss]", "255611419200"},
        {2958465.5, "[h]:mm", "71003172:00"},
        {2958466.5, "[h]:mm", "########"},
        // Conditions choose the section.
        {50.0, "[<=100]0.0;[>100]0", "50.0"},
        {150.0, "[<=100]0.0;[>100]0", "150"},
        {100.0, "[Red][<=100]0.0;[Blue][>100]0", "100.0"},
        {1500000.0, "[>=1000000]0.0,,\"M\";[>=1000]0,\"K\";0", "1.5M"},
        {25000.0, "[>=1000000]0.0,,\"M\";[>=1000]0,\"K\";0", "25K"},
        {999.0, "[>=1000000]0.0,,\"M\";[>=1000]0,\"K\";0", "999"},
        {0.5, "[<1]hh:mm;[h]:mm", "12:00"},
        {2.5, "[<1]hh:mm;[h]:mm", "60:00"},
        {45000.0, "[>=1]dd/mm/yyyy;hh:mm", "15/03/2023"},
        {0.25, "[>=1]dd/mm/yyyy;hh:mm", "06:00"},
        // Empty sections show nothing; a quoted ";" parts no sections.
        {0.0, "0;-0;;@", ""},
        {-5.0, "0;-0;;@", "-5"},
        {5.0, ";;;", ""},
        {-5.0, ";;;", ""},
        {0.0, ";;;", ""},
        {45000.0, "dd/mm/yyyy;;", "15/03/2023"},
        {0.0, "dd/mm/yyyy;;", ""},
        {5.0, "0\" u;v\"", "5 u;v"},
        // Texts: the fourth section, or a single one with "@".
        {Variant(QStringLiteral("abc")), ";;;", ""},
        {Variant(QStringLiteral("abc")), "0;-0;;@", "abc"},
        {Variant(QStringLiteral("abc")), "0;0;0;\"Nombre: \"@", "Nombre: abc"},
        {Variant(QStringLiteral("abc")), "0;0;0;[Red]@", "abc"},
        {Variant(QStringLiteral("abc")), "\"Sr. \"@", "Sr. abc"},
        {Variant(QStringLiteral("abc")), "@", "abc"},
        {Variant(QStringLiteral("abc")), "0.00", "abc"},
    };
    // Every format here must also be accepted as valid, as well as shown as expected.
    for (const auto& c : cases) {
        const QString format = QString::fromUtf8(c.format);
        EXPECT_EQ(shownWithin(c.value, format), QString::fromUtf8(c.shown)) << c.format << " of " << vb::toText(c.value).toStdString();
        EXPECT_TRUE(isValidNumberFormat(format)) << c.format;
    }
}

// Formats the application refuses (an unclosed bracket or quote, more than
// four sections) and other odd brackets: each is shown (as something)
// within the bound, under dates, times, negatives, huge numbers and texts.
TEST(CellTexts, StrayAndUnclosedBracketsEndTheScan) {
    // valid is whether the format is accepted. Unclosed brackets and quotes and a fifth section
    // are refused. Closed brackets that are empty or unknown are accepted.
    const struct {
        const char* format;
        bool valid;
    } cases[] = {
        {"d[", false}, {"[", false}, {"dd/mm/yyyy [", false}, {"[h", false}, {"h[:mm", false},
        {"yyyy[$-80A", false}, {"0.00 [$€-C0A", false}, {"[Red", false}, {"d[Red", false},
        {"[>1", false}, {"\"d[", false}, {"d;[", false}, {";[;", false}, {"@[", false},
        {"[ss", false}, {"AM/PM[", false}, {"0.0E+[", false}, {"General[", false}, {"\"abc", false},
        {"0;0;0;@;0", false}, {"hh:mm[$-409", false}, {"[$-409]d[", false}, {"d[[", false},
        {"d\"[\"", true}, {"d\\[", true}, {"[]d", true}, {"d[]", true}, {"[[d]]", true}, {"[$-80A]", true},
        {"[Red]", true}, {"0.00[Red]", true}, {"[<=]d", true}, {"[=]", true}, {"s[ss]", true}, {"d[h]", true},
        {"[h][m][s]", true}, {"d;[Red];[Blue]", true}, {"", true}, {";", true}, {"0E", true}, {"E+0", true},
    };
    // A date, a date and time, zero, a negative, half a day, a huge number and a text, so each
    // section and code path of every format is reached.
    const Variant values[] = {Variant(45000.0), Variant(45000.75), Variant(0.0), Variant(-1.0), Variant(0.5), Variant(1e300),
                              Variant(QStringLiteral("abc"))};
    for (const auto& c : cases) {
        const QString format = QString::fromUtf8(c.format);
        for (const Variant& v : values) shownWithin(v, format);
        // isDateFormat scans the brackets too, so it also runs under the bound.
        withinSeconds(kBound, std::string("isDateFormat of ") + c.format, [&] { return isDateFormat(format); });
        EXPECT_EQ(isValidNumberFormat(format), c.valid) << c.format;
    }
}

// Random formats built from the codes, brackets, quotes and separators
// formats hold: none loops and none crashes.
TEST(CellTexts, RandomFormatsFinish) {
    const QStringList pieces = {"d", "dd", "ddd", "dddd", "m", "mm", "mmm", "mmmmm", "y", "yyyy", "h", "hh", "s", "ss",
                                "[h]", "[mm]", "[ss]", "AM/PM", "A/P", ".", ".0", "0", "#", "?", ",", "%", "E+", "e-", "@",
                                "General", "[", "]", "[$-80A]", "[$€-C0A]", "[$-409]", "[Red]", "[Color10]", "[<=100]",
                                "[>1]", "[=0]", "\"", "\"x\"", "\\", "_", "*", ";", ":", "/", "-", " ", "$", "(", ")"};
    // A fixed seed gives the same 3000 formats on every run, so a failing format can be found
    // again.
    std::mt19937 random(20230315);
    const Variant values[] = {Variant(45000.25), Variant(-3.5), Variant(0.0), Variant(1234567.891), Variant(QStringLiteral("abc"))};
    for (int n = 0; n < 3000; ++n) {
        QString format;
        // Each format joins one to eight pieces, drawn at random with repeats allowed.
        const int count = 1 + int(random() % 8);
        for (int k = 0; k < count; ++k) format += pieces[int(random() % pieces.size())];
        for (const Variant& v : values) shownWithin(v, format);
        // The answer is not checked; the check is only that the call returns.
        isValidNumberFormat(format);
    }
}

// Uses the create, openBook and office helpers of ExcelTest unchanged.
class CellTextOnSheetTest : public ExcelTest {};

// A date format with a locale code after it, as a cell's format, in TEXT
// and computed; a format the application refuses changes nothing, and TEXT
// gives #VALUE! for it; a workbook that holds one is shown.
TEST_F(CellTextOnSheetTest, ADateFormatFollowedByABracketIsShownReadAndComputed) {
    Variant app = create();
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Add"));
    auto range = [&](const char* address) { return app.call(QStringLiteral("Range"), QString::fromLatin1(address)); };
    // read fetches one member under the watchdog, so a hang names both the cell and the member.
    const auto read = [&](const char* address, const char* member) {
        return withinSeconds(kBound, std::string(member) + " of " + address, [&] { return range(address).get(QString::fromLatin1(member)); });
    };
    range("A1").put(QStringLiteral("Value"), 45000.0);
    range("A1").put(QStringLiteral("NumberFormat"), QStringLiteral("dd/mm/yyyy [$-80A]"));
    // The locale code adds no text, but the space before it stays, so the text ends in a space.
    EXPECT_EQ(read("A1", "Text").string(), QStringLiteral("15/03/2023 "));
    // Formulas are set through FormulaLocal, so they use local function names and the local year
    // code aaaa. An unclosed bracket gives #VALUE!, and LARGO of it gives #VALUE! as well.
    const struct {
        const char* formula;  // FormulaLocal
        Variant value;
    } cases[] = {
        {"=TEXTO(45000,\"dd/mm/aaaa [$-80A]\")", Variant(QStringLiteral("15/03/2023 "))},
        {"=TEXTO(45000,\"[$-80A]dd/mm/aaaa\")", Variant(QStringLiteral("15/03/2023"))},
        {"=TEXTO(2.5,\"[h]:mm [$-80A]\")", Variant(QStringLiteral("60:00 "))},
        {"=TEXTO(A1,\"dd/mm/aaaa [$-80A]\")&\"|\"", Variant(QStringLiteral("15/03/2023 |"))},
        {"=TEXTO(45000,\"d[\")", Variant::error(vb::kErrValue)},
        {"=TEXTO(45000,\"dd/mm/aaaa [\")", Variant::error(vb::kErrValue)},
        {"=LARGO(TEXTO(45000,\"[h\"))", Variant::error(vb::kErrValue)},
    };
    for (const auto& c : cases) {
        range("B1").put(QStringLiteral("FormulaLocal"), QString::fromUtf8(c.formula));
        const Variant v = read("B1", "Value");
        // The text and the error flag must both match, so an error value cannot pass merely
        // because its text matches.
        EXPECT_TRUE(vb::toText(v) == vb::toText(c.value) && v.isError() == c.value.isError()) << c.formula << " gives " << vb::toText(v).toStdString();
        // Text is read only to prove that it finishes.
        read("B1", "Text");
    }
    // The format as the issue gives it, with the English year code.
    range("B1").put(QStringLiteral("FormulaLocal"), QStringLiteral("=TEXTO(45000,\"dd/mm/yyyy [$-80A]\")"));
    // Only finishing is checked here, not the value.
    read("B1", "Value");
    // Refused: the cell keeps its format.
    for (const char* refused : {"d[", "dd/mm/yyyy [", "\"abc", "0;0;0;@;0"}) {
        for (const char* member : {"NumberFormat", "NumberFormatLocal"}) {
            // Each refused format raises an application-defined error through both NumberFormat
            // and NumberFormatLocal, and the cell's format stays as it was.
            EXPECT_EQ(vb::errorNumberOf([&] { range("A1").put(QString::fromLatin1(member), QString::fromUtf8(refused)); }), vb::kApplicationDefined)
                << member << " = " << refused;
            EXPECT_EQ(range("A1").get(QStringLiteral("NumberFormat")).string(), QStringLiteral("dd/mm/yyyy [$-80A]")) << refused;
        }
    }
}

TEST_F(CellTextOnSheetTest, AWorkbookHoldingAnUnclosedBracketIsShown) {
    // A1 holds a format that the application would refuse as input. Opening the workbook must
    // still load it, and both its Text and the window must finish within the bound.
    Variant app = openBook(QStringLiteral("C:\\f.xlsx"), QStringLiteral("sheet Hoja1\nA1 = 45000\nformat A1 numberFormat=\"d[\"\n"
                                                                      "A2 = 45000\nformat A2 numberFormat=\"dd/mm/yyyy [$-80A]\"\n"));
    for (const char* address : {"A1", "A2"}) {
        const Variant cell = app.call(QStringLiteral("Range"), QString::fromLatin1(address));
        withinSeconds(kBound, std::string("Text of ") + address, [&] { return cell.get(QStringLiteral("Text")); });
    }
    EXPECT_EQ(app.call(QStringLiteral("Range"), QStringLiteral("A2")).get(QStringLiteral("Text")).string(), QStringLiteral("15/03/2023 "));
    // The window shows both cells.
    excel::ExcelScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    withinSeconds(kBound, "the window showing the cells", [&] {
        screen.flush();
        return screen.viewOf(*office().running().front()) != nullptr;
    });
}

TEST_F(CellTextOnSheetTest, ACellUnderADateFormatShowsTheDate) {
    Variant app = create();
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Add"));
    Variant a1 = app.call(QStringLiteral("Range"), QStringLiteral("A1"));
    a1.put(QStringLiteral("Value"), 43845.0);  // 15 January 2020
    a1.put(QStringLiteral("NumberFormat"), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(a1.get(QStringLiteral("Text")).string(), QStringLiteral("15/01/2020"));
}

}  // namespace
