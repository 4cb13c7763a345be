// The embedded-subtitle decoder on streams made at test time (text subtitles by the ffmpeg
// program, bitmaps encoded here through libavcodec), and the lookup that hands decoded parts out.
#include "desktop/tessel/engine/decode/subtitle_decode.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/demux/asset_track_subtitle_info.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "tests/desktop/tessel/engine/media_fixture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QFile>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

using namespace tessel;

namespace {

// Stands for a part with no known end. Infinity compares equal to itself, so the span test can
// check it with EXPECT_EQ like any finite end.
constexpr double kOpenEnd = std::numeric_limits<double>::infinity();

// A file's first subtitle stream with every packet of it.
struct SubtitleInput {
    // When the file can't be opened, avformat_open_input leaves the context null and track stays
    // empty. Callers must therefore assert on track before they call packets(), which uses both
    // context and stream unchecked.
    explicit SubtitleInput(const QString& path) {
        if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0) return;
        avformat_find_stream_info(context, nullptr);
        // The loop ends on track, not on stream, so a subtitle stream for which make() yields no
        // track is passed over and the next one is tried.
        for (unsigned i = 0; i < context->nb_streams && !track; ++i) {
            if (context->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE) continue;
            stream = context->streams[i];
            track = FFmpegAssetTrack::make(stream);
        }
    }
    // The track was made from a stream that the format context owns, so it is let go before the
    // context is closed. Closing also works after a failed open, since avformat_close_input
    // accepts a null context.
    ~SubtitleInput() {
        track.reset();
        avformat_close_input(&context);
    }
    // Reads from the current position to the end and doesn't rewind, so a second call finds
    // nothing. Any negative result ends the reading, a read error as well as the end of the file.
    std::vector<std::shared_ptr<Packet>> packets() {
        std::vector<std::shared_ptr<Packet>> all;
        for (;;) {
            // Each read gets a packet of its own because the kept ones live on in the list. One
            // that belongs to another stream is released when its pointer goes out of scope.
            auto packet = std::make_shared<Packet>();
            if (av_read_frame(context, packet->corePacket()) < 0) break;
            if (packet->corePacket()->stream_index != stream->index) continue;
            // Packet times count in units of the stream's time base, so it has to travel with the
            // track. With a time base of 1/1000, a pts of 1000 is one second.
            packet->setAssetTrack(track, Timebase{stream->time_base.num, stream->time_base.den});
            all.push_back(packet);
        }
        return all;
    }
    AVFormatContext* context = nullptr;
    AVStream* stream = nullptr;
    std::shared_ptr<FFmpegAssetTrack> track;
};

// Collects parts in packet order. The callback holds references to the local list and the current
// packet, so it may run only while decodeFrame is still on the stack. A failed ASSERT inside it
// leaves just the callback: that part is missing and the loop goes on.
std::vector<SubtitlePartPtr> decodeAll(SubtitleDecode& decoder,
                                       const std::vector<std::shared_ptr<Packet>>& packets) {
    std::vector<SubtitlePartPtr> parts;
    for (const auto& packet : packets)
        decoder.decodeFrame(packet, [&](DecodeResult result) {
            auto frame = std::dynamic_pointer_cast<SubtitleFrame>(std::get<std::shared_ptr<MEFrame>>(result));
            ASSERT_TRUE(frame);
            // The frame carries the packet's own timestamp, while the display start and end are
            // kept in the part. The two may differ, as the lookup test below makes use of.
            EXPECT_EQ(frame->timestamp, packet->timestamp);
            parts.push_back(frame->part());
        });
    return parts;
}

// The file is closed when the local QFile is destroyed, so its bytes are written out before the
// ffmpeg program is given the path. EXPECT is used for the open because a fatal gtest assertion
// can't stand in a function that returns a value.
QString writeText(const QString& name, const QByteArray& text) {
    const QString path = mediaDir().filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// Two cues, at 1 to 2.5 s and 3 to 4 s, each ended by a blank line. The ASS script below uses the
// same times and words, so one set of expectations fits every container.
const QByteArray kSrt =
    "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld\n\n";

// A track with codec parameters alone, for decoders fed by hand.
std::shared_ptr<FFmpegAssetTrack> trackFor(AVCodecID codec, const uint8_t* extradata = nullptr,
                                           int size = 0) {
    AVCodecParameters* parameters = avcodec_parameters_alloc();
    parameters->codec_type = AVMEDIA_TYPE_SUBTITLE;
    parameters->codec_id = codec;
    if (extradata && size > 0) {
        // libavcodec may read past the end of extradata, so the block needs zeroed padding, which
        // the stored size leaves out. It has to come from the av_malloc family because
        // avcodec_parameters_free releases it.
        parameters->extradata = static_cast<uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(parameters->extradata, extradata, size);
        parameters->extradata_size = size;
    }
    auto track = FFmpegAssetTrack::make(*parameters);
    avcodec_parameters_free(&parameters);
    return track;
}

// One palette bitmap rectangle: a solid block of palette entry 1.
struct Bitmap {
    // The rectangle points into this object's own index and palette arrays. A Bitmap must outlive
    // every use of rect and must not be copied, as the copy's rect would still point at the first
    // object's memory.
    Bitmap(int x, int y, int w, int h, uint32_t colour) : indices(static_cast<size_t>(w * h), 1) {
        // Entries are 32-bit ARGB: entry 0 is fully transparent and 0xFFFF0000 would be opaque
        // red. The four entries here must agree with nb_colors and with the 16-byte palette line
        // size set below.
        palette[0] = 0x00000000;
        palette[1] = colour;
        palette[2] = 0xFF000000;
        palette[3] = 0xFFFFFFFF;
        rect.type = SUBTITLE_BITMAP;
        rect.x = x;
        rect.y = y;
        rect.w = w;
        rect.h = h;
        rect.nb_colors = 4;
        rect.data[0] = indices.data();
        // Rows are packed without padding, so the index of pixel (x, y) is at y * w + x.
        rect.linesize[0] = w;
        rect.data[1] = reinterpret_cast<uint8_t*>(palette);
        rect.linesize[1] = 4 * 4;
    }
    std::vector<uint8_t> indices;
    uint32_t palette[4];
    AVSubtitleRect rect{};
};

// The AVSubtitle made here borrows the pointer array, so the Rects object must outlive it and the
// list must not grow meanwhile. It must never go to avsubtitle_free, which would free rectangles
// and arrays that libav didn't allocate. An empty list gives a count of 0.
struct Rects {
    std::vector<AVSubtitleRect*> pointers;
    AVSubtitle subtitle() {
        AVSubtitle subtitle{};
        subtitle.num_rects = static_cast<unsigned>(pointers.size());
        subtitle.rects = pointers.data();
        return subtitle;
    }
};

SubtitlePartPtr partAt(double start, double end) {
    return std::make_shared<SubtitlePart>(start, end, QStringLiteral("x"));
}

}  // namespace

// The start is the position plus the start display time in milliseconds, less the stream start if
// that isn't later than the position: 10 - 3 + 0.5 = 7.5, but with a stream start of 11 it stays
// 10.5. The end adds the display span, or failing that the packet's duration, or else is open.
TEST(SubtitleDecode, TimesOfAPacketsParts) {
    struct Case {
        const char* name;
        double position;
        uint32_t startDisplay, endDisplay;
        double packetDuration, streamStart;
        double start, end;
    };
    // The largest 32-bit value marks an unknown end. Taken as milliseconds it would keep a
    // subtitle up for more than 49 days.
    const uint32_t allOnes = std::numeric_limits<uint32_t>::max();
    const Case cases[] = {
        {"display times from the position", 10, 500, 2500, 0, 0, 10.5, 12.5},
        {"an earlier stream start is subtracted", 10, 500, 2500, 0, 3, 7.5, 9.5},
        {"a later stream start is not", 10, 500, 2500, 0, 11, 10.5, 12.5},
        {"no end and no packet duration: open end", 10, 0, allOnes, 0, 0, 10, kOpenEnd},
        {"no end: the packet's duration", 10, 0, allOnes, 2, 0, 10, 12},
        {"a span of 0: the packet's duration", 10, 0, 0, 1.5, 0, 10, 11.5},
        {"an end before the start counts as no span", 10, 2500, 500, 0, 0, 12.5, kOpenEnd},
    };
    for (const Case& c : cases) {
        const auto span =
            SubtitleDecode::span(c.position, c.startDisplay, c.endDisplay, c.packetDuration, c.streamStart);
        EXPECT_DOUBLE_EQ(span.start, c.start) << c.name;
        EXPECT_EQ(span.end, c.end) << c.name;
    }
}

// Feeds hand-built rectangles to parts() without decoding anything. The result doesn't follow the
// input order: five rectangles given as text, bitmap, event, text, bitmap come back as three
// parts, with the event first, both bitmaps merged second and both texts joined last.
TEST(SubtitleDecode, RectanglesBecomeEventsThenOnePictureThenTheJoinedText) {
    TSOptions options;
    // A bitmap codec: its context carries no ASS header, so the default event format stays.
    SubtitleDecode decoder(trackFor(AV_CODEC_ID_DVD_SUBTITLE), &options);
    ASSERT_TRUE(decoder.hasCodecContext());
    EXPECT_TRUE(decoder.assParse().styleMap().isEmpty());
    EXPECT_EQ(decoder.assParse().eventKeys().size(), 10);

    // A subtitle without rectangles still yields one part, with neither text nor image, rather
    // than an empty list.
    Rects none;
    AVSubtitle empty = none.subtitle();
    auto parts = decoder.parts(empty);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_FALSE(parts[0]->text());
    EXPECT_TRUE(parts[0]->image.isNull());

    AVSubtitleRect a{}, b{}, event{};
    a.type = b.type = SUBTITLE_TEXT;
    // An event line from libavcodec holds no times, so the text is the ninth field, after the
    // eighth comma. The arrays are writable because the rectangle's fields are plain char
    // pointers.
    char textA[] = "a", textB[] = "b", line[] = "0,0,Default,,0,0,0,,Hello";
    a.text = textA;
    b.text = textB;
    event.type = SUBTITLE_ASS;
    event.ass = line;
    // The right edges are 100 + 200 = 300 and 100 + 300 = 400, the bottom edges 650 and 700, which
    // gives the 400 by 700 canvas checked below. The point (350, 680) lies only in the second
    // block and (50, 50) in neither, so it must stay transparent.
    Bitmap first(100, 600, 200, 50, 0xFFFF0000), second(100, 660, 300, 40, 0xFF00FF00);
    Rects mixed{{&a, &first.rect, &event, &b, &second.rect}};
    AVSubtitle all = mixed.subtitle();
    parts = decoder.parts(all);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->text()->string(), QStringLiteral("Hello"));
    const QImage& picture = parts[1]->image;
    EXPECT_EQ(picture.size(), QSize(400, 700)) << "the canvas reaches the furthest edges";
    EXPECT_EQ(parts[1]->origin, QPointF(0, 0));
    EXPECT_EQ(picture.pixel(150, 620), 0xFFFF0000u) << "each bitmap at its place, top-down";
    EXPECT_EQ(picture.pixel(350, 680), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(picture.pixel(50, 50)), 0);
    EXPECT_EQ(parts[2]->text()->string(), QStringLiteral("ab"));
    EXPECT_TRUE(parts[2]->text()->isMutable());

    // A lone bitmap needs no shared canvas. The image keeps its own size and the place moves into
    // origin, so pixel (10, 10) is now counted from the block's corner.
    Rects single{{&first.rect}};
    AVSubtitle one = single.subtitle();
    parts = decoder.parts(one);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->image.size(), QSize(200, 50));
    EXPECT_EQ(parts[0]->origin, QPointF(100, 600));
    EXPECT_EQ(parts[0]->image.pixel(10, 10), 0xFFFF0000u);
}

TEST(SubtitleDecode, TextStreamsOfGeneratedFiles) {
    const QString srt = writeText("decode.srt", kSrt);
    const QString ass = writeText(
        "decode.ass",
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 640\nPlayResY: 360\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
        "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
        "Alignment, MarginL, MarginR, MarginV, Encoding\n"
        "Style: Sign,DejaVu Sans,30,&H0000FFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,0,8,"
        "10,10,10,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
        "Text\n"
        "Dialogue: 0,0:00:01.00,0:00:02.50,Sign,,0,0,0,,Hello\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Sign,,0,0,0,,World\n");
    struct Media {
        const char* name;
        QStringList arguments;
    };
    const Media media[] = {
        {"srt.mkv", {"-i", srt, "-c:s", "srt"}},
        {"ass.mkv", {"-i", ass, "-c:s", "ass"}},
        {"mov_text.mp4", {"-i", srt, "-c:s", "mov_text"}},
    };
    for (const Media& m : media) {
        const QString path = makeMedia(m.name, m.arguments);
        ASSERT_FALSE(path.isEmpty()) << m.name;
        // Declared before the decoder, so it is destroyed after it and the stream's format context
        // stays open for as long as the decoder exists.
        SubtitleInput input(path);
        ASSERT_TRUE(input.track) << m.name;
        TSOptions options;
        SubtitleDecode decoder(input.track, &options);
        const auto parts = decodeAll(decoder, input.packets());
        ASSERT_EQ(parts.size(), 2u) << m.name;
        EXPECT_NEAR(parts[0]->start, 1.0, 1e-3) << m.name;
        EXPECT_NEAR(parts[0]->end, 2.5, 1e-3) << m.name;
        EXPECT_NEAR(parts[1]->start, 3.0, 1e-3) << m.name;
        ASSERT_TRUE(parts[0]->text()) << m.name;
        EXPECT_EQ(parts[0]->text()->string(), QStringLiteral("Hello")) << m.name;
        EXPECT_EQ(parts[1]->text()->string(), QStringLiteral("World")) << m.name;
        if (QString(m.name) == "ass.mkv") {
            EXPECT_TRUE(decoder.assParse().styleMap().contains(QStringLiteral("Sign")))
                << "styles from the header";
            // The Sign style has Alignment 8, which is top centre in V4+ numbering. The event
            // itself sets no position, so this value can only have come from the style in the
            // header.
            EXPECT_EQ(parts[0]->textPosition()->verticalAlign, TextPosition::VerticalAlign::top);
        }
    }
}

// Takes one red block through libavcodec's encoder and back through the decoder under test, with
// the codec's setup data passed along as a container would.
TEST(SubtitleDecode, BitmapsEncodedByLibavcodec) {
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_DVD_SUBTITLE);
    ASSERT_TRUE(encoder);
    AVCodecContext* context = avcodec_alloc_context3(encoder);
    context->width = 720;
    context->height = 576;
    context->time_base = AVRational{1, 1000};
    ASSERT_GE(avcodec_open2(context, encoder, nullptr), 0);
    Bitmap block(100, 400, 64, 32, 0xFFFF0000);
    AVSubtitleRect* rects[] = {&block.rect};
    AVSubtitle subtitle{};
    subtitle.num_rects = 1;
    subtitle.rects = rects;
    // The encoder takes no start delay; the span table covers it.
    subtitle.start_display_time = 0;
    subtitle.end_display_time = 2000;
    subtitle.pts = 0;
    std::vector<uint8_t> buffer(1 << 16);
    const int size =
        avcodec_encode_subtitle(context, buffer.data(), static_cast<int>(buffer.size()), &subtitle);
    ASSERT_GT(size, 0);

    // DVD packets refer to colours by index, and the palette is in the extradata the encoder
    // filled when it was opened. trackFor copies those bytes, which is why the context can be
    // freed two lines on.
    auto track = trackFor(AV_CODEC_ID_DVD_SUBTITLE, context->extradata, context->extradata_size);
    track->setTimebase(Timebase{1, 1000});
    avcodec_free_context(&context);
    TSOptions options;
    SubtitleDecode decoder(track, &options);
    ASSERT_TRUE(decoder.hasCodecContext());
    auto packet = std::make_shared<Packet>();
    ASSERT_EQ(av_new_packet(packet->corePacket(), size), 0);
    std::memcpy(packet->corePacket()->data, buffer.data(), static_cast<size_t>(size));
    // 10,000 ticks of 1/1000 s put the packet at 10 s, and the 2000 ms of display time then end it
    // at 12 s.
    packet->corePacket()->pts = 10'000;
    packet->setAssetTrack(track, Timebase{1, 1000});

    const auto parts = decodeAll(decoder, {packet});
    ASSERT_EQ(parts.size(), 1u);
    // The format keeps display times in units of 1024/90 ms.
    EXPECT_NEAR(parts[0]->start, 10, 0.02);
    // One unit is about 11.4 ms, so 2000 ms can't be kept exactly. The tolerance of 20 ms allows
    // for the loss of one unit.
    EXPECT_NEAR(parts[0]->end, 12, 0.02);
    const QImage& picture = parts[0]->image;
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(64, 32));
    EXPECT_EQ(parts[0]->origin, QPointF(100, 400));
    // The format has few palette entries and only 4 bits of alpha, so the colour is checked by
    // range instead of by exact value.
    const QRgb centre = picture.pixel(32, 16);
    EXPECT_GT(qRed(centre), 200);
    EXPECT_LT(qGreen(centre), 50);
    EXPECT_GT(qAlpha(centre), 200);
}

TEST(EmbeddedSubtitles, TheLookupHandsEachDueFrameOutOnceAndKeepsFramesNotYetDue) {
    TSOptions options;
    auto track = trackFor(AV_CODEC_ID_SUBRIP);
    auto buffer = std::make_shared<SyncPlayerItemTrack<SubtitleFrame>>(MediaType::subtitle, 255, &options);
    track->subtitle = buffer;
    AssetTrackSubtitleInfo info(track);
    EXPECT_EQ(info.subtitleID(), QString::number(track->trackID()));
    // Timestamps rise in queue order while the display starts don't, which separates the order of
    // arrival from the time a part is due.
    const auto queue = [&](int64_t timestamp, double start, double end) {
        auto frame = std::make_shared<SubtitleFrame>(partAt(start, end), Timebase{1, 1000});
        frame->timestamp = timestamp;
        buffer->outputRenderQueue.push(frame);
    };
    // In queue order: an event that starts late (out of order), then two in order.
    queue(1000, 4, 6);
    queue(2000, 2, 3);
    queue(3000, 3.5, 3.8);
    struct Step {
        double time;
        std::vector<double> starts;
        int left;
    };
    const Step steps[] = {
        {1, {}, 3},                    // before every frame: nothing taken
        {2.5, {2}, 2},                 // due behind one not yet due: that one stays
        {2.6, {}, 2},                  // handed out once only
        {3.6, {3.5}, 1}, {5, {4}, 0},  // the out-of-order event comes at its time
    };
    for (const Step& step : steps) {
        std::vector<double> starts;
        for (const auto& part : info.search(step.time)) starts.push_back(part->start);
        EXPECT_EQ(starts, step.starts) << "at " << step.time;
        EXPECT_EQ(buffer->outputRenderQueue.count(), step.left) << "at " << step.time;
    }
    // A later covering frame is taken past an earlier one whose end has passed.
    queue(4000, 7, 8);
    // At 8.5 the 7 to 8 frame is over and only 7.5 to 9 covers the time. The queue must still end
    // up empty, so the expired frame is dropped as well as the due one taken.
    queue(5000, 7.5, 9);
    for (const auto& part : info.search(8.5)) EXPECT_EQ(part->start, 7.5);
    EXPECT_EQ(buffer->outputRenderQueue.count(), 0);
    track->subtitle.reset();
    EXPECT_TRUE(info.search(8.5).empty());
}

// subtitle() returns true when the shown parts change, not whenever something is on show. At 2 the
// part arrives, at 3 it is still held though the queue is already empty, and at 4.5 it has passed
// its end at 4 and its removal counts as a change.
TEST(EmbeddedSubtitles, TheModelKeepsAPartHandedOutOnceUntilItsEnd) {
    TSOptions options;
    auto track = trackFor(AV_CODEC_ID_SUBRIP);
    track->subtitle =
        std::make_shared<SyncPlayerItemTrack<SubtitleFrame>>(MediaType::subtitle, 255, &options);
    auto frame = std::make_shared<SubtitleFrame>(partAt(1, 4), Timebase{1, 1000});
    frame->timestamp = 1000;
    track->subtitle->outputRenderQueue.push(frame);
    SubtitleModel model;
    model.setSelectedSubtitleInfo(std::make_shared<AssetTrackSubtitleInfo>(track));
    EXPECT_TRUE(model.subtitle(2));
    EXPECT_EQ(track->subtitle->outputRenderQueue.count(), 0);
    EXPECT_FALSE(model.subtitle(3));
    ASSERT_EQ(model.parts().size(), 1u);
    EXPECT_TRUE(model.subtitle(4.5));
    EXPECT_TRUE(model.parts().empty());
    track->subtitle.reset();
}
