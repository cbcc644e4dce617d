#pragma once
// What the objects of a family kept as marked parts of a document's stories
// (fields, form fields, hyperlinks, bookmarks, revisions, XML elements,
// inline shapes, tables of contents) are made of: a collection over a whole
// story or over [a, b) of one, and an item followed through edits by its
// span. Both belong to the document the story is in.

#include "platform/word/Document.h"
#include "platform/word/Story.h"
#include "platform/word/WordObject.h"

#include <utility>

namespace word {

template <class T>
class StoryPartObject : public WordObject<T> {
public:
    // Over a whole story (`whole`) or the part [a, b) of a story.
    StoryPartObject(SessionPtr s, DocumentPtr doc, StoryPtr story, bool whole, int a, int b)
        : WordObject<T>(std::move(s)), doc(std::move(doc)), story(std::move(story)), whole(whole), a(a), b(b) {}
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    StoryPtr story;
    bool whole;
    int a, b;
};

template <class T>
class SpanObject : public WordObject<T> {
public:
    SpanObject(SessionPtr s, DocumentPtr doc, SpanPtr span)
        : WordObject<T>(std::move(s)), doc(std::move(doc)), span(std::move(span)) {}
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    SpanPtr span;  // identifies the item; gone once the item is
};

}  // namespace word
