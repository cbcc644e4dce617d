#include "platform/pdf/TrueTypeFont.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <map>

namespace pdf {

namespace {

// Flags of a component of a composite glyph.
constexpr quint16 kArgsAreWords = 0x0001;
constexpr quint16 kHasScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kHasXYScale = 0x0040;
constexpr quint16 kHasTwoByTwo = 0x0080;

// The tables an embedded program keeps: outlines, metrics, hinting and the
// font's names (its copyright notice among them).
const char* const kKeptTables[] = {"OS/2", "cvt ", "fpgm", "gasp", "hhea", "hmtx", "maxp", "name", "prep"};

void putU16(QByteArray& out, quint16 v) {
    out.append(char(v >> 8));
    out.append(char(v & 0xFF));
}

void putU32(QByteArray& out, quint32 v) {
    putU16(out, quint16(v >> 16));
    putU16(out, quint16(v & 0xFFFF));
}

void setU16(QByteArray& out, qsizetype at, quint16 v) {
    out[at] = char(v >> 8);
    out[at + 1] = char(v & 0xFF);
}

void setU32(QByteArray& out, qsizetype at, quint32 v) {
    setU16(out, at, quint16(v >> 16));
    setU16(out, at + 2, quint16(v & 0xFFFF));
}

void padToFour(QByteArray& out) {
    while (out.size() % 4) out.append('\0');
}

// The checksum of a table: its bytes, padded to four, summed as 32-bit words.
quint32 checksum(const QByteArray& data) {
    quint32 sum = 0;
    const qsizetype whole = data.size() / 4 * 4;
    for (qsizetype i = 0; i < whole; i += 4) sum += qFromBigEndian<quint32>(data.constData() + i);
    if (whole < data.size()) {
        char last[4] = {0, 0, 0, 0};
        std::copy(data.constData() + whole, data.constData() + data.size(), last);
        sum += qFromBigEndian<quint32>(last);
    }
    return sum;
}

}  // namespace

std::vector<char32_t> codePoints(const QString& text) {
    std::vector<char32_t> out;
    out.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

TrueTypeFont::TrueTypeFont(QByteArray bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() < 12) return;
    const quint32 version = u32(0);
    if (version != 0x00010000 && version != 0x74727565 /* "true" */) return;
    const quint16 count = u16(4);
    if (12 + quint32(count) * 16 > quint32(bytes_.size())) return;
    for (quint16 i = 0; i < count; ++i) {
        const quint32 record = 12 + quint32(i) * 16;
        Table t{u32(record + 8), u32(record + 12)};
        if (quint64(t.offset) + t.length > quint64(bytes_.size())) return;
        tables_.emplace_back(bytes_.mid(record, 4), t);
    }
    const Table head = table("head"), hhea = table("hhea"), maxp = table("maxp");
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6 || table("hmtx").length == 0 ||
        table("loca").length == 0 || table("glyf").length == 0)
        return;
    unitsPerEm_ = u16(head.offset + 18);
    if (unitsPerEm_ == 0) return;
    longOffsets_ = i16(head.offset + 50) == 1;
    numGlyphs_ = u16(maxp.offset + 4);
    numHMetrics_ = u16(hhea.offset + 34);
    if (numGlyphs_ == 0 || numHMetrics_ == 0 || quint32(numHMetrics_) * 4 > table("hmtx").length) return;
    if ((quint32(numGlyphs_) + 1) * (longOffsets_ ? 4 : 2) > table("loca").length) return;
    bbox_ = {scaled(i16(head.offset + 36)), scaled(i16(head.offset + 38)), scaled(i16(head.offset + 40)),
             scaled(i16(head.offset + 42))};
    ascent_ = scaled(i16(hhea.offset + 4));
    descent_ = scaled(i16(hhea.offset + 6));
    if (!readCharacterMap()) return;
    // The capitals' height: the top of "H".
    const QByteArray h = glyphData(glyphOf(U'H'));
    capHeight_ = h.size() >= 10 ? scaled(qFromBigEndian<qint16>(h.constData() + 8)) : ascent_;
    if (table("post").length >= 32) italicAngle_ = i16(table("post").offset + 4);
    readName();
    valid_ = true;
}

TrueTypeFont::Table TrueTypeFont::table(const char* tag) const {
    for (const auto& [name, t] : tables_)
        if (name == tag) return t;
    return {};
}

quint16 TrueTypeFont::u16(quint32 at) const {
    if (quint64(at) + 2 > quint64(bytes_.size())) return 0;
    return qFromBigEndian<quint16>(bytes_.constData() + at);
}

quint32 TrueTypeFont::u32(quint32 at) const {
    if (quint64(at) + 4 > quint64(bytes_.size())) return 0;
    return qFromBigEndian<quint32>(bytes_.constData() + at);
}

int TrueTypeFont::scaled(int units) const {
    return int(std::lround(double(units) * 1000.0 / unitsPerEm_));
}

bool TrueTypeFont::readCharacterMap() {
    const Table cmap = table("cmap");
    if (cmap.length < 4) return false;
    const quint16 count = u16(cmap.offset + 2);
    // The full Unicode map where the font has one, else the Basic
    // Multilingual Plane's.
    int best = 0;
    for (quint16 i = 0; i < count; ++i) {
        const quint32 record = cmap.offset + 4 + quint32(i) * 8;
        const quint16 platform = u16(record), encoding = u16(record + 2);
        const quint32 at = cmap.offset + u32(record + 4);
        if (at >= cmap.offset + cmap.length) continue;
        const quint16 format = u16(at);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        const int rank = format == 12 ? 2 : format == 4 ? 1 : 0;
        if (rank > best) {
            best = rank;
            cmap_ = at;
            cmapFormat_ = format;
        }
    }
    return best > 0;
}

quint16 TrueTypeFont::glyphOf(char32_t c) const {
    if (!cmap_) return 0;
    quint32 glyph = 0;
    if (cmapFormat_ == 12) {
        const quint32 groups = u32(cmap_ + 12);
        quint32 lo = 0, hi = groups;
        while (lo < hi) {
            const quint32 mid = lo + (hi - lo) / 2;
            const quint32 at = cmap_ + 16 + mid * 12;
            const quint32 start = u32(at), end = u32(at + 4);
            if (c < start)
                hi = mid;
            else if (c > end)
                lo = mid + 1;
            else {
                glyph = u32(at + 8) + (c - start);
                break;
            }
        }
    } else if (c <= 0xFFFF) {
        const quint32 segments = u16(cmap_ + 6) / 2;
        const quint32 ends = cmap_ + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                      rangeOffsets = deltas + segments * 2;
        for (quint32 i = 0; i < segments; ++i) {
            if (c > u16(ends + i * 2)) continue;
            const quint16 start = u16(starts + i * 2);
            if (c < start) break;
            const quint16 delta = u16(deltas + i * 2);
            const quint16 rangeOffset = u16(rangeOffsets + i * 2);
            if (rangeOffset == 0) {
                glyph = (c + delta) & 0xFFFF;
            } else {
                const quint16 g = u16(rangeOffsets + i * 2 + rangeOffset + (c - start) * 2);
                glyph = g == 0 ? 0 : (g + delta) & 0xFFFF;
            }
            break;
        }
    }
    return glyph < numGlyphs_ ? quint16(glyph) : 0;
}

int TrueTypeFont::advance(quint16 glyph) const {
    const Table hmtx = table("hmtx");
    const quint16 metric = std::min<quint16>(glyph, quint16(numHMetrics_ - 1));
    return scaled(u16(hmtx.offset + quint32(metric) * 4));
}

quint32 TrueTypeFont::glyphOffset(quint16 glyph) const {
    const Table loca = table("loca");
    return longOffsets_ ? u32(loca.offset + quint32(glyph) * 4) : quint32(u16(loca.offset + quint32(glyph) * 2)) * 2;
}

QByteArray TrueTypeFont::glyphData(quint16 glyph) const {
    if (glyph >= numGlyphs_) return {};
    const Table glyf = table("glyf");
    const quint32 begin = glyphOffset(glyph), end = glyphOffset(quint16(glyph + 1));
    if (end <= begin || end > glyf.length) return {};
    return bytes_.mid(glyf.offset + begin, end - begin);
}

void TrueTypeFont::readName() {
    psName_ = "Font";
    const Table name = table("name");
    if (name.length < 6) return;
    const quint16 count = u16(name.offset + 2);
    const quint32 strings = name.offset + u16(name.offset + 4);
    for (quint16 i = 0; i < count; ++i) {
        const quint32 record = name.offset + 6 + quint32(i) * 12;
        const quint16 platform = u16(record), nameId = u16(record + 6);
        const quint16 length = u16(record + 8), offset = u16(record + 10);
        if (nameId != 6 || quint64(strings) + offset + length > quint64(name.offset) + name.length) continue;
        QByteArray out;
        const bool wide = platform == 0 || platform == 3;
        for (quint32 at = strings + offset; at < quint32(strings) + offset + length; at += wide ? 2 : 1) {
            const quint16 ch = wide ? u16(at) : quint16(quint8(bytes_.at(at)));
            if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-')
                out.append(char(ch));
        }
        if (!out.isEmpty()) {
            psName_ = out;
            return;
        }
    }
}

QByteArray TrueTypeFont::subset(const std::set<quint16>& glyphs) const {
    // The glyphs to keep, with the parts of composite glyphs.
    std::set<quint16> keep;
    std::vector<quint16> pending(glyphs.begin(), glyphs.end());
    pending.push_back(0);
    while (!pending.empty()) {
        const quint16 g = pending.back();
        pending.pop_back();
        if (g >= numGlyphs_ || !keep.insert(g).second) continue;
        const QByteArray data = glyphData(g);
        if (data.size() < 10 || qFromBigEndian<qint16>(data.constData()) >= 0) continue;
        for (qsizetype at = 10; at + 4 <= data.size();) {
            const quint16 flags = qFromBigEndian<quint16>(data.constData() + at);
            pending.push_back(qFromBigEndian<quint16>(data.constData() + at + 2));
            at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
            if (flags & kHasScale)
                at += 2;
            else if (flags & kHasXYScale)
                at += 4;
            else if (flags & kHasTwoByTwo)
                at += 8;
            if (!(flags & kMoreComponents)) break;
        }
    }

    std::map<QByteArray, QByteArray> out;  // by tag, in the order the file needs
    QByteArray glyf, loca;
    for (quint32 g = 0; g < numGlyphs_; ++g) {
        putU32(loca, quint32(glyf.size()));
        if (keep.count(quint16(g))) {
            glyf.append(glyphData(quint16(g)));
            padToFour(glyf);
        }
    }
    putU32(loca, quint32(glyf.size()));
    out["glyf"] = glyf;
    out["loca"] = loca;
    for (const char* tag : kKeptTables) {
        const Table t = table(tag);
        if (t.length) out[tag] = bytes_.mid(t.offset, t.length);
    }
    // The header: long glyph offsets, and the whole file's checksum below.
    QByteArray head = bytes_.mid(table("head").offset, table("head").length);
    setU32(head, 8, 0);
    setU16(head, 50, 1);
    out["head"] = head;
    // The glyph names go: a version 3 table keeps the rest of the header.
    const Table post = table("post");
    if (post.length >= 32) {
        QByteArray p = bytes_.mid(post.offset, 32);
        setU32(p, 0, 0x00030000);
        out["post"] = p;
    }

    QByteArray file;
    const quint16 count = quint16(out.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    putU32(file, 0x00010000);
    putU16(file, count);
    putU16(file, quint16(power * 16));
    putU16(file, log2);
    putU16(file, quint16(count * 16 - power * 16));
    quint32 offset = 12 + quint32(count) * 16;
    for (const auto& [tag, data] : out) {
        file.append(tag);
        putU32(file, checksum(data));
        putU32(file, offset);
        putU32(file, quint32(data.size()));
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    qsizetype headAt = -1;
    for (const auto& [tag, data] : out) {
        if (tag == "head") headAt = file.size();
        file.append(data);
        padToFour(file);
    }
    setU32(file, headAt + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

}  // namespace pdf
