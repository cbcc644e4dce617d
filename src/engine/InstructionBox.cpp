#include "engine/InstructionBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <algorithm>

namespace engine {

namespace {
// Blank space left and right of the text.
constexpr int kSideMargin = 4;
}  // namespace

InstructionBox::InstructionBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The blank below the last whole line is the box's own white.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) { snap(value); });
    // The bar's range follows the text's layout: a range that changed may
    // leave the bar between two lines.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { snap(verticalScrollBar()->value()); });
    fitLines();
}

void InstructionBox::setInstruction(const QString& text) {
    // The instruction on show given again (Next reads the item on screen
    // before the next one) only goes back to its first line: laying the
    // same text out anew would give the same lines.
    if (text != given_ || toPlainText() != shown_) {
        // The text goes in with its lines' height in one edit, so that the
        // box lays it out once (not once plainly and again at that height).
        QTextCursor all(document());
        all.beginEditBlock();
        all.select(QTextCursor::Document);
        all.removeSelectedText();
        all.setBlockFormat(lineFormat());
        all.setCharFormat(QTextCharFormat());
        all.insertText(text);
        all.endEditBlock();
        moveCursor(QTextCursor::Start);
        given_ = text;
        shown_ = toPlainText();
    } else {
        moveCursor(QTextCursor::Start);
    }
    verticalScrollBar()->setValue(0);
}

int InstructionBox::linesShown() const { return std::max(1, viewport()->height() / lineHeight_); }

void InstructionBox::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitLines();
}

void InstructionBox::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    fitArea();
}

void InstructionBox::fitLines() {
    const int firstLine = verticalScrollBar()->value() / std::max(1, lineHeight_);
    lineHeight_ = std::max(1, QFontMetrics(font()).lineSpacing());
    QTextDocument* doc = document();
    doc->setDocumentMargin(0);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setLeftMargin(kSideMargin);
    frame.setRightMargin(kSideMargin);
    doc->rootFrame()->setFrameFormat(frame);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lineFormat());
    fitArea();
    verticalScrollBar()->setValue(firstLine * lineHeight_);
}

QTextBlockFormat InstructionBox::lineFormat() const {
    QTextBlockFormat lines;
    lines.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
    lines.setTopMargin(0);
    lines.setBottomMargin(0);
    return lines;
}

void InstructionBox::fitArea() {
    // The room inside the frame, less whatever is not a whole line.
    const int room = contentsRect().height();
    const int lines = std::max(1, room / lineHeight_);
    const int blank = std::max(0, room - lines * lineHeight_);
    if (viewportMargins().bottom() != blank) setViewportMargins(0, 0, 0, blank);
    verticalScrollBar()->setSingleStep(lineHeight_);
}

void InstructionBox::snap(int value) {
    QScrollBar* bar = verticalScrollBar();
    int line = (value + lineHeight_ / 2) / lineHeight_ * lineHeight_;
    while (line > bar->maximum() && line > 0) line -= lineHeight_;
    if (line != value) bar->setValue(line);
}

}  // namespace engine
