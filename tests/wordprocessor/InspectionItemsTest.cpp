// Items 102 (the document's properties and personal information removed, its
// hidden text kept) and 105 (a word replaced throughout) on their starting documents as AbreEscenario opens it, and
// the inspection methods of tracked revisions and kept properties.
#include "WordItemFixture.h"
#include "wordprocessor/inspection/RevisionInspection.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

constexpr int kRemoveDocumentProperties = 8;
constexpr int kRemoveAll = 99;

void removeInformation(WordItemTest& t, int kind) { t.doc().call(QStringLiteral("RemoveDocumentInformation"), kind); }
// Deletes a hidden text of the document.
void deleteHidden(WordItemTest& t, const QString& hidden) {
    // Hidden text is shown first so that the content's text read next includes it, and so the
    // offsets found in it line up with the character positions that Range uses.
    t.window().get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), true);
    const QString all = vb::toText(t.doc().get(QStringLiteral("Content")).get(QStringLiteral("Text")));
    // indexOf gives -1 when the text is absent. The ASSERT then returns from this helper before
    // any Range is built, and the test is marked failed.
    const int at = int(all.indexOf(hidden));
    ASSERT_GE(at, 0);
    // The range runs from the match to just past it. For "Fecha trágica" found at offset 100, it
    // covers 100 to 113, thirteen characters, and Delete removes exactly that text.
    t.doc().call(QStringLiteral("Range"), at, at + int(hidden.size())).call(QStringLiteral("Delete"));
    // ShowAll is turned off again, the state the opening leaves, before the grader runs.
    t.window().get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), false);
}
// Reads ShowAll through the active pane's view. Item102_PropertiesRemoved uses it to check what
// the grader leaves behind.
bool showAll(WordItemTest& t) {
    return vb::isTrue(t.window().get(QStringLiteral("ActivePane")).get(QStringLiteral("View")).get(QStringLiteral("ShowAll")));
}

// The instance of a word in a range, or the first one of the document.
Variant found(WordItemTest& t, const QString& word, Variant within = Variant()) {
    // A default Variant is not an object, so without a range the search covers the whole content.
    // Find.Execute narrows the searched range to the match when it succeeds, so the returned range
    // is the found instance. When nothing is found, the EXPECT fails and the unnarrowed range is
    // returned.
    const Variant range = within.isObject() ? within : t.doc().get(QStringLiteral("Content"));
    EXPECT_TRUE(vb::isTrue(range.get(QStringLiteral("Find")).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), word))));
    return range;
}
// Paragraphs are numbered from 1, so the item at Count is the last one.
Variant lastParagraph(WordItemTest& t) {
    const Variant paragraphs = t.doc().get(QStringLiteral("Paragraphs"));
    return paragraphs.get(QStringLiteral("Item"), vb::toLong(paragraphs.get(QStringLiteral("Count")))).get(QStringLiteral("Range"));
}
// With tracking on, the edits that follow are recorded as revisions.
void track(WordItemTest& t) { t.doc().put(QStringLiteral("TrackRevisions"), true); }

// Each case gives its name, the item, what is done to the opened document ({} for nothing), the
// grade expected, the rows expected to be stored and, for some, a further check.
const ItemCase kCases[] = {
    {"Item105_AllReplaced", 105, rightAnswer(105), 1, {right()}},
    {"Item105_TrackedAndAccepted", 105,
     [](WordItemTest& t) {
         // Tracking goes on before the replacement, so each replacement becomes a revision.
         // Accepting them all leaves the same text as a plain replacement, which is graded right.
         track(t);
         rightAnswer(105)(t);
         t.doc().call(QStringLiteral("AcceptAllRevisions"));
     },
     1, {right()}},
    {"Item105_TrackedAndPending", 105,
     [](WordItemTest& t) {
         // The same replacements left pending are graded 0 with the not-replaced message.
         track(t);
         rightAnswer(105)(t);
     },
     0, {wrong(QStringLiteral("No reemplazó las palabras del texto duendecillo por el texto hombrecillo"))}},
    {"Item105_Untouched", 105, {}, 0, {wrong(kUntouched)}},
    {"Item105_FourteenOfFifteen", 105,
     [](WordItemTest& t) {
         // After all fifteen are replaced, the document's first hombrecillo is written back as
         // duendecillo, leaving fourteen.
         rightAnswer(105)(t);
         found(t, QStringLiteral("hombrecillo")).put(QStringLiteral("Text"), QStringLiteral("duendecillo"));
     },
     0, {wrong(QStringLiteral("No reemplazó todas las palabras del texto duendecillo por el texto hombrecillo"))}},
    {"Item105_OneInBold", 105,
     [](WordItemTest& t) {
         // The first instance is made bold. The fifteenth-in-bold case gets the same message, so
         // the position of the bold instance does not change the outcome.
         rightAnswer(105)(t);
         found(t, QStringLiteral("hombrecillo")).put(QStringLiteral("Bold"), true);
     },
     0, {wrong(QStringLiteral("Aplicó un formato de negrita a una de las instancias del texto HOMBRECILLO."))}},
    {"Item105_TheFifteenthInBold", 105,
     [](WordItemTest& t) {
         // The search is confined to the last paragraph, so the bold lands on the instance there
         // and not on the document's first.
         rightAnswer(105)(t);
         found(t, QStringLiteral("hombrecillo"), lastParagraph(t)).put(QStringLiteral("Bold"), true);
     },
     0, {wrong(QStringLiteral("Aplicó un formato de negrita a una de las instancias del texto HOMBRECILLO."))}},
    {"Item105_AnotherWord", 105,
     [](WordItemTest& t) {
         word_answers::replaceAll(t.app(), arg(QStringLiteral("FindText"), QStringLiteral("duendecillo")),
                                  arg(QStringLiteral("ReplaceWith"), QStringLiteral("enano")));
     },
     0, {wrong(QStringLiteral("No cambió todas las palabras del texto solicitado."))}},

    {"Item102_PropertiesRemoved", 102, rightAnswer(102), 1, {right()},
     [](WordItemTest& t) { EXPECT_TRUE(showAll(t)) << "the grader leaves hidden text shown"; }},
    {"Item102_EverythingRemoved", 102, [](WordItemTest& t) { removeInformation(t, kRemoveAll); }, 1, {right()}},
    {"Item102_Untouched", 102, {}, 0, {wrong(kUntouched)}},
    {"Item102_OnlyTheTitleRemoved", 102,
     [](WordItemTest& t) { t.doc().get(QStringLiteral("BuiltInDocumentProperties"), 1).put(QStringLiteral("Value"), QString()); }, 0,
     {wrong(QStringLiteral("No eliminó todas las propiedades e información personal del documento"))}},
    {"Item102_HiddenTextDeletedToo", 102,
     [](WordItemTest& t) {
         // Removing only the properties is right by itself; deleting the hidden text afterwards
         // makes the answer wrong.
         removeInformation(t, kRemoveDocumentProperties);
         deleteHidden(t, QStringLiteral("Fecha trágica"));
     },
     0,
     {wrong(QStringLiteral(
         "Eliminó el texto oculto del documento, en lugar de sólo las propiedades e información personal del documento"))}},
};

class InspectionItems : public ItemCaseTest {};

TEST_P(InspectionItems, GradedOnTheStartingDocument) { run(); }

// Each case's name becomes its test name, so names must be unique and made only of letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Cases, InspectionItems, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the inspection methods ------------------------------------------------------------

class RevisionInspection : public WordItemTest {
protected:
    void trackChanges() { doc().put(QStringLiteral("TrackRevisions"), true); }
    // The first instance of a word written over (deleted when `by` is empty).
    void replaceFirst(const QString& word, const QString& by) {
        // Searching the whole content narrows the range to the first match, so the write replaces
        // just that word. With tracking on, a replacement makes a deletion and an insertion, and
        // an empty `by` makes only a deletion.
        const Variant range = doc().get(QStringLiteral("Content"));
        ASSERT_TRUE(vb::isTrue(range.get(QStringLiteral("Find")).call(QStringLiteral("Execute"), arg(QStringLiteral("FindText"), word))));
        range.put(QStringLiteral("Text"), by);
    }
};

TEST_F(RevisionInspection, PendingRevisionsAreDescribedThreeAtMost) {
    open(102);
    // Stops here if opening failed fatally, since everything below reads the opened document.
    ASSERT_FALSE(HasFatalFailure());
    // A known message is set first so the checks can see whether the method overwrote it.
    word().MensajeCalificacion = QStringLiteral("de antes");
    EXPECT_FALSE(wordprocessor::DeVerdadNoHizoNada(*items));
    EXPECT_EQ(word().MensajeCalificacion, QStringLiteral("de antes")) << "left as it was without revisions";
    trackChanges();
    // Five revisions: two words replaced (a deletion and an insertion each), one word removed.
    replaceFirst(QStringLiteral("Militar"), QStringLiteral("Soldado"));
    replaceFirst(QStringLiteral("estadista"), QStringLiteral("político"));
    replaceFirst(QStringLiteral("Córcega"), QString());
    // Five revisions in order: Militar deleted, Soldado inserted, estadista deleted, político
    // inserted, Córcega deleted.
    EXPECT_EQ(vb::toLong(doc().get(QStringLiteral("Revisions")).get(QStringLiteral("Count"))), 5);
    EXPECT_TRUE(wordprocessor::DeVerdadNoHizoNada(*items));
    // Only the first three of the five revisions are described, each followed by " ; ".
    EXPECT_EQ(word().MensajeCalificacion, QStringLiteral("Realizó los siguientes cambios: Eliminó el texto: Militar ; Agregó el siguiente "
                                                         "texto: Soldado ; Eliminó el texto: estadista ; "));
    // Revision 5 alone is described, which is Córcega's deletion.
    EXPECT_EQ(wordprocessor::TipodeCambioRealizado(*items, 5), QStringLiteral("Eliminó el texto: Córcega "));
    // An index past the last revision gives an empty text.
    EXPECT_EQ(wordprocessor::TipodeCambioRealizado(*items, 9), QString()) << "no such revision";
}

TEST_F(RevisionInspection, TheKeptPropertiesAreThoseAfterTheStamping) {
    open(102);
    ASSERT_FALSE(HasFatalFailure());
    // The kept properties hold the stamped values: index 0 the author and index 7 the title.
    EXPECT_EQ(vb::toText(word().PropiedadesOriginales[0]), wordprocessor::kAuthor);
    EXPECT_EQ(vb::toText(word().PropiedadesOriginales[7]), wordprocessor::kTitle);
    EXPECT_TRUE(wordprocessor::EsElDocumentoOriginal(*items));
    // Any one property changed (the title is compared after the creation date).
    doc().get(QStringLiteral("BuiltInDocumentProperties"), 1).put(QStringLiteral("Value"), QStringLiteral("Otro"));
    EXPECT_FALSE(wordprocessor::EsElDocumentoOriginal(*items));
    doc().get(QStringLiteral("BuiltInDocumentProperties"), 1).put(QStringLiteral("Value"), wordprocessor::kTitle);
    EXPECT_TRUE(wordprocessor::EsElDocumentoOriginal(*items));
    // A creation date given later is a change.
    doc().get(QStringLiteral("BuiltInDocumentProperties"), 11).put(QStringLiteral("Value"), Variant::date(40000.0));
    EXPECT_FALSE(wordprocessor::EsElDocumentoOriginal(*items));
}

}  // namespace
}  // namespace word_items_test
