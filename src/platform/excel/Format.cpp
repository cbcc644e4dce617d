#include "platform/excel/Format.h"

#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Sheets.h"
#include "platform/excel/Workbook.h"
#include "runtime/Convert.h"

#include <algorithm>

namespace excel {

using automation::MemberTable;

QString fontStyleName(bool bold, bool italic) {
    if (bold && italic) return QStringLiteral("Negrita Cursiva");
    if (bold) return QStringLiteral("Negrita");
    if (italic) return QStringLiteral("Cursiva");
    return QStringLiteral("Normal");
}

Range& Font::range() const { return *std::static_pointer_cast<Range>(range_); }
Range& Interior::range() const { return *std::static_pointer_cast<Range>(range_); }
Range& Border::range() const { return *std::static_pointer_cast<Range>(range_); }

namespace {

// A colour's index: the palette colour nearest to it, as the desktop
// answers for a colour given through Color.
int colorIndexOf(long color) { return nearestPaletteIndex(color); }

long colorValue(const Variant& v) {
    const double d = vb::toDouble(v);
    if (d < 0 || d > 16777215) refuse(QStringLiteral("No se puede establecer la propiedad Color."));
    return long(d);
}

}  // namespace

// ---------------------------------------------------------------------------
// Font

Variant Font::read(const std::function<Variant(const FontFormat&)>& get) const {
    Range& r = range();
    Variant common;
    bool first = true, mixed = false;
    auto take = [&](const FontFormat& f) {
        if (mixed) return;
        const Variant v = get(f);
        if (first) { common = v; first = false; }
        else if (!vb::sameValue(common, v)) mixed = true;
    };
    if (start_ > 0) {
        const Cell* cell = r.sheet->cell(r.area.row1, r.area.col1);
        const FontFormat whole = cell ? cell->format.font : FontFormat();
        const int len = length_ > 0 ? length_ : 1;
        for (int i = start_ - 1; i < start_ - 1 + len; ++i)
            take(cell && i < int(cell->charFonts.size()) ? cell->charFonts[i] : whole);
        return mixed ? Variant::null() : common;
    }
    // A cell whose characters have fonts of their own reads as its
    // characters do: the same font throughout is the cell's font.
    const qint64 stored = r.sheet->cells.forEachIn(r.area, [&](int, int, const Cell& c) {
        if (c.charFonts.empty()) take(c.format.font);
        for (const FontFormat& f : c.charFonts) take(f);
    });
    if (stored < r.area.count()) take(FontFormat());
    return mixed ? Variant::null() : common;
}

void Font::write(const std::function<void(FontFormat&)>& set) const {
    Range& r = range();
    if (start_ > 0) {
        checkFormatsWritable(*r.sheet);
        Cell& cell = r.sheet->cells.at(r.area.row1, r.area.col1);
        const Variant v = r.sheet->value(r.area.row1, r.area.col1);
        const int textLength = v.isString() ? int(v.string().size()) : 0;
        if (cell.charFonts.empty()) cell.charFonts.assign(std::max(textLength, 0), cell.format.font);
        const int len = length_ > 0 ? length_ : textLength - start_ + 1;
        for (int i = start_ - 1; i < std::min(int(cell.charFonts.size()), start_ - 1 + len); ++i) set(cell.charFonts[i]);
        // Characters that all agree again are the cell's font, as when the
        // whole text is given one colour.
        if (!cell.charFonts.empty() &&
            std::all_of(cell.charFonts.begin(), cell.charFonts.end(), [&](const FontFormat& f) { return f == cell.charFonts.front(); })) {
            cell.format.font = cell.charFonts.front();
            cell.charFonts.clear();
        }
        return;
    }
    r.updateFormat([&](CellFormat& c) { set(c.font); });
    // Every character takes the font given to the whole cell.
    r.sheet->cells.forEachInMutable(r.area, [&](int, int, Cell& c) {
        for (FontFormat& f : c.charFonts) set(f);
    });
}

Workbook* Characters::owningWorkbook() {
    return std::static_pointer_cast<Range>(range_)->sheet->book;
}

const MemberTable<Characters>& Characters::members() {
    static const auto table = MemberTable<Characters>(QStringLiteral("Characters"))
        .prop(QStringLiteral("Font"), [](Characters& c, const Args&) { return automation::make<Font>(c.session(), c.range_, c.start_, c.length_); })
        .prop(QStringLiteral("Text"), [](Characters& c, const Args&) {
            Range& r = *std::static_pointer_cast<Range>(c.range_);
            const QString text = vb::toText(r.sheet->value(r.area.row1, r.area.col1).isError() ? Variant() : r.sheet->value(r.area.row1, r.area.col1));
            return Variant(c.length_ > 0 ? text.mid(c.start_ - 1, c.length_) : text.mid(c.start_ - 1));
        })
        .prop(QStringLiteral("Count"), [](Characters& c, const Args&) {
            Range& r = *std::static_pointer_cast<Range>(c.range_);
            const Variant v = r.sheet->value(r.area.row1, r.area.col1);
            const int n = v.isString() ? int(v.string().size()) : 0;
            return Variant(c.length_ > 0 ? std::min(c.length_, std::max(0, n - c.start_ + 1)) : std::max(0, n - c.start_ + 1));
        });
    return table;
}

Workbook* Font::owningWorkbook() {
    return range().sheet->book;
}

const MemberTable<Font>& Font::members() {
    static const MemberTable<Font> table = [] {
        MemberTable<Font> t(QStringLiteral("Font"));
        auto read = [](auto field) {
            return [field](Font& f, const Args&) { return f.read([field](const FontFormat& x) { return Variant(x.*field); }); };
        };
        t.prop(QStringLiteral("Name"), read(&FontFormat::name), [](Font& f, const Args&, const Variant& v) {
            const QString n = vb::toText(v);
            f.write([&](FontFormat& x) { x.name = n; });
        });
        t.prop(QStringLiteral("Size"), read(&FontFormat::size), [](Font& f, const Args&, const Variant& v) {
            const double s = vb::toDouble(v);
            if (s < 1 || s > 409) refuse(QStringLiteral("No se puede establecer la propiedad Size de la clase Font."));
            f.write([&](FontFormat& x) { x.size = s; });
        });
        auto flag = [&t, read](const char* name, bool FontFormat::*field) {
            t.prop(QString::fromLatin1(name), read(field), [field](Font& f, const Args&, const Variant& v) {
                const bool b = vb::toBool(v);
                f.write([&](FontFormat& x) { x.*field = b; });
            });
        };
        flag("Bold", &FontFormat::bold);
        flag("Italic", &FontFormat::italic);
        flag("Strikethrough", &FontFormat::strikethrough);
        flag("Subscript", &FontFormat::subscript);
        flag("Superscript", &FontFormat::superscript);
        t.prop(QStringLiteral("Underline"), read(&FontFormat::underline), [](Font& f, const Args&, const Variant& v) {
            int u = v.isBoolean() ? (v.boolValue() ? 2 : xl::None) : vb::toLong(v);
            f.write([&](FontFormat& x) { x.underline = u; });
        });
        t.prop(QStringLiteral("Color"),
               [](Font& f, const Args&) { return f.read([](const FontFormat& x) { return Variant(double(x.color)); }); },
               [](Font& f, const Args&, const Variant& v) {
                   const long color = colorValue(v);
                   f.write([&](FontFormat& x) { x.color = color; });
               });
        t.prop(QStringLiteral("ColorIndex"),
               [](Font& f, const Args&) {
                   return f.read([](const FontFormat& x) { return Variant(x.color == 0 ? xl::Automatic : colorIndexOf(x.color)); });
               },
               [](Font& f, const Args&, const Variant& v) {
                   const int i = vb::toLong(v);
                   const long color = i == xl::Automatic || i == xl::None ? 0 : paletteColor(i);
                   if (color < 0) refuse();
                   f.write([&](FontFormat& x) { x.color = color; });
               });
        t.prop(QStringLiteral("TintAndShade"), read(&FontFormat::tintAndShade), [](Font& f, const Args&, const Variant& v) {
            const double x = vb::toDouble(v);
            if (x < -1 || x > 1) refuse();
            f.write([&](FontFormat& y) { y.tintAndShade = x; });
        });
        t.prop(QStringLiteral("FontStyle"),
               [](Font& f, const Args&) {
                   return f.read([](const FontFormat& x) { return Variant(fontStyleName(x.bold, x.italic)); });
               },
               [](Font& f, const Args&, const Variant& v) {
                   const QString s = vb::toText(v).toLower();
                   const bool bold = s.contains(QLatin1String("negrita")) || s.contains(QLatin1String("bold"));
                   const bool italic = s.contains(QLatin1String("cursiva")) || s.contains(QLatin1String("italic"));
                   f.write([&](FontFormat& x) {
                       x.bold = bold;
                       x.italic = italic;
                   });
               });
        t.prop(QStringLiteral("Parent"), [](Font& f, const Args&) { return f.range().self(); });
        t.prop(QStringLiteral("Application"), [](Font& f, const Args&) { return f.app().self(); });
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Interior

Workbook* Interior::owningWorkbook() {
    return range().sheet->book;
}

const MemberTable<Interior>& Interior::members() {
    static const MemberTable<Interior> table = [] {
        MemberTable<Interior> t(QStringLiteral("Interior"));
        t.prop(QStringLiteral("Color"),
               [](Interior& i, const Args&) {
                   return i.range().aggregate([](const CellFormat& c) {
                       return Variant(double(c.pattern == xl::None ? xl::White : c.interiorColor));
                   });
               },
               [](Interior& i, const Args&, const Variant& v) {
                   const long color = colorValue(v);
                   i.range().updateFormat([&](CellFormat& c) {
                       c.interiorColor = color;
                       c.pattern = xl::PatternSolid;
                   });
               });
        t.prop(QStringLiteral("ColorIndex"),
               [](Interior& i, const Args&) {
                   return i.range().aggregate([](const CellFormat& c) {
                       return Variant(c.pattern == xl::None ? xl::None : colorIndexOf(c.interiorColor));
                   });
               },
               [](Interior& i, const Args&, const Variant& v) {
                   const int index = vb::toLong(v);
                   if (index == xl::None || index == xl::Automatic) {
                       i.range().updateFormat([](CellFormat& c) {
                           c.pattern = xl::None;
                           c.interiorColor = xl::White;
                       });
                       return;
                   }
                   const long color = paletteColor(index);
                   if (color < 0) refuse();
                   i.range().updateFormat([&](CellFormat& c) {
                       c.interiorColor = color;
                       c.pattern = xl::PatternSolid;
                   });
               });
        t.prop(QStringLiteral("Pattern"),
               [](Interior& i, const Args&) { return i.range().aggregate([](const CellFormat& c) { return Variant(c.pattern); }); },
               [](Interior& i, const Args&, const Variant& v) {
                   const int p = vb::toLong(v);
                   i.range().updateFormat([&](CellFormat& c) {
                       c.pattern = p;
                       if (p == xl::None) c.interiorColor = xl::White;
                   });
               });
        t.prop(QStringLiteral("PatternColor"),
               [](Interior& i, const Args&) { return i.range().aggregate([](const CellFormat& c) { return Variant(double(c.patternColor)); }); },
               [](Interior& i, const Args&, const Variant& v) {
                   const long color = colorValue(v);
                   i.range().updateFormat([&](CellFormat& c) { c.patternColor = color; });
               });
        t.prop(QStringLiteral("TintAndShade"),
               [](Interior& i, const Args&) { return i.range().aggregate([](const CellFormat& c) { return Variant(c.interiorTintAndShade); }); },
               [](Interior& i, const Args&, const Variant& v) {
                   const double x = vb::toDouble(v);
                   i.range().updateFormat([&](CellFormat& c) { c.interiorTintAndShade = x; });
               });
        t.prop(QStringLiteral("Parent"), [](Interior& i, const Args&) { return i.range().self(); });
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Borders

namespace {

// The cell edges a border index covers: (row, col, edge slot).
void forEachEdge(Range& r, int index, const std::function<void(int, int, int)>& fn) {
    const Area& a = r.area;
    if (a.count() > 2000000) refuse();
    auto each = [&](int r1, int c1, int r2, int c2, int slot) {
        for (int row = r1; row <= r2; ++row)
            for (int col = c1; col <= c2; ++col) fn(row, col, slot);
    };
    switch (index) {
    case xl::EdgeLeft: each(a.row1, a.col1, a.row2, a.col1, 0); break;
    case xl::EdgeTop: each(a.row1, a.col1, a.row1, a.col2, 1); break;
    case xl::EdgeBottom: each(a.row2, a.col1, a.row2, a.col2, 2); break;
    case xl::EdgeRight: each(a.row1, a.col2, a.row2, a.col2, 3); break;
    case xl::InsideVertical:
        if (a.col2 > a.col1) each(a.row1, a.col1 + 1, a.row2, a.col2, 0);
        break;
    case xl::InsideHorizontal:
        if (a.row2 > a.row1) each(a.row1 + 1, a.col1, a.row2, a.col2, 1);
        break;
    case 0:  // every edge of every cell
        for (int slot = 0; slot < 4; ++slot) each(a.row1, a.col1, a.row2, a.col2, slot);
        break;
    default: break;  // diagonals are not kept
    }
}

Variant readEdges(Range& r, int index, const std::function<Variant(const BorderFormat&)>& read) {
    if (index == xl::DiagonalDown || index == xl::DiagonalUp) return read(BorderFormat());
    Variant common;
    bool first = true;
    bool mixed = false;
    forEachEdge(r, index, [&](int row, int col, int slot) {
        if (mixed) return;
        const Variant v = read(r.sheet->format(row, col).borders[slot]);
        if (first) { common = v; first = false; }
        else if (!vb::sameValue(common, v)) mixed = true;
    });
    if (first) return read(BorderFormat());
    return mixed ? Variant::null() : common;
}

void writeEdges(Range& r, int index, const std::function<void(BorderFormat&)>& write) {
    forEachEdge(r, index, [&](int row, int col, int slot) {
        write(r.sheet->formatForWrite(row, col).borders[slot]);
        // The neighbour that shares the edge shows it too.
        int nr = row, nc = col, other = -1;
        switch (slot) {
        case 0: nc = col - 1; other = 3; break;
        case 1: nr = row - 1; other = 2; break;
        case 2: nr = row + 1; other = 1; break;
        case 3: nc = col + 1; other = 0; break;
        }
        if (nr >= 1 && nc >= 1 && nr <= kMaxRows && nc <= kMaxColumns && !r.area.contains(nr, nc))
            write(r.sheet->formatForWrite(nr, nc).borders[other]);
    });
}

template <class T>
void addBorderMembers(MemberTable<T>& t, std::function<Range&(T&)> rangeOf, std::function<int(T&)> indexOf) {
    t.prop(QStringLiteral("LineStyle"),
           [=](T& b, const Args&) { return readEdges(rangeOf(b), indexOf(b), [](const BorderFormat& f) { return Variant(f.lineStyle); }); },
           [=](T& b, const Args&, const Variant& v) {
               const int style = vb::toLong(v);
               writeEdges(rangeOf(b), indexOf(b), [&](BorderFormat& f) { f.lineStyle = style; });
           });
    t.prop(QStringLiteral("Value"),
           [=](T& b, const Args&) { return readEdges(rangeOf(b), indexOf(b), [](const BorderFormat& f) { return Variant(f.lineStyle); }); },
           [=](T& b, const Args&, const Variant& v) {
               const int style = vb::toLong(v);
               writeEdges(rangeOf(b), indexOf(b), [&](BorderFormat& f) { f.lineStyle = style; });
           });
    t.prop(QStringLiteral("Weight"),
           [=](T& b, const Args&) { return readEdges(rangeOf(b), indexOf(b), [](const BorderFormat& f) { return Variant(f.weight); }); },
           [=](T& b, const Args&, const Variant& v) {
               const int w = vb::toLong(v);
               writeEdges(rangeOf(b), indexOf(b), [&](BorderFormat& f) {
                   f.weight = w;
                   if (f.lineStyle == xl::None) f.lineStyle = xl::Continuous;
               });
           });
    t.prop(QStringLiteral("Color"),
           [=](T& b, const Args&) { return readEdges(rangeOf(b), indexOf(b), [](const BorderFormat& f) { return Variant(double(f.color)); }); },
           [=](T& b, const Args&, const Variant& v) {
               const long c = colorValue(v);
               writeEdges(rangeOf(b), indexOf(b), [&](BorderFormat& f) {
                   f.color = c;
                   if (f.lineStyle == xl::None) f.lineStyle = xl::Continuous;
               });
           });
    t.prop(QStringLiteral("ColorIndex"),
           [=](T& b, const Args&) {
               return readEdges(rangeOf(b), indexOf(b), [](const BorderFormat& f) { return Variant(f.color == 0 ? xl::Automatic : colorIndexOf(f.color)); });
           });
}

}  // namespace

Workbook* Border::owningWorkbook() {
    return range().sheet->book;
}

const MemberTable<Border>& Border::members() {
    static const MemberTable<Border> table = [] {
        MemberTable<Border> t(QStringLiteral("Border"));
        addBorderMembers<Border>(t, [](Border& b) -> Range& { return b.range(); }, [](Border& b) { return b.index(); });
        return t;
    }();
    return table;
}

Workbook* Borders::owningWorkbook() {
    return std::static_pointer_cast<Range>(range_)->sheet->book;
}

const MemberTable<Borders>& Borders::members() {
    static const MemberTable<Borders> table = [] {
        MemberTable<Borders> t(QStringLiteral("Borders"));
        addBorderMembers<Borders>(
            t, [](Borders& b) -> Range& { return *std::static_pointer_cast<Range>(b.range_); }, [](Borders&) { return 0; });
        t.prop(QStringLiteral("Count"), [](Borders&, const Args&) { return Variant(6); });
        t.method(QStringLiteral("Item"), [](Borders& b, const Args& a) {
            const int i = vb::toLong(a.at(0));
            if (i < xl::DiagonalDown || i > xl::InsideHorizontal) refuse(QStringLiteral("No se puede obtener la propiedad Item de la clase Borders."));
            return automation::make<Border>(b.session(), b.range_, i);
        });
        t.defaultMember(QStringLiteral("Item"));
        return t;
    }();
    return table;
}

// ---------------------------------------------------------------------------
// Style

const MemberTable<Style>& Style::members() {
    static const auto table = MemberTable<Style>(QStringLiteral("Style"))
        .prop(QStringLiteral("Name"), [](Style& s, const Args&) { return Variant(s.name); })
        .prop(QStringLiteral("NameLocal"), [](Style& s, const Args&) { return Variant(s.name); })
        .prop(QStringLiteral("BuiltIn"), [](Style&, const Args&) { return Variant(true); })
        .defaultMember(QStringLiteral("Name"));
    return table;
}

}  // namespace excel
