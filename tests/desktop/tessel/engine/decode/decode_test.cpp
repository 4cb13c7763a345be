// Decoding through the track buffers on media made at test time, checked against ffprobe's view
// of the same files; filter graph rebuilds and deinterlacing; plane copies against sws_scale.

#include "desktop/tessel/engine/tracks/async_player_item_track.h"
#include "desktop/tessel/engine/decode/audio_frame.h"
#include "desktop/tessel/engine/convert/audio_swresample.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/decode/me_filter.h"
#include "desktop/tessel/engine/convert/pixel_buffer.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/convert/video_swresample.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "tests/desktop/tessel/engine/decode/decode_fixture.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <future>

using namespace tessel;
using namespace decodetest;

namespace {
// One generated file. The name serves as the file name, whose extension tells ffmpeg the
// container, and as the base of the test's name.
struct MediaCase {
    const char* name;
    QStringList arguments;
    MediaType type;
};

QStringList video(const QString& source, const QStringList& encode) {
    return QStringList{"-f", "lavfi", "-i", source} + encode;
}

// Built once and returned by reference, so references to its entries stay valid. The first entry
// must remain a two-second clip at 25 frames per second, since h264File() reuses it and later
// tests count its 50 frames. The test suite below runs indices 0 to 4, so a new entry needs a
// larger range there.
const std::vector<MediaCase>& mediaCases() {
    static const std::vector<MediaCase> cases = {
        {"h264.mp4", video("testsrc=size=160x120:rate=25:duration=2", {"-c:v", "libx264", "-bf", "2"}),
         MediaType::video},
        {"hevc10.mkv",
         video("testsrc=size=160x120:rate=30:duration=1",
               {"-c:v", "libx265", "-pix_fmt", "yuv420p10le", "-x265-params", "log-level=none"}),
         MediaType::video},
        {"odd.mkv",
         video("testsrc=size=161x121:rate=25:duration=1", {"-c:v", "libx264", "-pix_fmt", "yuv444p"}),
         MediaType::video},
        {"aac.m4a",
         {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1", "-c:a", "aac"},
         MediaType::audio},
        {"opus.mka",
         {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=1", "-ac", "2", "-c:a",
          "libopus"},
         MediaType::audio},
    };
    return cases;
}

// The parameters are an index into mediaCases() and whether the asynchronous track is used.
class DecodeMatchesProbe : public testing::TestWithParam<std::tuple<size_t, bool>> {};

TEST_P(DecodeMatchesProbe, FrameCountsTimestampsAndDurations) {
    const auto& [index, async] = GetParam();
    const MediaCase& media = mediaCases()[index];
    const QString path = makeMedia(media.name, media.arguments);
    ASSERT_FALSE(path.isEmpty()) << media.name;
    TSOptions options;
    // Software decoding keeps the result independent of the graphics hardware of the machine.
    options.hardwareDecode = false;
    std::vector<FrameTime> decoded;
    if (media.type == MediaType::video) {
        std::vector<std::shared_ptr<VideoVTBFrame>> frames;
        // The frames are kept as well as their times, to check that each one carries a picture and
        // not just a timestamp.
        decoded = decodeAll<VideoVTBFrame>(path, media.type, async, options, &frames);
        ASSERT_FALSE(frames.empty());
        for (const auto& frame : frames) ASSERT_TRUE(frame->corePixelBuffer);
    } else {
        decoded = decodeAll<AudioFrame>(path, media.type, async, options);
    }
    const std::vector<FrameTime> probed = probeFrames(path, media.type == MediaType::video ? "v" : "a");
    ASSERT_FALSE(probed.empty());
    // An exact comparison: a lost or doubled frame, a shifted timestamp or a different duration
    // fails it.
    EXPECT_EQ(decoded, probed) << media.name;
}

// Five files, each with the synchronous and the asynchronous track, give ten tests.
INSTANTIATE_TEST_SUITE_P(Media, DecodeMatchesProbe,
                         testing::Combine(testing::Range<size_t>(0, 5), testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so h264.mp4 on the asynchronous track becomes h264_mp4_async.
                             // The cast in the loop is needed because isalnum is undefined for
                             // negative char values.
                             std::string name = mediaCases()[std::get<0>(info.param)].name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + (std::get<1>(info.param) ? "_async" : "_sync");
                         });

TEST(AssetTrack, DescribesStreams) {
    const QString path = makeMedia("described.mkv", {"-f",
                                                     "lavfi",
                                                     "-i",
                                                     "testsrc=size=64x48:rate=25:duration=1",
                                                     "-f",
                                                     "lavfi",
                                                     "-i",
                                                     "sine=sample_rate=44100:duration=1",
                                                     "-f",
                                                     "lavfi",
                                                     "-i",
                                                     "sine=duration=1",
                                                     "-map",
                                                     "0",
                                                     "-map",
                                                     "1",
                                                     "-map",
                                                     "2",
                                                     "-c:v",
                                                     "libx264",
                                                     "-c:a",
                                                     "aac",
                                                     "-metadata:s:a:0",
                                                     "language=und",
                                                     "-metadata:s:a:1",
                                                     "language=fre",
                                                     "-metadata:s:a:1",
                                                     "title=Commentary"});
    ASSERT_FALSE(path.isEmpty());
    Input input(path);
    // The streams come in the order of the -map arguments: video, then audio marked "und", then
    // the French audio with a title.
    ASSERT_EQ(input.tracks.size(), 3u);
    const auto& videoTrack = *input.tracks[0];
    EXPECT_EQ(videoTrack.mediaType(), MediaType::video);
    EXPECT_FLOAT_EQ(videoTrack.nominalFrameRate(), 25);
    EXPECT_EQ(videoTrack.bitDepth(), 8);
    EXPECT_EQ(videoTrack.naturalSize(), QSizeF(64, 48));
    // rfind with position 0 tests for a prefix, so the codec name may carry more text after
    // "h264".
    EXPECT_EQ(videoTrack.codecName().rfind("h264", 0), 0u);
    const auto& und = *input.tracks[1];
    // "und" is the code for an undetermined language. It has to read as no language at all, and
    // without a title the track is named after its codec.
    EXPECT_FALSE(und.languageCode());
    EXPECT_EQ(und.name(), und.codecName());
    // 44100 / 1024 is 43 packets per second; the rate never falls under 48.
    EXPECT_FLOAT_EQ(und.nominalFrameRate(), 48);
    EXPECT_EQ(input.tracks[2]->languageCode(), "fre");
    EXPECT_EQ(input.tracks[2]->name(), "Commentary");
}

TEST(AssetTrack, RotationAndTextSubtitles) {
    // The subtitle file holds a single cue from 0 to 0.5 seconds and is closed before ffmpeg reads
    // it as its second input.
    const QString srt = mediaDir().filePath("cues.srt");
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 00:00:00,500\nHello\n\n");
    file.close();
    const QString upright = makeMedia(
        "upright.mp4", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=1", "-c:v", "libx264"});
    ASSERT_FALSE(upright.isEmpty());
    // The rotate tag of a stream copy becomes the display matrix of a turn by 90 degrees.
    const QString rotated =
        makeMedia("rotated.mp4", {"-i", upright, "-c", "copy", "-metadata:s:v:0", "rotate=90"});
    ASSERT_FALSE(rotated.isEmpty());
    Input input(rotated);
    ASSERT_TRUE(input.first(MediaType::video));
    // The sign turns around on the way: a tag of 90 is read back as a rotation of -90.
    EXPECT_EQ(input.first(MediaType::video)->rotation(), -90);

    const QString subtitled =
        makeMedia("subtitled.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=1", "-i", srt,
                                    "-c:v", "libx264", "-c:s", "srt"});
    ASSERT_FALSE(subtitled.isEmpty());
    Input withSubtitles(subtitled);
    auto subtitle = withSubtitles.first(MediaType::subtitle);
    ASSERT_TRUE(subtitle);
    EXPECT_FALSE(subtitle->isImageSubtitle());
    // Disabling must have no effect on a text subtitle, so the track still reports itself as
    // enabled.
    subtitle->setIsEnabled(false);
    EXPECT_TRUE(subtitle->isEnabled()) << "a text subtitle is always delivered";
}

// ffprobe's frames of the file's video through a field-rate deinterlacer, in seconds.
std::vector<std::pair<double, double>> probeDeinterlaced(const QString& path) {
    QProcess probe;
    // The path becomes part of a filter graph description, so it must not contain characters that
    // have a meaning there, such as a comma, a colon or a quote. Mode 1 of yadif puts out one
    // frame for each field.
    probe.start("ffprobe", {"-v", "error", "-f", "lavfi", "-i", "movie=" + path + ",yadif=1", "-show_entries",
                            "frame=best_effort_timestamp_time,pkt_duration_time", "-of", "csv=p=0"});
    probe.waitForFinished(60000);
    std::vector<std::pair<double, double>> frames;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // The times are fractions of a second, hence doubles. Lines without two fields, such as
        // the empty one at the end, are skipped.
        if (fields.size() >= 2) frames.emplace_back(fields[0].toDouble(), fields[1].toDouble());
    }
    return frames;
}

TEST(FilterGraph, DeinterlacingFieldModeDoublesTheFramesAtTheFieldRate) {
    // The encoder flags mark the stream as interlaced with the top field first. One second at 25
    // frames per second holds 50 fields.
    const QString path = makeMedia(
        "interlaced.mkv", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v", "libx264",
                           "-flags", "+ildct+ilme", "-x264opts", "tff=1", "-field_order", "tt"});
    ASSERT_FALSE(path.isEmpty());
    const size_t progressive = probeFrames(path, "v").size();
    TSOptions options;
    options.hardwareDecode = false;
    // The interlaced stream brings in yadif in its field mode.
    std::vector<std::shared_ptr<VideoVTBFrame>> frames;
    decodeAll<VideoVTBFrame>(path, MediaType::video, false, options, &frames);
    ASSERT_TRUE(options.videoFilters.get().join(",").contains("yadif=mode=1"));
    EXPECT_EQ(progressive, 25u);
    // With 25 coded frames this accepts 48 to 50 pictures, a slack of one source frame, while a
    // deinterlacer that gave one picture per frame would yield about 25.
    EXPECT_GE(frames.size(), 2 * progressive - 2);
    EXPECT_LE(frames.size(), 2 * progressive);
    // Spaced as FFmpeg's own graph spaces them, a field (20 ms) apart rather than a frame, each
    // lasting a field: video keeps pace with the audio clock.
    const auto probed = probeDeinterlaced(path);
    ASSERT_GE(probed.size(), frames.size() - 2);
    // The two lists may differ in length, so they are compared over the shorter one. The assertion
    // after it keeps the loop from passing on next to nothing.
    const size_t count = std::min(frames.size(), probed.size());
    ASSERT_GE(count, 10u);
    for (size_t i = 1; i < count; ++i) {
        SCOPED_TRACE(i);
        const Timebase timebase = frames[i]->timebase();
        // Steps between neighbouring frames are compared rather than absolute times, so a constant
        // offset between the two graphs does not matter. Matroska stores times in whole
        // milliseconds here, which the tolerance of 1.5 ms covers.
        const double step =
            timebase.seconds(frames[i]->timestamp) - timebase.seconds(frames[i - 1]->timestamp);
        EXPECT_NEAR(step, probed[i].first - probed[i - 1].first, 0.0015);
        EXPECT_NEAR(timebase.seconds(frames[i]->duration), 0.02, 0.0015);
    }
}

// Allocates a picture with a reproducible pattern: with seed 5, the byte at plane 1, row 2, x 10
// is 5 + 14 + 30 + 1 = 50. Neighbouring rows, columns and planes differ, so a copy with a wrong
// offset or line size shows up. Bytes are written whatever the sample depth, and the padding at
// the end of each line is filled too. The caller frees the frame.
AVFrame* makeFrame(AVPixelFormat format, int width, int height, int align, uint8_t seed) {
    AVFrame* frame = av_frame_alloc();
    frame->format = format;
    frame->width = width;
    frame->height = height;
    EXPECT_GE(av_frame_get_buffer(frame, align), 0);
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        // Chroma rows are rounded up, as FFmpeg allocates them: a 4:2:0 picture 721 rows high has
        // 361 in each chroma plane.
        const int rows =
            plane == 0 ? height : AV_CEIL_RSHIFT(height, av_pix_fmt_desc_get(format)->log2_chroma_h);
        for (int row = 0; row < rows; ++row)
            for (int x = 0; x < frame->linesize[plane]; ++x)
                frame->data[plane][row * frame->linesize[plane] + x] =
                    static_cast<uint8_t>(seed + row * 7 + x * 3 + plane);
    }
    return frame;
}

TEST(FilterGraph, RebuiltOnASizeChangeOnly) {
    TSOptions options;
    options.videoFilters.set(QStringList{"null"});
    MEFilter filter({1, 25}, false, 25, &options);
    int passed = 0;
    auto count = [&](AVFrame*) { ++passed; };
    // Two pictures of one size and then two of another: the graph is built for the first and the
    // third, which gives the setup count of 2 below.
    for (auto [width, height] : std::vector<std::pair<int, int>>{{64, 48}, {64, 48}, {96, 48}, {96, 48}}) {
        AVFrame* frame = makeFrame(AV_PIX_FMT_YUV420P, width, height, 32, 1);
        filter.filter(options, frame, count);
        // The frame remains the test's to free after filter() has returned.
        av_frame_free(&frame);
    }
    EXPECT_EQ(passed, 4);
    EXPECT_EQ(filter.setupCount(), 2);

    // A text that does not build lets frames through and is not tried again.
    options.videoFilters.set(QStringList{"no_such_filter"});
    // The changed filter text forces one more setup, from 2 to 3. It fails, yet all three pictures
    // still reach the callback, from 4 to 7, and the second and third do not cause another
    // attempt.
    for (int i = 0; i < 3; ++i) {
        AVFrame* frame = makeFrame(AV_PIX_FMT_YUV420P, 96, 48, 32, 1);
        filter.filter(options, frame, count);
        av_frame_free(&frame);
    }
    EXPECT_EQ(passed, 7);
    EXPECT_EQ(filter.setupCount(), 3);
    EXPECT_FALSE(filter.isFiltering());
}

// The planes of a picture, row by row, only the samples of each row.
std::vector<std::vector<uint8_t>> planes(AVPixelFormat format, int width, int height,
                                         const uint8_t* const* data, const int* linesize) {
    // Leaving the padding out lets pictures with different line sizes be compared. Negative line
    // sizes work as well, because data then points at the top row and each further row lies lower
    // in memory.
    std::vector<std::vector<uint8_t>> result;
    for (int plane = 0; plane < planeCount(format); ++plane) {
        // The used bytes of a line, not the allocated ones: a 4:2:0 picture 1281 wide has 641 in a
        // chroma line, and ten-bit formats take two bytes for each sample.
        const int bytes = av_image_get_linesize(format, width, plane);
        const int rows =
            plane == 0 ? height : AV_CEIL_RSHIFT(height, av_pix_fmt_desc_get(format)->log2_chroma_h);
        std::vector<uint8_t> copy;
        for (int row = 0; row < rows; ++row)
            copy.insert(copy.end(), data[plane] + row * linesize[plane],
                        data[plane] + row * linesize[plane] + bytes);
        result.push_back(std::move(copy));
    }
    return result;
}

// One picture to convert. The alignment decides whether source lines are padded, which separates a
// copy of whole blocks from a copy line by line.
struct ConversionCase {
    const char* name;
    AVPixelFormat source;
    int width;
    int height;
    int align;  // 1: unpadded lines; 64: FFmpeg-padded lines
};

class ConvertedPlanes : public testing::TestWithParam<ConversionCase> {};

// Compares the engine's conversion byte for byte with the source itself, when the format is kept,
// or with an sws_scale conversion to whatever format the engine chose.
TEST_P(ConvertedPlanes, MatchAReferenceConversion) {
    const ConversionCase& conversion = GetParam();
    AVFrame* frame = makeFrame(conversion.source, conversion.width, conversion.height, conversion.align, 5);
    VideoSwresample swresample;
    auto picture =
        swresample.transfer(conversion.source, frame->width, frame->height, frame->data, frame->linesize);
    ASSERT_TRUE(picture);
    const auto target = static_cast<AVPixelFormat>(picture->format());
    // The engine picks the target format, so the test follows it and does not prescribe one.
    if (target == conversion.source) {
        // Shown as it is: the planes are the source's own samples.
        const uint8_t* data[4] = {picture->data(0), picture->data(1), picture->data(2), picture->data(3)};
        const int lines[4] = {picture->lineSize(0), picture->lineSize(1), picture->lineSize(2),
                              picture->lineSize(3)};
        EXPECT_EQ(planes(target, frame->width, frame->height, data, lines),
                  planes(target, frame->width, frame->height, frame->data, frame->linesize));
        av_frame_free(&frame);
        return;
    }
    // Width and height are the same on both sides, so the scaler changes just the format. As the
    // results must match exactly, the flags here are part of the expectation.
    SwsContext* reference =
        sws_getContext(frame->width, frame->height, conversion.source, frame->width, frame->height, target,
                       SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    // Made for its buffers; sws_scale overwrites the pattern in the picture area, and planes()
    // leaves the padding out.
    AVFrame* expected = makeFrame(target, frame->width, frame->height, 32, 0);
    sws_scale(reference, frame->data, frame->linesize, 0, frame->height, expected->data, expected->linesize);
    sws_freeContext(reference);
    const uint8_t* data[4] = {picture->data(0), picture->data(1), picture->data(2), picture->data(3)};
    const int lines[4] = {picture->lineSize(0), picture->lineSize(1), picture->lineSize(2),
                          picture->lineSize(3)};
    EXPECT_EQ(planes(target, frame->width, frame->height, data, lines),
              planes(target, frame->width, frame->height, expected->data, expected->linesize));
    av_frame_free(&expected);
    av_frame_free(&frame);
}

// The odd sizes make chroma round up, as 1281 by 721 gives 641 by 361 in 4:2:0. With an alignment
// of 64 a luma line of 1281 bytes is padded to 1344, while 640 with an alignment of 1 stays
// unpadded.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ConvertedPlanes,
    testing::Values(ConversionCase{"yuv420p_padded", AV_PIX_FMT_YUV420P, 1281, 721, 64},
                    ConversionCase{"yuv420p_unpadded", AV_PIX_FMT_YUV420P, 640, 360, 1},
                    ConversionCase{"yuv444p_interleaved_padded", AV_PIX_FMT_YUV444P, 1281, 33, 64},
                    ConversionCase{"yuv444p_interleaved_unpadded", AV_PIX_FMT_YUV444P, 640, 32, 1},
                    ConversionCase{"nv12_padded", AV_PIX_FMT_NV12, 322, 240, 64},
                    ConversionCase{"gbrp_scaled", AV_PIX_FMT_GBRP, 320, 240, 64}),
    [](const auto& info) { return std::string(info.param.name); });

// A vertical flip straight after the source (as a rotation's graph may end) hands out pictures
// whose lines run bottom-up, with negative line sizes, as decoders of bottom-up formats do: each
// path that takes them on (the shared reference, the plain and interleaving copies, the scaler,
// the 10-bit planes) keeps the picture and gives the outputs top-down rows.
TEST(BottomUpPictures, KeepTheirPictureThroughEveryCopyPath) {
    // Each entry names the path it is meant to take, and the name goes into the trace of a
    // failure.
    const struct {
        const char* path;
        AVPixelFormat format;
    } cases[] = {{"shared reference", AV_PIX_FMT_YUV420P},
                 {"shared reference, two planes", AV_PIX_FMT_NV12},
                 {"interleaved chroma", AV_PIX_FMT_YUV444P},
                 {"interleaved chroma 4:2:2", AV_PIX_FMT_YUV422P},
                 {"scaled", AV_PIX_FMT_GBRP},
                 {"ten-bit planes", AV_PIX_FMT_YUV420P10LE}};
    // The width is no multiple of the alignment of 32 used below, so lines carry padding. Both
    // sizes are even, which gives whole chroma samples in the subsampled formats.
    constexpr int kWidth = 66, kHeight = 38;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TSOptions options;
        options.videoFilters.set(QStringList{"vflip"});
        MEFilter filter({1, 25}, false, 25, &options);
        AVFrame* source = makeFrame(c.format, kWidth, kHeight, 32, 9);
        std::shared_ptr<PixelBufferProtocol> picture;
        std::vector<std::vector<uint8_t>> expected;
        bool bottomUp = false;
        // The expected samples are copied out inside the callback, while the flipped frame is
        // there. The picture is examined after the source frame has been freed, so one that shares
        // the decoder's memory has to hold its own reference to it.
        filter.filter(options, source, [&](AVFrame* rotated) {
            bottomUp = rotated->linesize[0] < 0;
            VideoSwresample swresample;
            picture = swresample.transfer(*rotated);
            // Returning early leaves the picture null, which the assertion after the filter call
            // reports.
            if (!picture) return;
            const auto target = static_cast<AVPixelFormat>(picture->format());
            if (target == c.format) {
                expected = planes(target, kWidth, kHeight, rotated->data, rotated->linesize);
                return;
            }
            // A target with fewer planes holds both chroma planes in one: the samples 10, 11 and
            // 20, 21 have to come out as 10, 20, 11, 21. The two source planes are equally long,
            // so one index serves both.
            if (planeCount(target) < planeCount(c.format)) {
                // The chroma planes interleaved into one, sample by sample.
                expected = planes(c.format, kWidth, kHeight, rotated->data, rotated->linesize);
                std::vector<uint8_t> both;
                for (size_t k = 0; k < expected[1].size(); ++k) {
                    both.push_back(expected[1][k]);
                    both.push_back(expected[2][k]);
                }
                expected = {expected[0], both};
                return;
            }
            // Any other target is compared with sws_scale, which reads the bottom-up source
            // through its negative line sizes and writes into a top-down frame.
            AVFrame* reference = makeFrame(target, kWidth, kHeight, 32, 0);
            SwsContext* scaler = sws_getContext(kWidth, kHeight, c.format, kWidth, kHeight, target,
                                                SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
            sws_scale(scaler, rotated->data, rotated->linesize, 0, kHeight, reference->data,
                      reference->linesize);
            sws_freeContext(scaler);
            expected = planes(target, kWidth, kHeight, reference->data, reference->linesize);
            av_frame_free(&reference);
        });
        av_frame_free(&source);
        // Without this check the test would still pass, but prove nothing, if the filter started
        // to copy its pictures into top-down lines.
        ASSERT_TRUE(bottomUp) << "the filters no longer hand out bottom-up lines";
        ASSERT_TRUE(picture) << "the picture was lost";
        const uint8_t* data[4] = {picture->data(0), picture->data(1), picture->data(2), picture->data(3)};
        const int lines[4] = {picture->lineSize(0), picture->lineSize(1), picture->lineSize(2),
                              picture->lineSize(3)};
        // Positive line sizes mean that the rows run top-down in memory, which the comparison of
        // samples alone would not show.
        for (int plane = 0; plane < picture->planeCount(); ++plane) EXPECT_GT(lines[plane], 0) << plane;
        EXPECT_EQ(planes(static_cast<AVPixelFormat>(picture->format()), kWidth, kHeight, data, lines),
                  expected);
    }
}

TEST(PixelBufferTest, TenBitPlanesWithAlignedRows) {
    // An alignment of 1 gives packed source lines of 1281 * 2 = 2562 bytes, so the buffer has to
    // spread them out to reach its own alignment of 256.
    AVFrame* frame = makeFrame(AV_PIX_FMT_YUV420P10LE, 1281, 720, 1, 3);
    PixelBuffer buffer(*frame, 256);
    EXPECT_EQ(buffer.planeCount(), 3);
    EXPECT_EQ(buffer.bitDepth(), 10);
    // Ten-bit samples sit in the low bits of 16-bit words, so filling the range of a 16-bit
    // texture takes a shift by 16 - 10 = 6.
    EXPECT_EQ(buffer.leftShift(), 6);
    EXPECT_EQ(buffer.widths(), (std::vector<int>{1281, 640, 640}));
    EXPECT_EQ(buffer.heights(), (std::vector<int>{720, 360, 360}));
    EXPECT_EQ(buffer.formats(), std::vector<TexturePixelFormat>(3, TexturePixelFormat::r16Unorm));
    EXPECT_EQ(buffer.aspectRatio(), QSizeF(1, 1));
    for (int plane = 0; plane < 3; ++plane) {
        // Rounded up to a multiple of 256, a luma line of 2562 bytes takes 2816. The first and the
        // last row are compared, as a wrong line size would move the last one furthest.
        EXPECT_EQ(buffer.lineSize(plane) % 256, 0);
        for (int row : {0, buffer.heightOfPlane(plane) - 1})
            EXPECT_EQ(std::memcmp(buffer.data(plane) + row * buffer.lineSize(plane),
                                  frame->data[plane] + row * frame->linesize[plane],
                                  static_cast<size_t>(frame->linesize[plane])),
                      0);
    }
    // 3848 lies just above 15 * 256 = 3840 and goes up to 4096, while a size that is already a
    // multiple stays as it is.
    EXPECT_EQ(PixelBuffer::alignedLineSize(3848, 256), 4096);
    EXPECT_EQ(PixelBuffer::alignedLineSize(4096, 256), 4096);
    av_frame_free(&frame);
}

TEST(VideoSwresampleTest, PoolIsKeptForTheSameFormatAndSize) {
    VideoSwresample swresample;
    // The second picture changes just the alignment asked of the source and must reuse the pool.
    // The new width of the third needs another, which makes two builds for three pictures.
    for (auto [width, align] : std::vector<std::pair<int, int>>{{320, 64}, {320, 1}, {640, 64}}) {
        AVFrame* frame = makeFrame(AV_PIX_FMT_YUV444P, width, 240, align, 1);
        ASSERT_TRUE(swresample.transfer(AV_PIX_FMT_YUV444P, width, 240, frame->data, frame->linesize));
        av_frame_free(&frame);
    }
    EXPECT_EQ(swresample.poolBuilds(), 2);
    EXPECT_EQ(swresample.targetFormat(), AV_PIX_FMT_NV24);
}

// Encoded once, on first use, and shared by the tests below. A failure is kept as an empty path,
// so each of them asserts on it first.
const QString& h264File() {
    static const QString path = makeMedia(mediaCases()[0].name, mediaCases()[0].arguments);
    return path;
}

TEST(TrackBuffer, SeekDropsFramesEndingBeforeTheTargetOnlyWhenAccurate) {
    ASSERT_FALSE(h264File().isEmpty());
    for (bool accurate : {true, false}) {
        TSOptions options;
        options.hardwareDecode = false;
        options.isAccurateSeek = accurate;
        Input input(h264File());
        auto assetTrack = input.first(MediaType::video);
        SyncPlayerItemTrack<VideoVTBFrame> track(MediaType::video, 255, &options);
        track.decode();
        // The input itself is not moved: packets are still read from the start of the file, so
        // leaving out the early frames is up to the track.
        track.seek(1.0);
        std::vector<FrameTime> times;
        input.read(assetTrack, [&](const std::shared_ptr<Packet>& packet) {
            track.putPacket(packet);
            auto more = drainTrack(track);
            times.insert(times.end(), more.begin(), more.end());
        });
        track.putEndOfFile();
        auto more = drainTrack(track);
        times.insert(times.end(), more.begin(), more.end());
        ASSERT_FALSE(times.empty());
        const Timebase timebase = assetTrack->timebase();
        const auto earliest = std::min_element(times.begin(), times.end(),
                                               [](auto& a, auto& b) { return a.timestamp < b.timestamp; });
        if (accurate) {
            // A frame is kept when its end reaches the target. At 25 frames per second, frame 24
            // runs from 0.96 to 1.00 and stays, so frames 24 to 49 remain, 26 in all. Without
            // accurate seeking all 50 come out.
            EXPECT_GE(timebase.seconds(earliest->timestamp + earliest->duration), 1.0);
            EXPECT_LT(timebase.seconds(earliest->timestamp), 1.0);
            EXPECT_EQ(times.size(), 26u);
        } else {
            EXPECT_EQ(times.size(), 50u);
        }
        EXPECT_EQ(track.state(), MECodecState::finished);
    }
}

// With many frame threads the decoder still holds more frames at the end of the input than the
// output queue takes, and a synchronous track drains on the thread that also takes its frames out
// (the read thread of a bench or a tool): the end must not wait for room only that thread can make.
// A seek while the drained frames wait for room drops them with the rest.
TEST(TrackBuffer, TheEndDrainsADecoderHoldingMoreFramesThanTheQueue) {
    ASSERT_FALSE(h264File().isEmpty());
    // A decoder with frame threads delays its output by about one frame for each thread after the
    // first, so the 24 threads set below hold more frames than these 16 places.
    constexpr uint8_t kQueue = 16;
    for (const bool seekAfterTheEnd : {false, true}) {
        SCOPED_TRACE(seekAfterTheEnd ? "a seek drops the drained frames" : "every frame comes out");
        TSOptions options;
        options.hardwareDecode = false;
        // More frames in flight than the queue holds, however many cores the machine has.
        options.decoderOptions.with(
            [](QVariantMap& decoder) { decoder.insert(QStringLiteral("threads"), 24); });
        Input input(h264File());
        auto assetTrack = input.first(MediaType::video);
        SyncPlayerItemTrack<VideoVTBFrame> track(MediaType::video, kQueue, &options);
        track.decode();
        std::vector<FrameTime> times;
        input.read(assetTrack, [&](const std::shared_ptr<Packet>& packet) {
            track.putPacket(packet);
            auto more = drainTrack(track);
            times.insert(times.end(), more.begin(), more.end());
        });
        const size_t beforeTheEnd = times.size();
        // Runs on a thread of its own so that a hang can be noticed. The test thread takes no
        // frames out in the meantime, which is the situation of a caller that does both jobs
        // itself.
        auto end = std::async(std::launch::async, [&] { track.putEndOfFile(); });
        if (end.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            track.shutdown();  // lets the stuck drain go, so that the test can end
            // The future of std::async waits in its destructor, so leaving the test with the drain
            // still stuck would hang here for good.
            end.wait();
            FAIL() << "the end of the input waited for its own consumer";
        }
        if (seekAfterTheEnd) {
            // At least 16 frames are waiting at this point, so the seek has a full queue to clear.
            ASSERT_GT(track.frameCount(), static_cast<int>(kQueue) - 1);
            track.seek(0.0);
            EXPECT_EQ(track.frameCount(), 0);
            EXPECT_EQ(track.getOutputRender(), nullptr);
            continue;
        }
        // Everything that comes out now was produced by the drain at the end, as the frames before
        // it were taken out after each packet.
        auto held = drainTrack(track);
        EXPECT_GT(held.size(), static_cast<size_t>(kQueue)) << "frames the decoder held at the end";
        RecordProperty("framesHeldAtTheEnd", static_cast<int>(held.size()));
        times.insert(times.end(), held.begin(), held.end());
        EXPECT_EQ(times.size(), 50u) << beforeTheEnd << " frames before the end";
        EXPECT_TRUE(std::is_sorted(held.begin(), held.end(),
                                   [](auto& a, auto& b) { return a.timestamp < b.timestamp; }));
        EXPECT_EQ(track.state(), MECodecState::finished);
    }
}

TEST(TrackBuffer, ShutdownEndsARunningDecodeLoop) {
    ASSERT_FALSE(h264File().isEmpty());
    TSOptions options;
    options.hardwareDecode = false;
    Input input(h264File());
    auto assetTrack = input.first(MediaType::video);
    // Four places for the 50 frames of the clip, and nothing takes any out.
    AsyncPlayerItemTrack<VideoVTBFrame> track(MediaType::video, 4, &options);
    track.decode();
    // The small output queue fills and blocks the loop; shutdown must release it.
    input.read(assetTrack, [&](const std::shared_ptr<Packet>& packet) { track.putPacket(packet); });
    track.shutdown();
    // Returns when the decode loop has ended, so it would hang if shutdown() left the loop waiting
    // for room.
    track.waitUntilStopped();
    // Closed rather than finished: the clip was not played out, and the packets still waiting have
    // been thrown away.
    EXPECT_EQ(track.state(), MECodecState::closed);
    EXPECT_EQ(track.packetCount(), 0);
}

// A track has drained once its end has played out: no end mark may stay queued with no decode
// loop left to take it, where it would count as a packet for good and the end would never be
// reported. The read thread notes the end before it queues the mark, so a loop that decodes the
// last packet in between drains without it; and a read loop held at the end meets it once more
// after the track has drained.
TEST(TrackBuffer, NoEndMarkOutlivesTheDecodeLoop) {
    ASSERT_FALSE(h264File().isEmpty());
    for (const bool notedFirst : {true, false}) {
        SCOPED_TRACE(notedFirst ? "the end noted while the last packet decodes" : "the end met twice");
        TSOptions options;
        options.hardwareDecode = false;
        Input input(h264File());
        auto assetTrack = input.first(MediaType::video);
        // Room for all 50 frames, so the loop does not block although no frame is taken out.
        AsyncPlayerItemTrack<VideoVTBFrame> track(MediaType::video, 255, &options);
        track.decode();
        std::vector<std::shared_ptr<Packet>> packets;
        input.read(assetTrack, [&](const std::shared_ptr<Packet>& packet) { packets.push_back(packet); });
        ASSERT_GT(packets.size(), 1u);
        // The last packet is held back so that the test decides whether the end is noted before or
        // after the track receives it.
        const std::shared_ptr<Packet> last = packets.back();
        packets.pop_back();
        for (const auto& packet : packets) track.putPacket(packet);
        // Waits until the loop has taken the other packets, so the last one arrives at an empty
        // packet queue.
        ASSERT_TRUE(testing_support::waitUntil([&] { return track.packetCount() == 0; }));
        // The call qualified with the base class bypasses the asynchronous track's own version. It
        // sets the flag without queuing a mark, so the loop has to notice the end by the flag
        // after the last packet.
        if (notedFirst) {
            // The read thread held between noting the end and queuing its mark.
            track.SyncPlayerItemTrack<VideoVTBFrame>::setIsEndOfFile(true);
            track.putPacket(last);
        } else {
            track.putPacket(last);
            track.putEndOfFile();
        }
        ASSERT_TRUE(testing_support::waitUntil([&] { return track.state() == MECodecState::finished; }));
        track.waitUntilStopped();
        // Meets the end again after the loop has stopped. A mark queued now would have nobody to
        // take it, and packetCount() would stay at 1.
        track.putEndOfFile();
        EXPECT_EQ(track.packetCount(), 0);
        EXPECT_TRUE(track.isEndOfFile());
        // The packet taken off the list is added back: each packet of the clip holds one frame.
        EXPECT_EQ(track.frameCount(), static_cast<int>(packets.size()) + 1) << "every frame decoded";
    }
}

TEST(TrackBuffer, SubtitleStreamsAreDecodedAsTheirPacketsCome) {
    const QString srt = mediaDir().filePath("only.srt");
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 00:00:00,500\nHello\n\n");
    file.close();
    const QString path = makeMedia("only_subtitles.mkv", {"-i", srt, "-c:s", "srt"});
    ASSERT_FALSE(path.isEmpty());
    TSOptions options;
    Input input(path);
    auto assetTrack = input.first(MediaType::subtitle);
    ASSERT_TRUE(assetTrack);
    SyncPlayerItemTrack<SubtitleFrame> track(MediaType::subtitle, 255, &options);
    track.decode();
    input.read(assetTrack, [&](const std::shared_ptr<Packet>& packet) { track.putPacket(packet); });
    // The end of the input is not signalled, so the cue must have been decoded when its packet was
    // put in, and the track still counts as decoding.
    EXPECT_EQ(track.frameCount(), 1);
    EXPECT_EQ(track.state(), MECodecState::decoding);
}

TEST(AudioSwresampleTest, SurroundBecomesStereoAndAFormatChangeRebuilds) {
    AVChannelLayout surround = AV_CHANNEL_LAYOUT_5POINT1;
    // A sample rate of 0 stands for an unknown one and falls back to 48000. The six channels are
    // to be mixed down to two.
    AudioDescriptor descriptor(AV_SAMPLE_FMT_FLTP, 0, surround, surround);
    EXPECT_EQ(descriptor.sampleRate(), 48000);
    EXPECT_EQ(descriptor.outChannel().nb_channels, 2);
    EXPECT_EQ(descriptor.audioFormat().commonFormat, AudioFormat::CommonFormat::pcmFormatFloat32);
    EXPECT_TRUE(descriptor.audioFormat().isInterleaved);
    AudioSwresample swresample(descriptor);
    // The first format matches the descriptor, and the second differs from it, so the resampler
    // has to be set up anew in the middle of the stream.
    for (AVSampleFormat format : {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_S16}) {
        AVFrame* frame = av_frame_alloc();
        frame->format = format;
        frame->nb_samples = 1024;
        frame->sample_rate = 0;  // the stream's rate stays
        av_channel_layout_copy(&frame->ch_layout, &surround);
        // FFmpeg sizes the buffer from the format, the sample count and the channel layout, so
        // these are set before this call.
        ASSERT_GE(av_frame_get_buffer(frame, 0), 0);
        // New buffers hold undefined data. Planar float has six planes, one for each channel,
        // which extended_data covers, while the 16-bit format keeps all channels in one.
        av_samples_set_silence(frame->extended_data, 0, 1024, 6, format);
        auto converted = std::dynamic_pointer_cast<AudioFrame>(swresample.change(*frame));
        ASSERT_TRUE(converted);
        // One interleaved buffer of both channels, as the audio device takes it.
        EXPECT_EQ(converted->bufferCount(), 1u);
        EXPECT_GT(converted->numberOfSamples, 0u);
        // One sample of both channels takes 2 * 4 = 8 bytes as 32-bit floats, so 1024 samples need
        // 8192. The buffer may be larger than what was written to it.
        EXPECT_LE(converted->numberOfSamples * 8u, static_cast<uint32_t>(converted->dataSize()));
        EXPECT_EQ(swresample.descriptor().sampleFormat(), format);
        EXPECT_EQ(swresample.descriptor().sampleRate(), 48000);
        av_frame_free(&frame);
    }
}

}  // namespace
