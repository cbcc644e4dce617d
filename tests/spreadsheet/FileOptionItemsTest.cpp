// Items 54, 67, 73, 74, 62, 63, 64, 82 and 84 (files, workbooks, protection,
// sharing and application options), each graded from its own starting
// workbook as the engine opens and prepares it.
#include "ItemCases.h"

namespace {

using automation::arg;
using spreadsheet_test::ItemCase;
using vb::Variant;

// The values passed as the format to saveAs and as AccessMode to SaveAs.
constexpr int kOpenXml = 51, kMacroEnabled = 52, kShared = 2;

// Fixture for items whose cases act on whole workbooks and on workbook or application options
// rather than on cells.
class FileOptionItemsTest : public spreadsheet_test::ItemCaseTest {
protected:
    // Looks up an open workbook by name in the application's Workbooks collection.
    Variant workbook(const char* name) const { return app().get(QStringLiteral("Workbooks"), QString::fromLatin1(name)); }
    static std::function<void()> both(std::function<void()> a, std::function<void()> b) {
        return [a, b] {
            a();
            b();
        };
    }
    // Saves the active workbook over its own FullName with AccessMode kShared, which shares it in
    // place. Items 63 and 64 use it, and so does the test of their starting workbooks.
    void share() const {
        book().call(QStringLiteral("SaveAs"), arg(QStringLiteral("Filename"), book().get(QStringLiteral("FullName"))),
                    arg(QStringLiteral("AccessMode"), kShared));
    }
};

TEST_F(FileOptionItemsTest, Item54SavedMacroEnabled) {
    // Builds a case action. An empty folder name saves straight into documents(). Any other name
    // first creates that folder under documents(), so SaveAs has somewhere to write.
    auto saveIn = [this](const char* folder, const char* name, int format) {
        return [this, folder, name, format] {
            QString path = documents();
            if (*folder) {
                path = documents(QString::fromLatin1(folder));
                machine->createFolder(path);
            }
            saveAs(path + QStringLiteral("\\") + QString::fromLatin1(name), format);
        };
    };
    // The second case passes with "Hojalba" and "visitas.xlsm", so the folder and file name are
    // compared regardless of case. A wrong extension and a save into the documents folder itself
    // each get their own text.
    check(54, {
                  {"VISITAS.XLSM in HOJALBA", saveIn("HOJALBA", "VISITAS.XLSM", kMacroEnabled), {QString()}},
                  {"in lower case", saveIn("Hojalba", "visitas.xlsm", kMacroEnabled), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"as VISITAS.XLSX", saveIn("HOJALBA", "VISITAS.XLSX", kOpenXml),
                   {QStringLiteral("Guardó el archivo con el nombre (VISITAS.XLSX) en lugar de VISITAS.XLSM")}},
                  {"in the documents folder itself", saveIn("", "VISITAS.XLSM", kMacroEnabled),
                   {QStringLiteral("Guardó el archivo dentro de la carpeta (MIS DOCUMENTOS en lugar de la carpeta HOJALBA.")}},
              });
}

TEST_F(FileOptionItemsTest, Item67SheetCopiedToTheBackup) {
    // Both lambdas fetch the sheet at each call rather than holding it, because the cases rename,
    // move and delete sheets.
    auto september = [this] { return workbook("VERANDEL.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Septiembre")); };
    auto backupSheet = [this](int i) { return workbook("RESPALDO.XLSX").get(QStringLiteral("Sheets"), i); };
    // With DisplayAlerts off, Delete goes ahead without waiting on a confirmation dialog. The two
    // deleting cases call it first for that reason.
    const std::function<void()> deleteAsked = [this] { app().put(QStringLiteral("DisplayAlerts"), false); };
    // Copying after backup sheet 2, Agosto, passes, while copying before sheet 1, Julio, fails as
    // not at the end of RESPALDO.XLSX. A Move or a copy inside VERANDEL.XLSX each get their own
    // text. Losing Baile suspends the check altogether.
    check(67,
          {
              {"copied after Agosto", [&] { september().call(QStringLiteral("Copy"), arg(QStringLiteral("After"), backupSheet(2))); },
               {QString()}},
              {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
              {"copied before Julio", [&] { september().call(QStringLiteral("Copy"), arg(QStringLiteral("Before"), backupSheet(1))); },
               {QStringLiteral("No copió la hoja de cálculo (SEPTIEMBRE) al final del libro de trabajo (RESPALDO.XLSX).")}},
              {"Baile renamed Danza",
               [&] { workbook("VERANDEL.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Baile")).put(QStringLiteral("Name"), QStringLiteral("Danza")); },
               {QStringLiteral("Falta la hoja de cálculo (DANZA) en el libro de trabajo VERANDEL.XLSX")}},
              {"moved instead of copied", [&] { september().call(QStringLiteral("Move"), arg(QStringLiteral("After"), backupSheet(2))); },
               {QStringLiteral("Movió la hoja de cálculo (SEPTIEMBRE) al libro de trabajo (RESPALDO.XLSX) en lugar de copiarla.")}},
              {"copied inside VERANDEL.XLSX",
               [&] { september().call(QStringLiteral("Copy"), arg(QStringLiteral("After"), september())); },
               {QStringLiteral("Agregó hojas de cálculo al libro de trabajo (VERANDEL.XLSX) en lugar de copiar la hoja (SEPTIEMBRE) al "
                               "final del libro de trabajo (RESPALDO.XLSX).")}},
              {"Septiembre deleted",
               [&] {
                   deleteAsked();
                   september().call(QStringLiteral("Delete"));
               },
               {QStringLiteral("No se encontró la hoja de cálculo (SEPTIEMBRE) en ninguno de los libros de trabajo.")}},
              {"Baile deleted",
               [&] {
                   deleteAsked();
                   workbook("VERANDEL.XLSX").get(QStringLiteral("Sheets"), QStringLiteral("Baile")).call(QStringLiteral("Delete"));
               },
               {QStringLiteral("Falta la hoja de cálculo (BAILE) en el libro de trabajo (VERANDEL.XLSX). Se suspendió la revisión.")}},
          });
}

TEST_F(FileOptionItemsTest, Item73CompatibilityReport) {
    // Adds a sheet, either with no argument or after sheet 1, then renames sheet(). This relies on
    // Add leaving the new sheet active, so the new sheet is the one renamed.
    auto report = [this](const char* name, bool after) {
        return [this, name, after] {
            const Variant all = app().get(QStringLiteral("Sheets"));
            if (after) all.call(QStringLiteral("Add"), arg(QStringLiteral("After"), sheets(1)));
            else all.call(QStringLiteral("Add"));
            sheet().put(QStringLiteral("Name"), QString::fromLatin1(name));
        };
    };
    // Both passing cases show that the report sheet is matched regardless of case and whether it
    // comes before or after the table's sheet. Renaming the only sheet makes the item ungraded.
    check(73, {
                  {"the report before the table's sheet", report("Informe de compatibilidad", false), {QString()}},
                  {"the report after it, in capitals", report("INFORME DE COMPATIBILIDAD", true), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"another sheet added", report("Hoja2", true),
                   {QStringLiteral("No se encontró la hoja de cálculo Informe de compatibilidad en el libro de trabajo actual.")}},
                  {"the only sheet renamed", [this] { sheets(1).put(QStringLiteral("Name"), QStringLiteral("Personal")); },
                   {QStringLiteral("La hoja de cálculo (PERSONAL) no corresponde con la esperada denominada EMPLEADOS. Por lo tanto este "
                                   "ejercicio no se evalúa.")}},
              });
}

// Opening the item leaves the workbook named VERANDEL.XLS and writes no .XLSX copy into the
// documents folder.
TEST_F(FileOptionItemsTest, Item73StaysInTheOlderFormat) {
    open(73);
    EXPECT_EQ(vb::toText(book().get(QStringLiteral("Name"))), QStringLiteral("VERANDEL.XLS"));
    EXPECT_FALSE(machine->fileExists(documents(QStringLiteral("VERANDEL.XLSX"))));
}

TEST_F(FileOptionItemsTest, Item74DocumentPropertiesRemoved) {
    // The kind goes straight to RemoveDocumentInformation. The cases show that 99 and 8 pass,
    // while 4 alone leaves the item unresolved.
    auto remove = [this](int kind) { return [this, kind] { book().call(QStringLiteral("RemoveDocumentInformation"), kind); }; };
    // Deletes item 1 three times, since each Delete shifts the rest down. This leaves three of the
    // six custom properties checked at the next test.
    auto deleteSome = [this] {
        for (int i = 0; i < 3; ++i) book().get(QStringLiteral("CustomDocumentProperties"), 1).call(QStringLiteral("Delete"));
    };
    const QString notAll = QStringLiteral("No eliminó todas las Propiedades del documento e información personal.");
    check(74, {
                  {"everything the inspector removes", remove(99), {QString()}},
                  {"the document properties", remove(8), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"the personal information only", remove(4), {QStringLiteral("Reactivo NO resuelto")}},
                  {"three of the six deleted", deleteSome, {notAll}},
              });
}

// Precondition for the "three of the six deleted" case: the workbook opens with six custom
// properties.
TEST_F(FileOptionItemsTest, Item74StartsWithSixPropertiesAndAnAuthor) {
    open(74);
    EXPECT_TRUE(vb::equals(book().get(QStringLiteral("CustomDocumentProperties")).get(QStringLiteral("Count")), 6));
    EXPECT_EQ(vb::toText(book().get(QStringLiteral("BuiltinDocumentProperties"), QStringLiteral("Author")).get(QStringLiteral("Value"))),
              QStringLiteral("Zozavurizeravez"));
}

class Item62Test : public FileOptionItemsTest {
protected:
    // Protects worksheet 1 with the password as a plain argument. An empty password also makes a
    // passing case.
    void protect(const QString& password) const {
        app().get(QStringLiteral("Worksheets"), 1).call(QStringLiteral("Protect"), password);
    }
    void unlock(const char* cells) const { range(QString::fromLatin1(cells)).put(QStringLiteral("Locked"), false); }
    // What after expects of A4's emptiness for the current case. It is set inside the case
    // actions, not per case.
    bool cleared = false;
    void after(const ItemCase& c) override {
        // Clearing A1:H6 is how the grader finds an unprotected sheet.
        EXPECT_EQ(range(QStringLiteral("A4")).get(QStringLiteral("Value")).isEmpty(), cleared) << c.what;
    }
};

TEST_F(Item62Test, SheetProtectedWithH4H5Unlocked) {
    const QString locked =
        QStringLiteral("La hoja está protegida pero el rango de celdas H4:H5 no fué desbloqueado para permitir su edición.");
    // The cases run in the listed order and share cleared. It turns true at "untouched" and stays
    // true through "H4:H5 unlocked but not protected", since that sheet is unprotected too. It
    // goes back to false at "another password", so every protected case expects A4 kept.
    check(62, {
                  {"H4:H5 unlocked, protected with TOLDAR", [this] {
                       unlock("H4:H5");
                       protect(QStringLiteral("TOLDAR"));
                   },
                   {QString()}},
                  {"protected without a password", [this] {
                       unlock("H4:H5");
                       protect(QString());
                   },
                   {QString()}},
                  {"untouched", [this] { cleared = true; }, {QStringLiteral("Reactivo NO resuelto")}},
                  {"H4:H5 unlocked but not protected", [this] { unlock("H4:H5"); }, {QStringLiteral("Reactivo NO resuelto")}},
                  {"another password", [this] {
                       cleared = false;
                       unlock("H4:H5");
                       protect(QStringLiteral("OTRA"));
                   },
                   {QStringLiteral("No estableció la contraseña TOLDAR para proteger la hoja.")}},
                  {"the password in lower case", [this] {
                       // The lower-case password fails, so the password is compared exactly.
                       unlock("H4:H5");
                       protect(QStringLiteral("toldar"));
                   },
                   {QStringLiteral("No estableció la contraseña TOLDAR para proteger la hoja.")}},
                  {"H4:H5 left locked", [this] { protect(QStringLiteral("TOLDAR")); }, {locked}},
                  {"only H4 unlocked", [this] {
                       // Unlocking H4 alone still gives the locked text, so both cells of H4:H5
                       // must be unlocked.
                       unlock("H4");
                       protect(QStringLiteral("TOLDAR"));
                   },
                   {locked}},
              });
}

// A workbook shared and then made exclusive again grades as untouched, so only the current shared
// state counts.
TEST_F(FileOptionItemsTest, Item63Shared) {
    check(63, {
                  {"shared", [this] { share(); }, {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"shared and made exclusive again", [this] {
                       share();
                       book().call(QStringLiteral("ExclusiveAccess"));
                   },
                   {QStringLiteral("Reactivo NO resuelto")}},
              });
}

TEST_F(FileOptionItemsTest, Item64SharedWithUpdates) {
    // Shares the workbook first, then sets AutoUpdateFrequency. Sharing alone leaves the frequency
    // at 0, which the last case reports as "(0)".
    auto every = [this](int minutes) {
        return [this, minutes] {
            share();
            book().put(QStringLiteral("AutoUpdateFrequency"), minutes);
        };
    };
    check(64, {
                  {"shared, every 10 minutes", every(10), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"every 15 minutes", every(15),
                   {QStringLiteral("El tiempo establecido para actualizar cambios automáticamente (15) no es el solicitado.")}},
                  {"shared, changes on saving", [this] { share(); },
                   {QStringLiteral("El tiempo establecido para actualizar cambios automáticamente (0) no es el solicitado.")}},
              });
}

// For each starting workbook, checks that no worksheet has ListObjects, then shares it and checks
// that MultiUserEditing turns on.
TEST_F(FileOptionItemsTest, Items63And64StartFromWorkbooksThatCanBeShared) {
    // Sharing refuses a workbook with tables: the two starting workbooks hold none.
    for (int id : {63, 64}) {
        open(id);
        for (const Variant& s : automation::items(book().get(QStringLiteral("Worksheets"))))
            EXPECT_TRUE(vb::equals(s.get(QStringLiteral("ListObjects")).get(QStringLiteral("Count")), 0)) << id;
        share();
        EXPECT_TRUE(vb::isTrue(book().get(QStringLiteral("MultiUserEditing")))) << id;
    }
}

// before records UserName and SheetsInNewWorkbook as the item opened them, and after checks both
// are back to those values after each case.
class Item82Test : public FileOptionItemsTest {
protected:
    QString userName;
    Variant sheetsInNewWorkbook;
    // Must run after open. The tests also pass it to check as its last argument.
    void before() {
        userName = vb::toText(app().get(QStringLiteral("UserName")));
        sheetsInNewWorkbook = app().get(QStringLiteral("SheetsInNewWorkbook"));
    }
    void after(const ItemCase& c) override {
        // Both options are back as the item opened.
        EXPECT_EQ(vb::toText(app().get(QStringLiteral("UserName"))), userName) << c.what;
        EXPECT_TRUE(vb::equals(app().get(QStringLiteral("SheetsInNewWorkbook")), sheetsInNewWorkbook)) << c.what;
    }
    // Sets UserName only for a non-null name and SheetsInNewWorkbook only for a non-zero count, so
    // nullptr or 0 leaves that option as opened.
    auto options(const char* name, int sheets) {
        return [this, name, sheets] {
            if (name) app().put(QStringLiteral("UserName"), QString::fromUtf8(name));
            if (sheets) app().put(QStringLiteral("SheetsInNewWorkbook"), sheets);
        };
    }
};

TEST_F(Item82Test, UserNameAndSheetsOfANewWorkbook) {
    open(82);
    before();
    // The starting values must differ from the answers, or the untouched case would pass.
    ASSERT_FALSE(vb::equals(sheetsInNewWorkbook, 1));
    ASSERT_NE(vb::ucase(userName), QStringLiteral("DIRECCIÓN GENERAL"));
    const QString nameText = QStringLiteral("El nombre de usuario (%1) no corresponde al solicitado.");
    const QString sheetsText = QStringLiteral("El número predeterminado de hojas (%1) no corresponde al número solicitado.");
    // "only the sheets, to 5" expects both texts joined by one space: the name text with the
    // opened user name, then the sheets text with 5. "only the name" reports the opened sheet
    // count. "Direccion" without its accent fails while "dirección" in lower case passes.
    check(82,
          {
              {"both set", options("Dirección General", 1), {QString()}},
              {"the name in lower case", options("dirección general", 1), {QString()}},
              {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
              {"only the sheets, to 5", options(nullptr, 5), {nameText.arg(userName) + QStringLiteral(" ") + sheetsText.arg(5)}},
              {"only the name", options("Dirección General", 0), {sheetsText.arg(vb::toText(sheetsInNewWorkbook))}},
              {"another name and 1 sheet", options("Direccion General", 1), {nameText.arg(QStringLiteral("Direccion General"))}},
          },
          [this] { before(); });
}

// After open, UserName accepts the answer and reads it back unchanged.
TEST_F(Item82Test, ThePolicyNameIsLiftedForTheItem) {
    open(82);
    app().put(QStringLiteral("UserName"), QStringLiteral("Dirección General"));
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("UserName"))), QStringLiteral("Dirección General"));
}

// before records the AutoRecover path and time. after expects AutoRecover off, both values
// restored and C:\RespaldosVRN removed after every case.
class Item84Test : public FileOptionItemsTest {
protected:
    const QString folder = QStringLiteral("C:\\RespaldosVRN");
    QString path;
    Variant time;
    // Fetched anew at each call rather than held.
    Variant autoRecover() const { return app().get(QStringLiteral("AutoRecover")); }
    void before() {
        EXPECT_TRUE(machine->folderExists(folder));  // made by the item's preparation
        path = vb::toText(autoRecover().get(QStringLiteral("Path")));
        time = autoRecover().get(QStringLiteral("Time"));
    }
    void after(const ItemCase& c) override {
        // The options are back as the item opened them, AutoRecover off, and
        // the item's folder is gone.
        EXPECT_FALSE(vb::isTrue(autoRecover().get(QStringLiteral("Enabled")))) << c.what;
        EXPECT_EQ(vb::toText(autoRecover().get(QStringLiteral("Path"))), path) << c.what;
        EXPECT_TRUE(vb::equals(autoRecover().get(QStringLiteral("Time")), time)) << c.what;
        EXPECT_FALSE(machine->folderExists(folder)) << c.what;
    }
    // Creates the folder when it is missing before pointing Path at it. nullptr keeps the path and
    // 0 keeps the time. Enabled is always written, last.
    auto options(bool enabled, int minutes, const char* where) {
        return [this, enabled, minutes, where] {
            if (where) {
                if (!machine->folderExists(QString::fromLatin1(where))) machine->createFolder(QString::fromLatin1(where));
                autoRecover().put(QStringLiteral("Path"), QString::fromLatin1(where));
            }
            if (minutes) autoRecover().put(QStringLiteral("Time"), minutes);
            autoRecover().put(QStringLiteral("Enabled"), enabled);
        };
    }
};

TEST_F(Item84Test, AutoRecoverEveryEightMinutes) {
    open(84);
    before();
    // 8 must not be the starting time, or "off, but the time changed" could not tell the time
    // apart.
    ASSERT_FALSE(vb::equals(time, 8));
    const QString timeText = QStringLiteral("El tiempo de autoguardado establecido (%1) no es 8 minutos.");
    // The case with AutoRecover on but nothing else changed expects two sentences: the time text
    // with the opened time, then the unchanged location with the opened path in parentheses. Even
    // after nota.txt is written into the item's folder, after still expects that folder gone.
    check(84,
          {
              {"on, 8 minutes, into the folder", options(true, 8, "C:\\RespaldosVRN"), {QString()}},
              {"the folder written in capitals", options(true, 8, "C:\\RESPALDOSVRN"), {QString()}},
              {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
              {"the folder holds a file", [this] { machine.writeFile(folder + QStringLiteral("\\nota.txt"), "x"); },
               {QStringLiteral("Reactivo NO resuelto")}},
              {"off, but the time changed", options(false, 8, nullptr), {QStringLiteral("No activó la Autorrecuperación.")}},
              {"on, the time and the folder unchanged", options(true, 0, nullptr),
               {timeText.arg(vb::toText(time)) + QStringLiteral(" No modificó la ubicación de guardado. (") + path + QStringLiteral(")")}},
              {"on, 8 minutes, into another folder", options(true, 8, "C:\\Otra"),
               {QStringLiteral("Estableció (C:\\Otra) como la ruta para los archivos de autorrecuperación en lugar de C:\\RespaldosVRN")}},
          },
          [this] { before(); });
}

// Grading removes C:\RespaldosVRN but leaves the folder AutoRecover was pointed at, and the file
// in it, untouched.
TEST_F(Item84Test, TheCandidatesOwnFolderIsLeftAlone) {
    open(84);
    before();
    machine->createFolder(QStringLiteral("C:\\Mios"));
    machine.writeFile(QStringLiteral("C:\\Mios\\tesis.docx"), "mi trabajo");
    options(true, 5, "C:\\Mios")();
    grade();
    EXPECT_TRUE(machine->fileExists(QStringLiteral("C:\\Mios\\tesis.docx")));
    EXPECT_FALSE(machine->folderExists(folder));
}

}  // namespace
