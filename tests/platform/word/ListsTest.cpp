// Lists: the galleries' templates, applying them (numbers, bullets, an
// outline linked to the heading styles), the numbers a list shows, list
// types and levels, taking numbers away, and the document's lists kept in
// its file.
#include "WordFixture.h"
#include "platform/word/Lists.h"

using namespace word_test;

namespace {

// Fixture over one document built from the text form; the helpers number paragraphs from 1 and
// read everything through the document that open() set.
class ListsTest : public WordTest {
protected:
    // Both are empty until open() runs, so every helper below needs open() to have been called
    // first.
    Variant app, doc;
    // withText builds the application from the text form, and doc is then its active document.
    void open(const QString& t) {
        app = withText(t);
        doc = app.get(QStringLiteral("ActiveDocument"));
    }
    Variant paragraph(int k) { return doc.call(QStringLiteral("Paragraphs"), k); }
    // ListFormat is read off the paragraph's Range, so each call yields a fresh object for that
    // one paragraph.
    Variant listFormat(int k) { return paragraph(k).get(QStringLiteral("Range")).get(QStringLiteral("ListFormat")); }
    Variant range(int a, int b) { return doc.call(QStringLiteral("Range"), a, b); }
    // Picks gallery g, then its template t; here gallery 2 holds numbered templates ("%1.", "1)",
    // "A.") and gallery 3 holds the outline one linked to the headings.
    Variant gallery(int g, int t) {
        return app.call(QStringLiteral("ListGalleries"), g).call(QStringLiteral("ListTemplates"), t);
    }
    // Paragraphs without a list give an empty QString, so the expected lists hold QString() at
    // those places.
    QStringList strings(int paragraphs) {
        QStringList out;
        for (int k = 1; k <= paragraphs; ++k) out << text(listFormat(k).get(QStringLiteral("ListString")));
        return out;
    }
    // The tests read 0 as no list, 2 as bullets, 3 as numbers, 4 as an outline and 5 as a mixed
    // range.
    std::vector<int> types(int paragraphs) {
        std::vector<int> out;
        for (int k = 1; k <= paragraphs; ++k) out.push_back(number(listFormat(k).get(QStringLiteral("ListType"))));
        return out;
    }
    // Indents are in points, converted to single precision and compared exactly with float
    // literals such as 21.6f, so the code must produce that same float.
    float leftIndent(int k) { return vb::toSingle(paragraph(k).get(QStringLiteral("LeftIndent"))); }
    float firstLine(int k) { return vb::toSingle(paragraph(k).get(QStringLiteral("FirstLineIndent"))); }
};

// Seven paragraphs: headings of levels 1 to 3 with one body paragraph in fourth place; the last is
// level 3 straight after a level 1, with no level 2 between them.
const char* const kHeadings = "p style=\"Título 1\" | Uno\n"
                              "p style=\"Título 2\" | Uno punto uno\n"
                              "p style=\"Título 3\" | Más adentro\n"
                              "p | Texto\n"
                              "p style=\"Título 2\" | Uno punto dos\n"
                              "p style=\"Título 1\" | Dos\n"
                              "p style=\"Título 3\" | Dos, tercer nivel\n";

// Applies the outline template once, at the insertion point, and checks the result over all seven
// paragraphs.
TEST_F(ListsTest, AnOutlineLinkedToTheHeadingsNumbersThemWithTheirIndents) {
    open(QString::fromUtf8(kHeadings));
    // Template 5 of gallery 3: its level 1 is linked to "Título 1" and its level 2 has its text at
    // 28.8 points.
    const Variant linked = gallery(3, 5);
    EXPECT_EQ(text(linked.call(QStringLiteral("ListLevels"), 1).get(QStringLiteral("LinkedStyle"))), QStringLiteral("Título 1"));
    EXPECT_EQ(vb::toSingle(linked.call(QStringLiteral("ListLevels"), 2).get(QStringLiteral("TextPosition"))), 28.8f);
    // The Boolean reads -1 for true, as it does throughout these tests.
    EXPECT_EQ(number(linked.get(QStringLiteral("OutlineNumbered"))), -1);
    // Applied with the insertion point anywhere: every heading is numbered,
    // the body text is left alone.
    app.get(QStringLiteral("Selection")).get(QStringLiteral("Range")).get(QStringLiteral("ListFormat")).call(QStringLiteral("ApplyListTemplate"), linked);
    // Traced: "1", then "1.1" and "1.1.1"; the body is empty; the next level 2 gives "1.2"; the
    // level 1 "2" restarts the lower levels, and the level 3 after it shows the empty level 2 as
    // 0, "2.0.1".
    EXPECT_EQ(strings(7), (QStringList{QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.1.1"), QString(), QStringLiteral("1.2"),
                                        QStringLiteral("2"), QStringLiteral("2.0.1")}));
    // Every heading has type 4 (outline) and the body paragraph has 0.
    EXPECT_EQ(types(7), (std::vector<int>{4, 4, 4, 0, 4, 4, 4}));
    // Each level moves the text 7.2 points further in: 21.6, 28.8, 36.0; the body paragraph keeps
    // 0.
    EXPECT_EQ(leftIndent(1), 21.6f);
    EXPECT_EQ(leftIndent(2), 28.8f);
    EXPECT_EQ(leftIndent(3), 36.0f);
    EXPECT_EQ(leftIndent(4), 0.0f);
    // The first line is pulled back by the full left indent, so the number starts at 0.
    EXPECT_EQ(firstLine(1), -21.6f) << "the number hangs at the number position";
    EXPECT_EQ(text(paragraph(1).get(QStringLiteral("Style")).get(QStringLiteral("NameLocal"))), QStringLiteral("Título 1")) << "the styles stay";
    // The list level of a paragraph equals the level of its heading style.
    EXPECT_EQ(number(listFormat(3).get(QStringLiteral("ListLevelNumber"))), 3);
    // The link is kept in the style itself: "Título 2" carries level 2 and the indent of that
    // level.
    const Variant style = doc.call(QStringLiteral("Styles"), QStringLiteral("Título 2"));
    EXPECT_EQ(number(style.get(QStringLiteral("ListLevelNumber"))), 2);
    EXPECT_EQ(vb::toSingle(style.get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("LeftIndent"))), 28.8f);
    // Applying a gallery template adds one copy of it to the document's own ListTemplates.
    EXPECT_EQ(number(doc.get(QStringLiteral("ListTemplates")).get(QStringLiteral("Count"))), 1);
    // The level-3 counter restarted after "Dos", so paragraph 7 shows value 1.
    EXPECT_EQ(number(listFormat(7).get(QStringLiteral("ListValue"))), 1);
}

TEST_F(ListsTest, NumbersBulletsTheirTogglesAndRemovingThem) {
    open(QStringLiteral("p | Antes\np | Manzanas\np | Peras\np | Uvas\np | Después"));
    // From the start of paragraph 2 to the end of paragraph 4, so "Antes" and "Después" stay
    // outside the list.
    const Variant middle = range(number(paragraph(2).get(QStringLiteral("Range")).get(QStringLiteral("Start"))),
                                 number(paragraph(4).get(QStringLiteral("Range")).get(QStringLiteral("End"))));
    const Variant lf = middle.get(QStringLiteral("ListFormat"));
    lf.call(QStringLiteral("ApplyBulletDefault"));
    EXPECT_EQ(types(5), (std::vector<int>{0, 2, 2, 2, 0}));
    // Read off the whole range, the type is 2 because every paragraph in it is bulleted.
    EXPECT_EQ(number(lf.get(QStringLiteral("ListType"))), 2);
    EXPECT_EQ(strings(5), (QStringList{QString(), QStringLiteral("•"), QStringLiteral("•"), QStringLiteral("•"), QString()}));
    // The default bullet sets the text at 36 points and hangs the bullet 18 points back.
    EXPECT_EQ(leftIndent(2), 36.0f);
    EXPECT_EQ(firstLine(2), -18.0f);
    // A bulleted list turned into a numbered one: the whole list follows.
    listFormat(3).call(QStringLiteral("ApplyListTemplate"), gallery(2, 1));
    EXPECT_EQ(types(5), (std::vector<int>{0, 3, 3, 3, 0}));
    EXPECT_EQ(strings(5), (QStringList{QString(), QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3."), QString()}));
    // SingleList is true because the range covers exactly one list.
    EXPECT_EQ(number(lf.get(QStringLiteral("SingleList"))), -1);
    // Levels.
    listFormat(3).put(QStringLiteral("ListLevelNumber"), 2);
    EXPECT_EQ(strings(5), (QStringList{QString(), QStringLiteral("1."), QStringLiteral("a."), QStringLiteral("2."), QString()}));
    // Level 2 places the text at 72 points.
    EXPECT_EQ(leftIndent(3), 72.0f);
    // One outdent takes paragraph 3 from level 2 back to level 1.
    listFormat(3).call(QStringLiteral("ListOutdent"));
    EXPECT_EQ(number(listFormat(3).get(QStringLiteral("ListLevelNumber"))), 1);
    // Only levels 1 to 9 exist (the count read at gallery level checks), so 10 is refused.
    EXPECT_EQ(errorOf([&] { listFormat(3).put(QStringLiteral("ListLevelNumber"), 10); }), word::kOutOfRange);
    // A range over list and non-list paragraphs reads mixed.
    EXPECT_EQ(number(doc.get(QStringLiteral("Content")).get(QStringLiteral("ListFormat")).get(QStringLiteral("ListType"))), 5);
    // The default numbering again takes the numbers away (it toggles).
    lf.call(QStringLiteral("ApplyNumberDefault"));
    EXPECT_EQ(types(5), (std::vector<int>{0, 0, 0, 0, 0}));
    // Removing the numbers also takes the list's indent away, back to 0.
    EXPECT_EQ(leftIndent(2), 0.0f);
    lf.call(QStringLiteral("ApplyNumberDefault"));
    // A second call on a range with no list numbers it again.
    EXPECT_EQ(types(5), (std::vector<int>{0, 3, 3, 3, 0}));
    listFormat(2).call(QStringLiteral("RemoveNumbers"));
    // Only paragraph 2 loses its number; the remaining two renumber from "1.".
    EXPECT_EQ(strings(5), (QStringList{QString(), QString(), QStringLiteral("1."), QStringLiteral("2."), QString()}));
    // A string passed where a list template is expected gives a type mismatch.
    EXPECT_EQ(errorOf([&] { lf.call(QStringLiteral("ApplyListTemplate"), QStringLiteral("no")); }), vb::kTypeMismatch);
}

TEST_F(ListsTest, ApplyToTheSelectionOnlyOrContinuingThePreviousList) {
    open(QStringLiteral("p | Uno\np | Dos\np | Entre\np | Tres"));
    // One "1)" list across all four paragraphs, paragraph 3 included.
    doc.get(QStringLiteral("Content")).get(QStringLiteral("ListFormat")).call(QStringLiteral("ApplyListTemplate"), gallery(2, 2));
    EXPECT_EQ(strings(4), (QStringList{QStringLiteral("1)"), QStringLiteral("2)"), QStringLiteral("3)"), QStringLiteral("4)")}));
    listFormat(3).call(QStringLiteral("RemoveNumbers"));
    // The last one made a list of its own, then joined to the one before.
    listFormat(4).call(QStringLiteral("ApplyListTemplate"), gallery(2, 4), false, 4);
    EXPECT_EQ(strings(4), (QStringList{QStringLiteral("1)"), QStringLiteral("2)"), QString(), QStringLiteral("A.")}));
    // Named arguments: continuing the previous list makes paragraph 4 "3)", counting past the
    // unnumbered paragraph 3.
    listFormat(4).call(QStringLiteral("ApplyListTemplate"), arg(QStringLiteral("ListTemplate"), gallery(2, 2)),
                       arg(QStringLiteral("ContinuePreviousList"), true));
    EXPECT_EQ(strings(4), (QStringList{QStringLiteral("1)"), QStringLiteral("2)"), QString(), QStringLiteral("3)")}));
}

TEST_F(ListsTest, GalleriesAreKeptByTheApplicationAndResetToWordsOwn) {
    open(QStringLiteral("p | Uno"));
    // Level 1 of the first numbered template; %1 in NumberFormat is replaced by the level's
    // number.
    const Variant level = gallery(2, 1).call(QStringLiteral("ListLevels"), 1);
    EXPECT_EQ(text(level.get(QStringLiteral("NumberFormat"))), QStringLiteral("%1."));
    level.put(QStringLiteral("NumberFormat"), QStringLiteral("Paso %1:"));
    // Editing a level marks template 1 of gallery 2 as Modified (-1).
    EXPECT_EQ(number(app.call(QStringLiteral("ListGalleries"), 2).call(QStringLiteral("Modified"), 1)), -1);
    // A freshly fetched gallery template shows the edit, so the change lives in the application's
    // gallery.
    EXPECT_EQ(text(gallery(2, 1).call(QStringLiteral("ListLevels"), 1).get(QStringLiteral("NumberFormat"))), QStringLiteral("Paso %1:"));
    listFormat(1).call(QStringLiteral("ApplyNumberDefault"));
    // ApplyNumberDefault uses this edited template, so number 1 reads "Paso 1:".
    EXPECT_EQ(text(listFormat(1).get(QStringLiteral("ListString"))), QStringLiteral("Paso 1:"));
    app.call(QStringLiteral("ListGalleries"), 2).call(QStringLiteral("Reset"), 1);
    // Reset puts back the gallery's own "%1." format.
    EXPECT_EQ(text(gallery(2, 1).call(QStringLiteral("ListLevels"), 1).get(QStringLiteral("NumberFormat"))), QStringLiteral("%1."));
    EXPECT_EQ(text(listFormat(1).get(QStringLiteral("ListString"))), QStringLiteral("Paso 1:")) << "the document's list is its own copy";
    // There are three galleries, and each template has nine levels.
    EXPECT_EQ(number(app.get(QStringLiteral("ListGalleries")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(number(gallery(1, 1).call(QStringLiteral("ListLevels")).get(QStringLiteral("Count"))), 9);
    // Gallery 4, template 8 and level 10 all fall outside their collections and give
    // kMemberMissing.
    EXPECT_EQ(errorOf([&] { app.call(QStringLiteral("ListGalleries"), 4); }), word::kMemberMissing);
    EXPECT_EQ(errorOf([&] { gallery(1, 8); }), word::kMemberMissing);
    EXPECT_EQ(errorOf([&] { gallery(1, 1).call(QStringLiteral("ListLevels"), 10); }), word::kMemberMissing);
}

TEST_F(ListsTest, AStyleLinkedToAListTemplateOfTheDocument) {
    // The text form defines a style "Paso" based on Normal; two paragraphs use it and "Nota" keeps
    // Normal.
    open(QStringLiteral("style Paso base=Normal\np style=Paso | Primero\np style=Paso | Segundo\np | Nota"));
    // The second argument becomes the template's Name, which is read back below.
    const Variant mine = doc.get(QStringLiteral("ListTemplates")).call(QStringLiteral("Add"), true, QStringLiteral("Pasos"));
    mine.call(QStringLiteral("ListLevels"), 1).put(QStringLiteral("NumberFormat"), QStringLiteral("Paso %1."));
    // The style is linked to level 1 of the document's template; its paragraphs are numbered
    // without being touched one by one.
    doc.call(QStringLiteral("Styles"), QStringLiteral("Paso")).call(QStringLiteral("LinkToListTemplate"), mine, 1);
    EXPECT_EQ(strings(3), (QStringList{QStringLiteral("Paso 1."), QStringLiteral("Paso 2."), QString()}));
    EXPECT_EQ(text(doc.call(QStringLiteral("ListTemplates"), 1).get(QStringLiteral("Name"))), QStringLiteral("Pasos"));
    // A LinkedStyle naming a style the document lacks is refused.
    EXPECT_EQ(errorOf([&] { mine.call(QStringLiteral("ListLevels"), 1).put(QStringLiteral("LinkedStyle"), QStringLiteral("Nada")); }), word::kMemberMissing);
}

// Formats one number in a given number style, with no list or document involved.
TEST(ListNumbers, InEachNumberStyle) {
    using word::formatListNumber;
    EXPECT_EQ(formatListNumber(14, word::NumberArabic), QStringLiteral("14"));
    EXPECT_EQ(formatListNumber(14, word::NumberUppercaseRoman), QStringLiteral("XIV"));
    // 1999 is M + CM + XC + IX, written in lower case.
    EXPECT_EQ(formatListNumber(1999, word::NumberLowercaseRoman), QStringLiteral("mcmxcix"));
    EXPECT_EQ(formatListNumber(3, word::NumberUppercaseLetter), QStringLiteral("C"));
    // Letters repeat after z: 27 is "aa", so 28 is "bb".
    EXPECT_EQ(formatListNumber(28, word::NumberLowercaseLetter), QStringLiteral("bb"));
    // The bullet style gives an empty string whatever the number.
    EXPECT_EQ(formatListNumber(2, word::NumberBullet), QString());
}

}  // namespace
