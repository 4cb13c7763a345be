#pragma once

#include <QColor>
#include <QImage>
#include <cstdlib>

namespace testing_support {

// Pixels of the blue band (0.2 0.4 0.8) the generated test documents draw on their pages, so a
// drawn page is told from a blank or failed one.
inline int bandPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - 51) < 30 && std::abs(c.green() - 102) < 30 &&
                     std::abs(c.blue() - 204) < 30;
        }
    return count;
}

}  // namespace testing_support
