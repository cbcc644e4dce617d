/*
 * Runs the word processor's part of the item engine: starting the application, opening, stamping
 * and preparing each item's starting document, docking and locking its window, and routing grading
 * to one of three graders by id. AbreEscenario fixes the order: subfolders emptied, document
 * written from the resources and opened, details fetched, properties stamped and saved,
 * preparation run, then the file reopened and converted unless the id keeps its first opening.
 * Progress and failure are reported through `opening`, and errors are logged by report.
 */
#include "wordprocessor/engine/WordItems.h"
#include "wordprocessor/inspection/RevisionInspection.h"

#include "engine/PanelLayout.h"
#include "engine/ResultRows.h"
#include "engine/CallSettings.h"
#include "platform/automation/Automation.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"
#include "core/ErrorReporting.h"
#include "wordprocessor/inspection/Helpers.h"

namespace wordprocessor {

using automation::arg;
using vb::Variant;

namespace {
constexpr int kMainWindowStyleBoxes = 0x30000;  // minimise and maximise boxes
}  // namespace

// Two lines joined by CR LF, stamped by PreparaEntorno as one document property.
QString legalComments() {
    return QStringLiteral("Verandel Doverazor. Todos los derechos reservados.") + QStringLiteral("\r\n") +
           QStringLiteral("http://www.verandel-doverazor.example/");
}

// Ids up to 99 map to 1000 + id, for example 42 to 1042. Later ids use 1100 + the item's resource,
// for example id 120 with resource 5 to 1105. Id 107 always uses kItem107Recurso, whatever it was
// given.
int startingDocumentResource(int id, int recurso) {
    if (id <= 99) return 1000 + id;
    return 1100 + (id == 107 ? kItem107Recurso : recurso);
}

// Items 6, 44 and 67 are not reopened or converted. RestWord skips their zoom and activation, and
// AbreEscenario leaves RutaDocumentosOriginal as item 67's preparation set it.
bool keepsFirstOpening(int id) { return id == 6 || id == 44 || id == 67; }
// These are reopened after the preparation but not converted.
bool reopenedWithoutConverting(int id) { return id == 15 || id == 71; }

WordItems::WordItems(core::ProgramState& s, engine::EngineServices& services) : s_(s), services_(&services) {}

QString WordItems::documentsFolder() const {
    return s_.machine.programFolder() + QStringLiteral("\\Personales\\Mis Documentos");
}

void WordItems::report(const vb::Error& e, const QString& procedure, bool box) {
    core::ManejaError(s_, e.number(), e.description(), kEngineModule, procedure, 64, 0, box);
}

void WordItems::applyCallSettings() {
    engine::applyCallSettings(s_, *services_);
}

std::optional<std::int16_t> WordItems::grade(const engine::Item& item, std::int16_t totalItems) {
    const Grader* grader = nullptr;
    // Ids 1 to 50, 51 to 100 and 101 to 150 go to the three graders. Other ids give no result,
    // while an id in range whose grader was never set scores 0.
    if (item.ID >= 1 && item.ID <= 50) grader = &CalificaReactivo;
    else if (item.ID >= 51 && item.ID <= 100) grader = &CalificaReactivo2;
    else if (item.ID >= 101 && item.ID <= 150) grader = &CalificaReactivo3;
    if (!grader) return std::nullopt;
    if (!*grader) return std::int16_t(0);
    return (*grader)(*this, item.ID, item.Incisos, totalItems, item.Archivo);
}

bool WordItems::drawable(const engine::Item& item) const {
    // Item 67 is never drawn. The others need a grader branch and their starting document
    // resource.
    return item.ID != 67 && gradable(s_.flavour, item.ID, startingDocumentResource(item.ID, item.Recurso));
}

void WordItems::adjustItem(engine::Item& item) {
    // Keeps the item's resource in line with the one startingDocumentResource uses for 107.
    if (item.ID == 107) item.Recurso = kItem107Recurso;
}

std::int64_t WordItems::applicationWindow(const core::ProgramState&, engine::EngineServices& services) {
    return services.IsAppLoad();
}

// ---- Start and settings ------------------------------------------------------

void WordItems::AbreWord() {
    // Recorded so that NoRecovery, which reports under the current procedure, names this one.
    s_.ProcedimientoActual = QStringLiteral("AbreWord");
    try {
        engine::createApplication(s_, *this);
    } catch (const vb::Error& e) {
        // Logged only: AppOffice keeps what it held, so the opening that
        // follows fails and reports in its turn.
        report(e, QStringLiteral("AbreWord"), false);
    }
}

void WordItems::NoRecovery() {
    try {
        services_->deleteRegistryValue(kRecoveryKey, QString());
    } catch (const vb::Error& e) {
        report(e, s_.ProcedimientoActual, false);
    }
}

void WordItems::PreparaEntorno(const QString& sCat, const QString& sTem) {
    // Every error ends the stamping; what was assigned stays.
    try {
        // Each stamp writes one built-in property by number. An error stops the stamps that
        // follow, and the catch below drops it silently.
        const Variant doc = s_.AppOffice.get(QStringLiteral("ActiveDocument"));
        auto stamp = [&](int number, const QString& value) {
            doc.get(QStringLiteral("BuiltInDocumentProperties"), number).put(QStringLiteral("Value"), value);
        };
        stamp(3, kAuthor);
        stamp(18, sCat);
        stamp(5, legalComments());
        stamp(21, kAuthor);
        stamp(4, kKeywords);
        stamp(20, kSupportAddress);
        stamp(2, sTem);
        stamp(1, kTitle);
    } catch (const vb::Error&) {
    }
}

void WordItems::RestWord(std::int16_t id) {
    try {
        const Variant& app = s_.AppOffice;
        app.put(QStringLiteral("Visible"), true);
        // Items that keep their first opening are skipped here, because their active document is
        // not the item's.
        if (!keepsFirstOpening(id))
            app.get(QStringLiteral("ActiveWindow"))
                .get(QStringLiteral("ActivePane"))
                .get(QStringLiteral("View"))
                .get(QStringLiteral("Zoom"))
                .put(QStringLiteral("Percentage"), 100);
        app.get(QStringLiteral("CommandBars"), QStringLiteral("Task Pane")).put(QStringLiteral("Visible"), false);
        app.get(QStringLiteral("Application")).put(QStringLiteral("DefaultSaveFormat"), QString());
        app.call(QStringLiteral("ChangeFileOpenDirectory"), documentsFolder() + QStringLiteral("\\"));
        app.get(QStringLiteral("Application")).put(QStringLiteral("DisplayRecentFiles"), false);
        app.put(QStringLiteral("WindowState"), 0);
        app.put(QStringLiteral("Top"), -3);
        app.put(QStringLiteral("Left"), -3);
        // Two pixels wider than the screen and a fixed share of its height, starting at -3,-3. For
        // example, on a 1024 by 768 screen the window is 1026 wide and 768 * 0.608 = 466.944 high.
        app.put(QStringLiteral("Width"), s_.AnchoPantalla + 2);
        app.put(QStringLiteral("Height"), s_.AltoPantalla * 0.608);
        if (!keepsFirstOpening(id)) app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Activate"));
    } catch (const vb::Error& e) {
        report(e, QStringLiteral("RestWord"), false);
    }
}

void WordItems::BloqueaVentana() {
    const std::int64_t hwnd = services_->IsAppLoad();
    if (hwnd == 0) return;
    services_->SetWindowStyleBits(hwnd, kMainWindowStyleBoxes, false);
    const std::int64_t menu = services_->GetSystemMenu(hwnd, false);
    // Deleted by position from 6 down to 1, so each deletion leaves the positions still to delete
    // unchanged. Counting upward would shift the later entries and skip some.
    for (int position = 6; position >= 1; --position) services_->DeleteMenu(menu, position, engine::kMfByPosition);
}

void WordItems::CierraEscenario() { engine::CierraEscenario(s_, QStringLiteral("ActiveDocument")); }

// ---- The item's document ------------------------------------------------------

void WordItems::AbreEscenario(std::int16_t id, std::int16_t recurso, const QString& archivo) {
    s_.ProcedimientoActual = QStringLiteral("AbreEscenario");
    opening.begin(s_);
    try {
        s_.machine.doEvents();
        // The subfolders are emptied before the starting document is written, so earlier tests
        // leave no files behind.
        services_->LimpiaSubcarpetas();
        NoRecovery();

        const QString name = id == 107 ? kItem107Name : archivo;
        word_.RutaDocumento = s_.RutaMisDocumentos + QStringLiteral("\\") + name + QStringLiteral(".doc");
        // Ids up to 99 are given as they are: GeneraRecursos adds the 1000.
        services_->GeneraRecursos(id <= 99 ? id : startingDocumentResource(id, recurso), word_.RutaDocumento);

        const Variant& app = s_.AppOffice;
        app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), word_.RutaDocumento);
        // Must come before PreparaEntorno: it supplies the category and subject stamped there.
        engine::ObtenerDetalles(s_, id, 1);
        PreparaEntorno(s_.CategoriaDetalle, s_.TemaDetalle);
        // The properties as stamped, for EsElDocumentoOriginal.
        GuardaPropiedadesOriginales(*this);
        // The preparation runs on the stamped document, after its properties were saved and before
        // the reopening, so what it records reflects the starting state.
        prepare(id);

        if (!keepsFirstOpening(id)) {
            // The same file: an open document comes back with its changes.
            s_.AppOffice.get(QStringLiteral("Documents"))
                .call(QStringLiteral("Open"), documentsFolder() + QStringLiteral("\\") + name + QStringLiteral(".doc"));
            if (!reopenedWithoutConverting(id)) s_.AppOffice.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Convert"));
        }
        // Removed again because it is the last registry change of the opening, after the
        // preparation and conversion.
        services_->deleteRegistryValue(kRecoveryKey, QString());
        if (!keepsFirstOpening(id))
            word_.RutaDocumentosOriginal = vb::toText(s_.AppOffice.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Path")));
        RestWord(id);
        CargaListasZonasMeses(word_);
        BloqueaVentana();
        const QRect dock = engine::dockedApplication(s_.AnchoPantalla, s_.AltoPantalla);
        services_->SetWindowPos(services_->IsAppLoad(), engine::kHwndTop, dock.x(), dock.y(), dock.width(), dock.height(), 0);

        const Variant& word = s_.AppOffice;
        word.put(QStringLiteral("Visible"), true);
        // Counted before the view settings below, which need an active window.
        const bool anyDocument = vb::toLong(word.get(QStringLiteral("Documents")).get(QStringLiteral("Count"))) > 0;
        if (!keepsFirstOpening(id)) {
            const Variant view = word.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("View"));
            view.get(QStringLiteral("Zoom")).put(QStringLiteral("Percentage"), 100);
            view.put(QStringLiteral("ShowAll"), false);
        }
        word.get(QStringLiteral("CommandBars"), QStringLiteral("Task Pane")).put(QStringLiteral("Visible"), false);
        word.get(QStringLiteral("Application")).put(QStringLiteral("DefaultSaveFormat"), QString());
        word.call(QStringLiteral("ChangeFileOpenDirectory"), documentsFolder() + QStringLiteral("\\"));
        word.get(QStringLiteral("Application")).put(QStringLiteral("DisplayRecentFiles"), false);
        // Item 67 leaves no document open: there is no window to hide the
        // document map of.
        if (anyDocument) word.get(QStringLiteral("ActiveWindow")).put(QStringLiteral("DocumentMap"), false);
        opening.shown();
    } catch (const vb::Error& e) {
        // A failure after the word processor showed the document leaves it
        // to work on; a document opened but never shown is not the
        // candidate's.
        opening.failed(s_, e, engine::documentOnScreen(s_, QStringLiteral("Documents")));
    }
}

// ---- The engine form -------------------------------------------------------------

engine::FrmMotordeReactivos* makeWordEngine(shell::Screens& screens, engine::EngineServices services) {
    WordItems* w = nullptr;
    // The factory stores its WordItems in w. The hooks below dereference w, so the form must have
    // invoked the factory by the time its constructor returns.
    auto* f = new engine::FrmMotordeReactivos(screens, std::move(services), [&](engine::EngineServices& own) {
        auto items = std::make_unique<WordItems>(screens.state, own);
        w = items.get();
        return items;
    });
    // These hooks let preparations such as items 115 and 144 rewrite the instruction text shown by
    // the form.
    w->instructionText = [f] { return f->instructionText(); };
    w->setInstructionText = [f](const QString& text) { f->setInstructionText(text); };
    return f;
}

}  // namespace wordprocessor
