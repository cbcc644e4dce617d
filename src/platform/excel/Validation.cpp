#include "platform/excel/Validation.h"

#include "platform/excel/Application.h"
#include "platform/excel/Protection.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace excel {

using automation::MemberTable;

// ---------------------------------------------------------------------------
// The rules of a sheet

const ValidationEntry* ValidationLayer::entryAt(int row, int col) const {
    for (const ValidationEntry& e : entries)
        if (areasContain(e.areas, row, col)) return &e;
    return nullptr;
}

std::optional<ValidationRule> ValidationLayer::sharedRule(const Area& area) const {
    std::optional<ValidationRule> shared;
    AreaList uncovered{area};
    for (const ValidationEntry& e : entries)
        for (const Area& a : e.areas) {
            const auto common = a.intersected(area);
            if (!common) continue;
            if (shared && !(*shared == e.rule)) return std::nullopt;
            shared = e.rule;
            uncovered = subtractArea(uncovered, *common);
        }
    if (!uncovered.empty()) return std::nullopt;
    return shared;
}

void ValidationLayer::clear(const Area& area) {
    for (ValidationEntry& e : entries) e.areas = subtractArea(e.areas, area);
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const ValidationEntry& e) { return e.areas.empty(); }),
                  entries.end());
}

void ValidationLayer::set(const Area& area, const ValidationRule& rule) {
    clear(area);
    for (ValidationEntry& e : entries)
        if (e.rule == rule) {
            e.areas.push_back(area);
            return;
        }
    entries.push_back({{area}, rule});
}

// ---------------------------------------------------------------------------
// Whether a value keeps its rule

namespace {

bool isBlank(const Variant& v) { return v.isEmpty() || (v.isString() && v.string().isEmpty()); }
bool isPlainNumber(const Variant& v) { return v.isNumeric() && !v.isBoolean(); }

bool keepsRule(Worksheet& ws, const ValidationEntry& e, int row, int col) {
    const ValidationRule& rule = e.rule;
    if (rule.type == xlv::InputOnly) return true;
    const Variant v = ws.value(row, col);
    if (isBlank(v)) return rule.ignoreBlank;
    if (v.isError()) return false;
    const auto anchor = anchorOf(e.areas);
    auto bound = [&](const QString& f) { return ruleFormulaValue(ws, f, anchor, row, col); };
    switch (rule.type) {
    case xlv::WholeNumber:
        if (!isPlainNumber(v) || std::floor(v.number()) != v.number()) return false;
        return satisfiesOperator(v, rule.op, bound(rule.formula1), bound(rule.formula2));
    case xlv::Decimal:
    case xlv::Date:
    case xlv::Time:
        return isPlainNumber(v) && satisfiesOperator(v, rule.op, bound(rule.formula1), bound(rule.formula2));
    case xlv::TextLength:
        return satisfiesOperator(Variant(double(vb::toText(v).size())), rule.op, bound(rule.formula1), bound(rule.formula2));
    case xlv::List:
        for (const Variant& item : ruleListValues(ws, rule.formula1, anchor, row, col)) {
            if (isPlainNumber(v) && isPlainNumber(item) ? v.number() == item.number()
                                                        : vb::toText(v).compare(vb::toText(item), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    case xlv::Custom: {
        const Variant r = bound(rule.formula1);
        if (r.isBoolean()) return r.boolValue();
        return isPlainNumber(r) && r.number() != 0;
    }
    default:
        return true;
    }
}

// A rule given by Add or Modify must say what it needs.
void checkRule(const ValidationRule& r) {
    if (r.type < xlv::InputOnly || r.type > xlv::Custom || r.alertStyle < xlv::AlertStop || r.alertStyle > xlv::LastAlert ||
        r.op < xlv::Between || r.op > xlv::LastOperator)
        refuse(QStringLiteral("El valor de la validación no es válido."));
    if (r.type == xlv::InputOnly) return;
    if (r.formula1.isEmpty()) refuse(QStringLiteral("La validación necesita un valor o una fórmula."));
    const bool twoBounds = r.type != xlv::List && r.type != xlv::Custom && (r.op == xlv::Between || r.op == xlv::NotBetween);
    if (twoBounds && r.formula2.isEmpty()) refuse(QStringLiteral("La validación necesita un valor máximo."));
}

// The arguments of Add and Modify over a rule (those left out keep its values).
ValidationRule ruleFromArguments(const Args& a, ValidationRule r) {
    r.type = longArg(a, 0, QStringLiteral("Type"), r.type);
    r.alertStyle = longArg(a, 1, QStringLiteral("AlertStyle"), r.alertStyle);
    r.op = longArg(a, 2, QStringLiteral("Operator"), r.op);
    if (a.has(3, QStringLiteral("Formula1"))) r.formula1 = ruleFormulaText(a.at(3, QStringLiteral("Formula1")));
    if (a.has(4, QStringLiteral("Formula2"))) r.formula2 = ruleFormulaText(a.at(4, QStringLiteral("Formula2")));
    checkRule(r);
    return r;
}

bool hasAnyRule(const ValidationLayer& layer, const Area& area) {
    for (const ValidationEntry& e : layer.entries)
        if (areasIntersect(e.areas, area)) return true;
    return false;
}

}  // namespace

bool cellIsValid(Worksheet& ws, int row, int col) {
    const ValidationEntry* e = ws.validation.entryAt(row, col);
    return !e || keepsRule(ws, *e, row, col);
}

bool isValidationCircle(const Worksheet& ws, int shapeId) {
    const auto& c = ws.validation.circles;
    return std::find(c.begin(), c.end(), shapeId) != c.end();
}

QString validationDescription(const ValidationRule& r) {
    static const char* const types[] = {"Cualquier valor", "Número entero", "Decimal", "Lista",
                                        "Fecha", "Hora", "Longitud del texto", "Personalizada"};
    static const char* const operators[] = {"entre", "no está entre", "igual a", "no igual a",
                                            "mayor que", "menor que", "mayor o igual que", "menor o igual que"};
    const QString type = QString::fromUtf8(types[std::clamp(r.type, 0, 7)]);
    if (r.type == xlv::InputOnly) return type;
    if (r.type == xlv::List || r.type == xlv::Custom) return type + QStringLiteral(": ") + r.formula1;
    QString text = type + u' ' + QString::fromUtf8(operators[std::clamp(r.op, 1, 8) - 1]) + u' ' + r.formula1;
    if (r.op == xlv::Between || r.op == xlv::NotBetween) text += QStringLiteral(" y ") + r.formula2;
    return text;
}

// ---------------------------------------------------------------------------
// Range.Validation

ValidationRule Validation::rule() const {
    const auto shared = sheet_->validation.sharedRule(area_);
    if (!shared) refuse(QStringLiteral("Error definido por la aplicación o por el objeto."));
    return *shared;
}

void Validation::replace(const ValidationRule& rule) {
    checkFormatsWritable(*sheet_);
    sheet_->validation.set(area_, rule);
}

Workbook* Validation::owningWorkbook() {
    return sheet_->book;
}

const MemberTable<Validation>& Validation::members() {
    static const MemberTable<Validation> table = [] {
        MemberTable<Validation> t(QStringLiteral("Validation"));
        auto number = [&t](const char* name, int ValidationRule::*field) {
            t.prop(QString::fromLatin1(name), [field](Validation& v, const Args&) { return Variant(v.rule().*field); });
        };
        number("Type", &ValidationRule::type);
        number("Operator", &ValidationRule::op);
        number("AlertStyle", &ValidationRule::alertStyle);
        auto text = [&t](const char* name, QString ValidationRule::*field, bool writable) {
            t.prop(QString::fromLatin1(name), [field](Validation& v, const Args&) { return Variant(v.rule().*field); },
                   writable ? MemberTable<Validation>::Putter([field](Validation& v, const Args&, const Variant& x) {
                       ValidationRule r = v.rule();
                       r.*field = vb::toText(x);
                       v.replace(r);
                   })
                            : MemberTable<Validation>::Putter());
        };
        text("Formula1", &ValidationRule::formula1, false);
        text("Formula2", &ValidationRule::formula2, false);
        text("InputTitle", &ValidationRule::inputTitle, true);
        text("InputMessage", &ValidationRule::inputMessage, true);
        text("ErrorTitle", &ValidationRule::errorTitle, true);
        text("ErrorMessage", &ValidationRule::errorMessage, true);
        auto flag = [&t](const char* name, bool ValidationRule::*field) {
            t.prop(QString::fromLatin1(name), [field](Validation& v, const Args&) { return Variant(v.rule().*field); },
                   [field](Validation& v, const Args&, const Variant& x) {
                       ValidationRule r = v.rule();
                       r.*field = vb::toBool(x);
                       v.replace(r);
                   });
        };
        flag("IgnoreBlank", &ValidationRule::ignoreBlank);
        flag("InCellDropdown", &ValidationRule::inCellDropdown);
        flag("ShowInput", &ValidationRule::showInput);
        flag("ShowError", &ValidationRule::showError);
        // Whether every cell's value keeps the rule (cells beyond the sheet's
        // used area hold nothing and are judged as one blank cell).
        t.prop(QStringLiteral("Value"), [](Validation& v, const Args&) {
            const ValidationRule rule = v.rule();
            Worksheet& ws = v.sheet();
            const auto used = v.area().intersected(ws.usedArea());
            if (used)
                for (int r = used->row1; r <= used->row2; ++r)
                    for (int c = used->col1; c <= used->col2; ++c)
                        if (!cellIsValid(ws, r, c)) return Variant(false);
            const bool blanksBeyond = v.area().count() > (used ? used->count() : 0);
            return Variant(!blanksBeyond || rule.type == xlv::InputOnly || rule.ignoreBlank);
        });
        t.change(QStringLiteral("Add"), [](Validation& v, const Args& a) {
            if (!a.has(0, QStringLiteral("Type"))) refuse(QStringLiteral("Falta el tipo de validación."));
            checkFormatsWritable(v.sheet());
            // A range that already has a rule must lose it first (Delete).
            if (hasAnyRule(v.sheet().validation, v.area())) refuse(QStringLiteral("Error en el método Add de la clase Validation."));
            v.replace(ruleFromArguments(a, ValidationRule()));
            return Variant();
        });
        t.change(QStringLiteral("Modify"), [](Validation& v, const Args& a) {
            v.replace(ruleFromArguments(a, v.rule()));
            return Variant();
        });
        t.change(QStringLiteral("Delete"), [](Validation& v, const Args&) {
            checkFormatsWritable(v.sheet());
            v.sheet().validation.clear(v.area());
            return Variant();
        });
        t.prop(QStringLiteral("Parent"), [](Validation& v, const Args&) { return v.sheet().range(v.area()); });
        t.prop(QStringLiteral("Application"), [](Validation& v, const Args&) { return v.app().self(); });
        return t;
    }();
    return table;
}

void addValidationMembers(MemberTable<Range>& t) {
    t.prop(QStringLiteral("Validation"), [](Range& r, const Args&) { return automation::make<Validation>(r.session(), r.sheet, r.area); });
}

// ---------------------------------------------------------------------------
// Circles of invalid data

namespace {

// How far a circle reaches beyond its cell on every side, in points (nine
// pixels at 96 dpi), so that the oval passes outside the cell's corners.
constexpr double kCircleMargin = 6.75;
// The most circles one sheet shows.
constexpr std::size_t kMostCircles = 255;

void clearCircles(Worksheet& ws) {
    for (int id : ws.validation.circles)
        if (ws.drawing.find(id)) deleteShape(ws, id);
    ws.validation.circles.clear();
}

}  // namespace

void addCircleMembers(MemberTable<Worksheet>& t) {
    // Draws a red oval around every cell (of the used area) whose value
    // breaks its rule, in reading order; the circles drawn before go first.
    t.change(QStringLiteral("CircleInvalid"), [](Worksheet& ws, const Args&) {
        clearCircles(ws);
        std::vector<std::pair<int, int>> cells;
        const Area used = ws.usedArea();
        for (const ValidationEntry& e : ws.validation.entries)
            for (const Area& a : e.areas)
                if (const auto part = a.intersected(used))
                    for (int r = part->row1; r <= part->row2; ++r)
                        for (int c = part->col1; c <= part->col2; ++c) cells.emplace_back(r, c);
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        for (const auto& [r, c] : cells) {
            if (ws.validation.circles.size() >= kMostCircles) break;
            if (ws.rowInfo(r).hidden || ws.columnInfo(c).hidden || cellIsValid(ws, r, c)) continue;
            const Area cell = ws.mergeAreaOf(r, c).value_or(Area::cell(r, c));
            if (cell.row1 != r || cell.col1 != c) continue;  // a merged area is circled once, at its first cell
            ShapeData s;
            s.kind = ShapeKind::AutoShape;
            s.autoShapeType = mso::ShapeOval;
            s.id = ws.drawing.newId(autoShapeStem(mso::ShapeOval));
            const double left = columnLeft(ws, cell.col1), top = rowTop(ws, cell.row1);
            s.left = std::max(0.0, left - kCircleMargin);
            s.top = std::max(0.0, top - kCircleMargin);
            s.width = columnLeft(ws, cell.col2 + 1) + kCircleMargin - s.left;
            s.height = rowTop(ws, cell.row2 + 1) + kCircleMargin - s.top;
            s.lineWeight = 1.5;
            ws.validation.circles.push_back(s.id);
            ws.drawing.shapes.push_back(std::move(s));
        }
        return Variant();
    });
    t.change(QStringLiteral("ClearCircles"), [](Worksheet& ws, const Args&) {
        clearCircles(ws);
        return Variant();
    });
}

// ---------------------------------------------------------------------------
// The document

void writeValidations(const Worksheet& ws, QJsonObject& so) {
    static const ValidationRule defaults;
    QJsonArray rules;
    for (const ValidationEntry& e : ws.validation.entries) {
        const ValidationRule& r = e.rule;
        QJsonObject o{{QStringLiteral("ranges"), areaListText(e.areas)}, {QStringLiteral("type"), r.type}};
        auto number = [&](const char* key, int v, int d) { if (v != d) o[QString::fromLatin1(key)] = v; };
        auto flag = [&](const char* key, bool v, bool d) { if (v != d) o[QString::fromLatin1(key)] = v; };
        auto text = [&](const char* key, const QString& v) { if (!v.isEmpty()) o[QString::fromLatin1(key)] = v; };
        number("alertStyle", r.alertStyle, defaults.alertStyle);
        number("operator", r.op, defaults.op);
        text("formula1", r.formula1);
        text("formula2", r.formula2);
        flag("ignoreBlank", r.ignoreBlank, defaults.ignoreBlank);
        flag("inCellDropdown", r.inCellDropdown, defaults.inCellDropdown);
        flag("showInput", r.showInput, defaults.showInput);
        flag("showError", r.showError, defaults.showError);
        text("inputTitle", r.inputTitle);
        text("inputMessage", r.inputMessage);
        text("errorTitle", r.errorTitle);
        text("errorMessage", r.errorMessage);
        rules.append(o);
    }
    if (!rules.isEmpty()) so[QStringLiteral("validations")] = rules;
    QJsonArray circles;
    for (int id : ws.validation.circles) circles.append(id);
    if (!circles.isEmpty()) so[QStringLiteral("validationCircles")] = circles;
}

void readValidations(Worksheet& ws, const QJsonObject& so) {
    for (const QJsonValue& v : so.value(QStringLiteral("validations")).toArray()) {
        const QJsonObject o = v.toObject();
        const auto areas = areaListFrom(o.value(QStringLiteral("ranges")).toString());
        ValidationRule r;
        r.type = o.value(QStringLiteral("type")).toInt(-1);
        r.alertStyle = o.value(QStringLiteral("alertStyle")).toInt(r.alertStyle);
        r.op = o.value(QStringLiteral("operator")).toInt(r.op);
        r.formula1 = o.value(QStringLiteral("formula1")).toString();
        r.formula2 = o.value(QStringLiteral("formula2")).toString();
        r.ignoreBlank = o.value(QStringLiteral("ignoreBlank")).toBool(r.ignoreBlank);
        r.inCellDropdown = o.value(QStringLiteral("inCellDropdown")).toBool(r.inCellDropdown);
        r.showInput = o.value(QStringLiteral("showInput")).toBool(r.showInput);
        r.showError = o.value(QStringLiteral("showError")).toBool(r.showError);
        r.inputTitle = o.value(QStringLiteral("inputTitle")).toString();
        r.inputMessage = o.value(QStringLiteral("inputMessage")).toString();
        r.errorTitle = o.value(QStringLiteral("errorTitle")).toString();
        r.errorMessage = o.value(QStringLiteral("errorMessage")).toString();
        if (!areas) refuse(QStringLiteral("El archivo tiene una validación dañada."));
        try {
            checkRule(r);
        } catch (const vb::Error&) {
            refuse(QStringLiteral("El archivo tiene una validación dañada."));
        }
        for (const Area& a : *areas) ws.validation.set(a, r);
    }
    for (const QJsonValue& v : so.value(QStringLiteral("validationCircles")).toArray()) {
        const int id = v.toInt();
        if (ws.drawing.find(id) && !isValidationCircle(ws, id)) ws.validation.circles.push_back(id);
    }
}

// ---------------------------------------------------------------------------
// The text form

bool readValidationLine(Worksheet* ws, const QStringList& w) {
    if (w.value(0).compare(QLatin1String("validation"), Qt::CaseInsensitive) != 0) return false;
    // validation A6:A18 type=6 operator=3 formula1=5 [formula2=] [alert=1] [blank=false] [dropdown=false]
    //            [inputTitle=…] [input=…] [errorTitle=…] [error=…]
    if (!ws) throw std::runtime_error("this line needs a worksheet");
    const auto ref = parseReference(w.value(1));
    if (!ref || !ref->sheet.isEmpty()) throw std::runtime_error("validation RANGE type=N …");
    ValidationRule r;
    auto yes = [](const QString& v) {
        const QString l = v.toLower();
        if (l == QLatin1String("true")) return true;
        if (l == QLatin1String("false")) return false;
        throw std::runtime_error("not true or false: " + v.toStdString());
    };
    auto whole = [](const QString& v) {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok) throw std::runtime_error("not a number: " + v.toStdString());
        return n;
    };
    for (int i = 2; i < w.size(); ++i) {
        const QString key = w[i].section(u'=', 0, 0).toLower(), v = w[i].section(u'=', 1);
        if (key == QLatin1String("type")) r.type = whole(v);
        else if (key == QLatin1String("operator")) r.op = whole(v);
        else if (key == QLatin1String("alert")) r.alertStyle = whole(v);
        else if (key == QLatin1String("formula1")) r.formula1 = ruleFormulaText(v);
        else if (key == QLatin1String("formula2")) r.formula2 = ruleFormulaText(v);
        else if (key == QLatin1String("blank")) r.ignoreBlank = yes(v);
        else if (key == QLatin1String("dropdown")) r.inCellDropdown = yes(v);
        else if (key == QLatin1String("inputtitle")) r.inputTitle = v;
        else if (key == QLatin1String("input")) r.inputMessage = v;
        else if (key == QLatin1String("errortitle")) r.errorTitle = v;
        else if (key == QLatin1String("error")) r.errorMessage = v;
        else throw std::runtime_error("unknown validation key: " + key.toStdString());
    }
    checkRule(r);
    ws->validation.set(ref->area, r);
    return true;
}

}  // namespace excel
