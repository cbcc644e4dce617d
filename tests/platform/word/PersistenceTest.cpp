// What outlasts an instance, tested start -> change -> quit or kill -> start:
// settings written through at once survive every end; documents and
// templates only what was saved; a killed instance leaves its
// document-recovery entry.
#include "WordFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/machine/Disk.h"
#include "platform/registry/Registry.h"
#include "platform/word/Settings.h"

using namespace word_test;

namespace {

// The three ways an instance can end between the two starts. Kill ends the process from the
// desktop, so no quit path of the word processor runs.
enum class End { Quit, QuitSaving, Kill };

// The folder is created by the test and holds carta.docx. It is also set as DefaultFilePath(0),
// which the next instance must read back.
const QString kFolder = QStringLiteral("C:\\Trabajo");
// The user's building blocks file is opened as a document. The DISCO entry goes into its attached
// template, and after the restart it is expected only when the end saved.
const QString kBlocks =
    QStringLiteral("C:\\Documents and Settings\\candidato\\Datos de programa\\Microsoft\\Document Building Blocks\\3082\\Building Blocks.dotx");
// The document-recovery key under HKEY_CURRENT_USER. It exists while an instance with documents
// runs. After a restart it has no subkeys when the end was Quit or QuitSaving, and exactly one
// when the end was Kill.
const QString kRecovery = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Word\\Resiliency\\DocumentRecovery");

// Each parameter value runs the same start, change, end, start sequence. Only the end step and the
// expectations that depend on saving differ.
class Persistence : public WordTest, public ::testing::WithParamInterface<End> {
protected:
    registry::Registry& reg() { return tm->service<registry::Registry>(); }
    // QuitSaving passes SaveChanges=true so every changed document and template is written. Kill
    // terminates the process of the instance started last, so nothing is saved or cleaned up.
    void end(Variant& app) {
        switch (GetParam()) {
        case End::Quit: app.call(QStringLiteral("Quit")); break;
        case End::QuitSaving: app.call(QStringLiteral("Quit"), arg(QStringLiteral("SaveChanges"), true)); break;
        case End::Kill: desktop::of(*tm).terminateProcess(desktop::Pid(office().running().back()->processId)); break;
        }
    }
    // Looks for a name by walking the 1-based collection from Item(1) to Item(Count). With Count 0
    // the loop does not run and the result is false.
    static bool hasEntry(const Variant& entries, const QString& name) {
        for (int i = 1; i <= number(entries.get(QStringLiteral("Count"))); ++i)
            if (text(entries.call(QStringLiteral("Item"), i).get(QStringLiteral("Name"))) == name) return true;
        return false;
    }
};

TEST_P(Persistence, StartChangeEndStart) {
    const End how = GetParam();
    tm->createFolder(kFolder);
    writeDoc(kFolder + QStringLiteral("\\carta.docx"), QStringLiteral("p | Original\n"));
    Variant app = create();
    Variant doc = app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), kFolder + QStringLiteral("\\carta.docx"));
    // Settings of the user's word processor.
    Variant entries = app.get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries"));
    // The count before any change. One entry is added and one is deleted, so the count after the
    // restart must equal it again: with N standard entries, Add gives N+1 and Delete gives N.
    const int standard = number(entries.get(QStringLiteral("Count")));
    entries.call(QStringLiteral("Add"), QStringLiteral("ANDA"), QStringLiteral("Asociación Nacional de Artesanos"));
    entries.call(QStringLiteral("Item"), QStringLiteral("(c)")).call(QStringLiteral("Delete"));
    Variant options = app.get(QStringLiteral("Options"));
    options.put(QStringLiteral("ShowReadabilityStatistics"), true);
    // DefaultFilePath is a property with an index, so it is put through vb::invoke with the
    // arguments (0, path). It is read back at the same index 0.
    vb::invoke(options, QStringLiteral("DefaultFilePath"), vb::CallKind::Put, vb::Args{Variant(0), Variant(kFolder)});
    Variant view = app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View"));
    view.put(QStringLiteral("ShowAll"), true);
    view.put(QStringLiteral("RevisionsBalloonShowConnectingLines"), true);
    view.put(QStringLiteral("RevisionsBalloonSide"), 0);
    app.put(QStringLiteral("UserName"), QStringLiteral("Dirección General"));
    app.put(QStringLiteral("UserInitials"), QStringLiteral("DG"));
    // Files: the document, Normal.dotm and the user's building blocks.
    doc.get(QStringLiteral("Content")).put(QStringLiteral("Text"), QStringLiteral("Cambiado"));
    // Adds "Firma" (type 9, category General) to Normal.dotm. Like the document, it survives only
    // a saving end.
    app.get(QStringLiteral("NormalTemplate")).get(QStringLiteral("BuildingBlockEntries"))
        .call(QStringLiteral("Add"), QStringLiteral("Firma"), 9, QStringLiteral("General"), doc.get(QStringLiteral("Content")));
    Variant blocks = app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), kBlocks);
    blocks.get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("BuildingBlockEntries"))
        .call(QStringLiteral("Add"), QStringLiteral("DISCO"), 9, QStringLiteral("TECNOLOGÍA"), doc.get(QStringLiteral("Content")));
    // Makes carta.docx the active document again after the building blocks file was opened.
    doc.call(QStringLiteral("Activate"));
    EXPECT_TRUE(reg().keyExists(registry::HKEY_CURRENT_USER, kRecovery)) << "a running instance with documents keeps a recovery entry";

    end(app);
    // Once the instance has ended, any call on its application object fails with
    // kServerUnavailable.
    EXPECT_EQ(errorOf([&] { app.get(QStringLiteral("Visible")); }), word::kServerUnavailable);

    Variant next = create();
    // A clean end took its recovery entry away; a killed process left it for the engine to delete.
    EXPECT_EQ(reg().subKeyNames(registry::HKEY_CURRENT_USER, kRecovery).size(), how == End::Kill ? 1u : 0u);
    Variant again = next.get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries"));
    // Count, the lowercase lookup of "anda" and the absent "(c)" are all checked after every end,
    // Kill included, because AutoCorrect changes are written to disk as they are made.
    EXPECT_EQ(number(again.get(QStringLiteral("Count"))), standard);
    EXPECT_EQ(text(again.call(QStringLiteral("Item"), QStringLiteral("anda")).get(QStringLiteral("Value"))), QStringLiteral("Asociación Nacional de Artesanos"));
    EXPECT_FALSE(hasEntry(again, QStringLiteral("(c)")));
    // True options come back as -1, the automation value of True.
    EXPECT_EQ(number(next.get(QStringLiteral("Options")).get(QStringLiteral("ShowReadabilityStatistics"))), -1);
    EXPECT_EQ(text(next.get(QStringLiteral("Options")).get(QStringLiteral("DefaultFilePath"), 0)), kFolder);
    EXPECT_EQ(text(next.get(QStringLiteral("UserName"))), QStringLiteral("Dirección General"));
    EXPECT_EQ(text(next.get(QStringLiteral("UserInitials"))), QStringLiteral("DG"));
    Variant reopened = next.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), kFolder + QStringLiteral("\\carta.docx"));
    Variant nextView = next.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View"));
    EXPECT_EQ(number(nextView.get(QStringLiteral("ShowAll"))), -1);
    EXPECT_EQ(number(nextView.get(QStringLiteral("RevisionsBalloonShowConnectingLines"))), -1);
    EXPECT_EQ(number(nextView.get(QStringLiteral("RevisionsBalloonSide"))), 0);
    const bool saved = how == End::QuitSaving;
    EXPECT_EQ(text(reopened.get(QStringLiteral("Content")).get(QStringLiteral("Text"))),
              (saved ? QStringLiteral("Cambiado") : QStringLiteral("Original")) + QChar(13));
    EXPECT_EQ(hasEntry(next.get(QStringLiteral("NormalTemplate")).get(QStringLiteral("BuildingBlockEntries")), QStringLiteral("Firma")), saved);
    Variant blocksAgain = next.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), kBlocks);
    EXPECT_EQ(hasEntry(blocksAgain.get(QStringLiteral("AttachedTemplate")).get(QStringLiteral("BuildingBlockEntries")), QStringLiteral("DISCO")), saved);
    next.call(QStringLiteral("Quit"));
    // Releases the first instance's View object before the test returns.
    view = Variant();
}

// Names each instance of the suite after its End value: Quit, QuitSaving or Kill.
INSTANTIATE_TEST_SUITE_P(Ends, Persistence, ::testing::Values(End::Quit, End::QuitSaving, End::Kill),
                         [](const ::testing::TestParamInfo<End>& i) {
                             return std::string(i.param == End::Quit ? "Quit" : i.param == End::QuitSaving ? "QuitSaving" : "Kill");
                         });

class UserInformation : public WordTest {};

// UserName is read from the registry on every get, not cached at start. A value under the Policies
// key overrides the user's own value for as long as it exists.
TEST_F(UserInformation, IsReadLiveAndThePolicyValueWins) {
    Variant app = create();
    auto& reg = tm->service<registry::Registry>();
    // With no UserInfo value in the registry, the name is the Windows account name.
    EXPECT_EQ(text(app.get(QStringLiteral("UserName"))), QStringLiteral("candidato")) << "the Windows user when Office has none";
    reg.setText(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Office\\Common\\UserInfo"), QStringLiteral("UserName"),
                QStringLiteral("Sergio Pérez"));
    EXPECT_EQ(text(app.get(QStringLiteral("UserName"))), QStringLiteral("Sergio Pérez")) << "a running instance reads the registry";
    reg.setText(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Policies\\Microsoft\\Office\\Common\\UserInfo"), QStringLiteral("UserName"),
                QStringLiteral("Zozavurizeravez"));
    // The policy value is read while the user's value "Sergio Pérez" is still stored, and the
    // policy value is what comes back.
    EXPECT_EQ(text(app.get(QStringLiteral("UserName"))), QStringLiteral("Zozavurizeravez"));
    // Deleting the policy key gives the user's own name back, at once.
    reg.deleteValue(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Policies\\Microsoft\\Office\\Common\\UserInfo"), QStringLiteral("UserName"));
    EXPECT_EQ(text(app.get(QStringLiteral("UserName"))), QStringLiteral("Sergio Pérez"));
    // Quitting writes nothing back: a name restored after the instance was
    // used stays restored.
    app.put(QStringLiteral("UserName"), QStringLiteral("Otro"));
    reg.setText(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Office\\Common\\UserInfo"), QStringLiteral("UserName"),
                QStringLiteral("Sergio Pérez"));
    app.call(QStringLiteral("Quit"));
    EXPECT_EQ(reg.text(registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Microsoft\\Office\\Common\\UserInfo"), QStringLiteral("UserName")).value_or(QString()),
              QStringLiteral("Sergio Pérez"));
}


// The AutoCorrect list is the user's own file: a change that cannot be
// written (the disk is full, to the byte: part of the list reaches the disk
// before the write fails) is refused with Word's error and the reason, and
// the list stays as it was stored; once the disk takes writes, the same
// change is made.
TEST_F(WordTest, AnAutoCorrectChangeThatCannotBeWrittenIsRefusedAndTheListStays) {
    // what labels the case in the trace. change makes one edit to the list. made reports whether
    // that edit is visible in a given Entries collection.
    struct Case {
        const char* what;
        std::function<void(const Variant& entries)> change;
        std::function<bool(const Variant& entries)> made;
    };
    auto valueOf = [](const Variant& entries, const QString& name) {
        return text(entries.call(QStringLiteral("Item"), name).get(QStringLiteral("Value")));
    };
    auto has = [](const Variant& entries, const QString& name) {
        for (int i = 1; i <= number(entries.get(QStringLiteral("Count"))); ++i)
            if (text(entries.call(QStringLiteral("Item"), i).get(QStringLiteral("Name"))) == name) return true;
        return false;
    };
    // Each case either adds a new entry or edits ANDA, which every case first adds itself.
    const std::vector<Case> cases = {
        {"Entries.Add",
         [](const Variant& e) { e.call(QStringLiteral("Add"), QStringLiteral("NP"), QStringLiteral("Nicolás Pérez")); },
         [&](const Variant& e) { return has(e, QStringLiteral("NP")); }},
        {"Entry.Delete", [](const Variant& e) { e.call(QStringLiteral("Item"), QStringLiteral("ANDA")).call(QStringLiteral("Delete")); },
         [&](const Variant& e) { return !has(e, QStringLiteral("ANDA")); }},
        {"Entry.Value",
         [](const Variant& e) { e.call(QStringLiteral("Item"), QStringLiteral("ANDA")).put(QStringLiteral("Value"), QStringLiteral("otro")); },
         [&](const Variant& e) { return valueOf(e, QStringLiteral("ANDA")) == QStringLiteral("otro"); }},
    };
    machine::Disk& disk = tm->service<machine::Disk>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Variant app = create();
        Variant entries = app.get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries"));
        entries.call(QStringLiteral("Add"), QStringLiteral("ANDA"), QStringLiteral("Asociación Nacional de Artesanos"));
        // The real file path. The disk's record of the failed write must name this exact file.
        const QString file = tm->realPath(word::Settings(*tm).autoCorrectPath());
        // The bytes on disk after ANDA was added. They must be unchanged after the failed change,
        // even though part of a new list reached the disk.
        const QByteArray stored = tm.readFile(word::Settings(*tm).autoCorrectPath());
        ASSERT_FALSE(stored.isEmpty());
        const int count = number(entries.get(QStringLiteral("Count")));

        // Writes to any path ending in MSO3082.acl fail with the disk-full error after 40 bytes.
        // This gives a partial write, not a refused open.
        disk.injectFault({.pathEnd = QStringLiteral("MSO3082.acl"), .error = machine::diskFullError(), .bytesBeforeFailure = 40});
        // Taken before the change, so the test can check that exactly one failed write happened.
        const quint64 failedBefore = disk.failedWrites();
        try {
            // The change must throw. Reaching the next line means the full disk did not stop it.
            c.change(entries);
            ADD_FAILURE() << "the change was taken on a full disk";
        } catch (const vb::Error& e) {
            // The error carries Word's command-failed number and a Spanish description that names
            // the full disk as the reason.
            EXPECT_EQ(e.number(), word::kCommandFailed);
            EXPECT_EQ(e.description(), QStringLiteral("Word no puede guardar la lista de Autocorrección: el disco está lleno."));
        }
        EXPECT_EQ(disk.failedWrites(), failedBefore + 1) << "the engine sees the failed write";
        EXPECT_EQ(disk.lastFailedWrite().realPath, file);
        EXPECT_EQ(tm.readFile(word::Settings(*tm).autoCorrectPath()), stored) << "the stored list is whole";
        EXPECT_EQ(number(entries.get(QStringLiteral("Count"))), count);
        EXPECT_FALSE(c.made(entries));
        EXPECT_EQ(valueOf(entries, QStringLiteral("ANDA")), QStringLiteral("Asociación Nacional de Artesanos"));
        // The folder is the part of the list's path before its last backslash. It must hold only
        // MSO3082.acl, so no temporary or partial file is left beside it.
        EXPECT_EQ(tm->listFiles(word::Settings(*tm).autoCorrectPath().section(u'\\', 0, -2)),
                  QStringList{QStringLiteral("MSO3082.acl")})
            << "nothing is left beside the list";

        disk.clearFaults();
        // With the fault cleared, the same change on the same Entries object succeeds.
        c.change(entries);
        EXPECT_TRUE(c.made(entries));
        app.call(QStringLiteral("Quit"));
        // A fresh instance reads the list from disk, so made here proves the change was stored.
        Variant next = create();
        EXPECT_TRUE(c.made(next.get(QStringLiteral("AutoCorrect")).get(QStringLiteral("Entries")))) << "stored";
        // The next case starts from the standard list again.
        word::Settings(*tm).setAutoCorrectEntries(word::Settings::standardAutoCorrect());
        next.call(QStringLiteral("Quit"));
    }
}

}  // namespace
