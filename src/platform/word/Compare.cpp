/*
 * Compares two documents word by word and shows the result as tracked changes, either in the
 * original itself or in a new document. diffWords splits both main texts into tokens, trims the
 * shared start and end, and runs a longest common subsequence over the rest. It returns runs of
 * kept, removed and inserted text, with positions in both texts. compareDocuments either replays
 * those runs on the original as tracked edits, last to first, or copies the revised document into
 * a new one and has markChanges record each run as a revision. readDocumentForComparison supplies
 * the other document, from the open ones or from disk.
 */
#include "platform/word/Application.h"
#include "platform/word/Constants.h"
#include "platform/word/DocumentFile.h"
#include "platform/word/Review.h"
#include "platform/machine/Machine.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace word {

namespace {

// The units compared: a word, a run of blanks, any other character.
std::vector<Bounds> tokens(const QString& s) {
    // "ab  c," gives [0,2), [2,4), [4,5), [5,6): letters and digits group, spaces group, and
    // anything else stands alone, so a punctuation change touches only one token.
    std::vector<Bounds> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        int j = i + 1;
        if (s.at(i).isLetterOrNumber()) {
            while (j < n && s.at(j).isLetterOrNumber()) ++j;
        } else if (s.at(i) == u' ') {
            while (j < n && s.at(j) == u' ') ++j;
        }
        out.emplace_back(i, j);
        i = j;
    }
    return out;
}

// Above this many cells the middle of two texts is taken as replaced whole.
constexpr std::size_t kMostCells = 16'000'000;

}  // namespace

std::vector<DiffStep> diffWords(const QString& original, const QString& revised) {
    const std::vector<Bounds> a = tokens(original), b = tokens(revised);
    auto same = [&](std::size_t i, std::size_t j) {
        return QStringView(original).mid(a[i].first, a[i].second - a[i].first) == QStringView(revised).mid(b[j].first, b[j].second - b[j].first);
    };
    // Common beginning and end first.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && same(head, head)) ++head;
    // The tail loop is bounded by what head left on each side, so head and tail never share a
    // token; e.g. "a a" against "a" gives head 1 and tail 0.
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail)) ++tail;
    const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;

    // One mark per unit: 0 kept, 1 removed (original) or inserted (revised).
    std::vector<char> removed(a.size(), 0), inserted(b.size(), 0);
    // Past the cell limit no table is built, and the whole middle counts as removed on one side
    // and inserted on the other.
    if (n * m > kMostCells) {
        std::fill(removed.begin() + head, removed.begin() + head + n, 1);
        std::fill(inserted.begin() + head, inserted.begin() + head + m, 1);
    } else if (n > 0 || m > 0) {
        // Longest common subsequence of the middle, from the end.
        std::vector<int> lcs((n + 1) * (m + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> int& { return lcs[i * (m + 1) + j]; };
        // at(i,j) holds the common-subsequence length of the two middles from tokens i and j
        // onward. It is filled from the bottom right, so each cell's right and lower neighbours
        // are ready.
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = m; j-- > 0;)
                at(i, j) = same(head + i, head + j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0, j = 0;
        // Equal tokens are taken greedily. Otherwise the walk marks an insertion whenever skipping
        // a revised token loses no more than skipping an original one, so ties favour inserting
        // first; e.g. middles "b" and "c" mark c inserted, then b removed.
        while (i < n || j < m) {
            if (i < n && j < m && same(head + i, head + j)) {
                ++i;
                ++j;
            } else if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
                inserted[head + j++] = 1;
            } else {
                removed[head + i++] = 1;
            }
        }
    }

    // Walk both texts together: kept units pair off; the changed units
    // between two kept ones make one removal and one insertion.
    std::vector<DiffStep> steps;
    // Kept units come in equal numbers on both sides, so the two indices reach them together.
    // Example: "a b" against "a c" yields Same 0..2/0..2, then Removed 2..3 of the original at
    // revised 2, then Inserted at original 3 covering revised 2..3.
    std::size_t i = 0, j = 0;
    // Past the last token a position is the text's length, which gives each final run its end.
    auto origPos = [&](std::size_t k) { return k < a.size() ? a[k].first : int(original.size()); };
    auto revPos = [&](std::size_t k) { return k < b.size() ? b[k].first : int(revised.size()); };
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && !removed[i] && !inserted[j]) {
            const int o = origPos(i), r = revPos(j);
            while (i < a.size() && j < b.size() && !removed[i] && !inserted[j]) ++i, ++j;
            if (!steps.empty() && steps.back().kind == DiffStep::Same) {
                steps.back().origEnd = origPos(i);
                steps.back().revEnd = revPos(j);
            } else {
                steps.push_back({DiffStep::Same, o, origPos(i), r, revPos(j)});
            }
            continue;
        }
        const int o = origPos(i), r = revPos(j);
        while (i < a.size() && removed[i]) ++i;
        while (j < b.size() && inserted[j]) ++j;
        // A changed stretch always emits its Removed step before its Inserted step, with the
        // insertion placed at the end of the removal. compareDocuments relies on this order to
        // pair them into one replacement.
        if (origPos(i) > o) steps.push_back({DiffStep::Removed, o, origPos(i), r, r});
        if (revPos(j) > r) steps.push_back({DiffStep::Inserted, origPos(i), origPos(i), r, revPos(j)});
    }
    return steps;
}

namespace {

// Marks in `target`, whose main text is the revised text, the changes from
// the original: its insertions, and its deletions with the original's text
// and formats.
void markChanges(Document& target, const Document& original, const QString& author) {
    TextDocument& c = target.content;
    const Story& from = *original.content.main();
    // Both texts drop the story's last character, so the diff never sees the final paragraph mark
    // and its positions map straight into the stories.
    const QString origText = from.text().left(from.length() - 1);
    const QString revText = c.main()->text().left(c.main()->length() - 1);
    // Earlier revisions are cleared, so the target holds only this comparison's changes.
    c.revisions.clear();
    for (const DiffStep& step : diffWords(origText, revText)) {
        if (step.kind == DiffStep::Inserted) {
            c.revisions.push_back({1, c.main()->track(step.revStart, step.revEnd), nullptr, author});
        } else if (step.kind == DiffStep::Removed) {
            auto removed = std::make_shared<Story>(wd::MainTextStory);
            QString text = origText.mid(step.origStart, step.origEnd - step.origStart);
            std::vector<std::uint32_t> charFmt, paraFmt;
            // Format ids are looked up in the original's tables and interned into the target's,
            // since each document numbers its formats in its own tables. The extra zero entries
            // cover the paragraph mark appended to the removed story.
            for (int k = step.origStart; k < step.origEnd; ++k) {
                charFmt.push_back(c.charFormats.intern(original.content.charFormats.at(from.charFormat(k))));
                paraFmt.push_back(c.paraFormats.intern(original.content.paraFormats.at(from.paraFormat(k))));
            }
            charFmt.push_back(0);
            paraFmt.push_back(0);
            removed->assign(text + QChar(wd::kParagraphMark), std::move(charFmt), std::move(paraFmt));
            // A deletion is kept as its own story of the removed text, anchored at a collapsed
            // point where that text stood relative to the revised text.
            c.revisions.push_back({2, c.main()->track(step.revStart, step.revStart, true), removed, author});
        }
    }
    c.touch();
    target.markChanged();
}

// Uses the revised document's built-in property under key 3 when it is non-blank text; otherwise
// it uses the user name from the application's settings.
QString authorOf(const Document& revised, Application& app) {
    const auto it = revised.properties.builtIn.find(3);
    const QString author = it == revised.properties.builtIn.end() ? QString() : vb::toText(it->second);
    return author.trimmed().isEmpty() ? app.settings().userName() : author;
}

}  // namespace

DocumentPtr compareDocuments(Application& app, Document& original, Document& revised, bool intoOriginal, bool combining) {
    original.checkOpen();
    revised.checkOpen();
    const QString author = authorOf(revised, app);
    if (intoOriginal) {
        // The original takes the revised text as tracked changes, and the
        // revised formats.
        original.checkEditable();
        TextDocument& c = original.content;
        const QString origText = c.main()->text().left(c.main()->length() - 1);
        const Story& rev = *revised.content.main();
        const QString revText = rev.text().left(rev.length() - 1);
        const auto steps = diffWords(origText, revText);
        // Tracking is forced on under the revised author for the edits, then the saved state and
        // author are put back.
        const bool tracking = c.trackRevisions;
        const QString oldAuthor = c.revisionAuthor;
        c.trackRevisions = true;
        c.revisionAuthor = author;
        auto revisedText = [&](const DiffStep& st) { return revText.mid(st.revStart, st.revEnd - st.revStart); };
        // From the end back, so that the original's positions stay valid.
        for (int k = int(steps.size()) - 1; k >= 0; --k) {
            // Running backwards keeps each earlier step's origStart valid, since an edit only
            // shifts text after it. A Removed step directly before an Inserted one becomes a
            // single replacing edit, and both are consumed, hence the extra --k.
            const DiffStep& st = steps[k];
            if (st.kind == DiffStep::Inserted && k > 0 && steps[k - 1].kind == DiffStep::Removed) {
                c.edit(c.main(), steps[k - 1].origStart, steps[k - 1].origEnd, revisedText(st));
                --k;
            } else if (st.kind == DiffStep::Inserted) {
                c.edit(c.main(), st.origStart, st.origStart, revisedText(st));
            } else if (st.kind == DiffStep::Removed) {
                c.edit(c.main(), st.origStart, st.origEnd, QString());
            }
        }
        c.trackRevisions = tracking;
        c.revisionAuthor = oldAuthor;
        // Formats are copied position by position only when both main stories end up the same
        // length; otherwise the original keeps its own formats.
        if (c.main()->length() == rev.length()) {
            for (int k = 0; k < rev.length(); ++k) {
                c.main()->setCharFormat(k, c.charFormats.intern(revised.content.charFormats.at(rev.charFormat(k))));
                c.main()->setParaFormat(k, c.paraFormats.intern(revised.content.paraFormats.at(rev.paraFormat(k))));
            }
            c.main()->touch();
        }
        original.markChanged();
        app.activate(&original);
        app.changed();
        return original.shared();
    }
    // A new document holding the revised document with the changes marked.
    const QJsonObject revisedJson = documentToJson(revised);
    DocumentPtr d = app.add(QString(), false);
    documentFromJson(*d, revisedJson);
    d->type = wd::TypeDocument;
    d->fileFormat = wd::FormatXMLDocument;
    d->compatibilityMode = wd::Word2010;
    d->readOnly = false;
    d->final = false;
    d->name = (combining ? QStringLiteral("Combinar resultado %1") : QStringLiteral("Comparar resultado %1")).arg(app.nextComparison());
    markChanges(*d, original, author);
    app.changed();
    return d;
}

DocumentPtr readDocumentForComparison(Application& app, const QString& windowsPath) {
    QString path = windowsPath.trimmed();
    // A path with no backslash counts as relative to the current directory. An open document whose
    // full name matches, ignoring case, is returned without reading the file.
    if (!path.isEmpty() && !path.contains(u'\\')) path = app.currentDirectory() + u'\\' + path;
    for (const DocumentPtr& d : app.documents)
        if (!d->path.isEmpty() && d->fullName().compare(path, Qt::CaseInsensitive) == 0) return d;
    const QString real = app.machine().realPath(path);
    QFile file(real);
    // An empty path, a path that is not a file and one that cannot be opened all raise the same
    // not-found error, which quotes the path as given.
    if (path.isEmpty() || !QFileInfo(real).isFile() || !file.open(QIODevice::ReadOnly))
        fail(kFileNotFound, QStringLiteral("No se encontró el archivo '%1'.").arg(windowsPath));
    // The document read from disk is not added to the application's documents here; it only feeds
    // the comparison.
    auto d = std::make_shared<Document>(app.session());
    readDocumentFile(*d, file.readAll());
    d->name = QFileInfo(real).fileName();
    return d;
}

}  // namespace word
