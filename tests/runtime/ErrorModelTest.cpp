#include "runtime/Error.h"

#include <gtest/gtest.h>

TEST(ErrorModel, RaiseCarriesNumberAndDefaultDescription) {
    try {
        vb::raise(13);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.description(), QStringLiteral("No coinciden los tipos"));
    }
    try {
        vb::raise(1004, QStringLiteral("Propia"));
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Propia"));
    }
}

TEST(ErrorModel, ResumeNextSkipsTheFailingStatement) {
    vb::err().clear();
    int ran = 0;
    EXPECT_FALSE(vb::resumeNext([&] {
        vb::raise(9);
        ++ran;
    }));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(vb::err().number(), 9);
    EXPECT_TRUE(vb::resumeNext([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(vb::err().number(), 9);  // the last error stays until cleared
    vb::err().clear();
    EXPECT_EQ(vb::err().number(), 0);
}

TEST(ErrorModel, FailingConditionTakesTheTrueBranch) {
    vb::err().clear();
    EXPECT_TRUE(vb::conditionResumeNext([]() -> bool { vb::raise(13); }));
    EXPECT_EQ(vb::err().number(), 13);
    EXPECT_FALSE(vb::conditionResumeNext([] { return false; }));
}

TEST(ErrorModel, ErrorNumberOfReadsZeroWhenNothingFailed) {
    vb::err().set(5);
    EXPECT_EQ(vb::errorNumberOf([] {}), 0);
    EXPECT_EQ(vb::errorNumberOf([] { vb::raise(1004); }), 1004);
}
