/*
 * Builds the track for one FFmpeg stream, or for bare codec parameters, and keeps its enabled
 * state apart from the demuxer. Codec parameters are taken in first and settle the media type, the
 * formats and a fallback name; the stream's own set-up then builds on these and may replace the
 * name and the bit rate. Enabling a track changes only a flag here, which takes effect when
 * applyToStream() writes it to the stream. The subtitle lookup removes frames from the buffer as
 * it goes, so a caller has to hold on to what it gets.
 */
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"

#include "desktop/tessel/subtitles/format_utils.h"

#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/core/format_text.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/dovi_meta.h>
#include <libavutil/pixdesc.h>
}

#include <QString>
#include <charconv>
#include <cmath>

namespace tessel {

namespace {

constexpr int kDispositionForced = AV_DISPOSITION_FORCED;
constexpr int kDispositionHearingImpaired = AV_DISPOSITION_HEARING_IMPAIRED;

MediaType mediaTypeOf(AVMediaType type) {
    switch (type) {
        case AVMEDIA_TYPE_VIDEO:
            return MediaType::video;
        case AVMEDIA_TYPE_AUDIO:
            return MediaType::audio;
        case AVMEDIA_TYPE_SUBTITLE:
            return MediaType::subtitle;
        default:
            return MediaType::unknown;
    }
}

bool isImageSubtitleCodec(AVCodecID codec) {
    return codec == AV_CODEC_ID_DVD_SUBTITLE || codec == AV_CODEC_ID_DVB_SUBTITLE ||
           codec == AV_CODEC_ID_DVB_TELETEXT || codec == AV_CODEC_ID_HDMV_PGS_SUBTITLE;
}

// With flags of 0 the key must match in full but not in case, so "language" also finds "LANGUAGE".
// The value is copied because the entry belongs to the dictionary.
std::optional<std::string> metadata(const AVDictionary* dictionary, const char* key) {
    const AVDictionaryEntry* entry = av_dict_get(dictionary, key, nullptr, 0);
    if (!entry || !entry->value) return std::nullopt;
    return std::string(entry->value);
}

// A decimal integer with an optional sign, the whole text.
std::optional<int64_t> parseInteger(const std::string& text) {
    std::string_view digits = text;
    // std::from_chars takes a leading minus but rejects a plus, so the plus is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Stopping early counts as failure: "128k" parses to 128 but leaves the "k", so it gives
    // nothing. A value too large for 64 bits gives nothing either.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

// The numerator of the result is above 0, which setUp(stream) relies on when it divides by it. A
// missing or negative time base becomes milliseconds.
Timebase validTimebase(AVRational rational) {
    if (rational.num <= 0 || rational.den <= 0) return {1, 1000};
    return toTimebase(rational);
}

}  // namespace

std::shared_ptr<FFmpegAssetTrack> FFmpegAssetTrack::make(AVStream* stream) {
    if (!stream || !stream->codecpar) return nullptr;
    std::shared_ptr<FFmpegAssetTrack> track(new FFmpegAssetTrack());
    // The parameters must go first: setUp(stream) branches on the media type and reads the copied
    // parameters. If this step fails, the destructor frees whatever was already allocated.
    if (!track->setUp(*stream->codecpar)) return nullptr;
    track->setUp(stream);
    return track;
}

// No stream is attached, so the track keeps ID 0, the millisecond time base and a disabled state
// that setIsEnabled() cannot change.
std::shared_ptr<FFmpegAssetTrack> FFmpegAssetTrack::make(const AVCodecParameters& codecpar) {
    std::shared_ptr<FFmpegAssetTrack> track(new FFmpegAssetTrack());
    if (!track->setUp(codecpar)) return nullptr;
    return track;
}

FFmpegAssetTrack::~FFmpegAssetTrack() { avcodec_parameters_free(&m_codecpar); }

bool FFmpegAssetTrack::setUp(const AVCodecParameters& codecpar) {
    m_mediaType = mediaTypeOf(codecpar.codec_type);
    if (m_mediaType == MediaType::unknown) return false;
    m_codecpar = avcodec_parameters_alloc();
    // The track owns this copy of the parameters until its destructor runs, so reading them does
    // not go through the stream.
    if (!m_codecpar || avcodec_parameters_copy(m_codecpar, &codecpar) < 0) return false;

    // An unknown codec has no descriptor; the codec name, and with it the fallback track name,
    // then stays empty.
    if (const AVCodecDescriptor* descriptor = avcodec_descriptor_get(codecpar.codec_id)) {
        m_codecName = descriptor->name ? descriptor->name : "";
        if (descriptor->profiles && descriptor->profiles[0].name)
            m_codecName += std::string(" (") + descriptor->profiles[0].name + ")";
    }
    m_fieldOrder = ffmpegFieldOrderFromRaw(static_cast<uint8_t>(codecpar.field_order))
                       .value_or(FFmpegFieldOrder::unknown);
    // The test uses the value before the cast, because the cast to 8 bits can turn a bad value
    // into a valid one: 257 becomes 1, which is AV_FIELD_PROGRESSIVE.
    if (codecpar.field_order < 0 || codecpar.field_order > AV_FIELD_BT)
        m_fieldOrder = FFmpegFieldOrder::unknown;
    // A first value only: setUp(stream) replaces it when the stream's metadata states a bit rate.
    m_bitRate = codecpar.bit_rate;
    m_formatDescription.mediaType = m_mediaType;
    m_formatDescription.mediaSubType = tessel::mediaSubType(codecpar.codec_id);

    if (m_mediaType == MediaType::video) {
        // Stream side data reaches the codec parameters only through the stream; see setUp(stream).
        const auto format = static_cast<AVPixelFormat>(codecpar.format);
        const AVPixFmtDescriptor* pixel = av_pix_fmt_desc_get(format);
        // The depth of the first component stands for the whole format: yuv420p10 gives 10. A
        // format FFmpeg cannot describe counts as 8 bits.
        m_bitDepth = pixel ? pixel->comp[0].depth : 8;
        // 3-byte NAL length fields (avcC lengthSizeMinusOne of 2). The private data stays as it
        // is: the software decoder reads it as it stands, and rewriting the shared buffer would
        // make it misread every packet.
        m_isConvertNALSize =
            codecpar.extradata && codecpar.extradata_size > 4 && codecpar.extradata[4] == 0xFE;
        AVRational sar = codecpar.sample_aspect_ratio;
        // FFmpeg reports an unknown aspect ratio as 0/1; it is treated as square pixels.
        if (sar.num <= 0 || sar.den <= 0) sar = {1, 1};
        FormatDescription& description = m_formatDescription;
        description.width = codecpar.width;
        description.height = codecpar.height;
        // Bits per component times planes: 8 bits with a plane count of 3 give 24, and 10 bits
        // give 30.
        description.depthExtension = m_bitDepth * planeCount(format);
        // An unspecified range counts as limited, since only the explicit JPEG range sets this.
        description.fullRangeVideoExtension = codecpar.color_range == AVCOL_RANGE_JPEG;
        // Square pixels leave the field empty, and FormatDescription::aspectRatio() answers (1, 1)
        // for that.
        if (sar.num != sar.den)
            description.pixelAspectRatio = FormatDescription::PixelAspectRatio{sar.num, sar.den};
        // Copies a looked-up name into a string the description owns, and keeps "no name" as an
        // empty optional.
        auto text = [](std::optional<std::string_view> value) -> std::optional<std::string> {
            return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
        };
        description.colorPrimaries = text(tessel::colorPrimaries(codecpar.color_primaries));
        description.transferFunction = text(tessel::transferFunction(codecpar.color_trc));
        description.yCbCrMatrix = text(ycbcrMatrix(codecpar.color_space));
        if (const char* name = av_get_pix_fmt_name(format)) m_formatName = name;
    } else if (m_mediaType == MediaType::audio) {
        const auto format = static_cast<AVSampleFormat>(codecpar.format);
        m_audioDescriptor.emplace(format, codecpar.sample_rate, codecpar.ch_layout, codecpar.ch_layout);
        AudioFormat basic;
        basic.sampleRate = codecpar.sample_rate;
        basic.channelCount = static_cast<uint32_t>(codecpar.ch_layout.nb_channels);
        basic.isInterleaved = true;
        // The basic format is declared interleaved, so a planar format is mapped to its packed
        // twin first: FLTP is handled as FLT and becomes pcmFormatFloat32. Formats not listed,
        // such as U8, become otherFormat.
        switch (av_get_packed_sample_fmt(format)) {
            case AV_SAMPLE_FMT_S16:
                basic.commonFormat = AudioFormat::CommonFormat::pcmFormatInt16;
                break;
            case AV_SAMPLE_FMT_S32:
                basic.commonFormat = AudioFormat::CommonFormat::pcmFormatInt32;
                break;
            case AV_SAMPLE_FMT_DBL:
                basic.commonFormat = AudioFormat::CommonFormat::pcmFormatFloat64;
                break;
            case AV_SAMPLE_FMT_FLT:
                basic.commonFormat = AudioFormat::CommonFormat::pcmFormatFloat32;
                break;
            default:
                basic.commonFormat = AudioFormat::CommonFormat::otherFormat;
                break;
        }
        // The mask is one member of a union and is valid here only for the native order; a custom
        // layout keeps a pointer in the same place. Other orders therefore report 0.
        basic.channelMask =
            codecpar.ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? codecpar.ch_layout.u.mask : 0;
        m_formatDescription.audioStreamBasicDescription = basic;
        if (const char* name = av_get_sample_fmt_name(format)) m_formatName = name;
    }
    m_bitsPerRawSample = codecpar.bits_per_raw_sample;
    m_isImageSubtitle = isImageSubtitleCodec(codecpar.codec_id);
    // The name of last resort, which a title or language in the stream metadata replaces.
    m_name = m_codecName;
    return true;
}

void FFmpegAssetTrack::setUp(AVStream* stream) {
    m_stream = stream;
    // InputContext::makeAssetTracks() sets AVDISCARD_ALL before it makes the track, so tracks made
    // there start disabled. Subtitles are decided again at the end of this method.
    m_enabled = stream->discard == AVDISCARD_DEFAULT;
    // The variant's bit rate wins over "BPS", and either wins over the codec parameters. Text that
    // is not a whole number is passed over, so an unreadable "variant_bitrate" still lets "BPS"
    // count.
    if (std::optional<std::string> rate = metadata(stream->metadata, "variant_bitrate");
        rate && parseInteger(*rate)) {
        m_bitRate = *parseInteger(*rate);
    } else if (std::optional<std::string> bps = metadata(stream->metadata, "BPS");
               bps && parseInteger(*bps)) {
        m_bitRate = *parseInteger(*bps);
    }
    m_trackID = stream->index;
    // Set before the start time and the frame rate, which are both computed from it.
    m_timebase = validTimebase(stream->time_base);
    // The numerator moves into the value so that the denominator can be the timescale: a start of
    // 30 at 1001/30000 becomes 30030/30000, or 1.001 s. Without a known start the default stays.
    if (stream->start_time != AV_NOPTS_VALUE)
        m_startTime = MediaTime{stream->start_time * m_timebase.num, m_timebase.den};
    m_avgFrameRate = toTimebase(stream->avg_frame_rate);
    m_realFrameRate = toTimebase(stream->r_frame_rate);

    if (m_mediaType == MediaType::video) {
        for (int i = 0; i < stream->nb_side_data; ++i) {
            const AVPacketSideData& side = stream->side_data[i];
            if (side.type == AV_PKT_DATA_DISPLAYMATRIX &&
                side.size >= static_cast<int>(9 * sizeof(int32_t))) {
                // FFmpeg gives the angle counterclockwise, so negating it makes it clockwise. The
                // sign is kept: 90 degrees counterclockwise is stored as -90, not 270.
                const double angle = -av_display_rotation_get(reinterpret_cast<const int32_t*>(side.data));
                // A singular matrix gives NaN, which must be caught before the cast because
                // converting it to int is undefined. The rotation then stays 0.
                if (std::isfinite(angle)) m_rotation = static_cast<int16_t>(static_cast<int>(angle) % 360);
            } else if (side.type == AV_PKT_DATA_DOVI_CONF &&
                       side.size >= static_cast<int>(sizeof(AVDOVIDecoderConfigurationRecord))) {
                const auto* record = reinterpret_cast<const AVDOVIDecoderConfigurationRecord*>(side.data);
                m_dovi = DOVIDecoderConfigurationRecord{
                    record->dv_version_major, record->dv_version_minor,
                    record->dv_profile,       record->dv_level,
                    record->rpu_present_flag, record->el_present_flag,
                    record->bl_present_flag,  record->dv_bl_signal_compatibility_id};
            }
        }
    }

    if (m_mediaType == MediaType::audio) {
        // For audio the nominal rate counts packets per second. A codec without a fixed frame size
        // is taken to put one second of time base ticks in a packet: 1/1000 gives 1000 samples, so
        // 48000 Hz makes 48.
        int64_t framesPerPacket = m_codecpar->frame_size;
        if (framesPerPacket <= 0) framesPerPacket = m_timebase.den / m_timebase.num;
        // A time base coarser than one second gives no packet size; the floor of 48 holds then.
        const int64_t rate = framesPerPacket > 0 ? m_codecpar->sample_rate / framesPerPacket : 0;
        // With 1024 samples per packet, 48000 Hz gives 46 and is raised to 48, while 96000 Hz
        // gives 93 and stays.
        m_nominalFrameRate = static_cast<float>(std::max<int64_t>(48, rate));
    } else if (stream->duration > 0 && stream->nb_frames > 0 && stream->nb_frames != stream->duration) {
        // The average over the whole stream: 300 frames in 900000 ticks of 1/90000 are 300 * 90000
        // / 900000 = 30. The sums are done in double, so large counts do not overflow. A frame
        // count equal to the duration is not used, and the average rate below is tried instead.
        m_nominalFrameRate = static_cast<float>(static_cast<double>(stream->nb_frames) * m_timebase.den /
                                                (static_cast<double>(stream->duration) * m_timebase.num));
    } else if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0) {
        m_nominalFrameRate = static_cast<float>(av_q2d(stream->avg_frame_rate));
    } else {
        m_nominalFrameRate = 24;
    }

    m_languageCode = metadata(stream->metadata, "language");
    // "und" is the ISO 639 code for an undetermined language. Dropping it here also keeps it from
    // becoming the track's name below.
    if (m_languageCode == "und") m_languageCode.reset();
    if (std::optional<std::string> title = metadata(stream->metadata, "title")) {
        m_name = *title;
    } else if (m_languageCode) {
        m_name = *m_languageCode;
    }
    if (m_mediaType == MediaType::subtitle) {
        // Needs m_stream, set at the top, since setIsEnabled() does nothing without it. Image
        // subtitles start enabled only when flagged as forced; text subtitles come out enabled
        // whatever is passed.
        setIsEnabled(!m_isImageSubtitle || (stream->disposition & kDispositionForced) != 0);
        // Comes after the name is chosen, so the suffix is added to the title, language or codec
        // name alike.
        if (stream->disposition & kDispositionHearingImpaired) m_name += "(hearing impaired)";
    }
}

void FFmpegAssetTrack::setIsEnabled(bool enabled) {
    if (!m_stream.load()) return;
    const bool textSubtitle = m_mediaType == MediaType::subtitle && !m_isImageSubtitle;
    // A request to disable a text subtitle track therefore has no effect.
    m_enabled = enabled || textSubtitle;
}

void FFmpegAssetTrack::applyToStream() {
    // After detachStream() the pointer is null and the call does nothing.
    if (AVStream* stream = m_stream.load()) stream->discard = m_enabled ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

// Joins the known parts into one line, for example "..., yuv420p, 1920x1080, 25.00 fps". A missing
// format name, or a bit count or bit rate of 0, is left out instead of being printed as zero.
std::string FFmpegAssetTrack::description() const {
    std::string text = m_codecName;
    if (m_formatName) text += ", " + *m_formatName;
    if (m_bitsPerRawSample > 0) text += "(" + kmFormatted(m_bitsPerRawSample).toStdString() + " bit)";
    if (m_audioDescriptor) {
        text += ", " + std::to_string(m_audioDescriptor->sampleRate()) + "Hz";
        text += ", " + tessel::description(m_audioDescriptor->channel());
    }
    if (m_mediaType == MediaType::video) {
        const QSizeF size = naturalSize();
        text += ", " + std::to_string(static_cast<int>(size.width())) + "x" +
                std::to_string(static_cast<int>(size.height())) + ", " +
                QString::number(m_nominalFrameRate, 'f', 2).toStdString() + " fps";
    }
    if (m_bitRate > 0) text += ", " + kmFormatted(m_bitRate).toStdString() + "bps";
    if (std::optional<QString> name = language()) text += "(" + name->toStdString() + ")";
    return text;
}

// The method is const yet empties part of the queue, which it reaches through the shared pointer.
// A second call with the same time does not return the same part again.
std::vector<SubtitlePartPtr> FFmpegAssetTrack::search(double time) const {
    std::vector<SubtitlePartPtr> due;
    if (!subtitle) return due;
    const auto taken =
        subtitle->outputRenderQueue.search([time](const std::shared_ptr<SubtitleFrame>& frame) {
            const SubtitlePartPtr& part = frame->part();
            // True takes a frame out of the queue. Frames without a part go too, and that test
            // comes first because the comparisons dereference the part.
            return !part || *part == time || *part < time;
        });
    // Of the frames taken, only those covering the time are passed on; the ended and the empty
    // ones are released with the local list.
    for (const auto& frame : taken)
        if (frame->part() && *frame->part() == time) due.push_back(frame->part());
    return due;
}

}  // namespace tessel
