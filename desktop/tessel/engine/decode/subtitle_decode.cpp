/*
 * Turns the packets of one subtitle stream into timed frames. The constructor opens the codec and
 * feeds the stream's ASS header to m_assParse. For each packet, decodeFrame() lets FFmpeg fill the
 * reused m_subtitle, computes one time span, has parts() convert the rectangles and hands out a
 * frame per part. The decoded rectangles are freed only after that, so whatever a part keeps must
 * be its own copy. A missing codec context, after a failed open or shutdown(), turns decodeFrame()
 * into a no-op.
 */
#include "desktop/tessel/engine/decode/subtitle_decode.h"

#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_codec.h"
#include "desktop/tessel/subtitles/image_utils.h"
#include "desktop/tessel/subtitles/text_scanner.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QImage>
#include <limits>

namespace tessel {

namespace {

// FFmpeg's end_display_time of all ones means that the end is unknown; span() must not treat it as
// a length.
constexpr uint32_t kNoEndDisplayTime = std::numeric_limits<uint32_t>::max();

// A palette bitmap (indices, then the palette of native-endian ARGB entries) as a picture.
QImage paletteImage(const AVSubtitleRect& rect) {
    // A row stride below the width would let QImage read past the end of a row, so such a
    // rectangle yields a null image, which parts() drops.
    if (rect.w <= 0 || rect.h <= 0 || !rect.data[0] || !rect.data[1] || rect.linesize[0] < rect.w) return {};
    const QImage indexed(rect.data[0], rect.w, rect.h, rect.linesize[0], QImage::Format_Indexed8);
    // An 8-bit index reaches at most 256 entries, so a larger nb_colors is cut to 256 and a
    // negative one becomes an empty table.
    QList<QRgb> colours(std::clamp(rect.nb_colors, 0, 256));
    const auto* palette = reinterpret_cast<const uint32_t*>(rect.data[1]);
    for (qsizetype i = 0; i < colours.size(); ++i) colours[i] = palette[i];
    QImage withPalette = indexed;
    withPalette.setColorTable(colours);
    // The copy owns its pixels: the rectangle is freed with the subtitle.
    return withPalette.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// The AVSubtitle is allocated zeroed, so shutdown() can free its contents even when no packet was
// ever decoded.
SubtitleDecode::SubtitleDecode(const std::shared_ptr<FFmpegAssetTrack>& assetTrack, const TSOptions* options)
    : m_subtitle(static_cast<AVSubtitle*>(av_mallocz(sizeof(AVSubtitle)))),
      m_startTime(assetTrack->startTime().seconds()),
      m_timebase(assetTrack->timebase()) {
    try {
        m_codecContext = createContext(assetTrack->codecpar(), options);
        // Tells FFmpeg the unit of the packets' pts and duration.
        m_codecContext->pkt_timebase = toRational(m_timebase);
    } catch (const TesselError& error) {
        // The constructor does not pass the error on: m_codecContext stays null, which
        // hasCodecContext() reports.
        TSLog(LogLevel::warning, "init(assetTrack:options:)", [&] { return error.localizedDescription(); });
        return;
    }
    // The header has to be parsed before the first event, because parts() reads events with this
    // same m_assParse and its styles come from here.
    if (m_codecContext->subtitle_header && m_codecContext->subtitle_header_size > 0) {
        TextScanner scanner(QString::fromUtf8(reinterpret_cast<const char*>(m_codecContext->subtitle_header),
                                              m_codecContext->subtitle_header_size));
        m_assParse.canParse(scanner);
    }
}

SubtitleDecode::~SubtitleDecode() { shutdown(); }

// For example, position 12 s, delays of 500 and 2500 ms and a stream start of 10 s give a duration
// of 2 s, a start of 12.5 - 10 = 2.5 s and an end of 4.5 s.
SubtitleDecode::Span SubtitleDecode::span(double position, uint32_t startDisplayTime, uint32_t endDisplayTime,
                                          double packetDuration, double streamStart) {
    double duration = 0;
    // The comparison comes before the unsigned subtraction: a start of 3000 and an end of 2000
    // would otherwise wrap to 4294966296 ms instead of counting as no span.
    if (endDisplayTime != kNoEndDisplayTime && endDisplayTime > startDisplayTime)
        duration = (endDisplayTime - startDisplayTime) / 1000.0;
    if (duration == 0 && packetDuration > 0) duration = packetDuration;
    double start = position + startDisplayTime / 1000.0;
    // The stream's start is taken off only when the result is not negative; a subtitle that lies
    // before it keeps its time.
    if (streamStart <= start) start -= streamStart;
    return {start, duration == 0 ? std::numeric_limits<double>::infinity() : start + duration};
}

void SubtitleDecode::decodeFrame(const std::shared_ptr<Packet>& packet,
                                 const std::function<void(DecodeResult)>& completionHandler) {
    if (!m_codecContext || !m_subtitle || !packet->corePacket()) return;
    int gotSubtitle = 0;
    avcodec_decode_subtitle2(m_codecContext, m_subtitle, &gotSubtitle, packet->corePacket());
    // The return code is not looked at: a failed packet and one that completes no subtitle both
    // leave gotSubtitle at 0 and yield no frame.
    if (!gotSubtitle) return;
    const AVPacket& core = *packet->corePacket();
    const Span times = span(m_timebase.seconds(packet->timestamp), m_subtitle->start_display_time,
                            m_subtitle->end_display_time,
                            core.duration > 0 ? m_timebase.seconds(core.duration) : 0, m_startTime);
    std::vector<SubtitlePartPtr> found = parts(*m_subtitle);
    // Parts of one subtitle share the same span and packet timestamp, so they appear and vanish
    // together.
    for (const SubtitlePartPtr& part : found) {
        part->start = times.start;
        part->end = times.end;
        auto frame = std::make_shared<SubtitleFrame>(part, m_timebase);
        frame->timestamp = packet->timestamp;
        completionHandler(std::shared_ptr<MEFrame>(std::move(frame)));
    }
    // Frees the rectangles but not the struct, which the next packet fills again; without this
    // their memory would leak.
    avsubtitle_free(m_subtitle);
}

std::vector<SubtitlePartPtr> SubtitleDecode::parts(const AVSubtitle& subtitle) {
    std::vector<SubtitlePartPtr> found;
    std::optional<AttributedText> text;
    std::vector<std::pair<QRectF, QImage>> pictures;
    QPointF origin;
    for (unsigned i = 0; i < subtitle.num_rects; ++i) {
        const AVSubtitleRect* rect = subtitle.rects ? subtitle.rects[i] : nullptr;
        if (!rect) continue;
        if (i == 0) origin = QPointF(rect->x, rect->y);
        // The first form present wins: plain text, then ASS, then bitmap. A rectangle is never
        // converted twice.
        if (rect->text) {
            // Created on the first text only, so that an unset value later means that no text part
            // is due.
            if (!text) {
                text.emplace();
                text->setMutable(true);
            }
            text->append(QString::fromUtf8(rect->text), TextAttributes{});
        } else if (rect->ass) {
            TextScanner scanner(QString::fromUtf8(rect->ass));
            if (SubtitlePartPtr part = m_assParse.parsePart(scanner)) found.push_back(std::move(part));
        } else if (rect->type == SUBTITLE_BITMAP) {
            QImage image = paletteImage(*rect);
            if (!image.isNull())
                pictures.emplace_back(QRectF(rect->x, rect->y, rect->w, rect->h), std::move(image));
        }
    }
    if (!pictures.empty()) {
        // Placed at their rectangles in top-down coordinates; one picture keeps its own origin.
        auto picture = std::make_shared<SubtitlePart>(0, 0, std::optional<AttributedText>());
        // If the pictures cannot be combined, the part still goes out, without an image.
        if (std::optional<QImage> combined = combineImages(pictures)) picture->image = std::move(*combined);
        picture->origin = pictures.size() == 1 ? origin : QPointF();
        found.push_back(std::move(picture));
    }
    if (text) found.push_back(std::make_shared<SubtitlePart>(0, 0, std::move(text)));
    // Even a subtitle with no rectangles therefore gives decodeFrame() one part to time and hand
    // out.
    if (found.empty()) found.push_back(std::make_shared<SubtitlePart>(0, 0, std::optional<AttributedText>()));
    return found;
}

// May run more than once, as the destructor calls it again: both free calls reset the pointers to
// null. The contents go before the struct that points to them.
void SubtitleDecode::shutdown() {
    if (m_subtitle) {
        avsubtitle_free(m_subtitle);
        av_freep(&m_subtitle);
    }
    if (m_codecContext) avcodec_free_context(&m_codecContext);
}

}  // namespace tessel
