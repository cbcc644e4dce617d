#include "platform/office/ContentInView.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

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

QList<QRect> joinedAlongLines(QList<QRect> rects, int gap) {
    const auto shareALine = [gap](const QRect& a, const QRect& b) {
        const bool overlapDown = a.top() <= b.bottom() && b.top() <= a.bottom();
        const bool nearAcross = a.left() <= b.right() + 1 + gap && b.left() <= a.right() + 1 + gap;
        return overlapDown && nearAcross;
    };
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    for (bool joined = true; joined;) {
        joined = false;
        for (qsizetype i = 0; i < rects.size(); ++i)
            for (qsizetype j = i + 1; j < rects.size(); ++j)
                if (shareALine(rects[i], rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.removeAt(j);
                    joined = true;
                    j = i;  // the grown one may now meet those already passed
                }
    }
    return rects;
}

}  // namespace office
