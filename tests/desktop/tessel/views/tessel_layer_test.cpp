// The playback controller on media made at test time with the demuxing engine: its states and
// the order it tells them in, held seeks, the end and the playlist, stop, a reopen, the engine retry,
// buffering counts and the progress ticks.

#include "desktop/tessel/engine/core/log_redaction.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_me_player.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "tests/desktop/tessel/views/player_fixture.h"
#include "tests/support/test_helpers.h"

#include <QTemporaryDir>
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>
#include <cmath>
#include <limits>

using namespace tessel;
using testing_support::spin;
using testing_support::waitUntil;
using views_testing::PlayerTest;

namespace {

class TesselLayerTest : public PlayerTest {};

TEST_F(TesselLayerTest, AutomaticStartTellsEachStateBeforeStoringItAndTicksWhileReady) {
    const QUrl url = views_testing::clipUrl(3);
    ASSERT_FALSE(url.isEmpty());
    std::unique_ptr<TesselLayer> layer = makeLayer(url);
    EXPECT_EQ(layer->state(), TesselState::preparing);
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));

    const std::vector<TesselState> sequence = log.stateSequence();
    ASSERT_GE(sequence.size(), 3u);
    EXPECT_EQ(sequence[0], TesselState::preparing);
    EXPECT_EQ(sequence[1], TesselState::readyToPlay);
    EXPECT_EQ(sequence.back(), TesselState::bufferFinished);
    // While the delegate hears of a state, the controller still reads the one before it.
    TesselState before = TesselState::initialized;
    for (const auto& call : log.states) {
        EXPECT_EQ(call.storedDuringCall, before) << description(call.state);
        before = call.state;
    }
    ASSERT_FALSE(log.bufferedCounts.empty());
    EXPECT_EQ(log.bufferedCounts.front(), 0) << "the first load after a prepare";
    EXPECT_EQ(layer->bufferedCount(), 1);

    log.ticks.clear();
    spin(std::chrono::milliseconds(700));
    ASSERT_GE(log.ticks.size(), 4u);
    for (size_t i = 1; i < log.ticks.size(); ++i)
        EXPECT_GT(log.ticks[i].hostTime - log.ticks[i - 1].hostTime, 0.05) << "ticks come every 0.1 s";
    EXPECT_GT(log.ticks.back().currentTime, log.ticks.front().currentTime);
    EXPECT_NEAR(log.ticks.back().totalTime, 3.0, 0.1);

    layer->pause();
    EXPECT_EQ(layer->state(), TesselState::paused);
    EXPECT_FALSE(layer->isTimerRunning());
    log.ticks.clear();
    spin(std::chrono::milliseconds(300));
    EXPECT_TRUE(log.ticks.empty()) << "no ticks while paused";
}

TEST_F(TesselLayerTest, EngineTypeThatIsNotRegisteredFallsBackToTheDemuxingEngine) {
    TSOptions::global().firstPlayerType.set("TSAVPlayer");
    const QUrl url = views_testing::clipUrl(1);
    std::unique_ptr<TesselLayer> layer = makeLayer(url, false);
    EXPECT_TRUE(dynamic_cast<TSMEPlayer*>(&layer->player()));
    EXPECT_EQ(layer->state(), TesselState::initialized) << "nothing is prepared without auto play";
    EXPECT_EQ(layer->player().contentMode(), ContentMode::fit);
}

TEST_F(TesselLayerTest, SeekBeforeReadyIsHeldAndItsAutoPlayDecidesTheStart) {
    const QUrl url = views_testing::clipUrl(3);
    struct Case {
        bool autoPlay;
        TesselState settled;
    };
    for (const Case& c : {Case{true, TesselState::bufferFinished}, Case{false, TesselState::readyToPlay}}) {
        SCOPED_TRACE(c.autoPlay);
        log = {};
        std::unique_ptr<TesselLayer> layer = makeLayer(url);
        std::vector<bool> answers;
        layer->seek(1.5, c.autoPlay, [&](bool done) { answers.push_back(done); });
        EXPECT_EQ(answers, std::vector<bool>{false}) << "answered at once";
        EXPECT_EQ(layer->shouldSeekTo(), 1.5);
        EXPECT_EQ(layer->isAutoPlay(), c.autoPlay);
        ASSERT_TRUE(waitUntil([&] { return log.reached(TesselState::readyToPlay); }));
        ASSERT_TRUE(waitForState(*layer, c.settled));
        if (c.autoPlay) {
            EXPECT_TRUE(waitUntil([&] { return layer->shouldSeekTo() == 0; }));
            EXPECT_GE(settledTime(*layer), 0.95) << "from the key frame before 1.5 s";
        } else {
            spin(std::chrono::milliseconds(300));
            EXPECT_EQ(layer->state(), TesselState::readyToPlay);
            EXPECT_FALSE(layer->player().isPlaying());
        }
    }
}

TEST_F(TesselLayerTest, SeekToATimeThatIsNotFiniteAnswersFalseOnceAndChangesNothing) {
    std::unique_ptr<TesselLayer> layer = makeLayer(views_testing::clipUrl(3), false);
    for (double time : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()}) {
        int calls = 0;
        bool answer = true;
        layer->seek(time, true, [&](bool done) {
            ++calls;
            answer = done;
        });
        spin(std::chrono::milliseconds(20));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(answer);
        EXPECT_EQ(layer->shouldSeekTo(), 0);
        EXPECT_FALSE(layer->isAutoPlay());
        EXPECT_EQ(layer->state(), TesselState::initialized);
    }
}

TEST_F(TesselLayerTest, EndSuspendsTheTimerAndPlayAfterTheEndRestartsAtZero) {
    std::unique_ptr<TesselLayer> layer = makeLayer(views_testing::clipUrl(1));
    ASSERT_TRUE(waitForState(*layer, TesselState::playedToTheEnd));
    ASSERT_EQ(log.finishes.size(), 1u);
    EXPECT_FALSE(log.finishes[0].has_value()) << "the end is no error";
    EXPECT_EQ(layer->bufferedCount(), 1);
    EXPECT_FALSE(layer->isTimerRunning());
    ASSERT_FALSE(log.ticks.empty());
    EXPECT_DOUBLE_EQ(log.ticks.back().currentTime, log.ticks.back().totalTime) << "the end is told as a tick";

    layer->play();
    EXPECT_TRUE(isPlaying(layer->state()));
    ASSERT_TRUE(waitUntil([&] { return layer->player().isPlaying(); }));
    EXPECT_LT(layer->player().currentPlaybackTime(), 0.9);
    EXPECT_TRUE(waitForState(*layer, TesselState::playedToTheEnd)) << "and plays to the end again";
    EXPECT_EQ(log.finishes.size(), 2u);
}

TEST_F(TesselLayerTest, AStreamThatRefusesASeekToItsStartStillPlaysAgainFromThere) {
    // The stream's demuxer refuses a seek to a time before the first packet it read, which the
    // start of a stream whose sound begins after its picture is.
    std::unique_ptr<TesselLayer> layer = makeLayer(views_testing::hlsClipUrl(2));
    for (const bool seeksFirst : {true, false}) {
        SCOPED_TRACE(seeksFirst ? "back to the start, then play" : "play");
        ASSERT_TRUE(waitForState(*layer, TesselState::playedToTheEnd));
        // The player's replay sends both at once, without waiting for the seek's answer.
        if (seeksFirst) layer->seek(0, false, [](bool) {});
        layer->play();
        // It plays on from the start: the clock runs through its first second.
        ASSERT_TRUE(waitUntil([&] {
            const double at = layer->player().currentPlaybackTime();
            return layer->player().isPlaying() && at > 0.3 && at < 1.2;
        })) << "at "
            << layer->player().currentPlaybackTime() << " s";
    }
    EXPECT_TRUE(waitForState(*layer, TesselState::playedToTheEnd)) << "and plays to the end again";
}

TEST_F(TesselLayerTest, ALoopingStreamThatRefusesToGoBackToItsStartLoopsAllTheSame) {
    auto options = std::make_shared<TSOptions>();
    options->isLoopPlay = true;
    std::unique_ptr<TesselLayer> layer = makeLayer(views_testing::hlsClipUrl(2), true, options);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(waitUntil([&] { return layer->player().currentPlaybackTime() > 1.5; }));
        ASSERT_TRUE(waitUntil([&] {
            const double at = layer->player().currentPlaybackTime();
            return layer->player().isPlaying() && at > 0.3 && at < 1.2;
        })) << "at "
            << layer->player().currentPlaybackTime() << " s";
    }
    EXPECT_TRUE(log.finishes.empty()) << "a loop never ends";
}

TEST_F(TesselLayerTest, PlaylistMovesOnAtEachEndAndStaysAtTheEndOfTheLast) {
    const QUrl first = views_testing::clipUrl(1);
    const QUrl second = views_testing::toneUrl(1);
    std::unique_ptr<TesselLayer> layer = makeLayer(first, false);
    auto options = layer->options();

    layer->set(QList<QUrl>{}, options);
    EXPECT_TRUE(layer->urls().isEmpty());
    EXPECT_EQ(layer->url(), first) << "an empty list only stores the options";

    layer->set(QList<QUrl>{first, second}, options);
    // The URL is the one the controller has: nothing but play happens, and play was not wanted.
    EXPECT_EQ(layer->state(), TesselState::initialized);
    layer->play();
    // The first item plays to its end in real time before the second opens.
    ASSERT_TRUE(waitUntil([&] { return layer->url() == second; }, std::chrono::seconds(15)));
    EXPECT_EQ(log.finishes.size(), 1u);
    ASSERT_TRUE(waitForState(*layer, TesselState::playedToTheEnd));
    spin(std::chrono::milliseconds(300));
    EXPECT_EQ(layer->url(), second);
    EXPECT_EQ(layer->state(), TesselState::playedToTheEnd);

    layer->nextPlayer();
    EXPECT_EQ(layer->url(), second) << "nothing after the last";
    layer->previousPlayer();
    EXPECT_EQ(layer->url(), first);
    EXPECT_EQ(layer->state(), TesselState::preparing);
    layer->previousPlayer();
    EXPECT_EQ(layer->url(), first) << "nothing before the first";
}

TEST_F(TesselLayerTest, StopShutsTheEngineDownAndResetsItsFields) {
    std::unique_ptr<TesselLayer> layer = makeLayer(views_testing::clipUrl(3));
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    layer->player().setPlaybackRate(1.5f);
    layer->player().setPlaybackVolume(0.25f);
    layer->seek(std::nan(""), true, nullptr);

    layer->stop();
    EXPECT_EQ(layer->state(), TesselState::initialized);
    EXPECT_FALSE(layer->player().isReadyToPlay());
    EXPECT_EQ(layer->player().playbackState(), MediaPlaybackState::stopped);
    EXPECT_EQ(layer->bufferedCount(), 0);
    EXPECT_EQ(layer->shouldSeekTo(), 0);
    EXPECT_EQ(layer->player().playbackRate(), 1.0f);
    EXPECT_EQ(layer->player().playbackVolume(), 1.0f);
    EXPECT_TRUE(layer->isTimerRunning()) << "the timer is left as it was";
    EXPECT_TRUE(layer->isAutoPlay());

    layer->play();
    EXPECT_TRUE(log.reached(TesselState::preparing));
    EXPECT_TRUE(waitForState(*layer, TesselState::bufferFinished)) << "play after stop prepares again";
}

// Another link on the same engine and picture: only the media item is new. It comes back paused
// whatever played before, is told as a first open, and plays once asked.
TEST_F(TesselLayerTest, AReopenPlaysAnotherLinkOnTheSameEngineFromPausedAsAFirstOpen) {
    std::unique_ptr<TesselLayer> layer = makeLayer(views_testing::clipUrl(3));
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    auto* engine = dynamic_cast<TSMEPlayer*>(&layer->player());
    ASSERT_NE(engine, nullptr);
    VideoOutput* picture = engine->videoOutput();
    ASSERT_NE(picture, nullptr);
    log = {};

    const QUrl next = views_testing::clipUrl(2);
    layer->reopen(next, std::make_shared<TSOptions>());
    EXPECT_EQ(&layer->player(), engine);
    EXPECT_EQ(engine->videoOutput(), picture);
    EXPECT_EQ(layer->url(), next);
    EXPECT_FALSE(layer->isAutoPlay());
    EXPECT_EQ(layer->state(), TesselState::preparing);
    ASSERT_TRUE(waitUntil([&] { return log.reached(TesselState::readyToPlay); }));
    spin(std::chrono::milliseconds(200));
    EXPECT_EQ(layer->state(), TesselState::readyToPlay) << "paused until played";
    EXPECT_FALSE(layer->player().isPlaying());
    EXPECT_NEAR(layer->player().duration(), 2.0, 0.1);
    const std::vector<TesselState> sequence = log.stateSequence();
    ASSERT_GE(sequence.size(), 3u);
    EXPECT_EQ(sequence[0], TesselState::initialized) << "the old video stopped";
    EXPECT_EQ(sequence[1], TesselState::preparing);

    layer->play();
    EXPECT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    EXPECT_TRUE(waitUntil([&] { return layer->player().currentPlaybackTime() > 0.3; }));
}

// The records of the player's own files while it exists, with the log gate open to debug.
class PlayerLogRecords : public LogHandler {
public:
    struct Record {
        LogLevel level;
        std::string file;
        std::string message;
    };
    static std::shared_ptr<PlayerLogRecords> install() {
        auto records = std::make_shared<PlayerLogRecords>();
        records->m_previous = TSOptions::global().logger();
        records->m_previousLevel = TSLogging::level();
        TSOptions::global().setLogger(records);
        TSLogging::setLevel(LogLevel::debug);
        return records;
    }
    void restore() {
        TSLogging::setLevel(m_previousLevel);
        TSOptions::global().setLogger(m_previous);
    }
    void log(LogLevel level, std::string_view message, std::string_view file, std::string_view,
             unsigned) override {
        std::lock_guard lock(m_mutex);
        m_records.push_back({level, std::string(file), std::string(message)});
    }
    std::vector<Record> records() const {
        std::lock_guard lock(m_mutex);
        return m_records;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Record> m_records;
    std::shared_ptr<LogHandler> m_previous;
    LogLevel m_previousLevel = LogLevel::warning;
};

// Preparing, playing, pausing, the states passed on the way and stopping are what a user does:
// logged at info, never as warnings.
TEST_F(TesselLayerTest, PlayPausePrepareAndStopLogAtInfoNotAsWarnings) {
    const std::shared_ptr<PlayerLogRecords> sink = PlayerLogRecords::install();
    {
        std::unique_ptr<TesselLayer> layer = makeLayer(views_testing::clipUrl(1));
        EXPECT_TRUE(waitForState(*layer, TesselState::bufferFinished));
        layer->pause();
        layer->play();
        EXPECT_TRUE(waitForState(*layer, TesselState::bufferFinished));
        layer->stop();
    }
    sink->restore();
    const std::vector<PlayerLogRecords::Record> records = sink->records();
    auto logged = [&](std::string_view text, LogLevel level) {
        return std::any_of(records.begin(), records.end(), [&](const PlayerLogRecords::Record& record) {
            return record.level == level && record.message.starts_with(text);
        });
    };
    for (const char* text :
         {"prepareToPlay ", "play ", "pause ", "shutdown ", "playerStateDidChange - paused",
          "playerStateDidChange - preparing", " bufferFinished", "stop Player"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(logged(text, LogLevel::info));
        EXPECT_FALSE(logged(text, LogLevel::warning));
    }
    for (const PlayerLogRecords::Record& record : records) {
        if (record.file != "tessel_layer.cpp" && record.file != "tessel_state.cpp" &&
            record.file != "ts_me_player.cpp")
            continue;
        EXPECT_GT(static_cast<int>(record.level), static_cast<int>(LogLevel::warning))
            << record.file << ": " << record.message;
    }
}

TEST_F(TesselLayerTest, FailedEngineIsRetriedOnlyWithAnotherSecondType) {
    static const bool registered = [] {
        MediaPlayerProtocol::registerType("RetryEngine", &TSMEPlayer::make);
        return true;
    }();
    ASSERT_TRUE(registered);
    QTemporaryDir dir;
    const QUrl missing = QUrl::fromLocalFile(dir.filePath("missing.mkv"));
    struct Case {
        std::string secondType;
        bool retried;
    };
    for (const Case& c : {Case{"TSMEPlayer", false}, Case{"RetryEngine", true}}) {
        SCOPED_TRACE(c.secondType);
        TSOptions::global().secondPlayerType.set(c.secondType);
        log = {};
        std::unique_ptr<TesselLayer> layer = makeLayer(missing);
        const MediaPlayerProtocol* firstEngine = &layer->player();
        ASSERT_TRUE(waitForState(*layer, TesselState::error));
        EXPECT_EQ(&layer->player() != firstEngine, c.retried);
        ASSERT_EQ(log.finishes.size(), 1u) << "one failure told, after the retry if any";
        EXPECT_TRUE(log.finishes[0].has_value());
        const std::vector<TesselState> sequence = log.stateSequence();
        const auto preparations = std::count(sequence.begin(), sequence.end(), TesselState::preparing);
        EXPECT_EQ(preparations, c.retried ? 2 : 1);
        EXPECT_FALSE(layer->isTimerRunning());
    }
}

// The engine's reports are held back here (its delegate cleared) so that the test hands the
// controller each load change itself, with the engine in the state it stands for.
TEST_F(TesselLayerTest, BufferedCountsRebuffersAndIgnoresLoadChangesWhileSeeking) {
    std::unique_ptr<TesselLayer> layer = makeLayer(views_testing::clipUrl(3));
    ASSERT_TRUE(waitForState(*layer, TesselState::bufferFinished));
    MediaPlayerProtocol& engine = layer->player();
    engine.setDelegate({});
    ASSERT_EQ(log.bufferedCounts, std::vector<int>{0});

    for (int rebuffer = 1; rebuffer <= 2; ++rebuffer) {
        SCOPED_TRACE(rebuffer);
        engine.shutdown();
        layer->changeLoadState(engine);
        EXPECT_EQ(layer->state(), TesselState::buffering);
        EXPECT_GT(layer->startTime(), 0) << "a rebuffer from bufferFinished is timed";
        engine.replace(layer->url(), layer->options());
        engine.prepareToPlay();
        // Loaded before it is told to play: the controller's progress tick ends a buffering by
        // itself once the engine plays and can play, so the seek follows the play at once.
        ASSERT_TRUE(waitUntil([&] { return engine.loadState() == MediaLoadState::playable; }));
        engine.play();

        bool seeked = false;
        engine.seek(0.5, [&](bool) { seeked = true; });
        ASSERT_EQ(engine.playbackState(), MediaPlaybackState::seeking);
        layer->changeLoadState(engine);
        EXPECT_EQ(layer->state(), TesselState::buffering) << "ignored while seeking";
        EXPECT_EQ(log.bufferedCounts.size(), static_cast<size_t>(rebuffer));
        ASSERT_TRUE(waitUntil([&] { return seeked; }));
        // The engine leaves its seeking state when it is told to play again.
        engine.play();
        ASSERT_TRUE(waitUntil([&] { return engine.loadState() == MediaLoadState::playable; }));

        layer->changeLoadState(engine);
        EXPECT_EQ(layer->state(), TesselState::bufferFinished);
        EXPECT_EQ(log.bufferedCounts.back(), rebuffer);
        EXPECT_EQ(layer->startTime(), 0);
    }
}

TEST(ContentModeRaw, ThirteenModesFromZeroToTwelve) {
    EXPECT_EQ(contentModeFromRaw(1), ContentMode::fit);
    EXPECT_EQ(contentModeFromRaw(12), ContentMode::bottomRight);
    EXPECT_FALSE(contentModeFromRaw(13));
    EXPECT_FALSE(contentModeFromRaw(-1));
}

TEST(LogRedaction, LinksKeepSchemeAndHostOnly) {
    struct Case {
        const char* text;
        const char* redacted;
    };
    for (const Case& c : {
             Case{"open https://cdn.example.org/v/1.m3u8?token=abc failed",
                  "open https://cdn.example.org failed"},
             Case{"http://user:secret@host:8080/a#b", "http://host:8080"},
             Case{"file:///home/tutor/video.mkv", "file://"},
             Case{"Opening 'https://cdn.example.org/a.ts?sig=1' for reading",
                  "Opening 'https://cdn.example.org' for reading"},
             Case{"no link here", "no link here"},
         }) {
        EXPECT_EQ(redactUrls(c.text), c.redacted) << c.text;
    }
    EXPECT_EQ(redactedUrl(QUrl("https://cdn.example.org/secret/path?k=1")), "https://cdn.example.org");
}

}  // namespace
