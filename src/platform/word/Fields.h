#pragma once
// Fields: the Fields collection of a document (its main story), of a range
// or of the selection (the fields of their story that they touch), a Field
// (Type, Code, Result, Update, Unlink, Delete, Select, Locked) and its Code.
//
// A field is a tracked span of a story (TextDocument::fields): its result is
// the text it spans, its code is kept beside the text. The field's type
// follows the code's first word ("=" a formula, 34; "TIME" 32 ...). Update
// works a field's result out again through the evaluator registered for its
// type: the formula field's is here (FieldFormula.h); later families
// register theirs with `registerFieldEvaluator`. A field whose type has no
// evaluator keeps its result.

#include "platform/word/Range.h"
#include "platform/word/StoryObjects.h"

#include <functional>
#include <optional>

namespace word {

// The field type a code stands for (wdFieldEmpty, -1, when its keyword is unknown).
int fieldTypeOfCode(const QString& code);
// The keyword that begins the code of a field type ("=" for 34), "" when unknown.
QString fieldKeyword(int type);

// What an evaluator sees: the document (null while a document is built from
// its text form) and the field.
struct FieldContext {
    Document* doc = nullptr;
    TextDocument& content;
    const FieldData& field;
};
struct FieldValue {
    QString result;
    bool ok = true;  // false: the result is an error message
};
using FieldEvaluator = std::function<std::optional<FieldValue>(const FieldContext&)>;
void registerFieldEvaluator(int type, FieldEvaluator evaluator);

// Works a field's result out again (a locked field keeps it); false when the
// result is an error message.
bool updateField(Document* doc, TextDocument& content, FieldData& field);
// A new field with `code` over [a, b) of a story, its result worked out.
FieldData& insertField(Document* doc, TextDocument& content, const StoryPtr& story, int a, int b, const QString& code);

class Fields : public StoryPartObject<Fields> {
public:
    using StoryPartObject::StoryPartObject;
    static const automation::MemberTable<Fields>& members();
    std::vector<SpanPtr> list() const;
};

class Field : public SpanObject<Field> {
public:
    using SpanObject::SpanObject;
    static const automation::MemberTable<Field>& members();
    FieldData& data() const;  // raises 5825 when the field is gone
};

// A field's code read as a range: its Text (the default member) reads and
// writes the code.
class FieldCode : public SpanObject<FieldCode> {
public:
    using SpanObject::SpanObject;
    static const automation::MemberTable<FieldCode>& members();
    QString className() const override { return QStringLiteral("Range"); }
};

Variant makeDocumentFields(const DocumentPtr& doc);
Variant makeFields(const TextSpan& span);

}  // namespace word
