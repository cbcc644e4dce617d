/*
 * Keeps a worksheet's hyperlinks as a list of HyperlinkData records, each anchored either to a
 * drawing object by a nonzero shape id or, with shape 0, to an area of cells, and exposes them to
 * scripts as Hyperlink and Hyperlinks objects. A Hyperlink object holds only its sheet, shape id
 * and cells, and finds its record again through data() on every access. New links go through
 * attachHyperlink, which first drops the links they displace. hyperlinksJson and readHyperlinks
 * carry the same list to and from JSON, keying shape links by "shape" and cell links by "ref".
 */
#include "platform/excel/Hyperlinks.h"

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Shapes.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QJsonObject>
#include <algorithm>

namespace excel {

using automation::MemberTable;

namespace {

// A nonzero shape matches by id alone; shape 0 marks a cell link, which matches only another cell
// link whose area compares equal.
bool sameAnchor(const HyperlinkData& link, int shape, const Area& cells) {
    return shape ? link.shape == shape : (link.shape == 0 && link.cells == cells);
}

}  // namespace

// Cell links store shape 0, so a call with 0 returns the first cell link rather than null.
HyperlinkData* shapeHyperlink(Worksheet& sheet, int shapeId) {
    for (auto& l : sheet.hyperlinks)
        if (l.shape == shapeId) return &l;
    return nullptr;
}

// The link is taken by value and moved into the list; the reference returned is to that stored
// record.
HyperlinkData& attachHyperlink(Worksheet& sheet, HyperlinkData link) {
    auto& list = sheet.hyperlinks;
    // A new link on cells replaces the links of the cells it covers.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const HyperlinkData& l) {
                                  // A shape link displaces only the earlier link on the same
                                  // shape.
                                  if (link.shape) return l.shape == link.shape;
                                  // A cell link displaces every cell link that overlaps it at all:
                                  // adding on B2:C3 removes a link on C3:D4, while shape links
                                  // stay.
                                  return l.shape == 0 && l.cells.intersected(link.cells).has_value();
                              }),
               list.end());
    // Appending means a replaced link's successor moves to the end of the list, and so to the last
    // Item index.
    list.push_back(std::move(link));
    return list.back();
}

void removeShapeHyperlink(Worksheet& sheet, int shapeId) {
    auto& list = sheet.hyperlinks;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const HyperlinkData& l) { return l.shape == shapeId; }), list.end());
}

// The object keeps the anchor, not the record, so it stays tied to whichever link holds that
// anchor later.
Variant hyperlinkObject(const SessionPtr& session, const std::shared_ptr<Worksheet>& sheet, const HyperlinkData& link) {
    return automation::make<Hyperlink>(session, sheet, link.shape, link.cells);
}

// Searched on each call; once the link is deleted, or displaced by one on a different area, this
// raises 424, while a new link on the very same anchor is picked up instead.
HyperlinkData& Hyperlink::data() const {
    for (auto& l : sheet->hyperlinks)
        if (sameAnchor(l, shape, cells)) return l;
    vb::raise(424, QStringLiteral("Se requiere un objeto"));
}

Workbook* Hyperlink::owningWorkbook() {
    return sheet->book;
}

const MemberTable<Hyperlink>& Hyperlink::members() {
    static const MemberTable<Hyperlink> table = [] {
        MemberTable<Hyperlink> t(QStringLiteral("Hyperlink"));
        // Makes a read/write property bound through a pointer to member to one text field; the
        // setter converts any value with vb::toText.
        auto text = [&t](const char* name, QString HyperlinkData::*field) {
            t.prop(QString::fromLatin1(name), [field](Hyperlink& h, const Args&) { return Variant(h.data().*field); },
                   [field](Hyperlink& h, const Args&, const Variant& v) {
                       h.data().*field = vb::toText(v);
                   });
        };
        text("Address", &HyperlinkData::address);
        text("SubAddress", &HyperlinkData::subAddress);
        text("ScreenTip", &HyperlinkData::screenTip);
        text("TextToDisplay", &HyperlinkData::textToDisplay);
        t.prop(QStringLiteral("Name"), [](Hyperlink& h, const Args&) {
            const HyperlinkData& d = h.data();
            // Name falls back from TextToDisplay to Address, and to SubAddress when Address is
            // empty.
            if (!d.textToDisplay.isEmpty()) return Variant(d.textToDisplay);
            return Variant(d.address.isEmpty() ? d.subAddress : d.address);
        });
        t.prop(QStringLiteral("Type"), [](Hyperlink& h, const Args&) {
            return Variant(h.data().shape ? mso::HyperlinkShape : mso::HyperlinkRange);
        });
        // A link on cells has no shape and a link on a shape no range.
        t.prop(QStringLiteral("Shape"), [](Hyperlink& h, const Args&) {
            const HyperlinkData& d = h.data();
            if (!d.shape) refuse();
            return shapeObject(h.session(), h.sheet, d.shape);
        });
        t.prop(QStringLiteral("Range"), [](Hyperlink& h, const Args&) {
            const HyperlinkData& d = h.data();
            if (d.shape) refuse();
            return h.sheet->range(d.cells);
        });
        t.change(QStringLiteral("Delete"), [](Hyperlink& h, const Args&) {
            // Looked up first so that deleting a link that is already gone raises 424 rather than
            // doing nothing.
            h.data();
            auto& list = h.sheet->hyperlinks;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const HyperlinkData& l) { return sameAnchor(l, h.shape, h.cells); }),
                       list.end());
            return Variant();
        });
        t.prop(QStringLiteral("Parent"), [](Hyperlink& h, const Args&) {
            const HyperlinkData& d = h.data();
            return d.shape ? shapeObject(h.session(), h.sheet, d.shape) : h.sheet->range(d.cells);
        });
        t.prop(QStringLiteral("Application"), [](Hyperlink& h, const Args&) { return h.app().self(); });
        return t;
    }();
    return table;
}

Workbook* Hyperlinks::owningWorkbook() {
    return sheet->book;
}

const MemberTable<Hyperlinks>& Hyperlinks::members() {
    static const auto table = MemberTable<Hyperlinks>(QStringLiteral("Hyperlinks"))
        .prop(QStringLiteral("Count"), [](Hyperlinks& c, const Args&) { return Variant(int(c.sheet->hyperlinks.size())); })
        .method(QStringLiteral("Item"), [](Hyperlinks& c, const Args& a) {
            const auto& list = c.sheet->hyperlinks;
            // The index is 1-based: Item(1) is the first record; anything outside 1..Count raises
            // subscript out of range.
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > int(list.size())) vb::raise(vb::kSubscriptOutOfRange);
            return hyperlinkObject(c.session(), c.sheet, list[std::size_t(i - 1)]);
        })
        .defaultMember(QStringLiteral("Item"))
        // Add(Anchor, Address, SubAddress, ScreenTip, TextToDisplay): on a
        // range of this sheet or on one of its drawing objects.
        .change(QStringLiteral("Add"), [](Hyperlinks& c, const Args& a) {
            const Variant anchor = a.at(0, QStringLiteral("Anchor"));
            HyperlinkData link;
            link.address = vb::toText(a.at(1, QStringLiteral("Address")));
            link.subAddress = vb::toText(a.at(2, QStringLiteral("SubAddress")));
            link.screenTip = vb::toText(a.at(3, QStringLiteral("ScreenTip")));
            link.textToDisplay = vb::toText(a.at(4, QStringLiteral("TextToDisplay")));
            // A link needs at least one of Address and SubAddress.
            if (link.address.isEmpty() && link.subAddress.isEmpty())
                refuse(QStringLiteral("Error en el método Add de la clase Hyperlinks."));
            Worksheet& ws = *c.sheet;
            // A shape anchor is tried before a range; either must belong to this collection's
            // sheet.
            if (const auto target = shapeTargetsOf(anchor)) {
                if (target->sheet != c.sheet) refuse(QStringLiteral("Error en el método Add de la clase Hyperlinks."));
                link.shape = target->single().id;
            } else if (auto* range = automation::as<Range>(anchor)) {
                if (range->sheet != c.sheet) refuse(QStringLiteral("Error en el método Add de la clase Hyperlinks."));
                link.cells = range->area;
                // The cell shows the text given, or the address when it is empty.
                const int r = link.cells.row1, col = link.cells.col1;
                if (!link.textToDisplay.isEmpty()) ws.setValue(r, col, Variant(link.textToDisplay));
                else if (vb::toText(ws.value(r, col)).isEmpty())
                    ws.setValue(r, col, Variant(link.address.isEmpty() ? link.subAddress : link.address));
            } else {
                vb::raise(vb::kTypeMismatch);
            }
            // The returned object is made from the stored record, after any displaced links are
            // gone.
            const HyperlinkData& stored = attachHyperlink(ws, link);
            return hyperlinkObject(c.session(), c.sheet, stored);
        })
        .change(QStringLiteral("Delete"), [](Hyperlinks& c, const Args&) {
            // Removes shape and cell links alike; the text written into cells by Add stays.
            c.sheet->hyperlinks.clear();
            return Variant();
        })
        .prop(QStringLiteral("Parent"), [](Hyperlinks& c, const Args&) { return c.sheet->self(); })
        .prop(QStringLiteral("Application"), [](Hyperlinks& c, const Args&) { return c.app().self(); });
    return table;
}

void addHyperlinkMembers(MemberTable<Worksheet>& t) {
    // With no argument the collection itself; with one, that argument is passed to the default
    // Item.
    t.method(QStringLiteral("Hyperlinks"), [](Worksheet& s, const Args& a) {
        Variant all = automation::make<Hyperlinks>(s.session(), s.shared());
        return a.empty() ? all : all.get(QStringLiteral("Item"), a.at(0));
    });
}

QJsonArray hyperlinksJson(const Worksheet& sheet) {
    QJsonArray out;
    for (const auto& l : sheet.hyperlinks) {
        QJsonObject o;
        if (l.shape) o[QStringLiteral("shape")] = l.shape;
        else o[QStringLiteral("ref")] = areaAddress(l.cells, false, false);
        // Address is always written, even when empty; the other texts only when set.
        o[QStringLiteral("address")] = l.address;
        if (!l.subAddress.isEmpty()) o[QStringLiteral("subAddress")] = l.subAddress;
        if (!l.screenTip.isEmpty()) o[QStringLiteral("screenTip")] = l.screenTip;
        if (!l.textToDisplay.isEmpty()) o[QStringLiteral("textToDisplay")] = l.textToDisplay;
        out.append(o);
    }
    return out;
}

void readHyperlinks(Worksheet& sheet, const QJsonArray& array) {
    for (const QJsonValue& v : array) {
        const QJsonObject o = v.toObject();
        HyperlinkData l;
        // A missing "shape" reads as 0, so the record becomes a cell link and needs a "ref".
        l.shape = o.value(QStringLiteral("shape")).toInt(0);
        if (l.shape) {
            // A shape link must name an object already in the sheet's drawing.
            if (!sheet.drawing.find(l.shape)) refuse(QStringLiteral("El archivo tiene un hipervínculo dañado."));
        } else {
            auto ref = parseReference(o.value(QStringLiteral("ref")).toString());
            // The reference must parse and carry no sheet name; records read before a bad one have
            // already been appended.
            if (!ref || !ref->sheet.isEmpty()) refuse(QStringLiteral("El archivo tiene un hipervínculo dañado."));
            l.cells = ref->area;
        }
        l.address = o.value(QStringLiteral("address")).toString();
        l.subAddress = o.value(QStringLiteral("subAddress")).toString();
        l.screenTip = o.value(QStringLiteral("screenTip")).toString();
        l.textToDisplay = o.value(QStringLiteral("textToDisplay")).toString();
        // Records are appended as read, without the overlap replacement attachHyperlink applies.
        sheet.hyperlinks.push_back(l);
    }
}

}  // namespace excel
