/*
 * Gives the automation objects for hyperlinks on top of the document's HYPERLINK fields. A
 * Hyperlinks collection lists the hyperlink fields of a story, either all of it or the bounds it
 * was made with, and a Hyperlink holds the span of one such field. Every read of a setting parses
 * the field's code with HyperlinkCode::parse. Every write changes one part and writes the whole
 * code back through HyperlinkCode::code, wrapped in blanks as Add writes it. Each Hyperlink member
 * first finds its field again through data(), so a link whose field is gone raises instead of
 * acting on stale text.
 */
#include "platform/word/Hyperlinks.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Fields.h"
#include "platform/word/Selection.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

// The words of a field code: quoted texts (quotes removed) and bare words.
QStringList codeWords(const QString& code) {
    // Splits the code as a tokenizer, not by blanks alone. For example, HYPERLINK "a b" \l "c"
    // gives HYPERLINK, a b, \l and c. An empty pair of quotes gives an empty word, and a quote
    // left open runs to the end of the code.
    QStringList out;
    int i = 0;
    const int n = int(code.size());
    while (i < n) {
        while (i < n && code.at(i).isSpace()) ++i;
        if (i >= n) break;
        QString word;
        if (code.at(i) == u'"') {
            ++i;
            while (i < n && code.at(i) != u'"') word += code.at(i++);
            // Steps over the closing quote; with an open quote this goes one past n, which only
            // ends the outer loop.
            ++i;
        } else {
            while (i < n && !code.at(i).isSpace()) word += code.at(i++);
        }
        out << word;
    }
    return out;
}

QString quoted(const QString& s) { return u'"' + s + u'"'; }

Variant makeHyperlink(const DocumentPtr& doc, const SpanPtr& span) { return automation::make<Hyperlink>(doc->session(), doc, span); }

QString textArg(const Args& a, std::size_t i, const QString& name) { return a.has(i, name) ? vb::toText(a.at(i, name)) : QString(); }

}  // namespace

HyperlinkCode HyperlinkCode::parse(const QString& code) {
    HyperlinkCode out;
    const QStringList words = codeWords(code);
    // Word 0 is the field keyword, so it is skipped. A switch that wants a value takes the next
    // word and skips it, so \l "x" never makes x the address. A switch at the very end takes an
    // empty value.
    for (int i = 1; i < words.size(); ++i) {
        const QString& w = words[i];
        const QString next = i + 1 < words.size() ? words[i + 1] : QString();
        if (w.compare(QLatin1String("\\l"), Qt::CaseInsensitive) == 0) out.subAddress = next, ++i;
        else if (w.compare(QLatin1String("\\o"), Qt::CaseInsensitive) == 0) out.screenTip = next, ++i;
        else if (w.compare(QLatin1String("\\t"), Qt::CaseInsensitive) == 0) out.target = next, ++i;
        else if (w.startsWith(u'\\')) continue;  // \m, \n: switches without a value
        else if (out.address.isEmpty()) out.address = w;
    }
    return out;
}

QString HyperlinkCode::code() const {
    // Rebuilds the code in a fixed order of address, \l, \o, \t. An empty part writes no switch at
    // all, so clearing a setting drops it from the code.
    QString c = fieldKeyword(wd::FieldHyperlink);
    if (!address.isEmpty()) c += u' ' + quoted(address);
    if (!subAddress.isEmpty()) c += QStringLiteral(" \\l ") + quoted(subAddress);
    if (!screenTip.isEmpty()) c += QStringLiteral(" \\o ") + quoted(screenTip);
    if (!target.isEmpty()) c += QStringLiteral(" \\t ") + quoted(target);
    return c;
}

bool isHyperlink(const FieldData& f) { return fieldTypeOfCode(f.code) == wd::FieldHyperlink; }

Variant makeDocumentHyperlinks(const DocumentPtr& doc) {
    doc->checkOpen();
    // A document's collection covers its whole main story, so the 0, 0 bounds are not used for it.
    return automation::make<Hyperlinks>(doc->session(), doc, doc->content.main(), true, 0, 0);
}

Variant makeHyperlinks(const TextSpan& span) {
    // Called for its check that the span's document is still usable, before the collection is
    // made.
    span.document();
    return automation::make<Hyperlinks>(span.doc->session(), span.doc, span.story, false, span.start(), span.end());
}

namespace text {
Variant hyperlinks(const TextSpan& t, const Args& a) { return collectionOrItem(makeHyperlinks(t), a); }
}  // namespace text

// ---- Hyperlinks ---------------------------------------------------------------------

std::vector<SpanPtr> Hyperlinks::list() const {
    doc->checkOpen();
    TextDocument& c = doc->content;
    // A range's or the selection's collection asks only for the fields in its own [a, b); the
    // whole-story collection asks from 0 to the story's current length each time, so it follows
    // edits.
    const auto found = whole ? c.fieldsIn(*story, 0, story->length()) : c.fieldsIn(*story, a, b);
    std::vector<SpanPtr> out;
    for (const FieldData* f : found)
        if (isHyperlink(*f)) out.push_back(f->span);
    return out;
}

const MemberTable<Hyperlinks>& Hyperlinks::members() {
    static const auto table = MemberTable<Hyperlinks>(QStringLiteral("Hyperlinks"))
        .prop(QStringLiteral("Count"), [](Hyperlinks& h, const Args&) { return Variant(int(h.list().size())); })
        // By position, or by a link's address (without regard to case).
        .method(QStringLiteral("Item"), [](Hyperlinks& h, const Args& a) {
            // The list is built once per call, so the position and the address lookups see the
            // same links.
            const auto list = h.list();
            return lookupMember(
                a.at(0, QStringLiteral("Index")), int(list.size()), [&](int i) { return makeHyperlink(h.doc, list[i - 1]); },
                [&](int i) { return HyperlinkCode::parse(h.doc->content.field(list[i - 1])->code).address; });
        })
        .defaultMember(QStringLiteral("Item"))
        // Add(Anchor, Address, SubAddress, ScreenTip, TextToDisplay, Target):
        // the anchor's text becomes the link; TextToDisplay writes another
        // text in its place, and an insertion point shows the address.
        .change(QStringLiteral("Add"), [](Hyperlinks& h, const Args& a) {
            Document& d = *h.doc;
            // The document checks come before any argument is read, so a closed or read-only
            // document fails first.
            d.checkOpen();
            d.checkEditable();
            const TextSpan anchor = spanArgument(a.at(0, QStringLiteral("Anchor")), h.doc);
            HyperlinkCode code;
            code.address = textArg(a, 1, QStringLiteral("Address"));
            code.subAddress = textArg(a, 2, QStringLiteral("SubAddress"));
            code.screenTip = textArg(a, 3, QStringLiteral("ScreenTip"));
            code.target = textArg(a, 5, QStringLiteral("Target"));
            // A link needs somewhere to go: SubAddress alone is accepted as a link to a bookmark.
            if (code.address.isEmpty() && code.subAddress.isEmpty())
                fail(kCommandFailed, QStringLiteral("El hipervínculo necesita una dirección o un marcador."));
            TextDocument& c = d.content;
            const QString current = c.textOf(*anchor.story, anchor.start(), anchor.end());
            QString shown = textArg(a, 4, QStringLiteral("TextToDisplay"));
            // Over an insertion point, with no TextToDisplay, the link shows its address, or its
            // bookmark when there is no address. For example, Address "a.docx" on a collapsed
            // anchor shows "a.docx".
            if (shown.isEmpty() && anchor.collapsed()) shown = code.address.isEmpty() ? code.subAddress : code.address;
            SpanPtr span;
            // When the shown text is absent or already equals the anchor's text, no text is
            // rewritten.
            if (shown.isEmpty() || shown == current) {
                // The anchor's text stays as it is, with its format and the
                // bookmarks over it.
                c.fields.push_back({anchor.story, anchor.story->track(anchor.start(), anchor.end(), true), u' ' + code.code() + u' ', false});
                span = c.fields.back().span;
                c.touch();
            } else {
                // Otherwise the field is made through addField, with `shown` as its result.
                span = c.addField(anchor.story, anchor.start(), anchor.end(), u' ' + code.code() + u' ', shown).span;
            }
            return makeHyperlink(h.doc, span);
        })
        .prop(QStringLiteral("Application"), [](Hyperlinks& h, const Args&) { return h.app().self(); })
        .prop(QStringLiteral("Parent"), [](Hyperlinks& h, const Args&) { return h.doc->self(); });
    return table;
}

// ---- Hyperlink ------------------------------------------------------------------------

FieldData& Hyperlink::data() const {
    doc->checkOpen();
    FieldData* f = doc->content.field(span);
    // A span whose field was removed, or whose code no longer names a hyperlink, counts as a
    // deleted object.
    if (!f || !isHyperlink(*f)) objectDeleted();
    return *f;
}

HyperlinkCode Hyperlink::code() const { return HyperlinkCode::parse(data().code); }

void Hyperlink::setCode(const HyperlinkCode& c) const {
    doc->checkEditable();
    // Padded with a blank on each side, the same way Add writes the code.
    data().code = u' ' + c.code() + u' ';
    doc->content.touch();
}

namespace {
// A text setting of the link's code, read and written.
template <QString HyperlinkCode::*member>
void addCodeSetting(MemberTable<Hyperlink>& t, const QString& name) {
    // The getter parses the code on each read. The setter replaces only `member` and writes the
    // whole code back, so the other settings survive. An empty value removes that switch from the
    // code.
    t.prop(name, [](Hyperlink& h, const Args&) { return Variant(h.code().*member); },
           [](Hyperlink& h, const Args&, const Variant& v) {
               HyperlinkCode c = h.code();
               c.*member = vb::toText(v);
               h.setCode(c);
           });
}
}  // namespace

const MemberTable<Hyperlink>& Hyperlink::members() {
    static const MemberTable<Hyperlink> table = [] {
        MemberTable<Hyperlink> t(QStringLiteral("Hyperlink"));
        addCodeSetting<&HyperlinkCode::address>(t, QStringLiteral("Address"));
        addCodeSetting<&HyperlinkCode::subAddress>(t, QStringLiteral("SubAddress"));
        addCodeSetting<&HyperlinkCode::screenTip>(t, QStringLiteral("ScreenTip"));
        addCodeSetting<&HyperlinkCode::target>(t, QStringLiteral("Target"));
        t.prop(QStringLiteral("Name"), [](Hyperlink& h, const Args&) {
            const HyperlinkCode c = h.code();
            // Joins the bookmark to the address with '#'. For example, address "a.docx" with
            // subaddress "Intro" gives "a.docx#Intro", and with no subaddress just "a.docx".
            return Variant(c.subAddress.isEmpty() ? c.address : c.address + u'#' + c.subAddress);
        });
        t.prop(QStringLiteral("Type"), [](Hyperlink& h, const Args&) {
            // Called only so that a deleted link raises instead of reporting a type.
            h.data();
            return Variant(0);  // msoHyperlinkRange: a link on text
        });
        t.prop(QStringLiteral("Range"), [](Hyperlink& h, const Args&) {
            const FieldData& f = h.data();
            // The range is the field's span in its story, so it covers the link's shown text.
            return makeRange(h.doc, f.story, f.span->start, f.span->end);
        });
        t.prop(QStringLiteral("TextToDisplay"),
               [](Hyperlink& h, const Args&) {
                   const FieldData& f = h.data();
                   return Variant(h.doc->content.textOf(*f.story, f.span->start, f.span->end));
               },
               [](Hyperlink& h, const Args&, const Variant& v) {
                   // The field is looked up before the editable check, so a deleted link raises
                   // before a read-only document does.
                   FieldData& f = h.data();
                   h.doc->checkEditable();
                   h.doc->content.setFieldResult(f, vb::toText(v));
               });
        // The link goes; its text stays.
        t.change(QStringLiteral("Delete"), [](Hyperlink& h, const Args&) {
            h.data();
            h.doc->checkEditable();
            // The span is marked as dropped before prune runs, so that prune sees the mark.
            h.span->dropped = true;
            h.doc->content.prune();
            h.doc->content.touch();
            return Variant();
        });
        t.prop(QStringLiteral("Application"), [](Hyperlink& h, const Args&) { return h.app().self(); });
        t.prop(QStringLiteral("Parent"), [](Hyperlink& h, const Args&) { return h.doc->self(); });
        return t;
    }();
    return table;
}

}  // namespace word
