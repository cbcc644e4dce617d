#pragma once
// What the engine form asks of the program's office application: start it,
// open an item's starting document, make sure the candidate's document is in
// front before grading, close the documents, and grade an item by its id.
// The spreadsheet program and the word-processor program each give one; the
// hooks with a default are where the word processor's engine differs.

#include "core/ProgramState.h"
#include "engine/ItemOpening.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

struct EngineServices;

// The item on screen (ReactivoActual).
struct Item {
    std::int16_t No = 0;
    std::int16_t ID = 0;
    std::int16_t Incisos = 0;
    QString Archivo;
    // The starting document of ids from 100 on (Preg.Recurso; 0 when Null).
    std::int16_t Recurso = 0;
};

class ItemApplication {
public:
    virtual ~ItemApplication();
    // The outgoing-call settings for automation calls.
    virtual void applyCallSettings() = 0;
    // A fresh application into AppOffice (AbreExcel).
    virtual void startApplication() = 0;
    // Writes, opens and prepares the item's starting document (AbreEscenario).
    virtual void openItem(const Item& item) = 0;
    // True when the candidate's document is open and in front (ValidaEscenario).
    virtual bool validateItem(const Item& item) = 0;
    // False when the last openItem left no document of the item on screen
    // (its starting document could not be written or opened, or the
    // application could not be started); the failure has been reported to
    // the candidate (see ItemOpening.h).
    virtual bool itemOpened() const { return opening.opened(); }
    // When the machine stopped the last openItem (a file of the item could
    // not be written): what the candidate was told. Next and Reset then
    // open the item again instead of moving on.
    virtual std::optional<QString> openingInterruption() const { return opening.interruption(); }
    // Closes every document without saving and quits (CierraEscenario).
    virtual void closeItem() = 0;
    // Grades the item through the grader of its id; nothing for ids that no
    // grader takes.
    virtual std::optional<std::int16_t> grade(const Item& item, std::int16_t totalItems) = 0;

    // ---- Where the programs differ ------------------------------------
    // Whether the draw may take the item (already adjusted by adjustItem).
    // Both programs draw only items that can be graded: a grader branch for
    // the id and a starting document among the program's resources (see
    // gradable below); the word processor never takes 67. The default takes
    // every item.
    virtual bool drawable(const Item& item) const;
    // The current item as loaded from its row, adjusted by the program.
    virtual void adjustItem(Item& item);
    // Reset, before the application's process is ended: the spreadsheet
    // closes its documents first, the word processor does not.
    virtual void beforeReset();
    // Cancel, before the application is asked to quit: the word processor
    // closes its documents first.
    virtual void beforeCancelQuit();
    // Whether Next lifts the curtain once the next item is open; the word
    // processor leaves it to the curtain's own timer.
    virtual bool liftsCurtainAfterNext() const;
    // The application's main window: AppOffice.hWnd, or (word processor) the
    // first window of the application's class.
    virtual std::int64_t applicationWindow(const core::ProgramState& s, EngineServices& services);

    // Whether the program's graders have a branch for an id; set when the
    // graders are connected. Until then no id has one.
    std::function<bool(std::int16_t id)> hasBranch;

protected:
    // The state of the last openItem, kept by the program's opening.
    ItemOpening opening;
    // An item that can be graded: the graders have a branch for `id` and the
    // program carries `startingDocument` (a scenario resource number).
    bool gradable(const core::Flavour& flavour, std::int16_t id, int startingDocument) const;
};

// The start of both programs' applications (AbreExcel, AbreWord): the
// call settings, a fresh application of the program's class into AppOffice,
// then a second for it to settle. Errors reach the caller.
void createApplication(core::ProgramState& s, ItemApplication& app);

// CierraEscenario of both programs: while the application has windows, closes
// its active document (`activeDocument` is "ActiveWorkbook" or
// "ActiveDocument") without saving, then quits the application. AppOffice is
// not released. Errors are logged (no box) and end the procedure.
void CierraEscenario(core::ProgramState& s, const QString& activeDocument);

}  // namespace engine
