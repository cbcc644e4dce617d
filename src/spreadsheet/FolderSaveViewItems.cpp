// Items 8, 17, 9, 49, 50 and 31. Items 8 and 17 look for the folder the
// candidate created in the documents folder and at the workbook as it was
// saved; their untouched test compares the workbook's name with the item's
// file code, which the engine never uses as a name, so an untouched item is
// told by its folder instead.
#include "spreadsheet/FolderSaveViewItems.h"

#include "spreadsheet/OnePropertyItems.h"
#include "spreadsheet/GradingReads.h"
#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using vb::Variant;

namespace {

constexpr int kExcel5 = 39;  // Excel 5.0/95 workbook

QString workbookName(SheetGrading& g) { return vb::ucase(vb::toText(g.activeWorkbook().get("Name"))); }

// The workbook still carries the item's file code as its name.
bool namedAsTheItem(SheetGrading& g) {
    const QString name = workbookName(g), code = vb::ucase(g.call().sNE);
    return name == code + ".XLSX" || name == code;
}

bool folderExists(SheetGrading& g, const QString& path) { return vb::toBool(fileSystem(g).call("FolderExists", path)); }
bool fileExists(SheetGrading& g, const QString& path) { return vb::toBool(fileSystem(g).call("FileExists", path)); }

// Item 8: the folder CONTROL DE EMPLEADOS and the workbook saved in it as
// EMPLEADOS.XLS in the Excel 5.0/95 format. Whatever the candidate saved is
// then closed, the application told to quit and the file deleted.
void savedInOlderFormat(SheetGrading& g) {
    const QString folder = g.state().RutaMisDocumentos + "\\CONTROL DE EMPLEADOS";
    if (folderExists(g, folder)) {
        g.pass(1);
    } else {
        if (namedAsTheItem(g)) {
            g.notSolved(1);
            return g.notSolved(2);
        }
        const QString last = engine::lastFolder(vb::toText(g.activeWorkbook().get("Path")));
        if (last == "Mis Documentos") {
            g.fail(1, "No creó la carpeta CONTROL DE EMPLEADOS");
            return g.fail(2, "Al no haber creado la carpeta CONTROL DE EMPLEADOS, este inciso no se evalúa");
        }
        g.fail(1, "La carpeta creada (%1) no es la carpeta CONTROL DE EMPLEADOS", last);
    }
    const Variant book = g.activeWorkbook();
    g.pass(2);
    if (!vb::equals(book.get("FileFormat"), kExcel5))
        g.fail(2, "No guardó el archivo con la versión LIBRO DE MICROSOFT EXCEL 5.0/95. ");
    if (workbookName(g) != "EMPLEADOS.XLS") g.append(2, " No guardó el archivo con el nombre EMPLEADOS.XLS ");
    if (vb::ucase(vb::toText(book.get("Path"))) != vb::ucase(folder))
        g.append(2, " No guardó el archivo EMPLEADOS en la carpeta solicitada");

    const QString saved = vb::toText(book.get("FullName"));
    const Variant application = g.app().get("Application");
    application.get("ActiveWorkbook").call("Close", automation::arg("SaveChanges", false));
    application.call("quit");
    fileSystem(g).call("DeleteFile", saved);
}

// Item 17: the folder DISTRIBUCIÓN and the workbook saved in it as the web
// page AGENTES (a page or a single-file web archive).
void savedAsWebPage(SheetGrading& g) {
    const QString folder = g.state().RutaMisDocumentos + "\\DISTRIBUCIÓN";
    const bool created = folderExists(g, folder);
    if (created) g.pass(1);
    else g.fail(1, "No creó una carpeta llamada DISTRIBUCIÓN, dentro de la carpeta predeterminada");
    if (!created && namedAsTheItem(g)) {
        g.notSolved(1);
        return g.notSolved(2);
    }
    if (fileExists(g, folder + "\\AGENTES.htm") || fileExists(g, folder + "\\AGENTES.mht")) return g.pass(2);
    g.fail(2, "No guardó el archivo como tipo Web. ");
}

// Item 50: the window's zoom at 125 %; the engine opens the item at 100 %.
void zoom(SheetGrading& g) {
    const Variant zoom = g.app().get("ActiveWindow").get("Zoom");
    if (vb::equals(zoom, 125)) return g.pass();
    if (vb::equals(zoom, 100)) return g.notSolved();
    g.fail(1, "Estableció el nivel de zoom en ('%1') en lugar de '125%'", zoom);
}

// Item 31: three names of the active sheet written with their accents.
struct Accent {
    const char* cell;
    const char* start;    // the word as the workbook starts
    const char* correct;  // the word with its accent (none: read only by the untouched test)
};
const Accent kAccents[] = {
    {.cell = "B10", .start = "Tañol", .correct = "Táñol"},
    {.cell = "B14", .start = "Pimo", .correct = "Pímo"},
    {.cell = "C17", .start = "Tobe", .correct = nullptr},
    {.cell = "C18", .start = "Mindar", .correct = "Míndar"},
};

void accents(SheetGrading& g) {
    auto reads = [&](const char* cell, const char* word) {
        // Accents are kept: "TÁÑOL" is not "TAÑOL".
        return comparedText(g.value(cell)) == vb::ucase(QString::fromUtf8(word));
    };
    // Every cell is read, as the one condition that joins them reads them all.
    bool untouched = true;
    for (const Accent& a : kAccents) {
        const bool same = reads(a.cell, a.start);
        untouched = untouched && same;
    }
    if (untouched) return g.notSolved();
    for (const Accent& a : kAccents) {
        if (!a.correct || reads(a.cell, a.correct)) continue;
        return g.fail(1, "Error en la celda %1. No corrigió la Palabra %2 (%3)", a.cell, a.start, a.correct);
    }
    g.pass();
}

}  // namespace

SheetBranches folderSaveViewItems() {
    SheetBranches branches = onePropertyBranches({
        {.id = 9, .read = [](SheetGrading& g) { return g.activeWorkbook().get("final"); }, .right = true},
        {.id = 49, .read = [](SheetGrading& g) { return g.app().get("Application").get("DisplayFormulaBar"); }, .right = false},
    });
    branches[8] = savedInOlderFormat;
    branches[17] = savedAsWebPage;
    branches[31] = accents;
    branches[50] = zoom;
    return branches;
}

}  // namespace spreadsheet
