// Items 54, 67, 73, 74, 62, 63, 64, 82 and 84: what the candidate did to the
// files, the workbooks and the application rather than to cells.
#include "spreadsheet/FileOptionItems.h"

#include "spreadsheet/GradingReads.h"
#include "spreadsheet/OnePropertyItems.h"
#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace spreadsheet {

using engine::xl::ConditionTables;
using vb::Variant;

namespace {

// Item 54: the workbook saved as VISITAS.XLSM in a folder HOJALBA.
void savedMacroEnabled(SheetGrading& g) {
    const Variant book = g.activeWorkbook();
    const QString name = vb::ucase(vb::toText(book.get("Name")));
    if (name == "VERANDEL.XLSX") return g.notSolved();
    if (name != "VISITAS.XLSM") return g.fail(1, "Guardó el archivo con el nombre ('%1') en lugar de 'VISITAS.XLSM'", name);
    const QString folder = engine::lastFolder(vb::ucase(vb::toText(book.get("Path"))));
    if (folder != "HOJALBA") return g.fail(1, "Guardó el archivo dentro de la carpeta ('%1 en lugar de la carpeta 'HOJALBA'.", folder);
    g.pass();
}

// Item 67: the sheet Septiembre of VERANDEL.XLSX copied to the end of
// RESPALDO.XLSX; VERANDEL.XLSX keeps its two sheets Baile and Septiembre.
const QString kCopied = "SEPTIEMBRE";
const QStringList kStartingSheets = {"BAILE", "SEPTIEMBRE"};

QStringList sheetNames(const Variant& book) {
    QStringList names;
    for (const Variant& sheet : automation::items(book.get("Sheets"))) names << vb::ucase(vb::toText(sheet.get("Name")));
    return names;
}

void sheetCopied(SheetGrading& g) {
    const QStringList own = sheetNames(g.workbooks("VERANDEL.XLSX"));
    const QStringList backup = sheetNames(g.workbooks("RESPALDO.XLSX"));
    if (own.size() == 2) {
        for (const QString& name : own) {
            if (!kStartingSheets.contains(name))
                return g.fail(1, "Falta la hoja de cálculo (%1) en el libro de trabajo VERANDEL.XLSX", name);
            g.notSolved();
        }
        if (!backup.contains(kCopied)) return;
        if (backup.last() == kCopied) return g.pass();
        return g.fail(1, "No copió la hoja de cálculo (SEPTIEMBRE) al final del libro de trabajo (RESPALDO.XLSX).");
    }
    if (!own.contains(kCopied)) {
        if (backup.contains(kCopied))
            return g.fail(1, "Movió la hoja de cálculo (SEPTIEMBRE) al libro de trabajo (RESPALDO.XLSX) en lugar de copiarla.");
        // Reading: the sheet count changed and the copy is nowhere.
        return g.fail(1, "No se encontró la hoja de cálculo (SEPTIEMBRE) en ninguno de los libros de trabajo.");
    }
    auto& table = g.tables().TablaCeldas;
    for (int i = 0; i < kStartingSheets.size(); ++i) table[i + 1] = kStartingSheets[i];
    for (int i = 0; i < kStartingSheets.size(); ++i)
        if (!own.contains(table[i + 1]))
            return g.fail(1, "Falta la hoja de cálculo (%1) en el libro de trabajo (VERANDEL.XLSX). Se suspendió la revisión.",
                          table[i + 1]);
    // Reading: both sheets are there and more, so the copy stayed in the
    // item's own workbook.
    g.fail(1, "Agregó hojas de cálculo al libro de trabajo (VERANDEL.XLSX) en lugar de copiar la hoja (SEPTIEMBRE) al final del "
              "libro de trabajo (RESPALDO.XLSX).");
}

// Item 73: the compatibility report kept as a sheet of its own.
void compatibilityReport(SheetGrading& g) {
    const int count = vb::toLong(g.app().get("Sheets").get("Count"));
    if (count == 1) {
        const QString name = vb::ucase(vb::toText(g.sheets(1).get("Name")));
        if (name == "EMPLEADOS") return g.notSolved();
        return g.fail(1,
                      "La hoja de cálculo (%1) no corresponde con la esperada denominada EMPLEADOS. Por lo tanto este ejercicio no "
                      "se evalúa.",
                      name);
    }
    for (int i = 1; i <= count; ++i) {
        if (vb::lcase(vb::toText(g.sheets(i).get("Name"))) == "informe de compatibilidad") return g.pass();
        g.fail(1, "No se encontró la hoja de cálculo Informe de compatibilidad en el libro de trabajo actual.");
    }
}

// Item 74: every custom document property removed (the workbook starts with six).
void propertiesRemoved(SheetGrading& g) {
    const Variant n = g.activeWorkbook().get("CustomDocumentProperties").get("Count");
    if (vb::equals(n, 6)) return g.notSolved();
    if (vb::equals(n, 0)) return g.pass();
    g.fail(1, "No eliminó todas las Propiedades del documento e información personal.");
}

// Item 62: the first sheet protected with the password TOLDAR and H4:H5
// unlocked, found out by acting on the sheet: clearing A1:H6 fails on a
// protected sheet, and unprotecting it with the password fails when the
// password is another.
void sheetProtected(SheetGrading& g) {
    engine::IgnoredErrors errors = g.ignoreErrors();  // to the end of the call
    errors.attempt([&] { g.range("A1:H6").call("Select"); });
    errors.attempt([&] { g.range("A1:H6").call("Clear"); });
    if (g.lastError() == 0) return g.notSolved();  // nothing refused the clearing
    g.clearError();
    errors.attempt([&] { g.activeWorkbook().get("WORKSHEETS", 1).call("Unprotect", "TOLDAR"); });
    if (g.lastError() != 0) return g.fail(1, "No estableció la contraseña TOLDAR para proteger la hoja. ");
    if (errors.when([&] { return vb::equals(g.range("H4:H5").get("Locked"), Variant(false)); })) return g.pass();
    g.fail(1, "La hoja está protegida pero el rango de celdas H4:H5 no fué desbloqueado para permitir su edición. ");
}

// Item 64: shared, with changes updated every 10 minutes.
void sharedWithUpdates(SheetGrading& g) {
    const Variant book = g.activeWorkbook();
    const bool shared = vb::isTrue(book.get("MultiUserEditing"));
    const Variant frequency = book.get("AutoUpdateFrequency");
    if (!shared && vb::equals(frequency, 0)) return g.notSolved();
    if (!shared) return g.fail(1, "No activó la opción para compartir libros. ");
    if (vb::equals(frequency, 10)) return g.pass();
    g.fail(1, "El tiempo establecido para actualizar cambios automáticamente (%1) no es el solicitado. ", frequency);
}

// Item 82: the user name "Dirección General" and one sheet in a new
// workbook; both options are put back as they were when the item opened.
void generalOptions(SheetGrading& g) {
    const auto& kept = g.tables().OriginalesExcel;
    const QString& keptName = kept[ConditionTables::kUserName];
    const QString& keptSheets = kept[ConditionTables::kSheetsInNewWorkbook];
    const Variant& app = g.app();
    const Variant userName = app.get("UserName");
    const Variant sheets = app.get("SheetsInNewWorkbook");
    // Reading: the kept values are texts; the kept number of sheets compares
    // with the option as a number.
    if (vb::ucase(vb::toText(userName)) == vb::ucase(keptName) && vb::equals(Variant(keptSheets), vb::toDouble(sheets)))
        return g.notSolved();
    const bool nameRight = vb::ucase(vb::toText(userName)) == "DIRECCIÓN GENERAL";
    if (nameRight && vb::equals(sheets, 1)) {
        g.pass();
    } else {
        if (!nameRight) g.fail(1, "El nombre de usuario (%1) no corresponde al solicitado. ", userName);
        if (!vb::equals(sheets, 1))
            g.append(1, "El número predeterminado de hojas (%1) no corresponde al número solicitado. ", sheets);
    }
    app.put("UserName", keptName);
    app.put("SheetsInNewWorkbook", keptSheets);
}

// Item 84: AutoRecover on, every 8 minutes, into C:\RespaldosVRN; the
// options are put back and the folder that the item's preparation created
// is removed.
const QString kAutoRecoverFolder = "C:\\RespaldosVRN";

void autoRecover(SheetGrading& g) {
    const auto& kept = g.tables().OriginalesExcel;
    const QString& keptPath = kept[ConditionTables::kAutoRecoverPath];
    const QString& keptMinutes = kept[ConditionTables::kAutoRecoverMinutes];
    const Variant ar = g.app().get("Application").get("AutoRecover");
    const bool enabled = vb::isTrue(ar.get("Enabled"));
    const Variant time = ar.get("Time");
    const QString path = vb::toText(ar.get("Path"));
    // Reading: the kept minutes are a text, compared with the option as a number.
    if (!enabled && vb::equals(Variant(keptMinutes), vb::toDouble(time)) && path == keptPath) {
        g.notSolved();
    } else {
        if (!enabled) {
            g.fail(1, "No activó la Autorrecuperación. ");
        } else if (vb::equals(time, 8) && vb::ucase(path) == "C:\\RESPALDOSVRN") {
            g.pass();
        } else {
            if (!vb::equals(time, 8)) g.fail(1, "El tiempo de autoguardado establecido (%1) no es 8 minutos. ", time);
            if (path != kAutoRecoverFolder) {
                if (path == keptPath) g.append(1, "No modificó la ubicación de guardado. (%1)", path);
                else
                    g.append(1, "Estableció (%1) como la ruta para los archivos de autorrecuperación en lugar de C:\\RespaldosVRN ",
                             path);
            }
            // Reading: whatever the candidate's AutoRecover folder holds is
            // left alone; only the item's own folder is removed below.
        }
        ar.put("Time", keptMinutes);
        ar.put("Path", keptPath);
        ar.put("Enabled", false);
    }
    const Variant fso = fileSystem(g);
    if (vb::toBool(fso.call("FolderExists", kAutoRecoverFolder))) {
        // Reading: an empty folder has no file to delete, which the
        // file-system object reports as error 53; the folder is simply
        // removed. Any other error goes to the handler.
        const int deleted = g.errorOf([&] { fso.call("DeleteFile", kAutoRecoverFolder + "\\*.*", true); });
        if (deleted != 0 && deleted != vb::kFileNotFound) vb::raise(deleted, g.lastErrorDescription());
        fso.call("DeleteFolder", kAutoRecoverFolder, true);
    }
}

}  // namespace

SheetBranches fileOptionItems() {
    SheetBranches branches = onePropertyBranches({
        {.id = 63, .read = [](SheetGrading& g) { return g.activeWorkbook().get("MultiUserEditing"); }, .right = true},
    });
    branches[54] = savedMacroEnabled;
    branches[62] = sheetProtected;
    branches[64] = sharedWithUpdates;
    branches[67] = sheetCopied;
    branches[73] = compatibilityReport;
    branches[74] = propertiesRemoved;
    branches[82] = generalOptions;
    branches[84] = autoRecover;
    return branches;
}

}  // namespace spreadsheet
