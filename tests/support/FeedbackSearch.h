#pragma once
// Searching the code for a feedback text a candidate saw. Every text a
// grader stores is written in the code as whole sentences, with %1, %2 ... for
// the values (src/engine/GRADING.md), so a stored text must be made of one or
// more of the sentences written in the sources, each placeholder standing for
// any value. A text built from fragments of sentences around its values is
// not found.
//
// The sentences are the string literals of the C++ sources under the folders
// given (adjacent literals joined, escapes read), in their stored form: BEL
// characters and apostrophes removed, CR LF as "{ENTER}", outer blanks
// trimmed. Only literals of two words or more with at least eight letters
// count as sentences (member names, cell addresses and formulas do not).

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace testing_support {

class FeedbackSearch {
public:
    // One sentence of the code: the file it is written in (relative to the
    // source tree) and its stored form.
    struct Sentence {
        QString file;
        QString text;
    };

    // The sentences of the C++ sources under `folders`, relative to `root`.
    FeedbackSearch(const QString& root, const QStringList& folders);

    // The sentences `stored` is made of, in order; nothing when it is not
    // made of sentences of the code. An empty text is made of none.
    std::optional<std::vector<Sentence>> find(const QString& stored) const;
    bool found(const QString& stored) const;

    const std::vector<Sentence>& sentences() const { return sentences_; }

    // The string literals of a C++ source text, adjacent ones joined and
    // escapes read, before they are put in their stored form.
    static QStringList literalsOf(const QString& source);
    // A text as the frame stores it (apostrophes and BEL removed, CR LF as
    // "{ENTER}", outer blanks trimmed).
    static QString storedForm(const QString& text);

private:
    std::vector<const Sentence*> candidatesFor(const QString& stored) const;

    std::vector<Sentence> sentences_;
    mutable QHash<QString, bool> known_;
};

// The sentences of the spreadsheet's graders (src/spreadsheet, src/engine)
// and of the word processor's (src/wordprocessor, src/engine), read once from
// the source tree.
const FeedbackSearch& spreadsheetFeedback();
const FeedbackSearch& wordFeedback();

}  // namespace testing_support
