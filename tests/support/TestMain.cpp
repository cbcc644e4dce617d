// main() of every test executable: an offscreen QApplication, so tests can
// make windows and run timers without a display. A case asked for on the
// command line (FreshProcess.h) runs first, before anything of Qt exists.
// Where the test run collects reports (VERANDEL_TEST_REPORTS, a folder), the
// executable writes its results there for the list of skipped cases
// (SkippedTests.h): one file per executable and shard, so that shards run
// at once never write the same file.
#include "FreshProcess.h"

#include <QApplication>
#include <QFileInfo>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (int result = 0; testsupport::runRequestedFreshCase(argc, argv, result)) return result;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before the flags are read, so that an output asked for on the
    // command line still wins.
    if (const QByteArray folder = qgetenv("VERANDEL_TEST_REPORTS"); !folder.isEmpty() && GTEST_FLAG_GET(output).empty()) {
        QByteArray name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
        if (const QByteArray shard = qgetenv("GTEST_SHARD_INDEX"); !shard.isEmpty()) name += '-' + shard;
        GTEST_FLAG_SET(output, ("xml:" + folder + '/' + name + ".xml").toStdString());
    }
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
