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

namespace word {

struct FieldData;

// True when a field is a form field.
bool isFormField(const FieldData& f);
// What a new form field of a type shows (an empty or crossed box, five
// blanks) and the stem of its bookmark's name ("Casilla", "Texto",
// "Listadesplegable").
QString formFieldShown(int type, bool checked = false);
QString formFieldBookmarkStem(int type);

class FormFields : public WordObject<FormFields> {
public:
    FormFields(SessionPtr s, DocumentPtr doc, StoryPtr story, bool whole, int a, int b)
        : WordObject(std::move(s)), doc(std::move(doc)), story(std::move(story)), whole(whole), a(a), b(b) {}
    static const automation::MemberTable<FormFields>& members();
    Document* owningDocument() { return doc.get(); }
    std::vector<SpanPtr> list() const;
    DocumentPtr doc;
    StoryPtr story;
    bool whole;
    int a, b;
};

class FormField : public WordObject<FormField> {
public:
    FormField(SessionPtr s, DocumentPtr doc, SpanPtr span) : WordObject(std::move(s)), doc(std::move(doc)), span(std::move(span)) {}
    static const automation::MemberTable<FormField>& members();
    Document* owningDocument() { return doc.get(); }
    FieldData& data() const;  // raises 5825 when the field is gone
    // The bookmark over the field ("" when it has none).
    QString name() const;
    DocumentPtr doc;
    SpanPtr span;
};

class CheckBox : public WordObject<CheckBox> {
public:
    CheckBox(SessionPtr s, DocumentPtr doc, SpanPtr span) : WordObject(std::move(s)), doc(std::move(doc)), span(std::move(span)) {}
    static const automation::MemberTable<CheckBox>& members();
    Document* owningDocument() { return doc.get(); }
    DocumentPtr doc;
    SpanPtr span;
};

Variant makeDocumentFormFields(const DocumentPtr& doc);
Variant makeFormFields(const TextSpan& span);

}  // namespace word
