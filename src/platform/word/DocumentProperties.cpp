/*
 * Serves a document's built-in and custom properties to automation and saves them as JSON. Stored
 * values live in the document's properties data. DocumentProperties is a collection flagged as
 * built-in or custom, and it hands out DocumentProperty objects. Each of those holds only the
 * document and either a built-in number or a custom name, and looks its value up again on every
 * read or write, so a custom property removed in the meantime reaches objectDeleted() on use.
 * Built-ins marked computed are worked out from the document's text, layout and settings on each
 * read and cannot be set.
 */
#include "platform/word/DocumentProperties.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/Layout.h"
#include "platform/word/Templates.h"
#include "runtime/Runtime.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace word {

using automation::MemberTable;

// One entry per built-in number, giving its English name, value type and whether it is computed
// rather than stored. It is a function-local static built on first call. Item looks names up here
// and Count gives its size.
const std::vector<BuiltInPropertySpec>& builtInPropertySpecs() {
    static const std::vector<BuiltInPropertySpec> specs = {
        {1, "Title", PropString, false},           {2, "Subject", PropString, false},
        {3, "Author", PropString, false},          {4, "Keywords", PropString, false},
        {5, "Comments", PropString, false},        {6, "Template", PropString, true},
        {7, "Last Author", PropString, false},     {8, "Revision Number", PropString, false},
        {9, "Application Name", PropString, true}, {10, "Last Print Date", PropDate, false},
        {11, "Creation Date", PropDate, false},    {12, "Last Save Time", PropDate, false},
        {13, "Total Editing Time", PropNumber, true}, {14, "Number of Pages", PropNumber, true},
        {15, "Number of Words", PropNumber, true}, {16, "Number of Characters", PropNumber, true},
        {17, "Security", PropNumber, true},        {18, "Category", PropString, false},
        {19, "Format", PropString, true},          {20, "Manager", PropString, false},
        {21, "Company", PropString, false},        {22, "Number of Bytes", PropNumber, true},
        {23, "Number of Lines", PropNumber, true}, {24, "Number of Paragraphs", PropNumber, true},
        {25, "Number of Slides", PropNumber, true}, {26, "Number of Notes", PropNumber, true},
        {27, "Number of Hidden Slides", PropNumber, true}, {28, "Number of Multimedia Clips", PropNumber, true},
        {29, "Hyperlink base", PropString, false}, {30, "Number of Characters (with spaces)", PropNumber, true},
    };
    return specs;
}

namespace {


// Linear search of the table. It returns nullptr for a number with no entry, such as 0 or 31, and
// Item turns that into an invalid-call error.
const BuiltInPropertySpec* specOf(int number) {
    for (const auto& s : builtInPropertySpecs())
        if (s.number == number) return &s;
    return nullptr;
}

// Dates are tested first and written as an object with a "date" member, the only shape valueFrom
// reads back as a date. An empty Variant becomes JSON null and anything else becomes its text.
QJsonValue valueJson(const Variant& v) {
    if (v.type() == vb::VarType::Date) return QJsonObject{{QStringLiteral("date"), v.number()}};
    if (v.isBoolean()) return v.boolValue();
    if (v.isNumeric()) return v.number();
    if (v.isEmpty()) return QJsonValue();
    return vb::toText(v);
}

// Inverse of valueJson. A whole number within int range comes back as an int, so 3.0 reads as 3
// while 2.5 stays a double. Null and any other JSON type give an empty Variant.
Variant valueFrom(const QJsonValue& j) {
    if (j.isObject()) return Variant::date(j.toObject().value(QStringLiteral("date")).toDouble());
    if (j.isBool()) return Variant(j.toBool());
    if (j.isDouble()) {
        const double d = j.toDouble();
        if (d == std::floor(d) && std::abs(d) < 2147483647.0) return Variant(int(d));
        return Variant(d);
    }
    if (j.isString()) return Variant(j.toString());
    return Variant();
}

// Word's statistics of the main text.
struct Statistics {
    int words = 0, characters = 0, charactersWithSpaces = 0, paragraphs = 0;
};

// Counts over the main story only, paragraph by paragraph. A word counts when its first character
// is a word character. Paragraph, cell and break marks count nowhere, and blanks and tabs count
// only among characters with spaces. A paragraph counts only if it has a character that is neither
// blank nor tab. For "a b<tab>" plus its mark: 4 with spaces, 2 without, 1 paragraph. Each call
// walks the whole text.
Statistics statistics(const Document& d) {
    Statistics st;
    const TextDocument& c = d.content;
    const Story& s = *c.main();
    const Units u = c.units(s);
    for (const Bounds& p : u.within(wd::Paragraph, 0, s.length())) {
        bool hasText = false;
        for (const Bounds& w : u.words(p.first, p.second)) {
            const QChar first = s.at(w.first);
            if (Units::isWordChar(first)) ++st.words;
        }
        for (int i = p.first; i < p.second; ++i) {
            const char16_t ch = s.at(i).unicode();
            if (ch == wd::kParagraphMark || ch == wd::kCellMark || ch == wd::kBreak) continue;
            ++st.charactersWithSpaces;
            if (!Units::isBlank(s.at(i)) && ch != wd::kTab) {
                ++st.characters;
                hasText = true;
            }
        }
        if (hasText) ++st.paragraphs;
    }
    return st;
}

}  // namespace

// Only stored built-in values are written, keyed by their number as text. Each section is left out
// when empty, so a document without properties gives an empty object.
QJsonObject DocumentPropertiesData::toJson() const {
    QJsonObject o;
    QJsonObject built;
    for (const auto& [number, v] : builtIn) built[QString::number(number)] = valueJson(v);
    if (!built.isEmpty()) o[QStringLiteral("builtIn")] = built;
    QJsonArray list;
    for (const CustomProperty& p : custom)
        list.append(QJsonObject{{QStringLiteral("name"), p.name}, {QStringLiteral("type"), p.type}, {QStringLiteral("value"), valueJson(p.value)}});
    if (!list.isEmpty()) o[QStringLiteral("custom")] = list;
    return o;
}

// Missing sections read as empty. A key that is not a number becomes 0 through toInt, and a custom
// entry without a type takes PropString.
DocumentPropertiesData DocumentPropertiesData::fromJson(const QJsonObject& o) {
    DocumentPropertiesData d;
    const QJsonObject built = o.value(QStringLiteral("builtIn")).toObject();
    for (auto it = built.begin(); it != built.end(); ++it) d.builtIn[it.key().toInt()] = valueFrom(it.value());
    for (const QJsonValue& v : o.value(QStringLiteral("custom")).toArray()) {
        const QJsonObject p = v.toObject();
        d.custom.push_back({p.value(QStringLiteral("name")).toString(), p.value(QStringLiteral("type")).toInt(PropString),
                            valueFrom(p.value(QStringLiteral("value")))});
    }
    return d;
}

// ---- one property -------------------------------------------------------------------------

Variant DocumentProperty::value() const {
    // A custom property is found by name, case-insensitively, on each read; if no entry matches,
    // objectDeleted() is reached.
    doc->checkOpen();
    if (!builtIn) {
        for (const CustomProperty& p : doc->properties.custom)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p.value;
        objectDeleted();
    }
    // A stored built-in returns what was saved. One never saved reads as an empty string, except a
    // date, which raises an automation error instead.
    const BuiltInPropertySpec* spec = specOf(number);
    if (!spec->computed) {
        auto it = doc->properties.builtIn.find(number);
        if (it != doc->properties.builtIn.end()) return it->second;
        if (spec->type == PropDate) fail(-2147467259, QStringLiteral("Error de automatización: el valor de la propiedad no está disponible."));
        return Variant(QString());
    }
    // Computed values are built anew on every read; a computed number without a case here reads as
    // 0.
    switch (number) {
    case 6: return Variant(templateName(*doc));
    case 9: return Variant(QStringLiteral("Microsoft Office Word"));
    case 13: return Variant(0);
    case 14: return Variant(doc->content.layout().pageCount);
    case 15: return Variant(statistics(*doc).words);
    case 16: return Variant(statistics(*doc).characters);
    // Bit sum: 1 for an open password, 2 for read-only recommended, 4 for read-only protection. An
    // open password together with read-only protection gives 5.
    case 17: return Variant((doc->openPassword.isSet() ? 1 : 0) + (doc->readOnlyRecommended ? 2 : 0) + (doc->protectionType == wd::AllowOnlyReading ? 4 : 0));
    case 19: return Variant(QString());
    // The byte count is the length of the document's compact JSON form, serialised in full on each
    // read.
    case 22: return Variant(int(QJsonDocument(documentToJson(*doc)).toJson(QJsonDocument::Compact).size()));
    case 23: {
        int lines = 0;
        // Only layout lines with a positive height are counted.
        for (const LineBox& l : doc->content.layout().lines) lines += l.height > 0 ? 1 : 0;
        return Variant(lines);
    }
    case 24: return Variant(statistics(*doc).paragraphs);
    case 30: return Variant(statistics(*doc).charactersWithSpaces);
    default: return Variant(0);
    }
}

// For a custom property, replaces the value of the first case-insensitive name match and keeps its
// declared type; no match reaches objectDeleted().
void DocumentProperty::setValue(const Variant& v) {
    doc->checkOpen();
    if (!builtIn) {
        for (CustomProperty& p : doc->properties.custom)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
                p.value = v;
                return;
            }
        objectDeleted();
    }
    const BuiltInPropertySpec* spec = specOf(number);
    // Computed built-ins cannot be set. A date property stores the value converted to a date;
    // every other stored built-in is kept as text, so assigning 5 stores "5".
    if (spec->computed) fail(kCommandFailed, QStringLiteral("No se puede establecer esta propiedad."));
    if (spec->type == PropDate) doc->properties.builtIn[number] = Variant::date(vb::toDate(v));
    else doc->properties.builtIn[number] = Variant(vb::toText(v));
}

// Member table built once. Value is the default member, so the property object itself evaluates to
// its value.
const MemberTable<DocumentProperty>& DocumentProperty::members() {
    static const auto table = MemberTable<DocumentProperty>(QStringLiteral("DocumentProperty"))
        .prop(QStringLiteral("Value"), [](DocumentProperty& p, const Args&) { return p.value(); },
              [](DocumentProperty& p, const Args&, const Variant& v) { p.setValue(v); })
        .defaultMember(QStringLiteral("Value"))
        .prop(QStringLiteral("Name"), [](DocumentProperty& p, const Args&) {
            return Variant(p.builtIn ? QString::fromLatin1(specOf(p.number)->name) : p.name);
        })
        .prop(QStringLiteral("Type"), [](DocumentProperty& p, const Args&) {
            // A built-in reports its table type. A custom property reports the type of its current
            // entry, or PropString if no entry matches the name any longer.
            if (p.builtIn) return Variant(specOf(p.number)->type);
            for (const CustomProperty& c : p.doc->properties.custom)
                if (c.name.compare(p.name, Qt::CaseInsensitive) == 0) return Variant(c.type);
            return Variant(PropString);
        })
        .change(QStringLiteral("Delete"), [](DocumentProperty& p, const Args&) {
            // Delete refuses built-ins. For custom properties it removes every entry whose name
            // matches case-insensitively, and does nothing if none does.
            if (p.builtIn) fail(kCommandFailed, QStringLiteral("No se puede eliminar una propiedad integrada."));
            auto& list = p.doc->properties.custom;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const CustomProperty& c) { return c.name.compare(p.name, Qt::CaseInsensitive) == 0; }),
                       list.end());
            return Variant();
        });
    return table;
}

// ---- the collections ---------------------------------------------------------------------

const MemberTable<DocumentProperties>& DocumentProperties::members() {
    static const auto table = MemberTable<DocumentProperties>(QStringLiteral("DocumentProperties"))
        .prop(QStringLiteral("Count"), [](DocumentProperties& c, const Args&) {
            c.doc->checkOpen();
            // The built-in count is the size of the spec table, whether or not values are stored;
            // the custom count is the stored list's length.
            return Variant(c.builtIn ? int(builtInPropertySpecs().size()) : int(c.doc->properties.custom.size()));
        })
        .method(QStringLiteral("Item"), [](DocumentProperties& c, const Args& a) {
            c.doc->checkOpen();
            const Variant key = a.at(0, QStringLiteral("Index"));
            // Built-in lookup: a string is compared case-insensitively with each English name, and
            // the number stays 0 when none matches. Any other key is converted to a number. Either
            // way the number must name a spec entry.
            if (c.builtIn) {
                int number = 0;
                if (key.isString()) {
                    for (const auto& s : builtInPropertySpecs())
                        if (key.string().compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) number = s.number;
                } else {
                    number = vb::toLong(key);
                }
                if (!specOf(number)) vb::raise(vb::kInvalidCall);
                return automation::make<DocumentProperty>(c.session(), c.doc, true, number, QString());
            }
            auto& list = c.doc->properties.custom;
            // Custom lookup by name ignores case. A number is a 1-based index, so 1 is the first
            // property added, while 0 or Count+1 raise.
            if (key.isString()) {
                for (const CustomProperty& p : list)
                    if (p.name.compare(key.string(), Qt::CaseInsensitive) == 0)
                        return automation::make<DocumentProperty>(c.session(), c.doc, false, 0, p.name);
                vb::raise(vb::kInvalidCall);
            }
            const int i = vb::toLong(key);
            if (i < 1 || i > int(list.size())) vb::raise(vb::kInvalidCall);
            return automation::make<DocumentProperty>(c.session(), c.doc, false, 0, list[i - 1].name);
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](DocumentProperties& c, const Args& a) {
            // Add works only on the custom collection. Name is argument 0, Type argument 2
            // (PropString when absent) and Value argument 3.
            c.doc->checkOpen();
            if (c.builtIn) vb::raise(vb::kInvalidCall);
            const QString name = vb::toText(a.at(0, QStringLiteral("Name")));
            const int type = a.has(2, QStringLiteral("Type")) ? vb::toLong(a.at(2, QStringLiteral("Type"))) : PropString;
            Variant value = a.at(3, QStringLiteral("Value"));
            // A blank name, a type outside 1 to 5, or a name already present in any letter case
            // raises an invalid-call error before anything is stored.
            if (name.trimmed().isEmpty() || type < PropNumber || type > PropFloat) vb::raise(vb::kInvalidCall);
            for (const CustomProperty& p : c.doc->properties.custom)
                if (p.name.compare(name, Qt::CaseInsensitive) == 0) vb::raise(vb::kInvalidCall);
            // The value is coerced to the declared type, so Add with PropNumber and "12" stores
            // the integer 12.
            switch (type) {
            case PropNumber: value = Variant(vb::toLong(value)); break;
            case PropBoolean: value = Variant(vb::toBool(value)); break;
            case PropDate: value = Variant::date(vb::toDate(value)); break;
            case PropFloat: value = Variant(vb::toDouble(value)); break;
            default: value = Variant(vb::toText(value)); break;
            }
            c.doc->properties.custom.push_back({name, type, value});
            return automation::make<DocumentProperty>(c.session(), c.doc, false, 0, name);
        });
    return table;
}

}  // namespace word
