/*
 * Builds list templates, turns list counters into the text each numbered paragraph shows, and puts
 * paragraphs into and out of lists, then exposes all of this through the ListFormat,
 * ListTemplate(s), ListLevel(s) and ListGalleries/ListGallery member tables. A document's lists
 * live in `doc.lists`, and a list id is the 1-based position of its template there. A paragraph
 * joins a list by carrying that id, a level from 1 to 9 and indents taken from the level's
 * positions, all written through editParagraphs. List numbers are never stored: listStrings and
 * ListValue recount every paragraph from the story's start on each query. Gallery templates live
 * in `app.listGalleries`, which is created on first use; galleryTemplate rebuilds the built-in
 * default that Reset and Modified compare against.
 */
#include "platform/word/Lists.h"

#include "platform/automation/Arguments.h"
#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Styles.h"

#include <QJsonArray>
#include <algorithm>
#include <map>

namespace word {

using automation::MemberTable;

namespace {

// Every template has nine levels. Arrays are indexed 0 to 8, while the level numbers kept in
// paragraphs run from 1 to 9, so code converts with `level - 1` and clamps to this bound.
constexpr int kLevels = 9;
// Each gallery holds seven templates. galleryTemplate clamps its index into 1..7, and
// ListGalleriesData fills 3 × 7 slots.
constexpr int kGalleryTemplates = 7;

// Level 0 takes the given format, style and alignment. Levels 1 to 8 show only their own number,
// cycling lowercase letter, lowercase roman and arabic. Positions step 36 points per level, e.g. l
// = 1 puts the number at 54 and the text and tab at 72.
ListTemplateData singleLevelKind(const QString& format, int style, int alignment = 0) {
    ListTemplateData t;
    static const char* followers[] = {"%2.", "%3.", "%4.", "%5.", "%6.", "%7.", "%8.", "%9."};
    static const int followerStyles[] = {NumberLowercaseLetter, NumberLowercaseRoman, NumberArabic, NumberLowercaseLetter,
                                         NumberLowercaseRoman, NumberArabic, NumberLowercaseLetter, NumberLowercaseRoman};
    for (int l = 0; l < kLevels; ++l) {
        ListLevelData& v = t.levels[l];
        v.numberPosition = 18 + 36 * l;
        v.textPosition = v.tabPosition = 36 + 36 * l;
        if (l == 0) {
            v.numberFormat = format;
            v.numberStyle = style;
            v.alignment = alignment;
        } else {
            // `followers` and `followerStyles` are indexed by l - 1 because level 0 uses the
            // caller's values.
            v.numberFormat = QString::fromLatin1(followers[l - 1]);
            v.numberStyle = followerStyles[l - 1];
        }
    }
    return t;
}

// Level 0 uses the given mark and font. Deeper levels alternate "o" and "▪" in Courier New: l = 1
// gives "o", l = 2 gives "▪", l = 3 gives "o" again. Positions match singleLevelKind.
ListTemplateData bullets(const QString& bullet, const QString& font) {
    ListTemplateData t;
    static const QString others[] = {QStringLiteral("o"), QStringLiteral("▪")};
    for (int l = 0; l < kLevels; ++l) {
        ListLevelData& v = t.levels[l];
        v.numberPosition = 18 + 36 * l;
        v.textPosition = v.tabPosition = 36 + 36 * l;
        v.numberStyle = NumberBullet;
        v.numberFormat = l == 0 ? bullet : others[(l - 1) % 2];
        v.fontName = l == 0 ? font : QStringLiteral("Courier New");
    }
    return t;
}

// An outline template: each level's format and style, and its positions.
ListTemplateData outline(const std::array<const char*, kLevels>& formats, const std::array<int, kLevels>& styles,
                         const std::function<std::pair<double, double>(int)>& positions, bool linked) {
    // `positions` maps a 0-based level to its (number, text) positions, and the tab stop is set
    // equal to the text position.
    ListTemplateData t;
    t.outline = true;
    for (int l = 0; l < kLevels; ++l) {
        ListLevelData& v = t.levels[l];
        v.numberFormat = QString::fromUtf8(formats[l]);
        v.numberStyle = styles[l];
        const auto [number, text] = positions(l);
        v.numberPosition = number;
        v.textPosition = v.tabPosition = text;
        // The style name is stored even if no such style exists; linkStyles and ListFormat::apply
        // skip names that do not resolve to a paragraph style.
        if (linked) v.linkedStyle = QStringLiteral("Título %1").arg(l + 1);
    }
    return t;
}

// Short aliases for the number styles, used only to keep the gallery tables below compact.
constexpr int A = NumberArabic, R = NumberUppercaseRoman, r = NumberLowercaseRoman, L = NumberUppercaseLetter,
              l_ = NumberLowercaseLetter, B = NumberBullet;

// Only 1 to 3999 are spelled in roman numerals; anything else falls back to decimal digits. The
// greedy loop subtracts the largest part that fits, e.g. 1994 → m (994) → cm (94) → xc (4) → iv,
// giving "mcmxciv".
QString roman(int n, bool upper) {
    if (n <= 0 || n >= 4000) return QString::number(n);
    static const std::pair<int, const char*> parts[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                                                         {40, "xl"},  {10, "x"},   {9, "ix"},   {5, "v"},    {4, "iv"},   {1, "i"}};
    QString out;
    for (const auto& [value, text] : parts)
        while (n >= value) {
            out += QString::fromLatin1(text);
            n -= value;
        }
    return upper ? out.toUpper() : out;
}

// Zero and negative numbers come back as decimal digits.
QString letters(int n, bool upper) {
    if (n <= 0) return QString::number(n);
    // Word repeats the letter: a ... z, aa ... zz.
    const QChar c = QChar(char16_t((upper ? u'A' : u'a') + (n - 1) % 26));
    // The letter is chosen by (n - 1) % 26 and repeated (n - 1) / 26 + 1 times. For example, 28
    // gives index 1 ('b') repeated 2 times: "bb".
    return QString((n - 1) / 26 + 1, c);
}

// Changes the direct paragraph properties of every paragraph of [a, b).
void editParagraphs(TextDocument& doc, Story& s, int a, int b, const std::function<void(ParaProps&, int start)>& edit) {
    // The properties are read from the paragraph mark (its last character), edited, then interned.
    // The resulting index is written to every character of the paragraph, so all its characters
    // keep the same paragraph format.
    for (const Bounds& p : doc.units(s).within(wd::Paragraph, a, b)) {
        const int mark = p.second - 1;
        ParaProps cur = doc.paraFormats.at(s.paraFormat(mark));
        edit(cur, p.first);
        const std::uint32_t idx = doc.paraFormats.intern(cur);
        for (int i = p.first; i < p.second; ++i) s.setParaFormat(i, idx);
    }
    // Both the story and the document are marked changed, once, after every paragraph has been
    // edited.
    s.touch();
    doc.touch();
}

// The indents follow from the level. The left indent is the text position, and the first-line
// indent is number − text, which is negative for a hanging number: number 18 and text 36 give left
// 36 and first line −18, so the number starts at 18.
void putLevel(ParaProps& p, int id, int level, const ListLevelData& v) {
    p.put(ParaListId, id);
    p.put(ParaListLevel, level);
    p.put(ParaLeftIndent, v.textPosition);
    p.put(ParaFirstLineIndent, v.numberPosition - v.textPosition);
}

// Ids are 1-based into `doc.lists`. An id of 0, one past the end, or a null slot gives nullptr,
// which listOf reads as "not in a list".
const ListTemplateData* listData(const TextDocument& doc, int id) {
    if (id < 1 || id > int(doc.lists.size()) || !doc.lists[id - 1]) return nullptr;
    return doc.lists[id - 1].get();
}

}  // namespace

// Returns a fresh copy on every call; an index out of 1..7 picks the nearest end. BulletGallery
// and NumberGallery have their own cases, and any other gallery value yields the outline
// templates.
ListTemplateData galleryTemplate(int gallery, int index) {
    index = std::clamp(index, 1, kGalleryTemplates);
    switch (gallery) {
    case BulletGallery: {
        // `marks` and `fonts` are parallel tables indexed by index − 1.
        static const char16_t marks[] = {0x2022, u'o', 0x25AA, 0x2666, 0x2713, 0x27A2, 0x2013};
        static const char* fonts[] = {"Symbol", "Courier New", "Wingdings", "Symbol", "Wingdings", "Wingdings", "Calibri"};
        return bullets(QString(QChar(marks[index - 1])), QString::fromLatin1(fonts[index - 1]));
    }
    case NumberGallery: {
        switch (index) {
        case 1: return singleLevelKind(QStringLiteral("%1."), A);
        case 2: return singleLevelKind(QStringLiteral("%1)"), A);
        // Cases 3 and 7 (roman numbers) pass alignment 2 for level 0; the other number templates
        // keep 0.
        case 3: return singleLevelKind(QStringLiteral("%1."), R, 2);
        case 4: return singleLevelKind(QStringLiteral("%1."), L);
        case 5: return singleLevelKind(QStringLiteral("%1)"), l_);
        case 6: return singleLevelKind(QStringLiteral("%1."), l_);
        default: return singleLevelKind(QStringLiteral("%1."), r, 2);
        }
    }
    default: {
        switch (index) {
        case 1:
            // Parenthesised outline: each level sits 18 points deeper, with its number at 18·l and
            // its text at 18·(l + 1).
            return outline({"%1)", "%2)", "%3)", "(%4)", "(%5)", "(%6)", "%7.", "%8.", "%9."}, {A, l_, r, A, l_, r, A, l_, r},
                           [](int l) { return std::pair<double, double>{18.0 * l, 18.0 * (l + 1)}; }, false);
        case 2:
            // Every level shows all the numbers above it, e.g. level 3 with counts 2, 1, 4 reads
            // "2.1.4.". Text positions come from a fixed table rather than a formula.
            return outline({"%1.", "%1.%2.", "%1.%2.%3.", "%1.%2.%3.%4.", "%1.%2.%3.%4.%5.", "%1.%2.%3.%4.%5.%6.", "%1.%2.%3.%4.%5.%6.%7.",
                            "%1.%2.%3.%4.%5.%6.%7.%8.", "%1.%2.%3.%4.%5.%6.%7.%8.%9."},
                           {A, A, A, A, A, A, A, A, A},
                           [](int l) {
                               static const double number[] = {0, 18, 36, 54, 72, 90, 108, 126, 144};
                               static const double text[] = {18, 39.6, 61.2, 86.4, 111.6, 136.8, 162, 187.2, 216};
                               return std::pair<double, double>{number[l], text[l]};
                           },
                           false);
        case 3: {
            // A bullet-only outline. After it is built, every level's font is set to Wingdings.
            ListTemplateData t = outline({"➢", "■", "●", "➢", "■", "●", "➢", "■", "●"}, {B, B, B, B, B, B, B, B, B},
                                         [](int l) { return std::pair<double, double>{18.0 * l, 18.0 * (l + 1)}; }, false);
            for (ListLevelData& v : t.levels) v.fontName = QStringLiteral("Wingdings");
            return t;
        }
        case 4:
            // Levels 1 and 2 both sit at 0. From level 3 on, each level steps 36 points. All
            // levels are linked to the "Título n" styles.
            return outline({"Artículo %1.", "Sección %1.%2", "(%3)", "(%4)", "%5)", "%6)", "%7)", "%8.", "%9."},
                           {R, A, l_, r, A, l_, r, l_, r},
                           [](int l) { return std::pair<double, double>{l < 2 ? 0.0 : 36.0 * (l - 1), l < 2 ? 0.0 : 36.0 * l}; }, true);
        case 5:
            // The number stays at 0 and the text moves 7.2 points per level: 21.6 at level 1, 28.8
            // at level 2.
            return outline({"%1", "%1.%2", "%1.%2.%3", "%1.%2.%3.%4", "%1.%2.%3.%4.%5", "%1.%2.%3.%4.%5.%6", "%1.%2.%3.%4.%5.%6.%7",
                            "%1.%2.%3.%4.%5.%6.%7.%8", "%1.%2.%3.%4.%5.%6.%7.%8.%9"},
                           {A, A, A, A, A, A, A, A, A}, [](int l) { return std::pair<double, double>{0.0, 21.6 + 7.2 * l}; }, true);
        case 6:
            // Styles run upper roman, upper letter, arabic, then alternate lowercase letters and
            // numbers. Each level steps 36 points and is linked to the heading styles.
            return outline({"%1.", "%2.", "%3.", "%4)", "(%5)", "(%6)", "(%7)", "(%8)", "(%9)"}, {R, L, A, l_, A, l_, r, l_, r},
                           [](int l) { return std::pair<double, double>{36.0 * l, 36.0 * (l + 1)}; }, true);
        default:
            // Only level 1 is numbered ("Capítulo 1"). Levels 2 to 9 have an empty format and
            // NumberNone, so formatListNumber gives them no text. All positions are 0.
            return outline({"Capítulo %1", "", "", "", "", "", "", "", ""}, {A, NumberNone, NumberNone, NumberNone, NumberNone, NumberNone,
                                                                                NumberNone, NumberNone, NumberNone},
                           [](int) { return std::pair<double, double>{0.0, 0.0}; }, true);
        }
    }
    }
}

ListGalleriesData::ListGalleriesData() {
    // Gallery numbers 1 to 3 map to `templates[gallery - 1]`, the indexing every gallery lookup
    // below uses.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < kGalleryTemplates; ++i) templates[g][i] = std::make_shared<ListTemplateData>(galleryTemplate(g + 1, i + 1));
}

// Bullets and NumberNone produce no number; any style not listed here falls back to decimal. Roman
// and letter styles handle their own out-of-range numbers.
QString formatListNumber(int n, int style) {
    switch (style) {
    case NumberUppercaseRoman: return roman(n, true);
    case NumberLowercaseRoman: return roman(n, false);
    case NumberUppercaseLetter: return letters(n, true);
    case NumberLowercaseLetter: return letters(n, false);
    case NumberNone:
    case NumberBullet: return QString();
    default: return QString::number(n);
    }
}

// ---- lists in a document ---------------------------------------------------------------

std::pair<int, int> listOf(const TextDocument& doc, const Story& s, int pos) {
    // Returns (0, 0) unless the paragraph's list id names an existing template. The level is
    // clamped into 1..9, so a paragraph with no level set reads as level 1.
    const ParaProps p = doc.paragraphAt(s, pos);
    const int id = int(p.number(ParaListId));
    if (!listData(doc, id)) return {0, 0};
    return {id, std::clamp(int(p.number(ParaListLevel)), 1, kLevels)};
}

// An outline template reports outline numbering whatever its levels hold. Otherwise the
// paragraph's own level decides between bullet and simple numbering.
int listTypeOf(const TextDocument& doc, const Story& s, int pos) {
    const auto [id, level] = listOf(doc, s, pos);
    if (id == 0) return ListNoNumbering;
    const ListTemplateData& t = *listData(doc, id);
    if (t.outline) return ListOutlineNumbering;
    return t.levels[level - 1].numberStyle == NumberBullet ? ListBullet : ListSimpleNumbering;
}

// A single pass over the whole story, with per-list counters and "started" flags per level.
// std::map's operator[] starts both arrays at zero/false. Trace with startAt 1: levels 1, 2, 1, 2
// give counts 1, then 1.1, then 2 (which resets level 2), then 2.1.
std::vector<std::pair<int, QString>> listStrings(const TextDocument& doc, const Story& s) {
    std::vector<std::pair<int, QString>> out;
    std::map<int, std::array<int, kLevels>> counters;
    std::map<int, std::array<bool, kLevels>> started;
    for (const Bounds& p : doc.units(s).within(wd::Paragraph, 0, s.length())) {
        const auto [id, level] = listOf(doc, s, p.first);
        if (id == 0) continue;
        const ListTemplateData& t = *listData(doc, id);
        auto& count = counters[id];
        auto& on = started[id];
        const int k = level - 1;
        // The first item at a level takes the level's startAt, and each later one adds 1.
        count[k] = on[k] ? count[k] + 1 : t.levels[k].startAt;
        on[k] = true;
        // A new item ends every deeper level, so the next deeper item starts again from its
        // startAt.
        for (int deeper = k + 1; deeper < kLevels; ++deeper) on[deeper] = false;
        const ListLevelData& v = t.levels[k];
        QString text = v.numberFormat;
        // A bullet level's format is the mark itself and is shown unchanged.
        if (v.numberStyle != NumberBullet) {
            for (int j = kLevels; j >= 1; --j) {
                // A level above that has not started yet shows one less than its start (Word's "1.0.1").
                const int n = on[j - 1] ? count[j - 1] : t.levels[j - 1].startAt - 1;
                // Each %1 to %9 is replaced by that level's number in that level's style. For
                // example, "%1.%2." with counts 3 and 2 gives "3.2.", and a level-2 item with no
                // level-1 item before it (startAt 1) gives "0.1.".
                text.replace(QStringLiteral("%%1").arg(j), formatListNumber(n, t.levels[j - 1].numberStyle));
            }
        }
        out.emplace_back(p.first, text);
    }
    return out;
}

QString listStringOf(const TextDocument& doc, const Story& s, int pos) {
    // Recounts the whole story and returns the entry for the paragraph holding `pos`, or an empty
    // string when that paragraph is not in a list.
    const int start = doc.units(s).paragraph(pos).first;
    for (const auto& [at, text] : listStrings(doc, s))
        if (at == start) return text;
    return QString();
}

int addList(TextDocument& doc, const ListTemplateData& tmpl) {
    // The template is copied, so later edits to `tmpl` do not reach the document. The returned id
    // is the new size, which is the 1-based position of this entry.
    doc.lists.push_back(std::make_shared<ListTemplateData>(tmpl));
    doc.touch();
    return int(doc.lists.size());
}

void joinList(TextDocument& doc, Story& s, int a, int b, int id, int level) {
    // An unknown id leaves the paragraphs untouched.
    const ListTemplateData* t = listData(doc, id);
    if (!t) return;
    editParagraphs(doc, s, a, b, [&](ParaProps& p, int start) {
        int lv = level;
        // A level of 0 or less keeps the paragraph's current level if it is in any list, or uses 1
        // otherwise. Callers pass levels already clamped to 1..9.
        if (lv <= 0) {
            const auto current = listOf(doc, s, start);
            lv = current.first ? current.second : 1;
        }
        putLevel(p, id, lv, t->levels[lv - 1]);
    });
}

// Writes each linked level's list id, level and indents into the paragraph properties of the named
// style, not into paragraphs. Names that are empty, unknown or not paragraph styles are skipped.
void linkStyles(TextDocument& doc, int id) {
    const ListTemplateData* t = listData(doc, id);
    if (!t) return;
    for (int l = 0; l < kLevels; ++l) {
        const QString& name = t->levels[l].linkedStyle;
        if (name.isEmpty()) continue;
        StyleDef* st = doc.style(name);
        if (!st || st->type != wd::StyleTypeParagraph) continue;
        putLevel(st->para, id, l + 1, t->levels[l]);
    }
    doc.touch();
}

void leaveList(TextDocument& doc, Story& s, int a, int b) {
    editParagraphs(doc, s, a, b, [&](ParaProps& p, int start) {
        // Indents are cleared only when the paragraph or its style was in a list, so a plain
        // paragraph keeps its own indents.
        if (p.number(ParaListId) > 0 || doc.styleParagraph(doc.paragraphStyle(s, start)).number(ParaListId) > 0) {
            p.clear(ParaLeftIndent);
            p.clear(ParaFirstLineIndent);
        }
        // The list id is set to 0 rather than cleared, so that it also overrides a list id the
        // paragraph's style may carry.
        p.put(ParaListId, 0);
        p.clear(ParaListLevel);
    });
}

// One object per template, in id order. Since the array position is id − 1, listsFromJson gives
// the same ids back.
QJsonArray listsToJson(const TextDocument& doc) {
    QJsonArray out;
    for (const ListTemplatePtr& t : doc.lists) {
        QJsonArray levels;
        for (const ListLevelData& v : t->levels)
            levels.append(QJsonObject{{QStringLiteral("numberFormat"), v.numberFormat},
                                      {QStringLiteral("numberStyle"), v.numberStyle},
                                      {QStringLiteral("numberPosition"), v.numberPosition},
                                      {QStringLiteral("textPosition"), v.textPosition},
                                      {QStringLiteral("tabPosition"), v.tabPosition},
                                      {QStringLiteral("alignment"), v.alignment},
                                      {QStringLiteral("startAt"), v.startAt},
                                      {QStringLiteral("trailingCharacter"), v.trailingCharacter},
                                      {QStringLiteral("linkedStyle"), v.linkedStyle},
                                      {QStringLiteral("fontName"), v.fontName}});
        out.append(QJsonObject{{QStringLiteral("name"), t->name}, {QStringLiteral("outline"), t->outline}, {QStringLiteral("levels"), levels}});
    }
    return out;
}

void listsFromJson(TextDocument& doc, const QJsonArray& lists) {
    // Replaces every list. Paragraphs keep their ids, which now point at the restored entries. The
    // document is not marked changed here.
    doc.lists.clear();
    for (const QJsonValue& value : lists) {
        const QJsonObject o = value.toObject();
        auto t = std::make_shared<ListTemplateData>();
        t->name = o.value(QStringLiteral("name")).toString();
        t->outline = o.value(QStringLiteral("outline")).toBool();
        const QJsonArray levels = o.value(QStringLiteral("levels")).toArray();
        // Levels past the ninth are ignored, and a template with fewer stored levels keeps
        // defaults for the rest.
        for (int l = 0; l < kLevels && l < levels.size(); ++l) {
            const QJsonObject v = levels.at(l).toObject();
            ListLevelData& d = t->levels[l];
            // Each numeric or format value falls back to the fresh level's default when its key is
            // missing. linkedStyle and fontName fall back to empty.
            d.numberFormat = v.value(QStringLiteral("numberFormat")).toString(d.numberFormat);
            d.numberStyle = v.value(QStringLiteral("numberStyle")).toInt(d.numberStyle);
            d.numberPosition = v.value(QStringLiteral("numberPosition")).toDouble(d.numberPosition);
            d.textPosition = v.value(QStringLiteral("textPosition")).toDouble(d.textPosition);
            d.tabPosition = v.value(QStringLiteral("tabPosition")).toDouble(d.tabPosition);
            d.alignment = v.value(QStringLiteral("alignment")).toInt(d.alignment);
            d.startAt = v.value(QStringLiteral("startAt")).toInt(d.startAt);
            d.trailingCharacter = v.value(QStringLiteral("trailingCharacter")).toInt(d.trailingCharacter);
            d.linkedStyle = v.value(QStringLiteral("linkedStyle")).toString();
            d.fontName = v.value(QStringLiteral("fontName")).toString();
        }
        doc.lists.push_back(t);
    }
}

// ---- the object model ----------------------------------------------------------------------

Variant makeListFormat(const TextSpan& span) {
    span.document();
    TextSpan t = span;
    // The ListFormat keeps its own copy of the span, whose bounds come from the story's `track`
    // call.
    t.span = span.story->track(span.start(), span.end());
    return automation::make<ListFormat>(span.doc->session(), t);
}

Variant makeListGalleries(Application& app) {
    // The galleries are built on first use. applyDefault, ListTemplates and Reset do the same,
    // while Modified reports "not modified" without building them.
    if (!app.listGalleries) app.listGalleries = std::make_shared<ListGalleriesData>();
    return automation::make<ListGalleries>(app.session());
}

Variant makeDocumentListTemplates(const DocumentPtr& doc) {
    doc->checkOpen();
    // Gallery 0 together with a document makes the collection list the document's own templates,
    // not a gallery.
    return automation::make<ListTemplates>(doc->session(), 0, doc);
}

Variant makeListTemplate(const DocumentPtr& doc, int id) {
    // Id 0 or an unknown id gives Nothing. Otherwise the object shares the document's template
    // pointer, so edits through it change the list in place.
    const ListTemplateData* t = listData(doc->content, id);
    if (!t) return Variant::nothing();
    return automation::make<ListTemplate>(doc->session(), doc->content.lists[id - 1], doc);
}

const ListTemplate& listTemplateOf(const Variant& v) {
    // Any argument that is not a ListTemplate object raises a type mismatch.
    const ListTemplate* t = automation::as<ListTemplate>(v);
    if (!t) vb::raise(vb::kTypeMismatch);
    return *t;
}

void ListTemplate::changed() const {
    // Gallery templates have no document, so editing them marks nothing as changed.
    if (!doc) return;
    doc->content.touch();
    doc->app().changed();
}

// Steps: find or create the list id; then either link it into styles, or put paragraphs into it as
// `applyTo` asks. With `continuePrevious`, when an earlier list is found, `tmpl` is not used at
// all.
void ListFormat::apply(const ListTemplateData& tmpl, bool continuePrevious, int applyTo) {
    Document& d = target.document();
    d.checkEditable();
    TextDocument& c = d.content;
    Story& s = *target.story;
    const Units u = c.units(s);
    const auto touched = u.within(wd::Paragraph, target.start(), target.end());
    int id = 0;
    if (continuePrevious) {
        // The list of the nearest numbered paragraph before the range.
        for (int pos = touched.front().first; pos > 0 && id == 0;) {
            pos = u.paragraph(pos - 1).first;
            id = listOf(c, s, pos).first;
        }
    }
    if (id == 0) id = addList(c, tmpl);
    // If any level names an existing paragraph style, the list is attached only through those
    // styles, and the range's paragraphs are not edited directly.
    const bool linked = std::any_of(tmpl.levels.begin(), tmpl.levels.end(), [&](const ListLevelData& v) {
        const StyleDef* st = v.linkedStyle.isEmpty() ? nullptr : c.style(v.linkedStyle);
        return st && st->type == wd::StyleTypeParagraph;
    });
    if (linked) {
        linkStyles(c, id);
    } else {
        // The paragraphs of the range and, unless only the selection is
        // asked for, the rest of the list the first of them is in.
        const int old = listOf(c, s, touched.front().first).first;
        for (const Bounds& p : u.within(wd::Paragraph, 0, s.length())) {
            const bool inRange = p.first >= touched.front().first && p.first <= touched.back().first;
            // For old-list paragraphs A, B, C with the range on B: ApplyToSelection moves only B,
            // ApplyToThisPointForward moves B and C, and the whole-list default moves all three.
            const bool ofOldList = old != 0 && applyTo != ApplyToSelection && listOf(c, s, p.first).first == old &&
                                   (applyTo != ApplyToThisPointForward || p.first >= touched.front().first);
            // Passing no level keeps each paragraph's current level, or 1 for paragraphs not yet
            // in a list.
            if (inRange || ofOldList) joinList(c, s, p.first, p.first, id);
        }
    }
    d.app().changed();
}

namespace {

// ApplyBulletDefault, ApplyNumberDefault, ApplyOutlineNumberDefault: the
// gallery's first template, or the numbers taken away when the paragraphs
// already have that kind of list.
Variant applyDefault(ListFormat& f, int gallery) {
    TextDocument& c = f.target.content();
    // This works as a toggle. If every paragraph of the range already has this kind of list, the
    // numbers are removed. Otherwise the gallery's first template is applied as a new list.
    const int wanted = gallery == BulletGallery ? ListBullet : gallery == NumberGallery ? ListSimpleNumbering : ListOutlineNumbering;
    bool all = true;
    for (const Bounds& p : c.units(*f.target.story).within(wd::Paragraph, f.target.start(), f.target.end()))
        all = all && listTypeOf(c, *f.target.story, p.first) == wanted;
    if (all) {
        // Only the removal branch checks editability here; ListFormat::apply does its own check.
        f.target.document().checkEditable();
        leaveList(c, *f.target.story, f.target.start(), f.target.end());
        f.app().changed();
        return Variant();
    }
    Application& app = f.app();
    if (!app.listGalleries) app.listGalleries = std::make_shared<ListGalleriesData>();
    f.apply(*app.listGalleries->templates[gallery - 1][0], false, ApplyToWholeList);
    return Variant();
}

// The first paragraph's list and level.
std::pair<int, int> firstList(const ListFormat& f) {
    const TextDocument& c = f.target.content();
    // Looks only at the paragraph containing the range's start.
    return listOf(c, *f.target.story, c.units(*f.target.story).paragraph(f.target.start()).first);
}

void setLevel(ListFormat& f, int delta, int absolute) {
    // For each listed paragraph in the range, an absolute level > 0 wins, otherwise the current
    // level plus `delta` is used. The result is clamped to 1..9, so indenting a level-9 item
    // leaves it at 9.
    Document& d = f.target.document();
    d.checkEditable();
    TextDocument& c = d.content;
    Story& s = *f.target.story;
    for (const Bounds& p : c.units(s).within(wd::Paragraph, f.target.start(), f.target.end())) {
        const auto [id, level] = listOf(c, s, p.first);
        // Paragraphs outside any list are skipped. The others keep their list, and putLevel
        // rewrites their indents from the new level.
        if (id == 0) continue;
        joinList(c, s, p.first, p.first, id, std::clamp(absolute > 0 ? absolute : level + delta, 1, kLevels));
    }
    d.app().changed();
}

}  // namespace

const MemberTable<ListFormat>& ListFormat::members() {
    // The table is built once and then shared by every ListFormat.
    static const MemberTable<ListFormat> table = [] {
        MemberTable<ListFormat> t(QStringLiteral("ListFormat"));
        t.prop(QStringLiteral("ListType"), [](ListFormat& f, const Args&) {
            const TextDocument& c = f.target.content();
            // -1 means no paragraph has been seen yet. The first paragraph whose type differs
            // makes the answer mixed, and an empty range yields 0.
            int type = -1;
            for (const Bounds& p : c.units(*f.target.story).within(wd::Paragraph, f.target.start(), f.target.end())) {
                const int k = listTypeOf(c, *f.target.story, p.first);
                if (type >= 0 && k != type) return Variant(int(ListMixedNumbering));
                type = k;
            }
            return Variant(std::max(type, 0));
        });
        t.prop(QStringLiteral("ListString"), [](ListFormat& f, const Args&) {
            return Variant(listStringOf(f.target.content(), *f.target.story, f.target.start()));
        });
        t.prop(QStringLiteral("ListValue"), [](ListFormat& f, const Args&) {
            const TextDocument& c = f.target.content();
            const auto [id, level] = firstList(f);
            if (id == 0) return Variant(0);
            // The number of the paragraph at its level, counted as listStrings counts.
            const int start = c.units(*f.target.story).paragraph(f.target.start()).first;
            int n = 0;
            std::array<int, kLevels> count{};
            std::array<bool, kLevels> on{};
            for (const Bounds& p : c.units(*f.target.story).within(wd::Paragraph, 0, start + 1)) {
                const auto [pid, pl] = listOf(c, *f.target.story, p.first);
                if (pid != id) continue;
                const int k = pl - 1;
                count[k] = on[k] ? count[k] + 1 : c.lists[id - 1]->levels[k].startAt;
                on[k] = true;
                for (int deeper = k + 1; deeper < kLevels; ++deeper) on[deeper] = false;
                if (p.first == start) n = count[k];
            }
            return Variant(n);
        });
        t.prop(QStringLiteral("ListLevelNumber"), [](ListFormat& f, const Args&) { return Variant(firstList(f).second); },
               [](ListFormat& f, const Args&, const Variant& v) {
                   const int level = vb::toLong(v);
                   // Levels outside 1..9 raise out-of-range before any paragraph changes.
                   if (level < 1 || level > kLevels) outOfRange();
                   setLevel(f, 0, level);
               });
        // The template of the first paragraph's list, or Nothing when that paragraph is in no
        // list.
        t.prop(QStringLiteral("ListTemplate"), [](ListFormat& f, const Args&) { return makeListTemplate(f.target.doc, firstList(f).first); });
        t.prop(QStringLiteral("SingleList"), [](ListFormat& f, const Args&) {
            const TextDocument& c = f.target.content();
            int id = -1;
            // True only when every paragraph is in the same list. Any paragraph outside a list
            // gives false, and an empty range gives true.
            for (const Bounds& p : c.units(*f.target.story).within(wd::Paragraph, f.target.start(), f.target.end())) {
                const int k = listOf(c, *f.target.story, p.first).first;
                if (k == 0 || (id >= 0 && k != id)) return wordBool(false);
                id = k;
            }
            return wordBool(true);
        });
        t.change(QStringLiteral("ApplyListTemplate"), [](ListFormat& f, const Args& a) {
            const ListTemplate& tmpl = listTemplateOf(a.at(0, QStringLiteral("ListTemplate")));
            const bool continuing = automation::boolArg(a, 1, QStringLiteral("ContinuePreviousList"), false);
            const int applyTo = automation::longArg(a, 2, QStringLiteral("ApplyTo"), ApplyToWholeList);
            // The template's data is applied, not the object: a new list copies it, unless an
            // earlier list is continued.
            f.apply(*tmpl.data, continuing, applyTo);
            return Variant();
        });
        t.change(QStringLiteral("ApplyListTemplateWithLevel"), [](ListFormat& f, const Args& a) {
            const ListTemplate& tmpl = listTemplateOf(a.at(0, QStringLiteral("ListTemplate")));
            f.apply(*tmpl.data, automation::boolArg(a, 1, QStringLiteral("ContinuePreviousList"), false),
                    automation::longArg(a, 2, QStringLiteral("ApplyTo"), ApplyToWholeList));
            return Variant();
        });
        t.change(QStringLiteral("ApplyBulletDefault"), [](ListFormat& f, const Args&) { return applyDefault(f, BulletGallery); });
        t.change(QStringLiteral("ApplyNumberDefault"), [](ListFormat& f, const Args&) { return applyDefault(f, NumberGallery); });
        t.change(QStringLiteral("ApplyOutlineNumberDefault"), [](ListFormat& f, const Args&) { return applyDefault(f, OutlineNumberGallery); });
        t.change(QStringLiteral("RemoveNumbers"), [](ListFormat& f, const Args&) {
            Document& d = f.target.document();
            d.checkEditable();
            // Removes numbers unconditionally, unlike applyDefault, which removes them only when
            // every paragraph has the same kind.
            leaveList(d.content, *f.target.story, f.target.start(), f.target.end());
            d.app().changed();
            return Variant();
        });
        t.change(QStringLiteral("ListIndent"), [](ListFormat& f, const Args&) {
            // Moves each listed paragraph one level deeper; ListOutdent below moves one level up.
            // Both are clamped to 1..9.
            setLevel(f, 1, 0);
            return Variant();
        });
        t.change(QStringLiteral("ListOutdent"), [](ListFormat& f, const Args&) {
            setLevel(f, -1, 0);
            return Variant();
        });
        t.prop(QStringLiteral("Application"), [](ListFormat& f, const Args&) { return f.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<ListTemplate>& ListTemplate::members() {
    static const MemberTable<ListTemplate> table = [] {
        MemberTable<ListTemplate> t(QStringLiteral("ListTemplate"));
        t.method(QStringLiteral("ListLevels"), [](ListTemplate& x, const Args& a) {
            // The levels collection holds a shared pointer to this template, so it stays valid
            // after the caller drops the template.
            auto self = std::static_pointer_cast<ListTemplate>(x.shared_from_this());
            return collectionOrItem(automation::make<ListLevels>(x.session(), self), a);
        });
        t.prop(QStringLiteral("OutlineNumbered"), [](ListTemplate& x, const Args&) { return wordBool(x.data->outline); },
               [](ListTemplate& x, const Args&, const Variant& v) {
                   x.data->outline = vb::toBool(v);
                   x.changed();
               });
        t.prop(QStringLiteral("Name"), [](ListTemplate& x, const Args&) { return Variant(x.data->name); },
               [](ListTemplate& x, const Args&, const Variant& v) {
                   x.data->name = vb::toText(v);
                   x.changed();
               });
        t.prop(QStringLiteral("Application"), [](ListTemplate& x, const Args&) { return x.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<ListTemplates>& ListTemplates::members() {
    static const MemberTable<ListTemplates> table = [] {
        MemberTable<ListTemplates> t(QStringLiteral("ListTemplates"));
        // Returns the document's templates when there is a document, else the gallery's seven.
        // Either way it is a copy of the pointers, so items share the templates themselves.
        auto all = [](ListTemplates& x) -> std::vector<ListTemplatePtr> {
            if (x.doc) {
                x.doc->checkOpen();
                return x.doc->content.lists;
            }
            Application& app = x.app();
            if (!app.listGalleries) app.listGalleries = std::make_shared<ListGalleriesData>();
            const auto& g = app.listGalleries->templates[x.gallery - 1];
            return {g.begin(), g.end()};
        };
        t.prop(QStringLiteral("Count"), [all](ListTemplates& x, const Args&) { return Variant(int(all(x).size())); });
        t.method(QStringLiteral("Item"), [all](ListTemplates& x, const Args& a) {
            const auto list = all(x);
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Indexes are 1-based; anything outside 1..Count raises a missing member.
            if (i < 1 || i > int(list.size())) missingMember();
            return automation::make<ListTemplate>(x.session(), list[i - 1], x.doc);
        });
        t.defaultMember(QStringLiteral("Item"));
        t.change(QStringLiteral("Add"), [](ListTemplates& x, const Args& a) {
            // Only a document's collection can add templates; a gallery's raises "not supported".
            if (!x.doc) vb::raise(vb::kMemberNotSupported);
            x.doc->checkOpen();
            // The new template copies the first number template, or the second outline template
            // when OutlineNumbered is true. Its id is the new count.
            ListTemplateData d = automation::boolArg(a, 0, QStringLiteral("OutlineNumbered"), false)
                                     ? galleryTemplate(OutlineNumberGallery, 2)
                                     : galleryTemplate(NumberGallery, 1);
            d.name = automation::textArg(a, 1, QStringLiteral("Name"));
            const int id = addList(x.doc->content, d);
            return makeListTemplate(x.doc, id);
        });
        t.prop(QStringLiteral("Application"), [](ListTemplates& x, const Args&) { return x.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<ListLevels>& ListLevels::members() {
    static const MemberTable<ListLevels> table = [] {
        MemberTable<ListLevels> t(QStringLiteral("ListLevels"));
        // Every template has exactly nine levels.
        t.prop(QStringLiteral("Count"), [](ListLevels&, const Args&) { return Variant(kLevels); });
        t.method(QStringLiteral("Item"), [](ListLevels& x, const Args& a) {
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > kLevels) missingMember();
            // The level keeps its owning template and 1-based index.
            return automation::make<ListLevel>(x.session(), x.owner, i);
        });
        t.defaultMember(QStringLiteral("Item"));
        return t;
    }();
    return table;
}

namespace {

template <class V>
void levelProp(MemberTable<ListLevel>& t, const QString& name, V ListLevelData::*field, std::function<V(const Variant&)> convert) {
    t.prop(name, [field](ListLevel& x, const Args&) {
        if constexpr (std::is_same_v<V, double>) return single(x.data().*field);
        else return Variant(x.data().*field);
    },
           [field, convert](ListLevel& x, const Args&, const Variant& v) {
               x.data().*field = convert(v);
               x.owner->changed();
           });
}

double position(const Variant& v) {
    // Positions are accepted only within ±1584 points; anything beyond raises out-of-range.
    const double p = double(vb::toSingle(v));
    if (p < -1584 || p > 1584) outOfRange();
    return p;
}

}  // namespace

const MemberTable<ListLevel>& ListLevel::members() {
    static const MemberTable<ListLevel> table = [] {
        MemberTable<ListLevel> t(QStringLiteral("ListLevel"));
        auto text = [](const Variant& v) { return vb::toText(v); };
        auto whole = [](const Variant& v) { return int(vb::toLong(v)); };
        levelProp<QString>(t, QStringLiteral("NumberFormat"), &ListLevelData::numberFormat, text);
        levelProp<int>(t, QStringLiteral("NumberStyle"), &ListLevelData::numberStyle, whole);
        levelProp<double>(t, QStringLiteral("NumberPosition"), &ListLevelData::numberPosition, position);
        levelProp<double>(t, QStringLiteral("TextPosition"), &ListLevelData::textPosition, position);
        levelProp<double>(t, QStringLiteral("TabPosition"), &ListLevelData::tabPosition, position);
        levelProp<int>(t, QStringLiteral("Alignment"), &ListLevelData::alignment, [](const Variant& v) {
            // Only alignments 0, 1 and 2 are accepted.
            const int a = vb::toLong(v);
            if (a < 0 || a > 2) outOfRange();
            return a;
        });
        levelProp<int>(t, QStringLiteral("StartAt"), &ListLevelData::startAt, whole);
        levelProp<int>(t, QStringLiteral("TrailingCharacter"), &ListLevelData::trailingCharacter, whole);
        t.prop(QStringLiteral("LinkedStyle"), [](ListLevel& x, const Args&) { return Variant(x.data().linkedStyle); },
               [](ListLevel& x, const Args&, const Variant& v) {
                   const QString name = styleNameOf(v);
                   // A document's template must name an existing style, which is stored under the
                   // style's own name. A gallery template stores the name unchecked, and an empty
                   // name clears the link.
                   if (!name.isEmpty() && x.owner->doc) {
                       const StyleDef* st = x.owner->doc->content.style(name);
                       if (!st) missingMember();
                       x.data().linkedStyle = st->name;
                   } else {
                       x.data().linkedStyle = name;
                   }
                   x.owner->changed();
               });
        t.prop(QStringLiteral("Index"), [](ListLevel& x, const Args&) { return Variant(x.index); });
        t.prop(QStringLiteral("Application"), [](ListLevel& x, const Args&) { return x.app().self(); });
        return t;
    }();
    return table;
}

const MemberTable<ListGalleries>& ListGalleries::members() {
    static const MemberTable<ListGalleries> table = [] {
        MemberTable<ListGalleries> t(QStringLiteral("ListGalleries"));
        // There are three galleries: bullets, numbers and outline numbers.
        t.prop(QStringLiteral("Count"), [](ListGalleries&, const Args&) { return Variant(3); });
        t.method(QStringLiteral("Item"), [](ListGalleries& x, const Args& a) {
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Only BulletGallery through OutlineNumberGallery are valid indexes.
            if (i < BulletGallery || i > OutlineNumberGallery) missingMember();
            return automation::make<ListGallery>(x.session(), i);
        });
        t.defaultMember(QStringLiteral("Item"));
        return t;
    }();
    return table;
}

const MemberTable<ListGallery>& ListGallery::members() {
    static const MemberTable<ListGallery> table = [] {
        MemberTable<ListGallery> t(QStringLiteral("ListGallery"));
        t.method(QStringLiteral("ListTemplates"), [](ListGallery& g, const Args& a) {
            // The collection gets the gallery's type and no document, so `all` reads the
            // application's gallery templates.
            return collectionOrItem(automation::make<ListTemplates>(g.session(), g.type, DocumentPtr()), a);
        });
        t.method(QStringLiteral("Reset"), [](ListGallery& g, const Args& a) {
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > kGalleryTemplates) missingMember();
            Application& app = g.app();
            if (!app.listGalleries) app.listGalleries = std::make_shared<ListGalleriesData>();
            *app.listGalleries->templates[g.type - 1][i - 1] = galleryTemplate(g.type, i);
            return Variant();
        });
        t.method(QStringLiteral("Modified"), [](ListGallery& g, const Args& a) {
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            if (i < 1 || i > kGalleryTemplates) missingMember();
            Application& app = g.app();
            // Galleries that were never built cannot have been changed, so nothing is built here.
            if (!app.listGalleries) return wordBool(false);
            const ListTemplateData& now = *app.listGalleries->templates[g.type - 1][i - 1];
            const ListTemplateData first = galleryTemplate(g.type, i);
            bool same = now.outline == first.outline;
            for (int l = 0; l < kLevels && same; ++l) {
                const ListLevelData &x = now.levels[l], &y = first.levels[l];
                // Only the outline flag, format, style, number and text positions, linked style
                // and startAt are compared. A change to the tab, alignment, font, trailing
                // character or name alone reports unmodified.
                same = x.numberFormat == y.numberFormat && x.numberStyle == y.numberStyle && x.numberPosition == y.numberPosition &&
                       x.textPosition == y.textPosition && x.linkedStyle == y.linkedStyle && x.startAt == y.startAt;
            }
            return wordBool(!same);
        });
        t.prop(QStringLiteral("Application"), [](ListGallery& g, const Args&) { return g.app().self(); });
        return t;
    }();
    return table;
}

}  // namespace word
