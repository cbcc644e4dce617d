#pragma once
// Several values handed at once to a member (`Shapes.Range` given several
// names or indexes, a chart series' `Values` and `XValues` given constants):
// a runtime array (`Array("Picture 1", 2)`, a block of `Range.Value`), or the
// list object below, which has `Count` and a 1-based `Item` (its default
// member) so that callers can read it element by element.

#include "platform/automation/Automation.h"

#include <optional>
#include <vector>

namespace excel {

class ValueList : public automation::AutoObject<ValueList> {
public:
    explicit ValueList(std::vector<vb::Variant> values) : values(std::move(values)) {}
    static const automation::MemberTable<ValueList>& members();

    std::vector<vb::Variant> values;
};

// A Variant holding a list of these values.
vb::Variant makeValueList(std::vector<vb::Variant> values);

// The elements of a list of values or of an array (a two-dimensional one
// row by row); nothing when the Variant holds neither.
std::optional<std::vector<vb::Variant>> listValues(const vb::Variant& v);

}  // namespace excel
