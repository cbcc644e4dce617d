/*
 * Replaces fsync and fdatasync in the test process with wrappers. Each wrapper notes the path of
 * the synced descriptor while a ForcedWrites object is alive, then calls the C library's own
 * function, which it finds through dlsym with RTLD_NEXT. Constructing the object clears the shared
 * list and turns recording on, and destroying it turns recording off. paths() therefore has to be
 * read while the object still exists. A mutex guards the list against syncs made from several
 * threads.
 */
#include "ForcedWrites.h"

#include <QFile>
#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace engine_test {

namespace {

std::atomic<bool> recording{false};
std::mutex guard;
QStringList& noted() {
    static QStringList list;
    return list;
}

// The file or folder that a descriptor stands for.
QString pathOf(int fd) {
    const QString link = QStringLiteral("/proc/self/fd/") + QString::number(fd);
    const QString target = QFile::symLinkTarget(link);
    // When the /proc link cannot be read, the link's own path is noted instead.
    return target.isEmpty() ? link : target;
}

void note(int fd) {
    if (!recording) return;
    const QString path = pathOf(fd);
    const std::lock_guard<std::mutex> lock(guard);
    noted() << path;
}

using SyncCall = int (*)(int);

// The C library's own call of that name.
SyncCall next(const char* name) { return reinterpret_cast<SyncCall>(::dlsym(RTLD_NEXT, name)); }

}  // namespace

ForcedWrites::ForcedWrites() {
    {
        const std::lock_guard<std::mutex> lock(guard);
        noted().clear();
    }
    recording = true;
}

ForcedWrites::~ForcedWrites() { recording = false; }

QStringList ForcedWrites::paths() const {
    const std::lock_guard<std::mutex> lock(guard);
    return noted();
}

}  // namespace engine_test

extern "C" {

int fsync(int fd) {
    // The lookup of the real function runs only once, on the first call.
    static const engine_test::SyncCall real = engine_test::next("fsync");
    engine_test::note(fd);
    return real(fd);
}

int fdatasync(int fd) {
    static const engine_test::SyncCall real = engine_test::next("fdatasync");
    engine_test::note(fd);
    return real(fd);
}

}
