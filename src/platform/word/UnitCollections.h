#pragma once
// The Characters, Words and Sentences collections of a range: every unit
// that overlaps it (the whole unit), as Range objects. A collapsed range
// holds one: the unit at its position.

#include "platform/word/Range.h"

namespace word {

class UnitCollection : public WordObject<UnitCollection> {
public:
    UnitCollection(SessionPtr s, const TextSpan& span, int unit);
    static const automation::MemberTable<UnitCollection>& members();
    Document* owningDocument() { return target.doc.get(); }
    std::vector<Bounds> list() const;

    TextSpan target;
    int unit;
};

Variant makeUnitCollection(const TextSpan& span, int unit);

}  // namespace word
