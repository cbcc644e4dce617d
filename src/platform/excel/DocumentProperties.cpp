/*
 * Keeps a workbook's document properties and exposes them to scripts: built-in text properties
 * held as name/value pairs in the standard list's order, and typed custom properties held in the
 * order they were added. The DocumentProperties collection and the DocumentPropertyObject item
 * each hold a shared pointer to the workbook and a builtin flag, and they read and write the
 * workbook's docProperties directly. An item keeps only a name and looks its custom entry up again
 * on every use, so a rename must update both the entry and the item's name_. Every custom value
 * set goes through documentPropertyValue, so it always matches the property's type.
 * documentPropertiesJson and documentPropertiesFrom carry the data to and from the document file.
 */
#include "platform/excel/DocumentProperties.h"

#include "platform/excel/Application.h"
#include "platform/excel/Document.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QJsonArray>
#include <QStringList>

namespace excel {

using automation::MemberTable;

namespace {

// Built-in properties that name a person.
const QStringList kPersonalProperties{QStringLiteral("Author"), QStringLiteral("Last Author"), QStringLiteral("Manager"),
                                      QStringLiteral("Company")};

// The numbers RemoveDocumentInformation accepts.
bool isRemoveDocInfoType(int t) { return (t >= 1 && t <= 23 && t != 2 && t != 3 && t != 9 && t != 17) || t == xl::RDIAll; }

// Linear search ignoring case, so "author" finds "Author"; -1 when absent. Every duplicate check
// relies on this, so custom names are unique regardless of case.
int customIndex(const DocumentPropertiesData& d, const QString& name) {
    for (std::size_t i = 0; i < d.custom.size(); ++i)
        if (d.custom[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// Raises through refuse with the method's name in the standard message.
[[noreturn]] void refuseProperty(const QString& what) {
    refuse(QStringLiteral("Error en el método %1 del objeto DocumentProperties.").arg(what));
}

// The value of a property linked to a defined name: the first cell it names.
Variant linkedValue(Workbook& book, const QString& source) {
    // Defined names are keyed by their trimmed, upper-cased name, so the link source matches
    // regardless of case; an unknown name reads as Empty.
    auto it = book.names.find(source.trimmed().toUpper());
    if (it == book.names.end()) return Variant();
    // The name's stored reference text loses its first character before it is parsed as a
    // reference.
    auto ref = parseReference(it->second.second.mid(1));
    // A reference with no sheet, a sheet that cannot be found, or a chart sheet all give Empty
    // instead of a cell value.
    SheetBase* s = ref && !ref->sheet.isEmpty() ? book.sheetNamed(ref->sheet) : nullptr;
    if (!s || s->isChart()) return Variant();
    // Only the top-left cell of the named area is read, so a name over A1:B2 gives A1.
    return static_cast<Worksheet*>(s)->value(ref->area.row1, ref->area.col1);
}

}  // namespace

// Built once; the order of these 17 names fixes the indexes of the built-in collection and the
// order in which set values are kept and saved.
const std::vector<QString>& builtinPropertyNames() {
    static const std::vector<QString> names{
        QStringLiteral("Title"),          QStringLiteral("Subject"),         QStringLiteral("Author"),
        QStringLiteral("Keywords"),       QStringLiteral("Comments"),        QStringLiteral("Template"),
        QStringLiteral("Last Author"),    QStringLiteral("Revision Number"), QStringLiteral("Category"),
        QStringLiteral("Format"),         QStringLiteral("Manager"),         QStringLiteral("Company"),
        QStringLiteral("Hyperlink base"), QStringLiteral("Content type"),    QStringLiteral("Content status"),
        QStringLiteral("Language"),       QStringLiteral("Document version")};
    return names;
}

// Trims the name and matches it ignoring case, returning the list's spelling: " last author "
// gives "Last Author".
QString builtinPropertyName(const QString& name) {
    for (const QString& n : builtinPropertyNames())
        if (n.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return n;
    return {};
}

// Unset built-in properties read "" because only set ones are stored.
QString DocumentPropertiesData::builtinValue(const QString& name) const {
    for (const auto& [n, v] : builtin)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
}

// Unknown names are ignored silently; callers that must refuse them check builtinPropertyName
// first.
void DocumentPropertiesData::setBuiltin(const QString& name, const QString& value) {
    const QString standard = builtinPropertyName(name);
    if (standard.isEmpty()) return;
    // An exact comparison is enough because stored names always carry the standard spelling.
    auto it = std::find_if(builtin.begin(), builtin.end(), [&](const auto& p) { return p.first == standard; });
    // Setting "" removes the entry, so an empty property is never stored or saved.
    if (value.isEmpty()) {
        if (it != builtin.end()) builtin.erase(it);
        return;
    }
    if (it != builtin.end()) it->second = value;
    else builtin.emplace_back(standard, value);
    // Keep the standard list's order, so that saving is stable.
    const auto& order = builtinPropertyNames();
    // Orders the pairs by their position in the standard list (comparing the iterators std::find
    // returns): setting Title after Author moves Title ahead of it.
    std::sort(builtin.begin(), builtin.end(), [&](const auto& a, const auto& b) {
        return std::find(order.begin(), order.end(), a.first) < std::find(order.begin(), order.end(), b.first);
    });
}

// Objects, Null and error values raise 13 whatever the type; a type number outside 1 to 5 raises
// the invalid-call error.
Variant documentPropertyValue(int type, const Variant& value) {
    if (value.isObject() || value.isNull() || value.isError()) vb::raise(vb::kTypeMismatch);
    switch (type) {
    // Number is kept as a Long, so 2.7 is converted by the Long conversion, not truncated here.
    case mso::PropertyTypeNumber: return Variant(int(vb::toLong(value)));
    case mso::PropertyTypeBoolean: return Variant(vb::toBool(value));
    case mso::PropertyTypeDate: return Variant::date(vb::toDate(value));
    case mso::PropertyTypeFloat: return Variant(vb::toDouble(value));
    case mso::PropertyTypeString: return Variant(vb::toText(value));
    default: vb::raise(vb::kInvalidCall);
    }
}

void setPropertyFromText(DocumentPropertiesData& data, const QString& scope, const QString& name, const QString& value) {
    if (scope == QLatin1String("builtin")) {
        if (builtinPropertyName(name).isEmpty()) refuse(QStringLiteral("'%1' no es una propiedad integrada.").arg(name));
        data.setBuiltin(name, value);
        return;
    }
    if (scope != QLatin1String("custom")) refuse(QStringLiteral("Una propiedad es custom o builtin."));
    static const QStringList kinds{QStringLiteral("number"), QStringLiteral("yesno"), QStringLiteral("date"), QStringLiteral("text"),
                                   QStringLiteral("float")};
    // The text before the first '=' picks the kind; indexOf gives 0 to 4, or -1 when unknown.
    const int kind = int(kinds.indexOf(value.section(u'=', 0, 0).toLower()));
    // A kind with no '=' at all, such as "text", is refused as well.
    if (kind < 0 || !value.contains(u'=')) refuse(QStringLiteral("Las propiedades son text, number, float, date o yesno."));
    if (name.trimmed().isEmpty() || customIndex(data, name.trimmed()) >= 0)
        refuse(QStringLiteral("Ya existe una propiedad personalizada con el nombre '%1'.").arg(name));
    DocumentProperty p;
    p.name = name.trimmed();
    // "float=2.5" gives kind 4 and type 5 (Float); number, yesno, date, text and float map to
    // types 1 to 5.
    p.type = kind + 1;  // the kinds in the order of their type numbers
    // Everything after the first '=' is the value, so "text=a=b" stores "a=b".
    const QString v = value.section(u'=', 1);
    // yesno accepts only true or false, in any case; anything else raises 13 instead of going
    // through the Boolean conversion.
    if (p.type == mso::PropertyTypeBoolean) {
        if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) != 0 && v.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
            vb::raise(vb::kTypeMismatch);
        p.value = Variant(v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    } else {
        p.value = documentPropertyValue(p.type, Variant(v));
    }
    data.custom.push_back(p);
}

// ---------------------------------------------------------------------------
// The collections

Workbook* DocumentProperties::owningWorkbook() {
    return book_.get();
}

const MemberTable<DocumentProperties>& DocumentProperties::members() {
    static const auto table = MemberTable<DocumentProperties>(QStringLiteral("DocumentProperties"))
        .prop(QStringLiteral("Count"), [](DocumentProperties& p, const Args&) {
            // The built-in collection always counts all 17 standard names, set or not; the custom
            // one counts the stored properties.
            return Variant(int(p.builtin_ ? builtinPropertyNames().size() : p.book_->docProperties.custom.size()));
        })
        .method(QStringLiteral("Item"), [](DocumentProperties& p, const Args& a) {
            const auto& custom = p.book_->docProperties.custom;
            const auto& names = builtinPropertyNames();
            const int count = int(p.builtin_ ? names.size() : custom.size());
            // Indexes are 1-based; index 1 of the built-in collection names "Title".
            auto nameAt = [&](int i) { return p.builtin_ ? names[std::size_t(i - 1)] : custom[std::size_t(i - 1)].name; };
            return automation::lookupItem(
                a.at(0, QStringLiteral("Index")), count,
                [&](int i) { return automation::make<DocumentPropertyObject>(p.session(), p.book_, p.builtin_, nameAt(i)); }, nameAt);
        })
        .defaultMember(QStringLiteral("Item"))
        // Add(Name, LinkToContent, Type, Value, LinkSource)
        .change(QStringLiteral("Add"), [](DocumentProperties& p, const Args& a) {
            // Built-in properties are fixed; only the custom collection accepts Add.
            if (p.builtin_) refuseProperty(QStringLiteral("Add"));
            // Name and LinkToContent are required; when either is missing, 450 is raised.
            if (!a.has(0, QStringLiteral("Name")) || !a.has(1, QStringLiteral("LinkToContent"))) vb::raise(450);
            const QString name = textArg(a, 0, QStringLiteral("Name")).trimmed();
            // The name must be 1 to 255 characters after trimming.
            if (name.isEmpty() || name.size() > 255) refuseProperty(QStringLiteral("Add"));
            auto& data = p.book_->docProperties;
            if (customIndex(data, name) >= 0) refuse(QStringLiteral("Ya existe una propiedad personalizada con el nombre '%1'.").arg(name));
            DocumentProperty prop;
            prop.name = name;
            prop.linkToContent = boolArg(a, 1, QStringLiteral("LinkToContent"));
            if (prop.linkToContent) {
                prop.linkSource = textArg(a, 4, QStringLiteral("LinkSource")).trimmed();
                // A linked property needs an existing defined name, and its Type defaults to
                // String; no value is stored for it.
                if (!p.book_->names.count(prop.linkSource.toUpper())) refuseProperty(QStringLiteral("Add"));
                prop.type = longArg(a, 2, QStringLiteral("Type"), mso::PropertyTypeString);
            } else {
                // An unlinked property needs both Type and Value, and Type must be 1 to 5 before
                // the value is converted to it.
                if (!a.has(2, QStringLiteral("Type")) || !a.has(3, QStringLiteral("Value"))) refuseProperty(QStringLiteral("Add"));
                prop.type = longArg(a, 2, QStringLiteral("Type"));
                if (prop.type < mso::PropertyTypeNumber || prop.type > mso::PropertyTypeFloat) refuseProperty(QStringLiteral("Add"));
                prop.value = documentPropertyValue(prop.type, a.at(3, QStringLiteral("Value")));
            }
            data.custom.push_back(prop);
            return automation::make<DocumentPropertyObject>(p.session(), p.book_, false, name);
        })
        .prop(QStringLiteral("Parent"), [](DocumentProperties& p, const Args&) { return p.book_->self(); })
        .prop(QStringLiteral("Application"), [](DocumentProperties& p, const Args&) { return p.app().self(); });
    return table;
}

DocumentProperty& DocumentPropertyObject::custom() const {
    // Looked up by name on every use; after Delete, or a rename through another object, the name
    // is gone and 424 is raised. The returned reference is valid only until the list changes.
    const int i = customIndex(book_->docProperties, name_);
    if (i < 0) vb::raise(424, QStringLiteral("Se requiere un objeto"));
    return book_->docProperties.custom[std::size_t(i)];
}

Workbook* DocumentPropertyObject::owningWorkbook() {
    return book_.get();
}

const MemberTable<DocumentPropertyObject>& DocumentPropertyObject::members() {
    static const auto table = MemberTable<DocumentPropertyObject>(QStringLiteral("DocumentProperty"))
        .prop(QStringLiteral("Name"),
              [](DocumentPropertyObject& p, const Args&) { return Variant(p.builtin_ ? p.name_ : p.custom().name); },
              [](DocumentPropertyObject& p, const Args&, const Variant& v) {
                  if (p.builtin_) refuse(QStringLiteral("No se puede cambiar el nombre de una propiedad integrada."));
                  DocumentProperty& prop = p.custom();
                  const QString name = vb::toText(v).trimmed();
                  const int other = customIndex(p.book_->docProperties, name);
                  // Another property already holding the name blocks the rename, but the
                  // property's own name in a different case is allowed, since other then points to
                  // prop itself.
                  if (name.isEmpty() || name.size() > 255 || (other >= 0 && &p.book_->docProperties.custom[std::size_t(other)] != &prop))
                      refuse(QStringLiteral("No se puede cambiar el nombre de la propiedad a '%1'.").arg(name));
                  prop.name = name;
                  // name_ must follow the new name, or the next custom() lookup would raise 424.
                  p.name_ = name;
              })
        .defaultMember(QStringLiteral("Value"))
        .prop(QStringLiteral("Value"),
              [](DocumentPropertyObject& p, const Args&) {
                  // A built-in value is always text, "" when unset.
                  if (p.builtin_) return Variant(p.book_->docProperties.builtinValue(p.name_));
                  const DocumentProperty& prop = p.custom();
                  // A linked value is read through the defined name on each access; its stored
                  // value goes unused.
                  return prop.linkToContent ? linkedValue(*p.book_, prop.linkSource) : prop.value;
              },
              [](DocumentPropertyObject& p, const Args&, const Variant& v) {
                  if (p.builtin_) {
                      if (v.isObject() || v.isNull()) vb::raise(vb::kTypeMismatch);
                      // Setting "" clears the built-in property, through setBuiltin.
                      p.book_->docProperties.setBuiltin(p.name_, vb::toText(v));
                  } else {
                      DocumentProperty& prop = p.custom();
                      // A linked property's value comes only from its source, so setting it is
                      // refused.
                      if (prop.linkToContent) refuse(QStringLiteral("El valor de una propiedad vinculada viene del contenido."));
                      prop.value = documentPropertyValue(prop.type, v);
                  }
              })
        .prop(QStringLiteral("Type"),
              [](DocumentPropertyObject& p, const Args&) { return Variant(p.builtin_ ? mso::PropertyTypeString : p.custom().type); },
              [](DocumentPropertyObject& p, const Args&, const Variant& v) {
                  if (p.builtin_) refuse();
                  DocumentProperty& prop = p.custom();
                  const int type = vb::toLong(v);
                  if (type < mso::PropertyTypeNumber || type > mso::PropertyTypeFloat) refuse();
                  // The current value is converted before the type changes, with Empty taken as 0:
                  // changing "abc" from String to Number raises 13 and leaves the property as it
                  // was.
                  if (!prop.linkToContent) prop.value = documentPropertyValue(type, prop.value.isEmpty() ? Variant(0) : prop.value);
                  prop.type = type;
              })
        .prop(QStringLiteral("LinkToContent"),
              [](DocumentPropertyObject& p, const Args&) { return Variant(!p.builtin_ && p.custom().linkToContent); })
        .prop(QStringLiteral("LinkSource"),
              [](DocumentPropertyObject& p, const Args&) { return Variant(p.builtin_ ? QString() : p.custom().linkSource); })
        .change(QStringLiteral("Delete"), [](DocumentPropertyObject& p, const Args&) {
            if (p.builtin_) refuse(QStringLiteral("No se puede eliminar una propiedad integrada."));
            auto& list = p.book_->docProperties.custom;
            // custom() raises 424 for an item already deleted before anything is erased, so the
            // index used here is never -1.
            list.erase(list.begin() + customIndex(p.book_->docProperties, p.custom().name));
            return Variant();
        })
        .prop(QStringLiteral("Parent"), [](DocumentPropertyObject& p, const Args&) { return p.book_->self(); })
        .prop(QStringLiteral("Application"), [](DocumentPropertyObject& p, const Args&) { return p.app().self(); });
    return table;
}

// ---------------------------------------------------------------------------
// Workbook members

void addDocumentPropertyMembers(MemberTable<Workbook>& t) {
    t.method(QStringLiteral("BuiltinDocumentProperties"), [](Workbook& b, const Args& a) {
        return itemOrAll(automation::make<DocumentProperties>(b.session(), b.shared(), true), a);
    });
    t.method(QStringLiteral("CustomDocumentProperties"), [](Workbook& b, const Args& a) {
        return itemOrAll(automation::make<DocumentProperties>(b.session(), b.shared(), false), a);
    });
    // RemoveDocumentInformation(RemoveDocInfoType), as the document
    // inspector removes a kind of information.
    t.change(QStringLiteral("RemoveDocumentInformation"), [](Workbook& b, const Args& a) {
        // Without RemoveDocInfoType, 450 is raised; isRemoveDocInfoType limits the accepted
        // numbers to 1 to 23 (less 2, 3, 9 and 17) and 99.
        if (!a.has(0, QStringLiteral("RemoveDocInfoType"))) vb::raise(450);
        const int type = longArg(a, 0, QStringLiteral("RemoveDocInfoType"));
        if (!isRemoveDocInfoType(type)) refuse(QStringLiteral("Error en el método RemoveDocumentInformation de la clase Workbook."));
        auto& data = b.docProperties;
        // Resets all properties, custom ones included.
        if (type == xl::RDIDocumentProperties || type == xl::RDIAll) data = DocumentPropertiesData();
        if (type == xl::RDIRemovePersonalInformation || type == xl::RDIAll)
            for (const QString& n : kPersonalProperties) data.setBuiltin(n, QString());
        if (type == xl::RDIComments || type == xl::RDIAll)
            for (SheetBase* s : b.sheets())
                if (!s->isChart()) static_cast<Worksheet*>(s)->comments.clear();
        return Variant();
    });
}

// ---------------------------------------------------------------------------
// Document

QJsonObject documentPropertiesJson(const DocumentPropertiesData& data) {
    QJsonObject o;
    QJsonObject builtin;
    for (const auto& [name, value] : data.builtin) builtin[name] = value;
    // An empty group is left out of the JSON, so a workbook with no properties writes an empty
    // object.
    if (!builtin.isEmpty()) o[QStringLiteral("builtin")] = builtin;
    QJsonArray custom;
    for (const DocumentProperty& p : data.custom) {
        QJsonObject po{{QStringLiteral("name"), p.name}, {QStringLiteral("type"), p.type}};
        if (p.linkToContent) {
            // A linked property saves its source and no value.
            po[QStringLiteral("linkSource")] = p.linkSource;
        } else {
            switch (p.type) {
            case mso::PropertyTypeBoolean: po[QStringLiteral("value")] = p.value.boolValue(); break;
            case mso::PropertyTypeString: po[QStringLiteral("value")] = p.value.string(); break;
            // Number, Date and Float are saved as JSON numbers.
            default: po[QStringLiteral("value")] = p.value.number(); break;  // dates as serial numbers
            }
        }
        custom.append(po);
    }
    if (!custom.isEmpty()) o[QStringLiteral("custom")] = custom;
    return o;
}

DocumentPropertiesData documentPropertiesFrom(const QJsonObject& o) {
    DocumentPropertiesData data;
    const QJsonObject builtin = o.value(QStringLiteral("builtin")).toObject();
    for (auto it = builtin.begin(); it != builtin.end(); ++it)
        if (!builtinPropertyName(it.key()).isEmpty()) data.setBuiltin(it.key(), it.value().toString());
    for (const QJsonValue& v : o.value(QStringLiteral("custom")).toArray()) {
        const QJsonObject po = v.toObject();
        DocumentProperty p;
        p.name = po.value(QStringLiteral("name")).toString().trimmed();
        // A missing type reads as String.
        p.type = po.value(QStringLiteral("type")).toInt(mso::PropertyTypeString);
        // An empty name, a name repeated in any case, or a type outside 1 to 5 refuses the whole
        // file.
        if (p.name.isEmpty() || customIndex(data, p.name) >= 0 || p.type < mso::PropertyTypeNumber || p.type > mso::PropertyTypeFloat)
            refuse(QStringLiteral("El archivo tiene una propiedad del documento dañada."));
        // The presence of the linkSource key alone marks a property as linked; the source is not
        // checked against the defined names here.
        if (po.contains(QStringLiteral("linkSource"))) {
            p.linkToContent = true;
            p.linkSource = po.value(QStringLiteral("linkSource")).toString();
        } else {
            const QJsonValue value = po.value(QStringLiteral("value"));
            switch (p.type) {
            case mso::PropertyTypeBoolean: p.value = Variant(value.toBool()); break;
            case mso::PropertyTypeString: p.value = Variant(value.toString()); break;
            case mso::PropertyTypeDate: {
                // A Date: a number past its range is no date.
                const double serial = value.toDouble();
                // A serial number outside the Date range refuses the file.
                if (!vb::holdsDate(serial)) notAWorkbook();
                p.value = Variant::date(serial);
                break;
            }
            case mso::PropertyTypeNumber: {
                // A Long, as the object model gives it.
                const std::optional<long> number = longInFile(value.toDouble());
                // A fraction or a number beyond a Long refuses the file instead of being rounded.
                if (!number) notAWorkbook();
                p.value = Variant(int(*number));
                break;
            }
            default: p.value = Variant(value.toDouble()); break;
            }
        }
        data.custom.push_back(p);
    }
    return data;
}

}  // namespace excel
