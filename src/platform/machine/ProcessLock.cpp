#include "platform/machine/ProcessLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace machine {

namespace {

bool cannotWrite(int error) { return error == EACCES || error == EPERM || error == EROFS; }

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

}  // namespace

ProcessLock::ProcessLock(QString realPath) : path_(std::move(realPath)) {}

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
        if (fd < 0) {
            openError = errno;
            if (openError == ENOENT) {
                if (create == Create::Never) return Outcome::Missing;
                fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd < 0) {
                    if (errno == EEXIST) continue;
                    error_ = errno;
                    return Outcome::Failed;
                }
                made = true;
                openError = 0;
            } else if (cannotWrite(openError)) {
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
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) return Outcome::Held;
            if (e == EINTR) continue;
            error_ = e;
            return Outcome::Failed;
        }
        if (!stillNamed(fd, name)) {
            ::close(fd);
            continue;
        }
        if (openError) {
            // Held by nobody, but not to be written.
            ::close(fd);
            error_ = openError;
            return Outcome::Failed;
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
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace machine
