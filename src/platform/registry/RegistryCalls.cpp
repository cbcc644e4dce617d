// The Win32 functions of the registry and the readers and writers that
// other layers use, over the key tree (KeyTree.h); every change reaches the
// store through Registry::append (Registry.cpp).
#include "platform/registry/Registry.h"

#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "platform/registry/KeyTree.h"
#include "platform/registry/Store.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <utility>

namespace registry {

// ---- The Win32 functions ------------------------------------------------

// Paths for faults and the journal are only put together when a fault is
// injected or the journal is kept; the calls themselves walk the key tree
// without building any text.

LONG Registry::beginSubKeyCall(Op op, HKEY hKey, const QByteArray& subKey, Node** parent, QString* path) {
    // Resolves the handle to the parent node. The access rights that come back are not checked
    // here, so opening or creating below a handle works whatever rights that handle carries. When
    // the handle fails to resolve there is no parent to join with, so the path is the sub-key text
    // alone.
    REGSAM access = 0;
    LONG rc = resolve(hKey, parent, &access);
    // Text is built only when something will read it. Without a journal or faults, the call never
    // converts the sub-key name.
    if (journalling_ || !faults_.empty()) {
        const QString sub = vb::fromAnsi(subKey);
        *path = rc == ERROR_SUCCESS ? pathBelow(*parent, sub) : sub;
    }
    // Faults are looked up only for a handle that resolved. They are matched on the canonical form
    // of the joined path, so two spellings of the same key meet the same fault.
    if (rc == ERROR_SUCCESS && !faults_.empty()) rc = checkFault(op, canonicalText(*path));
    return rc;
}

// The options argument is ignored. The new handle carries samDesired as its access, and later
// calls test that access against the right each one needs.
LONG Registry::RegOpenKeyExA(HKEY hKey, const QByteArray& subKey, DWORD, REGSAM samDesired, HKEY* phkResult) {
    // The out handle is cleared first, so on every failure the caller sees 0.
    if (phkResult) *phkResult = 0;
    Node* parent = nullptr;
    QString path;
    LONG rc = beginSubKeyCall(Op::Open, hKey, subKey, &parent, &path);
    Node* n = nullptr;
    if (rc == ERROR_SUCCESS) {
        rc = walk(parent, subKey, &n);
        // walk reports success with a null node when the key is missing. That case becomes
        // ERROR_FILE_NOT_FOUND.
        if (rc == ERROR_SUCCESS && !n) rc = ERROR_FILE_NOT_FOUND;
    }
    if (rc == ERROR_SUCCESS) {
        // A null out pointer is checked only after the key is found. A missing key therefore
        // reports ERROR_FILE_NOT_FOUND, not ERROR_INVALID_PARAMETER.
        if (!phkResult) {
            rc = ERROR_INVALID_PARAMETER;
        } else {
            *phkResult = newHandle(n, samDesired);
            // The journal keeps the node's own path rather than the caller's spelling of it.
            if (journalling_) path = pathOf(n);
        }
    }
    if (journalling_) {
        JournalEntry e = entry(Op::Open, path);
        e.access = samDesired;
        e.result = rc;
        record(std::move(e));
    }
    return rc;
}

// Opens the key if it exists and builds it if not. Either way the new handle gets KEY_ALL_ACCESS,
// whatever rights the parent handle had.
LONG Registry::RegCreateKeyA(HKEY hKey, const QByteArray& subKey, HKEY* phkResult) {
    if (phkResult) *phkResult = 0;
    Node* parent = nullptr;
    QString path;
    LONG rc = beginSubKeyCall(Op::Create, hKey, subKey, &parent, &path);
    Node* n = nullptr;
    if (rc == ERROR_SUCCESS) rc = walk(parent, subKey, &n);
    // A walk error outranks a null out pointer.
    if (rc == ERROR_SUCCESS && !phkResult) rc = ERROR_INVALID_PARAMETER;
    bool created = false;
    if (rc == ERROR_SUCCESS) {
        // With an empty sub-key no handle is made. Callers that close what they get must first
        // compare it with the handle they passed, as RegSetValueA and setValue do.
        if (subKey.isEmpty()) {
            // The same handle comes back.
            *phkResult = hKey;
        } else {
            // created stays false for a key that already existed, and the journal records that.
            if (!n) {
                created = true;
                QStringList parts;
                splitPath(vb::fromAnsi(subKey), &parts);
                Node* first = nullptr;
                // createPath reports through first a node that persistKey receives together with
                // the final node.
                n = createPath(parent, parts, &first);
                persistKey(*n, first);
            }
            *phkResult = newHandle(n, KEY_ALL_ACCESS);
            if (journalling_) path = pathOf(n);
        }
    }
    if (journalling_) {
        JournalEntry e = entry(Op::Create, path);
        e.created = created;
        e.result = rc;
        record(std::move(e));
    }
    return rc;
}

LONG Registry::RegCloseKey(HKEY hKey) {
    // Root keys are never in handles_. Closing one always succeeds and leaves no journal entry.
    if (isRootKey(hKey)) return ERROR_SUCCESS;
    auto it = handles_.find(hKey);
    if (it == handles_.end()) return ERROR_INVALID_HANDLE;
    // The path is taken before erase, while the handle still gives the node.
    const QString path = journalling_ || !faults_.empty() ? pathOf(it->second.node.get()) : QString();
    handles_.erase(it);
    // The handle is already gone when a fault is injected. A failed close still closes.
    const LONG rc = faults_.empty() ? ERROR_SUCCESS : checkFault(Op::Close, path);
    if (journalling_) {
        JournalEntry e = entry(Op::Close, path);
        e.result = rc;
        record(std::move(e));
    }
    return rc;
}

// Checks run in this order: handle, KEY_QUERY_VALUE, fault, value lookup, then buffers. No journal
// entry is made. The type is written even when the buffer turns out too small.
LONG Registry::RegQueryValueExA(HKEY hKey, const QByteArray& valueName, DWORD* lpType, std::uint8_t* lpData,
                                DWORD* lpcbData) {
    Node* n = nullptr;
    REGSAM access = 0;
    if (LONG rc = resolve(hKey, &n, &access)) return rc;
    if (!(access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (!faults_.empty())
        if (LONG rc = checkFault(Op::QueryValue, pathOf(n), vb::fromAnsi(valueName))) return rc;
    const int i = n->valueIndex(QByteArrayView(valueName));
    if (i < 0) return ERROR_FILE_NOT_FOUND;
    const Value* v = &n->values[static_cast<std::size_t>(i)];
    // Data without a size is rejected only after the value is found, so a missing value reports
    // ERROR_FILE_NOT_FOUND first.
    if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
    if (lpType) *lpType = v->type;
    const DWORD size = static_cast<DWORD>(v->data.size());
    // With no data buffer the call only reports the size.
    if (!lpData) {
        if (lpcbData) *lpcbData = size;
        return ERROR_SUCCESS;
    }
    // Example: a 6-byte value with *lpcbData of 4 sets *lpcbData to 6, returns ERROR_MORE_DATA and
    // copies nothing.
    if (*lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (size) std::memcpy(lpData, v->data.constData(), size);
    *lpcbData = size;
    return ERROR_SUCCESS;
}

// The reserved argument is ignored. A new value is appended and persisted with no earlier copy. A
// changed value is persisted together with its earlier copy. The journal entry is written whether
// the call succeeds or fails.
LONG Registry::RegSetValueExA(HKEY hKey, const QByteArray& valueName, DWORD, DWORD dwType,
                              const std::uint8_t* lpData, DWORD cbData) {
    Node* n = nullptr;
    REGSAM access = 0;
    LONG rc = resolve(hKey, &n, &access);
    const QString name = journalling_ || !faults_.empty() ? vb::fromAnsi(valueName) : QString();
    const char* bytes = reinterpret_cast<const char*>(lpData);
    // A null lpData gives size 0, so QByteArray(bytes, 0) stores empty data.
    const qsizetype size = lpData ? static_cast<qsizetype>(cbData) : 0;
    if (rc == ERROR_SUCCESS && !(access & KEY_SET_VALUE)) rc = ERROR_ACCESS_DENIED;
    // A null pointer is allowed only with a zero count.
    if (rc == ERROR_SUCCESS && !lpData && cbData) rc = ERROR_INVALID_PARAMETER;
    if (rc == ERROR_SUCCESS && !faults_.empty()) rc = checkFault(Op::SetValue, pathOf(n), name);
    if (rc == ERROR_SUCCESS) {
        const int i = n->valueIndex(QByteArrayView(valueName));
        if (i < 0) {
            n->addValue(Value{vb::fromAnsi(valueName), dwType, QByteArray(bytes, size)});
            persistValue(*n, n->values.back(), std::nullopt);
        } else {
            Value& v = n->values[static_cast<std::size_t>(i)];
            // The same type and data again: nothing changes, nothing is written.
            const bool same = v.type == dwType && v.data.size() == size && (size == 0 || std::memcmp(v.data.constData(), bytes, size) == 0);
            if (!same) {
                Value before = v;
                v.type = dwType;
                v.data = QByteArray(bytes, size);
                persistValue(*n, v, std::move(before));
            }
        }
    }
    if (journalling_) {
        // n is null when the handle failed to resolve, and the entry then has an empty path.
        JournalEntry e = entry(Op::SetValue, n ? pathOf(n) : QString(), name);
        e.type = dwType;
        e.data = QByteArray(bytes, size);
        e.result = rc;
        record(std::move(e));
    }
    return rc;
}

LONG Registry::RegDeleteValueA(HKEY hKey, const QByteArray& valueName) {
    Node* n = nullptr;
    REGSAM access = 0;
    LONG rc = resolve(hKey, &n, &access);
    // The name is converted on every call, unlike in RegSetValueExA, because the journal and fault
    // checks both use it.
    const QString name = vb::fromAnsi(valueName);
    if (rc == ERROR_SUCCESS && !(access & KEY_SET_VALUE)) rc = ERROR_ACCESS_DENIED;
    if (rc == ERROR_SUCCESS && !faults_.empty()) rc = checkFault(Op::DeleteValue, pathOf(n), name);
    if (rc == ERROR_SUCCESS) {
        const int i = n->valueIndex(QByteArrayView(valueName));
        if (i < 0) {
            rc = ERROR_FILE_NOT_FOUND;
        } else {
            // The undo record keeps the removed value and its index, so it can be put back at the
            // same place.
            Undo u;
            u.kind = Undo::RemovedValue;
            u.node = sharedOf(n);
            u.value = n->values[static_cast<std::size_t>(i)];
            u.index = i;
            // The store line uses the name from the copy held in the undo record, not from the
            // node's list, which eraseValue changes next.
            const QByteArray line = Store::deleteValueLine(storedPathOf(*n), u.value.name);
            n->eraseValue(i);
            // append receives both the store line and the undo record for the change.
            append(line, std::move(u));
        }
    }
    if (journalling_) {
        JournalEntry e = entry(Op::DeleteValue, n ? pathOf(n) : QString(), name);
        e.result = rc;
        record(std::move(e));
    }
    return rc;
}

// No access right of the handle is checked. The key must exist, must not be a root or the classes
// node, and must have no sub-keys. Otherwise the call fails with ERROR_FILE_NOT_FOUND or
// ERROR_ACCESS_DENIED.
LONG Registry::RegDeleteKeyA(HKEY hKey, const QByteArray& subKey) {
    Node* parent = nullptr;
    REGSAM access = 0;
    LONG rc = resolve(hKey, &parent, &access);
    QString path;
    if (journalling_) {
        const QString sub = vb::fromAnsi(subKey);
        // This guess at the path serves only the journal of a failed call; a successful call
        // replaces it.
        path = parent ? pathBelow(parent, sub) : sub;
    }
    Node* n = nullptr;
    if (rc == ERROR_SUCCESS) {
        rc = walk(parent, subKey, &n);
        if (rc == ERROR_SUCCESS && !n) rc = ERROR_FILE_NOT_FOUND;
    }
    // Unlike beginSubKeyCall, the fault is matched on the node's own path and not on canonical
    // text.
    if (rc == ERROR_SUCCESS && !faults_.empty()) rc = checkFault(Op::DeleteKey, pathOf(n));
    // A root key (and the classes key that HKEY_CLASSES_ROOT shows) is never
    // deleted; neither is a key that still has sub-keys.
    if (rc == ERROR_SUCCESS && (!n->parent || n == rootNodeConst(HKEY_CLASSES_ROOT))) rc = ERROR_ACCESS_DENIED;
    if (rc == ERROR_SUCCESS && !n->children.empty()) rc = ERROR_ACCESS_DENIED;
    if (rc == ERROR_SUCCESS) {
        // Both the path and the store line must be taken now, while the node still has its parent
        // chain; they are built from that chain.
        path = pathOf(n);
        const QByteArray line = Store::deleteKeyLine(storedPathOf(*n));
        // keep holds a shared reference, so the node outlives its removal from the tree. The undo
        // record and any open handle still reach it.
        NodePtr keep = sharedOf(n);
        Node* p = n->parent;
        Undo u;
        u.kind = Undo::RemovedKey;
        u.node = keep;
        u.parent = sharedOf(p);
        // The values are copied into the undo record before clearValues empties them.
        u.values = keep->values;
        // The node is found in its parent's children by pointer equality.
        p->children.erase(std::remove(p->children.begin(), p->children.end(), keep), p->children.end());
        // This counter moves whenever a key leaves its parent's children.
        ++treeGeneration_;
        // Marked deleted and detached, the node stays reachable through handles but no longer lies
        // in the tree.
        keep->deleted = true;
        keep->parent = nullptr;
        keep->clearValues();
        append(line, std::move(u));
    }
    if (journalling_) {
        JournalEntry e = entry(Op::DeleteKey, path);
        e.result = rc;
        record(std::move(e));
    }
    return rc;
}

// Sub-keys are listed in the order of the node's children. The size counts characters including
// the terminator.
LONG Registry::RegEnumKeyExA(HKEY hKey, DWORD dwIndex, char* lpName, DWORD* lpcchName) {
    Node* n = nullptr;
    REGSAM access = 0;
    if (LONG rc = resolve(hKey, &n, &access)) return rc;
    if (!(access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
    if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
    if (dwIndex >= n->children.size()) return ERROR_NO_MORE_ITEMS;
    if (!faults_.empty())
        if (LONG rc = checkFault(Op::EnumKey, pathOf(n->children[dwIndex].get()))) return rc;
    const QByteArray name = vb::toAnsi(n->children[dwIndex]->name);
    // Example: for the name "Run", a size of 3 gives ERROR_MORE_DATA and leaves *lpcchName
    // unchanged. A size of 4 copies "Run" plus a NUL and sets *lpcchName to 3.
    if (*lpcchName <= static_cast<DWORD>(name.size())) return ERROR_MORE_DATA;
    std::memcpy(lpName, name.constData(), static_cast<size_t>(name.size()));
    lpName[name.size()] = 0;
    *lpcchName = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Lengths are counted in ANSI bytes with no terminator. Each out pointer is optional, and the call
// needs KEY_QUERY_VALUE.
LONG Registry::RegQueryInfoKeyA(HKEY hKey, DWORD* lpcSubKeys, DWORD* lpcbMaxSubKeyLen, DWORD* lpcValues,
                                DWORD* lpcbMaxValueNameLen, DWORD* lpcbMaxValueLen) {
    Node* n = nullptr;
    REGSAM access = 0;
    if (LONG rc = resolve(hKey, &n, &access)) return rc;
    if (!(access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (!faults_.empty())
        if (LONG rc = checkFault(Op::QueryInfo, pathOf(n))) return rc;
    DWORD maxSub = 0, maxName = 0, maxData = 0;
    for (const auto& c : n->children) maxSub = std::max<DWORD>(maxSub, static_cast<DWORD>(vb::toAnsi(c->name).size()));
    for (const Value& v : n->values) {
        maxName = std::max<DWORD>(maxName, static_cast<DWORD>(vb::toAnsi(v.name).size()));
        maxData = std::max<DWORD>(maxData, static_cast<DWORD>(v.data.size()));
    }
    if (lpcSubKeys) *lpcSubKeys = static_cast<DWORD>(n->children.size());
    if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = maxSub;
    if (lpcValues) *lpcValues = static_cast<DWORD>(n->values.size());
    if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = maxName;
    if (lpcbMaxValueLen) *lpcbMaxValueLen = maxData;
    return ERROR_SUCCESS;
}

// Reads the unnamed value of the sub-key through a handle of its own, which is closed again on
// every path once opened.
LONG Registry::RegQueryValueA(HKEY hKey, const QByteArray& subKey, char* lpData, LONG* lpcbData) {
    HKEY h = 0;
    LONG rc = RegOpenKeyExA(hKey, subKey, 0, KEY_QUERY_VALUE, &h);
    if (rc) return rc;
    Node* n = nullptr;
    REGSAM access = 0;
    // The result is not checked because h was opened just above.
    resolve(h, &n, &access);
    QByteArray text;
    if (const Value* v = n->value(QString())) {
        // A value that is not text gives ERROR_INVALID_DATA, and nothing is copied.
        if (v->type != REG_SZ && v->type != REG_EXPAND_SZ) rc = ERROR_INVALID_DATA;
        text = v->data;
        // Example: the data "abc" with no NUL becomes 4 bytes.
        if (!text.endsWith('\0')) text.append('\0');
    } else {
        // A key with no unnamed value reads as an empty string of one byte.
        text = QByteArray(1, '\0');
    }
    if (rc == ERROR_SUCCESS) {
        const LONG size = static_cast<LONG>(text.size());
        if (!lpcbData) {
            // With neither pointer the call succeeds and reports nothing.
            rc = lpData ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
        } else if (!lpData) {
            *lpcbData = size;
        } else if (*lpcbData < size) {
            *lpcbData = size;
            rc = ERROR_MORE_DATA;
        } else {
            std::memcpy(lpData, text.constData(), static_cast<size_t>(size));
            *lpcbData = size;
        }
    }
    RegCloseKey(h);
    return rc;
}

LONG Registry::RegSetValueA(HKEY hKey, const QByteArray& subKey, DWORD dwType, const QByteArray& data, DWORD) {
    // Only REG_SZ is accepted; any other type fails before any key is created.
    if (dwType != REG_SZ) return ERROR_INVALID_PARAMETER;
    HKEY h = 0;
    LONG rc = RegCreateKeyA(hKey, subKey, &h);
    if (rc) return rc;
    QByteArray bytes = data;
    const int nul = bytes.indexOf('\0');
    // Example: "ab\0cd" is cut to "ab" and stored as the 3 bytes "ab\0".
    if (nul >= 0) bytes.truncate(nul);
    bytes.append('\0');
    rc = RegSetValueExA(h, QByteArray(), 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<DWORD>(bytes.size()));
    // RegCreateKeyA hands back hKey itself for an empty sub-key, and that handle stays open.
    if (h != hKey) RegCloseKey(h);
    return rc;
}

// Checks run in this order: handle, KEY_QUERY_VALUE, buffers, index, fault, name size, data size.
// Nothing is copied unless both the name and the data fit.
LONG Registry::RegEnumValueA(HKEY hKey, DWORD dwIndex, char* lpValueName, DWORD* lpcchValueName, DWORD*,
                             DWORD* lpType, std::uint8_t* lpData, DWORD* lpcbData) {
    Node* n = nullptr;
    REGSAM access = 0;
    if (LONG rc = resolve(hKey, &n, &access)) return rc;
    if (!(access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (!lpValueName || !lpcchValueName) return ERROR_INVALID_PARAMETER;
    if (dwIndex >= n->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = n->values[dwIndex];
    // checkFault is called here even when no faults are set, unlike in the other calls.
    if (LONG rc = checkFault(Op::EnumValue, pathOf(n), v.name)) return rc;
    const QByteArray name = vb::toAnsi(v.name);
    // As in RegEnumKeyExA, the name buffer must hold the terminator as well: a name of n bytes
    // needs a size of at least n+1.
    if (*lpcchValueName <= static_cast<DWORD>(name.size())) return ERROR_MORE_DATA;
    const DWORD size = static_cast<DWORD>(v.data.size());
    // Data asked for with no size, or with too small a size, gives ERROR_MORE_DATA. The size is
    // reported only when a pointer for it was given.
    if (lpData && (!lpcbData || *lpcbData < size)) {
        if (lpcbData) *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    std::memcpy(lpValueName, name.constData(), static_cast<size_t>(name.size()));
    lpValueName[name.size()] = 0;
    *lpcchValueName = static_cast<DWORD>(name.size());
    if (lpType) *lpType = v.type;
    if (lpData && size) std::memcpy(lpData, v.data.constData(), size);
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
}

// The handle's access rights are not checked. The file name is mapped through the machine when
// there is one. The journal entry is passed to record on every path.
LONG Registry::RegSaveKeyA(HKEY hKey, const QByteArray& file) {
    Node* n = nullptr;
    REGSAM access = 0;
    LONG rc = resolve(hKey, &n, &access);
    JournalEntry e = entry(Op::SaveKey, n ? pathOf(n) : QString());
    if (rc == ERROR_SUCCESS) rc = checkFault(Op::SaveKey, pathOf(n));
    QString real;
    if (rc == ERROR_SUCCESS) {
        const QString win = vb::fromAnsi(file);
        real = machine_ ? machine_->realPath(win) : win;
        if (win.isEmpty()) rc = ERROR_INVALID_PARAMETER;
        else if (QFileInfo::exists(real)) rc = ERROR_ALREADY_EXISTS;
    }
    if (rc == ERROR_SUCCESS) {
        QByteArray records;
        int lines = 0;
        // For a root the prefix is empty. For any other key it is the stored path of the parent,
        // so the copy's lines carry paths that start at the root.
        writeTree(*n, n->parent ? storedPathOf(*n->parent) : QByteArray(), records, lines);
        // A nonzero result from writeCopy counts as failure.
        if (store_->writeCopy(real, records, lines) != 0) rc = ERROR_CANTWRITE;
    }
    e.result = rc;
    record(e);
    return rc;
}

// ---- Dump and convenience ---------------------------------------------

namespace {
// Closes a key on every way out, errors raised by a call included.
struct KeyCloser {
    Registry& reg;
    HKEY h;
    // A destructor must not let an exception out, since one thrown during unwinding would end the
    // program. A zero handle means there is nothing to close.
    ~KeyCloser() {
        try {
            if (h) reg.RegCloseKey(h);
        } catch (...) {
        }
    }
};
}  // namespace

// The store's lines with their paths and names decoded.
QString Registry::dump() const {
    QByteArray records;
    int count = 0;
    // The records come in the store's own line form, roots first.
    for (const auto& r : roots_) writeTree(*r, QByteArray(), records, count);
    QStringList lines;
    for (const QByteArray& l : records.split('\n')) {
        if (l.isEmpty()) continue;
        const QList<QByteArray> f = l.split('\t');
        QStringList d;
        // Fields 1 and 2 are the path and the value name, which are percent-encoded. The other
        // fields are already plain text.
        for (int i = 0; i < f.size(); ++i) d << (i == 1 || i == 2 ? Store::decode(f[i]) : QString::fromLatin1(f[i]));
        lines << d.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// Returns null for an unknown root, a walk error or a missing key. For an existing key it returns
// the node.
const Registry::Node* Registry::findConst(HKEY root, const QString& path) const {
    const Node* base = rootNodeConst(root);
    if (!base) return nullptr;
    Node* n = nullptr;
    // walk takes a non-const node, hence the cast.
    if (walk(const_cast<Node*>(base), path, &n) != ERROR_SUCCESS) return nullptr;
    return n;
}

bool Registry::keyExists(HKEY root, const QString& path) const { return findConst(root, path) != nullptr; }

std::optional<Value> Registry::value(HKEY root, const QString& path, const QString& name) const {
    const Node* n = findConst(root, path);
    if (!n) return std::nullopt;
    const Value* v = n->value(name);
    if (!v) return std::nullopt;
    return *v;
}

std::optional<QString> Registry::text(HKEY root, const QString& path, const QString& name) const {
    auto v = value(root, path, name);
    // Only REG_SZ and REG_EXPAND_SZ count as text.
    if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ)) return std::nullopt;
    QByteArray d = v->data;
    const int nul = d.indexOf('\0');
    // The text ends at the first NUL: "abc\0" reads as "abc".
    if (nul >= 0) d.truncate(nul);
    return vb::fromAnsi(d);
}

std::optional<std::uint32_t> Registry::dword(HKEY root, const QString& path, const QString& name) const {
    auto v = value(root, path, name);
    // Data shorter than four bytes gives no number.
    if (!v || v->type != REG_DWORD || v->data.size() < 4) return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(v->data.constData());
    // The number is read little-endian from the first four bytes, and any further bytes are
    // ignored. For example, 01 02 00 00 gives 513.
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

QStringList Registry::subKeyNames(HKEY root, const QString& path) const {
    QStringList out;
    if (const Node* n = findConst(root, path))
        for (const auto& c : n->children) out << c->name;
    return out;
}

QStringList Registry::valueNames(HKEY root, const QString& path) const {
    QStringList out;
    if (const Node* n = findConst(root, path))
        for (const auto& v : n->values) out << v.name;
    return out;
}

bool Registry::setValue(HKEY root, const QString& path, const QString& name, DWORD type, const QByteArray& data) {
    HKEY h = 0;
    // The key is created if missing. A failure here leaves no handle to close.
    if (RegCreateKeyA(root, vb::toAnsi(path), &h) != ERROR_SUCCESS) return false;
    // For an empty path RegCreateKeyA returns root itself, which must stay open, so 0 tells the
    // closer to skip it.
    const KeyCloser closer{*this, h != root ? h : 0};
    return RegSetValueExA(h, vb::toAnsi(name), 0, type, reinterpret_cast<const std::uint8_t*>(data.constData()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool Registry::setText(HKEY root, const QString& path, const QString& name, const QString& text, DWORD type) {
    // The terminator is stored as part of the data: "ab" becomes 3 bytes.
    return setValue(root, path, name, type, vb::toAnsi(text) + QByteArray(1, '\0'));
}

bool Registry::setDword(HKEY root, const QString& path, const QString& name, std::uint32_t v) {
    QByteArray d(4, '\0');
    // The bytes are written little-endian: 513 becomes 01 02 00 00.
    for (int i = 0; i < 4; ++i) d[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return setValue(root, path, name, REG_DWORD, d);
}

bool Registry::deleteValue(HKEY root, const QString& path, const QString& name) {
    HKEY h = 0;
    // KEY_WRITE includes KEY_SET_VALUE, which RegDeleteValueA requires. A missing key makes the
    // call return false.
    if (RegOpenKeyExA(root, vb::toAnsi(path), 0, KEY_WRITE, &h) != ERROR_SUCCESS) return false;
    // RegOpenKeyExA always makes a new handle, so it is always closed.
    const KeyCloser closer{*this, h};
    return RegDeleteValueA(h, vb::toAnsi(name)) == ERROR_SUCCESS;
}

// ---- By full key path -----------------------------------------------------

namespace {
// Everything before the first backslash names the root. For example, "X\Software\App" gives root
// "X" and the sub-path "Software\App". Text without a backslash is taken whole as the root name,
// with an empty sub-path.
bool splitFull(const QString& keyPath, HKEY* root, QString* sub) {
    const int slash = keyPath.indexOf(QLatin1Char('\\'));
    *root = rootFromName(slash < 0 ? keyPath : keyPath.left(slash));
    *sub = slash < 0 ? QString() : keyPath.mid(slash + 1);
    // An unknown root name makes rootFromName give 0, and then the split fails.
    return *root != 0;
}
}  // namespace

std::optional<Value> readValue(machine::Machine& m, const QString& keyPath, const QString& name) {
    HKEY root = 0;
    QString sub;
    if (!splitFull(keyPath, &root, &sub)) return std::nullopt;
    // Reads go through the machine's Registry service.
    return m.service<Registry>().value(root, sub, name);
}

std::optional<QString> readText(machine::Machine& m, const QString& keyPath, const QString& name) {
    HKEY root = 0;
    QString sub;
    if (!splitFull(keyPath, &root, &sub)) return std::nullopt;
    return m.service<Registry>().text(root, sub, name);
}

std::optional<std::uint32_t> readDword(machine::Machine& m, const QString& keyPath, const QString& name) {
    HKEY root = 0;
    QString sub;
    if (!splitFull(keyPath, &root, &sub)) return std::nullopt;
    return m.service<Registry>().dword(root, sub, name);
}

bool writeText(machine::Machine& m, const QString& keyPath, const QString& name, const QString& text) {
    HKEY root = 0;
    QString sub;
    // With an unknown root the write is never tried, and the call returns false.
    return splitFull(keyPath, &root, &sub) && m.service<Registry>().setText(root, sub, name, text);
}

bool writeDword(machine::Machine& m, const QString& keyPath, const QString& name, std::uint32_t value) {
    HKEY root = 0;
    QString sub;
    return splitFull(keyPath, &root, &sub) && m.service<Registry>().setDword(root, sub, name, value);
}

}  // namespace registry
