// Track selection and recording of a media item on files made at test time: which streams are
// enabled and when the item seeks; the recorded file's streams, a failing output, and a recording
// stopped or shut down while the read loop writes into it, and one started while reading rests.

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/item/buffering_check.h"
#include "desktop/tessel/engine/item/me_player_item.h"
#include "desktop/tessel/engine/item/track_selection.h"
#include "tests/desktop/tessel/engine/item_harness.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tessel;
using testing_support::waitUntil;
using namespace std::chrono_literals;

namespace {

QString subtitleFile() {
    const QString srt = mediaDir().filePath("lines.srt");
    QFile file(srt);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        for (int i = 0; i < 10; ++i)
            file.write(QStringLiteral("%1\n00:00:%2,000 --> 00:00:%2,900\nLine %1\n\n")
                           .arg(i + 1)
                           .arg(i, 2, 10, QLatin1Char('0'))
                           .toUtf8());
    }
    return srt;
}

// Video, two audio streams (the second of another format) and two text subtitles, 10 s.
QString tracksFile(const QString& videoCodec = "mpeg4") {
    return makeMedia(QStringLiteral("tracks-%1.mkv").arg(videoCodec),
                     {"-f",      "lavfi",
                      "-i",      "testsrc=size=64x48:rate=25:duration=10",
                      "-f",      "lavfi",
                      "-i",      "sine=frequency=440:sample_rate=48000:duration=10",
                      "-f",      "lavfi",
                      "-i",      "sine=frequency=660:sample_rate=44100:duration=10",
                      "-i",      subtitleFile(),
                      "-map",    "0",
                      "-map",    "1",
                      "-map",    "2",
                      "-map",    "3",
                      "-map",    "3",
                      "-c:v",    videoCodec,
                      "-g",      "25",
                      "-c:a",    "aac",
                      "-ac:a:0", "2",
                      "-ac:a:1", "1",
                      "-c:s",    "srt"});
}

// The streams of a recorded file by kind, with the video's codec tag; none when it does not open.
struct Recorded {
    int video = 0, audio = 0, subtitle = 0;
    AVCodecID subtitleCodec = AV_CODEC_ID_NONE;
    uint32_t videoTag = 0;
    int64_t packets = 0;
};
std::optional<Recorded> readBack(const QString& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0) return std::nullopt;
    avformat_find_stream_info(context, nullptr);
    Recorded recorded;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters* codec = context->streams[i]->codecpar;
        switch (codec->codec_type) {
            case AVMEDIA_TYPE_VIDEO:
                ++recorded.video;
                recorded.videoTag = codec->codec_tag;
                break;
            case AVMEDIA_TYPE_AUDIO:
                ++recorded.audio;
                break;
            case AVMEDIA_TYPE_SUBTITLE:
                ++recorded.subtitle;
                recorded.subtitleCodec = codec->codec_id;
                break;
            default:
                break;
        }
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(context, packet) >= 0) {
        ++recorded.packets;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&context);
    return recorded;
}

std::vector<std::shared_ptr<FFmpegAssetTrack>> tracksOf(MEPlayerItem& item, MediaType type) {
    std::vector<std::shared_ptr<FFmpegAssetTrack>> tracks;
    for (const auto& track : item.assetTracks())
        if (track->mediaType() == type) tracks.push_back(track);
    return tracks;
}

std::size_t loadingReports(ItemHarness& harness) {
    std::lock_guard lock(harness.delegate.mutex);
    return harness.delegate.loadingStates.size();
}

// Whether a loading report after the first `from` was made after a seek.
bool reportedAfterASeek(ItemHarness& harness, std::size_t from) {
    std::lock_guard lock(harness.delegate.mutex);
    const auto& reports = harness.delegate.loadingStates;
    return std::any_of(reports.begin() + static_cast<std::ptrdiff_t>(std::min(from, reports.size())),
                       reports.end(), [](const LoadingState& report) { return report.isSeek; });
}

TEST(TrackSelection, AnotherAudioTrackSeeksWhileSubtitlesStayAsTheyAre) {
    const QString path = tracksFile();
    ASSERT_FALSE(path.isEmpty());
    ItemHarness harness(path);
    ASSERT_TRUE(harness.open());
    harness.startOutputs();
    MEPlayerItem& item = *harness.item;
    const auto audios = tracksOf(item, MediaType::audio);
    const auto subtitles = tracksOf(item, MediaType::subtitle);
    ASSERT_EQ(audios.size(), 2u);
    ASSERT_EQ(subtitles.size(), 2u);
    ASSERT_TRUE(waitUntil([&] { return item.currentPlaybackTime() > 0.5; }));

    EXPECT_FALSE(selectTrack(item, audios[0])) << "the playing track";
    EXPECT_NE(item.state(), MESourceState::seeking);

    const std::size_t reportedBefore = loadingReports(harness);
    EXPECT_TRUE(selectTrack(item, audios[1]));
    EXPECT_FALSE(audios[0]->isEnabled());
    EXPECT_TRUE(audios[1]->isEnabled());
    // The switch seeks: the loading reports that follow it are those after a seek. (The seeking
    // state itself can be over before this thread looks at it.)
    ASSERT_TRUE(waitUntil([&] { return reportedAfterASeek(harness, reportedBefore); }));
    ASSERT_TRUE(waitUntil([&] { return item.state() != MESourceState::seeking; }));
    // The other stream's own decoder plays it on.
    const double at = item.currentPlaybackTime();
    EXPECT_TRUE(waitUntil([&] { return item.currentPlaybackTime() > at + 0.3; }));

    // Text subtitles are all read in any case: selecting one changes nothing and seeks nothing.
    for (const auto& subtitle : subtitles) {
        EXPECT_FALSE(subtitle->isImageSubtitle());
        EXPECT_FALSE(selectTrack(item, subtitle));
        EXPECT_NE(item.state(), MESourceState::seeking);
    }
    for (const auto& subtitle : subtitles) EXPECT_TRUE(subtitle->isEnabled());
}

TEST(Recording, CopiesOneVideoOneAudioAndTheSubtitlesIntoMP4) {
    struct Case {
        const char* codec;
        uint32_t tag;
    };
    // The muxer's own tag for MPEG-4 video; HEVC gets the one the platform players need.
    for (const Case& recording :
         {Case{"mpeg4", MKTAG('m', 'p', '4', 'v')}, Case{"libx265", MKTAG('h', 'v', 'c', '1')}}) {
        SCOPED_TRACE(recording.codec);
        const QString path = tracksFile(recording.codec);
        ASSERT_FALSE(path.isEmpty());
        const QString output = mediaDir().filePath(QStringLiteral("recorded-%1.mp4").arg(recording.codec));
        {
            // Recording from the open on: a start requested once the item is open takes only what
            // is read after it, and on a busy machine reading can have run to the end by then.
            ItemHarness harness(path);
            harness.options->outputURL.set(QUrl::fromLocalFile(output));
            ASSERT_TRUE(harness.open());
            harness.startOutputs();
            ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 1.0; }));
        }
        const std::optional<Recorded> recorded = readBack(output);
        ASSERT_TRUE(recorded) << "the recording is a complete file";
        EXPECT_EQ(recorded->video, 1);
        EXPECT_EQ(recorded->audio, 1);
        EXPECT_EQ(recorded->subtitle, 2);
        EXPECT_EQ(recorded->subtitleCodec, AV_CODEC_ID_MOV_TEXT);
        EXPECT_EQ(recorded->videoTag, recording.tag);
        EXPECT_GT(recorded->packets, 25);
    }
}

TEST(Recording, AnOutputThatCannotBeWrittenLeavesReadingAsItWas) {
    const QString path = tracksFile();
    ASSERT_FALSE(path.isEmpty());
    for (const char* output : {"/nonexistent-folder/recorded.mp4", "/tmp/recorded.no-such-format"}) {
        SCOPED_TRACE(output);
        ItemHarness harness(path);
        ScopedLogCounter failures("", LogLevel::error);
        harness.options->outputURL.set(QUrl::fromLocalFile(output));
        ASSERT_TRUE(harness.open());
        harness.startOutputs();
        EXPECT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 1.0; }));
        EXPECT_EQ(harness.item->state() == MESourceState::failed, false);
        EXPECT_GE(failures.count(), 1);
        EXPECT_FALSE(QFile::exists(output));
    }
}

TEST(Recording, StoppedOrShutDownWhileReadingLeavesACompleteFile) {
    const QString path = tracksFile();
    ASSERT_FALSE(path.isEmpty());
    const QString stopped = mediaDir().filePath("stopped.mkv");
    const QString shutDown = mediaDir().filePath("shut-down.mkv");
    // Read a little faster than played, so that both recordings end while packets come in.
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    input->bytesPerSecond = 60000;
    options->input = input;
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    harness.item->startRecord(QUrl::fromLocalFile(stopped));
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 0.5; }));
    // The first recording is under way once its file is there, and holds packets once more are read.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(stopped); }));
    const int64_t servedAtFirstStart = input->served();
    ASSERT_TRUE(waitUntil([&] { return input->served() >= servedAtFirstStart + 3 * 32768; }));
    harness.item->stopRecord();
    // A second stop, and a start right after, each take their turn on the item's queue.
    harness.item->stopRecord();
    harness.item->startRecord(QUrl::fromLocalFile(shutDown));
    // Playing goes on from the packets already read, so its time says nothing of the recording;
    // more input buffers read mean packets read after the start, recorded. (A recording shut
    // down before its first packet holds no cluster, which FFmpeg does not open.)
    const int64_t servedAtStart = input->served();
    ASSERT_TRUE(waitUntil([&] { return input->served() >= servedAtStart + 3 * 32768; }));
    harness.item->shutdown();
    harness.stopOutputs();
    harness.item.reset();
    for (const QString& file : {stopped, shutDown}) {
        SCOPED_TRACE(file.toStdString());
        // The close runs on the item's queue, which may still hold the item: the trailer is
        // written once it has run.
        std::optional<Recorded> recorded;
        ASSERT_TRUE(waitUntil([&] { return (recorded = readBack(file)).has_value(); }));
        // Matroska keeps every stream of the input's kinds: one video, one audio, both subtitles.
        EXPECT_EQ(recorded->video, 1);
        EXPECT_EQ(recorded->audio, 1);
        // How many the shut-down one holds depends on how far reading ran ahead of playing.
        EXPECT_GT(recorded->packets, file == stopped ? 10 : 0);
    }
}

TEST(Recording, StartsAtOnceWhileReadingRestsOnAFullReadAhead) {
    const QString path = tracksFile();
    ASSERT_FALSE(path.isEmpty());
    const QString output = mediaDir().filePath("resting.mkv");
    QFile::remove(output);
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    // Nothing plays: reading fills the read-ahead up to its cap, far from the end, and rests.
    options->maxBufferDuration = 2;
    options->setPreferredForwardBufferDuration(0.5);
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    // Paused, and left so by the last buffering check, which found the item playable: the check
    // sleeps then, and nothing is read until frames are taken. Before it is playable, decoding
    // takes packets out of the count, and the check resumes reading whenever the count is below
    // the cap: paused for one check is not a rest.
    const auto rests = [&] {
        std::lock_guard lock(harness.delegate.mutex);
        if (harness.item->state() != MESourceState::paused || harness.delegate.loadingStates.empty())
            return false;
        const LoadingState& last = harness.delegate.loadingStates.back();
        return last.isPlayable && BufferingCheck::action(last, options->maxBufferDuration,
                                                         options->preferredForwardBufferDuration()) !=
                                      BufferingCheck::Action::resume;
    };
    ASSERT_TRUE(waitUntil(rests));
    harness.item->startRecord(QUrl::fromLocalFile(output));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(output); })) << "the start waited for a read";
    EXPECT_TRUE(rests());
}

TEST(Recording, ATrackOfAnotherFormatEndsTheRecording) {
    const QString path = tracksFile();
    ASSERT_FALSE(path.isEmpty());
    const QString output = mediaDir().filePath("switched.mkv");
    ItemHarness harness(path);
    ASSERT_TRUE(harness.open());
    harness.item->startRecord(QUrl::fromLocalFile(output));
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 0.5; }));
    ScopedLogCounter ended("the recording ended", LogLevel::warning);
    const auto audios = tracksOf(*harness.item, MediaType::audio);
    ASSERT_EQ(audios.size(), 2u);
    ASSERT_TRUE(selectTrack(*harness.item, audios[1]));
    ASSERT_TRUE(waitUntil([&] { return ended.count() > 0; }));
    // The file is complete as it stood, and reading goes on.
    ASSERT_TRUE(readBack(output));
    const double at = harness.item->currentPlaybackTime();
    EXPECT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > at + 0.3; }));
}

}  // namespace
