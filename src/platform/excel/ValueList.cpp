#include "platform/excel/ValueList.h"

namespace excel {

std::optional<std::vector<vb::Variant>> listValues(const vb::Variant& v) {
    if (v.isArray()) return v.array().elements();
    return std::nullopt;
}

}  // namespace excel
