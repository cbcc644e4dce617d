#include "platform/machine/Disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace machine {

namespace {

// Less free room than this counts as a full disk: the program's files are
// small, but the database and the certificate need a few pages at a time.
constexpr qint64 kFullBelow = 1024 * 1024;

// Writes all of the data to `fd`; 0 or the reason.
int writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

// Writes the data, or when a fault is met the part it lets through and then
// its reason.
int writeData(int fd, const QByteArray& bytes, const DiskFault* fault) {
    if (!fault) return writeAll(fd, bytes.constData(), bytes.size());
    const qint64 part = std::min<qint64>(std::max<qint64>(fault->bytesBeforeFailure, 0), bytes.size());
    if (const int e = writeAll(fd, bytes.constData(), part)) return e;
    return fault->error;
}

// Writes the bytes to the open file, waits for the disk when asked (counted in
// `syncs`), and closes it; the first failure's errno, or 0.
int writeAndClose(int fd, const QByteArray& bytes, const DiskFault* fault, bool sync, int& syncs) {
    int rc = writeData(fd, bytes, fault);
    if (!rc && sync) {
        rc = ::fdatasync(fd) == 0 ? 0 : errno;
        ++syncs;
    }
    if (::close(fd) != 0 && !rc) rc = errno;
    return rc;
}

// Whether the file is marked read-only: no one may write it (the read-only
// attribute of the machine's files). The system lets an administrator write
// it all the same; the machine's programs do not, as on Windows.
bool markedReadOnly(const struct stat& st) { return !S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0; }

int syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename has been made.
    return rc == EINVAL ? 0 : rc;
}

}  // namespace

const DiskFault* Disk::takeFault(const QString& realPath, bool openingOnly) {
    for (DiskFault& f : faults_) {
        if (f.times == 0) continue;
        if (openingOnly && !refusesWriting(f.error)) continue;
        if (!f.pathEnd.isEmpty() && !realPath.endsWith(f.pathEnd, Qt::CaseInsensitive)) continue;
        if (f.after > 0) {
            --f.after;
            continue;
        }
        if (f.times > 0) --f.times;
        return &f;
    }
    return nullptr;
}

int Disk::injectedFailure(const QString& realPath, bool openingOnly) {
    const DiskFault* fault = takeFault(realPath, openingOnly);
    return fault ? failed(realPath, fault->error) : 0;
}

int Disk::failed(const QString& realPath, int error) {
    ++failedWrites_;
    lastFailedWrite_ = {realPath, error};
    return error;
}

int Disk::replace(const QString& realPath, const QByteArray& bytes, Sync sync) {
    const int rc = replaceData(realPath, bytes, sync);
    return rc ? failed(realPath, rc) : 0;
}

int Disk::copy(const QString& from, const QString& realPath, Sync sync) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return source.error() == QFileDevice::PermissionsError ? EACCES : EIO;
    return replace(realPath, source.readAll(), sync);
}

int Disk::append(const QString& realPath, const QByteArray& bytes, Sync sync) {
    const int rc = appendData(realPath, bytes, sync);
    return rc ? failed(realPath, rc) : 0;
}

int Disk::replaceData(const QString& realPath, const QByteArray& bytes, Sync sync) {
    const QFileInfo target(realPath);
    const QString folder = target.absolutePath();
    if (realPath.isEmpty() || !QFileInfo(folder).isDir()) return ENOENT;
    const QByteArray targetName = QFile::encodeName(realPath);
    struct stat existing {};
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    // A folder of that name, or a read-only file, is not written over.
    if (exists && S_ISDIR(existing.st_mode)) return EISDIR;
    if (exists && markedReadOnly(existing)) return EACCES;
    if (exists && ::access(targetName.constData(), W_OK) != 0) return errno;
    const DiskFault* fault = takeFault(realPath);
    // The new content goes to a file of its own beside the old one, named
    // after the process and a counter so that no other write uses it.
    static std::atomic<unsigned> counter{0};
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tempName = QFile::encodeName(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".") +
                                     QString::number(::getpid()) + QStringLiteral("-") +
                                     QString::number(counter.fetch_add(1)) + QStringLiteral(".tmp"));
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;
    // A replaced file keeps its permissions.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int rc = errno;
        ::close(fd);
        ::unlink(tempName.constData());
        return rc;
    }
    int rc = writeAndClose(fd, bytes, fault, sync == Sync::Yes, syncs_);
    if (!rc && ::rename(tempName.constData(), targetName.constData()) != 0) rc = errno;
    if (rc) {
        ::unlink(tempName.constData());
        return rc;
    }
    if (sync == Sync::Yes) {
        ++syncs_;
        return syncFolder(folder);
    }
    return 0;
}

int Disk::sync(const QString& realPath) {
    if (const int rc = syncData(realPath)) return rc;
    ++syncs_;
    return syncFolder(QFileInfo(realPath).absolutePath());
}

int Disk::syncData(const QString& realPath) {
    const int fd = ::open(QFile::encodeName(realPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fdatasync(fd) == 0 ? 0 : errno;
    ::close(fd);
    ++syncs_;
    return rc;
}

int Disk::appendData(const QString& realPath, const QByteArray& bytes, Sync sync) {
    const QFileInfo target(realPath);
    if (!QFileInfo(target.absolutePath()).isDir()) return ENOENT;
    struct stat existing {};
    if (::stat(QFile::encodeName(realPath).constData(), &existing) == 0 && markedReadOnly(existing)) return EACCES;
    const DiskFault* fault = takeFault(realPath);
    const int fd = ::open(QFile::encodeName(realPath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    return writeAndClose(fd, bytes, fault, sync == Sync::Yes, syncs_);
}

bool Disk::isFull(const QString& realPath) const {
    for (const DiskFault& f : faults_)
        if (f.times != 0 && f.error == ENOSPC && (f.pathEnd.isEmpty() || realPath.endsWith(f.pathEnd, Qt::CaseInsensitive)))
            return true;
    QString path = QFileInfo(realPath).absoluteFilePath();
    while (!path.isEmpty() && !QFileInfo::exists(path)) {
        const QString up = QFileInfo(path).absolutePath();
        if (up == path) break;
        path = up;
    }
    const QStorageInfo storage(path);
    if (!storage.isValid() || storage.isReadOnly()) return false;
    return storage.bytesAvailable() >= 0 && storage.bytesAvailable() < kFullBelow;
}

bool refusesWriting(int error) { return error == EACCES || error == EPERM || error == EROFS; }

QString writeErrorText(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("el disco está lleno");
    case EACCES:
    case EPERM: return QStringLiteral("no hay permiso para escribir en la carpeta o el archivo");
    case EROFS: return QStringLiteral("el disco es de solo lectura");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("no existe la carpeta donde se guarda");
    case EIO: return QStringLiteral("el disco no respondió (error de entrada y salida)");
    case EFBIG: return QStringLiteral("el archivo es demasiado grande");
    default: return QStringLiteral("el sistema no pudo escribir en el disco (error %1)").arg(error);
    }
}

int writeErrorNumber(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return 61;
    case EACCES:
    case EPERM:
    case EROFS: return 70;
    case ENOENT:
    case ENOTDIR: return 76;
    case EIO: return 57;
    default: return 75;
    }
}

int diskFullError() { return ENOSPC; }

}  // namespace machine
