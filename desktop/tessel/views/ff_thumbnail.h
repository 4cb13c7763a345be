#pragma once

#include <QImage>

namespace tessel {

// One preview picture of a video and the presentation time of the frame it shows (not the time
// that was sought).
struct FFThumbnail {
    QImage image;
    double time = 0;
};

}  // namespace tessel
