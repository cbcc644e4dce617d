#include "wordprocessor/grading/ParagraphStyleItems.h"

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "wordprocessor/inspection/StyleRecord.h"

namespace wordprocessor {

using vb::Variant;

namespace {

constexpr int kTrue = -1;
constexpr int kCentred = 1;  // wdAlignParagraphCenter

// Item 60: the paragraphs of the bookmark "Texto" keep with the next.
void keepWithNext(WordGrading& g) {
    g.selectBookmark(QStringLiteral("Texto"));
    g.selection().get(QStringLiteral("Find")).call(QStringLiteral("ClearFormatting"));
    if (vb::equals(g.selection().get(QStringLiteral("Paragraphs")).get(QStringLiteral("KeepWithNext")), kTrue)) return g.pass();
    g.untouched();
}

// Item 117: the titles "ÉPICO", "LÍRICO" and "DRAMÁTICO" in "Título 1"; the
// last title reached decides, and another style ends the walk.
void titlesInHeadingOne(WordGrading& g) {
    static const QStringList titles{QStringLiteral("ÉPICO"), QStringLiteral("LÍRICO"), QStringLiteral("DRAMÁTICO")};
    const Variant paragraphs = g.activeDocument().get(QStringLiteral("Paragraphs"));
    const int count = vb::toLong(paragraphs.get(QStringLiteral("Count")));
    bool anyTitle = false;
    for (int i = 1; i <= count; ++i) {
        const Variant paragraph = paragraphs.call(QStringLiteral("Item"), i);
        paragraph.get(QStringLiteral("Range")).call(QStringLiteral("Select"));
        const QString text = vb::replace(vb::ucase(vb::toText(paragraph.get(QStringLiteral("Range")).get(QStringLiteral("Text")))), vb::chr(13), QString());
        if (!titles.contains(text)) continue;
        anyTitle = true;
        const QString style = styleNameOf(paragraph.get(QStringLiteral("Style")));
        if (vb::ucase(style) == QStringLiteral("TÍTULO 1")) {
            g.pass();
        } else if (vb::ucase(style) == QStringLiteral("PÁRRAFO DE LISTA")) {
            g.untouched();
        } else {
            return g.fail(1, QStringLiteral("Aplicó el estilo '%1' en lugar del estilo 'Título 1'.").arg(style));
        }
    }
    // With no title left there is nothing right: say so rather than store an empty text.
    if (!anyTitle) g.fail(1, QStringLiteral("No se encontraron en el documento los títulos ÉPICO, LÍRICO y DRAMÁTICO."));
}

// Item 118: "Título 2" changed to 16 points and centred, and nothing else.
void headingTwoSizeAndAlignment(WordGrading& g) {
    const Variant style = g.activeDocument().get(QStringLiteral("Styles")).call(QStringLiteral("Item"), QStringLiteral("Título 2"));
    const auto& properties = styleRecordProperties();
    const StyleRecord& kept = g.word().EstiloTitulo2Original;
    std::array<Variant, kStyleRecordSize> now;
    for (std::size_t i = 0; i < properties.size(); ++i) now[i] = readStyleProperty(style, properties[i]);
    auto unchanged = [&](std::size_t i) { return sameAsKept(now[i], kept[i]); };
    bool untouched = true;
    for (std::size_t i = 0; i < properties.size() && untouched; ++i) untouched = unchanged(i);
    if (untouched) return g.untouched();
    // Each group in turn: every property as kept, but the size and the alignment as asked.
    for (const StyleGroup group : {StyleGroup::Font, StyleGroup::Paragraph, StyleGroup::Style}) {
        for (std::size_t i = 0; i < properties.size(); ++i) {
            if (properties[i].group != group) continue;
            const QString member = QString::fromLatin1(properties[i].member);
            bool right = unchanged(i);
            if (group == StyleGroup::Font && member == QStringLiteral("Size")) right = vb::equals(now[i], 16);
            if (group == StyleGroup::Paragraph && member == QStringLiteral("Alignment")) right = vb::equals(now[i], kCentred);
            if (!right) return g.fail(1, QStringLiteral("Modificó más caracteristicas del estilo Título2"));
        }
        g.pass();
    }
}

}  // namespace

WordBranches paragraphStyleItems() { return {{60, keepWithNext}, {117, titlesInHeadingOne}, {118, headingTwoSizeAndAlignment}}; }

}  // namespace wordprocessor
