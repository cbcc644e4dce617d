// Golden layouts of the starting documents whose graders read lines, pages,
// sections or word counts: each document as the engine opens it, and again
// after the right answers (and the wrong ones a grader tells apart by the
// layout). A change of the layout model or of a document fails here, where
// it shows, instead of moving a verdict.
#include "WordItemFixture.h"

#include "platform/word/Document.h"
#include "platform/word/Layout.h"
#include "wordprocessor/inspection/TextInspection.h"

namespace word_items_test {
namespace {

class StartingDocumentLayout : public WordItemTest {
protected:
    const word::TextDocument& content() { return automation::as<word::Document>(doc())->content; }
    Variant selection() { return app().get(QStringLiteral("Selection")); }
    int pages() {
        return vb::toLong(window().get(QStringLiteral("ActivePane")).get(QStringLiteral("Pages")).get(QStringLiteral("Count")));
    }
    // The number of lines on each page.
    std::vector<int> linesPerPage() {
        std::vector<int> out;
        for (const word::LineBox& l : content().layout().lines) {
            if (int(out.size()) < l.page) out.resize(l.page, 0);
            ++out[l.page - 1];
        }
        return out;
    }
    Variant section(int k) { return doc().call(QStringLiteral("Sections"), k); }
    int sections() { return vb::toLong(doc().get(QStringLiteral("Sections")).get(QStringLiteral("Count"))); }
    // Word's count of a section's words (Sections(k).Range.Words.Count).
    int sectionWords(int k) {
        return vb::toLong(section(k).get(QStringLiteral("Range")).get(QStringLiteral("Words")).get(QStringLiteral("Count")));
    }
    std::vector<int> wordsPerSection() {
        std::vector<int> out;
        for (int k = 1; k <= sections(); ++k) out.push_back(sectionWords(k));
        return out;
    }
    // The page a paragraph ends on.
    int pageOfParagraph(const QString& text) {
        const Variant paragraphs = doc().get(QStringLiteral("Paragraphs"));
        for (int k = 1; k <= vb::toLong(paragraphs.get(QStringLiteral("Count"))); ++k) {
            const Variant range = paragraphs.call(QStringLiteral("Item"), k).get(QStringLiteral("Range"));
            if (vb::toText(range.get(QStringLiteral("Text"))).startsWith(text)) return vb::toLong(range.call(QStringLiteral("Information"), 3));
        }
        ADD_FAILURE() << "no paragraph " << text.toStdString();
        return 0;
    }
    int position(const QString& text) { return int(content().main()->text().indexOf(text)); }
    void answer(int id) { word_answers::rightAnswers().at(id)(*machine, app()); }
    void gotoPage(int page) {
        selection().call(QStringLiteral("HomeKey"), arg(QStringLiteral("Unit"), 6));
        selection().call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 1), arg(QStringLiteral("Which"), 2), arg(QStringLiteral("Name"), QString::number(page)));
    }
    QString selectedText() { return vb::toText(selection().get(QStringLiteral("Text"))); }
};

// ---- 1101: "Historia latinoamericana" (items 101, 109, 112, 135) ------------------------------

TEST_F(StartingDocumentLayout, Document1101) {
    open(109);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(linesPerPage(), (std::vector<int>{32, 20}));
    EXPECT_EQ(wordsPerSection(), (std::vector<int>{671}));
    // Every paragraph: single spacing, 12 points before, none after.
    selection().call(QStringLiteral("WholeStory"));
    const Variant format = selection().get(QStringLiteral("ParagraphFormat"));
    EXPECT_EQ(vb::toLong(format.get(QStringLiteral("LineSpacingRule"))), 0);
    EXPECT_EQ(vb::toSingle(format.get(QStringLiteral("SpaceBefore"))), 12.0f);
    EXPECT_EQ(vb::toSingle(format.get(QStringLiteral("SpaceAfter"))), 0.0f);
    // Item 109: the two words after the insertion point as the document
    // opens, and at the bookmark.
    selection().call(QStringLiteral("HomeKey"), arg(QStringLiteral("Unit"), 6));
    selection().call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), 2), arg(QStringLiteral("Count"), 2), arg(QStringLiteral("Extend"), 1));
    EXPECT_EQ(selectedText(), QStringLiteral("El producto "));
    answer(109);
    selection().call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), 2), arg(QStringLiteral("Count"), 2), arg(QStringLiteral("Extend"), 1));
    EXPECT_EQ(selectedText(), QStringLiteral("Predicciones latinoamericanas"));
    // Item 112: the paragraph under "Antecedentes históricos".
    const QString paragraph = vb::toText(word_answers::paragraphAfter(app(), QStringLiteral("Antecedentes históricos")).get(QStringLiteral("Range")).get(QStringLiteral("Text")));
    EXPECT_EQ(paragraph, wordprocessor::ParrafoDosColumnas + QChar(13));
    EXPECT_EQ(wordprocessor::ParrafoDosColumnas.size(), 763);
    EXPECT_EQ(wordprocessor::ParrafoDosColumnas.count(u' '), 121);
    // Item 101: the word whose comment is changed appears once.
    EXPECT_EQ(content().main()->text().count(QStringLiteral("decidió")), 1);
    // Item 135: the first 30 lines lie on page 1; page 2 begins with "El siglo XX".
    selection().call(QStringLiteral("HomeKey"), arg(QStringLiteral("Unit"), 6));
    selection().call(QStringLiteral("MoveDown"), arg(QStringLiteral("Unit"), 5), arg(QStringLiteral("Count"), 30), arg(QStringLiteral("Extend"), 1));
    EXPECT_EQ(vb::toLong(selection().call(QStringLiteral("Information"), 3)), 1);
    EXPECT_EQ(pageOfParagraph(QStringLiteral("Hacia 1870")), 1);
    EXPECT_EQ(pageOfParagraph(QStringLiteral("El siglo XX\r")), 2);
}

TEST_F(StartingDocumentLayout, Document1101AfterTheRightAnswers) {
    // Item 135: no space before from page 2 on moves nothing onto page 1.
    open(135);
    ASSERT_FALSE(HasFatalFailure());
    answer(135);
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(linesPerPage(), (std::vector<int>{32, 20}));
    EXPECT_EQ(pageOfParagraph(QStringLiteral("El siglo XX\r")), 2);
    EXPECT_EQ(pageOfParagraph(QStringLiteral("Hacia 1870")), 1);
    EXPECT_EQ(vb::toSingle(doc().call(QStringLiteral("Paragraphs"), 10).get(QStringLiteral("SpaceBefore"))), 12.0f) << "the last of page 1";
    EXPECT_EQ(vb::toSingle(doc().call(QStringLiteral("Paragraphs"), 11).get(QStringLiteral("SpaceBefore"))), 0.0f) << "the first of page 2";
    app().call(QStringLiteral("Quit"));
    // Item 112: the paragraph alone in a section of two columns, closed by a break.
    open(112);
    ASSERT_FALSE(HasFatalFailure());
    answer(112);
    EXPECT_EQ(sections(), 3);
    EXPECT_EQ(vb::toText(section(2).get(QStringLiteral("Range")).get(QStringLiteral("Text"))),
              wordprocessor::ParrafoDosColumnas + QChar(13) + QChar(12));
    EXPECT_EQ(vb::toLong(section(2).get(QStringLiteral("PageSetup")).get(QStringLiteral("TextColumns")).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(pages(), 2);
    // Its lines become narrower ones in two balanced columns, with a line
    // for each break; page 2 does not move.
    EXPECT_EQ(linesPerPage(), (std::vector<int>{45, 20}));
    EXPECT_TRUE(wordprocessor::EsParrafoEnDosColumnas(*items));
}

// ---- 1103: "Napoleón Pradera" (items 102, 107, 111, 120, 129) ----------------------------------

TEST_F(StartingDocumentLayout, Document1103) {
    open(129);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(pages(), 3);
    EXPECT_EQ(linesPerPage(), (std::vector<int>{7, 36, 6}));
    EXPECT_EQ(wordsPerSection(), (std::vector<int>{91, 510, 82}));
    // Item 107: every section's footer numbers its pages in arabic figures.
    for (int k = 1; k <= 3; ++k) {
        const Variant footer = section(k).call(QStringLiteral("Footers"), 1);
        EXPECT_EQ(vb::toText(footer.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("Página\r"));
        EXPECT_EQ(vb::toLong(footer.get(QStringLiteral("PageNumbers")).get(QStringLiteral("NumberStyle"))), 0);
    }
    // Item 102: the two hidden texts, read once all formatting marks show.
    const QString shown = vb::toText(doc().get(QStringLiteral("Content")).get(QStringLiteral("Text")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Leer con atención")));
    window().get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), true);
    const QString all = vb::toText(doc().get(QStringLiteral("Content")).get(QStringLiteral("Text")));
    EXPECT_TRUE(all.contains(QStringLiteral("Leer con atención")));
    EXPECT_TRUE(all.contains(QStringLiteral("Fecha trágica")));
    window().get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), false);
}

TEST_F(StartingDocumentLayout, Document1103SplitUnderWaterloo) {
    // Item 111: a break under the paragraph that ends "al sur del pueblo de
    // Waterloo." leaves a third section of 375 words once the preparation
    // has removed its phrase; 384 with the phrase.
    const QString phrase = QStringLiteral(" del más brillante general que ha dado la historia");
    const QString waterloo = QStringLiteral("al sur del pueblo de Waterloo.\r");
    struct Case {
        const char* name;
        bool phraseRemoved;
        int offset;  // where the break goes: 0 at the next paragraph's start, -1 before the mark
        std::vector<int> words;
    };
    for (const Case& c : {Case{"prepared, at the next paragraph", true, 0, {91, 127, 375, 82}},
                          Case{"prepared, before the mark", true, -1, {91, 127, 376, 82}},
                          Case{"not prepared", false, 0, {91, 127, 384, 82}}}) {
        SCOPED_TRACE(c.name);
        open(129);
        ASSERT_FALSE(HasFatalFailure());
        if (c.phraseRemoved) {
            const int at = position(phrase);
            ASSERT_GT(at, 0);
            doc().call(QStringLiteral("Range"), at, at + int(phrase.size())).put(QStringLiteral("Text"), QString());
        }
        word_answers::sectionBreakAt(app(), position(waterloo) + int(waterloo.size()) + c.offset, word_answers::kSectionBreakNextPage);
        EXPECT_EQ(wordsPerSection(), c.words);
        app().call(QStringLiteral("Quit"));
    }
}

// ---- 1104: "Los pregoneros" (items 115, 116, 122, 144) ------------------------------------------

TEST_F(StartingDocumentLayout, Document1104) {
    open(122);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(pages(), 3);
    EXPECT_EQ(linesPerPage(), (std::vector<int>{61, 68, 45}));
    EXPECT_EQ(sections(), 3);
    for (int k = 1; k <= 3; ++k) {
        const Variant setup = section(k).get(QStringLiteral("PageSetup"));
        EXPECT_EQ(vb::toLong(setup.get(QStringLiteral("TextColumns")).get(QStringLiteral("Count"))), k == 2 ? 2 : 1) << k;
        EXPECT_EQ(vb::toLong(setup.get(QStringLiteral("PaperSize"))), 7) << k;
        if (k > 1) {
            EXPECT_EQ(vb::toLong(setup.get(QStringLiteral("SectionStart"))), 0) << k;
        }
    }
    EXPECT_EQ(vb::toLong(section(2).get(QStringLiteral("Range")).call(QStringLiteral("Information"), 3)), 3) << "the columns end on page 3";
    EXPECT_EQ(vb::toLong(doc().call(QStringLiteral("Sections"), 3).get(QStringLiteral("Range")).call(QStringLiteral("Information"), 4)), 3);
    // Item 122: the same header and footer on every page; item 116: the word.
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("PageSetup")).get(QStringLiteral("DifferentFirstPageHeaderFooter"))), 0);
    EXPECT_TRUE(content().main()->text().contains(QStringLiteral("pregoneros")));
    // Item 144: page 2 is in the first section.
    gotoPage(2);
    EXPECT_EQ(vb::toLong(selection().call(QStringLiteral("Information"), 2)), 2);
}

TEST_F(StartingDocumentLayout, Document1104OnLetterPaper) {
    // Letter paper for the section in columns only: it begins page 2 and
    // takes three pages, and the last section starts page 5.
    open(144);
    ASSERT_FALSE(HasFatalFailure());
    answer(144);
    EXPECT_EQ(pages(), 5);
    EXPECT_EQ(linesPerPage(), (std::vector<int>{7, 63, 64, 10, 25}));
    EXPECT_EQ(vb::toLong(doc().call(QStringLiteral("Sections"), 3).get(QStringLiteral("Range")).call(QStringLiteral("Information"), 4)), 5);
    gotoPage(2);
    EXPECT_EQ(vb::toLong(selection().call(QStringLiteral("Information"), 2)), 2);
    EXPECT_EQ(vb::toLong(selection().get(QStringLiteral("PageSetup")).get(QStringLiteral("PaperSize"))), 2);
    // Letter paper for the whole document: four pages.
    doc().get(QStringLiteral("PageSetup")).put(QStringLiteral("PaperSize"), 2);
    EXPECT_EQ(pages(), 4);
}

// ---- The documents of items below 100 that read the layout ---------------------------------------

// Pages and lines per page of a starting document as opened, and after the
// right answer.
struct GoldenLayout {
    int id;
    std::vector<int> lines;        // per page, as opened
    std::vector<int> linesAnswered;  // per page, after the right answer
};

class StartingDocumentGolden : public StartingDocumentLayout, public ::testing::WithParamInterface<GoldenLayout> {};

TEST_P(StartingDocumentGolden, PagesAndLinesBeforeAndAfterTheRightAnswer) {
    const GoldenLayout& g = GetParam();
    open(g.id);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(linesPerPage(), g.lines);
    EXPECT_EQ(pages(), int(g.lines.size()));
    answer(g.id);
    EXPECT_EQ(linesPerPage(), g.linesAnswered);
    EXPECT_EQ(pages(), int(g.linesAnswered.size()));
}

const GoldenLayout kGolden[] = {
    {2, {14}, {14}},
    {5, {23}, {23}},
    {18, {15}, {14}},
    {24, {36, 2}, {37}},
    {38, {36, 37, 36, 37, 37, 37, 16}, {36, 7, 39, 4, 35, 36, 37, 36, 8}},
    {40, {14}, {14}},
    {41, {11}, {8}},
    {43, {12}, {25}},
    {46, {35, 35, 36, 36, 38, 24}, {35, 35, 36, 36, 38, 24}},
    {58, {12}, {12}},
    {69, {4, 6, 6}, {4, 6, 6}},
    {70, {6}, {6}},
};

INSTANTIATE_TEST_SUITE_P(Documents, StartingDocumentGolden, ::testing::ValuesIn(kGolden),
                         [](const auto& info) { return "Document" + std::to_string(1000 + info.param.id); });

// The lines and words the graders of these documents navigate.
TEST_F(StartingDocumentLayout, Document1018TheLineAboveTheBookmark) {
    open(18);
    ASSERT_FALSE(HasFatalFailure());
    auto lineAbove = [&] {
        selection().call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("Parrafo")));
        selection().call(QStringLiteral("MoveUp"), arg(QStringLiteral("Unit"), 5), arg(QStringLiteral("Count"), 1));
        selection().call(QStringLiteral("MoveRight"), arg(QStringLiteral("Unit"), 1), arg(QStringLiteral("Count"), 17), arg(QStringLiteral("Extend"), 1));
        return selectedText();
    };
    EXPECT_EQ(lineAbove(), QStringLiteral("\rCon objeto de pr"));
    answer(18);
    EXPECT_EQ(lineAbove(), QStringLiteral("ACTOS REGISTRADOS"));
}

TEST_F(StartingDocumentLayout, Document1038WordsOfTheSections) {
    struct Case {
        const char* name;
        std::vector<const char*> breaksBefore;
        int pages;
        std::vector<int> words;
    };
    for (const Case& c : {Case{"untouched", {}, 7, {2979}},
                          Case{"third clause only", {"CLAUSULA TERCERA"}, 8, {497, 2483}},
                          Case{"fifth clause only", {"CLAUSULA QUINTA"}, 8, {1029, 1951}},
                          Case{"both", {"CLAUSULA QUINTA", "CLAUSULA TERCERA"}, 9, {497, 533, 1951}}}) {
        SCOPED_TRACE(c.name);
        open(38);
        ASSERT_FALSE(HasFatalFailure());
        for (const char* start : c.breaksBefore)
            word_answers::sectionBreakAt(app(), word_answers::startOf(word_answers::paragraphStarting(app(), QString::fromUtf8(start))),
                                         word_answers::kSectionBreakNextPage);
        EXPECT_EQ(pages(), c.pages);
        EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("BuiltInDocumentProperties"), 14).get(QStringLiteral("Value"))), c.pages);
        EXPECT_EQ(wordsPerSection(), c.words);
        app().call(QStringLiteral("Quit"));
    }
}

TEST_F(StartingDocumentLayout, Document1046PlacesOfTheBookmarks) {
    open(46);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(position(QStringLiteral("La energía\r")), 0);
    EXPECT_EQ(position(QStringLiteral("Llamamos energía")), 11);
    EXPECT_EQ(position(QStringLiteral("Energía solar\r")), 8805);
    EXPECT_EQ(position(QStringLiteral("Energía eólica\r")), 14792);
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count"))), 0);
}

TEST_F(StartingDocumentLayout, Document1058TheSixLinesBelowTheBookmark) {
    open(58);
    ASSERT_FALSE(HasFatalFailure());
    auto lines = [&] {
        QStringList out;
        selection().call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), -1), arg(QStringLiteral("Name"), QStringLiteral("mes")));
        for (int i = 0; i < 6; ++i) {
            selection().call(QStringLiteral("MoveDown"), arg(QStringLiteral("Unit"), 5), arg(QStringLiteral("Count"), 1));
            selection().call(QStringLiteral("HomeKey"), arg(QStringLiteral("Unit"), 5));
            selection().call(QStringLiteral("EndKey"), arg(QStringLiteral("Unit"), 5), arg(QStringLiteral("Extend"), 1));
            out << selectedText();
        }
        return out;
    };
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
                                    QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")}));
    answer(58);
    EXPECT_EQ(lines(), word_answers::monthsInTheWantedOrder());
}

TEST_F(StartingDocumentLayout, Document1024ShrinksToOnePage) {
    open(24);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(pages(), 2);
    answer(24);
    EXPECT_EQ(pages(), 1);
    // Calibri 11 goes down to 10.5 points (steps of 2.5 %, in half points).
    EXPECT_EQ(vb::toSingle(doc().call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")).get(QStringLiteral("Font")).get(QStringLiteral("Size"))), 10.5f);
}

}  // namespace
}  // namespace word_items_test
