#include "platform/registry/Registry.h"

#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <utility>

namespace registry {

namespace {

const char* const kRootNames[7] = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

// The store's first line: the first form wrote one change per line; the
// second closes every write (one change, or a whole batch) with a commit line
// that gives the number of its lines, its length in bytes and its checksum.
const QByteArray kHeaderV1 = "VERANDEL-REGISTRY 1";
const QByteArray kHeaderV2 = "VERANDEL-REGISTRY 2";
// HKEY_CLASSES_ROOT shows this key of HKEY_LOCAL_MACHINE.
const QStringList kClassesPath = {QStringLiteral("SOFTWARE"), QStringLiteral("Classes")};
constexpr int kMaxKeyName = 255;

// Names compare without regard to case, character by character in their
// upper-case form (names cross as Windows-1252 text, so every character is
// one UTF-16 unit). A stored name keeps its folded form, made once; a name
// looked up is folded on the fly, without a copy.
inline char16_t foldUnit(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    const char32_t up = QChar::toUpper(char32_t(c));
    return up <= 0xFFFF ? char16_t(up) : c;
}

QString fold(QStringView s) {
    QString out(s.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) d[i] = QChar(foldUnit(s[i].unicode()));
    return out;
}

// The folded character of each Windows-1252 byte: the Win32 functions look
// names up in the bytes they are given, without making a text of them.
const std::array<char16_t, 256>& ansiFold() {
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
int compareFolded(View name, QStringView key) {
    const qsizetype n = std::min(name.size(), key.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = foldedAt(name, i);
        const char16_t b = key[i].unicode();
        if (a != b) return a < b ? -1 : 1;
    }
    return name.size() < key.size() ? -1 : (name.size() > key.size() ? 1 : 0);
}

template <class View>
bool sameFolded(View name, QStringView key) {
    return name.size() == key.size() && compareFolded(name, key) == 0;
}
bool sameName(const QString& a, const QString& b) { return a.size() == b.size() && compareFolded(QStringView(a), fold(b)) == 0; }

QByteArray encBytes(const QString& s) { return s.toUtf8().toPercentEncoding(); }
QString enc(const QString& s) { return QString::fromLatin1(encBytes(s)); }
QString dec(const QString& s) { return QString::fromUtf8(QByteArray::fromPercentEncoding(s.toLatin1())); }

// CRC-32 (the polynomial of zip and PNG).
std::uint32_t crc32(QByteArrayView bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The commit line that closes `records` (whole lines, each with its line
// break).
QByteArray commitLine(const QByteArray& records, int lines) {
    return "C\t" + QByteArray::number(lines) + '\t' + QByteArray::number(records.size()) + '\t' +
           QByteArray::number(crc32(records), 16).rightJustified(8, '0') + '\n';
}

// A commit line's three numbers; false when the line is no commit line.
bool parseCommit(QByteArrayView line, qsizetype* lines, qsizetype* length, std::uint32_t* crc) {
    if (!line.startsWith("C\t")) return false;
    const QList<QByteArray> f = line.toByteArray().split('\t');
    if (f.size() != 4 || f[3].size() != 8) return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    *lines = f[1].toLongLong(&ok1);
    *length = f[2].toLongLong(&ok2);
    *crc = f[3].toUInt(&ok3, 16);
    return ok1 && ok2 && ok3 && *lines >= 0 && *length >= 0;
}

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

QString opName(Op op) {
    switch (op) {
    case Op::Open: return QStringLiteral("Open");
    case Op::Create: return QStringLiteral("Create");
    case Op::Close: return QStringLiteral("Close");
    case Op::QueryValue: return QStringLiteral("QueryValue");
    case Op::SetValue: return QStringLiteral("SetValue");
    case Op::DeleteValue: return QStringLiteral("DeleteValue");
    case Op::DeleteKey: return QStringLiteral("DeleteKey");
    case Op::EnumKey: return QStringLiteral("EnumKey");
    case Op::EnumValue: return QStringLiteral("EnumValue");
    case Op::QueryInfo: return QStringLiteral("QueryInfo");
    case Op::SaveKey: return QStringLiteral("SaveKey");
    }
    return {};
}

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
                                   [](const NodePtr& c, View k) { return compareFolded(k, c->key) > 0; });
        return it != children.end() && sameFolded(n, (*it)->key) ? it->get() : nullptr;
    }
    Node* addChild(const QString& n) {
        auto c = std::make_shared<Node>();
        c->name = n;
        c->key = fold(n);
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
        if (next < count && sameFolded(n, valueKeys[next])) return lastValue = static_cast<int>(next);
        for (std::size_t i = 0; i < count; ++i)
            if (sameFolded(n, valueKeys[i])) return lastValue = static_cast<int>(i);
        return -1;
    }
    Value* value(QStringView n) {
        const int i = valueIndex(n);
        return i < 0 ? nullptr : &values[static_cast<std::size_t>(i)];
    }
    const Value* value(QStringView n) const { return const_cast<Node*>(this)->value(n); }
    void addValue(Value v) {
        valueKeys.push_back(fold(v.name));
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

// ---- Construction and the store file ----------------------------------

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

Registry::Registry(InMemory, const QByteArray& bytes) {
    makeRoots();
    load(bytes);
    createPath(roots_[HKEY_LOCAL_MACHINE - HKEY_CLASSES_ROOT].get(), kClassesPath);
}

QString Registry::dumpOfStore(const QByteArray& bytes) { return Registry(InMemory{}, bytes).dump(); }

Registry::Registry(const QString& storeFile, machine::Machine* m)
    : machine_(m), disk_(m ? &m->service<machine::Disk>() : nullptr), file_(storeFile) {
    makeRoots();
    const LoadResult loaded = load();
    // The classes key that HKEY_CLASSES_ROOT shows always exists; it is made
    // again at every load, so it need not be written.
    createPath(roots_[HKEY_LOCAL_MACHINE - HKEY_CLASSES_ROOT].get(), kClassesPath);
    // The file is written afresh when it is of the first form, holds a write
    // cut short or far more changes than content, or is missing. Should that
    // fail (a full disk), a file of the first form or a missing one is written
    // whole by the next change instead of being appended to; a write cut short
    // may stay, since loading leaves it out.
    int live = 1;
    for (const auto& r : roots_) live += countLines(*r);
    fileLines_ = loaded.records;
    needsRewrite_ = loaded.legacy || loaded.headerless || !loaded.exists;
    if (needsRewrite_ || loaded.damaged || loaded.records > 4 * live + 1000) rewrite();
}

Registry::~Registry() {
    if (file_.isEmpty()) return;
    // A batch is always closed before its registry goes; should one not be,
    // what it kept back still reaches the file (or is dropped, when it
    // cannot be written: nobody is left to tell).
    batchDepth_ = 0;
    try {
        flush();
    } catch (const vb::Error&) {
    }
}

machine::Disk& Registry::disk() { return disk_ ? *disk_ : ownDisk_; }

int Registry::countLines(const Node& n) {
    int count = (n.values.empty() && n.children.empty() && !n.root) ? 1 : static_cast<int>(n.values.size());
    for (const auto& c : n.children) count += countLines(*c);
    return count;
}

// One change of the store, as a line of the file holds it; the fields are
// still encoded, and point into the file's bytes.
struct Registry::Record {
    enum Kind { Key, SetValue, DeleteValue, DeleteKey } kind = Key;
    HKEY root = 0;
    QByteArrayView path;  // the full path with its root
    QByteArrayView name;
    DWORD type = 0;
    QByteArrayView hex;  // the data
};

// The last key a replayed line named: lines mostly come in runs on one key.
struct Registry::ReplayCache {
    QByteArrayView path;
    Node* node = nullptr;
};

namespace {

// A percent-encoded text.
QString decoded(QByteArrayView s) {
    if (!s.contains('%')) return QString::fromUtf8(s);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(s.toByteArray()));
}

}  // namespace

// Fields are tab-separated and percent-encoded (they hold no blanks, tabs
// or line breaks); a value with no data ends in a tab.
bool Registry::parseRecord(QByteArrayView line, Record* r) {
    if (line.endsWith('\r')) line.chop(1);
    QByteArrayView f[5];
    int count = 0;
    for (qsizetype start = 0;;) {
        if (count == 5) return false;
        const qsizetype tab = line.indexOf('\t', start);
        f[count++] = line.sliced(start, (tab < 0 ? line.size() : tab) - start);
        if (tab < 0) break;
        start = tab + 1;
    }
    if (count < 2) return false;
    // The root's long name holds no character that is encoded.
    const qsizetype sep = f[1].indexOf("%5C");
    const QByteArrayView root = sep < 0 ? f[1] : f[1].first(sep);
    r->root = 0;
    for (int i = 0; i < 7; ++i)
        if (root == QByteArrayView(kRootNames[i])) r->root = HKEY_CLASSES_ROOT + static_cast<HKEY>(i);
    if (!r->root) return false;
    r->path = f[1];
    if (f[0] == "K" && count == 2) {
        r->kind = Record::Key;
    } else if (f[0] == "V" && count == 5) {
        r->kind = Record::SetValue;
        if (f[3].isEmpty() || f[3].size() > 10) return false;
        quint64 type = 0;
        for (const char c : f[3]) {
            if (c < '0' || c > '9') return false;
            type = type * 10 + quint64(c - '0');
        }
        if (type > 0xFFFFFFFFu) return false;
        r->type = static_cast<DWORD>(type);
        r->name = f[2];
        if (f[4].size() % 2 != 0) return false;
        for (const char c : f[4])
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        r->hex = f[4];
    } else if (f[0] == "-V" && count == 3) {
        r->kind = Record::DeleteValue;
        r->name = f[2];
    } else if (f[0] == "-K" && count == 2) {
        r->kind = Record::DeleteKey;
    } else {
        return false;
    }
    return true;
}

// The key a line names, made when `create`; null when it is missing.
Registry::Node* Registry::replayKey(const Record& r, bool create, ReplayCache& cache) {
    if (create && cache.node && cache.path == r.path) return cache.node;
    QStringList parts = decoded(r.path).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    parts.removeFirst();  // the root
    Node* base = roots_[r.root - HKEY_CLASSES_ROOT].get();
    Node* n = create ? createPath(base, parts) : find(base, parts);
    if (create) {
        cache.path = r.path;
        cache.node = n;
    }
    return n;
}

void Registry::applyRecord(const Record& r, ReplayCache& cache) {
    switch (r.kind) {
    case Record::Key: replayKey(r, true, cache); break;
    case Record::SetValue: {
        Node* n = replayKey(r, true, cache);
        const QString name = decoded(r.name);
        QByteArray data = QByteArray::fromHex(r.hex.toByteArray());
        if (Value* v = n->value(name)) {
            v->type = r.type;
            v->data = std::move(data);
        } else {
            n->addValue(Value{name, r.type, std::move(data)});
        }
        break;
    }
    case Record::DeleteValue:
        if (Node* n = replayKey(r, false, cache)) {
            const int i = n->valueIndex(QStringView(decoded(r.name)));
            if (i >= 0) n->eraseValue(i);
        }
        break;
    case Record::DeleteKey: {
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

// Replays the file. In the second form only the lines that a valid commit
// line closes are applied, all of a write or nothing of it: a write cut
// short (by a crash or a full disk) is left out whole, and so is anything
// between the last good write and the next one. In the first form every
// whole line is applied and a last line without its line break is left out.
Registry::LoadResult Registry::load() {
    QFile in(file_);
    if (!in.open(QIODevice::ReadOnly)) return LoadResult{};
    const QByteArray all = in.readAll();
    in.close();
    LoadResult result = load(all);
    result.exists = true;
    return result;
}

Registry::LoadResult Registry::load(const QByteArray& all) {
    LoadResult result;
    const qsizetype headerEnd = all.indexOf('\n');
    QByteArrayView header = headerEnd < 0 ? QByteArrayView(all) : QByteArrayView(all).first(headerEnd);
    if (header.endsWith('\r')) header.chop(1);
    if (header == kHeaderV1) {
        result.legacy = true;
        loadLegacy(all, headerEnd + 1, &result);
        return result;
    }
    if (header != kHeaderV2) {
        // Not a store this program can read (or an empty file): nothing of
        // it is used, and it is written afresh before anything is appended.
        result.headerless = true;
        result.damaged = !all.isEmpty();
        return result;
    }
    qsizetype applied = headerEnd + 1;  // the end of the last write applied
    qsizetype pos = headerEnd + 1;
    std::vector<Record> records;
    ReplayCache cache;
    while (pos < all.size()) {
        const qsizetype end = all.indexOf('\n', pos);
        if (end < 0) break;  // a last line cut short
        qsizetype lines = 0, length = 0;
        std::uint32_t crc = 0;
        if (parseCommit(QByteArrayView(all).sliced(pos, end - pos), &lines, &length, &crc)) {
            const qsizetype start = pos - length;
            bool good = start >= applied && crc32(QByteArrayView(all).sliced(start, length)) == crc;
            records.clear();
            if (good) {
                // Each line of the write is one whole record.
                qsizetype at = start;
                while (good && at < pos) {
                    const qsizetype lineEnd = all.indexOf('\n', at);
                    Record r;
                    good = lineEnd >= 0 && lineEnd < pos && parseRecord(QByteArrayView(all).sliced(at, lineEnd - at), &r);
                    if (good) records.push_back(std::move(r));
                    at = lineEnd + 1;
                }
                good = good && static_cast<qsizetype>(records.size()) == lines;
            }
            if (good) {
                if (start > applied) result.damaged = true;
                for (const Record& r : records) applyRecord(r, cache);
                result.records += static_cast<int>(records.size());
                applied = end + 1;
            } else {
                result.damaged = true;
            }
        }
        pos = end + 1;
    }
    if (applied < all.size()) result.damaged = true;
    return result;
}

void Registry::loadLegacy(const QByteArray& all, qsizetype from, LoadResult* result) {
    qsizetype pos = from;
    ReplayCache cache;
    while (pos < all.size()) {
        const qsizetype end = all.indexOf('\n', pos);
        if (end < 0) {
            // A last line without its line break was cut short.
            result->damaged = true;
            break;
        }
        const QByteArrayView line = QByteArrayView(all).sliced(pos, end - pos);
        pos = end + 1;
        if (line.trimmed().isEmpty()) continue;
        Record r;
        if (!parseRecord(line, &r)) {
            result->damaged = true;
            continue;
        }
        applyRecord(r, cache);
        ++result->records;
    }
}

void Registry::writeTree(const Node& n, const QString& prefix, QStringList& out) const {
    const QString path = prefix.isEmpty() ? n.name : prefix + QLatin1Char('\\') + n.name;
    if (n.values.empty() && n.children.empty() && !n.root) out << QStringLiteral("K\t") + enc(path);
    for (const Value& v : n.values)
        out << QStringLiteral("V\t%1\t%2\t%3\t%4")
                   .arg(enc(path), enc(v.name), QString::number(v.type), QString::fromLatin1(v.data.toHex()));
    for (const auto& c : n.children) writeTree(*c, path, out);
}

// A store file holding the given lines as one write.
QByteArray Registry::image(const QStringList& lines) {
    QByteArray records;
    for (const QString& l : lines) records += l.toLatin1() + '\n';
    return kHeaderV2 + '\n' + records + (lines.isEmpty() ? QByteArray() : commitLine(records, static_cast<int>(lines.size())));
}

// Writes the file afresh as the current content only, replacing the old one
// at once; 0 or the reason it failed.
int Registry::rewrite() {
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QStringList lines;
    for (const auto& r : roots_) writeTree(*r, QString(), lines);
    const int rc = disk().replace(file_, image(lines), machine::Sync::Yes);
    if (rc == 0) {
        fileLines_ = static_cast<int>(lines.size());
        needsRewrite_ = false;
    }
    return rc;
}

// Every change reaches the file at once (or, inside a batch, when the batch
// ends), appended through a fresh handle each time, so that another program
// on the same machine that rewrote the file in the meantime loses nothing of
// ours.
void Registry::append(const QByteArray& line, Undo undo) {
    ++revision_;
    pending_ += line;
    pending_ += '\n';
    ++pendingLines_;
    if (pendingPath_.isEmpty()) pendingPath_ = pendingKeyText(line);
    undo_.push_back(std::move(undo));
    if (batchDepth_ == 0) flush();
}

void Registry::endBatch(bool unwinding) {
    if (batchDepth_ > 0 && --batchDepth_ == 0) flush(!unwinding);
}

// The key named by a line of the file, as a message names it.
QString Registry::pendingKeyText(const QByteArray& line) {
    const QList<QByteArray> f = line.split('\t');
    return f.size() >= 2 ? dec(QString::fromLatin1(f[1])) : QString();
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
    if (needsRewrite_) {
        // The whole content, these changes included.
        rc = rewrite();
    } else {
        rc = disk().append(file_, records + commitLine(records, lines));
        if (rc == 0) {
            const int before = fileLines_;
            fileLines_ += lines;
            if (fileLines_ / 4096 != before / 4096) {
                int live = 1;
                for (const auto& r : roots_) live += countLines(*r);
                // A failed rewrite leaves the appended file, which is whole.
                if (fileLines_ > 4 * live + 1000) rewrite();
            }
        }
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
    if (!undo_.empty()) ++revision_;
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
const QByteArray& Registry::storedPathOf(const Node& n) const {
    if (n.storedPath.isEmpty()) n.storedPath = encBytes(pathOf(&n));
    return n.storedPath;
}

void Registry::persistKey(Node& n, Node* firstCreated) {
    Undo u;
    u.kind = Undo::AddedKey;
    u.node = sharedOf(firstCreated ? firstCreated : &n);
    append("K\t" + storedPathOf(n), std::move(u));
}

void Registry::persistValue(Node& n, const Value& v, std::optional<Value> before) {
    Undo u;
    u.kind = before ? Undo::ChangedValue : Undo::AddedValue;
    u.node = sharedOf(&n);
    u.value = before ? *before : Value{v.name, REG_NONE, {}};
    append("V\t" + storedPathOf(n) + '\t' + encBytes(v.name) + '\t' + QByteArray::number(v.type) + '\t' + v.data.toHex(),
           std::move(u));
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

// ---- The Win32 functions ------------------------------------------------

// Paths for faults and the journal are only put together when a fault is
// injected or the journal is kept; the calls themselves walk the key tree
// without building any text.

LONG Registry::RegOpenKeyExA(HKEY hKey, const QByteArray& subKey, DWORD, REGSAM samDesired, HKEY* phkResult) {
    if (phkResult) *phkResult = 0;
    Node* parent = nullptr;
    REGSAM pa = 0;
    LONG rc = resolve(hKey, &parent, &pa);
    QString path;
    if (journalling_ || !faults_.empty()) {
        const QString sub = vb::fromAnsi(subKey);
        path = rc == ERROR_SUCCESS ? pathBelow(parent, sub) : sub;
    }
    if (rc == ERROR_SUCCESS && !faults_.empty()) rc = checkFault(Op::Open, canonicalText(path));
    Node* n = nullptr;
    if (rc == ERROR_SUCCESS) {
        rc = walk(parent, subKey, &n);
        if (rc == ERROR_SUCCESS && !n) rc = ERROR_FILE_NOT_FOUND;
    }
    if (rc == ERROR_SUCCESS) {
        if (!phkResult) {
            rc = ERROR_INVALID_PARAMETER;
        } else {
            *phkResult = newHandle(n, samDesired);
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

LONG Registry::RegCreateKeyA(HKEY hKey, const QByteArray& subKey, HKEY* phkResult) {
    if (phkResult) *phkResult = 0;
    Node* parent = nullptr;
    REGSAM pa = 0;
    LONG rc = resolve(hKey, &parent, &pa);
    QString path;
    if (journalling_ || !faults_.empty()) {
        const QString sub = vb::fromAnsi(subKey);
        path = rc == ERROR_SUCCESS ? pathBelow(parent, sub) : sub;
    }
    if (rc == ERROR_SUCCESS && !faults_.empty()) rc = checkFault(Op::Create, canonicalText(path));
    Node* n = nullptr;
    if (rc == ERROR_SUCCESS) rc = walk(parent, subKey, &n);
    if (rc == ERROR_SUCCESS && !phkResult) rc = ERROR_INVALID_PARAMETER;
    bool created = false;
    if (rc == ERROR_SUCCESS) {
        if (subKey.isEmpty()) {
            // The same handle comes back.
            *phkResult = hKey;
        } else {
            if (!n) {
                created = true;
                QStringList parts;
                splitPath(vb::fromAnsi(subKey), &parts);
                Node* first = nullptr;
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
    if (isRootKey(hKey)) return ERROR_SUCCESS;
    auto it = handles_.find(hKey);
    if (it == handles_.end()) return ERROR_INVALID_HANDLE;
    const QString path = journalling_ || !faults_.empty() ? pathOf(it->second.node.get()) : QString();
    handles_.erase(it);
    const LONG rc = faults_.empty() ? ERROR_SUCCESS : checkFault(Op::Close, path);
    if (journalling_) {
        JournalEntry e = entry(Op::Close, path);
        e.result = rc;
        record(std::move(e));
    }
    return rc;
}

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
    if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
    if (lpType) *lpType = v->type;
    const DWORD size = static_cast<DWORD>(v->data.size());
    if (!lpData) {
        if (lpcbData) *lpcbData = size;
        return ERROR_SUCCESS;
    }
    if (*lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (size) std::memcpy(lpData, v->data.constData(), size);
    *lpcbData = size;
    return ERROR_SUCCESS;
}

LONG Registry::RegSetValueExA(HKEY hKey, const QByteArray& valueName, DWORD, DWORD dwType,
                              const std::uint8_t* lpData, DWORD cbData) {
    Node* n = nullptr;
    REGSAM access = 0;
    LONG rc = resolve(hKey, &n, &access);
    const QString name = journalling_ || !faults_.empty() ? vb::fromAnsi(valueName) : QString();
    const char* bytes = reinterpret_cast<const char*>(lpData);
    const qsizetype size = lpData ? static_cast<qsizetype>(cbData) : 0;
    if (rc == ERROR_SUCCESS && !(access & KEY_SET_VALUE)) rc = ERROR_ACCESS_DENIED;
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
    const QString name = vb::fromAnsi(valueName);
    if (rc == ERROR_SUCCESS && !(access & KEY_SET_VALUE)) rc = ERROR_ACCESS_DENIED;
    if (rc == ERROR_SUCCESS && !faults_.empty()) rc = checkFault(Op::DeleteValue, pathOf(n), name);
    if (rc == ERROR_SUCCESS) {
        const int i = n->valueIndex(QByteArrayView(valueName));
        if (i < 0) {
            rc = ERROR_FILE_NOT_FOUND;
        } else {
            Undo u;
            u.kind = Undo::RemovedValue;
            u.node = sharedOf(n);
            u.value = n->values[static_cast<std::size_t>(i)];
            u.index = i;
            const QByteArray line = "-V\t" + storedPathOf(*n) + '\t' + encBytes(u.value.name);
            n->eraseValue(i);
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

LONG Registry::RegDeleteKeyA(HKEY hKey, const QByteArray& subKey) {
    Node* parent = nullptr;
    REGSAM access = 0;
    LONG rc = resolve(hKey, &parent, &access);
    QString path;
    if (journalling_) {
        const QString sub = vb::fromAnsi(subKey);
        path = parent ? pathBelow(parent, sub) : sub;
    }
    Node* n = nullptr;
    if (rc == ERROR_SUCCESS) {
        rc = walk(parent, subKey, &n);
        if (rc == ERROR_SUCCESS && !n) rc = ERROR_FILE_NOT_FOUND;
    }
    if (rc == ERROR_SUCCESS && !faults_.empty()) rc = checkFault(Op::DeleteKey, pathOf(n));
    // A root key (and the classes key that HKEY_CLASSES_ROOT shows) is never
    // deleted; neither is a key that still has sub-keys.
    if (rc == ERROR_SUCCESS && (!n->parent || n == rootNodeConst(HKEY_CLASSES_ROOT))) rc = ERROR_ACCESS_DENIED;
    if (rc == ERROR_SUCCESS && !n->children.empty()) rc = ERROR_ACCESS_DENIED;
    if (rc == ERROR_SUCCESS) {
        path = pathOf(n);
        const QByteArray line = "-K\t" + storedPathOf(*n);
        NodePtr keep = sharedOf(n);
        Node* p = n->parent;
        Undo u;
        u.kind = Undo::RemovedKey;
        u.node = keep;
        u.parent = sharedOf(p);
        u.values = keep->values;
        p->children.erase(std::remove(p->children.begin(), p->children.end(), keep), p->children.end());
        ++treeGeneration_;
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
    if (*lpcchName <= static_cast<DWORD>(name.size())) return ERROR_MORE_DATA;
    std::memcpy(lpName, name.constData(), static_cast<size_t>(name.size()));
    lpName[name.size()] = 0;
    *lpcchName = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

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

LONG Registry::RegQueryValueA(HKEY hKey, const QByteArray& subKey, char* lpData, LONG* lpcbData) {
    HKEY h = 0;
    LONG rc = RegOpenKeyExA(hKey, subKey, 0, KEY_QUERY_VALUE, &h);
    if (rc) return rc;
    Node* n = nullptr;
    REGSAM access = 0;
    resolve(h, &n, &access);
    QByteArray text;
    if (const Value* v = n->value(QString())) {
        if (v->type != REG_SZ && v->type != REG_EXPAND_SZ) rc = ERROR_INVALID_DATA;
        text = v->data;
        if (!text.endsWith('\0')) text.append('\0');
    } else {
        text = QByteArray(1, '\0');
    }
    if (rc == ERROR_SUCCESS) {
        const LONG size = static_cast<LONG>(text.size());
        if (!lpcbData) {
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
    if (dwType != REG_SZ) return ERROR_INVALID_PARAMETER;
    HKEY h = 0;
    LONG rc = RegCreateKeyA(hKey, subKey, &h);
    if (rc) return rc;
    QByteArray bytes = data;
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    bytes.append('\0');
    rc = RegSetValueExA(h, QByteArray(), 0, REG_SZ, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<DWORD>(bytes.size()));
    if (h != hKey) RegCloseKey(h);
    return rc;
}

LONG Registry::RegEnumValueA(HKEY hKey, DWORD dwIndex, char* lpValueName, DWORD* lpcchValueName, DWORD*,
                             DWORD* lpType, std::uint8_t* lpData, DWORD* lpcbData) {
    Node* n = nullptr;
    REGSAM access = 0;
    if (LONG rc = resolve(hKey, &n, &access)) return rc;
    if (!(access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (!lpValueName || !lpcchValueName) return ERROR_INVALID_PARAMETER;
    if (dwIndex >= n->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = n->values[dwIndex];
    if (LONG rc = checkFault(Op::EnumValue, pathOf(n), v.name)) return rc;
    const QByteArray name = vb::toAnsi(v.name);
    if (*lpcchValueName <= static_cast<DWORD>(name.size())) return ERROR_MORE_DATA;
    const DWORD size = static_cast<DWORD>(v.data.size());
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
        QStringList lines;
        writeTree(*n, pathOf(n->parent), lines);
        if (disk().replace(real, image(lines), machine::Sync::No) != 0) rc = ERROR_CANTWRITE;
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
    ~KeyCloser() {
        try {
            if (h) reg.RegCloseKey(h);
        } catch (...) {
        }
    }
};
}  // namespace

QString Registry::dump() const {
    QStringList lines;
    for (const auto& r : roots_) writeTree(*r, QString(), lines);
    for (QString& l : lines) {
        const QStringList f = l.split(QLatin1Char('\t'));
        QStringList d;
        for (int i = 0; i < f.size(); ++i) d << (i == 1 || i == 2 ? dec(f[i]) : f[i]);
        l = d.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

const Registry::Node* Registry::findConst(HKEY root, const QString& path) const {
    const Node* base = rootNodeConst(root);
    if (!base) return nullptr;
    Node* n = nullptr;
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
    if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ)) return std::nullopt;
    QByteArray d = v->data;
    const int nul = d.indexOf('\0');
    if (nul >= 0) d.truncate(nul);
    return vb::fromAnsi(d);
}

std::optional<std::uint32_t> Registry::dword(HKEY root, const QString& path, const QString& name) const {
    auto v = value(root, path, name);
    if (!v || v->type != REG_DWORD || v->data.size() < 4) return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(v->data.constData());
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
    if (RegCreateKeyA(root, vb::toAnsi(path), &h) != ERROR_SUCCESS) return false;
    const KeyCloser closer{*this, h != root ? h : 0};
    return RegSetValueExA(h, vb::toAnsi(name), 0, type, reinterpret_cast<const std::uint8_t*>(data.constData()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool Registry::setText(HKEY root, const QString& path, const QString& name, const QString& text, DWORD type) {
    return setValue(root, path, name, type, vb::toAnsi(text) + QByteArray(1, '\0'));
}

bool Registry::setDword(HKEY root, const QString& path, const QString& name, std::uint32_t v) {
    QByteArray d(4, '\0');
    for (int i = 0; i < 4; ++i) d[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return setValue(root, path, name, REG_DWORD, d);
}

bool Registry::deleteValue(HKEY root, const QString& path, const QString& name) {
    HKEY h = 0;
    if (RegOpenKeyExA(root, vb::toAnsi(path), 0, KEY_WRITE, &h) != ERROR_SUCCESS) return false;
    const KeyCloser closer{*this, h};
    return RegDeleteValueA(h, vb::toAnsi(name)) == ERROR_SUCCESS;
}

// ---- By full key path -----------------------------------------------------

namespace {
bool splitFull(const QString& keyPath, HKEY* root, QString* sub) {
    const int slash = keyPath.indexOf(QLatin1Char('\\'));
    *root = rootFromName(slash < 0 ? keyPath : keyPath.left(slash));
    *sub = slash < 0 ? QString() : keyPath.mid(slash + 1);
    return *root != 0;
}
}  // namespace

std::optional<Value> readValue(machine::Machine& m, const QString& keyPath, const QString& name) {
    HKEY root = 0;
    QString sub;
    if (!splitFull(keyPath, &root, &sub)) return std::nullopt;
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
    return splitFull(keyPath, &root, &sub) && m.service<Registry>().setText(root, sub, name, text);
}

bool writeDword(machine::Machine& m, const QString& keyPath, const QString& name, std::uint32_t value) {
    HKEY root = 0;
    QString sub;
    return splitFull(keyPath, &root, &sub) && m.service<Registry>().setDword(root, sub, name, value);
}

// ---- Office installation -----------------------------------------------

QString officeInstallRootKey(const QString& appWord) {
    return QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Office\\14.0\\") + appWord +
           QStringLiteral("\\InstallRoot");
}

void setOfficeInstallRoot(machine::Machine& m, const QString& appWord, const QString& folder) {
    m.service<Registry>().setText(HKEY_LOCAL_MACHINE,
                                  QStringLiteral("Software\\Microsoft\\Office\\14.0\\") + appWord +
                                      QStringLiteral("\\InstallRoot"),
                                  QStringLiteral("Path"), folder);
}

QString officeInstallRoot(machine::Machine& m, const QString& appWord) {
    return m.service<Registry>()
        .text(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Office\\14.0\\") + appWord + QStringLiteral("\\InstallRoot"),
              QStringLiteral("Path"))
        .value_or(QString());
}

}  // namespace registry
