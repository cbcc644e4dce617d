/*
 * Formats dates and times by a field picture and uses that for DATE and TIME fields and for
 * InsertDateTime. formatDatePicture reads the picture left to right in runs of one repeated
 * character, and each run's length picks the form. datePictureOf pulls the picture out of a field
 * code. evaluateDateTimeField joins the two with the runtime's current time, and insertDateTime
 * writes the same text, or a TIME field, into a range.
 */
#include "platform/word/DateFields.h"

#include "platform/word/Constants.h"
#include "platform/word/Document.h"
#include "runtime/Runtime.h"

namespace word {

namespace {

const char* const kMonths[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio",
                               "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
// Starts on Monday to match QDate::dayOfWeek, which numbers Monday 1 through Sunday 7; the
// formatter indexes it with dayOfWeek()-1.
const char* const kDays[] = {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"};

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

}  // namespace

QString formatDatePicture(const QDateTime& when, const QString& picture) {
    const QDate d = when.date();
    const QTime t = when.time();
    QString out;
    int i = 0;
    const int n = int(picture.size());
    while (i < n) {
        const QChar c = picture.at(i);
        // Quoted text is copied as is; an unclosed quote takes the rest of the picture, and two
        // quotes in a row add nothing.
        if (c == u'\'') {
            const int close = picture.indexOf(u'\'', i + 1);
            out += picture.mid(i + 1, close < 0 ? -1 : close - i - 1);
            i = close < 0 ? n : close + 1;
            continue;
        }
        // Checked before runs so that AM/PM is taken whole. Only the case of its first letter
        // picks "A.M." or "a.m.", so "Am/pm" gives upper case.
        if (picture.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool upper = picture.at(i).isUpper();
            const QString text = t.hour() < 12 ? QStringLiteral("a.m.") : QStringLiteral("p.m.");
            out += upper ? text.toUpper() : text;
            i += 5;
            continue;
        }
        // The run length chooses the form; e.g. with day 5, "d" gives 5, "dd" gives 05, "ddd" the
        // weekday's first three letters and four or more its full name.
        int run = 1;
        while (i + run < n && picture.at(i + run) == c) ++run;
        switch (c.unicode()) {
        case u'd':
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += twoDigits(d.day());
            else if (run == 3) out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]).left(3);
            else out += QString::fromUtf8(kDays[d.dayOfWeek() - 1]);
            break;
        case u'M':
            if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += twoDigits(d.month());
            else if (run == 3) out += QString::fromUtf8(kMonths[d.month() - 1]).left(3);
            else out += QString::fromUtf8(kMonths[d.month() - 1]);
            break;
        case u'y':
        case u'Y':
            // One or two y give the last two digits, three or more the full year.
            out += run <= 2 ? twoDigits(d.year() % 100) : QString::number(d.year());
            break;
        case u'H': out += run == 1 ? QString::number(t.hour()) : twoDigits(t.hour()); break;
        case u'h': {
            // Hour 0 and hour 12 both show as 12, and hour 13 as 1.
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += run == 1 ? QString::number(h) : twoDigits(h);
            break;
        }
        case u'm': out += run == 1 ? QString::number(t.minute()) : twoDigits(t.minute()); break;
        case u's': out += run == 1 ? QString::number(t.second()) : twoDigits(t.second()); break;
        // Any other character is copied with its whole run, e.g. the slashes and colons between
        // parts.
        default: out += QString(run, c); break;
        }
        i += run;
    }
    return out;
}

QString datePictureOf(const QString& code) {
    // Only the first \@ counts. The text after it is trimmed; a quoted picture then runs to the
    // next quote, or to the end if unclosed, and an unquoted one runs to the first space. Example:
    // TIME \@ "H:mm" \* MERGEFORMAT yields H:mm.
    const int at = code.indexOf(QLatin1String("\\@"));
    if (at < 0) return {};
    QString rest = code.mid(at + 2).trimmed();
    if (rest.startsWith(u'"')) {
        const int close = rest.indexOf(u'"', 1);
        return rest.mid(1, close < 0 ? -1 : close - 1);
    }
    return rest.section(u' ', 0, 0);
}

std::optional<FieldValue> evaluateDateTimeField(const FieldContext& ctx) {
    QString picture = datePictureOf(ctx.field.code);
    // An empty picture, whether missing or written as "", falls back to the time picture for TIME
    // and to the date picture for every other code.
    if (picture.isEmpty())
        picture = fieldTypeOfCode(ctx.field.code) == wd::FieldTime ? kDefaultTimePicture : kDefaultDatePicture;
    return FieldValue{formatDatePicture(vb::rt().now(), picture), true};
}

namespace text {

// InsertDateTime(DateTimeFormat, InsertAsField, ...): the date replaces the
// range's text; a selection ends after it, a range covers it.
void insertDateTime(TextSpan& t, const Args& a, bool isSelection) {
    Document& d = t.document();
    d.checkEditable();
    // Both arguments are read by position or name; without a format the date picture is used, and
    // InsertAsField counts as false when absent.
    const QString picture = a.has(0, QStringLiteral("DateTimeFormat")) ? vb::toText(a.at(0, QStringLiteral("DateTimeFormat"))) : kDefaultDatePicture;
    const bool asField = a.has(1, QStringLiteral("InsertAsField")) && vb::toBool(a.at(1, QStringLiteral("InsertAsField")));
    TextDocument& c = d.content;
    int start = t.start(), end;
    if (asField) {
        // The field always names TIME with the picture quoted, so each later update formats by the
        // same picture.
        const QString code = fieldKeyword(wd::FieldTime) + QStringLiteral(" \\@ \"") + picture + u'"';
        const FieldData& f = insertField(&d, c, t.story, t.start(), t.end(), code);
        // The new bounds come from the inserted field's span rather than from the range.
        start = f.span->start;
        end = f.span->end;
    } else {
        end = c.edit(t.story, t.start(), t.end(), formatDatePicture(vb::rt().now(), picture));
    }
    // A selection collapses after the new text; a range is set to cover it.
    if (isSelection) t.set(end, end);
    else t.set(start, end);
    d.markChanged();
}

}  // namespace text

}  // namespace word
