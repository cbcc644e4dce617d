#pragma once
// Writing files: a file replaced whole (written beside itself, forced to the
// disk when asked, then renamed over the old one, so that a crash or a full
// disk leaves the old content or the new one and never a mix), and data
// appended in one write.
//
// Whether a write waits for the disk is the caller's word. The records of
// the program (results backup, history, registry, certificates) are forced
// onto the disk; the files that the program makes again whenever it needs
// them (a starting document written from the resources, the working copy of
// an item that is graded at once) are not: forcing them would cost a disk
// round trip per write and protect nothing.
//
// A replaced file keeps its permissions; one that cannot be written to
// (read-only, also one that no one may write where this process could) is
// refused and left alone, and so is an append to it. Each write
// answers the operating system's reason when it fails (a full disk, a folder
// that is not writable ...), so that callers can say what was not saved and
// why; the texts of those reasons are in the programs' language.
//
// Tests make writes fail: a fault names the end of a file's real path and the
// reason to answer, and may let some bytes reach the file first (a write cut
// short, as a full disk or a crash leaves it).
//
// The machine's disk: machine.service<machine::Disk>(); a Disk made on its
// own writes without faults.

#include <QByteArray>
#include <QString>
#include <vector>

namespace machine {

class Machine;

// Whether a write waits until its data are on the disk (they then survive a
// power cut, not only a crash of the program).
enum class Sync { No, Yes };

// A write that failed: the real path of its file and the reason (an errno
// value).
struct WriteFailure {
    QString realPath;
    int error = 0;
};

// A write that fails.
struct DiskFault {
    // The end of the real path of the file concerned (compared without
    // regard to case); empty: every file.
    QString pathEnd;
    // The reason the write answers (an errno value; ENOSPC: the disk is full).
    int error = 0;
    // Bytes of the data that reach the file before the write fails.
    qint64 bytesBeforeFailure = 0;
    // How many writes fail; -1: all.
    int times = -1;
    // How many writes of the file succeed before the fault hits.
    int after = 0;
};

class Disk {
public:
    Disk() = default;
    explicit Disk(Machine&) {}

    // Replaces the content of the file at `realPath` with `bytes`: 0 when it
    // is done, else the reason (an errno value); on failure the file is left
    // as it was and nothing is left beside it.
    int replace(const QString& realPath, const QByteArray& bytes, Sync sync = Sync::Yes);
    // Appends `bytes` to the file (created when missing) in one write: 0 or
    // the reason. A failed append may leave part of the bytes in the file.
    int append(const QString& realPath, const QByteArray& bytes, Sync sync = Sync::No);
    // Replaces the content of the file at `realPath` with that of the file
    // (or resource) at `from`, as replace does: 0, or the reason (EACCES or
    // EIO for a source that cannot be read, which is no failed write).
    int copy(const QString& from, const QString& realPath, Sync sync = Sync::Yes);

    // Forces the data of the file at `realPath`, and its folder's entry, onto
    // the disk: 0 or the reason.
    int sync(const QString& realPath);
    // Forces the data of the file at `realPath` onto the disk, not its
    // folder's entry: for a file whose entry a later sync of the same folder
    // makes lasting. 0 or the reason.
    int syncData(const QString& realPath);

    // How many replacements and appends have failed so far, and the last of
    // them: a caller that notes the count before a piece of work knows
    // afterwards whether a write failed meanwhile, which file and why (a
    // writer that turns the reason into an error of its own loses it).
    quint64 failedWrites() const { return failedWrites_; }
    const WriteFailure& lastFailedWrite() const { return lastFailedWrite_; }

    // The machine layer's own writers that open a file themselves (the
    // process lock, which must hold its file open) meet the injected faults
    // too: the reason the next write of `realPath` meets, noted as a failed
    // write, or 0. With `openingOnly`, only a fault that keeps a file from
    // being opened for writing at all (no permission, a read-only disk)
    // counts; a full disk refuses data, not the opening of a file that is
    // there.
    int injectedFailure(const QString& realPath, bool openingOnly = false);

    // ---- For tests ---------------------------------------------------
    void injectFault(DiskFault fault) { faults_.push_back(std::move(fault)); }
    void clearFaults() { faults_.clear(); }
    // How many times data were forced to the disk.
    int syncs() const { return syncs_; }

    // Whether the disk holding `realPath` (or its nearest existing folder)
    // is full: less free room than the program's files need, or a write of
    // that file is made to fail as on a full disk.
    bool isFull(const QString& realPath) const;

private:
    // The fault that the next write of `realPath` meets, or null; with
    // `openingOnly`, the next that refuses the file's opening.
    const DiskFault* takeFault(const QString& realPath, bool openingOnly = false);
    int replaceData(const QString& realPath, const QByteArray& bytes, Sync sync);
    int appendData(const QString& realPath, const QByteArray& bytes, Sync sync);
    // Notes a failed write of `realPath` and answers its reason.
    int failed(const QString& realPath, int error);

    std::vector<DiskFault> faults_;
    int syncs_ = 0;
    quint64 failedWrites_ = 0;
    WriteFailure lastFailedWrite_;
};

// The reason of a failed write in the programs' words, to follow "No se
// guardó ...: " ("el disco está lleno" for a full disk).
QString writeErrorText(int error);
// The language's error number for the reason: 61 a full disk, 70 no
// permission, 76 a missing folder, 57 a device error, 75 any other.
int writeErrorNumber(int error);
// The reason for a full disk (ENOSPC).
int diskFullError();
// Whether the reason keeps a file from being opened for writing at all (no
// permission, a read-only file system), rather than failing a write.
bool refusesWriting(int error);

}  // namespace machine
