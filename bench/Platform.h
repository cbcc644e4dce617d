#pragma once
// The window system the benchmarks run on: Qt's offscreen platform unless
// QT_QPA_PLATFORM names another (QT_QPA_PLATFORM=xcb on a display shows the
// windows as a candidate's machine does, the round trips to the display
// server counted). A benchmark calls it first in main(), before it makes
// its application object or starts a process of its own, which inherits the
// choice.

#include <QByteArray>
#include <QtGlobal>

namespace bench {

// Sets QT_QPA_PLATFORM to "offscreen" where it is unset or empty; a value
// given is kept.
inline void useOffscreenUnlessTold() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace bench
