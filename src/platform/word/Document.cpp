/*
 * Implements the emulated word processor's Document and Documents automation objects, and the
 * helpers that map file extensions to save formats and back. A Document keeps its file identity
 * (name, folder, format, type), salted password digests and protection state, and scripts reach
 * these through a member table that is built once. Most of that table's getters and methods call
 * checkOpen first, so a closed document raises instead of answering. Every path that writes a file
 * (Save, SaveAs, Close with saving, and the collection's Close and Save) goes through saveTo.
 * saveTo resolves the Windows path, refuses a name that clashes with another open document, writes
 * the bytes to the emulated disk and only then marks the document saved. Closing takes the
 * document out of the application and detaches its window.
 */
#include "platform/word/Document.h"

#include "platform/word/Application.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"
#include "platform/word/MailMerge.h"
#include "platform/word/XmlNodes.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/Notes.h"
#include "platform/word/TablesOfContents.h"
#include "platform/word/MasterDocuments.h"
#include "platform/word/Constants.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/Lists.h"
#include "platform/word/Preview.h"
#include "platform/word/Review.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/Shapes.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"
#include "platform/word/Templates.h"
#include "platform/word/Windows.h"
#include "platform/machine/Disk.h"
#include "platform/machine/Machine.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>

namespace word {

using automation::MemberTable;

// ---- passwords ---------------------------------------------------------------------------

void Secret::set(const QString& password) {
    // An empty password clears both fields rather than hashing "", so isSet() becomes false and
    // matches() accepts anything afterwards.
    if (password.isEmpty()) {
        salt.clear();
        digest.clear();
        return;
    }
    // A fresh random 64-bit salt, written in hex, is drawn on each set, so setting the same
    // password twice yields different digests; matches() must reuse the stored salt to compare.
    salt = QString::number(QRandomGenerator::global()->generate64(), 16);
    // The digest is the hex SHA-256 of salt followed by password, UTF-8 encoded; the plain
    // password is never stored.
    digest = QString::fromLatin1(QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Recomputes the digest with the stored salt and compares hex strings, so the comparison depends
// on set() and matches() using the same concatenation order and encoding.
bool Secret::matches(const QString& password) const {
    // With no password set, every candidate matches. This is why Unprotect succeeds with any
    // password, or none, when Protect was given no password.
    if (!isSet()) return true;
    return QString::fromLatin1(QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex()) == digest;
}

// ---- save formats ------------------------------------------------------------------------------

int formatForExtension(const QString& fileName) {
    // QFileInfo::suffix takes the part after the last dot, so "a.tar.DOC" yields "doc". Lowering
    // it makes the lookup case-insensitive.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    // Both "htm" and "html" map to the HTML format, and both "mht" and "mhtml" to the web archive.
    // No extension maps to filtered HTML, so that format is never inferred from a name.
    static const std::pair<const char*, int> table[] = {
        {"doc", wd::FormatDocument},   {"dot", wd::FormatTemplate},   {"txt", wd::FormatText},
        {"rtf", wd::FormatRTF},        {"htm", wd::FormatHTML},       {"html", wd::FormatHTML},
        {"mht", wd::FormatWebArchive}, {"mhtml", wd::FormatWebArchive}, {"xml", wd::FormatXML},
        {"docx", wd::FormatXMLDocument}, {"docm", wd::FormatXMLDocumentMacroEnabled}, {"dotx", wd::FormatXMLTemplate},
        {"dotm", wd::FormatXMLTemplateMacroEnabled}, {"pdf", wd::FormatPDF}, {"xps", wd::FormatXPS},
    };
    // This is a linear scan over a small fixed table, and the first exact match wins.
    for (const auto& [e, f] : table)
        if (ext == QLatin1String(e)) return f;
    // An unknown extension, or none at all, falls back to the .docx format. For example
    // "notes.abc" saves as .docx content under that name.
    return wd::FormatXMLDocument;
}

// Supplies the extension that saveTo appends when the target name has none. For example a bare
// "informe" saved in the .docx format becomes "informe.docx".
QString extensionForFormat(int format) {
    switch (format) {
    case wd::FormatDocument: return QStringLiteral(".doc");
    case wd::FormatTemplate: return QStringLiteral(".dot");
    case wd::FormatText: return QStringLiteral(".txt");
    case wd::FormatRTF: return QStringLiteral(".rtf");
    // Plain and filtered HTML share ".htm", so mapping back through formatForExtension gives plain
    // HTML for both.
    case wd::FormatHTML:
    case wd::FormatFilteredHTML: return QStringLiteral(".htm");
    case wd::FormatWebArchive: return QStringLiteral(".mht");
    case wd::FormatXML: return QStringLiteral(".xml");
    case wd::FormatXMLDocumentMacroEnabled: return QStringLiteral(".docm");
    case wd::FormatXMLTemplate: return QStringLiteral(".dotx");
    case wd::FormatXMLTemplateMacroEnabled: return QStringLiteral(".dotm");
    case wd::FormatPDF: return QStringLiteral(".pdf");
    case wd::FormatXPS: return QStringLiteral(".xps");
    // The .docx format itself and every unlisted format fall through to ".docx".
    default: return QStringLiteral(".docx");
    }
}

bool isWebFormat(int format) {
    return format == wd::FormatHTML || format == wd::FormatWebArchive || format == wd::FormatFilteredHTML;
}

// The binary, template, RTF and text formats force Word 2003 mode; every other format gets Word
// 2010. saveAs uses this when no CompatibilityMode argument is given.
int compatibilityForFormat(int format) {
    switch (format) {
    case wd::FormatDocument:
    case wd::FormatTemplate:
    case wd::FormatRTF:
    case wd::FormatText: return wd::Word2003;
    default: return wd::Word2010;
    }
}

// Only these three formats turn a saved document into a template; saveTo sets the document's type
// accordingly.
bool isTemplateFormat(int format) {
    return format == wd::FormatTemplate || format == wd::FormatXMLTemplate || format == wd::FormatXMLTemplateMacroEnabled;
}

// ---- Document -----------------------------------------------------------------------------------

namespace {
// The count of live Document objects in the process. It is atomic because documents may be created
// or destroyed on any thread holding a session.
std::atomic<int> liveDocuments{0};
}  // namespace

// Every constructed document is counted here and uncounted in the destructor, so instances() falls
// back to its earlier value only when each document has actually been freed.
Document::Document(SessionPtr s) : WordObject(std::move(s)) { ++liveDocuments; }

Document::~Document() {
    // The window is held through a shared pointer and may outlive the document if a caller keeps
    // it. Clearing its back pointer stops it from reaching freed memory.
    if (window) window->doc = nullptr;
    --liveDocuments;
}

int Document::instances() { return liveDocuments; }

// A document that was never saved has an empty path and reports its bare name. Otherwise the name
// is joined to the folder, for example "C:\Docs" and "a.docx" give "C:\Docs\a.docx".
QString Document::fullName() const { return path.isEmpty() ? name : path + QLatin1Char('\\') + name; }

// This free helper ignores null and closed documents, so callers can mark a change without
// checking first.
void markChanged(Document* doc) {
    if (doc && !doc->closed) doc->markChanged();
}

// Both conditions must hold. An explicit markChanged, or any advance of the content revision past
// the one recorded at the last setSaved(true), makes the document unsaved.
bool Document::saved() const { return !dirty_ && savedRevision_ == content.revision(); }

// Setting saved records the current content revision as the baseline. Setting unsaved only raises
// the dirty flag and leaves the baseline alone.
void Document::setSaved(bool s) {
    if (s) {
        savedRevision_ = content.revision();
        dirty_ = false;
    } else {
        dirty_ = true;
    }
}

// checkAlive is done first, then the closed flag, so an object whose session is gone and a
// document that was closed both raise.
void Document::checkOpen() const {
    checkAlive();
    if (closed) objectDeleted();
}

void Document::checkEditable() const {
    checkOpen();
    // Only the comments, form-fields and reading protections block editing. No protection and
    // revisions-only protection both pass.
    if (protectionType == wd::AllowOnlyComments || protectionType == wd::AllowOnlyFormFields || protectionType == wd::AllowOnlyReading)
        fail(kDocumentProtected, QStringLiteral("Este método o propiedad no está disponible porque el documento está protegido."));
}

void Document::saveTo(const QString& windowsPath, int format) {
    machine::Machine& m = machine();
    Application& a = app();
    // Forward slashes become backslashes, so "a/b.doc" and "a\b.doc" name the same target.
    QString target = windowsPath.trimmed();
    target.replace(u'/', u'\\');
    // An empty name, or one ending in a separator, names a folder rather than a file and is
    // rejected before anything changes.
    if (target.isEmpty() || target.endsWith(u'\\')) fail(kBadFileName, QStringLiteral("Este no es un nombre de archivo válido."));
    // A name with no separator at all is placed in the application's current directory. A name
    // that has a separator is taken as given.
    if (!target.contains(u'\\')) target = a.currentDirectory() + u'\\' + target;
    // The extension is tested only on the last path component, so a dot in a folder name does not
    // count as an extension.
    if (QFileInfo(target.section(u'\\', -1)).suffix().isEmpty()) target += extensionForFormat(format);
    const QString folder = target.section(u'\\', 0, -2);
    // The folder is everything before the last separator. A target such as "\x.doc" leaves it
    // empty, which is checked as the root "\".
    if (!m.folderExists(folder.isEmpty() ? QStringLiteral("\\") : folder))
        fail(kBadFileName, QStringLiteral("Esta no es una ubicación válida para guardar el archivo (%1).").arg(folder));
    const QString real = m.realPath(target);
    // Each other open document that has been saved is compared by its real path. Untitled
    // documents have no file yet and cannot clash.
    for (const auto& other : a.documents) {
        if (other.get() == this || other->path.isEmpty()) continue;
        if (m.realPath(other->fullName()) == real)
            fail(5153, QStringLiteral("No se puede guardar con el mismo nombre que un documento abierto."));
    }
    // The file identity is kept aside because it is changed before writing and has to be put back
    // if the disk refuses the bytes.
    const QString previousName = name, previousPath = path;
    const int previousFormat = fileFormat, previousType = type;
    const QFileInfo info(real);
    name = info.fileName();
    path = m.windowsPath(info.absolutePath());
    fileFormat = format;
    // Saving in a template format turns the document into a template, but saving in another format
    // does not turn a template back into a document.
    if (isTemplateFormat(format)) type = wd::TypeTemplate;
    const QByteArray bytes = writeDocumentFile(*this, format);
    // The document's file is the emulated application's, not a record of
    // the program: written whole, without waiting for the disk.
    if (m.service<machine::Disk>().replace(real, bytes, machine::Sync::No) != 0) {
        // A non-zero result from the disk restores the earlier name, path, format and type, so a
        // failed save leaves the document looking as it did before.
        name = previousName;
        path = previousPath;
        fileFormat = previousFormat;
        type = previousType;
        fail(kBadFileName, QStringLiteral("No se puede obtener acceso a '%1'.").arg(target));
    }
    // The document is marked saved and the application is notified only after a successful write.
    setSaved(true);
    a.changed();
}

void Document::close() {
    Application& a = app();
    // This strong reference keeps the document alive until the call returns, even if removing it
    // from the application drops the last other owner.
    auto keep = shared();
    // The document is flagged closed before anything else, so checkOpen rejects any use of it from
    // here on, including through objects that still hold it.
    closed = true;
    a.forget(this);
    if (window) {
        // The window's selection is dropped and its back pointer cleared, so a script that still
        // holds the window cannot reach the document's content.
        window->selection.reset();
        window->doc = nullptr;
    }
    a.changed();
}

namespace {

// Interprets Close's SaveChanges argument. A boolean is taken as given, and a number counts only
// if it equals the save-changes constant. Any other value, such as a string, means no saving.
bool saveChangesArg(const Variant& v) {
    if (v.isEmpty()) return false;  // "prompt": no one to ask, nothing is saved
    if (v.isBoolean()) return v.boolValue();
    return vb::isNumeric(v) && vb::toLong(v) == wd::SaveChanges;
}

// Builds a text span over the whole main story, from 0 to its length. Characters, Words, Sentences
// and Paragraphs all split this span.
TextSpan mainSpan(Document& d) {
    TextSpan t;
    t.doc = d.shared();
    t.story = d.content.main();
    t.span = t.story->track(0, t.story->length());
    return t;
}

void saveAs(Document& d, const Args& a) {
    d.checkOpen();
    const Variant fileArg = a.at(0, QStringLiteral("FileName"));
    // Without a FileName the document's own name is reused. Because that name has no folder,
    // saveTo places the file in the current directory.
    QString file = fileArg.isEmpty() ? d.name : vb::toText(fileArg);
    int format = -1;
    // An explicit negative FileFormat is treated the same as no FileFormat and falls back to the
    // extension.
    if (a.has(1, QStringLiteral("FileFormat"))) format = vb::toLong(a.at(1, QStringLiteral("FileFormat")));
    if (format < 0) {
        const QString ext = QFileInfo(file.section(u'\\', -1)).suffix();
        // "x.rtf" with no FileFormat resolves to RTF, and a name without an extension resolves to
        // .docx. saveTo then appends the extension.
        format = ext.isEmpty() ? wd::FormatXMLDocument : formatForExtension(file);
    }
    // Values below 0 or above 18, and the four codes listed, raise out of range before any
    // password or mode changes.
    if (format < 0 || format > 18 || format == 3 || format == 4 || format == 5 || format == 7)
        outOfRange();
    // Passwords given here replace the existing ones, and an empty string clears a password.
    if (a.has(3, QStringLiteral("Password"))) d.openPassword.set(vb::toText(a.at(3, QStringLiteral("Password"))));
    if (a.has(5, QStringLiteral("WritePassword"))) d.writePassword.set(vb::toText(a.at(5, QStringLiteral("WritePassword"))));
    if (a.has(6, QStringLiteral("ReadOnlyRecommended"))) d.readOnlyRecommended = vb::toBool(a.at(6, QStringLiteral("ReadOnlyRecommended")));
    // The file is written in the mode its format has.
    const int previousMode = d.compatibilityMode;
    // An explicit CompatibilityMode wins over the mode the format implies. It is set before
    // writing and put back if the write fails.
    d.compatibilityMode = a.has(16, QStringLiteral("CompatibilityMode")) ? int(vb::toLong(a.at(16, QStringLiteral("CompatibilityMode"))))
                                                                          : compatibilityForFormat(format);
    try {
        d.saveTo(file, format);
    } catch (const vb::Error&) {
        d.compatibilityMode = previousMode;
        throw;
    }
    // A successful SaveAs clears read-only, so a document opened read-only can be saved under a
    // new name and then saved in place.
    d.readOnly = false;
}

}  // namespace

const MemberTable<Document>& Document::members() {
    // The table is built by a lambda the first time it is needed and is then shared by every
    // Document. Static local initialization runs only once.
    static const MemberTable<Document> table = [] {
        MemberTable<Document> t(QStringLiteral("Document"));
        // ---- file ----------------------------------------------------------------
        t.prop(QStringLiteral("Name"), [](Document& d, const Args&) {
            d.checkOpen();
            return Variant(d.name);
        });
        // Name is the default member, so a document used without a member yields its name.
        t.defaultMember(QStringLiteral("Name"));
        t.prop(QStringLiteral("Path"), [](Document& d, const Args&) {
            d.checkOpen();
            return Variant(d.path);
        });
        t.prop(QStringLiteral("FullName"), [](Document& d, const Args&) {
            d.checkOpen();
            return Variant(d.fullName());
        });
        t.prop(QStringLiteral("SaveFormat"), [](Document& d, const Args&) {
            d.checkOpen();
            return Variant(d.fileFormat);
        });
        t.prop(QStringLiteral("Type"), [](Document& d, const Args&) {
            d.checkOpen();
            return Variant(d.type);
        });
        t.setting(QStringLiteral("Saved"), [](Document& d, const Args&) {
                   d.checkOpen();
                   return wordBool(d.saved());
               },
               [](Document& d, const Args&, const Variant& v) {
                   d.checkOpen();
                   // Assigning True records the current revision as saved, and assigning False
                   // only marks the document dirty.
                   d.setSaved(vb::toBool(v));
               });
        t.prop(QStringLiteral("ReadOnly"), [](Document& d, const Args&) {
            d.checkOpen();
            return wordBool(d.readOnly);
        });
        t.prop(QStringLiteral("ReadOnlyRecommended"), [](Document& d, const Args&) { return wordBool(d.readOnlyRecommended); },
               [](Document& d, const Args&, const Variant& v) {
                   d.readOnlyRecommended = vb::toBool(v);
               });
        t.method(QStringLiteral("Save"), [](Document& d, const Args&) {
            d.checkOpen();
            // A read-only document can only be written through SaveAs, which clears the flag.
            if (d.readOnly) fail(kCommandFailed, QStringLiteral("El documento es de solo lectura."));
            // An untitled document saves under its bare name, which puts it in the current
            // directory in its current format.
            d.saveTo(d.path.isEmpty() ? d.name : d.fullName(), d.fileFormat);
            return Variant();
        });
        t.method(QStringLiteral("SaveAs"), [](Document& d, const Args& a) {
            saveAs(d, a);
            return Variant();
        });
        t.method(QStringLiteral("SaveAs2"), [](Document& d, const Args& a) {
            saveAs(d, a);
            return Variant();
        });
        t.method(QStringLiteral("Close"), [](Document& d, const Args& a) {
            d.checkOpen();
            // Saving happens only when the argument asks for it and the document has changes.
            // Whether or not it saves, the document is closed afterwards.
            if (saveChangesArg(a.at(0, QStringLiteral("SaveChanges"))) && !d.saved()) d.saveTo(d.path.isEmpty() ? d.name : d.fullName(), d.fileFormat);
            d.close();
            return Variant();
        });
        t.method(QStringLiteral("Activate"), [](Document& d, const Args&) {
            d.checkOpen();
            d.app().activate(&d);
            d.app().changed();
            return Variant();
        });
        t.method(QStringLiteral("Convert"), [](Document& d, const Args&) {
            // The document keeps its name; it now works in Word 2010's mode.
            // A document already in that mode is left as it was (still saved).
            d.checkOpen();
            if (d.compatibilityMode != wd::Word2010) {
                d.compatibilityMode = wd::Word2010;
                d.markChanged();
            }
            return Variant();
        });
        t.prop(QStringLiteral("CompatibilityMode"), [](Document& d, const Args&) {
            d.checkOpen();
            return Variant(d.compatibilityMode);
        });
        t.change(QStringLiteral("SetCompatibilityMode"), [](Document& d, const Args& a) {
            d.checkOpen();
            const int mode = vb::toLong(a.at(0, QStringLiteral("Mode")));
            // Only the three listed modes are accepted, and any other value raises out of range
            // without changing the document.
            if (mode != wd::Word2003 && mode != wd::Word2007 && mode != wd::Word2010)
                outOfRange();
            d.compatibilityMode = mode;
            return Variant();
        });
        // ---- passwords and protection ---------------------------------------------------
        t.prop(QStringLiteral("HasPassword"), [](Document& d, const Args&) {
            d.checkOpen();
            return wordBool(d.openPassword.isSet());
        });
        t.prop(QStringLiteral("Password"), {}, [](Document& d, const Args&, const Variant& v) {
            d.checkOpen();
            d.openPassword.set(vb::toText(v));
        });
        t.prop(QStringLiteral("WritePassword"), {}, [](Document& d, const Args&, const Variant& v) {
            d.checkOpen();
            d.writePassword.set(vb::toText(v));
        });
        t.prop(QStringLiteral("WriteReserved"), [](Document& d, const Args&) {
            d.checkOpen();
            return wordBool(d.writePassword.isSet());
        });
        t.prop(QStringLiteral("ProtectionType"), [](Document& d, const Args&) {
            d.checkOpen();
            return Variant(d.protectionType);
        });
        t.change(QStringLiteral("Protect"), [](Document& d, const Args& a) {
            d.checkOpen();
            // A document can carry only one protection at a time, so protecting twice raises until
            // Unprotect is called.
            if (d.protectionType != wd::NoProtection)
                fail(kDocumentProtected, QStringLiteral("Este método o propiedad no está disponible porque el documento ya está protegido."));
            const int type = vb::toLong(a.at(0, QStringLiteral("Type")));
            // The protection type must lie within the constant range from revisions-only to
            // reading-only.
            if (type < wd::AllowOnlyRevisions || type > wd::AllowOnlyReading) outOfRange();
            d.protectionType = type;
            // A missing Password argument sets an empty secret, which clears any previous
            // protection password.
            d.protectionPassword.set(a.has(2, QStringLiteral("Password")) ? vb::toText(a.at(2, QStringLiteral("Password"))) : QString());
            return Variant();
        });
        t.change(QStringLiteral("Unprotect"), [](Document& d, const Args& a) {
            d.checkOpen();
            if (d.protectionType == wd::NoProtection)
                fail(kDocumentProtected, QStringLiteral("Este método o propiedad no está disponible porque el documento no está protegido."));
            const QString password = a.has(0, QStringLiteral("Password")) ? vb::toText(a.at(0, QStringLiteral("Password"))) : QString();
            // The candidate is checked against the salted digest, and a mismatch raises without
            // changing the protection.
            if (!d.protectionPassword.matches(password)) fail(kWrongPassword, QStringLiteral("La contraseña no es correcta."));
            d.protectionType = wd::NoProtection;
            // Clearing the password along with the type means a later Protect starts without one.
            d.protectionPassword.set(QString());
            return Variant();
        });
        t.prop(QStringLiteral("Final"), [](Document& d, const Args&) {
                   d.checkOpen();
                   return wordBool(d.final);
               },
               [](Document& d, const Args&, const Variant& v) {
                   d.checkOpen();
                   d.final = vb::toBool(v);
               });
        // ---- content -------------------------------------------------------------------------
        t.prop(QStringLiteral("Content"), [](Document& d, const Args&) {
            d.checkOpen();
            // Covers the main story from position 0 to its full length.
            return makeRange(d.shared(), d.content.main(), 0, d.content.main()->length());
        });
        t.method(QStringLiteral("Range"), [](Document& d, const Args& a) {
            d.checkOpen();
            const int n = d.content.main()->length();
            const int s = a.has(0, QStringLiteral("Start")) ? vb::toLong(a.at(0, QStringLiteral("Start"))) : 0;
            const int e = a.has(1, QStringLiteral("End")) ? vb::toLong(a.at(1, QStringLiteral("End"))) : n;
            // Both ends must lie within 0 and the story length, but they may come in either order.
            // For example Range(10, 4) returns positions 4 to 10.
            if (s < 0 || e < 0 || s > n || e > n) outOfRange();
            return makeRange(d.shared(), d.content.main(), std::min(s, e), std::max(s, e));
        });
        t.method(QStringLiteral("StoryRanges"), [](Document& d, const Args& a) {
            d.checkOpen();
            const int type = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Returns the first story whose type equals the index. If no story matches, the member
            // raises as missing.
            for (const StoryPtr& s : d.content.stories())
                if (s->type == type) return makeRange(d.shared(), s, 0, s->length());
            missingMember();
        });
        t.method(QStringLiteral("Characters"), [](Document& d, const Args& a) {
            d.checkOpen();
            return text::characters(mainSpan(d), a);
        });
        t.method(QStringLiteral("Words"), [](Document& d, const Args& a) {
            d.checkOpen();
            return text::words(mainSpan(d), a);
        });
        t.method(QStringLiteral("Sentences"), [](Document& d, const Args& a) {
            d.checkOpen();
            return text::sentences(mainSpan(d), a);
        });
        t.method(QStringLiteral("Paragraphs"), [](Document& d, const Args& a) {
            d.checkOpen();
            return text::paragraphs(mainSpan(d), a);
        });
        t.method(QStringLiteral("Sections"), [](Document& d, const Args& a) {
            d.checkOpen();
            return collectionOrItem(makeAllSections(d.shared()), a);
        });
        t.method(QStringLiteral("Tables"), [](Document& d, const Args& a) {
            d.checkOpen();
            return collectionOrItem(makeAllTables(d.shared()), a);
        });
        t.method(QStringLiteral("Bookmarks"), [](Document& d, const Args& a) { return collectionOrItem(makeBookmarks(d.shared(), nullptr), a); });
        t.method(QStringLiteral("Fields"), [](Document& d, const Args& a) { return collectionOrItem(makeDocumentFields(d.shared()), a); });
        addMasterDocumentMembers(t);
        addNoteMembers(t);
        addTablesOfContentsMembers(t);
        t.method(QStringLiteral("FormFields"), [](Document& d, const Args& a) { return collectionOrItem(makeDocumentFormFields(d.shared()), a); });
        t.method(QStringLiteral("Hyperlinks"), [](Document& d, const Args& a) { return collectionOrItem(makeDocumentHyperlinks(d.shared()), a); });
        t.prop(QStringLiteral("MailMerge"), [](Document& d, const Args&) { return makeMailMerge(d.shared()); });
        t.method(QStringLiteral("XMLNodes"), [](Document& d, const Args& a) { return collectionOrItem(makeDocumentXMLNodes(d.shared()), a); });
        t.method(QStringLiteral("XMLSchemaReferences"), [](Document& d, const Args& a) { return collectionOrItem(makeXMLSchemaReferences(d.shared()), a); });
        t.method(QStringLiteral("Styles"), [](Document& d, const Args& a) {
            d.checkOpen();
            return collectionOrItem(makeStyles(d.shared()), a);
        });
        t.method(QStringLiteral("ListTemplates"), [](Document& d, const Args& a) {
            return collectionOrItem(makeDocumentListTemplates(d.shared()), a);
        });
        t.prop(QStringLiteral("PageSetup"), [](Document& d, const Args&) {
            d.checkOpen();
            // The page setup spans the first to the last section of the document's content.
            return makePageSetup(d.shared(), 0, int(d.content.sections.size()) - 1);
        });
        // BuiltInDocumentProperties(3) = "x" writes the property's value (its default member).
        for (const bool builtIn : {true, false}) {
            t.prop(builtIn ? QStringLiteral("BuiltInDocumentProperties") : QStringLiteral("CustomDocumentProperties"),
                   [builtIn](Document& d, const Args& a) {
                       d.checkOpen();
                       return collectionOrItem(automation::make<DocumentProperties>(d.session(), d.shared(), builtIn), a);
                   },
                   [builtIn](Document& d, const Args& a, const Variant& v) {
                       d.checkOpen();
                       // Writing to the property collection itself is not supported, so an index
                       // must be given. The value is then put into that property's Value.
                       if (a.empty()) vb::raise(vb::kMemberNotSupported);
                       collectionOrItem(automation::make<DocumentProperties>(d.session(), d.shared(), builtIn), a).put(QStringLiteral("Value"), v);
                   });
        }
        t.method(QStringLiteral("ComputeStatistics"), [](Document& d, const Args& a) {
            d.checkOpen();
            // WdStatistic: words, lines, pages, characters, paragraphs, characters with blanks.
            static const int property[] = {15, 23, 14, 16, 24, 30};
            const int s = vb::toLong(a.at(0, QStringLiteral("Statistic")));
            // The statistic must be 0 to 5 because it indexes the six-entry table above. The table
            // turns it into a built-in property number whose value is returned.
            if (s < 0 || s > 5) outOfRange();
            return DocumentProperty(d.session(), d.shared(), true, property[s], QString()).value();
        });
        // ---- template and window -----------------------------------------------------------------
        t.prop(QStringLiteral("AttachedTemplate"), [](Document& d, const Args&) {
                   d.checkOpen();
                   return makeAttachedTemplate(d);
               },
               [](Document& d, const Args&, const Variant& v) {
                   d.checkOpen();
                   attachTemplate(d, v);
               });
        t.prop(QStringLiteral("ActiveWindow"), [](Document& d, const Args&) {
            d.checkOpen();
            return Variant(ObjectPtr(d.window));
        });
        t.method(QStringLiteral("Windows"), [](Document& d, const Args& a) {
            d.checkOpen();
            // A document has a single window, so only index 1 is accepted and any other index
            // raises as missing.
            if (!a.empty() && vb::toLong(a.at(0)) != 1) missingMember();
            return Variant(ObjectPtr(d.window));
        });
        t.prop(QStringLiteral("Application"), [](Document& d, const Args&) { return d.app().self(); });
        t.prop(QStringLiteral("Parent"), [](Document& d, const Args&) { return d.app().self(); });
        addPreviewMembers(t);
        addReviewMembers(t);
        t.method(QStringLiteral("Shapes"), [](Document& d, const Args& a) { return collectionOrItem(makeShapes(d), a); });
        t.method(QStringLiteral("InlineShapes"), [](Document& d, const Args& a) { return collectionOrItem(makeDocumentInlineShapes(d.shared()), a); });
        return t;
    }();
    return table;
}

// ---- Documents -------------------------------------------------------------------------------------

const MemberTable<Documents>& Documents::members() {
    // The collection's table is built once by chained calls. Its members read the application's
    // documents list on each call.
    static const auto table = MemberTable<Documents>(QStringLiteral("Documents"))
        .prop(QStringLiteral("Count"), [](Documents& c, const Args&) { return Variant(int(c.app().documents.size())); })
        .method(QStringLiteral("Item"), [](Documents& c, const Args& a) {
            auto& docs = c.app().documents;
            // Looks a document up by a 1-based position or by name, using count, object and name
            // callbacks over the live documents list.
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(docs.size()), [&](int i) { return docs[i - 1]->self(); },
                [&](int i) { return docs[i - 1]->name; });
        })
        .defaultMember(QStringLiteral("Item"))
        .method(QStringLiteral("Open"), [](Documents& c, const Args& a) {
            // A call with no FileName raises file-not-found before the application is asked to
            // open anything.
            if (!a.has(0, QStringLiteral("FileName"))) fail(kFileNotFound, QStringLiteral("No se encontró el archivo."));
            const QString password = a.has(4, QStringLiteral("PasswordDocument")) ? vb::toText(a.at(4, QStringLiteral("PasswordDocument"))) : QString();
            const QString write = a.has(7, QStringLiteral("WritePasswordDocument")) ? vb::toText(a.at(7, QStringLiteral("WritePasswordDocument"))) : QString();
            const bool readOnly = a.has(2, QStringLiteral("ReadOnly")) && vb::toBool(a.at(2, QStringLiteral("ReadOnly")));
            DocumentPtr d = c.app().open(vb::toText(a.at(0, QStringLiteral("FileName"))), password, write, readOnly);
            // With Revert set, a document that is already open and has unsaved changes is closed
            // without saving and read again from its file. The reopened copy is returned.
            if (a.has(6, QStringLiteral("Revert")) && vb::toBool(a.at(6, QStringLiteral("Revert"))) && !d->saved()) {
                const QString path = d->fullName();
                d->close();
                d = c.app().open(path, password, write, readOnly);
            }
            return d->self();
        })
        .method(QStringLiteral("Add"), [](Documents& c, const Args& a) {
            const QString tmpl = a.has(0, QStringLiteral("Template")) ? vb::toText(a.at(0, QStringLiteral("Template"))) : QString();
            const bool asTemplate = a.has(1, QStringLiteral("NewTemplate")) && vb::toBool(a.at(1, QStringLiteral("NewTemplate")));
            return c.app().add(tmpl, asTemplate)->self();
        })
        .method(QStringLiteral("Close"), [](Documents& c, const Args& a) {
            const bool save = saveChangesArg(a.at(0, QStringLiteral("SaveChanges")));
            // The list is copied because each close removes a document from the application's
            // list, which would otherwise change under the loop.
            auto docs = c.app().documents;
            for (auto& d : docs) {
                // Each unsaved document is written first when saving was requested, and then every
                // document is closed.
                if (save && !d->saved()) d->saveTo(d->path.isEmpty() ? d->name : d->fullName(), d->fileFormat);
                d->close();
            }
            return Variant();
        })
        .method(QStringLiteral("Save"), [](Documents& c, const Args&) {
            // Only unsaved documents are written, so documents already saved are not rewritten.
            // Untitled ones go to the current directory under their names.
            for (auto& d : c.app().documents)
                if (!d->saved()) d->saveTo(d->path.isEmpty() ? d->name : d->fullName(), d->fileFormat);
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](Documents& c, const Args&) { return c.app().self(); })
        .prop(QStringLiteral("Parent"), [](Documents& c, const Args&) { return c.app().self(); });
    return table;
}

}  // namespace word
