#pragma once
// Form fields: the FormFields collection of a document (its main story), of
// a range or of the selection, and a FormField (Type, Name, Result, Range,
// CheckBox.Value, Delete).
//
// A form field is a FORMCHECKBOX, FORMTEXT or FORMDROPDOWN field (Fields.h)
// with its own bookmark over it, named as Word names it: "Casilla<n>" for a
// check box, "Texto<n>" for a text input, "Listadesplegable<n>" for a
// drop-down, n the first number free. So a form field is saved, reopened
// and kept by edits as fields and bookmarks are; the window shades it.

#include "platform/word/Range.h"
#include "platform/word/StoryObjects.h"

namespace word {

struct FieldData;

// True when a field is a form field.
bool isFormField(const FieldData& f);
// What a new form field of a type shows (an empty or crossed box, five
// blanks) and the stem of its bookmark's name ("Casilla", "Texto",
// "Listadesplegable").
QString formFieldShown(int type, bool checked = false);
QString formFieldBookmarkStem(int type);

class FormFields : public StoryPartObject<FormFields> {
public:
    using StoryPartObject::StoryPartObject;
    static const automation::MemberTable<FormFields>& members();
    std::vector<SpanPtr> list() const;
};

class FormField : public SpanObject<FormField> {
public:
    using SpanObject::SpanObject;
    static const automation::MemberTable<FormField>& members();
    FieldData& data() const;  // raises 5825 when the field is gone
    // The bookmark over the field ("" when it has none).
    QString name() const;
};

class CheckBox : public SpanObject<CheckBox> {
public:
    using SpanObject::SpanObject;
    static const automation::MemberTable<CheckBox>& members();
};

Variant makeDocumentFormFields(const DocumentPtr& doc);
Variant makeFormFields(const TextSpan& span);

}  // namespace word
