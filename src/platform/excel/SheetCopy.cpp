#include "platform/excel/SheetCopy.h"

#include "platform/excel/Application.h"
#include "platform/excel/Document.h"
#include "platform/excel/Workbook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <set>

namespace excel {

using automation::MemberTable;

namespace {

constexpr int kMaxSheetName = 31;

// The sheet a Variant holds (a worksheet or a chart sheet), or nullptr.
SheetBase* sheetOf(const Variant& v) {
    if (!v.isObject() || !v.object()) return nullptr;
    return dynamic_cast<SheetBase*>(v.object().get());
}

ObjectPtr objectOf(SheetBase* s) { return s->object().object(); }

// A free name in the destination: the name itself, else "Name (2)",
// "Name (3)" … (a copy of "Hoja1 (2)" is "Hoja1 (3)"), cut to fit 31 characters.
QString freeSheetName(const Workbook& dest, const QString& name, const SheetBase* self = nullptr) {
    const SheetBase* other = dest.sheetNamed(name);
    if (!other || other == self) return name;
    static const QRegularExpression suffix(QStringLiteral(" \\(\\d+\\)$"));
    QString base = name;
    base.remove(suffix);
    for (int n = 2;; ++n) {
        const QString tail = QStringLiteral(" (%1)").arg(n);
        const QString candidate = base.left(kMaxSheetName - tail.size()) + tail;
        if (!dest.sheetNamed(candidate)) return candidate;
    }
}

// Tables are named once per workbook: a table of the sheet whose name is
// taken elsewhere in its (new) workbook gets "_2", "_3" …
void renameClashingTables(Workbook& book, SheetBase& sheet) {
    if (sheet.isChart()) return;
    auto& own = static_cast<Worksheet&>(sheet).tables;
    for (TableData& t : own) {
        auto taken = [&](const QString& n) {
            for (SheetBase* s : book.sheets()) {
                if (s->isChart()) continue;
                for (const TableData& o : static_cast<Worksheet*>(s)->tables)
                    if (&o != &t && o.name.compare(n, Qt::CaseInsensitive) == 0) return true;
            }
            return book.names.count(n.toUpper()) > 0;
        };
        if (!taken(t.name)) continue;
        for (int n = 2;; ++n) {
            const QString candidate = t.name + QStringLiteral("_%1").arg(n);
            if (!taken(candidate)) {
                t.name = candidate;
                break;
            }
        }
    }
}

// Defined names of the source workbook that refer to the sheet come along
// into another workbook (unless the name is taken there), now naming the
// sheet by its name in the destination.
void bringNames(const Workbook& from, const QString& oldName, Workbook& to, const QString& newName) {
    for (const auto& [key, entry] : from.names) {
        if (to.names.count(key)) continue;
        auto ref = parseReference(entry.second.mid(1));
        if (!ref || ref->sheet.compare(oldName, Qt::CaseInsensitive) != 0) continue;
        const QString address = entry.second.mid(entry.second.lastIndexOf(u'!') + 1);
        to.names[key] = {entry.first, u'=' + quotedSheetName(newName) + u'!' + address};
    }
}

// A new sheet object with everything the document keeps of the sheet,
// named `name`, not yet in any workbook's list.
ObjectPtr cloneSheet(SheetBase& source, Workbook& dest, const QString& name) {
    const QJsonObject whole = QJsonDocument::fromJson(writeDocument(*source.book)).object();
    QJsonObject sheet = whole.value(QStringLiteral("sheets")).toArray().at(source.index() - 1).toObject();
    sheet[QStringLiteral("name")] = name;
    const QJsonObject one{{QStringLiteral("format"), QString::fromLatin1(kDocumentMagic)},
                          {QStringLiteral("version"), kDocumentVersion},
                          {QStringLiteral("formats"), whole.value(QStringLiteral("formats"))},
                          {QStringLiteral("sheets"), QJsonArray{sheet}}};
    auto scratch = std::make_shared<Workbook>(dest.session());
    readDocument(*scratch, QJsonDocument(one).toJson(QJsonDocument::Compact));
    ObjectPtr copy = scratch->sheetObjects.front();
    scratch->sheetObjects.clear();
    return copy;
}

void insertSheet(Workbook& book, int position, const ObjectPtr& sheet) {
    auto* s = dynamic_cast<SheetBase*>(sheet.get());
    s->book = &book;
    position = std::clamp(position, 0, int(book.sheetObjects.size()));
    book.sheetObjects.insert(book.sheetObjects.begin() + position, sheet);
    markChanged(&book);
}

// A new workbook without sheets of its own, for Copy and Move without a place.
Workbook& newEmptyWorkbook(Application& app) {
    Workbook& book = *app.addWorkbook();
    for (SheetBase* s : book.sheets()) s->book = nullptr;
    book.sheetObjects.clear();
    book.setActiveSheet(nullptr);
    return book;
}

// The destination book comes to the front with the given sheets selected,
// the first visible one active.
void showInFront(Workbook& book, const std::vector<SheetBase*>& sheets) {
    Application& app = book.app();
    SheetBase* first = nullptr;
    for (SheetBase* s : sheets)
        if (s->isVisible() && !first) first = s;
    if (first) {
        book.setActiveSheet(first);
        for (SheetBase* s : sheets)
            if (s != first && s->isVisible()) book.selectedSheets.push_back(s);
    }
    app.activate(&book);
    app.changed();
}

// A workbook must keep a visible sheet: when none of the sheets now in a
// new workbook is visible, the first becomes visible.
void keepOneVisible(Workbook& book) {
    for (SheetBase* s : book.sheets())
        if (s->isVisible()) return;
    if (!book.sheets().empty()) book.sheets().front()->visible = xl::SheetVisible;
}

std::vector<SheetBase*> sheetsOf(const std::vector<ObjectPtr>& objects) {
    std::vector<SheetBase*> out;
    for (const ObjectPtr& o : objects) out.push_back(dynamic_cast<SheetBase*>(o.get()));
    return out;
}

}  // namespace

SheetDestination sheetDestination(const Args& a) {
    const Variant beforeSheet = optionalArg(a, 0, QStringLiteral("Before"));
    const Variant afterSheet = optionalArg(a, 1, QStringLiteral("After"));
    const bool before = !beforeSheet.isEmpty(), after = !afterSheet.isEmpty();
    if (before && after) refuse(QStringLiteral("Error en el método Copy de la clase Worksheet."));
    if (!before && !after) return {};
    SheetBase* target = sheetOf(before ? beforeSheet : afterSheet);
    if (!target || !target->book) refuse(QStringLiteral("Error en el método Copy de la clase Worksheet."));
    return {target->book, target->index() - (before ? 1 : 0)};
}

std::vector<SheetBase*> copySheets(const std::vector<SheetBase*>& sheets, SheetDestination to) {
    if (sheets.empty()) refuse();
    for (SheetBase* s : sheets)
        if (!s->book) refuse();
    Application& app = sheets.front()->book->app();
    Workbook& dest = to.book ? *to.book : newEmptyWorkbook(app);
    std::vector<SheetBase*> copies;
    int position = to.book ? to.position : 0;
    for (SheetBase* s : sheets) {
        const QString name = freeSheetName(dest, s->name);
        ObjectPtr copy = cloneSheet(*s, dest, name);
        insertSheet(dest, position++, copy);
        auto* made = dynamic_cast<SheetBase*>(copy.get());
        renameClashingTables(dest, *made);
        if (s->book != &dest) bringNames(*s->book, s->name, dest, name);
        copies.push_back(made);
    }
    keepOneVisible(dest);
    showInFront(dest, copies);
    return copies;
}

void moveSheets(const std::vector<SheetBase*>& sheets, SheetDestination to) {
    if (sheets.empty() || !sheets.front()->book) refuse();
    Workbook& source = *sheets.front()->book;
    std::set<SheetBase*> moving(sheets.begin(), sheets.end());
    for (SheetBase* s : sheets)
        if (s->book != &source) refuse();
    std::vector<ObjectPtr> objects;
    for (SheetBase* s : sheets) objects.push_back(objectOf(s));

    if (to.book == &source) {
        // Within the workbook: the same sheets in a new order.
        SheetBase* anchor = nullptr;  // the first sheet that stays, at or after the place
        const auto list = source.sheets();
        for (int i = to.position; i < int(list.size()) && !anchor; ++i)
            if (!moving.count(list[std::size_t(i)])) anchor = list[std::size_t(i)];
        auto& all = source.sheetObjects;
        all.erase(std::remove_if(all.begin(), all.end(), [&](const ObjectPtr& o) { return moving.count(dynamic_cast<SheetBase*>(o.get())) > 0; }),
                  all.end());
        const int at = anchor ? anchor->index() - 1 : int(all.size());
        all.insert(all.begin() + at, objects.begin(), objects.end());
        markChanged(&source);
        showInFront(source, sheets);
        return;
    }

    int visibleLeft = 0;
    for (SheetBase* s : source.sheets()) visibleLeft += (!moving.count(s) && s->isVisible()) ? 1 : 0;
    if (visibleLeft == 0) refuse(QStringLiteral("Un libro debe contener al menos una hoja visible."));
    Workbook& dest = to.book ? *to.book : newEmptyWorkbook(source.app());
    int position = to.book ? to.position : 0;
    for (const ObjectPtr& o : objects) {
        auto* s = dynamic_cast<SheetBase*>(o.get());
        const QString oldName = s->name;
        source.removeSheet(s);
        s->name = freeSheetName(dest, oldName);
        insertSheet(dest, position++, o);
        renameClashingTables(dest, *s);
        bringNames(source, oldName, dest, s->name);
    }
    keepOneVisible(dest);
    showInFront(dest, sheetsOf(objects));
}

// ---------------------------------------------------------------------------
// Members

template <class T>
void addSheetCopyMembers(MemberTable<T>& t) {
    t.method(QStringLiteral("Copy"), [](T& s, const Args& a) {
        copySheets({static_cast<SheetBase*>(&s)}, sheetDestination(a));
        return Variant();
    });
    t.method(QStringLiteral("Move"), [](T& s, const Args& a) {
        moveSheets({static_cast<SheetBase*>(&s)}, sheetDestination(a));
        return Variant();
    });
}

template void addSheetCopyMembers<Worksheet>(MemberTable<Worksheet>&);
template void addSheetCopyMembers<Chart>(MemberTable<Chart>&);

Variant copyCollection(SheetsCollection& c, const Args& a) {
    copySheets(c.list(), sheetDestination(a));
    return Variant();
}

Variant moveCollection(SheetsCollection& c, const Args& a) {
    moveSheets(c.list(), sheetDestination(a));
    return Variant();
}

// ---------------------------------------------------------------------------
// A group of sheets

namespace {

class SheetGroup : public ExcelObject<SheetGroup> {
public:
    SheetGroup(SessionPtr s, std::vector<ObjectPtr> sheets) : ExcelObject(std::move(s)), sheets_(std::move(sheets)) {}
    static const MemberTable<SheetGroup>& members();
    // The workbook of the group's sheets (a group never spans two).
    Workbook* owningWorkbook() {
        for (SheetBase* s : sheetsOf(sheets_))
            if (s->book) return s->book;
        return nullptr;
    }
    // The sheets still in a workbook, in the group's order.
    std::vector<SheetBase*> list() const {
        std::vector<SheetBase*> out;
        for (SheetBase* s : sheetsOf(sheets_))
            if (s->book) out.push_back(s);
        if (out.empty()) refuse();
        return out;
    }

private:
    std::vector<ObjectPtr> sheets_;
};

const MemberTable<SheetGroup>& SheetGroup::members() {
    static const auto table = MemberTable<SheetGroup>(QStringLiteral("Sheets"))
        .prop(QStringLiteral("Count"), [](SheetGroup& g, const Args&) { return Variant(int(g.list().size())); })
        .method(QStringLiteral("Item"), [](SheetGroup& g, const Args& a) {
            const auto list = g.list();
            return automation::lookupItem(
                a.at(0), int(list.size()), [&](int i) { return list[std::size_t(i - 1)]->object(); },
                [&](int i) { return list[std::size_t(i - 1)]->name; });
        })
        .defaultMember(QStringLiteral("Item"))
        .method(QStringLiteral("Select"), [](SheetGroup& g, const Args&) {
            const auto list = g.list();
            Workbook& book = *list.front()->book;
            for (SheetBase* s : list)
                if (!s->isVisible()) refuse(QStringLiteral("Error en el método Select de la clase Sheets."));
            book.setActiveSheet(list.front());
            book.selectedSheets = list;
            g.app().activate(&book);
            g.app().changed();
            return Variant();
        })
        .method(QStringLiteral("Copy"), [](SheetGroup& g, const Args& a) {
            copySheets(g.list(), sheetDestination(a));
            return Variant();
        })
        .method(QStringLiteral("Move"), [](SheetGroup& g, const Args& a) {
            moveSheets(g.list(), sheetDestination(a));
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](SheetGroup& g, const Args&) { return g.app().self(); });
    return table;
}

}  // namespace

Variant sheetGroup(Workbook& book, const std::vector<SheetBase*>& sheets) {
    std::vector<ObjectPtr> objects;
    for (SheetBase* s : sheets) {
        if (s->book != &book) refuse();
        objects.push_back(objectOf(s));
    }
    if (objects.empty()) refuse();
    return automation::make<SheetGroup>(book.session(), std::move(objects));
}

}  // namespace excel
