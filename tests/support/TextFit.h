#pragma once
// Whether the texts of a window are seen whole, measured at each control's
// own font: a label's line no wider and no higher than the label (a wrapped
// label's lines no higher than it), a check box's caption beside its box, a
// text box's or drop-down box's text inside its field. Returns a line for
// each text that is cut, naming the control, the text and the room.

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

namespace testing_support {

inline QStringList clippedTexts(const QWidget* window) {
    QStringList out;
    auto report = [&](const QWidget* w, const QString& text, int needed, int room, const char* what) {
        out << QStringLiteral("%1 \"%2\": %3 %4 needed, %5 there")
                   .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(), text,
                        QString::number(needed), QString::fromLatin1(what), QString::number(room));
    };
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        const QFontMetrics fm(l->font());
        const QRect c = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            const QRect r = fm.boundingRect(QRect(0, 0, c.width(), 100000), Qt::TextWordWrap, l->text());
            if (r.height() > c.height()) report(l, l->text(), r.height(), c.height(), "pixels of height");
            continue;
        }
        const QSize s = fm.size(0, l->text());
        if (s.width() > c.width()) report(l, l->text(), s.width(), c.width(), "pixels of width");
        if (s.height() > c.height()) report(l, l->text(), s.height(), c.height(), "pixels of height");
    }
    for (const QCheckBox* b : window->findChildren<QCheckBox*>()) {
        const int needed = b->sizeHint().width();
        if (needed > b->width()) report(b, b->text(), needed, b->width(), "pixels of width");
    }
    for (const QComboBox* box : window->findChildren<QComboBox*>()) {
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = box->isEditable();
        opt.frame = box->hasFrame();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
        const int needed = QFontMetrics(box->font()).horizontalAdvance(box->currentText());
        if (needed > field.width() - 4) report(box, box->currentText(), needed, field.width() - 4, "pixels of width");
        if (box->minimumSizeHint().height() > box->height())
            report(box, box->currentText(), box->minimumSizeHint().height(), box->height(), "pixels of height");
        if (box->lineEdit() && box->lineEdit()->cursorPosition() != 0 && needed > 0 && !box->lineEdit()->hasFocus())
            report(box, box->currentText(), box->lineEdit()->cursorPosition(), 0, "characters scrolled out at the left,");
    }
    for (const QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (qobject_cast<const QComboBox*>(e->parentWidget())) continue;
        const int needed = e->minimumSizeHint().height();
        if (needed > e->height()) report(e, e->text(), needed, e->height(), "pixels of height");
    }
    return out;
}

}  // namespace testing_support
