/*
 * Exposes cell comments to scripts. A Comment is a handle made of a worksheet and a cell position,
 * and every member looks its CommentData up again in the worksheet's comments map through data(),
 * so a handle never holds the data itself. Comments indexes that map by 1-based position. The
 * Range members create, find and clear entries for a range. commentsJson and readComments move the
 * same map to and from the workbook document.
 */
#include "platform/excel/Comments.h"

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QJsonObject>

namespace excel {

using automation::MemberTable;

// Raises error 424 when no comment sits at the handle's cell, as after Delete or ClearComments.
// The returned reference stays valid only until the map is next changed.
CommentData& Comment::data() const {
    auto it = sheet_->comments.find(CellStore::key(row_, col_));
    if (it == sheet_->comments.end()) vb::raise(424, QStringLiteral("Se requiere un objeto"));
    return it->second;
}

Workbook* Comment::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<Comment>& Comment::members() {
    static const auto table = MemberTable<Comment>(QStringLiteral("Comment"))
        // Text() reads; Text(Text, Start, Overwrite) writes and returns the
        // whole text. Only a write changes the workbook, so it marks it itself.
        .method(QStringLiteral("Text"), [](Comment& c, const Args& a) {
            CommentData& d = c.data();
            // With a Text argument it writes, with Start defaulting to 1 and Overwrite to true;
            // without one it only reads.
            if (a.has(0, QStringLiteral("Text"))) {
                const QString add = textArg(a, 0, QStringLiteral("Text"));
                const int start = longArg(a, 1, QStringLiteral("Start"), 1);
                const bool overwrite = boolArg(a, 2, QStringLiteral("Overwrite"), true);
                if (start < 1) refuse();
                QString t = d.text;
                // Overwrite keeps the first Start-1 characters and drops the rest, whatever the
                // new text's length: "Hello" with Text("X", 3) gives "HeX". Inserting puts the
                // text before character Start, clamped to the end: Text("X", 3, False) gives
                // "HeXllo".
                if (overwrite) t = t.left(start - 1) + add;
                else t.insert(std::min(int(t.size()), start - 1), add);
                d.text = t;
                markChanged(c.sheet_->book);
            }
            return Variant(d.text);
        })
        .prop(QStringLiteral("Author"), [](Comment& c, const Args&) { return Variant(c.data().author); })
        .prop(QStringLiteral("Visible"), [](Comment& c, const Args&) { return Variant(c.data().visible); },
              [](Comment& c, const Args&, const Variant& v) {
                  // Goes through data(), so setting Visible on a deleted comment raises 424 just
                  // as reading it does.
                  c.data().visible = vb::toBool(v);
              })
        .prop(QStringLiteral("Parent"), [](Comment& c, const Args&) { return c.sheet_->range(Area::cell(c.row_, c.col_)); })
        .change(QStringLiteral("Delete"), [](Comment& c, const Args&) {
            // Called only for its check: deleting a comment that is already gone raises 424 rather
            // than erasing nothing.
            c.data();
            c.sheet_->comments.erase(CellStore::key(c.row_, c.col_));
            return Variant();
        });
    return table;
}

Workbook* Comments::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<Comments>& Comments::members() {
    static const auto table = MemberTable<Comments>(QStringLiteral("Comments"))
        .prop(QStringLiteral("Count"), [](Comments& c, const Args&) { return Variant(int(c.sheet_->comments.size())); })
        .method(QStringLiteral("Item"), [](Comments& c, const Args& a) {
            // A 1-based position in the comments map's iteration order, not a cell address; the
            // handle returned is keyed by the cell found at that position.
            const int i = vb::toLong(a.at(0));
            if (i < 1 || i > int(c.sheet_->comments.size())) vb::raise(vb::kSubscriptOutOfRange);
            // std::next walks the map step by step, so Item(n) costs n steps.
            auto it = std::next(c.sheet_->comments.begin(), i - 1);
            return automation::make<Comment>(c.session(), c.sheet_, CellStore::rowOf(it->first), CellStore::colOf(it->first));
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

void addCommentMembers(MemberTable<Range>& t) {
    t.prop(QStringLiteral("Comment"), [](Range& r, const Args&) {
        // Only the range's top-left cell counts: a multi-cell range reports that cell's comment,
        // and Nothing when it has none.
        if (!r.sheet->comments.count(CellStore::key(r.area.row1, r.area.col1))) return Variant::nothing();
        return automation::make<Comment>(r.session(), r.sheet, r.area.row1, r.area.col1);
    });
    t.change(QStringLiteral("AddComment"), [](Range& r, const Args& a) {
        const quint64 k = CellStore::key(r.area.row1, r.area.col1);
        // A cell holds at most one comment, so adding a second is refused instead of replacing the
        // first.
        if (r.sheet->comments.count(k)) refuse(QStringLiteral("Error en el método AddComment de la clase Range."));
        CommentData d;
        // The author comes from the application's userName, and Visible keeps the CommentData
        // default of false.
        d.author = r.app().userName;
        d.text = textArg(a, 0, QStringLiteral("Text"));
        r.sheet->comments[k] = d;
        return automation::make<Comment>(r.session(), r.sheet, r.area.row1, r.area.col1);
    });
    t.change(QStringLiteral("ClearComments"), [](Range& r, const Args&) {
        auto& m = r.sheet->comments;
        // erase returns the next iterator, so the loop advances only when nothing was removed.
        // Every comment inside the area goes, not just the one at the top-left cell.
        for (auto it = m.begin(); it != m.end();) {
            if (r.area.contains(CellStore::rowOf(it->first), CellStore::colOf(it->first))) it = m.erase(it);
            else ++it;
        }
        return Variant();
    });
}

QJsonArray commentsJson(const Worksheet& sheet) {
    QJsonArray out;
    for (const auto& [k, d] : sheet.comments)
        out.append(QJsonObject{{QStringLiteral("ref"), cellAddress(CellStore::rowOf(k), CellStore::colOf(k))},
                               {QStringLiteral("author"), d.author},
                               {QStringLiteral("text"), d.text},
                               {QStringLiteral("visible"), d.visible}});
    return out;
}

void readComments(Worksheet& sheet, const QJsonArray& array) {
    for (const QJsonValue& v : array) {
        const QJsonObject o = v.toObject();
        auto ref = parseReference(o.value(QStringLiteral("ref")).toString());
        // A reference that fails to parse or names more than one cell refuses the whole file.
        if (!ref || ref->area.count() != 1) refuse(QStringLiteral("El archivo tiene un comentario dañado."));
        CommentData d;
        d.author = o.value(QStringLiteral("author")).toString();
        d.text = o.value(QStringLiteral("text")).toString();
        // A missing visible member reads as false, the CommentData default; a missing author or
        // text reads as an empty string.
        d.visible = o.value(QStringLiteral("visible")).toBool(false);
        // A second entry for the same cell replaces the first.
        sheet.comments[CellStore::key(ref->area.row1, ref->area.col1)] = d;
    }
}

}  // namespace excel
