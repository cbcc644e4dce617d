/*
 * Keeps a document's fields and the automation objects Fields, Field and FieldCode for them. A
 * code's first word is matched against a keyword table to get its type, and updateField uses that
 * type to pick an evaluator from a map (formula, date and time, table of contents, plus any
 * registered later). The evaluator's text is written into the field's result only when it differs
 * from the current result. Fields lists the fields of a whole story or of a range afresh on each
 * call. Field and FieldCode hold only the document and the field's span, and look the field up
 * again on every access, raising when it is gone.
 */
#include "platform/word/Fields.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/DateFields.h"
#include "platform/word/FieldFormula.h"
#include "platform/word/Selection.h"
#include "platform/word/TablesOfContents.h"

#include <algorithm>
#include <map>

namespace word {

using automation::MemberTable;

namespace {

// Field keywords and the types Word gives them.
struct Keyword {
    const char* word;
    int type;
};
// Both lookups scan this table in order; a code's first word is compared in upper case, and
// fieldKeyword returns the first keyword listed for a type.
const Keyword kKeywords[] = {
    {"=", wd::FieldExpression},          {"REF", wd::FieldRef},
    {"SEQ", wd::FieldSequence},          {"TOC", wd::FieldTOC},
    {"AUTHOR", wd::FieldAuthor},         {"NUMPAGES", wd::FieldNumPages},
    {"FILENAME", wd::FieldFileName},     {"DATE", wd::FieldDate},
    {"TIME", wd::FieldTime},             {"PAGE", wd::FieldPage},
    {"PAGEREF", wd::FieldPageRef},       {"MERGEFIELD", wd::FieldMergeField},
    {"FORMTEXT", wd::FieldFormTextInput}, {"FORMCHECKBOX", wd::FieldFormCheckBox},
    {"NOTEREF", wd::FieldNoteRef},       {"FORMDROPDOWN", wd::FieldFormDropDown},
    {"HYPERLINK", wd::FieldHyperlink},   {"GREETINGLINE", wd::FieldGreetingLine},
};

std::map<int, FieldEvaluator>& evaluators();

// The formula field reads the cells of the table that holds it and the
// document's bookmarks.
std::optional<FieldValue> evaluateFormulaField(const FieldContext& ctx) {
    // Only a field in the main story is looked for in a table. Elsewhere row stays 0, so cell
    // references and directions raise not-in-table, while bookmarks still work. The field's cell
    // is found by testing its start offset against every cell's bounds, and the 0-based grid
    // indexes become the 1-based row and column the formula uses.
    TextDocument& c = ctx.content;
    FormulaContext f;
    const int at = ctx.field.span->start;
    const int ti = ctx.field.story == c.main() ? c.tableAt(at) : -1;
    std::shared_ptr<TableGrid> grid;
    if (ti >= 0) {
        // The grid is shared with the callbacks so that it lives as long as they do. The content
        // is captured by reference, which holds while evaluateFormula runs.
        grid = std::make_shared<TableGrid>(c.grid(c.tables[ti]));
        for (int r = 0; r < int(grid->rows.size()); ++r)
            for (int k = 0; k < int(grid->rows[r].cells.size()); ++k) {
                const Bounds cell = grid->rows[r].cells[k];
                if (at >= cell.first && at < cell.second) {
                    f.row = r + 1;
                    f.column = k + 1;
                }
            }
        f.rows = int(grid->rows.size());
        // Rows outside the table have 0 cells, which ends the parser's walks and range reads
        // there.
        f.cellsInRow = [grid](int r) { return r >= 1 && r <= int(grid->rows.size()) ? int(grid->rows[r - 1].cells.size()) : 0; };
        f.cellText = [grid, &c](int r, int k) {
            const Bounds cell = grid->rows[r - 1].cells[k - 1];
            // The read stops one character short of the cell's end, so the end mark is left out as
            // FormulaContext expects.
            return c.textOf(*c.main(), cell.first, cell.second - 1);
        };
    }
    f.bookmarkText = [&c](const QString& name) -> std::optional<QString> {
        const BookmarkData* b = c.bookmark(name);
        if (!b) return std::nullopt;
        return c.textOf(*b->story, b->span->start, b->span->end);
    };
    const FormulaResult r = evaluateFormula(ctx.field.code, f);
    return FieldValue{r.text, r.ok};
}

std::map<int, FieldEvaluator>& evaluators() {
    // Built on first use, so registerFieldEvaluator always adds to a map that already holds the
    // built-in entries; registering a type again replaces its evaluator, built-in ones included.
    static std::map<int, FieldEvaluator> map{
        {wd::FieldExpression, evaluateFormulaField}, {wd::FieldDate, evaluateDateTimeField}, {wd::FieldTime, evaluateDateTimeField},
        {wd::FieldTOC, evaluateTableOfContentsField}};
    return map;
}

// Word shows a code between blanks: "{ =SUM(ABOVE) }".
QString paddedCode(const QString& code) {
    QString c = code;
    if (!c.startsWith(u' ')) c.prepend(u' ');
    if (!c.endsWith(u' ')) c.append(u' ');
    return c;
}

Variant makeField(const DocumentPtr& doc, const SpanPtr& span) { return automation::make<Field>(doc->session(), doc, span); }

}  // namespace

int fieldTypeOfCode(const QString& code) {
    const QString c = code.trimmed();
    // "=" is tested before splitting at the first blank, because in "=SUM(A1)" the first word
    // would be the whole formula. A first word not in the table gives FieldEmpty.
    if (c.startsWith(u'=')) return wd::FieldExpression;
    const QString word = c.section(u' ', 0, 0).toUpper();
    for (const Keyword& k : kKeywords)
        if (word == QLatin1String(k.word)) return k.type;
    return wd::FieldEmpty;
}

QString fieldKeyword(int type) {
    for (const Keyword& k : kKeywords)
        if (k.type == type) return QString::fromLatin1(k.word);
    return {};
}

void registerFieldEvaluator(int type, FieldEvaluator evaluator) { evaluators()[type] = std::move(evaluator); }

bool updateField(Document* doc, TextDocument& content, FieldData& field) {
    // A locked field, a type with no evaluator, or an evaluator that answers nothing leaves the
    // result as it is and counts as a success.
    if (field.locked) return true;
    auto it = evaluators().find(fieldTypeOfCode(field.code));
    if (it == evaluators().end()) return true;
    const std::optional<FieldValue> v = it->second(FieldContext{doc, content, field});
    if (!v) return true;
    // The result is replaced only when its text changes, so an update that gives the same text
    // makes no edit.
    if (content.textOf(*field.story, field.span->start, field.span->end) != v->result) content.setFieldResult(field, v->result);
    return v->ok;
}

// The field is added with an empty result and updated once. It is then returned as found again by
// its span after that update, not through the reference taken before it.
FieldData& insertField(Document* doc, TextDocument& content, const StoryPtr& story, int a, int b, const QString& code) {
    FieldData& f = content.addField(story, a, b, paddedCode(code), QString());
    const SpanPtr span = f.span;
    updateField(doc, content, f);
    return *content.field(span);
}

Variant makeDocumentFields(const DocumentPtr& doc) {
    doc->checkOpen();
    return automation::make<Fields>(doc->session(), doc, doc->content.main(), true, 0, 0);
}

Variant makeFields(const TextSpan& span) {
    span.document();
    return automation::make<Fields>(span.doc->session(), span.doc, span.story, false, span.start(), span.end());
}

// ---- Fields ---------------------------------------------------------------------------

std::vector<SpanPtr> Fields::list() const {
    doc->checkOpen();
    TextDocument& c = doc->content;
    // A collection over the whole story reads the story's current length on every call; a
    // collection over a range keeps the offsets it was made with.
    const auto found = whole ? c.fieldsIn(*story, 0, story->length()) : c.fieldsIn(*story, a, b);
    std::vector<SpanPtr> out;
    for (const FieldData* f : found) out.push_back(f->span);
    return out;
}

const MemberTable<Fields>& Fields::members() {
    static const auto table = MemberTable<Fields>(QStringLiteral("Fields"))
        .prop(QStringLiteral("Count"), [](Fields& f, const Args&) { return Variant(int(f.list().size())); })
        .method(QStringLiteral("Item"), [](Fields& f, const Args& a) {
            const auto list = f.list();
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Items are numbered from 1; any other index raises missingMember.
            if (i < 1 || i > int(list.size())) missingMember();
            return makeField(f.doc, list[i - 1]);
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](Fields& f, const Args& a) {
            Document& d = *f.doc;
            d.checkOpen();
            d.checkEditable();
            const TextSpan span = spanArgument(a.at(0, QStringLiteral("Range")), f.doc);
            // With a Type, its keyword goes before Text: FieldRef with Text "bm" gives "REF bm".
            // Without one, Text is taken as the whole code. A type that has no keyword raises out
            // of range. PreserveFormatting adds a MERGEFORMAT switch, which the formula evaluator
            // passes over.
            const int type = a.has(1, QStringLiteral("Type")) ? vb::toLong(a.at(1, QStringLiteral("Type"))) : int(wd::FieldEmpty);
            const QString text = a.has(2, QStringLiteral("Text")) ? vb::toText(a.at(2, QStringLiteral("Text"))) : QString();
            const bool preserve = a.has(3, QStringLiteral("PreserveFormatting")) && vb::toBool(a.at(3, QStringLiteral("PreserveFormatting")));
            QString code = text;
            if (type != wd::FieldEmpty) {
                const QString keyword = fieldKeyword(type);
                if (keyword.isEmpty()) outOfRange();
                code = text.isEmpty() ? keyword : keyword + u' ' + text;
            }
            if (preserve) code += QStringLiteral(" \\* MERGEFORMAT");
            FieldData& added = insertField(&d, d.content, span.story, span.start(), span.end(), code);
            return makeField(f.doc, added.span);
        })
        .change(QStringLiteral("Update"), [](Fields& f, const Args&) {
            // Every field is updated. The answer is the 1-based position of the first field whose
            // update failed, or 0 when all succeeded. A field no longer found by its span is
            // passed over.
            int index = 0, firstError = 0;
            for (const SpanPtr& s : f.list()) {
                ++index;
                FieldData* data = f.doc->content.field(s);
                if (data && !updateField(f.doc.get(), f.doc->content, *data) && firstError == 0) firstError = index;
            }
            return Variant(firstError);
        })
        .change(QStringLiteral("Unlink"), [](Fields& f, const Args&) {
            // The spans are marked dropped and pruned together, which removes the fields and
            // leaves their result text in the document.
            for (const SpanPtr& s : f.list()) s->dropped = true;
            f.doc->content.prune();
            f.doc->content.touch();
            return Variant();
        })
        .prop(QStringLiteral("Locked"),
              [](Fields& f, const Args&) {
                  // False when no field is locked, including for an empty collection; true when
                  // all are; kUndefined when only some are. The setter applies the value to every
                  // field in the list.
                  const auto list = f.list();
                  int locked = 0;
                  for (const SpanPtr& s : list) locked += f.doc->content.field(s)->locked ? 1 : 0;
                  if (locked == 0) return wordBool(false);
                  return locked == int(list.size()) ? wordBool(true) : Variant(kUndefined);
              },
              [](Fields& f, const Args&, const Variant& v) {
                  for (const SpanPtr& s : f.list()) f.doc->content.field(s)->locked = vb::toBool(v);
              })
        .method(QStringLiteral("ToggleShowCodes"), [](Fields& f, const Args&) {
            // Only checks that the document is open; nothing else changes.
            f.doc->checkOpen();
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](Fields& f, const Args&) { return f.app().self(); })
        .prop(QStringLiteral("Parent"), [](Fields& f, const Args&) { return f.doc->self(); });
    return table;
}

// ---- Field -----------------------------------------------------------------------------

FieldData& Field::data() const {
    // Raises when the document is closed, and raises objectDeleted when no field has this span any
    // more.
    doc->checkOpen();
    FieldData* f = doc->content.field(span);
    if (!f) objectDeleted();
    return *f;
}

const MemberTable<Field>& Field::members() {
    static const auto table = MemberTable<Field>(QStringLiteral("Field"))
        .prop(QStringLiteral("Type"), [](Field& f, const Args&) { return Variant(fieldTypeOfCode(f.data().code)); })
        .prop(QStringLiteral("Code"), [](Field& f, const Args&) {
            // data() is called for its checks, so the code object is made only for a field that
            // still exists.
            f.data();
            return automation::make<FieldCode>(f.session(), f.doc, f.span);
        })
        .prop(QStringLiteral("Result"), [](Field& f, const Args&) {
            const FieldData& d = f.data();
            return makeRange(f.doc, d.story, d.span->start, d.span->end);
        })
        .change(QStringLiteral("Update"), [](Field& f, const Args&) {
            FieldData& d = f.data();
            const bool ok = updateField(f.doc.get(), f.doc->content, d);
            return wordBool(ok);
        })
        .change(QStringLiteral("Unlink"), [](Field& f, const Args&) {
            f.data().span->dropped = true;
            f.doc->content.prune();
            f.doc->content.touch();
            return Variant();
        })
        .change(QStringLiteral("Delete"), [](Field& f, const Args&) {
            // A result with text is removed by editing it away. A field with an empty result is
            // instead marked dropped and pruned, since there is no text to remove.
            FieldData& d = f.data();
            f.doc->checkEditable();
            if (d.span->end > d.span->start) {
                f.doc->content.edit(d.story, d.span->start, d.span->end, QString());
            } else {
                d.span->dropped = true;
                f.doc->content.prune();
            }
            return Variant();
        })
        .method(QStringLiteral("Select"), [](Field& f, const Args&) {
            const FieldData& d = f.data();
            TextSpan s;
            s.doc = f.doc;
            s.story = d.story;
            // The selection gets a newly tracked span over the result, not the field's own span.
            s.span = d.story->track(d.span->start, d.span->end);
            selectSpan(s);
            return Variant();
        })
        .prop(QStringLiteral("Locked"), [](Field& f, const Args&) { return wordBool(f.data().locked); },
              [](Field& f, const Args&, const Variant& v) {
                  f.data().locked = vb::toBool(v);
              })
        .prop(QStringLiteral("Index"), [](Field& f, const Args&) {
            const FieldData& d = f.data();
            // The position counts among all fields of the field's story, from 1.
            const auto list = f.doc->content.fieldsIn(*d.story, 0, d.story->length());
            const auto it = std::find_if(list.begin(), list.end(), [&](const FieldData* x) { return x->span == f.span; });
            return Variant(int(it - list.begin()) + 1);
        })
        .prop(QStringLiteral("Next"), [](Field& f, const Args&) {
            const FieldData& d = f.data();
            const auto list = f.doc->content.fieldsIn(*d.story, 0, d.story->length());
            const auto it = std::find_if(list.begin(), list.end(), [&](const FieldData* x) { return x->span == f.span; });
            // Nothing is answered for the last field of the story.
            if (it == list.end() || it + 1 == list.end()) return Variant::nothing();
            return makeField(f.doc, (*(it + 1))->span);
        })
        .prop(QStringLiteral("Previous"), [](Field& f, const Args&) {
            const FieldData& d = f.data();
            const auto list = f.doc->content.fieldsIn(*d.story, 0, d.story->length());
            const auto it = std::find_if(list.begin(), list.end(), [&](const FieldData* x) { return x->span == f.span; });
            // Nothing is answered for the first field of the story.
            if (it == list.begin() || it == list.end()) return Variant::nothing();
            return makeField(f.doc, (*(it - 1))->span);
        })
        .prop(QStringLiteral("Application"), [](Field& f, const Args&) { return f.app().self(); })
        .prop(QStringLiteral("Parent"), [](Field& f, const Args&) { return f.doc->self(); });
    return table;
}

// ---- the code ----------------------------------------------------------------------------

const MemberTable<FieldCode>& FieldCode::members() {
    // The setter replaces the code and marks the document changed, but leaves the result alone
    // until the next update. The field's Type is read from the new code from then on.
    static const auto table = MemberTable<FieldCode>(QStringLiteral("Range"))
        .prop(QStringLiteral("Text"),
              [](FieldCode& c, const Args&) {
                  c.doc->checkOpen();
                  const FieldData* f = c.doc->content.field(c.span);
                  if (!f) objectDeleted();
                  return Variant(f->code);
              },
              [](FieldCode& c, const Args&, const Variant& v) {
                  c.doc->checkOpen();
                  c.doc->checkEditable();
                  FieldData* f = c.doc->content.field(c.span);
                  if (!f) objectDeleted();
                  f->code = vb::toText(v);
                  c.doc->content.touch();
              })
        .defaultMember(QStringLiteral("Text"))
        .prop(QStringLiteral("Application"), [](FieldCode& c, const Args&) { return c.app().self(); });
    return table;
}

}  // namespace word
