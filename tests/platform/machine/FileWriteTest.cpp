// Writing a whole file in one step, with or without waiting for the disk.
#include "platform/machine/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileWriteTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // What the folder holds: only the files written, never a temporary one.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir;
};

TEST_F(FileWriteTest, WritesANewFileOrReplacesAnOldOneWhole) {
    // Both durabilities must give the same visible result.
    for (const machine::Durability d : {machine::Durability::Volatile, machine::Durability::Durable}) {
        const QString file = path(QStringLiteral("libro.xlsx"));
        // Removes the file left by the previous pass, so the first write creates it anew.
        QFile::remove(file);
        ASSERT_TRUE(machine::writeFileWhole(file, "primero", d));
        EXPECT_EQ(contentOf(file), QByteArray("primero"));
        ASSERT_TRUE(machine::writeFileWhole(file, "segundo, más largo", d));
        EXPECT_EQ(contentOf(file), QByteArray("segundo, más largo"));
        // Empty content still leaves a file of size zero rather than removing it.
        ASSERT_TRUE(machine::writeFileWhole(file, QByteArray(), d));
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_EQ(QFile(file).size(), 0);
        // Only the target remains, with no temporary file beside it, hidden or system ones
        // included.
        EXPECT_EQ(entries(), QStringList{QStringLiteral("libro.xlsx")});
    }
}

TEST_F(FileWriteTest, AReplacedFileKeepsItsPermissions) {
    const QString file = path(QStringLiteral("doc.docx"));
    ASSERT_TRUE(machine::writeFileWhole(file, "uno"));
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                             QFileDevice::WriteUser | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(file, permissions));
    ASSERT_TRUE(machine::writeFileWhole(file, "dos"));
    // Replacing the file keeps the exact permission set, not a default one.
    EXPECT_EQ(QFile::permissions(file), permissions);
}

TEST_F(FileWriteTest, AReadOnlyFileOrAFolderIsNotWrittenOver) {
    const QString file = path(QStringLiteral("fijo.txt"));
    ASSERT_TRUE(machine::writeFileWhole(file, "original"));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    // (An administrator may write to any file: there the file is not read-only.)
    if (!QFileInfo(file).isWritable()) {
        // Refusal is checked only where the process really lacks write access.
        EXPECT_FALSE(machine::writeFileWhole(file, "nuevo"));
        EXPECT_EQ(contentOf(file), QByteArray("original"));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    // A folder of that name is never replaced by a file.
    EXPECT_FALSE(machine::writeFileWhole(path(QStringLiteral("carpeta")), "nuevo"));
    // Neither refusal leaves a stray file in the folder.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("fijo.txt")});
}

TEST_F(FileWriteTest, AMissingFolderFailsAndLeavesNothing) {
    EXPECT_FALSE(machine::writeFileWhole(path(QStringLiteral("falta/archivo.txt")), "x"));
    // An empty path fails, and nothing appears in the folder.
    EXPECT_FALSE(machine::writeFileWhole(QString(), "x"));
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(FileWriteTest, SyncingNeedsAnExistingFile) {
    const QString file = path(QStringLiteral("datos.mdb"));
    // Syncing a file that does not exist reports failure.
    EXPECT_FALSE(machine::syncFileToDisk(file));
    ASSERT_TRUE(machine::writeFileWhole(file, "datos"));
    EXPECT_TRUE(machine::syncFileToDisk(file));
}

}  // namespace
