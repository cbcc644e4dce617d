#pragma once
// The Font of a range, a selection or a style: the character properties of
// Formats.h as members. Over a range a property reads its common value, or
// 9999999 ("" for the name) when the characters differ; writing it sets the
// characters' direct formatting. On a style it reads and writes the style.

#include "platform/word/Range.h"

namespace word {

class Font : public WordObject<Font> {
public:
    // Over a range (`style` empty) or on a style.
    Font(SessionPtr s, const TextSpan& span, QString style);
    static const automation::MemberTable<Font>& members();
    // A search's or a replacement's criteria belong to the application's search settings.
    Document* owningDocument() { return criteria ? nullptr : target.doc.get(); }

    Variant get(int field) const;
    void put(int field, const Variant& v);

    TextSpan target;  // the range; on a style only its document counts
    QString styleName;
    // The formatting a search looks for or a replacement gives (Find.Font,
    // Replacement.Font): only the properties set count, the others read
    // 9999999 ("" for the name).
    std::shared_ptr<CharProps> criteria;
};

Variant makeFont(const TextSpan& span);
Variant makeStyleFont(const DocumentPtr& doc, const QString& style);
Variant makeCriteriaFont(const DocumentPtr& doc, std::shared_ptr<CharProps> criteria);

// The value of one property as the object model gives it: -1/0 for Booleans,
// single precision for measures, 9999999 (or "") for `mixed`.
Variant propertyValue(const PropSpec& spec, double number, const QString& text, bool mixed);
// A value written through the object model, checked and converted to the
// property's kind (text in `text`); raises 13 for a value of the wrong kind.
double propertyNumber(const PropSpec& spec, const Variant& v, QString* text);

}  // namespace word
