// The page colour (Document.Background.Fill), print preview entered and
// left from the document, the application and the command bar, and
// shrinking a document by one page.
#include "WordFixture.h"
#include "platform/word/WordView.h"

#include <QLabel>

using namespace word_test;

namespace {

class PageColourTest : public WordTest {
protected:
    static Variant fill(const Variant& app) {
        return app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Background")).get(QStringLiteral("Fill"));
    }
    static Variant colour(const Variant& app) { return fill(app).get(QStringLiteral("ForeColor")); }
    // TintAndShade is converted to a single-precision float, so the checks compare it with float
    // literals such as 0.4f.
    static float tint(const Variant& app) { return vb::toSingle(colour(app).get(QStringLiteral("TintAndShade"))); }
};

TEST_F(PageColourTest, ThemeColoursTintsAndOtherColours) {
    Variant app = withText(QStringLiteral("p | Uno\n"));
    // No page colour: no fill, no theme colour.
    EXPECT_EQ(number(fill(app).get(QStringLiteral("Visible"))), 0);
    EXPECT_EQ(number(colour(app).get(QStringLiteral("ObjectThemeColor"))), -1);
    // The tint comes back as a Single variant even when no colour is set.
    EXPECT_EQ(colour(app).get(QStringLiteral("TintAndShade")).type(), vb::VarType::Single);
    EXPECT_EQ(tint(app), 0.0f);
    // The sixth accent, 40 % lighter: "Anaranjado, Énfasis 6, Claro 40%".
    colour(app).put(QStringLiteral("ObjectThemeColor"), 9);
    EXPECT_EQ(number(fill(app).get(QStringLiteral("Visible"))), -1);
    EXPECT_EQ(number(colour(app).get(QStringLiteral("RGB"))), word::rgb(247, 150, 70));
    // A positive tint moves each channel toward 255 by that share: 247 + 8 × 0.4 ≈ 250, 150 + 105
    // × 0.4 = 192, 70 + 185 × 0.4 = 144.
    colour(app).put(QStringLiteral("TintAndShade"), 0.4);
    EXPECT_EQ(tint(app), 0.4f);
    EXPECT_EQ(number(colour(app).get(QStringLiteral("RGB"))), word::rgb(250, 192, 144));
    // Type reads 2 for a theme colour, and 1 once a plain RGB colour is set below.
    EXPECT_EQ(number(colour(app).get(QStringLiteral("Type"))), 2);
    // Another theme colour comes plain; a darker variant.
    colour(app).put(QStringLiteral("ObjectThemeColor"), 5);
    EXPECT_EQ(tint(app), 0.0f);
    // A negative tint darkens; theme colour 5 at -0.25 is the (144, 60, 58) that the file test
    // expects again as the web page's background.
    colour(app).put(QStringLiteral("TintAndShade"), -0.25);
    EXPECT_EQ(number(colour(app).get(QStringLiteral("RGB"))), word::rgb(144, 60, 58));
    // A colour outside the theme.
    colour(app).put(QStringLiteral("RGB"), word::rgb(0, 128, 0));
    EXPECT_EQ(number(colour(app).get(QStringLiteral("ObjectThemeColor"))), -1);
    EXPECT_EQ(tint(app), 0.0f);
    EXPECT_EQ(number(colour(app).get(QStringLiteral("Type"))), 1);
    EXPECT_EQ(number(colour(app).get(QStringLiteral("RGB"))), word::rgb(0, 128, 0));
    // No colour again.
    fill(app).put(QStringLiteral("Visible"), false);
    EXPECT_EQ(number(fill(app).get(QStringLiteral("Visible"))), 0);
    // Solid on its own turns a hidden fill back on.
    fill(app).call(QStringLiteral("Solid"));
    EXPECT_EQ(number(fill(app).get(QStringLiteral("Visible"))), -1);
}

TEST_F(PageColourTest, ValuesOutsideTheirRangesAreRefused) {
    Variant app = withText(QStringLiteral("p | Uno\n"));
    // One value past each bound: 16 and -1 are refused as theme colours, although -1 is what reads
    // back when there is none; tints of 1.5 and -1.01 fall outside ±1; RGB is refused at -5 and at
    // 16777216, one past the largest 24-bit value.
    for (const auto& [member, value] : std::vector<std::pair<QString, Variant>>{
             {QStringLiteral("ObjectThemeColor"), Variant(16)},
             {QStringLiteral("ObjectThemeColor"), Variant(-1)},
             {QStringLiteral("TintAndShade"), Variant(1.5)},
             {QStringLiteral("TintAndShade"), Variant(-1.01)},
             {QStringLiteral("RGB"), Variant(-5)},
             {QStringLiteral("RGB"), Variant(16777216)}}) {
        // Init-captures copy the current pair into the lambda.
        EXPECT_EQ(errorOf([&, member = member, value = value] { colour(app).put(member, value); }), word::kOutOfRange) << member.toStdString();
    }
    EXPECT_EQ(number(fill(app).get(QStringLiteral("Visible"))), 0) << "nothing changed";
    // A document protected for forms refuses a page colour.
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Protect"), 2);
    EXPECT_EQ(errorOf([&] { colour(app).put(QStringLiteral("ObjectThemeColor"), 4); }), word::kDocumentProtected);
    // A closed document's background is gone.
    Variant background = app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Background"));
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Close"));
    EXPECT_EQ(errorOf([&] { background.get(QStringLiteral("Fill")); }), 5825);
}

TEST_F(PageColourTest, TheColourTravelsWithTheFileInEveryFormatAndTheTextForm) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // The text form's first line sets theme colour 5 with tint -0.25.
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"), QStringLiteral("background theme=5 tint=-0.25\np | Uno\n"));
    EXPECT_EQ(number(colour(app).get(QStringLiteral("ObjectThemeColor"))), 5);
    EXPECT_EQ(tint(app), -0.25f);
    Variant docs = app.get(QStringLiteral("Documents"));
    // Each round saves under a new name and format, closes, and opens the file again; the reopened
    // document is the active one, so the next SaveAs starts from the file just read.
    for (const auto& [name, format] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("uno.doc"), 0}, {QStringLiteral("dos.dot"), 1}, {QStringLiteral("tres.docx"), 12},
             {QStringLiteral("cuatro.htm"), 8}, {QStringLiteral("cinco.mht"), 9}, {QStringLiteral("seis.rtf"), 6},
             {QStringLiteral("siete.dotx"), 14}}) {
        const QString path = QStringLiteral("C:\\Docs\\") + name;
        app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path), arg(QStringLiteral("FileFormat"), format));
        app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Close"));
        docs.call(QStringLiteral("Open"), path);
        EXPECT_EQ(number(colour(app).get(QStringLiteral("ObjectThemeColor"))), 5) << name.toStdString();
        EXPECT_EQ(tint(app), -0.25f) << name.toStdString();
        EXPECT_EQ(number(fill(app).get(QStringLiteral("Visible"))), -1) << name.toStdString();
    }
    // A web page shows it as its background.
    EXPECT_TRUE(tm.readFile(QStringLiteral("C:\\Docs\\cuatro.htm")).contains("<body style=\"background-color:#903c3a\">"));
    // A colour outside the theme, and none, survive too.
    colour(app).put(QStringLiteral("RGB"), 255);
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\Docs\\rojo.docx"));
    fill(app).put(QStringLiteral("Visible"), false);
    // rojo.docx was saved with RGB 255 before the fill was hidden, so the two files differ only in
    // the fill.
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("SaveAs"), QStringLiteral("C:\\Docs\\sin.docx"));
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Close"));
    // sin.docx was closed, so rojo.docx is read first, then sin.docx is opened on its own.
    docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\rojo.docx"));
    EXPECT_EQ(number(colour(app).get(QStringLiteral("RGB"))), 255);
    EXPECT_EQ(number(colour(app).get(QStringLiteral("ObjectThemeColor"))), -1);
    docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\sin.docx"));
    EXPECT_EQ(number(fill(app).get(QStringLiteral("Visible"))), 0);
}

TEST_F(PageColourTest, TheWindowShowsThePageColour) {
    word::WordScreen screen(office());
    Variant app = withText(QStringLiteral("p | Uno\n"));
    app.put(QStringLiteral("Visible"), true);
    // Flushing before each read lets the view show the latest change.
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    // With no fill, the page is drawn white.
    EXPECT_EQ(view->pageColour(), QColor(Qt::white));
    colour(app).put(QStringLiteral("ObjectThemeColor"), 9);
    colour(app).put(QStringLiteral("TintAndShade"), 0.4);
    screen.flush();
    // The same theme colour and tint as the first test, so the same (250, 192, 144).
    EXPECT_EQ(view->pageColour(), QColor(250, 192, 144));
    fill(app).put(QStringLiteral("Visible"), false);
    screen.flush();
    EXPECT_EQ(view->pageColour(), QColor(Qt::white));
}

// ---- print preview -------------------------------------------------------------------

class PrintPreviewTest : public WordTest {
protected:
    static Variant view(const Variant& app) { return app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")); }
    // Reads the Visible property of the "Print Preview" command bar, from either a document or the
    // application, as a long (-1 or 0).
    static int previewBar(const Variant& owner) {
        return vb::toLong(owner.call(QStringLiteral("CommandBars"), QStringLiteral("Print Preview")).get(QStringLiteral("Visible")));
    }
};

TEST_F(PrintPreviewTest, EnteredAndLeftFromTheDocumentTheApplicationAndTheBar) {
    Variant app = withText(QStringLiteral("p | Uno\n"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    // The view is set to Type 1 first, so that leaving preview can be shown to return to it.
    view(app).put(QStringLiteral("Type"), 1);
    EXPECT_EQ(previewBar(doc), 0);
    EXPECT_EQ(number(app.get(QStringLiteral("PrintPreview"))), 0);
    doc.call(QStringLiteral("PrintPreview"));
    // Preview switches the view to Type 4 and shows the bar, as seen from both the document and
    // the application.
    EXPECT_EQ(number(view(app).get(QStringLiteral("Type"))), 4);
    EXPECT_EQ(previewBar(doc), -1);
    EXPECT_EQ(previewBar(app), -1);
    EXPECT_EQ(number(app.get(QStringLiteral("PrintPreview"))), -1);
    // The zoom can be set while previewing.
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("View")).get(QStringLiteral("Zoom")).put(QStringLiteral("Percentage"), 88);
    EXPECT_EQ(number(view(app).get(QStringLiteral("Zoom")).get(QStringLiteral("Percentage"))), 88);
    // Leaving goes back to the view it came from.
    doc.call(QStringLiteral("ClosePrintPreview"));
    EXPECT_EQ(number(view(app).get(QStringLiteral("Type"))), 1);
    EXPECT_EQ(previewBar(doc), 0);
    // The application's PrintPreview property and the bar's Visible property each enter and leave
    // the same preview, as the reads through the other two show.
    app.put(QStringLiteral("PrintPreview"), true);
    EXPECT_EQ(previewBar(doc), -1);
    app.put(QStringLiteral("PrintPreview"), false);
    EXPECT_EQ(number(view(app).get(QStringLiteral("Type"))), 1);
    doc.call(QStringLiteral("CommandBars"), QStringLiteral("Print Preview")).put(QStringLiteral("Visible"), true);
    EXPECT_EQ(number(app.get(QStringLiteral("PrintPreview"))), -1);
    doc.call(QStringLiteral("CommandBars"), QStringLiteral("Print Preview")).put(QStringLiteral("Visible"), false);
    EXPECT_EQ(number(view(app).get(QStringLiteral("Type"))), 1);
    // Closing the preview when none is open changes nothing.
    doc.call(QStringLiteral("ClosePrintPreview"));
    EXPECT_EQ(number(view(app).get(QStringLiteral("Type"))), 1);
}

TEST_F(PrintPreviewTest, ADocumentsBarFollowsItsOwnWindow) {
    Variant app = withText(QStringLiteral("p | Uno\n"));
    Variant first = app.get(QStringLiteral("ActiveDocument"));
    // The first document enters preview before a second one is added and becomes the active one.
    first.call(QStringLiteral("PrintPreview"));
    Variant second = app.get(QStringLiteral("Documents")).call(QStringLiteral("Add"));
    EXPECT_EQ(previewBar(first), -1);
    EXPECT_EQ(previewBar(second), 0);
    EXPECT_EQ(previewBar(app), 0) << "the application's bar follows the active window";
    // A header being edited is left for the preview.
    second.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).put(QStringLiteral("SeekView"), 1);
    second.call(QStringLiteral("PrintPreview"));
    EXPECT_EQ(number(second.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).get(QStringLiteral("SeekView"))), 0);
    EXPECT_EQ(number(app.get(QStringLiteral("Selection")).get(QStringLiteral("StoryType"))), 1);
    // Once the second document is closed, its command bar fails with the same error as the closed
    // background above, while an unknown bar name on an open document is an invalid call.
    second.call(QStringLiteral("Close"), 0);
    EXPECT_EQ(errorOf([&] { second.call(QStringLiteral("CommandBars"), QStringLiteral("Print Preview")); }), 5825);
    EXPECT_EQ(errorOf([&] { first.call(QStringLiteral("CommandBars"), QStringLiteral("No existe")); }), vb::kInvalidCall);
}

TEST_F(PrintPreviewTest, TheWindowSaysItIsPreviewing) {
    word::WordScreen screen(office());
    // {page} forces a second page, so the status counts two pages.
    Variant app = withText(QStringLiteral("p | Uno{page}\np | Dos\n"));
    app.put(QStringLiteral("Visible"), true);
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("PrintPreview"));
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    // While previewing, the status line puts "Vista preliminar - " before the page count; after
    // closing, only the page count is left.
    EXPECT_EQ(view->status()->text(), QStringLiteral("Vista preliminar - Página 1 de 2"));
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("ClosePrintPreview"));
    screen.flush();
    EXPECT_EQ(view->status()->text(), QStringLiteral("Página 1 de 2"));
}

// ---- shrinking one page -------------------------------------------------------------------

class ShrinkTest : public WordTest {
protected:
    // Counts the pages of the active pane as laid out.
    static int pages(const Variant& app) {
        return vb::toLong(app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).get(QStringLiteral("Pages")).get(QStringLiteral("Count")));
    }
    // Reads a paragraph's font size as a float; paragraph 1 is the title, and paragraph n + 1
    // holds "Línea n".
    static float size(const Variant& app, int paragraph) {
        return vb::toSingle(app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Paragraphs"), paragraph).get(QStringLiteral("Range")).get(QStringLiteral("Font")).get(QStringLiteral("Size")));
    }
    // `lines` single-spaced 12-point one-line paragraphs (48 fit a page), under an 18-point title.
    static QString lines(int n) {
        QString text = QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=18 | Título\n");
        for (int i = 0; i < n; ++i) text += QStringLiteral("p spaceAfter=0 lineSpacingRule=0 font.size=12 | Línea %1\n").arg(i + 1);
        return text;
    }
};

TEST_F(ShrinkTest, FontsAreReducedUntilTheDocumentTakesOnePageLess) {
    Variant app = withText(lines(50));
    // With 48 lines to a page plus the title, 50 lines spill onto a second page.
    ASSERT_EQ(pages(app), 2);
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("FitToPages"));
    EXPECT_EQ(pages(app), 1);
    // Every size shrank by the same share (7.5 %, in half points) until the
    // 50 lines fitted: 18 to 16.5, 12 to 11.
    EXPECT_EQ(size(app, 1), 16.5f);
    EXPECT_EQ(size(app, 2), 11.0f);
    EXPECT_EQ(size(app, 51), 11.0f);
    // A successful shrink marks the document as changed.
    EXPECT_EQ(number(app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Saved"))), 0);
    // Three pages go to two; longer documents need more steps.
    Variant more = withText(lines(120));
    // 120 lines at 48 to a page need three pages.
    ASSERT_EQ(pages(more), 3);
    more.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("FitToPages"));
    EXPECT_EQ(pages(more), 2);
    EXPECT_EQ(size(more, 2), 9.5f);
}

TEST_F(ShrinkTest, ADocumentThatCannotShrinkIsLeftAsItWas) {
    // One page has nothing to lose; a page break keeps two pages whatever the fonts.
    Variant one = withText(lines(3));
    // Three lines already fit on one page, so there is no page to lose and FitToPages fails.
    EXPECT_EQ(errorOf([&] { one.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("FitToPages")); }), word::kCommandFailed);
    Variant broken = withText(QStringLiteral("p font.size=12 | Uno{page}\np font.size=12 | Dos\n"));
    // The forced break makes it fail too; the page count, the font size and Saved (-1) show that
    // nothing was touched.
    EXPECT_EQ(errorOf([&] { broken.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("FitToPages")); }), word::kCommandFailed);
    EXPECT_EQ(pages(broken), 2);
    EXPECT_EQ(size(broken, 1), 12.0f);
    EXPECT_EQ(number(broken.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Saved"))), -1);
}

}  // namespace
