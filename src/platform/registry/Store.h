#pragma once
// The file that keeps a machine's registry, and its format. The registry
// (Registry.h) holds the key tree in memory and speaks to its file only
// through this: load the file, append a write, write the whole file afresh.
//
// The file is text. Its first line names the form; each following line is
// one change, tab-separated, with names and paths percent-encoded (UTF-8):
//
//   K   <path>                           a key (one that holds nothing)
//   V   <path> <name> <type> <hex data>  a value written
//   -V  <path> <name>                    a value deleted
//   -K  <path>                           a key deleted
//
// In the second form every write (one change, or a whole batch) is closed by
// a commit line, "C <lines> <length> <crc32>", that gives the number of its
// lines, their length in bytes and their checksum: loading applies a write
// only when its commit line is whole and matches, so a write cut short by a
// crash or a full disk is left out whole. The first form had no commit lines
// (one change per line); it is still read, and written afresh in the second.

#include "platform/registry/Registry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

namespace machine {
class Disk;
}

namespace registry {

// One change as a line of the file holds it. The fields are still encoded
// and point into the bytes read.
struct StoreRecord {
    enum Kind { Key, SetValue, DeleteValue, DeleteKey } kind = Key;
    HKEY root = 0;
    QByteArrayView path;  // the full path with its root
    QByteArrayView name;
    DWORD type = 0;
    QByteArrayView hex;  // the data
};

class Store {
public:
    // What loading found.
    struct Loaded {
        bool exists = false;
        bool legacy = false;      // the first form of the file
        bool headerless = false;  // empty, or of no form this program knows
        bool damaged = false;     // something was left out
        int records = 0;          // records applied
    };
    using Apply = std::function<void(const StoreRecord&)>;

    // The store kept in `file`, written through `disk` (a disk of its own,
    // without faults, when none is given). An empty name keeps nothing.
    Store(QString file, machine::Disk* disk);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const QString& file() const { return file_; }

    // Reads the file and hands every change of every whole write to `apply`,
    // in order. Afterwards the store knows how many lines the file holds and
    // whether it must be written whole before anything is appended to it.
    Loaded load(const Apply& apply);
    // The same for bytes read elsewhere; nothing is kept.
    static Loaded read(const QByteArray& bytes, const Apply& apply);

    // Appends one write: `records` (`lines` whole lines, each with its line
    // break), closed by its commit line. 0, or the reason (an errno value).
    int append(const QByteArray& records, int lines);
    // Replaces the file with one holding `records` as one write, forced to
    // the disk. 0, or the reason; on failure the file is left as it was.
    int rewrite(const QByteArray& records, int lines);

    // The next write must write the whole file: it is of the first form,
    // empty or missing, and could not be written afresh yet.
    bool needsRewrite() const { return needsRewrite_; }
    // The file holds far more changes than the `liveLines` lines of content
    // that a rewrite would write.
    bool overgrown(int liveLines) const { return lines_ > 4 * liveLines + 1000; }
    // The lines of changes in the file.
    int lines() const { return lines_; }

    // ---- The lines of the format ---------------------------------------------
    // A path or a name as the file writes it.
    static QByteArray encode(const QString& text);
    static QString decode(QByteArrayView encoded);
    // `path` is encoded already (the registry keeps each key's encoded path).
    static QByteArray keyLine(const QByteArray& path);
    static QByteArray valueLine(const QByteArray& path, const QString& name, DWORD type, const QByteArray& data);
    static QByteArray deleteValueLine(const QByteArray& path, const QString& name);
    static QByteArray deleteKeyLine(const QByteArray& path);
    // The key a line names, decoded (for messages).
    static QString pathOfLine(const QByteArray& line);
    // A whole file holding `records` as one write.
    static QByteArray image(const QByteArray& records, int lines);
    // Writes such a file at `realPath` (a copy of part of the registry),
    // not forced to the disk: 0, or the reason.
    int writeCopy(const QString& realPath, const QByteArray& records, int lines);

private:
    QString file_;
    machine::Disk* disk_ = nullptr;
    std::unique_ptr<machine::Disk> ownDisk_;
    int lines_ = 0;
    bool needsRewrite_ = false;
};

}  // namespace registry
