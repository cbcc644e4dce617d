#pragma once
// Character, paragraph and page properties, each family declared once in a
// table (name as the object model spells it, kind, default). A property set
// holds the fields given at one level (a style, direct formatting of a
// character or paragraph, a section); resolving overlays the levels.
// The object model's classes (Font, ParagraphFormat, PageSetup) and the file
// format are generated from these tables.

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace word {

enum class PropKind {
    Text,    // a text (font name, style name)
    Bool,    // True -1 / False 0
    Long,    // a whole number
    Single,  // a measure in points, single precision
    Color,   // red + 256 green + 65536 blue, or the automatic colour
    TabList, // the tab stops of a paragraph, kept encoded as text (TabStops.h)
    Internal,  // a whole number of the model that is no member of its object (list membership)
};

struct PropSpec {
    const char* name;  // the member's name ("Bold", "LeftIndent")
    PropKind kind;
    double defaultValue;
    const char* defaultText = "";
};

// ---- Character properties (Font) -------------------------------------------
enum FontField : int {
    FontName,
    FontSize,
    FontBold,
    FontItalic,
    FontUnderline,
    FontUnderlineColor,
    FontStrikeThrough,
    FontDoubleStrikeThrough,
    FontOutline,
    FontEmboss,
    FontShadow,
    FontHidden,
    FontSmallCaps,
    FontAllCaps,
    FontColor,
    FontEngrave,
    FontSuperscript,
    FontSubscript,
    FontSpacing,
    FontScaling,
    FontPosition,
    FontKerning,
    FontAnimation,
    FontHighlight,  // HighlightColorIndex
    kFontFieldCount
};
const std::array<PropSpec, kFontFieldCount>& fontSpecs();

// ---- Paragraph properties (ParagraphFormat) ----------------------------------
enum ParaField : int {
    ParaStyle,  // the paragraph style's name
    ParaAlignment,
    ParaLeftIndent,
    ParaRightIndent,
    ParaFirstLineIndent,
    ParaSpaceBefore,
    ParaSpaceBeforeAuto,
    ParaSpaceAfter,
    ParaSpaceAfterAuto,
    ParaLineSpacingRule,
    ParaLineSpacing,
    ParaWidowControl,
    ParaKeepWithNext,
    ParaKeepTogether,
    ParaPageBreakBefore,
    ParaNoLineNumber,
    ParaHyphenation,
    ParaOutlineLevel,
    ParaCharacterUnitLeftIndent,
    ParaCharacterUnitRightIndent,
    ParaCharacterUnitFirstLineIndent,
    ParaLineUnitBefore,
    ParaLineUnitAfter,
    ParaMirrorIndents,
    ParaTextboxTightWrap,
    ParaTabStops,   // ParagraphFormat.TabStops
    ParaListId,     // the document list (1-based, 0 none) that the paragraph belongs to (Lists.h)
    ParaListLevel,  // its level in that list (1 to 9)
    ParaBorders,  // the paragraph's frame: an index into TextDocument::frames (BorderFormat.h)
    kParaFieldCount
};
const std::array<PropSpec, kParaFieldCount>& paraSpecs();

// ---- Page properties of a section (PageSetup) ----------------------------------
enum PageField : int {
    PageTopMargin,
    PageBottomMargin,
    PageLeftMargin,
    PageRightMargin,
    PageGutter,
    PageWidth,
    PageHeight,
    PageOrientation,
    PagePaperSize,
    PageHeaderDistance,
    PageFooterDistance,
    PageMirrorMargins,
    PageDifferentFirstPage,   // DifferentFirstPageHeaderFooter
    PageOddAndEvenPages,      // OddAndEvenPagesHeaderFooter
    PageSectionStart,
    PageVerticalAlignment,
    PageColumns,              // TextColumns.Count
    PageColumnSpacing,        // TextColumns.Spacing
    PageNumberStyle,          // the footer's PageNumbers.NumberStyle
    kPageFieldCount
};
const std::array<PropSpec, kPageFieldCount>& pageSpecs();

// The fields given at one level of formatting. Unset fields read 0 and do not
// take part in an overlay.
template <int N>
struct PropSet {
    std::uint32_t set = 0;
    std::array<double, N> num{};
    QString text;  // the family's one text field (field 0)
    std::map<int, QString> lists;  // list-valued fields (PropKind::TabList), encoded, by field

    bool has(int f) const { return set & (1u << f); }
    bool empty() const { return set == 0; }
    double number(int f) const { return num[f]; }
    void put(int f, double v) {
        num[f] = v;
        set |= 1u << f;
    }
    void putText(const QString& t) {
        text = t;
        set |= 1u;
    }
    void putList(int f, const QString& encoded) {
        lists[f] = encoded;
        set |= 1u << f;
    }
    QString list(int f) const {
        const auto it = lists.find(f);
        return it == lists.end() ? QString() : it->second;
    }
    void clear(int f) {
        num[f] = 0;
        if (f == 0) text.clear();
        lists.erase(f);
        set &= ~(1u << f);
    }
    // Fields given in `over` replace these.
    void overlay(const PropSet& over) {
        for (int f = 0; f < N; ++f)
            if (over.has(f)) num[f] = over.num[f];
        if (over.has(0)) text = over.text;
        for (const auto& [f, encoded] : over.lists) lists[f] = encoded;
        set |= over.set;
    }
    bool operator==(const PropSet& o) const { return set == o.set && num == o.num && text == o.text && lists == o.lists; }
    QByteArray key() const {
        QByteArray k(reinterpret_cast<const char*>(&set), sizeof set);
        k.append(reinterpret_cast<const char*>(num.data()), int(sizeof(double) * N));
        k.append(text.toUtf8());
        for (const auto& [f, encoded] : lists) k.append('\0').append(QByteArray::number(f)).append('=').append(encoded.toUtf8());
        return k;
    }
};

using CharProps = PropSet<kFontFieldCount>;
using ParaProps = PropSet<kParaFieldCount>;
using PageProps = PropSet<kPageFieldCount>;

// Every field at its default (the base under all styles).
CharProps defaultCharProps();
ParaProps defaultParaProps();
PageProps defaultPageProps();

// A set as JSON: only the fields it gives, by member name; and back
// (unknown names are ignored; a value of the wrong kind is skipped).
template <int N>
QJsonObject propsToJson(const PropSet<N>& p, const std::array<PropSpec, N>& specs);
template <int N>
PropSet<N> propsFromJson(const QJsonObject& o, const std::array<PropSpec, N>& specs);
// The field of a member name (case-insensitive), or -1.
template <int N>
int fieldNamed(const std::array<PropSpec, N>& specs, const QString& name);

// Interned property sets: stories keep 32-bit indices into these. Index 0 is
// the empty set.
template <class P>
class Pool {
public:
    Pool() { intern(P()); }
    std::uint32_t intern(const P& p) {
        const QByteArray k = p.key();
        auto it = index_.constFind(k);
        if (it != index_.cend()) return *it;
        const auto i = std::uint32_t(items_.size());
        items_.push_back(p);
        index_.insert(k, i);
        return i;
    }
    const P& at(std::uint32_t i) const { return items_[i < items_.size() ? i : 0]; }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<P> items_;
    QHash<QByteArray, std::uint32_t> index_;
};

// Colours: BGR longs as the object model gives them.
inline int rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace word
