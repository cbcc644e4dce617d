// The per-item preparations that need only the word processor's core: what
// each leaves in Word, on disk, in the registry and on the panel, made on the
// starting document as AbreEscenario makes them (or, for items whose document
// comes with a later family, on a document of the test's own).
#include "WordItemFixture.h"

#include "platform/registry/Registry.h"
#include "platform/word/Chart.h"
#include "platform/word/DocumentText.h"
#include "wordprocessor/inspection/Helpers.h"
#include "platform/word/Settings.h"

namespace word_items_test {
namespace {

// Fixture for preparations run on their own: helpers reach Word through app() and files and
// settings through machine.
class Preparation : public WordItemTest {
protected:
    // A fresh Word with a document of the test's own in front, then the
    // preparation of `id` alone.
    void prepareAlone(int id) {
        // AbreWord starts Word before the document is written and opened in it.
        items->AbreWord();
        // "p | text" is the document builder's notation for one paragraph; the file is rebuilt on
        // each call, replacing any earlier Prueba.doc.
        writeDocument(documents() + QStringLiteral("\\Prueba.doc"), QStringLiteral("p | Un documento de prueba\n"));
        app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), documents() + QStringLiteral("\\Prueba.doc"));
        // prepare takes the item number as a 16-bit integer.
        items->prepare(std::int16_t(id));
    }
    void writeDocument(const QString& path, const QString& text) {
        // The file format follows the path's extension.
        machine.writeFile(path, word::buildDocumentFromText(text, word::formatForExtension(path)));
    }
    // Names in the order Word's settings list them, duplicates kept.
    QStringList autoCorrectNames() {
        QStringList names;
        for (const word::AutoCorrectEntry& e : word::Settings(*machine).autoCorrectEntries()) names << e.name;
        return names;
    }
    // Reads the whole list, appends one entry and writes the whole list back.
    void addAutoCorrect(const QString& name) {
        auto list = word::Settings(*machine).autoCorrectEntries();
        list.push_back({name, QStringLiteral("valor")});
        word::Settings(*machine).setAutoCorrectEntries(list);
    }
    bool folderThere(const QString& path) { return machine->folderExists(path); }
};

TEST_F(Preparation, AutoCorrectEntriesOfTheAnswerGoFirstMatchOnly) {
    struct Case {
        int id;
        const char* name;
    };
    // Items 2 and 129 each remove an AutoCorrect entry whose name matches, case aside.
    for (const Case c : {Case{2, "ANDA"}, Case{129, "NP"}}) {
        SCOPED_TRACE(c.id);
        const QString name = QString::fromUtf8(c.name);
        // Two entries differing only in case, so a case-blind match has two candidates.
        addAutoCorrect(name.toLower());
        addAutoCorrect(name);
        const int before = int(autoCorrectNames().size());
        prepareAlone(c.id);
        const QStringList after = autoCorrectNames();
        // E.g. with 10 entries before, one preparation leaves 9.
        EXPECT_EQ(after.size(), before - 1) << "only the first entry named so, in any case, goes";
        EXPECT_EQ(after.count(name) + after.count(name.toLower()), 1);
        // Without such an entry nothing changes.
        prepareAlone(c.id);
        EXPECT_EQ(autoCorrectNames().size(), before - 2);
        prepareAlone(c.id);
        EXPECT_EQ(autoCorrectNames().size(), before - 2);
        // Word is quit so the next case's prepareAlone starts it afresh.
        app().call(QStringLiteral("Quit"));
    }
}

TEST_F(Preparation, TemplatesOfItems6And44AreWrittenToPersonalesAndSavedByWord) {
    struct Case {
        int id;
        const char* name;
        const char* text;
    };
    for (const Case c : {Case{6, "Calendario", "Calendario escolar 2014"}, Case{44, "Triptico", "BITS, BYTES AND CHIPS"}}) {
        SCOPED_TRACE(c.id);
        // open runs the item's whole opening, preparation included.
        open(c.id);
        const QString name = QString::fromUtf8(c.name);
        // The template is written to the program folder's Personales folder under the case's name
        // with ".dot".
        EXPECT_EQ(word().RutaAuxiliar, machine->programFolder() + QStringLiteral("\\Personales\\") + name + QStringLiteral(".dot"));
        EXPECT_TRUE(fileThere(word().RutaAuxiliar));
        // Saved again under its bare name as a Word 97-2003 template in Word's folder.
        const QString saved = word::Settings(*machine).documentsFolder() + QStringLiteral("\\") + name + QStringLiteral(".dot");
        EXPECT_TRUE(fileThere(saved)) << saved.toStdString();
        // The item's own document is in front, as first opened.
        EXPECT_EQ(openDocuments(), 1);
        EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Name"))), item.Archivo + QStringLiteral(".doc"));
        // The template holds what the grader looks for.
        const Variant t = app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), word().RutaAuxiliar);
        EXPECT_EQ(vb::toLong(t.get(QStringLiteral("Type"))), 1);
        EXPECT_TRUE(vb::toText(t.get(QStringLiteral("Content")).get(QStringLiteral("Text"))).contains(QString::fromUtf8(c.text)));
        app().call(QStringLiteral("Quit"));
    }
}

TEST_F(Preparation, Item20MakesRespaldosAndRemovesAnOldCopy) {
    const QString old = documents() + QStringLiteral("\\RESPALDOS\\ARCHIVO CON CAMBIOS.DOCX");
    writeDocument(old, QStringLiteral("p | De otra prueba\n"));
    // Made read-only on the real disk, so the preparation must remove a file it cannot write.
    QFile::setPermissions(machine->realPath(old), QFileDevice::ReadOwner);
    // The opening empties the folders, so the old copy is made again after
    // the cleaning, just before the preparation.
    services.LimpiaSubcarpetas = [] {};
    open(20);
    EXPECT_TRUE(folderThere(documents() + QStringLiteral("\\RESPALDOS")));
    EXPECT_FALSE(fileThere(old)) << "a read-only copy goes too";
}

TEST_F(Preparation, FoldersOfItems29And119) {
    open(29);
    EXPECT_TRUE(folderThere(documents() + QStringLiteral("\\RESPALDOS")));
    // Word is quit between the two items.
    app().call(QStringLiteral("Quit"));
    open(119);
    EXPECT_TRUE(folderThere(documents() + QStringLiteral("\\Cuentos tradicionales")));
}

TEST_F(Preparation, Item51SetsTheBalloonsOnAThrowAwayDocumentForEveryWindow) {
    open(51);
    // The throw-away document does not stay open; only one document remains.
    EXPECT_EQ(openDocuments(), 1);
    const Variant view = window().get(QStringLiteral("View"));
    // The balloon settings stay on the window's view after the throw-away document is gone.
    EXPECT_TRUE(vb::isTrue(view.get(QStringLiteral("RevisionsBalloonShowConnectingLines"))));
    EXPECT_EQ(vb::toLong(view.get(QStringLiteral("RevisionsBalloonSide"))), 1);
}

TEST_F(Preparation, Item56SwitchesReadabilityStatisticsOff) {
    items->AbreWord();
    // Switched on first so that the preparation's effect shows.
    app().get(QStringLiteral("Options")).put(QStringLiteral("ShowReadabilityStatistics"), true);
    items->prepare(56);
    EXPECT_FALSE(vb::isTrue(app().get(QStringLiteral("Options")).get(QStringLiteral("ShowReadabilityStatistics"))));
}

TEST_F(Preparation, Item67WritesBothCopiesAndClosesTheDocument) {
    open(67);
    EXPECT_TRUE(fileThere(documents() + QStringLiteral("\\Visual Studio.rtf")));
    EXPECT_TRUE(fileThere(documents() + QStringLiteral("\\RESPALDOS\\Visual Studio.rtf")));
    // The document saved twice is closed, leaving Word with none open.
    EXPECT_EQ(openDocuments(), 0);
    // The default documents path reads back the value kept in RutaDocumentosOriginal.
    EXPECT_EQ(word().RutaDocumentosOriginal, vb::toText(app().get(QStringLiteral("Options")).get(QStringLiteral("DefaultFilePath"), 0)));
    // sleptMs totals the waits made through the machine; 2000 is AbreWord's share of the total.
    EXPECT_GE(machine->sleptMs(), 2000 + 1000) << "two waits of a second besides AbreWord's";
    // The copy is a rich-text document.
    const Variant copy = app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), documents() + QStringLiteral("\\RESPALDOS\\Visual Studio.rtf"));
    EXPECT_EQ(vb::toLong(copy.get(QStringLiteral("SaveFormat"))), 6);
}

TEST_F(Preparation, Item71DeletesTheFirstMatchingBlockAndRestartsWord) {
    const QString blocks = word::Settings(*machine).buildingBlocksPath();
    // A building-blocks file with three entries, only the second in the Tecnología category.
    writeDocument(blocks, QStringLiteral("document type=1\n"
                                         "block Portada category=General value=a\n"
                                         "block Red category=Tecnología value=b\n"
                                         "block disco category=General value=c\n"));
    prepareAlone(71);
    // CuentaBloques holds the count left after the deletion: three written, one removed.
    EXPECT_EQ(word().CuentaBloques, 2);
    // Word is restarted, not started twice: one instance runs, visible, with no document.
    ASSERT_EQ(machine->service<word::Office>().running().size(), 1u);
    EXPECT_TRUE(vb::isTrue(app().get(QStringLiteral("Visible"))));
    EXPECT_EQ(openDocuments(), 0) << "the new Word holds no document";
    const Variant t = app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), blocks);
    const Variant entries = t.get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("BuildingBlockEntries"));
    // The category was written "Tecnología", so the match ignores case; of the two left, "disco"
    // stays second.
    ASSERT_EQ(vb::toLong(entries.get(QStringLiteral("Count"))), 2) << "the first match in the category TECNOLOGÍA went";
    EXPECT_EQ(vb::toText(entries.get(QStringLiteral("Item"), 2).get(QStringLiteral("Name"))), QStringLiteral("disco"));
}

TEST_F(Preparation, Item71WithoutAMatchingBlockKeepsTheCountAndWord) {
    prepareAlone(71);
    // Without the file above no block matches: the count stays 0 and Word is not restarted, so
    // Prueba.doc is still in front.
    EXPECT_EQ(word().CuentaBloques, 0);
    EXPECT_EQ(openDocuments(), 1);
    EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Name"))), QStringLiteral("Prueba.doc"));
}

TEST_F(Preparation, Item111RemovesEveryOccurrenceOfThePhraseAndScrolls) {
    // The phrase (with its leading blank) goes wherever it stands, in any case.
    items->AbreWord();
    // The phrase appears once in lower case and once in capitals; the third paragraph lacks it.
    writeDocument(documents() + QStringLiteral("\\Prueba.doc"),
                  QStringLiteral("p | La carrera del más brillante general que ha dado la historia terminó.\n"
                                 "p | El mejor DEL MÁS BRILLANTE GENERAL QUE HA DADO LA HISTORIA\n"
                                 "p | Sin la frase.\n"));
    app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), documents() + QStringLiteral("\\Prueba.doc"));
    items->prepare(111);
    // Both occurrences go with the blank before them, and the rest of each paragraph stays.
    EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Content")).get(QStringLiteral("Text"))),
              QStringLiteral("La carrera terminó.\rEl mejor\rSin la frase.\r"));
    // The preparation scrolls the active pane to 45 percent.
    EXPECT_EQ(vb::toLong(window().get(QStringLiteral("ActivePane")).get(QStringLiteral("VerticalPercentScrolled"))), 45);
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("Saved"))), 0) << "the document is not saved";
    // Without the phrase nothing changes, and the view still scrolls.
    app().call(QStringLiteral("Quit"));
    prepareAlone(111);
    // On the plain test document the text is unchanged, yet the pane is still scrolled.
    EXPECT_EQ(vb::toText(doc().get(QStringLiteral("Content")).get(QStringLiteral("Text"))), QStringLiteral("Un documento de prueba\r"));
    EXPECT_EQ(vb::toLong(window().get(QStringLiteral("ActivePane")).get(QStringLiteral("VerticalPercentScrolled"))), 45);
}

TEST_F(Preparation, Item63WritesTheSalesWorkbookTheChartIsBuiltFrom) {
    prepareAlone(63);
    const QString path = documents() + QStringLiteral("\\Discos(Joel-Barranco).xls");
    ASSERT_TRUE(fileThere(path));
    // The file name equals kSalesWorkbook, the constant the item's check reads.
    EXPECT_EQ(path.section(u'\\', -1), wordprocessor::kSalesWorkbook);
    // Read as the chart's import reads it: the 9 rows of two cells the check expects.
    const word::ChartData data = word::chartDataFromWorkbook(*machine, path);
    EXPECT_EQ(data.lastRow(), 9);
    EXPECT_EQ(data.lastColumn(), 2);
    EXPECT_EQ(vb::toText(data.cell(1, 2)), QStringLiteral("% Ventas"));
    EXPECT_EQ(vb::toText(data.cell(8, 1)), QStringLiteral("Talkin\u00B4Blues (1991)"));
    // Numbers read back as their text, with a point as the decimal separator.
    EXPECT_EQ(vb::toText(data.cell(2, 2)), QStringLiteral("2.6"));
    EXPECT_EQ(vb::toText(data.cell(6, 2)), QStringLiteral("36"));
    app().call(QStringLiteral("Quit"));
}

TEST_F(Preparation, Item145WritesTheAgencysDocument) {
    prepareAlone(145);
    // RutaAuxiliar points at the document written into the documents folder.
    EXPECT_EQ(word().RutaAuxiliar, documents() + QStringLiteral("\\PROCONS b.doc"));
    ASSERT_TRUE(fileThere(word().RutaAuxiliar));
    const Variant d = app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), word().RutaAuxiliar);
    EXPECT_TRUE(vb::toText(d.get(QStringLiteral("Content")).get(QStringLiteral("Text"))).startsWith(QStringLiteral("Oficina de Protección al Consumidor")));
    app().call(QStringLiteral("Quit"));
}

TEST_F(Preparation, Item144CorrectsThePaperOnThePanel) {
    items->AbreWord();
    // instruction is the panel's text; item 144's preparation turns both "A4" into "Carta".
    instruction = QStringLiteral("1. CONFIGURE PAPEL A4 PARA LA SECCIÓN (A4X).");
    items->prepare(144);
    EXPECT_EQ(instruction, QStringLiteral("1. CONFIGURE PAPEL Carta PARA LA SECCIÓN (CartaX)."));
}

}  // namespace
}  // namespace word_items_test
