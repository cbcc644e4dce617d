#include "shell/WindowConventions.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <bit>
#include <cmath>
#include <future>
#include <mutex>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace shell {

QColor windowsColour(long bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

QFont designFont(const QString& family, double points, bool bold) {
    QStringList families{family};
    if (family.startsWith(QLatin1String("Berlin Sans FB")) || family == QLatin1String("Calibri"))
        families << QStringLiteral("Carlito") << QStringLiteral("DejaVu Sans Condensed");
    else if (family == QLatin1String("Arial Narrow"))
        families << QStringLiteral("Liberation Sans Narrow") << QStringLiteral("Nimbus Sans Narrow")
                 << QStringLiteral("DejaVu Sans Condensed");
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif");
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// ---- Shape -------------------------------------------------------------

namespace {

// From pixel `x` of a line, past the pixels of the key colour (`keyPixels`)
// or past the others: the first pixel that is not such, or `width`. Four
// pixels are compared at a time where the processor can.
int pastRun(const QRgb* px, int x, int width, QRgb key, bool keyPixels) {
#if defined(__SSE2__)
    const __m128i colour = _mm_set1_epi32(static_cast<int>(RGB_MASK));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(key));
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x)), colour);
        const auto same = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted))));
        const unsigned stop = keyPixels ? (~same & 0xFu) : same;
        if (stop) return x + std::countr_zero(stop);
    }
#endif
    while (x < width && ((px[x] & RGB_MASK) == key) == keyPixels) ++x;
    return x;
}

}  // namespace

QRegion shapeOf(const QImage& image, const QColor& key) {
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    const QRgb k = key.rgb() & RGB_MASK;
    // Each line's runs of kept pixels; a line whose runs are those of the
    // line above lengthens that band instead of starting one, so the
    // rectangles come out banded, sorted and merged as a region keeps them.
    std::vector<QRect> rects;
    std::vector<QRect> band;  // the runs of the band being lengthened
    std::vector<QRect> line;
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        line.clear();
        const auto* px = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width;) {
            const int start = pastRun(px, x, width, k, true);
            x = pastRun(px, start, width, k, false);
            if (x > start) line.emplace_back(start, y, x - start, 1);
        }
        const bool same = !band.empty() && std::equal(band.cbegin(), band.cend(), line.cbegin(), line.cend(),
                                                       [](const QRect& a, const QRect& b) {
                                                           return a.left() == b.left() && a.right() == b.right();
                                                       });
        if (same) {
            for (QRect& r : band) r.setBottom(y);
            continue;
        }
        rects.insert(rects.end(), band.cbegin(), band.cend());
        band.swap(line);
    }
    rects.insert(rects.end(), band.cbegin(), band.cend());
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

namespace {

// The picture every keyed window is rendered into to find its shape. It is
// kept and reused, grown when a larger window comes: a fresh window-sized
// picture for every window shown had every one of its pages given by the
// system again as it was first drawn. It can be made ahead, on a thread of
// its own (prepareShapeCanvasAhead). A window that needs far less of it (the
// test's clock and counters after the wizard's screens) has it made again
// at its own size: the large one is not held through the whole test for
// them.
struct ShapeCanvas {
    std::mutex lock;
    std::future<QImage> ahead;
    QImage picture;
};

// A window needs far less of the picture when the picture has more than
// this many times its pixels: it is then made at the window's size.
constexpr qint64 kFarLess = 4;

ShapeCanvas& shapeCanvas() {
    static ShapeCanvas canvas;
    return canvas;
}

QImage& shapeCanvas(const QSize& pixels) {
    ShapeCanvas& canvas = shapeCanvas();
    std::future<QImage> ahead;
    {
        const std::lock_guard<std::mutex> hold(canvas.lock);
        ahead = std::move(canvas.ahead);
    }
    if (ahead.valid()) {
        QImage made = ahead.get();
        if (made.width() >= canvas.picture.width() && made.height() >= canvas.picture.height())
            canvas.picture = std::move(made);
    }
    QImage& picture = canvas.picture;
    const auto farMore = [&pixels](const QSize& size) {
        return qint64(size.width()) * size.height() > kFarLess * pixels.width() * pixels.height();
    };
    if (picture.width() < pixels.width() || picture.height() < pixels.height()) {
        const QSize grown = pixels.expandedTo(picture.size());
        picture = QImage(farMore(grown) ? pixels : grown, QImage::Format_RGB32);
    } else if (farMore(picture.size())) {
        picture = QImage(pixels, QImage::Format_RGB32);
    }
    return picture;
}

}  // namespace

QSize shapeCanvasSize() {
    ShapeCanvas& canvas = shapeCanvas();
    const std::lock_guard<std::mutex> hold(canvas.lock);
    return canvas.picture.size();
}

void prepareShapeCanvasAhead(const QSize& pixels) {
    ShapeCanvas& canvas = shapeCanvas();
    const std::lock_guard<std::mutex> hold(canvas.lock);
    const bool largeEnough = canvas.picture.width() >= pixels.width() && canvas.picture.height() >= pixels.height();
    if (canvas.ahead.valid() || largeEnough || pixels.isEmpty()) return;
    canvas.ahead = std::async(std::launch::async, [pixels] {
        QImage picture(pixels, QImage::Format_RGB32);
        picture.fill(0u);  // every page touched here, not while a window waits
        return picture;
    });
}

void TransparentaFormulario(QWidget* window, long keyColour) {
    if (!window) vb::raise(vb::kObjectNotSet);
    const QColor key = windowsColour(keyColour);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, key);
    window->setPalette(pal);
    window->setAutoFillBackground(false);
    window->clearMask();
    // The window rendered as a grab of it renders it: background, children,
    // at the screen's pixel ratio; the window itself fills the background
    // with the (opaque) key colour, so the picture needs no alpha.
    const qreal ratio = window->devicePixelRatio();
    const QSize pixels = (QSizeF(window->size()) * ratio).toSize();
    if (pixels.isEmpty()) {
        window->setMask(QRegion());
        return;
    }
    QImage& canvas = shapeCanvas(pixels);
    QImage view(canvas.bits(), pixels.width(), pixels.height(), canvas.bytesPerLine(), canvas.format());
    view.setDevicePixelRatio(ratio);
    window->render(&view, QPoint(), QRegion(window->rect()),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    window->setMask(shapeOf(view, key));
}

// ---- AmpliaLetra -------------------------------------------------------

double nextFontSize(double s) {
    if (s >= 12 && s <= 13) return 14;
    if (s >= 14 && s <= 15) return 16;
    if (s >= 15.1 && s <= 17) return 18;
    if (s >= 18 && s <= 19) return 20;
    if (s > 20) return 12;
    return s;
}

double reportedFontSize(double points) {
    const double pixels = std::round(points * 96.0 / 72.0);
    return pixels * 72.0 / 96.0;
}

bool AmpliaLetra(QWidget* textBox) {
    if (!textBox) return false;
    QFont font = textBox->font();
    const double points = font.pointSizeF();
    if (points <= 0) return false;
    // The size as the box reports it (in whole pixels at 96 dots an inch),
    // with four fraction digits. The font's own size is the one last set:
    // read back, 20 would stay 20 at every click, where the box reports
    // 20.25 and the next click gives 12.
    const double size = std::round(reportedFontSize(points) * 10000.0) / 10000.0;
    const double next = nextFontSize(size);
    if (next != size) {
        font.setPointSizeF(next);
        textBox->setFont(font);
    }
    return true;
}

}  // namespace shell
