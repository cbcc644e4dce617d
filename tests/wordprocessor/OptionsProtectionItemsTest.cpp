// Options, protection and user information (items 61, 66, 67, 115, 141) on
// their starting documents as AbreEscenario opens and prepares them, and the
// protection items against a document whose unprotecting fails otherwise
// than by a wrong password.
#include "WordItemFixture.h"

#include "environment/Policies.h"
#include "environment/RegistryChanges.h"
#include "platform/office/OfficeUser.h"
#include "platform/registry/Registry.h"
#include "wordprocessor/grading/Branches.h"
#include "wordprocessor/grading/OptionsProtectionItems.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

const StoredRow kUntouchedRow = wrong(kUntouched);

// Named arguments pass Type and Password to Protect by name.
void protect(WordItemTest& t, int type, const QString& password) {
    t.doc().call(QStringLiteral("Protect"), arg(QStringLiteral("Type"), type), arg(QStringLiteral("Password"), password));
}
// The cases read -1 for an unprotected document and 0 to 3 for the types they protect with.
int protection(WordItemTest& t) { return vb::toLong(t.doc().get(QStringLiteral("ProtectionType"))); }

// The folder item 67 asks for, inside the documents folder.
QString backups(WordItemTest& t) { return t.documents() + QStringLiteral("\\RESPALDOS"); }
// DefaultFilePath takes an index, so it is written through vb::invoke with index 0 first and the
// folder as the value.
void setDefaultFolder(WordItemTest& t, const QString& folder) {
    vb::invoke(t.app().get(QStringLiteral("Options")), QStringLiteral("DefaultFilePath"), vb::CallKind::Put,
               vb::Args{Variant(0), Variant(folder)});
}
void openFile(WordItemTest& t, const QString& path) { t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Open"), path); }

// Both values are set on the running Word, where the grader reads them.
void setUser(WordItemTest& t, const QString& name, const QString& initials) {
    t.app().put(QStringLiteral("UserName"), name);
    t.app().put(QStringLiteral("UserInitials"), initials);
}

// Where a case ends with a check, it runs after grading; item 61's right answer leaves the
// document unprotected because the grader unprotects it with the right password.
const ItemCase kCases[] = {
    // ---- Item 61: tracked changes only, password "573" ------------------------------
    {"Item61_ProtectedForRevisions", 61, rightAnswer(61), 1, {right()},
     [](WordItemTest& t) { EXPECT_EQ(protection(t), -1) << "the right password unprotects it"; }},
    {"Item61_Untouched", 61, {}, 0, {kUntouchedRow}},
    {"Item61_CommentsOnly", 61, [](WordItemTest& t) { protect(t, 1, QStringLiteral("573")); }, 0,
     {wrong(QStringLiteral("La restricción de edición al protejer el documento no es correcta."))},
     [](WordItemTest& t) { EXPECT_EQ(protection(t), 1) << "no unprotect attempt"; }},
    {"Item61_WrongPassword", 61, [](WordItemTest& t) { protect(t, 0, QStringLiteral("375")); }, 0,
     {wrong(QStringLiteral("La contraseña de protección no es correcta."))},
     [](WordItemTest& t) { EXPECT_EQ(protection(t), 0); }},

    // ---- Item 66: readability statistics ---------------------------------------------
    {"Item66_StatisticsShown", 66, rightAnswer(66), 1, {right()},
     [](WordItemTest& t) {
         // After the right answer is graded, the option reads false.
         EXPECT_FALSE(vb::isTrue(t.app().get(QStringLiteral("Options")).get(QStringLiteral("ShowReadabilityStatistics"))));
     }},
    {"Item66_Untouched", 66, {}, 0, {kUntouchedRow}},

    // ---- Item 67: the default folder RESPALDOS and its copy opened --------------------
    {"Item67_FolderSetAndCopyOpened", 67, rightAnswer(67), 2, {right(1), right(2)}},
    {"Item67_Untouched", 67, {}, 0, {wrong(1, kUntouched), wrong(2, kUntouched)}},
    {"Item67_OnlyTheCopyOpened", 67, [](WordItemTest& t) { openFile(t, backups(t) + QStringLiteral("\\Visual Studio.rtf")); }, 1,
     {wrong(1, kUntouched), right(2)}},
    {"Item67_AnotherFolder", 67,
     [](WordItemTest& t) {
         // The default folder becomes the documents folder and the file is opened from there, so
         // both sub-items are wrong with texts naming MIS DOCUMENTOS.
         setDefaultFolder(t, t.documents());
         openFile(t, t.documents() + QStringLiteral("\\Visual Studio.rtf"));
     },
     0,
     {wrong(1, QStringLiteral("Configuró la carpeta MIS DOCUMENTOScomo la predeterminada, en lugar de la carpeta RESPALDOS (Que se "
                              "encuentra dentro de la carpeta Mis documentos)")),
      wrong(2, QStringLiteral("El archivo (Visual Studio.rtf) que abrió se encuentra dentro de la carpeta (MIS DOCUMENTOS) en lugar "
                              "de la carpeta RESPALDOS (Que se encuentra dentro de la carpeta Mis documentos)"))}},
    {"Item67_TwoDocumentsOpen", 67,
     [](WordItemTest& t) {
         // The right copy plus a new document makes two open documents, so sub-item 2 is not
         // graded and sub-item 1 stays untouched.
         openFile(t, backups(t) + QStringLiteral("\\Visual Studio.rtf"));
         t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Add"));
     },
     0, {wrong(1, kUntouched), wrong(2, QStringLiteral("Hay (2) documentos abiertos, por lo tanto este ejercicio no se evalúa"))}},
    {"Item67_AnotherDocument", 67, [](WordItemTest& t) { t.app().get(QStringLiteral("Documents")).call(QStringLiteral("Add")); }, 0,
     {wrong(1, kUntouched), wrong(2, QStringLiteral("El documento que abrió (Documento1) no corresponde con (Visual Studio.rtf)."))}},

    // ---- Item 115: the user name and initials of the instruction -----------------------
    {"Item115_NameAndInitials", 115, rightAnswer(115), 1, {right()}},
    {"Item115_InAnotherCase", 115, [](WordItemTest& t) { setUser(t, QStringLiteral("ANDRÉS VELARDE"), QStringLiteral("av")); }, 1,
     {right()}},
    {"Item115_Untouched", 115, {}, 0, {kUntouchedRow}},
    {"Item115_WrongInitials", 115, [](WordItemTest& t) { setUser(t, QStringLiteral("Andrés Velarde"), QStringLiteral("AB")); }, 0,
     {wrong(QStringLiteral("Las iniciales ABno corresponden a las solicitadas"))}},
    {"Item115_NameWithoutAccent", 115, [](WordItemTest& t) { setUser(t, QStringLiteral("Andres Velarde"), QStringLiteral("AV")); }, 0,
     {wrong(QStringLiteral("El nombre de Usuario Andres Velardeno corresponde al solicitado"))}},
    {"Item115_BothWrong", 115, [](WordItemTest& t) { setUser(t, QStringLiteral("Andréz Velarde"), QStringLiteral("AZ")); }, 0,
     {wrong(QStringLiteral("Las iniciales AZno corresponden a las solicitadas"))}},

    // ---- Item 141: reading only, password "pafrelo" -----------------------------------
    {"Item141_ProtectedForReading", 141, rightAnswer(141), 1, {right()},
     [](WordItemTest& t) { EXPECT_EQ(protection(t), -1); }},
    {"Item141_Untouched", 141, {}, 0, {kUntouchedRow}},
    {"Item141_Comments", 141, [](WordItemTest& t) { protect(t, 1, QStringLiteral("pafrelo")); }, 0,
     {wrong(QStringLiteral("Restringío el documento excepo para Comentarios, en lugar de dejarlo de Sólo lectura"))}},
    {"Item141_Forms", 141, [](WordItemTest& t) { protect(t, 2, QStringLiteral("pafrelo")); }, 0,
     {wrong(QStringLiteral("Restringío el documento excepo para Rellenado de formularios, en lugar de dejarlo de Sólo lectura"))}},
    {"Item141_Revisions", 141, [](WordItemTest& t) { protect(t, 0, QStringLiteral("pafrelo")); }, 0,
     {wrong(QStringLiteral("Restringío el documento excepo para Marcas de revisión, en lugar de dejarlo de Sólo lectura"))}},
    {"Item141_AnotherPassword", 141, [](WordItemTest& t) { protect(t, 3, QStringLiteral("pafrelito")); }, 0,
     {wrong(QStringLiteral("No protegió el documento con la contraseña pafrelo."))},
     [](WordItemTest& t) { EXPECT_EQ(protection(t), 3) << "the document stays protected"; }},
};

// An empty subclass gives these cases a suite of their own.
class OptionsProtectionItems : public ItemCaseTest {};

TEST_P(OptionsProtectionItems, GradedOnTheStartingDocument) { run(); }

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Cases, OptionsProtectionItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Item 115: the policy key and the kept user data ---------------------------------

class UserInformationItem : public WordItemTest {
protected:
    // A value missing from UserInfo reads as empty text, which is what the untouched case relies
    // on.
    QString storedUserValue(const QString& name) {
        return registry::readText(*machine, QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Common\\UserInfo"), name)
            .value_or(QString());
    }
};

TEST_F(UserInformationItem, TheOpeningLiftsThePolicyKeepsTheUserAndCorrectsTheInstruction) {
    // The policy is set first, and the name office::userName gives while it stands is kept for
    // comparison.
    environment::MSOPolicies(state);
    const QString policyName = office::userName(*machine);
    open(115);
    // The opening corrects the instruction's misspelt name to the one that is graded.
    EXPECT_FALSE(instruction.contains(QStringLiteral("Andréz")));
    EXPECT_TRUE(instruction.contains(QStringLiteral("\"Andrés Velarde\""))) << instruction.toStdString();
    EXPECT_FALSE(machine->service<registry::Registry>().keyExists(registry::HKEY_CURRENT_USER,
                                                                   QStringLiteral("Software\\Policies\\Microsoft\\Office\\Common")));
    // With the policy gone the user's own name shows.
    EXPECT_NE(word().UsuarioOriginal, policyName);
    EXPECT_EQ(word().UsuarioOriginal, office::userName(*machine));
    EXPECT_EQ(word().InicialesOriginales, office::userInitials(*machine));
}

TEST_F(UserInformationItem, AGradedAnswerWritesTheKeptUserBack) {
    open(115);
    const QString kept = word().UsuarioOriginal, keptInitials = word().InicialesOriginales;
    // The right name with wrong initials is graded 0.
    setUser(*this, QStringLiteral("Andrés Velarde"), QStringLiteral("AB"));
    EXPECT_EQ(grade(), std::optional<std::int16_t>(0));
    // Grading writes the kept name and initials back to the registry.
    EXPECT_EQ(storedUserValue(QStringLiteral("UserName")), kept);
    EXPECT_EQ(storedUserValue(QStringLiteral("UserInitials")), keptInitials);
    // The running Word reads the restored name live.
    EXPECT_EQ(vb::toText(app().get(QStringLiteral("UserName"))), kept) << "read live by the running instance";
}

TEST_F(UserInformationItem, AnUntouchedItemWritesNothingBack) {
    open(115);
    EXPECT_EQ(grade(), std::optional<std::int16_t>(0));
    // An untouched item writes nothing, so the missing value reads empty.
    EXPECT_TRUE(storedUserValue(QStringLiteral("UserName")).isEmpty());
}

// ---- Unprotecting that fails otherwise than by a wrong password ------------------------

// A document whose protection is `type` and whose Unprotect fails with Word's
// "command failed", as when the document cannot be changed at that moment.
class StubbornDocument : public automation::AutoObject<StubbornDocument> {
public:
    // Keeps the protection type the grader reads; Unprotect always raises error 4198.
    explicit StubbornDocument(int type) : type(type) {}
    static const automation::MemberTable<StubbornDocument>& members() {
        // The function-local static builds the member table once for all instances; each member
        // reads the type from its own instance.
        static const auto table = automation::MemberTable<StubbornDocument>(QStringLiteral("Document"))
            .prop(QStringLiteral("ProtectionType"), [](StubbornDocument& d, const vb::Args&) { return Variant(d.type); })
            .method(QStringLiteral("Unprotect"), [](StubbornDocument&, const vb::Args&) -> Variant { vb::raise(4198); });
        return table;
    }
    int type;
};
class StubbornWord : public automation::AutoObject<StubbornWord> {
public:
    explicit StubbornWord(int type) : type(type) {}
    static const automation::MemberTable<StubbornWord>& members() {
        static const auto table = automation::MemberTable<StubbornWord>(QStringLiteral("Application"))
            .prop(QStringLiteral("ActiveDocument"), [](StubbornWord& w, const vb::Args&) { return automation::make<StubbornDocument>(w.type); });
        return table;
    }
    int type;
};

struct UnprotectFailure {
    int id;
    int protectionType;
    const char* text;
};

class UnprotectFailing : public WordItemTest, public ::testing::WithParamInterface<UnprotectFailure> {};

TEST_P(UnprotectFailing, IsAWrongAnswerWithItsText) {
    const UnprotectFailure& c = GetParam();
    // The grader's Word is replaced by the stub, so every call the grader makes reaches it.
    state.AppOffice = automation::make<StubbornWord>(c.protectionType);
    item = catalogueItem(c.id);
    // Graded 0, with exactly one wrong row carrying the case's text.
    EXPECT_EQ(items->grade(item, 20), std::optional<std::int16_t>(0));
    EXPECT_EQ(rows(), std::vector<StoredRow>{wrong(QString::fromUtf8(c.text))});
    // The stub is dropped from the state even when the EXPECTs above fail, since they are not
    // fatal.
    state.AppOffice = Variant();
}

// With type 0, item 61 reports that the password could not be checked. With type 3, item 141 gives
// the same text as a wrong password.
INSTANTIATE_TEST_SUITE_P(Items, UnprotectFailing,
                         ::testing::Values(UnprotectFailure{61, 0, "No se pudo comprobar la contraseña de protección del documento."},
                                           UnprotectFailure{141, 3, "No protegió el documento con la contraseña pafrelo."}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.id); });

}  // namespace
}  // namespace word_items_test
