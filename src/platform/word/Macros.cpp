/*
 * Keeps a document's macro module as a JSON array of line strings inside the document's
 * extensions, and exposes it through a chain of automation objects. The application's VBE
 * property, checked against the AccessVBOM registry values, yields a VBE. Its ActiveCodePane is
 * bound to the document active at that moment, and the pane's CodeModule reads and edits the
 * lines. Every read goes through codeLines. Every edit reads the whole list, changes it in memory
 * and writes it back with setCodeLines, which marks the document changed. Line numbers are 1-based
 * throughout.
 */
#include "platform/word/Macros.h"

#include "platform/registry/Registry.h"
#include "platform/word/Application.h"

#include <QJsonArray>

namespace word {

using automation::MemberTable;

namespace {

// The stored shape is {"macros": {"ThisDocument": [line, ...]}}: kFamily is the key under
// Document::extensions and kModule the only key inside it.
const QString kFamily = QStringLiteral("macros");
const QString kModule = QStringLiteral("ThisDocument");

// The language's errors for a line outside the module, or a wrong call.
[[noreturn]] void badCall() { vb::raise(vb::kInvalidCall); }

// Text with any line ends split into lines.
QStringList splitLines(QString text) {
    // CRLF is folded first so it counts as one line end, not two; a lone CR then becomes a line
    // end too. For example "a\r\nb\rc" becomes "a\nb\nc", which gives three lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // One trailing line end is dropped, so "a\nb\n" gives two lines, not three. An empty text
    // still yields one empty line, because splitting "" keeps the single empty part.
    if (text.endsWith(u'\n')) text.chop(1);
    return text.split(u'\n');
}

// Argument i, or the argument called name, converted to a long by the language's rules and
// narrowed to int.
int intArg(const Args& a, std::size_t i, const QString& name) { return vb::toLong(a.at(i, name)); }

}  // namespace

QStringList codeLines(const Document& doc) {
    QStringList out;
    // A missing family, a missing module or a value that is not an array all give an empty list
    // through the JSON defaults. A non-string element reads as an empty line.
    for (const QJsonValue& v : doc.extensions.value(kFamily).toObject().value(kModule).toArray()) out << v.toString();
    return out;
}

void setCodeLines(Document& doc, const QStringList& lines) {
    QJsonObject macros = doc.extensions.value(kFamily).toObject();
    // An emptied module removes its key rather than storing [], so the document keeps no trace of
    // it.
    if (lines.isEmpty()) macros.remove(kModule);
    else macros[kModule] = QJsonArray::fromStringList(lines);
    // Once no module is left, the family itself goes, keeping a document without macros free of
    // the entry.
    if (macros.isEmpty()) doc.extensions.remove(kFamily);
    else doc.extensions[kFamily] = macros;
    // The document is marked changed even when the new lines equal the old ones.
    doc.markChanged();
}

// The policy value, when present at all, decides alone: a policy of 0 refuses even when the user's
// own value is 1.
bool projectAccessTrusted(machine::Machine& m) {
    const QString value = QStringLiteral("AccessVBOM");
    if (const auto policy = registry::readDword(m, QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\14.0\\Word\\Security"), value))
        return *policy != 0;
    const auto user = registry::readDword(m, QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\14.0\\Word\\Security"), value);
    // An absent user value counts as untrusted.
    return user && *user != 0;
}

void addMacroMembers(MemberTable<Application>& t) {
    // The editor's window is the application's: no document keeps it.
    t.setting(QStringLiteral("ShowVisualBasicEditor"), [](Application& a, const Args&) { return wordBool(a.visualBasicEditorShown); },
           [](Application& a, const Args&, const Variant& v) {
               // The flag lives on the Application, so every document sees the same value.
               a.visualBasicEditorShown = vb::toBool(v);
               a.changed();
           });
    // The macro project is reached only while programmatic access to it is
    // trusted (Security\AccessVBOM, the policy's value before the user's).
    t.prop(QStringLiteral("VBE"), [](Application& a, const Args&) {
        // Checked on each read of VBE, so a registry change takes effect on the next access rather
        // than on the next start.
        if (!projectAccessTrusted(a.machine()))
            fail(kProjectNotTrusted, QStringLiteral("El acceso mediante programación al proyecto de Visual Basic no es de confianza."));
        // The VBE holds only the session; it looks for the active document every time it is asked.
        return automation::make<VBE>(a.session());
    });
}

const MemberTable<VBE>& VBE::members() {
    static const auto table = MemberTable<VBE>(QStringLiteral("VBE"))
        // The code of the active document's module; without a document, nothing.
        .prop(QStringLiteral("ActiveCodePane"), [](VBE& v, const Args&) {
            // Looked up on each read, so a pane taken earlier stays bound to the document that was
            // active then.
            Document* d = v.app().activeDocument();
            if (!d) return Variant::nothing();
            return automation::make<CodePane>(v.session(), d->shared());
        })
        .prop(QStringLiteral("Version"), [](VBE&, const Args&) { return Variant(QStringLiteral("7.00")); });
    return table;
}

const MemberTable<CodePane>& CodePane::members() {
    static const auto table = MemberTable<CodePane>(QStringLiteral("CodePane"))
        .prop(QStringLiteral("CodeModule"), [](CodePane& p, const Args&) {
            // The pane keeps its document after it closes, so a closed document is rejected here
            // before a module is handed out.
            p.doc->checkOpen();
            return automation::make<CodeModule>(p.session(), p.doc);
        })
        .prop(QStringLiteral("CountOfVisibleLines"), [](CodePane&, const Args&) { return Variant(40); });
    return table;
}

const MemberTable<CodeModule>& CodeModule::members() {
    static const auto table = MemberTable<CodeModule>(QStringLiteral("CodeModule"))
        .prop(QStringLiteral("Name"), [](CodeModule&, const Args&) { return Variant(kModule); })
        .prop(QStringLiteral("CountOfLines"), [](CodeModule& m, const Args&) {
            m.doc->checkOpen();
            // Reads the stored lines on every call, so the count follows edits made through any
            // module object of the same document.
            return Variant(int(codeLines(*m.doc).size()));
        })
        // Lines(StartLine, Count): the lines joined by a line end.
        .method(QStringLiteral("Lines"), [](CodeModule& m, const Args& a) {
            m.doc->checkOpen();
            const QStringList lines = codeLines(*m.doc);
            const int start = intArg(a, 0, QStringLiteral("StartLine")), count = intArg(a, 1, QStringLiteral("Count"));
            if (start < 1 || count < 0 || start + count - 1 > int(lines.size())) badCall();
            // The stored lines have no line ends; CRLF is put between them only here.
            return Variant(lines.mid(start - 1, count).join(QStringLiteral("\r\n")));
        })
        .change(QStringLiteral("AddFromString"), [](CodeModule& m, const Args& a) {
            m.doc->checkOpen();
            m.doc->checkEditable();
            QStringList lines = codeLines(*m.doc);
            // The new lines go after the existing ones.
            lines << splitLines(vb::toText(a.at(0, QStringLiteral("String"))));
            setCodeLines(*m.doc, lines);
            return Variant();
        })
        .change(QStringLiteral("InsertLines"), [](CodeModule& m, const Args& a) {
            m.doc->checkOpen();
            m.doc->checkEditable();
            QStringList lines = codeLines(*m.doc);
            const int at = intArg(a, 0, QStringLiteral("Line"));
            if (at < 1) badCall();
            const QStringList added = splitLines(vb::toText(a.at(1, QStringLiteral("String"))));
            const int where = std::min(at - 1, int(lines.size()));
            for (int k = 0; k < int(added.size()); ++k) lines.insert(where + k, added[k]);
            setCodeLines(*m.doc, lines);
            return Variant();
        })
        .change(QStringLiteral("ReplaceLine"), [](CodeModule& m, const Args& a) {
            m.doc->checkOpen();
            m.doc->checkEditable();
            QStringList lines = codeLines(*m.doc);
            const int at = intArg(a, 0, QStringLiteral("Line"));
            if (at < 1 || at > int(lines.size())) badCall();
            // The text is stored as one element without being split into lines.
            lines[at - 1] = vb::toText(a.at(1, QStringLiteral("String")));
            setCodeLines(*m.doc, lines);
            return Variant();
        })
        .change(QStringLiteral("DeleteLines"), [](CodeModule& m, const Args& a) {
            m.doc->checkOpen();
            m.doc->checkEditable();
            QStringList lines = codeLines(*m.doc);
            const int start = intArg(a, 0, QStringLiteral("StartLine"));
            // Count defaults to 1, so DeleteLines(n) removes just line n.
            const int count = a.has(1, QStringLiteral("Count")) ? intArg(a, 1, QStringLiteral("Count")) : 1;
            // Same bounds as Lines: with 3 lines, DeleteLines(3, 1) passes and DeleteLines(3, 2)
            // fails.
            if (start < 1 || count < 0 || start + count - 1 > int(lines.size())) badCall();
            // A Count of 0 erases nothing, but the lines are still written back and the document
            // is marked changed.
            lines.erase(lines.begin() + (start - 1), lines.begin() + (start - 1 + count));
            setCodeLines(*m.doc, lines);
            return Variant();
        });
    return table;
}

}  // namespace word
