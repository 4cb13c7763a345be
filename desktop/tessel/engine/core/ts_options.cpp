/*
 * Holds the behaviour behind the playback options: defaults, request headers, buffering and rate
 * decisions, video clock verdicts, log parsing and colour mappings. A new object copies its
 * defaults from the process-wide settings, and the header setters then keep their own fields and
 * the FFmpeg option maps in step. The decision functions turn queue and clock figures into a
 * verdict that the caller has to act on. State passes between some calls: videoClockSync leaves
 * late frames for logLateVideoFrame to write, and filter counts interlacing reports until one
 * verdict switches that counting off.
 */
#include "desktop/tessel/engine/core/ts_options.h"

#include "desktop/tessel/engine/demux/abstract_avio_context.h"
#include "desktop/tessel/engine/tracks/capacity_protocol.h"
#include "desktop/tessel/engine/core/color_keys.h"
#include "desktop/tessel/engine/demux/media_player_track.h"
#include "desktop/tessel/engine/core/ts_clock.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/subtitles/subtitle_data_souce.h"
#include "desktop/tessel/subtitles/ts_subtitle.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tessel {

namespace {

// Header text must stay on its line: a line break would start a field of the sender's choosing.
QString withoutLineBreaks(QString text) {
    // Breaks are removed, not turned into blanks: "a\r\nb" becomes "ab".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// Null stays null, so that the setters can tell "remove the field" from "set it to an empty text".
std::optional<QString> cleanHeaderValue(std::optional<QString> value) {
    if (!value) return std::nullopt;
    return withoutLineBreaks(*value);
}

// Returns a view into the caller's text, which has to outlive it. A text made of blanks alone
// gives an empty view.
std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Pieces are views into `text`, and empty ones are left out: "a,,b" gives "a" and "b".
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        // With no separator left, find gives npos, which the minimum turns into the end of the
        // text. The last piece then ends there, and start moves one past the size, which ends the
        // loop.
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

// Made on first use and shared by reference. Settings that the constructor copies affect options
// made afterwards; those read at the time of use, such as yadifMode in process, affect existing
// options too.
TSGlobalSettings& TSOptions::global() {
    static TSGlobalSettings settings;
    return settings;
}

// The lists live with the subtitle code, which cannot see the engine; these are their names here.
std::vector<std::shared_ptr<SubtitleDataSouce>> TSOptions::subtitleDataSouces() {
    // The namespace has to be spelled out: a bare name would find this member first and call
    // itself without end.
    return tessel::subtitleDataSouces();
}
void TSOptions::setSubtitleDataSouces(std::vector<std::shared_ptr<SubtitleDataSouce>> sources) {
    tessel::setSubtitleDataSouces(std::move(sources));
}
std::vector<TSOptions::SubtitleParserFactory> TSOptions::subtitleParses() {
    return TSSubtitle::subtitleParses();
}
void TSOptions::setSubtitleParses(std::vector<SubtitleParserFactory> parsers) {
    TSSubtitle::setSubtitleParses(std::move(parsers));
}

// Level and logger are kept by TSLogging, not by the settings, so a change made here is at once
// the one the logging code uses.
LogLevel TSGlobalSettings::logLevel() const { return TSLogging::level(); }
void TSGlobalSettings::setLogLevel(LogLevel level) { TSLogging::setLevel(level); }
std::shared_ptr<LogHandler> TSGlobalSettings::logger() const { return TSLogging::logger(); }
void TSGlobalSettings::setLogger(std::shared_ptr<LogHandler> logger) {
    TSLogging::setLogger(std::move(logger));
}

// Each default is loaded once. Changing a global setting later leaves this object as it is.
TSOptions::TSOptions()
    : maxBufferDuration(global().maxBufferDuration.load()),
      isSecondOpen(global().isSecondOpen.load()),
      isAccurateSeek(global().isAccurateSeek.load()),
      isLoopPlay(global().isLoopPlay.load()),
      isSeekedAutoPlay(global().isSeekedAutoPlay.load()),
      hardwareDecode(global().hardwareDecode.load()),
      asynchronousDecompression(global().asynchronousDecompression.load()),
      canStartPictureInPictureAutomaticallyFromInline(
          global().canStartPictureInPictureAutomaticallyFromInline.load()),
      m_preferredForwardBufferDuration(global().preferredForwardBufferDuration.load()) {
    // Starting values for opening the input. setUserAgent replaces or removes the user agent
    // entry, and appendHeader adds a "headers" entry beside these.
    formatContextOptions.set(QVariantMap{
        {QStringLiteral("user_agent"), QStringLiteral("Tessel")},
        {QStringLiteral("scan_all_pmts"), 1},
        {QStringLiteral("reconnect"), 1},
        {QStringLiteral("reconnect_streamed"), 1},
    });
    decoderOptions.set(QVariantMap{
        {QStringLiteral("threads"), QStringLiteral("auto")},
        {QStringLiteral("refcounted_frames"), QStringLiteral("1")},
    });
}

TSOptions::~TSOptions() = default;

// The exchange stores and compares in one step, so a value set twice, even from two threads at
// once, is announced once.
void TSOptions::setPreferredForwardBufferDuration(double seconds) {
    if (m_preferredForwardBufferDuration.exchange(seconds) != seconds)
        Q_EMIT preferredForwardBufferDurationChanged(seconds);
}

void TSOptions::setReferer(std::optional<QString> referer) {
    // Cleaned before either store, so that the field and the FFmpeg option hold the same text.
    // Null takes the option out of the map instead of leaving an empty one.
    referer = cleanHeaderValue(std::move(referer));
    m_referer.set(referer);
    formatContextOptions.with([&](QVariantMap& options) {
        if (referer)
            options.insert(QStringLiteral("referer"), *referer);
        else
            options.remove(QStringLiteral("referer"));
    });
}

void TSOptions::setUserAgent(std::optional<QString> userAgent) {
    userAgent = cleanHeaderValue(std::move(userAgent));
    m_userAgent.set(userAgent);
    formatContextOptions.with([&](QVariantMap& options) {
        if (userAgent)
            options.insert(QStringLiteral("user_agent"), *userAgent);
        else
            options.remove(QStringLiteral("user_agent"));
    });
}

void TSOptions::setVideoInterlacingType(std::optional<VideoInterlacingType> type) {
    // Comparing and storing happen in one with call, and the signal follows after it has returned,
    // so directly connected slots run outside that call and already find the new type.
    const bool changed = m_videoInterlacingType.with([&](std::optional<VideoInterlacingType>& current) {
        const bool differs = current != type;
        current = type;
        return differs;
    });
    if (changed) Q_EMIT videoInterlacingTypeChanged(type);
}

// Cleans the fields first, then writes them to two places: a map by name in avOptions and the raw
// header text in formatContextOptions. Fields without a usable name are logged and skipped, and
// the rest still go through.
void TSOptions::appendHeader(const HeaderFields& header) {
    HeaderFields fields;
    for (const auto& [name, value] : header) {
        const QString cleanName = withoutLineBreaks(name).trimmed();
        // A colon ends the name in a header line, so a name "A:B" with value "c" would be read as
        // field "A" with value "B:c".
        if (cleanName.isEmpty() || cleanName.contains(QLatin1Char(':'))) {
            TSLog(LogLevel::warning, [&] { return "header field without a usable name left out: " + name; });
            continue;
        }
        fields.emplace_back(cleanName, withoutLineBreaks(value));
    }
    // An empty header text would reach FFmpeg as a blank line inside the request's header block,
    // ending the block early: a server then reads the rest as a request of its own.
    if (fields.empty()) return;
    avOptions.with([&](QVariantMap& options) {
        // Earlier fields are read back and kept. In this map a name that is already there gets the
        // new value.
        QVariantMap map = options.value(QLatin1String(httpHeaderFieldsKey)).toMap();
        for (const auto& [name, value] : fields) map.insert(name, value);
        options.insert(QLatin1String(httpHeaderFieldsKey), map);
    });
    formatContextOptions.with([&](QVariantMap& options) {
        const QVariant old = options.value(QStringLiteral("headers"));
        // New lines go after the existing text, each closed by its own line break. A stored value
        // that is not a string counts as empty and is replaced.
        QString headers = old.typeId() == QMetaType::QString ? old.toString() : QString();
        for (const auto& [name, value] : fields) headers += name + ':' + value + QStringLiteral("\r\n");
        options.insert(QStringLiteral("headers"), headers);
    });
}

void TSOptions::setCookie(const QList<QNetworkCookie>& cookies) {
    avOptions.with([&](QVariantMap& options) {
        options.insert(QLatin1String(httpCookiesKey), QVariant::fromValue(cookies));
    });
    // The cookies also go out as one header field: a=1 and b=2 become "a=1; b=2" under the name
    // Cookie.
    QStringList pairs;
    for (const QNetworkCookie& cookie : cookies)
        pairs << QString::fromUtf8(cookie.name()) + '=' + QString::fromUtf8(cookie.value());
    appendHeader({{QStringLiteral("Cookie"), pairs.join(QStringLiteral("; "))}});
}

// --- hooks --------------------------------------------------------------------------------

std::optional<int> TSOptions::wantedVideo(const std::vector<std::shared_ptr<MediaPlayerTrack>>&) {
    return std::nullopt;
}
std::optional<int> TSOptions::wantedAudio(const std::vector<std::shared_ptr<MediaPlayerTrack>>&) {
    return std::nullopt;
}
std::optional<QSizeF> TSOptions::customizeDar(QSizeF, QSizeF) { return std::nullopt; }
bool TSOptions::isUseDisplayLayer() { return display.load() == DisplayEnum::plane; }
std::optional<DynamicRange> TSOptions::availableDynamicRange(std::optional<DynamicRange> range) {
    // A destination range that has been set wins over the one passed in; otherwise the argument
    // comes back unchanged, null included.
    const std::optional<DynamicRange> destination = destinationDynamicRange.get();
    return destination ? destination : range;
}
void TSOptions::updateVideo(float, bool, const FormatDescription*) {}
void TSOptions::playerLayerDeinit() {}
std::optional<float> TSOptions::liveAdaptivePlaybackRate(const LoadingState&) { return std::nullopt; }
std::shared_ptr<AbstractAVIOContext> TSOptions::process(const QUrl&) { return nullptr; }

// --- decisions ----------------------------------------------------------------------------

LoadingState TSOptions::playable(const std::vector<const CapacityProtocol*>& capacitys, bool isFirst,
                                 bool isSeek) {
    // Folds the tracks into one state: counts and loaded time take the smallest value, so the
    // worst supplied track decides, and end of file and playable hold when they hold for all
    // tracks. With no tracks both stay true.
    LoadingState state;
    state.isFirst = isFirst;
    state.isSeek = isSeek;
    state.isEndOfFile = true;
    state.isPlayable = true;
    const double forward = preferredForwardBufferDuration();
    bool first = true;
    bool readingHeld = false;
    for (const CapacityProtocol* capacity : capacitys) {
        const double loaded = capacity->loadedTime();
        // The first track sets the figures outright, so that later minimums compare tracks with
        // each other and not with the state's initial values.
        if (first) {
            state.packetCount = capacity->packetCount();
            state.frameCount = capacity->frameCount();
            state.loadedTime = loaded;
            first = false;
        } else {
            state.packetCount = std::min(state.packetCount, capacity->packetCount());
            state.frameCount = std::min(state.frameCount, capacity->frameCount());
            state.loadedTime = std::min(state.loadedTime, loaded);
        }
        // An infinite loaded time would win the maximum for good, so it is left out here; the
        // minimum above still takes it into account.
        if (std::isfinite(loaded)) state.mostLoadedTime = std::max(state.mostLoadedTime, loaded);
        state.isEndOfFile = state.isEndOfFile && capacity->isEndOfFile();

        const bool isVideo = capacity->mediaType() == MediaType::video;
        const bool isAudio = capacity->mediaType() == MediaType::audio;
        const bool decodesOnReadThread = (syncDecodeVideo && isVideo) || (syncDecodeAudio && isAudio);
        if (decodesOnReadThread && capacity->frameCount() >= capacity->frameMaxCount()) readingHeld = true;
        bool passes;
        // The tests run in order and the first match decides. This one comes before the frame
        // count test because a finished track with no packets left may hold one frame or none, and
        // waiting for more would never end.
        if (capacity->isEndOfFile() && capacity->packetCount() == 0) {
            passes = true;
        } else if (capacity->frameCount() < 2) {
            passes = false;
        } else if (capacity->isEndOfFile()) {
            passes = true;
        } else if (decodesOnReadThread) {
            passes = true;
        } else if ((isFirst || isSeek) && (isAudio || isSecondOpen)) {
            // After opening, two frames are enough; after a seek, half the forward duration is
            // needed, so 1.5 s for a setting of 3 s. This covers audio, and other tracks when
            // isSecondOpen is set. Otherwise the full duration applies.
            passes = isFirst || loaded >= forward / 2;
        } else {
            passes = loaded >= forward;
        }
        state.isPlayable = state.isPlayable && passes;
    }
    // A full output queue of a track decoded on the read thread holds reading: the other tracks
    // get nothing more until the outputs take frames, so waiting for them would never end.
    if (readingHeld) state.isPlayable = true;
    // The zero test avoids a division by zero. With a forward duration of 6 s, 3 s loaded give 50;
    // the ratio is not capped here.
    state.progress = forward == 0 ? 100 : state.loadedTime * 100 / forward;
    return state;
}

std::optional<std::pair<int64_t, int64_t>> TSOptions::adaptable(
    const std::optional<VideoAdaptationState>& state) {
    // Returns the current and the next bit rate, or null for no change. A full buffer while
    // playable moves one entry forward in the rate list, a buffer that is neither full nor
    // playable moves one back, and the ends of the list stop either move.
    if (!state || state->bitRateStates.empty()) return std::nullopt;
    const VideoAdaptationState::BitRateState& last = state->bitRateStates.back();
    const double maxBuffer = maxBufferDuration;
    // Half the maximum buffer duration has to pass after the last recorded change, which keeps
    // switches apart: 15 s for a maximum of 30 s.
    if (!(currentMediaTime() - last.time > maxBuffer * 0.5)) return std::nullopt;
    const std::vector<int64_t>& rates = state->bitRates();
    const auto found = std::find(rates.begin(), rates.end(), last.bitRate);
    if (found == rates.end()) return std::nullopt;
    // Half the maximum buffer counted in frames: 30 s at 25 fps gives 375, so 376 loaded frames
    // count as full.
    const int64_t threshold = static_cast<int64_t>(maxBuffer * state->fps * 0.5);
    const bool isFull = state->loadedCount > threshold;
    if (isFull && state->isPlayable && found + 1 != rates.end()) return std::pair{last.bitRate, *(found + 1)};
    if (!isFull && !state->isPlayable && found != rates.begin()) return std::pair{last.bitRate, *(found - 1)};
    return std::nullopt;
}

uint8_t TSOptions::videoFrameMaxCount(float, QSizeF, bool isLive) { return isLive ? 4 : 16; }

uint8_t TSOptions::audioFrameMaxCount(float fps, int channelCount) {
    // A quarter of the frames per second times the channels: 46.875 fps with 2 channels gives 93,
    // then 23. The clamp has to come before the cast, since 400 would otherwise wrap to 144 in
    // eight bits.
    const int64_t count = static_cast<int64_t>(fps * static_cast<float>(channelCount)) / 4;
    return static_cast<uint8_t>(std::clamp<int64_t>(count, 0, 255));
}

std::pair<double, ClockProcessType> TSOptions::videoClockSync(const TSClock& main, double nextVideoTime,
                                                              double fps, int frameCount) {
    // Compares the next frame's time with the clock less videoDelay. A positive difference means
    // the frame is early, a negative one that it is late; it is returned with the verdict. At
    // clock 10 with a delay of 0.1, a frame at 10.0 is 0.1 s early.
    const double clockTime = main.getTime();
    const double desire = clockTime - videoDelay;
    const double diff = nextVideoTime - desire;
    // A line per displayed frame: debug level only, never standard output.
    TSLog(LogLevel::debug, "videoClockSync(main:nextVideoTime:fps:frameCount:)", [&] {
        std::ostringstream line;
        line << "=> diff " << diff << " nextVideoTime " << nextVideoTime << "  main.getTime() " << clockTime
             << " flagX " << flagX.load() << " ";
        return line.str();
    });
    oldnextVideoTime = nextVideoTime;
    // A frame waits when it is early by half a frame duration or more: 0.02 s at 25 fps. One that
    // is 0.01 s early is shown now.
    if (diff >= (1 / fps) * 0.5) {
        videoClockDelayCount = 0;
        return {diff, ClockProcessType::remain};
    }
    // Faster than normal, a late frame is dropped at once: keeping frames up to four durations
    // late leaves the picture that far behind for good, since it never catches up.
    const double lateLimit = main.rate() > 1 ? -1 / fps : -4 / fps;
    if (diff >= lateLimit) {
        videoClockDelayCount = 0;
        return {diff, ClockProcessType::next};
    }
    // Counts late frames in a row, since both on-time branches above reset it. The modulo tests
    // below use it to space out the stronger measures.
    const int n = ++videoClockDelayCount;
    // Parks the frame for logLateVideoFrame instead of writing a line here. A newer late frame
    // overwrites one still waiting, and `left` counts those overwritten.
    auto late = [&](const char* what, ClockProcessType verdict) {
        m_lateVideoLog.with([&](LateVideoLog& log) {
            if (log.pending) ++log.left;
            log.pending = LateVideoFrame{diff, desire, n, frameCount, what};
        });
        return std::pair{diff, verdict};
    };
    // With a single frame, most late ones are still shown: counts 1 to 4 pass and the fifth is
    // dropped. The test for ten has to come first, because 10 is also a multiple of 5 and would
    // end as a plain drop.
    if (frameCount == 1) {
        if (diff < -1 && n % 10 == 0) return late(" drop gop Packet", ClockProcessType::dropGOPPacket);
        if (n % 5 != 0) return {diff, ClockProcessType::next};
        return late(" drop next frame", ClockProcessType::dropNextFrame);
    }
    // Strongest measure first, as 100 is also a multiple of 10: at 9 s late, count 100 seeks, 110
    // flushes and 111 drops a frame.
    if (diff < -8 && n % 100 == 0) return late(" seek video track", ClockProcessType::seek);
    if (diff < -1 && n % 10 == 0) return late(" flush video track", ClockProcessType::flush);
    return late(" drop next frame", ClockProcessType::dropNextFrame);
}

// Writes at most one line per kLateFrameLogInterval for what videoClockSync parked. Too early a
// call leaves the frame waiting. Five late frames between two lines give one line for the fifth
// and "4 more". `now` has to come from the same clock in all calls.
void TSOptions::logLateVideoFrame(double now) {
    std::optional<LateVideoFrame> frame;
    int left = 0;
    m_lateVideoLog.with([&](LateVideoLog& log) {
        if (!log.pending || now - log.lastLine < kLateFrameLogInterval) return;
        // Taking the frame and resetting the count in the same with call keeps a late frame that
        // arrives meanwhile for the next line. The text is built after that call, so
        // videoClockSync does not wait for logging.
        frame = std::exchange(log.pending, std::nullopt);
        left = std::exchange(log.left, 0);
        log.lastLine = now;
    });
    if (!frame) return;
    TSLog(LogLevel::warning, "videoClockSync(main:nextVideoTime:fps:frameCount:)", [&] {
        std::ostringstream message;
        message << "[video] video delay=" << frame->diff << ", clock=" << frame->clock
                << ", delay count=" << frame->delayCount << ", frameCount=" << frame->frameCount
                << frame->action;
        if (left > 0) message << " (" << left << " more late frames since the last line)";
        return message.str();
    });
}

void TSOptions::urlIO(std::string_view log) {
    // Zero means not yet stamped. The exchange succeeds only from zero, so the first matching log
    // line sets the time and later connections leave it alone.
    auto stampOnce = [](std::atomic<double>& field) {
        double unset = 0;
        return field.compare_exchange_strong(unset, currentMediaTime());
    };
    if (log.starts_with("Original list of addresses") && stampOnce(dnsStartTime)) return;
    if (log.starts_with("Starting connection attempt to") && stampOnce(tcpStartTime)) return;
    if (log.starts_with("Successfully connected to")) stampOnce(tcpConnectedTime);
}

void TSOptions::filter(std::string_view log) {
    // Reads the per-frame report of FFmpeg's idet filter and does nothing once autoDeInterlace is
    // off.
    if (!log.starts_with("Repeated Field:") || !autoDeInterlace) return;
    std::optional<VideoInterlacingType> verdict;
    idetTypeMap.with([&](std::map<VideoInterlacingType, uint32_t>& counts) {
        for (std::string_view piece : split(log, ',')) {
            const std::vector<std::string_view> parts = split(piece, ':');
            // The report pads its values with blanks, hence the trimming. In "Repeated Field:
            // neither, Single frame: tff, Multi frame: tff" the last piece alone counts and adds
            // one to tff.
            if (parts.size() < 2 || trimmed(parts[0]) != "Multi frame") continue;
            if (const auto type = videoInterlacingTypeFromRaw(trimmed(parts[1]))) counts[*type] += 1;
        }
        auto count = [&](VideoInterlacingType type) {
            const auto found = counts.find(type);
            // Widened to a signed type, because the differences below can be negative: 5 - 10 in
            // uint32_t would wrap to a huge number and pass the test for 100.
            return found == counts.end() ? int64_t{0} : static_cast<int64_t>(found->second);
        };
        const int64_t t = count(VideoInterlacingType::tff), b = count(VideoInterlacingType::bff),
                      p = count(VideoInterlacingType::progressive),
                      u = count(VideoInterlacingType::undetermined);
        // A type needs a lead of more than 100 frames: 150 progressive, 20 tff and 10 bff leave
        // 120 and settle on progressive. Without such a lead there is no verdict, and counting
        // goes on.
        if (p - t - b > 100)
            verdict = VideoInterlacingType::progressive;
        else if (b - p > 100)
            verdict = VideoInterlacingType::bff;
        else if (t - p > 100)
            verdict = VideoInterlacingType::tff;
        else if (u - p - t - b > 100)
            verdict = VideoInterlacingType::undetermined;
    });
    // Set after the with call on the counts has returned, since the setter emits a signal.
    // Switching autoDeInterlace off makes the verdict final for this run of counting.
    if (verdict) {
        setVideoInterlacingType(verdict);
        autoDeInterlace = false;
    }
}

// Prepares interlaced video for the software yadif filter, which works on frames in main memory,
// hence no hardware decoding. Other tracks are left as they are.
void TSOptions::process(MediaPlayerTrack& assetTrack) {
    if (assetTrack.mediaType() != MediaType::video || !isInterlaced(assetTrack.fieldOrder())) return;
    hardwareDecode = false;
    asynchronousDecompression = false;
    // Read once, so that the filter text and the frame rate below agree even if the global setting
    // changes in between.
    const int mode = global().yadifMode;
    videoFilters.with([&](QStringList& filters) {
        // idet has to stand before yadif: after it, the frames it judges would already be
        // deinterlaced.
        if (global().deInterlaceAddIdet) filters << QStringLiteral("idet");
        filters << QStringLiteral("yadif=mode=%1:parity=-1:deint=1").arg(mode);
    });
    // In modes 1 and 3 yadif puts out one frame per field, so a 25 fps track becomes 50 fps.
    if (mode == 1 || mode == 3) assetTrack.setNominalFrameRate(assetTrack.nominalFrameRate() * 2);
}

void TSOptions::sei(std::string_view string) {
    TSLog(LogLevel::debug, "sei(string:)", [&] { return "sei " + std::string(string); });
}

// --- colour mappings ----------------------------------------------------------------------

ColorSpace TSOptions::colorSpace(const std::optional<std::string>& ycbcrMatrix,
                                 const std::optional<std::string>& transferFunction) {
    // The matrix decides first, and the transfer function matters only for BT.2020: PQ and HLG get
    // their own spaces, anything else, a missing one included, plain itur2020. A missing or
    // unknown matrix gives sRGB.
    if (!ycbcrMatrix) return ColorSpace::sRGB;
    if (*ycbcrMatrix == YCbCrMatrix::ITU_R_709_2) return ColorSpace::itur709;
    if (*ycbcrMatrix == YCbCrMatrix::ITU_R_2020) {
        if (transferFunction == TransferFunction::SMPTE_ST_2084_PQ) return ColorSpace::itur2100PQ;
        if (transferFunction == TransferFunction::ITU_R_2100_HLG) return ColorSpace::itur2100HLG;
        return ColorSpace::itur2020;
    }
    return ColorSpace::sRGB;
}

// Chooses from the primaries alone; the wide ones map to PQ spaces, and missing or other primaries
// to sRGB.
ColorSpace TSOptions::colorSpace(const std::optional<std::string>& colorPrimaries) {
    if (colorPrimaries == ColorPrimaries::DCI_P3) return ColorSpace::displayP3PQ;
    if (colorPrimaries == ColorPrimaries::ITU_R_2020) return ColorSpace::itur2100PQ;
    return ColorSpace::sRGB;
}

TexturePixelFormat TSOptions::colorPixelFormat(int bitDepth) {
    // Ten bits for each of three colours and two for alpha still fill 32 bits, the same pixel size
    // as the eight-bit format used for other depths.
    return bitDepth == 10 ? TexturePixelFormat::bgr10a2Unorm : TexturePixelFormat::bgra8Unorm;
}

// Gives one format per plane, in plane order. Two planes are luma and then interleaved chroma, so
// the second needs two channels: 2 planes at 10 bits give r16Unorm and rg16Unorm. Depths from 9
// bits up take 16-bit channels, and other plane counts give one packed format.
std::vector<TexturePixelFormat> TSOptions::pixelFormat(int planeCount, int bitDepth) {
    const bool wide = bitDepth >= 9;
    if (planeCount == 3) {
        const TexturePixelFormat plane = wide ? TexturePixelFormat::r16Unorm : TexturePixelFormat::r8Unorm;
        return {plane, plane, plane};
    }
    if (planeCount == 2) {
        if (wide) return {TexturePixelFormat::r16Unorm, TexturePixelFormat::rg16Unorm};
        return {TexturePixelFormat::r8Unorm, TexturePixelFormat::rg8Unorm};
    }
    return {colorPixelFormat(bitDepth)};
}

}  // namespace tessel
