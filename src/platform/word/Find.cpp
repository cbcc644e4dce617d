/*
 * Turns Word-style find text (plain text with caret codes, wildcards, sounds like, all word forms)
 * into a regular expression, walks a story for hits and builds each hit's replacement text, then
 * drives the Find and Replacement automation objects. A Search is built on each Execute from the
 * FindSettings, which findSettingsOf keeps once per application and so are shared by every Find.
 * Find::execute splits the story into tracked parts in the order they are to be searched. It then
 * either lands on the first hit, replacing it when asked, or hands each part to replaceAllIn,
 * which gathers plain edits and writes them together. Each Range or Selection keeps its own
 * FindState, whose last hit and scope let a repeated Execute on the span it landed on go on past
 * that hit.
 */
#include "platform/word/Find.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Font.h"
#include "platform/word/Selection.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

// The limit checkedText applies to both the find and the replacement text, counted in UTF-16
// units.
constexpr int kMaxFindText = 255;
constexpr int kTextTooLong = 5854;      // the find or replacement text is longer than 255 characters
constexpr int kBadPattern = 5560;       // a wildcard pattern that cannot be read
constexpr int kBadSpecialCode = 5625;   // "^x" is no special code
// Caps one ReplaceAll over all its parts: execute passes each part only what is left of it as that
// part's limit.
constexpr int kMaxReplacements = 100000;

[[noreturn]] void badPattern() {
    fail(kBadPattern, QStringLiteral("El texto Buscar contiene una expresión de coincidencia de modelos que no es válida."));
}

[[noreturn]] void badCode(QChar c) {
    fail(kBadSpecialCode, QStringLiteral("\"^%1\" no es un carácter especial válido para los cuadros Buscar o Reemplazar.").arg(c));
}

// Any variant is turned into text first; a text of 255 units passes and one of 256 raises
// kTextTooLong.
QString checkedText(const Variant& v) {
    const QString t = vb::toText(v);
    if (t.size() > kMaxFindText) fail(kTextTooLong, QStringLiteral("El parámetro de cadena es demasiado largo."));
    return t;
}

// Escapes one character so that it matches only itself, e.g. "." becomes "\.".
QString literal(QChar c) { return QRegularExpression::escape(QString(c)); }

// A character given by its code after "^": up to three digits, four with a
// leading zero (the ANSI code). Advances i past the digits.
QChar codedCharacter(const QString& t, int& i) {
    // A leading zero allows a fourth digit: "^0169" reads four digits and "^169" three, while
    // "^1695" reads 169 and leaves the 5 as text. The number becomes the UTF-16 unit of that
    // value. Callers reach here only when t.at(i) is a digit.
    const int max = t.at(i) == u'0' ? 4 : 3;
    int n = 0, read = 0;
    while (i < t.size() && read < max && t.at(i).isDigit()) {
        n = n * 10 + t.at(i).digitValue();
        ++i;
        ++read;
    }
    return QChar(char16_t(n));
}

// The character a code stands for in both boxes (0 when it is not one of those).
char16_t characterCode(QChar c) {
    // A nonzero result means the code is valid in both boxes; callers use 0 to try their own codes
    // or to raise badCode. "^^" gives a literal caret.
    switch (c.unicode()) {
    case u'p': return wd::kParagraphMark;
    case u't': return wd::kTab;
    case u'l': return wd::kLineBreak;
    case u'm': return wd::kBreak;
    case u'n': return wd::kColumnBreak;
    case u's': return 0x00A0;
    case u'~': return 0x001E;  // non-breaking hyphen
    case u'-': return 0x001F;  // optional hyphen
    case u'^': return u'^';
    default: return 0;
    }
}

// The pattern of a "^" code of the Find box; t.at(i) is the "^". Advances i.
QString codePattern(const QString& t, int& i) {
    // i first steps over the caret; a caret that ends the text raises badCode with a space. Digit
    // codes advance i inside codedCharacter, so the one-letter codes step past their letter only
    // after that branch.
    ++i;
    if (i >= t.size()) badCode(QChar(u' '));
    const QChar c = t.at(i);
    if (c.isDigit()) return literal(codedCharacter(t, i));
    ++i;
    if (const char16_t ch = characterCode(c)) return literal(QChar(ch));
    switch (c.unicode()) {
    // "^?" is any one character other than U+0007, the same class the wildcard "?" uses.
    case u'?': return QStringLiteral("[^\\x{7}]");
    case u'#': return QStringLiteral("[0-9]");
    case u'$': return QStringLiteral("\\p{L}");
    // "^w" is a run of one or more spaces, tabs or no-break spaces.
    case u'w': return QStringLiteral("[ \\t\\x{A0}]+");
    case u'g': return literal(QChar(wd::kInlineShape));
    case u'a': return literal(QChar(wd::kReferenceMark));
    default: badCode(c);
    }
}

// Everything outside a caret code is escaped, so "a.b^t" becomes "a\.b" followed by an escaped
// tab.
QString plainPattern(const QString& t) {
    QString out;
    for (int i = 0; i < t.size();) {
        if (t.at(i) == u'^') out += codePattern(t, i);
        else out += literal(t.at(i++));
    }
    return out;
}

// Word's wildcard patterns as a regular expression; `wordEdges` tells
// whether it looks at the start or end of a word.
QString wildcardPattern(const QString& t, bool* wordEdges) {
    // Translates one piece at a time, counting the groups still open and tracking whether the last
    // piece can take a repeat; anything it cannot read raises badPattern.
    QString out;
    int groups = 0;
    bool atom = false;  // something a repeat (@, {}) can follow
    for (int i = 0; i < t.size();) {
        const QChar c = t.at(i);
        switch (c.unicode()) {
        case u'?':
            out += QStringLiteral("[^\\x{7}]");
            atom = true;
            ++i;
            break;
        // "*" becomes a lazy run, so "a*b" stops at the first b after the a rather than the last;
        // nothing may repeat it.
        case u'*':
            out += QStringLiteral("[^\\x{7}]*?");
            atom = false;
            ++i;
            break;
        // "@" (one or more of the piece before) needs an atom: "a@" becomes "a+", while "@" at the
        // start or right after "*" raises badPattern.
        case u'@':
            if (!atom) badPattern();
            out += u'+';
            atom = false;
            ++i;
            break;
        case u'{': {
            // "{2;4}" becomes "{2,4}" and "{2,}" passes; "{,3}", letters inside, a missing "}" or
            // nothing to repeat all raise badPattern.
            const int close = t.indexOf(u'}', i);
            if (!atom || close < 0) badPattern();
            QString inner = t.mid(i + 1, close - i - 1);
            inner.replace(u';', u',');
            static const QRegularExpression counts(QStringLiteral("^[0-9]+(,[0-9]*)?$"));
            if (!counts.match(inner).hasMatch()) badPattern();
            out += u'{' + inner + u'}';
            atom = false;
            i = close + 1;
            break;
        }
        // "[!a-c]" becomes "[^a-c]". A "]" right after the opening bracket (or after "!") is a
        // member rather than the end. A "-" between two members stays a range; any other "-" and
        // the class metacharacters are escaped, and a backslash makes the next character literal.
        case u'[': {
            int j = i + 1;
            QString cls = QStringLiteral("[");
            if (j < t.size() && t.at(j) == u'!') {
                cls += u'^';
                ++j;
            }
            bool closed = false;
            for (bool first = true; j < t.size(); first = false) {
                const QChar d = t.at(j);
                if (d == u']' && !first) {
                    closed = true;
                    ++j;
                    break;
                }
                if (d == u'\\' && j + 1 < t.size()) {
                    cls += u'\\' + QString(t.at(j + 1));
                    j += 2;
                    continue;
                }
                if (d == u'-' && !first && j + 1 < t.size() && t.at(j + 1) != u']') cls += u'-';
                else if (d == u'\\' || d == u'^' || d == u'[' || d == u']' || d == u'-') cls += u'\\' + QString(d);
                else cls += d;
                ++j;
            }
            // A class that never closes raises badPattern.
            if (!closed) badPattern();
            out += cls + u']';
            atom = true;
            i = j;
            break;
        }
        // "<" and ">" become lookarounds at a change between a letter or digit and anything else.
        // Setting wordEdges tells the Search that whether a match holds depends on the character
        // before it.
        case u'<':
            *wordEdges = true;
            out += QStringLiteral("(?<![\\p{L}\\p{N}])(?=[\\p{L}\\p{N}])");
            atom = false;
            ++i;
            break;
        case u'>':
            *wordEdges = true;
            out += QStringLiteral("(?<=[\\p{L}\\p{N}])(?![\\p{L}\\p{N}])");
            atom = false;
            ++i;
            break;
        case u'(':
            ++groups;
            out += u'(';
            atom = false;
            ++i;
            break;
        case u')':
            // A ")" with no open "(" raises badPattern; the closed group counts as an atom, so
            // "(ab)@" repeats the whole group.
            if (groups-- <= 0) badPattern();
            out += u')';
            atom = true;
            ++i;
            break;
        // "\x" makes x literal, so "\*" matches a star; a backslash that ends the pattern raises
        // badPattern.
        case u'\\':
            if (i + 1 >= t.size()) badPattern();
            out += literal(t.at(i + 1));
            atom = true;
            i += 2;
            break;
        // Caret codes work inside wildcards as well; codePattern advances i itself.
        case u'^':
            out += codePattern(t, i);
            atom = true;
            break;
        default:
            out += literal(c);
            atom = true;
            ++i;
            break;
        }
    }
    // Groups still open at the end raise badPattern.
    if (groups != 0) badPattern();
    return out;
}

// The character is lowercased first, so "Á" counts as a vowel too.
bool isVowel(QChar c) { return QStringLiteral("aeiouáéíóúü").contains(c.toLower()); }

// Sounds like, for Spanish: letters that sound alike match each other.
QString soundsLikePattern(const QString& text) {
    // Each sound becomes a class of the spellings that read alike; the text is lowercased and the
    // pattern is compiled case-insensitive. Example: "casa" gives "(?:c|k|qu)[aá][szc][aá]", which
    // also matches "kaza".
    const QString t = text.toLower();
    QString out;
    for (int i = 0; i < t.size();) {
        const QChar c = t.at(i);
        const QChar next = i + 1 < t.size() ? t.at(i + 1) : QChar();
        // c and g are soft before e or i (accented or not): "ce" starts with "[csz]", "ge" with
        // "[gj]".
        const bool soft = next == u'e' || next == u'i' || next == u'é' || next == u'í';
        QString piece;
        int used = 1;
        // The digraphs "ll" and "qu" use up two characters; every other case uses one.
        if (c == u'l' && next == u'l') {
            piece = QStringLiteral("(?:ll|y)");
            used = 2;
        } else if (c == u'q' && next == u'u') {
            piece = QStringLiteral("(?:qu|k|c)");
            used = 2;
        } else if (c == u'y') {
            piece = QStringLiteral("(?:ll|y)");
        } else if (c == u'c') {
            piece = soft ? QStringLiteral("[csz]") : QStringLiteral("(?:c|k|qu)");
        } else if (c == u'k') {
            piece = QStringLiteral("(?:k|c|qu)");
        } else if (c == u's' || c == u'z') {
            piece = QStringLiteral("[szc]");
        } else if (c == u'b' || c == u'v') {
            piece = QStringLiteral("[bv]");
        } else if ((c == u'g' && soft) || c == u'j') {
            piece = QStringLiteral("[gj]");
        } else if (c == u'h') {
            // h is silent: "h?" lets "hola" match "ola".
            piece = QStringLiteral("h?");
        } else if (c == u'a' || c == u'á') {
            piece = QStringLiteral("[aá]");
        } else if (c == u'e' || c == u'é') {
            piece = QStringLiteral("[eé]");
        } else if (c == u'i' || c == u'í') {
            piece = QStringLiteral("[ií]");
        } else if (c == u'o' || c == u'ó') {
            piece = QStringLiteral("[oó]");
        } else if (c == u'u' || c == u'ú' || c == u'ü') {
            piece = QStringLiteral("[uúü]");
        } else if (Units::isBlank(c)) {
            piece = QStringLiteral("\\s+");
        } else {
            piece = literal(c);
        }
        out += piece;
        i += used;
    }
    return out;
}

// All word forms, for Spanish: each word with its plural and, for words
// ending in o or a, the other gender.
QString wordFormsPattern(const QString& text) {
    // Words are split on spaces, and empty pieces are dropped, so back() and chopped(1) always see
    // a nonempty word. Examples: "gato" gives "gat[oa]s?" (gato, gata, gatos, gatas); "luz" gives
    // "lu(?:z|ces)"; "papel" gives "papel(?:es)?"; "casa" gives "cas[oa]s?".
    QStringList words;
    for (const QString& w : text.toLower().split(u' ', Qt::SkipEmptyParts)) {
        const QChar last = w.back();
        const QString stem = QRegularExpression::escape(w.chopped(1));
        if (last == u'o' || last == u'a') words << stem + QStringLiteral("[oa]s?");
        else if (last == u'z') words << stem + QStringLiteral("(?:z|ces)");
        else if (isVowel(last)) words << QRegularExpression::escape(w) + QStringLiteral("s?");
        else words << QRegularExpression::escape(w) + QStringLiteral("(?:es)?");
    }
    // The word patterns are joined by white-space runs, so a phrase matches with any spacing
    // between its words.
    return words.join(QStringLiteral("\\s+"));
}

// Positions outside the text count as non-word, so a hit at the very start or end of the story
// still fits whole words.
bool isWordChar(const QString& t, int pos) { return pos >= 0 && pos < t.size() && Units::isWordChar(t.at(pos)); }

}  // namespace

// ---- the search ------------------------------------------------------------------

Search::Search(const TextDocument& doc, const Story& story, const FindSettings& settings)
    : doc_(doc), story_(story), settings_(settings) {
    // With no find text the Search looks only for runs of the wanted font and builds no pattern.
    formatOnly_ = settings.text.isEmpty();
    if (formatOnly_) return;
    QString pattern;
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    // The modes are checked in this order and only one applies: wildcards win over sounds like,
    // which wins over all word forms. A wildcard pattern adds no case option, so it matches case,
    // and it ignores MatchWholeWord.
    if (settings.matchWildcards) {
        pattern = wildcardPattern(settings.text, &readsBefore_);
    } else if (settings.matchSoundsLike) {
        pattern = soundsLikePattern(settings.text);
        wholeWords_ = true;
        options |= QRegularExpression::CaseInsensitiveOption;
    } else if (settings.matchAllWordForms) {
        pattern = wordFormsPattern(settings.text);
        wholeWords_ = true;
        options |= QRegularExpression::CaseInsensitiveOption;
    } else {
        pattern = plainPattern(settings.text);
        wholeWords_ = settings.matchWholeWord;
        if (!settings.matchCase) options |= QRegularExpression::CaseInsensitiveOption;
    }
    // True when a hit depends on the character before it (word edges or whole words); replaceAllIn
    // uses it to decide when edits still waiting must be written first.
    readsBefore_ = readsBefore_ || wholeWords_;
    pattern_ = QRegularExpression(pattern, options);
    // A translated pattern the library still rejects, such as a reversed class range "[z-a]",
    // raises badPattern.
    if (!pattern_.isValid()) badPattern();
}

// A whole-word hit needs a non-word character, or the story's edge, on both sides: "gato" inside
// "gatos" fails because an "s" follows.
bool Search::fitsWords(int a, int b) const {
    if (!wholeWords_) return true;
    const QString& t = story_.text();
    return !isWordChar(t, a - 1) && !isWordChar(t, b);
}

// Every character of [a, b) must carry each property the wanted font sets. The font name is
// compared ignoring case; numbers are compared after rounding both to float.
bool Search::fitsFormat(int a, int b) const {
    // With Format off or no font criteria, every span fits.
    if (!settings_.format || settings_.font->empty()) return true;
    const CharProps& want = *settings_.font;
    for (int i = a; i < b; ++i) {
        const CharProps f = doc_.fontAt(story_, i);
        for (int k = 0; k < kFontFieldCount; ++k) {
            if (!want.has(k)) continue;
            if (k == FontName ? f.text.compare(want.text, Qt::CaseInsensitive) != 0 : float(f.number(k)) != float(want.number(k)))
                return false;
        }
    }
    return true;
}

// Finds the first run of characters in [from, to) that fit the wanted font, skipping cell marks
// and ending a run at one. If characters 3, 4 and 5 fit, from 0 gives {3, 6}.
std::optional<Bounds> Search::formatRun(int from, int to) const {
    if (!settings_.format || settings_.font->empty()) return std::nullopt;
    const QString& t = story_.text();
    for (int i = from; i < to; ++i) {
        if (t.at(i).unicode() == wd::kCellMark || !fitsFormat(i, i + 1)) continue;
        int j = i + 1;
        while (j < to && t.at(j).unicode() != wd::kCellMark && fitsFormat(j, j + 1)) ++j;
        return Bounds{i, j};
    }
    return std::nullopt;
}

QRegularExpression::MatchOptions Search::matchOptions() const {
    // The pattern library checks the whole text for broken UTF-16 (a lone
    // surrogate) on every match unless told that it is sound, which would
    // make a walk over many hits cost the text's length for each. The text
    // is checked here once each time it changes; text that is not sound is
    // still checked by every match, as it must be.
    if (checkedText_ != story_.textRevision()) {
        soundText_ = QStringView(story_.text()).isValidUtf16();
        checkedText_ = story_.textRevision();
    }
    return soundText_ ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption;
}

// Both ends are clamped to the story, and to is never set before from. The result lists hits in
// text order, or only the first one when firstOnly is set.
std::vector<Bounds> Search::hitsIn(int from, int to, bool firstOnly) const {
    std::vector<Bounds> hits;
    from = std::clamp(from, 0, story_.length());
    to = std::clamp(to, from, story_.length());
    if (formatOnly_) {
        for (int pos = from; pos < to;) {
            const auto run = formatRun(pos, to);
            if (!run) break;
            hits.push_back(*run);
            if (firstOnly) break;
            pos = run->second;
        }
        return hits;
    }
    const QString& t = story_.text();
    for (int pos = from; pos < to;) {
        const QRegularExpressionMatch m = pattern_.match(t, pos, QRegularExpression::NormalMatch, matchOptions());
        if (!m.hasMatch()) break;
        const int a = int(m.capturedStart()), b = int(m.capturedEnd());
        // A match that starts at or reaches past to ends the walk, so no hit crosses the end of
        // the part.
        if (a >= to || b > to) break;
        // Empty matches (a pattern like "h?" or "<" alone) and matches failing the whole-word or
        // format checks are tried again one character later; after a hit the walk resumes at its
        // end, so hits never overlap.
        if (b > a && fitsWords(a, b) && fitsFormat(a, b)) {
            hits.emplace_back(a, b);
            if (firstOnly) break;
            pos = b;
        } else {
            pos = a + 1;
        }
    }
    return hits;
}

// Forward stops at the first hit; backward must collect every hit in the range and take the last
// one.
std::optional<Bounds> Search::next(int from, int to, bool forward) const {
    const std::vector<Bounds> hits = hitsIn(from, to, forward);
    if (hits.empty()) return std::nullopt;
    return forward ? hits.front() : hits.back();
}

// With wildcards the pattern is matched again, anchored at the hit's start, to recover its groups.
// "\1" to "\9" insert those groups, and a backslash before anything else (including "0") inserts
// that character.
QString Search::replacementFor(const Bounds& hit) const {
    const QString& r = settings_.replacement;
    const QString found = story_.text().mid(hit.first, hit.second - hit.first);
    QRegularExpressionMatch groups;
    if (settings_.matchWildcards && !formatOnly_)
        groups = pattern_.match(story_.text(), hit.first, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption | matchOptions());
    QString out;
    for (int i = 0; i < r.size();) {
        const QChar c = r.at(i);
        if (c == u'\\' && settings_.matchWildcards && i + 1 < r.size()) {
            const QChar d = r.at(i + 1);
            if (d.isDigit() && d != u'0') out += groups.captured(d.digitValue());
            else out += d;
            i += 2;
            continue;
        }
        if (c != u'^') {
            out += c;
            ++i;
            continue;
        }
        // After a caret, "^&" inserts the found text and "^nnn" a coded character, along with the
        // codes valid in both boxes; Find-only codes such as "^?" raise badCode.
        ++i;
        if (i >= r.size()) badCode(QChar(u' '));
        const QChar d = r.at(i);
        if (d.isDigit()) {
            out += codedCharacter(r, i);
        } else if (d == u'&') {
            out += found;
            ++i;
        } else if (const char16_t ch = characterCode(d)) {
            out += QChar(ch);
            ++i;
        } else {
            badCode(d);
        }
    }
    // A replacement typed in lowercase follows the capitals of what it replaces.
    if (!settings_.matchCase && !settings_.matchWildcards && out == out.toLower() && out != out.toUpper()) {
        int letters = 0;
        bool allCaps = true;
        for (const QChar ch : found)
            if (ch.isLetter()) {
                ++letters;
                allCaps = allCaps && ch.isUpper();
            }
        const auto firstLetter = std::find_if(found.begin(), found.end(), [](QChar ch) { return ch.isLetter(); });
        if (letters > 1 && allCaps) {
            out = out.toUpper();
        } else if (firstLetter != found.end() && firstLetter->isUpper()) {
            const auto at = std::find_if(out.begin(), out.end(), [](QChar ch) { return ch.isLetter(); });
            if (at != out.end()) *at = at->toUpper();
        }
    }
    return out;
}

// An empty replacement with a replacement font only formats the hit, and without one deletes it;
// an identical text only formats; any other text replaces the hit. The result is the span the hit
// now covers, from which the caller lands or goes on.
Bounds replaceHit(Document& doc, const StoryPtr& story, const Search& search, const FindSettings& settings, const Bounds& hit) {
    TextDocument& c = doc.content;
    const bool newFormat = settings.format && !settings.replacementFont->empty();
    if (settings.replacement.isEmpty()) {
        if (newFormat) {
            c.applyCharProps(*story, hit.first, hit.second, *settings.replacementFont);
            return hit;
        }
        c.edit(story, hit.first, hit.second, QString());
        return {hit.first, hit.first};
    }
    const QString text = search.replacementFor(hit);
    if (text == story->text().mid(hit.first, hit.second - hit.first)) {
        // The same text again: only the format changes.
        if (newFormat) c.applyCharProps(*story, hit.first, hit.second, *settings.replacementFont);
        return hit;
    }
    // The new text takes the direct format of the hit's first character, so a replacement inside
    // bold text stays bold.
    CharProps font = c.charFormats.at(story->charFormat(hit.first));
    if (newFormat) font.overlay(*settings.replacementFont);
    // edit reports where the new text ends, which becomes the end of the returned span.
    const int end = c.edit(story, hit.first, hit.second, text, &font);
    return {hit.first, end};
}

int replaceAllIn(Document& doc, const StoryPtr& story, const Search& search, const FindSettings& settings, const Span& part, int limit) {
    // The replacements are gathered and the story written once with them
    // all (TextDocument::editAll), rather than once for each hit. While they
    // wait the story holds its text as it was: the search goes on from the
    // end of the last hit, which is where it would go on from the end of its
    // replacement. Two things need the story written first: a search going
    // on right after a replacement, when what it finds depends on the
    // character before it (whole words, word starts) and the replacement
    // puts a character of another kind there; and a hit whose replacement
    // moves more than text (a field, a table, a note, a tracked change),
    // which is replaced on its own.
    TextDocument& c = doc.content;
    const bool newFormat = settings.format && !settings.replacementFont->empty();
    std::vector<TextDocument::PlainEdit> waiting;
    // pos counts positions of the story as written. write moves it by what editAll returns, so it
    // points at the same place once the waiting edits are in.
    int pos = part.start;
    auto write = [&] {
        if (waiting.empty()) return;
        pos += c.editAll(story, waiting);
        waiting.clear();
    };
    // The character before a position of the story as the replacements
    // waiting will leave it (none at the story's start).
    auto before = [&](int at) {
        // Walks back through waiting edits that end at the position and takes the last character
        // their text would leave, with cell marks ignored. A deletion passes the question on to
        // its own start. With {5, 8, "ab"} waiting, before(8) is 'b'; with {5, 8, ""} it is the
        // character before 5.
        for (auto it = waiting.rbegin(); it != waiting.rend() && at == it->b; ++it) {
            const QString put = QString(it->text).remove(QChar(wd::kCellMark));
            if (!put.isEmpty()) return put.back();
            at = it->a;
        }
        return at > 0 ? story->at(at - 1) : QChar();
    };
    // What a search that reads the character before a hit tells apart: a
    // letter or digit, a mark that joins one, or anything else (or nothing).
    auto kind = [](QChar ch) { return ch.isLetterOrNumber() ? 1 : ch.isMark() ? 2 : 0; };
    int count = 0;
    while (count < limit) {
        // When the search reads the character before a hit and a waiting edit would change that
        // character's kind (a letter becoming a space, say), the edits are written so the next
        // search sees the real character.
        if (search.readsBefore() && !waiting.empty() && pos == waiting.back().b && kind(before(pos)) != kind(story->at(pos - 1))) write();
        const auto hit = search.next(pos, part.end, true);
        if (!hit) break;
        const QString text = settings.replacement.isEmpty() ? QString() : search.replacementFor(*hit);
        // An empty replacement is format-only just when there is a replacement font (otherwise the
        // hit is deleted); a nonempty one is format-only when it equals the found text.
        const bool formatOnly = settings.replacement.isEmpty() ? newFormat : text == story->text().mid(hit->first, hit->second - hit->first);
        if (formatOnly) {
            // The same text again, or none with a format: only the format changes.
            if (newFormat) c.applyCharProps(*story, hit->first, hit->second, *settings.replacementFont);
        } else if (!c.isPlainEdit(story, hit->first, hit->second)) {
            // A hit that is not a plain edit is replaced alone. Any waiting edits are written
            // first and the same hit is searched for again, so the count does not grow twice.
            if (!waiting.empty()) {
                write();  // then looked for again, and replaced alone
                continue;
            }
            pos = replaceHit(doc, story, search, settings, *hit).second;
            ++count;
            continue;
        } else {
            // Format 0 goes with a deletion; otherwise it is the interned font of the hit's first
            // character, overlaid with the replacement font.
            std::uint32_t format = 0;
            if (!text.isEmpty()) {
                // The direct format of the first character replaced.
                CharProps font = c.charFormats.at(story->charFormat(hit->first));
                if (newFormat) font.overlay(*settings.replacementFont);
                format = c.charFormats.intern(font);
            }
            waiting.push_back({hit->first, hit->second, text, format});
        }
        // The search goes on from the hit's end in the text as it still stands, before the waiting
        // edits are written.
        pos = hit->second;
        ++count;
    }
    // The edits still waiting are written at the end; the count also includes hits that were only
    // formatted.
    write();
    return count;
}

// ---- Find ------------------------------------------------------------------------

Find::Find(SessionPtr s, std::shared_ptr<FindState> st, ObjectPtr o) : WordObject(std::move(s)), state(std::move(st)), owner(std::move(o)) {}

Document* Find::owningDocument() { return target().doc.get(); }

bool Find::isSelection() const { return dynamic_cast<Selection*>(owner.get()) != nullptr; }

// The owner is either a Selection or, otherwise, taken to be a Range.
TextSpan& Find::target() const {
    if (auto* sel = dynamic_cast<Selection*>(owner.get())) return sel->target;
    return static_cast<Range*>(owner.get())->target;
}

// A selection moves with its active end at the end and tells the application it changed; a range
// only moves.
void Find::land(int a, int b) {
    if (auto* sel = dynamic_cast<Selection*>(owner.get())) {
        sel->target.set(a, b);
        sel->startActive = false;
        sel->app().changed();
    } else {
        target().set(a, b);
    }
}

// Returns whether something was found (or replaced) and leaves the same answer in state->found for
// the Found property.
bool Find::execute(int replace) {
    TextSpan& t = target();
    Document& d = t.document();
    FindSettings& s = *state->settings;
    state->found = false;
    // Replacing needs an editable document, checked before any search is built.
    if (replace != ReplaceNone) d.checkEditable();
    const Search search(d.content, *t.story, s);
    // With neither text nor font criteria there is nothing to look for: false, and the target does
    // not move. The Search was built first, so a bad pattern still raises here.
    if (s.text.isEmpty() && (!s.format || s.font->empty())) return false;

    // A search finds the story's final paragraph mark, which a replacement
    // cannot take away.
    const int length = replace == ReplaceNone ? t.story->length() : t.story->length() - 1;
    const bool wrap = s.wrap == FindContinue;
    // Where to look, in order: tracked, so that replacements move them.
    std::vector<SpanPtr> parts;
    // Parts are clamped to the searchable length and empty ones dropped. Tracking them lets a
    // replacement in one part move the bounds of the parts after it.
    auto part = [&](int a, int b) {
        b = std::min(b, length);
        if (b > a) parts.push_back(t.story->track(a, b));
    };
    // A repeated Execute (not ReplaceAll) whose target is still exactly the last hit, in the story
    // of the saved scope, goes on from that hit within the scope of the first call. Example: a
    // range over 10–50 finds "x" at 20–21 and lands there; the next Execute looks in 21–50, then
    // with wrap in 10–20.
    const bool continuing = replace != ReplaceAll && state->lastHit && state->scope && state->scopeStory == t.story &&
                            !t.collapsed() && t.start() == state->lastHit->start && t.end() == state->lastHit->end;
    if (continuing) {
        const int a = state->scope->start, b = state->scope->end;
        if (s.forward) {
            part(t.end(), b);
            if (wrap) part(a, t.start());
        } else {
            part(a, t.start());
            if (wrap) part(t.end(), b);
        }
    } else {
        // A collapsed target searches from itself to the story's end and, with wrap, from the
        // start back to it; its scope is the whole story.
        int scopeStart = 0, scopeEnd = length;
        if (t.collapsed()) {
            const int p = t.start();
            if (s.forward) {
                part(p, length);
                if (wrap) part(0, p);
            } else {
                part(0, p);
                if (wrap) part(p, length);
            }
        } else {
            part(t.start(), t.end());
            // A range, or a selection without wrap, searches only itself and keeps itself as the
            // scope; a selection with wrap goes on through the rest of the story, with the whole
            // story as scope.
            if (!isSelection() || !wrap) {
                scopeStart = t.start();
                scopeEnd = t.end();
            } else if (s.forward) {
                part(t.end(), length);
                part(0, t.start());
            } else {
                part(0, t.start());
                part(t.end(), length);
            }
        }
        state->scope = t.story->track(scopeStart, scopeEnd);
        state->scopeStory = t.story;
    }

    if (replace == ReplaceAll) {
        int count = 0;
        // Each part gets what is left of the cap, so the parts together never exceed
        // kMaxReplacements.
        for (const SpanPtr& p : parts) count += replaceAllIn(d, t.story, search, s, *p, kMaxReplacements - count);
        // The last hit is cleared so the next Execute starts from its own target rather than
        // continuing.
        state->lastHit.reset();
        // Execute changes the document only when it replaced something.
        if (count > 0) {
            d.markChanged();
            d.app().changed();
        }
        state->found = count > 0;
        return state->found;
    }

    // The first part holding a hit wins; ReplaceOne replaces it and lands on the span its
    // replacement took.
    for (const SpanPtr& p : parts) {
        const auto hit = search.next(p->start, p->end, s.forward);
        if (!hit) continue;
        Bounds at = *hit;
        if (replace == ReplaceOne) {
            at = replaceHit(d, t.story, search, s, *hit);
            d.markChanged();  // a replacement made: a change (a search alone is none)
        }
        land(at.first, at.second);
        // The landed span is tracked so that the next call can recognise it and continue.
        state->lastHit = t.story->track(at.first, at.second);
        state->found = true;
        return true;
    }
    // Nothing found: the target stays where it was.
    state->lastHit.reset();
    return false;
}

namespace {

// A Boolean setting of the Find.
MemberTable<Find>& flag(MemberTable<Find>& t, const QString& name, bool FindSettings::*field) {
    // Binds one Boolean member of FindSettings through a member pointer, giving a getter and a
    // setter over the shared settings.
    return t.setting(name, [field](Find& f, const Args&) { return wordBool((*f.state->settings).*field); },
                     [field](Find& f, const Args&, const Variant& v) { (*f.state->settings).*field = vb::toBool(v); });
}

// Raises outOfRange outside 0..last; Wrap is checked up to FindAsk and Replace up to ReplaceAll.
int checkedKind(const Variant& v, int last) {
    const int k = vb::toLong(v);
    if (k < 0 || k > last) outOfRange();
    return k;
}

}  // namespace

const MemberTable<Find>& Find::members() {
    // The member table is built once, on first use, and shared by every Find.
    static const MemberTable<Find> table = [] {
        MemberTable<Find> t(QStringLiteral("Find"));
        t.setting(QStringLiteral("Text"), [](Find& f, const Args&) { return Variant(f.state->settings->text); },
                  [](Find& f, const Args&, const Variant& v) { f.state->settings->text = checkedText(v); });
        t.defaultMember(QStringLiteral("Text"));
        flag(t, QStringLiteral("Forward"), &FindSettings::forward);
        flag(t, QStringLiteral("Format"), &FindSettings::format);
        flag(t, QStringLiteral("MatchCase"), &FindSettings::matchCase);
        flag(t, QStringLiteral("MatchWholeWord"), &FindSettings::matchWholeWord);
        flag(t, QStringLiteral("MatchWildcards"), &FindSettings::matchWildcards);
        flag(t, QStringLiteral("MatchSoundsLike"), &FindSettings::matchSoundsLike);
        flag(t, QStringLiteral("MatchAllWordForms"), &FindSettings::matchAllWordForms);
        t.setting(QStringLiteral("Wrap"), [](Find& f, const Args&) { return Variant(f.state->settings->wrap); },
                  [](Find& f, const Args&, const Variant& v) { f.state->settings->wrap = checkedKind(v, FindAsk); });
        t.prop(QStringLiteral("Found"), [](Find& f, const Args&) { return wordBool(f.state->found); });
        // The Font wraps the shared settings' font criteria, so changes made through it change
        // what later searches look for.
        t.prop(QStringLiteral("Font"), [](Find& f, const Args&) { return makeCriteriaFont(f.target().doc, f.state->settings->font); });
        t.prop(QStringLiteral("Replacement"), [](Find& f, const Args&) {
            return automation::make<Replacement>(f.session(), f.state, f.target().doc);
        });
        t.method(QStringLiteral("ClearFormatting"), [](Find& f, const Args&) {
            *f.state->settings->font = CharProps();
            f.state->settings->format = false;
            return Variant();
        });
        t.method(QStringLiteral("Execute"), [](Find& f, const Args& a) {
            f.target().document();
            FindSettings& s = *f.state->settings;
            auto given = [&](std::size_t i, const char* name) { return a.has(i, QString::fromLatin1(name)); };
            auto value = [&](std::size_t i, const char* name) { return a.at(i, QString::fromLatin1(name)); };
            // Arguments given become the Find's settings, as the dialog keeps them.
            if (given(0, "FindText")) s.text = checkedText(value(0, "FindText"));
            if (given(1, "MatchCase")) s.matchCase = vb::toBool(value(1, "MatchCase"));
            if (given(2, "MatchWholeWord")) s.matchWholeWord = vb::toBool(value(2, "MatchWholeWord"));
            if (given(3, "MatchWildcards")) s.matchWildcards = vb::toBool(value(3, "MatchWildcards"));
            if (given(4, "MatchSoundsLike")) s.matchSoundsLike = vb::toBool(value(4, "MatchSoundsLike"));
            if (given(5, "MatchAllWordForms")) s.matchAllWordForms = vb::toBool(value(5, "MatchAllWordForms"));
            if (given(6, "Forward")) s.forward = vb::toBool(value(6, "Forward"));
            if (given(7, "Wrap")) s.wrap = checkedKind(value(7, "Wrap"), FindAsk);
            if (given(8, "Format")) s.format = vb::toBool(value(8, "Format"));
            if (given(9, "ReplaceWith")) s.replacement = checkedText(value(9, "ReplaceWith"));
            // Arguments are stored in order as they are read, so an out-of-range Replace raises
            // after the earlier ones have already been kept. Replace defaults to ReplaceNone.
            const int replace = given(10, "Replace") ? checkedKind(value(10, "Replace"), ReplaceAll) : int(ReplaceNone);
            // MatchKashida, MatchDiacritics, MatchAlefHamza and MatchControl (11 to 14)
            // concern other scripts and change nothing here.
            return wordBool(f.execute(replace));
        });
        // Parent is the Range or Selection that made this Find.
        t.prop(QStringLiteral("Parent"), [](Find& f, const Args&) { return Variant(f.owner); });
        t.prop(QStringLiteral("Application"), [](Find& f, const Args&) { return f.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<Replacement>& Replacement::members() {
    static const MemberTable<Replacement> table = [] {
        MemberTable<Replacement> t(QStringLiteral("Replacement"));
        // The replacement text lives in the same shared settings the Find reads.
        t.setting(QStringLiteral("Text"), [](Replacement& r, const Args&) { return Variant(r.state->settings->replacement); },
                  [](Replacement& r, const Args&, const Variant& v) { r.state->settings->replacement = checkedText(v); });
        t.defaultMember(QStringLiteral("Text"));
        t.prop(QStringLiteral("Font"), [](Replacement& r, const Args&) { return makeCriteriaFont(r.doc, r.state->settings->replacementFont); });
        // Unlike Find's ClearFormatting, this one clears only the replacement font and leaves the
        // Format flag as it is.
        t.method(QStringLiteral("ClearFormatting"), [](Replacement& r, const Args&) {
            *r.state->settings->replacementFont = CharProps();
            return Variant();
        });
        t.prop(QStringLiteral("Application"), [](Replacement& r, const Args&) { return r.app().self(); });
        return t;
    }();
    return table;
}

namespace {
// The settings of the application's searches, made on first use.
std::shared_ptr<FindSettings> findSettingsOf(Application& app) {
    // Made once per application; every Find shares it, so settings made through one Range's Find
    // are seen by all.
    if (!app.findSettings) app.findSettings = std::make_shared<FindSettings>();
    return app.findSettings;
}
}  // namespace

// A Range keeps one FindState across its Find objects, so the last hit and scope survive between
// calls to Find; the settings pointer is refreshed to the application's each time.
Variant makeFind(Range& range) {
    range.target.document();
    if (!range.findState) range.findState = std::make_shared<FindState>();
    range.findState->settings = findSettingsOf(range.app());
    return automation::make<Find>(range.session(), range.findState, range.shared_from_this());
}

// A Selection keeps its FindState the same way, with the same application-wide settings.
Variant makeFind(Selection& selection) {
    selection.target.document();
    if (!selection.findState) selection.findState = std::make_shared<FindState>();
    selection.findState->settings = findSettingsOf(selection.app());
    return automation::make<Find>(selection.session(), selection.findState, selection.shared_from_this());
}

}  // namespace word
