#pragma once
// Borders and shading: the Borders collection, one Border and the Shading
// of paragraphs (6 borders: top, left, bottom, right, between, vertical) and
// of table cells (8: top, left, bottom, right, inside horizontal, inside
// vertical and the two diagonals) - a table, a row, a column, a cell, or
// what a range or the selection covers of a table.
//
// A border is reached by its position k (1 to Count) or by its type -k.
// Over several paragraphs or cells a value that differs reads 9999999 (a
// width -1, as Word reports it); Visible reads True, False or 9999999.
// Setting a width or a colour on a border that has no line gives it a single
// line; Enable puts Word's default border (single, 1/2 point, automatic
// colour) on every border that has none, or takes them all away.

#include "platform/word/Range.h"
#include "platform/word/TableFormat.h"

#include <functional>
#include <memory>
#include <vector>

namespace word {

// What a Borders or Shading object reads and writes.
class BorderTarget {
public:
    virtual ~BorderTarget() = default;
    virtual Document& document() const = 0;
    virtual int count() const = 0;
    // The lines a border type (-1 to -count) stands for.
    virtual std::vector<BorderLine> lines(int type) const = 0;
    virtual void change(int type, const std::function<void(BorderLine&)>& f) = 0;
    virtual std::vector<bool> shadows() const = 0;
    virtual void setShadow(bool on) = 0;
    virtual std::vector<int> shadings() const = 0;
    virtual void setShading(int color) = 0;
};
using BorderTargetPtr = std::shared_ptr<BorderTarget>;

// The paragraphs that touch a span.
BorderTargetPtr paragraphBorders(const TextSpan& span);
// The cells of a block of a table, found again by the table's span at each use.
BorderTargetPtr cellBorders(const DocumentPtr& doc, const SpanPtr& table, const std::function<CellBlock(int tableIndex)>& block);
// What a range or the selection covers: the cells of the table it is in, else its paragraphs.
BorderTargetPtr spanBorders(const TextSpan& span);

class Borders : public WordObject<Borders> {
public:
    Borders(SessionPtr s, BorderTargetPtr t) : WordObject(std::move(s)), target(std::move(t)) {}
    static const automation::MemberTable<Borders>& members();
    Document* owningDocument() { return &target->document(); }
    BorderTargetPtr target;
};

class Border : public WordObject<Border> {
public:
    Border(SessionPtr s, BorderTargetPtr t, int type) : WordObject(std::move(s)), target(std::move(t)), type(type) {}
    static const automation::MemberTable<Border>& members();
    Document* owningDocument() { return &target->document(); }
    BorderTargetPtr target;
    int type;  // -1 to -8
};

class Shading : public WordObject<Shading> {
public:
    Shading(SessionPtr s, BorderTargetPtr t) : WordObject(std::move(s)), target(std::move(t)) {}
    static const automation::MemberTable<Shading>& members();
    Document* owningDocument() { return &target->document(); }
    BorderTargetPtr target;
};

Variant makeBorders(const SessionPtr& s, const BorderTargetPtr& target);
Variant makeShading(const SessionPtr& s, const BorderTargetPtr& target);

}  // namespace word
