#include "platform/excel/DrawingText.h"

#include "platform/excel/Charts.h"
#include "platform/excel/Document.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/Shapes.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace excel {

namespace {

[[noreturn]] void fault(const QString& what) { throw std::runtime_error(what.toStdString()); }

double number(const QString& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) fault(QStringLiteral("not a number: ") + v);
    return d;
}

int whole(const QString& v) {
    // A whole number an int holds: the document's check of a Long.
    const std::optional<long> n = longInFile(number(v));
    if (!n) fault(QStringLiteral("not a whole number: ") + v);
    return int(*n);
}

bool yesNo(const QString& v) {
    const QString l = v.toLower();
    if (l == QLatin1String("true") || l == QLatin1String("1") || l == QLatin1String("yes")) return true;
    if (l == QLatin1String("false") || l == QLatin1String("0") || l == QLatin1String("no")) return false;
    fault(QStringLiteral("not a yes/no value: ") + v);
}

struct KeyValue {
    QString key;  // lower case
    QString value;
};

// The key=value words from position `from` on.
std::vector<KeyValue> keys(const QStringList& w, int from) {
    std::vector<KeyValue> out;
    for (int i = from; i < w.size(); ++i) {
        const int at = w[i].indexOf(u'=');
        if (at <= 0) fault(QStringLiteral("settings are key=value: ") + w[i]);
        out.push_back({w[i].left(at).toLower(), w[i].mid(at + 1)});
    }
    return out;
}

Area cellArea(const QString& text) {
    auto ref = parseReference(text);
    if (!ref || !ref->sheet.isEmpty()) fault(QStringLiteral("not a range: ") + text);
    return ref->area;
}

// A sheet-qualified block of cells ("Hoja1!B2:B6", "'Mis datos'!A1").
Reference sheetCells(const QString& text) {
    auto ref = parseReference(text.startsWith(u'=') ? text.mid(1) : text);
    if (!ref || ref->sheet.isEmpty()) fault(QStringLiteral("not a sheet-qualified range: ") + text);
    return *ref;
}

// Place and size keys shared by pictures, shapes and embedded charts;
// false when the key is none of them.
bool placement(const Worksheet& ws, ShapeData& s, const KeyValue& kv) {
    if (kv.key == QLatin1String("at")) {
        const Area a = cellArea(kv.value);
        s.left = columnLeft(ws, a.col1);
        s.top = rowTop(ws, a.row1);
    } else if (kv.key == QLatin1String("left")) {
        s.left = number(kv.value);
    } else if (kv.key == QLatin1String("top")) {
        s.top = number(kv.value);
    } else if (kv.key == QLatin1String("width")) {
        s.width = number(kv.value);
    } else if (kv.key == QLatin1String("height")) {
        s.height = number(kv.value);
    } else {
        return false;
    }
    if (s.width < 0 || s.height < 0) fault(QStringLiteral("a size cannot be negative"));
    return true;
}

// Format keys of the objects that have a line and a 3-D format.
bool formatKey(ShapeData& s, const KeyValue& kv) {
    if (kv.key == QLatin1String("name")) s.name = kv.value;
    else if (kv.key == QLatin1String("beveltop")) s.bevelTop = whole(kv.value);
    else if (kv.key == QLatin1String("bevelbottom")) s.bevelBottom = whole(kv.value);
    else if (kv.key == QLatin1String("weight")) s.lineWeight = number(kv.value), s.lineVisible = true;
    else if (kv.key == QLatin1String("line")) s.lineVisible = yesNo(kv.value);
    else return false;
    if (s.bevelTop < mso::BevelNone || s.bevelTop > mso::BevelLast || s.bevelBottom < mso::BevelNone || s.bevelBottom > mso::BevelLast)
        fault(QStringLiteral("bevels are 1 to 13"));
    return true;
}

// "NAME" or "NAME:SITE" -> the object and its connection site.
std::pair<QString, int> shapeAndSite(const QString& v) {
    const int colon = v.lastIndexOf(u':');
    if (colon > 0) {
        bool ok = false;
        const int site = v.mid(colon + 1).toInt(&ok);
        if (ok) return {v.left(colon), site};
    }
    return {v, 1};
}

std::vector<Variant> constants(const QString& v) {
    // {1,2,"tres"}
    if (!v.startsWith(u'{') || !v.endsWith(u'}')) fault(QStringLiteral("constants go in braces: ") + v);
    std::vector<Variant> out;
    for (QString part : v.mid(1, v.size() - 2).split(u',')) {
        part = part.trimmed();
        if (part.size() >= 2 && part.startsWith(u'"') && part.endsWith(u'"')) out.push_back(Variant(part.mid(1, part.size() - 2)));
        else if (auto n = vb::parseNumber(part)) out.push_back(Variant(*n));
        else out.push_back(Variant(part));
    }
    return out;
}

}  // namespace

bool DrawingText::readChartKey(int line, ChartData& chart, const QString& key, const QString& v) {
    const QString k = key.toLower();
    if (k == QLatin1String("type")) {
        chart.type = whole(v);
        if (!isKnownChartType(chart.type)) fault(QStringLiteral("unknown chart type: ") + v);
    } else if (k == QLatin1String("style")) {
        chart.style = whole(v);
        if (chart.style < 1 || chart.style > 48) fault(QStringLiteral("chart styles are 1 to 48"));
    } else if (k == QLatin1String("title")) {
        chart.hasTitle = !v.isEmpty();
        chart.title = v;
    } else if (k == QLatin1String("legend")) {
        chart.hasLegend = yesNo(v);
    } else if (k == QLatin1String("plotby")) {
        const QString l = v.toLower();
        if (l != QLatin1String("rows") && l != QLatin1String("columns")) fault(QStringLiteral("plotBy=rows or plotBy=columns"));
        plotBy[&chart] = l == QLatin1String("rows") ? xlc::ByRows : xlc::ByColumns;
    } else if (k == QLatin1String("source")) {
        // The source is read once every sheet of the text exists.
        const Reference ref = sheetCells(v);
        ChartData* target = &chart;
        deferred.emplace_back(line, [this, target, ref] {
            SheetBase* s = book.sheetNamed(ref.sheet);
            if (!s || s->isChart()) fault(QStringLiteral("no worksheet named ") + ref.sheet);
            auto it = plotBy.find(target);
            setSourceData(*target, *static_cast<Worksheet*>(s), ref.area, it == plotBy.end() ? 0 : it->second);
        });
    } else {
        return false;
    }
    return true;
}

bool DrawingText::readLine(int line, const QStringList& w) {
    const QString cmd = w.value(0).toLower();
    auto needSheet = [&] {
        if (!sheet) fault(QStringLiteral("this line needs a worksheet"));
        return sheet;
    };
    if (cmd == QLatin1String("picture")) {
        // picture FILE [name=] [at=|left= top=] [width= height=] [lockAspect=] [bevelTop= bevelBottom=] [linked=]
        Worksheet& ws = *needSheet();
        if (w.size() < 2) fault(QStringLiteral("picture FILE [settings]"));
        const QString path = QDir(folder).filePath(w[1]);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) fault(QStringLiteral("cannot read the picture ") + path);
        if (filesRead) filesRead->append(QDir::cleanPath(QDir(folder).absoluteFilePath(w[1])));
        ShapeData s;
        s.kind = ShapeKind::Picture;
        s.autoShapeType = mso::Mixed;
        s.image = file.readAll();
        const QSizeF natural = pictureSize(s.image);
        s.originalWidth = s.width = natural.width();
        s.originalHeight = s.height = natural.height();
        s.lockAspectRatio = true;
        s.lineVisible = false;
        for (const auto& kv : keys(w, 2)) {
            if (placement(ws, s, kv) || formatKey(s, kv)) continue;
            if (kv.key == QLatin1String("lockaspect")) s.lockAspectRatio = yesNo(kv.value);
            else if (kv.key == QLatin1String("linked")) s.linked = yesNo(kv.value);
            else fault(QStringLiteral("unknown picture key: ") + kv.key);
        }
        s.id = ws.drawing.newId(QStringLiteral("Picture"));
        ws.drawing.noteName(s.name);
        ws.drawing.shapes.push_back(std::move(s));
        return true;
    }
    if (cmd == QLatin1String("shape")) {
        // shape TYPE [name=] [at=|left= top=] [width= height=] [text=] [bevelTop= bevelBottom=] [weight=] [line=]
        Worksheet& ws = *needSheet();
        if (w.size() < 2) fault(QStringLiteral("shape TYPE [settings]"));
        ShapeData s;
        s.kind = ShapeKind::AutoShape;
        s.autoShapeType = whole(w[1]);
        if (s.autoShapeType < 1 || s.autoShapeType > mso::ShapeLast) fault(QStringLiteral("auto shape types are 1 to 183"));
        s.width = s.height = 72;
        for (const auto& kv : keys(w, 2)) {
            if (placement(ws, s, kv) || formatKey(s, kv)) continue;
            if (kv.key == QLatin1String("text")) s.text = QString(kv.value).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            else fault(QStringLiteral("unknown shape key: ") + kv.key);
        }
        s.id = ws.drawing.newId(autoShapeStem(s.autoShapeType));
        ws.drawing.noteName(s.name);
        ws.drawing.shapes.push_back(std::move(s));
        return true;
    }
    if (cmd == QLatin1String("connector")) {
        // connector TYPE from=NAME[:SITE] to=NAME[:SITE] | begin=X,Y end=X,Y [name=] [weight=] [arrow=none|begin|end|both]
        Worksheet& ws = *needSheet();
        if (w.size() < 2) fault(QStringLiteral("connector TYPE [settings]"));
        ShapeData s;
        s.kind = ShapeKind::Connector;
        s.autoShapeType = mso::Mixed;
        s.connectorType = whole(w[1]);
        if (s.connectorType < mso::ConnectorStraight || s.connectorType > mso::ConnectorCurve) fault(QStringLiteral("connector types are 1 to 3"));
        std::vector<std::pair<bool, std::pair<QString, int>>> joins;  // (begin?, (shape, site))
        for (const auto& kv : keys(w, 2)) {
            if (formatKey(s, kv)) continue;
            if (kv.key == QLatin1String("from") || kv.key == QLatin1String("to")) {
                joins.push_back({kv.key == QLatin1String("from"), shapeAndSite(kv.value)});
            } else if (kv.key == QLatin1String("begin") || kv.key == QLatin1String("end")) {
                const QStringList xy = kv.value.split(u',');
                if (xy.size() != 2) fault(QStringLiteral("points are X,Y"));
                ConnectorEnd& e = kv.key == QLatin1String("begin") ? s.begin : s.end;
                e = {0, 0, number(xy[0]), number(xy[1])};
            } else if (kv.key == QLatin1String("arrow")) {
                const QString a = kv.value.toLower();
                if (a != QLatin1String("none") && a != QLatin1String("begin") && a != QLatin1String("end") && a != QLatin1String("both"))
                    fault(QStringLiteral("arrow=none, begin, end or both"));
                s.beginArrowhead = (a == QLatin1String("begin") || a == QLatin1String("both")) ? 2 : mso::ArrowheadNone;
                s.endArrowhead = (a == QLatin1String("end") || a == QLatin1String("both")) ? 2 : mso::ArrowheadNone;
            } else {
                fault(QStringLiteral("unknown connector key: ") + kv.key);
            }
        }
        s.id = ws.drawing.newId(QStringLiteral("Connector"));
        ws.drawing.noteName(s.name);
        const int id = s.id;
        ws.drawing.shapes.push_back(std::move(s));
        Worksheet* target = &ws;
        for (const auto& [begin, join] : joins)
            deferred.emplace_back(line, [target, id, begin = begin, join = join] {
                ShapeData* to = target->drawing.findNamed(join.first);
                if (!to) fault(QStringLiteral("no object named ") + join.first);
                if (join.second < 1 || join.second > connectionSiteCount(*to)) fault(QStringLiteral("no such connection site on ") + join.first);
                ShapeData* c = target->drawing.find(id);
                (begin ? c->begin : c->end) = ConnectorEnd{to->id, join.second, 0, 0};
            });
        return true;
    }
    if (cmd == QLatin1String("group")) {
        // group NAME MEMBER MEMBER ... ("" as the name keeps the default one)
        Worksheet& ws = *needSheet();
        if (w.size() < 4) fault(QStringLiteral("group NAME MEMBER MEMBER ..."));
        const QString name = w[1];
        const QStringList members = w.mid(2);
        Worksheet* target = &ws;
        deferred.emplace_back(line, [target, name, members] {
            std::vector<ShapeData> chosen;
            auto& top = target->drawing.shapes;
            std::size_t at = top.size();
            for (const QString& m : members) {
                auto it = std::find_if(top.begin(), top.end(), [&](const ShapeData& s) { return shapeName(s).compare(m, Qt::CaseInsensitive) == 0; });
                if (it == top.end()) fault(QStringLiteral("no top-level object named ") + m);
                at = std::size_t(it - top.begin());
                chosen.push_back(std::move(*it));
                top.erase(it);
            }
            ShapeData group;
            group.kind = ShapeKind::Group;
            group.autoShapeType = mso::Mixed;
            group.name = name;
            group.id = target->drawing.newId(QStringLiteral("Group"));
            target->drawing.noteName(name);
            // Members keep their order; the group stands where the last named one stood.
            std::sort(chosen.begin(), chosen.end(), [](const ShapeData& a, const ShapeData& b) { return a.id < b.id; });
            group.children = std::move(chosen);
            top.insert(top.begin() + std::ptrdiff_t(std::min(at, top.size())), std::move(group));
        });
        return true;
    }
    if (cmd == QLatin1String("hyperlink")) {
        // hyperlink CELLS|OBJECT ADDRESS [text=] [tip=] [sub=]
        Worksheet& ws = *needSheet();
        if (w.size() < 3) fault(QStringLiteral("hyperlink CELLS|OBJECT ADDRESS [settings]"));
        HyperlinkData link;
        link.address = w[2];
        for (const auto& kv : keys(w, 3)) {
            if (kv.key == QLatin1String("text")) link.textToDisplay = kv.value;
            else if (kv.key == QLatin1String("tip")) link.screenTip = kv.value;
            else if (kv.key == QLatin1String("sub")) link.subAddress = kv.value;
            else fault(QStringLiteral("unknown hyperlink key: ") + kv.key);
        }
        const QString anchor = w[1];
        Worksheet* target = &ws;
        deferred.emplace_back(line, [target, anchor, link]() mutable {
            auto ref = parseReference(anchor);
            if (ref && ref->sheet.isEmpty() && !anchor.contains(u' ')) {
                link.cells = ref->area;
                if (!link.textToDisplay.isEmpty()) target->cells.at(ref->area.row1, ref->area.col1).constant = Variant(link.textToDisplay);
            } else {
                ShapeData* s = target->drawing.findNamed(anchor);
                if (!s) fault(QStringLiteral("no object named ") + anchor);
                link.shape = s->id;
            }
            attachHyperlink(*target, link);
        });
        return true;
    }
    if (cmd == QLatin1String("chartobject")) {
        // chartobject [name=] [at=|left= top=] [width= height=] and the chart keys
        Worksheet& ws = *needSheet();
        ShapeData s;
        s.kind = ShapeKind::Chart;
        s.autoShapeType = mso::Mixed;
        s.width = 360;
        s.height = 216;
        s.chart = std::make_shared<ChartData>();
        for (const auto& kv : keys(w, 1)) {
            if (placement(ws, s, kv)) continue;
            if (kv.key == QLatin1String("name")) s.name = kv.value;
            else if (!readChartKey(line, *s.chart, kv.key, kv.value)) fault(QStringLiteral("unknown chart key: ") + kv.key);
        }
        s.id = ws.drawing.newId(QStringLiteral("Chart"));
        ws.drawing.noteName(s.name);
        chart = s.chart;
        ws.drawing.shapes.push_back(std::move(s));
        return true;
    }
    if (cmd == QLatin1String("series")) {
        // series [name=] values=SHEET!CELLS|{..} [categories=SHEET!CELLS|{..}] [explode=POINT:PERCENT,...]
        if (!chart) fault(QStringLiteral("a series belongs to a chart"));
        SeriesData s;
        for (const auto& kv : keys(w, 1)) {
            if (kv.key == QLatin1String("name")) {
                if (kv.value.startsWith(u'=')) {
                    const Reference r = sheetCells(kv.value);
                    s.nameRef = quotedSheetName(r.sheet) + u'!' + areaAddress(r.area);
                } else {
                    s.name = kv.value;
                }
            } else if (kv.key == QLatin1String("values") || kv.key == QLatin1String("categories")) {
                const bool values = kv.key == QLatin1String("values");
                if (kv.value.startsWith(u'{')) {
                    (values ? s.values : s.categories) = constants(kv.value);
                } else {
                    const Reference r = sheetCells(kv.value);
                    (values ? s.valuesRef : s.categoriesRef) = quotedSheetName(r.sheet) + u'!' + areaAddress(r.area);
                }
            } else if (kv.key == QLatin1String("explode")) {
                for (const QString& part : kv.value.split(u',')) {
                    const QStringList pe = part.split(u':');
                    if (pe.size() != 2) fault(QStringLiteral("explode=POINT:PERCENT,..."));
                    const int point = whole(pe[0]), percent = whole(pe[1]);
                    if (point < 1 || percent < 0 || percent > 400) fault(QStringLiteral("explode points from 1, by 0 to 400 percent"));
                    if (percent > 0) s.explosion[point] = percent;
                }
            } else {
                fault(QStringLiteral("unknown series key: ") + kv.key);
            }
        }
        // Series lines add to the series of the chart's source, after it is read.
        std::shared_ptr<ChartData> target = chart;
        deferred.emplace_back(line, [this, target, s] {
            for (const QString* ref : {&s.nameRef, &s.valuesRef, &s.categoriesRef}) {
                if (ref->isEmpty()) continue;
                SheetBase* sheet = book.sheetNamed(parseReference(*ref)->sheet);
                if (!sheet || sheet->isChart()) fault(QStringLiteral("no worksheet for ") + *ref);
            }
            target->series.push_back(s);
        });
        return true;
    }
    if (cmd == QLatin1String("axis")) {
        // axis category|value [reverse=] [numberFormat=]
        if (!chart) fault(QStringLiteral("an axis belongs to a chart"));
        const QString which = w.value(1).toLower();
        if (which != QLatin1String("category") && which != QLatin1String("value")) fault(QStringLiteral("axis category or axis value"));
        AxisData& axis = which == QLatin1String("category") ? chart->categoryAxis : chart->valueAxis;
        for (const auto& kv : keys(w, 2)) {
            if (kv.key == QLatin1String("reverse")) axis.reversePlotOrder = yesNo(kv.value);
            else if (kv.key == QLatin1String("numberformat")) axis.numberFormat = kv.value;
            else fault(QStringLiteral("unknown axis key: ") + kv.key);
        }
        return true;
    }
    return false;
}

void DrawingText::finish() {
    for (auto& [line, step] : deferred) {
        try {
            step();
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(QString::fromStdString(e.what())).toStdString());
        } catch (const vb::Error& e) {
            throw std::runtime_error(QStringLiteral("line %1: %2").arg(line).arg(e.description()).toStdString());
        }
    }
    deferred.clear();
}

}  // namespace excel
