#pragma once
// The registry's key tree, as its sources share it: a key (Registry::Node)
// with its sub-keys in the order of their names and its values in the order
// first written, and how names compare. Not for the other modules: they go
// through Registry.h.

#include "platform/registry/Registry.h"
#include "runtime/Strings.h"

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace registry {

namespace tree {

// Names compare without regard to case, character by character in their
// upper-case form (names cross as Windows-1252 text, so every character is
// one UTF-16 unit). A stored name keeps its folded form, made once; a name
// looked up is folded on the fly, without a copy.
inline char16_t foldUnit(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    const char32_t up = QChar::toUpper(char32_t(c));
    return up <= 0xFFFF ? char16_t(up) : c;
}

inline QString fold(QStringView s) {
    QString out(s.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) d[i] = QChar(foldUnit(s[i].unicode()));
    return out;
}

// The folded character of each Windows-1252 byte: the Win32 functions look
// names up in the bytes they are given, without making a text of them.
inline const std::array<char16_t, 256>& ansiFold() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = foldUnit(vb::fromAnsi(QByteArray(1, char(b))).at(0).unicode());
        return t;
    }();
    return table;
}

inline char16_t foldedAt(QStringView s, qsizetype i) { return foldUnit(s[i].unicode()); }
inline char16_t foldedAt(QByteArrayView s, qsizetype i) { return ansiFold()[static_cast<unsigned char>(s[i])]; }

// Negative, zero or positive as `name`, folded, sorts before, equals or sorts
// after the folded `key`.
template <class View>
inline int compareFolded(View name, QStringView key) {
    const qsizetype n = std::min(name.size(), key.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = foldedAt(name, i);
        const char16_t b = key[i].unicode();
        if (a != b) return a < b ? -1 : 1;
    }
    return name.size() < key.size() ? -1 : (name.size() > key.size() ? 1 : 0);
}

template <class View>
inline bool sameFolded(View name, QStringView key) {
    return name.size() == key.size() && compareFolded(name, key) == 0;
}
inline bool sameName(const QString& a, const QString& b) { return a.size() == b.size() && compareFolded(QStringView(a), fold(b)) == 0; }

}  // namespace tree

struct Registry::Node : std::enable_shared_from_this<Node> {
    QString name;
    QString key;  // the name folded
    Node* parent = nullptr;
    HKEY root = 0;  // set on the seven root nodes only
    bool deleted = false;
    std::vector<NodePtr> children;   // in the order of their folded names
    std::vector<Value> values;       // in the order first written
    std::vector<QString> valueKeys;  // the values' names folded, in the same order
    mutable int lastValue = -1;      // the value found last
    mutable QByteArray storedPath;   // the full path as the store file writes it, made once

    template <class View>
    Node* child(View n) const {
        auto it = std::lower_bound(children.begin(), children.end(), n,
                                   [](const NodePtr& c, View k) { return tree::compareFolded(k, c->key) > 0; });
        return it != children.end() && tree::sameFolded(n, (*it)->key) ? it->get() : nullptr;
    }
    Node* addChild(const QString& n) {
        auto c = std::make_shared<Node>();
        c->name = n;
        c->key = tree::fold(n);
        c->parent = this;
        auto it = std::lower_bound(children.begin(), children.end(), c->key,
                                   [](const NodePtr& a, const QString& k) { return a->key < k; });
        return children.insert(it, c)->get();
    }
    // Values are mostly written and read in the order they were first
    // written: the one after the value found last is tried first.
    template <class View>
    int valueIndex(View n) const {
        const std::size_t count = valueKeys.size();
        const std::size_t next = static_cast<std::size_t>(lastValue + 1);
        if (next < count && tree::sameFolded(n, valueKeys[next])) return lastValue = static_cast<int>(next);
        for (std::size_t i = 0; i < count; ++i)
            if (tree::sameFolded(n, valueKeys[i])) return lastValue = static_cast<int>(i);
        return -1;
    }
    Value* value(QStringView n) {
        const int i = valueIndex(n);
        return i < 0 ? nullptr : &values[static_cast<std::size_t>(i)];
    }
    const Value* value(QStringView n) const { return const_cast<Node*>(this)->value(n); }
    void addValue(Value v) {
        valueKeys.push_back(tree::fold(v.name));
        values.push_back(std::move(v));
    }
    void eraseValue(int i) {
        values.erase(values.begin() + i);
        valueKeys.erase(valueKeys.begin() + i);
        lastValue = -1;
    }
    void clearValues() {
        values.clear();
        valueKeys.clear();
        lastValue = -1;
    }
};

}  // namespace registry
