// Files replaced whole or appended to, with the reason of a failure; a
// failed replacement leaves the old content.
#include "platform/machine/Disk.h"
#include "platform/machine/ProcessLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DiskTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    machine::Disk disk;
    QString file(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
};

TEST_F(DiskTest, ReplaceWritesTheWholeFileAndLeavesNothingBeside) {
    EXPECT_EQ(disk.replace(file("a.txt"), "primero"), 0);
    EXPECT_EQ(disk.replace(file("a.txt"), "segundo contenido"), 0);
    EXPECT_EQ(readAll(file("a.txt")), QByteArray("segundo contenido"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    EXPECT_EQ(disk.syncs(), 4) << "the data and the folder, twice";
    EXPECT_EQ(disk.replace(file("b.txt"), "sin esperar", machine::Sync::No), 0);
    EXPECT_EQ(disk.syncs(), 4);
}

TEST_F(DiskTest, AFailedReplacementKeepsTheOldContent) {
    ASSERT_EQ(disk.replace(file("a.txt"), "lo que había"), 0);
    disk.injectFault({.pathEnd = "A.TXT", .error = ENOSPC, .bytesBeforeFailure = 4, .times = 1});
    EXPECT_TRUE(disk.isFull(file("a.txt")));
    EXPECT_FALSE(disk.isFull(file("otro.txt")));
    EXPECT_EQ(disk.replace(file("a.txt"), "lo nuevo, que no cabe"), ENOSPC);
    EXPECT_EQ(readAll(file("a.txt")), QByteArray("lo que había"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
    // The fault was for one write only.
    EXPECT_EQ(disk.replace(file("a.txt"), "lo nuevo"), 0);
    EXPECT_EQ(readAll(file("a.txt")), QByteArray("lo nuevo"));
    EXPECT_EQ(disk.replace(file("falta/a.txt"), "x"), ENOENT);
}

// Every failed replacement or append is counted, and the last one kept with
// its file and reason, so that a caller learns why its work failed even
// where a writer in between turned the reason into an error of its own.
TEST_F(DiskTest, FailedWritesAreCountedWithTheirFileAndReason) {
    EXPECT_EQ(disk.failedWrites(), 0u);
    ASSERT_EQ(disk.replace(file("a.txt"), "bien"), 0);
    EXPECT_EQ(disk.failedWrites(), 0u);
    disk.injectFault({.pathEnd = "b.txt", .error = ENOSPC, .times = 1});
    EXPECT_EQ(disk.replace(file("b.txt"), "no cabe"), ENOSPC);
    EXPECT_EQ(disk.failedWrites(), 1u);
    EXPECT_EQ(disk.lastFailedWrite().realPath, file("b.txt"));
    EXPECT_EQ(disk.lastFailedWrite().error, ENOSPC);
    EXPECT_EQ(disk.append(file("falta/log.txt"), "x"), ENOENT);
    EXPECT_EQ(disk.failedWrites(), 2u);
    EXPECT_EQ(disk.lastFailedWrite().realPath, file("falta/log.txt"));
    EXPECT_EQ(disk.lastFailedWrite().error, ENOENT);
    EXPECT_EQ(disk.replace(file("b.txt"), "ahora sí"), 0);
    EXPECT_EQ(disk.append(file("log.txt"), "y"), 0);
    EXPECT_EQ(disk.failedWrites(), 2u) << "writes that succeed change nothing";
    EXPECT_EQ(disk.lastFailedWrite().realPath, file("falta/log.txt"));
}

TEST_F(DiskTest, AnAppendCutShortLeavesWhatReachedTheFile) {
    ASSERT_EQ(disk.append(file("log.txt"), "uno\n"), 0);
    disk.injectFault({.pathEnd = "log.txt", .error = EIO, .bytesBeforeFailure = 3});
    EXPECT_EQ(disk.append(file("log.txt"), "dos\n"), EIO);
    EXPECT_EQ(disk.append(file("log.txt"), "tres\n"), EIO);
    EXPECT_EQ(readAll(file("log.txt")), QByteArray("uno\ndostre"));
    disk.clearFaults();
    EXPECT_EQ(disk.append(file("log.txt"), "!", machine::Sync::Yes), 0);
    EXPECT_EQ(disk.syncs(), 1);
}

TEST_F(DiskTest, AReplacedFileKeepsItsPermissions) {
    ASSERT_EQ(disk.replace(file("doc.docx"), "uno", machine::Sync::No), 0);
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                             QFileDevice::WriteUser | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(file("doc.docx"), permissions));
    ASSERT_EQ(disk.replace(file("doc.docx"), "dos", machine::Sync::No), 0);
    EXPECT_EQ(QFile::permissions(file("doc.docx")), permissions);
    EXPECT_EQ(readAll(file("doc.docx")), QByteArray("dos"));
}

TEST_F(DiskTest, AReadOnlyFileOrAFolderIsNotWrittenOver) {
    ASSERT_EQ(disk.replace(file("fijo.txt"), "original"), 0);
    ASSERT_TRUE(QFile::setPermissions(file("fijo.txt"), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // Refused also where the system would let this process write it (an
    // administrator): no one may write it.
    EXPECT_EQ(disk.replace(file("fijo.txt"), "nuevo"), EACCES);
    EXPECT_EQ(disk.append(file("fijo.txt"), "más"), EACCES);
    EXPECT_EQ(readAll(file("fijo.txt")), QByteArray("original"));
    EXPECT_EQ(disk.failedWrites(), 2u);
    // Writable again by its owner only: written.
    ASSERT_TRUE(QFile::setPermissions(file("fijo.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(disk.replace(file("fijo.txt"), "nuevo"), 0);
    EXPECT_EQ(readAll(file("fijo.txt")), QByteArray("nuevo"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    EXPECT_EQ(disk.replace(file("carpeta"), "nuevo"), EISDIR);
    EXPECT_EQ(disk.replace(QString(), "nuevo"), ENOENT);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"fijo.txt"});
}

TEST_F(DiskTest, SyncingAFileNeedsTheFile) {
    EXPECT_EQ(disk.sync(file("datos.mdb")), ENOENT);
    EXPECT_EQ(disk.syncs(), 0);
    ASSERT_EQ(disk.replace(file("datos.mdb"), "datos", machine::Sync::No), 0);
    EXPECT_EQ(disk.sync(file("datos.mdb")), 0);
    EXPECT_EQ(disk.syncs(), 2) << "the data and the folder";
    EXPECT_EQ(disk.syncData(file("datos.mdb")), 0);
    EXPECT_EQ(disk.syncs(), 3) << "the data alone";
    EXPECT_EQ(disk.syncData(file("otros.mdb")), ENOENT);
    EXPECT_EQ(disk.syncs(), 3);
}

// The process lock opens its file itself (it must hold it open), and meets
// the disk's injected faults as it meets a real disk's refusals: no
// permission or a read-only disk keep the file from being made or opened
// for writing (a file held by another is still seen held), a full disk
// keeps a new file from being made but not a file that is there from being
// opened. Tests of the start use this where a machine cannot make the
// faults for real.
TEST_F(DiskTest, TheInjectedFaultsReachTheProcessLock) {
    using Outcome = machine::ProcessLock::Outcome;
    struct Case {
        const char* what;
        QByteArray there;  // the file's content beforehand; null: no file
        bool heldByAnother;
        const char* faultOn;
        int fault;
        Outcome outcome;
        int error;
        QByteArray after;  // null: no file left
    };
    const Case cases[] = {
        {"no permission, held by another", "1\n", true, "marca.lock", EACCES, Outcome::Held, 0, "1\n"},
        {"no permission, held by nobody", "1\n", false, "marca.lock", EACCES, Outcome::Failed, EACCES, "1\n"},
        {"no permission, no file", QByteArray(), false, "marca.lock", EACCES, Outcome::Failed, EACCES, QByteArray()},
        {"a read-only disk, no file", QByteArray(), false, "marca.lock", EROFS, Outcome::Failed, EROFS, QByteArray()},
        {"a full disk, no file", QByteArray(), false, "marca.lock", ENOSPC, Outcome::Failed, ENOSPC, QByteArray()},
        {"a full disk, a file held by nobody", "1\n", false, "marca.lock", ENOSPC, Outcome::Taken, 0, "2\n"},
        {"a fault of another file", QByteArray(), false, "otra.lock", EACCES, Outcome::Taken, 0, "2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file("marca.lock");
        QFile::remove(path);
        machine::Disk machineDisk;
        std::optional<machine::ProcessLock> other;
        if (!c.there.isNull()) {
            ASSERT_EQ(disk.replace(path, c.there, machine::Sync::No), 0);
            if (c.heldByAnother) {
                other.emplace(path);
                ASSERT_EQ(other->tryLock(), Outcome::Taken);
            }
        }
        machineDisk.injectFault({.pathEnd = QString::fromLatin1(c.faultOn), .error = c.fault});
        machine::ProcessLock lock(path, &machineDisk);
        EXPECT_EQ(lock.tryLock("2\n"), c.outcome);
        EXPECT_EQ(lock.error(), c.error);
        EXPECT_EQ(lock.isLocked(), c.outcome == Outcome::Taken);
        EXPECT_EQ(machineDisk.failedWrites(), c.outcome == Outcome::Taken ? 0u : 1u) << "a refused write is counted";
        if (c.after.isNull()) EXPECT_FALSE(QFileInfo::exists(path)) << "nothing is left";
        else EXPECT_EQ(readAll(path), c.after);
        lock.release();
        other.reset();
    }
}

TEST_F(DiskTest, ReasonsInTheProgramsWords) {
    struct Case {
        int error;
        int number;
        const char* text;
    };
    for (const Case& c : {Case{ENOSPC, 61, "el disco está lleno"}, Case{EDQUOT, 61, "el disco está lleno"},
                          Case{EACCES, 70, "no hay permiso para escribir en la carpeta o el archivo"},
                          Case{EROFS, 70, "el disco es de solo lectura"},
                          Case{ENOENT, 76, "no existe la carpeta donde se guarda"},
                          Case{EIO, 57, "el disco no respondió (error de entrada y salida)"},
                          Case{EMFILE, 75, "el sistema no pudo escribir en el disco (error 24)"}}) {
        EXPECT_EQ(machine::writeErrorNumber(c.error), c.number) << c.error;
        EXPECT_EQ(machine::writeErrorText(c.error), QString::fromUtf8(c.text)) << c.error;
    }
}

}  // namespace
