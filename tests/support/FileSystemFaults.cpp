#include "FileSystemFaults.h"

#include "SkippedTests.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

namespace {

QString reason(const char* what, int error) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(error)));
}

// Sets or clears the immutable flag of a folder or a file: 0 or the reason.
int setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    int flags = 0;
    int rc = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 ? 0 : errno;
    if (!rc) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        rc = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 ? 0 : errno;
    }
    ::close(fd);
    return rc;
}

QString fillerPath(const QString& disk) { return disk + QStringLiteral("/relleno.bin"); }

}  // namespace

void skipCase(const QString& what, const QString& reason) {
    std::cout << "[ SKIPPED  ] " << what.toStdString() << ": " << reason.toStdString() << std::endl;
    ::testing::Test::RecordProperty(kSkippedCaseProperty + what.toStdString(), reason.toStdString());
}

QString privilegesWithheld() {
    const QByteArray asked = qgetenv("VERANDEL_TEST_WITHOUT_PRIVILEGES");
    if (asked.isEmpty() || asked == "0") return {};
    return QStringLiteral("withheld for this run (VERANDEL_TEST_WITHOUT_PRIVILEGES), as on a machine that cannot mount "
                          "or set the immutable flag");
}

Unwritable::Unwritable(QString realPath) : path_(std::move(realPath)) {
    if (const QString withheld = privilegesWithheld(); !withheld.isEmpty()) {
        skipReason_ = QStringLiteral("a file cannot be made unwritable: ") + withheld;
        return;
    }
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) != 0) {
        skipReason_ = reason("the folder or file to make unwritable is missing", errno);
        return;
    }
    if (::geteuid() == 0) {
        if (const int rc = setImmutable(path_, true)) {
            skipReason_ = reason("this file system does not let a file be made immutable", rc);
            return;
        }
        immutable_ = true;
    } else {
        mode_ = st.st_mode & 07777;
        if (::chmod(QFile::encodeName(path_).constData(), mode_ & ~0222u) != 0) {
            skipReason_ = reason("the permissions cannot be changed", errno);
            return;
        }
    }
    ok_ = true;
}

Unwritable::~Unwritable() { undo(); }

void Unwritable::undo() {
    if (!ok_) return;
    if (immutable_) setImmutable(path_, false);
    else ::chmod(QFile::encodeName(path_).constData(), mode_);
    ok_ = false;
}

ReadOnlyFolder::ReadOnlyFolder(QString realPath) : path_(std::move(realPath)) {
    if (const QString withheld = privilegesWithheld(); !withheld.isEmpty()) {
        skipReason_ = QStringLiteral("a folder cannot be mounted read-only: ") + withheld;
        return;
    }
    const QByteArray path = QFile::encodeName(path_);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
        skipReason_ = reason("a folder cannot be mounted read-only here (mounting needs root)", errno);
        return;
    }
    mounted_ = true;
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        skipReason_ = reason("a folder cannot be mounted read-only here", errno);
        undo();
    }
}

ReadOnlyFolder::~ReadOnlyFolder() { undo(); }

void ReadOnlyFolder::undo() {
    if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    mounted_ = false;
}

SmallDisk::SmallDisk(QString realPath, qint64 bytes) : path_(std::move(realPath)) {
    QDir().mkpath(path_);
    if (const QString withheld = privilegesWithheld(); !withheld.isEmpty()) {
        skipReason_ = QStringLiteral("a file system of a fixed size cannot be mounted: ") + withheld;
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("verandel-test", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        skipReason_ = reason("a file system of a fixed size cannot be mounted here (mounting needs root)", errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

bool SmallDisk::fill() {
    const int fd = ::open(QFile::encodeName(fillerPath(path_)).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Large pieces first, then single bytes until the last one is refused.
    static const QByteArray piece(64 * 1024, 'x');
    for (qint64 size : {qint64(piece.size()), qint64(1)}) {
        for (;;) {
            const ssize_t n = ::write(fd, piece.constData(), static_cast<size_t>(size));
            if (n > 0) continue;
            if (n < 0 && errno == EINTR) continue;
            break;
        }
    }
    const bool full = ::write(fd, "x", 1) < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

void SmallDisk::emptyAgain() { QFile::remove(fillerPath(path_)); }

}  // namespace testing_support
