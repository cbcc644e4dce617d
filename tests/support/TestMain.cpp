// main() of every test executable: an offscreen QApplication, so tests can
// make windows and run timers without a display. A case asked for on the
// command line (FreshProcess.h) runs first, before anything of Qt exists.
#include "FreshProcess.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (int result = 0; testsupport::runRequestedFreshCase(argc, argv, result)) return result;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
