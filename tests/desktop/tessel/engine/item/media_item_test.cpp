// The media item on files made at test time: opening each kind of input and failing clearly on
// bad ones, seeking (coalesced requests, failures, the request windows), buffering control, loop
// play and shutdown at every stage.

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/tracks/async_player_item_track.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/output/output_render_source_delegate.h"
#include "tests/desktop/tessel/engine/item_harness.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"
#include "tools/sandbox/sandbox_server.h"

extern "C" {
#include <libavcodec/codec_par.h>
#include <libavformat/avformat.h>
}

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using namespace tessel;
using testing_support::waitUntil;
using namespace std::chrono_literals;

namespace {

// A seek request's lower bound when any earlier position will do.
constexpr int64_t kNoLowerBound = std::numeric_limits<int64_t>::min();

QStringList videoSource(double seconds, int rate = 25) {
    return {"-f", "lavfi", "-i",
            QStringLiteral("testsrc=size=64x48:rate=%1:duration=%2").arg(rate).arg(seconds)};
}
QStringList audioSource(double seconds) {
    return {"-f", "lavfi", "-i",
            QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)};
}

// 20 s of video and audio with a key frame every second.
QString longClip() {
    return makeMedia("av20.mkv",
                     videoSource(20) + audioSource(20) +
                         QStringList{"-ac", "2", "-c:v", "mpeg4", "-g", "25", "-c:a", "pcm_s16le"});
}
QString videoClip() {
    return makeMedia("video3.mkv", videoSource(3) + QStringList{"-c:v", "mpeg4", "-g", "25"});
}
QString waveFile() {
    return makeMedia("tone10.wav", audioSource(10) + QStringList{"-ac", "2", "-c:a", "pcm_s16le"});
}

bool reachesState(MEPlayerItem& item, MESourceState state, std::chrono::milliseconds timeout = 10s) {
    return waitUntil([&] { return item.state() == state; }, timeout);
}

// --- opening ----------------------------------------------------------------------------------

struct InputCase {
    const char* name;
    std::function<QString()> make;
    bool hasVideo;
    bool hasAudio;
    double duration;
};

TEST(MediaItemOpen, EachKindOfInputOpensWithItsTracksAndPlays) {
    const InputCase cases[] = {
        {"audio only",
         [] {
             return makeMedia("audio2_7.mka",
                              audioSource(2.7) + QStringList{"-ac", "2", "-c:a", "pcm_s16le"});
         },
         false, true, 2.0},
        {"video only", videoClip, true, false, 3.0},
        {"video and audio", longClip, true, true, 20.0},
    };
    for (const InputCase& input : cases) {
        SCOPED_TRACE(input.name);
        const QString path = input.make();
        ASSERT_FALSE(path.isEmpty());
        ItemHarness harness(path);
        ASSERT_TRUE(harness.open());
        MEPlayerItem& item = *harness.item;
        EXPECT_EQ(item.videoTrack() != nullptr, input.hasVideo);
        EXPECT_EQ(item.audioTrack() != nullptr, input.hasAudio);
        // The video clock leads exactly when there is no audio.
        EXPECT_EQ(item.renderSource().isAudioStalled(), !input.hasAudio);
        EXPECT_EQ(item.naturalSize(), input.hasVideo ? QSizeF(64, 48) : QSizeF());
        // Whole seconds; the size follows from the bit rate.
        EXPECT_EQ(item.duration(), input.duration);
        EXPECT_GT(item.fileSize(), 0);

        harness.startOutputs();
        ASSERT_TRUE(waitUntil([&] { return item.currentPlaybackTime() > 0.3; }, 10s))
            << "the master clock never ran";
        const TSClock& running =
            input.hasAudio ? item.renderSource().audioClock() : item.renderSource().videoClock();
        EXPECT_GT(running.time().seconds(), 0.2);
        EXPECT_EQ(harness.delegate.failed, 0);
    }
}

TEST(MediaItemOpen, SubtitleOnlyInputFailsWithAnError) {
    const QString srt = mediaDir().filePath("alone.srt");
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 00:00:01,000\nHello\n\n2\n00:00:01,000 --> 00:00:02,000\nAgain\n");
    file.close();
    const QString path = makeMedia("alone.mkv", {"-i", srt, "-c:s", "srt"});
    ASSERT_FALSE(path.isEmpty());
    ItemHarness harness(path);
    EXPECT_FALSE(harness.open());
    EXPECT_EQ(harness.item->state(), MESourceState::failed);
    EXPECT_EQ(harness.delegate.failed, 1);
    std::lock_guard lock(harness.delegate.mutex);
    ASSERT_TRUE(harness.delegate.failure.has_value()) << "a failure without an error reads as a normal end";
    EXPECT_FALSE(harness.delegate.failure->localizedDescription().empty());
    // The subtitle stream is still described.
    ASSERT_EQ(harness.item->assetTracks().size(), 1u);
    EXPECT_EQ(harness.item->assetTracks()[0]->mediaType(), MediaType::subtitle);
}

TEST(MediaItemOpen, BadInputsFailWithAClearError) {
    const QString truncated = mediaDir().filePath("truncated.mp4");
    {
        const QString whole = makeMedia("whole.mp4", videoSource(2) + QStringList{"-c:v", "mpeg4"});
        ASSERT_FALSE(whole.isEmpty());
        QFile::remove(truncated);
        ASSERT_TRUE(QFile::copy(whole, truncated));
        QFile file(truncated);
        ASSERT_TRUE(file.resize(file.size() / 2));  // the index at the end is gone
    }
    const QString text = mediaDir().filePath("notes.txt");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("These are lecture notes, not a video.\n");
    }
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing file", mediaDir().filePath("nowhere.mkv")},
        {"truncated file", truncated},
        {"not media", text},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.name);
        ItemHarness harness(input.path);
        EXPECT_FALSE(harness.open());
        EXPECT_EQ(harness.item->state(), MESourceState::failed);
        EXPECT_EQ(harness.delegate.failed, 1);
        EXPECT_EQ(harness.delegate.opened, 0);
        const std::optional<TesselError> error = harness.item->error();
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code(), static_cast<int>(TesselErrorCode::formatOpenInput));
        ASSERT_TRUE(error->underlyingError().has_value());
        EXPECT_LT(error->underlyingError()->code, 0);
        EXPECT_FALSE(error->underlyingError()->message.empty());
        // A failed item answers seeks and shuts down like any other.
        EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(false));
    }
}

// An input over loopback HTTP: the URL layer's lines reach the options, which take the
// connection timings from them.
TEST(MediaItemOpen, NetworkInputReportsItsConnectionToTheOptions) {
    const QString path = waveFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    sandbox::SandboxServer server;
    server.addRoute("GET", "/tone.wav",
                    sandbox::SandboxResponse::text(file.readAll().toStdString(), "audio/wav"));
    server.start();
    auto options = std::make_shared<TSOptions>();
    options->hardwareDecode = false;
    RecordingDelegate delegate;
    MEPlayerItem item(QUrl(QString::fromStdString(server.baseUrl() + "tone.wav")), options);
    item.setDelegate(&delegate);
    item.prepareToPlay();
    ASSERT_TRUE(waitUntil([&] { return delegate.opened > 0 || delegate.failed > 0; }, 10s));
    ASSERT_EQ(delegate.opened, 1);
    EXPECT_GT(options->tcpStartTime.load(), 0);
    EXPECT_GE(options->tcpConnectedTime.load(), options->tcpStartTime.load());
    EXPECT_GE(options->openTime.load(), options->tcpConnectedTime.load());
    item.shutdown();
}

// A loopback TLS server (the openssl program's) serving the media folder, with a self-signed
// certificate for "localhost" made at test time.
class LoopbackTlsServer {
public:
    LoopbackTlsServer() {
        certificate = mediaDir().filePath("localhost-cert.pem");
        const QString key = mediaDir().filePath("localhost-key.pem");
        QProcess make;
        make.start("openssl",
                   {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
                    "-addext", "subjectAltName=DNS:localhost", "-keyout", key, "-out", certificate});
        if (!make.waitForFinished(30000) || make.exitCode() != 0) return;
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost)) return;
        port = probe.serverPort();
        probe.close();
        m_server.setWorkingDirectory(mediaDir().path());
        m_server.start("openssl", {"s_server", "-WWW", "-accept", QStringLiteral("127.0.0.1:%1").arg(port),
                                   "-cert", certificate, "-key", key});
        ready = m_server.waitForStarted(5000) && waitUntil(
                                                     [&] {
                                                         m_output += m_server.readAllStandardOutput();
                                                         return m_output.contains("ACCEPT");
                                                     },
                                                     10s);
    }
    ~LoopbackTlsServer() {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    QUrl url(const QString& host, const QString& file) const {
        return QUrl(QStringLiteral("https://%1:%2/%3").arg(host).arg(port).arg(file));
    }

    QString certificate;
    quint16 port = 0;
    bool ready = false;

private:
    QProcess m_server;
    QByteArray m_output;
};

// An https input plays only from a peer whose certificate a trusted authority signed for the
// URL's host: by default the system's authorities, or those the options name.
TEST(MediaItemOpen, HttpsPeersAreVerifiedAgainstTrustedAuthoritiesAndTheirHostName) {
    const QString path =
        makeMedia("tls.ts", videoSource(2) + QStringList{"-c:v", "mpeg2video", "-f", "mpegts"});
    ASSERT_FALSE(path.isEmpty());
    LoopbackTlsServer server;
    ASSERT_TRUE(server.ready);
    const struct {
        const char* name;
        const char* host;
        bool trusted;
        bool opens;
    } cases[] = {
        {"self-signed, not trusted", "localhost", false, false},
        {"trusted, for another host", "127.0.0.1", true, false},
        {"trusted, for this host", "localhost", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = std::make_shared<TSOptions>();
        options->hardwareDecode = false;
        options->formatContextOptions.with([&](QVariantMap& map) {
            // The test server answers without a length and cannot resume: reconnecting would
            // start the file over and over.
            map.remove(QStringLiteral("reconnect"));
            map.remove(QStringLiteral("reconnect_streamed"));
            if (c.trusted) map.insert(QStringLiteral("ca_file"), server.certificate);
        });
        RecordingDelegate delegate;
        MEPlayerItem item(server.url(QLatin1String(c.host), QFileInfo(path).fileName()), options);
        item.setDelegate(&delegate);
        item.prepareToPlay();
        ASSERT_TRUE(waitUntil([&] { return delegate.opened > 0 || delegate.failed > 0; }, 15s));
        EXPECT_EQ(delegate.opened > 0, c.opens);
        if (c.opens) {
            ASSERT_TRUE(item.videoTrack());
            EXPECT_TRUE(waitUntil([&] { return item.videoTrack()->frameCount() > 0; }, 10s)) << "it plays";
        } else {
            const std::optional<TesselError> error = item.error();
            ASSERT_TRUE(error.has_value());
            EXPECT_EQ(error->code(), static_cast<int>(TesselErrorCode::formatOpenInput));
        }
        item.shutdown();
    }
}

// The decode benchmark measures the path the product takes: its input opens as the engine's does,
// so an https peer the engine refuses is refused there too, with the engine's error, and nothing
// is timed.
TEST(MediaItemOpen, TheDecodeBenchmarkOpensItsInputAsTheEngineDoes) {
#ifndef VELMORA_ENGINE_DECODE_BENCH
    GTEST_SKIP() << "the benchmarks are not built";
#else
    const QString path =
        makeMedia("tls.ts", videoSource(2) + QStringList{"-c:v", "mpeg2video", "-f", "mpegts"});
    ASSERT_FALSE(path.isEmpty());
    LoopbackTlsServer server;
    ASSERT_TRUE(server.ready);
    QProcess bench;
    bench.setProcessChannelMode(QProcess::MergedChannels);
    bench.start(QStringLiteral(VELMORA_ENGINE_DECODE_BENCH),
                {server.url(QStringLiteral("localhost"), QFileInfo(path).fileName()).toString()});
    ASSERT_TRUE(bench.waitForFinished(120000));
    const QString output = QString::fromUtf8(bench.readAll());
    EXPECT_EQ(bench.exitCode(), 1) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("the engine decodes no frame of https://localhost")))
        << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("fps"))) << "nothing is measured";
#endif
}

// --- seeking ----------------------------------------------------------------------------------

TEST(MediaItemSeek, RequestsGoByTimeToTheKeyFrameBeforeTheTargetAndByBytesOnlyAheadOfIt) {
    const struct {
        const char* name;
        double start, seekTime;
        SeekRequest expected;
    } times[] = {
        {"forward", 0, 95.6, {95600000, kNoLowerBound, 95600000, 1}},
        {"back, to the microsecond", 0, 3.9, {3900000, kNoLowerBound, 3900000, 1}},
        {"input starting late", 1.4, 3.25, {4650000, kNoLowerBound, 4650000, 1}},
    };
    for (const auto& c : times) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seekRequest(c.start, c.seekTime, 1), c.expected);
        // A byte flag left in the options never reaches a time request.
        EXPECT_EQ(seekRequest(c.start, c.seekTime, 1 | 2).flags, 1);
    }
    const struct {
        const char* name;
        double start, seekTime, clock, lead;
        int64_t bitRate, position;
        SeekRequest expected;
    } bytes[] = {
        // 100 000 bytes a second: 7 s less a 2 s lead is 5.2 s back from 10.2 s.
        {"back", 0, 7.0, 10.2, 2.0, 800000, 600000, {80000, kNoLowerBound, 80000, 1 | 2}},
        {"forward", 0, 12.5, 10.2, 1.0, 800000, 1000, {131000, kNoLowerBound, 131000, 1 | 2}},
        {"before the start of the file", 0, 0.5, 10.2, 2.0, 800000, 100000, {0, kNoLowerBound, 0, 1 | 2}},
        // 180 000 bytes a second: 1.5 s ahead.
        {"unknown bit rate", 1.4, 12.5, 11.4, 1.0, 0, 1000, {271000, kNoLowerBound, 271000, 1 | 2}},
    };
    for (const auto& c : bytes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(byteSeekRequest(c.start, c.seekTime, c.clock, c.lead, 1, c.bitRate, c.position),
                  c.expected);
    }
}

TEST(MediaItemSeek, QuickSeeksRunOnceAndEveryCompletionIsAnswered) {
    const QString path = waveFile();
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    // Well past opening, so that the read loop is inside FFmpeg when it is held.
    input->holdReadsAfter(400000);
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    ASSERT_TRUE(input->waitUntilHeld(10000));
    ScopedLogCounter executions("seek to ");
    std::vector<std::optional<bool>> answers(3);
    const double targets[] = {2.0, 4.0, 6.0};
    for (int i = 0; i < 3; ++i)
        harness.item->seek(targets[i], [&answers, i](bool result) { answers[i] = result; });
    EXPECT_EQ(harness.item->state(), MESourceState::seeking);
    EXPECT_EQ(harness.item->currentPlaybackTime(), 6.0);
    input->release();
    ASSERT_TRUE(waitUntil([&] { return answers[0] && answers[1] && answers[2]; }, 10s));
    EXPECT_EQ(answers[0], std::optional<bool>(false));
    EXPECT_EQ(answers[1], std::optional<bool>(false));
    EXPECT_EQ(answers[2], std::optional<bool>(true));
    EXPECT_EQ(executions.count(), 1);
    EXPECT_NE(harness.item->state(), MESourceState::seeking);
    EXPECT_NEAR(harness.item->renderSource().audioClock().time().seconds(), 6.0, 1e-6);
    // Playback goes on from the new place.
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 6.2; }, 10s));
}

TEST(MediaItemSeek, FailedSeekAnswersFalseAndPlaybackGoesOn) {
    const QString path = waveFile();
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    // Reading stays ahead of playback but far from the end, so that there is more to play.
    input->bytesPerSecond = 800000;
    options->maxBufferDuration = 2;
    options->setPreferredForwardBufferDuration(0.3);
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 1.0; }, 10s));
    ScopedLogCounter retries("seek to 0.2 failed. seekFlags remove BACKWARD");
    // Back to where the input has to move its read position, which it now refuses.
    input->failSeeks = true;
    EXPECT_EQ(harness.seekAndWait(0.2), std::optional<bool>(false));
    EXPECT_EQ(retries.count(), 1);
    // The backward flag stays off for later seeks.
    EXPECT_EQ(harness.options->seekFlags & 1, 0);
    input->failSeeks = false;
    // Not left seeking: FFmpeg may have read on to the end looking for the place, but the item
    // takes the next seek and plays from there.
    const MESourceState state = harness.item->state();
    EXPECT_NE(state, MESourceState::seeking);
    EXPECT_NE(state, MESourceState::failed);
    EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(true));
    EXPECT_EQ(retries.count(), 1);
    ASSERT_TRUE(
        waitUntil([&] { return harness.item->renderSource().audioClock().time().seconds() > 1.3; }, 10s));
    EXPECT_LT(harness.item->renderSource().audioClock().time().seconds(), 5.0);
}

TEST(MediaItemSeek, SeeksLandInTimeAndInBytesAndWakeAPausedLoop) {
    const struct {
        const char* name;
        QString path;
        bool byBytes;
    } cases[] = {
        {"time-seeking container", longClip(), false},
        {"byte-seeking transport stream",
         makeMedia("av10.ts", videoSource(10) + audioSource(10) +
                                  QStringList{"-c:v", "mpeg2video", "-g", "25", "-c:a", "mp2"}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        // Read at a network's pace, so that reading pauses long before the end.
        auto options = std::make_shared<CustomInputOptions>();
        auto input = std::make_shared<GatedFileInput>(c.path);
        input->bytesPerSecond = 1000000;
        options->input = input;
        options->maxBufferDuration = 2;
        options->setPreferredForwardBufferDuration(0.5);
        ItemHarness harness(c.path, options);
        ASSERT_TRUE(harness.open());
        EXPECT_EQ(harness.item->seekByBytes(), c.byBytes);
        ASSERT_TRUE(reachesState(*harness.item, MESourceState::paused)) << "reading never paused";
        EXPECT_EQ(harness.seekAndWait(6.0, 3000), std::optional<bool>(true));
        // The first frames after the seek are near the target, not from the start.
        harness.startOutputs();
        ASSERT_TRUE(waitUntil([&] { return harness.video->lastFrame() != nullptr; }, 10s));
        const auto frame = harness.video->lastFrame();
        const double shown =
            frame->timebase().seconds(frame->timestamp) - harness.item->startTime().seconds();
        EXPECT_GT(shown, 4.0);
        EXPECT_LT(shown, 8.0);
    }
}

TEST(MediaItemSeek, RequestsOutsideReadingAreAnsweredFalse) {
    ItemHarness harness(videoClip());
    EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(false));  // idle
    ASSERT_TRUE(harness.open());
    harness.item->shutdown();
    EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(false));  // closed
}

// Seeks the item to `target` and answers when, from the input's start, its first video frame after
// the seek shows; none when the seek or the frame failed.
std::optional<double> firstFrameAfterSeek(ItemHarness& harness, double target) {
    auto track = harness.item->videoTrack();
    if (!track || harness.seekAndWait(target) != std::optional<bool>(true)) return std::nullopt;
    if (!waitUntil([&] { return track->frameCount() > 0; }, 10s)) return std::nullopt;
    const auto first = track->getOutputRender();
    if (!first) return std::nullopt;
    return first->timebase().seconds(first->timestamp) - harness.item->startTime().seconds();
}

TEST(MediaItemSeek, EverySeekLandsOnItsKeyFrameWithFullQueuesAndEitherDecodeThread) {
    // Nothing plays, so the output queues are full and a decoder on the read thread waits for
    // room when the seek comes; the first frame after each seek is the key frame at the target.
    for (const bool onReadThread : {true, false}) {
        SCOPED_TRACE(onReadThread ? "decoding on the read thread" : "decoding on its own thread");
        auto options = std::make_shared<TSOptions>();
        options->syncDecodeVideo = onReadThread;
        options->isAccurateSeek = false;
        ItemHarness harness(longClip(), options);
        ASSERT_TRUE(harness.open());
        auto track = harness.item->videoTrack();
        for (const double target : {12.0, 3.0, 17.0, 8.0, 15.0, 1.0}) {
            SCOPED_TRACE(target);
            // Full, less the frame taken after the last seek: the decoder waits for room.
            ASSERT_TRUE(waitUntil([&] { return track->frameCount() >= track->frameMaxCount() - 1; }, 10s));
            const std::optional<double> shown = firstFrameAfterSeek(harness, target);
            ASSERT_TRUE(shown);
            // Key frames every second: the one at or before the target.
            EXPECT_GE(*shown, target - 1.0);
            EXPECT_LE(*shown, target + 0.05);
        }
    }
}

// An accurate seek shows the frame at the target, measured from the input's start: where the
// timestamps begin late (a stream's transport segments begin at 1.4 s), no frame from that much
// before the target is kept.
TEST(MediaItemSeek, AnAccurateSeekShowsTheTargetFrameAlsoWhereTheInputStartsLate) {
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"Matroska, from 0", longClip()},
        {"Matroska, from 1.4 s",
         makeMedia("av20-late.mkv", videoSource(20) + audioSource(20) +
                                        QStringList{"-ac", "2", "-c:v", "mpeg4", "-g", "25", "-c:a",
                                                    "pcm_s16le", "-output_ts_offset", "1.4"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        auto options = std::make_shared<TSOptions>();
        options->isAccurateSeek = true;
        ItemHarness harness(c.path, options);
        ASSERT_TRUE(harness.open());
        EXPECT_FALSE(harness.item->seekByBytes());
        for (const double target : {12.5, 3.2, 17.0}) {
            SCOPED_TRACE(target);
            const std::optional<double> shown = firstFrameAfterSeek(harness, target);
            ASSERT_TRUE(shown);
            // 25 frames a second: the first kept frame is the one showing at the target.
            EXPECT_GE(*shown, target - 0.045);
            EXPECT_LE(*shown, target + 0.005);
        }
    }
}

// 40 s of 30 fps H.264 with AAC, a key frame every 2 s.
QString gopClip() {
    return makeMedia(
        "gop40.mp4",
        QStringList{"-f", "lavfi", "-i", "testsrc2=size=640x360:rate=30:duration=40"} + audioSource(40) +
            QStringList{"-ac", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g",
                        "60", "-keyint_min", "60", "-sc_threshold", "0", "-c:a", "aac"});
}

// A seek throws away nothing of after it: the key frame the demuxer lands on is decoded even when
// the decode loop was already waiting for a packet as the seek came, so every first frame is the
// one at the target (H.264 shows nothing until the next key frame without it).
TEST(MediaItemSeek, FiftySeeksOnALargeQueueEachShowTheFrameAtTheTarget) {
    const QString path = gopClip();
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<TSOptions>();
    options->isAccurateSeek = true;
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    auto track = harness.item->videoTrack();
    ASSERT_TRUE(waitUntil([&] { return track->loadedTime() >= 29.0; }, 30s)) << "a large queue";
    uint32_t seed = 55;
    for (int i = 0; i < 50; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Anywhere in the file, to the millisecond, so that a frame and a key frame come at random.
        const double target = 0.5 + static_cast<double>(seed % 37000) / 1000.0;
        SCOPED_TRACE(target);
        const std::optional<double> shown = firstFrameAfterSeek(harness, target);
        ASSERT_TRUE(shown);
        EXPECT_NEAR(*shown, target, 1.0 / 30 + 0.002);
    }
}

// Without accurate seeking the first frame is the key frame at or before the target, also on a
// transport stream (which FFmpeg seeks by time too) and where the timestamps start late.
TEST(MediaItemSeek, SeeksLandOnTheKeyFrameBeforeTheTargetAlsoInTransportStreamsThatStartLate) {
    const struct {
        const char* name;
        QString path;
        bool byBytes;
    } cases[] = {
        {"Matroska from 1.4 s",
         makeMedia("av20-late.mkv", videoSource(20) + audioSource(20) +
                                        QStringList{"-ac", "2", "-c:v", "mpeg4", "-g", "25", "-c:a",
                                                    "pcm_s16le", "-output_ts_offset", "1.4"}),
         false},
        {"MPEG-TS from 1.4 s",
         makeMedia("av20-late.ts", videoSource(20) + audioSource(20) +
                                       QStringList{"-c:v", "mpeg2video", "-g", "25", "-c:a", "mp2",
                                                   "-output_ts_offset", "1.4"}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.path.isEmpty());
        auto options = std::make_shared<TSOptions>();
        options->isAccurateSeek = false;
        ItemHarness harness(c.path, options);
        ASSERT_TRUE(harness.open());
        EXPECT_EQ(harness.item->seekByBytes(), c.byBytes);
        EXPECT_GE(harness.item->startTime().seconds(), 1.4 - 0.05);
        for (const double target : {12.6, 3.3, 17.8, 8.5, 5.95, 14.02}) {
            SCOPED_TRACE(target);
            const std::optional<double> shown = firstFrameAfterSeek(harness, target);
            ASSERT_TRUE(shown);
            // Key frames every second.
            EXPECT_GE(*shown, target - 1.0 - 0.005);
            EXPECT_LE(*shown, target + 0.005);
        }
    }
}

// The item reports itself open before its read thread starts: a seek asked for in between, as a
// player does once told, is executed, not refused.
TEST(MediaItemSeek, ASeekAsTheItemReportsItselfOpenIsExecuted) {
    auto options = std::make_shared<TSOptions>();
    options->isAccurateSeek = false;
    ItemHarness harness(longClip(), options);
    auto answer = std::make_shared<std::optional<bool>>();
    harness.delegate.onOpened = [&] {
        harness.item->seek(12.5, [answer](bool result) { *answer = result; });
    };
    ASSERT_TRUE(harness.open());
    ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }, 10s));
    EXPECT_EQ(*answer, std::optional<bool>(true));
    auto track = harness.item->videoTrack();
    ASSERT_TRUE(waitUntil([&] { return track->frameCount() > 0; }, 10s));
    const auto first = track->getOutputRender();
    ASSERT_TRUE(first);
    const double shown = first->timebase().seconds(first->timestamp) - harness.item->startTime().seconds();
    // Key frames every second: the one at or before the target.
    EXPECT_GE(shown, 12.5 - 1.0 - 0.005);
    EXPECT_LE(shown, 12.5 + 0.005);
}

// Passes on what the item hands its outputs, one call at a time, and notes each frame in the
// order it went out: which output had its first frame of a seek first is then exact, however
// the threads are scheduled. Made before the harness, whose outputs call it until they stop.
class HandedOutFrames final : public OutputRenderSourceDelegate {
public:
    struct Frame {
        bool isVideo;
        double media;  // seconds, on the stream's clock
        double host;   // when it went out
    };

    void wrap(OutputRenderSourceDelegate& source) { m_source = &source; }

    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool force) override {
        std::lock_guard lock(m_mutex);
        std::shared_ptr<VideoVTBFrame> frame = m_source ? m_source->getVideoOutputRender(force) : nullptr;
        if (frame)
            m_frames.push_back({true, frame->timebase().seconds(frame->timestamp), currentMediaTime()});
        return frame;
    }
    std::shared_ptr<AudioFrame> getAudioOutputRender() override {
        std::lock_guard lock(m_mutex);
        std::shared_ptr<AudioFrame> frame = m_source ? m_source->getAudioOutputRender() : nullptr;
        if (frame)
            m_frames.push_back({false, frame->timebase().seconds(frame->timestamp), currentMediaTime()});
        return frame;
    }
    void setAudio(MediaTime time, int64_t position) override {
        std::lock_guard lock(m_mutex);
        if (m_source) m_source->setAudio(time, position);
    }
    void setVideo(MediaTime time, int64_t position) override {
        std::lock_guard lock(m_mutex);
        if (m_source) m_source->setVideo(time, position);
    }

    std::vector<Frame> take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_frames, {});
    }

private:
    std::mutex m_mutex;
    OutputRenderSourceDelegate* m_source = nullptr;
    std::vector<Frame> m_frames;
};

// After a seek the sound waits for the picture: the first sound and the first picture handed out
// are the target's, the picture first and the sound right after it, also where the picture needs
// most of a key-frame interval of decoding to get there.
TEST(MediaItemSeek, SoundAndPictureStartTogetherAtTheTarget) {
    const QString path = gopClip();
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<TSOptions>();
    options->isAccurateSeek = true;
    HandedOutFrames handedOut;
    ItemHarness harness(path, options);
    handedOut.wrap(harness.item->renderSource());
    ASSERT_TRUE(harness.open());
    harness.startOutputs(&handedOut);
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 0.3; }, 10s));
    const double start = harness.item->startTime().seconds();
    // Just before key frames, which the picture decodes its way from.
    for (const double target : {11.9, 25.85, 5.95}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(harness.seekAndWait(target), std::optional<bool>(true));
        std::vector<HandedOutFrames::Frame> frames;
        const auto first = [&](bool isVideo) {
            return std::find_if(frames.begin(), frames.end(), [&](const HandedOutFrames::Frame& frame) {
                return frame.isVideo == isVideo && std::abs(frame.media - start - target) < 1.0;
            });
        };
        ASSERT_TRUE(waitUntil(
            [&] {
                std::vector<HandedOutFrames::Frame> more = handedOut.take();
                frames.insert(frames.end(), more.begin(), more.end());
                return first(true) != frames.end() && first(false) != frames.end();
            },
            20s));
        const auto picture = first(true);
        const auto sound = first(false);
        constexpr double kFrame = 1.0 / 30;
        EXPECT_NEAR(picture->media - start, target, kFrame);
        // The audio frame (1024 samples) that holds the target.
        EXPECT_NEAR(sound->media - start, target, kFrame);
        EXPECT_LT(picture, sound) << "the sound started before the picture";
        // Right after: the audio output's next period, however late a busy machine runs it.
        EXPECT_LT(sound->host - picture->host, 0.5);
    }
}

// The start position is a time, the playback time from the moment the item is open.
TEST(MediaItemSeek, AStartPositionIsATimeAlsoWhereSeeksGoByBytes) {
    const struct {
        const char* name;
        QString file;
        bool byBytes;
    } cases[] = {
        {"Matroska", longClip(), false},
        {"MPEG-TS",
         makeMedia("av20.ts", videoSource(20) + audioSource(20) +
                                  QStringList{"-c:v", "mpeg2video", "-g", "25", "-c:a", "mp2"}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = std::make_shared<TSOptions>();
        options->startPlayTime = 12;
        ItemHarness harness(c.file, options);
        // What a player shows as the item tells it it is open, before anything has been read.
        double timeAtOpen = -1;
        harness.delegate.onOpened = [&] { timeAtOpen = harness.item->currentPlaybackTime(); };
        ASSERT_TRUE(harness.open());
        EXPECT_NEAR(timeAtOpen, 12, 0.001);
        EXPECT_EQ(harness.item->seekByBytes(), c.byBytes);
        auto track = harness.item->videoTrack();
        ASSERT_TRUE(waitUntil([&] { return track->frameCount() > 0; }, 10s));
        const auto first = track->getOutputRender();
        ASSERT_TRUE(first);
        const double shown =
            first->timebase().seconds(first->timestamp) - harness.item->startTime().seconds();
        // A transport stream has no index: its time seek lands near the target, the picture at the
        // next key frame.
        EXPECT_GT(shown, 10.9);
        EXPECT_LT(shown, c.byBytes ? 13.5 : 12.1);
    }
}

// An item that seeks accurately starts where it is asked to, between two key frames (12.62 s
// with one a second): what decodes from the key frame before is dropped, sound and picture.
// A start in the item's last seconds starts it from its beginning.
TEST(MediaItemStart, AnAccurateItemStartsAtItsPositionAndOneInItsLastSecondsAtTheBeginning) {
    const struct {
        const char* name;
        double start;
        double shows;  // the time the first picture and sound show
    } cases[] = {{"between key frames", 12.62, 12.62}, {"in the last seconds", 19.2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = std::make_shared<TSOptions>();
        options->isAccurateSeek = true;
        options->startPlayTime = c.start;
        ItemHarness harness(longClip(), options);
        ASSERT_TRUE(harness.open());
        const double origin = harness.item->startTime().seconds();
        auto video = harness.item->videoTrack();
        auto audio = harness.item->audioTrack();
        ASSERT_TRUE(waitUntil([&] { return video->frameCount() > 0 && audio->frameCount() > 0; }, 10s));
        // The first frame of each is the one that holds the time: it begins at it or less than
        // its own length before, and ends after it.
        const auto expectFirstHolds = [&](auto& track, const char* kind) {
            const auto first = track->getOutputRender();
            ASSERT_TRUE(first) << kind;
            const double from = first->timebase().seconds(first->timestamp) - origin;
            const double to = first->timebase().seconds(first->timestamp + first->duration) - origin;
            EXPECT_LE(from, c.shows + 0.001) << kind << " from " << from << " to " << to;
            EXPECT_GT(to, c.shows) << kind << " from " << from << " to " << to;
        };
        expectFirstHolds(video, "picture");
        expectFirstHolds(audio, "sound");
    }
}

TEST(MediaItemSeek, TimesThatAreNotNumbersAreRefused) {
    ItemHarness harness(videoClip());
    ASSERT_TRUE(harness.open());
    for (const double time :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(time);
        EXPECT_EQ(harness.seekAndWait(time), std::optional<bool>(false));
        EXPECT_NE(harness.item->state(), MESourceState::seeking);
        EXPECT_TRUE(std::isfinite(harness.item->currentPlaybackTime()));
    }
    EXPECT_EQ(harness.seekAndWait(1.0), std::optional<bool>(true));
}

// --- reading ----------------------------------------------------------------------------------

TEST(MediaItemRead, ReadErrorsAreRetriedAndReportedWhenTheyKeepFailing) {
    const struct {
        const char* name;
        int failingReads;
        bool fails;
    } cases[] = {{"a passing failure", 3, false}, {"a source that keeps failing", -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = waveFile();
        auto options = std::make_shared<CustomInputOptions>();
        auto input = std::make_shared<GatedFileInput>(path);
        options->input = input;
        // Well past opening, so that the failures meet the read loop.
        input->holdReadsAfter(400000);
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        ASSERT_TRUE(input->waitUntilHeld(10000));
        input->failReads = c.failingReads;
        input->release();
        ASSERT_TRUE(waitUntil(
            [&] {
                const MESourceState state = harness.item->state();
                return state == MESourceState::failed || state == MESourceState::finished;
            },
            20s));
        // A failing source is not the end of the input: the rest is read after a passing failure.
        EXPECT_EQ(harness.item->state(), c.fails ? MESourceState::failed : MESourceState::finished);
        if (c.fails) waitUntil([&] { return harness.delegate.failed > 0; }, 2s);
        EXPECT_EQ(harness.delegate.failed.load(), c.fails ? 1 : 0);
        if (c.fails) {
            std::lock_guard lock(harness.delegate.mutex);
            ASSERT_TRUE(harness.delegate.failure);
            EXPECT_EQ(harness.delegate.failure->code(), static_cast<int>(TesselErrorCode::readFrame));
        } else {
            EXPECT_GT(harness.item->audioTrack()->frameCount(), 0);
        }
    }
}

TEST(MediaItemRead, TracksAndLiveFiguresOutliveTheInput) {
    const QString path =
        makeMedia("titled.mkv", videoSource(2) + QStringList{"-c:v", "mpeg4", "-metadata", "title=Lesson"});
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    EXPECT_EQ(harness.item->dynamicInfo().metadata()["title"], "Lesson");
    EXPECT_GT(harness.item->dynamicInfo().bytesRead(), 0);
    const auto tracks = harness.item->assetTracks();
    ASSERT_FALSE(tracks.empty());
    EXPECT_TRUE(tracks.front()->isEnabled());
    harness.item->shutdown();
    ASSERT_TRUE(waitUntil([&] { return input->closed.load(); }, 10s));
    // The streams went with the input: the tracks answer without them.
    for (const auto& track : tracks) {
        track->setIsEnabled(true);
        EXPECT_TRUE(track->isEnabled());
        track->setIsEnabled(false);
    }
    EXPECT_TRUE(harness.item->dynamicInfo().metadata().empty());
    EXPECT_EQ(harness.item->dynamicInfo().bytesRead(), 0);
}

TEST(MediaItemRead, NormalEventsAreNotWarnings) {
    const QString path = makeMedia(
        "h264av4g.mkv", videoSource(4) + audioSource(4) +
                            QStringList{"-ac", "2", "-c:v", "libx264", "-g", "25", "-c:a", "pcm_s16le"});
    std::vector<std::unique_ptr<ScopedLogCounter>> counters;
    const char* normal[] = {"seek to ",
                            "start PlayTime",
                            "Tessel_MEPlayerItem: close",
                            "sei ",
                            "[audio] FFmepg AVChannelLayout",
                            "[audio] out channelLayout"};
    for (const char* prefix : normal)
        counters.push_back(std::make_unique<ScopedLogCounter>(prefix, LogLevel::warning));
    {
        auto options = std::make_shared<TSOptions>();
        options->startPlayTime = 1;
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        ASSERT_TRUE(waitUntil([&] { return harness.item->state() != MESourceState::opened; }, 10s));
        EXPECT_EQ(harness.seekAndWait(2.0), std::optional<bool>(true));
    }
    for (size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i]->count(), 0) << normal[i];
    while (!counters.empty()) counters.pop_back();  // newest first, as each restores the one before
}

// --- buffering --------------------------------------------------------------------------------

TEST(MediaItemBuffering, ReadingStopsAboveTheMaximumAndStartsBelowHalf) {
    using Action = BufferingCheck::Action;
    // The least and the most buffered track's seconds; the forward buffer is 3 s.
    const struct {
        double least;
        double most;
        bool playable;
        double maximum;
        Action expected;
    } cases[] = {
        {31, 31, true, 30, Action::pause},
        {30, 30, true, 30, Action::keep},
        {20, 20, true, 30, Action::keep},
        {15, 15, true, 30, Action::keep},
        {14, 14, true, 30, Action::resume},
        {31, 31, false, 30, Action::pause},
        {20, 20, false, 30, Action::resume},
        // A cap below the forward buffer (3 s) still lets an unplayable state read on to it.
        {2.5, 2.5, false, 2, Action::resume},
        {3.5, 3.5, false, 2, Action::pause},
        {2.5, 2.5, true, 2, Action::pause},
        // Each track's own queue is capped: one emptied (late frames dropped) does not let the
        // other grow.
        {5, 31, true, 30, Action::pause},
        {10, 20, true, 30, Action::keep},
        {10, 14, true, 30, Action::resume},
        {5, 31, false, 30, Action::pause},
        // A track short of the forward buffer reads on while the others stay within the cap by
        // that much: streams stored apart in the file still fill.
        {2, 31, true, 30, Action::resume},
        {2, 32.5, false, 30, Action::resume},
        {2, 33.5, true, 30, Action::pause},
        {2, 33.5, false, 30, Action::pause},
    };
    for (const auto& c : cases) {
        LoadingState state;
        state.loadedTime = c.least;
        state.mostLoadedTime = c.most;
        state.isPlayable = c.playable;
        EXPECT_EQ(BufferingCheck::action(state, c.maximum, 3), c.expected)
            << c.least << "-" << c.most << " s, playable " << c.playable << ", cap " << c.maximum;
    }
}

// A track's buffer as the buffering check reads it.
struct CountedTrack : CapacityProtocol {
    MediaType type;
    int frames = 0;
    int packets = 10;
    explicit CountedTrack(MediaType kind) : type(kind) {}
    float fps() const override { return 25; }
    int packetCount() const override { return packets; }
    int frameCount() const override { return frames; }
    int frameMaxCount() const override { return 16; }
    bool isEndOfFile() const override { return false; }
    MediaType mediaType() const override { return type; }
};

// The first picture after an open or a seek waits for the check that finds the item playable:
// until then checks come often, afterwards at the regular interval.
TEST(MediaItemBuffering, ChecksComeOftenUntilTheFirstPlayableStateAfterTheOpenOrASeek) {
    TSOptions options;
    options.isSecondOpen = true;  // two frames of each track make it playable
    CountedTrack video(MediaType::video);
    CountedTrack audio(MediaType::audio);
    std::optional<bool> playable;
    BufferingCheck check(options, {[&](const LoadingState& state) { playable = state.isPlayable; },
                                   [](BufferingCheck::Action) {}, [] { return false; }});
    check.setTracks({&video, &audio});
    const std::chrono::milliseconds regular(50);

    check.check();
    EXPECT_EQ(playable, std::optional<bool>(false));
    EXPECT_LT(check.interval(), regular) << "opening";
    video.frames = audio.frames = 2;
    check.check();
    EXPECT_EQ(playable, std::optional<bool>(true));
    EXPECT_EQ(check.interval(), regular);
    check.check();
    EXPECT_EQ(check.interval(), regular) << "playing on";

    check.didSeek();
    QCoreApplication::processEvents();
    EXPECT_LT(check.interval(), regular) << "seeking";
    check.check();
    EXPECT_EQ(playable, std::optional<bool>(false)) << "a seek wants half the forward buffer";
    EXPECT_LT(check.interval(), regular);
    video.packets = audio.packets = 250;
    check.check();
    EXPECT_EQ(playable, std::optional<bool>(true));
    EXPECT_EQ(check.interval(), regular);
}

// While the first playable state is awaited, frames queued on a decoding thread bring a check to
// the main thread's next turn, without its timer (the check's own posted events alone are
// delivered here); once playable, queued frames bring none.
TEST(MediaItemBuffering, AFrameQueuedBeforeTheFirstPlayableStateBringsTheCheckForward) {
    TSOptions options;
    options.isSecondOpen = true;
    CountedTrack video(MediaType::video);
    CountedTrack audio(MediaType::audio);
    std::vector<bool> checks;
    BufferingCheck check(options, {[&](const LoadingState& state) { checks.push_back(state.isPlayable); },
                                   [](BufferingCheck::Action) {}, [] { return false; }});
    check.setTracks({&video, &audio});
    const auto queueFrames = [&](int count) {
        std::thread decoder([&] {
            for (int i = 0; i < count; ++i) check.frameQueued();
        });
        decoder.join();
        QCoreApplication::sendPostedEvents();
    };
    queueFrames(1);
    EXPECT_TRUE(checks.empty()) << "nothing is checked before reading starts";

    check.setRunning(true);
    QCoreApplication::sendPostedEvents();
    video.frames = audio.frames = 1;
    queueFrames(2);
    EXPECT_EQ(checks, std::vector<bool>{false}) << "one check for the frames queued before it ran";
    video.frames = audio.frames = 2;
    queueFrames(1);
    EXPECT_EQ(checks, (std::vector<bool>{false, true}));
    queueFrames(3);
    EXPECT_EQ(checks.size(), 2u) << "playing, queued frames wait for the regular check";
    check.close();
    QCoreApplication::sendPostedEvents();
}

// Options whose video stream names no codec, as one this build cannot decode would.
class UndecodableVideoOptions : public CustomInputOptions {
public:
    void process(MediaPlayerTrack& track) override {
        if (track.mediaType() != MediaType::video) return;
        const AVCodecParameters* parameters = static_cast<FFmpegAssetTrack&>(track).codecpar();
        const_cast<AVCodecParameters*>(parameters)->codec_id = AV_CODEC_ID_NONE;
    }
};

// The read thread itself stops at the cap: between two buffering checks a fast source would
// otherwise queue the whole file.
TEST(MediaItemBuffering, AfterASeekTheQueuesNeverHoldMoreThanTheCap) {
    auto options = std::make_shared<TSOptions>();
    options->maxBufferDuration = 2;
    options->setPreferredForwardBufferDuration(0.5);
    ItemHarness harness(longClip(), options);
    ASSERT_TRUE(harness.open());
    auto video = harness.item->videoTrack();
    auto audio = harness.item->audioTrack();
    for (const double target : {6.0, 1.0, 11.0}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(harness.seekAndWait(target), std::optional<bool>(true));
        double most = 0;
        double least = 0;
        // Long enough for a free-running read of the whole file many times over.
        const double until = currentMediaTime() + 0.6;
        waitUntil([&] {
            const double videoLoaded = video->loadedTime(), audioLoaded = audio->loadedTime();
            if (std::isfinite(videoLoaded) && std::isfinite(audioLoaded)) {
                most = std::max({most, videoLoaded, audioLoaded});
                least = std::max(least, std::min(videoLoaded, audioLoaded));
            }
            return currentMediaTime() > until;
        });
        // No track's queue ends more than a packet or two (25 fps, 1024 samples at 48 kHz) past
        // the cap: the counts are read while the decoder moves a packet to a frame.
        EXPECT_LE(most, 2.0 + 0.1);
        EXPECT_GT(least, 1.0) << "reading filled the buffers";
    }
}

// The picture of a busy machine, which drops every frame as it comes: its track stays nearly
// empty while the sound plays on.
class DroppingPicture final : public OutputRenderSourceDelegate {
public:
    // Before the outputs start.
    void wrap(OutputRenderSourceDelegate& source) { m_source = &source; }
    std::shared_ptr<VideoVTBFrame> getVideoOutputRender(bool) override {
        while (m_source->getVideoOutputRender(true)) ++dropped;
        return nullptr;
    }
    std::shared_ptr<AudioFrame> getAudioOutputRender() override { return m_source->getAudioOutputRender(); }
    void setAudio(MediaTime time, int64_t position) override { m_source->setAudio(time, position); }
    void setVideo(MediaTime time, int64_t position) override { m_source->setVideo(time, position); }

    std::atomic<int> dropped{0};

private:
    OutputRenderSourceDelegate* m_source = nullptr;
};

// Every track's queue is capped, not only the least buffered one's: with the picture's track
// emptied by dropping, the sound's queue used to take in the whole file.
TEST(MediaItemBuffering, APictureThatDropsEveryFrameDoesNotLetTheSoundQueuePastTheCap) {
    auto options = std::make_shared<TSOptions>();
    options->maxBufferDuration = 1;
    options->setPreferredForwardBufferDuration(0.5);
    DroppingPicture picture;
    ItemHarness harness(longClip(), options);
    picture.wrap(harness.item->renderSource());
    ASSERT_TRUE(harness.open());
    harness.startOutputs(&picture);
    const auto audio = harness.item->audioTrack();
    double most = 0;
    const double until = currentMediaTime() + 2;
    waitUntil([&] {
        if (const double loaded = audio->loadedTime(); std::isfinite(loaded)) most = std::max(most, loaded);
        return currentMediaTime() > until;
    });
    EXPECT_GT(picture.dropped.load(), 25);
    EXPECT_GT(harness.item->currentPlaybackTime(), 1.0) << "the sound plays";
    // The cap, the forward buffer that the picture's track is short of, and a packet.
    EXPECT_LE(most, 1.0 + 0.5 + 0.05);
    EXPECT_GT(most, 0.5) << "reading filled the sound's queue";
}

// `input` stored again as Matroska with each audio packet `lead` seconds before the video of its
// time, as a badly interleaved file has it; empty when that failed.
QString withAudioStoredAhead(const QString& input, const QString& name, double lead) {
    const QString out = mediaDir().filePath(name);
    AVFormatContext* in = nullptr;
    AVFormatContext* mux = nullptr;
    std::vector<std::pair<double, AVPacket*>> packets;
    const auto done = [&](bool made) {
        for (auto& [key, packet] : packets) av_packet_free(&packet);
        if (mux) {
            avio_closep(&mux->pb);
            avformat_free_context(mux);
        }
        avformat_close_input(&in);
        return made ? out : QString();
    };
    if (avformat_open_input(&in, input.toLocal8Bit().constData(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(in, nullptr) < 0 ||
        avformat_alloc_output_context2(&mux, nullptr, "matroska", out.toLocal8Bit().constData()) < 0)
        return done(false);
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        AVStream* stream = avformat_new_stream(mux, nullptr);
        if (!stream || avcodec_parameters_copy(stream->codecpar, in->streams[i]->codecpar) < 0)
            return done(false);
        stream->time_base = in->streams[i]->time_base;
    }
    if (avio_open(&mux->pb, out.toLocal8Bit().constData(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(mux, nullptr) < 0)
        return done(false);
    while (true) {
        AVPacket* packet = av_packet_alloc();
        if (!packet || av_read_frame(in, packet) < 0) {
            av_packet_free(&packet);
            break;
        }
        const AVStream* stream = in->streams[packet->stream_index];
        const double time = static_cast<double>(packet->dts) * av_q2d(stream->time_base);
        packets.emplace_back(stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO ? time - lead : time, packet);
    }
    std::stable_sort(packets.begin(), packets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, packet] : packets) {
        av_packet_rescale_ts(packet, in->streams[packet->stream_index]->time_base,
                             mux->streams[packet->stream_index]->time_base);
        // Written as they come: the muxer's own interleaving would undo the order.
        if (av_write_frame(mux, packet) < 0) return done(false);
    }
    return done(av_write_trailer(mux) >= 0);
}

// The sound stored 0.8 s ahead of the picture, with a cap of 1 s: the picture's track gets what
// playable asks for (0.5 s) only once the sound's holds 1.3 s. It still fills and plays to its end.
// One decoding thread: frames held by a frame-threaded decoder are in no queue, and how many
// depends on the machine's cores.
TEST(MediaItemBuffering, AFileWithItsSoundStoredAheadOfThePictureStillBecomesPlayable) {
    const QString interleaved =
        makeMedia("av4.mkv", videoSource(4) + audioSource(4) +
                                 QStringList{"-ac", "2", "-c:v", "mpeg4", "-g", "25", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(interleaved.isEmpty());
    const QString path = withAudioStoredAhead(interleaved, "av4-sound-ahead.mkv", 0.8);
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<TSOptions>();
    options->decoderOptions.set(QVariantMap{{QStringLiteral("threads"), QStringLiteral("1")}});
    options->maxBufferDuration = 1;
    options->setPreferredForwardBufferDuration(0.5);
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    ASSERT_TRUE(waitUntil(
        [&] {
            std::lock_guard lock(harness.delegate.mutex);
            return !harness.delegate.loadingStates.empty() &&
                   harness.delegate.loadingStates.back().isPlayable;
        },
        10s))
        << "left loading";
    harness.startOutputs();
    EXPECT_TRUE(waitUntil([&] { return harness.delegate.finished > 0; }, 20s));
    EXPECT_GT(harness.item->currentPlaybackTime(), 3.5);
    EXPECT_EQ(harness.delegate.failed, 0);
}

// 24 frame threads hold more pictures at the end of the input than the picture queue takes (16):
// the end is still reached and reported, whether the tracks decode on the read thread (which tells
// the picture track first, then the sound's) or on threads of their own.
TEST(MediaItemBuffering, PlaysToItsEndWhenTheDecoderHoldsMoreFramesThanTheQueue) {
    const QString path = makeMedia(
        "av2-h264.mkv", videoSource(2) + audioSource(2) +
                            QStringList{"-ac", "2", "-c:v", "libx264", "-bf", "2", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(path.isEmpty());
    for (const bool sync : {true, false}) {
        SCOPED_TRACE(sync ? "decoding on the read thread" : "decoding on the tracks' threads");
        auto options = std::make_shared<TSOptions>();
        options->decoderOptions.with(
            [](QVariantMap& decoder) { decoder.insert(QStringLiteral("threads"), 24); });
        options->syncDecodeVideo = sync;
        options->syncDecodeAudio = sync;
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        harness.startOutputs();
        EXPECT_TRUE(waitUntil([&] { return harness.delegate.finished > 0; }, 20s));
        EXPECT_GT(harness.item->currentPlaybackTime(), 1.5);
        EXPECT_EQ(harness.delegate.failed, 0);
    }
}

TEST(MediaItemBuffering, AVideoDecoderThatCannotOpenNeitherFillsMemoryNorLeavesTheItemLoading) {
    // With video and audio the audio plays alone, its queues within the cap; with video alone
    // the item fails with the decoder's error.
    const struct {
        const char* name;
        std::function<QString()> make;
        bool plays;
    } cases[] = {{"video and audio", longClip, true}, {"video only", videoClip, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        auto options = std::make_shared<UndecodableVideoOptions>();
        options->maxBufferDuration = 2;
        options->setPreferredForwardBufferDuration(0.5);
        // Read at a network's pace, so that the buffering check sees the queues grow.
        auto input = std::make_shared<GatedFileInput>(path);
        input->bytesPerSecond = 1000000;
        options->input = input;
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        double peak = 0;
        const bool settled = waitUntil(
            [&] {
                if (auto audio = harness.item->audioTrack()) peak = std::max(peak, audio->loadedTime());
                if (auto video = harness.item->videoTrack()) peak = std::max(peak, video->loadedTime());
                return harness.item->state() == MESourceState::paused ||
                       harness.item->state() == MESourceState::failed;
            },
            10s);
        ASSERT_TRUE(settled) << "still reading: the queues take in the whole input";
        if (!c.plays) {
            // What was queued for the failed track is let go.
            EXPECT_TRUE(waitUntil([&] { return harness.item->videoTrack()->packetCount() == 0; }, 2s));
            // The track lets its packets go before the item hears of its failure: the wait may
            // have ended on a full read-ahead, paused.
            EXPECT_TRUE(waitUntil([&] { return harness.item->state() == MESourceState::failed; }, 2s))
                << static_cast<int>(harness.item->state());
            EXPECT_TRUE(waitUntil([&] { return harness.delegate.failed > 0; }, 2s));
            EXPECT_EQ(harness.delegate.failed.load(), 1);
            std::lock_guard lock(harness.delegate.mutex);
            ASSERT_TRUE(harness.delegate.failure);
            EXPECT_EQ(harness.delegate.failure->code(),
                      static_cast<int>(TesselErrorCode::codecContextFindDecoder));
            continue;
        }
        ASSERT_TRUE(waitUntil(
            [&] {
                std::lock_guard lock(harness.delegate.mutex);
                return !harness.delegate.loadingStates.empty() &&
                       harness.delegate.loadingStates.back().isPlayable;
            },
            10s))
            << "left loading";
        EXPECT_LT(peak, 3.0) << "seconds queued of 20";
        harness.startOutputs();
        EXPECT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 1.0; }, 10s));
        EXPECT_EQ(harness.item->renderSource().masterClock().time(),
                  harness.item->renderSource().audioClock().time());
    }
}

TEST(MediaItemBuffering, PausedReadingResumesOncePlaybackHasDrainedHalf) {
    // A local file reads in an instant: read it at about five times the playing rate instead, so
    // that each 0.05 s check sees the buffer grow by a fraction of a second.
    const QString path = longClip();
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    input->bytesPerSecond = 1000000;
    options->input = input;
    options->maxBufferDuration = 3;
    options->setPreferredForwardBufferDuration(0.5);
    ItemHarness harness(path, options);
    // The state each buffering check left behind, paired with what that check measured.
    struct Check {
        double least;
        double most;
        bool playable;
        MESourceState state;
    };
    std::vector<Check> checks;
    harness.delegate.onLoadingState = [&](const LoadingState& state) {
        checks.push_back({state.loadedTime, state.mostLoadedTime, state.isPlayable, harness.item->state()});
    };
    ASSERT_TRUE(harness.open());
    ASSERT_TRUE(reachesState(*harness.item, MESourceState::paused));
    const int queued = harness.item->videoTrack()->packetCount() + harness.item->videoTrack()->frameCount();
    waitUntil([] { return false; }, 300ms);
    EXPECT_EQ(harness.item->videoTrack()->packetCount() + harness.item->videoTrack()->frameCount(), queued)
        << "a paused loop still reads";
    harness.startOutputs();
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::count_if(checks.begin(), checks.end(),
                                 [](const Check& c) { return c.state == MESourceState::reading; }) > 2 &&
                   checks.back().state == MESourceState::paused;
        },
        15s))
        << "reading did not resume and pause again";
    harness.delegate.onLoadingState = nullptr;
    for (size_t i = 1; i + 1 < checks.size(); ++i) {
        const Check& check = checks[i];
        const MESourceState after = checks[i + 1].state;
        if (check.state == MESourceState::reading && after == MESourceState::paused) {
            EXPECT_GT(check.most, 3.0);
        }
        if (check.state == MESourceState::paused && after == MESourceState::reading && check.playable) {
            EXPECT_TRUE(check.most < 1.5 || check.least < 0.5) << check.least << "-" << check.most;
        }
    }
}

TEST(MediaItemBuffering, PausedPlayerSleepsUntilPlayResumes) {
    const QString path = longClip();
    auto options = std::make_shared<TSOptions>();
    options->maxBufferDuration = 3;
    options->setPreferredForwardBufferDuration(0.5);
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    harness.startOutputs();
    ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 0.3; }, 10s));
    harness.audio->pause();
    harness.video->pause();
    // Reading stops: paused above the maximum, or finished when the file was read to its end.
    ASSERT_TRUE(waitUntil(
        [&] {
            const MESourceState state = harness.item->state();
            return state == MESourceState::paused || state == MESourceState::finished;
        },
        10s))
        << static_cast<int>(harness.item->state());
    auto reports = [&] {
        std::lock_guard lock(harness.delegate.mutex);
        return harness.delegate.loadingStates.size();
    };
    // One check finds nothing taken and stops the timer; then nothing ticks.
    waitUntil([] { return false; }, 300ms);
    const size_t asleep = reports();
    const double pausedAt = harness.item->currentPlaybackTime();
    waitUntil([] { return false; }, 500ms);
    EXPECT_EQ(reports(), asleep) << "the buffering check still ticks while nothing plays";
    EXPECT_EQ(harness.item->currentPlaybackTime(), pausedAt);
    // Playing takes frames again, which wakes the check: it reports, and reading resumes once
    // half the buffer has been played, so playback goes on past what was buffered.
    harness.audio->play();
    harness.video->play();
    EXPECT_TRUE(waitUntil([&] { return reports() > asleep + 3; }, 5s));
    EXPECT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > pausedAt + 4; }, 10s));
}

// --- loop play --------------------------------------------------------------------------------

// Each pass plays from the start, ends once, and reading stays within the buffer cap while the
// next pass is held apart from the one playing out, whether the tracks decode on the read thread or
// on their own.
// About 12 s: a 3-s clip plays through its passes in real time, once with each way of decoding.
TEST(MediaItemLoop, EachPassPlaysFromTheStartEndsOnceAndReadsWithinTheCap) {
    constexpr double kClipSeconds = 3;
    const QString path =
        makeMedia("av3.mkv", videoSource(kClipSeconds) + audioSource(kClipSeconds) +
                                 QStringList{"-ac", "2", "-c:v", "mpeg4", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(path.isEmpty());
    const double bytesPerSecond = static_cast<double>(QFile(path).size()) / kClipSeconds;
    for (const bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "decoding on the read thread" : "decoding on the tracks' threads");
        auto options = std::make_shared<CustomInputOptions>();
        // Read at four times the playing rate: a local file would be read whole before any check.
        auto input = std::make_shared<GatedFileInput>(path);
        input->bytesPerSecond = static_cast<int64_t>(4 * bytesPerSecond);
        options->input = input;
        options->isLoopPlay = true;
        options->syncDecodeVideo = sync;
        options->syncDecodeAudio = sync;
        options->maxBufferDuration = 1;
        options->setPreferredForwardBufferDuration(0.2);
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        harness.startOutputs();
        int restarts = 0;
        double last = 0;
        double mostAhead = 0;
        const bool looped = waitUntil(
            [&] {
                const double now = harness.item->renderSource().audioClock().time().seconds();
                if (now < last - 0.5) ++restarts;
                last = now;
                // How far reading has gone past what has been played, in seconds of the file.
                const double played = restarts * kClipSeconds + now;
                const double read =
                    static_cast<double>(harness.item->dynamicInfo().bytesRead()) / bytesPerSecond;
                mostAhead = std::max(mostAhead, read - played);
                return restarts >= 2;
            },
            20s);
        const int finished = harness.delegate.finished;
        ASSERT_TRUE(looped) << "the clock went back to the start " << restarts << " times";
        EXPECT_GE(finished, restarts);
        EXPECT_LE(finished, restarts + 1) << "a pass ended more than once";
        // The cap (1 s) plus the frame queues and a read block; a next pass read whole is 3 s more.
        EXPECT_LT(mostAhead, 2.5) << "reading ran past the buffer cap into the next pass";
        EXPECT_NE(harness.item->state(), MESourceState::finished);
        EXPECT_EQ(harness.delegate.failed, 0);
    }
}

// A sound output that reports its clock only every 0.8 s, as a busy machine's may: each new pass
// still shows its picture from its start instead of dropping it as a whole pass late.
TEST(MediaItemLoop, ANewPassShowsItsPictureFromItsStartThoughTheSoundReportsLate) {
    constexpr double kClipSeconds = 2;
    const QString path =
        makeMedia("av2.mkv", videoSource(kClipSeconds) + audioSource(kClipSeconds) +
                                 QStringList{"-ac", "2", "-c:v", "mpeg4", "-g", "25", "-c:a", "pcm_s16le"});
    ASSERT_FALSE(path.isEmpty());
    auto options = std::make_shared<TSOptions>();
    options->isLoopPlay = true;
    HandedOutFrames handedOut;
    ItemHarness harness(path, options);
    handedOut.wrap(harness.item->renderSource());
    ASSERT_TRUE(harness.open());
    harness.audio = std::make_unique<NullAudioOutput>(0.8);
    harness.video = std::make_unique<NullVideoOutput>();
    harness.audio->setRenderSource(&handedOut);
    harness.video->setRenderSource(&handedOut);
    harness.audio->play();
    harness.video->play();
    ASSERT_TRUE(waitUntil([&] { return harness.delegate.finished >= 3; }, 30s));
    harness.stopOutputs();
    // The pictures of each pass shown within its first half second (12 or 13 at 25 fps).
    const double start = harness.item->startTime().seconds();
    std::vector<int> early{0};
    double last = -1;
    for (const HandedOutFrames::Frame& frame : handedOut.take()) {
        if (!frame.isVideo) continue;
        const double media = frame.media - start;
        if (media < last - 0.5) early.push_back(0);
        last = media;
        if (media < 0.5) ++early.back();
    }
    ASSERT_GE(early.size(), 3u) << "the picture did not start over at each pass";
    for (size_t pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_GE(early[pass], 9) << "pictures of the pass's first half second shown; the rest went as late";
    }
    EXPECT_EQ(harness.delegate.failed, 0);
}

// --- transport streams -------------------------------------------------------------------------

// Interlaced MPEG-2 (fields woven from a 50 Hz source, coded as fields) with B-frames in a
// transport stream, an input that seeks by bytes, decodes without the decoder concealing one
// error: from the start, from a start position and after a seek.
TEST(MediaItemTransportStream, InterlacedMpeg2DecodesWithoutConcealment) {
    const QString path =
        makeMedia("interlaced.ts", QStringList{"-f",     "lavfi",
                                               "-i",     "testsrc=size=720x576:rate=50:duration=3",
                                               "-f",     "lavfi",
                                               "-i",     "sine=duration=3",
                                               "-vf",    "tinterlace=interleave_top",
                                               "-c:v",   "mpeg2video",
                                               "-b:v",   "4M",
                                               "-bf",    "2",
                                               "-g",     "12",
                                               "-flags", "+ildct+ilme",
                                               "-top",   "1",
                                               "-c:a",   "mp2",
                                               "-f",     "mpegts"});
    ASSERT_FALSE(path.isEmpty());
    const struct {
        const char* name;
        double startPlayTime;
        std::optional<double> seek;
    } cases[] = {{"from the start", 0, std::nullopt},
                 {"from a start position", 1.3, std::nullopt},
                 {"after a seek", 0, 1.7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCounter concealed("concealing", LogLevel::debug);
        auto options = std::make_shared<TSOptions>();
        options->startPlayTime = c.startPlayTime;
        ItemHarness harness(path, options);
        ASSERT_TRUE(harness.open());
        EXPECT_TRUE(harness.item->seekByBytes());
        harness.startOutputs();
        if (c.seek) {
            ASSERT_TRUE(waitUntil([&] { return harness.item->currentPlaybackTime() > 0.3; }, 10s));
            EXPECT_EQ(harness.seekAndWait(*c.seek), std::optional<bool>(true));
        }
        ASSERT_TRUE(waitUntil([&] { return harness.delegate.finished > 0; }, 20s));
        EXPECT_EQ(concealed.count(), 0);
        EXPECT_EQ(harness.delegate.failed, 0);
    }
}

// --- shutdown ---------------------------------------------------------------------------------

TEST(MediaItemShutdown, AtEveryStageEndsEverythingAndAnswersPendingSeeks) {
    const struct {
        const char* name;
        QString path;
        std::function<void(ItemHarness&)> reach;
    } cases[] = {
        {"never opened", videoClip(), [](ItemHarness&) {}},
        {"opening", longClip(), [](ItemHarness& h) { h.item->prepareToPlay(); }},
        {"failed", mediaDir().filePath("absent.mkv"), [](ItemHarness& h) { h.open(); }},
        {"reading", longClip(),
         [](ItemHarness& h) {
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::reading));
         }},
        {"paused", longClip(),
         [](ItemHarness& h) {
             // Read at a network's pace: a local file would be read to its end before any check.
             auto input = std::make_shared<GatedFileInput>(longClip());
             input->bytesPerSecond = 1000000;
             static_cast<CustomInputOptions&>(*h.options).input = input;
             h.options->maxBufferDuration = 1;
             h.options->setPreferredForwardBufferDuration(0.2);
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::paused));
         }},
        {"seeking", longClip(),
         [](ItemHarness& h) {
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::reading));
             h.item->seek(12, nullptr);
         }},
        {"finished", videoClip(),
         [](ItemHarness& h) {
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::finished));
         }},
        {"playing", longClip(),
         [](ItemHarness& h) {
             ASSERT_TRUE(h.open());
             h.startOutputs();
             ASSERT_TRUE(waitUntil([&] { return h.item->currentPlaybackTime() > 0.2; }));
         }},
        {"synchronous tracks", longClip(),
         [](ItemHarness& h) {
             h.options->syncDecodeVideo = true;
             h.options->syncDecodeAudio = true;
             ASSERT_TRUE(h.open());
             ASSERT_TRUE(reachesState(*h.item, MESourceState::reading));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemHarness harness(c.path, std::make_shared<CustomInputOptions>());
        c.reach(harness);
        int answered = 0;
        harness.item->seek(3, [&answered](bool) { ++answered; });
        harness.item->shutdown();
        harness.item->shutdown();  // a second call does nothing
        EXPECT_EQ(harness.item->state(), MESourceState::closed);
        EXPECT_TRUE(waitUntil([&] { return answered == 1; }, 5s)) << "the pending seek was not answered";
        harness.stopOutputs();
        harness.item.reset();  // joins the item's threads
        testing_support::spin(20ms);
        EXPECT_EQ(answered, 1);
    }
}

TEST(MediaItemShutdown, ClosesACustomInputAfterTheReadLoopHasEnded) {
    const QString path = waveFile();
    auto options = std::make_shared<CustomInputOptions>();
    auto input = std::make_shared<GatedFileInput>(path);
    options->input = input;
    ItemHarness harness(path, options);
    ASSERT_TRUE(harness.open());
    harness.item.reset();
    EXPECT_TRUE(input->closed);
    EXPECT_EQ(input.use_count(), 2) << "the item still holds the custom input";
}

}  // namespace
