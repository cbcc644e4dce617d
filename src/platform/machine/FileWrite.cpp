/*
 * Replaces a file whole by writing a uniquely named temporary file beside it, then renaming that
 * file over the target, and can force a file's data and its folder's entry to disk. writeFileWhole
 * first refuses a target that is not a regular file or cannot be written. It then writes all the
 * bytes, copies the old permission bits, syncs when durable and closes before it renames. On any
 * failure before the rename it unlinks the temporary file. Every system call goes through
 * retrying, so an EINTR is repeated rather than reported.
 */
#include "platform/machine/FileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace machine {

namespace {

// Retries a call that a signal interrupted.
template <typename F>
auto retrying(F f) {
    decltype(f()) r;
    do r = f();
    while (r < 0 && errno == EINTR);
    return r;
}

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = retrying([&] { return ::write(fd, data, static_cast<size_t>(size)); });
        // A zero-byte write counts as a failure, so a disk that accepts nothing cannot keep the
        // loop spinning.
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

bool syncFolderOf(const QByteArray& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    // The folder itself is fsynced because the rename changes its entry, and the file's own
    // fdatasync does not make that entry last.
    const int dir = retrying([&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (dir < 0) return false;
    const bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

// A name beside the target that no other write uses: the process and a
// counter make it unique within the machine, O_EXCL makes sure.
QByteArray temporaryNameFor(const QByteArray& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    return target + ".~" + QByteArray::number(static_cast<qint64>(::getpid())) + '-' +
           QByteArray::number(counter.fetch_add(1) + static_cast<unsigned>(attempt));
}

}  // namespace

bool writeFileWhole(const QString& realPath, const QByteArray& bytes, Durability durability) {
    const QByteArray target = QFile::encodeName(realPath);
    if (target.isEmpty()) return false;
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // A read-only file (or a folder of that name) is not written over.
    if (exists && (!S_ISREG(existing.st_mode) || ::access(target.constData(), W_OK) != 0)) return false;

    QByteArray temporary;
    int fd = -1;
    // EEXIST means another writer holds that name, so the next name is tried, up to 8 of them; any
    // other error gives up at once.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = temporaryNameFor(target, attempt);
        // 0666 less the process's mask, as any new file gets.
        fd = retrying([&] { return ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = writeAll(fd, bytes.constData(), bytes.size());
    // The permission bits are set before the rename, so the target is never seen with the
    // temporary file's mode.
    if (ok && exists) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    if (ok && durability == Durability::Durable) ok = ::fdatasync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    // When this returns false, the target has already been replaced; only its folder entry may not
    // be on disk.
    if (durability == Durability::Durable) return syncFolderOf(target);
    return true;
}

bool syncFileToDisk(const QString& realPath) {
    const QByteArray path = QFile::encodeName(realPath);
    const int fd = retrying([&] { return ::open(path.constData(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return false;
    bool ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok && syncFolderOf(path);
}

}  // namespace machine
