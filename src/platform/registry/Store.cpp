#include "platform/registry/Store.h"

#include "platform/machine/Disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cctype>
#include <vector>

namespace registry {

namespace {

// The file's first line: the form it is written in.
const QByteArray kHeaderV1 = "VERANDEL-REGISTRY 1";
const QByteArray kHeaderV2 = "VERANDEL-REGISTRY 2";

// The long names of the seven roots, as lines begin their paths.
const std::array<QByteArray, 7>& rootNames() {
    static const std::array<QByteArray, 7> names = [] {
        std::array<QByteArray, 7> n;
        for (HKEY i = 0; i < 7; ++i) n[i] = rootName(HKEY_CLASSES_ROOT + i).toLatin1();
        return n;
    }();
    return names;
}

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

// Fields are tab-separated and percent-encoded (they hold no blanks, tabs
// or line breaks); a value with no data ends in a tab.
bool parseRecord(QByteArrayView line, StoreRecord* r) {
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
    for (HKEY i = 0; i < 7; ++i)
        if (root == QByteArrayView(rootNames()[i])) r->root = HKEY_CLASSES_ROOT + i;
    if (!r->root) return false;
    r->path = f[1];
    if (f[0] == "K" && count == 2) {
        r->kind = StoreRecord::Key;
    } else if (f[0] == "V" && count == 5) {
        r->kind = StoreRecord::SetValue;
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
        r->kind = StoreRecord::DeleteValue;
        r->name = f[2];
    } else if (f[0] == "-K" && count == 2) {
        r->kind = StoreRecord::DeleteKey;
    } else {
        return false;
    }
    return true;
}

// The first form: every whole line is applied, and a last line without its
// line break is left out.
void readLegacy(const QByteArray& all, qsizetype from, Store::Loaded* result, const Store::Apply& apply) {
    qsizetype pos = from;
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
        StoreRecord r;
        if (!parseRecord(line, &r)) {
            result->damaged = true;
            continue;
        }
        apply(r);
        ++result->records;
    }
}

}  // namespace

Store::Store(QString file, machine::Disk* disk) : file_(std::move(file)), disk_(disk) {
    if (!disk_) {
        ownDisk_ = std::make_unique<machine::Disk>();
        disk_ = ownDisk_.get();
    }
}

Store::~Store() = default;

Store::Loaded Store::load(const Apply& apply) {
    Loaded result;
    QFile in(file_);
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray all = in.readAll();
        in.close();
        result = read(all, apply);
        result.exists = true;
    }
    lines_ = result.records;
    needsRewrite_ = result.legacy || result.headerless || !result.exists;
    return result;
}

// In the second form only the lines that a valid commit line closes are
// applied, all of a write or nothing of it: a write cut short (by a crash or
// a full disk) is left out whole, and so is anything between the last good
// write and the next one.
Store::Loaded Store::read(const QByteArray& all, const Apply& apply) {
    Loaded result;
    const qsizetype headerEnd = all.indexOf('\n');
    QByteArrayView header = headerEnd < 0 ? QByteArrayView(all) : QByteArrayView(all).first(headerEnd);
    if (header.endsWith('\r')) header.chop(1);
    if (header == kHeaderV1) {
        result.legacy = true;
        readLegacy(all, headerEnd + 1, &result, apply);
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
    std::vector<StoreRecord> records;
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
                    StoreRecord r;
                    good = lineEnd >= 0 && lineEnd < pos && parseRecord(QByteArrayView(all).sliced(at, lineEnd - at), &r);
                    if (good) records.push_back(r);
                    at = lineEnd + 1;
                }
                good = good && static_cast<qsizetype>(records.size()) == lines;
            }
            if (good) {
                if (start > applied) result.damaged = true;
                for (const StoreRecord& r : records) apply(r);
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

// Every write goes through a fresh handle, so that another program on the
// same machine that rewrote the file in the meantime loses nothing of ours.
int Store::append(const QByteArray& records, int lines) {
    const int rc = disk_->append(file_, records + commitLine(records, lines));
    if (rc == 0) lines_ += lines;
    return rc;
}

int Store::rewrite(const QByteArray& records, int lines) {
    QDir().mkpath(QFileInfo(file_).absolutePath());
    const int rc = disk_->replace(file_, image(records, lines), machine::Sync::Yes);
    if (rc == 0) {
        lines_ = lines;
        needsRewrite_ = false;
    }
    return rc;
}

QByteArray Store::image(const QByteArray& records, int lines) {
    return kHeaderV2 + '\n' + records + (lines == 0 ? QByteArray() : commitLine(records, lines));
}

int Store::writeCopy(const QString& realPath, const QByteArray& records, int lines) {
    return disk_->replace(realPath, image(records, lines), machine::Sync::No);
}

QByteArray Store::encode(const QString& text) { return text.toUtf8().toPercentEncoding(); }

QString Store::decode(QByteArrayView encoded) {
    if (!encoded.contains('%')) return QString::fromUtf8(encoded);
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toByteArray()));
}

QByteArray Store::keyLine(const QByteArray& path) { return "K\t" + path; }

QByteArray Store::valueLine(const QByteArray& path, const QString& name, DWORD type, const QByteArray& data) {
    return "V\t" + path + '\t' + encode(name) + '\t' + QByteArray::number(type) + '\t' + data.toHex();
}

QByteArray Store::deleteValueLine(const QByteArray& path, const QString& name) {
    return "-V\t" + path + '\t' + encode(name);
}

QByteArray Store::deleteKeyLine(const QByteArray& path) { return "-K\t" + path; }

QString Store::pathOfLine(const QByteArray& line) {
    const QList<QByteArray> f = line.split('\t');
    return f.size() >= 2 ? decode(f[1]) : QString();
}

}  // namespace registry
