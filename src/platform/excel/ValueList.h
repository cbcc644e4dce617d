#pragma once
// Several values handed at once to a member (`Shapes.Range` given several
// names or indexes, a chart series' `Values` and `XValues` given constants):
// a runtime array (`Array("Picture 1", 2)`, a block of `Range.Value`).

#include "runtime/Variant.h"

#include <optional>
#include <vector>

namespace excel {

// The elements of an array (a two-dimensional one row by row); nothing when
// the Variant holds none.
std::optional<std::vector<vb::Variant>> listValues(const vb::Variant& v);

}  // namespace excel
