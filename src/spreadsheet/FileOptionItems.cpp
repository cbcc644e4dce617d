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

using vb::Variant;

namespace {

// Item 54: the workbook saved as VISITAS.XLSM in a folder HOJALBA.
void savedMacroEnabled(SheetGrading& g) {
    const Variant book = g.activeWorkbook();
    const QString name = vb::ucase(vb::toText(book.get(QStringLiteral("Name"))));
    if (name == QStringLiteral("VERANDEL.XLSX")) return g.notSolved();
    if (name != QStringLiteral("VISITAS.XLSM"))
        return g.fail(1, QStringLiteral("Guardó el archivo con el nombre ('") + name + QStringLiteral("') en lugar de 'VISITAS.XLSM'"));
    const QString folder = lastFolder(vb::ucase(vb::toText(book.get(QStringLiteral("Path")))));
    if (folder != QStringLiteral("HOJALBA"))
        return g.fail(1, QStringLiteral("Guardó el archivo dentro de la carpeta ('") + folder +
                             QStringLiteral(" en lugar de la carpeta 'HOJALBA'."));
    g.pass();
}

// Item 67: the sheet Septiembre of VERANDEL.XLSX copied to the end of
// RESPALDO.XLSX; VERANDEL.XLSX keeps its two sheets Baile and Septiembre.
const QString kCopied = QStringLiteral("SEPTIEMBRE");
const QStringList kStartingSheets = {QStringLiteral("BAILE"), QStringLiteral("SEPTIEMBRE")};

QStringList sheetNames(const Variant& book) {
    QStringList names;
    for (const Variant& sheet : automation::items(book.get(QStringLiteral("Sheets"))))
        names << vb::ucase(vb::toText(sheet.get(QStringLiteral("Name"))));
    return names;
}

void sheetCopied(SheetGrading& g) {
    const QStringList own = sheetNames(g.workbooks(QStringLiteral("VERANDEL.XLSX")));
    const QStringList backup = sheetNames(g.workbooks(QStringLiteral("RESPALDO.XLSX")));
    if (own.size() == 2) {
        for (const QString& name : own) {
            if (!kStartingSheets.contains(name))
                return g.fail(1, QStringLiteral("Falta la hoja de cálculo (") + name + QStringLiteral(") en el libro de trabajo VERANDEL.XLSX"));
            g.notSolved();
        }
        if (!backup.contains(kCopied)) return;
        if (backup.last() == kCopied) return g.pass();
        return g.fail(1, QStringLiteral("No copió la hoja de cálculo (") + kCopied +
                             QStringLiteral(") al final del libro de trabajo (RESPALDO.XLSX)."));
    }
    if (!own.contains(kCopied)) {
        if (backup.contains(kCopied))
            return g.fail(1, QStringLiteral("Movió la hoja de cálculo (") + kCopied +
                                 QStringLiteral(") al libro de trabajo (RESPALDO.XLSX) en lugar de copiarla."));
        return g.fail(1, QStringLiteral("No se encontró la hoja de cálculo (") + kCopied + QStringLiteral(") en ninguno de los libros de trabajo."));
    }
    auto& table = g.tables().TablaCeldas;
    for (int i = 0; i < kStartingSheets.size(); ++i) table[i + 1] = kStartingSheets[i];
    for (int i = 0; i < kStartingSheets.size(); ++i)
        if (!own.contains(table[i + 1]))
            return g.fail(1, QStringLiteral("Falta la hoja de cálculo (") + table[i + 1] +
                                 QStringLiteral(") en el libro de trabajo (VERANDEL.XLSX). Se suspendió la revisión."));
    // Both sheets are there and more: the copy stayed in the item's own workbook.
    g.fail(1, QStringLiteral("Agregó hojas de cálculo al libro de trabajo (VERANDEL.XLSX) en lugar de copiar la hoja (") + kCopied +
                  QStringLiteral(") al final del libro de trabajo (RESPALDO.XLSX)."));
}

// Item 73: the compatibility report kept as a sheet of its own.
void compatibilityReport(SheetGrading& g) {
    const int count = vb::toLong(g.app().get(QStringLiteral("Sheets")).get(QStringLiteral("Count")));
    if (count == 1) {
        const QString name = vb::ucase(vb::toText(g.sheets(1).get(QStringLiteral("Name"))));
        if (name == QStringLiteral("EMPLEADOS")) return g.notSolved();
        return g.fail(1, QStringLiteral("La hoja de cálculo (") + name +
                             QStringLiteral(") no corresponde con la esperada denominada EMPLEADOS. Por lo tanto este ejercicio no se evalúa."));
    }
    for (int i = 1; i <= count; ++i) {
        if (vb::lcase(vb::toText(g.sheets(i).get(QStringLiteral("Name")))) == QStringLiteral("informe de compatibilidad")) return g.pass();
        g.fail(1, QStringLiteral("No se encontró la hoja de cálculo Informe de compatibilidad en el libro de trabajo actual."));
    }
}

// Item 74: every custom document property removed (the workbook starts with six).
void propertiesRemoved(SheetGrading& g) {
    const Variant n = g.activeWorkbook().get(QStringLiteral("CustomDocumentProperties")).get(QStringLiteral("Count"));
    if (vb::equals(n, 6)) return g.notSolved();
    if (vb::equals(n, 0)) return g.pass();
    g.fail(1, QStringLiteral("No eliminó todas las Propiedades del documento e información personal."));
}

// Item 62: the first sheet protected with the password TOLDAR and H4:H5
// unlocked, found out by acting on the sheet: clearing A1:H6 fails on a
// protected sheet, and unprotecting it with the password fails when the
// password is another. Errors stay ignored to the end of the call.
void sheetProtected(SheetGrading& g) {
    g.ignoreErrors();
    g.attempt([&] { g.range(QStringLiteral("A1:H6")).call(QStringLiteral("Select")); });
    g.attempt([&] { g.range(QStringLiteral("A1:H6")).call(QStringLiteral("Clear")); });
    if (g.lastError() == 0) {
        g.notSolved();
    } else {
        g.clearError();
        g.attempt([&] {
            g.activeWorkbook().get(QStringLiteral("WORKSHEETS"), 1).call(QStringLiteral("Unprotect"), QStringLiteral("TOLDAR"));
        });
        if (g.lastError() != 0) {
            g.fail(1, QStringLiteral("No estableció la contraseña TOLDAR para proteger la hoja. "));
        } else if (g.when([&] { return vb::equals(g.range(QStringLiteral("H4:H5")).get(QStringLiteral("Locked")), Variant(false)); })) {
            g.pass();
        } else {
            g.fail(1, QStringLiteral("La hoja está protegida pero el rango de celdas H4:H5 no fué desbloqueado para permitir su edición. "));
        }
    }
    g.clearError();
}

// Item 64: shared, with changes updated every 10 minutes.
void sharedWithUpdates(SheetGrading& g) {
    const Variant book = g.activeWorkbook();
    const bool shared = vb::isTrue(book.get(QStringLiteral("MultiUserEditing")));
    const Variant frequency = book.get(QStringLiteral("AutoUpdateFrequency"));
    if (!shared && vb::equals(frequency, 0)) return g.notSolved();
    if (!shared) return g.fail(1, QStringLiteral("No activó la opción para compartir libros. "));
    if (vb::equals(frequency, 10)) return g.pass();
    g.append(1, QStringLiteral("El tiempo establecido para actualizar cambios automáticamente (") + vb::toText(frequency) +
                    QStringLiteral(") no es el solicitado. "));
}

// Item 82: the user name "Dirección General" and one sheet in a new
// workbook; both options are put back as they were when the item opened.
void generalOptions(SheetGrading& g) {
    const auto& kept = g.tables().OriginalesExcel;
    const Variant& app = g.app();
    const Variant userName = app.get(QStringLiteral("UserName"));
    const Variant sheets = app.get(QStringLiteral("SheetsInNewWorkbook"));
    // The kept values are texts; a kept number compares with the option as a number.
    if (vb::ucase(vb::toText(userName)) == vb::ucase(kept[2]) && vb::equals(Variant(kept[3]), vb::toDouble(sheets)))
        return g.notSolved();
    const bool nameRight = vb::ucase(vb::toText(userName)) == QStringLiteral("DIRECCIÓN GENERAL");
    if (nameRight && vb::equals(sheets, 1)) {
        g.pass();
    } else {
        if (!nameRight)
            g.fail(1, QStringLiteral("El nombre de usuario (") + vb::toText(userName) + QStringLiteral(") no corresponde al solicitado. "));
        if (!vb::equals(sheets, 1))
            g.append(1, QStringLiteral("El número predeterminado de hojas (") + vb::toText(sheets) +
                            QStringLiteral(") no corresponde al número solicitado. "));
    }
    app.put(QStringLiteral("UserName"), kept[2]);
    app.put(QStringLiteral("SheetsInNewWorkbook"), kept[3]);
}

// Item 84: AutoRecover on, every 8 minutes, into C:\RespaldosVRN; the
// options are put back and the folder that the item's preparation created
// is removed.
void autoRecover(SheetGrading& g) {
    const auto& kept = g.tables().OriginalesExcel;
    const Variant ar = g.app().get(QStringLiteral("Application")).get(QStringLiteral("AutoRecover"));
    const bool enabled = vb::isTrue(ar.get(QStringLiteral("Enabled")));
    const Variant time = ar.get(QStringLiteral("Time"));
    const QString path = vb::toText(ar.get(QStringLiteral("Path")));
    if (!enabled && vb::equals(Variant(kept[1]), vb::toDouble(time)) && path == kept[0]) {
        g.notSolved();
    } else {
        if (!enabled) {
            g.fail(1, QStringLiteral("No activó la Autorrecuperación. "));
        } else if (vb::equals(time, 8) && vb::ucase(path) == QStringLiteral("C:\\RESPALDOSVRN")) {
            g.pass();
        } else {
            if (!vb::equals(time, 8))
                g.fail(1, QStringLiteral("El tiempo de autoguardado establecido (") + vb::toText(time) + QStringLiteral(") no es 8 minutos. "));
            if (path != QStringLiteral("C:\\RespaldosVRN")) {
                if (path == kept[0]) g.append(1, QStringLiteral("No modificó la ubicación de guardado. (") + path + QStringLiteral(")"));
                else
                    g.append(1, QStringLiteral("Estableció (") + path +
                                    QStringLiteral(") como la ruta para los archivos de autorrecuperación en lugar de C:\\RespaldosVRN "));
            }
            // Whatever the candidate's AutoRecover folder holds is left
            // alone: only the item's own folder is removed below.
        }
        ar.put(QStringLiteral("Time"), kept[1]);
        ar.put(QStringLiteral("Path"), kept[0]);
        ar.put(QStringLiteral("Enabled"), false);
    }
    const QString folder = QStringLiteral("C:\\RespaldosVRN");
    const Variant fso = fileSystem(g);
    if (vb::toBool(fso.call(QStringLiteral("FolderExists"), folder))) {
        // An empty folder has no file to delete, which the file-system
        // object reports as an error (53): the folder is simply removed.
        try {
            fso.call(QStringLiteral("DeleteFile"), folder + QStringLiteral("\\*.*"), true);
        } catch (const vb::Error& e) {
            if (e.number() != vb::kFileNotFound) throw;
        }
        fso.call(QStringLiteral("DeleteFolder"), folder, true);
    }
}

}  // namespace

SheetBranches fileOptionItems() {
    SheetBranches branches = onePropertyBranches({
        {63, [](SheetGrading& g) { return g.activeWorkbook().get(QStringLiteral("MultiUserEditing")); }, true},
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
