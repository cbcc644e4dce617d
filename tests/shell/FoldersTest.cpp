/*
 * Tests the shell's folder routines on the test machine: cleaning the program folder after a
 * crash, creating its folder tree, emptying the candidate's folders, reading the system folders
 * and installing a library. Each test writes files through the fixture's machine handle tm and
 * calls one shell routine with the program state s. It then checks the resulting folder listings,
 * message boxes, log lines, sleep time or started programs.
 */
#include "StartUpFixture.h"

#include "platform/machine/Programs.h"
#include "shell/Folders.h"

namespace {

using startup_test::ShellTest;
using FoldersTest = ShellTest;

// Program folder under which most tests write their files; the listing checks compare against its
// direct contents.
const QString P = "C:\\Verandel\\Programa";

TEST_F(FoldersTest, CleanUpAfterACrashKeepsResultsCertificatesAndHistory) {
    tm.writeFile(P + "\\Personales\\suelto.txt", "1");
    tm.writeFile(P + "\\Personales\\Escritorio\\e.txt", "1");
    tm.writeFile(P + "\\Personales\\Mis Documentos\\VERANDEL.XLSX", "1");
    tm.writeFile(P + "\\Personales\\Mis Documentos\\Mis imágenes\\foto.jpg", "1");
    // The read-only file inside Personales does not stop the whole Personales tree from being
    // removed.
    QFile::setPermissions(tm->realPath(P + "\\Personales\\Mis Documentos\\Mis imágenes\\foto.jpg"),
                          QFileDevice::ReadOwner);
    tm.writeFile(P + "\\MSODBExcel.mdb", "db");    // written in lower case
    // The database names differ in letter case, yet every one is deleted, as are the sidecar files
    // below.
    tm.writeFile(P + "\\msodbexcel.ACCDB", "db");
    // The logs of the databases' changes, left by the crash.
    tm.writeFile(P + "\\MSODBExcel.mdb-wal", "log");
    tm.writeFile(P + "\\msodbexcel.ACCDB-shm", "index");
    tm.writeFile(P + "\\MSODBExcel.accdb-journal", "journal");
    tm.writeFile(P + "\\Nota.RTF", "r");
    tm.writeFile(P + "\\logo.Jpg", "j");
    tm.writeFile(P + "\\Resultados\\X.TXT", "keep");
    tm.writeFile(P + "\\Constancias\\Constancia.pdf", "keep");
    tm.writeFile(P + "\\Historial\\Historial.txt", "keep");
    tm.writeFile(P + "\\Bitacora de Hojalba.TXT", "keep");

    shell::BorraArchivosTrabajo(s);

    EXPECT_FALSE(tm->folderExists(P + "\\Personales"));
    // The log file is the only top-level file kept; the databases, their wal, shm and journal
    // files, the RTF and the JPG all go.
    EXPECT_EQ(tm->listFiles(P), QStringList{"Bitacora de Hojalba.TXT"});
    EXPECT_EQ(tm->listFolders(P), (QStringList{"Constancias", "Historial", "Resultados"}));
    EXPECT_EQ(tm.readFile(P + "\\Resultados\\X.TXT"), "keep");
    // The cleanup leaves the file-system object released.
    EXPECT_TRUE(s.Fso.isNothing());
}

TEST_F(FoldersTest, CleanUpOfTheWordProcessorDeletesItsOwnDatabase) {
    // The flavour picks which database is deleted: the word-processor state removes only the
    // MSODBWord files and leaves the Excel ones.
    core::ProgramState w(*tm, core::Flavour::wordProcessor());
    w.RutaMisDocumentos = s.RutaMisDocumentos;
    tm.writeFile(P + "\\MSODBWord.mdb", "db");
    tm.writeFile(P + "\\MSODBExcel.mdb", "db");
    tm.writeFile(P + "\\MSODBWord.accdb-wal", "log");
    tm.writeFile(P + "\\MSODBExcel.mdb-wal", "log");
    shell::BorraArchivosTrabajo(w);
    EXPECT_EQ(tm->listFiles(P), (QStringList{"MSODBExcel.mdb", "MSODBExcel.mdb-wal"}));
}

TEST_F(FoldersTest, ChargeCreatesTheTree) {
    shell::Charge(s);
    EXPECT_EQ(tm->listFolders(P), (QStringList{"Constancias", "Historial", "Personales", "Resultados"}));
    EXPECT_EQ(tm->listFolders(P + "\\Personales"), QStringList{"Mis Documentos"});
    EXPECT_EQ(tm->listFolders(s.RutaMisDocumentos), QStringList{"Mis imágenes"});
    EXPECT_EQ(s.ProcedimientoActual, "Charge");
    EXPECT_TRUE(tm.boxes().empty());
    // With the whole tree present, a second call shows no message box.
    shell::Charge(s);  // nothing is missing: nothing happens
    EXPECT_TRUE(tm.boxes().empty());
}

TEST_F(FoldersTest, ChargeReportsAFailureAndLeavesTheRestMissing) {
    // A plain file with the folder's name makes its creation fail; Resultados is made before it,
    // while Historial and the documents folder after it are not.
    tm.writeFile(P + "\\Constancias", "a file in the way");
    shell::Charge(s);
    ASSERT_EQ(tm.boxes().size(), 1u);
    // The text after the prompt's first blank line names the module and the routine.
    EXPECT_EQ(tm.boxes()[0].prompt.section("\r\n\r\n", 1), "mFuncionesGlobales: Charge");
    EXPECT_TRUE(tm->folderExists(P + "\\Resultados"));
    EXPECT_FALSE(tm->folderExists(P + "\\Historial"));
    EXPECT_FALSE(tm->folderExists(s.RutaMisDocumentos));
    // The failure writes exactly one log line besides its box.
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(FoldersTest, LimpiaSubcarpetasEmptiesTheCandidatesFolders) {
    tm.writeFile(P + "\\Personales\\propio.txt", "1");
    tm.writeFile(P + "\\Personales\\Escritorio\\e.txt", "1");
    tm.writeFile(P + "\\Personales\\Escritorio\\Sub\\s.txt", "1");
    tm.writeFile(P + "\\Personales\\Tercera\\t.txt", "1");
    tm.writeFile(P + "\\Personales\\Mis Documentos\\d.xlsx", "1");
    tm.writeFile(P + "\\Personales\\Mis Documentos\\Respaldos\\r.xlk", "1");
    tm.writeFile(P + "\\Personales\\Mis Documentos\\Mis imágenes\\foto.png", "1");

    shell::LimpiaSubcarpetas(s);

    // Files directly in Personales stay; Tercera and Respaldos are removed with their contents,
    // while Escritorio keeps its subfolder Sub.
    EXPECT_EQ(tm->listFiles(P + "\\Personales"), QStringList{"propio.txt"});
    EXPECT_EQ(tm->listFolders(P + "\\Personales"), (QStringList{"Escritorio", "Mis Documentos"}));
    EXPECT_TRUE(tm->listFiles(P + "\\Personales\\Escritorio").isEmpty());
    EXPECT_EQ(tm->listFolders(P + "\\Personales\\Escritorio"), QStringList{"Sub"});
    EXPECT_TRUE(tm->listFiles(s.RutaMisDocumentos).isEmpty());
    EXPECT_EQ(tm->listFolders(s.RutaMisDocumentos), QStringList{"Mis imágenes"});
    EXPECT_TRUE(tm->listFiles(s.RutaMisDocumentos + "\\Mis imágenes").isEmpty());
}

TEST_F(FoldersTest, LimpiaSubcarpetasKeepsTheDocumentsFolderWhateverItsLetterCase) {
    // The file system finds "MIS DOCUMENTOS" as the documents folder, so it
    // is kept (emptied) like it.
    tm.writeFile(P + "\\Personales\\MIS DOCUMENTOS\\d.xlsx", "1");
    tm.writeFile(P + "\\Personales\\MIS DOCUMENTOS\\mis IMÁGENES\\f.png", "1");
    shell::LimpiaSubcarpetas(s);
    EXPECT_TRUE(tm->folderExists(s.RutaMisDocumentos));
    EXPECT_TRUE(tm->listFiles(s.RutaMisDocumentos).isEmpty());
    // The images folder, written as "mis IMÁGENES", is kept as well.
    EXPECT_TRUE(tm->folderExists(s.RutaMisDocumentos + "\\Mis imágenes"));
}

TEST_F(FoldersTest, GetOSDirsReadsTheSystemFolders) {
    shell::GetOSDirs(s);
    EXPECT_EQ(s.DirWindows, "C:\\Windows");
    EXPECT_EQ(s.DirSistema, "C:\\Windows\\system32");
    EXPECT_EQ(s.ProcedimientoActual, "GetOSDirs");
    EXPECT_TRUE(tm->folderExists(s.DirSistema));
}

TEST_F(FoldersTest, InstalaLibreriasRegistersInThreePausesWhenNoOldCopy) {
    shell::InstalaLibrerias(s);
    // With no old copy the pauses add to 1500 ms, and regsvr32 runs once, silently, on the DLL in
    // the Windows folder.
    EXPECT_EQ(tm->sleptMs(), 1500);
    EXPECT_EQ(tm->service<machine::Programs>().started(),
              QStringList{"regsvr32 \"C:\\Windows\\Opdf.dll\" /s"});
}

TEST_F(FoldersTest, InstalaLibreriasReplacesAnOldCopy) {
    tm.writeFile("C:\\Windows\\OPDF.dll", "old");
    // The old copy is made read-only to show that it is still replaced.
    QFile::setPermissions(tm->realPath("C:\\Windows\\OPDF.dll"), QFileDevice::ReadOwner);
    shell::InstalaLibrerias(s);
    // Replacing the old copy costs 500 ms more than a fresh install.
    EXPECT_EQ(tm->sleptMs(), 2000);
    // The file written as OPDF.dll is read back as Opdf.dll; the name matches whatever its case,
    // and the content is no longer the old one.
    EXPECT_NE(tm.readFile("C:\\Windows\\Opdf.dll"), "old");
    EXPECT_EQ(tm->service<machine::Programs>().started().size(), 1);
}

}  // namespace
