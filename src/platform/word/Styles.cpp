/*
 * Exposes a document's styles to the automation object model. The Styles collection counts them,
 * finds one by number or name, and adds new ones built from the selection. Each Style object keeps
 * only a name and finds its definition through def(), which looks it up in the document's content
 * on each call. Built-in style constants map to Spanish names, and Description is built in Spanish
 * from what a style sets that differs from its base. Edits write to content.styles and call touch
 * on the content; renaming and deleting also rewrite other styles' base and next references.
 */
#include "platform/word/Styles.h"

#include "platform/automation/Arguments.h"
#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/Font.h"
#include "platform/word/Lists.h"
#include "platform/word/Selection.h"
#include "platform/word/Windows.h"
#include "platform/word/Paragraphs.h"

#include <algorithm>
#include <cmath>

namespace word {

using automation::MemberTable;

Variant makeStyle(const DocumentPtr& doc, const QString& name) {
    // An empty name gives Nothing rather than a Style object whose every member would then fail
    // its lookup in def().
    if (name.isEmpty()) return Variant::nothing();
    return automation::make<Style>(doc->session(), doc, name);
}

Variant makeStyles(const DocumentPtr& doc) { return automation::make<Styles>(doc->session(), doc); }

namespace {

constexpr int kStyleTypeParagraphOnly = 5;  // wdStyleTypeParagraphOnly
constexpr int kStyleTypeLinked = 6;         // wdStyleTypeLinked

// A new style of the document. A paragraph style (linked unless made
// paragraph-only) is based on the style of the selection's paragraph and
// takes that paragraph's direct format and the direct font of the
// selection's first character, as a style made from the selection does.
StyleDef styleFromSelection(Document& d, const QString& name, int type) {
    // A style made here is never built in, so the NameLocal setter and Delete accept it.
    StyleDef st;
    st.name = name;
    st.builtIn = false;
    // Paragraph-only (5) and linked (6) are both stored as paragraph styles; the difference
    // survives only in the linked flag set below.
    st.type = type == kStyleTypeParagraphOnly || type == kStyleTypeLinked ? int(wd::StyleTypeParagraph) : type;
    // Character, table and list styles come back bare: no base style and no formats taken from the
    // selection.
    if (st.type != wd::StyleTypeParagraph) return st;
    st.linked = type != kStyleTypeParagraphOnly;
    st.baseStyle = QStringLiteral("Normal");
    // Without a window or selection, the new paragraph style is based on Normal and has no direct
    // formats.
    if (!d.window || !d.window->selection) return st;
    const TextSpan& sel = d.window->selection->target;
    // A selection that lies in another document is ignored, so another document's formats are not
    // copied into this one.
    if (sel.doc.get() != &d) return st;
    const TextDocument& c = d.content;
    const Story& story = *sel.story;
    // Clamping to length() - 1 keeps `at` on a real character; a story always ends with its
    // paragraph mark, so a selection at the very end reads that mark.
    const int at = std::clamp(sel.start(), 0, story.length() - 1);
    const StyleDef* base = c.style(c.paragraphStyle(story, at));
    if (base && base->type == wd::StyleTypeParagraph) st.baseStyle = base->name;
    st.font = c.charFormats.at(story.charFormat(at));
    // The paragraph format is read at the paragraph's mark, since that is where a paragraph's
    // formatting counts, not at `at`.
    st.para = c.paraFormats.at(story.paraFormat(c.paragraphMark(story, at)));
    // The paragraph's own style and list membership are dropped, so the new style does not name a
    // style as its own format or carry the paragraph into a list.
    for (int f : {int(ParaStyle), int(ParaListId), int(ParaListLevel)}) st.para.clear(f);
    return st;
}

}  // namespace

QString styleNameOf(const Variant& v) {
    if (const Style* s = automation::as<Style>(v)) return s->def().name;
    if (v.isString()) return v.string();
    // Negative numbers are built-in style constants, mapped to their Spanish names; any other
    // number goes to missingMember.
    if (vb::isNumeric(v)) {
        switch (vb::toLong(v)) {
        case -1: return QStringLiteral("Normal");
        case -2: return QStringLiteral("Título 1");
        case -3: return QStringLiteral("Título 2");
        case -4: return QStringLiteral("Título 3");
        case -63: return QStringLiteral("Título");
        case -75: return QStringLiteral("Subtítulo");
        case -86: return QStringLiteral("Hipervínculo");
        case -158: return QStringLiteral("Sin espaciado");
        case -180: return QStringLiteral("Párrafo de lista");
        default: missingMember();
        }
    }
    // Reached only for a value that is neither a Style, a text nor a number.
    vb::raise(vb::kTypeMismatch);
}

namespace {

// A measure as the description writes it: up to two decimals, a point as
// the decimal sign ("12.5").
QString measure(double v) {
    // The value is first narrowed to float, then rounded to two decimals; for example 10.126 gives
    // 1012.6, rounded to 1013, so 10.13.
    const double rounded = std::round(double(float(v)) * 100) / 100;
    // The 'g' format with 10 digits prints no trailing zeros, so 12.50 reads "12.5" and 12 reads
    // "12".
    return QString::number(rounded, 'g', 10);
}
QString points(double v) { return measure(v) + QStringLiteral(" pto"); }
// The stored measures are points; dividing by 28.35 points per centimetre gives centimetres, so
// 56.7 reads "2 cm".
QString centimetres(double v) { return measure(v / 28.35) + QStringLiteral(" cm"); }

}  // namespace

QString colorName(double bgr) {
    // The value is read in BGR order: the low byte is printed first in the custom form.
    const int v = int(bgr);
    if (v == kColorAutomatic) return QStringLiteral("Automático");
    struct Named {
        int value;
        const char* name;
    };
    // Word's standard colours, and black and white.
    static const Named names[] = {
        {rgb(0, 0, 0), "Negro"},            {rgb(255, 255, 255), "Blanco"}, {rgb(192, 0, 0), "Rojo oscuro"},
        {rgb(255, 0, 0), "Rojo"},           {rgb(255, 192, 0), "Naranja"},  {rgb(255, 255, 0), "Amarillo"},
        {rgb(146, 208, 80), "Verde claro"}, {rgb(0, 176, 80), "Verde"},     {rgb(0, 176, 240), "Azul claro"},
        {rgb(0, 112, 192), "Azul"},         {rgb(0, 32, 96), "Azul oscuro"}, {rgb(112, 48, 160), "Púrpura"},
    };
    for (const Named& n : names)
        if (n.value == v) return QString::fromUtf8(n.name);
    // A value not in the table is spelled out byte by byte; 0x804020 gives "Color
    // personalizado(RGB(32;64;128))".
    return QStringLiteral("Color personalizado(RGB(%1;%2;%3))").arg(v & 0xFF).arg((v >> 8) & 0xFF).arg((v >> 16) & 0xFF);
}

QString describeStyle(const TextDocument& doc, const StyleDef& st) {
    // A description stored with the style takes precedence over one built from its formats.
    if (!st.description.isEmpty()) return st.description;
    // What the style sets that differs from its base style (or from the
    // document's defaults when it has none).
    const CharProps baseFont = st.baseStyle.isEmpty() ? defaultCharProps() : doc.styleFont(st.baseStyle);
    const ParaProps basePara = st.baseStyle.isEmpty() ? defaultParaProps() : doc.styleParagraph(st.baseStyle);
    auto fontDiffers = [&](int f) {
        if (!st.font.has(f)) return false;
        // Font names are compared as text; every other field is compared at float precision, so
        // differences below that precision are not described.
        return f == FontName ? st.font.text != baseFont.text : float(st.font.number(f)) != float(baseFont.number(f));
    };
    auto paraDiffers = [&](int f) { return st.para.has(f) && float(st.para.number(f)) != float(basePara.number(f)); };
    // A field counts as switched on when its value is non-zero; fontDiffers decides first whether
    // it is mentioned at all.
    auto on = [&](int f) { return st.font.number(f) != 0; };

    QStringList parts;
    QStringList font;
    if (fontDiffers(FontName)) font << QStringLiteral("(Predeterminado) ") + st.font.text;
    if (fontDiffers(FontSize)) font << points(st.font.number(FontSize));
    if (fontDiffers(FontBold)) font << (on(FontBold) ? QStringLiteral("Negrita") : QStringLiteral("Sin Negrita"));
    if (fontDiffers(FontItalic)) font << (on(FontItalic) ? QStringLiteral("Cursiva") : QStringLiteral("Sin Cursiva"));
    if (fontDiffers(FontUnderline)) {
        const int kind = int(st.font.number(FontUnderline));
        if (kind == 0) font << QStringLiteral("Sin subrayado");
        else if (kind == 1) font << QStringLiteral("Subrayado");
        else if (kind == 2) font << QStringLiteral("Subrayado de palabras");
        else font << QStringLiteral("Subrayado: %1").arg(kind);
    }
    // The font name, size, bold, italic and underline share one "Fuente:" part; the other font
    // fields each get a part of their own.
    if (!font.isEmpty()) parts << QStringLiteral("Fuente: ") + font.join(QStringLiteral(", "));
    if (fontDiffers(FontColor)) parts << QStringLiteral("Color de fuente: ") + colorName(st.font.number(FontColor));
    struct Effect {
        int field;
        const char* name;
    };
    static const Effect effects[] = {
        {FontStrikeThrough, "Tachado"}, {FontDoubleStrikeThrough, "Doble tachado"}, {FontSuperscript, "Superíndice"},
        {FontSubscript, "Subíndice"},   {FontShadow, "Sombra"},                     {FontOutline, "Contorno"},
        {FontEmboss, "Relieve"},        {FontEngrave, "Grabado"},                   {FontSmallCaps, "Versales"},
        {FontAllCaps, "Mayúsculas"},    {FontHidden, "Oculto"},
    };
    for (const Effect& e : effects)
        if (fontDiffers(e.field))
            parts << (on(e.field) ? QString::fromUtf8(e.name) : QStringLiteral("Sin ") + QString::fromUtf8(e.name).toLower());
    if (fontDiffers(FontSpacing)) {
        const double v = st.font.number(FontSpacing);
        // A negative spacing is described by its absolute value as compressed; for example -1.5
        // reads "Comprimido  1.5 pto".
        parts << (v < 0 ? QStringLiteral("Comprimido  ") + points(-v) : QStringLiteral("Expandido  ") + points(v));
    }
    if (fontDiffers(FontScaling)) parts << QStringLiteral("Escala de caracteres: %1%").arg(int(st.font.number(FontScaling)));
    if (fontDiffers(FontKerning)) parts << QStringLiteral("Interletraje ") + points(st.font.number(FontKerning));

    if (paraDiffers(ParaAlignment)) {
        static const char* names[] = {"Izquierda", "Centrado", "Derecha", "Justificado"};
        // Alignment values past 3 are clamped, so any value from 3 upward reads "Justificado" and
        // negative values read "Izquierda".
        parts << QString::fromUtf8(names[std::clamp(int(st.para.number(ParaAlignment)), 0, 3)]);
    }
    QStringList indent;
    if (paraDiffers(ParaLeftIndent)) indent << QStringLiteral("Izquierda:  ") + centimetres(st.para.number(ParaLeftIndent));
    if (paraDiffers(ParaRightIndent)) indent << QStringLiteral("Derecha:  ") + centimetres(st.para.number(ParaRightIndent));
    if (paraDiffers(ParaFirstLineIndent)) {
        const double v = st.para.number(ParaFirstLineIndent);
        // A negative first-line indent is a hanging indent and is described by its absolute value.
        indent << (v < 0 ? QStringLiteral("Sangría francesa:  ") + centimetres(-v) : QStringLiteral("Primera línea:  ") + centimetres(v));
    }
    if (!indent.isEmpty()) parts << QStringLiteral("Sangría: ") + indent.join(QStringLiteral(", "));
    // If either the rule or the amount differs, both are described, each taken from the style
    // where it sets it and otherwise from the base.
    if (paraDiffers(ParaLineSpacingRule) || paraDiffers(ParaLineSpacing)) {
        const int rule = int(st.para.has(ParaLineSpacingRule) ? st.para.number(ParaLineSpacingRule) : basePara.number(ParaLineSpacingRule));
        const double spacing = st.para.has(ParaLineSpacing) ? st.para.number(ParaLineSpacing) : basePara.number(ParaLineSpacing);
        QString text;
        switch (rule) {
        case wd::LineSpaceSingle: text = QStringLiteral("sencillo"); break;
        case wd::LineSpace1pt5: text = QStringLiteral("1,5 líneas"); break;
        case wd::LineSpaceDouble: text = QStringLiteral("doble"); break;
        case wd::LineSpaceAtLeast: text = QStringLiteral("Mínimo  ") + points(spacing); break;
        case wd::LineSpaceExactly: text = QStringLiteral("Exacto  ") + points(spacing); break;
        // Any other rule is multiple line spacing, where 12 points count as one line: a spacing of
        // 18 reads "Múltiple  1.5 lín.".
        default: text = QStringLiteral("Múltiple  ") + measure(spacing / 12) + QStringLiteral(" lín."); break;
        }
        parts << QStringLiteral("Interlineado:  ") + text;
    }
    const bool before = paraDiffers(ParaSpaceBefore), after = paraDiffers(ParaSpaceAfter);
    if (before) parts << QStringLiteral("Espacio Antes:  ") + points(st.para.number(ParaSpaceBefore));
    // When space before is also described, the second item is shortened to "Después".
    if (after) parts << (before ? QStringLiteral("Después:  ") : QStringLiteral("Espacio Después:  ")) + points(st.para.number(ParaSpaceAfter));
    if (paraDiffers(ParaKeepWithNext) && st.para.number(ParaKeepWithNext) != 0) parts << QStringLiteral("Conservar con el siguiente");
    if (paraDiffers(ParaKeepTogether) && st.para.number(ParaKeepTogether) != 0) parts << QStringLiteral("Conservar líneas juntas");
    if (paraDiffers(ParaPageBreakBefore) && st.para.number(ParaPageBreakBefore) != 0) parts << QStringLiteral("Salto de página anterior");
    // Only outline levels below 10 are described.
    if (paraDiffers(ParaOutlineLevel) && st.para.number(ParaOutlineLevel) < 10) parts << QStringLiteral("Nivel %1").arg(int(st.para.number(ParaOutlineLevel)));

    if (st.linked) parts << QStringLiteral("Estilo: Vinculado");
    if (st.quickStyle) parts << QStringLiteral("Estilo rápido");
    if (!st.baseStyle.isEmpty()) parts << QStringLiteral("Basado en: ") + st.baseStyle;
    // A next style that names the style itself is left out.
    if (!st.nextStyle.isEmpty() && st.nextStyle != st.name) parts << QStringLiteral("Estilo siguiente: ") + st.nextStyle;
    return parts.join(QStringLiteral(", "));
}

const MemberTable<Styles>& Styles::members() {
    static const auto table = MemberTable<Styles>(QStringLiteral("Styles"))
        .prop(QStringLiteral("Count"), [](Styles& s, const Args&) {
            s.doc->checkOpen();
            return Variant(int(s.doc->content.styles.size()));
        })
        .method(QStringLiteral("Item"), [](Styles& s, const Args& a) {
            s.doc->checkOpen();
            const Variant key = a.at(0, QStringLiteral("Index"));
            auto& list = s.doc->content.styles;
            // Texts, Style objects and negative constants are looked up by name; only zero and
            // positive numbers are treated as positions.
            if (key.isString() || automation::as<Style>(key) || (vb::isNumeric(key) && vb::toLong(key) < 0)) {
                const QString name = styleNameOf(key);
                const StyleDef* st = s.doc->content.style(name);
                if (!st) missingMember();
                // The stored name is passed on, so the returned object follows the document's own
                // spelling of the style.
                return makeStyle(s.doc, st->name);
            }
            const int i = vb::toLong(key);
            // Positions are 1-based: 0 or a number past the count goes to missingMember.
            if (i < 1 || i > int(list.size())) missingMember();
            return makeStyle(s.doc, list[i - 1].name);
        })
        .defaultMember(QStringLiteral("Item"))
        .change(QStringLiteral("Add"), [](Styles& s, const Args& a) {
            s.doc->checkOpen();
            const QString name = vb::toText(a.at(0, QStringLiteral("Name")));
            if (name.trimmed().isEmpty()) fail(kCommandFailed, QStringLiteral("El nombre del estilo no es válido."));
            // An existing style found under this name blocks the addition; the lookup is
            // content.style, the same one that Item and def use.
            if (s.doc->content.style(name)) fail(5173, QStringLiteral("Ya existe un estilo con este nombre."));
            const int type = automation::longArg(a, 1, QStringLiteral("Type"), wd::StyleTypeParagraph);
            // Accepted types run from the paragraph type through kStyleTypeLinked (6);
            // styleFromSelection turns 5 and 6 into paragraph styles.
            if (type < wd::StyleTypeParagraph || type > kStyleTypeLinked) outOfRange();
            s.doc->content.styles.push_back(styleFromSelection(*s.doc, name, type));
            // The content is touched after the push so caches built over the style list see the
            // new style.
            s.doc->content.touch();
            return makeStyle(s.doc, name);
        });
    return table;
}

StyleDef& Style::def() const {
    // Each call looks the style up by name again, so an object whose style was deleted or renamed
    // elsewhere goes to missingMember instead of reading stale data.
    doc->checkOpen();
    StyleDef* st = doc->content.style(name);
    if (!st) missingMember();
    return *st;
}

const MemberTable<Style>& Style::members() {
    static const MemberTable<Style> table = [] {
        MemberTable<Style> t(QStringLiteral("Style"));
        t.prop(QStringLiteral("NameLocal"), [](Style& s, const Args&) { return Variant(s.def().name); },
               [](Style& s, const Args&, const Variant& v) {
                   StyleDef& d = s.def();
                   if (d.builtIn) fail(kCommandFailed, QStringLiteral("No se puede cambiar el nombre de un estilo integrado."));
                   const QString old = d.name;
                   d.name = vb::toText(v);
                   // The object's own name follows the rename; without this its next def() call
                   // would no longer find the style.
                   s.name = d.name;
                   // Every style based on, or followed by, the old name is pointed at the new one.
                   for (StyleDef& other : s.doc->content.styles) {
                       if (other.baseStyle == old) other.baseStyle = d.name;
                       if (other.nextStyle == old) other.nextStyle = d.name;
                   }
                   s.doc->content.touch();
               });
        t.defaultMember(QStringLiteral("NameLocal"));
        t.prop(QStringLiteral("Type"), [](Style& s, const Args&) { return Variant(s.def().type); });
        t.prop(QStringLiteral("BuiltIn"), [](Style& s, const Args&) { return wordBool(s.def().builtIn); });
        // Always reports true.
        t.prop(QStringLiteral("InUse"), [](Style& s, const Args&) { return wordBool(true); });
        t.prop(QStringLiteral("QuickStyle"), [](Style& s, const Args&) { return wordBool(s.def().quickStyle); },
               [](Style& s, const Args&, const Variant& v) {
                   s.def().quickStyle = vb::toBool(v);
               });
        t.prop(QStringLiteral("AutomaticallyUpdate"), [](Style& s, const Args&) { return wordBool(s.def().automaticallyUpdate); },
               [](Style& s, const Args&, const Variant& v) {
                   s.def().automaticallyUpdate = vb::toBool(v);
               });
        t.prop(QStringLiteral("NoSpaceBetweenParagraphsOfSameStyle"), [](Style& s, const Args&) { return wordBool(s.def().noSpaceBetween); },
               [](Style& s, const Args&, const Variant& v) {
                   s.def().noSpaceBetween = vb::toBool(v);
                   s.doc->content.touch();
               });
        t.prop(QStringLiteral("BaseStyle"), [](Style& s, const Args&) { return Variant(s.def().baseStyle); },
               [](Style& s, const Args&, const Variant& v) {
                   const QString base = styleNameOf(v);
                   if (!base.isEmpty() && !s.doc->content.style(base)) missingMember();
                   // An empty name clears the base; otherwise the stored spelling of the existing
                   // style is kept, not the text that was given.
                   s.def().baseStyle = base.isEmpty() ? QString() : s.doc->content.style(base)->name;
                   s.doc->content.touch();
               });
        t.prop(QStringLiteral("NextParagraphStyle"), [](Style& s, const Args&) {
                   const StyleDef& d = s.def();
                   // An empty next style means the style is followed by itself, so its own name is
                   // returned.
                   return Variant(d.nextStyle.isEmpty() ? d.name : d.nextStyle);
               },
               [](Style& s, const Args&, const Variant& v) {
                   const QString next = styleNameOf(v);
                   if (!s.doc->content.style(next)) missingMember();
                   s.def().nextStyle = s.doc->content.style(next)->name;
               });
        t.prop(QStringLiteral("Description"), [](Style& s, const Args&) { return Variant(describeStyle(s.doc->content, s.def())); });
        t.prop(QStringLiteral("Font"), [](Style& s, const Args&) { return makeStyleFont(s.doc, s.def().name); });
        t.prop(QStringLiteral("ParagraphFormat"), [](Style& s, const Args&) { return makeStyleParagraphFormat(s.doc, s.def().name); });
        t.change(QStringLiteral("Delete"), [](Style& s, const Args&) {
            StyleDef& d = s.def();
            if (d.builtIn) fail(kCommandFailed, QStringLiteral("No se puede eliminar un estilo integrado."));
            const QString name = d.name;
            auto& list = s.doc->content.styles;
            // Styles based on the deleted one take its base instead, or Normal when it had none;
            // for example, if A is based on B, a style based on A becomes based on B.
            const QString base = d.baseStyle.isEmpty() ? QStringLiteral("Normal") : d.baseStyle;
            // All entries with this name are removed, not only the first.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const StyleDef& x) { return x.name == name; }), list.end());
            for (StyleDef& other : list) {
                if (other.baseStyle == name) other.baseStyle = base;
                if (other.nextStyle == name) other.nextStyle.clear();
            }
            // Paragraphs in the deleted style go back to Normal.
            for (const StoryPtr& story : s.doc->content.stories()) {
                // Every character's paragraph format is checked, not only paragraph marks, so no
                // character keeps a reference to the deleted style.
                for (int i = 0; i < story->length(); ++i) {
                    const ParaProps& p = s.doc->content.paraFormats.at(story->paraFormat(i));
                    if (p.has(ParaStyle) && p.text == name) {
                        ParaProps q = p;
                        q.putText(QStringLiteral("Normal"));
                        // The changed properties are interned again to get their index in the
                        // pool; the old entry in the pool is left as it is.
                        story->setParaFormat(i, s.doc->content.paraFormats.intern(q));
                    }
                }
                // Each story's revision is bumped, so caches keyed on it are rebuilt.
                story->touch();
            }
            s.doc->content.touch();
            return Variant();
        });
        t.prop(QStringLiteral("Linked"), [](Style& s, const Args&) { return wordBool(s.def().linked); });
        // Lists: the list a paragraph style numbers its paragraphs with.
        t.change(QStringLiteral("LinkToListTemplate"), [](Style& s, const Args& a) {
            StyleDef& d = s.def();
            if (d.type != wd::StyleTypeParagraph) fail(kCommandFailed, QStringLiteral("Solo un estilo de párrafo se vincula a una lista."));
            const ListTemplate& tmpl = listTemplateOf(a.at(0, QStringLiteral("ListTemplate")));
            const int level = automation::longArg(a, 1, QStringLiteral("ListLevelNumber"), 1);
            if (level < 1 || level > 9) outOfRange();
            TextDocument& c = s.doc->content;
            int id = 0;
            // The template's data are matched against the document's lists by identity; list ids
            // are 1-based, and when several match, the last one wins.
            for (std::size_t i = 0; i < c.lists.size(); ++i)
                if (c.lists[i] == tmpl.data) id = int(i) + 1;
            // A template that is not yet among the document's lists is added, and its new id is
            // used.
            if (id == 0) id = addList(c, *tmpl.data);
            // The level is linked to the style by name, so this is one more name that a rename has
            // to keep in step.
            c.lists[id - 1]->levels[level - 1].linkedStyle = d.name;
            linkStyles(c, id);
            return Variant();
        });
        t.prop(QStringLiteral("ListTemplate"), [](Style& s, const Args&) {
            // The list id comes from the style's own paragraph format, as ListLevelNumber below
            // reads it.
            return makeListTemplate(s.doc, int(s.doc->content.styleParagraph(s.def().name).number(ParaListId)));
        });
        t.prop(QStringLiteral("ListLevelNumber"), [](Style& s, const Args&) {
            const ParaProps p = s.doc->content.styleParagraph(s.def().name);
            // A style with no list (id 0 or less) reports level 0 whatever its stored level.
            return Variant(p.number(ParaListId) > 0 ? int(p.number(ParaListLevel)) : 0);
        });
        t.prop(QStringLiteral("Application"), [](Style& s, const Args&) { return s.app().self(); });
        return t;
    }();
    return table;
}

}  // namespace word
