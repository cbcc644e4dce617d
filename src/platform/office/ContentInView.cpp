#include "platform/office/ContentInView.h"

#include <QCoreApplication>
#include <QWidget>

namespace office {

QEvent::Type contentMovedEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void notifyContentMoved(QWidget* view) {
    if (view) QCoreApplication::postEvent(view, new QEvent(contentMovedEvent()));
}

QRect onScreen(const QWidget* widget, const QRect& rect) {
    if (!widget || rect.isEmpty()) return {};
    return QRect(widget->mapToGlobal(rect.topLeft()), rect.size());
}

QRect onScreen(const QWidget* widget) {
    if (!widget || !widget->isVisible()) return {};
    return onScreen(widget, widget->rect());
}

}  // namespace office
