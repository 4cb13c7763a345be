#pragma once

#include "desktop/tessel/engine/core/clock_process_type.h"
#include "desktop/tessel/engine/core/color_space.h"
#include "desktop/tessel/engine/core/display_enum.h"
#include "desktop/tessel/engine/core/dynamic_range.h"
#include "desktop/tessel/engine/core/guarded.h"
#include "desktop/tessel/engine/core/loading_state.h"
#include "desktop/tessel/engine/core/ts_global_settings.h"
#include "desktop/tessel/engine/core/video_adaptation_state.h"
#include "desktop/tessel/engine/core/video_interlacing_type.h"

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessel {

class AbstractAVIOContext;
class CapacityProtocol;
struct FormatDescription;
class MediaPlayerTrack;
class SubtitleDataSouce;
class TSClock;
class TSParseProtocol;

// The option set of one player: made on the main thread per playable resource, read by the
// engine's threads, and written back by the engine with a few measurements. Subclasses may replace
// the decisions and hooks. Scalars are atomics and the rest is guarded, since the media item, the
// decoders and FFmpeg's log callback read and write them from their own threads.
class TSOptions : public QObject {
    Q_OBJECT
public:
    using HeaderFields = std::vector<std::pair<QString, QString>>;

    // Keys of the platform player's asset options.
    static constexpr const char* httpHeaderFieldsKey = "AVURLAssetHTTPHeaderFieldsKey";
    static constexpr const char* httpCookiesKey = "AVURLAssetHTTPCookiesKey";

    TSOptions();
    ~TSOptions() override;

    static TSGlobalSettings& global();

    // --- subtitles (process-wide, main thread) ----------------------------------------------
    // The sources every new subtitle model starts with (by default one directory source).
    static std::vector<std::shared_ptr<SubtitleDataSouce>> subtitleDataSouces();
    static void setSubtitleDataSouces(std::vector<std::shared_ptr<SubtitleDataSouce>> sources);
    // The subtitle file readers, in the order they are offered a text (ASS, WebVTT, SRT).
    using SubtitleParserFactory = std::function<std::unique_ptr<TSParseProtocol>()>;
    static std::vector<SubtitleParserFactory> subtitleParses();
    static void setSubtitleParses(std::vector<SubtitleParserFactory> parsers);

    // --- instance fields -------------------------------------------------------------------
    double preferredForwardBufferDuration() const { return m_preferredForwardBufferDuration.load(); }
    void setPreferredForwardBufferDuration(double seconds);
    std::atomic<double> maxBufferDuration;
    std::atomic<bool> isSecondOpen;
    std::atomic<bool> isAccurateSeek;
    std::atomic<bool> isLoopPlay;
    std::atomic<bool> isSeekedAutoPlay;
    std::atomic<int32_t> seekFlags{1};  // FFmpeg's seek-backward flag
    std::atomic<bool> cache{false};
    Guarded<std::optional<QUrl>> outputURL;
    Guarded<QVariantMap> avOptions;
    Guarded<QVariantMap> formatContextOptions;
    Guarded<QVariantMap> decoderOptions;
    Guarded<std::optional<int64_t>> probesize;
    Guarded<std::optional<int64_t>> maxAnalyzeDuration;
    std::atomic<uint8_t> lowres{0};
    std::atomic<bool> nobuffer{false};
    std::atomic<bool> codecLowDelay{false};
    std::atomic<double> startPlayTime{0};
    std::atomic<float> startPlayRate{1.0f};
    std::atomic<bool> registerRemoteControll{true};
    std::optional<QString> referer() const { return m_referer.get(); }
    // Also sets (or, with none, removes) the input option "referer".
    void setReferer(std::optional<QString> referer);
    std::optional<QString> userAgent() const { return m_userAgent.get(); }
    // Also sets (or, with none, removes) the input option "user_agent".
    void setUserAgent(std::optional<QString> userAgent);
    Guarded<QStringList> audioFilters;
    std::atomic<bool> syncDecodeAudio{false};
    std::atomic<bool> autoSelectEmbedSubtitle{true};
    std::atomic<bool> isSeekImageSubtitle{false};
    std::atomic<DisplayEnum> display{DisplayEnum::plane};
    std::atomic<double> videoDelay{0.0};
    std::atomic<bool> autoDeInterlace{false};
    std::atomic<bool> autoRotate{true};
    Guarded<std::optional<DynamicRange>> destinationDynamicRange;
    std::atomic<bool> videoAdaptable{true};
    Guarded<QStringList> videoFilters;
    std::atomic<bool> syncDecodeVideo{false};
    std::atomic<bool> hardwareDecode;
    std::atomic<bool> asynchronousDecompression;
    std::atomic<bool> videoDisable{false};
    std::atomic<bool> canStartPictureInPictureAutomaticallyFromInline;
    std::atomic<bool> automaticWindowResize{true};
    std::optional<VideoInterlacingType> videoInterlacingType() const { return m_videoInterlacingType.get(); }
    void setVideoInterlacingType(std::optional<VideoInterlacingType> type);
    std::atomic<int> videoClockDelayCount{0};
    Guarded<QString> formatName;
    // Host times of the opening and first reading steps, 0 until stamped.
    std::atomic<double> prepareTime{0}, dnsStartTime{0}, tcpStartTime{0}, tcpConnectedTime{0}, openTime{0},
        findTime{0}, readyTime{0}, readAudioTime{0}, readVideoTime{0}, decodeAudioTime{0}, decodeVideoTime{0};
    Guarded<std::map<VideoInterlacingType, uint32_t>> idetTypeMap;
    std::atomic<double> oldnextVideoTime{0};
    std::atomic<double> oldnextVideoTimeDIff{0};
    std::atomic<double> timestampX{0};
    std::atomic<int> flagX{0};

    // --- headers --------------------------------------------------------------------------
    // Adds HTTP header fields for both engines: merged into the platform player's header map and
    // appended as "name:value\r\n" lines to the input option "headers". Line breaks in names and
    // values are removed so that no field can inject another; a field without a usable name
    // (empty, or holding a colon) is left out.
    void appendHeader(const HeaderFields& header);
    // Stores the cookies for the platform player and sends them as one "Cookie" header.
    void setCookie(const QList<QNetworkCookie>& cookies);

    // --- hooks ----------------------------------------------------------------------------
    // The index of the track to play in `tracks`, none to let the media item choose.
    virtual std::optional<int> wantedVideo(const std::vector<std::shared_ptr<MediaPlayerTrack>>& tracks);
    virtual std::optional<int> wantedAudio(const std::vector<std::shared_ptr<MediaPlayerTrack>>& tracks);
    virtual std::optional<QSizeF> customizeDar(QSizeF sar, QSizeF par);
    virtual bool isUseDisplayLayer();
    virtual std::optional<DynamicRange> availableDynamicRange(std::optional<DynamicRange> range);
    virtual void updateVideo(float refreshRate, bool isDovi, const FormatDescription* formatDescription);
    virtual void playerLayerDeinit();
    virtual std::optional<float> liveAdaptivePlaybackRate(const LoadingState& loadingState);
    virtual std::shared_ptr<AbstractAVIOContext> process(const QUrl& url);

    // --- decisions ------------------------------------------------------------------------
    // Whether buffering may end, from the audio and video buffers.
    virtual LoadingState playable(const std::vector<const CapacityProtocol*>& capacitys, bool isFirst,
                                  bool isSeek);
    // (bit rate in use, bit rate to switch to), or none to stay.
    virtual std::optional<std::pair<int64_t, int64_t>> adaptable(
        const std::optional<VideoAdaptationState>& state);
    virtual uint8_t videoFrameMaxCount(float fps, QSizeF naturalSize, bool isLive);
    virtual uint8_t audioFrameMaxCount(float fps, int channelCount);
    // (difference in seconds, verdict) for the next video frame against the master clock. Runs
    // under the frame queue's lock: a verdict that acts on a late frame is only noted here.
    virtual std::pair<double, ClockProcessType> videoClockSync(const TSClock& main, double nextVideoTime,
                                                               double fps, int frameCount);
    // Logs the late-frame verdict noted last, outside the frame queue's lock: at most one line
    // per `kLateFrameLogInterval` seconds of `now`, which counts the verdicts left out before it.
    void logLateVideoFrame(double now);
    static constexpr double kLateFrameLogInterval = 1.0;
    // Takes connection timings from a log line of FFmpeg's URL layer.
    virtual void urlIO(std::string_view log);
    // Takes the interlacing verdict from a log line of an FFmpeg filter.
    virtual void filter(std::string_view log);
    // Sets up deinterlacing for an interlaced video track.
    virtual void process(MediaPlayerTrack& assetTrack);
    virtual void sei(std::string_view string);

    // --- colour mappings ------------------------------------------------------------------
    static ColorSpace colorSpace(const std::optional<std::string>& ycbcrMatrix,
                                 const std::optional<std::string>& transferFunction);
    static ColorSpace colorSpace(const std::optional<std::string>& colorPrimaries);
    static TexturePixelFormat colorPixelFormat(int bitDepth);
    static std::vector<TexturePixelFormat> pixelFormat(int planeCount, int bitDepth);

Q_SIGNALS:
    void preferredForwardBufferDurationChanged(double seconds);
    void videoInterlacingTypeChanged(std::optional<tessel::VideoInterlacingType> type);

private:
    std::atomic<double> m_preferredForwardBufferDuration;
    Guarded<std::optional<QString>> m_referer;
    Guarded<std::optional<QString>> m_userAgent{std::optional<QString>(QStringLiteral("Tessel"))};
    Guarded<std::optional<VideoInterlacingType>> m_videoInterlacingType;
    // What a late-frame verdict logs, kept as numbers until it is logged.
    struct LateVideoFrame {
        double diff = 0;
        double clock = 0;
        int delayCount = 0;
        int frameCount = 0;
        const char* action = nullptr;
    };
    struct LateVideoLog {
        std::optional<LateVideoFrame> pending;
        int left = 0;  // verdicts noted since the last line and not logged
        double lastLine = -kLateFrameLogInterval;
    };
    Guarded<LateVideoLog> m_lateVideoLog;
};

}  // namespace tessel
