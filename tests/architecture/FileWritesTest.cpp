// Every file the programs write goes through the machine's disk layer
// (src/platform/machine/Disk.h): it replaces a file whole or appends in one
// write, answers the operating system's reason when a write fails, counts the
// failures that the item engine reads, and lets tests fill the disk. A file
// written around it fails unseen on a full disk.
//
// This test reads every source under src/ outside src/platform/machine, and
// the build tools under resources/ that make what the programs carry, and
// fails on each place that opens or makes a file for writing by other means:
// Qt's file classes (QSaveFile, QTemporaryFile, QLockFile, QSettings, a file
// opened with a mode that writes, QFile::copy/rename/link, an image saved to
// a file name), C++ file streams, C stdio opened to write or append, the
// system's open/creat with flags that write, std::filesystem's copies, and
// libharu writing its document itself. The database engine writes its
// files through its own library (sqlite3_open*), which answers its own
// errors; it is not looked for.
//
// The scanner is checked first on a table of planted lines, writers and
// readers, so that a scanner that finds nothing, or fires on reads, fails.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kSourceDir = QStringLiteral(VERANDEL_SOURCE_DIR);

// ---- Reading a source --------------------------------------------------------

// The source with its comments blanked out (line breaks kept, so that line
// numbers and places stay), and the contents of its string and character
// literals too when `blankLiterals`.
QString withoutComments(const QString& text, bool blankLiterals = false) {
    QString out = text;
    enum class In { Code, LineComment, BlockComment, String, Char } in = In::Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (in) {
        case In::Code:
            if (c == u'/' && next == u'/') {
                in = In::LineComment;
                out[i] = u' ';
            } else if (c == u'/' && next == u'*') {
                in = In::BlockComment;
                out[i] = u' ';
                out[++i] = u' ';
            } else if (c == u'"') {
                in = In::String;
            } else if (c == u'\'' && !(i > 0 && out[i - 1].isLetterOrNumber())) {
                // A digit separator (1'000) is no character literal.
                in = In::Char;
            }
            break;
        case In::LineComment:
            if (c == u'\n') in = In::Code;
            else out[i] = u' ';
            break;
        case In::BlockComment:
            if (c == u'*' && next == u'/') {
                out[i] = u' ';
                out[++i] = u' ';
                in = In::Code;
            } else if (c != u'\n') {
                out[i] = u' ';
            }
            break;
        case In::String:
        case In::Char:
            if (c == u'\\') {
                if (blankLiterals) out[i] = u'_';
                if (++i < out.size() && blankLiterals && out[i] != u'\n') out[i] = u'_';
            } else if ((in == In::String && c == u'"') || (in == In::Char && c == u'\'') || c == u'\n') {
                in = In::Code;
            } else if (blankLiterals) {
                out[i] = u'_';
            }
            break;
        }
    }
    return out;
}

// The text between the parenthesis at `open` and its match (the call's
// arguments), or the rest of the text when it has none.
QString argumentsAt(const QString& code, qsizetype open) {
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (inString) {
            if (c == u'\\') ++i;
            else if (c == u'"') inString = false;
            continue;
        }
        if (c == u'"') inString = true;
        else if (c == u'(') ++depth;
        else if (c == u')' && --depth == 0) return code.mid(open + 1, i - open - 1);
    }
    return code.mid(open + 1);
}

// The call's arguments split at the commas of its own level.
QStringList splitArguments(const QString& args) {
    QStringList out;
    int depth = 0;
    bool inString = false;
    QString current;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QChar c = args[i];
        if (inString) {
            current += c;
            if (c == u'\\' && i + 1 < args.size()) current += args[++i];
            else if (c == u'"') inString = false;
            continue;
        }
        if (c == u'"') inString = true;
        if (c == u'(' || c == u'{' || c == u'[') ++depth;
        if (c == u')' || c == u'}' || c == u']') --depth;
        if (c == u',' && depth == 0) {
            out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

// Devices that Qt opens with the same modes as a file but that are no file.
const QSet<QString> kDevicesThatAreNoFile = {QStringLiteral("QBuffer"), QStringLiteral("QProcess"),
                                             QStringLiteral("QLocalSocket"), QStringLiteral("QTcpSocket"),
                                             QStringLiteral("QUdpSocket")};

// The type `name` is declared with in the source ("QFile log(...)"), or "".
QString declaredType(const QString& code, const QString& name) {
    const QRegularExpression declaration(QStringLiteral("\\b([A-Za-z_][\\w:]*)\\s*[*&]?\\s+\\b%1\\s*[;({=,)]")
                                             .arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch m = declaration.match(code);
    return m.hasMatch() ? m.captured(1) : QString();
}

// A call of the system's function %1 (a capture, followed by a capture of
// its opening parenthesis): at global scope (`::open(`), in std:: or
// unqualified, never a member (`x.open(`, `Foo::open(`).
const QString kGlobalCall = QStringLiteral("(?:(?<![\\w:])::|(?<![\\w.>:])(?:std::)?)%1\\s*(\\()");

struct Finding {
    int line = 0;
    QString what;
};

// The places in `source` (a C++ source's text) that open or make a file for
// writing other than through the disk layer.
std::vector<Finding> fileWrites(const QString& source) {
    // Names are looked for outside literals; arguments (a stdio mode) are
    // read with theirs.
    const QString code = withoutComments(source);
    const QString names = withoutComments(source, true);
    std::vector<Finding> found;
    auto lineAt = [&](qsizetype at) { return int(code.left(at).count(u'\n')) + 1; };
    auto note = [&](qsizetype at, const QString& what) { found.push_back({lineAt(at), what}); };

    // Classes and functions that write a file whatever the arguments.
    static const QRegularExpression always(QStringLiteral(
        "\\b(QSaveFile|QTemporaryFile|QLockFile|QSettings|QImageWriter|std::ofstream|std::fstream|std::wofstream|"
        "std::wfstream|std::basic_ofstream|std::basic_fstream|std::filebuf|QFile::copy|QFile::rename|QFile::link|"
        "QDir::rename|std::filesystem::copy|std::filesystem::copy_file|std::filesystem::rename|HPDF_SaveToFile|creat)"
        "\\b"));
    for (auto it = always.globalMatch(names); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // creat is a call only.
        if (m.captured(1) == QLatin1String("creat") && !names.mid(m.capturedEnd()).trimmed().startsWith(u'(')) continue;
        note(m.capturedStart(), m.captured(1));
    }
    // A file object's own copy, rename or link (QFile f(...); f.copy(...)).
    static const QRegularExpression memberCopy(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*(copy|rename|link)\\s*\\("));
    for (auto it = memberCopy.globalMatch(names); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (declaredType(names, m.captured(1)) == QLatin1String("QFile")) note(m.capturedStart(), m.captured(0));
    }
    // The system's rename: qualified (::rename, std::rename), or unqualified
    // in a source that declares it (includes stdio); elsewhere an unqualified
    // rename( is a function of the source's own.
    static const QRegularExpression rename(kGlobalCall.arg(QStringLiteral("(rename)")));
    static const QRegularExpression stdio(QStringLiteral("#\\s*include\\s*<(cstdio|stdio\\.h)>"));
    const bool declaresStdio = stdio.match(code).hasMatch();
    for (auto it = rename.globalMatch(names); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool qualified = m.captured(0).startsWith(u':') || m.captured(0).startsWith(QLatin1String("std::"));
        if (qualified || declaresStdio) note(m.capturedStart(), QStringLiteral("rename"));
    }
    // Qt devices opened with a mode that writes, unless the device is no file.
    static const QRegularExpression qtOpen(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*(?:\\.|->)\\s*open\\s*(\\()"));
    static const QRegularExpression writeMode(QStringLiteral("\\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\\b"));
    for (auto it = qtOpen.globalMatch(names); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString args = argumentsAt(code, m.capturedStart(2));
        if (!writeMode.match(args).hasMatch()) continue;
        if (kDevicesThatAreNoFile.contains(declaredType(names, m.captured(1)))) continue;
        note(m.capturedStart(), m.captured(1) + QStringLiteral(".open(") + args + u')');
    }
    // The system's open with flags that write.
    static const QRegularExpression posixOpen(kGlobalCall.arg(QStringLiteral("(open|open64|openat)")));
    static const QRegularExpression writeFlag(QStringLiteral("\\bO_(WRONLY|RDWR|CREAT|APPEND|TRUNC|TMPFILE)\\b"));
    for (auto it = posixOpen.globalMatch(names); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString args = argumentsAt(code, m.capturedStart(2));
        if (writeFlag.match(args).hasMatch()) note(m.capturedStart(), m.captured(1) + u'(' + args + u')');
    }
    // C stdio opened to write, append or update.
    static const QRegularExpression stdioOpen(kGlobalCall.arg(QStringLiteral("(fopen|fopen64|freopen|fdopen)")));
    for (auto it = stdioOpen.globalMatch(names); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString args = argumentsAt(code, m.capturedStart(2));
        const QStringList parts = splitArguments(args);
        const QString mode = parts.size() >= 2 ? parts[1] : QString();
        // A mode that is no literal is taken for one that writes.
        const bool literal = mode.startsWith(u'"');
        if (!literal || mode.contains(u'w') || mode.contains(u'a') || mode.contains(u'+'))
            note(m.capturedStart(), m.captured(1) + u'(' + args + u')');
    }
    // An image or picture saved to a file name (saving into a device, `&buffer`,
    // writes no file; a painter's save() takes nothing).
    static const QRegularExpression save(QStringLiteral("(?:\\.|->)\\s*save\\s*(\\()"));
    for (auto it = save.globalMatch(names); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList parts = splitArguments(argumentsAt(code, m.capturedStart(1)));
        if (!parts.isEmpty() && !parts[0].startsWith(u'&')) note(m.capturedStart(), QStringLiteral("save(") + parts.join(QStringLiteral(", ")) + u')');
    }
    return found;
}

// ---- The scanner, on planted lines ----------------------------------------

TEST(FileWritesTest, TheScannerFindsEveryKindOfWriterAndNoReader) {
    struct Case {
        const char* source;
        bool writes;
    };
    const Case cases[] = {
        // Writers.
        {"QSaveFile f(path);\nf.open(QIODevice::WriteOnly);", true},
        {"QFile f(path);\nif (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(b);", true},
        {"QFile log(p);\nlog.open(QIODevice::Append);", true},
        {"QFile f(p);\nf.open(QIODeviceBase::ReadWrite);", true},
        {"auto f = std::make_unique<QFile>(p);\nf->open(QFile::WriteOnly);", true},
        {"QFile::copy(from, to);", true},
        {"QFile f(from);\nf.copy(to);", true},
        {"QFile::rename(a, b);", true},
        {"::rename(a.constData(), b.constData());", true},
        {"#include <cstdio>\nint rc = rename(a, b);", true},
        {"void f(const std::function<QString(const QString&)>& rename) {\n    rename(sheet);\n}", false},
        {"std::ofstream out(\"x.txt\");", true},
        {"std::fstream io(name, std::ios::in | std::ios::out);", true},
        {"FILE* f = fopen(name, \"w\");", true},
        {"FILE* f = std::fopen(name, \"ab\");", true},
        {"FILE* f = fopen(name, \"r+\");", true},
        {"FILE* f = fopen(name, mode);", true},
        {"int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);", true},
        {"int fd = open(name, O_RDWR);", true},
        {"int fd = ::open(name,\n    O_APPEND | O_WRONLY);", true},
        {"int fd = creat(name, 0644);", true},
        {"image.save(QStringLiteral(\"a.png\"));", true},
        {"QTemporaryFile t;", true},
        {"QSettings settings(path, QSettings::IniFormat);", true},
        {"HPDF_SaveToFile(doc, name);", true},
        {"std::filesystem::copy_file(a, b);", true},
        // Readers and what only looks like a writer.
        {"QFile f(path);\nif (!f.open(QIODevice::ReadOnly)) return;", false},
        {"QFile f(path);\nf.open(QFile::ReadOnly | QFile::Text);", false},
        {"QBuffer buf(&bytes);\nbuf.open(QIODevice::WriteOnly);\nlogo().save(&buf, \"JPG\", 90);", false},
        {"FILE* f = fopen(name, \"rb\");", false},
        {"int fd = ::open(name, O_RDONLY | O_CLOEXEC);", false},
        {"painter.save();\np.save();", false},
        {"// QFile::copy(a, b) in a comment\n/* std::ofstream o; */", false},
        {"const char* text = \"QSaveFile, fopen(name, \\\"w\\\")\";", false},
        {"bool Connection::open(const QString& name, int flags) {", false},
        {"void Document::rename(const QString& to) {", false},
        {"connection.open();", false},
        {"::write(pipe[1], &c, 1);", false},
        {"const int n = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr);", false},
        {"int fd = ::memfd_create(\"font\", MFD_CLOEXEC);", false},
        {"reader.open(QIODevice::ReadOnly); // was QIODevice::WriteOnly", false},
    };
    for (const Case& c : cases) {
        const std::vector<Finding> found = fileWrites(QString::fromUtf8(c.source));
        EXPECT_EQ(!found.empty(), c.writes) << c.source;
    }
}

TEST(FileWritesTest, AFindingNamesItsLine) {
    const std::vector<Finding> found = fileWrites(QStringLiteral("#include <QFile>\n\nvoid f() {\n    QFile::copy(a, b);\n}\n"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 4);
    EXPECT_EQ(found[0].what, QStringLiteral("QFile::copy"));
}

// ---- The sources ----------------------------------------------------------

// Every source of the programs outside the disk layer's own folder, and of
// the tools that build what they carry.
QStringList programSources() {
    QStringList out;
    for (const char* folder : {"/src", "/resources"}) {
        QDirIterator it(kSourceDir + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(kSourceDir.size() + 1);
            if (path.startsWith(QLatin1String("src/platform/machine/"))) continue;
            out << path;
        }
    }
    out.sort();
    return out;
}

TEST(FileWritesTest, NoSourceOutsideTheDiskLayerWritesAFileItself) {
    const QStringList sources = programSources();
    ASSERT_GT(sources.size(), 100) << "the sources were not found under " << kSourceDir.toStdString();
    // The scan sees the planted kinds in the real tree too: the disk layer's
    // own folder, which is left out above, holds writers of its own.
    QFile disk(kSourceDir + QStringLiteral("/src/platform/machine/Disk.cpp"));
    ASSERT_TRUE(disk.open(QIODevice::ReadOnly));
    EXPECT_FALSE(fileWrites(QString::fromUtf8(disk.readAll())).empty()) << "the scanner misses the disk layer's own writes";

    QStringList offenders;
    for (const QString& path : sources) {
        QFile f(kSourceDir + QLatin1Char('/') + path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const Finding& w : fileWrites(QString::fromUtf8(f.readAll())))
            offenders << path + u':' + QString::number(w.line) + QStringLiteral(": ") + w.what.simplified();
    }
    EXPECT_TRUE(offenders.isEmpty()) << "files written around machine::Disk:\n  "
                                     << offenders.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace
