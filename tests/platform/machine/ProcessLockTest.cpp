// A lock file held for as long as its process lives: taken, held by another
// living process, or not taken with the operating system's reason (a folder
// that is missing or cannot be written, a full disk), never one for the
// other; a file left by a process that is gone is taken over.
#include "platform/machine/ProcessLock.h"
#include "support/FileSystemFaults.h"
#include "support/FreshProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <unistd.h>

namespace {

using machine::ProcessLock;
using Outcome = ProcessLock::Outcome;

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The environment of a process of this executable that works on the lock
// file at `path`.
QProcessEnvironment lockFileEnvironment(const QString& path) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VERANDEL_LOCK_FILE"), path);
    return environment;
}

// Runs in a process of its own: holds the lock until the process is killed.
VERANDEL_FRESH_CASE(holdALockUntilKilled) {
    ProcessLock lock(qEnvironmentVariable("VERANDEL_LOCK_FILE"));
    if (lock.tryLock("holder\n") != Outcome::Taken) return 1;
    std::puts("ready");
    std::fflush(stdout);
    for (;;) ::pause();
}

// Runs in a process of its own: looks whether the lock is held, over and over
// for a while, from the moment its input says "go"; then says how often it
// found it held and how often free.
VERANDEL_FRESH_CASE(lookAtALockOverAndOver) {
    const QString path = qEnvironmentVariable("VERANDEL_LOCK_FILE");
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) return 1;
    long held = 0, free = 0;
    const QDeadlineTimer until(1500);
    while (!until.hasExpired())
        for (int i = 0; i < 256; ++i) ++(ProcessLock::isHeld(path) ? held : free);
    std::printf("%ld %ld\n", held, free);
    return 0;
}

class ProcessLockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }

    // Another process that holds the lock on `path` until it is killed.
    std::unique_ptr<QProcess> holdInAnotherProcess(const QString& path) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(lockFileEnvironment(path));
        testsupport::startFreshCase(*p, "holdALockUntilKilled");
        if (!p->waitForStarted(10000)) return nullptr;
        QDeadlineTimer deadline(10000);
        while (!p->canReadLine() && !deadline.hasExpired()) p->waitForReadyRead(100);
        EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready")) << "the holder did not take the lock";
        return p;
    }
};

TEST_F(ProcessLockTest, TakenHeldReleasedAndRemoved) {
    ProcessLock first(file("marca.lock"));
    ASSERT_EQ(first.tryLock("123\n"), Outcome::Taken);
    EXPECT_TRUE(first.isLocked());
    EXPECT_EQ(readAll(file("marca.lock")), QByteArray("123\n"));
    EXPECT_TRUE(ProcessLock::isHeld(file("marca.lock")));

    ProcessLock second(file("marca.lock"));
    EXPECT_EQ(second.tryLock("456\n"), Outcome::Held) << "a second lock conflicts, in one process too";
    EXPECT_EQ(second.error(), 0);
    EXPECT_EQ(readAll(file("marca.lock")), QByteArray("123\n")) << "the holder's content stays";

    first.release();
    EXPECT_TRUE(QFileInfo::exists(file("marca.lock")));
    EXPECT_FALSE(ProcessLock::isHeld(file("marca.lock")));
    ASSERT_EQ(second.tryLock("456\n"), Outcome::Taken) << "a file nobody holds is taken over";
    EXPECT_EQ(readAll(file("marca.lock")), QByteArray("456\n"));
    EXPECT_TRUE(second.releaseAndRemove());
    EXPECT_FALSE(QFileInfo::exists(file("marca.lock")));
    EXPECT_FALSE(second.releaseAndRemove()) << "nothing held, nothing removed";

    ProcessLock never(file("marca.lock"));
    EXPECT_EQ(never.tryLock({}, ProcessLock::Create::Never), Outcome::Missing);
    EXPECT_FALSE(QFileInfo::exists(file("marca.lock")));
}

// The lock goes with its process, however the process ends.
TEST_F(ProcessLockTest, ALockHeldByAnotherProcessGoesWhenItIsKilled) {
    auto holder = holdInAnotherProcess(file("marca.lock"));
    ASSERT_TRUE(holder) << "the holder did not start";
    ProcessLock lock(file("marca.lock"));
    EXPECT_EQ(lock.tryLock("1\n"), Outcome::Held);
    EXPECT_TRUE(ProcessLock::isHeld(file("marca.lock")));
    holder->kill();
    ASSERT_TRUE(holder->waitForFinished(10000));
    EXPECT_TRUE(QFileInfo::exists(file("marca.lock"))) << "the file stays behind";
    EXPECT_EQ(lock.tryLock("1\n"), Outcome::Taken);
}

// Looking at a lock never takes it: while another process looks at it over
// and over, this one takes it and lets it go as often, and never finds it
// held by anybody else; the other process sees it held and free.
TEST_F(ProcessLockTest, LookingAtALockFromAnotherProcessNeverTakesIt) {
    const QString path = file("marca.lock");
    {
        ProcessLock first(path);
        ASSERT_EQ(first.tryLock("1\n"), Outcome::Taken);
        first.release();  // the file stays, held by nobody, as a program that ended leaves it
    }
    QProcess looker;
    looker.setProcessEnvironment(lockFileEnvironment(path));
    testsupport::startFreshCase(looker, "lookAtALockOverAndOver");
    ASSERT_TRUE(looker.waitForStarted(10000));
    looker.write("go\n");
    ASSERT_TRUE(looker.waitForBytesWritten(10000));
    long taken = 0, refused = 0;
    ProcessLock lock(path);
    while (looker.state() != QProcess::NotRunning) {
        for (int i = 0; i < 256; ++i) {
            if (lock.tryLock("2\n", ProcessLock::Create::Never) == Outcome::Taken) {
                ++taken;
                lock.release();
            } else {
                ++refused;
            }
        }
        looker.waitForFinished(0);
    }
    ASSERT_EQ(looker.exitCode(), 0) << looker.readAllStandardError().toStdString();
    const QList<QByteArray> seen = looker.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(refused, 0) << "of " << taken + refused << " tries, while the other process looked";
    EXPECT_GT(seen[0].toLong(), 0) << "the looker never found it held";
    EXPECT_GT(seen[1].toLong(), 0) << "the looker never found it free";
}

// A lock that cannot be taken for a reason of the disk says which, and is
// never taken for one held by another process.
TEST_F(ProcessLockTest, AFolderThatCannotBeWrittenOrAFullDiskTellsItsReason) {
    struct Case {
        const char* what;
        std::function<QString(QString& skip)> prepare;  // the lock's path
        std::vector<int> errors;
    };
    std::unique_ptr<testing_support::Unwritable> unwritable;
    std::unique_ptr<testing_support::SmallDisk> disk;
    const std::vector<Case> cases = {
        {"a missing folder", [&](QString&) { return file("no-existe/marca.lock"); }, {ENOENT}},
        {"a folder that cannot be written",
         [&](QString& skip) {
             QDir().mkpath(file("solo-lectura"));
             unwritable = std::make_unique<testing_support::Unwritable>(file("solo-lectura"));
             if (!unwritable->ok()) skip = unwritable->skipReason();
             return file("solo-lectura/marca.lock");
         },
         {EPERM, EACCES}},
        {"a full disk",
         [&](QString& skip) {
             disk = std::make_unique<testing_support::SmallDisk>(file("disco"), 256 * 1024);
             if (!disk->ok()) skip = disk->skipReason();
             else if (!disk->fill()) skip = QStringLiteral("the small disk could not be filled");
             return file("disco/marca.lock");
         },
         {ENOSPC}},
    };
    for (const Case& c : cases) {
        QString skip;
        const QString path = c.prepare(skip);
        if (!skip.isEmpty()) {
            testing_support::skipCase(QString::fromUtf8(c.what), skip);
            continue;
        }
        ProcessLock lock(path);
        EXPECT_EQ(lock.tryLock("1\n"), Outcome::Failed) << c.what;
        EXPECT_NE(std::find(c.errors.begin(), c.errors.end(), lock.error()), c.errors.end())
            << c.what << ": " << lock.error();
        EXPECT_FALSE(lock.isLocked()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(path)) << c.what << ": nothing is left behind";
    }
}

// Where the folder cannot be written, a file already there still tells
// whether a living process holds it.
TEST_F(ProcessLockTest, AFileInAFolderThatCannotBeWrittenStillTellsItsHolder) {
    QDir().mkpath(file("raiz"));
    const QString path = file("raiz/marca.lock");
    ProcessLock running(path);
    ASSERT_EQ(running.tryLock("1\n"), Outcome::Taken);
    {
        testing_support::Unwritable lockedFile(path);
        testing_support::Unwritable lockedFolder(file("raiz"));
        if (!lockedFile.ok()) GTEST_SKIP() << lockedFile.skipReason().toStdString();
        if (!lockedFolder.ok()) GTEST_SKIP() << lockedFolder.skipReason().toStdString();
        ProcessLock next(path);
        EXPECT_EQ(next.tryLock("2\n", ProcessLock::Create::Never), Outcome::Held);
        running.release();
        EXPECT_EQ(next.tryLock("2\n", ProcessLock::Create::Never), Outcome::Failed) << "held by nobody now";
        EXPECT_TRUE(next.error() == EPERM || next.error() == EACCES) << next.error();
        EXPECT_FALSE(next.isLocked());
        EXPECT_EQ(readAll(path), QByteArray("1\n"));
    }
}

}  // namespace
