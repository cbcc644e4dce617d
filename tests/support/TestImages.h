#pragma once
// Small pictures for the tests of the PDF writer and the certificate.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace testing_support {

// A plain JPEG of the certificate logo's size (682 x 248) in one colour.
inline QByteArray jpegLogo(QColor colour = QColor(20, 90, 160)) {
    QImage img(682, 248, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

}  // namespace testing_support
