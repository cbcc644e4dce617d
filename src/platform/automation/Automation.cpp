#include "platform/automation/Automation.h"

namespace automation {

namespace {
// Made on first use: classes are listed while the program's statics are made,
// in no fixed order.
std::vector<ListedClass>& classList() {
    static std::vector<ListedClass> list;
    return list;
}
}  // namespace

const std::vector<ListedClass>& listedClasses() { return classList(); }

bool listClass(const ListedClass& c) {
    classList().push_back(c);
    return true;
}

Variant lookupItem(const Variant& key, int count, const std::function<Variant(int)>& itemAt,
                   const std::function<QString(int)>& nameAt) {
    if (key.isString()) {
        const QString& name = key.string();
        for (int i = 1; i <= count; ++i)
            if (nameAt(i).compare(name, Qt::CaseInsensitive) == 0) return itemAt(i);
        vb::raise(vb::kSubscriptOutOfRange);
    }
    if (key.isNull() || key.isEmpty() || key.isObject() || key.isError()) vb::raise(vb::kTypeMismatch);
    const int index = vb::toLong(key);
    if (index < 1 || index > count) vb::raise(vb::kSubscriptOutOfRange);
    return itemAt(index);
}

std::vector<Variant> items(const Variant& collection) {
    std::vector<Variant> out;
    const int count = vb::toLong(collection.get(QStringLiteral("Count")));
    out.reserve(count);
    for (int i = 1; i <= count; ++i) out.push_back(collection.get(QStringLiteral("Item"), i));
    return out;
}

void ClassRegistry::registerClass(const QString& progId, Factory factory) {
    classes_.insert(progId.toLower(), std::move(factory));
}

void ClassRegistry::unregisterClass(const QString& progId) { classes_.remove(progId.toLower()); }

bool ClassRegistry::isRegistered(const QString& progId) const { return classes_.contains(progId.toLower()); }

Variant ClassRegistry::createObject(const QString& progId) const {
    auto it = classes_.constFind(progId.toLower());
    if (it == classes_.cend() || !*it) vb::raise(vb::kCannotCreateObject);
    Variant made;
    try {
        made = (*it)();
    } catch (const vb::Error& e) {
        // A factory that fails reports the component as not creatable, with
        // its own description when it gave one.
        vb::raise(vb::kCannotCreateObject, e.number() == vb::kCannotCreateObject ? e.description() : QString());
    }
    if (!made.isObject() || !made.object()) vb::raise(vb::kCannotCreateObject);
    return made;
}

void ClassRegistry::registerMoniker(const QString& prefix, MonikerHandler handler) {
    monikers_.insert(prefix.toLower(), std::move(handler));
}

Variant ClassRegistry::getObject(const QString& moniker) const {
    const QString lower = moniker.toLower();
    QString best;
    for (auto it = monikers_.cbegin(); it != monikers_.cend(); ++it)
        if (lower.startsWith(it.key()) && it.key().size() > best.size()) best = it.key();
    if (best.isEmpty()) vb::raise(vb::kCannotCreateObject);
    return monikers_.value(best)(moniker);
}

}  // namespace automation
