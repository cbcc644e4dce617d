// Prints the cases that a test run skipped, with their reasons, from the
// reports its executables wrote (SkippedTests.h): `verandel_skipped_tests
// <folder>`. Ends with 0 whatever it finds; 2 when the folder is missing.
#include "SkippedTests.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 || !QDir(QString::fromLocal8Bit(argv[1])).exists()) {
        std::fprintf(stderr, "usage: %s <folder of the test reports>\n", argv[0]);
        return 2;
    }
    const auto skipped = testing_support::skippedTests(QString::fromLocal8Bit(argv[1]));
    std::fputs(testing_support::skippedTestsReport(skipped).toLocal8Bit().constData(), stdout);
    return 0;
}
