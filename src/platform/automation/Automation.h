#pragma once
// Late-bound objects: classes that declare their members once in a table,
// collections looked up by index or name, and CreateObject/GetObject through a
// registry of creatable classes that the emulated machine controls.
//
// An emulated class:
//
//   class Font : public automation::AutoObject<Font> {
//   public:
//       static const automation::MemberTable<Font>& members() {
//           static const auto table = automation::MemberTable<Font>("Font")
//               .prop("Bold", [](Font& f, const Args&) { return Variant(f.bold); },
//                             [](Font& f, const Args&, const Variant& v) { f.bold = vb::toBool(v); })
//               .method("Reset", [](Font& f, const Args&) { f.bold = false; return Variant(); });
//           return table;
//       }
//       bool bold = false;
//   };
//
// and a chain reads: app.get("ActiveSheet").get("Range", "A1").put("Value", 5);

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Variant.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace automation {

using vb::Args;
using vb::CallKind;
using vb::NamedArg;
using vb::ObjectPtr;
using vb::Variant;

// A named argument for late-bound calls: arg("Transpose", true).
inline NamedArg arg(const QString& name, Variant value) { return NamedArg{name, std::move(value)}; }

// Members that change what a document keeps are told apart from those that
// only read or act on the screen, so that the objects of the office
// applications can mark their document changed in one place (their dispatch)
// instead of in each member: every property write is a change, except a
// `setting` (a property the document does not keep, such as Saved itself),
// and a method is a change when it is declared with `change`.
template <class T>
class MemberTable {
public:
    using Getter = std::function<Variant(T&, const Args&)>;
    using Putter = std::function<void(T&, const Args&, const Variant&)>;

    explicit MemberTable(QString className) : className_(std::move(className)) {}

    // A property. Without a putter it is read-only: a put raises 438. A write
    // is a change to the object's document.
    MemberTable&& prop(const QString& name, Getter get, Putter put = {}) && {
        return std::move(define(name, std::move(get), std::move(put), Kind::Property, true));
    }
    MemberTable& prop(const QString& name, Getter get, Putter put = {}) & {
        return define(name, std::move(get), std::move(put), Kind::Property, true);
    }
    // A property whose writes are no change to what the document keeps.
    MemberTable&& setting(const QString& name, Getter get, Putter put) && {
        return std::move(define(name, std::move(get), std::move(put), Kind::Property, false));
    }
    MemberTable& setting(const QString& name, Getter get, Putter put) & {
        return define(name, std::move(get), std::move(put), Kind::Property, false);
    }
    // A method that changes nothing the document keeps; called through
    // either a get or a method call.
    MemberTable&& method(const QString& name, Getter fn) && {
        return std::move(define(name, std::move(fn), {}, Kind::Method, false));
    }
    MemberTable& method(const QString& name, Getter fn) & {
        return define(name, std::move(fn), {}, Kind::Method, false);
    }
    // A method that changes the object's document when it returns normally.
    MemberTable&& change(const QString& name, Getter fn) && {
        return std::move(define(name, std::move(fn), {}, Kind::Method, true));
    }
    MemberTable& change(const QString& name, Getter fn) & {
        return define(name, std::move(fn), {}, Kind::Method, true);
    }
    // The member reached by an empty name (`Workbooks("x")`, `Range("A1")`).
    MemberTable&& defaultMember(const QString& name) && {
        default_ = name.toLower();
        return std::move(*this);
    }
    MemberTable& defaultMember(const QString& name) & {
        default_ = name.toLower();
        return *this;
    }
    // Members of a base table, for classes that extend another one.
    MemberTable&& inherit(const MemberTable<T>& base) && {
        for (auto it = base.members_.cbegin(); it != base.members_.cend(); ++it)
            if (!members_.contains(it.key())) members_.insert(it.key(), it.value());
        if (default_.isEmpty()) default_ = base.default_;
        return std::move(*this);
    }

    const QString& className() const { return className_; }
    bool has(const QString& name) const { return members_.contains(name.toLower()); }
    // The names of every member, as declared, in alphabetical order.
    std::vector<QString> memberNames() const {
        return names([](const Entry&) { return true; });
    }

    // The names of the members of a kind, as declared, in alphabetical order.
    // Properties a write of which changes the document:
    std::vector<QString> keptProperties() const {
        return names([](const Entry& e) { return e.kind == Kind::Property && e.put && e.changes; });
    }
    // Every property that can be read:
    std::vector<QString> properties() const {
        return names([](const Entry& e) { return e.kind == Kind::Property && e.get; });
    }
    // Methods declared as changes:
    std::vector<QString> changeMethods() const {
        return names([](const Entry& e) { return e.kind == Kind::Method && e.changes; });
    }

    // Calls a member. `changed`, when given, is set when the call was a change
    // to the document and returned normally.
    Variant invoke(T& self, const QString& name, CallKind kind, const Args& args, bool* changed = nullptr) const {
        const QString key = name.isEmpty() ? default_ : name.toLower();
        auto it = members_.constFind(key);
        if (key.isEmpty() || it == members_.cend()) vb::raise(vb::kMemberNotSupported);
        if (kind == CallKind::Put) {
            if (!it->put) vb::raise(vb::kMemberNotSupported);
            std::vector<Variant> pos = args.positional();
            if (pos.empty()) vb::raise(450);
            Variant value = pos.back();
            pos.pop_back();
            Args rest(std::move(pos));
            for (const auto& n : args.named()) rest.add(n);
            it->put(self, rest, value);
            if (changed && it->changes) *changed = true;
            return Variant();
        }
        if (!it->get) vb::raise(vb::kMemberNotSupported);
        Variant result = it->get(self, args);
        if (changed && it->changes && it->kind == Kind::Method) *changed = true;
        return result;
    }

private:
    enum class Kind { Property, Method };
    struct Entry {
        QString name;
        Getter get;
        Putter put;
        Kind kind = Kind::Method;
        bool changes = false;  // a put (property) or a call (method) changes the document
    };
    MemberTable& define(const QString& name, Getter get, Putter put, Kind kind, bool changes) {
        Entry& e = members_[name.toLower()];
        e = Entry{name, std::move(get), std::move(put), kind, changes};
        return *this;
    }
    template <class Pred>
    std::vector<QString> names(Pred keep) const {
        std::vector<QString> out;
        for (const Entry& e : members_)
            if (keep(e)) out.push_back(e.name);
        std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return out;
    }

    QString className_;
    QString default_;
    QHash<QString, Entry> members_;
};

// Every class of emulated objects that the program can make, listed before
// main() runs (a class is listed when the code that makes its objects is part
// of the program), with its member table: a test checks the member names
// that callers write as texts against them, without running those callers.
struct ListedClass {
    const std::type_info* type;
    QString (*className)();
    std::vector<QString> (*memberNames)();
};
const std::vector<ListedClass>& listedClasses();
bool listClass(const ListedClass& c);

// Base of the emulated classes: dispatches through T::members().
template <class T>
class AutoObject : public vb::Dispatch {
public:
    AutoObject() { (void)listed_; }
    QString className() const override { return T::members().className(); }
    Variant invoke(const QString& name, CallKind kind, const Args& args) override {
        return T::members().invoke(static_cast<T&>(*this), name, kind, args);
    }
    // A Variant holding this object.
    Variant self() { return Variant(shared_from_this()); }

private:
    static inline const bool listed_ = listClass(
        ListedClass{&typeid(T), [] { return T::members().className(); }, [] { return T::members().memberNames(); }});
};

// Makes a new emulated object held by a Variant.
template <class T, class... A>
Variant make(A&&... args) {
    return Variant(ObjectPtr(std::make_shared<T>(std::forward<A>(args)...)));
}

// Casts the object held by a Variant to an emulated class; nullptr when it
// holds another kind of object or none.
template <class T>
T* as(const Variant& v) {
    if (!v.isObject()) return nullptr;
    return dynamic_cast<T*>(v.object().get());
}

// Looks up a collection item by a 1-based index or by name
// (case-insensitive); raises 9 when there is no such item.
Variant lookupItem(const Variant& key, int count, const std::function<Variant(int)>& itemAt,
                   const std::function<QString(int)>& nameAt);

// Iterates a collection the way For Each does: through its Count and its
// 1-based Item.
std::vector<Variant> items(const Variant& collection);

// The registry of creatable classes (CreateObject by programmatic identifier)
// and of monikers (GetObject). The emulated machine owns one.
class ClassRegistry {
public:
    using Factory = std::function<Variant()>;
    using MonikerHandler = std::function<Variant(const QString& moniker)>;

    void registerClass(const QString& progId, Factory factory);
    void unregisterClass(const QString& progId);
    bool isRegistered(const QString& progId) const;
    // CreateObject: raises 429 when the class is not registered or its
    // factory fails to create it.
    Variant createObject(const QString& progId) const;

    // GetObject("winmgmts:..."): the handler of the longest registered prefix
    // (case-insensitive); raises 429 when none matches.
    void registerMoniker(const QString& prefix, MonikerHandler handler);
    Variant getObject(const QString& moniker) const;

private:
    QHash<QString, Factory> classes_;
    QHash<QString, MonikerHandler> monikers_;
};

}  // namespace automation
