/*
 * Keeps each worksheet's conditional-format rules in one priority-ordered list, works out the
 * formatting a cell gets from them, exposes them to automation as FormatConditions,
 * FormatCondition and ConditionFormat objects, and moves them to and from the saved JSON and the
 * "condition" text lines. FormatConditions is a view over the rules whose areas meet a range.
 * FormatCondition holds only a rule id and looks the rule up on every call, so it survives
 * reordering but raises error 424 once its rule is gone. ConditionFormat holds the FormatCondition
 * object and edits either its font or its interior part. Add, file reading and text lines all run
 * checkRule before add assigns the id.
 */
#include "platform/excel/FormatConditions.h"

#include "platform/excel/Application.h"
#include "platform/excel/Document.h"
#include "platform/excel/Protection.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookText.h"
#include "runtime/Convert.h"

#include <QJsonArray>
#include <algorithm>
#include <stdexcept>

namespace excel {

using automation::MemberTable;

// ---------------------------------------------------------------------------
// The rules of a sheet

FormatConditionRule* ConditionalFormats::find(int id) {
    // Search is by id, not by position: Priority and Delete move rules inside the vector, and the
    // id is what lets a FormatCondition still find its own rule.
    for (FormatConditionRule& r : rules)
        if (r.id == id) return &r;
    return nullptr;
}

// Results follow the order of the rules vector, so the i-th id here is what Item(i) returns and
// Count is its size.
std::vector<int> ConditionalFormats::idsFor(const Area& area) const {
    std::vector<int> ids;
    for (const FormatConditionRule& r : rules)
        if (areasIntersect(r.areas, area)) ids.push_back(r.id);
    return ids;
}

void ConditionalFormats::clear(const Area& area) {
    // Example: clearing A1:B2 leaves a rule on A1:C2 with C1:C2 and leaves a rule on A1:B2 with no
    // area; the erase below then drops that second rule, so no rule remains without cells.
    for (FormatConditionRule& r : rules) r.areas = subtractArea(r.areas, area);
    rules.erase(std::remove_if(rules.begin(), rules.end(), [](const FormatConditionRule& r) { return r.areas.empty(); }),
                rules.end());
}

FormatConditionRule& ConditionalFormats::add(FormatConditionRule rule) {
    // The counter only grows, so an id is never reused and a FormatCondition whose rule was
    // deleted can never pick up a later rule.
    rule.id = nextId++;
    rules.push_back(std::move(rule));
    // The reference points into the vector and the next push_back can move it, so callers keep the
    // id rather than the reference.
    return rules.back();
}

namespace {

// A condition's formula as the object model keeps it: always a formula ("100"
// becomes "=100").
QString conditionFormulaText(const Variant& given) {
    QString text = vb::toText(given);
    // Empty text stays empty, so an omitted Formula2 is still seen as missing by checkRule instead
    // of becoming "=".
    if (text.isEmpty()) return text;
    if (!text.startsWith(u'=')) text.prepend(u'=');
    return ruleFormulaText(Variant(text));
}

void checkRule(const FormatConditionRule& r) {
    // Types 1 to 17 pass; the operator is checked only for CellValue rules, which are the ones
    // conditionHolds compares with it.
    if (r.type < xlfc::CellValue || r.type > xlfc::LastType) refuse(QStringLiteral("El tipo de formato condicional no es válido."));
    if (r.type == xlfc::CellValue && (r.op < 1 || r.op > 8)) refuse(QStringLiteral("El operador del formato condicional no es válido."));
    if ((r.type == xlfc::CellValue || r.type == xlfc::Expression) && r.formula1.isEmpty())
        refuse(QStringLiteral("El formato condicional necesita una fórmula."));
    // Operators 1 and 2 are the two that take a second bound, so only they require Formula2.
    if (r.type == xlfc::CellValue && (r.op == 1 || r.op == 2) && r.formula2.isEmpty())
        refuse(QStringLiteral("El formato condicional necesita un valor máximo."));
}

bool conditionHolds(Worksheet& ws, const FormatConditionRule& r, int row, int col) {
    // The anchor and the cell's row and column go to ruleFormulaValue, so one rule's formulas are
    // worked out afresh for each cell it covers.
    const auto anchor = anchorOf(r.areas);
    if (r.type == xlfc::CellValue) {
        const Variant v = ws.value(row, col);
        // A cell that holds an error never meets a CellValue condition, whatever the operator.
        if (v.isError()) return false;
        return satisfiesOperator(v, r.op, ruleFormulaValue(ws, r.formula1, anchor, row, col),
                                 ruleFormulaValue(ws, r.formula2, anchor, row, col));
    }
    if (r.type == xlfc::Expression) {
        const Variant x = ruleFormulaValue(ws, r.formula1, anchor, row, col);
        // An Expression holds for True or a nonzero number; text, empty values and errors leave it
        // false.
        if (x.isBoolean()) return x.boolValue();
        return x.isNumeric() && x.number() != 0;
    }
    // Types 3 to 17 are kept and saved but never hold here, so they give no formatting.
    return false;
}

}  // namespace

ConditionFormatting conditionalFormatting(Worksheet& ws, int row, int col) {
    ConditionFormatting out;
    for (const FormatConditionRule& r : ws.formatConditions.rules) {
        if (!areasContain(r.areas, row, col) || !conditionHolds(ws, r, row, col)) continue;
        // Each part comes from the first holding rule that sets it. Example: rule 1 sets only a
        // red fill, rule 2 sets a green fill and bold; the cell gets the red fill and rule 2's
        // bold.
        if (!out.interiorColor) out.interiorColor = r.format.interiorColor;
        if (!out.fontColor) out.fontColor = r.format.fontColor;
        if (!out.bold) out.bold = r.format.bold;
        if (!out.italic) out.italic = r.format.italic;
        // StopIfTrue ends the search only after its own rule held and its parts were merged.
        if (r.stopIfTrue) break;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Range.FormatConditions

Workbook* FormatConditions::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<FormatConditions>& FormatConditions::members() {
    static const auto table = MemberTable<FormatConditions>(QStringLiteral("FormatConditions"))
        .prop(QStringLiteral("Count"), [](FormatConditions& f, const Args&) { return Variant(int(f.sheet_->formatConditions.idsFor(f.area_).size())); })
        .method(QStringLiteral("Item"), [](FormatConditions& f, const Args& a) {
            const std::vector<int> ids = f.sheet_->formatConditions.idsFor(f.area_);
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // The index is 1-based: 0 or anything above Count raises subscript out of range.
            if (i < 1 || i > int(ids.size())) vb::raise(vb::kSubscriptOutOfRange);
            return automation::make<FormatCondition>(f.session(), f.sheet_, ids[std::size_t(i - 1)]);
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](FormatConditions& f, const Args& a) {
            if (!a.has(0, QStringLiteral("Type"))) refuse(QStringLiteral("Falta el tipo de formato condicional."));
            // Protection is checked before anything is built, so a refused Add leaves the sheet
            // untouched.
            checkFormatsWritable(*f.sheet_);
            FormatConditionRule r;
            r.areas = {f.area_};
            r.type = longArg(a, 0, QStringLiteral("Type"));
            r.op = longArg(a, 1, QStringLiteral("Operator"), 1);
            r.formula1 = conditionFormulaText(optionalArg(a, 2, QStringLiteral("Formula1")));
            r.formula2 = conditionFormulaText(optionalArg(a, 3, QStringLiteral("Formula2")));
            // The rule is checked before add, so a refused rule takes no id and the counter does
            // not move.
            checkRule(r);
            const int id = f.sheet_->formatConditions.add(std::move(r)).id;
            return automation::make<FormatCondition>(f.session(), f.sheet_, id);
        })
        // Takes the range's cells out of every rule that applies to them.
        .change(QStringLiteral("Delete"), [](FormatConditions& f, const Args&) {
            checkFormatsWritable(*f.sheet_);
            f.sheet_->formatConditions.clear(f.area_);
            return Variant();
        })
        .prop(QStringLiteral("Parent"), [](FormatConditions& f, const Args&) { return f.sheet_->range(f.area_); })
        .prop(QStringLiteral("Application"), [](FormatConditions& f, const Args&) { return f.app().self(); });
    return table;
}

FormatConditionRule& FormatCondition::rule() const {
    FormatConditionRule* r = sheet_->formatConditions.find(id_);
    if (!r) vb::raise(424, QStringLiteral("Se requiere un objeto"));
    return *r;
}

Workbook* FormatCondition::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<FormatCondition>& FormatCondition::members() {
    static const MemberTable<FormatCondition> table = [] {
        MemberTable<FormatCondition> t(QStringLiteral("FormatCondition"));
        t.prop(QStringLiteral("Type"), [](FormatCondition& c, const Args&) { return Variant(c.rule().type); });
        t.prop(QStringLiteral("Operator"), [](FormatCondition& c, const Args&) { return Variant(c.rule().op); });
        t.prop(QStringLiteral("Formula1"), [](FormatCondition& c, const Args&) { return Variant(c.rule().formula1); });
        t.prop(QStringLiteral("Formula2"), [](FormatCondition& c, const Args&) { return Variant(c.rule().formula2); });
        t.prop(QStringLiteral("StopIfTrue"), [](FormatCondition& c, const Args&) { return Variant(c.rule().stopIfTrue); },
               [](FormatCondition& c, const Args&, const Variant& v) {
                   c.rule().stopIfTrue = vb::toBool(v);
               });
        t.prop(QStringLiteral("Priority"),
               [](FormatCondition& c, const Args&) {
                   const auto& rules = c.sheet().formatConditions.rules;
                   const FormatConditionRule* self = &c.rule();
                   // Priority is the 1-based position in the whole sheet's list, taken from the
                   // rule's distance to the vector's start.
                   return Variant(int(self - rules.data()) + 1);
               },
               [](FormatCondition& c, const Args&, const Variant& v) {
                   auto& rules = c.sheet().formatConditions.rules;
                   // The value is clamped: 0 moves the rule first, 99 with three rules moves it
                   // last.
                   const int to = std::clamp(int(vb::toLong(v)), 1, int(rules.size())) - 1;
                   const int from = int(&c.rule() - rules.data());
                   // The target index counts positions after the rule is taken out. Example: with
                   // three rules, moving the first to 3 erases it and inserts it at index 2, so it
                   // ends last.
                   FormatConditionRule moved = std::move(rules[std::size_t(from)]);
                   rules.erase(rules.begin() + from);
                   rules.insert(rules.begin() + to, std::move(moved));
               });
        // Only the first area of the rule's list is returned.
        t.prop(QStringLiteral("AppliesTo"), [](FormatCondition& c, const Args&) { return c.sheet().range(c.rule().areas.front()); });
        t.change(QStringLiteral("ModifyAppliesToRange"), [](FormatCondition& c, const Args& a) {
            const Variant target = a.at(0, QStringLiteral("Range"));
            auto* r = target.isObject() ? dynamic_cast<Range*>(target.object().get()) : nullptr;
            // Only a Range object on this rule's own sheet is taken; anything else is refused.
            if (!r || r->sheet.get() != &c.sheet()) refuse(QStringLiteral("El rango no es válido."));
            // The new area replaces the whole area list rather than adding to it.
            c.rule().areas = {r->area};
            return Variant();
        });
        t.prop(QStringLiteral("Interior"), [](FormatCondition& c, const Args&) {
            // The ConditionFormat keeps this FormatCondition object, so its edits reach the rule
            // through the id lookup.
            return automation::make<ConditionFormat>(c.session(), c.self(), ConditionFormat::Part::Interior);
        });
        t.prop(QStringLiteral("Font"), [](FormatCondition& c, const Args&) {
            return automation::make<ConditionFormat>(c.session(), c.self(), ConditionFormat::Part::Font);
        });
        // Deletes the whole rule, whatever cells it applies to.
        t.change(QStringLiteral("Delete"), [](FormatCondition& c, const Args&) {
            checkFormatsWritable(c.sheet());
            auto& rules = c.sheet().formatConditions.rules;
            const FormatConditionRule* self = &c.rule();
            // The position comes from the pointer difference; afterwards every FormatCondition for
            // this id raises 424.
            rules.erase(rules.begin() + (self - rules.data()));
            return Variant();
        });
        t.prop(QStringLiteral("Application"), [](FormatCondition& c, const Args&) { return c.app().self(); });
        return t;
    }();
    return table;
}

// The static_cast relies on condition_ holding a FormatCondition, which is all the Interior and
// Font properties put there.
FormatCondition& ConditionFormat::condition() const { return *static_cast<FormatCondition*>(condition_.object().get()); }

Workbook* ConditionFormat::owningWorkbook() {
    return condition().sheet().book;
}

const MemberTable<ConditionFormat>& ConditionFormat::members() {
    static const MemberTable<ConditionFormat> table = [] {
        MemberTable<ConditionFormat> t(QStringLiteral("ConditionFormat"));
        // A part the rule leaves unset reads Null, so a script can tell "not set" from a set
        // value.
        auto nullable = [](const auto& v) { return v ? Variant(*v) : Variant::null(); };
        t.prop(QStringLiteral("Color"),
               [nullable](ConditionFormat& f, const Args&) {
                   const ConditionFormatting& fmt = f.condition().rule().format;
                   // The same object serves Font and Interior; the part picks which colour field
                   // is read and written.
                   return nullable(f.part() == ConditionFormat::Part::Font ? fmt.fontColor : fmt.interiorColor);
               },
               [](ConditionFormat& f, const Args&, const Variant& v) {
                   ConditionFormatting& fmt = f.condition().rule().format;
                   (f.part() == ConditionFormat::Part::Font ? fmt.fontColor : fmt.interiorColor) = long(vb::toLong(v));
               });
        // Bold and Italic share one getter and setter through a pointer to member; on an Interior
        // both raise member-not-supported.
        auto flag = [&t, nullable](const char* name, std::optional<bool> ConditionFormatting::*field) {
            t.prop(QString::fromLatin1(name),
                   [field, nullable](ConditionFormat& f, const Args&) {
                       if (f.part() != ConditionFormat::Part::Font) vb::raise(vb::kMemberNotSupported);
                       return nullable(f.condition().rule().format.*field);
                   },
                   [field](ConditionFormat& f, const Args&, const Variant& v) {
                       if (f.part() != ConditionFormat::Part::Font) vb::raise(vb::kMemberNotSupported);
                       f.condition().rule().format.*field = vb::toBool(v);
                   });
        };
        flag("Bold", &ConditionFormatting::bold);
        flag("Italic", &ConditionFormatting::italic);
        return t;
    }();
    return table;
}

void addFormatConditionMembers(MemberTable<Range>& t) {
    // FormatConditions(i) is the i-th rule, as Item(i).
    t.prop(QStringLiteral("FormatConditions"), [](Range& r, const Args& a) {
        return itemOrAll(automation::make<FormatConditions>(r.session(), r.sheet, r.area), a);
    });
}

// ---------------------------------------------------------------------------
// The document

void writeFormatConditions(const Worksheet& ws, QJsonObject& so) {
    // Members that hold their default are left out (operator 1, empty formulas, stopIfTrue false,
    // unset parts), and readFormatConditions puts the same defaults back when they are missing.
    QJsonArray rules;
    for (const FormatConditionRule& r : ws.formatConditions.rules) {
        QJsonObject o{{QStringLiteral("ranges"), areaListText(r.areas)}, {QStringLiteral("type"), r.type}};
        if (r.op != 1) o[QStringLiteral("operator")] = r.op;
        if (!r.formula1.isEmpty()) o[QStringLiteral("formula1")] = r.formula1;
        if (!r.formula2.isEmpty()) o[QStringLiteral("formula2")] = r.formula2;
        if (r.stopIfTrue) o[QStringLiteral("stopIfTrue")] = true;
        // Colours are written as doubles, the number type of QJsonValue.
        if (r.format.interiorColor) o[QStringLiteral("interiorColor")] = double(*r.format.interiorColor);
        if (r.format.fontColor) o[QStringLiteral("fontColor")] = double(*r.format.fontColor);
        if (r.format.bold) o[QStringLiteral("bold")] = *r.format.bold;
        if (r.format.italic) o[QStringLiteral("italic")] = *r.format.italic;
        rules.append(o);
    }
    // A sheet without rules gets no "formatConditions" key at all.
    if (!rules.isEmpty()) so[QStringLiteral("formatConditions")] = rules;
}

namespace {

[[noreturn]] void damagedRule() { refuse(QStringLiteral("El archivo tiene un formato condicional dañado.")); }

// A rule's colour member, when the rule has it (a member that holds no
// number reads 0); a number that is no colour makes the rule damaged.
void readRuleColour(const QJsonObject& o, const QString& key, std::optional<long>& colour) {
    if (!o.contains(key)) return;
    colour = colourInFile(o.value(key).toDouble());
    if (!colour) damagedRule();
}

}  // namespace

void readFormatConditions(Worksheet& ws, const QJsonObject& so) {
    // A missing key reads as an empty array, so such a sheet gets no rules.
    for (const QJsonValue& v : so.value(QStringLiteral("formatConditions")).toArray()) {
        const QJsonObject o = v.toObject();
        const auto areas = areaListFrom(o.value(QStringLiteral("ranges")).toString());
        if (!areas) damagedRule();
        FormatConditionRule r;
        r.areas = *areas;
        // A missing type reads 0, which checkRule refuses, so a rule without a type makes the file
        // damaged.
        r.type = o.value(QStringLiteral("type")).toInt(0);
        r.op = o.value(QStringLiteral("operator")).toInt(1);
        r.formula1 = o.value(QStringLiteral("formula1")).toString();
        r.formula2 = o.value(QStringLiteral("formula2")).toString();
        r.stopIfTrue = o.value(QStringLiteral("stopIfTrue")).toBool(false);
        readRuleColour(o, QStringLiteral("interiorColor"), r.format.interiorColor);
        readRuleColour(o, QStringLiteral("fontColor"), r.format.fontColor);
        if (o.contains(QStringLiteral("bold"))) r.format.bold = o.value(QStringLiteral("bold")).toBool();
        if (o.contains(QStringLiteral("italic"))) r.format.italic = o.value(QStringLiteral("italic")).toBool();
        // Any vb::Error from checkRule is turned into the damaged-file refusal, so reading gives
        // one message for every bad rule.
        try {
            checkRule(r);
        } catch (const vb::Error&) {
            damagedRule();
        }
        // Ids are not saved; add hands out new ones in file order.
        ws.formatConditions.add(std::move(r));
    }
}

// ---------------------------------------------------------------------------
// The text form

bool readFormatConditionLine(Worksheet* ws, const QStringList& w) {
    // False lets the caller try the line with other readers.
    if (w.value(0).compare(QLatin1String("condition"), Qt::CaseInsensitive) != 0) return false;
    // condition I2:I31 type=1 operator=5 formula1=100 [formula2=] [interior=255] [font.color=0]
    //           [font.bold=true] [font.italic=true] [stop=true]
    if (!ws) throw std::runtime_error("this line needs a worksheet");
    const auto areas = areaListFrom(w.value(1));
    if (!areas) throw std::runtime_error("condition RANGE type=N …");
    FormatConditionRule r;
    r.areas = *areas;
    auto yes = [](const QString& v) {
        const QString l = v.toLower();
        if (l == QLatin1String("true")) return true;
        if (l == QLatin1String("false")) return false;
        throw std::runtime_error("not true or false: " + v.toStdString());
    };
    for (int i = 2; i < w.size(); ++i) {
        // Each word splits at its first "=", with only the key lower-cased. Example:
        // "formula1=$B2>=5" gives key "formula1" and value "$B2>=5", then "=$B2>=5". A word
        // without "=" gives an empty value; a repeated key overwrites the earlier one.
        const QString key = w[i].section(u'=', 0, 0).toLower(), v = w[i].section(u'=', 1);
        if (key == QLatin1String("type")) r.type = int(longOfText(v));
        else if (key == QLatin1String("operator")) r.op = int(longOfText(v));
        else if (key == QLatin1String("formula1")) r.formula1 = conditionFormulaText(Variant(v));
        else if (key == QLatin1String("formula2")) r.formula2 = conditionFormulaText(Variant(v));
        else if (key == QLatin1String("interior")) r.format.interiorColor = colourOfText(v);
        else if (key == QLatin1String("font.color")) r.format.fontColor = colourOfText(v);
        else if (key == QLatin1String("font.bold")) r.format.bold = yes(v);
        else if (key == QLatin1String("font.italic")) r.format.italic = yes(v);
        else if (key == QLatin1String("stop")) r.stopIfTrue = yes(v);
        else throw std::runtime_error("unknown condition key: " + key.toStdString());
    }
    // The same checks as Add, so a text line cannot make a rule that Add would refuse.
    checkRule(r);
    ws->formatConditions.add(std::move(r));
    return true;
}

}  // namespace excel
