#pragma once

#include "desktop/tessel/engine/demux/audio_descriptor.h"
#include "desktop/tessel/engine/demux/media_player_track.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/timebase.h"
#include "desktop/tessel/subtitles/subtitle_part.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct AVCodecParameters;
struct AVStream;

namespace tessel {

class SubtitleFrame;
template <typename Frame>
class SyncPlayerItemTrack;

// One stream of an opened input: what the player lists as a track and what the track buffers and
// decoders are built from. Made on the read thread when the input opens, then read by the decode
// threads. Only the read thread touches the stream, and not once the input is closed: the
// enabled state is kept here and handed to the demuxer before each read.
class FFmpegAssetTrack final : public MediaPlayerTrack {
public:
    // A track for a demuxed stream; none for a stream that is not video, audio or subtitle.
    static std::shared_ptr<FFmpegAssetTrack> make(AVStream* stream);
    // A track from codec parameters alone (the closed captions found inside a video stream).
    static std::shared_ptr<FFmpegAssetTrack> make(const AVCodecParameters& codecpar);
    ~FFmpegAssetTrack() override;
    FFmpegAssetTrack(const FFmpegAssetTrack&) = delete;
    FFmpegAssetTrack& operator=(const FFmpegAssetTrack&) = delete;

    // --- MediaPlayerTrack ----------------------------------------------------------------------
    int32_t trackID() const override { return m_trackID; }
    std::string name() const override { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    std::optional<std::string> languageCode() const override { return m_languageCode; }
    MediaType mediaType() const override { return m_mediaType; }
    float nominalFrameRate() const override { return m_nominalFrameRate; }
    void setNominalFrameRate(float rate) override { m_nominalFrameRate = rate; }
    int64_t bitRate() const override { return m_bitRate; }
    int32_t bitDepth() const override { return m_bitDepth; }
    // True while the demuxer delivers the stream's packets (from the next read on).
    bool isEnabled() const override { return m_enabled.load(); }
    // A text subtitle stream is always delivered; a track without a stream never is.
    void setIsEnabled(bool enabled) override;
    // The read thread: the demuxer delivers the stream's packets as the track is enabled.
    void applyToStream();
    // The read thread, before the input closes: the stream is not used again.
    void detachStream() { m_stream = nullptr; }
    bool isImageSubtitle() const override { return m_isImageSubtitle; }
    int16_t rotation() const override { return m_rotation; }
    std::optional<DOVIDecoderConfigurationRecord> dovi() const override { return m_dovi; }
    FFmpegFieldOrder fieldOrder() const override { return m_fieldOrder; }
    const FormatDescription* formatDescription() const override { return &m_formatDescription; }
    std::string description() const override;

    // --- stream fields -------------------------------------------------------------------------
    const std::string& codecName() const { return m_codecName; }
    Timebase avgFrameRate() const { return m_avgFrameRate; }
    Timebase realFrameRate() const { return m_realFrameRate; }
    const std::optional<std::string>& formatName() const { return m_formatName; }
    MediaTime startTime() const { return m_startTime; }
    void setStartTime(MediaTime time) { m_startTime = time; }
    // Shares the codec private data with the stream; never rewritten.
    const AVCodecParameters* codecpar() const { return m_codecpar; }
    Timebase timebase() const { return m_timebase; }
    void setTimebase(Timebase timebase) { m_timebase = timebase; }
    int32_t bitsPerRawSample() const { return m_bitsPerRawSample; }
    const std::optional<AudioDescriptor>& audioDescriptor() const { return m_audioDescriptor; }
    // Packets carry 3-byte NAL length fields; a decoder that reads 4-byte ones must convert them
    // (the software decoder reads either and needs nothing).
    bool isConvertNALSize() const { return m_isConvertNALSize; }
    bool seekByBytes = false;
    double delay = 0;  // subtitle delay set by the user, seconds

    // The subtitle buffer of a subtitle stream (set by the media item) or of the closed captions
    // (set by the decoder); owned by the track.
    std::shared_ptr<SyncPlayerItemTrack<SubtitleFrame>> subtitle;
    // The parts of the decoded subtitles that cover `time`, taken out of the subtitle buffer:
    // each is handed out once, at the first lookup it covers. Frames whose end has passed are
    // dropped with them; frames not yet due stay queued, even behind a taken one. Main thread.
    std::vector<SubtitlePartPtr> search(double time) const;

    // The closed captions found inside this video stream; written once by its decoder.
    std::shared_ptr<FFmpegAssetTrack> closedCaptionsTrack;

private:
    FFmpegAssetTrack() = default;
    bool setUp(const AVCodecParameters& codecpar);
    void setUp(AVStream* stream);

    int32_t m_trackID = 0;
    std::string m_codecName;
    std::string m_name;
    std::optional<std::string> m_languageCode;
    float m_nominalFrameRate = 24;
    Timebase m_avgFrameRate;
    Timebase m_realFrameRate;
    int64_t m_bitRate = 0;
    MediaType m_mediaType = MediaType::unknown;
    std::optional<std::string> m_formatName;
    int32_t m_bitDepth = 0;
    std::atomic<AVStream*> m_stream{nullptr};
    std::atomic<bool> m_enabled{false};
    MediaTime m_startTime;
    AVCodecParameters* m_codecpar = nullptr;
    Timebase m_timebase{1, 1000};
    int32_t m_bitsPerRawSample = 0;
    std::optional<AudioDescriptor> m_audioDescriptor;
    bool m_isImageSubtitle = false;
    int16_t m_rotation = 0;
    std::optional<DOVIDecoderConfigurationRecord> m_dovi;
    FFmpegFieldOrder m_fieldOrder = FFmpegFieldOrder::unknown;
    FormatDescription m_formatDescription;
    bool m_isConvertNALSize = false;
};

}  // namespace tessel
