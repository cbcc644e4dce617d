// The review families: comments, tracked changes, comparing and combining
// documents, and the document inspection that removes personal information;
// each kept through save and reopen and shown by the window.
#include "ShownPages.h"
#include "WordFixture.h"
#include "platform/word/Review.h"
#include "platform/word/WordView.h"

using namespace word_test;

namespace {

// Each helper takes the application and goes through ActiveDocument on every call, so after a
// reopen, a compare or a merge it reads whichever document became active, not a stored one.
class ReviewTest : public WordTest {
protected:
    static Variant doc(const Variant& app) { return app.get(QStringLiteral("ActiveDocument")); }
    static Variant comments(const Variant& app) { return doc(app).get(QStringLiteral("Comments")); }
    static Variant revisions(const Variant& app) { return doc(app).get(QStringLiteral("Revisions")); }
    static Variant range(const Variant& app, int a, int b) { return doc(app).call(QStringLiteral("Range"), a, b); }
    static QString mainText(const Variant& app) { return text(doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Text"))); }
    // A comment's text and the text it is about.
    static std::pair<QString, QString> comment(const Variant& app, int k) {
        // Item is read as a property with an index; the comment's Range holds its own text and
        // Scope the text it is about.
        const Variant c = comments(app).get(QStringLiteral("Item"), k);
        return {text(c.get(QStringLiteral("Range")).get(QStringLiteral("Text"))), text(c.get(QStringLiteral("Scope")).get(QStringLiteral("Text")))};
    }
    static std::pair<int, QString> revision(const Variant& app, int k) {
        const Variant r = revisions(app).get(QStringLiteral("Item"), k);
        // Returns the revision's Type with its text; in this file 2 is a deletion and 1 an
        // insertion, as the tests' pairs show.
        return {number(r.get(QStringLiteral("Type"))), text(r.get(QStringLiteral("Range")).get(QStringLiteral("Text")))};
    }
    // Saves under path in the given FileFormat, closes, and opens the saved file, which then
    // becomes the active document that the other helpers read.
    void reopenIn(Variant& app, const QString& path, int format) {
        doc(app).call(QStringLiteral("SaveAs"), arg(QStringLiteral("FileName"), path), arg(QStringLiteral("FileFormat"), format));
        doc(app).call(QStringLiteral("Close"));
        app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), path);
    }
    // Each file name is paired with the FileFormat passed to SaveAs; the loops go through them in
    // order, each reopening from the previous save, so a loss in one format also shows in every
    // later one.
    static const inline std::vector<std::pair<QString, int>> kFormats = {
        {QStringLiteral("uno.doc"), 0},   {QStringLiteral("dos.dot"), 1},  {QStringLiteral("tres.docx"), 12}, {QStringLiteral("cuatro.htm"), 8},
        {QStringLiteral("cinco.mht"), 9}, {QStringLiteral("seis.rtf"), 6}, {QStringLiteral("siete.dotx"), 14}};
};

// ---- comments ---------------------------------------------------------------------

TEST_F(ReviewTest, CommentsAreAddedReadChangedAndDeleted) {
    // Text "Los pregoneros anuncian el bando.\rSegundo párrafo.\r".
    Variant app = withText(QStringLiteral("p | Los pregoneros anuncian el bando.\np | Segundo párrafo.\n"));
    // UserName and UserInitials become the Author and Initial of every comment added afterwards.
    app.put(QStringLiteral("UserName"), QStringLiteral("Andrés Velarde"));
    app.put(QStringLiteral("UserInitials"), QStringLiteral("AV"));
    EXPECT_EQ(number(comments(app).get(QStringLiteral("Count"))), 0);
    // "pregoneros" is 4 to 14; the second paragraph starts at 34.
    const Variant added = comments(app).call(QStringLiteral("Add"), range(app, 4, 14), QStringLiteral("INVESTIGAR PALABRA"));
    EXPECT_EQ(text(added.get(QStringLiteral("Author"))), QStringLiteral("Andrés Velarde"));
    EXPECT_EQ(text(added.get(QStringLiteral("Initial"))), QStringLiteral("AV"));
    EXPECT_EQ(number(added.get(QStringLiteral("Range")).get(QStringLiteral("StoryType"))), 4) << "the comments story";
    // 34 to 41 is "Segundo".
    comments(app).call(QStringLiteral("Add"), range(app, 34, 41), QStringLiteral("Otro"));
    // A comment at an insertion point is about the word there.
    comments(app).call(QStringLiteral("Add"), range(app, 1, 1), QStringLiteral("Artículo"));
    ASSERT_EQ(number(comments(app).get(QStringLiteral("Count"))), 3);
    // In the order of the text they are about.
    EXPECT_EQ(comment(app, 1), std::make_pair(QStringLiteral("Artículo"), QStringLiteral("Los")));
    EXPECT_EQ(comment(app, 2), std::make_pair(QStringLiteral("INVESTIGAR PALABRA"), QStringLiteral("pregoneros")));
    EXPECT_EQ(comment(app, 3), std::make_pair(QStringLiteral("Otro"), QStringLiteral("Segundo")));
    // Index follows that same text order, not the order of adding.
    EXPECT_EQ(number(comments(app).get(QStringLiteral("Item"), 3).get(QStringLiteral("Index"))), 3);
    EXPECT_EQ(mainText(app), QStringLiteral("Los pregoneros anuncian el bando.\rSegundo párrafo.\r")) << "the text itself is unchanged";
    // A range or the selection has the comments it touches.
    EXPECT_EQ(number(range(app, 0, 10).get(QStringLiteral("Comments")).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(number(range(app, 15, 30).get(QStringLiteral("Comments")).get(QStringLiteral("Count"))), 0);
    // A collapsed selection at 6 lies inside "pregoneros", so its one comment is that word's.
    range(app, 6, 6).call(QStringLiteral("Select"));
    const Variant sel = app.get(QStringLiteral("Selection"));
    ASSERT_EQ(number(sel.get(QStringLiteral("Comments")).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(text(sel.get(QStringLiteral("Comments")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text"))),
              QStringLiteral("INVESTIGAR PALABRA"));
    // Its text rewritten through its range.
    comments(app).get(QStringLiteral("Item"), 2).get(QStringLiteral("Range")).put(QStringLiteral("Text"), QStringLiteral("¿pregoneros? VERIFICAR"));
    EXPECT_EQ(comment(app, 2).first, QStringLiteral("¿pregoneros? VERIFICAR"));
    // Errors: no such comment, no range to comment.
    EXPECT_EQ(errorOf([&] { comments(app).get(QStringLiteral("Item"), 4); }), word::kMemberMissing);
    EXPECT_EQ(errorOf([&] { comments(app).call(QStringLiteral("Add"), QStringLiteral("texto"), QStringLiteral("x")); }), vb::kTypeMismatch);
    // Deleted, and gone with all of its text.
    const Variant first = comments(app).get(QStringLiteral("Item"), 1);
    first.call(QStringLiteral("Delete"));
    // The held object no longer answers once its comment is deleted; reading it raises 5825.
    EXPECT_EQ(errorOf([&] { first.get(QStringLiteral("Author")); }), 5825);
    // Deleting "Segundo" also deletes the comment on it, leaving only the one on "pregoneros".
    range(app, 34, 41).call(QStringLiteral("Delete"));
    ASSERT_EQ(number(comments(app).get(QStringLiteral("Count"))), 1);
    EXPECT_EQ(comment(app, 1).second, QStringLiteral("pregoneros"));
    doc(app).call(QStringLiteral("DeleteAllComments"));
    EXPECT_EQ(number(comments(app).get(QStringLiteral("Count"))), 0);
}

TEST_F(ReviewTest, CommentsComeFromTheTextFormAndSurviveEveryFormat) {
    // The folder is made before any document is opened in it or saved under it.
    tm->createFolder(QStringLiteral("C:\\Docs"));
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"),
                          QStringLiteral("p | En 1810 el cabildo {comment=\"¿decidió?\" author=\"Ana Ruiz\" initial=AR|decidió} desconocer.\n"));
    // The comment attributes in the text form give one comment with its own author and initials.
    ASSERT_EQ(number(comments(app).get(QStringLiteral("Count"))), 1);
    // Text edited before the scope moves it.
    range(app, 0, 0).call(QStringLiteral("InsertBefore"), QStringLiteral("Así, "));
    // "Así, " shifts the scope by 5, and each reopen must still find the comment on "decidió" with
    // its author and initials.
    for (const auto& [name, format] : kFormats) {
        reopenIn(app, QStringLiteral("C:\\Docs\\") + name, format);
        ASSERT_EQ(number(comments(app).get(QStringLiteral("Count"))), 1) << name.toStdString();
        EXPECT_EQ(comment(app, 1), std::make_pair(QStringLiteral("¿decidió?"), QStringLiteral("decidió"))) << name.toStdString();
        EXPECT_EQ(text(comments(app).get(QStringLiteral("Item"), 1).get(QStringLiteral("Author"))), QStringLiteral("Ana Ruiz"));
        EXPECT_EQ(text(comments(app).get(QStringLiteral("Item"), 1).get(QStringLiteral("Initial"))), QStringLiteral("AR"));
    }
}

// ---- tracked changes ----------------------------------------------------------------

TEST_F(ReviewTest, TrackedEditsAreRecordedAndReadAsTheyLeaveTheText) {
    // Text "El duendecillo salta alto.\r", with "salta" bold.
    Variant app = withText(QStringLiteral("p | El duendecillo {bold=true|salta} alto.\n"));
    app.put(QStringLiteral("UserName"), QStringLiteral("Revisora"));
    EXPECT_EQ(number(doc(app).get(QStringLiteral("TrackRevisions"))), 0);
    // "duendecillo" runs 3 to 14; with tracking off (0 above) it becomes "nada" and no revision is
    // recorded.
    range(app, 3, 14).put(QStringLiteral("Text"), QStringLiteral("nada"));
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 0) << "not tracked";
    doc(app).put(QStringLiteral("TrackRevisions"), true);
    // With tracking on, replacing "nada" records its deletion followed by the insertion.
    range(app, 3, 7).put(QStringLiteral("Text"), QStringLiteral("hombrecillo"));
    // The deleted text is not read; it waits as a revision before the insertion.
    EXPECT_EQ(text(doc(app).get(QStringLiteral("Paragraphs")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Range")).get(QStringLiteral("Text"))),
              QStringLiteral("El hombrecillo salta alto.\r"));
    ASSERT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(revision(app, 1), std::make_pair(2, QStringLiteral("nada")));
    EXPECT_EQ(revision(app, 2), std::make_pair(1, QStringLiteral("hombrecillo")));
    EXPECT_EQ(text(revisions(app).get(QStringLiteral("Item"), 2).get(QStringLiteral("Author"))), QStringLiteral("Revisora"));
    // A text revision has no format description, so it reads empty.
    EXPECT_EQ(text(revisions(app).get(QStringLiteral("Item"), 2).get(QStringLiteral("FormatDescription"))), QString());
    // Typing on at the end of an insertion grows it; deleting what was
    // inserted leaves no trace; deleting one character after another grows one deletion.
    range(app, 14, 14).call(QStringLiteral("InsertAfter"), QStringLiteral("s"));
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 2);
    EXPECT_EQ(revision(app, 2).second, QStringLiteral("hombrecillos"));
    // Deleting the "s" that was itself inserted shrinks the insertion and adds no deletion.
    range(app, 14, 15).call(QStringLiteral("Delete"));
    EXPECT_EQ(revision(app, 2).second, QStringLiteral("hombrecillo"));
    // In "El hombrecillo salta alto.\r" 21 is the "a" of "alto"; once deleted it takes no
    // position, so the same range next holds "l", and both join one deletion "al".
    range(app, 21, 22).call(QStringLiteral("Delete"));
    range(app, 21, 22).call(QStringLiteral("Delete"));
    ASSERT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(revision(app, 3), std::make_pair(2, QStringLiteral("al")));
    EXPECT_EQ(mainText(app), QStringLiteral("El hombrecillo salta to.\r"));
    // A range has the revisions it touches.
    EXPECT_EQ(number(range(app, 0, 3).get(QStringLiteral("Revisions")).get(QStringLiteral("Count"))), 1) << "the deletion at 3";
    // 5 to 6 lies inside "hombrecillo" and touches only the insertion.
    EXPECT_EQ(number(range(app, 5, 6).get(QStringLiteral("Revisions")).get(QStringLiteral("Count"))), 1);
    // Rejecting everything gives the text back with its formats; accepting keeps it.
    doc(app).call(QStringLiteral("RejectAllRevisions"));
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(mainText(app), QStringLiteral("El nada salta alto.\r"));
    // With "nada" back, 8 to 13 is "salta" again.
    EXPECT_EQ(number(range(app, 8, 13).get(QStringLiteral("Bold"))), -1) << "\"salta\" kept its bold";
    // Tracking is still on, so this replacement again makes a deletion (item 1) and an insertion.
    range(app, 3, 7).put(QStringLiteral("Text"), QStringLiteral("otro"));
    const Variant one = revisions(app).get(QStringLiteral("Item"), 1);
    // Rejecting only the deletion brings "nada" back beside the still pending "otro", and the
    // rejected object raises 5825 when read.
    one.call(QStringLiteral("Reject"));
    EXPECT_EQ(errorOf([&] { one.get(QStringLiteral("Type")); }), 5825);
    EXPECT_EQ(mainText(app), QStringLiteral("El nadaotro salta alto.\r"));
    // AcceptAll keeps the insertion as plain text.
    revisions(app).call(QStringLiteral("AcceptAll"));
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(mainText(app), QStringLiteral("El nadaotro salta alto.\r"));
    EXPECT_EQ(errorOf([&] { revisions(app).get(QStringLiteral("Item"), 1); }), word::kMemberMissing);
}

TEST_F(ReviewTest, AReplaceAllWhileTrackingLeavesPendingRevisions) {
    // Three occurrences, two in the first paragraph and one in the second.
    Variant app = withText(QStringLiteral("p | duendecillo y duendecillo\np | otro duendecillo\n"));
    doc(app).put(QStringLiteral("TrackRevisions"), true);
    const Variant find = doc(app).get(QStringLiteral("Content")).get(QStringLiteral("Find"));
    find.put(QStringLiteral("Text"), QStringLiteral("duendecillo"));
    find.get(QStringLiteral("Replacement")).put(QStringLiteral("Text"), QStringLiteral("hombrecillo"));
    // Replace 2 replaces every occurrence, and Execute reports True.
    EXPECT_TRUE(vb::isTrue(find.call(QStringLiteral("Execute"), arg(QStringLiteral("Replace"), 2))));
    EXPECT_EQ(mainText(app), QStringLiteral("hombrecillo y hombrecillo\rotro hombrecillo\r"));
    // Each replacement records a deletion and an insertion: three pairs make 6, in text order.
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 6);
    EXPECT_EQ(revision(app, 1), std::make_pair(2, QStringLiteral("duendecillo")));
    EXPECT_EQ(revision(app, 2), std::make_pair(1, QStringLiteral("hombrecillo")));
    // Those of the second paragraph accepted, then all.
    const Variant second = doc(app).get(QStringLiteral("Paragraphs")).get(QStringLiteral("Item"), 2).get(QStringLiteral("Range"));
    // Accepting through the second paragraph's range takes only its one pair, leaving 4.
    second.get(QStringLiteral("Revisions")).call(QStringLiteral("AcceptAll"));
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 4);
    revisions(app).call(QStringLiteral("AcceptAll"));
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(mainText(app), QStringLiteral("hombrecillo y hombrecillo\rotro hombrecillo\r"));
}

TEST_F(ReviewTest, RevisionsAndTrackingSurviveEveryFormat) {
    tm->createFolder(QStringLiteral("C:\\Docs"));
    Variant app = openDoc(QStringLiteral("C:\\Docs\\base.docx"), QStringLiteral("p | uno dos tres\n"));
    doc(app).put(QStringLiteral("TrackRevisions"), true);
    // One tracked replacement gives a deletion of "dos" and an insertion of "DOS" before the first
    // save.
    range(app, 4, 7).put(QStringLiteral("Text"), QStringLiteral("DOS"));
    for (const auto& [name, format] : kFormats) {
        reopenIn(app, QStringLiteral("C:\\Docs\\") + name, format);
        // The tracking setting itself must come back True (-1) after each round trip, not only the
        // revisions.
        EXPECT_EQ(number(doc(app).get(QStringLiteral("TrackRevisions"))), -1) << name.toStdString();
        ASSERT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 2) << name.toStdString();
        EXPECT_EQ(revision(app, 1), std::make_pair(2, QStringLiteral("dos")));
        EXPECT_EQ(revision(app, 2), std::make_pair(1, QStringLiteral("DOS")));
        EXPECT_EQ(mainText(app), QStringLiteral("uno DOS tres\r"));
    }
    // Rejecting after the last reopen restores "dos", so the deletion kept its text through every
    // format.
    doc(app).call(QStringLiteral("RejectAllRevisions"));
    EXPECT_EQ(mainText(app), QStringLiteral("uno dos tres\r"));
}

// ---- the difference of two texts ------------------------------------------------------

struct DiffCase {
    // Used as the name of the generated test, so it must be unique.
    const char* name;
    const char* original;
    const char* revised;
    // Each change as "-removed" or "+inserted", in order.
    std::vector<const char*> changes;
};

// A word carries the space after it ("+dos "), punctuation is a unit of its own, a paragraph mark
// goes with its paragraph, and an accent makes two words differ.
const DiffCase kDiffCases[] = {
    {"Same", "uno dos tres", "uno dos tres", {}},
    {"WordReplaced", "uno dos tres", "uno DOS tres", {"-dos", "+DOS"}},
    {"WordAdded", "uno tres", "uno dos tres", {"+dos "}},
    {"WordRemoved", "uno dos tres", "uno tres", {"-dos "}},
    {"AllNew", "", "Guacamole", {"+Guacamole"}},
    {"AllGone", "Guacamole", "", {"-Guacamole"}},
    {"PunctuationIsAUnit", "Hola, mundo.", "Hola; mundo.", {"-,", "+;"}},
    {"ParagraphAdded", "uno\rtres", "uno\rdos\rtres", {"+dos\r"}},
    {"SeveralPlaces", "a b c d e", "a X c d Y", {"-b", "+X", "-e", "+Y"}},
    {"AccentsCount", "decidio", "decidió", {"-decidio", "+decidió"}},
};

class DiffWords : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DiffWords, ChangesTurnTheOriginalIntoTheRevised) {
    const DiffCase& c = GetParam();
    const QString original = QString::fromUtf8(c.original), revised = QString::fromUtf8(c.revised);
    // Steps give half-open stretches, origStart to origEnd in the original and revStart to revEnd
    // in the revised text, as their use with mid shows.
    const auto steps = word::diffWords(original, revised);
    QStringList changes;
    QString rebuilt;
    int kept = 0;
    for (const word::DiffStep& s : steps) {
        if (s.kind == word::DiffStep::Same) {
            // A Same step must cover equal text in both.
            EXPECT_EQ(original.mid(s.origStart, s.origEnd - s.origStart), revised.mid(s.revStart, s.revEnd - s.revStart));
            // Kept and inserted stretches are appended in step order; removed ones are only
            // listed, as they are not part of the revised text.
            rebuilt += original.mid(s.origStart, s.origEnd - s.origStart);
            kept += s.origEnd - s.origStart;
        } else if (s.kind == word::DiffStep::Removed) {
            changes << QStringLiteral("-") + original.mid(s.origStart, s.origEnd - s.origStart);
        } else {
            changes << QStringLiteral("+") + revised.mid(s.revStart, s.revEnd - s.revStart);
            rebuilt += revised.mid(s.revStart, s.revEnd - s.revStart);
        }
    }
    QStringList expected;
    for (const char* e : c.changes) expected << QString::fromUtf8(e);
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(rebuilt, revised) << "the kept and inserted stretches make the revised text";
}

// The fourth argument names each instance after its case; gtest requires those names to be unique
// and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DiffWords, ::testing::ValuesIn(kDiffCases), [](const auto& info) { return std::string(info.param.name); });

// ---- comparing and combining ----------------------------------------------------------

class CompareTest : public ReviewTest {
protected:
    // Writes Revisado.docx (property 3 "Chef Revisor", 12 points, Alignment 1 on the first
    // paragraph) and opens Receta.doc at 14 points with the older text; Receta stays the active
    // document.
    Variant twoDocuments() {
        tm->createFolder(QStringLiteral("C:\\Docs"));
        writeDoc(QStringLiteral("C:\\Docs\\Revisado.docx"),
                 QStringLiteral("property 3 \"Chef Revisor\"\np alignment=1 font.size=12 | Guacamole\np font.size=12 | 2 huevos y 3 aguacates\n"));
        return openDoc(QStringLiteral("C:\\Docs\\Receta.doc"), QStringLiteral("p font.size=14 | Guacamol\np | 1 huevo y 3 aguacates\n"));
    }
};

TEST_F(CompareTest, ComparingMakesANewNewestDocumentWhoseChangesGiveTheRevisedOne) {
    Variant app = twoDocuments();
    const Variant original = doc(app);
    const Variant revised = app.get(QStringLiteral("Documents")).call(QStringLiteral("Open"), QStringLiteral("C:\\Docs\\Revisado.docx"));
    // Three words differ, so the result holds six revisions, a deletion and an insertion for each.
    const Variant result = app.call(QStringLiteral("CompareDocuments"), original, revised);
    // The result is placed first in both Documents and Windows and becomes the active document;
    // with the two inputs that makes three windows.
    EXPECT_EQ(text(result.get(QStringLiteral("Name"))), QStringLiteral("Comparar resultado 1"));
    EXPECT_EQ(text(app.get(QStringLiteral("Documents")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Name"))), QStringLiteral("Comparar resultado 1"));
    EXPECT_EQ(text(app.get(QStringLiteral("Windows")).get(QStringLiteral("Item"), 1).get(QStringLiteral("Document")).get(QStringLiteral("Name"))),
              QStringLiteral("Comparar resultado 1"));
    EXPECT_EQ(number(app.get(QStringLiteral("Windows")).get(QStringLiteral("Count"))), 3);
    EXPECT_EQ(text(doc(app).get(QStringLiteral("Name"))), QStringLiteral("Comparar resultado 1")) << "active";
    // Guacamol / Guacamole, 1 / 2, huevo / huevos.
    ASSERT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 6);
    EXPECT_EQ(revision(app, 1), std::make_pair(2, QStringLiteral("Guacamol")));
    EXPECT_EQ(revision(app, 2), std::make_pair(1, QStringLiteral("Guacamole")));
    // The revisions' author is the revised document's property 3.
    EXPECT_EQ(text(revisions(app).get(QStringLiteral("Item"), 1).get(QStringLiteral("Author"))), QStringLiteral("Chef Revisor"));
    doc(app).call(QStringLiteral("AcceptAllRevisions"));
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 0);
    EXPECT_EQ(mainText(app), QStringLiteral("Guacamole\r2 huevos y 3 aguacates\r"));
    // Accepting also brings the revised font size and alignment, not only the text.
    EXPECT_EQ(number(range(app, 0, 9).get(QStringLiteral("Font")).get(QStringLiteral("Size"))), 12) << "the revised formats";
    EXPECT_EQ(number(range(app, 0, 9).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Alignment"))), 1);
    // The originals are untouched; rejecting all gives the original text back.
    EXPECT_EQ(text(original.get(QStringLiteral("Content")).get(QStringLiteral("Text"))), QStringLiteral("Guacamol\r1 huevo y 3 aguacates\r"));
    // The result number runs across compares and merges, so this merge after one compare is 2.
    const Variant second = app.call(QStringLiteral("MergeDocuments"), original, revised);
    EXPECT_EQ(text(second.get(QStringLiteral("Name"))), QStringLiteral("Combinar resultado 2"));
    // Rejecting all on the merge result brings back the original text.
    second.get(QStringLiteral("Revisions")).call(QStringLiteral("RejectAll"));
    EXPECT_EQ(text(second.get(QStringLiteral("Content")).get(QStringLiteral("Text"))), QStringLiteral("Guacamol\r1 huevo y 3 aguacates\r"));
    // A string in place of a document is a type mismatch.
    EXPECT_EQ(errorOf([&] { app.call(QStringLiteral("CompareDocuments"), original, QStringLiteral("x")); }), vb::kTypeMismatch);
}

TEST_F(CompareTest, MergingAFileFromTheDocumentIntoANewOneOrIntoItself) {
    Variant app = twoDocuments();
    const Variant original = doc(app);
    // Merge with a file name reads that file into a new result document, which becomes active.
    original.call(QStringLiteral("Merge"), QStringLiteral("C:\\Docs\\Revisado.docx"));
    EXPECT_EQ(text(doc(app).get(QStringLiteral("Name"))), QStringLiteral("Combinar resultado 1"));
    EXPECT_EQ(number(app.get(QStringLiteral("Documents")).get(QStringLiteral("Count"))), 2) << "the revised file is read, not opened";
    // Into the document itself: its text becomes the revised one, as changes.
    original.call(QStringLiteral("Compare"), arg(QStringLiteral("Name"), QStringLiteral("C:\\Docs\\Revisado.docx")), arg(QStringLiteral("CompareTarget"), 1));
    EXPECT_EQ(text(doc(app).get(QStringLiteral("Name"))), QStringLiteral("Receta.doc"));
    EXPECT_EQ(mainText(app), QStringLiteral("Guacamole\r2 huevos y 3 aguacates\r"));
    EXPECT_EQ(number(revisions(app).get(QStringLiteral("Count"))), 6);
    EXPECT_EQ(number(range(app, 0, 9).get(QStringLiteral("ParagraphFormat")).get(QStringLiteral("Alignment"))), 1);
    doc(app).call(QStringLiteral("RejectAllRevisions"));
    EXPECT_EQ(mainText(app), QStringLiteral("Guacamol\r1 huevo y 3 aguacates\r"));
    // A missing file raises kFileNotFound.
    EXPECT_EQ(errorOf([&] { original.call(QStringLiteral("Merge"), QStringLiteral("C:\\Docs\\NoEsta.docx")); }), word::kFileNotFound);
}

// ---- document inspection -----------------------------------------------------------------

TEST_F(ReviewTest, RemovingPropertiesAndPersonalInformationKeepsTheText) {
    // Sets built-in properties by number and one custom property; the paragraph has hidden text
    // and a comment by Ana.
    Variant app = withText(QStringLiteral("property 1 \"Un título\"\nproperty 2 Tema\nproperty 3 Autora\nproperty 4 claves\nproperty 5 Notas\n"
                                          "property 11 1/2/2010\nproperty 18 Categoría\nproperty 21 Empresa\ncustom Revisor Ana\n"
                                          "p | Texto {hidden=true|oculto} y {comment=Nota author=Ana initial=A|visible}.\n"));
    // Reads the Value of built-in property k from the active document.
    auto property = [&](int k) { return doc(app).get(QStringLiteral("BuiltInDocumentProperties"), k).get(QStringLiteral("Value")); };
    // 8 empties the listed built-in properties and all custom ones, but leaves property 11 and the
    // comment.
    doc(app).call(QStringLiteral("RemoveDocumentInformation"), 8);
    for (int k : {1, 2, 3, 4, 5, 18, 21}) EXPECT_EQ(text(property(k)), QString()) << k;
    EXPECT_EQ(number(doc(app).get(QStringLiteral("CustomDocumentProperties")).get(QStringLiteral("Count"))), 0);
    // Both sides go through toDate, so the check does not depend on how the date is written out.
    EXPECT_EQ(vb::toDate(property(11)), vb::toDate(Variant(QStringLiteral("1/2/2010")))) << "the creation date stays";
    EXPECT_EQ(number(comments(app).get(QStringLiteral("Count"))), 1);
    // 4 keeps the comment but replaces its author with "Autor"; 99 below removes it.
    doc(app).call(QStringLiteral("RemoveDocumentInformation"), 4);
    EXPECT_EQ(text(comments(app).get(QStringLiteral("Item"), 1).get(QStringLiteral("Author"))), QStringLiteral("Autor"));
    doc(app).call(QStringLiteral("RemoveDocumentInformation"), 99);
    EXPECT_EQ(number(comments(app).get(QStringLiteral("Count"))), 0);
    // ShowAll makes hidden text readable, showing that none of these calls removed it.
    app.get(QStringLiteral("ActiveWindow")).get(QStringLiteral("View")).put(QStringLiteral("ShowAll"), true);
    EXPECT_EQ(mainText(app), QStringLiteral("Texto oculto y visible.\r")) << "hidden text stays";
    // 12 is refused although 99 was accepted.
    EXPECT_EQ(errorOf([&] { doc(app).call(QStringLiteral("RemoveDocumentInformation"), 12); }), word::kOutOfRange);
    doc(app).call(QStringLiteral("Protect"), 3);
    // Once protected with 3, the document refuses removal.
    EXPECT_EQ(errorOf([&] { doc(app).call(QStringLiteral("RemoveDocumentInformation"), 8); }), word::kDocumentProtected);
}

// ---- the window -----------------------------------------------------------------------------

TEST_F(ReviewTest, TheWindowShowsCommentsAndRevisionsAsMarkup) {
    // The screen is built over the same office that runs the application and renders its windows
    // on flush.
    word::WordScreen screen(office());
    Variant app = withText(QStringLiteral("p | Los {comment=\"Revisar\" author=Ana initial=AR|pregoneros} cantan.\n"));
    doc(app).put(QStringLiteral("TrackRevisions"), true);
    // 15 to 21 is "cantan", replaced under tracking.
    range(app, 15, 21).put(QStringLiteral("Text"), QStringLiteral("gritan"));
    app.put(QStringLiteral("Visible"), true);
    screen.flush();
    // viewOf finds the view built for the first running application once it is visible and
    // flushed.
    word::WordView* view = screen.viewOf(*office().running().front());
    ASSERT_NE(view, nullptr);
    const QString shown = view->page()->toPlainText();
    // The comment shows as a mark after its scope, made of the initials and the comment's number.
    EXPECT_TRUE(shown.contains(QStringLiteral("pregoneros[AR1]"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("cantangritan"))) << "the deletion struck through before the insertion";
    // The comment's text is also shown under its mark.
    EXPECT_TRUE(shown.contains(QStringLiteral("Comentario [AR1]: Revisar")));
    // The deleted text is struck through and the inserted one underlined.
    EXPECT_TRUE(formatShown(*view, QStringLiteral("cantan")).fontStrikeOut());
    EXPECT_TRUE(formatShown(*view, QStringLiteral("gritan")).fontUnderline());
    // "Los " is neither inserted nor deleted, so it has no underline.
    EXPECT_FALSE(formatShown(*view, QStringLiteral("Los ")).fontUnderline());
}

}  // namespace
