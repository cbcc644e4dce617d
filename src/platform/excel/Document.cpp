/*
 * Turns a Workbook into the bytes of its JSON document and back. writeDocument builds most members
 * as QJsonObject values, but writes each worksheet's cells as text by hand and splices them and
 * the sheet list into the compact JSON through withMember. Cell formats are pooled into one
 * top-level list and cells carry only an index into it, so that list is filled while cells are
 * written and stored afterwards. readDocument checks the marker and version, reads the format list
 * before the sheets that point into it, and rebuilds each sheet in file order. It then sets the
 * active and selected sheets and hands each extension member to the loader registered for it;
 * every malformed part is refused through notAWorkbook.
 */
#include "platform/excel/Document.h"

#include "platform/excel/PageBreaks.h"
#include "platform/excel/WebPage.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <QHash>
#include <QLocale>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace excel {

namespace {

// Loaders keyed by family name. As a function-local static it is built on its first call, so
// registerDocumentLoader works even when called during the static initialization of other
// translation units.
QMap<QString, DocumentLoader>& loaders() {
    static QMap<QString, DocumentLoader> map;
    return map;
}

// A colour member of the document: `absent` when the member is not there or
// holds no number (as the other members read), the file refused when its
// number is no colour.
long colourMember(const QJsonValue& value, long absent) {
    // Absent members and non-numbers both fail isDouble, so both give `absent`. Numbers such as
    // 1.5 or 3e10 pass this test but fail colourInFile and refuse the file.
    if (!value.isDouble()) return absent;
    const std::optional<long> colour = colourInFile(value.toDouble());
    if (!colour) notAWorkbook();
    return *colour;
}

// ---- formats: only the fields that differ from the default are written ----

QJsonObject fontJson(const FontFormat& f) {
    // Baseline for comparison: a member equal to the default is left out, and fontFrom fills the
    // same defaults back in. An all-default font gives an empty object, which formatJson then
    // omits.
    const FontFormat d;
    QJsonObject o;
    if (f.name != d.name) o[QStringLiteral("name")] = f.name;
    if (f.size != d.size) o[QStringLiteral("size")] = f.size;
    // Flags are written only when true, because fontFrom reads a missing flag as false.
    if (f.bold) o[QStringLiteral("bold")] = true;
    if (f.italic) o[QStringLiteral("italic")] = true;
    if (f.underline != d.underline) o[QStringLiteral("underline")] = f.underline;
    if (f.strikethrough) o[QStringLiteral("strikethrough")] = true;
    if (f.subscript) o[QStringLiteral("subscript")] = true;
    if (f.superscript) o[QStringLiteral("superscript")] = true;
    // Colours are written as doubles, JSON's only number type; colourMember reads them back
    // through longInFile.
    if (f.color != d.color) o[QStringLiteral("color")] = double(f.color);
    if (f.tintAndShade != d.tintAndShade) o[QStringLiteral("tintAndShade")] = f.tintAndShade;
    return o;
}

// An empty or absent object yields the default font. A colour that is not a whole 32-bit number
// refuses the file.
FontFormat fontFrom(const QJsonObject& o) {
    FontFormat f;
    f.name = o.value(QStringLiteral("name")).toString(f.name);
    f.size = o.value(QStringLiteral("size")).toDouble(f.size);
    f.bold = o.value(QStringLiteral("bold")).toBool(false);
    f.italic = o.value(QStringLiteral("italic")).toBool(false);
    f.underline = o.value(QStringLiteral("underline")).toInt(f.underline);
    f.strikethrough = o.value(QStringLiteral("strikethrough")).toBool(false);
    f.subscript = o.value(QStringLiteral("subscript")).toBool(false);
    f.superscript = o.value(QStringLiteral("superscript")).toBool(false);
    f.color = colourMember(o.value(QStringLiteral("color")), f.color);
    f.tintAndShade = o.value(QStringLiteral("tintAndShade")).toDouble(0);
    return f;
}

// The positions match the indices of CellFormat::borders, so the writer and the reader map each
// edge to the same name.
const char* const kEdgeNames[4] = {"left", "top", "bottom", "right"};

}  // namespace

// The single refusal used for every malformed part of a document in readDocument and the readers
// in this file.
void notAWorkbook() {
    refuse(QStringLiteral("El formato o la extensión del archivo no son válidos: no es un libro de esta aplicación."));
}

// Accepts only whole numbers within the 32-bit signed range: 255.0 gives 255, while 2.5,
// 2147483648.0 and infinity give nullopt.
std::optional<long> longInFile(double number) {
    // Written so that NaN, for which every comparison is false, fails too.
    const bool inLong = number >= double(std::numeric_limits<std::int32_t>::min()) &&
                        number <= double(std::numeric_limits<std::int32_t>::max());
    if (!inLong || number != std::trunc(number)) return std::nullopt;
    return long(number);
}

// Colours are checked exactly like any other whole number.
std::optional<long> colourInFile(double number) { return longInFile(number); }

// An empty result means a default format; writeDocument then gives the cell no format index at
// all.
QJsonObject formatJson(const CellFormat& f) {
    const CellFormat d;
    QJsonObject o;
    const QJsonObject font = fontJson(f.font);
    if (!font.isEmpty()) o[QStringLiteral("font")] = font;
    if (f.interiorColor != d.interiorColor) o[QStringLiteral("interiorColor")] = double(f.interiorColor);
    if (f.pattern != d.pattern) o[QStringLiteral("pattern")] = f.pattern;
    if (f.patternColor != d.patternColor) o[QStringLiteral("patternColor")] = double(f.patternColor);
    if (f.interiorTintAndShade != d.interiorTintAndShade) o[QStringLiteral("interiorTintAndShade")] = f.interiorTintAndShade;
    QJsonObject borders;
    // Only edges that differ from a default BorderFormat are written, but each such edge is
    // written with all three of its fields.
    for (int i = 0; i < 4; ++i) {
        const BorderFormat& b = f.borders[i];
        if (b == BorderFormat()) continue;
        borders[QString::fromLatin1(kEdgeNames[i])] =
            QJsonObject{{QStringLiteral("lineStyle"), b.lineStyle}, {QStringLiteral("weight"), b.weight}, {QStringLiteral("color"), double(b.color)}};
    }
    if (!borders.isEmpty()) o[QStringLiteral("borders")] = borders;
    if (f.numberFormat != d.numberFormat) o[QStringLiteral("numberFormat")] = f.numberFormat;
    if (f.style != d.style) o[QStringLiteral("style")] = f.style;
    if (f.horizontalAlignment != d.horizontalAlignment) o[QStringLiteral("horizontalAlignment")] = f.horizontalAlignment;
    if (f.verticalAlignment != d.verticalAlignment) o[QStringLiteral("verticalAlignment")] = f.verticalAlignment;
    if (f.wrapText) o[QStringLiteral("wrapText")] = true;
    // Locked defaults to true, so only false is written; formatFrom reads a missing member as
    // true.
    if (!f.locked) o[QStringLiteral("locked")] = false;
    if (f.formulaHidden) o[QStringLiteral("formulaHidden")] = true;
    if (f.indentLevel) o[QStringLiteral("indentLevel")] = f.indentLevel;
    return o;
}

// Members missing from the object keep the CellFormat defaults, matching what formatJson left out.
CellFormat formatFrom(const QJsonObject& o) {
    CellFormat f;
    f.font = fontFrom(o.value(QStringLiteral("font")).toObject());
    f.interiorColor = colourMember(o.value(QStringLiteral("interiorColor")), f.interiorColor);
    f.pattern = o.value(QStringLiteral("pattern")).toInt(f.pattern);
    f.patternColor = colourMember(o.value(QStringLiteral("patternColor")), f.patternColor);
    f.interiorTintAndShade = o.value(QStringLiteral("interiorTintAndShade")).toDouble(0);
    const QJsonObject borders = o.value(QStringLiteral("borders")).toObject();
    for (int i = 0; i < 4; ++i) {
        const QJsonObject b = borders.value(QString::fromLatin1(kEdgeNames[i])).toObject();
        // An edge missing from the object keeps the default border. An edge that is present but
        // lacks a field gets None, Thin or colour 0.
        if (b.isEmpty()) continue;
        f.borders[i].lineStyle = b.value(QStringLiteral("lineStyle")).toInt(xl::None);
        f.borders[i].weight = b.value(QStringLiteral("weight")).toInt(xl::Thin);
        f.borders[i].color = colourMember(b.value(QStringLiteral("color")), 0);
    }
    f.numberFormat = o.value(QStringLiteral("numberFormat")).toString(f.numberFormat);
    f.style = o.value(QStringLiteral("style")).toString(f.style);
    f.horizontalAlignment = o.value(QStringLiteral("horizontalAlignment")).toInt(f.horizontalAlignment);
    f.verticalAlignment = o.value(QStringLiteral("verticalAlignment")).toInt(f.verticalAlignment);
    f.wrapText = o.value(QStringLiteral("wrapText")).toBool(false);
    f.locked = o.value(QStringLiteral("locked")).toBool(true);
    f.formulaHidden = o.value(QStringLiteral("formulaHidden")).toBool(false);
    f.indentLevel = o.value(QStringLiteral("indentLevel")).toInt(0);
    return f;
}

namespace {

// The scroll positions are compared with 1, the value viewFrom falls back to, rather than with the
// SheetView default.
QJsonObject viewJson(const SheetView& v) {
    const SheetView d;
    QJsonObject o;
    if (v.zoom != d.zoom) o[QStringLiteral("zoom")] = v.zoom;
    if (v.displayFormulas) o[QStringLiteral("displayFormulas")] = true;
    if (!v.displayGridlines) o[QStringLiteral("displayGridlines")] = false;
    if (!v.displayHeadings) o[QStringLiteral("displayHeadings")] = false;
    if (v.split) o[QStringLiteral("split")] = true;
    if (v.splitRow) o[QStringLiteral("splitRow")] = v.splitRow;
    if (v.splitColumn) o[QStringLiteral("splitColumn")] = v.splitColumn;
    if (v.scrollRow != 1) o[QStringLiteral("scrollRow")] = v.scrollRow;
    if (v.scrollColumn != 1) o[QStringLiteral("scrollColumn")] = v.scrollColumn;
    if (v.freezePanes) o[QStringLiteral("freezePanes")] = true;
    return o;
}

SheetView viewFrom(const QJsonObject& o) {
    SheetView v;
    v.zoom = o.value(QStringLiteral("zoom")).toInt(100);
    v.displayFormulas = o.value(QStringLiteral("displayFormulas")).toBool(false);
    v.displayGridlines = o.value(QStringLiteral("displayGridlines")).toBool(true);
    v.displayHeadings = o.value(QStringLiteral("displayHeadings")).toBool(true);
    v.split = o.value(QStringLiteral("split")).toBool(false);
    v.splitRow = o.value(QStringLiteral("splitRow")).toInt(0);
    v.splitColumn = o.value(QStringLiteral("splitColumn")).toInt(0);
    v.scrollRow = o.value(QStringLiteral("scrollRow")).toInt(1);
    v.scrollColumn = o.value(QStringLiteral("scrollColumn")).toInt(1);
    v.freezePanes = o.value(QStringLiteral("freezePanes")).toBool(false);
    return v;
}

// Picks the value by its "t" tag. A missing or unknown tag, which is what an empty cell writes,
// gives an Empty Variant.
Variant readValue(const QJsonObject& o) {
    const QString t = o.value(QStringLiteral("t")).toString();
    const QJsonValue v = o.value(QStringLiteral("v"));
    if (t == QLatin1String("b")) return Variant(v.toBool());
    if (t == QLatin1String("s")) return Variant(v.toString());
    if (t == QLatin1String("e")) return Variant::error(v.toInt());
    if (t == QLatin1String("d")) {
        // A date cell holds a Date: a number past its range is no date.
        const double serial = v.toDouble();
        if (!vb::holdsDate(serial)) notAWorkbook();
        return Variant::date(serial);
    }
    if (t == QLatin1String("n")) return Variant(v.toDouble());
    return Variant();
}

// The cells are most of a workbook's file and are written as text directly:
// a JSON object built per cell cost many times the writing of its text.
// What is written is what the JSON document would write (the reader parses
// either), keys in the same order.

void appendJsonString(QByteArray& out, QStringView text) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    qsizetype run = 0;  // start of the characters written as they are
    // Characters that need no escape build up a run, which is flushed as UTF-8 only when an escape
    // is needed. Surrogate pairs always sit inside a run, so toUtf8 sees both halves. For a"b the
    // run "a" is flushed, \" is written, and the run restarts at b.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'"' && c != u'\\') continue;
        out += text.mid(run, i - run).toUtf8();
        run = i + 1;
        switch (c) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        }
    }
    // Flushes the final run, which is the whole text when nothing needed escaping.
    out += text.mid(run).toUtf8();
    out += '"';
}

void appendJsonNumber(QByteArray& out, double d) {
    // JSON has no NaN or infinity, so those become null. The shortest form round-trips each finite
    // double exactly.
    if (std::isfinite(d)) out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
    else out += "null";
}

// One cell as an object: its formula or its typed value, its format's
// position and its address, and its character fonts as runs.
void appendCellJson(QByteArray& out, int row, int col, const Cell& cell, int formatId) {
    out += '{';
    bool first = true;
    // Adds the comma before every member except the first.
    const auto key = [&](const char* name) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
    };
    // Members come in the order f, fmt, ref, runs, t, v, which is the sorted key order a
    // QJsonObject writes.
    if (cell.hasFormula()) {
        key("f");
        appendJsonString(out, cell.formula);
    }
    if (formatId >= 0) {
        key("fmt");
        out += QByteArray::number(formatId);
    }
    key("ref");
    appendJsonString(out, cellAddress(row, col));
    if (!cell.charFonts.empty()) {
        // Character fonts as runs of equal fonts.
        QJsonArray runs;
        int start = 0;
        // A run closes at a font change or at the end, and starts are 1-based. Fonts [A, A, B]
        // give start 1 length 2 of A, then start 3 length 1 of B.
        for (int i = 1; i <= int(cell.charFonts.size()); ++i) {
            if (i < int(cell.charFonts.size()) && cell.charFonts[i] == cell.charFonts[start]) continue;
            runs.append(QJsonObject{{QStringLiteral("start"), start + 1},
                                    {QStringLiteral("length"), i - start},
                                    {QStringLiteral("font"), fontJson(cell.charFonts[start])}});
            start = i;
        }
        key("runs");
        out += QJsonDocument(runs).toJson(QJsonDocument::Compact);
    }
    // A formula cell writes no value; its constant is not saved.
    if (!cell.hasFormula()) {
        const Variant& v = cell.constant;
        const auto typed = [&](const char* type) {
            key("t");
            out += '"';
            out += type;
            out += '"';
            key("v");
        };
        switch (v.type()) {
        // An Empty constant writes neither t nor v, which readValue reads back as Empty.
        case vb::VarType::Empty: break;
        case vb::VarType::Array:
        case vb::VarType::Object:
        case vb::VarType::ByteArray: vb::raise(vb::kTypeMismatch, QStringLiteral("Una celda guarda un solo valor, no una matriz ni un objeto."));
        case vb::VarType::Boolean: typed("b"); out += v.boolValue() ? "true" : "false"; break;
        case vb::VarType::String: typed("s"); appendJsonString(out, v.string()); break;
        case vb::VarType::Error: typed("e"); out += QByteArray::number(v.errorCode()); break;
        case vb::VarType::Date: typed("d"); appendJsonNumber(out, v.number()); break;
        // Every remaining type is tagged n and read back as a double.
        default: typed("n"); appendJsonNumber(out, v.number()); break;
        }
    }
    out += '}';
}

// `object` as text, with `name` added last holding `valueText` (JSON text).
QByteArray withMember(const QJsonObject& object, const char* name, const QByteArray& valueText) {
    // The compact text ends in its closing brace, and that brace gives way to the new member:
    // {"a":1} becomes {"a":1,"cells":[...]}, and {} becomes {"cells":[...]}.
    QByteArray out = QJsonDocument(object).toJson(QJsonDocument::Compact);
    out.chop(1);  // its closing brace
    if (!object.isEmpty()) out += ',';
    out += '"';
    out += name;
    out += "\":";
    out += valueText;
    out += '}';
    return out;
}

QString areaText(const Area& a) { return areaAddress(a, false, false); }
// A missing or unparseable reference gives `fallback`.
Area areaFrom(const QJsonValue& v, const Area& fallback) {
    auto ref = parseReference(v.toString());
    return ref ? ref->area : fallback;
}

}  // namespace

// Builds the root object member by member, then appends the sheets list as raw text through
// withMember.
QByteArray writeDocument(const Workbook& book) {
    QJsonObject root;
    root[QStringLiteral("format")] = QString::fromLatin1(kDocumentMagic);
    root[QStringLiteral("version")] = kDocumentVersion;
    root[QStringLiteral("fileFormat")] = book.fileFormat;
    QJsonObject props;
    props[QStringLiteral("final")] = book.final;
    props[QStringLiteral("multiUserEditing")] = book.multiUserEditing;
    props[QStringLiteral("autoUpdateFrequency")] = book.autoUpdateFrequency;
    root[QStringLiteral("properties")] = props;
    const QJsonObject documentProperties = documentPropertiesJson(book.docProperties);
    if (!documentProperties.isEmpty()) root[QStringLiteral("documentProperties")] = documentProperties;
    QJsonArray names;
    // Each name keeps the case it was written in; readDocument keys it again by its upper-case
    // form.
    for (const auto& [key, entry] : book.names)
        names.append(QJsonObject{{QStringLiteral("name"), entry.first}, {QStringLiteral("refersTo"), entry.second}});
    root[QStringLiteral("names")] = names;
    const auto sheets = book.sheets();
    // Sheet positions are 1-based; when there is no active sheet, 1 is written.
    root[QStringLiteral("activeSheet")] = book.activeSheet() ? book.activeSheet()->index() : 1;
    QJsonArray selected;
    for (SheetBase* s : book.selectedSheets) selected.append(s->index());
    root[QStringLiteral("selectedSheets")] = selected;
    // Only windowState is saved for the workbook window.
    if (book.window) root[QStringLiteral("window")] = QJsonObject{{QStringLiteral("windowState"), book.window->windowState}};

    // Formats are listed once and cells refer to them by position. Most
    // cells share a few formats: a format met before is found without
    // writing it out again.
    QJsonArray formats;
    QHash<QByteArray, int> formatIndex;
    // seen pairs each distinct CellFormat met so far with its id. formatIndex maps a format's
    // compact JSON to its position in formats.
    std::vector<std::pair<CellFormat, int>> seen;
    std::size_t last = 0;  // the one met last: neighbouring cells share it
    // Three lookups, cheapest first: the format met last, then every CellFormat met so far by
    // equality, then the format's compact JSON. The last lets distinct CellFormat values that
    // write the same JSON share one entry. A default format writes an empty object and gets -1; it
    // is cached in seen like any other.
    auto formatId = [&](const CellFormat& f) -> int {
        if (last < seen.size() && seen[last].first == f) return seen[last].second;
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (seen[i].first == f) return seen[last = i].second;
        const QJsonObject o = formatJson(f);
        int id = -1;
        if (!o.isEmpty()) {
            const QByteArray key = QJsonDocument(o).toJson(QJsonDocument::Compact);
            auto it = formatIndex.constFind(key);
            if (it != formatIndex.cend()) {
                id = *it;
            } else {
                formats.append(o);
                id = int(formats.size()) - 1;
                formatIndex.insert(key, id);
            }
        }
        // A new format becomes the one met last, so the next cell that uses it stops at the first
        // test.
        last = seen.size();
        seen.emplace_back(f, id);
        return id;
    };

    QByteArray sheetArray = "[";
    for (SheetBase* s : sheets) {
        // Anything past the opening bracket means a sheet is already written, so a comma is due.
        if (sheetArray.size() > 1) sheetArray += ',';
        QJsonObject so;
        so[QStringLiteral("type")] = s->isChart() ? QStringLiteral("chart") : QStringLiteral("worksheet");
        so[QStringLiteral("name")] = s->name;
        so[QStringLiteral("visible")] = s->visible;
        so[QStringLiteral("tabColorIndex")] = s->tabColorIndex;
        so[QStringLiteral("tabColor")] = double(s->tabColor);
        const QJsonObject view = viewJson(s->view);
        if (!view.isEmpty()) so[QStringLiteral("view")] = view;
        const QJsonObject pageSetup = pageSetupJson(s->pageSetup);
        if (!pageSetup.isEmpty()) so[QStringLiteral("pageSetup")] = pageSetup;
        // Chart sheets have no cells and are written whole through QJsonDocument.
        if (s->isChart()) {
            const ChartData& chart = *static_cast<Chart*>(s)->chart;
            so[QStringLiteral("chartType")] = chart.type;
            so[QStringLiteral("chart")] = chartJson(chart);
            sheetArray += QJsonDocument(so).toJson(QJsonDocument::Compact);
            continue;
        }
        auto* ws = static_cast<Worksheet*>(s);
        so[QStringLiteral("standardHeight")] = ws->standardHeight;
        so[QStringLiteral("standardWidth")] = ws->standardWidth;
        so[QStringLiteral("selection")] = areaText(ws->selection);
        so[QStringLiteral("activeCell")] = cellAddress(ws->activeRow, ws->activeCol);
        QJsonArray rows;
        for (const auto& [r, info] : ws->rows) {
            // The baseline for a row is a default RowInfo at the sheet's standard height; rows
            // equal to it are left out.
            RowInfo d;
            d.height = ws->standardHeight;
            if (info == d) continue;
            rows.append(QJsonObject{{QStringLiteral("row"), r},
                                    {QStringLiteral("hidden"), info.hidden},
                                    {QStringLiteral("height"), info.height},
                                    {QStringLiteral("customHeight"), info.customHeight},
                                    {QStringLiteral("outlineLevel"), info.outlineLevel}});
        }
        if (!rows.isEmpty()) so[QStringLiteral("rows")] = rows;
        QJsonArray cols;
        for (const auto& [c, info] : ws->columns) {
            // Columns work the same way. Each is named by its letters, which columnNumber turns
            // back into a number when reading.
            ColumnInfo d;
            d.width = ws->standardWidth;
            if (info == d) continue;
            cols.append(QJsonObject{{QStringLiteral("column"), columnLetters(c)},
                                    {QStringLiteral("hidden"), info.hidden},
                                    {QStringLiteral("width"), info.width},
                                    {QStringLiteral("customWidth"), info.customWidth},
                                    {QStringLiteral("outlineLevel"), info.outlineLevel}});
        }
        if (!cols.isEmpty()) so[QStringLiteral("columns")] = cols;
        QJsonArray merges;
        for (const Area& a : ws->merges) merges.append(areaText(a));
        if (!merges.isEmpty()) so[QStringLiteral("merges")] = merges;
        const QJsonArray arrays = arrayFormulasJson(*ws);
        if (!arrays.isEmpty()) so[QStringLiteral("arrays")] = arrays;
        // Built as raw text, like the sheets list, and spliced in by withMember.
        QByteArray cells = "[";
        for (const auto& [k, cell] : ws->cells.all()) {
            // Computed before the blank test because a blank cell with a format must still be
            // written. Only blank cells whose format is the default are skipped.
            const int fid = formatId(cell.format);
            if (cell.isBlank() && fid < 0) continue;
            if (cells.size() > 1) cells += ',';
            appendCellJson(cells, CellStore::rowOf(k), CellStore::colOf(k), cell, fid);
        }
        cells += ']';
        // Protection is written only when contents are protected; otherwise readDocument reads
        // false and empty strings.
        if (ws->protection.contents)
            so[QStringLiteral("protection")] = QJsonObject{{QStringLiteral("contents"), true},
                                                         {QStringLiteral("passwordDigest"), ws->protection.passwordDigest},
                                                         {QStringLiteral("salt"), ws->protection.salt}};
        const QJsonArray comments = commentsJson(*ws);
        if (!comments.isEmpty()) so[QStringLiteral("comments")] = comments;
        const QJsonArray tables = tablesJson(*ws);
        if (!tables.isEmpty()) so[QStringLiteral("tables")] = tables;
        const QJsonArray shapes = shapesJson(*ws);
        if (!shapes.isEmpty()) so[QStringLiteral("shapes")] = shapes;
        const QJsonArray hyperlinks = hyperlinksJson(*ws);
        if (!hyperlinks.isEmpty()) so[QStringLiteral("hyperlinks")] = hyperlinks;
        writeValidations(*ws, so);
        writeFormatConditions(*ws, so);
        const QJsonObject autoFilter = autoFilterJson(*ws);
        if (!autoFilter.isEmpty()) so[QStringLiteral("autoFilter")] = autoFilter;
        const QJsonArray pageBreaks = pageBreaksJson(*ws);
        if (!pageBreaks.isEmpty()) so[QStringLiteral("pageBreaks")] = pageBreaks;
        // The hand-built cells text goes in as the sheet object's final member.
        sheetArray += withMember(so, "cells", cells);
    }
    sheetArray += ']';
    // Set only now, because formatId appended to formats while the cells were written.
    root[QStringLiteral("formats")] = formats;
    const QJsonObject theme = themeJson(book.theme);
    if (!theme.isEmpty()) root[QStringLiteral("theme")] = theme;
    if (!book.extensions.isEmpty()) root[QStringLiteral("extensions")] = book.extensions;
    // On one line: the reader takes the indented form of earlier files as well.
    return withMember(root, "sheets", sheetArray);
}

// A workbook with its own Session and Window, tied to no application; having a Window makes
// readDocument restore windowState.
std::shared_ptr<Workbook> freeStandingWorkbook() {
    auto session = std::make_shared<Session>();
    auto book = std::make_shared<Workbook>(session);
    book->window = std::make_shared<Window>(session, book.get());
    return book;
}

// Fills a fresh free-standing workbook through readDocument.
std::shared_ptr<Workbook> readFreeStandingWorkbook(const QByteArray& bytes) {
    std::shared_ptr<Workbook> book = freeStandingWorkbook();
    readDocument(*book, bytes);
    return book;
}

void readDocument(Workbook& book, const QByteArray& bytes) {
    QJsonParseError error;
    // A web page saved by the application carries the document.
    const QJsonDocument doc = QJsonDocument::fromJson(documentInWebPage(bytes), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) notAWorkbook();
    const QJsonObject root = doc.object();
    // The marker must match exactly, and a version newer than kDocumentVersion is refused. A
    // missing version reads as 0 and is accepted.
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(kDocumentMagic)) notAWorkbook();
    if (root.value(QStringLiteral("version")).toInt() > kDocumentVersion) notAWorkbook();
    const QJsonArray sheetArray = root.value(QStringLiteral("sheets")).toArray();
    // Every sheet entry either adds a sheet or refuses the file, so a non-empty list guarantees
    // that the clamped sheets[] lookup after the loop finds a sheet.
    if (sheetArray.isEmpty()) notAWorkbook();

    // A missing fileFormat reads as xl::OpenXMLWorkbook.
    book.fileFormat = root.value(QStringLiteral("fileFormat")).toInt(xl::OpenXMLWorkbook);
    const QJsonObject props = root.value(QStringLiteral("properties")).toObject();
    book.final = props.value(QStringLiteral("final")).toBool(false);
    book.multiUserEditing = props.value(QStringLiteral("multiUserEditing")).toBool(false);
    book.autoUpdateFrequency = props.value(QStringLiteral("autoUpdateFrequency")).toInt(0);
    book.docProperties = documentPropertiesFrom(root.value(QStringLiteral("documentProperties")).toObject());
    // Names are rebuilt from scratch and keyed by upper case, so lookups ignore case; entries with
    // no name are dropped.
    book.names.clear();
    for (const QJsonValue& v : root.value(QStringLiteral("names")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString n = o.value(QStringLiteral("name")).toString();
        if (!n.isEmpty()) book.names[n.toUpper()] = {n, o.value(QStringLiteral("refersTo")).toString()};
    }
    // Read before the sheets, since cells refer to formats by position.
    std::vector<CellFormat> formats;
    for (const QJsonValue& v : root.value(QStringLiteral("formats")).toArray()) formats.push_back(formatFrom(v.toObject()));

    for (const QJsonValue& sv : sheetArray) {
        const QJsonObject so = sv.toObject();
        const QString name = so.value(QStringLiteral("name")).toString();
        // An empty or already used sheet name refuses the file.
        if (name.isEmpty() || book.sheetNamed(name)) notAWorkbook();
        SheetBase* base;
        if (so.value(QStringLiteral("type")).toString() == QLatin1String("chart")) {
            // Inserting at the current count appends, so the sheets keep file order.
            Chart& c = book.addChart(int(book.sheetObjects.size()), name);
            // A full chart object wins; with only chartType, the chart keeps its other defaults.
            if (so.contains(QStringLiteral("chart"))) *c.chart = chartFromJson(so.value(QStringLiteral("chart")).toObject());
            else c.chart->type = so.value(QStringLiteral("chartType")).toInt(c.chart->type);
            base = &c;
        } else {
            Worksheet& ws = book.addWorksheet(int(book.sheetObjects.size()), name);
            base = &ws;
            // The standard sizes fall back to 15 and 10.71. Row and column entries read below take
            // these as their default size, so they must be read first.
            ws.standardHeight = so.value(QStringLiteral("standardHeight")).toDouble(15);
            ws.standardWidth = so.value(QStringLiteral("standardWidth")).toDouble(10.71);
            // The selection falls back to row 1, column 1, and the active cell falls back to the
            // selection's top-left cell.
            ws.selection = areaFrom(so.value(QStringLiteral("selection")), Area::cell(1, 1));
            const Area active = areaFrom(so.value(QStringLiteral("activeCell")), Area::cell(ws.selection.row1, ws.selection.col1));
            ws.activeRow = active.row1;
            ws.activeCol = active.col1;
            for (const QJsonValue& rv : so.value(QStringLiteral("rows")).toArray()) {
                const QJsonObject o = rv.toObject();
                const int r = o.value(QStringLiteral("row")).toInt();
                // Row numbers must lie in 1..kMaxRows; a missing row reads as 0 and refuses the
                // file.
                if (r < 1 || r > kMaxRows) notAWorkbook();
                RowInfo info;
                info.hidden = o.value(QStringLiteral("hidden")).toBool(false);
                info.height = o.value(QStringLiteral("height")).toDouble(ws.standardHeight);
                info.customHeight = o.value(QStringLiteral("customHeight")).toBool(false);
                info.outlineLevel = o.value(QStringLiteral("outlineLevel")).toInt(1);
                ws.rows[r] = info;
            }
            for (const QJsonValue& cv : so.value(QStringLiteral("columns")).toArray()) {
                const QJsonObject o = cv.toObject();
                const int c = columnNumber(o.value(QStringLiteral("column")).toString());
                // A column whose letters give no number above 0 refuses the file.
                if (c < 1) notAWorkbook();
                ColumnInfo info;
                info.hidden = o.value(QStringLiteral("hidden")).toBool(false);
                info.width = o.value(QStringLiteral("width")).toDouble(ws.standardWidth);
                info.customWidth = o.value(QStringLiteral("customWidth")).toBool(false);
                info.outlineLevel = o.value(QStringLiteral("outlineLevel")).toInt(1);
                ws.columns[c] = info;
            }
            for (const QJsonValue& mv : so.value(QStringLiteral("merges")).toArray()) {
                auto ref = parseReference(mv.toString());
                if (!ref) notAWorkbook();
                ws.merges.push_back(ref->area);
            }
            readArrayFormulas(ws, so.value(QStringLiteral("arrays")).toArray());
            for (const QJsonValue& cv : so.value(QStringLiteral("cells")).toArray()) {
                const QJsonObject o = cv.toObject();
                auto ref = parseReference(o.value(QStringLiteral("ref")).toString());
                if (!ref || ref->area.count() != 1) notAWorkbook();
                Cell& cell = ws.cells.at(ref->area.row1, ref->area.col1);
                // A formula takes precedence; a cell with f ignores any t and v.
                if (o.contains(QStringLiteral("f"))) cell.formula = o.value(QStringLiteral("f")).toString();
                else cell.constant = readValue(o);
                // -1, used when fmt is absent, means the default format. An index past the end of
                // the formats list refuses the file.
                const int fid = o.value(QStringLiteral("fmt")).toInt(-1);
                if (fid >= int(formats.size())) notAWorkbook();
                if (fid >= 0) cell.format = formats[fid];
                // Runs are laid end to end in the order listed, and their start members are not
                // read. Each run must be 1..32767 long and all together at most 32767: lengths
                // 30000 and 3000 refuse the file.
                for (const QJsonValue& rv : o.value(QStringLiteral("runs")).toArray()) {
                    const QJsonObject ro = rv.toObject();
                    const int length = ro.value(QStringLiteral("length")).toInt();
                    if (length < 1 || length > 32767 || int(cell.charFonts.size()) + length > 32767) notAWorkbook();
                    cell.charFonts.insert(cell.charFonts.end(), length, fontFrom(ro.value(QStringLiteral("font")).toObject()));
                }
            }
        }
        // Worksheet parts are read after the cells. Validations and format conditions take the
        // whole sheet object.
        if (!base->isChart()) {
            readTables(*static_cast<Worksheet*>(base), so.value(QStringLiteral("tables")).toArray());
            readComments(*static_cast<Worksheet*>(base), so.value(QStringLiteral("comments")).toArray());
            readShapes(*static_cast<Worksheet*>(base), so.value(QStringLiteral("shapes")).toArray());
            readHyperlinks(*static_cast<Worksheet*>(base), so.value(QStringLiteral("hyperlinks")).toArray());
            readValidations(*static_cast<Worksheet*>(base), so);
            readFormatConditions(*static_cast<Worksheet*>(base), so);
            readAutoFilter(*static_cast<Worksheet*>(base), so.value(QStringLiteral("autoFilter")).toObject());
            readPageBreaks(*static_cast<Worksheet*>(base), so.value(QStringLiteral("pageBreaks")).toArray());
            const QJsonObject p = so.value(QStringLiteral("protection")).toObject();
            auto& prot = static_cast<Worksheet*>(base)->protection;
            prot.contents = p.value(QStringLiteral("contents")).toBool(false);
            prot.passwordDigest = p.value(QStringLiteral("passwordDigest")).toString();
            prot.salt = p.value(QStringLiteral("salt")).toString();
        }
        // Members shared by chart sheets and worksheets, read last for both kinds.
        base->visible = so.value(QStringLiteral("visible")).toInt(xl::SheetVisible);
        base->tabColorIndex = so.value(QStringLiteral("tabColorIndex")).toInt(xl::None);
        // A missing tab colour reads as -1.
        base->tabColor = colourMember(so.value(QStringLiteral("tabColor")), -1);
        base->view = viewFrom(so.value(QStringLiteral("view")).toObject());
        base->pageSetup = pageSetupFrom(so.value(QStringLiteral("pageSetup")).toObject());
    }
    const auto sheets = book.sheets();
    const int active = root.value(QStringLiteral("activeSheet")).toInt(1);
    // Clamped into 1..count: activeSheet 7 with three sheets selects the third, and 0 selects the
    // first.
    book.setActiveSheet(sheets[std::clamp(active, 1, int(sheets.size())) - 1]);
    const QJsonArray selected = root.value(QStringLiteral("selectedSheets")).toArray();
    // An absent or empty list leaves selectedSheets as it stands; otherwise, entries outside
    // 1..count are skipped.
    if (!selected.isEmpty()) {
        book.selectedSheets.clear();
        for (const QJsonValue& v : selected) {
            const int i = v.toInt();
            if (i >= 1 && i <= int(sheets.size())) book.selectedSheets.push_back(sheets[i - 1]);
        }
    }
    // Windowless workbooks skip this; a missing state reads as Maximized.
    if (book.window) book.window->windowState = root.value(QStringLiteral("window")).toObject().value(QStringLiteral("windowState")).toInt(xl::Maximized);
    book.theme = themeFromJson(root.value(QStringLiteral("theme")).toObject());
    book.extensions = root.value(QStringLiteral("extensions")).toObject();
    // Runs after the whole workbook is built. QMap iterates the families in key order, and each
    // loader gets only its own extension object.
    for (auto it = loaders().cbegin(); it != loaders().cend(); ++it)
        if (book.extensions.contains(it.key())) it.value()(book, book.extensions.value(it.key()).toObject());
    // Comes last, so the changes made while loading still leave the workbook marked as saved.
    book.saved = true;
}

// QMap::insert replaces any loader already registered for the same family.
void registerDocumentLoader(const QString& family, DocumentLoader loader) { loaders().insert(family, std::move(loader)); }

}  // namespace excel
