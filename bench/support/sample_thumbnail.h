#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <string>

namespace bench_support {

// The bytes of a 480x270 JPEG thumbnail in the flavor's orange, as the sandbox serves pictures
// to the list benchmarks.
inline std::string sampleThumbnailJpeg() {
    QImage image(480, 270, QImage::Format_RGB32);
    image.fill(QColor(0xF3, 0x8D, 0x1B));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes.toStdString();
}

}  // namespace bench_support
