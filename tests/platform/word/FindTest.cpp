// Find and Replace: what a search matches (case, whole words, wildcards,
// special codes, formats, sounds-like and word forms), where it looks (wrap,
// direction, a range, the selection), what a replacement writes and how
// everything anchored moves with it.
#include "WordFixture.h"

#include <chrono>
#include <functional>

using namespace word_test;

namespace {

// Exercises a Word-style Find object through the scripted object model: each test builds a
// document from a text form, reads a Find from a range or the selection, puts settings on it,
// calls Execute, and then reads back the found range, the document text, fonts, bookmarks, tables
// and paragraph formats. Two table-driven suites run one Execute over the whole Content per case.
// FindCases compares the found flag, the hit and the resulting text, while ReplaceAllCases makes a
// Replace All and then runs an optional check on what is anchored in the text. The FindTest
// fixture keeps the application and document from its last open call, so every helper depends on
// open having run first. Compared texts show each paragraph mark as ¶ and each cell end as ¶¤.
const QString kFind = QStringLiteral("Find");

// Reads the Find property afresh on each call; later tests show that every Find read this way
// shares one set of settings, so a value put through one is seen through the others.
Variant findOf(const Variant& rangeOrSelection) { return rangeOrSelection.get(kFind); }

// One search over the whole document (ActiveDocument.Content.Find).
struct FindCase {
    const char* name;
    // One paragraph per line, written as "p | text", with table and bookmark forms such as
    // "table", "| a | b", "end" and "{@name|text}".
    const char* document;  // the text form
    const char* findText;
    // Runs after Text is put and before the replacement text, so it can also set Replacement
    // members; it stays empty when the defaults are wanted.
    std::function<void(const Variant& find)> settings;  // further settings, before Execute
    const char* replaceWith = nullptr;                   // replacing when given
    // Passed as Execute's named Replace argument; the value 3 is refused with an out-of-range
    // error (see ExecuteRejectsBadValuesAndPatterns).
    int replace = 0;                                     // 0 none, 1 one, 2 all
    bool found = true;
    // Checked only when replace is not 2; after one replacement the searched range covers the new
    // text, so ReplaceOneLeavesTheNewText expects "enano".
    const char* hit = "";      // the range's text after a find or a replacement of one
    // An empty value means the text must equal what it was before the search, which is why pure
    // finds leave it out.
    const char* content = "";  // the document afterwards ("" when unchanged)
};

// Lets gtest print a case by its name when an expectation fails.
std::ostream& operator<<(std::ostream& os, const FindCase& c) { return os << c.name; }

// The member name is converted once when the lambda is made, and the value is captured by copy, so
// the put happens only when the test runs the lambda on its Find.
auto set(const char* member, Variant value) {
    return [m = QString::fromLatin1(member), value](const Variant& f) { f.put(m, value); };
}
// Runs a and then b, so b can undo a; FormatCriterionIgnoredWithoutFormat uses this to turn Format
// back off after fontCriterion turned it on.
auto both(std::function<void(const Variant&)> a, std::function<void(const Variant&)> b) {
    return [a, b](const Variant& f) {
        a(f);
        b(f);
    };
}
// Also turns Format on, because font criteria are not applied unless Format is true (compare
// FormatCriterion with FormatCriterionIgnoredWithoutFormat).
auto fontCriterion(const char* member, Variant value) {
    return [m = QString::fromLatin1(member), value](const Variant& f) {
        f.put(QStringLiteral("Format"), true);
        f.get(QStringLiteral("Font")).put(m, value);
    };
}

class FindCases : public WordTest, public ::testing::WithParamInterface<FindCase> {};

// Searches the whole Content once and checks the return value, the Found property, the searched
// range and the document text.
TEST_P(FindCases, OverTheWholeDocument) {
    const FindCase& c = GetParam();
    const Variant doc = withText(QString::fromUtf8(c.document)).get(QStringLiteral("ActiveDocument"));
    // Taken before any setting is made, so it is the reference both for "unchanged" content and
    // for a range that found nothing.
    const QString before = shown(text(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text"))));
    // A Content range kept apart from the document; Execute moves this object onto the hit, and
    // that move is what the hit check reads.
    const Variant range = doc.get(QStringLiteral("Content"));
    const Variant find = findOf(range);
    find.put(QStringLiteral("Text"), QString::fromUtf8(c.findText));
    if (c.settings) c.settings(find);
    if (c.replaceWith) find.get(QStringLiteral("Replacement")).put(QStringLiteral("Text"), QString::fromUtf8(c.replaceWith));
    const bool found = vb::isTrue(find.call(QStringLiteral("Execute"), arg(QStringLiteral("Replace"), c.replace)));
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(vb::isTrue(find.get(QStringLiteral("Found"))), c.found);
    // After a Replace All the range's position is not part of what these cases check, so only
    // finds and single replacements compare it.
    if (c.replace != 2) {
        const QString hit = shown(text(range.get(QStringLiteral("Text"))));
        EXPECT_EQ(hit, c.found ? QString::fromUtf8(c.hit) : before) << "a range that found nothing stays as it was";
    }
    const QString after = shown(text(doc.get(QStringLiteral("Content")).get(QStringLiteral("Text"))));
    // An empty content in the case means "unchanged", so compare with the text read before the
    // search.
    EXPECT_EQ(after, *c.content ? QString::fromUtf8(c.content) : before);
}

// Members follow FindCase's order: name, document, findText, settings, replaceWith, replace,
// found, hit, content. For example, ReplaceOneLeavesTheNewText gives replace 1, hit "enano" and
// content "enano, duende¶".
const FindCase kCases[] = {
    // ---- matching text ---------------------------------------------------------------
    {"CapitalsIgnored", "p | Uno DOS dos", "dos", {}, nullptr, 0, true, "DOS"},
    {"MatchCase", "p | Uno DOS dos", "dos", set("MatchCase", true), nullptr, 0, true, "dos"},
    {"MatchCaseNothing", "p | Uno DOS", "dos", set("MatchCase", true), nullptr, 0, false},
    {"AccentsCount", "p | cómo como", "como", {}, nullptr, 0, true, "como"},
    {"PartOfAWord", "p | casado casa", "casa", {}, nullptr, 0, true, "casa"},
    {"WholeWordSkipsLongerWords", "p | casado, casas y casa.", "casa", set("MatchWholeWord", true), "hogar", 2, true, "",
     "casado, casas y hogar.¶"},
    {"NothingFound", "p | Uno dos", "tres", {}, nullptr, 0, false},
    {"EmptyTextFindsNothing", "p | Uno dos", "", {}, nullptr, 0, false},
    // ---- special codes --------------------------------------------------------------
    {"ParagraphMark", "p | Uno\np | Dos", "o^pD", {}, nullptr, 0, true, "o¶D"},
    {"AnyDigit", "p | año 2024", "^#^#", {}, nullptr, 0, true, "20"},
    {"AnyLetterAndAnyCharacter", "p | 1a2b", "^$^?", {}, nullptr, 0, true, "a2"},
    {"TabByCode", "p | a{tab}b", "^t", {}, "-", 2, true, "", "a-b¶"},
    {"CaretAndCharacterCode", "p | 2^3 = 8", "^^^51", {}, "³", 2, true, "", "2³ = 8¶"},
    {"WhiteSpace", "p | uno    dos", "uno^wdos", {}, "uno dos", 2, true, "", "uno dos¶"},
    // ---- wildcards ----------------------------------------------------------------------
    {"WildcardClass", "p | rato gato pato", "[gp]ato", set("MatchWildcards", true), nullptr, 0, true, "gato"},
    {"WildcardNegatedClass", "p | gato pato rato", "[!gp]ato", set("MatchWildcards", true), nullptr, 0, true, "rato"},
    {"WildcardRange", "p | 3x b7", "[a-z][0-9]", set("MatchWildcards", true), nullptr, 0, true, "b7"},
    {"WildcardAnyCharacter", "p | ala alma", "al?a", set("MatchWildcards", true), nullptr, 0, true, "alma"},
    {"WildcardAnyTextIsShortest", "p | sol y mar y sal", "s*l", set("MatchWildcards", true), nullptr, 0, true, "sol"},
    {"WildcardOneOrMore", "p | lt lot loot", "lo@t", set("MatchWildcards", true), nullptr, 0, true, "lot"},
    {"WildcardCounts", "p | 10 100 1000", "10{2,3}", set("MatchWildcards", true), nullptr, 0, true, "100"},
    {"WildcardCountsWithSemicolon", "p | 10 100 1000", "10{3;}", set("MatchWildcards", true), nullptr, 0, true, "1000"},
    {"WildcardWordStartAndEnd", "p | escaso caso", "<caso>", set("MatchWildcards", true), nullptr, 0, true, "caso"},
    {"WildcardEscape", "p | a*b ab", "a\\*b", set("MatchWildcards", true), nullptr, 0, true, "a*b"},
    {"WildcardsCountCapitals", "p | Gato", "gato", set("MatchWildcards", true), nullptr, 0, false},
    {"WildcardGroupsSwapped", "p | Pérez, Ana", "(<*>), (<*>)", set("MatchWildcards", true), "\\2 \\1", 2, true, "", "Ana Pérez¶"},
    // ---- replacing ---------------------------------------------------------------------------
    {"ReplaceAll", "p | duende, duende y duende", "duende", {}, "enano", 2, true, "", "enano, enano y enano¶"},
    {"ReplaceOneLeavesTheNewText", "p | duende, duende", "duende", {}, "enano", 1, true, "enano", "enano, duende¶"},
    {"ReplaceFollowsCapitals", "p | Duende y DUENDE y duende", "duende", {}, "enano", 2, true, "", "Enano y ENANO y enano¶"},
    {"ReplaceWithCapitalsAsTyped", "p | duende", "duende", {}, "Enano", 2, true, "", "Enano¶"},
    {"ReplaceMatchCaseKeepsTheTyping", "p | Duende", "Duende", set("MatchCase", true), "enano", 2, true, "", "enano¶"},
    {"EmptyReplacementDeletes", "p | el más brillante general", " más brillante", {}, "", 2, true, "", "el general¶"},
    {"ReplaceAcrossParagraphMarks", "p | Uno\np | Dos\np | Tres", "^p", {}, " ", 2, true, "", "Uno Dos Tres¶"},
    {"ReplaceAddsParagraphs", "p | Uno; Dos", "; ", {}, "^p", 2, true, "", "Uno¶Dos¶"},
    {"ReplaceWithTheFoundText", "p | uno dos", "dos", {}, "(^&)", 2, true, "", "uno (dos)¶"},
    {"ReplacementHoldingTheTextEnds", "p | a a", "a", {}, "aa", 2, true, "", "aa aa¶"},
    {"ReplaceInsideCells", "table\n| uno | dos uno\nend\np | uno", "uno", {}, "tres", 2, true, "", "tres¶¤dos tres¶¤¶¤tres¶"},
    {"NoHitAcrossACellEnd", "table\n| ab | cd\nend", "b?c", set("MatchWildcards", true), nullptr, 0, false},
    // ---- formats --------------------------------------------------------------------------------
    {"FormatCriterion", "p | uno DOS {bold=true|dos}", "dos", fontCriterion("Bold", true), nullptr, 0, true, "dos"},
    {"FormatCriterionIgnoredWithoutFormat", "p | uno DOS {bold=true|dos}",
     "dos", both(fontCriterion("Bold", true), set("Format", false)), nullptr, 0, true, "DOS"},
    {"FormatOnlyFindsARun", "p | uno {font.name=Verdana|dos tres} cuatro", "", fontCriterion("Name", QStringLiteral("Verdana")), nullptr, 0,
     true, "dos tres"},
    {"FormatOnlyWithoutCriteriaFindsNothing", "p | uno", "", set("Format", true), nullptr, 0, false},
};

// Each test takes its case name, so the names must be unique and valid as gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, FindCases, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// The helpers work on app and doc as set by the last open call; a test may call open again, which
// replaces both.
class FindTest : public WordTest {
public:
    // Empty until open runs; every helper below reads through them.
    Variant app, doc;
    void open(const QString& t) {
        app = withText(t);
        doc = app.get(QStringLiteral("ActiveDocument"));
    }
    Variant content() { return doc.get(QStringLiteral("Content")); }
    Variant selection() { return app.get(QStringLiteral("Selection")); }
    // Start is inclusive and end is exclusive: in "El duende vive", range(10, 14) is "vive".
    Variant range(int a, int b) { return doc.call(QStringLiteral("Range"), a, b); }
    // Reads the whole text with its marks shown, so a one-paragraph document ends in ¶.
    QString all() { return shown(text(content().get(QStringLiteral("Text")))); }
    Variant fontAt(int a, int b) { return range(a, b).get(QStringLiteral("Font")); }
    // Takes no arguments, so it uses whatever settings are already on the Find, including those
    // left by an earlier Execute.
    bool execute(const Variant& find) { return vb::isTrue(find.call(QStringLiteral("Execute"))); }
    int start(const Variant& r) { return number(r.get(QStringLiteral("Start"))); }
};

// Each replacement takes the format of the text it replaces. "hombrecillo" fills 3..14 (bold) and
// 20..31 (italic), and " y el " at 14..20 stays plain. Booleans read back as -1 for true and 0 for
// false.
TEST_F(FindTest, ReplacedTextKeepsTheFormatOfWhatItReplaces) {
    open(QStringLiteral("p font.name=Arial | El {bold=true|duendecillo} y el {italic=true|duendecillo}"));
    const Variant find = findOf(content());
    find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("duendecillo")),
              arg(QStringLiteral("ReplaceWith"), QStringLiteral("hombrecillo")), arg(QStringLiteral("Replace"), 2));
    EXPECT_EQ(all(), QStringLiteral("El hombrecillo y el hombrecillo¶"));
    EXPECT_EQ(number(fontAt(3, 14).get(QStringLiteral("Bold"))), -1);
    EXPECT_EQ(number(fontAt(3, 14).get(QStringLiteral("Italic"))), 0);
    EXPECT_EQ(number(fontAt(20, 31).get(QStringLiteral("Italic"))), -1);
    EXPECT_EQ(text(fontAt(0, 31).get(QStringLiteral("Name"))), QStringLiteral("Arial"));
    EXPECT_EQ(number(fontAt(14, 20).get(QStringLiteral("Bold"))), 0) << "the text around keeps its own";
}

// Replaces CONSUMIDOR with itself (^&) in bold, so the text stays the same and only the format
// changes.
TEST_F(FindTest, ReplacementFormattingAndFormatOnlyReplacement) {
    // Whole words replaced by themselves in bold with words-only underline.
    open(QStringLiteral("p | El CONSUMIDOR y los CONSUMIDORES.\np | CONSUMIDOR, otra vez"));
    Variant find = findOf(content());
    find.put(QStringLiteral("Format"), true);
    const Variant replacement = find.get(QStringLiteral("Replacement"));
    replacement.get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true);
    replacement.get(QStringLiteral("Font")).put(QStringLiteral("Underline"), 2);
    // Positional arguments in order: FindText, MatchCase false, MatchWholeWord true,
    // MatchWildcards false, MatchSoundsLike false, MatchAllWordForms false, Forward true, Wrap 1,
    // Format true, ReplaceWith "^&", Replace 2. The reads of Text, MatchWholeWord and Wrap below
    // confirm this order.
    find.call(QStringLiteral("Execute"), QStringLiteral("CONSUMIDOR"), false, true, false, false, false, true, 1, true,
              QStringLiteral("^&"), 2);
    EXPECT_EQ(all(), QStringLiteral("El CONSUMIDOR y los CONSUMIDORES.¶CONSUMIDOR, otra vez¶"));
    EXPECT_EQ(number(fontAt(3, 13).get(QStringLiteral("Bold"))), -1);
    EXPECT_EQ(number(fontAt(3, 13).get(QStringLiteral("Underline"))), 2);
    // CONSUMIDORES fills 20..32; whole-word matching skips it because the hit would be only part
    // of a word.
    EXPECT_EQ(number(fontAt(20, 32).get(QStringLiteral("Bold"))), 0) << "CONSUMIDORES is another word";
    EXPECT_EQ(number(fontAt(34, 44).get(QStringLiteral("Bold"))), -1);
    // The settings given to Execute stay with the Find.
    EXPECT_EQ(text(find.get(QStringLiteral("Text"))), QStringLiteral("CONSUMIDOR"));
    EXPECT_EQ(number(find.get(QStringLiteral("MatchWholeWord"))), -1);
    EXPECT_EQ(number(find.get(QStringLiteral("Wrap"))), 1);

    // One font replaced by another over the whole document: no text, formats only.
    open(QStringLiteral("p font.name=Verdana | Uno {font.name=Arial|dos} tres\np font.name=Verdana | cuatro"));
    find = findOf(content());
    // Empties the font criteria so that the only one left is the Verdana name put next.
    find.call(QStringLiteral("ClearFormatting"));
    find.get(QStringLiteral("Font")).put(QStringLiteral("Name"), QStringLiteral("Verdana"));
    find.get(QStringLiteral("Replacement")).call(QStringLiteral("ClearFormatting"));
    find.get(QStringLiteral("Replacement")).get(QStringLiteral("Font")).put(QStringLiteral("Name"), QStringLiteral("Comic Sans MS"));
    // Empty find and replace texts with Format true and both fonts given: each Verdana run is a
    // hit, and the replacement changes only its font.
    EXPECT_TRUE(vb::isTrue(find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QString()),
                                     arg(QStringLiteral("ReplaceWith"), QString()), arg(QStringLiteral("Format"), true),
                                     arg(QStringLiteral("Replace"), 2))));
    EXPECT_EQ(all(), QStringLiteral("Uno dos tres¶cuatro¶"));
    EXPECT_EQ(text(fontAt(0, 3).get(QStringLiteral("Name"))), QStringLiteral("Comic Sans MS"));
    // "dos" at 4..7 was Arial, so it is not a hit; "Uno " and "cuatro" (13..19) were Verdana and
    // now read Comic Sans MS.
    EXPECT_EQ(text(fontAt(4, 7).get(QStringLiteral("Name"))), QStringLiteral("Arial"));
    EXPECT_EQ(text(fontAt(13, 19).get(QStringLiteral("Name"))), QStringLiteral("Comic Sans MS"));
}

TEST_F(FindTest, CriteriaFontsReadUndefinedUntilGivenAndClearFormattingEmptiesThem) {
    open(QStringLiteral("p | uno"));
    const Variant find = findOf(content());
    const Variant font = find.get(QStringLiteral("Font"));
    // An unset criterion reads 9999999 for a boolean and an empty string for a name, rather than
    // false.
    EXPECT_EQ(number(font.get(QStringLiteral("Bold"))), 9999999);
    EXPECT_EQ(text(font.get(QStringLiteral("Name"))), QString());
    font.put(QStringLiteral("Bold"), true);
    font.put(QStringLiteral("Name"), QStringLiteral("Arial"));
    find.put(QStringLiteral("Format"), true);
    EXPECT_EQ(number(find.get(QStringLiteral("Font")).get(QStringLiteral("Bold"))), -1);
    EXPECT_EQ(text(find.get(QStringLiteral("Font")).get(QStringLiteral("Name"))), QStringLiteral("Arial"));
    find.call(QStringLiteral("ClearFormatting"));
    // The Font object is a live view of the criteria, not a copy taken when it was read, so it
    // shows the cleared value.
    EXPECT_EQ(number(font.get(QStringLiteral("Bold"))), 9999999) << "the Font read before sees the cleared criteria";
    EXPECT_EQ(number(find.get(QStringLiteral("Format"))), 0);
    const Variant replacementFont = find.get(QStringLiteral("Replacement")).get(QStringLiteral("Font"));
    replacementFont.put(QStringLiteral("Italic"), true);
    find.get(QStringLiteral("Replacement")).call(QStringLiteral("ClearFormatting"));
    // Replacement.ClearFormatting empties the replacement font in the same way.
    EXPECT_EQ(number(replacementFont.get(QStringLiteral("Italic"))), 9999999);
    EXPECT_EQ(all(), QStringLiteral("uno¶")) << "criteria change nothing in the document";
}

// In "gato perro gato perro" the gatos start at 0 and 11, and the text ends at 21.
TEST_F(FindTest, WrapAndDirectionFromAnInsertionPoint) {
    open(QStringLiteral("p | gato perro gato perro"));
    const Variant sel = selection();
    const Variant find = findOf(sel);
    sel.call(QStringLiteral("SetRange"), 16, 16);  // after the second "gato"
    find.put(QStringLiteral("Text"), QStringLiteral("gato"));
    find.put(QStringLiteral("Wrap"), 0);
    EXPECT_FALSE(execute(find)) << "stops at the end";
    // A failed search leaves the selection where it was.
    EXPECT_EQ(start(sel), 16);
    // Wrap 2 would ask whether to continue; with no one to answer, the search ends as with Wrap 0.
    find.put(QStringLiteral("Wrap"), 2);
    EXPECT_FALSE(execute(find)) << "there is no one to ask: it stops";
    find.put(QStringLiteral("Wrap"), 1);
    EXPECT_TRUE(execute(find)) << "goes on from the start";
    EXPECT_EQ(start(sel), 0);
    EXPECT_EQ(text(sel.get(QStringLiteral("Text"))), QStringLiteral("gato"));
    // Backward from the end of the text.
    sel.call(QStringLiteral("SetRange"), 21, 21);
    // Searching backward from 21, the hits come at 11 and then 0, each search starting before the
    // previous hit, and a third search finds nothing with Wrap 0.
    find.put(QStringLiteral("Forward"), false);
    find.put(QStringLiteral("Wrap"), 0);
    EXPECT_TRUE(execute(find));
    EXPECT_EQ(start(sel), 11);
    EXPECT_TRUE(execute(find)) << "the next backward search goes on before the hit";
    EXPECT_EQ(start(sel), 0);
    EXPECT_FALSE(execute(find));
}

// Bad enumeration values fail at Execute, over-long texts fail as soon as they are put, and bad
// patterns or codes fail at Execute.
TEST_F(FindTest, ExecuteRejectsBadValuesAndPatterns) {
    open(QStringLiteral("p | uno"));
    const Variant find = findOf(content());
    EXPECT_EQ(errorOf([&] { find.call(QStringLiteral("Execute"), arg(QStringLiteral("Wrap"), 7)); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { find.call(QStringLiteral("Execute"), arg(QStringLiteral("Replace"), 3)); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { find.put(QStringLiteral("Text"), QString(256, u'a')); }), 5854);
    EXPECT_EQ(errorOf([&] { find.get(QStringLiteral("Replacement")).put(QStringLiteral("Text"), QString(256, u'a')); }), 5854);
    // 255 characters is the longest text accepted; 256 raises 5854 for both the find text and the
    // replacement text.
    find.put(QStringLiteral("Text"), QString(255, u'a'));
    EXPECT_FALSE(execute(find));
    find.put(QStringLiteral("MatchWildcards"), true);
    // Each pattern leaves a group, class or count unclosed, begins with @ that has nothing to
    // repeat, puts a non-number in braces, or ends with a lone backslash; each raises 5560.
    for (const char* bad : {"(uno", "uno)", "[uno", "@uno", "u{x}", "uno\\"}) {
        find.put(QStringLiteral("Text"), QString::fromLatin1(bad));
        EXPECT_EQ(errorOf([&] { execute(find); }), 5560) << bad;
    }
    find.put(QStringLiteral("MatchWildcards"), false);
    find.put(QStringLiteral("Text"), QStringLiteral("^x"));
    EXPECT_EQ(errorOf([&] { execute(find); }), 5625);
    find.put(QStringLiteral("Text"), QStringLiteral("uno"));
    // An unknown code in the replacement is refused only when a replacement is run, and nothing is
    // written before the error.
    find.get(QStringLiteral("Replacement")).put(QStringLiteral("Text"), QStringLiteral("^q"));
    EXPECT_EQ(errorOf([&] { find.call(QStringLiteral("Execute"), arg(QStringLiteral("Replace"), 2)); }), 5625);
    EXPECT_EQ(all(), QStringLiteral("uno¶")) << "a refused replacement changes nothing";
}

TEST_F(FindTest, ARangeIsSearchedInsideItAndItsHitsWalkedOneByOne) {
    // "ojo" stands at 0, 8, 16 and 25; the range 4..24 holds only the two in the middle.
    open(QStringLiteral("p | ojo uno ojo dos ojo tres ojo"));
    // Only inside the range, whatever the wrap.
    const Variant part = range(4, 24);
    const Variant find = findOf(part);
    find.put(QStringLiteral("Text"), QStringLiteral("ojo"));
    find.put(QStringLiteral("Wrap"), 1);
    // Even with Wrap 1, a Find read from a range stays inside it; Execute returns -1 for true.
    EXPECT_EQ(number(find.call(QStringLiteral("Execute"), arg(QStringLiteral("ReplaceWith"), QStringLiteral("OJO")),
                               arg(QStringLiteral("Replace"), 2))),
              -1);
    EXPECT_EQ(all(), QStringLiteral("ojo uno OJO dos OJO tres ojo¶"));
    // Do While .Execute over the content walks every hit once.
    const Variant whole = content();
    const Variant walk = findOf(whole);
    walk.put(QStringLiteral("Text"), QStringLiteral("ojo"));
    walk.put(QStringLiteral("MatchCase"), true);
    // With Wrap 0 each Execute moves whole onto its hit and starts the next search after it, so
    // the loop ends at the document end.
    walk.put(QStringLiteral("Wrap"), 0);  // Wrap 1, kept from the search before, would go round for ever
    std::vector<int> starts;
    while (execute(walk) && starts.size() < 10) starts.push_back(start(whole));
    EXPECT_EQ(starts, (std::vector<int>{0, 25}));
    // The settings are the application's: the next search starts with them,
    // from any range or the selection, until changed.
    EXPECT_EQ(number(findOf(whole).get(QStringLiteral("MatchCase"))), -1);
    // A Find read from a new Content range sees MatchCase as the walk left it, and the Selection's
    // Find sees the walk's Text.
    EXPECT_EQ(number(findOf(content()).get(QStringLiteral("MatchCase"))), -1);
    EXPECT_EQ(text(findOf(selection()).get(QStringLiteral("Text"))), QStringLiteral("ojo"));
    findOf(selection()).put(QStringLiteral("MatchCase"), false);
    // A change made through the Selection's Find shows on the Find read earlier from a range.
    EXPECT_EQ(number(walk.get(QStringLiteral("MatchCase"))), 0);
}

TEST_F(FindTest, TheSelectionFindsInsideItThenTheRestWhenContinuing) {
    open(QStringLiteral("p | ojo uno ojo dos ojo"));
    const Variant sel = selection();
    // Selects 4..15, "uno ojo dos"; only the middle "ojo" at 8 lies inside it.
    sel.call(QStringLiteral("SetRange"), 4, 15);  // "uno ojo dos"... up to the second "ojo"
    Variant find = findOf(sel);
    find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("ojo")), arg(QStringLiteral("ReplaceWith"), QStringLiteral("X")),
              arg(QStringLiteral("Wrap"), 0), arg(QStringLiteral("Replace"), 2));
    EXPECT_EQ(all(), QStringLiteral("ojo uno X dos ojo¶")) << "only inside the selection";
    EXPECT_EQ(start(sel), 4);
    // The selection ended at 15; replacing three characters with one pulls its end back by two to
    // 13.
    EXPECT_EQ(number(sel.get(QStringLiteral("End"))), 13) << "the selection follows the edit";
    // With Wrap 1 the search goes on past the selection, so the "ojo"s at both ends are replaced
    // as well; Text and ReplaceWith are kept from the call before.
    find.call(QStringLiteral("Execute"), arg(QStringLiteral("Wrap"), 1), arg(QStringLiteral("Replace"), 2));
    EXPECT_EQ(all(), QStringLiteral("X uno X dos X¶")) << "continuing takes in the whole story";
    // The Selection's Find keeps its settings from one reading to the next.
    find = findOf(selection());
    EXPECT_EQ(text(find.get(QStringLiteral("Text"))), QStringLiteral("ojo"));
    EXPECT_EQ(text(find.get(QStringLiteral("Replacement")).get(QStringLiteral("Text"))), QStringLiteral("X"));
    // Wrap reads 1, the value given by the last Execute, not the 0 given by the first.
    EXPECT_EQ(number(find.get(QStringLiteral("Wrap"))), 1);
}

TEST_F(FindTest, AHitBecomesTheSelectionFromTheStoryStart) {
    open(QStringLiteral("p | Prólogo\np | Capítulo uno: el origen del mundo"));
    const Variant sel = selection();
    // Moves the insertion point to the start of the text before searching.
    sel.call(QStringLiteral("HomeKey"), arg(QStringLiteral("Unit"), 6));
    const Variant find = findOf(sel);
    find.call(QStringLiteral("ClearFormatting"));
    find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("uno:")), arg(QStringLiteral("MatchCase"), false),
              arg(QStringLiteral("MatchWholeWord"), false), arg(QStringLiteral("MatchWildcards"), false),
              arg(QStringLiteral("MatchSoundsLike"), false), arg(QStringLiteral("MatchAllWordForms"), false),
              arg(QStringLiteral("Forward"), true), arg(QStringLiteral("Wrap"), 1), arg(QStringLiteral("Format"), false));
    EXPECT_EQ(text(sel.get(QStringLiteral("Text"))), QStringLiteral("uno:"));
    // "Prólogo¶" takes 0..7 and "Capítulo " 8..16, so "uno:" starts at 17.
    EXPECT_EQ(start(sel), 17);
    sel.call(QStringLiteral("MoveLeft"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), 1));
    // Moving left by one collapses the selected hit to its start instead of stepping back a
    // character.
    EXPECT_EQ(start(sel), 17) << "the hit collapses to its start";
}

TEST_F(FindTest, SoundsLikeAndAllWordForms) {
    open(QStringLiteral("p | La vaca y la baca. Hola, ola.\np | los niños y las niñas"));
    const Variant find = findOf(content());
    find.put(QStringLiteral("MatchSoundsLike"), true);
    // Sounds-like matching also replaces "vaca", and "ola" as well as "Hola"; the second Execute
    // keeps MatchSoundsLike from the Find.
    find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("baca")), arg(QStringLiteral("ReplaceWith"), QStringLiteral("B")),
              arg(QStringLiteral("Replace"), 2));
    find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("hola")), arg(QStringLiteral("ReplaceWith"), QStringLiteral("H")),
              arg(QStringLiteral("Replace"), 2));
    find.put(QStringLiteral("MatchSoundsLike"), false);
    // Sounds-like is turned off first so that only the word-forms setting applies, catching
    // "niños" and "niñas".
    find.put(QStringLiteral("MatchAllWordForms"), true);
    find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("niño")), arg(QStringLiteral("ReplaceWith"), QStringLiteral("N")),
              arg(QStringLiteral("Replace"), 2));
    EXPECT_EQ(all(), QStringLiteral("La B y la B. H, H.¶los N y las N¶"));
}

TEST_F(FindTest, EverythingAnchoredMovesWithAReplacement) {
    // One paragraph with a bookmark, a one-row table and a last paragraph; "vive" lies between two
    // hits.
    open(QStringLiteral("p | El duende vive {@casa|en el bosque} del duende.\ntable\n| duende | ok\nend\np | fin"));
    const Variant vive = range(10, 14);
    ASSERT_EQ(text(vive.get(QStringLiteral("Text"))), QStringLiteral("vive"));
    findOf(content()).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("duende")),
                           arg(QStringLiteral("ReplaceWith"), QStringLiteral("gnomo")), arg(QStringLiteral("Replace"), 2));
    EXPECT_EQ(all(), QStringLiteral("El gnomo vive en el bosque del gnomo.¶gnomo¶¤ok¶¤¶¤fin¶"));
    const Variant mark = doc.get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), QStringLiteral("casa"));
    // The bookmark lies between the hits and still covers the same words.
    EXPECT_EQ(text(mark.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("en el bosque"));
    EXPECT_EQ(number(doc.get(QStringLiteral("Tables")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(shown(text(doc.get(QStringLiteral("Tables")).call(QStringLiteral("Item"), 1).call(QStringLiteral("Cell"), 1, 1)
                             .get(QStringLiteral("Range")).get(QStringLiteral("Text")))),
              QStringLiteral("gnomo¶¤"));
    EXPECT_EQ(text(vive.get(QStringLiteral("Text"))), QStringLiteral("vive")) << "a range between hits follows them";
    // "duende" (6) became "gnomo" (5) before it, so "vive" moves from 10 to 9.
    EXPECT_EQ(number(vive.get(QStringLiteral("Start"))), 9);
}

// Replace All over the whole document: each hit is found after the text
// that replaced the one before it, and what is anchored in the text
// (bookmarks, fields, tables, paragraph formats, Range objects) moves with
// the replacements as with each one made alone.
struct ReplaceAllCase {
    const char* name;
    const char* document;
    const char* findText;
    std::function<void(const Variant& find)> settings;
    const char* replaceWith;
    // The whole text after the Replace All, marks shown as ¶ and cell ends as ¶¤.
    const char* content;  // the document afterwards
    // Runs after the text check with the fixture, so it can use fontAt and the other helpers.
    std::function<void(FindTest& t, const Variant& doc)> check = {};
};

std::ostream& operator<<(std::ostream& os, const ReplaceAllCase& c) { return os << c.name; }

QString bookmarkText(const Variant& doc, const char* name) {
    // Calls Bookmarks with a name to get that bookmark, then reads the shown text of its range.
    return shown(vb::toText(doc.call(QStringLiteral("Bookmarks"), QString::fromLatin1(name)).get(QStringLiteral("Range")).get(QStringLiteral("Text"))));
}
int bookmarkCount(const Variant& doc) { return vb::toLong(doc.get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count"))); }
int alignmentOf(const Variant& doc, int paragraph) {
    return vb::toLong(doc.call(QStringLiteral("Paragraphs"), paragraph).get(QStringLiteral("Alignment")));
}

// Each hit is found in the text as the replacements before it have left it. For example, in
// AWholeWordGoneAfterAReplacementThatEndsAWord, "a -- b" becomes "a x- b": the first "-" turns
// into "x", and the second is then no longer a whole word, while with "+" (WholeWordsSideBySide)
// it still is.
const ReplaceAllCase kReplaceAllCases[] = {
    {"LongerReplacementsSideBySide", "p | aaaa", "a", {}, "bb", "bbbbbbbb¶"},
    {"DeletionsSideBySide", "p | xxx1xx2x", "x", {}, "", "12¶"},
    {"ShorterReplacementsAcrossParagraphs", "p | duende y duende\np | otro duende", "duende", {}, "ogro", "ogro y ogro¶otro ogro¶"},
    {"BookmarksBetweenAroundAndInsideTheHits", "p | ojo {@uno|a} ojo b {@tres|c ojo d}{@cuatro|ojo ojo} e {@cinco|f} ojo", "ojo", {}, "X",
     "X a X b c X dX X e f X¶",
     [](FindTest&, const Variant& doc) {
         // "cuatro" covered exactly "ojo ojo" and now covers exactly the two replacements; "tres"
         // held one hit inside it.
         EXPECT_EQ(bookmarkText(doc, "uno"), QStringLiteral("a"));
         EXPECT_EQ(bookmarkText(doc, "tres"), QStringLiteral("c X d"));
         EXPECT_EQ(bookmarkText(doc, "cuatro"), QStringLiteral("X X"));
         EXPECT_EQ(bookmarkText(doc, "cinco"), QStringLiteral("f"));
         // None of the four bookmarks is lost, even the ones whose edges met hits.
         EXPECT_EQ(bookmarkCount(doc), 4);
     }},
    {"AWordStartAfterAReplacementThatEndsAWord", "p | 12 34", "<[0-9]", set("MatchWildcards", true), "-", "-- --¶"},
    {"AWordStartGoneAfterAReplacementThatEndsAWord", "p | 1-2-", "<[0-9]-", set("MatchWildcards", true), "x", "x2-¶"},
    {"AWholeWordGoneAfterAReplacementThatEndsAWord", "p | a -- b", "-", set("MatchWholeWord", true), "x", "a x- b¶"},
    {"WholeWordsSideBySide", "p | a -- b", "-", set("MatchWholeWord", true), "+", "a ++ b¶"},
    {"ParagraphsMadeByTheReplacementsKeepTheirFormat", "p alignment=1 | uno; dos; tres\np | cuatro", "; ", {}, "^p", "uno¶dos¶tres¶cuatro¶",
     [](FindTest&, const Variant& doc) {
         // The paragraphs made by ^p take the centred format of the paragraph they were split
         // from, and "cuatro" keeps its own.
         EXPECT_EQ(alignmentOf(doc, 1), 1);
         EXPECT_EQ(alignmentOf(doc, 2), 1);
         EXPECT_EQ(alignmentOf(doc, 3), 1);
         EXPECT_EQ(alignmentOf(doc, 4), 0);
     }},
    {"JoinedParagraphsTakeTheLastMarksFormat", "p alignment=1 | Uno\np | Dos\np alignment=2 | Tres\np | Cuatro", "^p", {}, " ", "Uno Dos Tres Cuatro¶",
     [](FindTest&, const Variant& doc) { EXPECT_EQ(alignmentOf(doc, 1), 0) << "the story's last mark is never replaced"; }},
    {"JoinedParagraphsInsideTheText", "p alignment=1 | Uno{p}Dos\np alignment=2 | Tres{p}Cuatro\np | Fin", "o^p", {}, "o-", "Uno-Dos¶Tres¶Cuatro-Fin¶",
     [](FindTest&, const Variant& doc) {
         // A joined paragraph takes the format of the later mark: "Uno-Dos" keeps Dos's 1, "Tres"
         // keeps 2, and "Cuatro-Fin" takes Fin's 0.
         EXPECT_EQ(alignmentOf(doc, 1), 1);
         EXPECT_EQ(alignmentOf(doc, 2), 2);
         EXPECT_EQ(alignmentOf(doc, 3), 0);
     }},
    {"ReplacedTextTakesTheFormatOfItsFirstCharacter", "p | {bold=true|dos} y {italic=true|dos}, {underline=1|d}os", "dos", {}, "tres",
     "tres y tres, tres¶",
     [](FindTest& t, const Variant&) {
         // "tres" fills 0..4, 7..11 and 13..17; the third takes the underline of the single
         // underlined "d" that began its hit.
         EXPECT_EQ(vb::toLong(t.fontAt(0, 4).get(QStringLiteral("Bold"))), -1);
         EXPECT_EQ(vb::toLong(t.fontAt(7, 11).get(QStringLiteral("Italic"))), -1);
         EXPECT_EQ(vb::toLong(t.fontAt(7, 11).get(QStringLiteral("Bold"))), 0);
         EXPECT_EQ(vb::toLong(t.fontAt(13, 17).get(QStringLiteral("Underline"))), 1);
         EXPECT_EQ(vb::toLong(t.fontAt(4, 7).get(QStringLiteral("Bold"))), 0) << "the text between keeps its own";
     }},
    {"FormatOnlyAndTextChangesTogether", "p | dos DOS dos", "dos", [](const Variant& f) {
         // Capitals are ignored, so all three "dos" are hits; each is replaced by "DOS" in bold.
         f.put(QStringLiteral("Format"), true);
         f.get(QStringLiteral("Replacement")).get(QStringLiteral("Font")).put(QStringLiteral("Bold"), true);
     }, "DOS", "DOS DOS DOS¶",
     [](FindTest& t, const Variant&) {
         for (const int a : {0, 4, 8}) EXPECT_EQ(vb::toLong(t.fontAt(a, a + 3).get(QStringLiteral("Bold"))), -1) << a;
         // The space between hits stays plain.
         EXPECT_EQ(vb::toLong(t.fontAt(3, 4).get(QStringLiteral("Bold"))), 0);
     }},
    {"HitsNextToAFieldAndAwayFromIt", "p | uno uno{field =1+1|2}uno uno", "uno", {}, "tres", "tres tres2tres tres¶",
     [](FindTest&, const Variant& doc) {
         // A hit right next to the field does not disturb it; the field stays single and keeps its
         // result.
         ASSERT_EQ(vb::toLong(doc.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
         EXPECT_EQ(vb::toText(doc.call(QStringLiteral("Fields"), 1).get(QStringLiteral("Result")).get(QStringLiteral("Text"))), QStringLiteral("2"));
     }},
    {"HitsInATableAndAroundIt", "p | uno\ntable\n| uno | dos uno\nend\np | uno uno", "uno", {}, "tres", "tres¶tres¶¤dos tres¶¤¶¤tres tres¶",
     [](FindTest&, const Variant& doc) {
         EXPECT_EQ(vb::toLong(doc.get(QStringLiteral("Tables")).get(QStringLiteral("Count"))), 1);
         // The second cell's text changed but it stays in the second cell, and the table count
         // stays at 1.
         EXPECT_EQ(shown(vb::toText(doc.call(QStringLiteral("Tables"), 1).call(QStringLiteral("Cell"), 1, 2).get(QStringLiteral("Range")).get(QStringLiteral("Text")))),
                   QStringLiteral("dos tres¶¤"));
     }},
};

class ReplaceAllCases : public FindTest, public ::testing::WithParamInterface<ReplaceAllCase> {};

// Applies any extra settings, then replaces through Execute's named arguments, and expects Execute
// to report a hit.
TEST_P(ReplaceAllCases, AsEachReplacementMadeInTurn) {
    const ReplaceAllCase& c = GetParam();
    open(QString::fromUtf8(c.document));
    const Variant find = findOf(content());
    if (c.settings) c.settings(find);
    EXPECT_TRUE(vb::isTrue(find.call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QString::fromUtf8(c.findText)),
                                     arg(QStringLiteral("ReplaceWith"), QString::fromUtf8(c.replaceWith)), arg(QStringLiteral("Replace"), 2))));
    EXPECT_EQ(all(), QString::fromUtf8(c.content));
    if (c.check) c.check(*this, doc);
}

// Names each test after its case, as the first suite does.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllCases, ::testing::ValuesIn(kReplaceAllCases), [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindTest, RangesAndTheSelectionFollowEveryReplacement) {
    open(QStringLiteral("p | ojo uno ojo dos ojo tres ojo"));
    // In the original text "dos" is at 12..15, "tres" at 20..24 and the last "ojo" at 25..28; the
    // selection holds "uno" at 4..7.
    const Variant dos = range(12, 15), tres = range(20, 24), end = range(25, 28);
    selection().call(QStringLiteral("SetRange"), 4, 7);
    ASSERT_EQ(text(dos.get(QStringLiteral("Text"))), QStringLiteral("dos"));
    findOf(content()).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("ojo")),
                           arg(QStringLiteral("ReplaceWith"), QStringLiteral("anteojos")), arg(QStringLiteral("Replace"), 2));
    EXPECT_EQ(all(), QStringLiteral("anteojos uno anteojos dos anteojos tres anteojos¶"));
    EXPECT_EQ(text(dos.get(QStringLiteral("Text"))), QStringLiteral("dos"));
    // Each "ojo" becomes "anteojos", five characters longer, so "dos", after two hits, moves 12 +
    // 10 = 22.
    EXPECT_EQ(start(dos), 22);
    EXPECT_EQ(text(tres.get(QStringLiteral("Text"))), QStringLiteral("tres"));
    // "tres" comes after three hits: 20 + 15 = 35.
    EXPECT_EQ(start(tres), 35);
    EXPECT_EQ(text(end.get(QStringLiteral("Text"))), QStringLiteral("anteojos")) << "a range over a hit covers its replacement";
    EXPECT_EQ(text(selection().get(QStringLiteral("Text"))), QStringLiteral("uno"));
    // The selection comes after one hit: 4 + 5 = 9.
    EXPECT_EQ(start(selection()), 9);
}

// Tens of thousands of hits in a long document are replaced in one writing
// of it: the time grows with the document and the hits, not with their
// product (once per hit, these would take many seconds).
TEST_F(FindTest, ReplaceAllOverALongDocumentIsQuick) {
    const QString line = QStringLiteral("El duende vive en el bosque del duende, y el duende canta al alba.");
    // Three "duende" per line times 12000 lines gives 36,000 hits.
    constexpr int kLines = 12000;  // some 800,000 characters and 36,000 hits
    open(QStringLiteral("p | Inicio\n"));
    // Replaces the whole text; each \r ends a paragraph, so there are kLines lines and then "Fin"
    // with the final mark.
    content().put(QStringLiteral("Text"), (line + QStringLiteral("\r")).repeated(kLines) + QStringLiteral("Fin"));
    const int length = number(content().get(QStringLiteral("End")));
    // End includes the final mark, so length - 4 .. length - 1 covers "Fin" without it.
    doc.get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QStringLiteral("final"), range(length - 4, length - 1));
    // Paragraph kLines is the last repeated line, just before "Fin".
    const Variant last = doc.call(QStringLiteral("Paragraphs"), kLines).get(QStringLiteral("Range"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(vb::isTrue(findOf(content()).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), QStringLiteral("duende")),
                                                  arg(QStringLiteral("ReplaceWith"), QStringLiteral("gnomo")), arg(QStringLiteral("Replace"), 2))));
    const auto took = std::chrono::steady_clock::now() - started;
    // A build checked by the address sanitizer runs several times slower; a
    // pass per hit took minutes there, as tens of seconds here.
#if defined(__SANITIZE_ADDRESS__)
    constexpr auto kBound = std::chrono::seconds(15);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // Reached only when the compiler offers __has_feature; the nesting keeps __has_feature(...)
    // away from compilers that cannot parse it.
    constexpr auto kBound = std::chrono::seconds(15);
#else
    constexpr auto kBound = std::chrono::seconds(3);
#endif
#else
    constexpr auto kBound = std::chrono::seconds(3);
#endif
    EXPECT_LT(took, kBound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    // Every "duende" in the line is replaced, giving the expected text for each line.
    const QString expected = QString(line).replace(QStringLiteral("duende"), QStringLiteral("gnomo"));
    const QString after = text(content().get(QStringLiteral("Text")));
    // Read without shown, so paragraph marks appear as \r; the story's last mark follows "Fin".
    EXPECT_EQ(after, (expected + QStringLiteral("\r")).repeated(kLines) + QStringLiteral("Fin\r"));
    EXPECT_EQ(text(last.get(QStringLiteral("Text"))), expected + QStringLiteral("\r")) << "a range over the last line follows it";
    EXPECT_EQ(bookmarkText(doc, "final"), QStringLiteral("Fin"));
    // No replacement adds or removes a mark, so the count stays at kLines + 1.
    EXPECT_EQ(number(doc.get(QStringLiteral("Paragraphs")).get(QStringLiteral("Count"))), kLines + 1);
}

TEST_F(FindTest, AProtectedDocumentRefusesAReplacementButNotAFind) {
    // The document is opened with protection set before its one paragraph.
    open(QStringLiteral("protect type=3 password=x\np | uno dos"));
    const Variant find = findOf(content());
    find.put(QStringLiteral("Text"), QStringLiteral("dos"));
    // Finding does not change the document, so protection allows it.
    EXPECT_TRUE(execute(find));
    find.get(QStringLiteral("Replacement")).put(QStringLiteral("Text"), QStringLiteral("tres"));
    EXPECT_EQ(errorOf([&] { find.call(QStringLiteral("Execute"), arg(QStringLiteral("Replace"), 2)); }), word::kDocumentProtected);
    // The refused replacement leaves the text as it was.
    EXPECT_EQ(all(), QStringLiteral("uno dos¶"));
}

}  // namespace
