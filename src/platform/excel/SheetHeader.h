#pragma once
// The sheet window's headings (the row numbers and the column letters). The
// grid asks a heading for its size several times for every sheet it shows
// (to lay out the cells beside and below it), and the heading's own answer
// measures every label through the style each time it is asked after a
// change of its sections. This heading gives the size it measured last
// while the labels it measures, their fonts and icons, its font and its
// style are the same, and measures again otherwise: the same answer,
// without measuring the same labels again.

#include <QFont>
#include <QHeaderView>
#include <QSize>
#include <QStringList>

class QStyle;

namespace excel {

class SheetHeader : public QHeaderView {
public:
    // Set up as the grid's own headings are: clickable, the current
    // section's heading highlighted.
    SheetHeader(Qt::Orientation orientation, QWidget* parent);

    QSize sizeHint() const override;

private:
    // What the size is measured from: the first and the last hundred
    // sections shown, as the heading measures them, each as its label,
    // font and whether it has an icon.
    QStringList measuredSections() const;

    mutable QSize size_;
    mutable QStringList sections_;
    mutable QFont font_;
    mutable const QStyle* style_ = nullptr;
};

}  // namespace excel
