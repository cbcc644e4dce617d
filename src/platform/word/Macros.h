#pragma once
// The macro project of a document: the application's ShowVisualBasicEditor
// (the macro editor's window, shown or not) and VBE, whose ActiveCodePane is
// the code of the active document's module "ThisDocument"; a CodeModule
// reads and writes that code by lines (CountOfLines, Lines, AddFromString,
// InsertLines, DeleteLines, ReplaceLine).
//
// The code is kept with the document (Document::extensions, "macros": the
// module's lines), so it is saved, reopened and written in the text form
// ("code | a line") with it. Nothing runs it.

#include "platform/word/Document.h"
#include "platform/word/WordObject.h"

#include <QStringList>

namespace word {

class Application;

// The lines of a document's module, and writing them back.
QStringList codeLines(const Document& doc);
void setCodeLines(Document& doc, const QStringList& lines);

// Word's refusal to reach the macro project while programmatic access to it
// is not trusted.
constexpr int kProjectNotTrusted = 6068;
// Whether programmatic access to the macro project is trusted: the value
// "AccessVBOM" under Word's "Security" key of the current user's policies,
// else of the user's own settings; trusted when it is not 0, not when absent.
bool projectAccessTrusted(machine::Machine& m);

// ShowVisualBasicEditor and VBE on the application's member table.
void addMacroMembers(automation::MemberTable<Application>& t);

class VBE : public WordObject<VBE> {
public:
    explicit VBE(SessionPtr s) : WordObject(std::move(s)) {}
    static const automation::MemberTable<VBE>& members();
    Document* owningDocument() { return nullptr; }  // application-wide
};

class CodePane : public WordObject<CodePane> {
public:
    CodePane(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<CodePane>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

class CodeModule : public WordObject<CodeModule> {
public:
    CodeModule(SessionPtr s, DocumentPtr doc) : WordObject(std::move(s)), doc(std::move(doc)) {}
    static const automation::MemberTable<CodeModule>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
};

}  // namespace word
