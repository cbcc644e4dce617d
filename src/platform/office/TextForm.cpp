/*
 * Splits a line of a text form into words, where blanks separate words and double quotes group
 * them.
 */
#include "platform/office/TextForm.h"

namespace office {

std::optional<QStringList> splitWords(const QString& line) {
    QStringList out;
    QString cur;
    bool quoted = false, any = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote is one literal quote: "say ""hi""" gives the word
                // say "hi".
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    cur += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += c;
            }
        } else if (c == u'"') {
            quoted = true;
            // `any` records that quotes were seen, so a pair of quotes alone still yields a word,
            // an empty one.
            any = true;
        } else if (c.isSpace()) {
            // For a "" b the result is three words: a, an empty word, and b.
            if (any || !cur.isEmpty()) out << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    // A quote still open at the end of the line makes the whole line invalid.
    if (quoted) return std::nullopt;
    if (any || !cur.isEmpty()) out << cur;
    return out;
}

}  // namespace office
