// Tables of contents: a TOC field listing the headings with the pages the
// layout gives them (after the table's own lines moved them), the format of
// the document's tables, Update and Delete, going to the table as the next
// field and reading its page, saving and reopening in every format and the
// text form.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/word/WordView.h"

using namespace word_test;

namespace {

class TablesOfContentsTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant tables(const Variant& app) { return doc(app).get(QStringLiteral("TablesOfContents")); }
    // Adds a table before paragraph p, levels 1 to 3.
    static Variant addBefore(const Variant& app, int p) {
        const int at = number(doc(app).call(QStringLiteral("Paragraphs"), p).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
        return tables(app).call(QStringLiteral("Add"), doc(app).call(QStringLiteral("Range"), at, at), arg(QStringLiteral("UpperHeadingLevel"), 1),
                                arg(QStringLiteral("LowerHeadingLevel"), 3));
    }
    static int pageOf(const Variant& range) { return number(range.call(QStringLiteral("Information"), 3)); }
};

// Three chapters, the second on a page of its own, and a long first page
// that a table at the top pushes onto the next page.
QString guide() {
    QString text = QStringLiteral("p style=\"Título 1\" | Uno\n");
    for (int i = 0; i < 24; ++i) text += QStringLiteral("p | Una línea del primer capítulo.\n");
    text += QStringLiteral("p style=\"Título 2\" | Uno y medio\np | Texto.{page}\n"
                           "p style=\"Título 1\" | Dos\np | Texto del dos.\n");
    return text;
}

TEST_F(TablesOfContentsTest, TheTableListsTheHeadingsWithThePagesTheLayoutGivesThem) {
    Variant app = withText(guide());
    Variant d = doc(app);
    EXPECT_EQ(number(tables(app).get(QStringLiteral("Count"))), 0);
    const int pagesBefore = number(d.get(QStringLiteral("Content")).call(QStringLiteral("Information"), 4));
    Variant toc = addBefore(app, 1);
    ASSERT_EQ(number(tables(app).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(number(d.get(QStringLiteral("Fields")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(number(d.call(QStringLiteral("Fields"), 1).get(QStringLiteral("Type"))), 13);
    EXPECT_TRUE(text(d.call(QStringLiteral("Fields"), 1).get(QStringLiteral("Code")).get(QStringLiteral("Text"))).contains(QStringLiteral("TOC \\o \"1-3\"")));
    EXPECT_EQ(number(toc.get(QStringLiteral("UpperHeadingLevel"))), 1);
    EXPECT_EQ(number(toc.get(QStringLiteral("LowerHeadingLevel"))), 3);
    // Every heading of levels 1 to 3 once, with the page it is on now that the table pushed it.
    const QStringList entries = text(toc.get(QStringLiteral("Range")).get(QStringLiteral("Text"))).split(QChar(13));
    ASSERT_EQ(entries.size(), 3) << shown(entries.join(QChar(13))).toStdString();
    const Variant paragraphs = d.get(QStringLiteral("Paragraphs"));
    const int count = number(paragraphs.get(QStringLiteral("Count")));
    int listed = 0;
    for (int i = 1; i <= count; ++i) {
        const Variant p = paragraphs.call(QStringLiteral("Item"), i).get(QStringLiteral("Range"));
        const QString style = text(p.get(QStringLiteral("Style")).get(QStringLiteral("NameLocal")));
        if (style != QStringLiteral("Título 1") && style != QStringLiteral("Título 2")) continue;
        const QString heading = text(p.get(QStringLiteral("Text"))).chopped(1).remove(QChar(12));
        ASSERT_LT(listed, entries.size());
        EXPECT_EQ(entries[listed++], heading + QChar(9) + QString::number(pageOf(p)));
    }
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(entries[1].section(QChar(9), 1).toInt(), 2) << "the table's lines pushed the end of the first chapter onto page 2";
    EXPECT_GT(number(d.get(QStringLiteral("Content")).call(QStringLiteral("Information"), 4)), pagesBefore);
    EXPECT_EQ(errorOf([&] { tables(app).call(QStringLiteral("Item"), 2); }), 5941);

    // The next field from the start is the table; its page is the selection's.
    Variant s = app.get(QStringLiteral("Selection"));
    s.call(QStringLiteral("HomeKey"), arg(QStringLiteral("Unit"), 6));
    s.call(QStringLiteral("GoTo"), arg(QStringLiteral("What"), 7), arg(QStringLiteral("Which"), 2), arg(QStringLiteral("Count"), 1), arg(QStringLiteral("Name"), QString()));
    EXPECT_EQ(number(s.get(QStringLiteral("Start"))), number(toc.get(QStringLiteral("Range")).get(QStringLiteral("Start"))));
    EXPECT_EQ(number(s.call(QStringLiteral("Information"), 1)), 1);

    // The window shows the entries as paragraphs of the text.
    word::WordScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    QStringList blocks;
    for (const QString& line : linesShown(*view)) blocks << line;
    EXPECT_TRUE(blocks.contains(entries[2])) << shown(blocks.join(u'|')).toStdString();
}

TEST_F(TablesOfContentsTest, FormatUpdateAndDelete) {
    Variant app = withText(QStringLiteral("p | Sin títulos\np |\n"));
    Variant d = doc(app);
    EXPECT_EQ(number(tables(app).get(QStringLiteral("Format"))), 0) << "from the template";
    tables(app).put(QStringLiteral("Format"), 3);
    EXPECT_EQ(number(tables(app).get(QStringLiteral("Format"))), 3);
    EXPECT_EQ(errorOf([&] { tables(app).put(QStringLiteral("Format"), 7); }), 4608);
    EXPECT_EQ(number(tables(app).get(QStringLiteral("Format"))), 3);
    EXPECT_EQ(errorOf([&] { tables(app).call(QStringLiteral("Add"), d.get(QStringLiteral("Content")), arg(QStringLiteral("UpperHeadingLevel"), 4),
                                              arg(QStringLiteral("LowerHeadingLevel"), 2)); }),
              4608);
    Variant toc = addBefore(app, 2);
    EXPECT_EQ(text(toc.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("No se encontraron entradas de tabla de contenido."));
    // A heading added later is listed once the table is updated.
    d.call(QStringLiteral("Paragraphs"), 1).put(QStringLiteral("Style"), QStringLiteral("Título 1"));
    EXPECT_EQ(text(toc.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("No se encontraron entradas de tabla de contenido."));
    toc.call(QStringLiteral("Update"));
    EXPECT_EQ(text(toc.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), QStringLiteral("Sin títulos\t1"));
    EXPECT_EQ(shown(text(d.get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("Sin títulos¶Sin títulos→1¶"));
    toc.call(QStringLiteral("Delete"));
    EXPECT_EQ(number(tables(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(errorOf([&] { toc.get(QStringLiteral("Range")); }), 5825);
    EXPECT_EQ(shown(text(d.get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("Sin títulos¶¶"));
    // Over a whole paragraph (the last one, with the story's final mark) the table keeps the paragraph mark.
    tables(app).call(QStringLiteral("Add"), d.call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")));
    EXPECT_EQ(shown(text(d.get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("Sin títulos¶Sin títulos→1¶"));
    tables(app).call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete"));
    // In the middle of a paragraph the table takes paragraphs of its own, which are not headings.
    tables(app).call(QStringLiteral("Add"), d.call(QStringLiteral("Range"), 3, 3));
    EXPECT_EQ(shown(text(d.get(QStringLiteral("Content")).get(QStringLiteral("Text")))), QStringLiteral("Sin¶Sin→1¶títulos→1¶ títulos¶¶"));
}

TEST_F(TablesOfContentsTest, TheTableAndItsFormatSurviveSaveAndReopenAndTheTextForm) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    writeDoc(QStringLiteral("C:\\Docs\\t.docx"), QStringLiteral("toc format=5\n"
                                                                 "p | {field TOC \\o \"1-2\" \\h}\n"
                                                                 "p style=\"Título 1\" | Primero{page}\n"
                                                                 "p style=\"Título 2\" | Segundo\n"));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\t.docx"));
    ASSERT_EQ(number(tables(app).get(QStringLiteral("Count"))), 1) << "the text form's field";
    EXPECT_EQ(number(tables(app).get(QStringLiteral("Format"))), 5);
    const QString entries = text(tables(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")));
    EXPECT_EQ(shown(entries), QStringLiteral("Primero→1¶Segundo→2"));
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant&, const QString&) {
        ASSERT_EQ(number(tables(app).get(QStringLiteral("Count"))), 1);
        EXPECT_EQ(number(tables(app).get(QStringLiteral("Format"))), 5);
        EXPECT_EQ(text(tables(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text"))), entries);
        EXPECT_EQ(number(tables(app).call(QStringLiteral("Item"), 1).get(QStringLiteral("LowerHeadingLevel"))), 2);
    });
}

}  // namespace
