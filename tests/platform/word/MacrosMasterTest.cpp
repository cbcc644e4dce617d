// The macro project (ShowVisualBasicEditor, VBE.ActiveCodePane.CodeModule
// and its lines, the code kept with the document and written in the text
// form) and master documents (IsMasterDocument, Subdocuments.AddFromRange,
// a subdocument's range, name and removal; subdocuments kept as hidden
// bookmarks), saved and reopened in every format, and what the window shows.
#include "WordFixture.h"
#include "platform/registry/Registry.h"
#include "platform/word/Macros.h"
#include "platform/word/WordView.h"

#include <QTextDocument>
#include <optional>
#include <QTextEdit>

using namespace word_test;

namespace {

// The registry key for the user's own Word security settings.
const QString kUserSecurity = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\14.0\\Word\\Security");
// The policy key; when it holds AccessVBOM, that value wins over the user's, as the cases below
// show.
const QString kPolicySecurity = QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Office\\14.0\\Word\\Security");

// The helpers fetch VBE, the pane and the module anew on each call, so they always follow
// whichever document is active.
class MacrosMasterTest : public WordTest {
protected:
    // Programmatic access to the macro project trusted, as the program's
    // start leaves it.
    MacrosMasterTest() { registry::writeDword(*tm, kUserSecurity, QStringLiteral("AccessVBOM"), 1); }
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    // ActiveCodePane hangs off VBE; without an active document it reads Nothing.
    static Variant module(const Variant& app) {
        return app.get(QStringLiteral("VBE")).get(QStringLiteral("ActiveCodePane")).get(QStringLiteral("CodeModule"));
    }
    // Lines(i, 1) returns the text of the single line i.
    static QString line(const Variant& app, int i) { return text(module(app).call(QStringLiteral("Lines"), i, 1)); }
};

TEST_F(MacrosMasterTest, TheProjectIsReachedOnlyWhileProgrammaticAccessIsTrusted) {
    Variant app = withText(QStringLiteral("p | Texto\n"));
    // Each case sets the user's and the policy's AccessVBOM, where nullopt leaves a value absent,
    // and expects an error number, 0 meaning none.
    struct Case {
        const char* what;
        std::optional<int> user, policy;
        int error;
    } cases[] = {
        {"the user's setting on", 1, std::nullopt, 0},
        {"the user's setting off", 0, std::nullopt, 6068},
        {"no setting", std::nullopt, std::nullopt, 6068},
        {"the policy off over the user's on", 1, 0, 6068},
        {"the policy on over the user's off", 0, 1, 0},
    };
    // Both values are deleted before each case, so no setting carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registry::Registry& reg = tm->service<registry::Registry>();
        // mid(18) strips "HKEY_CURRENT_USER\" from the path, because deleteValue takes the hive as
        // its own argument.
        reg.deleteValue(registry::HKEY_CURRENT_USER, kUserSecurity.mid(18), QStringLiteral("AccessVBOM"));
        reg.deleteValue(registry::HKEY_CURRENT_USER, kPolicySecurity.mid(18), QStringLiteral("AccessVBOM"));
        if (c.user) registry::writeDword(*tm, kUserSecurity, QStringLiteral("AccessVBOM"), std::uint32_t(*c.user));
        if (c.policy) registry::writeDword(*tm, kPolicySecurity, QStringLiteral("AccessVBOM"), std::uint32_t(*c.policy));
        // Reading CountOfLines is what reaches the project and so triggers the access check.
        EXPECT_EQ(errorOf([&] { module(app).get(QStringLiteral("CountOfLines")); }), c.error);
    }
    app.put(QStringLiteral("ShowVisualBasicEditor"), true);
    EXPECT_EQ(number(app.get(QStringLiteral("ShowVisualBasicEditor"))), -1) << "the editor shows without access to the project";
}

// A title, two level-1 headings each followed by body text, and a level-2 heading under the first.
const char* const kReport = "p style=\"Título\" | Informe\n"
                            "p style=\"Título 1\" | Uno\n"
                            "p | Texto del uno.\n"
                            "p style=\"Título 2\" | Uno y medio\n"
                            "p style=\"Título 1\" | Dos\n"
                            "p | Texto del dos.\n";

TEST_F(MacrosMasterTest, TheModuleIsReadAndWrittenByLines) {
    Variant app = withText(QStringLiteral("p | Texto\n"));
    EXPECT_EQ(number(app.get(QStringLiteral("ShowVisualBasicEditor"))), 0);
    app.put(QStringLiteral("ShowVisualBasicEditor"), true);
    EXPECT_EQ(number(app.get(QStringLiteral("ShowVisualBasicEditor"))), -1);
    EXPECT_EQ(text(module(app).get(QStringLiteral("Name"))), QStringLiteral("ThisDocument"));
    EXPECT_EQ(number(module(app).get(QStringLiteral("CountOfLines"))), 0);
    // Two lines separated by "\r\n".
    module(app).call(QStringLiteral("AddFromString"), QStringLiteral("Sub Uno()\r\nEnd Sub"));
    module(app).call(QStringLiteral("InsertLines"), 2, QStringLiteral("  MsgBox 1\n  MsgBox 2"));
    EXPECT_EQ(number(module(app).get(QStringLiteral("CountOfLines"))), 4);
    EXPECT_EQ(line(app, 3), QStringLiteral("  MsgBox 2"));
    // Lines read back are joined with "\r\n", even when they were inserted with "\n".
    EXPECT_EQ(text(module(app).call(QStringLiteral("Lines"), 1, 2)), QStringLiteral("Sub Uno()\r\n  MsgBox 1"));
    module(app).call(QStringLiteral("ReplaceLine"), 2, QStringLiteral("  Beep"));
    module(app).call(QStringLiteral("DeleteLines"), 3);
    EXPECT_EQ(text(module(app).call(QStringLiteral("Lines"), 1, 3)), QStringLiteral("Sub Uno()\r\n  Beep\r\nEnd Sub"));
    for (const auto& bad : std::vector<std::function<void()>>{
             [&] { module(app).call(QStringLiteral("Lines"), 0, 1); }, [&] { module(app).call(QStringLiteral("Lines"), 3, 2); },
             [&] { module(app).call(QStringLiteral("DeleteLines"), 4); }, [&] { module(app).call(QStringLiteral("ReplaceLine"), 9, QString()); }})
        EXPECT_EQ(errorOf(bad), 5);
    // Changing the code marks the document unsaved.
    EXPECT_EQ(number(doc(app).get(QStringLiteral("Saved"))), 0) << "the code is part of the document";
    // Without a document there is no code pane.
    doc(app).call(QStringLiteral("Close"), 0);
    // After the only document closes, ActiveCodePane is Nothing.
    EXPECT_TRUE(app.get(QStringLiteral("VBE")).get(QStringLiteral("ActiveCodePane")).isNothing());
}

TEST_F(MacrosMasterTest, SubdocumentsAreMadeFromEachHeadingOfTheFirstOnesStyle) {
    Variant app = withText(QString::fromUtf8(kReport));
    Variant d = doc(app);
    EXPECT_EQ(number(d.get(QStringLiteral("IsMasterDocument"))), 0);
    EXPECT_EQ(number(d.get(QStringLiteral("Subdocuments")).get(QStringLiteral("Count"))), 0);
    // A range that does not start at a heading.
    EXPECT_EQ(errorOf([&] { d.get(QStringLiteral("Subdocuments")).call(QStringLiteral("AddFromRange"), d.call(QStringLiteral("Paragraphs"), 3).get(QStringLiteral("Range"))); }),
              4198);
    // from is the start of the "Uno" heading, paragraph 2.
    const int from = number(d.call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
    // The range starts one character inside "Uno" and ends three characters before the end of the
    // content, inside the last paragraph.
    Variant range = d.call(QStringLiteral("Range"), from + 1, number(d.get(QStringLiteral("Content")).get(QStringLiteral("End"))) - 3);
    d.get(QStringLiteral("Subdocuments")).call(QStringLiteral("AddFromRange"), range);
    EXPECT_EQ(number(d.get(QStringLiteral("IsMasterDocument"))), -1);
    Variant subs = d.get(QStringLiteral("Subdocuments"));
    // Splitting follows the first heading's style, Título 1; "Uno y medio" is level 2 and stays
    // inside the first subdocument.
    ASSERT_EQ(number(subs.get(QStringLiteral("Count"))), 2) << "a subdocument per heading of level 1; the level-2 heading stays inside";
    EXPECT_EQ(shown(text(subs.call(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")))),
              QStringLiteral("Uno¶Texto del uno.¶Uno y medio¶"));
    EXPECT_EQ(shown(text(subs.call(QStringLiteral("Item"), 2).get(QStringLiteral("Range")).get(QStringLiteral("Text")))),
              QStringLiteral("Dos¶Texto del dos.¶")) << "widened to whole paragraphs";
    // The name is the heading's text plus ".docx".
    EXPECT_EQ(text(subs.call(QStringLiteral("Item"), 2).get(QStringLiteral("Name"))), QStringLiteral("Dos.docx"));
    EXPECT_EQ(number(subs.call(QStringLiteral("Item"), 1).get(QStringLiteral("Level"))), 1);
    EXPECT_EQ(number(d.get(QStringLiteral("Bookmarks")).get(QStringLiteral("Count"))), 0) << "the marks that hold them are hidden";
    // There are only two subdocuments, so item 3 gives 5941.
    EXPECT_EQ(errorOf([&] { subs.call(QStringLiteral("Item"), 3); }), 5941);
    EXPECT_EQ(errorOf([&] { subs.call(QStringLiteral("AddFromRange"), range); }), 4198) << "already subdocuments";
    // Text typed before a subdocument moves it.
    d.call(QStringLiteral("Range"), 0, 0).call(QStringLiteral("InsertBefore"), QStringLiteral("Gran "));
    EXPECT_EQ(shown(text(subs.call(QStringLiteral("Item"), 2).get(QStringLiteral("Range")).get(QStringLiteral("Text")))), QStringLiteral("Dos¶Texto del dos.¶"));
    subs.call(QStringLiteral("Item"), 1).call(QStringLiteral("Delete"));
    EXPECT_EQ(number(subs.get(QStringLiteral("Count"))), 1);
    // The first 14 characters show the inserted "Gran " and that the text of the deleted
    // subdocument still follows.
    EXPECT_EQ(shown(text(d.get(QStringLiteral("Content")).get(QStringLiteral("Text")))).left(14), QStringLiteral("Gran Informe¶U")) << "the text stays";
}

TEST_F(MacrosMasterTest, CodeAndSubdocumentsSurviveSaveAndReopenAndTheTextForm) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    // Each "code |" line becomes one module line; one blank after the bar is dropped, so "code |
    // MsgBox" keeps two leading blanks.
    writeDoc(QStringLiteral("C:\\Docs\\m.docx"), QString::fromUtf8(kReport) + QStringLiteral("code | Sub Hola()\ncode |   MsgBox \"Hola\"\ncode | End Sub\n"));
    Variant app = create();
    Variant docs = app.get(QStringLiteral("Documents"));
    Variant d = docs.call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\m.docx"));
    ASSERT_EQ(number(module(app).get(QStringLiteral("CountOfLines"))), 3) << "the text form's code";
    EXPECT_EQ(line(app, 2), QStringLiteral("  MsgBox \"Hola\"")) << "indented";
    const int from = number(d.call(QStringLiteral("Paragraphs"), 2).get(QStringLiteral("Range")).get(QStringLiteral("Start")));
    // A collapsed range at the start of a heading.
    d.get(QStringLiteral("Subdocuments")).call(QStringLiteral("AddFromRange"), d.call(QStringLiteral("Range"), from, from));
    // The module is fetched through app, so it reads the code of the reopened active document in
    // each format.
    reopenedInEachFormat(app, kMainSaveFormats, [&](const Variant& back, const QString&) {
        EXPECT_EQ(number(module(app).get(QStringLiteral("CountOfLines"))), 3);
        EXPECT_EQ(line(app, 3), QStringLiteral("End Sub"));
        EXPECT_EQ(number(back.get(QStringLiteral("IsMasterDocument"))), -1);
        ASSERT_EQ(number(back.get(QStringLiteral("Subdocuments")).get(QStringLiteral("Count"))), 1);
        EXPECT_EQ(shown(text(back.call(QStringLiteral("Subdocuments"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text")))), QStringLiteral("Uno¶"))
            << "an insertion point at a heading makes a subdocument of the heading alone";
    });
    // The window: the editor's code below the page while it is shown.
    word::WordScreen screen(office());
    app.put(QStringLiteral("Visible"), true);
    app.put(QStringLiteral("ShowVisualBasicEditor"), true);
    screen.flush();
    // The view of the first running application, the one just made visible.
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->codeShown().contains(QStringLiteral("MsgBox \"Hola\"")));
    app.put(QStringLiteral("ShowVisualBasicEditor"), false);
    screen.flush();
    // Once the editor is hidden and the screen flushed, the view shows no code at all.
    EXPECT_TRUE(view->codeShown().isEmpty());
}

}  // namespace
