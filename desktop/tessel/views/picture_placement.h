#pragma once

#include "desktop/tessel/engine/core/content_mode.h"

#include <QRect>
#include <QSize>

namespace tessel {

class PixelBufferProtocol;
class TSOptions;

// Where a picture goes in a drawable of `drawable` pixels, centred, for the placements 0, 1, 2 and
// 4 (any other fills it); the whole drawable without a picture.
QRect placedPictureRect(const PixelBufferProtocol* picture, TSOptions* options, ContentMode placement,
                        QSize drawable);

}  // namespace tessel
