#include "support/FeedbackSearch.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>

namespace testing_support {

namespace {

// Reads one escape sequence of a C++ literal starting at `i` (just after the
// backslash) into `out` as bytes; returns the index after it.
qsizetype readEscape(const QByteArray& s, qsizetype i, QByteArray& out) {
    const char c = s.at(i);
    switch (c) {
    case 'n': out += '\n'; return i + 1;
    case 'r': out += '\r'; return i + 1;
    case 't': out += '\t'; return i + 1;
    case 'a': out += '\a'; return i + 1;
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
        int value = 0, n = 0;
        while (n < 3 && i < s.size() && s.at(i) >= '0' && s.at(i) <= '7') value = value * 8 + (s.at(i++) - '0'), ++n;
        out += char(value);
        return i;
    }
    case 'x': {
        int value = 0;
        ++i;
        while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s.at(i))))
            value = value * 16 + QByteArray(1, s.at(i++)).toInt(nullptr, 16);
        out += char(value);
        return i;
    }
    case 'u': {
        const uint code = s.mid(i + 1, 4).toUInt(nullptr, 16);
        out += QString(QChar(char16_t(code))).toUtf8();
        return i + 5;
    }
    default: out += c; return i + 1;
    }
}

// Skips blanks and comments from `i`; returns the index of the next token.
qsizetype skipBlanks(const QByteArray& s, qsizetype i) {
    while (i < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s.at(i)))) {
            ++i;
        } else if (s.mid(i, 2) == "//") {
            while (i < s.size() && s.at(i) != '\n') ++i;
        } else if (s.mid(i, 2) == "/*") {
            const qsizetype end = s.indexOf("*/", i + 2);
            i = end < 0 ? s.size() : end + 2;
        } else {
            break;
        }
    }
    return i;
}

// Whether a string literal starts at `i` (with an optional u8/u/U/L prefix);
// sets `quote` to the index of its opening quote.
bool literalStarts(const QByteArray& s, qsizetype i, qsizetype& quote) {
    if (i > 0 && (std::isalnum(static_cast<unsigned char>(s.at(i - 1))) || s.at(i - 1) == '_')) return false;
    for (const char* prefix : {"u8\"", "u\"", "U\"", "L\"", "\""}) {
        const QByteArray p(prefix);
        if (s.mid(i, p.size()) == p) {
            quote = i + p.size() - 1;
            return true;
        }
    }
    return false;
}

// Reads the literal whose opening quote is at `quote`; returns the index
// after its closing quote.
qsizetype readLiteral(const QByteArray& s, qsizetype quote, QByteArray& out) {
    qsizetype i = quote + 1;
    while (i < s.size() && s.at(i) != '"') {
        if (s.at(i) == '\\') i = readEscape(s, i + 1, out);
        else out += s.at(i++);
    }
    return i + 1;
}

// A sentence: two words or more, eight letters or more, placeholders aside.
bool isSentence(const QString& stored) {
    QString words = stored;
    words.remove(QRegularExpression(QStringLiteral("%\\d{1,2}")));
    int letters = 0;
    for (QChar c : words) letters += c.isLetter();
    return letters >= 8 && words.trimmed().contains(u' ');
}

// The regular expression of one sentence: its words as written, each
// placeholder any text (the empty one included).
QString patternOf(const QString& sentence) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d{1,2}"));
    QString pattern;
    qsizetype at = 0;
    for (auto m = placeholder.globalMatch(sentence); m.hasNext();) {
        const auto match = m.next();
        pattern += QRegularExpression::escape(sentence.mid(at, match.capturedStart() - at)) + QStringLiteral("(?:.*?)");
        at = match.capturedEnd();
    }
    return pattern + QRegularExpression::escape(sentence.mid(at));
}

// The words of a sentence between its placeholders.
QStringList wordsOf(const QString& sentence) {
    QStringList out;
    for (const QString& part : sentence.split(QRegularExpression(QStringLiteral("%\\d{1,2}"))))
        if (!part.isEmpty()) out << part;
    return out;
}

}  // namespace

QStringList FeedbackSearch::literalsOf(const QString& source) {
    const QByteArray s = source.toUtf8();
    QStringList out;
    qsizetype i = 0;
    while (i < s.size()) {
        if (s.mid(i, 2) == "//" || s.mid(i, 2) == "/*") {
            i = skipBlanks(s, i);
            continue;
        }
        const char c = s.at(i);
        if (c == '\'') {  // a character literal: '"' is not a string
            i += (i + 1 < s.size() && s.at(i + 1) == '\\') ? 4 : 3;
            while (i < s.size() && s.at(i - 1) != '\'') ++i;
            continue;
        }
        qsizetype quote = 0;
        if (!literalStarts(s, i, quote)) {
            ++i;
            continue;
        }
        // A literal, and the literals written right after it.
        QByteArray text;
        i = readLiteral(s, quote, text);
        for (qsizetype next = skipBlanks(s, i); literalStarts(s, next, quote); next = skipBlanks(s, i)) i = readLiteral(s, quote, text);
        out << QString::fromUtf8(text);
    }
    return out;
}

QString FeedbackSearch::storedForm(const QString& text) {
    QString t = text;
    t.remove(QChar(7));
    t.remove(u'\'');
    t.replace(QStringLiteral("\r\n"), QStringLiteral("{ENTER}"));
    // The language's Trim removes blanks only.
    qsizetype from = 0, to = t.size();
    while (from < to && t.at(from) == u' ') ++from;
    while (to > from && t.at(to - 1) == u' ') --to;
    return t.mid(from, to - from);
}

FeedbackSearch::FeedbackSearch(const QString& root, const QStringList& folders) {
    const QDir base(root);
    for (const QString& folder : folders) {
        QDirIterator it(base.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) files << it.next();
        files.sort();
        for (const QString& path : files) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            for (const QString& literal : literalsOf(QString::fromUtf8(f.readAll()))) {
                const QString stored = storedForm(literal);
                if (isSentence(stored)) sentences_.push_back({base.relativeFilePath(path), stored});
            }
        }
    }
}

std::vector<const FeedbackSearch::Sentence*> FeedbackSearch::candidatesFor(const QString& stored) const {
    // The sentences whose words all appear in the text, longest first.
    std::vector<const Sentence*> candidates;
    for (const Sentence& s : sentences_) {
        bool all = true;
        for (const QString& words : wordsOf(s.text)) all = all && stored.contains(words.trimmed());
        if (all) candidates.push_back(&s);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Sentence* a, const Sentence* b) { return a->text.size() > b->text.size(); });
    return candidates;
}

namespace {

// The text made of one or more (`atLeastOne`) of the sentences, one after
// another with blanks between them.
QRegularExpression madeOf(const std::vector<const FeedbackSearch::Sentence*>& sentences, bool atLeastOne) {
    QStringList alternatives;
    for (const FeedbackSearch::Sentence* s : sentences) alternatives << QStringLiteral("(?:") + patternOf(s->text) + u')';
    const QString one = QStringLiteral("(?:\\s*(?:") + alternatives.join(u'|') + QStringLiteral("))");
    return QRegularExpression(QStringLiteral("^") + one + (atLeastOne ? u'+' : u'*') + QStringLiteral("\\s*$"),
                              QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

bool FeedbackSearch::found(const QString& stored) const {
    if (stored.isEmpty()) return true;
    const auto known = known_.constFind(stored);
    if (known != known_.constEnd()) return *known;
    const auto candidates = candidatesFor(stored);
    const bool is = !candidates.empty() && madeOf(candidates, true).match(stored).hasMatch();
    known_.insert(stored, is);
    return is;
}

std::optional<std::vector<FeedbackSearch::Sentence>> FeedbackSearch::find(const QString& stored) const {
    if (!found(stored)) return std::nullopt;
    const auto candidates = candidatesFor(stored);
    const QRegularExpression rest = madeOf(candidates, false);
    // At each point the first sentence, at the first length, that still lets
    // the rest of the text be made of sentences.
    std::vector<Sentence> pieces;
    QString left = stored;
    while (!left.trimmed().isEmpty()) {
        bool advanced = false;
        for (const Sentence* s : candidates) {
            const QRegularExpression exact(QStringLiteral("^\\s*(?:") + patternOf(s->text) + QStringLiteral(")$"),
                                           QRegularExpression::DotMatchesEverythingOption);
            for (qsizetype end = 1; end <= left.size() && !advanced; ++end) {
                if (!exact.match(left.left(end)).hasMatch() || !rest.match(left.mid(end)).hasMatch()) continue;
                pieces.push_back(*s);
                left = left.mid(end);
                advanced = true;
            }
            if (advanced) break;
        }
        if (!advanced) return std::nullopt;
    }
    return pieces;
}

const FeedbackSearch& spreadsheetFeedback() {
    static const FeedbackSearch search(QStringLiteral(VERANDEL_SOURCE_DIR),
                                       {QStringLiteral("src/spreadsheet"), QStringLiteral("src/engine")});
    return search;
}

const FeedbackSearch& wordFeedback() {
    static const FeedbackSearch search(QStringLiteral(VERANDEL_SOURCE_DIR),
                                       {QStringLiteral("src/wordprocessor"), QStringLiteral("src/engine")});
    return search;
}

}  // namespace testing_support
