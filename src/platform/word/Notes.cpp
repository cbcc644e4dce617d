#include "platform/word/Notes.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Layout.h"

#include <algorithm>
#include <array>

namespace word {

using automation::MemberTable;

namespace {

QString roman(int n) {
    static const std::array<std::pair<int, const char*>, 13> parts{{{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                                     {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"},
                                                                     {5, "v"}, {4, "iv"}, {1, "i"}}};
    QString out;
    for (const auto& [value, letters] : parts)
        while (n >= value) {
            out += QLatin1String(letters);
            n -= value;
        }
    return out;
}

// One option of a kind of notes: its member name, where it is kept and the
// values it takes (which may depend on the kind).
struct NoteOptionSpec {
    const char* name;
    int NoteOptions::*field;
    bool (*valid)(int kind, int value);
};

const std::array<NoteOptionSpec, 4>& noteOptionSpecs() {
    static const std::array<NoteOptionSpec, 4> specs{{
        // Footnotes: 0 bottom of the page, 1 beneath the text; endnotes: 0 end of each section, 1 end of the document.
        {"Location", &NoteOptions::location, [](int, int v) { return v == 0 || v == 1; }},
        {"NumberStyle", &NoteOptions::numberStyle,
         [](int, int v) { return (v >= NoteArabic && v <= NoteLowerLetter) || v == NoteSymbol; }},
        {"StartingNumber", &NoteOptions::startingNumber, [](int, int v) { return v >= 1 && v <= 16383; }},
        // Endnotes are not numbered again on each page.
        {"NumberingRule", &NoteOptions::numberingRule,
         [](int kind, int v) { return v == RestartContinuous || v == RestartSection || (v == RestartPage && kind == wd::FootnotesStory); }},
    }};
    return specs;
}

// The option members on a table whose objects give their document and kind.
template <class T, class Where>
void addOptionMembers(MemberTable<T>& t, Where where) {
    for (const NoteOptionSpec& spec : noteOptionSpecs()) {
        t.prop(
            QString::fromLatin1(spec.name),
            [where, &spec](T& x, const Args&) {
                auto [doc, kind] = where(x);
                doc->checkOpen();
                return Variant(doc->content.noteOptions(kind).*spec.field);
            },
            [where, &spec](T& x, const Args&, const Variant& v) {
                auto [doc, kind] = where(x);
                doc->checkEditable();
                const int value = vb::toLong(v);
                if (!spec.valid(kind, value)) outOfRange();
                doc->content.noteOptions(kind).*spec.field = value;
                doc->content.touch();
            });
    }
}

Variant makeNote(const DocumentPtr& doc, const NoteData& n) { return automation::make<Note>(doc->session(), doc, n.text); }

// What a range or selection covers of the main story, where notes have their marks.
std::optional<Bounds> stretchOf(const TextSpan& t) {
    if (t.story != t.content().main()) return Bounds{-1, -1};
    return Bounds{t.start(), t.end()};
}

}  // namespace

QString noteNumberText(int style, int n) {
    n = std::max(n, 1);
    switch (style) {
    case NoteUpperRoman: return roman(n).toUpper();
    case NoteLowerRoman: return roman(n);
    case NoteUpperLetter:
    case NoteLowerLetter: {
        // a ... z, then aa ... zz, as the letter repeats.
        const QChar letter(char16_t((style == NoteUpperLetter ? u'A' : u'a') + (n - 1) % 26));
        return QString((n - 1) / 26 + 1, letter);
    }
    case NoteSymbol: {
        static const std::array<char16_t, 4> symbols{u'*', 0x2020, 0x2021, 0x00A7};
        return QString((n - 1) / 4 + 1, QChar(symbols[std::size_t((n - 1) % 4)]));
    }
    default: return QString::number(n);
    }
}

std::vector<const NoteData*> notesOf(const TextDocument& c, int kind, std::optional<Bounds> within) {
    std::vector<const NoteData*> out;
    for (const NoteData& n : c.notes) {
        if (n.kind != kind || n.reference->dropped) continue;
        const int at = n.reference->start;
        if (within) {
            const bool collapsed = within->first == within->second;
            if (within->first < 0 || at < within->first || (collapsed ? at != within->first : at >= within->second)) continue;
        }
        out.push_back(&n);
    }
    std::stable_sort(out.begin(), out.end(), [](const NoteData* x, const NoteData* y) { return x->reference->start < y->reference->start; });
    return out;
}

QString noteMarkText(const TextDocument& c, const NoteData& note) {
    if (!note.customMark.isEmpty()) return note.customMark;
    const NoteOptions& o = c.noteOptions(note.kind);
    const int at = note.reference->start;
    // Which group the count runs in: the whole document, the section or the page.
    auto groupOf = [&](int pos) {
        if (o.numberingRule == RestartSection) return c.sectionAt(pos);
        if (o.numberingRule == RestartPage) return c.layout().pageOf(pos);
        return 0;
    };
    const int group = groupOf(at);
    int before = 0;
    for (const NoteData& n : c.notes)
        if (n.kind == note.kind && !n.reference->dropped && n.customMark.isEmpty() && n.reference->start < at && groupOf(n.reference->start) == group)
            ++before;
    return noteNumberText(o.numberStyle, o.startingNumber + before);
}

const NoteData* noteAt(const TextDocument& c, int pos) {
    for (const NoteData& n : c.notes)
        if (!n.reference->dropped && n.reference->start == pos) return &n;
    return nullptr;
}

NoteData& addNote(Document& doc, int kind, int at, const QString& text, const QString& customMark) {
    TextDocument& c = doc.content;
    const StoryPtr& main = c.main();
    at = std::clamp(at, 0, main->length() - 1);
    c.edit(main, at, at, QString(QChar(wd::kNoteReference)));
    NoteData n;
    n.kind = kind;
    n.reference = main->track(at, at + 1, true);
    n.text = std::make_shared<Story>(kind, int(c.notes.size()) + 1);
    n.customMark = customMark;
    c.notes.push_back(n);
    NoteData& added = c.notes.back();
    if (!text.isEmpty()) c.edit(added.text, 0, 0, text);
    c.touch();
    doc.markChanged();
    return added;
}

namespace text {
Variant notes(const TextSpan& t, int kind, const Args& a) {
    return collectionOrItem(automation::make<Notes>(t.document().session(), t.doc, kind, stretchOf(t)), a);
}
Variant noteOptions(const TextSpan& t, int kind) { return automation::make<NoteOptionsObject>(t.document().session(), t.doc, kind); }
}  // namespace text

// ---- Footnotes, Endnotes ---------------------------------------------------------------

std::vector<const NoteData*> Notes::list() const {
    doc->checkOpen();
    return notesOf(doc->content, kind, within);
}

const MemberTable<Notes>& Notes::members() {
    static const MemberTable<Notes> table = [] {
        MemberTable<Notes> t(QStringLiteral("Notes"));
        t.prop(QStringLiteral("Count"), [](Notes& n, const Args&) { return Variant(int(n.list().size())); });
        t.method(QStringLiteral("Item"), [](Notes& n, const Args& a) {
            const auto list = n.list();
            const Variant key = a.at(0, QStringLiteral("Index"));
            if (key.isString()) missingMember();
            return lookupMember(key, int(list.size()), [&](int i) { return makeNote(n.doc, *list[std::size_t(i - 1)]); },
                                [](int) { return QString(); });
        });
        t.defaultMember(QStringLiteral("Item"));
        // Add(Range, Reference, Text): the mark goes at the range's end (before
        // the paragraph mark that ends a range of whole paragraphs).
        t.change(QStringLiteral("Add"), [](Notes& n, const Args& a) {
            n.doc->checkOpen();
            n.doc->checkEditable();
            const TextSpan where = spanArgument(a.at(0, QStringLiteral("Range")), n.doc);
            if (where.story != n.doc->content.main())
                fail(kDocumentProtected, QStringLiteral("No se puede insertar una nota en esta parte del documento."));
            int at = where.end();
            if (at > where.start()) {
                const char16_t last = where.story->at(at - 1).unicode();
                if (last == wd::kParagraphMark || last == wd::kCellMark) --at;
            }
            const QString mark = a.has(1, QStringLiteral("Reference")) ? vb::toText(a.at(1, QStringLiteral("Reference"))) : QString();
            const QString text = a.has(2, QStringLiteral("Text")) ? vb::toText(a.at(2, QStringLiteral("Text"))) : QString();
            return makeNote(n.doc, addNote(*n.doc, n.kind, at, text, mark));
        });
        addOptionMembers(t, [](Notes& n) { return std::pair{n.doc, n.kind}; });
        t.prop(QStringLiteral("Application"), [](Notes& n, const Args&) { return n.app().self(); });
        t.prop(QStringLiteral("Parent"), [](Notes& n, const Args&) { return n.doc->self(); });
        return t;
    }();
    return table;
}

// ---- Footnote, Endnote -------------------------------------------------------------------

NoteData& Note::data() const {
    doc->checkOpen();
    for (NoteData& n : doc->content.notes)
        if (n.text == text && !n.reference->dropped) return n;
    objectDeleted();
}

const MemberTable<Note>& Note::members() {
    static const auto table = MemberTable<Note>(QStringLiteral("Note"))
        .prop(QStringLiteral("Range"), [](Note& n, const Args&) {
            const NoteData& d = n.data();
            return makeRange(n.doc, d.text, 0, d.text->length() - 1);
        })
        .prop(QStringLiteral("Reference"), [](Note& n, const Args&) {
            const NoteData& d = n.data();
            return makeRange(n.doc, n.doc->content.main(), d.reference->start, d.reference->start + 1);
        })
        .prop(QStringLiteral("Index"), [](Note& n, const Args&) {
            const NoteData& d = n.data();
            const auto list = notesOf(n.doc->content, d.kind);
            return Variant(int(std::find(list.begin(), list.end(), &d) - list.begin()) + 1);
        })
        .change(QStringLiteral("Delete"), [](Note& n, const Args&) {
            const NoteData& d = n.data();
            n.doc->checkEditable();
            const int at = d.reference->start;
            n.doc->content.edit(n.doc->content.main(), at, at + 1, QString());  // the note goes with its mark
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](Note& n, const Args&) { return n.app().self(); })
        .prop(QStringLiteral("Parent"), [](Note& n, const Args&) { return n.doc->self(); });
    return table;
}

// ---- FootnoteOptions, EndnoteOptions ---------------------------------------------------------

const MemberTable<NoteOptionsObject>& NoteOptionsObject::members() {
    static const MemberTable<NoteOptionsObject> table = [] {
        MemberTable<NoteOptionsObject> t(QStringLiteral("NoteOptions"));
        addOptionMembers(t, [](NoteOptionsObject& o) { return std::pair{o.doc, o.kind}; });
        t.prop(QStringLiteral("Application"), [](NoteOptionsObject& o, const Args&) { return o.app().self(); });
        t.prop(QStringLiteral("Parent"), [](NoteOptionsObject& o, const Args&) { return o.doc->self(); });
        return t;
    }();
    return table;
}

void addNoteMembers(MemberTable<Document>& t) {
    for (const int kind : {int(wd::FootnotesStory), int(wd::EndnotesStory)}) {
        const QString name = kind == wd::FootnotesStory ? QStringLiteral("Footnote") : QStringLiteral("Endnote");
        t.method(name + QStringLiteral("s"), [kind](Document& d, const Args& a) {
            d.checkOpen();
            return collectionOrItem(automation::make<Notes>(d.session(), d.shared(), kind, std::nullopt), a);
        });
        t.prop(name + QStringLiteral("Options"), [kind](Document& d, const Args&) {
            d.checkOpen();
            return Variant(automation::make<NoteOptionsObject>(d.session(), d.shared(), kind));
        });
    }
}

}  // namespace word
