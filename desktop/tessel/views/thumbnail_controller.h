#pragma once

#include "desktop/tessel/views/ff_thumbnail.h"
#include "desktop/tessel/views/thumbnail_controller_delegate.h"

#include <QFuture>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct AVFormatContext;

namespace tessel {

// Makes a row of `thumbnailCount` evenly spaced preview pictures of a video, scaled to a width:
// one seek to the key frame at or before each point and the first frame decoded after it. Each
// call opens and closes its own demuxer, decoder and converter; calls may overlap.
class ThumbnailController {
public:
    explicit ThumbnailController(int thumbnailCount);
    virtual ~ThumbnailController() = default;

    std::shared_ptr<ThumbnailControllerDelegate> delegate() const;
    // Held weakly.
    void setDelegate(const std::shared_ptr<ThumbnailControllerDelegate>& delegate);
    int thumbnailCount() const { return m_thumbnailCount; }

    // Generates on a worker thread. The future holds the pictures in time order, or the
    // TesselError that stopped the generation; cancelling it stops before the next point and
    // keeps what was made. The controller must outlive the future's work (cancel and wait
    // before destroying it).
    QFuture<std::vector<FFThumbnail>> generateThumbnail(const QUrl& url, int32_t thumbWidth);

    // The generation itself, on the calling thread. `isCancelled` is asked before each point.
    // Throws TesselError.
    std::vector<FFThumbnail> getPeeks(const QUrl& url, int32_t thumbWidth,
                                      const std::function<bool()>& isCancelled = {});

protected:
    // Seeks the demuxer for point `index` (FFmpeg's result: 0 on success). A test replaces it to
    // make one point's seek fail.
    virtual int seekPoint(AVFormatContext* format, int streamIndex, int64_t timestamp, int index);

private:
    const int m_thumbnailCount;
    mutable std::mutex m_delegateMutex;
    std::weak_ptr<ThumbnailControllerDelegate> m_delegate;
};

}  // namespace tessel
