// Every starting and auxiliary document of the word processor, drawn as the
// window draws its pages: each line of the main text in the faces the
// layout measured it in, each piece of the story's own text exactly as
// wide as the layout laid it, never narrowed to fit.
#include "platform/word/Document.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/Layout.h"
#include "platform/word/LineDrawing.h"
#include "platform/word/PageDrawing.h"
#include "platform/word/TextDocument.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(StartingDocumentDrawing, NoLineIsDrawnNarrowerOrWiderThanTheLayoutLaidIt) {
    int documents = 0, pieces = 0;
    for (const QString& folder : {QStringLiteral(":/textalba/ESCENARIOS"), QStringLiteral(":/textalba/AUXILIARES")}) {
        QDirIterator it(folder);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            auto session = std::make_shared<word::Session>();
            word::Document doc(session);
            try {
                word::readDocumentFile(doc, file.readAll());
            } catch (const std::exception&) {
                continue;  // not a document (a workbook, a picture)
            }
            SCOPED_TRACE(path.toStdString());
            ++documents;
            const word::TextDocument& content = doc.content;
            const word::Layout& layout = content.layout();
            const word::PageDrawing drawing = word::drawDocument(doc, {});
            ASSERT_EQ(int(drawing.pages.size()), layout.pageCount);
            // Review marks shown in the text (a comment's reference, deleted
            // text) are no part of the layout: a line holding one may be
            // narrowed to fit, and is left out.
            const word::Markup markup = word::markupOf(content, false);
            auto holdsMarks = [&](const word::ShownLine& line) {
                for (const auto* marks : {&markup.referenceAt, &markup.deletedAt})
                    for (const auto& [at, text] : *marks)
                        if (line.start <= at && at <= line.end) return true;
                return false;
            };
            for (const word::DrawnPage& page : drawing.pages) {
                for (const word::ShownLine& line : page.lines) {
                    if (line.story != content.main().get() || holdsMarks(line)) continue;
                    for (const word::PlacedPiece& piece : line.pieces) {
                        if (piece.item < 0) continue;
                        const auto* t = std::get_if<word::DrawnText>(&page.items.at(std::size_t(piece.item)));
                        if (!t) continue;
                        const double scaling = t->format.fontStretch() > 0 ? t->format.fontStretch() / 100.0 : 1.0;
                        EXPECT_DOUBLE_EQ(t->scaleX, scaling) << "narrowed on page " << page.number << ": " << t->text.toStdString();
                        if (piece.to <= piece.from || t->text.size() != piece.to - piece.from) continue;  // a note's mark, a list's number
                        double laid = 0;
                        for (int k = piece.from; k < piece.to; ++k) laid += layout.advanceAt(k);
                        // Blanks that end a line hang past it and take no width.
                        if (&piece != &line.pieces.back()) {
                            EXPECT_NEAR(piece.width, laid, 0.01) << "page " << page.number << ": " << t->text.toStdString();
                        }
                        ++pieces;
                    }
                }
            }
        }
    }
    EXPECT_GE(documents, 75);
    EXPECT_GT(pieces, 3000);
}

}  // namespace
