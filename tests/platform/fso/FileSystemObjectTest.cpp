/*
 * Tests the file-system object that scripts call, run against a TestMachine whose Windows-style
 * paths resolve to real files. Each test builds its own machine and an object from fso::create on
 * it. Calls go by method name through Variant::call, and failures are checked as VB error numbers
 * through vb::errorNumberOf. The tests cover case-blind lookups, folder creation, deletion by
 * pattern, read-only files that need force, recursive deletion, and creation by identifier, which
 * works only after registerClass.
 */
#include "runtime/Error.h"
#include "platform/fso/FileSystemObject.h"
#include "support/TestMachine.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::TestMachine;

class FsoTest : public ::testing::Test {
protected:
    TestMachine tm;
    // Members initialise in declaration order, so tm exists before fso is made from it; swapping
    // the two would hand create an unbuilt machine.
    vb::Variant fso = fso::create(*tm);

    void makeReadOnly(const QString& path) {
        // Leaves only owner read on the real file, so nobody holds write permission.
        QFile::setPermissions(tm->realPath(path), QFileDevice::ReadOwner);
    }
};

TEST_F(FsoTest, ExistenceIgnoresCaseAndNeverRaises) {
    tm.writeFile("C:\\Datos\\Libro.XLSX", "x");
    EXPECT_TRUE(vb::isTrue(fso.call("FileExists", "c:\\datos\\libro.xlsx")));
    EXPECT_TRUE(vb::isTrue(fso.call("FolderExists", "C:\\DATOS")));
    // A folder's path does not count as a file, and the next line checks the reverse.
    EXPECT_FALSE(vb::isTrue(fso.call("FileExists", "C:\\Datos")));
    EXPECT_FALSE(vb::isTrue(fso.call("FolderExists", "C:\\Datos\\Libro.XLSX")));
    EXPECT_FALSE(vb::isTrue(fso.call("FileExists", "C:\\Nada\\otro.txt")));
    EXPECT_FALSE(vb::isTrue(fso.call("FileExists", "")));
}

TEST_F(FsoTest, CreateFolderErrors) {
    fso.call("CreateFolder", "C:\\RespaldosVRN");
    EXPECT_TRUE(tm->folderExists("C:\\RespaldosVRN"));
    // A name differing only in case already exists, so a second creation raises kFileExists.
    EXPECT_EQ(vb::errorNumberOf([&] { fso.call("CreateFolder", "C:\\respaldosvrn"); }), vb::kFileExists);
    // The parent folder is missing, and CreateFolder does not make it.
    EXPECT_EQ(vb::errorNumberOf([&] { fso.call("CreateFolder", "C:\\Falta\\Dentro"); }), vb::kPathNotFound);
}

TEST_F(FsoTest, DeleteFileByPatternIgnoresCase) {
    tm.writeFile("C:\\P\\a.RTF", "1");
    tm.writeFile("C:\\P\\b.rtf", "2");
    tm.writeFile("C:\\P\\c.jpg", "3");
    fso.call("DeleteFile", "C:\\P\\*.rtf");
    EXPECT_EQ(tm->listFiles("C:\\P"), QStringList{"c.jpg"});
    // A pattern that now matches nothing raises kFileNotFound, as a missing single name does.
    EXPECT_EQ(vb::errorNumberOf([&] { fso.call("DeleteFile", "C:\\P\\*.rtf"); }), vb::kFileNotFound);
    EXPECT_EQ(vb::errorNumberOf([&] { fso.call("DeleteFile", "C:\\P\\nada.txt"); }), vb::kFileNotFound);
}

TEST_F(FsoTest, ReadOnlyFilesNeedForce) {
    tm.writeFile("C:\\P\\ro.txt", "1");
    tm.writeFile("C:\\P\\rw.txt", "2");
    makeReadOnly("C:\\P\\ro.txt");
    // The read-only file stops the call, but rw.txt is already gone, as the listing after it
    // shows.
    EXPECT_EQ(vb::errorNumberOf([&] { fso.call("DeleteFile", "C:\\P\\*.*"); }), vb::kPermissionDenied);
    EXPECT_EQ(tm->listFiles("C:\\P"), QStringList{"ro.txt"});
    // The third argument forces deletion past the read-only file.
    fso.call("DeleteFile", "C:\\P\\*.*", true);
    EXPECT_TRUE(tm->listFiles("C:\\P").isEmpty());
}

TEST_F(FsoTest, DeleteFolderRemovesContents) {
    tm.writeFile("C:\\R\\sub\\deep\\f.txt", "1");
    makeReadOnly("C:\\R\\sub\\deep\\f.txt");
    // Force reaches a read-only file two folders down, and the lower-case path still finds the
    // folder.
    fso.call("DeleteFolder", "c:\\r", true);
    EXPECT_FALSE(tm->folderExists("C:\\R"));
    EXPECT_EQ(vb::errorNumberOf([&] { fso.call("DeleteFolder", "C:\\R"); }), vb::kPathNotFound);
}

TEST_F(FsoTest, CreatableByProgrammaticIdentifier) {
    // Before registration the identifier is unknown to the machine.
    EXPECT_EQ(vb::errorNumberOf([&] { tm->createObject("Scripting.FileSystemObject"); }), vb::kCannotCreateObject);
    fso::registerClass(*tm);
    const vb::Variant made = tm->createObject("Scripting.FileSystemObject");
    EXPECT_NE(automation::as<fso::FileSystemObject>(made), nullptr);
}

}  // namespace
