#include "platform/machine/ProcessLock.h"

#include "platform/machine/Disk.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace machine {

namespace {

// Whether the open file is still the one the path names: a holder that lets
// its lock go removes the file first, and a lock taken on the removed file
// would keep nobody out.
bool stillNamed(int fd, const QByteArray& name) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Replaces the file's content: 0 or the reason (a full disk refuses the
// write itself).
int writeContent(int fd, const QByteArray& content) {
    const char* data = content.constData();
    qint64 left = content.size();
    off_t at = 0;
    while (left > 0) {
        const ssize_t n = ::pwrite(fd, data, static_cast<size_t>(left), at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        left -= n;
        at += n;
    }
    // Not forced to the disk: the content only tells a person who holds it.
    return ::ftruncate(fd, at) == 0 ? 0 : errno;
}

// The lock covers the whole file, however long it grows.
struct flock wholeFile(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}

// Takes the lock on the open file without waiting: 0, or the reason
// (EAGAIN or EACCES while another open file holds it).
int takeLock(int fd) {
    struct flock range = wholeFile(F_WRLCK);
    return ::fcntl(fd, F_OFD_SETLK, &range) == 0 ? 0 : errno;
}

bool heldElsewhere(int error) { return error == EAGAIN || error == EACCES; }

// Asks the system whether a lock taken on another open file of the same
// file would keep this one out: 1 when one is held, 0 when none is, -1 when
// the system cannot tell (errno says why). Nothing is taken.
int lookAtLock(int fd) {
    struct flock range = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &range) != 0) return -1;
    return range.l_type == F_UNLCK ? 0 : 1;
}

}  // namespace

ProcessLock::ProcessLock(QString realPath, Disk* disk) : path_(std::move(realPath)), disk_(disk) {}

ProcessLock::~ProcessLock() { releaseAndRemove(); }

ProcessLock::Outcome ProcessLock::tryLock(const QByteArray& content, Create create) {
    if (fd_ >= 0) return Outcome::Taken;
    error_ = 0;
    const QByteArray name = QFile::encodeName(path_);
    // A few rounds: the file may be removed or made by another process
    // between the steps of one round.
    for (int round = 0; round < 16; ++round) {
        bool made = false;
        int openError = 0;
        int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0 && disk_) {
            // A file the disk's faults keep from being written (no
            // permission, a read-only disk) is opened as the system would
            // have refused it.
            if (const int refused = disk_->injectedFailure(path_, true)) {
                ::close(fd);
                fd = -1;
                errno = refused;
            }
        }
        if (fd < 0) {
            openError = errno;
            if (openError == ENOENT) {
                if (create == Create::Never) return Outcome::Missing;
                if (disk_) {
                    if (const int refused = disk_->injectedFailure(path_)) {
                        error_ = refused;
                        return Outcome::Failed;
                    }
                }
                fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd < 0) {
                    if (errno == EEXIST) continue;
                    error_ = errno;
                    return Outcome::Failed;
                }
                made = true;
                openError = 0;
            } else if (refusesWriting(openError)) {
                // A file this process may not write may still be held by
                // another: it is opened to be looked at.
                fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
                if (fd < 0) {
                    if (errno == ENOENT) continue;
                    error_ = openError;
                    return Outcome::Failed;
                }
            } else {
                error_ = openError;
                return Outcome::Failed;
            }
        }
        if (openError) {
            // Not to be written, so not to be taken either: it is only
            // looked at.
            const int held = lookAtLock(fd);
            const int lookError = errno;
            const bool named = stillNamed(fd, name);
            ::close(fd);
            if (!named) continue;
            if (held > 0) return Outcome::Held;
            error_ = held < 0 ? lookError : openError;
            return Outcome::Failed;
        }
        if (const int e = takeLock(fd)) {
            ::close(fd);
            if (heldElsewhere(e)) return Outcome::Held;
            if (e == EINTR) continue;
            error_ = e;
            return Outcome::Failed;
        }
        if (!stillNamed(fd, name)) {
            ::close(fd);
            continue;
        }
        if (!content.isEmpty()) {
            if (const int e = writeContent(fd, content)) {
                if (made) ::unlink(name.constData());
                ::close(fd);
                error_ = e;
                return Outcome::Failed;
            }
        }
        fd_ = fd;
        return Outcome::Taken;
    }
    error_ = EAGAIN;
    return Outcome::Failed;
}

void ProcessLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

bool ProcessLock::releaseAndRemove() {
    if (fd_ < 0) return false;
    const bool removed = ::unlink(QFile::encodeName(path_).constData()) == 0;
    release();
    return removed;
}

bool ProcessLock::isHeld(const QString& realPath) {
    const int fd = ::open(QFile::encodeName(realPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = lookAtLock(fd) > 0;
    ::close(fd);
    return held;
}

}  // namespace machine
