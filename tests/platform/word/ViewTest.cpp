// The window on screen: it shows the active document (fonts, tables as
// grids, page breaks as rules) while the application is visible, where the
// desktop places it.
#include "WordFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/word/WordView.h"

#include <QTextLayout>
#include <QLabel>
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

}  // namespace

