#include "shell/WindowConventions.h"

#include <QBitmap>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <cmath>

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

QRegion shapeOf(const QImage& image, const QColor& key) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QBitmap mask = QBitmap::fromImage(rgb.createMaskFromColor(key.rgb(), Qt::MaskInColor));
    return QRegion(mask);
}

void TransparentaFormulario(QWidget* window, long keyColour) {
    if (!window) vb::raise(vb::kObjectNotSet);
    const QColor key = windowsColour(keyColour);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, key);
    window->setPalette(pal);
    window->setAutoFillBackground(false);
    window->clearMask();
    const QImage image = window->grab().toImage();
    window->setMask(shapeOf(image, key));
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

bool AmpliaLetra(QWidget* textBox) {
    if (!textBox) return false;
    QFont font = textBox->font();
    const double reported = font.pointSizeF();
    if (reported <= 0) return false;
    // The size as the box reports it, with four fraction digits.
    const double size = std::round(reported * 10000.0) / 10000.0;
    const double next = nextFontSize(size);
    if (next != size) {
        font.setPointSizeF(next);
        textBox->setFont(font);
    }
    return true;
}

}  // namespace shell
