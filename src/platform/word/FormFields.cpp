/*
 * Implements the FormFields collection over a document's main story or over a span, each
 * FormField, and the CheckBox of a checkbox field. A form field is any field whose code's type is
 * checkbox, text input or drop-down; its name is the bookmark whose bounds equal exactly the
 * field's span, and Add creates that bookmark with the lowest free numbered name. Each object
 * holds the field's tracked span and looks the FieldData up again on every call, raising
 * objectDeleted once it is gone. A checkbox's state is its shown text: only the checked box
 * character reads as checked.
 */
#include "platform/word/FormFields.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Fields.h"
#include "platform/word/Selection.h"

namespace word {

using automation::MemberTable;

namespace {

// What a new form field of each kind shows: an empty box, or five blanks.
const QString kUnchecked = QStringLiteral("\u2610");
// Result and Value compare the field's text to kChecked, so any other text reads as unchecked.
const QString kChecked = QStringLiteral("\u2612");
const QString kEmptyInput = QString(5, QChar(0x2002));

// Every type other than checkbox and text input maps to the drop-down stem, so Add validates the
// type before it gets here.
QString bookmarkPrefix(int type) {
    switch (type) {
    case wd::FieldFormCheckBox: return QStringLiteral("Casilla");
    case wd::FieldFormTextInput: return QStringLiteral("Texto");
    default: return QStringLiteral("Listadesplegable");
    }
}

Variant makeFormField(const DocumentPtr& doc, const SpanPtr& span) { return automation::make<FormField>(doc->session(), doc, span); }

// The bookmark whose range is exactly the field's.
BookmarkData* bookmarkOver(TextDocument& c, const FieldData& f) {
    // Dropped bookmarks are skipped. The first match in bookmark order wins, so with two bookmarks
    // over the same span the earlier one gives the name.
    for (BookmarkData& b : c.bookmarks)
        if (!b.span->dropped && b.story == f.story && b.span->start == f.span->start && b.span->end == f.span->end) return &b;
    return nullptr;
}

}  // namespace

QString formFieldShown(int type, bool checked) {
    // Text inputs and drop-downs both show the five blanks; `checked` matters only for checkboxes.
    if (type == wd::FieldFormCheckBox) return checked ? kChecked : kUnchecked;
    return kEmptyInput;
}

QString formFieldBookmarkStem(int type) { return bookmarkPrefix(type); }

bool isFormField(const FieldData& f) {
    const int type = fieldTypeOfCode(f.code);
    return type == wd::FieldFormCheckBox || type == wd::FieldFormTextInput || type == wd::FieldFormDropDown;
}

Variant makeDocumentFormFields(const DocumentPtr& doc) {
    // A closed document raises here, before any collection object is made.
    doc->checkOpen();
    return automation::make<FormFields>(doc->session(), doc, doc->content.main(), true, 0, 0);
}

Variant makeFormFields(const TextSpan& span) {
    span.document();
    return automation::make<FormFields>(span.doc->session(), span.doc, span.story, false, span.start(), span.end());
}

namespace text {
Variant formFields(const TextSpan& t, const Args& a) { return collectionOrItem(makeFormFields(t), a); }
}  // namespace text

std::vector<SpanPtr> FormFields::list() const {
    doc->checkOpen();
    TextDocument& c = doc->content;
    // A whole-document collection reads the story's full length on each call, so fields added
    // later count. A span's collection keeps the offsets it was made with.
    const auto found = whole ? c.fieldsIn(*story, 0, story->length()) : c.fieldsIn(*story, a, b);
    std::vector<SpanPtr> out;
    for (const FieldData* f : found)
        if (isFormField(*f)) out.push_back(f->span);
    return out;
}

const MemberTable<FormFields>& FormFields::members() {
    static const auto table = MemberTable<FormFields>(QStringLiteral("FormFields"))
        .prop(QStringLiteral("Count"), [](FormFields& f, const Args&) { return Variant(int(f.list().size())); })
        // By position, or by the name of its bookmark.
        .method(QStringLiteral("Item"), [](FormFields& f, const Args& a) {
            // The list is rebuilt on every call. Positions are 1-based, and a name lookup builds a
            // temporary FormField for each position to read its bookmark name.
            const auto list = f.list();
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(list.size()), [&](int i) { return makeFormField(f.doc, list[i - 1]); },
                [&](int i) { return FormField(f.session(), f.doc, list[i - 1]).name(); });
        })
        .defaultMember(QStringLiteral("Item"))
        // Add(Range, Type): the field replaces the range, with its bookmark.
        .change(QStringLiteral("Add"), [](FormFields& f, const Args& a) {
            Document& d = *f.doc;
            d.checkOpen();
            d.checkEditable();
            const TextSpan span = spanArgument(a.at(0, QStringLiteral("Range")), f.doc);
            const int type = vb::toLong(a.at(1, QStringLiteral("Type")));
            // The type is checked before anything is added, so an invalid type leaves the document
            // unchanged.
            if (type != wd::FieldFormCheckBox && type != wd::FieldFormTextInput && type != wd::FieldFormDropDown) outOfRange();
            TextDocument& c = d.content;
            // The field's code is its keyword with a space on each side. A checkbox starts
            // unchecked, and the other types start with the five blanks.
            const FieldData& added = c.addField(span.story, span.start(), span.end(), u' ' + fieldKeyword(type) + u' ',
                                                type == wd::FieldFormCheckBox ? kUnchecked : kEmptyInput);
            const SpanPtr fieldSpan = added.span;
            const QString prefix = bookmarkPrefix(type);
            // The lowest unused number is taken. For example, with Texto1 and Texto3 present, the
            // new bookmark is Texto2.
            int n = 1;
            while (c.bookmark(prefix + QString::number(n))) ++n;
            // The bookmark takes the new field's bounds rather than the replaced range's, so
            // bookmarkOver finds it afterwards.
            c.addBookmark(prefix + QString::number(n), span.story, fieldSpan->start, fieldSpan->end);
            return makeFormField(f.doc, fieldSpan);
        })
        .prop(QStringLiteral("Application"), [](FormFields& f, const Args&) { return f.app().self(); })
        .prop(QStringLiteral("Parent"), [](FormFields& f, const Args&) { return f.doc->self(); });
    return table;
}

FieldData& FormField::data() const {
    doc->checkOpen();
    FieldData* f = doc->content.field(span);
    // A span whose field is gone, or that now holds a field of another kind, reads as a deleted
    // object.
    if (!f || !isFormField(*f)) objectDeleted();
    return *f;
}

QString FormField::name() const {
    const BookmarkData* b = bookmarkOver(doc->content, data());
    return b ? b->name : QString();
}

const MemberTable<FormField>& FormField::members() {
    static const auto table = MemberTable<FormField>(QStringLiteral("FormField"))
        .prop(QStringLiteral("Type"), [](FormField& f, const Args&) { return Variant(fieldTypeOfCode(f.data().code)); })
        .prop(QStringLiteral("Name"), [](FormField& f, const Args&) { return Variant(f.name()); })
        .prop(QStringLiteral("Result"), [](FormField& f, const Args&) {
            const FieldData& d = f.data();
            // A checkbox's Result is "1" or "0", never its glyph.
            if (fieldTypeOfCode(d.code) == wd::FieldFormCheckBox)
                return Variant(f.doc->content.textOf(*d.story, d.span->start, d.span->end) == kChecked ? QStringLiteral("1") : QStringLiteral("0"));
            return Variant(f.doc->content.textOf(*d.story, d.span->start, d.span->end));
        })
        .prop(QStringLiteral("Range"), [](FormField& f, const Args&) {
            const FieldData& d = f.data();
            return makeRange(f.doc, d.story, d.span->start, d.span->end);
        })
        .prop(QStringLiteral("CheckBox"), [](FormField& f, const Args&) {
            // Asking a non-checkbox field for its CheckBox raises a command failure instead of
            // returning an object.
            if (fieldTypeOfCode(f.data().code) != wd::FieldFormCheckBox) fail(kCommandFailed, QStringLiteral("El campo de formulario no es una casilla de verificación."));
            return automation::make<CheckBox>(f.session(), f.doc, f.span);
        })
        // The field and its bookmark go, with the field's text.
        .change(QStringLiteral("Delete"), [](FormField& f, const Args&) {
            FieldData& d = f.data();
            f.doc->checkEditable();
            // The bookmark is found and removed before the edit, while its bounds still equal the
            // field's.
            if (BookmarkData* b = bookmarkOver(f.doc->content, d)) f.doc->content.removeBookmark(b->name);
            f.doc->content.edit(d.story, d.span->start, d.span->end, QString());
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](FormField& f, const Args&) { return f.app().self(); })
        .prop(QStringLiteral("Parent"), [](FormField& f, const Args&) { return f.doc->self(); });
    return table;
}

const MemberTable<CheckBox>& CheckBox::members() {
    static const auto table = MemberTable<CheckBox>(QStringLiteral("CheckBox"))
        .prop(QStringLiteral("Value"),
              [](CheckBox& c, const Args&) {
                  // Unlike FormField, this checks only that the field exists and not its type.
                  FieldData* f = c.doc->content.field(c.span);
                  if (!f) objectDeleted();
                  return wordBool(c.doc->content.textOf(*f->story, f->span->start, f->span->end) == kChecked);
              },
              [](CheckBox& c, const Args&, const Variant& v) {
                  FieldData* f = c.doc->content.field(c.span);
                  if (!f) objectDeleted();
                  // The checkbox state lives only in the result text, so writing it means
                  // replacing the glyph.
                  c.doc->content.setFieldResult(*f, vb::toBool(v) ? kChecked : kUnchecked);
              })
        .prop(QStringLiteral("Application"), [](CheckBox& c, const Args&) { return c.app().self(); });
    return table;
}

}  // namespace word
