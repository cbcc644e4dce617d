#pragma once
// Paragraphs: the Paragraphs collection of a range, one Paragraph, and the
// ParagraphFormat of a range or a style. The paragraph properties of
// Formats.h are members of all four (Word lets Paragraphs.KeepWithNext and
// Paragraph.Alignment be read directly); over several paragraphs a property
// reads 9999999 when they differ.

#include "platform/word/Range.h"

namespace word {

// What paragraph properties are read from and written to: the paragraphs
// touching a range, or a style.
struct ParagraphTarget {
    TextSpan span;
    QString style;  // set for a style's ParagraphFormat
    Variant get(int field) const;
    void put(int field, const Variant& v);
};

class ParagraphFormat : public WordObject<ParagraphFormat> {
public:
    ParagraphFormat(SessionPtr s, ParagraphTarget t) : WordObject(std::move(s)), target(std::move(t)) {}
    static const automation::MemberTable<ParagraphFormat>& members();
    Document* owningDocument() { return target.span.doc.get(); }
    ParagraphTarget target;
};

class Paragraph : public WordObject<Paragraph> {
public:
    Paragraph(SessionPtr s, ParagraphTarget t) : WordObject(std::move(s)), target(std::move(t)) {}
    static const automation::MemberTable<Paragraph>& members();
    Document* owningDocument() { return target.span.doc.get(); }
    ParagraphTarget target;
};

class Paragraphs : public WordObject<Paragraphs> {
public:
    Paragraphs(SessionPtr s, ParagraphTarget t) : WordObject(std::move(s)), target(std::move(t)) {}
    static const automation::MemberTable<Paragraphs>& members();
    Document* owningDocument() { return target.span.doc.get(); }
    ParagraphTarget target;
    std::vector<Bounds> list() const;
};

Variant makeParagraphs(const TextSpan& span);
Variant makeParagraphFormat(const TextSpan& span);
Variant makeStyleParagraphFormat(const DocumentPtr& doc, const QString& style);

}  // namespace word
