/*
 * Runs the spreadsheet items of the engine. It opens the application and builds each item's
 * workbook from a resource, then applies the per-item preparation in prepare. Except for item 73,
 * the workbook is saved again in the 2007-2010 format and reopened. The application settings are
 * recorded in the condition tables before they are changed. Before grading, ValidaEscenario saves
 * the candidate's workbook and closes every other workbook until the item's own is in front. grade
 * passes items 1 to 50 and 51 to 100 to one of two grader callbacks. makeSpreadsheetEngine
 * attaches the instruction-text callbacks that item 33's preparation uses.
 */
#include "spreadsheet/engine/ExcelItems.h"

#include "engine/CallSettings.h"
#include "engine/ItemOpening.h"
#include "platform/machine/Disk.h"
#include "engine/PanelLayout.h"
#include "engine/ResultRows.h"
#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"

namespace engine::xl {

using automation::arg;
using vb::Variant;

namespace {
// The item's workbook as generated; the converted copy is the same name with an X appended.
const QString kWorkbook = QStringLiteral("VERANDEL.XLS");
constexpr int kOpenXmlWorkbook = 51;
constexpr int kMaximized = -4137;
constexpr int kPasteAll = -4104;
constexpr int kOperationNone = -4142;
constexpr int kDoNotSaveChanges = 2;

// Copies the selection and pastes it transposed into `target` of the active sheet.
void pasteTransposed(const Variant& app, const QString& target) {
    // Selecting the target makes it the Selection that receives the paste, so the caller must have
    // copied the source first. Transpose swaps rows and columns of the copied block.
    app.get(QStringLiteral("Range"), target).call(QStringLiteral("Select"));
    app.get(QStringLiteral("Selection"))
        .call(QStringLiteral("PasteSpecial"), arg(QStringLiteral("Paste"), kPasteAll),
              arg(QStringLiteral("Operation"), kOperationNone), arg(QStringLiteral("SkipBlanks"), false),
              arg(QStringLiteral("Transpose"), true));
}

// Saves the active workbook as `target` in the 2007-2010 format, closes it
// and opens the converted file `reopen`.
void convert(const Variant& app, const QString& target, const QString& reopen) {
    // SaveAs leaves the new file as the active workbook, so the Close that follows closes the
    // converted copy before it is opened again by the name in reopen.
    app.get(QStringLiteral("ActiveWorkbook"))
        .call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), target),
              arg(QStringLiteral("FileFormat"), kOpenXmlWorkbook), arg(QStringLiteral("CreateBackup"), false));
    app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
    app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), reopen);
}
}  // namespace

// Items whose preparation also runs in AbreOriginal, on the original copy opened by name.
bool preparedOnPristineCopy(int id) {
    switch (id) {
    case 7: case 41: case 67: case 71: case 72: case 73: case 76: case 84:
        return true;
    default:
        return false;
    }
}

// Items that ValidaEscenario grades without saving the active workbook first.
bool takenWithoutSaving(int id) { return id == 9 || id == 73 || id == 85; }

ExcelItems::ExcelItems(core::ProgramState& s, EngineServices& services) : s_(s), services_(&services) {}

void ExcelItems::report(const vb::Error& e, bool box) {
    // The error goes to the shared handler under the current procedure name; box decides whether
    // it is also shown to the candidate.
    core::ManejaError(s_, e.number(), e.description(), kEngineModule, s_.ProcedimientoActual, 64, 0, box);
}

void ExcelItems::applyCallSettings() {
    engine::applyCallSettings(s_, *services_);
}

// Example: item 58 goes to CalificaReactivo2. A grader callback that was never set scores 0, and
// an id outside 1 to 100 gives no result.
std::optional<std::int16_t> ExcelItems::grade(const Item& item, std::int16_t totalItems) {
    if (item.ID >= 1 && item.ID <= 50) {
        if (!CalificaReactivo) return std::int16_t(0);
        return CalificaReactivo(*this, item.ID, item.Incisos, totalItems, item.Archivo);
    }
    if (item.ID >= 51 && item.ID <= 100) {
        if (!CalificaReactivo2) return std::int16_t(0);
        return CalificaReactivo2(*this, item.ID, item.Incisos, totalItems, item.Archivo);
    }
    return std::nullopt;
}

void ExcelItems::AbreExcel() {
    s_.ProcedimientoActual = QStringLiteral("AbreExcel");
    try {
        // A failure to start the application is shown in a box and not rethrown.
        engine::createApplication(s_, *this);
    } catch (const vb::Error& e) {
        report(e, true);
    }
}

void ExcelItems::AbreEscenario(std::int16_t id, std::int16_t, const QString&) {
    s_.ProcedimientoActual = QStringLiteral("AbreEscenario");
    // begin comes before the try so that failed in the catch always has an opening to close.
    opening.begin(s_);
    try {
        s_.machine.doEvents();
        services_->MSOPolicies();
        services_->LimpiaSubcarpetas();
        const QString path = s_.RutaMisDocumentos + QStringLiteral("\\") + kWorkbook;
        services_->GeneraRecursos(id, path);
        const Variant& app = s_.AppOffice;
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
        // Preparation runs on the .xls before conversion, so what it changes is carried into the
        // .xlsx copy. Item 73 is never converted and is graded as .xls.
        prepare(id, false);
        if (id != 73) {
            convert(app, vb::ucase(path + QStringLiteral("X")), path + QStringLiteral("X"));
            // The converted workbook is activated by its name rather than relying on which
            // workbook the reopen left in front.
            app.get(QStringLiteral("Workbooks"), QStringLiteral("VERANDEL.XLSX")).call(QStringLiteral("Activate"));
        }
        // The settings are read before AutoRecover is disabled below, so the recorded values are
        // the ones the candidate's machine had.
        const Variant autoRecover = app.get(QStringLiteral("AutoRecover"));
        auto& kept = tables_.OriginalesExcel;
        kept[ConditionTables::kAutoRecoverPath] = vb::toText(autoRecover.get("Path"));
        kept[ConditionTables::kAutoRecoverMinutes] = vb::toText(autoRecover.get("Time"));
        kept[ConditionTables::kUserName] = vb::toText(app.get("UserName"));
        kept[ConditionTables::kSheetsInNewWorkbook] = vb::toText(app.get("SheetsInNewWorkbook"));
        app.put(QStringLiteral("WindowState"), kMaximized);
        autoRecover.put(QStringLiteral("Enabled"), false);
        app.get(QStringLiteral("ActiveWindow")).put(QStringLiteral("Zoom"), 100);
        app.put(QStringLiteral("DisplayFormulaBar"), true);
        app.put(QStringLiteral("ShowDevTools"), false);
        app.put(QStringLiteral("DisplayRecentFiles"), false);
        app.put(QStringLiteral("Visible"), true);
        // Fills the tops and cells of item 85's circles on every opening; the values written are
        // always the same.
        tables_.CondIni();
        app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Activate"));
        BloqueaVentana();
        // The window is docked at a rectangle computed from the screen size and placed through its
        // window handle.
        const QRect dock = dockedApplication(s_.AnchoPantalla, s_.AltoPantalla);
        services_->SetWindowPos(vb::toLong(app.get(QStringLiteral("hWnd"))), kHwndTop, dock.x(), dock.y(), dock.width(),
                               dock.height(), 0);
        opening.shown();
    } catch (const vb::Error& e) {
        // A failure after the application showed the workbook leaves it to
        // work on; a workbook opened but never shown is not the candidate's.
        opening.failed(s_, e, documentOnScreen(s_, QStringLiteral("Workbooks")));
    }
}

// Unlike AbreEscenario, this opens the workbook given by name, records no settings and changes no
// window. It prepares only the items listed in preparedOnPristineCopy.
void ExcelItems::AbreOriginal(std::int16_t id, std::int16_t, const QString& nombre) {
    s_.ProcedimientoActual = QStringLiteral("AbreOriginal");
    try {
        s_.machine.doEvents();
        const QString path = s_.RutaMisDocumentos + QStringLiteral("\\") + nombre + QStringLiteral(".xls");
        services_->GeneraRecursos(id, path);
        const Variant& app = s_.AppOffice;
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), path);
        if (preparedOnPristineCopy(id)) prepare(id, true);
        if (id != 73) convert(app, path + QStringLiteral("X"), path + QStringLiteral("X"));
    } catch (const vb::Error& e) {
        report(e, true);
    }
}

void ExcelItems::prepare(std::int16_t id, bool pristine) {
    // Guards callers other than AbreOriginal, so items outside the list are never prepared twice.
    if (pristine && !preparedOnPristineCopy(id)) return;
    const Variant& app = s_.AppOffice;
    auto range = [&](const QString& a) { return app.get(QStringLiteral("Range"), a); };
    auto sheets = [&](const Variant& key) { return app.get(QStringLiteral("Sheets"), key); };
    auto tableOfActiveSheet = [&](const QString& name) {
        return app.get(QStringLiteral("ActiveSheet")).get(QStringLiteral("ListObjects"), name);
    };
    switch (id) {
    case 4:
        // The starting value moves from K5 to K6; K5 is left for the formula.
        sheets(1).call(QStringLiteral("Select"));
        range(QStringLiteral("K5")).call(QStringLiteral("Select"));
        app.get(QStringLiteral("Selection")).call(QStringLiteral("Copy"));
        pasteTransposed(app, QStringLiteral("K6"));
        range(QStringLiteral("K5")).put(QStringLiteral("Value"), QString());
        break;
    case 7: {
        // The expected result, transposed into a hidden sheet.
        const Variant all = app.get(QStringLiteral("Sheets"));
        // A new sheet is added after the last one, counted at the time of the call.
        all.call(QStringLiteral("Add"),
                 arg(QStringLiteral("After"), sheets(vb::toLong(all.get(QStringLiteral("Count"))))));
        sheets(QStringLiteral("Estadisticas de vehículos")).call(QStringLiteral("Select"));
        range(QStringLiteral("B5:F14")).call(QStringLiteral("Select"));
        app.get(QStringLiteral("Selection")).call(QStringLiteral("Copy"));
        sheets(QStringLiteral("Hoja1")).call(QStringLiteral("Select"));
        pasteTransposed(app, QStringLiteral("B9"));
        // Only Hoja1 is selected at this point, so only that sheet is hidden. The original sheet
        // is then selected again and the copy mode is cancelled.
        app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("SelectedSheets")).put(QStringLiteral("Visible"), false);
        sheets(QStringLiteral("Estadisticas de vehículos")).call(QStringLiteral("Select"));
        range(QStringLiteral("A1")).call(QStringLiteral("Select"));
        app.put(QStringLiteral("CutCopyMode"), false);
        break;
    }
    case 18:
        sheets(QStringLiteral("Nomina")).call(QStringLiteral("Select"));
        // The sheet is selected first and then given its accented name.
        sheets(QStringLiteral("Nomina")).put(QStringLiteral("Name"), QStringLiteral("Nómina"));
        break;
    case 19:
        // The picture to insert, where the instruction names it (never
        // overwritten once there).
        if (!s_.machine.folderExists(kPictureFolderOfItem19)) s_.machine.createFolder(kPictureFolderOfItem19);
        services_->GeneraRecursos(kPictureResourceOfItem19, kPictureOfItem19);
        break;
    case 33:
        // A word of the instruction text is corrected; the workbook stays.
        if (instructionText && setInstructionText)
            setInstructionText(vb::replace(instructionText(), QStringLiteral("ALCANZADOS"), QStringLiteral("ALCANZADO")));
        break;
    case 41: {
        const Variant book = app.get(QStringLiteral("ActiveWorkbook"));
        // Variant::integer passes the colour indices 51 and 35 as integers to the tab colours of
        // the first two sheets.
        book.get(QStringLiteral("Sheets"), 1).get(QStringLiteral("Tab")).put(QStringLiteral("ColorIndex"), Variant::integer(51));
        book.get(QStringLiteral("Sheets"), 2).get(QStringLiteral("Tab")).put(QStringLiteral("ColorIndex"), Variant::integer(35));
        break;
    }
    case 67: {
        // A second workbook beside the item's own.
        const QString backup = s_.RutaMisDocumentos + QStringLiteral("\\RESPALDO.XLS");
        // The second workbook comes from resource 302 and goes through the same save-as, close and
        // reopen as the item's own.
        services_->GeneraRecursos(302, backup);
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), backup);
        app.get(QStringLiteral("ActiveWorkbook"))
            .call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), s_.RutaMisDocumentos + QStringLiteral("\\RESPALDO.XLSX")),
                  arg(QStringLiteral("FileFormat"), kOpenXmlWorkbook), arg(QStringLiteral("CreateBackup"), false));
        app.get(QStringLiteral("ActiveWorkbook")).call(QStringLiteral("Close"));
        app.get(QStringLiteral("Workbooks")).call(QStringLiteral("Open"), s_.RutaMisDocumentos + QStringLiteral("\\RESPALDO.XLSX"));
        // The item's workbook is activated again, so that the conversion in AbreEscenario works on
        // it and not on the backup.
        app.get(QStringLiteral("Workbooks"), kWorkbook).call(QStringLiteral("Activate"));
        break;
    }
    case 71:
        tableOfActiveSheet(QStringLiteral("Tabla1")).put(QStringLiteral("TableStyle"), QStringLiteral("TableStyleMedium2"));
        break;
    case 72:
        tableOfActiveSheet(QStringLiteral("Tabla1")).put(QStringLiteral("TableStyle"), QStringLiteral("TableStyleMedium2"));
        // Item 72 takes the same style as item 71, with its row stripes turned off.
        tableOfActiveSheet(QStringLiteral("Tabla1")).put(QStringLiteral("ShowTableStyleRowStripes"), false);
        break;
    case 73:
        tableOfActiveSheet(QStringLiteral("EMPLEADOS")).put(QStringLiteral("TableStyle"), QStringLiteral("TableStyleMedium2"));
        break;
    case 76:
        tableOfActiveSheet(QStringLiteral("ALUMNOS")).put(QStringLiteral("TableStyle"), QStringLiteral("TableStyleMedium2"));
        break;
    case 82:
        // The user-name policy is lifted so the candidate can change the name.
        services_->deleteRegistryValue(QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\Common\\UserInfo"),
                                      QStringLiteral("UserName"));
        break;
    case 84:
        // The folder is created only when missing; an existing folder and its contents are left as
        // they are.
        if (!s_.machine.folderExists(QStringLiteral("C:\\RespaldosVRN")))
            s_.machine.createFolder(QStringLiteral("C:\\RespaldosVRN"));
        break;
    default:
        break;
    }
}

// Returns true only when the item's workbook was found and made active. With no workbook open, the
// scenario is opened again and the item is not graded this time. Example: with VERANDEL.XLSX and
// RESPALDO.XLSX open, n is 2, RESPALDO.XLSX is closed, n becomes 1, VERANDEL.XLSX matches and is
// activated.
bool ExcelItems::ValidaEscenario(std::int16_t id, std::int16_t incisos, const QString& archivo) {
    s_.ProcedimientoActual = QStringLiteral("ValidaEscenario");
    bool answer = false;
    // The candidate's workbook is saved before it is graded. A first save
    // that fails (a full disk) leaves the item ungraded: that is told in a
    // box, not only logged, so the candidate does not press Next for ever.
    bool saving = false;
    // The workbook the first save wrote, while nothing has happened to it
    // since.
    QString justSaved;
    // A write of the disk that fails while the workbook is saved is why the
    // save failed: the application's own error names only the file.
    const machine::Disk& disk = s_.machine.service<machine::Disk>();
    // Counted before any save, so that the catch can tell whether a write failed during this call.
    const quint64 failedWritesBefore = disk.failedWrites();
    auto save = [&] {
        // saving stays true when Save throws, which is how the catch knows that the save failed.
        saving = true;
        const Variant book = s_.AppOffice.get(QStringLiteral("ActiveWorkbook"));
        book.call(QStringLiteral("Save"));
        justSaved = vb::toText(book.get(QStringLiteral("FullName")));
        saving = false;
    };
    try {
        const Variant& app = s_.AppOffice;
        const Variant books = app.get(QStringLiteral("Workbooks"));
        if (vb::toLong(books.get(QStringLiteral("Count"))) == 0) {
            AbreEscenario(id, incisos, archivo);
            return false;
        }
        // The first save writes whatever workbook is active, before any other workbook is closed.
        if (!takenWithoutSaving(id)) save();
        const QString code = vb::ucase(archivo);
        // For these three codes, the last open workbook is taken whatever its name.
        const bool savesUnderAnotherName =
            code == QStringLiteral("EC07Q08") || code == QStringLiteral("EC07Q17") || code == QStringLiteral("EC07Q54");
        while (vb::toLong(books.get(QStringLiteral("Count"))) > 0) {
            const int n = vb::toLong(books.get(QStringLiteral("Count")));
            const Variant last = app.get(QStringLiteral("Workbooks"), n);
            const QString name = vb::ucase(vb::toText(last.get(QStringLiteral("Name"))));
            // Workbooks are examined from the last one back, and the first one that matches is
            // kept.
            if (name == QStringLiteral("VERANDEL.XLSX") || name == kWorkbook || savesUnderAnotherName) {
                answer = true;
                // The workbook the first save has just written, with nothing
                // closed since: making it active changes nothing of its
                // document, so a second save would write the same bytes over
                // the same file. It is written once.
                const bool written = !justSaved.isEmpty() && vb::toText(last.get(QStringLiteral("FullName"))) == justSaved;
                last.call(QStringLiteral("Activate"));
                if (!takenWithoutSaving(id) && !written) save();
                return true;
            }
            // Any other workbook is closed without saving. After a close, the earlier save no
            // longer describes the state, so justSaved is cleared.
            last.call(QStringLiteral("Close"), arg(QStringLiteral("SaveChanges"), Variant::lng(kDoNotSaveChanges)));
            justSaved.clear();
            answer = false;
            // A workbook that does not close would be looked at for ever.
            if (vb::toLong(books.get(QStringLiteral("Count"))) >= n) return false;
        }
        return false;
    } catch (const vb::Error& e) {
        // A failure outside a save, or in the second save after the workbook was found, is only
        // logged. In the second case the item is still graded because answer is true.
        if (!saving || answer) {
            // Found and in front, the workbook is graded as it stands.
            report(e, false);
        } else {
            const QString folder = s_.machine.realPath(s_.RutaMisDocumentos);
            int number = e.number();
            QString cause;
            // A full disk is checked first, then a write that failed since the call began, and
            // otherwise the application's own description is used.
            if (disk.isFull(folder)) {
                cause = machine::writeErrorText(machine::diskFullError());
            } else if (disk.failedWrites() != failedWritesBefore) {
                const machine::WriteFailure& failure = disk.lastFailedWrite();
                number = machine::writeErrorNumber(failure.error);
                cause = failedWriteText(s_, failure.realPath, failure.error);
            } else {
                cause = e.description();
            }
            while (cause.endsWith(QLatin1Char('.'))) cause.chop(1);
            report(vb::Error(number, QStringLiteral("No se guardó el libro del reactivo y no se pudo calificar: ") +
                                         cause +
                                         QStringLiteral(". Avise al Administrador del Centro de Certificación.")),
                   true);
        }
    }
    return answer;
}

void ExcelItems::CierraEscenario() { engine::CierraEscenario(s_, QStringLiteral("ActiveWorkbook")); }

void ExcelItems::BloqueaVentana() {
    const std::int64_t hwnd = vb::toLong(s_.AppOffice.get(QStringLiteral("hWnd")));
    // The style bits of this mask are cleared from the application window.
    services_->SetWindowStyleBits(hwnd, 0x30000, false);
    const std::int64_t menu = services_->GetSystemMenu(hwnd, false);
    // System-menu entries are deleted from position 6 down to 1, so each deletion leaves the
    // positions still to be deleted where they were.
    for (int position = 6; position >= 1; --position) services_->DeleteMenu(menu, position, kMfByPosition);
}

engine::FrmMotordeReactivos* makeSpreadsheetEngine(shell::Screens& screens, EngineServices services) {
    ExcelItems* x = nullptr;
    // The factory must have set x by the time the form's constructor returns, because x is used
    // right after.
    auto* f = new engine::FrmMotordeReactivos(screens, std::move(services), [&](EngineServices& own) {
        auto items = std::make_unique<ExcelItems>(screens.state, own);
        x = items.get();
        return items;
    });
    // The callbacks capture the form, so they can only be attached once it exists. prepare checks
    // that both are set before item 33 uses them.
    x->instructionText = [f] { return f->instructionText(); };
    x->setInstructionText = [f](const QString& text) { f->setInstructionText(text); };
    return f;
}

}  // namespace engine::xl
