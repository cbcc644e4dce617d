/*
 * Backs the Sections, Section, PageSetup, TextColumns, HeadersFooters, HeaderFooter and
 * PageNumbers objects with the document's section list. Sections and PageSetup hold a 0-based
 * inclusive range of section indexes, which is clipped against the current section count on each
 * access. A Section holds a tracked collapsed span at its start, so its index follows edits.
 * PageSetup reads a field across its sections and writes it to each one. When it was made from a
 * non-empty main-story selection, writing columns, orientation or paper first turns the selected
 * text into sections of its own and moves first and last onto them.
 */
#include "platform/word/Sections.h"

#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Font.h"
#include "platform/word/Layout.h"
#include "platform/word/Selection.h"
#include "platform/word/Windows.h"

#include <algorithm>
#include <limits>

namespace word {

using automation::MemberTable;

namespace {


// The collapsed span at the section's start is tracked, so the Section object finds its section
// again after edits before it.
Variant sectionObject(const DocumentPtr& doc, int i) {
    const Bounds b = doc->content.sectionBounds(i);
    return automation::make<Section>(doc->session(), doc, doc->content.main()->track(b.first, b.first));
}

// Paper sizes in points (portrait).
bool paperDimensions(int paper, double& w, double& h) {
    // Returning false for an unknown paper lets checkPageValue refuse that value.
    switch (paper) {
    case wd::PaperLetter: w = 612; h = 792; return true;
    case wd::PaperLegal: w = 612; h = 1008; return true;
    case wd::PaperA4: w = 595.3; h = 841.9; return true;
    default: return false;
    }
}

// Fields that PageSetup does not show as plain properties.
bool isPlainPageField(int f) { return f != PageColumns && f != PageColumnSpacing && f != PageNumberStyle; }

// How the sections of selected text start when a field given to it makes
// them (-1: the field changes whole sections): columns continue on the
// page, a new orientation or paper starts a new page.
int selectedTextBreak(int field) {
    if (field == PageColumns) return wd::SectionContinuous;
    if (field == PageOrientation || field == PagePaperSize) return wd::SectionNewPage;
    return -1;
}

// A value that PageSetup refuses with 4608 before changing anything.
void checkPageValue(int field, double number) {
    // The paper must be one in paperDimensions and the column count must be 1 to 45. Any other
    // Single-kind field must not be negative, except the top and bottom margins.
    double w = 0, h = 0;
    if (field == PagePaperSize && !paperDimensions(int(number), w, h)) outOfRange();
    if (field == PageColumns && (number < 1 || number > 45)) outOfRange();
    if (field != PageOrientation && field != PagePaperSize && field != PageColumns && pageSpecs()[field].kind == PropKind::Single && number < 0 &&
        field != PageTopMargin && field != PageBottomMargin)
        outOfRange();
}

}  // namespace

// The first-page test comes before the even-page test, so a section's first page shows kind 2 even
// when its number is even. If a section starts on page 4 and has both flags set, page 4 gives 2,
// page 6 gives 3 and page 5 gives 1.
int headerFooterKindOn(const TextDocument& c, int section, int page) {
    const PageProps& setup = c.sections[std::size_t(section)].page;
    const int firstPage = c.layout().pageOf(c.sectionBounds(section).first);
    if (setup.number(PageDifferentFirstPage) != 0 && page == firstPage) return 2;
    if (setup.number(PageOddAndEvenPages) != 0 && page % 2 == 0) return 3;
    return 1;
}

Variant makeSections(const TextSpan& span) {
    const TextDocument& c = span.content();
    // A span in any other story gets the collection (0, 0), which holds only the first section.
    if (span.story != c.main()) return automation::make<Sections>(span.doc->session(), span.doc, 0, 0);
    // The last character, not the end, decides the last section, so a range that ends where a
    // section starts leaves that section out. Given [0, 10) with a section starting at 10, last is
    // 9 and only section 0 is included. std::max covers the collapsed case.
    const int last = span.collapsed() ? span.start() : span.end() - 1;
    return automation::make<Sections>(span.doc->session(), span.doc, c.sectionAt(span.start()), c.sectionAt(std::max(last, span.start())));
}

Variant makeAllSections(const DocumentPtr& doc) {
    // The document's collection follows sections added later.
    return automation::make<Sections>(doc->session(), doc, 0, std::numeric_limits<int>::max());
}

Variant makePageSetup(const DocumentPtr& doc, int first, int last) { return automation::make<PageSetup>(doc->session(), doc, first, last); }

// A collapsed selection or one outside the main story leaves selected empty, so put then changes
// whole sections.
Variant makeSelectionPageSetup(const TextSpan& selection) {
    const Variant setup = text::pageSetup(selection);
    if (selection.story == selection.content().main() && !selection.collapsed())
        automation::as<PageSetup>(setup)->selected = selection.story->track(selection.start(), selection.end());
    return setup;
}

// ---- Sections ---------------------------------------------------------------------

const MemberTable<Sections>& Sections::members() {
    static const auto table = MemberTable<Sections>(QStringLiteral("Sections"))
        .prop(QStringLiteral("Count"), [](Sections& s, const Args&) {
            s.doc->checkOpen();
            const int n = int(s.doc->content.sections.size());
            // last is clipped to the sections that exist, which is how makeAllSections' int max
            // covers every section.
            return Variant(std::min(s.last, n - 1) - s.first + 1);
        })
        .method(QStringLiteral("Item"), [](Sections& s, const Args& a) {
            s.doc->checkOpen();
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            const int n = std::min(s.last, int(s.doc->content.sections.size()) - 1) - s.first + 1;
            // Index is 1-based and relative to the collection's first section.
            if (i < 1 || i > n) missingMember();
            return sectionObject(s.doc, s.first + i - 1);
        })
        .defaultMember(QStringLiteral("Item"))
        .prop(QStringLiteral("First"), [](Sections& s, const Args&) { return sectionObject(s.doc, s.first); })
        .prop(QStringLiteral("Last"), [](Sections& s, const Args&) {
            return sectionObject(s.doc, std::min(s.last, int(s.doc->content.sections.size()) - 1));
        })
        .prop(QStringLiteral("PageSetup"), [](Sections& s, const Args&) { return makePageSetup(s.doc, s.first, s.last); });
    return table;
}

// ---- Section ------------------------------------------------------------------------

Section::Section(SessionPtr s, DocumentPtr d, SpanPtr m) : WordObject(std::move(s)), doc(std::move(d)), marker(std::move(m)) {}

int Section::index() const {
    doc->checkOpen();
    return doc->content.sectionAt(marker->start);
}

const MemberTable<Section>& Section::members() {
    static const auto table = MemberTable<Section>(QStringLiteral("Section"))
        .prop(QStringLiteral("Range"), [](Section& s, const Args&) {
            const Bounds b = s.doc->content.sectionBounds(s.index());
            return makeRange(s.doc, s.doc->content.main(), b.first, b.second);
        })
        .prop(QStringLiteral("Index"), [](Section& s, const Args&) { return Variant(s.index() + 1); })
        .prop(QStringLiteral("PageSetup"), [](Section& s, const Args&) { return makePageSetup(s.doc, s.index(), s.index()); })
        .method(QStringLiteral("Headers"), [](Section& s, const Args& a) {
            return collectionOrItem(automation::make<HeadersFooters>(s.session(), s.doc, s.index(), false), a);
        })
        .method(QStringLiteral("Footers"), [](Section& s, const Args& a) {
            return collectionOrItem(automation::make<HeadersFooters>(s.session(), s.doc, s.index(), true), a);
        })
        .prop(QStringLiteral("Application"), [](Section& s, const Args&) { return s.app().self(); });
    return table;
}

// ---- PageSetup ------------------------------------------------------------------------

Variant PageSetup::get(int field) const {
    doc->checkOpen();
    const auto& secs = doc->content.sections;
    const int hi = std::min(last, int(secs.size()) - 1);
    const PropSpec& spec = pageSpecs()[field];
    const double v = secs[std::clamp(first, 0, hi)].page.number(field);
    for (int i = first; i <= hi; ++i)
        if (secs[i].page.number(field) != v) return propertyValue(spec, 0, {}, true);
    return propertyValue(spec, v, {}, false);
}

void PageSetup::isolateSelected(int field, double value) {
    const int startType = selectedTextBreak(field);
    // Only columns, orientation and paper isolate text, and only for a live, non-empty selected
    // span.
    if (startType < 0 || !selected || selected->dropped || selected->start >= selected->end) return;
    // A value the text already has in every section it touches changes nothing.
    if (field == PageOrientation) value = int(value) == wd::Landscape ? wd::Landscape : wd::Portrait;
    const Variant now = get(field);
    // A mixed value is not numeric, so it always goes on to isolate.
    if (vb::isNumeric(now) && vb::toDouble(now) == value) return;
    doc->checkEditable();
    TextDocument& c = doc->content;
    // The window's selection still on that text stays on it.
    Selection* sel = doc->window ? doc->window->selection.get() : nullptr;
    const bool selectionThere = sel && sel->target.story == c.main() && sel->target.start() == selected->start && sel->target.end() == selected->end;
    // The selected span and first and last are moved onto the isolated text and its sections, so
    // that put writes only to them. Moving them also retargets a TextColumns object that shares
    // this PageSetup.
    const TextDocument::Isolated isolated = c.isolateSections(selected->start, selected->end, startType);
    selected->start = isolated.text.first;
    selected->end = isolated.text.second;
    first = c.sectionAt(isolated.sections.first);
    last = c.sectionAt(isolated.sections.second - 1);
    // The window's selection is set again only if it was exactly on the selected text before.
    if (selectionThere) sel->setActiveAndAnchor(isolated.text.second, isolated.text.first);
}

void PageSetup::put(int field, const Variant& v) {
    doc->checkOpen();
    const double number = propertyNumber(pageSpecs()[field], v, nullptr);
    // The value is checked before isolateSelected, so a refused value puts no section breaks.
    checkPageValue(field, number);
    isolateSelected(field, number);
    auto& secs = doc->content.sections;
    const int hi = std::min(last, int(secs.size()) - 1);
    for (int i = first; i <= hi; ++i) {
        PageProps& p = secs[i].page;
        if (field == PageOrientation) {
            const int o = int(number) == wd::Landscape ? wd::Landscape : wd::Portrait;
            // Width and height swap only when the orientation really changes: Letter portrait at
            // 612 x 792 becomes 792 x 612 in landscape.
            if (int(p.number(PageOrientation)) != o) {
                const double w = p.number(PageWidth);
                p.put(PageWidth, p.number(PageHeight));
                p.put(PageHeight, w);
            }
            p.put(PageOrientation, o);
        } else if (field == PagePaperSize) {
            double w = 0, h = 0;
            paperDimensions(int(number), w, h);
            // The portrait size from the table is turned to fit a section that is already in
            // landscape.
            if (int(p.number(PageOrientation)) == wd::Landscape) std::swap(w, h);
            p.put(PageWidth, w);
            p.put(PageHeight, h);
            p.put(PagePaperSize, number);
        } else if (field == PageColumns) {
            p.put(PageColumns, number);
        } else {
            p.put(field, number);
            // An explicit width or height no longer matches a named paper, so the paper size
            // becomes custom.
            if (field == PageWidth || field == PageHeight) p.put(PagePaperSize, wd::PaperCustom);
        }
    }
    doc->content.touch();
    // The window shows the new pages (columns, paper, margins).
    if (doc->session() && doc->session()->app) doc->app().changed();
}

const MemberTable<PageSetup>& PageSetup::members() {
    // The table is built once, with a get/put pair for every page field except the three that
    // isPlainPageField leaves out.
    static const MemberTable<PageSetup> table = [] {
        MemberTable<PageSetup> t(QStringLiteral("PageSetup"));
        const auto& specs = pageSpecs();
        for (int f = 0; f < kPageFieldCount; ++f) {
            if (!isPlainPageField(f)) continue;
            t.prop(QString::fromLatin1(specs[f].name), [f](PageSetup& p, const Args&) { return p.get(f); },
                   [f](PageSetup& p, const Args&, const Variant& v) { p.put(f, v); });
        }
        t.prop(QStringLiteral("TextColumns"), [](PageSetup& p, const Args&) {
            // TextColumns shares this very PageSetup, so after SetCount isolates selected text,
            // Count and Spacing read the new sections.
            return automation::make<TextColumns>(p.session(), std::static_pointer_cast<PageSetup>(p.shared_from_this()));
        });
        t.prop(QStringLiteral("Application"), [](PageSetup& p, const Args&) { return p.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<TextColumns>& TextColumns::members() {
    static const auto table = MemberTable<TextColumns>(QStringLiteral("TextColumns"))
        .prop(QStringLiteral("Count"), [](TextColumns& c, const Args&) { return c.setup->get(PageColumns); })
        .change(QStringLiteral("SetCount"), [](TextColumns& c, const Args& a) {
            c.setup->put(PageColumns, a.at(0, QStringLiteral("NumColumns")));
            return Variant();
        })
        .prop(QStringLiteral("Spacing"), [](TextColumns& c, const Args&) { return c.setup->get(PageColumnSpacing); },
              [](TextColumns& c, const Args&, const Variant& v) { c.setup->put(PageColumnSpacing, v); })
        .prop(QStringLiteral("EvenlySpaced"), [](TextColumns&, const Args&) { return wordBool(true); });
    return table;
}

// ---- headers and footers ---------------------------------------------------------------------

const MemberTable<HeadersFooters>& HeadersFooters::members() {
    static const auto table = MemberTable<HeadersFooters>(QStringLiteral("HeadersFooters"))
        .prop(QStringLiteral("Count"), [](HeadersFooters&, const Args&) { return Variant(3); })
        .method(QStringLiteral("Item"), [](HeadersFooters& h, const Args& a) {
            h.doc->checkOpen();
            const int kind = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Index is a header/footer kind, so only 1 to 3 are accepted.
            if (kind < 1 || kind > 3) missingMember();
            StoryPtr story = h.doc->content.headerFooter(h.section, h.footers, kind);
            return automation::make<HeaderFooter>(h.session(), h.doc, story, h.footers, kind);
        })
        .defaultMember(QStringLiteral("Item"));
    return table;
}

Variant makeHeaderFooter(const DocumentPtr& doc, const StoryPtr& story) {
    const bool footer = story->type == wd::PrimaryFooterStory || story->type == wd::FirstPageFooterStory ||
                        story->type == wd::EvenPagesFooterStory;
    // The kind follows the story type: first-page stories give 2, even-page stories give 3, and
    // all others give 1.
    const int kind = (story->type == wd::FirstPageHeaderStory || story->type == wd::FirstPageFooterStory)   ? 2
                     : (story->type == wd::EvenPagesHeaderStory || story->type == wd::EvenPagesFooterStory) ? 3
                                                                                                            : 1;
    return automation::make<HeaderFooter>(doc->session(), doc, story, footer, kind);
}

const MemberTable<HeaderFooter>& HeaderFooter::members() {
    static const auto table = MemberTable<HeaderFooter>(QStringLiteral("HeaderFooter"))
        .prop(QStringLiteral("Range"), [](HeaderFooter& h, const Args&) {
            h.doc->checkOpen();
            // The range covers the whole header or footer story.
            return makeRange(h.doc, h.story, 0, h.story->length());
        })
        .prop(QStringLiteral("Exists"), [](HeaderFooter& h, const Args&) {
            h.doc->checkOpen();
            if (h.kind == 1) return wordBool(true);
            // The story's index minus one is taken as its section, clamped into the list. Primary
            // headers always exist; the other two exist only while the section has the matching
            // flag set.
            const PageProps& p = h.doc->content.sections[std::clamp(h.story->index - 1, 0, int(h.doc->content.sections.size()) - 1)].page;
            return wordBool((h.kind == 2 ? p.number(PageDifferentFirstPage) : p.number(PageOddAndEvenPages)) != 0);
        })
        .prop(QStringLiteral("IsHeader"), [](HeaderFooter& h, const Args&) { return wordBool(!h.footer); })
        .prop(QStringLiteral("Index"), [](HeaderFooter& h, const Args&) { return Variant(h.kind); })
        .prop(QStringLiteral("PageNumbers"), [](HeaderFooter& h, const Args&) {
            return automation::make<PageNumbers>(h.session(), h.doc, h.story);
        });
    return table;
}

const MemberTable<PageNumbers>& PageNumbers::members() {
    // A temporary PageSetup for the story's section carries the number style, which is a page
    // field of that section.
    auto setupOf = [](PageNumbers& p) {
        p.doc->checkOpen();
        const int section = std::clamp(p.story->index - 1, 0, int(p.doc->content.sections.size()) - 1);
        return PageSetup(p.session(), p.doc, section, section);
    };
    static const auto table = MemberTable<PageNumbers>(QStringLiteral("PageNumbers"))
        .prop(QStringLiteral("NumberStyle"), [setupOf](PageNumbers& p, const Args&) { return setupOf(p).get(PageNumberStyle); },
              [setupOf](PageNumbers& p, const Args&, const Variant& v) { setupOf(p).put(PageNumberStyle, v); })
        .prop(QStringLiteral("Count"), [](PageNumbers& p, const Args&) {
            p.doc->checkOpen();
            const int section = std::clamp(p.story->index - 1, 0, int(p.doc->content.sections.size()) - 1);
            // One page number in each footer of a numbered section.
            const bool footer = p.story->type == wd::PrimaryFooterStory || p.story->type == wd::FirstPageFooterStory ||
                                p.story->type == wd::EvenPagesFooterStory;
            // The count is 1 only for a footer story whose section has page numbers; headers
            // always count 0.
            return Variant(footer && p.doc->content.sections[section].pageNumbers ? 1 : 0);
        });
    return table;
}

}  // namespace word
