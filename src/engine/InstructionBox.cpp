#include "engine/InstructionBox.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <algorithm>
#include <cmath>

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
    // A line is as tall as its face: ascent, descent and the leading where
    // the face adds some. The face's line spacing can be less than that (a
    // negative leading, or its height rounded down), and lines laid at it
    // overlap, the last one shown cut at the text area's bottom.
    const QFontMetricsF face(font());
    lineHeight_ = std::max(1, int(std::ceil(face.ascent() + face.descent() + std::max(0.0, face.leading()))));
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
    // Lines at least the face's full height: a line in the box's face is
    // no taller, so each is laid at exactly that height and lies wholly in
    // its own band of the text area, from the band's top. (A fixed height
    // sets every line's baseline four fifths down its band, whatever the
    // face: the ascent of some faces stands out above the band, the descent
    // of others below it.)
    lines.setLineHeight(lineHeight_, QTextBlockFormat::MinimumHeight);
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
