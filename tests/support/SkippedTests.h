#pragma once
// The cases a test run skipped, and why: a case skips where the machine lacks
// what it needs (mounting a small file system, the immutable flag, a tool),
// and a plain pass would hide that. Every test executable that the run
// starts writes its results where VERANDEL_TEST_REPORTS names a folder
// (TestMain.cpp; a file per executable and shard, in GoogleTest's XML
// form), and tools/test.sh prints the list read from there once the run
// has ended (the verandel_skipped_tests tool).

#include <QString>
#include <string>
#include <vector>

namespace testing_support {

// The name under which a test records, in its report, a case of its own
// that it left out (skipCase in FileSystemFaults.h), followed by the case.
inline const std::string kSkippedCaseProperty = "skipped case: ";

struct SkippedTest {
    QString executable;  // the report's file name without ".xml" ("startup_tests", "shell_tests-2")
    QString name;        // Suite.Case, as GoogleTest names it; "Suite.Case (part)" for a part left out
    QString reason;      // what the case said when it skipped
    QString place;       // the file and line of the skip ("StartUpTest.cpp:311")
};

// The skipped cases of the reports in `folder`, in the order of the files'
// names and the cases within each, and the parts that cases left out (a
// case that ran without one of its parts); a case skipped in more than one
// report of the same executable is listed once (its shards never run the
// same case), a case of the same name in another executable is its own.
std::vector<SkippedTest> skippedTests(const QString& folder);

// The list as the test run ends with it: how many cases were skipped, then
// one line per case with its reason; "No test was skipped." when none was.
QString skippedTestsReport(const std::vector<SkippedTest>& skipped);

}  // namespace testing_support
