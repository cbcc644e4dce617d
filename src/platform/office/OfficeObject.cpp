/*
 * Looks up collection items by 1-based index or by name for the office objects, and raises 462 for
 * calls on an application that is gone.
 */
#include "platform/office/OfficeObject.h"

#include "runtime/Convert.h"

namespace office {

void serverUnavailable() { vb::raise(kServerUnavailable, QStringLiteral("El servidor remoto no existe o no está disponible")); }

vb::Variant lookupItem(const vb::Variant& key, int count, const std::function<vb::Variant(int)>& itemAt,
                       const std::function<QString(int)>& nameAt, void (*missing)()) {
    if (key.isString()) {
        for (int i = 1; i <= count; ++i)
            if (nameAt(i).compare(key.string(), Qt::CaseInsensitive) == 0) return itemAt(i);
        // `missing` is expected to raise; the subscript error that follows only runs if it
        // returns.
        missing();
        vb::raise(vb::kSubscriptOutOfRange);
    }
    // These keys raise 13 before any conversion; other values go through vb::toLong, so 2.0
    // selects item 2.
    if (key.isNull() || key.isEmpty() || key.isObject() || key.isError()) vb::raise(vb::kTypeMismatch);
    const int index = int(vb::toLong(key));
    if (index < 1 || index > count) {
        missing();
        vb::raise(vb::kSubscriptOutOfRange);
    }
    return itemAt(index);
}

}  // namespace office
