// The application's life: where it can be created, each instance a process
// "WINWORD.EXE" with an "OpusApp" window, and every call on an instance that
// quit or was killed failing with 462.
#include "WordFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/office/Installation.h"

#include <QFile>

using namespace word_test;

namespace {

// Adds to WordTest a view of the emulated desktop reached through tm, so the tests can check
// processes and windows alongside the object model.
class LifeTest : public WordTest {
protected:
    desktop::Desktop& desk() { return desktop::of(*tm); }
    // Counts the desktop's processes named exactly "WINWORD.EXE"; each live instance adds one, so
    // two creations read 2 and a Quit brings it back down.
    int wordProcesses() {
        int n = 0;
        for (const auto& p : desk().processes()) n += p.name == QLatin1String("WINWORD.EXE") ? 1 : 0;
        return n;
    }
};

// Builds its own TestMachine instead of using the fixture, so the machine starts without the
// Office: registering the class returns false and CreateObject fails with kCannotCreateObject
// until the Office service's install() has run.
TEST(WordInstall, CreateObjectNeedsTheEmulatedOfficeInstalled) {
    testing_support::TestMachine tm;
    EXPECT_FALSE(word::registerWordClass(*tm));
    EXPECT_EQ(vb::errorNumberOf([&] { tm->createObject(QStringLiteral("Word.Application")); }), vb::kCannotCreateObject);
    tm->service<word::Office>().install();
    EXPECT_TRUE(tm->fileExists(QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\WINWORD.EXE")));
    EXPECT_EQ(office::installRoot(*tm, QStringLiteral("Word")), QStringLiteral("C:\\Program Files\\Microsoft Office\\Office14\\"));
    EXPECT_TRUE(tm->fileExists(QStringLiteral(
        "C:\\Documents and Settings\\candidato\\Datos de programa\\Microsoft\\Document Building Blocks\\3082\\Building Blocks.dotx")));
    EXPECT_TRUE(word::registerWordClass(*tm));
    // The ProgID is given here in lower case and creation still succeeds, so the class lookup
    // ignores case.
    EXPECT_EQ(tm->createObject(QStringLiteral("word.application")).typeName(), QStringLiteral("Application"));
    // Removing the installation afterwards makes creation fail again.
    QFile::remove(tm->realPath(word::Office::executablePath()));
    // Creation checks for the executable on every call: with the real file behind executablePath
    // gone, it fails again even though the class is still registered.
    EXPECT_EQ(vb::errorNumberOf([&] { tm->createObject(QStringLiteral("Word.Application")); }), vb::kCannotCreateObject);
}

TEST_F(LifeTest, EachCreateObjectIsANewInvisibleInstanceWithoutDocuments) {
    Variant a = create(), b = create();
    // Two creations give two distinct dispatch objects, two running entries and two processes:
    // instances are never shared.
    EXPECT_NE(a.object(), b.object());
    EXPECT_EQ(office().running().size(), 2u);
    EXPECT_EQ(wordProcesses(), 2);
    EXPECT_EQ(number(a.get(QStringLiteral("Visible"))), 0);
    EXPECT_EQ(text(a.get(QStringLiteral("Name"))), QStringLiteral("Microsoft Word"));
    EXPECT_EQ(text(a.get(QStringLiteral("Version"))), QStringLiteral("14.0"));
    EXPECT_EQ(number(a.get(QStringLiteral("Documents")).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(number(a.get(QStringLiteral("Windows")).get(QStringLiteral("Count"))), 0);
    // No document: ActiveDocument, ActiveWindow and Selection fail, and not with 5941.
    for (const char* member : {"ActiveDocument", "ActiveWindow", "Selection"})
        EXPECT_EQ(errorOf([&] { a.get(QString::fromLatin1(member)); }), word::kNotAvailable) << member;
    // Application on the instance hands back the very same dispatch object, not a new wrapper.
    EXPECT_EQ(a.get(QStringLiteral("Application")).object(), a.object());
}

TEST_F(LifeTest, TheMainWindowIsHiddenUntilVisibleAndTakesTheDocumentsName) {
    Variant app = create();
    // Looks the window up by its class name, which finds it while it is still hidden; the ASSERT
    // stops the test here if no window exists.
    const desktop::Handle h = desk().FindWindowA(QStringLiteral("OpusApp"));
    ASSERT_NE(h, 0) << "hidden windows count";
    EXPECT_FALSE(desk().IsWindowVisible(h));
    // The process id comes back through this out-parameter, starting at 0, and must equal the id
    // the Office service recorded for its only running instance.
    desktop::Pid pid = 0;
    desk().GetWindowThreadProcessId(h, &pid);
    EXPECT_EQ(pid, office().running().front()->processId);
    app.put(QStringLiteral("Visible"), true);
    EXPECT_TRUE(desk().IsWindowVisible(h));
    writeDoc(QStringLiteral("C:\\Carta.doc"), QStringLiteral("p | Hola\n"));
    app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), QStringLiteral("C:\\Carta.doc"));
    QString caption;
    // Reads the caption into a buffer of at most 260 characters; once Carta.doc is open, the
    // caption is the document's name, then " - Microsoft Word".
    desk().GetWindowTextA(h, caption, 260);
    EXPECT_EQ(caption, QStringLiteral("Carta.doc - Microsoft Word"));
    // Top, Left, Width and Height move the desktop's window.
    app.put(QStringLiteral("Top"), -3);
    app.put(QStringLiteral("Left"), -3);
    app.put(QStringLiteral("Width"), 1368);
    app.put(QStringLiteral("Height"), 466);
    EXPECT_EQ(desk().window(h)->rect, QRect(-3, -3, 1368, 466));
    // Resizing the window on the desktop side is read back through Height (648), so the property
    // reports the window's current rectangle, not a value stored on the object.
    desk().SetWindowPos(h, 0, 0, 0, 1366, 648, 0);
    EXPECT_EQ(number(app.get(QStringLiteral("Height"))), 648);
}

TEST_F(LifeTest, AfterQuitEveryCallFailsWith462) {
    Variant app = withText(QStringLiteral("p | Uno dos\n"));
    Variant doc = app.get(QStringLiteral("ActiveDocument"));
    Variant range = doc.call(QStringLiteral("Range"), 0, 3);
    Variant sel = app.get(QStringLiteral("Selection"));
    Variant window = app.get(QStringLiteral("ActiveWindow"));
    Variant font = range.get(QStringLiteral("Font"));
    // Every object fetched above was taken before Quit, so the loop below checks that objects held
    // across Quit fail too, not only fresh calls on the application.
    app.call(QStringLiteral("Quit"));
    EXPECT_TRUE(office().running().empty());
    EXPECT_EQ(wordProcesses(), 0);
    EXPECT_EQ(desk().FindWindowA(QStringLiteral("OpusApp")), 0);
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { app.get(QStringLiteral("Documents")); },
             [&] { app.call(QStringLiteral("Quit")); },
             [&] { app.get(QStringLiteral("Options")).get(QStringLiteral("DefaultFilePath"), 2); },
             [&] { doc.get(QStringLiteral("Name")); },
             [&] { range.get(QStringLiteral("Text")); },
             [&] { sel.call(QStringLiteral("MoveRight")); },
             [&] { window.get(QStringLiteral("View")); },
             [&] { font.get(QStringLiteral("Name")); },
         })
        EXPECT_EQ(errorOf(call), word::kServerUnavailable);
    // The file is no longer held.
    EXPECT_TRUE(QFile::remove(tm->realPath(QStringLiteral("C:\\doc.docx"))));
}

TEST_F(LifeTest, EndingTheProcessOrClosingTheWindowEndsOnlyThatInstance) {
    Variant first = withText(QStringLiteral("p | uno\n"));
    Variant second = create(), third = create();
    // The first running entry is taken as the instance withText created, the one that `first`
    // refers to.
    const desktop::Pid pid = desktop::Pid(office().running().front()->processId);
    EXPECT_TRUE(desk().terminateProcess(pid));
    EXPECT_EQ(errorOf([&] { first.get(QStringLiteral("Visible")); }), word::kServerUnavailable);
    EXPECT_EQ(errorOf([&] { second.get(QStringLiteral("Visible")); }), 0);
    // Ending the same pid a second time, now through the Office service, returns false because
    // that process is already gone.
    EXPECT_FALSE(office().terminateProcess(pid));
    const desktop::Handle h = desk().FindWindowA(QStringLiteral("OpusApp"));
    // WM_CLOSE to the window FindWindowA finds ends one more instance, so one of the three created
    // stays.
    desk().SendMessageA(h, desktop::WM_CLOSE, 0, 0);
    EXPECT_EQ(office().running().size(), 1u);
    EXPECT_EQ(wordProcesses(), 1);
}

TEST_F(LifeTest, QuitSavesTheDocumentsOnlyWhenAsked) {
    // Runs both cases on fresh instances, and a new instance reopens C:\doc.docx to see what
    // reached the disk; the Text read back ends with the paragraph mark, character 13.
    for (const bool save : {false, true}) {
        Variant app = withText(QStringLiteral("p | original\n"));
        app.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("cambiado"));
        if (save) app.call(QStringLiteral("Quit"), arg(QStringLiteral("SaveChanges"), true));
        else app.call(QStringLiteral("Quit"));
        Variant again = create();
        again.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), QStringLiteral("C:\\doc.docx"));
        EXPECT_EQ(text(again.get(QStringLiteral("ActiveDocument")).get(QStringLiteral("Content")).get(QStringLiteral("Text"))),
                  QString(save ? QStringLiteral("cambiado") : QStringLiteral("original")) + QChar(13));
        again.call(QStringLiteral("Quit"));
    }
}

}  // namespace

// A document, its window and its selection are freed together once nobody
// holds the document: a document refused on opening, a closed one, one left
// open when the instance quits or its process ends. Objects a caller still
// holds then answer 5825 instead of reaching freed memory.
class DocumentLifetime : public LifeTest {
protected:
    static Variant docs(const Variant& app) { return app.get(QStringLiteral("Documents")); }
    // Makes sure C:\Docs exists, then writes the bytes under that folder with the given name.
    void writeFolderFile(const QString& name, const QByteArray& bytes) {
        tm->createFolder(QStringLiteral("C:\\Docs"));
        tm.writeFile(QStringLiteral("C:\\Docs\\") + name, bytes);
    }
};

TEST_F(DocumentLifetime, ADocumentRefusedOnOpeningIsNotKept) {
    writeFolderFile(QStringLiteral("otro.doc"), QByteArray("Un documento de otro programa"));
    writeFolderFile(QStringLiteral("clave.docx"), word::buildDocumentFromText(QStringLiteral("password open=secreta\np | Privado\n"), 12));
    Variant app = create();
    // Counted after create() so that only documents made by the Open calls below could change the
    // number.
    const int before = word::Document::instances();
    // Each pair is a file and the error number expected from opening it: a .doc holding plain text
    // from another program, and a .docx needing an open password.
    for (const auto& refused : std::vector<std::pair<QString, int>>{{QStringLiteral("otro.doc"), 5792}, {QStringLiteral("clave.docx"), 5408}}) {
        const QString& name = refused.first;
        EXPECT_EQ(errorOf([&] { docs(app).call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\") + name); }), refused.second) << name.toStdString();
        EXPECT_EQ(word::Document::instances(), before) << name.toStdString() << ": the refused document, its window and selection are freed";
    }
    EXPECT_EQ(number(docs(app).get(QStringLiteral("Count"))), 0);
}

TEST_F(DocumentLifetime, DocumentsGoWhenClosedOrWhenTheirInstanceEnds) {
    writeFolderFile(QStringLiteral("carta.docx"), word::buildDocumentFromText(QStringLiteral("p | Hola\n"), 12));
    struct Ending {
        const char* name;
        std::function<void(Variant& app, Variant& doc)> end;
    };
    // The four ways a document can end: closing it, Quit without and with saving, and ending the
    // instance's process from the desktop.
    const std::vector<Ending> endings = {
        {"Close", [](Variant&, Variant& doc) { doc.call(QStringLiteral("Close")); }},
        {"Quit", [](Variant& app, Variant&) { app.call(QStringLiteral("Quit")); }},
        {"QuitSaving", [](Variant& app, Variant&) { app.call(QStringLiteral("Quit"), true); }},
        {"ProcessEnded",
         [this](Variant&, Variant&) {
             desktop::Pid pid = 0;
             // The pid is found through the OpusApp window, as a user ending the task would find
             // it.
             desk().GetWindowThreadProcessId(desk().FindWindowA(QStringLiteral("OpusApp")), &pid);
             EXPECT_TRUE(desk().terminateProcess(pid));
         }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        // Taken before the instance exists, so every document the iteration creates, including the
        // one from Add, must be gone again by the end.
        const int before = word::Document::instances();
        Variant app = create();
        Variant doc = docs(app).call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\carta.docx"));
        // This second document is never closed explicitly, so Quit and the ended process must free
        // it along with the first.
        docs(app).call(QStringLiteral("Add"));  // a second one, never closed
        // The caller keeps the selection and window of the first one.
        Variant sel = doc.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("Selection"));
        Variant win = doc.get(QStringLiteral("ActiveWindow"));
        const std::weak_ptr<vb::Dispatch> weak = doc.object();
        e.end(app, doc);
        // With doc released, only sel and win still reach the first document; the weak pointer
        // expiring shows that they do not keep it alive.
        doc = Variant();
        EXPECT_TRUE(weak.expired()) << "the document is freed though its selection and window are held";
        // Only Close leaves the instance running, so only then do the held selection and window
        // answer 5825; Quit then ends the instance before everything is released.
        if (std::string(e.name) == "Close") {
            EXPECT_EQ(errorOf([&] { sel.get(QStringLiteral("Text")); }), 5825);
            EXPECT_EQ(errorOf([&] { win.get(QStringLiteral("Caption")); }), 5825);
            app.call(QStringLiteral("Quit"));
        }
        sel = Variant();
        win = Variant();
        app = Variant();
        EXPECT_EQ(word::Document::instances(), before) << "every document of the instance is freed";
    }
}
