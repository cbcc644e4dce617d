#pragma once
// The word processor of the item engine: a fresh "Word.Application" for every
// item (AbreWord), the item's starting document written from the resources,
// opened, stamped with the built-in properties (PreparaEntorno), prepared for
// the item, opened again and converted (AbreEscenario), Word's settings
// (RestWord), its window locked (BloqueaVentana) and docked above the panel.
// What differs from the spreadsheet's engine is given to the shared engine
// form through the ItemApplication hooks.
//
// The running application is always the process-wide AppOffice: nothing here
// keeps a reference of its own, since item 71's preparation and the graders'
// restart path put a new instance there.

#include "engine/EngineServices.h"
#include "engine/ItemApplication.h"
#include "engine/ItemEngine.h"
#include "core/ProgramState.h"
#include "wordprocessor/engine/WordState.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace wordprocessor {

// The module name the engine's procedures report under.
inline const QString kEngineModule = QStringLiteral("FrmMotordeReactivos");

// Values of the eight built-in properties that PreparaEntorno stamps on every
// item document (besides the item's category and topic).
inline const QString kAuthor = QStringLiteral("Verandel Doverazor");
inline const QString kKeywords = QStringLiteral("Certificación, Competencias, Office, Word, Verandel, Duzedeze");
inline const QString kTitle =
    QStringLiteral("Reduvuriv Verandel Duzedeze - Microsoft Word 2010 Última Compilación 25-08-2014 Versión Español");
QString legalComments();  // the maker's legal notice, CR LF, its web address
inline const QString kSupportAddress = QStringLiteral("soporte@verandel-doverazor.example");

// The document-recovery key of Word 2010, deleted with everything below it.
inline const QString kRecoveryKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\14.0\\Word\\Resiliency\\DocumentRecovery");

// Item 107 always opens starting document 3 under this name.
inline constexpr std::int16_t kItem107Recurso = 3;
inline const QString kItem107Name = QStringLiteral("Napoleón Pradera");

// The scenario resource of an item's starting document: 1000 + id up to 99,
// 1100 + its Recurso from 100 on (item 107 always 1100 + 3).
int startingDocumentResource(int id, int recurso);

// Item 115: the person whose user name and initials the candidate sets. The
// catalogue's instruction writes the first name with a final "z", which the
// opening corrects on the panel.
inline const QString kMisspeltFirstName = QStringLiteral("Andréz");
inline const QString kFirstName115 = QStringLiteral("Andrés");
inline const QString kUserName115 = QStringLiteral("Andrés Velarde");
inline const QString kUserInitials115 = QStringLiteral("AV");

// Item 129: the person whose name the AutoCorrect entry "NP" writes, with
// and without its accent.
inline const QString kPersonName129 = QStringLiteral("Napoleón Pradera");
inline const QString kPersonNameUnaccented129 = QStringLiteral("Napoleon Pradera");

// Items whose document is neither opened again nor converted, keeps its zoom
// and is not activated by RestWord (6 and 44 leave the new template's
// document in front; 67 leaves no document open).
bool keepsFirstOpening(int id);
// Items opened again but not converted.
bool reopenedWithoutConverting(int id);

class WordItems : public engine::ItemApplication {
public:
    WordItems(core::ProgramState& s, engine::EngineServices& services);

    core::ProgramState& state() { return s_; }
    engine::EngineServices& services() { return *services_; }
    WordState& word() { return word_; }

    // The instruction text box of the engine (items 115 and 144 correct it).
    std::function<QString()> instructionText;
    std::function<void(const QString&)> setInstructionText;

    // The three graders: ids 1 to 50, 51 to 100 and 101 to 150.
    using Grader = std::function<std::int16_t(WordItems&, std::int16_t id, std::int16_t incisos, std::int16_t total,
                                              const QString& archivo)>;
    Grader CalificaReactivo;
    Grader CalificaReactivo2;
    Grader CalificaReactivo3;

    // ---- ItemApplication -------------------------------------------------
    void applyCallSettings() override;
    void startApplication() override { AbreWord(); }
    void openItem(const engine::Item& item) override { AbreEscenario(item.ID, item.Recurso, item.Archivo); }
    // Nothing is checked or saved before grading.
    bool validateItem(const engine::Item&) override { return true; }
    void closeItem() override { CierraEscenario(); }
    std::optional<std::int16_t> grade(const engine::Item& item, std::int16_t totalItems) override;
    // Items with a grader branch and their starting document; never 67.
    bool drawable(const engine::Item& item) const override;
    void adjustItem(engine::Item& item) override;
    void beforeReset() override {}
    void beforeCancelQuit() override { CierraEscenario(); }
    bool liftsCurtainAfterNext() const override { return false; }
    std::int64_t applicationWindow(const core::ProgramState& s, engine::EngineServices& services) override;

    // ---- The procedures --------------------------------------------------
    void AbreWord();
    void NoRecovery();
    void PreparaEntorno(const QString& sCat, const QString& sTem);
    // Writes, opens and prepares item `id`'s document (`recurso` chooses it
    // from id 100 on).
    void AbreEscenario(std::int16_t id, std::int16_t recurso, const QString& archivo);
    void RestWord(std::int16_t id);
    void BloqueaVentana();
    void CierraEscenario();
    // The item's preparation on the document just opened and stamped.
    void prepare(std::int16_t id);

    // The candidate's documents folder as the opening spells it: the program
    // folder followed by "\Personales\Mis Documentos".
    QString documentsFolder() const;

private:
    void report(const vb::Error& e, const QString& procedure, bool box);
    void deleteAutoCorrectEntry(const QString& name);
    void templateFromAuxiliary(const QString& name, int resource);
    void ensureFolder(const QString& folder);
    void prepareBuildingBlocks();

    core::ProgramState& s_;
    engine::EngineServices* services_;
    WordState word_;
};

// The word-processor program's engine form, held by `screens`: the shared form
// over the word processor, with the instruction box reachable by the
// preparations (the graders are connected by grading/WordGrading.h).
engine::FrmMotordeReactivos* makeWordEngine(shell::Screens& screens, engine::EngineServices services);

}  // namespace wordprocessor
