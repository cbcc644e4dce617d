// The pictures a window keeps are bounded by the bytes they hold: however
// many come, they never hold more than the bound; the pictures used longest
// ago go first; a picture larger than the bound is not kept.
#include "platform/office/KeptPictures.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using Kept = office::KeptPictures<QString, QImage>;

QImage filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A scroll bar drawn at each of many positions, one new picture a position:
// the pictures kept stay under their bound all along, the latest positions
// are the ones kept, and each is the picture kept for its position.
TEST(KeptPictures, ALongScrollKeepsThemUnderTheirBound) {
    const QSize bar(900, 17);
    const qsizetype each = filled(bar, 0).sizeInBytes() + Kept::kEntryBytes;
    office::KeptPictures<int, QImage> kept(256 * 1024);
    constexpr int kPositions = 600;
    for (int position = 0; position < kPositions; ++position) {
        ASSERT_TRUE(kept.keep(position, filled(bar, qRgb(position % 256, position / 256, 7))));
        ASSERT_LE(kept.bytes(), kept.mostBytes()) << "at position " << position;
    }
    const qsizetype fitting = kept.mostBytes() / each;
    ASSERT_GT(fitting, 1);
    EXPECT_EQ(kept.count(), fitting);
    EXPECT_EQ(kept.bytes(), fitting * each);
    for (int position = kPositions - int(fitting); position < kPositions; ++position) {
        const QImage* picture = kept.find(position);
        ASSERT_NE(picture, nullptr) << position;
        EXPECT_EQ(picture->pixel(3, 3), qRgb(position % 256, position / 256, 7)) << position;
    }
    EXPECT_EQ(kept.find(kPositions - int(fitting) - 1), nullptr);
    EXPECT_EQ(kept.find(0), nullptr);
}

// Steps on a bound of exactly three small pictures: "+a" keeps a small
// picture under a, "?a" looks a up, "!a" keeps one larger than the bound.
struct Steps {
    const char* what;
    QStringList steps;
    std::set<QString> kept;  // afterwards
};

TEST(KeptPictures, ThoseUsedLongestAgoGoFirst) {
    const QSize small(10, 10), large(40, 40);
    const qsizetype each = filled(small, 0).sizeInBytes() + Kept::kEntryBytes;
    const std::vector<Steps> cases = {
        {"the first kept goes first", {"+a", "+b", "+c", "+d"}, {"b", "c", "d"}},
        {"one looked up stays", {"+a", "+b", "+c", "?a", "+d"}, {"a", "c", "d"}},
        {"two looked up stay", {"+a", "+b", "+c", "?b", "?a", "+d"}, {"a", "b", "d"}},
        {"one kept again stays", {"+a", "+b", "+c", "+a", "+d"}, {"a", "c", "d"}},
        {"looking up a missing one changes nothing", {"+a", "+b", "+c", "?x", "+d"}, {"b", "c", "d"}},
        {"one too large is not kept, and nothing goes for it", {"+a", "+b", "+c", "!x"}, {"a", "b", "c"}},
        {"one too large in place of a kept one takes it away", {"+a", "+b", "+c", "!b"}, {"a", "c"}},
        {"a long run keeps the last three", {"+a", "+b", "+c", "+d", "+e", "+f", "+g"}, {"e", "f", "g"}},
    };
    for (const Steps& c : cases) {
        Kept kept(3 * each);
        for (const QString& step : c.steps) {
            const QString key = step.mid(1);
            if (step.startsWith(QLatin1Char('+'))) EXPECT_TRUE(kept.keep(key, filled(small, qRgb(1, 2, 3)))) << c.what;
            else if (step.startsWith(QLatin1Char('!'))) EXPECT_FALSE(kept.keep(key, filled(large, qRgb(4, 5, 6)))) << c.what;
            else kept.find(key);
            EXPECT_LE(kept.bytes(), kept.mostBytes()) << c.what;
        }
        std::set<QString> found;
        for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "x"})
            if (kept.find(key)) found.insert(key);
        EXPECT_EQ(found, c.kept) << c.what;
        EXPECT_EQ(kept.count(), qsizetype(c.kept.size())) << c.what;
        EXPECT_EQ(kept.bytes(), qsizetype(c.kept.size()) * each) << c.what;
    }
}

// A picture kept again under its key counts for its new size only.
TEST(KeptPictures, APictureKeptAgainCountsForItsNewSize) {
    Kept kept(1024 * 1024);
    ASSERT_TRUE(kept.keep(QStringLiteral("bar"), filled({100, 17}, 0)));
    ASSERT_TRUE(kept.keep(QStringLiteral("bar"), filled({300, 17}, 0)));
    EXPECT_EQ(kept.count(), 1);
    EXPECT_EQ(kept.bytes(), filled({300, 17}, 0).sizeInBytes() + Kept::kEntryBytes);
    EXPECT_EQ(kept.find(QStringLiteral("bar"))->width(), 300);
    kept.clear();
    EXPECT_EQ(kept.count(), 0);
    EXPECT_EQ(kept.bytes(), 0);
}

// Null pictures (kept to say "not drawn this way") count too: any number of
// them stays within the bound.
TEST(KeptPictures, EvenNullPicturesCannotGrowWithoutBound) {
    office::KeptPictures<int, QImage> kept(10 * Kept::kEntryBytes);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(kept.keep(i, QImage()));
    EXPECT_EQ(kept.count(), 10);
    EXPECT_NE(kept.find(999), nullptr);
    EXPECT_EQ(kept.find(0), nullptr);
}

// A pixmap counts for the pixels it holds, as the same picture as an image.
TEST(KeptPictures, APixmapCountsForItsPixels) {
    QPixmap page(120, 80);
    page.fill(Qt::white);
    const qsizetype pixels = page.toImage().sizeInBytes();
    EXPECT_EQ(office::pictureBytes(page), pixels);
    office::KeptPictures<int, QPixmap> kept(2 * (pixels + Kept::kEntryBytes));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(kept.keep(i, page));
    EXPECT_EQ(kept.count(), 2);
    EXPECT_EQ(kept.find(0), nullptr);
    EXPECT_NE(kept.find(2), nullptr);
}

}  // namespace
