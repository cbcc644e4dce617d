#pragma once
// A lock file that a process holds for as long as it lives. The lock is one
// that the operating system keeps on the open file (an open file description
// lock, fcntl F_OFD_SETLK) and drops when the process ends, however it ends
// (closed, killed, the machine switched off): a file left behind by a process
// that is gone is never taken for held, and a lock that a living process
// holds is never taken over. Whether a lock is held is asked of the system
// (F_OFD_GETLK) without taking it, so that looking at another process's
// lock never keeps that process from taking it at the same moment.
//
// Taking it tells apart what a lock proved only by creating its file cannot:
// taken by this process; held by another living process; and not taken
// because the file cannot be created, opened for writing or written (a full
// disk, a folder that is read-only or that this user may not write), with
// the operating system's reason. A file that cannot be written is still
// looked at: whether a living process holds it is told all the same.
//
// Two locks on the same file conflict even within one process (each opens
// the file afresh), so tests can play two programs in one process.

#include <QByteArray>
#include <QString>

namespace machine {

class Disk;

class ProcessLock {
public:
    // `disk`, when given, is the machine's disk whose injected faults the
    // lock's writes meet as they meet a real disk's refusals (tests).
    explicit ProcessLock(QString realPath, Disk* disk = nullptr);
    // A lock still held goes with its file, as at releaseAndRemove().
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    enum class Outcome {
        Taken,   // this process holds it now
        Held,    // another living process holds it
        Failed,  // not taken, and held by nobody seen: error() says why
        Missing, // there is no file, and none was to be made
    };
    enum class Create { IfMissing, Never };

    // Tries once, without waiting. When taken, `content` (when not empty)
    // replaces what the file holds; a lock whose content cannot be written
    // (a full disk) is not taken, and a file made for it is removed.
    Outcome tryLock(const QByteArray& content = {}, Create create = Create::IfMissing);
    bool isLocked() const { return fd_ >= 0; }
    // The reason of the last Failed (an errno value), else 0.
    int error() const { return error_; }
    const QString& path() const { return path_; }

    // Releases the lock; the file stays.
    void release();
    // Removes the file while the lock still keeps others out, then releases
    // it. False when the file could not be removed (it stays, held by
    // nobody). Nothing happens when this process does not hold the lock.
    bool releaseAndRemove();

    // Whether a living process holds the lock on the file at `realPath`
    // (false when there is no such file). It only looks: the lock is never
    // taken, not even for a moment.
    static bool isHeld(const QString& realPath);

private:
    QString path_;
    Disk* disk_ = nullptr;
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace machine
