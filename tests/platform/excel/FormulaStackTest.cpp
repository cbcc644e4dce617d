// The stack formulas are computed on: the deepest formula a workbook can
// hold, 64 names chained each with 64 calls nested in its text, computes on
// a thread with a small stack of its own, and uses no more than half of the
// evaluation stack.
#include "FormulaFixture.h"
#include "platform/excel/FormulaStack.h"

#include <pthread.h>

#include <functional>
#include <iterator>
#include <stdexcept>

namespace {

using namespace excel_test;

// Runs work on a new thread whose stack is `bytes` long, and waits for it.
void onThreadWithStack(std::size_t bytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    auto run = [](void* w) -> void* {
        (*static_cast<const std::function<void()>*>(w))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

// `depth` levels of a call around `inner`: the call's text before and after
// its argument.
QString nested(int depth, const QString& before, const QString& inner, const QString& after) {
    return before.repeated(depth) + inner + after.repeated(depth);
}

// SUMIFS(J1:J5,J1:J5,">"&x) over 10, 20, 30, 40 and 50, applied `times`
// times to x.
double sumsAbove(double x, int times) {
    for (int i = 0; i < times; ++i) {
        double sum = 0;
        for (double v : {10.0, 20.0, 30.0, 40.0, 50.0})
            if (v > x) sum += v;
        x = sum;
    }
    return x;
}

class FormulaStackTest : public FormulaGridTest {};

TEST_F(FormulaStackTest, TheDeepestFormulaComputesOnAThreadWithASmallStack) {
    constexpr int kNames = 64, kLevels = 64;
    constexpr std::size_t kThreadStack = std::size_t(4) << 20;
    // J1:J5 hold 10 to 50. Each form nests one call (or union) around the
    // level inside it; the last name's innermost level is `base`.
    const struct {
        const char* what;
        const char* before;
        const char* after;
        const char* base;
        const char* formula;  // the cell's formula, over the first name
        double expected;
    } forms[] = {
        {"INDEX over an intersection", "INDEX(", " J1:J5,1)", "J1", "=%1", 10.0},
        {"SUMIFS", "SUMIFS(J1:J5 J1:J5,J1:J5,\">\"&", ")", "J2", "=%1", sumsAbove(20, kNames * kLevels)},
        {"IF", "IF(TRUE,", ")", "J1", "=%1", 10.0},
        {"CHOOSE", "CHOOSE(1,", ")", "J1", "=%1", 10.0},
        {"IFERROR", "IFERROR(", ",0)", "J1", "=%1", 10.0},
        {"SUM", "SUM(", ")", "J1", "=%1", 10.0},
        {"SUMPRODUCT", "SUMPRODUCT(", "*1)", "J1:J5", "=%1", 150.0},
        {"VLOOKUP", "VLOOKUP(", ",J1:J5,1,FALSE)", "J1", "=%1", 10.0},
        {"unions", "(", ",J1)", "J1", "=SUM(%1)", 10.0 * (kNames * kLevels + 1)},
    };
    const Variant names = app.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Names"));
    for (std::size_t f = 0; f < std::size(forms); ++f) {
        const auto& form = forms[f];
        SCOPED_TRACE(form.what);
        const QString prefix = QStringLiteral("Capa%1_").arg(f);
        for (int i = 1; i <= kNames; ++i) {
            const QString inner = i < kNames ? prefix + QString::number(i + 1) : QString::fromLatin1(form.base);
            names.call(QStringLiteral("Add"), prefix + QString::number(i),
                       u'=' + nested(kLevels, QString::fromLatin1(form.before), inner, QString::fromLatin1(form.after)));
        }
        cell(QStringLiteral("Z100")).put(QStringLiteral("Formula"), QString::fromLatin1(form.formula).arg(prefix + u'1'));
        Variant value;
        excel::formula::EvaluationStackUse use;
        onThreadWithStack(kThreadStack, [&] {
            value = cell(QStringLiteral("Z100")).get(QStringLiteral("Value"));
            use = excel::formula::evaluationStackUse();
        });
        EXPECT_TRUE(sameResult(value, Variant(form.expected))) << describe(value).toStdString();
        // It went deep, and half of the stack was left.
        EXPECT_GT(use.deepest, std::size_t(256) << 10);
        EXPECT_LE(use.deepest, use.size / 2) << use.deepest << " of " << use.size;
    }
}

// What a computation throws on the evaluation stack is thrown where it was
// asked for, and a computation asked for on it runs where it is.
TEST(EvaluationStack, ThrowsBackWhatTheWorkThrowsAndNestsInPlace) {
    bool nestedRan = false;
    try {
        excel::formula::onEvaluationStack([&] {
            excel::formula::onEvaluationStack([&] { nestedRan = true; });
            throw std::runtime_error("dropped");
        });
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "dropped");
    }
    EXPECT_TRUE(nestedRan);
    // The stack serves again after a throw.
    int result = 0;
    excel::formula::onEvaluationStack([&] { result = 7; });
    EXPECT_EQ(result, 7);
}

}  // namespace
