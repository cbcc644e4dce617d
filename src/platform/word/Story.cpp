#include "platform/word/Story.h"

#include "platform/word/Constants.h"

#include <algorithm>

namespace word {

Story::Story(int t, int i) : type(t), index(i) {
    text_ = QString(QChar(wd::kParagraphMark));
    charFmt_.assign(1, 0);
    paraFmt_.assign(1, 0);
}

SpanPtr Story::track(int start, int end, bool dropWhenEmptied) {
    auto span = std::make_shared<Span>();
    span->start = std::clamp(start, 0, length());
    span->end = std::clamp(end, span->start, length());
    span->dropWhenEmptied = dropWhenEmptied;
    // Forget spans nobody holds any more before adding one.
    if (spans_.size() > 64 && spans_.size() % 64 == 0)
        spans_.erase(std::remove_if(spans_.begin(), spans_.end(), [](const auto& w) { return w.expired(); }), spans_.end());
    spans_.push_back(span);
    return span;
}

void Story::replace(int a, int b, const QString& s, std::uint32_t charFmt, std::uint32_t paraFmt) {
    change(a, b, s, charFmt, paraFmt, false);
}

void Story::insertAhead(int pos, const QString& s, std::uint32_t charFmt, std::uint32_t paraFmt) {
    change(pos, pos, s, charFmt, paraFmt, true);
}

namespace {

// Moves a tracked span as the replacement of [a, b) by `len` characters
// moves it. A start at an insertion point stays, so the new text joins the
// range (a table's first cell, a bookmark), unless the range is collapsed:
// an insertion point ends up after what was inserted, while an anchored
// point (an empty bookmark) stays before it. Text put `ahead` goes before
// every span that starts where it is put.
void follow(Span& sp, int a, int b, int len, bool ahead) {
    const int delta = len - (b - a);
    auto movedStart = [&](int x, bool collapsed, bool anchored) {
        if (x < a) return x;
        if (x < b) return a;
        if (x == a && !ahead && (!collapsed || anchored)) return a;
        return x + delta;
    };
    auto movedEnd = [&](int x) {
        if (x <= a) return x;
        if (x < b) return a + len;
        return x + delta;
    };
    const bool hadText = sp.end > sp.start;
    // An anchored thing whose text is all replaced or deleted goes.
    if (sp.dropWhenEmptied && hadText && b > a && sp.start >= a && sp.end <= b) sp.dropped = true;
    sp.start = movedStart(sp.start, !hadText, sp.dropWhenEmptied);
    sp.end = std::max(sp.start, movedEnd(sp.end));
}

}  // namespace

void Story::change(int a, int b, const QString& s, std::uint32_t charFmt, std::uint32_t paraFmt, bool ahead) {
    a = std::clamp(a, 0, length());
    b = std::clamp(b, a, length());
    const int len = int(s.size());
    text_.replace(a, b - a, s);
    charFmt_.erase(charFmt_.begin() + a, charFmt_.begin() + b);
    charFmt_.insert(charFmt_.begin() + a, len, charFmt);
    paraFmt_.erase(paraFmt_.begin() + a, paraFmt_.begin() + b);
    paraFmt_.insert(paraFmt_.begin() + a, len, paraFmt);
    ++revision_;
    ++textRevision_;
    forEachSpan([&](Span& sp) { follow(sp, a, b, len, ahead); });
}

void Story::replaceMany(const std::vector<Change>& changes) {
    if (changes.empty()) return;
    const int n = length();
    // Each change's bounds, kept in order and apart.
    const std::size_t count = changes.size();
    std::vector<int> from(count), to(count), sizes(count), shiftBefore(count + 1, 0);
    for (std::size_t k = 0, last = 0; k < count; ++k) {
        from[k] = std::clamp(changes[k].a, int(last), n);
        to[k] = std::clamp(changes[k].b, from[k], n);
        sizes[k] = int(changes[k].text.size());
        shiftBefore[k + 1] = shiftBefore[k] + sizes[k] - (to[k] - from[k]);
        last = std::size_t(to[k]);
    }

    // The new text and formats, written once.
    const int newLength = n + shiftBefore[count];
    QString text;
    text.reserve(newLength);
    std::vector<std::uint32_t> charFmt, paraFmt;
    charFmt.reserve(std::size_t(newLength));
    paraFmt.reserve(std::size_t(newLength));
    int kept = 0;  // the first old character not yet copied
    auto keep = [&](int upTo) {
        text.append(QStringView(text_).mid(kept, upTo - kept));
        charFmt.insert(charFmt.end(), charFmt_.begin() + kept, charFmt_.begin() + upTo);
        paraFmt.insert(paraFmt.end(), paraFmt_.begin() + kept, paraFmt_.begin() + upTo);
    };
    for (std::size_t k = 0; k < count; ++k) {
        keep(from[k]);
        text.append(changes[k].text);
        charFmt.insert(charFmt.end(), std::size_t(sizes[k]), changes[k].charFmt);
        paraFmt.insert(paraFmt.end(), std::size_t(sizes[k]), changes[k].paraFmt);
        kept = to[k];
    }
    keep(n);
    text_ = std::move(text);
    charFmt_ = std::move(charFmt);
    paraFmt_ = std::move(paraFmt);
    ++revision_;
    ++textRevision_;

    // Each span follows the changes one after the other, as it would follow
    // each replacement made alone. Those that end before it only shift it;
    // from the first that reaches it, each is followed in turn until one
    // starts past its end.
    forEachSpan([&](Span& sp) {
        std::size_t k = std::size_t(std::lower_bound(to.begin(), to.end(), sp.start) - to.begin());
        sp.start += shiftBefore[k];
        sp.end += shiftBefore[k];
        for (; k < count; ++k) {
            const int a = from[k] + shiftBefore[k];
            if (a > sp.end) break;
            follow(sp, a, to[k] + shiftBefore[k], sizes[k], false);
        }
        // The changes past the span leave it where it is.
    });
}

void Story::assign(const QString& text, std::vector<std::uint32_t> charFmt, std::vector<std::uint32_t> paraFmt) {
    text_ = text;
    charFmt_ = std::move(charFmt);
    paraFmt_ = std::move(paraFmt);
    charFmt_.resize(text_.size(), 0);
    paraFmt_.resize(text_.size(), 0);
    ++revision_;
    ++textRevision_;
}

}  // namespace word
