// The opening of an item's document (AbreEscenario): which resource under
// which name, the stamped properties, Word's settings and window, and the
// table of the items that are not opened again, not converted or keep their
// zoom.
#include "WordItemFixture.h"

#include "core/Resources.h"
#include "platform/desktop/Desktop.h"
#include "platform/registry/Registry.h"
#include "platform/word/DocumentText.h"
#include "wordprocessor/inspection/Helpers.h"

namespace word_items_test {
namespace {

using wordprocessor::WordItems;

class OpeningTest : public WordItemTest {
protected:
    // The recording wrapper still calls the program's own generation, so the files are on disk for
    // the opening to open.
    OpeningTest() {
        // Every resource the opening writes, then written as the program does.
        services.GeneraRecursos = [this](int id, const QString& path) {
            // Entries are recorded in call order before the file is written; the tests read
            // front(), the first resource written.
            written.push_back({id, path});
            core::GeneraRecursos(state, id, path);
        };
    }
    // Reads one built-in property of the active document by number; as the checks below show, 1
    // holds the title and 3 the author.
    Variant property(int number) {
        return doc().get(QStringLiteral("BuiltInDocumentProperties"), number).get(QStringLiteral("Value"));
    }

    std::vector<std::pair<int, QString>> written;
};

TEST_F(OpeningTest, TheResourceIsChosenByTheIdOrByRecurso) {
    // What AbreEscenario is given (id, recurso, archivo) and what it must write (resource number
    // and file name).
    struct Case {
        int id;
        int recurso;
        const char* archivo;
        int resource;
        const char* file;
    };
    const Case cases[] = {
        {42, 42, "WC03Q42", 42, "WC03Q42.doc"},                         // scenario 1000 + id
        {131, 2, "Generos literarios", 1102, "Generos literarios.doc"},  // scenario 1100 + Recurso
        {107, 5, "Otro nombre", 1103, "Napoleón Pradera.doc"},           // always 3, under the person's name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared per case so that front() is that case's first resource.
        written.clear();
        // Word is started again for each case, since each case ends by quitting it.
        items->AbreWord();
        items->AbreEscenario(std::int16_t(c.id), std::int16_t(c.recurso), QString::fromUtf8(c.archivo));
        expectNoBoxes();
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written.front().first, c.resource);
        // The resource lands in the documents folder under the expected name, and the document is
        // opened from that same path.
        EXPECT_EQ(written.front().second, documents() + QStringLiteral("\\") + QString::fromUtf8(c.file));
        EXPECT_EQ(word().RutaDocumento, documents() + QStringLiteral("\\") + QString::fromUtf8(c.file));
        EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Name"))), QString::fromUtf8(c.file));
        app().call(QStringLiteral("Quit"));
    }
}

TEST_F(OpeningTest, AStartingDocumentTheProgramDoesNotCarryEndsTheOpeningWithABox) {
    struct Case {
        int id;
        int recurso;
        int resource;
    };
    // Boxes are not cleared between cases, so the count grows by one per case: each opening must
    // show exactly one new box.
    std::size_t boxes = 0;
    for (const Case c : {Case{99, 0, 1099}, Case{100, 9, 1109}}) {
        SCOPED_TRACE(c.id);
        written.clear();
        items->AbreWord();
        items->AbreEscenario(std::int16_t(c.id), std::int16_t(c.recurso), QStringLiteral("Sin documento"));
        ASSERT_FALSE(written.empty());
        // resourceOf splits the id into a type and a number. With Recurso 0 the number is 1000 +
        // id (99 gives 1099); otherwise it is 1100 + Recurso (9 gives 1109). Both are of the
        // scenarios type.
        const auto resource = core::resourceOf(written.front().first);
        ASSERT_TRUE(resource.has_value());
        EXPECT_EQ(resource->type, core::kScenarios);
        EXPECT_EQ(resource->number, c.resource);
        ASSERT_EQ(machine.boxes().size(), ++boxes);
        // The prompt starts with a code and ends with the form and routine where the failure was
        // caught.
        EXPECT_TRUE(machine.boxes().back().prompt.startsWith(QStringLiteral("5174 "))) << machine.boxes().back().prompt.toStdString();
        EXPECT_TRUE(machine.boxes().back().prompt.endsWith(QStringLiteral("FrmMotordeReactivos: GeneraRecursos")));
        // The failed opening leaves no document open.
        EXPECT_EQ(openDocuments(), 0);
        app().call(QStringLiteral("Quit"));
    }
}

TEST_F(OpeningTest, TheDocumentIsStampedAndWordSetUpAboveThePanel) {
    // A recovery entry is written before opening, so the later check shows that the opening
    // removes the whole recovery key.
    registry::writeText(*machine, wordprocessor::kRecoveryKey + QStringLiteral("\\00000001"), QStringLiteral("Documents"),
                        QStringLiteral("C:\\viejo.doc"));
    open(42);
    // The eight built-in properties, with the category and topic of sub-item 1.
    EXPECT_EQ(vb::toText(property(3)), wordprocessor::kAuthor);
    EXPECT_EQ(vb::toText(property(18)), QStringLiteral("Administración de archivos"));
    EXPECT_EQ(vb::toText(property(5)), wordprocessor::legalComments());
    EXPECT_EQ(vb::toText(property(21)), wordprocessor::kAuthor);
    EXPECT_EQ(vb::toText(property(4)), wordprocessor::kKeywords);
    EXPECT_EQ(vb::toText(property(20)), wordprocessor::kSupportAddress);
    EXPECT_EQ(vb::toText(property(2)), QStringLiteral("Vistas"));
    EXPECT_EQ(vb::toText(property(1)), wordprocessor::kTitle);
    // Stamping changed the document after it was opened, and nothing saved it.
    EXPECT_FALSE(vb::isTrue(doc().get(QStringLiteral("Saved")))) << "stamped, not saved";

    // Opened again and converted; its folder kept for the graders.
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("CompatibilityMode"))), 14);
    EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Name"))), QStringLiteral("WC03Q42.doc"));
    // The graders take the folder from RutaDocumentosOriginal, which must match the open
    // document's Path.
    EXPECT_EQ(word().RutaDocumentosOriginal, vb::toText(doc().get(QStringLiteral("Path"))));
    // Only the reopened document remains open.
    EXPECT_EQ(vb::toLong(app().get(QStringLiteral("Documents")).get(QStringLiteral("Count"))), 1);

    // Word's settings.
    EXPECT_TRUE(vb::isTrue(app().get(QStringLiteral("Visible"))));
    const Variant view = window().get(QStringLiteral("ActivePane")).get(QStringLiteral("View"));
    EXPECT_EQ(vb::toLong(view.get(QStringLiteral("Zoom")).get(QStringLiteral("Percentage"))), 100);
    EXPECT_FALSE(vb::isTrue(view.get(QStringLiteral("ShowAll"))));
    EXPECT_FALSE(vb::isTrue(window().get(QStringLiteral("DocumentMap"))));
    EXPECT_FALSE(vb::isTrue(app().get(QStringLiteral("CommandBars"), QStringLiteral("Task Pane")).get(QStringLiteral("Visible"))));
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("DefaultSaveFormat"))), QString());
    EXPECT_FALSE(vb::isTrue(app().get(QStringLiteral("DisplayRecentFiles"))));
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("Options")).get(QStringLiteral("DefaultFilePath"), 14)), documents())
        << "the current folder";
    EXPECT_EQ(word().CondMeses[0], QStringLiteral("SEPTIEMBRE"));
    EXPECT_EQ(word().CondMeses[5], QStringLiteral("AGOSTO"));

    // No document-recovery entries are left to offer.
    EXPECT_FALSE(machine->service<registry::Registry>().keyExists(
        registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Office\\14.0\\Word\\Resiliency\\DocumentRecovery")));

    // The window: docked above the panel, without minimise and maximise
    // boxes, with one entry left in its system menu.
    desktop::Desktop& desk = desktop::of(*machine);
    // Word's main window is found by its class name; 0 means no such window.
    const desktop::Handle h = desk.FindWindowA(QStringLiteral("OpusApp"));
    ASSERT_NE(h, 0);
    // Origin at the top left, width 1024 and height 648.
    EXPECT_EQ(desk.window(h)->rect, QRect(0, 0, 1024, 648));
    // The mask covers both box bits, so each must be clear.
    EXPECT_EQ(desk.window(h)->style & 0x30000u, 0u);
    EXPECT_EQ(desk.GetMenuItemCount(desk.GetSystemMenu(h, false)), 1);
    EXPECT_TRUE(desk.IsWindowVisible(h));
}

// ---- The items that are opened otherwise ----------------------------------------------

// A starting document in the Word 97-2003 mode at 75 %, for any item.
class OpeningTableTest : public WordItemTest {
protected:
    OpeningTableTest() {
        // Writes only when the file is missing, so a resource already on disk is kept.
        services.GeneraRecursos = [this](int id, const QString& path) {
            if (machine->fileExists(path)) return;
            // Ids 301 to 400 get a one-paragraph auxiliary document. Any other id gets a document
            // in compatibility 11 at 75 % zoom; id 42, for example, gives "document
            // compatibility=11\nview zoom=75\np | Documento 42\n", built in the format its
            // extension calls for.
            const QString text = id >= 301 && id <= 400 ? QStringLiteral("p | Auxiliar %1\n").arg(id)
                                                        : QStringLiteral("document compatibility=11\nview zoom=75\np | Documento %1\n").arg(id);
            machine.writeFile(path, word::buildDocumentFromText(text, word::formatForExtension(path)));
        };
    }
};

// converted expects mode 14, otherwise 11; zoom is the percentage expected after opening.
struct OpeningCase {
    int id;
    bool converted;
    bool folderKept;  // RutaDocumentosOriginal = the document's folder
    int zoom;
};

class OpeningTable : public OpeningTableTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTable, ReopensConvertsAndSetsTheZoomByItem) {
    const OpeningCase& c = GetParam();
    // A marker from an earlier item shows whether this opening sets the folder or leaves it.
    word().RutaDocumentosOriginal = QStringLiteral("de un ítem anterior");
    items->AbreWord();
    // The number is zero-padded to two digits, so id 6 opens "WC03Q06".
    items->AbreEscenario(std::int16_t(c.id), 0, QStringLiteral("WC03Q%1").arg(c.id, 2, 10, QLatin1Char('0')));
    expectNoBoxes();
    EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Name"))), QStringLiteral("WC03Q%1.doc").arg(c.id, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("CompatibilityMode"))), c.converted ? 14 : 11);
    EXPECT_EQ(word().RutaDocumentosOriginal, c.folderKept ? documentsAsWordSpellsThem() : QStringLiteral("de un ítem anterior"));
    EXPECT_EQ(vb::toLong(window().get(QStringLiteral("ActivePane")).get(QStringLiteral("View")).get(QStringLiteral("Zoom")).get(QStringLiteral("Percentage"))),
              c.zoom);
}

// 42 is converted, zoomed to 100 and keeps its folder. 6 and 44 keep the generator's mode 11, its
// 75 % and the marker. 15 and 71 stay in mode 11 but get zoom 100 and the folder.
INSTANTIATE_TEST_SUITE_P(Items, OpeningTable,
                         ::testing::Values(OpeningCase{42, true, true, 100}, OpeningCase{6, false, false, 75},
                                           OpeningCase{44, false, false, 75}, OpeningCase{15, false, true, 100},
                                           OpeningCase{71, false, true, 100}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.id); });

TEST_F(OpeningTableTest, Item67LeavesNoDocumentOpenAndKeepsWordsDocumentsFolder) {
    items->AbreWord();
    items->AbreEscenario(67, 0, QStringLiteral("WC03Q67"));
    expectNoBoxes();
    EXPECT_EQ(openDocuments(), 0);
    // For item 67, the folder comes from Word's DefaultFilePath at index 0, as no document is
    // opened.
    EXPECT_EQ(word().RutaDocumentosOriginal, vb::toText(app().get(QStringLiteral("Options")).get(QStringLiteral("DefaultFilePath"), 0)));
    EXPECT_TRUE(vb::isTrue(app().get(QStringLiteral("Visible"))));
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
}

TEST_F(OpeningTableTest, Item71OpensItsDocumentFromDiskInTheWordItsPreparationStarted) {
    // A building block the candidate is to make is already there: the
    // preparation deletes it and restarts Word, saving everything.
    const QString blocks = word::Settings(*machine).buildingBlocksPath();
    // Two blocks are on disk before Word starts, so the preparation finds the one it deletes.
    machine.writeFile(blocks, word::buildDocumentFromText(QStringLiteral("document type=1\nblock Portada category=General value=x\n"
                                                                         "block Disco category=General value=y\n"),
                                                          word::formatForExtension(blocks)));
    items->AbreWord();
    // The first Word's process id is kept to tell a restart apart from the same instance.
    const qint64 first = machine->service<word::Office>().running().front()->processId;
    items->AbreEscenario(71, 0, QStringLiteral("WC03Q71"));
    expectNoBoxes();
    ASSERT_EQ(machine->service<word::Office>().running().size(), 1u);
    // Still one Word, but another process: Word was quit and started again.
    EXPECT_NE(machine->service<word::Office>().running().front()->processId, first);
    // One of the two blocks remains.
    EXPECT_EQ(word().CuentaBloques, 1);
    EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Name"))), QStringLiteral("WC03Q71.doc"));
    EXPECT_EQ(vb::toText(doc().get(QStringLiteral("BuiltInDocumentProperties"), 3).get(QStringLiteral("Value"))), wordprocessor::kAuthor)
        << "the stamped properties were saved by the restart";
    // The document reopened from disk stays in mode 11.
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("CompatibilityMode"))), 11);
}

}  // namespace
}  // namespace word_items_test
