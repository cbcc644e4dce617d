#pragma once
// Documents: an open document's content, its file (name, folder, save
// format), its passwords and protection, its properties, its template and
// its window; and the Documents collection.

#include "platform/word/DocumentProperties.h"
#include "platform/word/TextDocument.h"
#include "platform/word/WordObject.h"

#include <QJsonObject>
#include <vector>

namespace word {

class Window;

// A password kept only as a salted digest.
struct Secret {
    QString salt;
    QString digest;
    bool isSet() const { return !digest.isEmpty(); }
    void set(const QString& password);  // "" clears it
    bool matches(const QString& password) const;
};

// A building block of a template (BuildingBlockEntries).
struct BuildingBlockData {
    QString name;
    QString category;
    QString description;
    int type = 9;  // WdBuildingBlockTypes: 9 AutoText, 2 cover pages ...
    QString value;  // its text
    // A gallery entry's content in the document text form (paragraphs,
    // tables, shapes), inserted with its formatting; "" for an entry of text.
    QString content;
};

class Document : public WordObject<Document> {
public:
    explicit Document(SessionPtr s);
    // A window object a caller still holds no longer reaches the document.
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    // How many documents exist in the process, so that a check can see that
    // none is left behind (a document refused on opening, or never closed).
    static int instances();
    static const automation::MemberTable<Document>& members();
    std::shared_ptr<Document> shared() { return std::static_pointer_cast<Document>(shared_from_this()); }
    Document* owningDocument() { return this; }

    TextDocument content;

    // ---- file ---------------------------------------------------------------------
    QString name;              // file name as on disk, or "Documento1"
    QString path;              // Windows folder without the final "\" ("" before the first save)
    int fileFormat = 12;       // WdSaveFormat of the file it was read from or saved as
    int compatibilityMode = 14;
    int type = 0;              // WdDocumentType: 1 for a template
    bool readOnly = false;
    bool readOnlyRecommended = false;
    bool closed = false;
    QString fullName() const;

    // Saved: nothing changed since the file was read or written.
    bool saved() const;
    void setSaved(bool s);
    void markChanged() { dirty_ = true; }

    // ---- passwords and protection -------------------------------------------------
    Secret openPassword;
    Secret writePassword;
    int protectionType = -1;  // WdProtectionType
    Secret protectionPassword;
    bool final = false;

    // ---- properties, template, data of other families ---------------------------
    DocumentPropertiesData properties;
    QString attachedTemplate;  // full Windows path of its template ("" = Normal.dotm)
    std::vector<BuildingBlockData> buildingBlocks;  // a template's own entries
    QJsonObject extensions;    // data of object families kept outside the text model

    // ---- window -------------------------------------------------------------------
    // The document owns its window, and the window its selection; they reach
    // the document back without owning it (a raw pointer the document
    // clears when it closes or goes, a weak hold), so a document nobody
    // holds is freed with them.
    std::shared_ptr<Window> window;

    // Writes the document to a Windows path in a save format (the
    // emulation's own format whatever the extension; web formats as an HTML
    // page that holds it). A bare name goes to the application's current
    // folder. Raises Word's errors for a missing folder or an unwritable file.
    void saveTo(const QString& windowsPath, int format);
    // Takes the document out of the application (no saving).
    void close();
    // Raises 5825 when the document was closed.
    void checkOpen() const;
    // Raises 4605 while a protection allows no editing (comments, forms, reading).
    void checkEditable() const;

private:
    std::uint64_t savedRevision_ = 0;
    bool dirty_ = false;
};
using DocumentPtr = std::shared_ptr<Document>;

class Documents : public WordObject<Documents> {
public:
    explicit Documents(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<Documents>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

// The save format a file name's extension implies (".doc" 0, ".dot" 1,
// ".docx" 12, ".dotx" 14, ".htm" 8, ".mht" 9, ".rtf" 6 ...).
int formatForExtension(const QString& fileName);
// The extension Word gives a bare name in a save format.
QString extensionForFormat(int format);
// Whether a save format writes a web page, or a template.
bool isWebFormat(int format);
bool isTemplateFormat(int format);
// The compatibility mode a save format implies (Word 97-2003 formats 11).
int compatibilityForFormat(int format);

}  // namespace word
