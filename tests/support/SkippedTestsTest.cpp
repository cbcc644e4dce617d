// The list of skipped cases, read from what a real test executable writes:
// this executable is run again on a few sample cases of its own (disabled,
// so that no ordinary run meets them) with a folder for its reports, as
// tools/test.sh runs every executable.
#include "FileSystemFaults.h"
#include "SkippedTests.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using testing_support::SkippedTest;

// ---- The samples, run only in the child ------------------------------------

TEST(DISABLED_SkipSample, Passes) { EXPECT_EQ(1 + 1, 2); }

TEST(DISABLED_SkipSample, SkipsWithAReason) {
    GTEST_SKIP() << "a file system of a fixed size cannot be mounted here (mounting needs root): Operation not permitted";
}

TEST(DISABLED_SkipSample, SkipsWithoutAReason) { GTEST_SKIP(); }

TEST(DISABLED_SkipSample, LeavesOutAPart) {
    EXPECT_EQ(2 * 2, 4);
    testing_support::skipCase(QStringLiteral("a full disk"),
                              QStringLiteral("a file system of a fixed size cannot be mounted: not permitted"));
}

class DISABLED_SkipInSetUp : public ::testing::Test {
protected:
    void SetUp() override { GTEST_SKIP() << "the flock tool is not installed\nsecond line"; }
};

TEST_F(DISABLED_SkipInSetUp, NeverRuns) { FAIL() << "the skip in SetUp keeps the case from running"; }

// ---- The list ------------------------------------------------------------

// Runs the samples in a child of this executable that writes its report to
// `folder`; its exit code.
int runSamples(const QString& folder, const QStringList& extra = {}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VERANDEL_TEST_REPORTS"), folder);
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=DISABLED_Skip*")} + extra);
    if (!child.waitForFinished(60000)) return -1;
    return child.exitCode();
}

TEST(SkippedTestsTest, ListsEachSkippedCaseWithItsReasonAndPlace) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(runSamples(folder.path()), 0) << "skips pass";
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ASSERT_TRUE(QFileInfo::exists(folder.filePath(executable + QStringLiteral(".xml"))))
        << "the executable writes its report under its own name";

    const std::vector<SkippedTest> skipped = testing_support::skippedTests(folder.path());
    struct Expected {
        const char* name;
        const char* reason;
    };
    const Expected expected[] = {
        {"DISABLED_SkipSample.SkipsWithAReason",
         "a file system of a fixed size cannot be mounted here (mounting needs root): Operation not permitted"},
        {"DISABLED_SkipSample.SkipsWithoutAReason", ""},
        {"DISABLED_SkipInSetUp.NeverRuns", "the flock tool is not installed second line"},
        {"DISABLED_SkipSample.LeavesOutAPart (a full disk)", "a file system of a fixed size cannot be mounted: not permitted"},
    };
    ASSERT_EQ(skipped.size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const auto it = std::find_if(skipped.begin(), skipped.end(),
                                     [&](const SkippedTest& t) { return t.name == QLatin1String(e.name); });
        ASSERT_NE(it, skipped.end());
        EXPECT_EQ(it->reason, QString::fromUtf8(e.reason));
        EXPECT_EQ(it->executable, executable);
        if (!it->name.endsWith(u')')) {
            EXPECT_TRUE(it->place.startsWith(QStringLiteral("SkippedTestsTest.cpp:"))) << it->place.toStdString();
        }
    }

    const QString report = testing_support::skippedTestsReport(skipped);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Skipped tests (4)"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("  DISABLED_SkipSample.SkipsWithAReason [") + executable +
                                QStringLiteral(", SkippedTestsTest.cpp:")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("DISABLED_SkipSample.SkipsWithoutAReason [")));
    EXPECT_TRUE(report.contains(QStringLiteral("(no reason given)")));
    EXPECT_FALSE(report.contains(QStringLiteral("Passes"))) << "a case that ran is not listed";
}

// A case skipped in two shards of one executable is one case; a case of
// the same name in another executable is another.
TEST(SkippedTestsTest, ShardsOfOneExecutableAreOneOtherExecutablesAreTheirOwn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(runSamples(folder.path()), 0);
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString report = folder.filePath(executable + QStringLiteral(".xml"));
    const std::size_t once = testing_support::skippedTests(folder.path()).size();
    ASSERT_EQ(once, 4u);
    ASSERT_TRUE(QFile::copy(report, folder.filePath(executable + QStringLiteral("-1.xml"))));
    EXPECT_EQ(testing_support::skippedTests(folder.path()).size(), once) << "a second shard of the same executable";
    ASSERT_TRUE(QFile::copy(report, folder.filePath(QStringLiteral("otras_tests.xml"))));
    const std::vector<SkippedTest> both = testing_support::skippedTests(folder.path());
    ASSERT_EQ(both.size(), 2 * once);
    EXPECT_EQ(std::count_if(both.begin(), both.end(), [](const SkippedTest& t) { return t.executable == QLatin1String("otras_tests"); }),
              std::ptrdiff_t(once));
}

TEST(SkippedTestsTest, ARunWithoutSkipsSaysSo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(runSamples(folder.path(), {QStringLiteral("--gtest_filter=DISABLED_SkipSample.Passes")}), 0);
    const std::vector<SkippedTest> skipped = testing_support::skippedTests(folder.path());
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(testing_support::skippedTestsReport(skipped), QStringLiteral("No test was skipped.\n"));
}

}  // namespace
