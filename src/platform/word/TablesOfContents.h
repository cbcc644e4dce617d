#pragma once
// Tables of contents: Document.TablesOfContents (Count, Item, Add, Format)
// and each TableOfContents (Range, Update, UpdatePageNumbers, Delete, its
// heading levels).
//
// A table of contents is a TOC field of the main text whose result lists,
// one paragraph each, the headings of the levels its code gives (`\o
// "1-3"`), each with a tab and the page the layout puts it on. Its result
// is worked out again until the page numbers no longer move, since the
// table's own lines push the text after it. The format chosen for the
// document's tables (`Format`: 0 from the template, 1 classic, 2
// distinctive, 3 fancy, 4 modern, 5 formal, 6 simple) is kept with the
// document (`extensions.tablesOfContents`) and written in the text form as
// `toc format=3`.

#include "platform/word/Fields.h"
#include "platform/word/Range.h"
#include "platform/word/StoryObjects.h"

namespace word {

// WdTocFormat
enum TocFormat : int { TocTemplate = 0, TocClassic = 1, TocDistinctive = 2, TocFancy = 3, TocModern = 4, TocFormal = 5, TocSimple = 6 };

// The TOC field's evaluator: the entries, written again until their pages stay.
std::optional<FieldValue> evaluateTableOfContentsField(const FieldContext& ctx);

// The format of the document's tables of contents.
int tableOfContentsFormat(const Document& doc);
void setTableOfContentsFormat(Document& doc, int format);

class TablesOfContents : public WordObject<TablesOfContents> {
public:
    TablesOfContents(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<TablesOfContents>& members();
    Document* owningDocument() { return doc.get(); }
    std::vector<SpanPtr> list() const;  // the TOC fields of the main text, in order
    DocumentPtr doc;
};

class TableOfContents : public SpanObject<TableOfContents> {
public:
    // Its span is its field's result.
    using SpanObject::SpanObject;
    static const automation::MemberTable<TableOfContents>& members();
    FieldData& data() const;  // raises 5825 when it is gone
};

// TablesOfContents on the document's member table.
void addTablesOfContentsMembers(automation::MemberTable<Document>& t);

}  // namespace word
