#pragma once
// The workbook's theme colours (Workbook.Theme.ThemeColorScheme): twelve
// colours by role, loaded from theme colour files of the emulation's own
// format (see README.md in this folder) and kept with the document.

#include "platform/excel/ExcelObject.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>

namespace excel {

class Workbook;

// The twelve roles in the order of their scheme index (1 to 12).
enum class ThemeRole { Dark1 = 1, Light1, Dark2, Light2, Accent1, Accent2, Accent3, Accent4, Accent5, Accent6,
                       Hyperlink, FollowedHyperlink };
constexpr int kThemeColourCount = 12;

struct ThemeColours {
    QString name;
    std::array<long, kThemeColourCount> colours{};  // BGR longs, by scheme index - 1

    long colour(ThemeRole role) const { return colours[std::size_t(int(role) - 1)]; }
    bool operator==(const ThemeColours&) const = default;
    // The colours a new workbook has.
    static const ThemeColours& standard();
};

// The role's name in a theme colour file ("dark1", "accent3" ...), and the
// scheme index of a role's name (0 when none).
QString themeRoleName(int index);
int themeRoleIndex(const QString& name);
// "RRGGBB" (red first, as files write colours) -> BGR long; -1 when not six
// hexadecimal digits.
long colourFromRgbHex(const QString& text);
// Reads a theme colour file; nothing when it is not one (a missing, repeated
// or malformed colour included).
std::optional<ThemeColours> readThemeColourFile(const QByteArray& bytes);
// A colour lightened (tint > 0, towards white) or darkened (tint < 0, towards
// black) by the fraction |tint|.
long tintedColour(long bgr, double tint);

// The document side: {"name", "colors": ["RRGGBB" x 12]}; an empty object
// for the standard colours.
QJsonObject themeJson(const ThemeColours& theme);
// Raises 1004 when the object is not a theme.
ThemeColours themeFromJson(const QJsonObject& o);

class Theme : public ExcelObject<Theme> {
public:
    Theme(SessionPtr s, std::shared_ptr<Workbook> book) : ExcelObject(std::move(s)), book_(std::move(book)) {}
    static const automation::MemberTable<Theme>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Workbook> book_;
};

class ThemeColorScheme : public ExcelObject<ThemeColorScheme> {
public:
    ThemeColorScheme(SessionPtr s, std::shared_ptr<Workbook> book) : ExcelObject(std::move(s)), book_(std::move(book)) {}
    static const automation::MemberTable<ThemeColorScheme>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Workbook> book_;
};

class ThemeColor : public ExcelObject<ThemeColor> {
public:
    ThemeColor(SessionPtr s, std::shared_ptr<Workbook> book, int index)
        : ExcelObject(std::move(s)), book_(std::move(book)), index_(index) {}
    static const automation::MemberTable<ThemeColor>& members();
    Workbook* owningWorkbook();

private:
    std::shared_ptr<Workbook> book_;
    int index_;
};

// The Workbook member of this family (Theme).
void addThemeMembers(automation::MemberTable<Workbook>& table);

}  // namespace excel
