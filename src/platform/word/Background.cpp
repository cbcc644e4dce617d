/*
 * Keeps a document's page colour as a JSON object under the "background" key of
 * Document::extensions and exposes it through Background, then FillFormat, then ColorFormat
 * automation objects. Each object holds only the document. Every read parses the colour afresh
 * through pageColourOf. Every write goes through change, which checks that the document is
 * editable, reads the colour, edits it and stores it with setPageColour. setPageColour drops the
 * entry when the colour equals the default and notifies the application. The colour the pages show
 * comes from a fixed theme table plus a tint, or from the stored rgb, and pageColourFromText
 * parses the text form's line on its own.
 */
#include "platform/word/Background.h"

#include "platform/word/Application.h"
#include "platform/word/Document.h"

#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace word {

using automation::MemberTable;

namespace {

// The key under Document::extensions that holds the page colour's JSON object; pageColourOf and
// setPageColour both go through it.
const QString kFamily = QStringLiteral("background");

constexpr int kNotThemeColor = -1;
constexpr int kLastThemeColor = 15;
// The largest colour value, with red, green and blue all 255. It is the default rgb and the upper
// bound that every rgb input is checked or clamped against.
constexpr int kWhite = 16777215;
// MsoColorType of ColorFormat.Type.
constexpr int kColorTypeRgb = 1;
constexpr int kColorTypeScheme = 2;

// Takes one 8-bit channel out of a packed colour: shift 0 gives red, 8 green and 16 blue, because
// the colour is red + 256 green + 65536 blue.
int channel(int rgb, int shift) { return (rgb >> shift) & 0xFF; }

// Read, edit, write back. The editability check comes first, so a locked document raises before
// anything is read, and setPageColour then stores or drops the entry and reports the change.
void change(Document& d, const std::function<void(PageColour&)>& edit) {
    d.checkEditable();
    PageColour c = pageColourOf(d);
    edit(c);
    setPageColour(d, c);
}

}  // namespace

int themeRgb(int themeColor) {
    // The colours of the theme "Office", as red, green, blue.
    static const int colours[][3] = {
        {0, 0, 0},       {255, 255, 255}, {31, 73, 125},  {238, 236, 225}, {79, 129, 189},  {192, 80, 77},
        {155, 187, 89},  {128, 100, 162}, {75, 172, 198}, {247, 150, 70},  {0, 0, 255},     {128, 0, 128},
        {255, 255, 255}, {0, 0, 0},       {238, 236, 225}, {31, 73, 125},
    };
    // Indexes outside 0..15, including -1 for a colour outside the theme, give -1 instead of
    // reading past the table.
    if (themeColor < 0 || themeColor > kLastThemeColor) return -1;
    const int* c = colours[themeColor];
    return rgb(c[0], c[1], c[2]);
}

int tinted(int colour, double tint) {
    auto one = [&](int c) {
        // A positive tint moves the channel toward 255 by that fraction and a negative one scales
        // it toward 0. Channel 100 with tint 0.4 gives 100 + 155 × 0.4 = 162; with tint -0.4 it
        // gives 100 × 0.6 = 60.
        const double v = tint >= 0 ? c + (255 - c) * tint : c * (1 + tint);
        // The result is rounded to the nearest integer and clamped, so a tint beyond ±1 still
        // yields a channel in 0..255.
        return std::clamp(int(std::lround(v)), 0, 255);
    };
    return rgb(one(channel(colour, 0)), one(channel(colour, 8)), one(channel(colour, 16)));
}

int PageColour::shownRgb() const {
    // The tint applies to whichever base is in force, so a colour outside the theme is also
    // lightened or darkened when it has a tint.
    const int base = themeColor == kNotThemeColor ? rgb : themeRgb(themeColor);
    return tint == 0 ? base : tinted(base, tint);
}

QJsonObject PageColour::toJson() const {
    // visible and rgb are always written. themeColor and tint are written only when they differ
    // from their defaults, which fromJson restores when the keys are absent.
    QJsonObject o{{QStringLiteral("visible"), visible}, {QStringLiteral("rgb"), rgb}};
    if (themeColor != kNotThemeColor) o[QStringLiteral("themeColor")] = themeColor;
    if (tint != 0) o[QStringLiteral("tint")] = tint;
    return o;
}

PageColour PageColour::fromJson(const QJsonObject& o) {
    PageColour c;
    c.visible = o.value(QStringLiteral("visible")).toBool(false);
    // A missing rgb falls back to white, and an out-of-range one is clamped into 0..kWhite.
    c.rgb = std::clamp(o.value(QStringLiteral("rgb")).toInt(kWhite), 0, kWhite);
    c.themeColor = o.value(QStringLiteral("themeColor")).toInt(kNotThemeColor);
    // A theme index outside -1..15 is treated as no theme colour instead of being kept.
    if (c.themeColor < kNotThemeColor || c.themeColor > kLastThemeColor) c.themeColor = kNotThemeColor;
    // The tint is clamped to -1..1 and passed through float, so it holds the same single-precision
    // value that the TintAndShade setter stores and operator== compares read and written colours
    // exactly.
    c.tint = double(float(std::clamp(o.value(QStringLiteral("tint")).toDouble(0), -1.0, 1.0)));
    return c;
}

// A document without the family yields an empty object, and so the default colour: not visible, no
// theme index, no tint, white.
PageColour pageColourOf(const Document& doc) { return PageColour::fromJson(doc.extensions.value(kFamily).toObject()); }

void setPageColour(Document& doc, const PageColour& colour) {
    // The default colour is stored as no entry at all, so a document whose colour is reset carries
    // no background family.
    if (colour == PageColour()) doc.extensions.remove(kFamily);
    else doc.extensions[kFamily] = colour.toJson();
    // The application is told of the change only when the document belongs to a session that has
    // one.
    if (doc.session() && doc.session()->app) doc.app().changed();
}

void pageColourFromText(Document& doc, const QStringList& options) {
    PageColour c;
    // A background line turns the page colour on unless a visible= option says otherwise.
    c.visible = true;
    for (const QString& o : options) {
        // The value is everything after the first '='. An option with no '=' has an empty value,
        // which fails the number check below and throws.
        const QString key = o.section(u'=', 0, 0), value = o.section(u'=', 1);
        bool ok = false;
        const double n = value.toDouble(&ok);
        if (key == QLatin1String("visible")) {
            // Only the exact text true turns the colour on; any other value turns it off.
            c.visible = value == QLatin1String("true");
            continue;
        }
        if (!ok) throw std::runtime_error(QStringLiteral("background %1= wants a number").arg(key).toStdString());
        // theme is cut to an int and tint is rounded through float, as in fromJson. A number
        // outside a key's range falls to the last branch and throws like an unknown key.
        if (key == QLatin1String("theme") && n >= 0 && n <= kLastThemeColor) c.themeColor = int(n);
        else if (key == QLatin1String("tint") && n >= -1 && n <= 1) c.tint = double(float(n));
        else if (key == QLatin1String("rgb") && n >= 0 && n <= kWhite) c.rgb = int(n);
        else throw std::runtime_error(QStringLiteral("background: '%1' is not theme=0..15, tint=-1..1, rgb= or visible=").arg(o).toStdString());
    }
    // The parsed colour is written even when it equals the default, and no change is reported to
    // the application.
    doc.extensions[kFamily] = c.toJson();
}

Variant makeBackground(const std::shared_ptr<Document>& doc) { return automation::make<Background>(doc->session(), doc); }

const MemberTable<Background>& Background::members() {
    static const auto table = MemberTable<Background>(QStringLiteral("Shape"))
        .prop(QStringLiteral("Fill"), [](Background& b, const Args&) {
            // The fill gets only the document, so it reads the colour afresh on every call instead
            // of holding a copy taken now.
            b.doc->checkOpen();
            return automation::make<FillFormat>(b.session(), b.doc);
        })
        .prop(QStringLiteral("Application"), [](Background& b, const Args&) { return b.app().self(); });
    return table;
}

const MemberTable<FillFormat>& FillFormat::members() {
    static const auto table = MemberTable<FillFormat>(QStringLiteral("FillFormat"))
        .prop(QStringLiteral("Visible"), [](FillFormat& f, const Args&) {
                  f.doc->checkOpen();
                  return wordBool(pageColourOf(*f.doc).visible);
              },
              [](FillFormat& f, const Args&, const Variant& v) {
                  // Only visible changes; theme index, tint and rgb are kept for when the colour
                  // is shown again.
                  change(*f.doc, [&](PageColour& c) { c.visible = vb::toBool(v); });
              })
        .prop(QStringLiteral("ForeColor"), [](FillFormat& f, const Args&) {
            f.doc->checkOpen();
            return automation::make<ColorFormat>(f.session(), f.doc);
        })
        .change(QStringLiteral("Solid"), [](FillFormat& f, const Args&) {
            // Solid only turns the colour on and leaves the colour itself as it was.
            change(*f.doc, [](PageColour& c) { c.visible = true; });
            return Variant();
        })
        .prop(QStringLiteral("Application"), [](FillFormat& f, const Args&) { return f.app().self(); });
    return table;
}

const MemberTable<ColorFormat>& ColorFormat::members() {
    static const auto table = MemberTable<ColorFormat>(QStringLiteral("ColorFormat"))
        .prop(QStringLiteral("RGB"), [](ColorFormat& f, const Args&) {
                  f.doc->checkOpen();
                  // Returns the colour the pages show. With a theme index set this is the theme's
                  // colour after its tint, and a hidden default colour reads as white.
                  return Variant(pageColourOf(*f.doc).shownRgb());
              },
              [](ColorFormat& f, const Args&, const Variant& v) {
                  const int colour = vb::toLong(v);
                  // outOfRange raises before change is called, so a bad value leaves the document
                  // untouched.
                  if (colour < 0 || colour > kWhite) outOfRange();
                  change(*f.doc, [&](PageColour& c) {
                      // Starting from the default clears any theme index and tint, so the given
                      // colour is shown exactly as given.
                      c = PageColour();
                      c.visible = true;
                      c.rgb = colour;
                  });
              })
        .defaultMember(QStringLiteral("RGB"))
        .prop(QStringLiteral("ObjectThemeColor"), [](ColorFormat& f, const Args&) {
                  f.doc->checkOpen();
                  return Variant(pageColourOf(*f.doc).themeColor);
              },
              [](ColorFormat& f, const Args&, const Variant& v) {
                  // A colour picked from the theme's palette comes plain.
                  const int theme = vb::toLong(v);
                  if (theme < 0 || theme > kLastThemeColor) outOfRange();
                  // rgb is left as it was; it shows again only after a later RGB write clears the
                  // theme index.
                  change(*f.doc, [&](PageColour& c) {
                      c.visible = true;
                      c.themeColor = theme;
                      c.tint = 0;
                  });
              })
        .prop(QStringLiteral("TintAndShade"), [](ColorFormat& f, const Args&) {
                  f.doc->checkOpen();
                  return single(pageColourOf(*f.doc).tint);
              },
              [](ColorFormat& f, const Args&, const Variant& v) {
                  const float tint = vb::toSingle(v);
                  // The check is written as a negation so that NaN, which fails both comparisons,
                  // is also rejected.
                  if (!(tint >= -1.0f && tint <= 1.0f)) outOfRange();
                  change(*f.doc, [&](PageColour& c) {
                      c.visible = true;
                      // The theme index and rgb are kept; without a theme index the tint applies
                      // to rgb.
                      c.tint = double(tint);
                  });
              })
        .prop(QStringLiteral("Type"), [](ColorFormat& f, const Args&) {
            f.doc->checkOpen();
            // Gives kColorTypeRgb whenever no theme index is set and kColorTypeScheme otherwise;
            // visibility has no effect on it.
            return Variant(pageColourOf(*f.doc).themeColor == kNotThemeColor ? kColorTypeRgb : kColorTypeScheme);
        })
        .prop(QStringLiteral("Application"), [](ColorFormat& f, const Args&) { return f.app().self(); });
    return table;
}

}  // namespace word
