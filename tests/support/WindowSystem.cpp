#include "WindowSystem.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace testing_support {

bool closeFromWindowSystem(QWidget* window) {
    if (!window || !window->windowHandle()) return false;
    const bool accepted =
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
    QCoreApplication::processEvents();
    return accepted;
}

}  // namespace testing_support
