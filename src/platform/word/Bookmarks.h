#pragma once
// Bookmarks: named tracked ranges. The document's collection lists them by
// name (as Word does), a range's collection those inside it by position;
// names are looked up without regard to case. A bookmark whose text is
// deleted goes with it.

#include "platform/word/Range.h"
#include "platform/word/StoryObjects.h"

#include <optional>

namespace word {

class Bookmarks : public WordObject<Bookmarks> {
public:
    Bookmarks(SessionPtr s, DocumentPtr doc, std::optional<TextSpan> within)
        : WordObject(std::move(s)), doc(std::move(doc)), within(std::move(within)) {}
    static const automation::MemberTable<Bookmarks>& members();
    Document* owningDocument() { return doc.get(); }
    std::vector<QString> names() const;
    DocumentPtr doc;
    std::optional<TextSpan> within;
};

class Bookmark : public SpanObject<Bookmark> {
public:
    using SpanObject::SpanObject;
    static const automation::MemberTable<Bookmark>& members();
    BookmarkData& data() const;  // raises 5825 when it is gone
};

Variant makeBookmarks(const DocumentPtr& doc, const TextSpan* within);
// Whether a text may name a bookmark (a letter first, then letters, digits
// and "_", at most 40).
bool isValidBookmarkName(const QString& name);

}  // namespace word
