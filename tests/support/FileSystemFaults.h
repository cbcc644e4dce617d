#pragma once
// Real file-system faults for tests, each undone when its object goes:
//
// - Unwritable: a folder or a file that this process cannot write. As root,
//   taking the write permissions away stops nothing, so it is marked
//   immutable (the flag that even root's writes obey); as another user its
//   write permissions go.
// - ReadOnlyFolder: a folder and all it holds seen read-only (the folder
//   mounted on itself read-only), as on a read-only disk.
// - SmallDisk: a file system of a fixed size (a tmpfs) mounted on a folder,
//   which fill() fills to the last byte.
//
// Where the system refuses the setup (mounting needs root; a file system
// without the immutable flag), ok() is false and skipReason() says why, so
// that the test can skip with that reason. Each such case has a twin that
// makes the same fault with the disk layer's fault injection, which runs
// everywhere; the test run lists the cases skipped (tools/test.sh).
//
// VERANDEL_TEST_WITHOUT_PRIVILEGES=1 refuses every setup here as a machine
// without those capabilities would (a CI container that is not allowed to
// mount, a file system without the immutable flag), to see there what
// such a machine checks and skips.

#include <QString>

namespace testing_support {

// The reason the setups are refused when the run asks for a machine
// without the capabilities (VERANDEL_TEST_WITHOUT_PRIVILEGES), else "".
QString privilegesWithheld();

// For a test that goes on without one of its cases, where the machine
// cannot set that case up: says so in the test's output and records it in
// the test's report, so that the run's list of skipped tests names it too
// (SkippedTests.h).
void skipCase(const QString& what, const QString& reason);

class Unwritable {
public:
    explicit Unwritable(QString realPath);
    ~Unwritable();
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    bool ok() const { return ok_; }
    const QString& skipReason() const { return skipReason_; }
    // Makes it writable again before the object goes.
    void undo();

private:
    QString path_;
    bool ok_ = false;
    bool immutable_ = false;
    unsigned mode_ = 0;
    QString skipReason_;
};

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString realPath);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return mounted_; }
    const QString& skipReason() const { return skipReason_; }
    // Makes it writable again before the object goes.
    void undo();

private:
    QString path_;
    bool mounted_ = false;
    QString skipReason_;
};

class SmallDisk {
public:
    // Mounts a tmpfs of `bytes` bytes on the folder `realPath` (created when
    // missing).
    SmallDisk(QString realPath, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return mounted_; }
    const QString& skipReason() const { return skipReason_; }
    const QString& path() const { return path_; }

    // Writes a file of its own until not one more byte fits; true when the
    // disk ended full. emptyAgain() removes that file.
    bool fill();
    void emptyAgain();

private:
    QString path_;
    bool mounted_ = false;
    QString skipReason_;
};

}  // namespace testing_support
