#include "platform/excel/SheetHeader.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QPixmap>
#include <QVariant>
#include <algorithm>

namespace excel {

SheetHeader::SheetHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    setSectionsClickable(true);
    setHighlightSections(true);
}

QStringList SheetHeader::measuredSections() const {
    QStringList out;
    const QAbstractItemModel* m = model();
    if (!m) return out;
    const auto describe = [&](int section) {
        const QVariant font = m->headerData(section, orientation(), Qt::FontRole);
        const QVariant icon = m->headerData(section, orientation(), Qt::DecorationRole);
        qint64 iconKey = 0;
        if (icon.canConvert<QIcon>()) iconKey = icon.value<QIcon>().cacheKey();
        if (!iconKey && icon.canConvert<QPixmap>()) iconKey = icon.value<QPixmap>().cacheKey();
        return m->headerData(section, orientation(), Qt::DisplayRole).toString() + u'\x1f' +
               (font.isValid() ? font.value<QFont>().toString() : QString()) + u'\x1f' + QString::number(iconKey);
    };
    // The same sections, in the same order, as the heading's own measure.
    const int count = this->count();
    int i = 0;
    for (int checked = 0; checked < 100 && i < count; ++i) {
        if (isSectionHidden(i)) continue;
        ++checked;
        out << describe(i);
    }
    out << QString(u'\x1c');
    i = std::max(i, count - 100);
    for (int j = count - 1, checked = 0; j >= i && checked < 100; --j) {
        if (isSectionHidden(j)) continue;
        ++checked;
        out << describe(j);
    }
    if (isSortIndicatorShown()) out << QStringLiteral("sorted %1 %2").arg(sortIndicatorSection()).arg(int(sortIndicatorOrder()));
    return out;
}

QSize SheetHeader::sizeHint() const {
    QStringList sections = measuredSections();
    if (size_.isValid() && style_ == style() && font_ == font() && sections_ == sections) return size_;
    size_ = QHeaderView::sizeHint();
    sections_ = std::move(sections);
    font_ = font();
    style_ = style();
    return size_;
}

}  // namespace excel
