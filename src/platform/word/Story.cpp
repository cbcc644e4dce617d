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

void Story::change(int a, int b, const QString& s, std::uint32_t charFmt, std::uint32_t paraFmt, bool ahead) {
    a = std::clamp(a, 0, length());
    b = std::clamp(b, a, length());
    const int len = int(s.size());
    const int delta = len - (b - a);
    text_.replace(a, b - a, s);
    charFmt_.erase(charFmt_.begin() + a, charFmt_.begin() + b);
    charFmt_.insert(charFmt_.begin() + a, len, charFmt);
    paraFmt_.erase(paraFmt_.begin() + a, paraFmt_.begin() + b);
    paraFmt_.insert(paraFmt_.begin() + a, len, paraFmt);
    ++revision_;

    // A start at an insertion point stays, so the new text joins the range
    // (a table's first cell, a bookmark), unless the range is collapsed: an
    // insertion point ends up after what was inserted, while an anchored
    // point (an empty bookmark) stays before it. Text put `ahead` goes
    // before every span that starts where it is put.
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
    for (auto it = spans_.begin(); it != spans_.end();) {
        SpanPtr sp = it->lock();
        if (!sp) {
            it = spans_.erase(it);
            continue;
        }
        const bool hadText = sp->end > sp->start;
        // An anchored thing whose text is all replaced or deleted goes.
        if (sp->dropWhenEmptied && hadText && b > a && sp->start >= a && sp->end <= b) sp->dropped = true;
        sp->start = movedStart(sp->start, !hadText, sp->dropWhenEmptied);
        sp->end = std::max(sp->start, movedEnd(sp->end));
        ++it;
    }
}

void Story::assign(const QString& text, std::vector<std::uint32_t> charFmt, std::vector<std::uint32_t> paraFmt) {
    text_ = text;
    charFmt_ = std::move(charFmt);
    paraFmt_ = std::move(paraFmt);
    charFmt_.resize(text_.size(), 0);
    paraFmt_.resize(text_.size(), 0);
    ++revision_;
}

}  // namespace word
