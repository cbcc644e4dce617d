// Where the word processor's window shows the document's content: read from
// the layout of the page as it is drawn, so that it follows whatever the
// page shows (lines, tables, framed paragraphs) and where it is scrolled to.
#include "platform/word/WordView.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextList>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>

namespace word {

namespace {

// The page's rectangles in document coordinates: each line's text (a line
// of blanks holds nothing), with its bullet or number in a list; each
// table and framed paragraph with borders or shading whole, and each shaded
// or ruled paragraph.
QList<QRectF> documentContent(const QTextDocument& doc) {
    QList<QRectF> out;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // A table or framed paragraph with borders or shading whole; one without
    // (a section's columns side by side) only by the lines it holds.
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        const QTextFrameFormat format = frame->frameFormat();
        const bool drawn = (format.border() > 0 && format.borderStyle() != QTextFrameFormat::BorderStyle_None) ||
                           format.background().style() != Qt::NoBrush;
        if (drawn) out << layout->frameBoundingRect(frame);
    }
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* lines = b.layout();
        if (!b.isVisible() || !lines) continue;
        const QRectF block = layout->blockBoundingRect(b);
        const QTextBlockFormat format = b.blockFormat();
        if (format.background().style() != Qt::NoBrush || format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            out << block;
            continue;
        }
        const QString text = b.text();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            if (text.mid(line.textStart(), line.textLength()).trimmed().isEmpty()) continue;
            QRectF shown = line.naturalTextRect().translated(block.topLeft());
            // A list's bullet or number stands left of its text, in the indent.
            if (i == 0 && b.textList()) shown.setLeft(std::max(0.0, block.left() - doc.indentWidth()));
            out << shown;
        }
    }
    return out;
}

}  // namespace

office::ContentRegions WordView::contentInView() const {
    office::ContentRegions out;
    if (page_->isVisible()) {
        const QRect viewport = page_->viewport()->rect();
        const QPoint scrolled(page_->horizontalScrollBar()->value(), page_->verticalScrollBar()->value());
        for (const QRectF& r : documentContent(*page_->document())) {
            const QRect shown = r.toAlignedRect().translated(-scrolled).intersected(viewport);
            if (!shown.isEmpty()) out.content << office::onScreen(page_->viewport(), shown);
        }
    }
    if (const QRect code = office::onScreen(code_); !code.isEmpty()) out.content << code;
    for (const QWidget* w : std::initializer_list<const QWidget*>{title_, status_, page_->horizontalScrollBar(),
                                                                 page_->verticalScrollBar()})
        if (const QRect r = office::onScreen(w); !r.isEmpty()) out.chrome << r;
    return out;
}

}  // namespace word
