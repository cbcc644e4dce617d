#include "runtime/Convert.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

using vb::Variant;

TEST(Convert, NumberText) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {83180, "83180"},   {0.5, "0.5"},       {-0.5, "-0.5"},          {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"}, {0, "0"},          {123456789012345, "123456789012345"},
        {1e15, "1E+15"},    {0.1 + 0.2, "0.3"}, {2.0 / 3.0, "0.666666666666667"},
        {12.25, "12.25"},   {-1234.5, "-1234.5"}, {0.0001, "0.0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::numberText(c.v), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(vb::singleText(0.1f), QStringLiteral("0.1"));
    EXPECT_EQ(vb::toText(Variant::single(3.14159274f)), QStringLiteral("3.141593"));
}

TEST(Convert, IntegerConversionsUseBankersRoundingAndOverflow) {
    struct Case {
        Variant v;
        int expected;  // or -99999 for overflow (6), -88888 for type mismatch (13)
    } cases[] = {
        {Variant(0.5), 0},     {Variant(1.5), 2},     {Variant(2.5), 2},    {Variant(-2.5), -2},
        {Variant(3.5), 4},     {Variant("2.5"), 2},   {Variant(true), -1},  {Variant(), 0},
        {Variant(32767.0), 32767}, {Variant(32767.5), -99999}, {Variant(-32768.4), -32768},
        {Variant("abc"), -88888}, {Variant(""), -88888}, {Variant::error(2007), -88888},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(vb::toInteger(c.v), c.expected);
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), c.expected == -99999 ? 6 : c.expected == -88888 ? 13 : -1);
        }
    }
    EXPECT_EQ(vb::toLong(Variant(40000.5)), 40000);
    EXPECT_THROW(vb::toLong(Variant(3e9)), vb::Error);
    try {
        vb::toInteger(Variant::null());
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 94);
    }
}

TEST(Convert, NullToTextRaises94) {
    try {
        vb::toText(Variant::null());
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::kInvalidUseOfNull);
    }
    EXPECT_EQ(vb::toText(Variant()), QString());
    EXPECT_EQ(vb::toText(Variant(true)), QStringLiteral("True"));
    EXPECT_EQ(vb::toText(Variant(42)), QStringLiteral("42"));
}

TEST(Convert, ValAndIsNumeric) {
    EXPECT_EQ(vb::val(QStringLiteral("  12 34abc")), 1234);
    EXPECT_EQ(vb::val(QStringLiteral("3.5e2x")), 350);
    EXPECT_EQ(vb::val(QStringLiteral("abc")), 0);
    EXPECT_EQ(vb::val(QStringLiteral("-7.25")), -7.25);
    EXPECT_EQ(vb::val(QStringLiteral("&HFF")), 255);

    EXPECT_TRUE(vb::isNumeric(Variant()));
    EXPECT_TRUE(vb::isNumeric(Variant(" 12.5 ")));
    EXPECT_TRUE(vb::isNumeric(Variant("-1E3")));
    EXPECT_FALSE(vb::isNumeric(Variant("")));
    EXPECT_FALSE(vb::isNumeric(Variant("12a")));
    EXPECT_FALSE(vb::isNumeric(Variant::null()));
    EXPECT_FALSE(vb::isNumeric(Variant::error(2042)));
}

TEST(Convert, RoundingAndErrorValues) {
    EXPECT_EQ(vb::round(Variant(2.5)), 2);
    EXPECT_EQ(vb::round(Variant(12.345), 2), 12.34);  // 12.345 is stored just below
    EXPECT_EQ(vb::round(Variant(31.578947), 0), 32);
    EXPECT_THROW(vb::round(Variant::error(2007)), vb::Error);
}

TEST(Convert, DatesRoundTrip) {
    const QDateTime dt(QDate(2014, 8, 26), QTime(9, 5, 3));
    const double ole = vb::toOleDate(dt);
    EXPECT_EQ(static_cast<int>(ole), 41877);
    EXPECT_EQ(vb::fromOleDate(ole), dt);
    EXPECT_EQ(vb::toText(Variant::date(dt)), QStringLiteral("26/08/2014 09:05:03"));
    EXPECT_EQ(vb::toText(Variant::date(QDateTime(QDate(2014, 8, 26), QTime(0, 0)))), QStringLiteral("26/08/2014"));
    EXPECT_EQ(vb::toDate(Variant("26/08/2014 09:05:03")), dt);
    EXPECT_THROW(vb::toDate(Variant("31/02/2014")), vb::Error);
}

// A Date holds 1/1/100 to 31/12/9999, every time of those days; each
// conversion of a serial number there gives its date and time. A number past
// either end, NaN or an infinity is no Date: each conversion raises 6
// (overflow), as CDate does.
TEST(Convert, ADateConvertsWithinItsRangeAndOverflowsPastIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::optional<QDateTime> overflow;
    const struct {
        double serial;
        std::optional<QDateTime> expected;
    } cases[] = {
        {vb::kFirstDateDay, QDateTime(QDate(100, 1, 1), QTime(0, 0))},
        {-657434.5, QDateTime(QDate(100, 1, 1), QTime(12, 0))},
        {-657434.99998843, QDateTime(QDate(100, 1, 1), QTime(23, 59, 59))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {41877.37850694, QDateTime(QDate(2014, 8, 26), QTime(9, 5, 3))},
        {vb::kLastDateDay, QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
        {2958465.99998843, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))},
        {2958466, overflow},
        {2958466.5, overflow},
        {-657435, overflow},
        {-657435.5, overflow},
        {1e10, overflow},
        {-1e10, overflow},
        {9.3e18, overflow},
        {-9.3e18, overflow},
        {1e300, overflow},
        {-1e300, overflow},
        {inf, overflow},
        {-inf, overflow},
        {nan, overflow},
    };
    for (const auto& c : cases) {
        const double d = c.serial;
        EXPECT_EQ(vb::holdsDate(d), c.expected.has_value()) << d;
        QDate date;
        QTime time;
        const std::pair<const char*, std::function<QDateTime()>> conversions[] = {
            {"fromOleDate", [&] { return vb::fromOleDate(d); }},
            {"splitOleDate", [&] { vb::splitOleDate(d, &date, &time); return QDateTime(date, time); }},
            {"CDate", [&] { return vb::toDate(Variant(d)); }},
        };
        for (const auto& conversion : conversions) {
            const auto& convert = conversion.second;
            if (c.expected) {
                EXPECT_EQ(convert(), *c.expected) << conversion.first << " " << d;
            } else {
                EXPECT_EQ(vb::errorNumberOf([&] { convert(); }), vb::kOverflow) << conversion.first << " " << d;
            }
        }
        // CStr of such a Date overflows as well.
        if (!c.expected) {
            EXPECT_EQ(vb::errorNumberOf([&] { vb::toText(Variant::date(d)); }), vb::kOverflow) << d;
        }
    }
    EXPECT_EQ(vb::toText(Variant::date(vb::kLastDateDay)), QStringLiteral("31/12/9999"));
    EXPECT_EQ(vb::toText(Variant::date(vb::kFirstDateDay)), QStringLiteral("01/01/0100"));
}
