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

QString workbookName(SheetGrading& g) { return vb::ucase(vb::toText(g.activeWorkbook().get(QStringLiteral("Name")))); }

// The workbook still carries the item's file code as its name.
bool namedAsTheItem(SheetGrading& g) {
    const QString name = workbookName(g), code = vb::ucase(g.call().sNE);
    return name == code + QStringLiteral(".XLSX") || name == code;
}

bool folderExists(SheetGrading& g, const QString& path) {
    return vb::toBool(fileSystem(g).call(QStringLiteral("FolderExists"), path));
}
bool fileExists(SheetGrading& g, const QString& path) {
    return vb::toBool(fileSystem(g).call(QStringLiteral("FileExists"), path));
}

// Item 8: the folder CONTROL DE EMPLEADOS and the workbook saved in it as
// EMPLEADOS.XLS in the Excel 5.0/95 format. Whatever the candidate saved is
// then closed, the application told to quit and the file deleted.
void savedInOlderFormat(SheetGrading& g) {
    const QString folder = g.state().RutaMisDocumentos + QStringLiteral("\\CONTROL DE EMPLEADOS");
    if (folderExists(g, folder)) {
        g.pass(1);
    } else {
        if (namedAsTheItem(g)) {
            g.notSolved(1);
            return g.notSolved(2);
        }
        const QString last = engine::lastFolder(vb::toText(g.activeWorkbook().get(QStringLiteral("Path"))));
        if (last == QStringLiteral("Mis Documentos")) {
            g.fail(1, QStringLiteral("No creó la carpeta CONTROL DE EMPLEADOS"));
            return g.fail(2, QStringLiteral("Al no haber creado la carpeta CONTROL DE EMPLEADOS, este inciso no se evalúa"));
        }
        g.fail(1, QStringLiteral("La carpeta creada (") + last + QStringLiteral(") no es la carpeta CONTROL DE EMPLEADOS"));
    }
    const Variant book = g.activeWorkbook();
    g.pass(2);
    if (!vb::equals(book.get(QStringLiteral("FileFormat")), kExcel5))
        g.fail(2, QStringLiteral("No guardó el archivo con la versión LIBRO DE MICROSOFT EXCEL 5.0/95. "));
    if (workbookName(g) != QStringLiteral("EMPLEADOS.XLS"))
        g.append(2, QStringLiteral(" No guardó el archivo con el nombre EMPLEADOS.XLS "));
    if (vb::ucase(vb::toText(book.get(QStringLiteral("Path")))) != vb::ucase(folder))
        g.append(2, QStringLiteral(" No guardó el archivo EMPLEADOS en la carpeta solicitada"));

    const QString saved = vb::toText(book.get(QStringLiteral("FullName")));
    const Variant application = g.app().get(QStringLiteral("Application"));
    application.get(QStringLiteral("ActiveWorkbook"))
        .call(QStringLiteral("Close"), automation::arg(QStringLiteral("SaveChanges"), false));
    application.call(QStringLiteral("quit"));
    fileSystem(g).call(QStringLiteral("DeleteFile"), saved);
}

// Item 17: the folder DISTRIBUCIÓN and the workbook saved in it as the web
// page AGENTES (a page or a single-file web archive).
void savedAsWebPage(SheetGrading& g) {
    const QString folder = g.state().RutaMisDocumentos + QStringLiteral("\\DISTRIBUCIÓN");
    const bool created = folderExists(g, folder);
    if (created) g.pass(1);
    else g.fail(1, QStringLiteral("No creó una carpeta llamada DISTRIBUCIÓN, dentro de la carpeta predeterminada"));
    if (!created && namedAsTheItem(g)) {
        g.notSolved(1);
        return g.notSolved(2);
    }
    if (fileExists(g, folder + QStringLiteral("\\AGENTES.htm")) || fileExists(g, folder + QStringLiteral("\\AGENTES.mht")))
        return g.pass(2);
    g.fail(2, QStringLiteral("No guardó el archivo como tipo Web. "));
}

// Item 50: the window's zoom at 125 %; the engine opens the item at 100 %.
void zoom(SheetGrading& g) {
    const Variant zoom = g.app().get(QStringLiteral("ActiveWindow")).get(QStringLiteral("Zoom"));
    if (vb::equals(zoom, 125)) return g.pass();
    if (vb::equals(zoom, 100)) return g.notSolved();
    g.fail(1, QStringLiteral("Estableció el nivel de zoom en ('") + vb::toText(zoom) + QStringLiteral("') en lugar de '125%'"));
}

// Item 31: three names of the active sheet written with their accents.
struct Accent {
    const char* cell;
    const char* start;    // the word as the workbook starts
    const char* correct;  // the word with its accent (none: read only by the untouched test)
};
const Accent kAccents[] = {
    {"B10", "Tañol", "Táñol"},
    {"B14", "Pimo", "Pímo"},
    {"C17", "Tobe", nullptr},
    {"C18", "Mindar", "Míndar"},
};

void accents(SheetGrading& g) {
    auto reads = [&](const char* cell, const char* word) {
        // Accents are kept: "TÁÑOL" is not "TAÑOL".
        return comparedText(g.value(QString::fromLatin1(cell))) == vb::ucase(QString::fromUtf8(word));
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
        return g.fail(1, QStringLiteral("Error en la celda ") + QString::fromLatin1(a.cell) + QStringLiteral(". No corrigió la Palabra ") +
                             QString::fromUtf8(a.start) + QStringLiteral(" (") + QString::fromUtf8(a.correct) + QStringLiteral(")"));
    }
    g.pass();
}

}  // namespace

SheetBranches folderSaveViewItems() {
    SheetBranches branches = onePropertyBranches({
        {9, [](SheetGrading& g) { return g.activeWorkbook().get(QStringLiteral("final")); }, true},
        {49, [](SheetGrading& g) { return g.app().get(QStringLiteral("Application")).get(QStringLiteral("DisplayFormulaBar")); }, false},
    });
    branches[8] = savedInOlderFormat;
    branches[17] = savedAsWebPage;
    branches[31] = accents;
    branches[50] = zoom;
    return branches;
}

}  // namespace spreadsheet
