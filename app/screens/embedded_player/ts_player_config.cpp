#include "app/screens/embedded_player/ts_player_config.h"

namespace app {

platform::EncodableValue PlatformPlayerBuilder::buildCreationParams(const TsPlayerConfig& config) {
    using platform::EncodableValue;
    EncodableValue::Map params;
    const auto put = [&params](const char* key, const QString& value) {
        params.emplace_back(EncodableValue(key), EncodableValue(value));
    };
    put("videoUrl", config.videoUrl);
    put("isDownloaded", config.isDownloaded ? u"1"_qs : u"0"_qs);
    put("title", config.title.value_or(QString()));
    if (config.watermark) put("watermark", *config.watermark);
    // The native side reads the delay from its text; the player always moves every 2.5 s.
    put("delay", u"2.5"_qs);
    put("referer", config.referer);
    return EncodableValue(std::move(params));
}

}  // namespace app
