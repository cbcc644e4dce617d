/*
 * Implements the Borders, Border and Shading automation objects over an abstract BorderTarget,
 * which has two implementations here. ParagraphFrames covers the paragraphs of a tracked span and
 * swaps the frame-pool index held in each paragraph's ParaBorders property. CellFrames covers a
 * block of cells in one table and edits that table's TableLook. Reads gather one value per line,
 * paragraph or cell and collapse them with uniform into a single value or Word's mixed value.
 * Writes turn the property value into a BorderLine edit with writeField and apply it type by type.
 * Border types are negative numbers, and spanBorders chooses cells when a span in the main story
 * falls in a table block, otherwise paragraphs.
 */
#include "platform/word/Borders.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"

#include <algorithm>

namespace word {

using automation::MemberTable;

namespace {

// Word's line widths, in eighths of a point.
constexpr int kLineWidths[] = {2, 4, 6, 8, 12, 18, 24, 36, 48};
// Line styles above this are refused by writeField.
constexpr int kLastLineStyle = 27;

// A BorderTarget over the paragraphs a span touches, with types -1 to -6.
class ParagraphFrames : public BorderTarget {
public:
    explicit ParagraphFrames(TextSpan s) : span_(std::move(s)) {}
    Document& document() const override { return span_.document(); }
    int count() const override { return kParagraphBorders; }

    std::vector<BorderLine> lines(int type) const override {
        std::vector<BorderLine> out;
        // Types are negative, so -type - 1 is the array index: -1 (top) is borders[0] and -6
        // (vertical) is borders[5]. One line comes back per paragraph.
        for (const Bounds& p : paragraphs()) out.push_back(frameOf(p).borders[-type - 1]);
        return out;
    }
    void change(int type, const std::function<void(BorderLine&)>& f) override {
        edit([&](ParagraphFrame& frame) { f(frame.borders[-type - 1]); });
    }
    std::vector<bool> shadows() const override {
        std::vector<bool> out;
        for (const Bounds& p : paragraphs()) out.push_back(frameOf(p).shadow);
        return out;
    }
    void setShadow(bool on) override {
        edit([&](ParagraphFrame& frame) { frame.shadow = on; });
    }
    std::vector<int> shadings() const override {
        std::vector<int> out;
        for (const Bounds& p : paragraphs()) out.push_back(frameOf(p).shading);
        return out;
    }
    void setShading(int color) override {
        edit([&](ParagraphFrame& frame) { frame.shading = color; });
    }

private:
    // The paragraphs overlapping the span; edit passes each paragraph's first and second - 1 as
    // its first and last positions.
    std::vector<Bounds> paragraphs() const { return span_.content().units(*span_.story).within(wd::Paragraph, span_.start(), span_.end()); }
    ParagraphFrame frameOf(const Bounds& p) const {
        const TextDocument& c = span_.content();
        // A paragraph's ParaBorders property holds the index of its frame in the document's frame
        // pool, read at the paragraph's first position.
        return c.frames.at(std::uint32_t(c.paragraphAt(*span_.story, p.first).number(ParaBorders)));
    }
    void edit(const std::function<void(ParagraphFrame&)>& f) {
        Document& d = span_.document();
        d.checkEditable();
        for (const Bounds& p : paragraphs()) {
            // Each paragraph is edited from its own frame, so changing one border keeps the
            // paragraphs' other borders as they differ. intern gives the pool index of the edited
            // frame, which is stored over the whole paragraph.
            ParagraphFrame frame = frameOf(p);
            f(frame);
            d.content.setParagraph(*span_.story, p.first, p.second - 1, ParaBorders, d.content.frames.intern(frame));
        }
    }
    TextSpan span_;
};

// A BorderTarget over a block of cells in one table, with eight types: four outside, two inside
// and two diagonals.
class CellFrames : public BorderTarget {
public:
    CellFrames(DocumentPtr doc, SpanPtr table, std::function<CellBlock(int)> block)
        : doc_(std::move(doc)), table_(std::move(table)), block_(std::move(block)) {}
    Document& document() const override {
        doc_->checkOpen();
        return *doc_;
    }
    int count() const override { return 8; }

    std::vector<BorderLine> lines(int type) const override {
        const int i = index();
        // The table's look is read fresh each time, and blockBorders gives the lines of the given
        // type within the block.
        return blockBorders(lookOf(doc_->content, doc_->content.tables[i]), block_(i), type);
    }
    void change(int type, const std::function<void(BorderLine&)>& f) override {
        edit([&](TableLook& look, const CellBlock& b) { setBlockBorders(look, b, type, f); });
    }
    std::vector<bool> shadows() const override {
        const int i = index();
        // Shadow belongs to the whole table, so there is one value whatever the block.
        return {lookOf(doc_->content, doc_->content.tables[i]).shadow};
    }
    void setShadow(bool on) override {
        edit([&](TableLook& look, const CellBlock&) { look.shadow = on; });
    }
    std::vector<int> shadings() const override {
        const int i = index();
        const TableLook look = lookOf(doc_->content, doc_->content.tables[i]);
        std::vector<int> out;
        // Row and cell numbers are 1-based, hence the - 1 when indexing the look.
        for (const auto& [r, k] : blockCells(look, block_(i))) out.push_back(look.rows[r - 1].cells[k - 1].shading);
        return out;
    }
    void setShading(int color) override {
        edit([&](TableLook& look, const CellBlock& b) {
            for (const auto& [r, k] : blockCells(look, b)) look.rows[r - 1].cells[k - 1].shading = color;
        });
    }

private:
    int index() const {
        // document() is called for its open check. The table is then found by span pointer each
        // time because its position in tables can change, and a table that is gone reaches
        // objectDeleted.
        document();
        const auto& tables = doc_->content.tables;
        for (std::size_t i = 0; i < tables.size(); ++i)
            if (tables[i].span == table_) return int(i);
        objectDeleted();
    }
    void edit(const std::function<void(TableLook&, const CellBlock&)>& f) {
        const int i = index();
        doc_->checkEditable();
        TableData& t = doc_->content.tables[i];
        TableLook look = lookOf(doc_->content, t);
        // The look is edited as a copy and stored back whole, and touch then marks the content
        // changed.
        f(look, block_(i));
        storeLook(t, look);
        doc_->content.touch();
    }
    DocumentPtr doc_;
    SpanPtr table_;
    std::function<CellBlock(int)> block_;
};

// Reading a property over several lines: one value, or Word's mixed value.
Variant uniform(const std::vector<int>& values, int none, int mixed) {
    // No values gives the none value, and any value differing from the first gives mixed: {1, 1}
    // gives 1 and {1, 0} gives mixed.
    if (values.empty()) return Variant(none);
    for (int v : values)
        if (v != values.front()) return Variant(mixed);
    return Variant(values.front());
}

enum class Field { Style, Width, Color, Visible };

std::vector<int> valuesOf(const std::vector<BorderLine>& lines, Field f) {
    std::vector<int> out;
    for (const BorderLine& b : lines) out.push_back(f == Field::Style ? b.style : f == Field::Width ? b.width : b.color);
    return out;
}

Variant readField(const std::vector<BorderLine>& lines, Field f) {
    switch (f) {
    case Field::Style: return uniform(valuesOf(lines, f), 0, kUndefined);
    // A mixed width reads as -1 instead of kUndefined, and an empty list reads as the default
    // width 4.
    case Field::Width: return uniform(valuesOf(lines, f), BorderLine().width, -1);
    case Field::Color: return uniform(valuesOf(lines, f), kAutomaticColor, kUndefined);
    case Field::Visible: {
        // Visible is true only when every line is visible, false when none is (including when
        // there are no lines), and kUndefined when only some are.
        const auto n = std::count_if(lines.begin(), lines.end(), [](const BorderLine& b) { return b.visible(); });
        if (n == 0) return wordBool(false);
        return n == long(lines.size()) ? wordBool(true) : Variant(kUndefined);
    }
    }
    return Variant();
}

// The change that setting a property makes to a line.
std::function<void(BorderLine&)> writeField(Field f, const Variant& v) {
    // The value is checked here, before the returned edit is applied anywhere, so an out-of-range
    // value raises with no line changed.
    switch (f) {
    case Field::Style: {
        const int style = vb::toLong(v);
        if (style < 0 || style > kLastLineStyle) outOfRange();
        return [style](BorderLine& b) { b.style = style; };
    }
    case Field::Width: {
        const int width = vb::toLong(v);
        // Only the listed widths are accepted: 4 passes and 5 raises.
        if (std::find(std::begin(kLineWidths), std::end(kLineWidths), width) == std::end(kLineWidths)) outOfRange();
        return [width](BorderLine& b) {
            b.width = width;
            // Giving a width or a colour to a line that has none makes it a single line, so the
            // setting shows.
            if (!b.visible()) b.style = 1;
        };
    }
    case Field::Color: {
        // Colours are not range-checked.
        const int color = vb::toLong(v);
        return [color](BorderLine& b) {
            b.color = color;
            if (!b.visible()) b.style = 1;
        };
    }
    case Field::Visible: {
        const bool on = vb::toBool(v);
        return [on](BorderLine& b) {
            if (on && !b.visible()) b.style = 1;
            // Turning a line off only clears its style, which keeps its width and colour for when
            // it is turned on again.
            if (!on) b.style = 0;
        };
    }
    }
    return {};
}

// The types that "outside", "inside" and Enable stand for.
std::vector<int> outsideTypes() { return {-1, -2, -3, -4}; }
// Paragraphs have one inside type, -5 between paragraphs; cells have -5 and -6, the inside
// horizontal and vertical lines.
std::vector<int> insideTypes(const BorderTarget& t) { return t.count() == kParagraphBorders ? std::vector<int>{-5} : std::vector<int>{-5, -6}; }
std::vector<int> enabledTypes(const BorderTarget& t) {
    std::vector<int> all = outsideTypes();
    // Enable covers the four outside types and, for cells, the two inside ones; the diagonals are
    // never included.
    if (t.count() != kParagraphBorders) all.insert(all.end(), {-5, -6});
    return all;
}

std::vector<BorderLine> linesOf(const BorderTarget& t, const std::vector<int>& types) {
    std::vector<BorderLine> out;
    for (int type : types) {
        // Lines of all the types are pooled, so a reading over several types is mixed as soon as
        // any two lines differ.
        const auto l = t.lines(type);
        out.insert(out.end(), l.begin(), l.end());
    }
    return out;
}

}  // namespace

BorderTargetPtr paragraphBorders(const TextSpan& span) {
    span.document();
    TextSpan own = span;
    // The target gets its own span from track, so it does not share the caller's span object.
    own.span = span.story->track(span.start(), span.end());
    return std::make_shared<ParagraphFrames>(own);
}

BorderTargetPtr cellBorders(const DocumentPtr& doc, const SpanPtr& table, const std::function<CellBlock(int)>& block) {
    return std::make_shared<CellFrames>(doc, table, block);
}

BorderTargetPtr spanBorders(const TextSpan& span) {
    const TextDocument& c = span.content();
    if (span.story == c.main()) {
        // Only a span in the main story that blockOf maps to a cell block gets cell borders.
        // Everything else, including text in other stories, gets paragraph borders.
        if (const auto block = blockOf(c, span.start(), span.end())) {
            const CellBlock b = *block;
            // The block is captured with its table index at this moment, and the callback replaces
            // that index with the table's current one. A block taken at index 2 is asked for at
            // index 1 once the first table is deleted.
            return cellBorders(span.doc, c.tables[b.table].span, [b](int index) {
                CellBlock now = b;
                now.table = index;
                return now;
            });
        }
    }
    return paragraphBorders(span);
}

Variant makeBorders(const SessionPtr& s, const BorderTargetPtr& target) { return automation::make<Borders>(s, target); }
Variant makeShading(const SessionPtr& s, const BorderTargetPtr& target) { return automation::make<Shading>(s, target); }

// ---- Borders ----------------------------------------------------------------------------

const MemberTable<Borders>& Borders::members() {
    static const MemberTable<Borders> table = [] {
        MemberTable<Borders> t(QStringLiteral("Borders"));
        t.prop(QStringLiteral("Count"), [](Borders& b, const Args&) {
            // document() is called first; for cell targets that checks the document is open.
            b.target->document();
            return Variant(b.target->count());
        });
        t.method(QStringLiteral("Item"), [](Borders& b, const Args& a) {
            const int k = vb::toLong(a.at(0, QStringLiteral("Index")));
            const int n = b.target->count();
            // 0 and indexes beyond the count raise. Positive indexes become the negative type
            // numbers, so Item(1) and Item(-1) both give the top border, and Item(7) on paragraphs
            // raises.
            if (k == 0 || std::abs(k) > n) missingMember();
            return automation::make<Border>(b.session(), b.target, k > 0 ? -k : k);
        });
        t.defaultMember(QStringLiteral("Item"));
        t.prop(QStringLiteral("Enable"),
               [](Borders& b, const Args&) { return readField(linesOf(*b.target, enabledTypes(*b.target)), Field::Visible); },
               [](Borders& b, const Args&, const Variant& v) {
                   const bool on = vb::toBool(v);
                   for (int type : enabledTypes(*b.target))
                       b.target->change(type, [on](BorderLine& line) {
                           // Turning on gives only invisible lines the default single half-point
                           // automatic border, which replaces their width and colour; visible
                           // lines are left as they are.
                           if (!on) line.style = 0;
                           else if (!line.visible()) line = defaultBorder();
                       });
               });
        const struct {
            const char* name;
            bool inside;
            Field field;
        } groups[] = {
            {"OutsideLineStyle", false, Field::Style}, {"OutsideLineWidth", false, Field::Width}, {"OutsideColor", false, Field::Color},
            {"InsideLineStyle", true, Field::Style},   {"InsideLineWidth", true, Field::Width},   {"InsideColor", true, Field::Color},
        };
        for (const auto& g : groups) {
            // inside and field are copied out of the loop element because the lambdas stay in the
            // static table after the local groups array is gone.
            const bool inside = g.inside;
            const Field field = g.field;
            auto types = [inside](const BorderTarget& target) { return inside ? insideTypes(target) : outsideTypes(); };
            // Reading pools the lines of every type in the group across all paragraphs or the
            // whole block, so an Outside property is mixed when any of the four sides differ.
            t.prop(QString::fromLatin1(g.name), [types, field](Borders& b, const Args&) { return readField(linesOf(*b.target, types(*b.target)), field); },
                   [types, field](Borders& b, const Args&, const Variant& v) {
                       // The edit is built once, so a bad value raises before any type is changed.
                       const auto change = writeField(field, v);
                       for (int type : types(*b.target)) b.target->change(type, change);
                   });
        }
        t.prop(QStringLiteral("Shadow"),
               [](Borders& b, const Args&) {
                   const auto s = b.target->shadows();
                   std::vector<int> v;
                   // On counts as -1 and off as 0 before collapsing, so paragraphs that differ
                   // read as kUndefined.
                   for (bool on : s) v.push_back(on ? -1 : 0);
                   return uniform(v, 0, kUndefined);
               },
               [](Borders& b, const Args&, const Variant& v) { b.target->setShadow(vb::toBool(v)); });
        t.prop(QStringLiteral("Application"), [](Borders& b, const Args&) { return b.app().self(); });
        return t;
    }();
    return table;
}

// ---- Border -------------------------------------------------------------------------------

const MemberTable<Border>& Border::members() {
    static const MemberTable<Border> table = [] {
        MemberTable<Border> t(QStringLiteral("Border"));
        const struct {
            const char* name;
            Field field;
        } props[] = {{"LineStyle", Field::Style}, {"LineWidth", Field::Width}, {"Color", Field::Color}, {"Visible", Field::Visible}};
        for (const auto& p : props) {
            const Field field = p.field;
            // Each Border reads and writes only its own type through the shared target, so it
            // reflects edits made through Borders or through other Border objects.
            t.prop(QString::fromLatin1(p.name), [field](Border& b, const Args&) { return readField(b.target->lines(b.type), field); },
                   [field](Border& b, const Args&, const Variant& v) { b.target->change(b.type, writeField(field, v)); });
        }
        t.defaultMember(QStringLiteral("LineStyle"));
        t.prop(QStringLiteral("Application"), [](Border& b, const Args&) { return b.app().self(); });
        return t;
    }();
    return table;
}

// ---- Shading --------------------------------------------------------------------------------

const MemberTable<Shading>& Shading::members() {
    static const auto table = MemberTable<Shading>(QStringLiteral("Shading"))
        .prop(QStringLiteral("BackgroundPatternColor"),
              [](Shading& s, const Args&) { return uniform(s.target->shadings(), kAutomaticColor, kUndefined); },
              [](Shading& s, const Args&, const Variant& v) { s.target->setShading(vb::toLong(v)); })
        .prop(QStringLiteral("ForegroundPatternColor"), [](Shading& s, const Args&) {
            // The pattern colour and the texture are fixed, read-only values, given after the
            // target's document() call.
            s.target->document();
            return Variant(kAutomaticColor);
        })
        .prop(QStringLiteral("Texture"), [](Shading& s, const Args&) {
            s.target->document();
            return Variant(0);
        })
        .prop(QStringLiteral("Application"), [](Shading& s, const Args&) { return s.app().self(); });
    return table;
}

}  // namespace word
