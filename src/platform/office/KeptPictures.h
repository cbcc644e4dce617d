#pragma once
// Pictures a window keeps to draw again, bounded by the bytes they hold
// rather than by their number: a window keeps what it drew (a scroll bar, a
// heading's section, a page) while it may show it again, and a picture can
// be anything from a few hundred bytes to megabytes, so a bound by number
// lets a long scroll or a large zoom take the program past its memory. When
// a new picture would pass the bound, the pictures used longest ago go
// first; a picture larger than the whole bound is not kept at all (its
// caller draws it once and lets it go).

#include <QCache>
#include <QImage>
#include <QPixmap>
#include <algorithm>

namespace office {

// What a picture holds in memory, in bytes.
inline qsizetype pictureBytes(const QImage& picture) { return picture.sizeInBytes(); }
inline qsizetype pictureBytes(const QPixmap& picture) {
    return qsizetype(picture.width()) * picture.height() * std::max(1, picture.depth()) / 8;
}

template <class Key, class Picture>
class KeptPictures {
public:
    // What each picture kept counts for besides its pixels (its key and its
    // place in the cache): a null picture kept as "not drawn this way" still
    // counts, so that even those cannot grow without bound.
    static constexpr qsizetype kEntryBytes = 256;

    explicit KeptPictures(qsizetype mostBytes) : kept_(mostBytes) {}

    // The picture kept under `key` (it is then the last to go), or null; it
    // stays valid until the next keep or clear.
    const Picture* find(const Key& key) const { return kept_.object(key); }
    // Keeps `picture` under `key` (in place of one kept there), letting the
    // pictures used longest ago go to make room; false where it alone is
    // larger than the bound and is not kept (nor is one kept there before).
    bool keep(const Key& key, const Picture& picture) {
        return kept_.insert(key, new Picture(picture), pictureBytes(picture) + kEntryBytes);
    }
    void clear() { kept_.clear(); }

    // The bytes the pictures kept count for, and the bound.
    qsizetype bytes() const { return kept_.totalCost(); }
    qsizetype mostBytes() const { return kept_.maxCost(); }
    qsizetype count() const { return kept_.size(); }

private:
    mutable QCache<Key, Picture> kept_;
};

}  // namespace office
