// The window on screen: it shows the active document (fonts, tables as
// grids, page breaks as rules) while the application is visible, where the
// desktop places it.
#include "WordFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/word/WordView.h"

#include <QTextLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

using namespace word_test;

namespace {

class ViewTest : public WordTest {};

// The character format of the first run holding `piece`.
QTextCharFormat formatOf(QTextDocument* doc, const QString& piece) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(piece)) return it.fragment().charFormat();
    return {};
}

int tablesIn(QTextDocument* doc) {
    int n = 0;
    for (QTextFrame* f : doc->rootFrame()->childFrames()) n += qobject_cast<QTextTable*>(f) ? 1 : 0;
    return n;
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
    QTextDocument* page = view->page()->document();
    const QString shownText = page->toPlainText();
    EXPECT_TRUE(shownText.contains(QStringLiteral("Informe anual")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("Texto importante aquí")));
    EXPECT_TRUE(shownText.contains(QStringLiteral("Pie de página")));
    EXPECT_FALSE(shownText.contains(QStringLiteral("escondido"))) << "hidden text is not shown";
    EXPECT_EQ(formatOf(page, QStringLiteral("importante")).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(page, QStringLiteral("importante")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(page, QStringLiteral("Texto")).fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(formatOf(page, QStringLiteral("Informe anual")).fontFamilies().toStringList().value(0), QStringLiteral("Cambria"));
    EXPECT_EQ(tablesIn(page), 1);
    EXPECT_EQ(view->rulesDrawn(), 1) << "the page break";
    EXPECT_EQ(view->status()->text(), QStringLiteral("Página 1 de 2"));
    EXPECT_FALSE(view->page()->textInteractionFlags() & Qt::TextEditable);
    // The desktop hides and shows it; changes show after the refresh.
    desktop::of(*tm).ShowWindow(std::int32_t(instance.hwnd), desktop::SW_HIDE);
    EXPECT_FALSE(view->isVisible());
    desktop::of(*tm).ShowWindow(std::int32_t(instance.hwnd), desktop::SW_SHOW);
    EXPECT_TRUE(view->isVisible());
    app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("Otro texto"));
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).get(QStringLiteral("Zoom")).put(QStringLiteral("Percentage"), 100);
    screen.flush();
    EXPECT_TRUE(view->page()->document()->toPlainText().contains(QStringLiteral("Otro texto"))) << view->page()->document()->toPlainText().toStdString();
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
    auto& instance = *office().running().front();
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    desktop::of(*tm).SetWindowPos(std::int32_t(instance.hwnd), desktop::HWND_TOP, 0, 0, 1024, 648, 0);
    word::WordView* view = screen.viewOf(instance);
    ASSERT_NE(view, nullptr);
    QTextEdit* page = view->page();
    const auto pointInView = [&] { return page->viewport()->rect().contains(page->cursorRect()); };
    // The insertion point at the start: the top of the first page, its header included.
    EXPECT_EQ(page->verticalScrollBar()->value(), 0);
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0) << "the document is longer than the window";
    EXPECT_TRUE(pointInView());
    EXPECT_EQ(page->document()->characterAt(view->insertionPoint() - 1), QChar(QChar::ParagraphSeparator)) << "at its paragraph's start";
    // The insertion point near the end: the page moves just enough to show it.
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Paragraphs"), 70).get(QStringLiteral("Range")).call(QStringLiteral("Select"));
    app.get(QStringLiteral("Selection")).call(QStringLiteral("Collapse"), 1);
    screen.flush();
    EXPECT_TRUE(pointInView());
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
    QTextCursor at(page->document());
    at.setPosition(view->insertionPoint());
    at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    EXPECT_TRUE(at.selectedText().startsWith(QStringLiteral("Párrafo número 70 "))) << at.selectedText().toStdString();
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
        EXPECT_EQ(view->page()->document()->lastBlock().text(), k.footer) << k.text.toStdString();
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
    const QString shown = view->page()->document()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Importe: 6 pesos"))) << shown.toStdString();
    EXPECT_EQ(view->page()->document()->lastBlock().text(), QStringLiteral("Hoja 1"));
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
    QTextDocument* page = view->page()->document();
    const QStringList lines = page->toPlainText().split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("•\tManzanas"));
    EXPECT_EQ(lines.value(1), QStringLiteral("•\tPeras"));
    EXPECT_EQ(lines.value(2), QStringLiteral("1.\tLavar"));
    EXPECT_EQ(lines.value(3), QStringLiteral("2.\tCortar"));
    const QList<QTextOption::Tab> tabs = page->findBlockByNumber(4).blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs.at(0).position, 100);
    EXPECT_EQ(tabs.at(1).type, QTextOption::RightTab);
    // Where the text after a tab stands on the page: a list item's text at
    // its left indent (36 points) after the bullet; a tab stop measured from
    // the text's margin, whatever the paragraph's indent.
    auto xAfterTab = [&](int blockNumber) {
        const QTextBlock b = page->findBlockByNumber(blockNumber);
        return b.layout()->lineAt(0).cursorToX(int(b.text().indexOf(u'\t')) + 1);
    };
    const double zoom = page->findBlockByNumber(4).blockFormat().tabPositions().at(0).position / 100;
    EXPECT_DOUBLE_EQ(xAfterTab(0), 36 * zoom);
    EXPECT_DOUBLE_EQ(xAfterTab(2), 36 * zoom);
    EXPECT_DOUBLE_EQ(xAfterTab(4), 100 * zoom);
    EXPECT_DOUBLE_EQ(xAfterTab(5), 100 * zoom);
    // A number changes as the list does.
    app.get(QStringLiteral("ActiveDocument")).call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range"))
        .get(QStringLiteral("ListFormat")).call(QStringLiteral("RemoveNumbers"));
    screen.flush();
    EXPECT_EQ(view->page()->document()->toPlainText().split(u'\n').value(3), QStringLiteral("1.\tCortar"));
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
    QTextDocument* page = view->page()->document();
    ASSERT_EQ(tablesIn(page), 1);
    QTextTable* columns = nullptr;
    for (QTextFrame* f : page->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) columns = t;
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->columns(), 2);
    EXPECT_EQ(columns->rows(), 1) << "one page";
    EXPECT_EQ(columns->format().border(), 0);
    auto cellText = [&](int column) {
        const QTextTableCell cell = columns->cellAt(0, column);
        QTextCursor c = cell.firstCursorPosition();
        c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return c.selectedText().replace(QChar::ParagraphSeparator, u'|');
    };
    // A section that a continuous break closes is balanced over its columns.
    EXPECT_EQ(cellText(0), "Primero|Segundo");
    EXPECT_EQ(cellText(1), "Tercero|Cuarto");
    const QString shown = page->toPlainText();
    EXPECT_LT(shown.indexOf("Antes de las columnas"), shown.indexOf("Primero"));
    EXPECT_GT(shown.indexOf("Después de las columnas"), shown.indexOf("Cuarto"));
    // Back to one column, the paragraphs follow one another again.
    app.get("ActiveDocument").call("Sections", 2).get("PageSetup").get("TextColumns").call("SetCount", 1);
    screen.flush();
    EXPECT_EQ(tablesIn(view->page()->document()), 0);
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

