#pragma once

#include "desktop/tessel/engine/core/tessel_error.h"

#include <QFuture>
#include <QUrl>
#include <functional>
#include <optional>

namespace tessel {

using GIFProgress = std::function<void(double fraction)>;
// None on success.
using GIFCompletion = std::function<void(const std::optional<TesselError>& error)>;

// The number of pictures from `beginTime` to `endTime` every `interval` seconds, a part picture
// counting as a whole one; none when the span or the interval cannot be sampled.
std::optional<int> gifFrameCount(double beginTime, double endTime, double interval);

// Writes the pictures of `asset` shown at beginTime, beginTime + interval, ... (before endTime),
// decoded at exactly those times, as a GIF at `savePath` (see GIFCreator). `progress` hears the
// fraction done after each picture; `completion` is called exactly once: with the first error, or
// with none once the file is complete. Both are called on a worker thread, except that a span
// without pictures or an unusable interval fails at once, on the calling thread.
QFuture<void> generateGIF(const QUrl& asset, double beginTime, double endTime, double interval,
                          const QUrl& savePath, GIFProgress progress, GIFCompletion completion);

}  // namespace tessel
