#include "platform/excel/WorkbookText.h"

#include "platform/excel/Application.h"
#include "platform/excel/Document.h"
#include "platform/excel/FormulaReferences.h"
#include "platform/excel/PageBreaks.h"
#include "platform/excel/PageSetup.h"
#include "platform/excel/DrawingText.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"
#include "platform/office/TextForm.h"
#include "runtime/Convert.h"

#include <QStringList>
#include <cmath>
#include <stdexcept>

namespace excel {

namespace {

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a line into words; "quoted words" keep their blanks ("" is a quote).
QStringList words(const QString& line) {
    auto out = office::splitWords(line);
    if (!out) throw Fault("unterminated quote");
    return *out;
}

Variant constantOf(const QString& raw) {
    const QString t = raw.trimmed();
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"')) return Variant(t.mid(1, t.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    if (t == QLatin1String("TRUE") || t == QLatin1String("VERDADERO")) return Variant(true);
    if (t == QLatin1String("FALSE") || t == QLatin1String("FALSO")) return Variant(false);
    if (auto code = errorCodeOf(t)) return Variant::error(*code);
    if (auto n = vb::parseNumber(t); n && !t.startsWith(u'&')) return Variant(*n);
    return Variant(t);
}

Area areaOf(const QString& text) {
    auto ref = parseReference(text);
    if (!ref || !ref->sheet.isEmpty()) throw Fault("not a range: " + text.toStdString());
    return ref->area;
}

bool boolOf(const QString& v) {
    const QString l = v.toLower();
    if (l == QLatin1String("true") || l == QLatin1String("1") || l == QLatin1String("yes")) return true;
    if (l == QLatin1String("false") || l == QLatin1String("0") || l == QLatin1String("no")) return false;
    throw Fault("not a yes/no value: " + v.toStdString());
}

void applyFormat(CellFormat& f, const QString& key, const QString& v) {
    const QString k = key.toLower();
    if (k == QLatin1String("font.name")) f.font.name = v;
    else if (k == QLatin1String("font.size")) f.font.size = v.toDouble();
    else if (k == QLatin1String("font.bold")) f.font.bold = boolOf(v);
    else if (k == QLatin1String("font.italic")) f.font.italic = boolOf(v);
    else if (k == QLatin1String("font.underline")) f.font.underline = int(longOfText(v));
    else if (k == QLatin1String("font.strikethrough")) f.font.strikethrough = boolOf(v);
    else if (k == QLatin1String("font.color")) f.font.color = colourOfText(v);
    else if (k == QLatin1String("interior.color")) { f.interiorColor = colourOfText(v); f.pattern = xl::PatternSolid; }
    else if (k == QLatin1String("interior.pattern")) f.pattern = int(longOfText(v));
    else if (k == QLatin1String("numberformat")) f.numberFormat = v;
    else if (k == QLatin1String("style")) f.style = v;
    else if (k == QLatin1String("halign")) f.horizontalAlignment = int(longOfText(v));
    else if (k == QLatin1String("valign")) f.verticalAlignment = int(longOfText(v));
    else if (k == QLatin1String("wrap")) f.wrapText = boolOf(v);
    else if (k == QLatin1String("locked")) f.locked = boolOf(v);
    else if (k.startsWith(QLatin1String("border."))) {
        // border.left=1,2,0 (line style, weight, colour); border.all for the four edges.
        const QStringList parts = v.split(u',');
        BorderFormat b;
        b.lineStyle = int(longOfText(parts.value(0)));
        if (parts.size() > 1) b.weight = int(longOfText(parts[1]));
        if (parts.size() > 2) b.color = colourOfText(parts[2]);
        const QString edge = k.mid(7);
        const QStringList edges{QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("right")};
        if (edge == QLatin1String("all")) f.borders = {b, b, b, b};
        else if (edges.contains(edge)) f.borders[edges.indexOf(edge)] = b;
        else throw Fault("unknown border edge: " + edge.toStdString());
    } else {
        throw Fault("unknown format key: " + key.toStdString());
    }
}

}  // namespace

long longOfText(const QString& text) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok) throw Fault("not a number: " + text.toStdString());
    // Its whole part, a Long as the document checks one (NaN fails too).
    const std::optional<long> whole = longInFile(std::trunc(number));
    if (!whole) throw Fault("not a number a Long holds: " + text.toStdString());
    return *whole;
}

long colourOfText(const QString& text) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    const std::optional<long> colour = ok ? colourInFile(number) : std::nullopt;
    if (!colour) throw Fault("not a colour: " + text.toStdString());
    return *colour;
}

QByteArray buildWorkbookFromText(const QString& text, int defaultFormat, const QString& folder, QStringList* filesRead) {
    // A free-standing workbook: no application runs while it is built.
    std::shared_ptr<Workbook> book = freeStandingWorkbook();
    book->fileFormat = defaultFormat;
    Worksheet* sheet = nullptr;
    SheetBase* current = nullptr;
    QString activeName;
    DrawingText drawing(*book, folder, filesRead);
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        try {
            // Cell lines: "A1 = value" (the value is the rest of the line).
            const int eq = line.indexOf(u'=');
            if (eq > 0 && parseReference(line.left(eq).trimmed()) && !line.left(eq).trimmed().contains(u' ')) {
                if (!sheet) throw Fault("cell outside a worksheet");
                const Area a = areaOf(line.left(eq).trimmed());
                const QString raw = line.mid(eq + 1).trimmed();
                // A formula over an area is filled from its first cell: relative
                // references move with each cell.
                const QString english = raw.startsWith(u'=') ? normaliseFormula(raw, FormulaStyle::A1English, a.row1, a.col1) : QString();
                for (int r = a.row1; r <= a.row2; ++r)
                    for (int c = a.col1; c <= a.col2; ++c) {
                        if (raw.startsWith(u'=')) sheet->putFormula(r, c, movedFormula(english, a.row1, a.col1, r, c));
                        else sheet->cells.at(r, c).constant = constantOf(raw);
                    }
                continue;
            }
            const QStringList w = words(line);
            const QString cmd = w[0].toLower();
            auto needSheet = [&] {
                if (!sheet) throw Fault("this line needs a worksheet");
            };
            if (cmd == QLatin1String("workbook")) {
                for (int i = 1; i < w.size(); ++i) {
                    const QString key = w[i].section(u'=', 0, 0).toLower(), v = w[i].section(u'=', 1);
                    if (key == QLatin1String("format")) book->fileFormat = int(longOfText(v));
                    else if (key == QLatin1String("final")) book->final = boolOf(v);
                    else if (key == QLatin1String("shared")) book->multiUserEditing = boolOf(v);
                    else if (key == QLatin1String("autoupdate")) book->autoUpdateFrequency = int(longOfText(v));
                    else throw Fault("unknown workbook key: " + key.toStdString());
                }
            } else if (cmd == QLatin1String("theme")) {
                // theme NAME role=RRGGBB ...: the standard colours with these changed.
                if (w.size() < 2) throw Fault("a theme needs a name");
                book->theme.name = w[1];
                for (int i = 2; i < w.size(); ++i) {
                    const int index = themeRoleIndex(w[i].section(u'=', 0, 0));
                    const long colour = colourFromRgbHex(w[i].section(u'=', 1));
                    if (index == 0) throw Fault("unknown theme colour: " + w[i].toStdString());
                    if (colour < 0) throw Fault("theme colours are RRGGBB: " + w[i].toStdString());
                    book->theme.colours[std::size_t(index - 1)] = colour;
                }
            } else if (cmd == QLatin1String("sheet") || cmd == QLatin1String("chart")) {
                if (w.size() < 2) throw Fault("a sheet needs a name");
                if (book->sheetNamed(w[1])) throw Fault("two sheets with one name");
                if (cmd == QLatin1String("chart")) {
                    Chart& chart = book->addChart(int(book->sheetObjects.size()), w[1]);
                    current = &chart;
                    sheet = nullptr;
                    drawing.chart = chart.chart;
                } else {
                    sheet = &book->addWorksheet(int(book->sheetObjects.size()), w[1]);
                    current = sheet;
                    drawing.chart.reset();
                }
                drawing.sheet = sheet;
                for (int i = 2; i < w.size(); ++i) {
                    const QString key = w[i].section(u'=', 0, 0).toLower(), v = w[i].section(u'=', 1);
                    if (key == QLatin1String("hidden")) current->visible = boolOf(v) ? xl::SheetHidden : xl::SheetVisible;
                    else if (key == QLatin1String("tab")) current->tabColorIndex = int(longOfText(v));
                    else if (key == QLatin1String("zoom")) current->view.zoom = int(longOfText(v));
                    else if (key == QLatin1String("protect") && sheet) {
                        // protect=PASSWORD (protect= for none): only its digest is kept.
                        sheet->protection.contents = true;
                        sheet->protection.salt = v.isEmpty() ? QString() : QStringLiteral("verandel");
                        sheet->protection.passwordDigest = v.isEmpty() ? QString() : protectionDigest(v, sheet->protection.salt);
                    }
                    else if (!sheet && drawing.readChartKey(n + 1, *static_cast<Chart*>(current)->chart, key, v)) {}
                    else throw Fault("unknown sheet key: " + key.toStdString());
                }
            } else if (cmd == QLatin1String("format")) {
                needSheet();
                if (w.size() < 3) throw Fault("format needs a range and settings");
                const Area a = areaOf(w[1]);
                for (int r = a.row1; r <= a.row2; ++r)
                    for (int c = a.col1; c <= a.col2; ++c)
                        for (int i = 2; i < w.size(); ++i) {
                            const int at = w[i].indexOf(u'=');
                            if (at < 0) throw Fault("format settings are key=value");
                            applyFormat(sheet->cells.at(r, c).format, w[i].left(at), w[i].mid(at + 1));
                        }
            } else if (cmd == QLatin1String("merge")) {
                needSheet();
                sheet->merges.push_back(areaOf(w.value(1)));
            } else if (cmd == QLatin1String("hide")) {
                needSheet();
                const Area a = areaOf(w.value(2));
                if (w.value(1) == QLatin1String("rows")) {
                    for (int r = a.row1; r <= a.row2; ++r) { RowInfo i = sheet->rowInfo(r); i.hidden = true; sheet->rows[r] = i; }
                } else if (w.value(1) == QLatin1String("columns")) {
                    for (int c = a.col1; c <= a.col2; ++c) { ColumnInfo i = sheet->columnInfo(c); i.hidden = true; sheet->columns[c] = i; }
                } else {
                    throw Fault("hide rows or hide columns");
                }
            } else if (cmd == QLatin1String("row") || cmd == QLatin1String("column")) {
                needSheet();
                const Area a = areaOf(cmd == QLatin1String("row") ? w.value(1) + u':' + w.value(1) : w.value(1) + u':' + w.value(1));
                for (int i = 2; i < w.size(); ++i) {
                    const QString key = w[i].section(u'=', 0, 0).toLower(), v = w[i].section(u'=', 1);
                    if (cmd == QLatin1String("row")) {
                        RowInfo info = sheet->rowInfo(a.row1);
                        if (key == QLatin1String("height")) { info.height = v.toDouble(); info.customHeight = true; }
                        else if (key == QLatin1String("outline")) info.outlineLevel = int(longOfText(v));
                        else throw Fault("unknown row key");
                        for (int r = a.row1; r <= a.row2; ++r) sheet->rows[r] = info;
                    } else {
                        ColumnInfo info = sheet->columnInfo(a.col1);
                        if (key == QLatin1String("width")) { info.width = v.toDouble(); info.customWidth = true; }
                        else throw Fault("unknown column key");
                        for (int c = a.col1; c <= a.col2; ++c) sheet->columns[c] = info;
                    }
                }
            } else if (cmd == QLatin1String("select")) {
                needSheet();
                const Area a = areaOf(w.value(1));
                sheet->selection = a;
                const Area active = w.size() > 2 ? areaOf(w[2]) : Area::cell(a.row1, a.col1);
                sheet->activeRow = active.row1;
                sheet->activeCol = active.col1;
            } else if (cmd == QLatin1String("table")) {
                // table NAME A2:E27 style=TableStyleMedium9 rowStripes=false columnStripes=true totals=true
                needSheet();
                if (w.size() < 3) throw Fault("table NAME RANGE [settings]");
                TableData& t = addTable(*sheet, areaOf(w[2]), w[1]);
                for (int i = 3; i < w.size(); ++i) {
                    const QString key = w[i].section(u'=', 0, 0).toLower(), v = w[i].section(u'=', 1);
                    if (key == QLatin1String("style")) t.style = v;
                    else if (key == QLatin1String("rowstripes")) t.rowStripes = boolOf(v);
                    else if (key == QLatin1String("columnstripes")) t.columnStripes = boolOf(v);
                    else if (key == QLatin1String("totals")) t.showTotals = boolOf(v);  // the range's last row is the totals row
                    else throw Fault("unknown table key: " + key.toStdString());
                }
            } else if (cmd == QLatin1String("comment")) {
                // comment B5 "Autor" "texto" ("\n" in the text is a line feed)
                needSheet();
                if (w.size() != 4) throw Fault("comment CELL AUTHOR TEXT");
                const Area a = areaOf(w[1]);
                CommentData d;
                d.author = w[2];
                d.text = QString(w[3]).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
                sheet->comments[CellStore::key(a.row1, a.col1)] = d;
            } else if (cmd == QLatin1String("pagesetup")) {
                // pagesetup printArea=A2:E22 leftHeader="&A" centerFooter="Página &P" (of the current sheet)
                if (!current) throw Fault("this line needs a sheet");
                for (int i = 1; i < w.size(); ++i) {
                    const int at = w[i].indexOf(u'=');
                    if (at < 0 || !setPageSetupValue(current->pageSetup, current->name, w[i].left(at), w[i].mid(at + 1)))
                        throw Fault("not a page setup value: " + w[i].toStdString());
                }
            } else if (cmd == QLatin1String("property")) {
                // property custom NAME KIND=VALUE, or property builtin NAME VALUE
                if (w.size() != 4) throw Fault("property custom NAME KIND=VALUE, or property builtin NAME VALUE");
                setPropertyFromText(book->docProperties, w[1], w[2], w[3]);
            } else if (cmd == QLatin1String("name")) {
                if (w.size() < 3) throw Fault("name NAME =Sheet!$A$1");
                book->names[w[1].toUpper()] = {w[1], w[2]};
            } else if (cmd == QLatin1String("autofilter")) {
                // autofilter B3:G24 [field=3 criteria1="=Operaciones" operator=0 criteria2=...]
                needSheet();
                autoFilterFromText(*sheet, w);
            } else if (cmd == QLatin1String("pagebreak")) {
                // pagebreak 12: a manual page break above row 12
                needSheet();
                pageBreakFromText(*sheet, w);
            } else if (cmd == QLatin1String("active")) {
                activeName = w.value(1);
            } else if (readValidationLine(sheet, w) || readFormatConditionLine(sheet, w)) {
                // a data validation rule or a conditional format
            } else if (drawing.readLine(n + 1, w)) {
                // a picture, shape, connector, group, hyperlink or chart line
            } else {
                throw Fault("unknown line");
            }
        } catch (const std::runtime_error& f) {
            throw std::runtime_error(QStringLiteral("line %1: %2").arg(n + 1).arg(QString::fromStdString(f.what())).toStdString());
        } catch (const vb::Error& e) {
            throw std::runtime_error(QStringLiteral("line %1: %2").arg(n + 1).arg(e.description()).toStdString());
        }
    }
    if (book->sheetObjects.empty()) throw std::runtime_error("a workbook needs at least one sheet");
    drawing.finish();
    SheetBase* active = activeName.isEmpty() ? book->sheets().front() : book->sheetNamed(activeName);
    if (!active) throw std::runtime_error("the active sheet does not exist");
    book->setActiveSheet(active);
    return writeDocument(*book);
}

}  // namespace excel
