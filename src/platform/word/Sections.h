#pragma once
// Sections: the Sections collection of a range, a Section with its range,
// page setup and headers and footers, the PageSetup of one or more sections
// (a value that differs among them reads 9999999), TextColumns, and the
// HeaderFooter stories with their page numbers.
//
// Selection.PageSetup changes columns, orientation and paper of the selected
// text alone, as the word processor's Columns and Page Setup commands do
// with "Aplicar a: Texto seleccionado": selected text that is part of a
// section becomes a section of its own, with a section break before it
// unless it begins its section and one after it unless it ends its section
// (TextDocument::isolateSections). Columns put continuous breaks, so the
// text stays where it is on its page; orientation and paper put next-page
// breaks, as a page cannot change its size halfway down. Selected text that
// covers whole sections changes those sections only; an insertion point
// changes its whole section; a value the text already has puts no breaks.
// Range.PageSetup, Section.PageSetup and Document.PageSetup change whole
// sections and never break one.

#include "platform/word/Range.h"

namespace word {

// The header and footer of a section that one of its pages shows
// (WdHeaderFooterIndex): the first page's (2) on the section's first page
// when it has them, the even pages' (3) on an even page when it has them,
// else the primary ones (1).
int headerFooterKindOn(const TextDocument& c, int section, int page);

class Sections : public WordObject<Sections> {
public:
    Sections(SessionPtr s, DocumentPtr doc, int first, int last) : WordObject(std::move(s)), doc(std::move(doc)), first(first), last(last) {}
    static const automation::MemberTable<Sections>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    int first, last;  // 0-based, inclusive
};

class Section : public WordObject<Section> {
public:
    Section(SessionPtr s, DocumentPtr doc, SpanPtr marker);
    static const automation::MemberTable<Section>& members();
    Document* owningDocument() { return doc.get(); }
    int index() const;  // 0-based; raises 5825 when the section is gone
    DocumentPtr doc;
    SpanPtr marker;  // a collapsed span at the section's start, tracked
};

class PageSetup : public WordObject<PageSetup> {
public:
    PageSetup(SessionPtr s, DocumentPtr doc, int first, int last) : WordObject(std::move(s)), doc(std::move(doc)), first(first), last(last) {}
    static const automation::MemberTable<PageSetup>& members();
    Document* owningDocument() { return doc.get(); }
    Variant get(int field) const;
    void put(int field, const Variant& v);
    DocumentPtr doc;
    int first, last;
    // Through Selection.PageSetup: the selected text of the main story,
    // which columns, orientation and paper apply to alone.
    SpanPtr selected;

private:
    void isolateSelected(int field, double value);
};

class TextColumns : public WordObject<TextColumns> {
public:
    // The columns of a PageSetup, which changes with them (the sections it
    // covers after a count given to selected text).
    TextColumns(SessionPtr s, std::shared_ptr<PageSetup> setup) : WordObject(std::move(s)), setup(std::move(setup)) {}
    static const automation::MemberTable<TextColumns>& members();
    Document* owningDocument() { return setup->doc.get(); }
    std::shared_ptr<PageSetup> setup;
};

class HeadersFooters : public WordObject<HeadersFooters> {
public:
    HeadersFooters(SessionPtr s, DocumentPtr doc, int section, bool footers) : WordObject(std::move(s)), doc(std::move(doc)), section(section), footers(footers) {}
    static const automation::MemberTable<HeadersFooters>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    int section;
    bool footers;
};

class HeaderFooter : public WordObject<HeaderFooter> {
public:
    HeaderFooter(SessionPtr s, DocumentPtr doc, StoryPtr story, bool footer, int kind)
        : WordObject(std::move(s)), doc(std::move(doc)), story(std::move(story)), footer(footer), kind(kind) {}
    static const automation::MemberTable<HeaderFooter>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    StoryPtr story;
    bool footer;
    int kind;  // WdHeaderFooterIndex
};

class PageNumbers : public WordObject<PageNumbers> {
public:
    PageNumbers(SessionPtr s, DocumentPtr doc, StoryPtr story) : WordObject(std::move(s)), doc(std::move(doc)), story(std::move(story)) {}
    static const automation::MemberTable<PageNumbers>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    StoryPtr story;  // the header or footer; its section holds the number style
};

Variant makeSections(const TextSpan& span);
Variant makeAllSections(const DocumentPtr& doc);
Variant makePageSetup(const DocumentPtr& doc, int first, int last);
// Selection.PageSetup: the sections the selection touches, with its text.
Variant makeSelectionPageSetup(const TextSpan& selection);
// The header or footer object of a header/footer story.
Variant makeHeaderFooter(const DocumentPtr& doc, const StoryPtr& story);

}  // namespace word
