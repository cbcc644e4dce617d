#pragma once
// The item's instruction on the engine's panel: a read-only text box that
// shows whole lines only. Its text area is a whole number of lines high at
// whatever size its font takes (a click steps the size, AmpliaLetra),
// the rest of its height left blank below the last line; it scrolls a line
// at a time, and wherever the bar is dragged it comes to rest at a line's
// top, so no line is ever shown cut.

#include <QTextBlockFormat>
#include <QTextEdit>

namespace engine {

class InstructionBox : public QTextEdit {
public:
    explicit InstructionBox(QWidget* parent);

    // Shows `text`, from its first line.
    void setInstruction(const QString& text);
    // The height of one line at the box's font, in pixels: the face's full
    // height (ascent, descent and any leading it adds), rounded up.
    int lineHeight() const { return lineHeight_; }
    // How many lines the text area holds.
    int linesShown() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Gives every line the full height of the box's face and makes the text area
    // a whole number of lines high; the first line shown stays first.
    void fitLines();
    void fitArea();
    // A line's format: the face's full height, no space between paragraphs.
    QTextBlockFormat lineFormat() const;
    // Brings the bar to the top of the nearest line.
    void snap(int value);

    int lineHeight_ = 1;
    // The last instruction given, and the text the box then held.
    QString given_;
    QString shown_;
};

}  // namespace engine
