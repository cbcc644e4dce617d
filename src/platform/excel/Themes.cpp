/*
 * Holds a workbook's twelve theme colours and exposes them as Theme, ThemeColorScheme and
 * ThemeColor objects, each holding the workbook and, for a colour, its scheme index from 1.
 * Colours are stored as BGR longs with red in the low byte, while files and documents write
 * red-first "RRGGBB" text, so colourFromRgbHex and hexOfColour swap the byte order. Load replaces
 * the whole theme from a file, and themeJson and themeFromJson carry it with the document.
 */
#include "platform/excel/Themes.h"

#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/machine/Machine.h"
#include "runtime/Convert.h"

#include <QFile>
#include <QJsonArray>
#include <QXmlStreamReader>
#include <cctype>
#include <cmath>

namespace excel {

using automation::MemberTable;

namespace {

const char* const kRoleNames[kThemeColourCount] = {"dark1",   "light1",  "dark2",   "light2",    "accent1", "accent2",
                                                   "accent3", "accent4", "accent5", "accent6", "hyperlink",
                                                   "followedHyperlink"};

// Red comes from the low byte: 0xFF0000 gives "0000FF"; output is six upper-case digits,
// zero-padded.
QString hexOfColour(long bgr) {
    const uint r = uint(bgr) & 0xFF, g = (uint(bgr) >> 8) & 0xFF, b = (uint(bgr) >> 16) & 0xFF;
    return QStringLiteral("%1").arg((r << 16) | (g << 8) | b, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// Takes exactly six ASCII hex digits and swaps the outer bytes: "FF8000" becomes 0x0080FF.
long colourFromRgbHex(const QString& text) {
    if (text.size() != 6) return -1;
    for (QChar c : text)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 127) return -1;
    const uint rgb = text.toUInt(nullptr, 16);
    return long(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// Returns index + 1, so 0 means no match.
int themeRoleIndex(const QString& name) {
    for (int i = 0; i < kThemeColourCount; ++i)
        if (name.compare(QLatin1String(kRoleNames[i]), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

const ThemeColours& ThemeColours::standard() {
    static const ThemeColours t = [] {
        ThemeColours s;
        s.name = QStringLiteral("Office");
        const char* hex[kThemeColourCount] = {"1A1A1A", "FFFFFF", "2B3A55", "E9E5DC", "3A6EA5", "B8433A",
                                              "7FA34A", "6E579B", "3E9FB5", "E08A3C", "1F5FD0", "7A3C8F"};
        for (int i = 0; i < kThemeColourCount; ++i) s.colours[std::size_t(i)] = colourFromRgbHex(QLatin1String(hex[i]));
        return s;
    }();
    return t;
}

QString themeRoleName(int index) {
    return index >= 1 && index <= kThemeColourCount ? QLatin1String(kRoleNames[index - 1]) : QString();
}

// Any child other than color, an unknown role, a bad rgb, a repeated or missing role, or an XML
// error gives nothing, so a partial file is rejected whole.
std::optional<ThemeColours> readThemeColourFile(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("themeColors")) return std::nullopt;
    ThemeColours t;
    t.name = xml.attributes().value(QLatin1String("name")).toString().trimmed();
    if (t.name.isEmpty()) return std::nullopt;
    std::array<bool, kThemeColourCount> seen{};
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("color")) return std::nullopt;
        const int index = themeRoleIndex(xml.attributes().value(QLatin1String("role")).toString());
        const long colour = colourFromRgbHex(xml.attributes().value(QLatin1String("rgb")).toString());
        if (index == 0 || colour < 0 || seen[std::size_t(index - 1)]) return std::nullopt;
        seen[std::size_t(index - 1)] = true;
        t.colours[std::size_t(index - 1)] = colour;
        xml.skipCurrentElement();
    }
    if (xml.hasError()) return std::nullopt;
    for (bool s : seen)
        if (!s) return std::nullopt;
    return t;
}

// Each byte moves towards 255 by tint, or is scaled by 1 + tint when negative: a byte of 100 with
// tint 0.5 gives 177.5, rounded to 178, and with -0.5 gives 50.
long tintedColour(long bgr, double tint) {
    tint = std::clamp(tint, -1.0, 1.0);
    long out = 0;
    for (int shift : {0, 8, 16}) {
        const double c = double((bgr >> shift) & 0xFF);
        const double v = tint >= 0 ? c + (255.0 - c) * tint : c * (1.0 + tint);
        out |= long(std::lround(std::clamp(v, 0.0, 255.0))) << shift;
    }
    return out;
}

QJsonObject themeJson(const ThemeColours& theme) {
    // The comparison covers name and colours; themeFromJson maps an empty object back to the
    // standard theme.
    if (theme == ThemeColours::standard()) return {};
    QJsonArray colours;
    for (long c : theme.colours) colours.append(hexOfColour(c));
    return QJsonObject{{QStringLiteral("name"), theme.name}, {QStringLiteral("colors"), colours}};
}

ThemeColours themeFromJson(const QJsonObject& o) {
    if (o.isEmpty()) return ThemeColours::standard();
    const QJsonArray colours = o.value(QStringLiteral("colors")).toArray();
    ThemeColours t;
    t.name = o.value(QStringLiteral("name")).toString();
    // Anything but twelve valid hex texts stops loading; the name is taken as given.
    if (colours.size() != kThemeColourCount) refuse(QStringLiteral("El archivo tiene un tema dañado."));
    for (int i = 0; i < kThemeColourCount; ++i) {
        const long c = colourFromRgbHex(colours[i].toString());
        if (c < 0) refuse(QStringLiteral("El archivo tiene un tema dañado."));
        t.colours[std::size_t(i)] = c;
    }
    return t;
}

Workbook* Theme::owningWorkbook() {
    return book_.get();
}

const MemberTable<Theme>& Theme::members() {
    static const auto table = MemberTable<Theme>(QStringLiteral("Theme"))
        .prop(QStringLiteral("ThemeColorScheme"),
              [](Theme& t, const Args&) { return automation::make<ThemeColorScheme>(t.session(), t.book_); })
        .prop(QStringLiteral("Parent"), [](Theme& t, const Args&) { return t.book_->self(); });
    return table;
}

Workbook* ThemeColorScheme::owningWorkbook() {
    return book_.get();
}

const MemberTable<ThemeColorScheme>& ThemeColorScheme::members() {
    static const auto table = MemberTable<ThemeColorScheme>(QStringLiteral("ThemeColorScheme"))
        .prop(QStringLiteral("Count"), [](ThemeColorScheme&, const Args&) { return Variant(kThemeColourCount); })
        .method(QStringLiteral("Colors"), [](ThemeColorScheme& s, const Args& a) {
            const int i = vb::toLong(a.at(0, QStringLiteral("Index")));
            // Indexes outside 1..12 are refused, so a ThemeColor made here always has a valid
            // index.
            if (i < 1 || i > kThemeColourCount) vb::raise(vb::kSubscriptOutOfRange);
            return automation::make<ThemeColor>(s.session(), s.book_, i);
        })
        .change(QStringLiteral("Load"), [](ThemeColorScheme& s, const Args& a) {
            // The workbook takes every colour of the file, or none when the
            // file is missing or is not a theme colour file.
            const QString path = vb::toText(a.at(0, QStringLiteral("Filename")));
            machine::Machine& m = *s.session()->machine;
            QFile f(m.realPath(path));
            // A blank path, a missing file and a failed open give the same refusal.
            if (path.trimmed().isEmpty() || !m.fileExists(path) || !f.open(QIODevice::ReadOnly))
                refuse(QStringLiteral("No se encuentra el archivo '%1'.").arg(path));
            const auto theme = readThemeColourFile(f.readAll());
            if (!theme) refuse(QStringLiteral("El archivo '%1' no es un archivo de colores del tema.").arg(path));
            // The file's name replaces the theme's name along with all colours.
            s.book_->theme = *theme;
            return Variant();
        })
        .prop(QStringLiteral("Parent"), [](ThemeColorScheme& s, const Args&) {
            return automation::make<Theme>(s.session(), s.book_);
        });
    return table;
}

Workbook* ThemeColor::owningWorkbook() {
    return book_.get();
}

const MemberTable<ThemeColor>& ThemeColor::members() {
    static const auto table = MemberTable<ThemeColor>(QStringLiteral("ThemeColor"))
        .prop(QStringLiteral("RGB"), [](ThemeColor& c, const Args&) { return Variant(c.book_->theme.colours[std::size_t(c.index_ - 1)]); },
              [](ThemeColor& c, const Args&, const Variant& v) {
                  // The value is stored as a BGR long like the getter returns; long(n) drops any
                  // fraction.
                  const double n = vb::toDouble(v);
                  if (n < 0 || n > 16777215) refuse();
                  c.book_->theme.colours[std::size_t(c.index_ - 1)] = long(n);
              })
        .prop(QStringLiteral("ThemeColorSchemeIndex"), [](ThemeColor& c, const Args&) { return Variant(c.index_); });
    return table;
}

void addThemeMembers(MemberTable<Workbook>& t) {
    t.prop(QStringLiteral("Theme"), [](Workbook& b, const Args&) { return automation::make<Theme>(b.session(), b.shared()); });
}

}  // namespace excel
