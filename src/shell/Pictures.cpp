#include "shell/Pictures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QResource>
#include <QStringList>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <sys/mman.h>
#include <unistd.h>

namespace shell::pictures {

namespace {
const QColor kBlue(0, 84, 166);
const QColor kGreen(46, 139, 87);
// The start-up windows' colours, and the splash's key colour (cyan).
const QColor kStartGreen(0x21, 0x73, 0x46);
const QColor kStartBlue(0x2b, 0x57, 0x9a);
const QColor kSplashKey(0, 255, 255);

QPixmap blankPicture(int w, int h, const QColor& fill) {
    QPixmap p(w, h);
    p.fill(fill);
    return p;
}

// ---- Pictures made at build time ------------------------------------------

PictureRecorder& recorder() {
    static PictureRecorder r;
    return r;
}

int& drawnAtRunTime() {
    static int n = 0;
    return n;
}

// A carried picture: "VPIC", then width, height, image format and bytes per
// line (32-bit little-endian integers), then the lines.
constexpr char kMagic[4] = {'V', 'P', 'I', 'C'};
constexpr int kHeaderSize = 20;

QString nameOf(const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
}

qint32 readInt(const char* p) {
    return static_cast<qint32>(static_cast<quint32>(static_cast<unsigned char>(p[0])) |
                               static_cast<quint32>(static_cast<unsigned char>(p[1])) << 8 |
                               static_cast<quint32>(static_cast<unsigned char>(p[2])) << 16 |
                               static_cast<quint32>(static_cast<unsigned char>(p[3])) << 24);
}

// Carried bytes that a picture shows where they lie.
struct InPlace {
    const uchar* begin;
    qsizetype size;
};

// Once no picture shows them any more (their window is gone), the pages of
// carried bytes are given back: they stop counting in the program's memory
// and are read again from the program's file should a window show them
// again. Only whole pages of the picture's own bytes are given back.
void givePagesBack(void* kept) {
    const auto* bytes = static_cast<InPlace*>(kept);
    const auto page = static_cast<quintptr>(::sysconf(_SC_PAGESIZE));
    const quintptr from = (reinterpret_cast<quintptr>(bytes->begin) + page - 1) & ~(page - 1);
    const quintptr to = (reinterpret_cast<quintptr>(bytes->begin) + quintptr(bytes->size)) & ~(page - 1);
    if (page > 0 && to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    delete bytes;
}

// The carried picture for `key`, or a null image. The build carries the
// pictures uncompressed in the program's read-only data: the image shows
// them where they lie, so the large pictures of the first windows are
// neither decompressed nor copied. A picture carried otherwise (compressed,
// or with its lines off 32-bit boundaries) is copied into an image of its
// own.
QImage loadBuilt(const QString& key) {
    const QResource carried(QStringLiteral(":/pictures/") + nameOf(key));
    if (!carried.isValid()) return {};
    const bool inPlace = carried.compressionAlgorithm() == QResource::NoCompression;
    const QByteArray bytes = inPlace ? QByteArray::fromRawData(reinterpret_cast<const char*>(carried.data()), carried.size())
                                     : carried.uncompressedData();
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.constData(), kMagic, 4) != 0) return {};
    const char* h = bytes.constData();
    const int width = readInt(h + 4), height = readInt(h + 8), format = readInt(h + 12), perLine = readInt(h + 16);
    if (width <= 0 || height <= 0 || format <= QImage::Format_Invalid || format >= QImage::NImageFormats ||
        perLine <= 0 || perLine % 4 != 0 || bytes.size() - kHeaderSize != qsizetype(perLine) * height)
        return {};
    const auto* pixels = reinterpret_cast<const uchar*>(h + kHeaderSize);
    if (!inPlace || reinterpret_cast<quintptr>(pixels) % 4 != 0) {
        QImage copy(width, height, static_cast<QImage::Format>(format));
        if (copy.isNull()) return {};
        for (int y = 0; y < height; ++y)
            std::memcpy(copy.scanLine(y), pixels + qsizetype(perLine) * y, std::min<qsizetype>(perLine, copy.bytesPerLine()));
        return copy;
    }
    auto* kept = new InPlace{pixels, qsizetype(perLine) * height};
    QImage image(pixels, width, height, perLine, static_cast<QImage::Format>(format), givePagesBack, kept);
    if (image.isNull()) delete kept;
    return image;
}

// A picture of a kind made at build time: recorded while the build tool
// records, else loaded when the program carries it, else drawn.
QImage builtImage(const QString& key, const std::function<QImage()>& draw) {
    if (recorder()) {
        QImage image = draw();
        recorder()(nameOf(key), image);
        return image;
    }
    QImage image = loadBuilt(key);
    if (!image.isNull()) return image;
    ++drawnAtRunTime();
    return draw();
}

QPixmap built(const QString& key, const std::function<QPixmap()>& draw) {
    if (recorder()) {
        QPixmap picture = draw();
        recorder()(nameOf(key), picture.toImage());
        return picture;
    }
    // A small picture drawn earlier in this run (a button that several
    // windows show) is kept and shown again.
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    QImage image = loadBuilt(key);
    if (!image.isNull()) return QPixmap::fromImage(std::move(image));
    ++drawnAtRunTime();
    picture = draw();
    constexpr qint64 kKeptBytes = 64 * 1024;
    if (qint64(picture.width()) * picture.height() * 4 <= kKeptBytes) QPixmapCache::insert(key, picture);
    return picture;
}

QString colourKey(const QColor& c) { return c.name(QColor::HexArgb); }

}  // namespace

void recordBuiltPictures(PictureRecorder r) { recorder() = std::move(r); }
void stopRecordingBuiltPictures() { recorder() = nullptr; }
int builtPicturesDrawn() { return drawnAtRunTime(); }

QByteArray builtPictureBytes(const QImage& picture) {
    QByteArray out(kMagic, 4);
    for (qint32 v : {qint32(picture.width()), qint32(picture.height()), qint32(picture.format()),
                     qint32(picture.bytesPerLine())})
        for (int i = 0; i < 4; ++i) out.append(static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF));
    for (int y = 0; y < picture.height(); ++y)
        out.append(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.bytesPerLine());
    return out;
}

namespace {

QImage drawLogo() {
    QImage img(682, 248, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 248);
    g.setColorAt(0, QColor(0, 104, 190));
    g.setColorAt(1, QColor(0, 58, 120));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(8, 8, 666, 232), 28, 28);
    // A stylised leaf: the product's mark.
    QPainterPath leaf;
    leaf.moveTo(70, 190);
    leaf.cubicTo(60, 100, 130, 50, 200, 58);
    leaf.cubicTo(205, 130, 150, 196, 70, 190);
    p.setBrush(QColor(120, 200, 90));
    p.drawPath(leaf);
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(QPointF(80, 182), QPointF(180, 80));
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(78);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(230, 40, 440, 100), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Verandel"));
    f.setPixelSize(44);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(234, 130, 440, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Doverazor"));
    return img;
}

}  // namespace

const QImage& logo() {
    static const QImage image = builtImage(QStringLiteral("logo"), drawLogo);
    return image;
}

QPixmap logoPixmap() {
    static const QString key = QStringLiteral("verandel-logo");
    QPixmap pm;
    if (!QPixmapCache::find(key, &pm)) {
        pm = QPixmap::fromImage(logo());
        QPixmapCache::insert(key, pm);
    }
    return pm;
}

QByteArray logoJpeg() {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    logo().save(&buf, "JPG", 90);
    return bytes;
}

namespace {
QPixmap drawScreenBackground(QSize size, QColor key, const QString& title, const QStringList& paragraphs, int textTop,
                             QRect darkField);
}  // namespace

QPixmap screenBackground(QSize size, QColor key, const QString& title, const QStringList& paragraphs, int textTop,
                         QRect darkField) {
    const QString name = QStringLiteral("screen/%1x%2/%3/%4/%5/%6,%7,%8,%9/")
                             .arg(size.width()).arg(size.height()).arg(colourKey(key), title).arg(textTop)
                             .arg(darkField.x()).arg(darkField.y()).arg(darkField.width()).arg(darkField.height()) +
                         paragraphs.join(QChar(0x1F));
    return built(name, [&] { return drawScreenBackground(size, key, title, paragraphs, textTop, darkField); });
}

namespace {

QPixmap drawScreenBackground(QSize size, QColor key, const QString& title, const QStringList& paragraphs, int textTop,
                             QRect darkField) {
    QPixmap pm(size);
    pm.fill(key);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);  // keep the key colour exact at the edges
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1), 24, 24);
    // The header band runs from the top edge, so the version line at the
    // top of the screens sits on it.
    p.setBrush(kBlue);
    p.drawRoundedRect(QRect(0, 0, size.width() - 1, 102), 24, 24);
    p.drawRect(QRect(0, 40, size.width() - 1, 62));
    p.setBrush(kGreen);
    p.drawRect(QRect(12, size.height() - 60, size.width() - 24, 48));
    if (darkField.isValid()) {
        p.setBrush(QColor(0, 58, 120));
        p.drawRoundedRect(darkField, 10, 10);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(QRectF(24, 24, 206, 75), logo());
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The title ends well short of the close button (at 640 on the screens
    // of 743 pixels), so that the two never touch.
    p.drawText(QRect(250, 24, size.width() - 380, 75), Qt::AlignRight | Qt::AlignVCenter, title);
    f.setPixelSize(14);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    int y = textTop;
    for (const QString& para : paragraphs) {
        const QRect box(60, y, size.width() - 120, 200);
        QRect used = p.boundingRect(box, Qt::TextWordWrap, para);
        p.drawText(box, Qt::TextWordWrap, para);
        y += used.height() + 8;
    }
    return pm;
}

}  // namespace

// Seven-segment digits.
QPixmap digit(int d, QSize size) {
    static const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    QPixmap pm(size);
    pm.fill(QColor(20, 20, 20));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const double t = std::max(2.0, w / 7.0), m = w / 6.0;
    const QRectF seg[7] = {
        {m, m / 2, w - 2 * m, t},                      // a top
        {w - m - t, m / 2, t, h / 2 - m / 2},          // b upper right
        {w - m - t, h / 2, t, h / 2 - m / 2},          // c lower right
        {m, h - m / 2 - t, w - 2 * m, t},              // d bottom
        {m, h / 2, t, h / 2 - m / 2},                  // e lower left
        {m, m / 2, t, h / 2 - m / 2},                  // f upper left
        {m, h / 2 - t / 2, w - 2 * m, t},              // g middle
    };
    const int bits = (d >= 0 && d <= 9) ? segments[d] : 0;
    for (int i = 0; i < 7; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush((bits >> i) & 1 ? QColor(255, 60, 40) : QColor(50, 30, 30));
        p.drawRoundedRect(seg[i], t / 3, t / 3);
    }
    return pm;
}

QPixmap colon(QSize size) {
    QPixmap pm(size);
    pm.fill(QColor(20, 20, 20));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 60, 40));
    const double r = size.width() / 9.0;
    p.drawEllipse(QPointF(size.width() / 2.0, size.height() / 3.0), r, r);
    p.drawEllipse(QPointF(size.width() / 2.0, 2 * size.height() / 3.0), r, r);
    return pm;
}

namespace {
QPixmap panel(QSize size, QColor key, QColor fill, QColor frame) {
    QPixmap pm(size);
    pm.fill(key);
    QPainter p(&pm);
    p.setPen(QPen(frame, 3));
    p.setBrush(fill);
    p.drawRoundedRect(QRect(QPoint(2, 2), size - QSize(8, 8)), 14, 14);
    return pm;
}
}  // namespace

QPixmap clockFace(QSize size, QColor key) { return panel(size, key, QColor(20, 20, 20), QColor(90, 90, 90)); }

QPixmap countersPanel(QSize size, QColor key) {
    QPixmap pm = panel(size, key, QColor(20, 20, 20), QColor(90, 90, 90));
    QPainter p(&pm);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 10, size.width(), 24), Qt::AlignHCenter, QStringLiteral("Ejercicios"));
    f.setPixelSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(17, 70, 60, 16), Qt::AlignHCenter, QStringLiteral("Resueltos"));
    p.drawText(QRect(75, 70, 60, 16), Qt::AlignHCenter, QStringLiteral("Restantes"));
    p.drawText(QRect(126, 70, 60, 16), Qt::AlignHCenter, QStringLiteral("Omitidos"));
    return pm;
}

QPixmap reviewPanel(QSize size, QColor key) { return panel(size, key, Qt::white, QColor(200, 210, 225)); }

QPixmap button(QSize size, QColor colour, Symbol symbol, const QString& word) {
    return built(QStringLiteral("button/%1x%2/%3/%4/%5").arg(size.width()).arg(size.height()).arg(colourKey(colour)).arg(int(symbol)).arg(word), [&] {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
        if (symbol == Symbol::Word)
            p.drawRoundedRect(r, 6, 6);
        else
            p.drawEllipse(r);
        p.setPen(QPen(Qt::white, std::max(1.5, size.width() / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double w = size.width(), h = size.height();
        auto line = [&](double x1, double y1, double x2, double y2) { p.drawLine(QPointF(x1 * w, y1 * h), QPointF(x2 * w, y2 * h)); };
        switch (symbol) {
            case Symbol::ArrowRight: line(0.3, 0.5, 0.7, 0.5); line(0.55, 0.35, 0.7, 0.5); line(0.55, 0.65, 0.7, 0.5); break;
            case Symbol::ArrowLeft: line(0.3, 0.5, 0.7, 0.5); line(0.45, 0.35, 0.3, 0.5); line(0.45, 0.65, 0.3, 0.5); break;
            case Symbol::Cross: line(0.3, 0.3, 0.7, 0.7); line(0.7, 0.3, 0.3, 0.7); break;
            case Symbol::First: line(0.3, 0.3, 0.3, 0.7); line(0.65, 0.3, 0.4, 0.5); line(0.65, 0.7, 0.4, 0.5); break;
            case Symbol::Previous: line(0.6, 0.3, 0.35, 0.5); line(0.6, 0.7, 0.35, 0.5); break;
            case Symbol::Next: line(0.4, 0.3, 0.65, 0.5); line(0.4, 0.7, 0.65, 0.5); break;
            case Symbol::Last: line(0.7, 0.3, 0.7, 0.7); line(0.35, 0.3, 0.6, 0.5); line(0.35, 0.7, 0.6, 0.5); break;
            case Symbol::Refresh:
                p.drawArc(QRectF(0.28 * w, 0.28 * h, 0.44 * w, 0.44 * h), 30 * 16, 300 * 16);
                line(0.72, 0.38, 0.72, 0.5);
                break;
            case Symbol::Word: {
                QFont f(QStringLiteral("Sans Serif"));
                f.setPixelSize(int(h * 0.5));
                f.setBold(true);
                p.setFont(f);
                p.drawText(r, Qt::AlignCenter, word);
                break;
            }
        }
        return pm;
    });
}

// ---- The panel's buttons -------------------------------------------------

QPixmap panelPicture(PanelPicture which, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const double side = std::min(w, h);
    const QRectF square((w - side) / 2 + 1, (h - side) / 2 + 1, side - 2, side - 2);
    const QPointF c = square.center();
    const double r = side / 2 - 1;
    auto at = [&](double x, double y) { return QPointF(c.x() + x * r, c.y() + y * r); };
    auto disc = [&](const QColor& fill) {
        QRadialGradient g(at(-0.3, -0.3), r * 1.4);
        g.setColorAt(0, fill.lighter(140));
        g.setColorAt(1, fill.darker(115));
        p.setPen(QPen(fill.darker(150), std::max(1.0, side / 36)));
        p.setBrush(g);
        p.drawEllipse(c, r - 0.5, r - 0.5);
    };
    const QPen stroke(Qt::white, std::max(2.0, side / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (which) {
    case PanelPicture::Evaluate: {
        disc(QColor(40, 150, 60));
        p.setPen(stroke);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{at(-0.45, 0.0), at(-0.12, 0.35), at(0.48, -0.32)});
        break;
    }
    case PanelPicture::Later: {
        disc(QColor(230, 150, 20));
        p.setPen(stroke);
        p.drawLine(at(-0.5, 0), at(0.2, 0));
        p.drawPolyline(QPolygonF{at(-0.05, -0.3), at(0.25, 0), at(-0.05, 0.3)});
        p.drawLine(at(0.45, -0.38), at(0.45, 0.38));
        break;
    }
    case PanelPicture::Restart: {
        disc(QColor(30, 110, 200));
        p.setPen(stroke);
        p.setBrush(Qt::NoBrush);
        const QRectF arc(at(-0.5, -0.5), at(0.5, 0.5));
        p.drawArc(arc, 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{at(0.05, -0.72), at(0.5, -0.45), at(0.08, -0.18)});
        break;
    }
    case PanelPicture::Cancel: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            const double a = (22.5 + 45.0 * i) * std::numbers::pi / 180.0;
            octagon << at(std::cos(a) * 0.98, std::sin(a) * 0.98);
        }
        p.setPen(QPen(QColor(120, 10, 10), std::max(1.0, side / 36)));
        p.setBrush(QColor(200, 30, 30));
        p.drawPolygon(octagon);
        p.setPen(stroke);
        p.drawLine(at(-0.32, -0.32), at(0.32, 0.32));
        p.drawLine(at(0.32, -0.32), at(-0.32, 0.32));
        break;
    }
    case PanelPicture::Clock: {
        p.setPen(QPen(QColor(40, 40, 40), std::max(2.0, side / 14)));
        p.setBrush(Qt::white);
        p.drawEllipse(c, r * 0.92, r * 0.92);
        p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, side / 30)));
        for (int i = 0; i < 12; ++i) {
            const double a = i * std::numbers::pi / 6;
            p.drawLine(at(std::cos(a) * 0.72, std::sin(a) * 0.72), at(std::cos(a) * 0.82, std::sin(a) * 0.82));
        }
        p.setPen(QPen(QColor(40, 40, 40), std::max(2.0, side / 14), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, at(0, -0.55));
        p.drawLine(c, at(0.4, 0.1));
        p.setPen(QPen(QColor(200, 30, 30), std::max(1.0, side / 30), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, at(-0.3, 0.5));
        break;
    }
    case PanelPicture::Exercises: {
        // Three small counters on a dark plate, as on the counters window.
        const QRectF plate(1, 1, w - 2, h - 2);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(25, 25, 25));
        p.drawRoundedRect(plate, 4, 4);
        const QColor colours[3] = {QColor(90, 200, 90), QColor(255, 190, 40), QColor(255, 80, 60)};
        const double cw = (w - 8) / 3.0;
        for (int i = 0; i < 3; ++i) {
            const QRectF cell(4 + i * cw + 1, h * 0.22, cw - 2, h * 0.56);
            p.setPen(Qt::NoPen);
            p.setBrush(colours[i]);
            p.drawRoundedRect(cell, 2, 2);
            p.setBrush(QColor(25, 25, 25));
            p.drawRect(QRectF(cell.center().x() - 0.5, cell.top() + 2, 1, cell.height() - 4));
        }
        break;
    }
    case PanelPicture::Review: {
        const QRectF sheet(at(-0.7, -0.85), at(0.35, 0.75));
        p.setPen(QPen(QColor(90, 100, 120), std::max(1.0, side / 36)));
        p.setBrush(Qt::white);
        p.drawRect(sheet);
        p.setPen(QPen(QColor(30, 110, 200), std::max(1.0, side / 24)));
        for (int i = 0; i < 4; ++i) {
            const double y = -0.6 + i * 0.3;
            p.drawLine(at(-0.55, y), at(0.15, y));
        }
        p.setPen(QPen(QColor(60, 60, 60), std::max(2.0, side / 12), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(200, 230, 255, 180));
        p.drawEllipse(at(0.25, 0.25), r * 0.38, r * 0.38);
        p.drawLine(at(0.52, 0.52), at(0.9, 0.9));
        break;
    }
    }
    return pm;
}

// ---- Start-up windows ---------------------------------------------------

QPixmap splashBackground(int productNumber) {
    return built(QStringLiteral("splash/%1").arg(productNumber), [&] {
        const int w = 494, h = 305;
        QPixmap pix = blankPicture(w, h, kSplashKey);
        QPainter p(&pix);
        // Hard edges: anti-aliased pixels next to the key colour would not be
        // cut out and would fringe the shape.
        p.setRenderHint(QPainter::Antialiasing, false);
        const QColor base = productNumber == 2 ? kStartGreen : productNumber == 5 ? kStartBlue : QColor(0x60, 0x60, 0x60);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 0, w, h), 22, 22);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, base.lighter(135));
        g.setColorAt(1, base.darker(130));
        p.fillPath(shape, g);
        // A band of squares that suggests a sheet (2) or lines of text (5).
        p.setPen(QPen(QColor(255, 255, 255, 70), 1));
        if (productNumber == 2) {
            for (int x = 300; x < 470; x += 28)
                for (int y = 40; y < 200; y += 20) p.drawRect(x, y, 28, 20);
        } else {
            for (int y = 50; y < 200; y += 16) p.drawLine(300, y, 300 + ((y * 7) % 120) + 40, y);
        }
        // The product logo, a third of its size.
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(24, 36, 682 / 3.0, 248 / 3.0), logo());
        return pix;
    });
}

QPixmap termsPicture(const QString& appWord) {
    return built(QStringLiteral("terms/") + appWord, [&] {
        const int w = 743, h = 1066;
        QPixmap pix = blankPicture(w, h, Qt::white);
        QPainter p(&pix);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(QColor(0x30, 0x30, 0x30));
        QFont title(QStringLiteral("Sans Serif"), 13, QFont::Bold);
        QFont body(QStringLiteral("Sans Serif"), 10);
        int y = 110;
        p.setFont(title);
        p.drawText(QRect(40, y, w - 120, 24), Qt::AlignLeft, QStringLiteral("Términos y condiciones de uso"));
        y += 40;
        const QStringList paragraphs = {
            QStringLiteral("1. Este programa es un simulador de examen. Le permite practicar con Microsoft ") + appWord +
                QStringLiteral(" en las condiciones de una prueba de certificación."),
            QStringLiteral("2. Durante la prueba el programa modifica temporalmente la configuración de Microsoft "
                           "Office y del escritorio: desactiva comandos y atajos, oculta la barra de tareas y dirige "
                           "sus carpetas Documentos e Imágenes a la carpeta de trabajo del programa."),
            QStringLiteral("3. Al terminar, cancelar o cerrar la prueba el programa restablece los valores "
                           "estándar de esa configuración. No guarda una copia de los valores anteriores."),
            QStringLiteral("4. No puede iniciar la prueba mientras Access, Excel, Outlook, PowerPoint o Word estén "
                           "abiertos. Guarde su trabajo y cierre esas aplicaciones antes de continuar."),
            QStringLiteral("5. Los documentos que cree durante la prueba se eliminan al comenzar cada ejercicio "
                           "y al terminar la prueba. No guarde información personal en la carpeta de trabajo."),
            QStringLiteral("6. Sus resultados se guardan en este equipo: un respaldo cifrado, el historial de "
                           "pruebas y, si lo solicita, una constancia en formato PDF."),
            QStringLiteral("7. La calificación es orientativa y no sustituye a la certificación oficial. El "
                           "puntaje mínimo aprobatorio del simulacro es de 700 puntos sobre 1000."),
            QStringLiteral("8. El programa registra sus eventos en una bitácora dentro de su propia carpeta. La "
                           "bitácora no contiene contraseñas ni datos distintos de los que usted escribe."),
            QStringLiteral("9. Si requiere ayuda, acuda con el Administrador del Centro de Certificación."),
            QStringLiteral("10. Al marcar la casilla de aceptación y presionar el botón para continuar usted "
                           "declara haber leído y aceptado estos términos y condiciones."),
        };
        p.setFont(body);
        for (const QString& para : paragraphs) {
            const QRect box(40, y, w - 120, 200);
            const QRect used = p.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, para);
            p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft, para);
            y += used.height() + 26;
        }
        return pix;
    });
}

QPixmap headerBand(int width) {
    return built(QStringLiteral("header/%1").arg(width), [&] {
        QPixmap pix = blankPicture(width, 64, kStartGreen);
        QPainter p(&pix);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Sans Serif"), 15, QFont::Bold));
        p.drawText(QRect(24, 0, width - 48, 64), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Verandel Doverazor - Acuerdo de uso"));
        return pix;
    });
}

QPixmap footerBand(int width) {
    return built(QStringLiteral("footer/%1").arg(width), [&] {
        QPixmap pix = blankPicture(width, 78, QColor(0xee, 0xee, 0xee));
        QPainter p(&pix);
        p.setPen(QColor(0xcc, 0xcc, 0xcc));
        p.drawLine(0, 0, width, 0);
        return pix;
    });
}

QPixmap scrollBar(int height) {
    return built(QStringLiteral("scroll-bar/%1").arg(height), [&] {
        QPixmap pix = blankPicture(16, height, QColor(0xdd, 0xdd, 0xdd));
        QPainter p(&pix);
        p.fillRect(QRect(5, 0, 6, height), QColor(0xb0, 0xb0, 0xb0));
        return pix;
    });
}

QPixmap scrollButton(bool up) {
    return built(QStringLiteral("scroll-button/%1").arg(up ? 1 : 0), [&] {
        QPixmap pix = blankPicture(16, 16, kStartGreen);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        QPolygonF arrow;
        if (up)
            arrow << QPointF(8, 3) << QPointF(14, 12) << QPointF(2, 12);
        else
            arrow << QPointF(2, 4) << QPointF(14, 4) << QPointF(8, 13);
        p.drawPolygon(arrow);
        return pix;
    });
}

QPixmap startButton() {
    return built(QStringLiteral("start-button"), [&] {
        QPixmap pix = blankPicture(110, 32, kStartGreen);
        QPainter p(&pix);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Sans Serif"), 10, QFont::Bold));
        p.drawText(pix.rect(), Qt::AlignCenter, QStringLiteral("CONTINUAR"));
        return pix;
    });
}

QPixmap closeButton() {
    return built(QStringLiteral("close-button"), [&] {
        QPixmap pix = blankPicture(16, 16, QColor(0xc0, 0x30, 0x30));
        QPainter p(&pix);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        return pix;
    });
}

}  // namespace shell::pictures
