#include "platform/excel/ValueList.h"

namespace excel {

using automation::MemberTable;
using vb::Args;
using vb::Variant;

const MemberTable<ValueList>& ValueList::members() {
    static const auto table = MemberTable<ValueList>(QStringLiteral("Variant()"))
        .prop(QStringLiteral("Count"), [](ValueList& l, const Args&) { return Variant(int(l.values.size())); })
        .method(QStringLiteral("Item"), [](ValueList& l, const Args& a) {
            const int i = vb::toLong(a.at(0));
            if (i < 1 || i > int(l.values.size())) vb::raise(vb::kSubscriptOutOfRange);
            return l.values[std::size_t(i - 1)];
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

Variant makeValueList(std::vector<Variant> values) {
    return automation::make<ValueList>(std::move(values));
}

std::optional<std::vector<Variant>> listValues(const Variant& v) {
    if (v.isArray()) return v.array().elements();
    if (auto* list = automation::as<ValueList>(v)) return list->values;
    return std::nullopt;
}

}  // namespace excel
