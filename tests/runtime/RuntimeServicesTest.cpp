#include "runtime/Runtime.h"

#include <gtest/gtest.h>

TEST(RuntimeServices, ClockIsInjectable) {
    const QDateTime fixed(QDate(2026, 12, 12), QTime(14, 30, 5, 250));
    vb::rt().setClock([&] { return fixed; });
    EXPECT_EQ(vb::rt().now(), fixed);
    EXPECT_EQ(vb::rt().today(), fixed.date());
    EXPECT_DOUBLE_EQ(vb::rt().timer(), 14 * 3600 + 30 * 60 + 5.25);
    EXPECT_EQ(vb::stamp(fixed), QStringLiteral("2026-12-12 14:30:05"));
    EXPECT_EQ(vb::shortDate(fixed.date()), QStringLiteral("12/12/2026"));
    vb::rt().reset();
    EXPECT_NE(vb::rt().now(), fixed);
}

TEST(RuntimeServices, RandomIsUniformInHalfOpenUnitInterval) {
    vb::rt().reset();
    vb::rt().randomize(12345);
    double lo = 1, hi = 0, sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double r = vb::rt().rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        sum += r;
    }
    EXPECT_LT(lo, 0.01);
    EXPECT_GT(hi, 0.99);
    EXPECT_NEAR(sum / n, 0.5, 0.02);

    vb::rt().setRandomSource([] { return 0.25; });
    EXPECT_EQ(vb::rt().rnd(), 0.25);
    vb::rt().reset();
}

TEST(RuntimeServices, SameSeedSameSequenceDifferentSeedsDiffer) {
    vb::rt().randomize(7);
    const double a = vb::rt().rnd();
    vb::rt().randomize(7);
    EXPECT_EQ(vb::rt().rnd(), a);
    vb::rt().randomize(8);
    EXPECT_NE(vb::rt().rnd(), a);
    vb::rt().reset();
}
