#pragma once
// The emulated Windows registry: the Win32 registry functions in their ANSI
// forms (RegOpenKeyExA, RegCreateKeyA, RegQueryValueExA ...), with Windows'
// result codes, over a per-machine store of key trees.
//
// - Seven predefined roots (HKEY_CLASSES_ROOT .. HKEY_DYN_DATA). As on
//   Windows, HKEY_CLASSES_ROOT is a view of HKEY_LOCAL_MACHINE\SOFTWARE\Classes.
// - Key and value names are compared without regard to case and keep the case
//   they were created with. Sub-keys enumerate in name order, values in the
//   order they were first written.
// - Values are a type code and raw bytes; nothing is converted or checked.
//   Names and texts cross as Windows-1252 bytes (QByteArray).
// - Handles are real: each open key gets its own handle with the access it
//   was opened with; tests can list the handles still open.
// - The store lives in a file under the machine's root and is written through
//   as every change is made, so it outlives the program as a real registry
//   does (a second Registry on the same machine root sees it). A write that
//   leaves a value's type and data as they were changes nothing and writes
//   nothing. A batch (Registry::Batch) gathers the changes made while it is
//   open and appends them to the file in one write when it closes, also when
//   it closes because an error was raised: until then they live in memory
//   only; a change made outside any batch is in the file when its call
//   returns. "In the file" means handed to the operating system, which keeps
//   it through a crash of the program (not through a power cut: appends are
//   not forced to the disk; a rewrite of the whole file is).
// - Every write to the file (one change, or a whole batch) ends with a commit
//   line that gives the number of its lines, its length and its checksum;
//   loading applies a write only when its commit line is whole and matches,
//   so a write cut short by a crash or a full disk is left out whole and the
//   registry loads as it was before it. Files of the first form (one change
//   per line, no commit lines) are read and written afresh in this form.
//   The file and its format are the store's (Store.h): the registry loads
//   it, appends a write to it or writes it whole, and knows nothing else of
//   it.
// - A write that fails (a full disk) undoes in memory the changes it held
//   (a whole batch), so the registry stays what its file holds, and raises a
//   StoreError to the caller that made the change (or ended the batch).
// - Tests can make given calls fail with a chosen code, and can keep a
//   journal of the calls that open, create, write and delete.
//
// The machine's registry: machine.service<registry::Registry>().

#include "runtime/Error.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace machine {
class Machine;
}

namespace registry {

class Store;
struct StoreRecord;

using LONG = std::int32_t;
using DWORD = std::uint32_t;
using HKEY = std::uint32_t;
using REGSAM = std::uint32_t;

// Predefined root keys.
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

// True for the seven predefined root handles.
bool isRootKey(HKEY hKey);
// "HKEY_CURRENT_USER" for HKEY_CURRENT_USER, "" for any other handle.
QString rootName(HKEY hKey);
// The root whose long name is `name` (exact, case-sensitive); 0 when none.
HKEY rootFromName(const QString& name);

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// Access rights.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Result codes.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_DATA = 13;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_INSUFFICIENT_BUFFER = 122;
constexpr LONG ERROR_BAD_PATHNAME = 161;
constexpr LONG ERROR_ALREADY_EXISTS = 183;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;
constexpr LONG ERROR_CANTWRITE = 1013;
constexpr LONG ERROR_KEY_DELETED = 1018;

// The calls a test can make fail, and that the journal records.
enum class Op {
    Open,
    Create,
    Close,
    QueryValue,
    SetValue,
    DeleteValue,
    DeleteKey,
    EnumKey,
    EnumValue,
    QueryInfo,
    SaveKey,
};

// A failure to inject. `keyPath` is a full path with the root's long name
// ("HKEY_CURRENT_USER\Software\X"); empty means any key. It matches the key
// that the call opens, creates, writes in or deletes, without regard to case;
// with `subtree` it matches the keys below it as well. `valueName` (when set)
// limits value calls to that value. `times` is how many calls fail (-1: all).
struct Fault {
    Op op = Op::Open;
    QString keyPath = {};
    std::optional<QString> valueName = {};
    LONG code = ERROR_ACCESS_DENIED;
    int times = -1;
    bool subtree = false;
    // When set, the call does not return at all: it raises this run-time
    // error (as a call into a library that cannot be reached does).
    int raiseError = 0;
};

// One journalled call. `path` is the full path of the key concerned
// (HKEY_CLASSES_ROOT keys appear under HKEY_LOCAL_MACHINE\SOFTWARE\Classes).
struct JournalEntry {
    Op op;
    QString path;
    QString valueName;  // value calls
    DWORD type = 0;     // SetValue
    QByteArray data;    // SetValue
    REGSAM access = 0;  // Open (the access asked for)
    bool created = false;  // Create: the key did not exist before
    LONG result = 0;
};

// A handle that is still open.
struct OpenHandle {
    HKEY handle;
    QString path;
    REGSAM access;
};

// A value as the convenience readers hand it back.
struct Value {
    QString name;
    DWORD type = REG_NONE;
    QByteArray data;
};

// A change (or a batch of changes) that could not be written to the store;
// the registry was left as it was before it. The description says what was
// not saved and why, in the programs' language.
class StoreError : public vb::Error {
public:
    StoreError(int number, const QString& description, int osError)
        : vb::Error(number, description), osError_(osError) {}
    // The operating system's reason (an errno value).
    int osError() const { return osError_; }

private:
    int osError_;
};

class Registry {
public:
    // The registry of a machine, kept in storePath(machine.root()).
    explicit Registry(machine::Machine& m);
    // A registry kept in the given file (created when missing).
    explicit Registry(const QString& storeFile, machine::Machine* m = nullptr);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    static QString storePath(const QString& machineRoot);
    const QString& storeFile() const;

    // Keeps the changes made while it lives in memory and appends them to
    // the store in one write when the outermost batch ends. Batches nest.
    // When that write fails, its end raises the StoreError (unless an error
    // is already on its way out of the batch: the changes are then undone
    // without a word, and that error goes on).
    class Batch {
    public:
        explicit Batch(Registry& reg) : reg_(reg), uncaught_(std::uncaught_exceptions()) { ++reg_.batchDepth_; }
        ~Batch() noexcept(false) { reg_.endBatch(std::uncaught_exceptions() > uncaught_); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Registry& reg_;
        int uncaught_;
    };

    // ---- The Win32 functions (ANSI) ------------------------------------
    // Names are Windows-1252 bytes; an empty sub-key names hKey itself.
    LONG RegOpenKeyExA(HKEY hKey, const QByteArray& subKey, DWORD ulOptions, REGSAM samDesired,
                       HKEY* phkResult);
    // Opens or creates the key and any missing keys on its path, with full
    // access. An empty sub-key hands back hKey itself.
    LONG RegCreateKeyA(HKEY hKey, const QByteArray& subKey, HKEY* phkResult);
    LONG RegCloseKey(HKEY hKey);
    // With lpData null, reports the type and the size in bytes; with a
    // buffer too small, reports the size needed and answers ERROR_MORE_DATA.
    LONG RegQueryValueExA(HKEY hKey, const QByteArray& valueName, DWORD* lpType, std::uint8_t* lpData,
                          DWORD* lpcbData);
    LONG RegSetValueExA(HKEY hKey, const QByteArray& valueName, DWORD reserved, DWORD dwType,
                        const std::uint8_t* lpData, DWORD cbData);
    LONG RegDeleteValueA(HKEY hKey, const QByteArray& valueName);
    // Fails with ERROR_ACCESS_DENIED on a root key and on a key that still
    // has sub-keys.
    LONG RegDeleteKeyA(HKEY hKey, const QByteArray& subKey);
    // One sub-key name, with its NUL; *lpcchName is the buffer's size in
    // characters on entry and the name's length on return.
    LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, char* lpName, DWORD* lpcchName);
    LONG RegQueryInfoKeyA(HKEY hKey, DWORD* lpcSubKeys, DWORD* lpcbMaxSubKeyLen, DWORD* lpcValues,
                          DWORD* lpcbMaxValueNameLen, DWORD* lpcbMaxValueLen);
    // The default value of a sub-key as text (with its NUL); a sub-key with
    // no default value gives the empty text.
    LONG RegQueryValueA(HKEY hKey, const QByteArray& subKey, char* lpData, LONG* lpcbData);
    // Sets the default value of a sub-key (created when missing) to the
    // text with its NUL; only REG_SZ is accepted.
    LONG RegSetValueA(HKEY hKey, const QByteArray& subKey, DWORD dwType, const QByteArray& data, DWORD cbData);
    LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, char* lpValueName, DWORD* lpcchValueName, DWORD* lpReserved,
                       DWORD* lpType, std::uint8_t* lpData, DWORD* lpcbData);
    // Saves the key and its tree to a file (a Windows path of the machine)
    // that must not exist yet, in the store's own text format.
    LONG RegSaveKeyA(HKEY hKey, const QByteArray& file);

    // ---- For tests -----------------------------------------------------
    void injectFault(Fault fault);
    void clearFaults();
    // LONG code of an injected failure of `op` on that key and value, or 0.
    LONG checkFault(Op op, const QString& path, const QString& valueName = {});

    void setJournalling(bool on) { journalling_ = on; }
    const std::vector<JournalEntry>& journal() const { return journal_; }
    void clearJournal() { journal_.clear(); }

    std::vector<OpenHandle> openHandles() const;

    // Every key and value, one per line in a stable order (comparisons).
    QString dump() const;
    // The content (as dump() gives it) that loading a store file holding
    // `bytes` yields; nothing is written anywhere.
    static QString dumpOfStore(const QByteArray& bytes);

    // ---- Convenience for other layers -----------------------------------
    // Paths are full texts with the root's long name or a root handle and a
    // sub-key path; names are compared without regard to case.
    bool keyExists(HKEY root, const QString& path) const;
    std::optional<Value> value(HKEY root, const QString& path, const QString& name) const;
    // A REG_SZ or REG_EXPAND_SZ value as text, without its terminating NUL
    // when it has one (values written without one read whole).
    std::optional<QString> text(HKEY root, const QString& path, const QString& name) const;
    std::optional<std::uint32_t> dword(HKEY root, const QString& path, const QString& name) const;
    QStringList subKeyNames(HKEY root, const QString& path) const;
    QStringList valueNames(HKEY root, const QString& path) const;
    // Writes a value, creating the key; false when the path is not valid.
    bool setValue(HKEY root, const QString& path, const QString& name, DWORD type, const QByteArray& data);
    // A text value stored with its terminating NUL.
    bool setText(HKEY root, const QString& path, const QString& name, const QString& text, DWORD type = REG_SZ);
    bool setDword(HKEY root, const QString& path, const QString& name, std::uint32_t v);
    bool deleteValue(HKEY root, const QString& path, const QString& name);

private:
    struct Node;
    using NodePtr = std::shared_ptr<Node>;
    struct Handle {
        NodePtr node;
        REGSAM access;
    };
    struct ReplayCache;
    // How to take back one change that has not reached the file yet.
    struct Undo {
        enum Kind { AddedKey, RemovedKey, AddedValue, ChangedValue, RemovedValue } kind = AddedValue;
        NodePtr node;
        NodePtr parent;             // RemovedKey
        Value value;                // the value as it was (by name for AddedValue)
        int index = -1;             // RemovedValue: its place
        std::vector<Value> values;  // RemovedKey: the key's values
    };
    // A registry loaded from bytes only, that never writes (dumpOfStore).
    struct InMemory {};
    Registry(InMemory, const QByteArray& bytes);
    void makeRoots();
    // Applies one change read from the store to the key tree.
    Node* replayKey(const StoreRecord& r, bool create, ReplayCache& cache);
    void applyRecord(const StoreRecord& r, ReplayCache& cache);
    // Writes the store afresh from the key tree: 0 or the reason.
    int rewrite();
    static int countLines(const Node& n);
    int liveLines() const;
    // Keeps a change's line of the store back until the outermost batch
    // ends (at once outside any batch), with how to take it back.
    void append(const QByteArray& line, Undo undo);
    void endBatch(bool unwinding);
    // Writes the lines kept back; rewrites the file when it holds far more
    // changes than content. A failed write is undone and raised.
    void flush(bool raise = true);
    void rollBack();
    // The full path of a key as the store file writes it.
    const QByteArray& storedPathOf(const Node& n) const;
    // `firstCreated`: the first key that the change made, when it made more
    // than the key itself.
    void persistKey(Node& n, Node* firstCreated = nullptr);
    void persistValue(Node& n, const Value& v, std::optional<Value> before);

    Node* rootNode(HKEY root);
    const Node* rootNodeConst(HKEY root) const;
    // The key a handle names: ERROR_SUCCESS, ERROR_INVALID_HANDLE or
    // ERROR_KEY_DELETED.
    LONG resolve(HKEY hKey, Node** node, REGSAM* access);
    // The start of the calls on a sub-key of a handle (open, create): the
    // handle's key, the sub-key's full path when faults or the journal need
    // it, and the fault injected for `op` on it.
    LONG beginSubKeyCall(Op op, HKEY hKey, const QByteArray& subKey, Node** parent, QString* path);
    static NodePtr sharedOf(Node* n);
    static LONG splitPath(const QString& subKey, QStringList* parts);
    // Checks a sub-key path as splitPath does, then finds its key below
    // `from` (null when missing), without splitting it into pieces.
    template <class View>
    static LONG walkPath(Node* from, View subKey, Node** found);
    static LONG walk(Node* from, const QString& subKey, Node** found);
    // The same for a Windows-1252 path of the Win32 functions; the last walk
    // is remembered until a key is created or deleted.
    LONG walk(Node* from, const QByteArray& subKey, Node** found);
    static Node* find(Node* from, const QStringList& parts);
    // Creates the missing keys of the path; `firstCreated` gets the first key
    // made (null when none).
    Node* createPath(Node* from, const QStringList& parts, Node** firstCreated = nullptr);
    QString pathOf(const Node* n) const;
    QString canonical(HKEY root, const QString& subPath) const;
    QString canonicalText(const QString& fullPath) const;
    // The full path of `sub` below `parent`, as faults and the journal name it.
    QString pathBelow(const Node* parent, const QString& sub) const;
    HKEY newHandle(Node* node, REGSAM access);
    static JournalEntry entry(Op op, const QString& path, const QString& name = {});
    void record(JournalEntry e);
    const Node* findConst(HKEY root, const QString& path) const;
    void writeTree(const Node& n, const QByteArray& prefix, QByteArray& out, int& lines) const;

    machine::Machine* machine_ = nullptr;
    std::unique_ptr<Store> store_;
    NodePtr roots_[7];
    std::map<HKEY, Handle> handles_;
    HKEY nextHandle_ = 0x1A4;
    std::vector<Fault> faults_;
    bool journalling_ = false;
    std::vector<JournalEntry> journal_;
    // Structure changes (keys created or deleted) and the last walk.
    quint64 treeGeneration_ = 0;
    quint64 walkGeneration_ = ~quint64(0);
    Node* walkFrom_ = nullptr;
    QByteArray walkPath_;
    Node* walkFound_ = nullptr;
    int batchDepth_ = 0;
    QByteArray pending_;  // lines of the open batch, not yet in the file
    int pendingLines_ = 0;
    QString pendingPath_;       // the key of the first of them
    std::vector<Undo> undo_;    // how to take them back
};

// ---- Reading and writing by full key path (for other layers) ------------
// keyPath begins with a root's long name ("HKEY_CURRENT_USER\Software\...");
// a path that does not reads nothing and writes nothing.
std::optional<Value> readValue(machine::Machine& m, const QString& keyPath, const QString& name);
// REG_SZ / REG_EXPAND_SZ as text (unexpanded), without a terminating NUL.
std::optional<QString> readText(machine::Machine& m, const QString& keyPath, const QString& name);
std::optional<std::uint32_t> readDword(machine::Machine& m, const QString& keyPath, const QString& name);
// A REG_SZ stored with its terminating NUL, creating the key.
bool writeText(machine::Machine& m, const QString& keyPath, const QString& name, const QString& text);
bool writeDword(machine::Machine& m, const QString& keyPath, const QString& name, std::uint32_t value);

}  // namespace registry
