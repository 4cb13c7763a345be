#include "desktop/tessel/engine/ffmpeg/ffmpeg_log_hook.h"

#include "desktop/tessel/engine/core/log_level.h"
#include "desktop/tessel/engine/core/log_redaction.h"
#include "desktop/tessel/engine/item/me_player_item.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <array>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace tessel {

namespace {

// The leading fields of FFmpeg's URL (protocol) context, which its headers keep private; they have
// not changed across the major versions checked here. The interrupt callback names the media item
// whose input the line is about.
struct URLContextHead {
    const AVClass* avClass;
    const void* protocol;
    void* privData;
    char* filename;
    int flags;
    int maxPacketSize;
    int isStreamed;
    int isConnected;
    AVIOInterruptCB interruptCallback;
};

MEPlayerItem* urlContextItem(void* context) {
#if LIBAVFORMAT_VERSION_MAJOR >= 58 && LIBAVFORMAT_VERSION_MAJOR <= 60
    const AVClass* avClass = context ? *static_cast<const AVClass* const*>(context) : nullptr;
    if (!avClass || !avClass->class_name || std::string_view(avClass->class_name) != "URLContext")
        return nullptr;
    const AVIOInterruptCB& interrupt = static_cast<const URLContextHead*>(context)->interruptCallback;
    return MEPlayerItem::fromInterruptCallback(interrupt.callback, interrupt.opaque);
#else
    (void)context;
    return nullptr;
#endif
}

// Engine levels share FFmpeg's numbers; any other FFmpeg level counts as a warning.
LogLevel engineLevel(int level) { return logLevelFromRaw(level).value_or(LogLevel::warning); }

void hook(void* context, int level, const char* format, va_list arguments) {
    if (!format) return;
    const LogLevel engine = engineLevel(level);
    const bool isFilter = context && *static_cast<const AVClass* const*>(context) == avfilter_get_class();
    MEPlayerItem* item = isFilter ? nullptr : urlContextItem(context);
    // Formatting costs; skip it for lines nobody reads.
    if (!TSLogging::passes(engine) && !isFilter && !item) return;
    std::array<char, 1024> buffer{};
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    std::string_view message(buffer.data());
    while (!message.empty() && message.back() == '\n') message.remove_suffix(1);
    if (isFilter) {
        // A filter's graph carries the option set that built it.
        const auto* filter = static_cast<const AVFilterContext*>(context);
        if (filter->graph && filter->graph->opaque)
            static_cast<TSOptions*>(filter->graph->opaque)->filter(message);
    }
    // The URL layer's lines feed the item's connection timings and reconnect handling.
    if (item) item->urlLog(message);
    if (!TSLogging::passes(engine)) return;
    if (message.starts_with("parser not found for codec") && TSLogging::passes(LogLevel::error)) {
        TSLog(LogLevel::error, [&] { return message; });
        return;
    }
    // FFmpeg names the links it opens (they keep scheme and host only) and, at debug, the
    // requests it sends (their queries and header values go: tokens, cookies, the referer).
    TSLog(engine, [&] { return redactRequestDetails(redactUrls(std::string(message))); });
}

}  // namespace

void installFFmpegLogHook() {
    static std::once_flag once;
    std::call_once(once, [] {
        avformat_network_init();
        av_log_set_callback(&hook);
    });
}

}  // namespace tessel
