// Columns, orientation and paper given through Selection.PageSetup apply to
// the selected text alone: text that is part of a section becomes a section
// of its own between section breaks (continuous for columns, next page for
// orientation and paper), with no break where it already begins or ends its
// section. An insertion point changes its whole section, Range.PageSetup
// whole sections, and a value the text already has puts no breaks.
#include "WordFixture.h"

#include <functional>

using namespace word_test;

namespace {

// Holds the application, active document and selection of the document last opened. open must run
// before any helper, since select, section and sectionCount all go through doc and sel, and
// calling open again replaces all three with a fresh document.
class SelectionPageSetupTest : public WordTest {
protected:
    Variant app, doc, sel;
    void open(const QString& text) {
        app = withText(text);
        doc = app.get(QStringLiteral("ActiveDocument"));
        sel = app.get(QStringLiteral("Selection"));
    }
    // SetRange takes a start and an end position, so select(4, 8) on kThree spans "Dos¶" and
    // select(5, 5) is an insertion point inside "Dos".
    void select(int a, int b) { sel.call(QStringLiteral("SetRange"), a, b); }
    Variant section(int i) { return doc.call(QStringLiteral("Sections"), i); }
    int sectionCount() { return number(doc.get(QStringLiteral("Sections")).get(QStringLiteral("Count"))); }
    // Each section's text, "|" between them.
    QString sections() {
        // sectionCount is read again on each pass, so the result follows the document as it stands
        // when sections() is called. The expected strings write paragraph marks as ¶ and section
        // breaks as §.
        QString out;
        for (int i = 1; i <= sectionCount(); ++i)
            out += (i > 1 ? QStringLiteral("|") : QString()) + shown(text(section(i).get(QStringLiteral("Range")).get(QStringLiteral("Text"))));
        return out;
    }
    // A value read from each section's page setup, "," between them.
    QString perSection(const std::function<Variant(const Variant&)>& read, int from = 1) {
        QStringList out;
        for (int i = from; i <= sectionCount(); ++i) out << QString::number(number(read(section(i).get(QStringLiteral("PageSetup")))));
        return out.join(u',');
    }
};

// These readers and the writers below are handed to the case tables as plain function pointers.
// Columns are read through TextColumns.Count but written through TextColumns.SetCount, not through
// a put.
Variant columnsOf(const Variant& setup) { return setup.get(QStringLiteral("TextColumns")).get(QStringLiteral("Count")); }
Variant orientationOf(const Variant& setup) { return setup.get(QStringLiteral("Orientation")); }
Variant paperOf(const Variant& setup) { return setup.get(QStringLiteral("PaperSize")); }
Variant startOf(const Variant& setup) { return setup.get(QStringLiteral("SectionStart")); }

void setColumns(const Variant& setup, int n) { setup.get(QStringLiteral("TextColumns")).call(QStringLiteral("SetCount"), n); }
void setOrientation(const Variant& setup, int n) { setup.put(QStringLiteral("Orientation"), n); }
void setPaper(const Variant& setup, int n) { setup.put(QStringLiteral("PaperSize"), n); }

// Three paragraphs: "Uno" [0, 4), "Dos" [4, 8), "Tres" [8, 13), the last
// one ending the document.
const char* const kThree = "p | Uno\np | Dos\np | Tres\n";
// Two sections: "Uno", "Dos" | "Tres", "Cuatro".
const char* const kTwoSections = "p | Uno\np | Dos\nsection start=0\np | Tres\np | Cuatro\n";

// One row of the parameterized test: open document, select [from, to), call change with value on
// the Selection's PageSetup, then compare the sections' texts, each section's value, the later
// sections' starts and the selection's text.
struct Case {
    const char* name;
    const char* document;
    int from, to;  // the selection
    void (*change)(const Variant& setup, int value);
    int value;
    Variant (*read)(const Variant& setup);
    const char* sections;  // the sections' texts afterwards
    const char* values;    // the value read from each section
    const char* starts;    // SectionStart of the sections after the first
    const char* selected;  // the selection's text afterwards
};

// In kTwoSections "Uno¶Dos¶" spans 0 to 8, its break is at 8, "Tres¶" spans 9 to 14 and "Cuatro¶"
// spans 14 to 21. For example, ColumnsForWordsInsideAParagraph selects 5 to 6, the "o" of "Dos". A
// paragraph mark and a break go on each side, so "Dos¶" becomes "D¶", "o¶" and "s¶" across three
// sections. ColumnsAlreadyThere gives 1, the count every section of kThree already has, so nothing
// changes. The insertion point cases read the single character after the point, "o" at 5 and "r"
// at 9.
const Case kCases[] = {
    // Columns: continuous breaks around the selected text.
    {"ColumnsForAParagraphInTheMiddle", kThree, 4, 8, setColumns, 2, columnsOf, "Uno¶§|Dos¶§|Tres¶", "1,2,1", "0,0", "Dos¶"},
    {"ColumnsForAParagraphWithoutItsMark", kThree, 4, 7, setColumns, 2, columnsOf, "Uno¶§|Dos¶§|Tres¶", "1,2,1", "0,0", "Dos"},
    {"ColumnsForTheFirstParagraph", kThree, 0, 4, setColumns, 2, columnsOf, "Uno¶§|Dos¶Tres¶", "2,1", "0", "Uno¶"},
    {"ColumnsForTheLastParagraph", kThree, 8, 12, setColumns, 3, columnsOf, "Uno¶Dos¶§|Tres¶", "1,3", "0", "Tres"},
    {"ColumnsForTheWholeText", kThree, 0, 13, setColumns, 2, columnsOf, "Uno¶Dos¶Tres¶", "2", "", "Uno¶Dos¶Tres¶"},
    {"ColumnsAtAnInsertionPoint", kThree, 5, 5, setColumns, 2, columnsOf, "Uno¶Dos¶Tres¶", "2", "", "o"},
    {"ColumnsForWordsInsideAParagraph", kThree, 5, 6, setColumns, 2, columnsOf, "Uno¶D¶§|o¶§|s¶Tres¶", "1,2,1", "0,0", "o"},
    {"ColumnsAlreadyThere", kThree, 4, 8, setColumns, 1, columnsOf, "Uno¶Dos¶Tres¶", "1", "", "Dos¶"},
    {"ColumnsForAWholeSection", kTwoSections, 9, 21, setColumns, 2, columnsOf, "Uno¶Dos¶§|Tres¶Cuatro¶", "1,2", "0", "Tres¶Cuatro¶"},
    {"ColumnsForAWholeSectionWithItsBreak", kTwoSections, 0, 9, setColumns, 2, columnsOf, "Uno¶Dos¶§|Tres¶Cuatro¶", "2,1", "0", "Uno¶Dos¶§"},
    {"ColumnsAcrossASectionBreak", kTwoSections, 4, 13, setColumns, 2, columnsOf, "Uno¶§|Dos¶§|Tres¶§|Cuatro¶", "1,2,2,1", "0,0,0",
     "Dos¶§Tres"},
    // Orientation and paper: next-page breaks.
    {"OrientationForAParagraphInTheMiddle", kThree, 4, 8, setOrientation, 1, orientationOf, "Uno¶§|Dos¶§|Tres¶", "0,1,0", "2,2", "Dos¶"},
    {"OrientationForTheFirstParagraph", kThree, 0, 4, setOrientation, 1, orientationOf, "Uno¶§|Dos¶Tres¶", "1,0", "2", "Uno¶"},
    {"OrientationAlreadyThere", kThree, 4, 8, setOrientation, 0, orientationOf, "Uno¶Dos¶Tres¶", "0", "", "Dos¶"},
    {"PaperForAParagraphInTheMiddle", kThree, 4, 8, setPaper, 2, paperOf, "Uno¶§|Dos¶§|Tres¶", "7,2,7", "2,2", "Dos¶"},
    {"PaperAtAnInsertionPoint", kThree, 9, 9, setPaper, 2, paperOf, "Uno¶Dos¶Tres¶", "2", "", "r"},
};

// Each Case becomes its own test, named after Case::name by the lambda given to
// INSTANTIATE_TEST_SUITE_P.
class SelectedText : public SelectionPageSetupTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SelectedText, BecomesASectionOfItsOwn) {
    const Case& c = GetParam();
    open(QString::fromUtf8(c.document));
    select(c.from, c.to);
    // The PageSetup is taken from the selection after select, so the change applies to the
    // selected text and not to a whole section.
    c.change(sel.get(QStringLiteral("PageSetup")), c.value);
    EXPECT_EQ(sections(), QString::fromUtf8(c.sections));
    EXPECT_EQ(perSection(c.read), QString::fromUtf8(c.values));
    // The starts show which kind of break went in. Columns give "0" and orientation or paper give
    // "2", as in the case rows.
    EXPECT_EQ(perSection(startOf, 2), QString::fromUtf8(c.starts));
    EXPECT_EQ(shown(text(sel.get(QStringLiteral("Text")))), QString::fromUtf8(c.selected)) << "the selection stays on its text";
    // The selection's page setup is read again after the change. In every case the selected text
    // lies in one section by then, so the value reads back unmixed.
    EXPECT_EQ(number(c.read(sel.get(QStringLiteral("PageSetup")))), c.value) << "the selection's page setup reads what was given";
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectedText, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// What was anchored at the selected text before the breaks were put around
// it covers the same text afterwards: bookmarks and Range objects held over
// it, over words of it, over the text before and after it, and empty ones
// at its start. The breaks stand between them, part of none of them but one
// that reached across where a break went.
struct AnchoredCase {
    const char* name;
    int from, to;  // the selection in "Uno¶Dos dos¶Tres¶"
    void (*change)(const Variant& setup, int value);
    int value;
    const char* sections;  // the sections' texts afterwards
    const char* anchored;  // each anchored thing's text afterwards, "name=text" joined by " "
};

// Lets gtest print an AnchoredCase by its name in parameter and failure messages.
std::ostream& operator<<(std::ostream& os, const AnchoredCase& c) { return os << c.name; }

// Bookmarks and held ranges over [start, end) of "Uno¶" [0, 4), "Dos dos¶"
// [4, 12), "Tres¶" [12, 17).
struct Anchor {
    const char* name;
    int start, end;
};
// Each anchor is added as a bookmark and also held as a Range over the same span. vacio is empty
// at 4, so it reads as "@" followed by the next three characters. Anchors that span a place where
// a break goes, such as ambos and resto in most cases, take the § into their text.
const Anchor kAnchors[] = {{"anterior", 0, 4}, {"parrafo", 4, 12}, {"palabra", 4, 7}, {"segunda", 8, 11}, {"vacio", 4, 4},
                           {"siguiente", 12, 16}, {"ambos", 0, 12}, {"resto", 11, 17}};

// For example, ColumnsForTheFirstWord selects 4 to 7, "Dos". A mark and a break go after it, so
// parrafo reads "Dos¶§ dos¶" and ambos reads "Uno¶§Dos¶§ dos¶". resto starts at 11, where no break
// went, and keeps "¶Tres¶". PaperForTheLastParagraph puts no break after "Tres¶" because that text
// already ends the document.
const AnchoredCase kAnchoredCases[] = {
    {"ColumnsForTheParagraph", 4, 12, setColumns, 2, "Uno¶§|Dos dos¶§|Tres¶",
     "anterior=Uno¶ parrafo=Dos dos¶ palabra=Dos segunda=dos vacio=@Dos siguiente=Tres ambos=Uno¶§Dos dos¶ resto=¶§Tres¶"},
    {"ColumnsForTheParagraphWithoutItsMark", 4, 11, setColumns, 2, "Uno¶§|Dos dos¶§|Tres¶",
     "anterior=Uno¶ parrafo=Dos dos¶ palabra=Dos segunda=dos vacio=@Dos siguiente=Tres ambos=Uno¶§Dos dos¶ resto=¶§Tres¶"},
    {"ColumnsForTheFirstWord", 4, 7, setColumns, 2, "Uno¶§|Dos¶§| dos¶Tres¶",
     "anterior=Uno¶ parrafo=Dos¶§ dos¶ palabra=Dos segunda=dos vacio=@Dos siguiente=Tres ambos=Uno¶§Dos¶§ dos¶ resto=¶Tres¶"},
    {"ColumnsForTheLastWord", 8, 11, setColumns, 2, "Uno¶Dos ¶§|dos¶§|Tres¶",
     "anterior=Uno¶ parrafo=Dos ¶§dos¶ palabra=Dos segunda=dos vacio=@Dos siguiente=Tres ambos=Uno¶Dos ¶§dos¶ resto=¶§Tres¶"},
    {"OrientationForTheParagraph", 4, 12, setOrientation, 1, "Uno¶§|Dos dos¶§|Tres¶",
     "anterior=Uno¶ parrafo=Dos dos¶ palabra=Dos segunda=dos vacio=@Dos siguiente=Tres ambos=Uno¶§Dos dos¶ resto=¶§Tres¶"},
    {"PaperForTheLastParagraph", 12, 17, setPaper, 2, "Uno¶Dos dos¶§|Tres¶",
     "anterior=Uno¶ parrafo=Dos dos¶ palabra=Dos segunda=dos vacio=@Dos siguiente=Tres ambos=Uno¶Dos dos¶ resto=¶§Tres¶"},
};

class AnchoredAtTheSelectedText : public SelectionPageSetupTest, public ::testing::WithParamInterface<AnchoredCase> {};

TEST_P(AnchoredAtTheSelectedText, CoversTheSameTextAfterTheBreaks) {
    const AnchoredCase& c = GetParam();
    // Replacing "Dos" with "Dos dos" gives the 17-character text that kAnchors and the case
    // positions are laid out on.
    open(QString::fromUtf8(kThree).replace(QStringLiteral("Dos"), QStringLiteral("Dos dos")));
    std::vector<Variant> ranges;
    for (const Anchor& a : kAnchors) {
        // Two separate Range objects are made for the same span, one for the bookmark and one kept
        // in ranges, so each way of anchoring is checked on its own.
        doc.get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QString::fromLatin1(a.name), doc.call(QStringLiteral("Range"), a.start, a.end));
        ranges.push_back(doc.call(QStringLiteral("Range"), a.start, a.end));
    }
    select(c.from, c.to);
    c.change(sel.get(QStringLiteral("PageSetup")), c.value);
    // ASSERT stops here, because with other breaks the anchored texts would be compared against
    // the wrong layout.
    ASSERT_EQ(sections(), QString::fromUtf8(c.sections));
    // An empty one reads "@" and the three characters after it.
    auto read = [&](const Variant& range) {
        const int start = number(range.get(QStringLiteral("Start")));
        // A range whose start is not below its end counts as empty and is read through a fresh
        // three-character Range from its start.
        if (start < number(range.get(QStringLiteral("End")))) return shown(text(range.get(QStringLiteral("Text"))));
        return QStringLiteral("@") + shown(text(doc.call(QStringLiteral("Range"), start, start + 3).get(QStringLiteral("Text"))));
    };
    QStringList marks, held;
    // Bookmarks are looked up again by name after the change, while the held Range objects are
    // read as they were kept. Both must follow the text for the two joined strings to match the
    // same expected line.
    for (std::size_t k = 0; k < std::size(kAnchors); ++k) {
        const QString name = QString::fromLatin1(kAnchors[k].name);
        marks << name + u'=' + read(doc.call(QStringLiteral("Bookmarks"), name).get(QStringLiteral("Range")));
        held << name + u'=' + read(ranges[k]);
    }
    EXPECT_EQ(marks.join(u' '), QString::fromUtf8(c.anchored)) << "bookmarks";
    EXPECT_EQ(held.join(u' '), QString::fromUtf8(c.anchored)) << "Range objects held";
}

INSTANTIATE_TEST_SUITE_P(Cases, AnchoredAtTheSelectedText, ::testing::ValuesIn(kAnchoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A paragraph given a font through a bookmark over it and columns through
// the selection, in either order: the bookmark's font reads the font given,
// not a mixed one, and the paragraph's and the title's text keep theirs.
TEST_F(SelectionPageSetupTest, TheBreaksChangeNoFontOfTheTextAroundThem) {
    // Only the title carries Verdana, 16 and bold. Paragraph 2 is given none of these, which the
    // Bold check below relies on.
    const QString document = QStringLiteral("p font.name=Verdana font.size=16 font.bold=true | Título\np | Un párrafo en dos columnas\np | Fin\n");
    // Each order starts from a fresh document, because open replaces app, doc and sel.
    for (const bool fontFirst : {true, false}) {
        SCOPED_TRACE(fontFirst ? "font first" : "columns first");
        open(document);
        doc.get(QStringLiteral("Bookmarks")).call(QStringLiteral("Add"), QStringLiteral("dos"), doc.call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")));
        // The bookmark is looked up again on each call, so font reads the bookmark's range as it
        // stands after any breaks.
        auto font = [&](const char* name) { return doc.call(QStringLiteral("Bookmarks"), QString::fromLatin1(name)).get(QStringLiteral("Range")).get(QStringLiteral("Font")); };
        auto giveFont = [&] {
            const Variant f = font("dos");
            f.put(QStringLiteral("Name"), QStringLiteral("Berlin Sans FB"));
            f.put(QStringLiteral("Size"), 13);
            f.put(QStringLiteral("Color"), 5296274);
        };
        auto giveColumns = [&] {
            // Selecting the bookmark makes the selection cover paragraph 2 with its mark, so the
            // columns split that paragraph into a section of its own.
            doc.call(QStringLiteral("Bookmarks"), QStringLiteral("dos")).call(QStringLiteral("Select"));
            setColumns(sel.get(QStringLiteral("PageSetup")), 2);
        };
        if (fontFirst) giveFont();
        giveColumns();
        if (!fontFirst) giveFont();
        EXPECT_EQ(sections(), QStringLiteral("Título¶§|Un párrafo en dos columnas¶§|Fin¶"));
        EXPECT_EQ(text(font("dos").get(QStringLiteral("Name"))), QStringLiteral("Berlin Sans FB"));
        EXPECT_EQ(vb::toSingle(font("dos").get(QStringLiteral("Size"))), 13.0f);
        EXPECT_EQ(number(font("dos").get(QStringLiteral("Color"))), 5296274);
        EXPECT_EQ(number(font("dos").get(QStringLiteral("Bold"))), 0);
        // The bookmark is selected again after both changes to read the column count of the
        // section it lies in.
        doc.call(QStringLiteral("Bookmarks"), QStringLiteral("dos")).call(QStringLiteral("Select"));
        EXPECT_EQ(number(sel.get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).get(QStringLiteral("Count"))), 2)
            << "the bookmark lies in the section of two columns alone";
        // The title sits right before the first new break and must keep the font it was opened
        // with.
        const Variant title = doc.call(QStringLiteral("Paragraphs"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Font"));
        EXPECT_EQ(text(title.get(QStringLiteral("Name"))), QStringLiteral("Verdana"));
        EXPECT_EQ(vb::toSingle(title.get(QStringLiteral("Size"))), 16.0f);
    }
}

TEST_F(SelectionPageSetupTest, ThePageSetupTakenOnceFollowsTheNewSection) {
    open(QString::fromUtf8(kThree));
    select(4, 8);
    // The same PageSetup object and its TextColumns are used for all three changes. Only the first
    // change puts breaks, and the later ones land on section 2.
    const Variant setup = sel.get(QStringLiteral("PageSetup"));
    const Variant columns = setup.get(QStringLiteral("TextColumns"));
    columns.call(QStringLiteral("SetCount"), 2);
    columns.put(QStringLiteral("Spacing"), 20);
    setup.put(QStringLiteral("Orientation"), 1);
    EXPECT_EQ(sections(), QStringLiteral("Uno¶§|Dos¶§|Tres¶")) << "no more breaks once the text is a section of its own";
    EXPECT_EQ(vb::toSingle(section(2).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).get(QStringLiteral("Spacing"))), 20.0f);
    EXPECT_EQ(perSection(orientationOf), QStringLiteral("0,1,0"));
    // Section 1 is not given the spacing of 20 that went to section 2.
    EXPECT_NE(vb::toSingle(section(1).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).get(QStringLiteral("Spacing"))), 20.0f);
}

TEST_F(SelectionPageSetupTest, TextBeginningOnASectionBreakBeginsAfterIt) {
    open(QString::fromUtf8(kTwoSections));
    // From the first section's break to the end: the second section alone.
    select(8, 21);
    // Position 8 is the § of kTwoSections, so the text counts as starting at 9. That is already a
    // section start, so no break is added.
    setColumns(sel.get(QStringLiteral("PageSetup")), 2);
    EXPECT_EQ(sections(), QStringLiteral("Uno¶Dos¶§|Tres¶Cuatro¶"));
    EXPECT_EQ(perSection(columnsOf), QStringLiteral("1,2"));
    // From that break into the second section's first paragraph.
    open(QString::fromUtf8(kTwoSections));
    select(8, 14);
    // 8 to 14 covers the § and "Tres¶". Only one break goes in, after "Tres¶", and the selection
    // still reads the § it began on.
    setOrientation(sel.get(QStringLiteral("PageSetup")), 1);
    EXPECT_EQ(sections(), QStringLiteral("Uno¶Dos¶§|Tres¶§|Cuatro¶"));
    EXPECT_EQ(perSection(orientationOf), QStringLiteral("0,1,0"));
    EXPECT_EQ(shown(text(sel.get(QStringLiteral("Text")))), QStringLiteral("§Tres¶"));
}

TEST_F(SelectionPageSetupTest, TablesStayWholeAndOutOfTheBreaks) {
    open(QStringLiteral("p | Uno\ntable\n| a | b\n| c | d\nend\np | Fin\n"));
    // The first paragraph, right before the table.
    select(0, 4);
    // 0 to 4 is "Uno¶", right before the table. The break goes between them, and the table stays
    // in section 2 with its two rows and its cell texts unchanged.
    setColumns(sel.get(QStringLiteral("PageSetup")), 2);
    EXPECT_EQ(sections(), QStringLiteral("Uno¶§|a¶¤b¶¤¶¤c¶¤d¶¤¶¤Fin¶"));
    const Variant table = doc.call(QStringLiteral("Tables"), 1);
    EXPECT_EQ(number(table.get(QStringLiteral("Rows")).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(shown(text(table.call(QStringLiteral("Cell"), 1, 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")))), QStringLiteral("a¶¤"));
    // Text reaching into the table takes it whole.
    open(QStringLiteral("p | Uno\ntable\n| a | b\nend\np | Fin\n"));
    // In "Uno¶a¶¤b¶¤¶¤Fin¶", 1 to 7 runs from the "n" of "Uno" into the table. "Uno" is split at
    // 1, and the new section ends after the table, so the table lies whole inside it and keeps its
    // two columns.
    select(1, 7);
    setColumns(sel.get(QStringLiteral("PageSetup")), 2);
    EXPECT_EQ(sections(), QStringLiteral("U¶§|no¶a¶¤b¶¤¶¤§|Fin¶"));
    EXPECT_EQ(number(doc.call(QStringLiteral("Tables"), 1).get(QStringLiteral("Columns")).get(QStringLiteral("Count"))), 2);
}

TEST_F(SelectionPageSetupTest, RangesAndSectionsChangeWholeSections) {
    open(QString::fromUtf8(kThree));
    // A Range's PageSetup and a paragraph Range's PageSetup both apply to the one section of
    // kThree, so no breaks go in and that section takes both values.
    setColumns(doc.call(QStringLiteral("Range"), 4, 8).get(QStringLiteral("PageSetup")), 2);
    setOrientation(doc.call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")).get(QStringLiteral("PageSetup")), 1);
    EXPECT_EQ(sections(), QStringLiteral("Uno¶Dos¶Tres¶"));
    EXPECT_EQ(perSection(columnsOf), QStringLiteral("2"));
    EXPECT_EQ(perSection(orientationOf), QStringLiteral("1"));
}

TEST_F(SelectionPageSetupTest, RefusedValuesAndProtectionChangeNothing) {
    open(QString::fromUtf8(kThree));
    select(4, 8);
    // 46 columns and paper size 999 are refused with kOutOfRange before any break is put.
    EXPECT_EQ(errorOf([&] { setColumns(sel.get(QStringLiteral("PageSetup")), 46); }), word::kOutOfRange);
    EXPECT_EQ(errorOf([&] { setPaper(sel.get(QStringLiteral("PageSetup")), 999); }), word::kOutOfRange);
    EXPECT_EQ(sections(), QStringLiteral("Uno¶Dos¶Tres¶")) << "a refused value puts no breaks";
    // Once Protect has run, the same change that works unprotected fails with kDocumentProtected,
    // and the column count stays 1.
    doc.call(QStringLiteral("Protect"), 2);
    EXPECT_EQ(errorOf([&] { setColumns(sel.get(QStringLiteral("PageSetup")), 2); }), word::kDocumentProtected);
    EXPECT_EQ(sections(), QStringLiteral("Uno¶Dos¶Tres¶"));
    EXPECT_EQ(perSection(columnsOf), QStringLiteral("1"));
}

TEST_F(SelectionPageSetupTest, TheNewSectionsAreSavedAndMarkTheDocumentChanged) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    open(QString::fromUtf8(kThree));
    // Saved reads -1 right after open and 0 once the columns have put breaks.
    EXPECT_EQ(number(doc.get(QStringLiteral("Saved"))), -1);
    select(4, 8);
    setColumns(sel.get(QStringLiteral("PageSetup")), 2);
    EXPECT_EQ(number(doc.get(QStringLiteral("Saved"))), 0);
    doc.call(QStringLiteral("SaveAs"), QStringLiteral("C:\\Docs\\columnas.docx"));
    doc.call(QStringLiteral("Close"));
    // doc is replaced by the reopened document so the helpers read from it. The checks show that
    // the breaks, the column counts and the continuous starts all come back from the saved file.
    doc = app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\columnas.docx"));
    EXPECT_EQ(sections(), QStringLiteral("Uno¶§|Dos¶§|Tres¶"));
    EXPECT_EQ(perSection(columnsOf), QStringLiteral("1,2,1"));
    EXPECT_EQ(perSection(startOf, 2), QStringLiteral("0,0"));
}

}  // namespace
