#pragma once
// Cell formats seen through the object model: Font, Interior, Borders and a
// Border, and the cell Style.

#include "platform/excel/ExcelObject.h"
#include "platform/excel/Model.h"

namespace excel {

class Range;

// Font, Interior and Borders read and write the formats of a range's cells.
// The font of a range's cells, or of some characters of one cell
// (Characters(Start, Length).Font).
class Font : public ExcelObject<Font> {
public:
    Font(SessionPtr s, ObjectPtr range, int start = 0, int length = 0)
        : ExcelObject(std::move(s)), range_(std::move(range)), start_(start), length_(length) {}
    static const automation::MemberTable<Font>& members();
    Workbook* owningWorkbook();
    Range& range() const;
    // The common value over the cells (and their characters), or Null.
    Variant read(const std::function<Variant(const FontFormat&)>& get) const;
    void write(const std::function<void(FontFormat&)>& set) const;

private:
    ObjectPtr range_;
    int start_, length_;  // 1-based characters; 0: the whole cells
};

// Characters(Start, Length) of a cell: its text and font.
class Characters : public ExcelObject<Characters> {
public:
    Characters(SessionPtr s, ObjectPtr range, int start, int length)
        : ExcelObject(std::move(s)), range_(std::move(range)), start_(start), length_(length) {}
    static const automation::MemberTable<Characters>& members();
    Workbook* owningWorkbook();

private:
    ObjectPtr range_;
    int start_, length_;
};

class Interior : public ExcelObject<Interior> {
public:
    Interior(SessionPtr s, ObjectPtr range) : ExcelObject(std::move(s)), range_(std::move(range)) {}
    static const automation::MemberTable<Interior>& members();
    Workbook* owningWorkbook();
    Range& range() const;

private:
    ObjectPtr range_;
};

// Borders of a range (index 0: all four edges of every cell) or one Border.
class Border : public ExcelObject<Border> {
public:
    Border(SessionPtr s, ObjectPtr range, int index) : ExcelObject(std::move(s)), range_(std::move(range)), index_(index) {}
    static const automation::MemberTable<Border>& members();
    Workbook* owningWorkbook();
    Range& range() const;
    int index() const { return index_; }

private:
    ObjectPtr range_;
    int index_;
};

class Borders : public ExcelObject<Borders> {
public:
    Borders(SessionPtr s, ObjectPtr range) : ExcelObject(std::move(s)), range_(std::move(range)) {}
    static const automation::MemberTable<Borders>& members();
    Workbook* owningWorkbook();

private:
    ObjectPtr range_;
};

class Style : public ExcelObject<Style> {
public:
    Style(SessionPtr s, QString name) : ExcelObject(std::move(s)), name(std::move(name)) {}
    static const automation::MemberTable<Style>& members();
    Workbook* owningWorkbook() { return nullptr; }  // application-wide: the built-in styles
    QString name;
};

// "Normal", "Negrita", "Cursiva", "Negrita Cursiva" from bold and italic.
QString fontStyleName(bool bold, bool italic);

}  // namespace excel
