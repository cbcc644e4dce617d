#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "runtime/Variant.h"

#include <gtest/gtest.h>

using vb::Variant;

namespace {

// "T", "F", "N" (Null) or "E13" (raises 13).
std::string outcome(const std::function<Variant()>& f) {
    try {
        Variant r = f();
        if (r.isNull()) return "N";
        return r.boolValue() ? "T" : "F";
    } catch (const vb::Error& e) {
        return "E" + std::to_string(e.number());
    }
}

}  // namespace

TEST(VariantCompare, WithNumberLiteral) {
    struct Case {
        Variant value;
        double literal;
        std::string eq;
    } cases[] = {
        {Variant(), 0, "T"},                        // an empty cell equals 0
        {Variant(), 1, "F"},
        {Variant(9.0), 9, "T"},
        {Variant("9"), 9, "T"},                     // whole text reads as a number
        {Variant(" 9 "), 9, "T"},
        {Variant("9.50"), 9.5, "T"},
        {Variant("1E+20"), 1e20, "T"},
        {Variant("9 kg"), 9, "E13"},                // not a number: type mismatch
        {Variant(""), 0, "E13"},                    // the empty text too
        {Variant::error(vb::kErrDiv0), 0, "E13"},   // error values
        {Variant::null(), 0, "N"},
        {Variant(true), -1, "T"},
        {Variant::integer(83), 83, "T"},
    };
    int row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(outcome([&] { return vb::compareEq(c.value, c.literal); }), c.eq) << "row " << row;
        ++row;
    }
}

TEST(VariantCompare, WithTextLiteral) {
    struct Case {
        Variant value;
        const char* literal;
        std::string eq;
    } cases[] = {
        {Variant(), "", "T"},                  // an empty cell equals ""
        {Variant(5.0), "", "F"},               // a number compares as its text, no error
        {Variant(5.0), "5", "T"},
        {Variant(0.5), "0.5", "T"},
        {Variant("Total"), "TOTAL", "F"},      // binary comparison
        {Variant("ÁREA"), "ÁREA", "T"},
        {Variant::null(), "", "N"},
        {Variant::error(vb::kErrNA), "#N/A", "E13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome([&] { return vb::compareEq(c.value, QString::fromUtf8(c.literal)); }), c.eq) << c.literal;
}

TEST(VariantCompare, VariantAgainstVariant) {
    struct Case {
        Variant a, b;
        std::string eq, lt;
    } cases[] = {
        {Variant(), Variant(), "T", "F"},
        {Variant(), Variant(0.0), "T", "F"},
        {Variant(), Variant(""), "T", "F"},
        {Variant(), Variant("a"), "F", "T"},
        {Variant(2.0), Variant(10.0), "F", "T"},
        {Variant("2"), Variant("10"), "F", "F"},  // texts compare as texts
        {Variant(100.0), Variant("1"), "F", "T"}, // a number is less than any text
        {Variant("1"), Variant(100.0), "F", "F"},
        {Variant::null(), Variant(1.0), "N", "N"},
        {Variant::error(2007), Variant(1.0), "E13", "E13"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome([&] { return vb::compareEq(c.a, c.b); }), c.eq);
        EXPECT_EQ(outcome([&] { return vb::compareLt(c.a, c.b); }), c.lt);
    }
}

TEST(VariantCompare, ConditionsTreatNullAsFalse) {
    EXPECT_FALSE(vb::equals(Variant::null(), Variant::null()));
    EXPECT_FALSE(vb::notEquals(Variant::null(), 5));
    EXPECT_FALSE(vb::notEquals(Variant::null(), "Negrita"));
    EXPECT_TRUE(vb::notEquals(Variant("Normal"), "Negrita"));
    EXPECT_TRUE(vb::equals(Variant(), ""));
    EXPECT_TRUE(vb::equals(Variant(), 0));
    EXPECT_THROW(vb::equals(Variant(""), 0), vb::Error);
}

TEST(VariantLogic, ThreeValued) {
    const Variant T(true), F(false), N = Variant::null();
    struct Case {
        Variant a, b;
        std::string andR, orR;
    } cases[] = {
        {T, T, "T", "T"}, {T, F, "F", "T"}, {F, F, "F", "F"},
        {N, F, "F", "N"},  // Null And False is False; Null Or False stays Null
        {F, N, "F", "N"},
        {N, T, "N", "T"},  // Null And True stays Null; Null Or True is True
        {T, N, "N", "T"},
        {N, N, "N", "N"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome([&] { return vb::And(c.a, c.b); }), c.andR);
        EXPECT_EQ(outcome([&] { return vb::Or(c.a, c.b); }), c.orR);
    }
    EXPECT_EQ(outcome([&] { return vb::Not(N); }), "N");
    EXPECT_EQ(outcome([&] { return vb::Not(F); }), "T");
    EXPECT_FALSE(vb::isTrue(vb::And(N, T)));  // a condition that ends Null is false
    // Integers combine bitwise.
    EXPECT_EQ(vb::And(Variant(6), Variant(3)).number(), 2);
    EXPECT_EQ(vb::Or(Variant(4), Variant(1)).number(), 5);
}

TEST(VariantCompare, UpperCasingNumbersAndEmpty) {
    // Upper-casing a number gives its text, which then compares as a number.
    const Variant up = vb::ucase(Variant(83180.0));
    EXPECT_TRUE(up.isString());
    EXPECT_EQ(up.string(), QStringLiteral("83180"));
    EXPECT_TRUE(vb::equals(up, 83180));
    EXPECT_EQ(vb::ucase(Variant()).string(), QString());
    EXPECT_TRUE(vb::ucase(Variant::null()).isNull());
    EXPECT_EQ(vb::ucase(Variant(QStringLiteral("señal áéíóú"))).string(), QStringLiteral("SEÑAL ÁÉÍÓÚ"));
}
