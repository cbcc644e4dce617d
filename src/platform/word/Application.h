#pragma once
// The emulated word processor ("Word.Application"): its documents (newest
// first, as Word lists them) and the active one that its shortcuts resolve
// against, its window settings, command bars and task panes, the templates
// it has loaded, and its life (created invisible, ended by Quit or by ending
// its process). What outlasts an instance is in Settings.h.

#include "platform/word/Document.h"
#include "platform/word/Settings.h"
#include "platform/word/WordObject.h"
#include "platform/office/Instance.h"

#include <QRect>
#include <array>
#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace word {

struct ListGalleriesData;
struct FindSettings;

class Application : public WordObject<Application>, public office::Instance {
public:
    explicit Application(SessionPtr s);
    ~Application() override;
    static const automation::MemberTable<Application>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
    std::shared_ptr<Application> shared() { return std::static_pointer_cast<Application>(shared_from_this()); }
    static std::shared_ptr<Application> create(machine::Machine& m);

    Settings settings() const { return Settings(*session_->machine); }

    // ---- state of this instance ---------------------------------------------------
    int windowState = 0;  // WdWindowState
    QString currentFolder;           // ChangeFileOpenDirectory ("" = the documents folder)
    QString defaultSaveFormat;       // "" = Word's own format
    bool displayRecentFiles = true;
    bool screenUpdating = true;
    bool visualBasicEditorShown = false;  // the macro editor's window (Macros.h)
    int displayAlerts = -1;
    std::map<QString, bool> commandBars;  // visible command bars, by lower-cased name
    std::array<bool, 22> taskPanes{};     // by WdTaskPanes
    QString installPath = QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14");
    std::shared_ptr<ListGalleriesData> listGalleries;  // the list galleries, made on first use (Lists.h)
    std::shared_ptr<FindSettings> findSettings;  // the last search's settings, made on first use (Find.h)

    // ---- documents -------------------------------------------------------------------
    std::vector<DocumentPtr> documents;  // newest first
    Document* activeDocument() const { return active_; }
    // The active document; raises 4248 when none is open.
    Document& requireActive() const;
    void activate(Document* d);
    void forget(Document* d);  // a document closed
    // Documents.Open: an open document of that path comes back active, with
    // its changes.
    DocumentPtr open(const QString& windowsPath, const QString& password, const QString& writePassword, bool readOnly);
    // Documents.Add: a new document (or template), from a template file when
    // one is given.
    DocumentPtr add(const QString& templatePath, bool asTemplate);
    // The folder a bare file name is saved to and opened from.
    QString currentDirectory() const;

    // ---- templates --------------------------------------------------------------------
    // Normal.dotm, read from the user's templates folder (a fresh one when
    // missing); saved only by its Save or by Quit with SaveChanges.
    DocumentPtr normalTemplate();
    // A template file that documents are attached to, read on first use.
    DocumentPtr loadedTemplate(const QString& windowsPath);
    // The user's Building Blocks.dotx, read at start.
    DocumentPtr buildingBlocksTemplate();

    // ---- life -----------------------------------------------------------------------
    bool alive() const override { return session_->alive; }
    // Quit: with `save` every changed document and template is saved first.
    void quit(bool save);
    // Ends the instance; `killed` when its process was ended from outside
    // (nothing is saved and the document-recovery key stays).
    void end(bool killed);
    std::function<void(Application&, bool killed)> onEnd;
    std::function<void(Application&)> onChange;
    void changed() override {
        if (onChange) onChange(*this);
    }
    // The desktop's side: "<document> - Microsoft Word"; ending the process
    // ends the instance without saving, closing the window quits without saving.
    QString caption() const override;
    void killed() override { end(true); }
    void windowClosed() override { quit(false); }
    std::shared_ptr<office::Instance> sharedInstance() override { return shared(); }
    // Told when a document is opened or made, for the recovery key.
    std::function<void(Application&)> onDocumentsChanged;

    int nextUntitled() { return ++untitled_; }
    int nextUntitledTemplate() { return ++untitledTemplates_; }
    int nextComparison() { return ++comparisons_; }  // "Comparar resultado n", "Combinar resultado n"

private:
    Document* active_ = nullptr;
    int untitled_ = 0;
    int untitledTemplates_ = 0;
    int comparisons_ = 0;
    DocumentPtr normal_;
    std::map<QString, DocumentPtr> templates_;  // by real path
};

// Creates the session-less parts of a new document in an application: its
// window and selection. Used by Open, Add and the template loader.
DocumentPtr newDocument(Application& app);

}  // namespace word
