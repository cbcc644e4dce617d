// Outline numbering and lists (items 8, 30 and 33) on their starting
// documents as AbreEscenario opens them: the right answer, the untouched
// document and the wrong answers with their stored texts.
#include "WordItemFixture.h"

namespace word_items_test {
namespace {

using wordprocessor::kUntouched;

// The single row every untouched case of these items expects.
const StoredRow kUntouchedRow = wrong(kUntouched);
// Every wrong answer of item 8 stores this one text, whatever was done wrong.
const StoredRow kNoOutline = wrong(QStringLiteral("No aplicó correctamente el esquema numerado."));

// The starting documents must carry the bookmarks the cases name; every helper reaches its text
// through them.
Variant bookmarkRange(WordItemTest& t, const QString& name) {
    return t.doc().get(QStringLiteral("Bookmarks")).call(QStringLiteral("Item"), name).get(QStringLiteral("Range"));
}
// The gallery and the template within it are both counted from 1, as Word's collections are.
Variant galleryTemplate(WordItemTest& t, int gallery, int index) {
    return t.app().call(QStringLiteral("ListGalleries"), gallery).call(QStringLiteral("ListTemplates"), index);
}
// The template is applied through the range's ListFormat, so only the paragraphs of that range are
// affected.
void applyTo(WordItemTest& t, const Variant& range, const Variant& listTemplate) {
    range.get(QStringLiteral("ListFormat")).call(QStringLiteral("ApplyListTemplate"), listTemplate);
}
// The bookmark pointer is captured by value. The string literals passed here last for the whole
// program, so the lambda can still use it when the case runs later.
auto paragraphOf(const char* bookmark) {
    return [=](WordItemTest& t) { return bookmarkRange(t, QString::fromLatin1(bookmark)).call(QStringLiteral("Paragraphs"), 1); };
}
// The initializer_list is copied into a vector because its backing array ends with this call,
// while the returned lambda runs later. Styles are set by their local names, so "Título 1" and
// "Título 2" must exist in the document.
auto stylePoints(std::initializer_list<const char*> bookmarks, const char* style) {
    std::vector<const char*> marks(bookmarks);
    return [=](WordItemTest& t) {
        for (const char* b : marks) bookmarkRange(t, QString::fromLatin1(b)).put(QStringLiteral("Style"), QString::fromUtf8(style));
    };
}

// In item 30, leaving out point 1 stops the review ("Se suspendió la revisión"), while leaving out
// point 5 gives that point's message without the stop.
const ItemCase kCases[] = {
    // ---- Item 8: an outline list linked to the heading styles -------------------------------
    {"Item8_LinkedOutline", 8, rightAnswer(8), 1, {right()}},
    {"Item8_Untouched", 8, {}, 0, {kUntouchedRow}},
    {"Item8_HeadingsNumberedWithoutTheirIndents", 8, [](WordItemTest& t) { applyTo(t, t.doc().get(QStringLiteral("Content")), galleryTemplate(t, 3, 4)); },
     0, {kNoOutline}},
    {"Item8_ABodyParagraphIndented", 8,
     [](WordItemTest& t) {
         // An indent added to one body paragraph after the right outline still makes the outline
         // wrong.
         rightAnswer(8)(t);
         paragraphOf("e6")(t).put(QStringLiteral("LeftIndent"), 21.6);
     },
     0, {kNoOutline}},
    {"Item8_AHeadingStyleChanged", 8,
     [](WordItemTest& t) {
         // A paragraph moved to another heading style after the right outline is wrong as well.
         rightAnswer(8)(t);
         paragraphOf("e2")(t).put(QStringLiteral("Style"), QStringLiteral("Título 1"));
     },
     0, {kNoOutline}},
    {"Item8_OneParagraphChangedIsGraded", 8, [](WordItemTest& t) { paragraphOf("e10")(t).put(QStringLiteral("LeftIndent"), 36); }, 0, {kNoOutline}},
    {"Item8_SimpleNumbersOverEverything", 8, [](WordItemTest& t) { applyTo(t, t.doc().get(QStringLiteral("Content")), galleryTemplate(t, 2, 1)); }, 0,
     {kNoOutline}},

    // ---- Item 30: the five points in "Título 2" ---------------------------------------------
    {"Item30_AllFivePoints", 30, rightAnswer(30), 1, {right()}},
    {"Item30_Untouched", 30, {}, 0, {kUntouchedRow}},
    {"Item30_PointFiveLeft", 30, stylePoints({"in", "lati", "cuales", "ven"}, "Título 2"), 0,
     {wrong(QStringLiteral("El estilo del Punto 5 (Normal (Web)) no es correcto."))}},
    {"Item30_PointOneLeft", 30, stylePoints({"lati", "cuales", "ven", "con"}, "Título 2"), 0,
     {wrong(QStringLiteral("El estilo del punto 1 (Normal (Web)) no es correcto. Se suspendió la revisión."))}},
    {"Item30_PointThreeInHeadingOne", 30,
     [](WordItemTest& t) {
         // Point 3 is given "Título 1" after the right answer. The review stops at that point with
         // the suspension text.
         rightAnswer(30)(t);
         stylePoints({"cuales"}, "Título 1")(t);
     },
     0, {wrong(QStringLiteral("El estilo del punto 3 (Título 1) no es correcto. Se suspendió la revisión."))}},

    // ---- Item 33: the bulleted list made a numbered one ---------------------------------------
    {"Item33_SimpleNumbers", 33, rightAnswer(33), 1, {right()}},
    {"Item33_TheDefaultNumbering", 33,
     [](WordItemTest& t) { bookmarkRange(t, QStringLiteral("Lista")).get(QStringLiteral("ListFormat")).call(QStringLiteral("ApplyNumberDefault")); }, 1,
     {right()}},
    {"Item33_Untouched", 33, {}, 0, {kUntouchedRow}},
    {"Item33_AnOutlineList", 33, [](WordItemTest& t) { applyTo(t, bookmarkRange(t, QStringLiteral("Lista")), galleryTemplate(t, 3, 2)); }, 0,
     {wrong(QStringLiteral("No cambió la lista con viñetas por una lista numerada"))}},
    {"Item33_NoListLeft", 33,
     [](WordItemTest& t) { bookmarkRange(t, QStringLiteral("Lista")).get(QStringLiteral("ListFormat")).call(QStringLiteral("RemoveNumbers")); }, 0,
     {wrong(QStringLiteral("No cambió la lista con viñetas por una lista numerada"))}},
};

// An empty subclass gives these cases a suite of their own; run() comes from ItemCaseTest.
class ListsItems : public ItemCaseTest {};

TEST_P(ListsItems, GradedOnTheStartingDocument) { run(); }

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Cases, ListsItems, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace word_items_test
