#include "platform/registry/Registry.h"

#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "platform/registry/KeyTree.h"
#include "platform/registry/Store.h"
#include "runtime/Error.h"

#include <algorithm>
#include <utility>

namespace registry {

using tree::fold;
using tree::sameName;

namespace {

const char* const kRootNames[7] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

// HKEY_CLASSES_ROOT shows this key of HKEY_LOCAL_MACHINE.
const QStringList kClassesPath = {QStringLiteral("SOFTWARE"), QStringLiteral("Classes")};
constexpr int kMaxKeyName = 255;

}  // namespace

bool isRootKey(HKEY hKey) { return hKey >= HKEY_CLASSES_ROOT && hKey <= HKEY_DYN_DATA; }

QString rootName(HKEY hKey) {
    return isRootKey(hKey) ? QString::fromLatin1(kRootNames[hKey - HKEY_CLASSES_ROOT]) : QString();
}

HKEY rootFromName(const QString& name) {
    for (int i = 0; i < 7; ++i)
        if (name == QLatin1String(kRootNames[i])) return HKEY_CLASSES_ROOT + static_cast<HKEY>(i);
    return 0;
}

// ---- Construction and the store file ----------------------------------

// The last key a replayed line named: lines mostly come in runs on one key.
struct Registry::ReplayCache {
    QByteArrayView path;
    Node* node = nullptr;
};

QString Registry::storePath(const QString& machineRoot) { return machineRoot + QStringLiteral("/registry.dat"); }

Registry::Registry(machine::Machine& m) : Registry(storePath(m.root()), &m) {}

void Registry::makeRoots() {
    for (int i = 0; i < 7; ++i) {
        roots_[i] = std::make_shared<Node>();
        roots_[i]->name = QString::fromLatin1(kRootNames[i]);
        roots_[i]->key = fold(roots_[i]->name);
        roots_[i]->root = HKEY_CLASSES_ROOT + static_cast<HKEY>(i);
    }
}

Registry::Registry(InMemory, const QByteArray& bytes) : store_(std::make_unique<Store>(QString(), nullptr)) {
    makeRoots();
    ReplayCache cache;
    Store::read(bytes, [&](const StoreRecord& r) { applyRecord(r, cache); });
    createPath(roots_[HKEY_LOCAL_MACHINE - HKEY_CLASSES_ROOT].get(), kClassesPath);
}

QString Registry::dumpOfStore(const QByteArray& bytes) { return Registry(InMemory{}, bytes).dump(); }

Registry::Registry(const QString& storeFile, machine::Machine* m)
    : machine_(m), store_(std::make_unique<Store>(storeFile, m ? &m->service<machine::Disk>() : nullptr)) {
    makeRoots();
    ReplayCache cache;
    const Store::Loaded loaded = store_->load([&](const StoreRecord& r) { applyRecord(r, cache); });
    // The classes key that HKEY_CLASSES_ROOT shows always exists; it is made
    // again at every load, so it need not be written.
    createPath(roots_[HKEY_LOCAL_MACHINE - HKEY_CLASSES_ROOT].get(), kClassesPath);
    // The file is written afresh when it is of the first form, holds a write
    // cut short or far more changes than content, or is missing. Should that
    // fail (a full disk), a file of the first form or a missing one is written
    // whole by the next change instead of being appended to; a write cut short
    // may stay, since loading leaves it out.
    if (store_->needsRewrite() || loaded.damaged || store_->overgrown(liveLines())) rewrite();
}

Registry::~Registry() {
    if (store_->file().isEmpty()) return;
    // A batch is always closed before its registry goes; should one not be,
    // what it kept back still reaches the file (or is dropped, when it
    // cannot be written: nobody is left to tell).
    batchDepth_ = 0;
    try {
        flush();
    } catch (const vb::Error&) {
    }
}

const QString& Registry::storeFile() const { return store_->file(); }

int Registry::countLines(const Node& n) {
    int count = (n.values.empty() && n.children.empty() && !n.root) ? 1 : static_cast<int>(n.values.size());
    for (const auto& c : n.children) count += countLines(*c);
    return count;
}

// The lines a rewrite of the whole file would write, and its header.
int Registry::liveLines() const {
    int live = 1;
    for (const auto& r : roots_) live += countLines(*r);
    return live;
}

// The key a line names, made when `create`; null when it is missing.
Registry::Node* Registry::replayKey(const StoreRecord& r, bool create, ReplayCache& cache) {
    if (create && cache.node && cache.path == r.path) return cache.node;
    QStringList parts = Store::decode(r.path).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    parts.removeFirst();  // the root
    Node* base = roots_[r.root - HKEY_CLASSES_ROOT].get();
    Node* n = create ? createPath(base, parts) : find(base, parts);
    if (create) {
        cache.path = r.path;
        cache.node = n;
    }
    return n;
}

void Registry::applyRecord(const StoreRecord& r, ReplayCache& cache) {
    switch (r.kind) {
    case StoreRecord::Key: replayKey(r, true, cache); break;
    case StoreRecord::SetValue: {
        Node* n = replayKey(r, true, cache);
        const QString name = Store::decode(r.name);
        QByteArray data = QByteArray::fromHex(r.hex.toByteArray());
        if (Value* v = n->value(name)) {
            v->type = r.type;
            v->data = std::move(data);
        } else {
            n->addValue(Value{name, r.type, std::move(data)});
        }
        break;
    }
    case StoreRecord::DeleteValue:
        if (Node* n = replayKey(r, false, cache)) {
            const int i = n->valueIndex(QStringView(Store::decode(r.name)));
            if (i >= 0) n->eraseValue(i);
        }
        break;
    case StoreRecord::DeleteKey: {
        Node* n = replayKey(r, false, cache);
        if (n && n->parent && n->children.empty()) {
            Node* p = n->parent;
            p->children.erase(std::remove_if(p->children.begin(), p->children.end(),
                                             [&](const NodePtr& c) { return c.get() == n; }),
                              p->children.end());
            ++treeGeneration_;
            cache = ReplayCache{};
        }
        break;
    }
    }
}

// The store's lines that hold `n` and the keys below it; `prefix` is the
// stored path of its parent (empty for a root).
void Registry::writeTree(const Node& n, const QByteArray& prefix, QByteArray& out, int& lines) const {
    const QByteArray path = prefix.isEmpty() ? Store::encode(n.name) : prefix + "%5C" + Store::encode(n.name);
    if (n.values.empty() && n.children.empty() && !n.root) {
        out += Store::keyLine(path) + '\n';
        ++lines;
    }
    for (const Value& v : n.values) {
        out += Store::valueLine(path, v.name, v.type, v.data) + '\n';
        ++lines;
    }
    for (const auto& c : n.children) writeTree(*c, path, out, lines);
}

// Writes the file afresh as the current content only, replacing the old one
// at once; 0 or the reason it failed.
int Registry::rewrite() {
    QByteArray records;
    int lines = 0;
    for (const auto& r : roots_) writeTree(*r, QByteArray(), records, lines);
    return store_->rewrite(records, lines);
}

// Every change reaches the file at once (or, inside a batch, when the batch
// ends).
void Registry::append(const QByteArray& line, Undo undo) {
    pending_ += line;
    pending_ += '\n';
    ++pendingLines_;
    if (pendingPath_.isEmpty()) pendingPath_ = Store::pathOfLine(line);
    undo_.push_back(std::move(undo));
    if (batchDepth_ == 0) flush();
}

void Registry::endBatch(bool unwinding) {
    if (batchDepth_ > 0 && --batchDepth_ == 0) flush(!unwinding);
}

// Writes the changes kept back as one write closed by its commit line. When
// that fails the changes are undone in memory too, so that the registry is
// what its file holds, and the failure is raised (unless `raise` is false:
// a batch ended by another error).
void Registry::flush(bool raise) {
    if (pending_.isEmpty()) {
        undo_.clear();
        return;
    }
    const QByteArray records = std::exchange(pending_, QByteArray());
    const int lines = std::exchange(pendingLines_, 0);
    const QString firstKey = std::exchange(pendingPath_, QString());
    int rc = 0;
    if (store_->needsRewrite()) {
        // The whole content, these changes included.
        rc = rewrite();
    } else {
        const int before = store_->lines();
        rc = store_->append(records, lines);
        // A failed rewrite leaves the appended file, which is whole.
        if (rc == 0 && store_->lines() / 4096 != before / 4096 && store_->overgrown(liveLines())) rewrite();
    }
    if (rc == 0) {
        undo_.clear();
        return;
    }
    rollBack();
    if (!raise) return;
    const QString cause = machine::writeErrorText(rc);
    const QString text =
        lines == 1
            ? QStringLiteral("No se guardó el cambio en el registro de Windows (clave %1): %2.").arg(firstKey, cause)
            : QStringLiteral("No se guardaron %1 cambios en el registro de Windows (el primero, en la clave %2): %3.")
                  .arg(lines)
                  .arg(firstKey, cause);
    throw StoreError(machine::writeErrorNumber(rc), text, rc);
}

// Undoes the changes kept back, the last first.
void Registry::rollBack() {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
        Undo& u = *it;
        Node* n = u.node.get();
        switch (u.kind) {
        case Undo::AddedValue: {
            const int i = n->valueIndex(QStringView(u.value.name));
            if (i >= 0) n->eraseValue(i);
            break;
        }
        case Undo::ChangedValue:
            if (Value* v = n->value(u.value.name)) *v = u.value;
            break;
        case Undo::RemovedValue: {
            const auto at = static_cast<std::size_t>(std::min<int>(u.index, static_cast<int>(n->values.size())));
            n->values.insert(n->values.begin() + static_cast<std::ptrdiff_t>(at), u.value);
            n->valueKeys.insert(n->valueKeys.begin() + static_cast<std::ptrdiff_t>(at), fold(u.value.name));
            n->lastValue = -1;
            break;
        }
        case Undo::AddedKey: {
            Node* p = n->parent;
            if (p) p->children.erase(std::remove(p->children.begin(), p->children.end(), u.node), p->children.end());
            // The key and whatever was made below it are gone.
            std::vector<Node*> stack{n};
            while (!stack.empty()) {
                Node* d = stack.back();
                stack.pop_back();
                d->deleted = true;
                for (const auto& c : d->children) stack.push_back(c.get());
            }
            n->parent = nullptr;
            ++treeGeneration_;
            break;
        }
        case Undo::RemovedKey: {
            Node* p = u.parent.get();
            n->deleted = false;
            n->parent = p;
            n->values = u.values;
            n->valueKeys.clear();
            for (const Value& v : n->values) n->valueKeys.push_back(fold(v.name));
            n->lastValue = -1;
            auto pos = std::lower_bound(p->children.begin(), p->children.end(), n->key,
                                        [](const NodePtr& a, const QString& k) { return a->key < k; });
            p->children.insert(pos, u.node);
            ++treeGeneration_;
            break;
        }
        }
    }
    undo_.clear();
}

// A key's path never changes while the key exists.
// A key's path never changes while the key exists.
const QByteArray& Registry::storedPathOf(const Node& n) const {
    if (n.storedPath.isEmpty()) n.storedPath = Store::encode(pathOf(&n));
    return n.storedPath;
}

void Registry::persistKey(Node& n, Node* firstCreated) {
    Undo u;
    u.kind = Undo::AddedKey;
    u.node = sharedOf(firstCreated ? firstCreated : &n);
    append(Store::keyLine(storedPathOf(n)), std::move(u));
}

void Registry::persistValue(Node& n, const Value& v, std::optional<Value> before) {
    Undo u;
    u.kind = before ? Undo::ChangedValue : Undo::AddedValue;
    u.node = sharedOf(&n);
    u.value = before ? *before : Value{v.name, REG_NONE, {}};
    append(Store::valueLine(storedPathOf(n), v.name, v.type, v.data), std::move(u));
}

// ---- Keys, paths and handles ------------------------------------------

Registry::Node* Registry::rootNode(HKEY root) {
    if (!isRootKey(root)) return nullptr;
    if (root == HKEY_CLASSES_ROOT) {
        Node* lm = roots_[HKEY_LOCAL_MACHINE - HKEY_CLASSES_ROOT].get();
        Node* classes = find(lm, kClassesPath);
        if (!classes) {
            Node* first = nullptr;
            classes = createPath(lm, kClassesPath, &first);
            persistKey(*classes, first);
        }
        return classes;
    }
    return roots_[root - HKEY_CLASSES_ROOT].get();
}

const Registry::Node* Registry::rootNodeConst(HKEY root) const {
    if (!isRootKey(root)) return nullptr;
    if (root == HKEY_CLASSES_ROOT) return find(roots_[HKEY_LOCAL_MACHINE - HKEY_CLASSES_ROOT].get(), kClassesPath);
    return roots_[root - HKEY_CLASSES_ROOT].get();
}

Registry::NodePtr Registry::sharedOf(Node* n) { return n ? n->shared_from_this() : nullptr; }

LONG Registry::resolve(HKEY hKey, Node** node, REGSAM* access) {
    if (isRootKey(hKey)) {
        *node = rootNode(hKey);
        *access = KEY_ALL_ACCESS;
        return ERROR_SUCCESS;
    }
    auto it = handles_.find(hKey);
    if (it == handles_.end()) return ERROR_INVALID_HANDLE;
    if (it->second.node->deleted) return ERROR_KEY_DELETED;
    *node = it->second.node.get();
    *access = it->second.access;
    return ERROR_SUCCESS;
}

// Splits a sub-key path. One trailing backslash is allowed; a leading one,
// an empty component or a name longer than 255 characters is not.
LONG Registry::splitPath(const QString& subKey, QStringList* parts) {
    parts->clear();
    if (subKey.isEmpty()) return ERROR_SUCCESS;
    if (subKey.startsWith(QLatin1Char('\\'))) return ERROR_BAD_PATHNAME;
    QString s = subKey;
    if (s.endsWith(QLatin1Char('\\'))) s.chop(1);
    const QStringList p = s.split(QLatin1Char('\\'));
    for (const QString& c : p) {
        if (c.isEmpty()) return ERROR_BAD_PATHNAME;
        if (c.size() > kMaxKeyName) return ERROR_INVALID_PARAMETER;
    }
    *parts = p;
    return ERROR_SUCCESS;
}

template <class View>
LONG Registry::walkPath(Node* from, View s, Node** found) {
    *found = nullptr;
    if (s.isEmpty()) {
        *found = from;
        return ERROR_SUCCESS;
    }
    constexpr char sep = '\\';
    if (s.front() == sep) return ERROR_BAD_PATHNAME;
    if (s.back() == sep) s.chop(1);
    // The whole path is checked before any key is looked for.
    for (qsizetype start = 0;;) {
        const qsizetype end = s.indexOf(sep, start);
        const qsizetype length = (end < 0 ? s.size() : end) - start;
        if (length == 0) return ERROR_BAD_PATHNAME;
        if (length > kMaxKeyName) return ERROR_INVALID_PARAMETER;
        if (end < 0) break;
        start = end + 1;
    }
    Node* n = from;
    for (qsizetype start = 0; n;) {
        const qsizetype end = s.indexOf(sep, start);
        n = n->child(s.sliced(start, (end < 0 ? s.size() : end) - start));
        if (end < 0) break;
        start = end + 1;
    }
    *found = n;
    return ERROR_SUCCESS;
}

LONG Registry::walk(Node* from, const QString& subKey, Node** found) { return walkPath(from, QStringView(subKey), found); }

// The Win32 functions come back to the same keys again and again (a writer
// opens one key for each of its values): the last walk is remembered until
// a key is created or deleted.
LONG Registry::walk(Node* from, const QByteArray& subKey, Node** found) {
    if (walkGeneration_ == treeGeneration_ && walkFrom_ == from && walkPath_ == subKey) {
        *found = walkFound_;
        return ERROR_SUCCESS;
    }
    const LONG rc = walkPath(from, QByteArrayView(subKey), found);
    if (rc == ERROR_SUCCESS) {
        walkFrom_ = from;
        walkPath_ = subKey;
        walkFound_ = *found;
        walkGeneration_ = treeGeneration_;
    }
    return rc;
}

Registry::Node* Registry::find(Node* from, const QStringList& parts) {
    Node* n = from;
    for (const QString& p : parts) {
        if (!n) return nullptr;
        n = n->child(p);
    }
    return n;
}

Registry::Node* Registry::createPath(Node* from, const QStringList& parts, Node** firstCreated) {
    Node* n = from;
    if (firstCreated) *firstCreated = nullptr;
    for (const QString& p : parts) {
        Node* c = n->child(p);
        if (!c) {
            c = n->addChild(p);
            ++treeGeneration_;
            if (firstCreated && !*firstCreated) *firstCreated = c;
        }
        n = c;
    }
    return n;
}

QString Registry::pathOf(const Node* n) const {
    QStringList parts;
    for (const Node* p = n; p; p = p->parent) parts.prepend(p->name);
    return parts.join(QLatin1Char('\\'));
}

QString Registry::pathBelow(const Node* parent, const QString& sub) const {
    return sub.isEmpty() ? pathOf(parent) : pathOf(parent) + QLatin1Char('\\') + sub;
}

QString Registry::canonical(HKEY root, const QString& subPath) const {
    QString base = root == HKEY_CLASSES_ROOT ? QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes") : rootName(root);
    QString sub = subPath;
    while (sub.endsWith(QLatin1Char('\\'))) sub.chop(1);
    return sub.isEmpty() ? base : base + QLatin1Char('\\') + sub;
}

QString Registry::canonicalText(const QString& fullPath) const {
    const int slash = fullPath.indexOf(QLatin1Char('\\'));
    const QString hive = slash < 0 ? fullPath : fullPath.left(slash);
    const HKEY root = rootFromName(hive);
    if (!root) return fullPath;
    return canonical(root, slash < 0 ? QString() : fullPath.mid(slash + 1));
}

HKEY Registry::newHandle(Node* node, REGSAM access) {
    const HKEY h = nextHandle_;
    nextHandle_ += 4;
    handles_.emplace_hint(handles_.end(), h, Handle{node->shared_from_this(), access});
    return h;
}

JournalEntry Registry::entry(Op op, const QString& path, const QString& name) {
    JournalEntry e;
    e.op = op;
    e.path = path;
    e.valueName = name;
    return e;
}

void Registry::record(JournalEntry e) {
    if (journalling_) journal_.push_back(std::move(e));
}

// ---- Faults ----------------------------------------------------------

void Registry::injectFault(Fault fault) {
    fault.keyPath = canonicalText(fault.keyPath);
    faults_.push_back(std::move(fault));
}

void Registry::clearFaults() { faults_.clear(); }

LONG Registry::checkFault(Op op, const QString& path, const QString& valueName) {
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->op != op || it->times == 0) continue;
        if (!it->keyPath.isEmpty()) {
            const bool exact = sameName(it->keyPath, path);
            const bool below = it->subtree && fold(path).startsWith(fold(it->keyPath) + QLatin1Char('\\'));
            if (!exact && !below) continue;
        }
        if (it->valueName && !sameName(*it->valueName, valueName)) continue;
        if (it->times > 0) --it->times;
        if (it->raiseError) vb::raise(it->raiseError);
        return it->code;
    }
    return ERROR_SUCCESS;
}

std::vector<OpenHandle> Registry::openHandles() const {
    std::vector<OpenHandle> out;
    for (const auto& [h, v] : handles_) out.push_back(OpenHandle{h, pathOf(v.node.get()), v.access});
    return out;
}

}  // namespace registry
