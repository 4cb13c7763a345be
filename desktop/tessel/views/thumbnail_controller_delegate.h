#pragma once

#include "desktop/tessel/views/ff_thumbnail.h"

#include <QUrl>
#include <vector>

namespace tessel {

// Follows a thumbnail row as it grows. Called on the generating worker thread, never on the main
// thread: a receiver that touches widgets moves there itself.
class ThumbnailControllerDelegate {
public:
    virtual ~ThumbnailControllerDelegate() = default;

    // `thumbnails` is everything made so far, in order; `index` the point that just gave one.
    virtual void thumbnailsChanged(const std::vector<FFThumbnail>& thumbnails, const QUrl& url,
                                   int index) = 0;
};

}  // namespace tessel
