/*
 * Keeps a workbook's defined names in its names map: the key is the upper-cased name, and the
 * value pairs the name as written with its formula text. defineName checks and stores an entry;
 * Names.Add and the RefersTo setter both go through it. Each Name object keeps only its key and
 * looks the entry up again on every member call, so a Name stays valid only while that key is in
 * the map.
 */
#include "platform/excel/Names.h"

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

namespace excel {

using automation::MemberTable;

void defineName(Workbook& book, const QString& name, const QString& refersTo) {
    const QString n = name.trimmed();
    // A name must start with a letter or "_" and must not read as an A1 or R1C1 reference. For
    // example, "A1" is refused and "_rate.2" is accepted.
    bool ok = !n.isEmpty() && (n[0].isLetter() || n[0] == u'_') && !parseReference(n) && !readsAsR1C1Reference(n);
    for (QChar c : n) ok = ok && (c.isLetterOrNumber() || c == u'_' || c == u'.');
    if (!ok) refuse(QStringLiteral("El nombre que escribió no es válido."));
    QString target = refersTo.trimmed();
    // Stored text always starts with "=", so "Sheet1!A1" becomes "=Sheet1!A1". RefersToRange
    // relies on this when it drops the first character.
    if (!target.startsWith(u'=')) target.prepend(u'=');
    // Keys ignore case, so defining "total" after "Total" replaces that entry and keeps the newer
    // spelling.
    book.names[n.toUpper()] = {n, target};
    markChanged(&book);
}

std::pair<QString, QString>& Name::entry() const {
    auto it = book_->names.find(key_);
    // A name that was deleted, or never stored under this key, raises 424.
    if (it == book_->names.end()) vb::raise(424, QStringLiteral("Se requiere un objeto"));
    return it->second;
}

Workbook* Names::owningWorkbook() {
    return book_.get();
}

const MemberTable<Names>& Names::members() {
    static const auto table = MemberTable<Names>(QStringLiteral("Names"))
        .prop(QStringLiteral("Count"), [](Names& n, const Args&) { return Variant(int(n.book_->names.size())); })
        .method(QStringLiteral("Item"), [](Names& n, const Args& a) {
            // Keys are upper-cased names, so the map's order is the list's.
            std::vector<QString> keys;
            // The keys are copied because lookupItem passes 1-based indexes, which become keys[i -
            // 1].
            for (const auto& [k, v] : n.book_->names) keys.push_back(k);
            return automation::lookupItem(
                a.at(0, QStringLiteral("Index")), int(keys.size()),
                [&](int i) { return automation::make<Name>(n.session(), n.book_, keys[i - 1]); },
                [&](int i) { return n.book_->names[keys[i - 1]].first; });
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](Names& n, const Args& a) {
            const QString name = vb::toText(a.at(0, QStringLiteral("Name")));
            Variant refers = a.at(1, QStringLiteral("RefersTo"));
            QString text;
            if (auto* r = automation::as<Range>(refers)) text = u'=' + quotedSheetName(r->sheet->name) + u'!' + areaAddress(r->area);
            else text = vb::toText(refers);
            defineName(*n.book_, name, text);
            // This key must match the one defineName stored: the name trimmed and upper-cased.
            return automation::make<Name>(n.session(), n.book_, name.trimmed().toUpper());
        });
    return table;
}

Workbook* Name::owningWorkbook() {
    return book_.get();
}

const MemberTable<Name>& Name::members() {
    static const auto table = MemberTable<Name>(QStringLiteral("Name"))
        .prop(QStringLiteral("Name"), [](Name& n, const Args&) { return Variant(n.entry().first); })
        .defaultMember(QStringLiteral("Name"))
        .prop(QStringLiteral("RefersTo"), [](Name& n, const Args&) { return Variant(n.entry().second); },
              [](Name& n, const Args&, const Variant& v) { defineName(*n.book_, n.entry().first, vb::toText(v)); })
        .prop(QStringLiteral("RefersToLocal"), [](Name& n, const Args&) { return Variant(n.entry().second); })
        .prop(QStringLiteral("RefersToRange"), [](Name& n, const Args&) {
            auto ref = parseReference(n.entry().second.mid(1));
            if (!ref) refuse(QStringLiteral("El nombre no hace referencia a un rango."));
            // A reference without a sheet resolves against the active sheet.
            SheetBase* s = ref->sheet.isEmpty() ? n.book_->activeSheet() : n.book_->sheetNamed(ref->sheet);
            if (!s || s->isChart()) refuse(QStringLiteral("El nombre no hace referencia a un rango."));
            return static_cast<Worksheet*>(s)->range(ref->area);
        })
        .change(QStringLiteral("Delete"), [](Name& n, const Args&) {
            // Calling entry() first makes deleting a missing name raise 424.
            n.entry();
            n.book_->names.erase(n.key_);
            return Variant();
        });
    return table;
}

}  // namespace excel
