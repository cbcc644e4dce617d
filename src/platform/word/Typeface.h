#pragma once
// The faces the word processor measures and paints its text in. A document
// names its fonts (Calibri, Arial, Times New Roman ...); the machine's font
// configuration gives each name the face installed for it (a face made to
// the same widths where one is installed, else a substitute), and that one
// face measures a character for the layout (Layout.h) and paints it on the
// page (LineDrawing.h), so that a line is drawn exactly as wide as the
// layout broke it for, whichever face the name stands for.
//
// A face is kept at kReferencePixels with no hinting, no kerning and no
// shaping of simple scripts, so that a text is as wide as the sum of its
// characters' widths at any size, as measured and as painted.

#include <QFont>
#include <QHash>
#include <QString>
#include <array>
#include <mutex>

namespace word {

// The pixel size of the faces measured and painted: a text is measured and
// painted at this size and scaled to its own, so that measures do not
// depend on the screen.
constexpr int kReferencePixels = 100;

class Typeface {
public:
    // The face of a family in a weight and slant, with its capitals (all
    // capitals and small capitals measure the letters they show). Faces are
    // kept for the program's life; any thread may ask.
    static const Typeface& of(const QString& family, bool bold, bool italic, QFont::Capitalization capitals = QFont::MixedCase);

    // The font it is painted in, at kReferencePixels.
    const QFont& font() const { return font_; }
    // The family the name stands for on this machine.
    QString resolvedFamily() const;

    // How wide the character at `i` of a text is, as a fraction of the font's
    // size; the first of a surrogate pair carries the pair's width and the
    // second is 0.
    double advance(const QString& text, qsizetype i) const;
    // How wide a text is, as a fraction of the font's size.
    double advance(const QString& text) const;

    explicit Typeface(const QFont& font);

private:
    double measured(const QString& piece) const;

    QFont font_;
    std::array<float, 256> latin_{};  // Latin-1, measured when the face is made
    mutable std::mutex mutex_;
    mutable QHash<char32_t, float> others_;
};

}  // namespace word
