// The window on screen: it shows the active document (fonts, tables as
// grids, a page break starting a new sheet) while the application is
// visible, where the desktop places it.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/word/WordView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <set>

using namespace word_test;

namespace {

class ViewTest : public WordTest {
protected:
    // The one running instance's window shown and placed at the top left of
    // the screen, 1024 by 648: its view.
    word::WordView* shownAtTopLeft(word::WordScreen& screen, const Variant& app) {
        const auto& instance = *office().running().front();
        app.put(QStringLiteral("Visible"), true);
        screen.flush();
        desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1024, 648, 0);
        return screen.viewOf(instance);
    }
};

// The tables whose cells the window draws.
int tablesIn(const word::WordView& view) {
    std::set<int> tables;
    for (const word::DrawnPage& p : drawingOf(view).pages)
        for (const word::DrawnCell& c : p.cells) tables.insert(c.table);
    return int(tables.size());
}

// The first text drawn that holds `piece`.
const word::DrawnText* textShown(const word::WordView& view, const QString& piece) {
    for (const ShownText& t : textsShown(view))
        if (t.text->text.contains(piece)) return t.text;
    return nullptr;
}

TEST_F(ViewTest, TheWindowShowsTheActiveDocumentWhileVisibleWhereItIsPlaced) {
    word::WordScreen screen(office());
    Variant app = openDoc(QStringLiteral("C:\\Informe.docx"),
                          QStringLiteral("p style=\"Título 1\" alignment=1 | Informe anual\n"
                                         "p font.name=Arial | Texto {bold=true color=255|importante} aquí{page}\n"
                                         "table\n| Nombre | Edad\n| Ana | 30\nend\n"
                                         "p | Final {hidden=true|escondido}\nfooter primary | Pie de página\n"));
    auto& instance = *office().running().front();
    screen.flush();
    EXPECT_EQ(screen.viewOf(instance), nullptr) << "invisible until Visible";
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // The engine docks the window through the desktop.
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1366, 648, 0);
    EXPECT_EQ(view->size(), QSize(1366, 648));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Informe.docx - Microsoft Word"));
    const QString shownText = view->page()->toPlainText();
    EXPECT_TRUE(shownText.contains(QStringLiteral("Informe anual")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("Texto importante aquí")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("Pie de página")));
    EXPECT_FALSE(shownText.contains(QStringLiteral("escondido"))) << "hidden text is not shown";
    EXPECT_EQ(formatShown(*view, QStringLiteral("importante")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatShown(*view, QStringLiteral("importante")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatShown(*view, QStringLiteral("Texto")).fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(formatShown(*view, QStringLiteral("Informe anual")).fontFamilies().toStringList().value(0), QStringLiteral("Cambria"));
    EXPECT_EQ(tablesIn(*view), 1);
    EXPECT_EQ(view->page()->pageCount(), 2) << "the page break starts a second sheet";
    EXPECT_EQ(view->status()->text(), QStringLiteral("Página 1 de 2"));
    // Typing in the window changes nothing: it only shows the document.
    const int drawn = view->drawingsMade();
    const auto documentText = [&] { return text(app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Content")).get(QStringLiteral("Text"))); };
    const QString before = documentText();
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QApplication::sendEvent(view->page()->viewport(), &typed);
    screen.flush();
    EXPECT_EQ(documentText(), before);
    EXPECT_EQ(view->drawingsMade(), drawn);
    // The desktop hides and shows it; changes show after the refresh.
    desktop::of(*tm).ShowWindow(std::int32_t(instance.hwnd), desktop::SW_HIDE);
    EXPECT_FALSE(view->isVisible());
    desktop::of(*tm).ShowWindow(std::int32_t(instance.hwnd), desktop::SW_SHOW);
    EXPECT_TRUE(view->isVisible());
    app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("Otro texto"));
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).get(QStringLiteral("Zoom")).put(QStringLiteral("Percentage"), 100);
    screen.flush();
    EXPECT_TRUE(view->page()->toPlainText().contains(QStringLiteral("Otro texto"))) << view->page()->toPlainText().toStdString();
    // Quitting takes the window away.
    app.call(QStringLiteral("Quit"));
    screen.flush();
    EXPECT_EQ(screen.viewOf(instance), nullptr);
}

// The window opens at the top of the first page with the insertion point in
// view, also when it was refreshed before the desktop gave it its size.
TEST_F(ViewTest, TheWindowOpensAtTheTopOfTheFirstPageWithTheInsertionPointInView) {
    word::WordScreen screen(office());
    QString text = QStringLiteral("header primary | Encabezado del informe\n");
    for (int i = 1; i <= 80; ++i) text += QStringLiteral("p | Párrafo número %1 del informe, con texto bastante largo para ocupar su línea.\n").arg(i);
    Variant app = openDoc(QStringLiteral("C:\\Largo.docx"), text);
    word::WordView* view = shownAtTopLeft(screen, app);
    ASSERT_NE(view, nullptr);
    word::PageCanvas* page = view->page();
    const auto pointInView = [&] { return page->viewport()->rect().contains(page->cursorRect()); };
    // The insertion point at the start: the top of the first page, its header included.
    EXPECT_EQ(page->verticalScrollBar()->value(), 0);
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0) << "the document is longer than the window";
    EXPECT_TRUE(pointInView());
    EXPECT_EQ(page->toPlainText().at(view->insertionPoint() - 1), u'\n') << "at its paragraph's start";
    EXPECT_TRUE(page->toPlainText().mid(view->insertionPoint()).startsWith(QStringLiteral("Párrafo número 1 ")));
    // The insertion point near the end: the pages move just enough to show it.
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Paragraphs"), 70).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
    app.get(QStringLiteral("Selection")).call(QStringLiteral("Collapse"), 1);
    screen.flush();
    EXPECT_TRUE(pointInView());
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
    const QString from = page->toPlainText().mid(view->insertionPoint());
    EXPECT_TRUE(from.startsWith(QStringLiteral("Párrafo número 70 "))) << from.left(40).toStdString();
}

// A section that numbers its pages shows the number in its footer, in the
// number style of its page numbers; a footer of a section without page
// numbers shows its text alone.
TEST_F(ViewTest, TheFooterShowsThePageNumberInItsStyle) {
    word::WordScreen screen(office());
    struct Case {
        QString text, footer;
    };
    const std::vector<Case> cases{
        {QStringLiteral("page numberStyle=0\nfooter primary alignment=1 | Página\np | Texto\n"), QStringLiteral("Página 1")},
        {QStringLiteral("page numberStyle=3\nfooter primary | Página\np | Texto\n"), QStringLiteral("Página A")},
        {QStringLiteral("page numberStyle=4\nfooter primary | Página\np | Texto\n"), QStringLiteral("Página a")},
        {QStringLiteral("page numberStyle=1\nfooter primary | Hoja\np | Uno{page}Dos{page}Tres{page}Cuatro\n"), QStringLiteral("Hoja IV")},
        {QStringLiteral("page numberStyle=2\nfooter primary | Hoja\np | Uno{page}Dos\n"), QStringLiteral("Hoja ii")},
        {QStringLiteral("page numberStyle=57\np | Texto\n"), QStringLiteral("- 1 -")},
        {QStringLiteral("footer primary | Pie de página\np | Texto\n"), QStringLiteral("Pie de página")},
    };
    int n = 0;
    for (const Case& k : cases) {
        Variant app = openDoc(QStringLiteral("C:\\Pie%1.docx").arg(++n), k.text);
        app.put(QStringLiteral("Visible"), true);
        screen.flush();
        word::WordView* view = screen.viewOf(*office().running().back());
        ASSERT_NE(view, nullptr);
        // The footer of the last page, with that page's number.
        EXPECT_EQ(linesOf(*view, view->page()->pageCount()).constLast(), k.footer) << k.text.toStdString();
        EXPECT_EQ(linesShown(*view).constLast(), k.footer) << k.text.toStdString();
        app.call(QStringLiteral("Quit"));
        screen.flush();
    }
}

// A field shows its result where it stands, in the text and in a footer.
TEST_F(ViewTest, FieldsShowTheirResults) {
    word::WordScreen screen(office());
    Variant app = openDoc(QStringLiteral("C:\\Campos.docx"),
                          QStringLiteral("p | Importe: {field =2*3|6} pesos\nfooter primary | Hoja {field PAGE|1}\n"));
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    const QString shown = view->page()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Importe: 6 pesos"))) << shown.toStdString();
    EXPECT_EQ(linesShown(*view).constLast(), QStringLiteral("Hoja 1"));
}

TEST_F(ViewTest, ListNumbersAndBulletsStandBeforeTheirParagraphsAndTabStopsAreHonoured) {
    word::WordScreen screen(office());
    Variant app = openDoc(QStringLiteral("C:\\Listas.docx"),
                          QStringLiteral("list puntos gallery=1 template=1\nlist pasos gallery=2 template=1\n"
                                         "p list=puntos | Manzanas\np list=puntos | Peras\n"
                                         "p list=pasos | Lavar\np list=pasos | Cortar\n"
                                         "p tabStops=100,300:2 | Estado{tab}Capital{tab}1\n"
                                         "p leftIndent=36 tabStops=100 | Sangría{tab}fin\n"));
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    const QStringList lines = linesShown(*view);
    EXPECT_EQ(lines.value(0), QStringLiteral("•\tManzanas"));
    EXPECT_EQ(lines.value(1), QStringLiteral("•\tPeras"));
    EXPECT_EQ(lines.value(2), QStringLiteral("1.\tLavar"));
    EXPECT_EQ(lines.value(3), QStringLiteral("2.\tCortar"));
    // Where the text after a tab stands on the page: a list item's text at
    // its left indent (36 points) after the bullet; a tab stop measured from
    // the text's margin, whatever the paragraph's indent; what follows a
    // right tab stop ends there.
    const double margin = drawingOf(*view).pages.front().textArea.left();
    auto xOf = [&](const QString& piece) {
        const word::DrawnText* t = textShown(*view, piece);
        return t ? t->baseline.x() - margin : -1.0;
    };
    EXPECT_NEAR(xOf(QStringLiteral("Manzanas")), 36, 0.01);
    EXPECT_NEAR(xOf(QStringLiteral("Lavar")), 36, 0.01);
    EXPECT_LT(xOf(QStringLiteral("•")), 36) << "the bullet in the hanging indent";
    EXPECT_NEAR(xOf(QStringLiteral("Capital")), 100, 0.01);
    EXPECT_NEAR(xOf(QStringLiteral("fin")), 100, 0.01);
    const word::DrawnText* total = nullptr;
    for (const ShownText& t : textsShown(*view))
        if (t.text->text == QStringLiteral("1")) total = t.text;
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->baseline.x() + total->width - margin, 300, 0.01) << "at the right tab stop";
    // A number changes as the list does.
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range"))
        .get(QStringLiteral("ListFormat")).call(QStringLiteral("RemoveNumbers"));
    screen.flush();
    EXPECT_EQ(linesShown(*view).value(3), QStringLiteral("1.\tCortar"));
}


TEST_F(ViewTest, ASectionInColumnsIsShownSideBySideAsTheLayoutFillsItsColumns) {
    word::WordScreen screen(office());
    Variant app = openDoc("C:\\Columnas.docx",
                          "p | Antes de las columnas\n"
                          "section start=0 columns=2\n"
                          "p | Primero\np | Segundo\np | Tercero\np | Cuarto\n"
                          "section start=0 columns=1\n"
                          "p | Después de las columnas\n");
    app.put("Visible", true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->page()->pageCount(), 1) << "one page";
    auto placeOf = [&](const QString& piece) {
        const word::DrawnText* t = textShown(*view, piece);
        return t ? t->baseline : QPointF(-1, -1);
    };
    const word::DrawnPage& sheet = drawingOf(*view).pages.front();
    const double spacing = vb::toDouble(app.get("ActiveDocument").call("Sections", 2).get("PageSetup").get("TextColumns").get("Spacing"));
    const double columnWidth = (sheet.textArea.width() - spacing) / 2;
    // A section that a continuous break closes is balanced over its columns.
    EXPECT_DOUBLE_EQ(placeOf("Primero").x(), placeOf("Segundo").x());
    EXPECT_LT(placeOf("Primero").y(), placeOf("Segundo").y());
    EXPECT_NEAR(placeOf("Tercero").x() - placeOf("Primero").x(), columnWidth + spacing, 0.01) << "side by side";
    EXPECT_DOUBLE_EQ(placeOf("Tercero").y(), placeOf("Primero").y());
    EXPECT_DOUBLE_EQ(placeOf("Cuarto").y(), placeOf("Segundo").y());
    EXPECT_LT(placeOf("Antes de las columnas").y(), placeOf("Primero").y());
    EXPECT_GT(placeOf("Después de las columnas").y(), placeOf("Cuarto").y());
    // Back to one column, the paragraphs follow one another again.
    app.get("ActiveDocument").call("Sections", 2).get("PageSetup").get("TextColumns").call("SetCount", 1);
    screen.flush();
    EXPECT_DOUBLE_EQ(placeOf("Tercero").x(), placeOf("Primero").x());
    EXPECT_GT(placeOf("Tercero").y(), placeOf("Segundo").y());
    EXPECT_GT(placeOf("Cuarto").y(), placeOf("Tercero").y());
}


TEST_F(ViewTest, TheTextIsShownFromWhereTheWindowIsScrolled) {
    word::WordScreen screen(office());
    QString text;
    for (int i = 1; i <= 120; ++i) text += QStringLiteral("p | Párrafo %1 de un documento largo\n").arg(i);
    Variant app = openDoc("C:\\Largo.docx", text);
    app.put("Visible", true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = view->page()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the document is longer than the window";
    EXPECT_EQ(bar->value(), 0) << "an opened document shows its start";
    const Variant pane = app.get("ActiveWindow").get("ActivePane");
    pane.put("VerticalPercentScrolled", 100);
    screen.flush();
    EXPECT_EQ(bar->value(), bar->maximum());
    pane.put("VerticalPercentScrolled", 45);
    screen.flush();
    EXPECT_NEAR(bar->value(), bar->maximum() * 0.45, 1.0);
}

}  // namespace


namespace {

// The text lines a window reports as its content, from the pages' top left.
QList<QRect> contentFromPages(const word::WordView& view) {
    QList<QRect> out;
    const QPoint origin = view.page()->viewport()->mapToGlobal(QPoint(0, 0));
    for (const QRect& r : view.contentInView().content) out << r.translated(-origin);
    return out;
}

// The window of an instance that quit serves the next instance that shows,
// as the spreadsheet's does: the same widget under the new instance's own
// desktop window, showing the new document whole and nothing of the old one
// (its text, its title, its scrolling, the macro editor, the content it
// reported to the floating windows).
TEST_F(ViewTest, TheWindowOfAnInstanceThatQuitServesTheNextOne) {
    desktop::Desktop& desk = desktop::of(*tm);
    QPointer<word::WordView> view;
    {
        word::WordScreen screen(office());
        QString text;
        for (int i = 1; i <= 120; ++i) text += QStringLiteral("p | Párrafo %1 de un documento largo\n").arg(i);
        Variant first = openDoc(QStringLiteral("C:\\Largo.docx"), text);
        const auto one = office().running().front();
        first.put(QStringLiteral("Visible"), true);
        screen.flush();
        view = screen.viewOf(*one);
        ASSERT_NE(view, nullptr);
        desk.SetWindowPos(std::int32_t(one->hwnd), desktop::HWND_TOP, 0, 0, 1024, 648, 0);
        first.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("ActivePane")).put(QStringLiteral("VerticalPercentScrolled"), 60);
        screen.flush();
        ASSERT_GT(view->page()->verticalScrollBar()->value(), 0);
        ASSERT_GT(view->contentInView().content.size(), 10) << "a window full of lines";
        first.put(QStringLiteral("ShowVisualBasicEditor"), true);
        screen.flush();
        ASSERT_FALSE(view->codeShown().isEmpty());
        const qint64 oldWindow = one->hwnd;
        first.call(QStringLiteral("Quit"));
        screen.flush();
        ASSERT_FALSE(view.isNull()) << "kept for the next instance";
        EXPECT_FALSE(view->isVisible());
        EXPECT_EQ(screen.viewOf(*one), nullptr);
        EXPECT_EQ(desk.window(desktop::Handle(oldWindow)), nullptr);

        Variant second = openDoc(QStringLiteral("C:\\Corto.docx"), QStringLiteral("p | Segundo documento\n"));
        const auto two = office().running().front();
        second.put(QStringLiteral("Visible"), true);
        screen.flush();
        EXPECT_EQ(screen.viewOf(*two), view.data());
        EXPECT_NE(two->hwnd, oldWindow);
        ASSERT_NE(desk.window(desktop::Handle(two->hwnd)), nullptr);
        EXPECT_EQ(desk.window(desktop::Handle(two->hwnd))->widget, view.data());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->windowTitle(), QStringLiteral("Corto.docx - Microsoft Word"));
        EXPECT_FALSE(view->page()->toPlainText().contains(QStringLiteral("Párrafo")));
        EXPECT_TRUE(view->page()->toPlainText().contains(QStringLiteral("Segundo documento")));
        EXPECT_EQ(view->page()->verticalScrollBar()->value(), 0) << "the new document from its start";
        EXPECT_EQ(view->status()->text(), QStringLiteral("Página 1 de 1"));
        EXPECT_EQ(view->drawingsMade(), 1) << "drawn once for the new instance";
        EXPECT_TRUE(view->codeShown().isEmpty()) << "the macro editor is the old instance's";
        // One line of text is all the content the window now shows.
        const QList<QRect> content = view->contentInView().content;
        ASSERT_EQ(content.size(), 1);
        EXPECT_TRUE(view->page()->sheetRect(1).contains(contentFromPages(*view).front()));
        second.call(QStringLiteral("Quit"));
        screen.flush();
        EXPECT_FALSE(view->isVisible());
    }
    // The screen takes its windows with it, the one kept included.
    EXPECT_TRUE(view.isNull());
}

// A kept window that no instance takes (the test is over) gives back its
// window on the screen and the picture drawn there, and one taken again is
// made and drawn as it was.
TEST_F(ViewTest, AKeptWindowOutOfSightGivesBackWhatTheWindowSystemHeldForIt) {
    word::WordScreen screen(office());
    const QString text = QStringLiteral("p | Un párrafo con texto\np | Otro párrafo\n");
    Variant first = openDoc(QStringLiteral("C:\\Uno.docx"), text);
    const auto one = office().running().front();
    first.put(QStringLiteral("Visible"), true);
    screen.flush();
    QPointer<word::WordView> view = screen.viewOf(*one);
    ASSERT_NE(view, nullptr);
    desktop::of(*tm).SetWindowPos(std::int32_t(one->hwnd), desktop::HWND_TOP, 0, 0, 800, 600, 0);
    screen.flush();
    view->repaint();
    const QImage before = view->grab().toImage();
    const QRect placed = view->geometry();
    ASSERT_NE(view->windowHandle(), nullptr);
    ASSERT_NE(view->backingStore(), nullptr);

    // The next item takes the window as it is, its window on the screen too.
    const QWindow* onScreen = view->windowHandle();
    first.call(QStringLiteral("Quit"));
    Variant second = openDoc(QStringLiteral("C:\\Dos.docx"), QStringLiteral("p | Segundo\n"));
    second.put(QStringLiteral("Visible"), true);
    screen.flush();
    EXPECT_EQ(screen.viewOf(*office().running().front()), view.data());
    EXPECT_EQ(view->windowHandle(), onScreen);

    // The last item: no instance takes it.
    second.call(QStringLiteral("Quit"));
    screen.flush();
    ASSERT_FALSE(view.isNull());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->windowHandle(), nullptr);
    EXPECT_EQ(view->backingStore(), nullptr);
    screen.flush();
    EXPECT_EQ(view->windowHandle(), nullptr);

    // Taken again, by an instance with the first document.
    Variant third = openDoc(QStringLiteral("C:\\Uno.docx"), text);
    const auto three = office().running().front();
    third.put(QStringLiteral("Visible"), true);
    screen.flush();
    EXPECT_EQ(screen.viewOf(*three), view.data());
    desktop::of(*tm).SetWindowPos(std::int32_t(three->hwnd), desktop::HWND_TOP, 0, 0, 800, 600, 0);
    screen.flush();
    EXPECT_TRUE(view->isVisible());
    EXPECT_NE(view->windowHandle(), nullptr);
    view->repaint();
    EXPECT_NE(view->backingStore(), nullptr);
    EXPECT_EQ(view->geometry(), placed);
    EXPECT_EQ(view->grab().toImage(), before);
    third.call(QStringLiteral("Quit"));
    screen.flush();
}

// The content the window reports follows the scrolling and the document
// shown, however often it is asked while they stay the same.
TEST_F(ViewTest, TheContentReportedFollowsTheScrollingAndTheDocument) {
    word::WordScreen screen(office());
    QString text;
    for (int i = 1; i <= 120; ++i) text += QStringLiteral("p | Párrafo %1 de un documento largo\n").arg(i);
    Variant app = openDoc(QStringLiteral("C:\\Largo.docx"), text);
    const auto& instance = *office().running().front();
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1024, 648, 0);
    const QList<QRect> atTop = contentFromPages(*view);
    ASSERT_GT(atTop.size(), 10);
    EXPECT_EQ(contentFromPages(*view), atTop) << "asked again, the same";
    // Scrolled down by 40 pixels, each line stands 40 pixels higher (the ones
    // that left the view at the top gone, new ones at the foot).
    QScrollBar* bar = view->page()->verticalScrollBar();
    bar->setValue(bar->value() + 40);
    const QList<QRect> scrolled = contentFromPages(*view);
    ASSERT_FALSE(scrolled.isEmpty());
    const QRect moved = atTop.at(atTop.size() / 2).translated(0, -40);
    EXPECT_TRUE(scrolled.contains(moved)) << "the middle line moved up with the pages";
    EXPECT_FALSE(scrolled.contains(atTop.at(atTop.size() / 2)));
    // Another text in the same window: its own lines.
    app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("Una línea"));
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Activate"));
    screen.flush();
    EXPECT_EQ(view->contentInView().content.size(), 1) << view->page()->toPlainText().toStdString();
    // The window moved on the screen: the content moves with it.
    const QRect before = view->contentInView().content.front();
    const QList<QRect> fromPages = contentFromPages(*view);
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 30, 20, 1024, 648, 0);
    EXPECT_NE(view->contentInView().content.front(), before);
    EXPECT_EQ(contentFromPages(*view), fromPages);
    // Another text on as many pages, scrolled the same: its own lines again.
    const auto showText = [&](const QString& t) {
        app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Content")).put(QStringLiteral("Text"), t);
        app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Activate"));
        screen.flush();
    };
    showText(QStringLiteral("Uno\rDos\rTres"));
    EXPECT_EQ(view->contentInView().content.size(), 3);
    showText(QStringLiteral("Cuatro\rCinco"));
    EXPECT_EQ(view->contentInView().content.size(), 2);
}

}  // namespace

namespace {

// The pages of a view as the window holds them on screen (its backing
// store), not a drawing made for the question; and as it holds them once
// they were drawn again whole.
struct PagesOnScreen {
    word::WordView* view;
    QImage shown() const {
        QApplication::processEvents();
        QWidget* port = view->page()->viewport();
        const QPoint at = port->mapTo(view, QPoint(0, 0));
        return port->screen()->grabWindow(view->winId(), at.x(), at.y(), port->width(), port->height()).toImage();
    }
    QImage drawnWhole() const {
        view->page()->viewport()->update();
        view->page()->viewport()->repaint();
        return shown();
    }
};

// Scrolled through a long document a step at a time, the window shows each
// place as it shows it when drawn whole there: what scrolling moved on
// screen and the strips it drew again join without a seam.
TEST_F(ViewTest, ScrollingShowsWhatTheWholeDrawingShows) {
    word::WordScreen screen(office());
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("p font.size=%1 | Página %2: {italic=true|letras inclinadas} y {bold=true color=255|rojas}, "
                               "con texto bastante largo para ocupar más de una línea de la página.{page}\n")
                    .arg(10 + i * 2)
                    .arg(i);
    Variant app = openDoc(QStringLiteral("C:\\Paginas.docx"), text);
    word::WordView* view = shownAtTopLeft(screen, app);
    ASSERT_NE(view, nullptr);
    word::PageCanvas* canvas = view->page();
    ASSERT_GE(canvas->pageCount(), 12);
    const PagesOnScreen pages{view};
    QScrollBar* bar = canvas->verticalScrollBar();
    int checked = 0;
    for (const int step : {37, 211, -53, 400, -160}) {
        for (int i = 0; i < 3; ++i) {
            bar->setValue(std::clamp(bar->value() + step, 0, bar->maximum()));
            QApplication::processEvents();
        }
        const QImage scrolledTo = pages.shown();
        ASSERT_FALSE(scrolledTo.isNull());
        EXPECT_EQ(scrolledTo, pages.drawnWhole()) << "scrolled to " << bar->value();
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

}  // namespace

namespace {

// The pixels of two pictures of one size that a person tells apart: a line
// drawn smooth across the edge of a strip drawn again may take a shade one
// step apart from the same line drawn whole, which no one sees; a piece of
// a line missing is a whole shade apart.
int pixelsApart(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
    constexpr int kSeen = 16;
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > kSeen || std::abs(qGreen(p) - qGreen(q)) > kSeen ||
                std::abs(qBlue(p) - qBlue(q)) > kSeen)
                ++apart;
        }
    return apart;
}

// A form's fill-in lines are blanks underlined (or struck through) at the end
// of their lines, which the layout lays with no width but which are painted
// with their line: a strip drawn again (a horizontal scroll, a box closed
// over the window) shows every piece of those lines as the whole drawing
// does.
TEST_F(ViewTest, FillInLinesOfBlanksSurviveEveryPartialRepaint) {
    word::WordScreen screen(office());
    const QString blanks(48, u' ');
    Variant app = openDoc(QStringLiteral("C:\\Formulario.docx"),
                          QStringLiteral("p font.name=Arial font.size=14 | Nombre: {underline=1|%1}\n"
                                         "p font.name=Arial font.size=14 | Dirección: {underline=1|%1}\n"
                                         "p font.name=Arial font.size=14 | Tachado: {strikeThrough=true|%1}\n"
                                         "p font.name=Arial font.size=14 | Firma: {underline=1|%1}{underline=1|%1}\n")
                              .arg(blanks));
    const auto& instance = *office().running().front();
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    // Narrower than the page, so that the window scrolls across.
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 460, 420, 0);
    word::WordView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    // The fixture's blanks are drawn underlined and struck, beyond what the
    // layout gave them.
    const word::DrawnText* line = textShown(*view, QStringLiteral("Nombre"));
    ASSERT_NE(line, nullptr);
    bool underlinedBlanks = false, struckBlanks = false;
    for (const ShownText& t : textsShown(*view)) {
        if (!t.text->text.trimmed().isEmpty() || t.text->paintedWidth() <= t.text->width + 20) continue;
        underlinedBlanks = underlinedBlanks || t.text->font.underline();
        struckBlanks = struckBlanks || t.text->font.strikeOut();
    }
    ASSERT_TRUE(underlinedBlanks);
    ASSERT_TRUE(struckBlanks);
    word::PageCanvas* canvas = view->page();
    QWidget* port = canvas->viewport();
    const PagesOnScreen pages{view};
    QScrollBar* across = canvas->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 100) << "the page is wider than the window";
    // The lines in view, then scrolled across them a step at a time.
    canvas->verticalScrollBar()->setValue(0);
    for (const int to : {0, 37, 90, 140, 61, 205, across->maximum(), across->maximum() - 45, 12}) {
        across->setValue(std::clamp(to, 0, across->maximum()));
        const QImage scrolled = pages.shown();
        ASSERT_FALSE(scrolled.isNull());
        EXPECT_EQ(pixelsApart(scrolled, pages.drawnWhole()), 0) << "scrolled across to " << across->value();
    }
    // Strips drawn again as a box closed over them exposes them, across the
    // whole window.
    across->setValue(0);
    pages.drawnWhole();
    for (const int width : {9, 23, 61}) {
        for (int x = 0; x < port->width(); x += width + 7) port->repaint(QRect(x, 0, width, port->height()));
        EXPECT_EQ(pixelsApart(pages.shown(), pages.drawnWhole()), 0) << "strips " << width << " pixels wide";
    }
}

}  // namespace

namespace {

// The pixels of a picture of a page that something is drawn on: clearly
// darker than the white sheet, a smoothed line's edge pixels too where they
// are half dark.
std::vector<QPoint> inkedPixels(const QImage& picture, const QRect& within) {
    std::vector<QPoint> out;
    const QRect area = within.intersected(picture.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 192) out.emplace_back(x, y);
    return out;
}

// One line of a form: 48 blanks, with a line under or through them or not,
// alone or after letters or between them.
struct FillInLine {
    const char* name;
    const char* runs;  // the paragraph's runs, %1 standing for the blanks
    bool lined;        // whether a line is painted under or through the blanks
};

const FillInLine kFillInLines[] = {
    {"UnderlinedBlanks", "{underline=1|%1}", true},
    {"StruckBlanks", "{strikeThrough=true|%1}", true},
    {"UnderlinedAndStruckBlanks", "{underline=1 strikeThrough=true|%1}", true},
    {"PlainBlanks", "%1", false},
    {"LettersThenUnderlinedBlanksEndingTheLine", "Nombre: {underline=1|%1}", true},
    {"LettersThenStruckBlanksEndingTheLine", "Tachado: {strikeThrough=true|%1}", true},
    {"UnderlinedBlanksBetweenLetters", "Desde {underline=1|%1} hasta", true},
};

class FillInLineShown : public ViewTest, public ::testing::WithParamInterface<FillInLine> {};

// A fill-in line is content of the page as far as it is painted, so that
// the floating windows keep off it: every pixel the window paints on the
// sheet lies in the content it reports, and the content reaches no further
// than what is painted. Blanks with no line show nothing and are free.
TEST_P(FillInLineShown, IsContentAsFarAsItIsPainted) {
    const FillInLine& c = GetParam();
    word::WordScreen screen(office());
    const QString blanks(48, u' ');
    Variant app = openDoc(QStringLiteral("C:\\Formulario.docx"),
                          QStringLiteral("p font.name=Arial font.size=14 | %1\n").arg(QString::fromUtf8(c.runs).arg(blanks)));
    word::WordView* view = shownAtTopLeft(screen, app);
    ASSERT_NE(view, nullptr);
    word::PageCanvas* canvas = view->page();

    // The blanks are drawn as a text of their own, with the line the case
    // gives them, and the window paints that line all along them.
    const word::DrawnText* fillIn = textShown(*view, blanks);
    ASSERT_NE(fillIn, nullptr);
    ASSERT_TRUE(fillIn->text.trimmed().isEmpty());
    EXPECT_EQ(fillIn->lined(), c.lined);
    const QRect sheet = canvas->sheetRect(1).adjusted(2, 2, -2, -2);
    const std::vector<QPoint> inked = inkedPixels(PagesOnScreen{view}.drawnWhole(), sheet);
    const double blanksFrom = canvas->toViewport(1, fillIn->baseline).x();
    const double blanksTo = canvas->toViewport(1, fillIn->baseline + QPointF(fillIn->paintedWidth(), 0)).x();
    const auto underTheBlanks = std::count_if(inked.begin(), inked.end(), [&](const QPoint& p) {
        return p.x() > blanksFrom + 2 && p.x() < blanksTo - 2;
    });
    if (c.lined) EXPECT_GT(underTheBlanks, 150) << "a line painted all along the blanks";
    else EXPECT_EQ(underTheBlanks, 0) << "blanks with no line show nothing";

    const QList<QRect> content = contentFromPages(*view);
    if (inked.empty()) {
        EXPECT_TRUE(content.isEmpty()) << "nothing painted, nothing reported";
        return;
    }
    int outside = 0;
    QPoint firstOutside;
    QRect painted;
    for (const QPoint& p : inked) {
        painted |= QRect(p, QSize(1, 1));
        if (std::any_of(content.begin(), content.end(), [&](const QRect& r) { return r.contains(p); })) continue;
        if (outside++ == 0) firstOutside = p;
    }
    EXPECT_EQ(outside, 0) << "painted pixels outside the content, the first at (" << firstOutside.x() << ", "
                          << firstOutside.y() << ")";
    QRect reported;
    for (const QRect& r : content) reported |= r;
    // A pixel round what is painted, for the smoothing, and one for rounding.
    EXPECT_GE(reported.left(), painted.left() - 2);
    EXPECT_LE(reported.right(), painted.right() + 2) << "the content ends where the painting ends";
    EXPECT_GE(reported.top(), painted.top() - 2);
    EXPECT_LE(reported.bottom(), painted.bottom() + 2) << "a line of blanks is content only where its line is";
}

INSTANTIATE_TEST_SUITE_P(Cases, FillInLineShown, ::testing::ValuesIn(kFillInLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
