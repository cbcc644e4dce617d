// Items 8 and 17 (a folder and the workbook saved in it), 9, 49 and 50
// (final, formula bar, zoom) and 31 (accents), each graded from its own
// starting workbook as the engine opens and prepares it; item 8 also through
// the engine's Next, which goes on with the next item after the grader has
// closed the workbook, quit the application and deleted the file.
#include "ItemCases.h"

#include "../engine/RealEngineTest.h"
#include "engine/ItemEngine.h"
#include "runtime/Runtime.h"
#include "shell/catalogue/DatabaseBuilder.h"

#include <QFile>
#include <QTextDocument>

namespace {

using spreadsheet_test::ItemCase;
using vb::Variant;

// Grades items 8, 17, 9, 49, 50 and 31 with the shared ItemCaseTest fixture. Each case in check
// changes the opened starting workbook through the application object and lists the message
// expected for each inciso, where an empty text means that inciso is correct. The item 8 fixture
// overrides after. When a case has kept a saved path, after checks that grading deleted that file
// and quit the application. Other tests follow item 8 into the grader's deletion error path and
// into the engine's Next, which must open item 9 in a fresh application. The four constants are
// passed as the format argument of SaveAs.
constexpr int kExcel5 = 39, kHtml = 44, kWebArchive = 45, kOpenXml = 51;

class FolderSaveViewItemsTest : public spreadsheet_test::ItemCaseTest {
protected:
    void createFolder(const QString& path) { machine->createFolder(path); }
    // Counts the Office applications that the machine's service reports as running. The Next test
    // uses this to show one application between the items and none once the form unloads.
    int runningApplications() { return static_cast<int>(machine->service<excel::Office>().running().size()); }
    // The item's application has quit: every call on it fails with 462.
    bool hasQuit() {
        // Any call on the application works as a probe. Success means it still runs, error 462
        // means it has quit, and any other vb::Error also counts as not quit.
        try {
            app().get(QStringLiteral("Workbooks"));
        } catch (const vb::Error& e) {
            return e.number() == 462;
        }
        return false;
    }
};

// ---- Item 8 ----------------------------------------------------------------

class Item8Test : public FolderSaveViewItemsTest {
protected:
    // After every grading that reached the clean-up, the saved file is gone
    // and the application was told to quit.
    void after(const ItemCase& c) override {
        // The fixture object lives through the whole TEST_F, so this flag carries over from one
        // case of check to the next. That is why the untouched case clears it. Without that, the
        // previous case's path would be checked again.
        if (!cleanedUp) return;
        EXPECT_FALSE(machine->fileExists(saved)) << c.what;
        EXPECT_TRUE(hasQuit()) << c.what;
    }
    // Records the path that grading must delete and arms the checks in after. Every case that
    // saves a file calls this with the same path it saved to.
    void keep(const QString& path) {
        saved = path;
        cleanedUp = true;
    }
    QString saved;
    bool cleanedUp = false;
};

TEST_F(Item8Test, FolderAndOlderFormat) {
    // The folder goes under the documents folder. The case that builds its folder under C: must
    // fail on the folder inciso even though its name is the same.
    const QString folder = documents(QStringLiteral("CONTROL DE EMPLEADOS"));
    const QString notCreated = QStringLiteral("No creó la carpeta CONTROL DE EMPLEADOS");
    // Reused by every case where the workbook did not end up in the right folder under the right
    // name.
    const QString folderText2 = QStringLiteral("No guardó el archivo EMPLEADOS en la carpeta solicitada");
    check(8, {
                 {"the folder created and the workbook saved in it as Excel 5.0/95",
                  [&] {
                      createFolder(folder);
                      saveAs(folder + QStringLiteral("\\EMPLEADOS.XLS"), kExcel5);
                      keep(folder + QStringLiteral("\\EMPLEADOS.XLS"));
                  },
                  {QString(), QString()}},
                 {"the same with the names in lower case",
                  [&] {
                      // Lower-case folder and file names pass both incisos, so the grader matches
                      // these names without regard to case.
                      createFolder(documents(QStringLiteral("control de empleados")));
                      saveAs(documents(QStringLiteral("control de empleados\\empleados.xls")), kExcel5);
                      keep(documents(QStringLiteral("control de empleados\\empleados.xls")));
                  },
                  {QString(), QString()}},
                 {"untouched", [&] { cleanedUp = false; },
                  {notCreated, QStringLiteral("Al no haber creado la carpeta CONTROL DE EMPLEADOS, este inciso no se evalúa")}},
                 {"the folder created, the workbook saved as Empleados.xlsx in the documents folder",
                  [&] {
                      // The folder exists, so the first inciso passes. The second collects three
                      // faults in one text: the format, the name and the folder it was saved in.
                      createFolder(folder);
                      saveAs(documents(QStringLiteral("Empleados.xlsx")), kOpenXml);
                      keep(documents(QStringLiteral("Empleados.xlsx")));
                  },
                  {QString(), QStringLiteral("No guardó el archivo con la versión LIBRO DE MICROSOFT EXCEL 5.0/95.  No guardó el archivo con "
                                             "el nombre EMPLEADOS.XLS  ") +
                                  folderText2}},
                 {"saved in a new folder Control",
                  [&] {
                      createFolder(documents(QStringLiteral("Control")));
                      saveAs(documents(QStringLiteral("Control\\EMPLEADOS.XLS")), kExcel5);
                      keep(documents(QStringLiteral("Control\\EMPLEADOS.XLS")));
                  },
                  {QStringLiteral("La carpeta creada (Control) no es la carpeta CONTROL DE EMPLEADOS"), folderText2}},
                 {"the folder made outside the documents folder",
                  [&] {
                      createFolder(QStringLiteral("C:\\CONTROL DE EMPLEADOS"));
                      saveAs(QStringLiteral("C:\\CONTROL DE EMPLEADOS\\EMPLEADOS.XLS"), kExcel5);
                      keep(QStringLiteral("C:\\CONTROL DE EMPLEADOS\\EMPLEADOS.XLS"));
                  },
                  {QStringLiteral("La carpeta creada (CONTROL DE EMPLEADOS) no es la carpeta CONTROL DE EMPLEADOS"), folderText2}},
                 {"the folder created, saved there in the current format",
                  [&] {
                      // Right folder and name but the current format. The second inciso reports
                      // the format and the file's extension, without the folder text.
                      createFolder(folder);
                      saveAs(folder + QStringLiteral("\\EMPLEADOS.xlsx"), kOpenXml);
                      keep(folder + QStringLiteral("\\EMPLEADOS.xlsx"));
                  },
                  {QString(), QStringLiteral("No guardó el archivo con la versión LIBRO DE MICROSOFT EXCEL 5.0/95.  No guardó el archivo con "
                                             "el nombre EMPLEADOS.XLS")}},
             });
}

// With nothing saved the score is 0, and the application is not quit. The starting workbook
// VERANDEL.XLSX is still on disk afterwards.
TEST_F(Item8Test, TheUntouchedItemLeavesTheApplicationRunning) {
    open(8);
    EXPECT_EQ(grade(), std::int16_t(0));
    EXPECT_FALSE(hasQuit());
    EXPECT_TRUE(machine->fileExists(documents(QStringLiteral("VERANDEL.XLSX"))));
}

TEST_F(Item8Test, AFileThatCannotBeDeletedTakesTheErrorPath) {
    open(8);
    const QString folder = documents(QStringLiteral("CONTROL DE EMPLEADOS"));
    createFolder(folder);
    saveAs(folder + QStringLiteral("\\EMPLEADOS.XLS"), kExcel5);
    // The grader sees emulated paths, so realPath gives the host file whose permissions QFile can
    // change.
    const QString real = machine->realPath(folder + QStringLiteral("\\EMPLEADOS.XLS"));
    // Validates the scenario while the file is still writable, so that only the grade call below
    // meets the read-only file.
    items->ValidaEscenario(item.ID, item.Incisos, item.Archivo);
    QFile::setPermissions(real, QFileDevice::ReadOwner);
    // The argument 20 is passed exactly as given. The score of 2 shows that both incisos were
    // counted before the failing deletion.
    EXPECT_EQ(items->grade(item, 20), std::int16_t(2));  // the score reached before the error
    // Gives back write permission before the checks that follow, so the host file is not left
    // read-only.
    QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(hasQuit());
    // The error number 70 shows up in the grader's log, while no result rows are stored.
    EXPECT_TRUE(log().contains(QStringLiteral("; 70; "))) << log().toStdString();
}

// Item 8 through the engine: Next grades it, closes what is left of the
// application and opens the next item in a fresh one.
class Item8NextTest : public engine_test::RealEngineTest {
protected:
    // Builds a catalogue with one category and items 8 and 9. Each item's file name is padded to
    // two digits, so 8 gives EC07Q08. Item 8 has two incisos and item 9 has one, and each inciso
    // gets its own detail row.
    Item8NextTest() {
        shell::catalogue::Catalogue c;
        c.categories.push_back({QStringLiteral("Archivos"), 2, 2, std::nullopt});
        for (int id : {8, 9}) {
            shell::catalogue::Item i;
            i.id = id;
            i.no = id;
            i.archivo = QStringLiteral("EC07Q%1").arg(id, 2, 10, QLatin1Char('0'));
            i.incisos = id == 8 ? 2 : 1;
            i.categoria = QStringLiteral("Archivos");
            i.quest = QStringLiteral("1. …");
            c.items.push_back(i);
            for (int k = 1; k <= i.incisos; ++k) c.details.push_back({id, k, QStringLiteral("Archivos"), QStringLiteral("Tema"), {}});
        }
        startEngine(c, 2, QStringLiteral("A1B2-C3D4-0008-E5F6"));
        // Item 8 is drawn first: the catalogue's rows get increasing keys.
        vb::rt().setRandomSource([n = 0]() mutable { return 0.1 * ++n; });
    }
    // Resets the runtime so the fixed random source does not carry into other tests.
    ~Item8NextTest() override { vb::rt().reset(); }
};

TEST_F(Item8NextTest, TheEngineGoesOnWithTheNextItem) {
    form->Form_Load();
    // The text after << is only evaluated when the assertion fails, that is when boxes() is not
    // empty, so index 0 exists at that point.
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    ASSERT_EQ(form->ReactivoActual().ID, 8);
    const QString folder = state.RutaMisDocumentos + QStringLiteral("\\CONTROL DE EMPLEADOS");
    machine->createFolder(folder);
    state.AppOffice.get(QStringLiteral("ActiveWorkbook"))
        .call(QStringLiteral("SaveAs"), folder + QStringLiteral("\\EMPLEADOS.XLS"), kExcel5);

    // The first Next grades item 8, deletes the saved file, quits that application and opens item
    // 9 in a new one. The checks below confirm each of these steps.
    form->CmdNext_Click();
    ASSERT_TRUE(machine.boxes().empty()) << machine.boxes()[0].prompt.toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Res WHERE IdPregunta=8 ORDER BY Inciso;"), QStringLiteral("Status")),
              (QStringList{QStringLiteral("Correcto"), QStringLiteral("Correcto")}));
    EXPECT_FALSE(machine->fileExists(folder + QStringLiteral("\\EMPLEADOS.XLS")));
    // Item 9 is open in a fresh application.
    EXPECT_FALSE(form->isUnloaded());
    EXPECT_EQ(form->ReactivoActual().ID, 9);
    EXPECT_EQ(runningApplications(), 1);
    EXPECT_EQ(vb::toText(state.AppOffice.get(QStringLiteral("ActiveWorkbook")).get(QStringLiteral("Name"))), QStringLiteral("VERANDEL.XLSX"));
    EXPECT_TRUE(vb::isTrue(state.AppOffice.get(QStringLiteral("Visible"))));

    // Marking item 9's workbook as final solves its single inciso. Since it is the last drawn
    // item, Next unloads the form and leaves no application running.
    state.AppOffice.get(QStringLiteral("ActiveWorkbook")).put(QStringLiteral("Final"), true);
    form->CmdNext_Click();
    EXPECT_TRUE(form->isUnloaded());
    EXPECT_EQ(column(QStringLiteral("SELECT * FROM Res WHERE IdPregunta=9;"), QStringLiteral("Status")), QStringList{QStringLiteral("Correcto")});
    EXPECT_EQ(runningApplications(), 0);
}

// ---- Item 17 ---------------------------------------------------------------

TEST_F(FolderSaveViewItemsTest, Item17FolderAndWebPage) {
    // The accent in the folder name counts. The case with DISTRIBUCION fails both incisos, just as
    // a missing folder does.
    const QString folder = documents(QStringLiteral("DISTRIBUCIÓN"));
    const QString noFolder = QStringLiteral("No creó una carpeta llamada DISTRIBUCIÓN, dentro de la carpeta predeterminada");
    const QString noPage = QStringLiteral("No guardó el archivo como tipo Web.");
    check(17, {
                  {"a page", [&] {
                       createFolder(folder);
                       saveAs(folder + QStringLiteral("\\AGENTES.htm"), kHtml);
                   },
                   {QString(), QString()}},
                  {"a single-file web archive", [&] {
                       createFolder(folder);
                       saveAs(folder + QStringLiteral("\\agentes.mht"), kWebArchive);
                   },
                   {QString(), QString()}},
                  {"the folder only", [&] { createFolder(folder); }, {QString(), noPage}},
                  {"untouched", [] {}, {noFolder, noPage}},
                  {"a page in the documents folder", [&] { saveAs(documents(QStringLiteral("AGENTES.htm")), kHtml); }, {noFolder, noPage}},
                  {"the folder without its accent", [&] {
                       createFolder(documents(QStringLiteral("DISTRIBUCION")));
                       saveAs(documents(QStringLiteral("DISTRIBUCION\\AGENTES.htm")), kHtml);
                   },
                   {noFolder, noPage}},
                  {"a workbook, not a page", [&] {
                       createFolder(folder);
                       saveAs(folder + QStringLiteral("\\AGENTES.xlsx"), kOpenXml);
                   },
                   {QString(), noPage}},
              });
}

// Beyond the score, this checks what the saved page holds: a document starting with the HTML5
// doctype that contains a table.
TEST_F(FolderSaveViewItemsTest, Item17TheSavedPageShowsTheSheetsCells) {
    open(17);
    const QString folder = documents(QStringLiteral("DISTRIBUCIÓN"));
    createFolder(folder);
    saveAs(folder + QStringLiteral("\\AGENTES.htm"), kHtml);
    EXPECT_EQ(grade(), std::int16_t(2));
    // A page a browser shows: an HTML document whose text holds the cells
    // of the sheet AGENTES as the sheet shows them, row by row.
    const QByteArray bytes = machine.readFile(folder + QStringLiteral("\\AGENTES.htm"));
    ASSERT_FALSE(bytes.isEmpty());
    const QString html = QString::fromUtf8(bytes);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<table")));
    // QTextDocument renders the HTML to plain text, which stands in for what a browser shows.
    // Values therefore appear formatted, as in $25,000.
    QTextDocument page;
    page.setHtml(html);
    const QString shown = page.toPlainText();
    for (const char* text : {"AGENTES", "Distribución de agentes por zona", "Agente", "Zona", "Clientes", "Ventas", "Ana Ruiz", "Norte",
                             "$25,000", "Luis Soto", "Sur", "$28,150"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.toStdString();
    // Order matters: the first agent's row comes before the second's, and a row's name comes
    // before its zone.
    EXPECT_LT(shown.indexOf(QStringLiteral("Ana Ruiz")), shown.indexOf(QStringLiteral("Luis Soto")));
    EXPECT_LT(shown.indexOf(QStringLiteral("Ana Ruiz")), shown.indexOf(QStringLiteral("Norte")));
}

// ---- Items 9, 49 and 50 ----------------------------------------------------

TEST_F(FolderSaveViewItemsTest, Item9MarkedAsFinal) {
    // Item 9 has one inciso. The grader reads the Final state as it is at grading time, so marking
    // and then unmarking counts as untouched.
    check(9, {
                 {"marked as final", [this] { book().put(QStringLiteral("Final"), true); }, {QString()}},
                 {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                 {"marked and unmarked again", [this] {
                      book().put(QStringLiteral("Final"), true);
                      book().put(QStringLiteral("Final"), false);
                  },
                  {QStringLiteral("Reactivo NO resuelto")}},
             });
}

TEST_F(FolderSaveViewItemsTest, Item49FormulaBarHidden) {
    // The engine shows the formula bar when it opens the item, so only hiding it passes.
    check(49, {
                  {"hidden", [this] { app().put(QStringLiteral("DisplayFormulaBar"), false); }, {QString()}},
                  {"untouched: the engine shows it", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
              });
}

TEST_F(FolderSaveViewItemsTest, Item50Zoom) {
    // A factory whose returned action captures z by value. Each case therefore applies its own
    // zoom level when check runs it.
    auto zoom = [this](int z) { return [this, z] { window().put(QStringLiteral("Zoom"), z); }; };
    check(50, {
                  {"125 %", zoom(125), {QString()}},
                  {"untouched: the engine sets 100 %", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"150 %", zoom(150), {QStringLiteral("Estableció el nivel de zoom en (150) en lugar de 125%")}},
              });
}

// ---- Item 31 ---------------------------------------------------------------

TEST_F(FolderSaveViewItemsTest, Item31Accents) {
    // The pairs are copied into the returned action, so they outlive this call to write.
    auto write = [this](std::vector<std::pair<const char*, const char*>> cells) {
        return [this, cells] {
            for (const auto& [cell, text] : cells) put(QString::fromLatin1(cell), QStringLiteral("Value"), QString::fromUtf8(text));
        };
    };
    // Cells are checked in the order B10, B14, C18, and only the first wrong one is reported. A
    // case that changes only C17 therefore names B10. Case and blanks around the word are ignored,
    // but the accent must sit on the right letter.
    check(31, {
                  {"all three corrected", write({{"B10", "Táñol"}, {"B14", "Pímo"}, {"C18", "Míndar"}}), {QString()}},
                  {"in lower case with blanks around", write({{"B10", "  táñol "}, {"B14", "Pímo"}, {"C18", "MÍNDAR"}}), {QString()}},
                  {"untouched", [] {}, {QStringLiteral("Reactivo NO resuelto")}},
                  {"B14 left as it was", write({{"B10", "Táñol"}, {"C18", "Míndar"}}),
                   {QStringLiteral("Error en la celda B14. No corrigió la Palabra Pimo (Pímo)")}},
                  {"only C17 changed", write({{"C17", "Tobé"}}), {QStringLiteral("Error en la celda B10. No corrigió la Palabra Tañol (Táñol)")}},
                  {"C18 with another accent", write({{"B10", "Táñol"}, {"B14", "Pímo"}, {"C18", "Mindár"}}),
                   {QStringLiteral("Error en la celda C18. No corrigió la Palabra Mindar (Míndar)")}},
              });
}

// An error value in a checked cell ends grading. It scores 0, stores no rows and logs error number
// 13.
TEST_F(FolderSaveViewItemsTest, Item31AnErrorValueIsNotGraded) {
    open(31);
    put(QStringLiteral("B10"), QStringLiteral("Formula"), QStringLiteral("=1/0"));
    EXPECT_EQ(grade(), std::int16_t(0));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(log().contains(QStringLiteral("; 13; "))) << log().toStdString();
}

}  // namespace
