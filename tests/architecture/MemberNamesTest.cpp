// The graders, inspections and preparations of both programs reach the
// emulated applications through late-bound calls whose member names are
// texts (`get("Font")`, `call("GoTo", ...)`, `put("Value", ...)`), and so do
// the shell, the environment and the core (the exam database's record sets,
// the PDF writer of the certificate, the registry class, the process list)
// and the emulations themselves: a name that the class does not have raises
// 438 at run time, in front of a candidate. This test reads every folder of
// the sources that makes such calls, finds every member name they call, read
// or write, and checks it against the member tables that the objects'
// dispatch itself uses (automation::listedClasses):
//
// - on the class the call reaches, where the code shows it: a grading
//   helper that returns a known object (`g.selection()`, `g.range("A1")`), a
//   property read without arguments whose name is a class's (`.get("Font")`
//   gives a Font), or a variable declared from such an expression;
// - else on at least one class of that program's application (or of the
//   layers both programs share: the database, the file system ...).
//
// A member name built at run time cannot be read from the call: each such
// call is listed below (kComputedNames) with the reason and the place its
// names come from, and those names are checked in turn.
#include "apps/ProgramWiring.h"
#include "platform/automation/Automation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kSourceDir = QStringLiteral(VERANDEL_SOURCE_DIR);

// ---- The classes, from the dispatch's own member tables --------------------

// The namespace a class is declared in ("excel" for excel::Range).
QString moduleOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const QString full = QString::fromLatin1(status == 0 && name ? name.get() : type.name());
    const qsizetype colons = full.indexOf(QLatin1String("::"));
    return colons < 0 ? QString() : full.left(colons);
}

// What the calls of one program may reach: the classes of its application
// (by their class names, members in lower case: the dispatch ignores case),
// and those of the layers shared by both programs.
class ClassIndex {
public:
    explicit ClassIndex(const QStringList& modules) {
        static const QStringList kApplications = {QStringLiteral("excel"), QStringLiteral("word")};
        for (const automation::ListedClass& c : automation::listedClasses()) {
            const QString module = moduleOf(*c.type);
            if (kApplications.contains(module) && !modules.contains(module)) continue;
            QSet<QString>& members = byName_[c.className()];
            for (const QString& m : c.memberNames()) {
                members.insert(m.toLower());
                all_.insert(m.toLower());
            }
        }
    }
    bool hasClass(const QString& name) const { return byName_.contains(name); }
    bool anyHas(const QString& member) const { return all_.contains(member.toLower()); }
    // Whether one of the classes (by name) has the member.
    bool has(const QStringList& classes, const QString& member) const {
        for (const QString& c : classes)
            if (byName_.value(c).contains(member.toLower())) return true;
        return false;
    }
    int size() const { return int(byName_.size()); }

private:
    QHash<QString, QSet<QString>> byName_;
    QSet<QString> all_;
};

// ---- The sources, with their comments blanked ------------------------------

struct Source {
    QString path;  // from the repository's root
    QString code;  // the text with every comment made blanks (positions kept)
    std::vector<bool> quoted;  // inside a string or character literal

    int lineAt(qsizetype pos) const { return int(code.left(pos).count(QLatin1Char('\n'))) + 1; }
};

// The text of a source: `text` with its comments blanked and its literals
// marked.
Source lexed(const QString& path, const QString& text) {
    Source s{path, text, {}};
    QString& c = s.code;
    s.quoted.assign(std::size_t(c.size()), false);
    for (qsizetype i = 0; i < c.size();) {
        if (c[i] == u'/' && i + 1 < c.size() && c[i + 1] == u'/') {
            while (i < c.size() && c[i] != u'\n') c[i++] = u' ';
        } else if (c[i] == u'/' && i + 1 < c.size() && c[i + 1] == u'*') {
            while (i < c.size() && !(c[i] == u'*' && i + 1 < c.size() && c[i + 1] == u'/')) {
                if (c[i] != u'\n') c[i] = u' ';
                ++i;
            }
            for (int k = 0; k < 2 && i < c.size(); ++k) c[i++] = u' ';
        } else if (c[i] == u'R' && i + 1 < c.size() && c[i + 1] == u'"') {
            const qsizetype open = c.indexOf(u'(', i);
            const QString close = u')' + c.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = c.indexOf(close, open) + close.size();
            for (qsizetype k = i; k < end; ++k) s.quoted[std::size_t(k)] = true;
            i = end;
        } else if (c[i] == u'"' || c[i] == u'\'') {
            const QChar quote = c[i];
            s.quoted[std::size_t(i++)] = true;
            while (i < c.size() && c[i] != quote) {
                if (c[i] == u'\\') s.quoted[std::size_t(i++)] = true;
                s.quoted[std::size_t(i++)] = true;
            }
            if (i < c.size()) s.quoted[std::size_t(i++)] = true;
        } else {
            ++i;
        }
    }
    return s;
}

QString fileText(const QString& path) {
    QFile f(kSourceDir + QLatin1Char('/') + path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The paths (from the repository's root) of the sources of a folder of src/
// ("shell", "platform/word"; "" for all of src/), every .cpp and .h below it.
QStringList sourcePathsOf(const QString& folder) {
    QStringList paths;
    QDirIterator it(kSourceDir + QStringLiteral("/src/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) paths << QDir(kSourceDir).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

std::vector<Source> sourcesOf(const QString& folder) {
    std::vector<Source> out;
    for (const QString& p : sourcePathsOf(folder)) out.push_back(lexed(p, fileText(p)));
    return out;
}

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// ---- Late-bound calls ------------------------------------------------------------

// One `.get(`, `.call(` or `.put(` and its first argument.
struct Call {
    qsizetype dot = 0;         // where the receiver ends
    std::optional<QString> member;  // the name, when written as a text
    QString expression;        // the first argument, when it is not
    bool moreArguments = false;
};

qsizetype skipBlanks(const QString& c, qsizetype i) {
    while (i < c.size() && c[i].isSpace()) ++i;
    return i;
}

// The end of the argument (or, with `statement`, of the expression) that
// starts at `i`: the first ',' (';') or closing bracket outside brackets and
// literals.
qsizetype expressionEnd(const Source& s, qsizetype i, bool statement = false) {
    int depth = 0;
    for (; i < s.code.size(); ++i) {
        if (s.quoted[std::size_t(i)]) continue;
        const QChar c = s.code[i];
        if (c == u'(' || c == u'[' || c == u'{') ++depth;
        else if ((c == u')' || c == u']' || c == u'}') && depth-- == 0) return i;
        else if ((c == u',' || (statement && c == u';')) && depth == 0) return i;
    }
    return i;
}

// The call whose argument list opens at `open` (the '(').
Call readCall(const Source& s, qsizetype dot, qsizetype open) {
    Call call;
    call.dot = dot;
    const QString& c = s.code;
    qsizetype i = skipBlanks(c, open + 1);
    static const QRegularExpression literal(QStringLiteral("\\G(QStringLiteral\\s*\\(\\s*|QString\\s*\\(\\s*)?(?:u8|u)?\"(\\w*)\""));
    const auto m = literal.match(c, i);
    if (m.hasMatch()) {
        qsizetype after = skipBlanks(c, m.capturedEnd());
        if (m.capturedLength(1) > 0 && after < c.size() && c[after] == u')') after = skipBlanks(c, after + 1);
        if (after < c.size() && (c[after] == u',' || c[after] == u')')) {
            call.member = m.captured(2);
            call.moreArguments = c[after] == u',';
            return call;
        }
    }
    call.expression = c.mid(i, expressionEnd(s, i) - i).trimmed();
    call.moreArguments = true;
    return call;
}

std::vector<Call> callsIn(const Source& s) {
    static const QRegularExpression site(QStringLiteral("\\.\\s*(?:get|call|put)\\s*\\("));
    std::vector<Call> out;
    for (auto it = site.globalMatch(s.code); it.hasNext();) {
        const auto m = it.next();
        if (s.quoted[std::size_t(m.capturedStart())]) continue;
        Call call = readCall(s, m.capturedStart(), m.capturedEnd() - 1);
        if (call.member || !call.expression.isEmpty()) out.push_back(call);
    }
    return out;
}

// ---- What a call reaches -------------------------------------------------------

// A program, or a part of both: the folders of src/ it is read from, the
// application(s) whose classes its calls may reach (besides the layers both
// programs share), and what its helpers and its state's variables give.
struct Program {
    const char* label;
    QStringList folders;
    QStringList modules;
    // A helper (or a variable of the program's state) and the classes it gives.
    QHash<QString, QStringList> roots;
    // Only the calls that name their member as a text are late-bound ones:
    // the emulations' own property stores take `put(key, value)` with a key
    // that is no member name, so a call whose first argument is not a text
    // is not read there.
    bool textNamesOnly = false;
};

const std::vector<Program>& programs() {
    static const std::vector<Program> list = {
        {"spreadsheet",
         {QStringLiteral("spreadsheet")},
         {QStringLiteral("excel")},
         {{QStringLiteral("app"), {QStringLiteral("Application")}},
          {QStringLiteral("AppOffice"), {QStringLiteral("Application")}},
          {QStringLiteral("range"), {QStringLiteral("Range")}},
          {QStringLiteral("activeCell"), {QStringLiteral("Range")}},
          {QStringLiteral("selectCell"), {QStringLiteral("Range")}},
          {QStringLiteral("sheets"), {QStringLiteral("Worksheet"), QStringLiteral("Chart")}},
          {QStringLiteral("activeSheet"), {QStringLiteral("Worksheet"), QStringLiteral("Chart")}},
          {QStringLiteral("worksheets"), {QStringLiteral("Worksheet")}},
          {QStringLiteral("workbooks"), {QStringLiteral("Workbook")}},
          {QStringLiteral("activeWorkbook"), {QStringLiteral("Workbook")}},
          {QStringLiteral("original"), {QStringLiteral("Workbook")}},
          {QStringLiteral("candidate"), {QStringLiteral("Workbook")}},
          {QStringLiteral("activeWindow"), {QStringLiteral("Window")}}}},
        {"word processor",
         {QStringLiteral("wordprocessor")},
         {QStringLiteral("word")},
         {{QStringLiteral("app"), {QStringLiteral("Application")}},
          {QStringLiteral("AppOffice"), {QStringLiteral("Application")}},
          {QStringLiteral("selection"), {QStringLiteral("Selection")}},
          {QStringLiteral("activeDocument"), {QStringLiteral("Document")}},
          {QStringLiteral("activeWindow"), {QStringLiteral("Window")}},
          {QStringLiteral("documents"), {QStringLiteral("Documents")}},
          {QStringLiteral("options"), {QStringLiteral("Options")}},
          {QStringLiteral("tables"), {QStringLiteral("Tables")}}}},
        {"item engine (both programs)",
         {QStringLiteral("engine")},
         {QStringLiteral("excel"), QStringLiteral("word")},
         {{QStringLiteral("app"), {QStringLiteral("Application")}},
          {QStringLiteral("AppOffice"), {QStringLiteral("Application")}}}},
        // The start, the screens, the results and the certificate, the
        // registry's and the processes' work and the exam database: they
        // reach the layers both programs share, never an application.
        {"shell, environment and core (both programs)",
         {QStringLiteral("core"), QStringLiteral("environment"), QStringLiteral("shell"), QStringLiteral("apps")},
         {},
         {{QStringLiteral("Conexion"), {QStringLiteral("Connection")}},
          {QStringLiteral("RegistrosRevision"), {QStringLiteral("Recordset")}},
          {QStringLiteral("Registro"), {QStringLiteral("cQueryReg")}},
          {QStringLiteral("Fso"), {QStringLiteral("FileSystemObject")}},
          {QStringLiteral("pdf_"), {QStringLiteral("cPDF")}},
          {QStringLiteral("ServicioWMI"), {QStringLiteral("SWbemServicesEx")}},
          {QStringLiteral("ProcesosWMI"), {QStringLiteral("SWbemObjectSet")}}}},
        // The emulations call their own members and each other's by name too.
        {"spreadsheet emulation", {QStringLiteral("platform/excel")}, {QStringLiteral("excel")}, {}, true},
        {"word-processor emulation", {QStringLiteral("platform/word")}, {QStringLiteral("word")}, {}, true},
        {"emulations' shared layers",
         {QStringLiteral("platform/automation"), QStringLiteral("platform/ado"), QStringLiteral("platform/desktop"),
          QStringLiteral("platform/fso"), QStringLiteral("platform/machine"), QStringLiteral("platform/office"),
          QStringLiteral("platform/pdf"), QStringLiteral("platform/registry"), QStringLiteral("platform/tools"),
          QStringLiteral("runtime")},
         {QStringLiteral("excel"), QStringLiteral("word")},
         {},
         true},
    };
    return list;
}

// The program (or part) whose folders hold the source at `path`, or null.
const Program* programReading(const QString& path) {
    for (const Program& p : programs())
        for (const QString& folder : p.folders)
            if (path.startsWith(QStringLiteral("src/") + folder + QLatin1Char('/'))) return &p;
    return nullptr;
}

class Receivers {
public:
    Receivers(const Source& s, const Program& p, const ClassIndex& classes) : s_(s), program_(p), classes_(classes) {
        // Variables that hold objects: declared from an expression, or without
        // one (a parameter, a loop's element), which says nothing of them.
        static const QRegularExpression declared(
            QStringLiteral("\\b(?:(?:vb::)?Variant|auto)\\b\\s*&?\\s*(\\w+)\\s*(=(?!=)|[;,):{])"));
        for (auto it = declared.globalMatch(s.code); it.hasNext();) {
            const auto m = it.next();
            if (s.quoted[std::size_t(m.capturedStart())]) continue;
            Declaration d{m.capturedStart(), m.captured(1), -1};
            if (m.captured(2) == QLatin1String("=")) d.expressionEnd = expressionEnd(s, m.capturedEnd(), true);
            declarations_.push_back(d);
        }
    }

    // The classes of the object that the expression ending at `end` gives;
    // empty when the code does not show it.
    QStringList classesBefore(qsizetype end, int depth = 0) const {
        if (depth > 20) return {};
        const QString& c = s_.code;
        qsizetype p = end - 1;
        while (p >= 0 && c[p].isSpace()) --p;
        if (p < 0) return {};
        if (c[p] == u')') {
            const qsizetype open = matchingOpen(p);
            if (open < 0) return {};
            qsizetype q = open - 1;
            while (q >= 0 && c[q].isSpace()) --q;
            const qsizetype identEnd = q + 1;
            while (q >= 0 && isIdentChar(c[q])) --q;
            const QString ident = c.mid(q + 1, identEnd - q - 1);
            qsizetype before = q;
            while (before >= 0 && c[before].isSpace()) --before;
            if ((ident == QLatin1String("get") || ident == QLatin1String("call")) && before >= 0 && c[before] == u'.') {
                const Call inner = readCall(s_, before, open);
                if (inner.member && !inner.moreArguments && classes_.hasClass(*inner.member)) return {*inner.member};
                return {};
            }
            return program_.roots.value(ident);
        }
        if (!isIdentChar(c[p])) return {};
        qsizetype q = p;
        while (q >= 0 && isIdentChar(c[q])) --q;
        const QString ident = c.mid(q + 1, p - q);
        qsizetype before = q;
        while (before >= 0 && c[before].isSpace()) --before;
        if (before >= 0 && (c[before] == u'.' || c[before] == u'>')) return program_.roots.value(ident);
        // A variable: its latest declaration above.
        const Declaration* found = nullptr;
        for (const Declaration& d : declarations_)
            if (d.at < q && d.name == ident) found = &d;
        if (!found) return program_.roots.value(ident);
        if (found->expressionEnd < 0) return {};
        return classesBefore(found->expressionEnd, depth + 1);
    }

private:
    struct Declaration {
        qsizetype at;
        QString name;
        qsizetype expressionEnd;  // -1: declared without a value
    };

    qsizetype matchingOpen(qsizetype close) const {
        int depth = 0;
        for (qsizetype i = close; i >= 0; --i) {
            if (s_.quoted[std::size_t(i)]) continue;
            if (s_.code[i] == u')') ++depth;
            else if (s_.code[i] == u'(' && --depth == 0) return i;
        }
        return -1;
    }

    const Source& s_;
    const Program& program_;
    const ClassIndex& classes_;
    std::vector<Declaration> declarations_;
};

// ---- Member names built at run time ------------------------------------------------

// A call whose member name is an expression: where it is, why, where the
// names it takes are written (a pattern whose first group holds them, as one
// name or as a list of texts, over the files `namesFrom`: the call's own file
// when empty, every source of the program for "*") and the classes it
// reaches.
struct ComputedName {
    const char* file;
    const char* expression;
    const char* reason;
    const char* pattern;
    QStringList classes;
    QStringList namesFrom = {};
};

const std::vector<ComputedName>& computedNames() {
    static const std::vector<ComputedName> list = {
        {"src/spreadsheet/TableItems.cpp", "item.property", "items 56, 71 and 72 read one property each, from a table",
         R"re(\.property = "(\w+)")re", {QStringLiteral("ListObject")}},
        {"src/spreadsheet/AnswerKeyItems.cpp", "group.object", "item 68 compares the format objects of two cells, from a table",
         R"re(\.object = "(\w+)")re", {QStringLiteral("Range")}},
        {"src/spreadsheet/AnswerKeyItems.cpp", "property", "item 68 compares each format object's properties, from a table",
         R"re(\.properties = \{([^}]*)\})re", {QStringLiteral("Font"), QStringLiteral("Borders"), QStringLiteral("Interior")}},
        {"src/spreadsheet/PageSetupCommentItems.cpp", "name", "item 11 reads the three sections of the left header",
         R"re(section\("(\w+)"\))re", {QStringLiteral("PageSetup")}},
        {"src/engine/ItemEngine.cpp", "activeDocument", "the closing of an item is shared: each program names its document",
         R"re(CierraEscenario\(s_, QStringLiteral\("(\w+)"\)\))re", {QStringLiteral("Application")},
         {QStringLiteral("src/spreadsheet/engine/ExcelItems.cpp"), QStringLiteral("src/wordprocessor/engine/WordItems.cpp")}},
        {"src/engine/ItemOpening.cpp", "collection", "whether an item's document is on screen is shared: each program names its collection",
         R"re(documentOnScreen\(s_, QStringLiteral\("(\w+)"\)\))re", {QStringLiteral("Application")},
         {QStringLiteral("src/spreadsheet/engine/ExcelItems.cpp"), QStringLiteral("src/wordprocessor/engine/WordItems.cpp")}},
        {"src/wordprocessor/inspection/TextInspection.cpp", "QString::fromLatin1(rule.member)",
         "the paragraph font check walks a table of Font members", R"re(\{"(\w+)", (?:QStringLiteral|\d|k))re",
         {QStringLiteral("Font")}},
        {"src/wordprocessor/inspection/StyleRecord.cpp", "member", "a style's record walks a table of members by group",
         R"re(\{"(\w+)", G::)re", {QStringLiteral("Font"), QStringLiteral("ParagraphFormat"), QStringLiteral("Style")}},
        {"src/wordprocessor/engine/Preparations.cpp", "QString::fromUtf16(setting)", "item 111 turns off every search option",
         R"re(for \(const char16_t\* setting : \{([^}]*)\})re", {QStringLiteral("Find")}},
        {"src/wordprocessor/grading/ReferencesFieldsItems.cpp", "setting", "item 55 turns off every search option",
         R"re(for \(const char\* setting : \{([^}]*)\})re", {QStringLiteral("Find")}},
        {"src/wordprocessor/grading/PageSetupItems.cpp", "check.member", "item 41 checks the page setup from a table",
         R"re(\.member = "(\w+)")re", {QStringLiteral("PageSetup")}},
        {"src/wordprocessor/grading/WordGrading.cpp", "move", "moveSelection takes the Selection's move by name",
         R"re(moveSelection\("(\w+)")re", {QStringLiteral("Selection")}, {QStringLiteral("*")}},
    };
    return list;
}

// The names a pattern's first group holds: the texts in it, or the group
// itself when it holds no text.
QStringList namesMatched(const QString& text, const QString& pattern) {
    static const QRegularExpression quotedName(QStringLiteral("(?:u8|u)?\"(\\w+)\""));
    QStringList names;
    for (auto it = QRegularExpression(pattern).globalMatch(text); it.hasNext();) {
        const QString group = it.next().captured(1);
        if (!group.contains(u'"')) {
            names << group;
            continue;
        }
        for (auto q = quotedName.globalMatch(group); q.hasNext();) names << q.next().captured(1);
    }
    names.removeDuplicates();
    return names;
}

// ---- The check -----------------------------------------------------------------------

struct Findings {
    QStringList problems;
    int literalCalls = 0;
    int callsOnAKnownClass = 0;
};

QString where(const Source& s, qsizetype pos) { return s.path + QLatin1Char(':') + QString::number(s.lineAt(pos)); }

// Checks the calls of `sources`, read as part of program `p`.
void checkSources(const Program& p, const ClassIndex& classes, const std::vector<Source>& sources, Findings& f,
                  std::set<const ComputedName*>& used) {
    for (const Source& s : sources) {
        const Receivers receivers(s, p, classes);
        for (const Call& call : callsIn(s)) {
            if (!call.member && p.textNamesOnly) continue;
            if (call.member) {
                if (call.member->isEmpty()) continue;  // the default member
                ++f.literalCalls;
                const QStringList on = receivers.classesBefore(call.dot);
                if (!on.isEmpty()) {
                    ++f.callsOnAKnownClass;
                    if (!classes.has(on, *call.member))
                        f.problems << QStringLiteral("%1: %2 has no member \"%3\"").arg(where(s, call.dot), on.join(u'/'), *call.member);
                } else if (!classes.anyHas(*call.member)) {
                    f.problems << QStringLiteral("%1: no class of the %2 has a member \"%3\"")
                                      .arg(where(s, call.dot), QLatin1String(p.label), *call.member);
                }
                continue;
            }
            const ComputedName* listed = nullptr;
            for (const ComputedName& c : computedNames())
                if (s.path == QLatin1String(c.file) && call.expression == QLatin1String(c.expression)) listed = &c;
            if (!listed) {
                f.problems << QStringLiteral("%1: the member name `%2` is built at run time: list it in kComputedNames with its "
                                             "reason and the place its names come from")
                                  .arg(where(s, call.dot), call.expression);
                continue;
            }
            if (!used.insert(listed).second) continue;
            QString text;
            if (listed->namesFrom.isEmpty()) text = fileText(s.path);
            else if (listed->namesFrom == QStringList{QStringLiteral("*")})
                for (const Source& from : sources) text += fileText(from.path);
            else
                for (const QString& from : listed->namesFrom) text += fileText(from);
            const QStringList names = namesMatched(text, QString::fromLatin1(listed->pattern));
            if (names.isEmpty())
                f.problems << QStringLiteral("%1: the names of `%2` are no longer where its entry says").arg(where(s, call.dot), call.expression);
            for (const QString& c : listed->classes)
                if (!classes.hasClass(c)) f.problems << QStringLiteral("%1: no class \"%2\"").arg(where(s, call.dot), c);
            for (const QString& name : names)
                if (!classes.has(listed->classes, name))
                    f.problems << QStringLiteral("%1: %2 has no member \"%3\" (named for `%4`)")
                                      .arg(where(s, call.dot), listed->classes.join(u'/'), name, call.expression);
        }
    }
}

// The classes a program's calls may reach, with the classes its helpers and
// variables give checked to be among them.
ClassIndex classesOf(const Program& p, Findings& f) {
    ClassIndex classes(p.modules);
    if (classes.size() < 10) f.problems << QStringLiteral("%1: only %2 classes listed").arg(QLatin1String(p.label)).arg(classes.size());
    for (auto it = p.roots.cbegin(); it != p.roots.cend(); ++it)
        for (const QString& c : it.value())
            if (!classes.hasClass(c))
                f.problems << QStringLiteral("%1: `%2` gives a class \"%3\" that is not listed").arg(QLatin1String(p.label), it.key(), c);
    return classes;
}

void checkProgram(const Program& p, Findings& f, std::set<const ComputedName*>& used) {
    const ClassIndex classes = classesOf(p, f);
    std::vector<Source> sources;
    for (const QString& folder : p.folders)
        for (Source& s : sourcesOf(folder)) sources.push_back(std::move(s));
    checkSources(p, classes, sources, f, used);
}

TEST(MemberNames, EveryMemberCalledByNameExists) {
    // Linked as the programs are, so that every class they can make is listed.
    volatile auto start = &apps::startProgram;
    ASSERT_TRUE(start != nullptr);

    Findings f;
    std::set<const ComputedName*> used;
    for (const Program& p : programs()) {
        const int before = f.literalCalls;
        checkProgram(p, f, used);
        RecordProperty(std::string("calls of the ") + p.label, f.literalCalls - before);
        if (f.literalCalls == before) f.problems << QStringLiteral("%1: no call was read").arg(QLatin1String(p.label));
    }
    for (const ComputedName& c : computedNames())
        if (!used.count(&c))
            f.problems << QStringLiteral("%1: kComputedNames lists `%2`, which is no longer called there").arg(c.file, c.expression);

    // The walk found the calls: a reading that finds none checks nothing.
    RecordProperty("calls", f.literalCalls);
    RecordProperty("callsOnAKnownClass", f.callsOnAKnownClass);
    EXPECT_GT(f.literalCalls, 1000);
    EXPECT_GT(f.callsOnAKnownClass, 500);
    EXPECT_TRUE(f.problems.isEmpty()) << f.problems.size() << " member name(s) the emulations do not have:\n"
                                      << f.problems.join(u'\n').toStdString();
}

// No folder is left out: every source of src/ that calls a member by a
// name written as a text is read as part of exactly one program.
TEST(MemberNames, EveryFolderThatCallsMembersByNameIsRead) {
    int sourcesWithCalls = 0;
    QStringList unread, readTwice;
    for (const QString& path : sourcePathsOf(QString())) {
        const Source s = lexed(path, fileText(path));
        const std::vector<Call> calls = callsIn(s);
        if (std::none_of(calls.begin(), calls.end(), [](const Call& c) { return c.member.has_value(); })) continue;
        ++sourcesWithCalls;
        int readers = 0;
        for (const Program& p : programs())
            for (const QString& folder : p.folders)
                if (path.startsWith(QStringLiteral("src/") + folder + QLatin1Char('/'))) ++readers;
        if (readers == 0) unread << path;
        if (readers > 1) readTwice << path;
    }
    EXPECT_GT(sourcesWithCalls, 50);
    EXPECT_TRUE(unread.isEmpty()) << "call members by name but are not read:\n" << unread.join(u'\n').toStdString();
    EXPECT_TRUE(readTwice.isEmpty()) << "read by two programs:\n" << readTwice.join(u'\n').toStdString();
}

// A source as it stands with one of its calls misspelt: `member`, as the
// call at `call` names it, becomes `misspelt`. The line of that call too.
struct Planted {
    QString text;
    QString line;
};
Planted misspell(const QString& text, const Call& call, const QString& misspelt) {
    const qsizetype at = text.indexOf(QLatin1Char('"') + *call.member + QLatin1Char('"'), call.dot);
    QString planted = text;
    planted.replace(at + 1, call.member->size(), misspelt);
    return {planted, QString::number(text.left(call.dot).count(QLatin1Char('\n')) + 1)};
}

// What the check finds in the sources of a program (its problems).
QStringList findingsIn(const Program& p, const ClassIndex& classes, const QString& path, const QString& text) {
    Findings f;
    std::set<const ComputedName*> used;
    checkSources(p, classes, {lexed(path, text)}, f, used);
    return f.problems;
}

// A misspelt member planted in a real source of the shell, the environment
// or the core is found, on the class the call reaches, at its line; the
// source as it stands has no finding.
TEST(MemberNames, AMisspeltMemberInTheShellEnvironmentOrCoreIsFound) {
    struct Case {
        const char* file;
        const char* member;    // the first call that names it is misspelt
        const char* misspelt;
        const char* finding;   // what the check says of it
    };
    const Case cases[] = {
        {"src/shell/Certificate.cpp", "PageWidth", "PageWidht", R"(cPDF has no member "PageWidht")"},
        {"src/shell/Certificate.cpp", "PDFClose", "PDFClsoe", R"(cPDF has no member "PDFClsoe")"},
        {"src/environment/RegistryChanges.cpp", "DeleteKey", "DeleteKye", R"(cQueryReg has no member "DeleteKye")"},
        {"src/core/Database.cpp", "CommitTrans", "ComitTrans", R"(Connection has no member "ComitTrans")"},
        {"src/shell/StatusWindows.cpp", "MoveLast", "MoveLsat", R"(Recordset has no member "MoveLsat")"},
        {"src/environment/ProcessControl.cpp", "ExecQuery", "ExecQeury", R"(SWbemServicesEx has no member "ExecQeury")"},
        {"src/shell/StartUp.cpp", "Name", "Nmae",
         R"(no class of the shell, environment and core (both programs) has a member "Nmae")"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.file);
        const Program* program = programReading(path);
        ASSERT_NE(program, nullptr) << c.file;
        Findings f;
        const ClassIndex classes = classesOf(*program, f);
        ASSERT_TRUE(f.problems.isEmpty()) << f.problems.join(u'\n').toStdString();

        const QString text = fileText(path);
        const Source source = lexed(path, text);
        const std::vector<Call> calls = callsIn(source);
        const auto call = std::find_if(calls.begin(), calls.end(), [&](const Call& k) { return k.member == QLatin1String(c.member); });
        ASSERT_NE(call, calls.end()) << c.file << " no longer calls " << c.member;
        EXPECT_EQ(findingsIn(*program, classes, path, text), QStringList()) << c.file;
        const Planted planted = misspell(text, *call, QString::fromLatin1(c.misspelt));
        EXPECT_EQ(findingsIn(*program, classes, path, planted.text),
                  QStringList{path + QLatin1Char(':') + planted.line + QStringLiteral(": ") + QLatin1String(c.finding)})
            << c.misspelt;
    }
}

// Every call that names its member as a text in the shell, the environment
// and the core is checked: each one, misspelt on its own (two letters
// swapped), gives one finding at its line that names the misspelt member.
TEST(MemberNames, EveryCallOfTheShellEnvironmentAndCoreIsChecked) {
    const Program* program = programReading(QStringLiteral("src/shell/Program.cpp"));
    ASSERT_NE(program, nullptr);
    Findings f;
    const ClassIndex classes = classesOf(*program, f);
    ASSERT_TRUE(f.problems.isEmpty()) << f.problems.join(u'\n').toStdString();
    int checked = 0;
    for (const QString& folder : program->folders) {
        for (const QString& path : sourcePathsOf(folder)) {
            const QString text = fileText(path);
            for (const Call& call : callsIn(lexed(path, text))) {
                if (!call.member || call.member->size() < 2) continue;
                QString misspelt = *call.member;
                std::swap(misspelt[misspelt.size() - 1], misspelt[misspelt.size() - 2]);
                if (misspelt.compare(*call.member, Qt::CaseInsensitive) == 0 || classes.anyHas(misspelt))
                    misspelt += QLatin1Char('x');
                const Planted planted = misspell(text, call, misspelt);
                const QStringList found = findingsIn(*program, classes, path, planted.text);
                const QString at = path + QLatin1Char(':') + planted.line + QStringLiteral(": ");
                EXPECT_TRUE(found.size() == 1 && found[0].startsWith(at) && found[0].contains(u'"' + misspelt + u'"'))
                    << (at + *call.member + QStringLiteral(" misspelt ") + misspelt + QStringLiteral(": ") + found.join(u'\n'))
                           .toStdString();
                ++checked;
            }
        }
    }
    // The shell, the environment and the core call some seventy members.
    EXPECT_GT(checked, 50);
}

// The reading itself: a misspelt name, on a class the chain shows and on
// an object it does not, is found; the right names are not.
TEST(MemberNames, TheReadingFindsAMisspeltName) {
    const Program& word = programs()[1];
    const ClassIndex classes(word.modules);
    ASSERT_TRUE(classes.hasClass(QStringLiteral("Font")));
    ASSERT_TRUE(classes.hasClass(QStringLiteral("Selection")));

    const Source s = lexed(QStringLiteral("example.cpp"),
                           QStringLiteral("void f(WordGrading& g, const Variant& any) {\n"
                            "    const Variant font = g.selection().get(\"Font\");\n"
                            "    font.get(\"Bold\");\n"
                            "    font.get(\"Characters\");\n"
                            "    g.selection().get(\"Font\").get(\"Szie\");\n"
                            "    any.call(\"Selcet\");\n"
                            "    any.call(\"Select\");\n"
                            "}\n"));
    const Receivers receivers(s, word, classes);
    std::vector<std::pair<QString, QString>> seen;  // member, the classes the call reaches
    for (const Call& c : callsIn(s)) seen.emplace_back(*c.member, receivers.classesBefore(c.dot).join(u'/'));
    const std::vector<std::pair<QString, QString>> expected = {
        {"Font", "Selection"}, {"Bold", "Font"}, {"Characters", "Font"}, {"Font", "Selection"},
        {"Szie", "Font"},      {"Selcet", ""},   {"Select", ""},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(classes.has({QStringLiteral("Font")}, QStringLiteral("bold")));
    EXPECT_FALSE(classes.has({QStringLiteral("Font")}, QStringLiteral("Characters")));
    EXPECT_FALSE(classes.has({QStringLiteral("Font")}, QStringLiteral("Szie")));
    EXPECT_FALSE(classes.anyHas(QStringLiteral("Selcet")));
    EXPECT_TRUE(classes.anyHas(QStringLiteral("Select")));
}

}  // namespace
