// The window draws the document as pages: sheets of their sections' paper
// on a grey desk, the text inside the margins where the layout puts it,
// each page's header and footer, cells' text broken between words, and the
// status line naming the page in view.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/word/Layout.h"
#include "platform/word/WordView.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>

using namespace word_test;

namespace {

class PageViewTest : public WordTest {
protected:
    // The window of a document of this text, 1024 by 648 on the desktop, at a zoom.
    word::WordView* show(const QString& documentText, int zoom = 100) {
        app = withText(documentText);
        app.put(QStringLiteral("Visible"), true);
        app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).get(QStringLiteral("Zoom")).put(QStringLiteral("Percentage"), zoom);
        screen.flush();
        auto& instance = *office().running().front();
        desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1024, 648, 0);
        return screen.viewOf(instance);
    }
    Variant document() { return app.get(QStringLiteral("ActiveDocument")); }
    const word::TextDocument& content() { return automation::as<word::Document>(document())->content; }
    const word::Layout& layout() { return content().layout(); }

    word::WordScreen screen{office()};
    Variant app;
};

bool isDesk(QColor c) { return c.blue() > c.red() + 8 && c.value() < 235; }
bool isInk(QColor c) { return c.value() < 200; }

// How many pixels of a part of a picture are text.
int inkIn(const QImage& picture, const QRect& area) {
    int n = 0;
    const QRect within = area.intersected(picture.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) n += isInk(picture.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// The part of a page's sheet in the window between two places of the page (points).
QRect areaOn(const word::WordView& view, int page, QPointF from, QPointF to) {
    return QRectF(view.page()->toViewport(page, from), view.page()->toViewport(page, to)).toAlignedRect();
}

// A page break starts a new sheet: two sheets of the page's size with the
// desk between them, each with its own text.
TEST_F(PageViewTest, APageBreakStartsANewSheetWithTheDeskBetween) {
    word::WordView* view = show(QStringLiteral("p | Primera hoja del informe{page}\np | Segunda hoja del informe\n"), 25);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->page()->pageCount(), 2);
    EXPECT_TRUE(linesOf(*view, 1).contains(QStringLiteral("Primera hoja del informe")));
    EXPECT_TRUE(linesOf(*view, 2).contains(QStringLiteral("Segunda hoja del informe")));
    EXPECT_FALSE(linesOf(*view, 1).contains(QStringLiteral("Segunda hoja del informe")));
    const QImage picture = pictureOf(*view);
    const QRect first = view->page()->sheetRect(1), second = view->page()->sheetRect(2);
    ASSERT_TRUE(picture.rect().contains(second.bottomLeft())) << "both sheets in view at 25 %";
    const double scale = view->page()->scale();
    EXPECT_NEAR(first.width(), 595.3 * scale, 2.5) << "the sheet is the paper's width";
    EXPECT_NEAR(first.height(), 841.9 * scale, 2.5);
    EXPECT_GT(second.top(), first.bottom() + 4);
    // White sheets, the desk around and between them.
    EXPECT_EQ(picture.pixelColor(first.center()), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(second.center()), QColor(Qt::white));
    EXPECT_TRUE(isDesk(picture.pixelColor(first.center().x(), (first.bottom() + second.top()) / 2 + 1)));
    EXPECT_TRUE(isDesk(picture.pixelColor(first.left() - 4, first.center().y())));
    // Each sheet's text inside its margins, none in the margins.
    const QRectF text = drawingOf(*view).pages.front().textArea;
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        EXPECT_GT(inkIn(picture, areaOn(*view, page, text.topLeft(), text.topLeft() + QPointF(200, 60))), 10);
        EXPECT_EQ(inkIn(picture, areaOn(*view, page, QPointF(2, 2), QPointF(text.left() - 2, text.bottom()))), 0) << "the left margin";
    }
}

// Every page shows its section's header in its top margin and its footer
// in its bottom margin, the footer with that page's number.
TEST_F(PageViewTest, EveryPageShowsItsHeaderAndFooterInItsMargins) {
    word::WordView* view = show(QStringLiteral("page numberStyle=0\nheader primary | Encabezado del informe\n"
                                               "footer primary alignment=1 | Pie de página\n"
                                               "p | Uno{page}Dos{page}Tres\n"),
                                25);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->page()->pageCount(), 3);
    const word::DrawnPage& sheet = drawingOf(*view).pages.front();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const auto footer = textsOnPage(*view, page, QStringLiteral("Pie de página"));
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_GT(footer.front()->box().top(), sheet.textArea.bottom()) << "below the text";
        EXPECT_LT(footer.front()->box().bottom(), sheet.size.height());
        EXPECT_EQ(linesOf(*view, page).constLast(), QStringLiteral("Pie de página %1").arg(page));
        const auto header = textsOnPage(*view, page, QStringLiteral("Encabezado"));
        ASSERT_EQ(header.size(), 1u);
        EXPECT_LT(header.front()->box().bottom(), sheet.textArea.top()) << "above the text";
        EXPECT_GT(header.front()->box().top(), 0);
    }
    // As drawn: ink in each sheet's bottom and top margins.
    const QImage picture = pictureOf(*view);
    const int lastInView = int(view->page()->sheetsInView().size());
    ASSERT_GE(lastInView, 2);
    for (int page = 1; page <= lastInView; ++page) {
        SCOPED_TRACE(page);
        const QRect bottomMargin = areaOn(*view, page, QPointF(0, sheet.textArea.bottom() + 1), QPointF(sheet.size.width(), sheet.size.height()));
        if (!picture.rect().contains(bottomMargin)) continue;
        EXPECT_GT(inkIn(picture, bottomMargin), 5);
        EXPECT_GT(inkIn(picture, areaOn(*view, page, QPointF(0, 0), QPointF(sheet.size.width(), sheet.textArea.top() - 1))), 5);
    }
}

// A section after one that numbers its pages numbers its own too, as a
// section break made in the document keeps its footer's page numbers.
TEST_F(PageViewTest, ASectionAfterANumberedOneNumbersItsPagesToo) {
    word::WordView* view = show(QStringLiteral("page numberStyle=0\nfooter primary | Hoja\np | Uno\n"
                                               "section start=2\nfooter primary | Hoja\np | Dos\n"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->page()->pageCount(), 2);
    EXPECT_EQ(linesOf(*view, 1).constLast(), QStringLiteral("Hoja 1"));
    EXPECT_EQ(linesOf(*view, 2).constLast(), QStringLiteral("Hoja 2"));
    const Variant footer = document().call(QStringLiteral("Sections"), 2).get(QStringLiteral("Footers")).call(QStringLiteral("Item"), 1);
    EXPECT_EQ(number(footer.get(QStringLiteral("PageNumbers")).get(QStringLiteral("Count"))), 1);
}

// A section with a different first page, or different odd and even pages,
// shows each page its own header.
TEST_F(PageViewTest, EachPageShowsTheHeaderOfItsKind) {
    struct Case {
        QString setup;
        QStringList headers;  // page by page
    };
    const std::vector<Case> cases{
        {QStringLiteral("page differentFirstPageHeaderFooter=true\n"), {"Portada", "Impar", "Impar", "Impar"}},
        {QStringLiteral("page oddAndEvenPagesHeaderFooter=true\n"), {"Impar", "Par", "Impar", "Par"}},
        {QStringLiteral("page differentFirstPageHeaderFooter=true oddAndEvenPagesHeaderFooter=true\n"), {"Portada", "Par", "Impar", "Par"}},
        {QString(), {"Impar", "Impar", "Impar", "Impar"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.setup.toStdString());
        word::WordView* view = show(k.setup + QStringLiteral("header primary | Impar\nheader first | Portada\nheader even | Par\n"
                                                             "p | Uno{page}Dos{page}Tres{page}Cuatro\n"));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->page()->pageCount(), 4);
        for (int page = 1; page <= 4; ++page) EXPECT_EQ(linesOf(*view, page).value(0), k.headers.value(page - 1)) << "page " << page;
        app.call(QStringLiteral("Quit"));
        screen.flush();
    }
}

// A section of landscape pages has wide sheets.
TEST_F(PageViewTest, ASectionOfAnotherOrientationHasSheetsOfItsPaper) {
    word::WordView* view = show(QStringLiteral("p | Vertical\nsection start=2\np | Apaisada\n"), 25);
    ASSERT_NE(view, nullptr);
    document().call(QStringLiteral("Sections"), 2).get(QStringLiteral("PageSetup")).put(QStringLiteral("Orientation"), 1);
    screen.flush();
    ASSERT_EQ(view->page()->pageCount(), 2);
    const QRect upright = view->page()->sheetRect(1), wide = view->page()->sheetRect(2);
    EXPECT_GT(upright.height(), upright.width());
    EXPECT_GT(wide.width(), wide.height());
    EXPECT_NEAR(wide.width(), upright.height(), 2);
    EXPECT_TRUE(linesOf(*view, 2).contains(QStringLiteral("Apaisada")));
}

// The text of a narrow cell breaks between words, as the layout breaks it:
// a word is split only when it alone is wider than the cell; every piece of
// text stays inside its cell.
TEST_F(PageViewTest, ACellBreaksItsTextBetweenWords) {
    word::WordView* view = show(QStringLiteral("table widths=62,62,62,62,40\n"
                                               "| País | Capital | Moneda | Idioma | Desoxirribonucleico\n"
                                               "| Argentina | Buenos Aires | Peso | Español | ADN\n"
                                               "end\n"));
    ASSERT_NE(view, nullptr);
    const word::DrawnPage& page = drawingOf(*view).pages.front();
    QStringList cellLines;
    for (const word::ShownLine& l : page.lines)
        if (l.story && content().tableAt(l.start) >= 0) cellLines << l.text;
    for (const QString& whole : {QStringLiteral("Moneda"), QStringLiteral("Español"), QStringLiteral("Capital"), QStringLiteral("Argentina")})
        EXPECT_TRUE(cellLines.contains(whole)) << whole.toStdString() << " in " << cellLines.join(u'|').toStdString();
    EXPECT_TRUE(cellLines.contains(QStringLiteral("Buenos "))) << "two words, a line each";
    EXPECT_TRUE(cellLines.contains(QStringLiteral("Aires")));
    for (const QString& split : {QStringLiteral("Moned"), QStringLiteral("Españo"), QStringLiteral("Bueno")})
        EXPECT_FALSE(cellLines.contains(split)) << split.toStdString();
    // A word wider than its cell is broken where it stops fitting.
    const qsizetype longWord = cellLines.indexOf(QRegularExpression(QStringLiteral("^Deso.*")));
    ASSERT_GE(longWord, 0);
    QString joined;
    for (qsizetype i = longWord; i < cellLines.size() && joined.size() < 19; ++i) joined += cellLines[i];
    EXPECT_EQ(joined, QStringLiteral("Desoxirribonucleico"));
    EXPECT_FALSE(cellLines.contains(QStringLiteral("Desoxirribonucleico")));
    // The drawn lines are the layout's.
    int tableLines = 0;
    for (const word::LineBox& l : layout().lines) tableLines += l.inTable && l.height > 0 ? 1 : 0;
    EXPECT_EQ(cellLines.size(), tableLines);
    // Each text inside its cell.
    for (const word::DrawnCell& cell : page.cells)
        for (const ShownText& t : textsShown(*view)) {
            const QRectF box = t.text->box();
            if (!cell.rect.contains(QPointF(box.left() + 0.01, box.center().y()))) continue;
            EXPECT_LE(box.right(), cell.rect.right() + 0.01) << t.text->text.toStdString();
        }
}

// The status line names the page whose sheet occupies the top of the view
// while the window is scrolled; scrolling does not draw the document again.
TEST_F(PageViewTest, TheStatusLineFollowsThePageInViewWhileScrolling) {
    word::WordView* view = show(QStringLiteral("p | Uno{page}Dos{page}Tres{page}Cuatro\n"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->status()->text(), QStringLiteral("Página 1 de 4"));
    QScrollBar* bar = view->page()->verticalScrollBar();
    const int drawn = view->drawingsMade();
    auto topOf = [&](int page) { return view->page()->sheetRect(page).top() + bar->value(); };
    struct Case {
        int scrollTo;
        QString status;
    };
    const std::vector<Case> cases{
        {topOf(2), QStringLiteral("Página 2 de 4")},
        {topOf(2) + 300, QStringLiteral("Página 2 de 4")},
        {topOf(3) - 3, QStringLiteral("Página 3 de 4")},  // on the desk above the third sheet
        {bar->maximum(), QStringLiteral("Página 4 de 4")},
        {0, QStringLiteral("Página 1 de 4")},
    };
    for (const Case& k : cases) {
        bar->setValue(k.scrollTo);
        EXPECT_EQ(view->status()->text(), k.status) << "scrolled to " << k.scrollTo;
    }
    EXPECT_EQ(view->drawingsMade(), drawn) << "scrolling only paints";
    (void)pictureOf(*view);
    EXPECT_EQ(view->drawingsMade(), drawn) << "painting only replays the drawing";
}

// What is drawn agrees with the layout the object model reads: each line of
// the body at its top on its page, inside the margins, and the page the
// object model names for a paragraph is the one it is drawn on.
TEST_F(PageViewTest, TheLinesAreDrawnWhereTheLayoutPutsThem) {
    QString text = QStringLiteral("p style=\"Título 1\" | Un informe largo\n");
    for (int i = 1; i <= 70; ++i)
        text += QStringLiteral("p alignment=%1 | Párrafo %2 del informe, con un texto bastante largo para ocupar más de una línea "
                               "en la página y partirse donde el modelo lo parte.\n")
                    .arg(i % 4)
                    .arg(i);
    text += QStringLiteral("table\n| Uno | Dos\n| Tres | Cuatro\nend\np | Final\n");
    word::WordView* view = show(text);
    ASSERT_NE(view, nullptr);
    const word::Layout& l = layout();
    ASSERT_GT(l.pageCount, 2);
    ASSERT_EQ(view->page()->pageCount(), l.pageCount);
    const auto& pages = drawingOf(*view).pages;
    int checked = 0;
    for (const word::LineBox& line : l.lines) {
        if (line.height <= 0 || line.inTable) continue;
        const word::DrawnPage& page = pages[std::size_t(line.page - 1)];
        const auto shown = std::find_if(page.lines.begin(), page.lines.end(), [&](const word::ShownLine& s) { return s.story && s.start == line.start; });
        ASSERT_NE(shown, page.lines.end()) << "line at " << line.start << " on page " << line.page;
        EXPECT_DOUBLE_EQ(shown->rect.top(), page.textArea.top() + line.top);
        for (const word::PlacedPiece& piece : shown->pieces) {
            EXPECT_GE(piece.x, page.textArea.left() - 0.01);
            EXPECT_LE(piece.x + piece.width, page.textArea.right() + 0.01) << shown->text.toStdString();
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
    const int page = number(document().call(QStringLiteral("Paragraphs"), 60).get(QStringLiteral("Range")).call(QStringLiteral("Information"), 3));
    EXPECT_GT(page, 1);
    EXPECT_FALSE(textsOnPage(*view, page, QStringLiteral("Párrafo 60 ")).empty());
    EXPECT_TRUE(textsOnPage(*view, page - 1, QStringLiteral("Párrafo 60 ")).empty());
}

// Each line is drawn in the face the layout measured it in and exactly as
// wide as the layout laid it, never narrowed to fit: as seen on screen, a
// left-aligned line's ink ends where the layout ends its last letter, and
// each line of a justified paragraph but its last reaches the right margin.
TEST_F(PageViewTest, EachLineIsDrawnAsWideAsTheLayoutLaidIt) {
    const QString justified = QStringLiteral(
        "Los bandos se leían en voz alta en las plazas de los pueblos, a la hora en que la gente volvía del campo, y el pregonero "
        "repetía las noticias del gobierno, los precios del mercado, las fechas de las fiestas y las órdenes del alcalde, de modo "
        "que nadie pudiera decir después que no las había oído; muchos vecinos escuchaban desde las ventanas.");
    const QString left = QStringLiteral("Una línea corta que termina en m");
    for (const char* font : {"Arial", "Times New Roman", "Calibri", "Cambria", "Courier New", "Verdana"}) {
        SCOPED_TRACE(font);
        const QString options = QStringLiteral("font.name=\"%1\" font.size=12").arg(QString::fromLatin1(font));
        word::WordView* view = show(QStringLiteral("p %1 alignment=3 | %2\np %1 | %3\n").arg(options, justified, left));
        ASSERT_NE(view, nullptr);
        const word::Layout& l = layout();
        const word::DrawnPage& page = drawingOf(*view).pages.front();
        std::vector<word::ShownLine> lines;
        for (const word::ShownLine& shown : page.lines)
            if (shown.story == content().main().get()) lines.push_back(shown);
        ASSERT_GE(lines.size(), 4u);
        for (const word::DrawnItem& item : page.items) {
            if (const auto* t = std::get_if<word::DrawnText>(&item)) {
                EXPECT_EQ(t->scaleX, 1) << "narrowed: " << t->text.toStdString();
            }
        }
        const QImage picture = pictureOf(*view);
        // The rightmost ink in a line's band, in the window's pixels.
        auto inkEnd = [&](const word::ShownLine& line) {
            const QRect band = areaOn(*view, 1, QPointF(line.rect.left(), line.rect.top() + 2), QPointF(page.size.width() - 1, line.rect.bottom() - 2));
            int right = -1;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    if (isInk(picture.pixelColor(x, y))) right = std::max(right, x);
            return right;
        };
        auto onScreen = [&](double x) { return view->page()->toViewport(1, QPointF(x, 0)).x(); };
        const std::size_t last = lines.size() - 1;
        for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
            SCOPED_TRACE(lines[i].text.toStdString());
            EXPECT_NEAR(inkEnd(lines[i]), onScreen(page.textArea.right()), 2.5) << "a justified line reaches the margin";
        }
        const word::LineBox& shortLine = l.lines[std::size_t(l.lineAt(lines[last].start))];
        const double laidEnd = page.textArea.left() + l.xOf(shortLine.end - 1);
        EXPECT_NEAR(inkEnd(lines[last]), onScreen(laidEnd), 2.5) << "the left-aligned line ends where the layout ends it";
        app.call(QStringLiteral("Quit"));
    }
}

// A footnote is drawn at the bottom of the page its mark is on.
TEST_F(PageViewTest, AFootnoteIsDrawnAtTheBottomOfItsPage) {
    word::WordView* view = show(QStringLiteral("p | Uno{page}Dos con nota{footnote|Una nota al pie}\np | Sigue\n"));
    ASSERT_NE(view, nullptr);
    const auto note = textsOnPage(*view, 2, QStringLiteral("Una nota al pie"));
    ASSERT_EQ(note.size(), 1u);
    EXPECT_TRUE(textsOnPage(*view, 1, QStringLiteral("Una nota al pie")).empty());
    const word::DrawnPage& page = drawingOf(*view).pages[1];
    EXPECT_GT(note.front()->box().top(), page.textArea.center().y()) << "at the bottom of the text";
    EXPECT_LE(note.front()->box().bottom(), page.textArea.bottom() + 0.01);
}

}  // namespace
