#pragma once

#include <optional>

#include <QString>

#include "platform/embedder/encodable_value.h"

namespace app {

// What the native player view is made with.
struct TsPlayerConfig {
    QString videoUrl;  // a link, or a file path when downloaded
    bool isDownloaded = false;
    std::optional<QString> title;
    std::optional<QString> watermark;  // absent: no watermark
    QString referer;
    double delay = 2.5;  // seconds between the watermark's moves
    bool operator==(const TsPlayerConfig&) const = default;
};

class PlatformPlayerBuilder {
public:
    PlatformPlayerBuilder() = delete;

    // The creation map of a "TSPLayerView", every value a text, keys in the native side's order:
    // "videoUrl", "isDownloaded", "title", "watermark" (only when set), "delay", "referer".
    static platform::EncodableValue buildCreationParams(const TsPlayerConfig& config);
};

}  // namespace app
