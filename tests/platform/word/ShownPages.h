#pragma once
// Reading what the word processor's window shows: the texts drawn on its
// pages with their formats and places, its lines, its tables' cells and
// pictures of the pages as they are on screen.

#include "platform/word/PageCanvas.h"
#include "platform/word/WordView.h"

#include <QImage>
#include <QStringList>
#include <vector>

namespace word_test {

// A text drawn on a page (1-based).
struct ShownText {
    int page = 1;
    const word::DrawnText* text = nullptr;
};

inline const word::PageDrawing& drawingOf(const word::WordView& view) { return view.page()->drawing(); }

inline std::vector<ShownText> textsShown(const word::WordView& view) {
    std::vector<ShownText> out;
    for (const word::DrawnPage& p : drawingOf(view).pages)
        for (const word::DrawnItem& item : p.items)
            if (const auto* t = std::get_if<word::DrawnText>(&item)) out.push_back({p.number, t});
    return out;
}

// The format of the first text drawn that holds `piece`.
inline QTextCharFormat formatShown(const word::WordView& view, const QString& piece) {
    for (const ShownText& t : textsShown(view))
        if (t.text->text.contains(piece)) return t.text->format;
    return {};
}

// The texts drawn on a page that hold `piece`.
inline std::vector<const word::DrawnText*> textsOnPage(const word::WordView& view, int page, const QString& piece) {
    std::vector<const word::DrawnText*> out;
    for (const ShownText& t : textsShown(view))
        if (t.page == page && t.text->text.contains(piece)) out.push_back(t.text);
    return out;
}

// The lines a page shows, in reading order.
inline QStringList linesOf(const word::WordView& view, int page) {
    QStringList out;
    for (const word::DrawnPage& p : drawingOf(view).pages)
        if (p.number == page)
            for (const word::ShownLine& l : p.lines) out << l.text;
    return out;
}

// Every line the window shows, in reading order.
inline QStringList linesShown(const word::WordView& view) { return view.page()->toPlainText().split(u'\n'); }

// The pictures drawn in the text (inline shapes).
inline std::vector<QImage> imagesShown(const word::WordView& view) {
    std::vector<QImage> out;
    for (const word::DrawnPage& p : drawingOf(view).pages)
        for (const word::DrawnItem& item : p.items)
            if (const auto* i = std::get_if<word::DrawnImage>(&item)) out.push_back(i->image);
    return out;
}

// The window's pages as they are on screen.
inline QImage pictureOf(const word::WordView& view) { return view.page()->viewport()->grab().toImage(); }

}  // namespace word_test
