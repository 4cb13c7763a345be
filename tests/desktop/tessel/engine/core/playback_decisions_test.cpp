/*
 * Checks the decisions an option set makes during playback: whether the buffers suffice to play,
 * when to switch bit rates, what becomes of a video frame that is early or late, and how a track
 * is deinterlaced or mapped to a colour space. The inputs are fakes with plain numbers or clocks
 * set to a known second, so the verdicts can be worked out by hand. Clock decisions also leave a
 * late count and a noted log line in the option set, which makes the number and order of calls
 * matter. Tests that replace the process-wide log sink or settings put them back.
 */
#include "desktop/tessel/engine/tracks/capacity_protocol.h"
#include "desktop/tessel/engine/core/ts_clock.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include "tests/desktop/tessel/engine/fake_track.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cstring>
#include <map>
#include <mutex>

using namespace tessel;

namespace {

// Answers the buffering questions from plain fields, so a case can state its figures directly. At
// the default rate of 10, each packet or frame is worth 0.1 s.
struct Buffer : CapacityProtocol {
    MediaType type = MediaType::audio;
    int packets = 0;
    int frames = 0;
    float rate = 10;
    bool eof = false;
    float fps() const override { return rate; }
    int packetCount() const override { return packets; }
    int frameCount() const override { return frames; }
    int frameMaxCount() const override { return 16; }
    bool isEndOfFile() const override { return eof; }
    MediaType mediaType() const override { return type; }
};

Buffer buffer(MediaType type, int packets, int frames, bool eof) {
    Buffer made;
    made.type = type;
    made.packets = packets;
    made.frames = frames;
    made.eof = eof;
    return made;
}
// End of file defaults to false here and in the video variant, so only the cases about the end of
// a stream need to mention it.
Buffer audio(int packets, int frames, bool eof = false) {
    return buffer(MediaType::audio, packets, frames, eof);
}
Buffer video(int packets, int frames, bool eof = false) {
    return buffer(MediaType::video, packets, frames, eof);
}

}  // namespace

TEST(Buffering, NoBuffersArePlayableAtTheEnd) {
    TSOptions options;
    // With no buffers there is nothing to wait for, so the answer is playable and ended although
    // nothing is loaded.
    LoadingState state = options.playable({}, false, false);
    EXPECT_TRUE(state.isPlayable);
    EXPECT_TRUE(state.isEndOfFile);
    EXPECT_EQ(state.packetCount, 0);
    EXPECT_EQ(state.frameCount, 0);
    EXPECT_DOUBLE_EQ(state.loadedTime, 0);
    EXPECT_DOUBLE_EQ(state.progress, 0);
    options.setPreferredForwardBufferDuration(0);
    // Progress is the loaded share of the wanted duration. With a wanted duration of 0 that would
    // be 0 divided by 0, and the answer is 100 instead.
    EXPECT_DOUBLE_EQ(options.playable({}, false, false).progress, 100);
}

TEST(Buffering, VerdictPerBufferKindAndMoment) {
    // Buffers at 10 fps: loaded time = (packets + frames) / 10; the wanted forward buffer is 3 s.
    struct Case {
        const char* name;
        Buffer buffer;
        bool isFirst, isSeek, secondOpen, syncVideo;
        bool playable;
    };
    // Several cases sit right on a limit. After a seek, 13 + 2 gives 1.5 s, exactly half of 3 s,
    // and passes. In steady playback 28 + 2 gives 3.0 s and passes, while 27 + 2 gives 2.9 s and
    // fails. Loaded time is not enough by itself: 40 + 1 is 4.1 s, yet a single frame fails. At
    // the end of a stream one frame is enough only when no packets are left.
    const Case cases[] = {
        {"first audio decision with 2 frames", audio(0, 2), true, false, false, false, true},
        {"audio after a seek with 1 s of 3", audio(8, 2), false, true, false, false, false},
        {"audio after a seek with half the buffer", audio(13, 2), false, true, false, false, true},
        {"fewer than 2 frames fail", audio(40, 1), false, false, false, false, false},
        {"video at the end with 1 frame and packets", video(3, 1, true), false, false, false, false, false},
        {"video at the end with nothing left", video(0, 1, true), false, false, false, false, true},
        {"video at the end with frames", video(3, 2, true), false, false, false, false, true},
        {"first video decision waits for the full buffer", video(20, 2), true, false, false, false, false},
        {"first video with second open", video(0, 2), true, false, true, false, true},
        {"video decoded in step passes", video(0, 2), false, false, false, true, true},
        {"steady playback needs the full buffer", video(28, 2), false, false, false, false, true},
        {"steady playback short of it", video(27, 2), false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set for each case, so the flags of one case can't reach the next.
        TSOptions options;
        options.isSecondOpen = c.secondOpen;
        options.syncDecodeVideo = c.syncVideo;
        const LoadingState state = options.playable({&c.buffer}, c.isFirst, c.isSeek);
        EXPECT_EQ(state.isPlayable, c.playable);
        EXPECT_EQ(state.isFirst, c.isFirst);
        EXPECT_EQ(state.isSeek, c.isSeek);
    }
}

TEST(Buffering, FiguresAreTheSmallestOfTheBuffers) {
    TSOptions options;
    const Buffer a = audio(10, 20);
    const Buffer v = video(4, 5, true);
    // The audio buffer holds 10 + 20, or 3 s, and the video buffer 4 + 5, or 0.9 s. The smaller
    // time is reported, and 0.9 of 3 s is 30 percent. Whether playback may go on is judged for
    // each buffer and not from these minima, since 0.9 s alone would fall short.
    const LoadingState state = options.playable({&a, &v}, false, false);
    EXPECT_EQ(state.packetCount, 4);
    EXPECT_EQ(state.frameCount, 5);
    EXPECT_DOUBLE_EQ(state.loadedTime, 0.9);
    EXPECT_DOUBLE_EQ(state.progress, 30);
    EXPECT_FALSE(state.isEndOfFile);  // only one of them ended
    EXPECT_TRUE(state.isPlayable);    // audio holds the full 3 s, video has ended with frames
}

TEST(BitRates, SwitchUpWhenFullAndDownWhenStarved) {
    // Builds the state of a stream with two bit rates whose current rate was chosen the given
    // number of seconds ago.
    auto state = [](int loadedCount, bool playable, int64_t rate, double startedAgo) {
        VideoAdaptationState adaptation({500000, 1000000}, 600);
        adaptation.fps = 25;
        adaptation.loadedCount = loadedCount;
        adaptation.isPlayable = playable;
        // The start is dated back from the present, so the 15 s between switches can be tested
        // without waiting.
        adaptation.bitRateStates.push_back({rate, currentMediaTime() - startedAgo});
        return std::optional<VideoAdaptationState>(adaptation);
    };
    using Answer = std::optional<std::pair<int64_t, int64_t>>;
    // Half of 30 s at 25 fps is 375, and half of 30 s is 15 s.
    TSOptions options;  // maximum buffer 30 s: threshold 375 packets and frames, 15 s between switches
    EXPECT_EQ(options.adaptable(state(400, true, 500000, 20)), (Answer{{500000, 1000000}}));
    // Exactly 375 is not enough; the count has to exceed the threshold.
    EXPECT_EQ(options.adaptable(state(375, true, 500000, 20)), Answer{});
    // The buffer is full enough, but the last switch was only 10 s ago.
    EXPECT_EQ(options.adaptable(state(400, true, 500000, 10)), Answer{});
    EXPECT_EQ(options.adaptable(state(400, true, 1000000, 20)), Answer{});  // already the highest
    // Switching down takes both signs of trouble, a low count and a buffer that isn't playable.
    // The answer pairs the old rate with the new one.
    EXPECT_EQ(options.adaptable(state(100, false, 1000000, 20)), (Answer{{1000000, 500000}}));
    EXPECT_EQ(options.adaptable(state(100, false, 500000, 20)), Answer{});  // already the lowest
    EXPECT_EQ(options.adaptable(state(100, true, 1000000, 20)), Answer{});  // mixed signals: stay
    EXPECT_EQ(options.adaptable(state(400, true, 750000, 20)), Answer{});   // unknown rate
    EXPECT_EQ(options.adaptable(std::nullopt), Answer{});
    // With no entry in the history there is no current rate to switch from.
    VideoAdaptationState noHistory({500000}, 10);
    EXPECT_EQ(options.adaptable(noHistory), Answer{});
}

TEST(QueueCapacities, FrameQueueSizes) {
    TSOptions options;
    EXPECT_EQ(options.videoFrameMaxCount(60, QSizeF(3840, 2160), false), 16);
    EXPECT_EQ(options.videoFrameMaxCount(25, QSizeF(640, 360), true), 4);
    // A quarter of 43 times 2 is 21.5, and the fraction is dropped.
    EXPECT_EQ(options.audioFrameMaxCount(43.0f, 2), 21);
    // A quarter of 200 times 8 would be 400, but the size stops at 255.
    EXPECT_EQ(options.audioFrameMaxCount(200.0f, 8), 255);
    EXPECT_EQ(options.audioFrameMaxCount(0.0f, 2), 0);
}

namespace {
// Collects the engine's log records for one test, and keeps them off the system log.
class QuietLog : public LogHandler {
public:
    // Remembers the sink in force when this object is built. That has to happen before the object
    // is installed itself, or it would remember itself.
    QuietLog() : m_previous(TSLogging::logger()) {}
    ~QuietLog() override = default;
    void log(LogLevel, std::string_view message, std::string_view, std::string_view function,
             unsigned) override {
        std::lock_guard lock(mutex);
        // Function and message are joined into one line so that a test can search for both; level,
        // file and line number are not kept.
        lines.push_back(std::string(function) + " " + std::string(message));
    }
    std::mutex mutex;
    std::vector<std::string> lines;
    std::shared_ptr<LogHandler> m_previous;
};

class ClockSync : public ::testing::Test {
protected:
    void SetUp() override { TSLogging::setLogger(log); }
    // The former sink is kept in the recorder, which the fixture creates with its members, before
    // SetUp runs.
    void TearDown() override { TSLogging::setLogger(log->m_previous); }
    std::shared_ptr<QuietLog> log = std::make_shared<QuietLog>();
};

// A master clock that reads `time` now.
TSClock clockAt(double time) {
    TSClock clock;
    clock.setTime(MediaTime::fromSeconds(time));
    return clock;
}
}  // namespace

TEST_F(ClockSync, EarlyOnTimeAndLateFrames) {
    TSOptions options;
    struct Case {
        double offset;
        ClockProcessType verdict;
    };
    // At 25 fps: 0.02 s early or more remains; down to 0.16 s late the frame is shown. The clock
    // runs on in real time, so each case reads a fresh one and the offsets keep clear of the
    // boundaries by more than a busy machine's scheduling delay.
    const Case cases[] = {{0.5, ClockProcessType::remain},
                          {0.04, ClockProcessType::remain},
                          {0.0, ClockProcessType::next},
                          {0.012, ClockProcessType::next},
                          {-0.13, ClockProcessType::next}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // The difference is the frame's time minus the clock's, so early frames are positive and
        // late ones negative.
        const auto [diff, verdict] = options.videoClockSync(clockAt(100), 100 + c.offset, 25, 3);
        EXPECT_EQ(verdict, c.verdict);
        // The tolerance takes up the time that passes between setting the clock and reading it.
        EXPECT_NEAR(diff, c.offset, 0.015);
        // A frame that is late but still shown does not count as delayed, not even the one 0.13 s
        // behind.
        EXPECT_EQ(options.videoClockDelayCount, 0);
    }
    // Keeps the wanted time of the latest call, so this value depends on which case comes last in
    // the table.
    EXPECT_DOUBLE_EQ(options.oldnextVideoTime, 100 - 0.13);
    options.videoDelay = 0.5;  // the video delay moves the wanted time back
    EXPECT_EQ(options.videoClockSync(clockAt(100), 99.5, 25, 3).second, ClockProcessType::next);
    // With the delay of 0.5 s, a frame at 99.5 is due exactly at 100 and is shown. One at 99.0 is
    // still half a second late and is dropped.
    EXPECT_EQ(options.videoClockSync(clockAt(100), 99.0, 25, 3).second, ClockProcessType::dropNextFrame);
}

// Faster than normal a late frame never catches up: one more than a frame late is dropped at
// once, where at normal speed and below frames up to four durations late still show.
TEST_F(ClockSync, AboveNormalSpeedFramesMoreThanAFrameLateAreDropped) {
    struct Case {
        double rate;
        double offset;
        ClockProcessType verdict;
    };
    // At 25 fps a frame lasts 0.04 s; the clock runs at the rate, so a case on time keeps clear
    // of the one-frame limit by twice a busy machine's delay.
    const Case cases[] = {{2, -0.07, ClockProcessType::dropNextFrame},
                          {1.5, -0.06, ClockProcessType::dropNextFrame},
                          {2, 0.0, ClockProcessType::next},
                          {1, -0.07, ClockProcessType::next},
                          {0.5, -0.07, ClockProcessType::next}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << "x, " << c.offset);
        // The late count lives in the option set, so a new one keeps earlier cases from
        // influencing this verdict.
        TSOptions options;
        TSClock clock = clockAt(100);
        clock.setRate(c.rate);
        EXPECT_EQ(options.videoClockSync(clock, 100 + c.offset, 25, 3).second, c.verdict);
    }
}

TEST_F(ClockSync, LateFramesWithSeveralWaitingDropFlushAndSeek) {
    TSOptions options;
    const TSClock clock = clockAt(100);
    std::map<int, ClockProcessType> verdicts;
    // The verdict depends on how many late frames came before, so each one is stored under its
    // position in the run.
    for (int n = 1; n <= 200; ++n) verdicts[n] = options.videoClockSync(clock, 91, 25, 4).second;  // 9 s late
    EXPECT_EQ(verdicts[1], ClockProcessType::dropNextFrame);
    EXPECT_EQ(verdicts[10], ClockProcessType::flush);
    EXPECT_EQ(verdicts[90], ClockProcessType::flush);
    // 100 is a multiple of ten as well, where a flush would be due, but the seek takes precedence.
    EXPECT_EQ(verdicts[100], ClockProcessType::seek);
    // The count runs on past a seek instead of starting again: 101 is an ordinary drop, and the
    // next seek comes at 200.
    EXPECT_EQ(verdicts[101], ClockProcessType::dropNextFrame);
    EXPECT_EQ(verdicts[200], ClockProcessType::seek);
    EXPECT_EQ(options.videoClockDelayCount, 200);

    TSOptions slightly;
    // At half a second late the count makes no difference: even the 10th and the 100th frame are
    // just dropped, with no flush or seek.
    for (int n = 1; n <= 100; ++n) {
        const ClockProcessType verdict = slightly.videoClockSync(clock, 99.5, 25, 4).second;  // 0.5 s late
        EXPECT_EQ(verdict, ClockProcessType::dropNextFrame) << n;
    }
    // A frame on time resets the late count.
    slightly.videoClockSync(clock, 100, 25, 4);
    EXPECT_EQ(slightly.videoClockDelayCount, 0);
}

TEST_F(ClockSync, LateFramesWithOneWaiting) {
    const TSClock clock = clockAt(100);
    TSOptions veryLate;
    std::vector<ClockProcessType> verdicts;
    for (int n = 1; n <= 20; ++n)
        verdicts.push_back(veryLate.videoClockSync(clock, 98, 25, 1).second);  // 2 s
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        // Ten has to be tested before five, as every multiple of ten is also one of five. Of the
        // 20 frames, 5 and 15 drop the next frame, 10 and 20 drop packets, and the rest are shown
        // although late.
        const ClockProcessType expected = n % 10 == 0  ? ClockProcessType::dropGOPPacket
                                          : n % 5 == 0 ? ClockProcessType::dropNextFrame
                                                       : ClockProcessType::next;
        EXPECT_EQ(verdicts[n - 1], expected);
    }
    // The verdicts only note what to log: the caller writes the line outside the queue's lock.
    EXPECT_TRUE(log->lines.empty());
    // Four verdicts were noted, at 5, 10, 15 and 20. Each replaced the one before it, so a single
    // line is written, for the 20th.
    veryLate.logLateVideoFrame(0);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_NE(log->lines[0].find("videoClockSync(main:nextVideoTime:fps:frameCount:) [video] video delay=-2"),
              std::string::npos);
    // The last noted verdict, counting the three dropping ones noted before it.
    EXPECT_NE(log->lines[0].find(", delay count=20, frameCount=1 drop gop Packet (3 more late frames since "
                                 "the last line)"),
              std::string::npos)
        << log->lines[0];
    // Five seconds on, the limit of a line a second no longer holds anything back, so the silence
    // shows that writing a line also clears the note.
    veryLate.logLateVideoFrame(5);
    EXPECT_EQ(log->lines.size(), 1u) << "nothing new was noted";
    TSOptions late;
    for (int n = 1; n <= 10; ++n) {
        // Half a second late is not enough to drop packets, so the tenth frame gets the same
        // verdict as the fifth.
        const ClockProcessType verdict = late.videoClockSync(clock, 99.5, 25, 1).second;
        EXPECT_EQ(verdict, n % 5 == 0 ? ClockProcessType::dropNextFrame : ClockProcessType::next) << n;
    }
}

TEST_F(ClockSync, LateFrameLinesAreRateLimited) {
    const TSClock clock = clockAt(100);
    TSOptions options;
    // A frame 2 s late with one waiting every 1/8 s: every fifth verdict drops one, every 5/8 s.
    std::vector<double> lineTimes;
    // The first drop, at 0.625 s, is written at once. The 10th frame's, at 1.25 s, waits until
    // 1.625 s. The 15th's, at 1.875 s, is still waiting when the 20th's replaces it at 2.5 s, so
    // the line at 2.625 s reports one more. The 25th, 30th and 35th repeat the pattern, and the
    // 40th's, at 5 s, is still waiting when the loop ends.
    for (int n = 1; n <= 40; ++n) {
        options.videoClockSync(clock, 98, 25, 1);
        // Comparing the size before and after the call shows at which moment a line was really
        // written.
        const size_t before = log->lines.size();
        options.logLateVideoFrame(n * 0.125);
        if (log->lines.size() > before) lineTimes.push_back(n * 0.125);
    }
    // A line a second at most: a verdict noted sooner waits for its turn, and one noted while
    // another waits replaces it and is counted.
    std::vector<std::pair<double, std::string>> expected = {
        {0.625, "delay count=5, frameCount=1 drop next frame"},
        {1.625, "delay count=10, frameCount=1 drop gop Packet"},
        {2.625, "delay count=20, frameCount=1 drop gop Packet (1 more late frames since the last line)"},
        {3.625, "delay count=25, frameCount=1 drop next frame"},
        {4.625, "delay count=35, frameCount=1 drop next frame (1 more late frames since the last line)"}};
    // Stops the test on a mismatch, because the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(log->lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_TRUE(log->lines[i].ends_with(expected[i].second)) << log->lines[i];
        // Plain equality works for these times, as multiples of 1/8 are exact in binary floating
        // point.
        EXPECT_EQ(lineTimes[i], expected[i].first);
    }
}

TEST(UrlTimings, EachStampIsSetOnce) {
    TSOptions options;
    options.urlIO("Original list of addresses:");
    options.urlIO("Starting connection attempt to 127.0.0.1 port 80");
    // Kept to compare with later, when the same message comes again and must not move the stamp.
    const double tcpStart = options.tcpStartTime;
    EXPECT_GT(options.dnsStartTime, 0);
    EXPECT_GT(tcpStart, 0);
    // Zero means that the moment has not been seen yet.
    EXPECT_DOUBLE_EQ(options.tcpConnectedTime, 0);
    options.urlIO("Successfully connected to 127.0.0.1 port 80");
    const double connected = options.tcpConnectedTime;
    EXPECT_GT(connected, 0);
    options.urlIO("Successfully connected to 127.0.0.1 port 80");
    options.urlIO("Starting connection attempt to 127.0.0.1 port 80");
    EXPECT_DOUBLE_EQ(options.tcpConnectedTime, connected);
    EXPECT_DOUBLE_EQ(options.tcpStartTime, tcpStart);
    options.urlIO("  Successfully connected to");  // must start the line
    EXPECT_DOUBLE_EQ(options.tcpConnectedTime, connected);
}

TEST(InterlaceDetection, CountsVerdictsUntilOneLeadsByMoreThanAHundred) {
    // Imitates a line of FFmpeg's idet filter, with the multi-frame verdict padded to 12 columns:
    // "tff" gets nine spaces and "progressive" one. A word may have at most 12 characters, as the
    // unsigned subtraction would wrap around. The single-frame verdict is fixed at tff, so a test
    // that gets another result shows that the multi-frame one is counted.
    auto line = [](const char* multi) {
        return std::string("Repeated Field:     neither, Single frame:         tff, Multi frame:") +
               std::string(12 - std::strlen(multi), ' ') + multi + "\n";
    };
    TSOptions options;
    options.filter(line("tff"));
    EXPECT_TRUE(options.idetTypeMap.get().empty());  // detection is off by default

    options.autoDeInterlace = true;
    QSignalSpy changes(&options, &TSOptions::videoInterlacingTypeChanged);
    options.filter(line("tff"));
    EXPECT_EQ(options.idetTypeMap.get().at(VideoInterlacingType::tff), 1u);
    EXPECT_EQ(options.videoInterlacingType(), std::nullopt);
    // Together with the line before, this makes 101 verdicts for tff against none for the others,
    // the first lead above 100. The decision also turns detection off.
    for (int i = 0; i < 100; ++i) options.filter(line("tff"));
    EXPECT_EQ(options.videoInterlacingType(), VideoInterlacingType::tff);
    EXPECT_FALSE(options.autoDeInterlace);
    EXPECT_EQ(changes.count(), 1);
    options.filter(line("bff"));  // detection has ended
    EXPECT_EQ(options.idetTypeMap.get().count(VideoInterlacingType::bff), 0u);

    TSOptions mixed;
    mixed.autoDeInterlace = true;
    // The 101st line decides, and the remaining 49 find detection switched off.
    for (int i = 0; i < 150; ++i) mixed.filter(line("progressive"));
    EXPECT_EQ(mixed.videoInterlacingType(), VideoInterlacingType::progressive);
    TSOptions unknownWords;
    unknownWords.autoDeInterlace = true;
    // A word that names no known type is not counted, and neither is a line without a multi-frame
    // verdict.
    unknownWords.filter(line("maybe"));
    unknownWords.filter("Single frame: tff");
    EXPECT_TRUE(unknownWords.idetTypeMap.get().empty());
}

TEST(Deinterlacing, InterlacedVideoGetsYadifAndSoftwareDecoding) {
    struct Case {
        MediaType type;
        FFmpegFieldOrder order;
        bool changes;
    };
    const Case cases[] = {{MediaType::video, FFmpegFieldOrder::tt, true},
                          {MediaType::video, FFmpegFieldOrder::bt, true},
                          {MediaType::video, FFmpegFieldOrder::progressive, false},
                          {MediaType::video, FFmpegFieldOrder::unknown, false},
                          {MediaType::audio, FFmpegFieldOrder::tt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        TSOptions options;
        // Set by hand because it is off by default, and otherwise the interlaced cases could not
        // show that it gets turned off.
        options.hardwareDecode = true;
        FakeTrack track;
        track.type = c.type;
        track.order = c.order;
        options.process(track);
        EXPECT_EQ(options.hardwareDecode, !c.changes);
        EXPECT_EQ(options.videoFilters.get(),
                  c.changes ? QStringList{"yadif=mode=1:parity=-1:deint=1"} : QStringList{});
        // In mode 1 yadif puts out a frame for each field, which doubles 25 to 50. The mode 0 run
        // below puts out one for each frame and stays at 25.
        EXPECT_FLOAT_EQ(track.frameRate, c.changes ? 50 : 25);
    }

    TSOptions::global().yadifMode = 0;
    TSOptions::global().deInterlaceAddIdet = true;
    TSOptions options;
    FakeTrack track;
    track.order = FFmpegFieldOrder::bb;
    options.process(track);
    // Put back ahead of the checks, as other tests expect the defaults of 1 and false.
    TSOptions::global().yadifMode = 1;
    TSOptions::global().deInterlaceAddIdet = false;
    // The idet filter comes first because it has to see the frames while they are still
    // interlaced.
    EXPECT_EQ(options.videoFilters.get(), (QStringList{"idet", "yadif=mode=0:parity=-1:deint=1"}));
    EXPECT_FLOAT_EQ(track.frameRate, 25);
}

TEST(ColourMappings, ColourSpacesAndTextureFormats) {
    using S = std::optional<std::string>;
    // Without a matrix the answer is sRGB, whatever the transfer function says.
    EXPECT_EQ(TSOptions::colorSpace(S{}, S{"SMPTE_ST_2084_PQ"}), ColorSpace::sRGB);
    EXPECT_EQ(TSOptions::colorSpace(S{"ITU_R_709_2"}, S{}), ColorSpace::itur709);
    EXPECT_EQ(TSOptions::colorSpace(S{"ITU_R_601_4"}, S{}), ColorSpace::sRGB);
    EXPECT_EQ(TSOptions::colorSpace(S{"ITU_R_2020"}, S{}), ColorSpace::itur2020);
    // For the 2020 matrix the transfer function decides: PQ and HLG lead to the two 2100 spaces,
    // and none keeps plain 2020.
    EXPECT_EQ(TSOptions::colorSpace(S{"ITU_R_2020"}, S{"SMPTE_ST_2084_PQ"}), ColorSpace::itur2100PQ);
    EXPECT_EQ(TSOptions::colorSpace(S{"ITU_R_2020"}, S{"ITU_R_2100_HLG"}), ColorSpace::itur2100HLG);
    // The form with one argument has rules of its own: ITU_R_2020 alone gives the PQ space here,
    // where the form above gives plain 2020 without a transfer function.
    EXPECT_EQ(TSOptions::colorSpace(S{"DCI_P3"}), ColorSpace::displayP3PQ);
    EXPECT_EQ(TSOptions::colorSpace(S{"ITU_R_2020"}), ColorSpace::itur2100PQ);
    EXPECT_EQ(TSOptions::colorSpace(S{}), ColorSpace::sRGB);

    using F = TexturePixelFormat;
    // The first argument is the number of planes, and the result has one format for each. With two
    // planes the second carries two channels, and 10-bit samples are held in 16-bit channels.
    EXPECT_EQ(TSOptions::pixelFormat(3, 8), (std::vector<F>{F::r8Unorm, F::r8Unorm, F::r8Unorm}));
    EXPECT_EQ(TSOptions::pixelFormat(3, 10), (std::vector<F>{F::r16Unorm, F::r16Unorm, F::r16Unorm}));
    EXPECT_EQ(TSOptions::pixelFormat(2, 8), (std::vector<F>{F::r8Unorm, F::rg8Unorm}));
    EXPECT_EQ(TSOptions::pixelFormat(2, 10), (std::vector<F>{F::r16Unorm, F::rg16Unorm}));
    EXPECT_EQ(TSOptions::pixelFormat(1, 10), std::vector<F>{F::bgr10a2Unorm});
    // A single plane has a packed format for 10 bits only; 12 bits get the same 8-bit format as 8
    // do.
    EXPECT_EQ(TSOptions::pixelFormat(1, 12), std::vector<F>{F::bgra8Unorm});
    EXPECT_EQ(TSOptions::colorPixelFormat(10), F::bgr10a2Unorm);
    EXPECT_EQ(TSOptions::colorPixelFormat(8), F::bgra8Unorm);
}

TEST(TrackDefaults, FormatlessTracksAndDolbyVision) {
    FakeTrack track;
    EXPECT_EQ(track.naturalSize(), QSizeF(0, 0));
    EXPECT_EQ(track.dynamicRange(), std::nullopt);
    EXPECT_EQ(track.yCbCrMatrix(), std::nullopt);
    EXPECT_EQ(track.colorSpace(), ColorSpace::sRGB);
    // The qualified call runs the base class version even if the fake overrides it.
    EXPECT_EQ(track.MediaPlayerTrack::language(), std::nullopt);
    track.doviRecord = DOVIDecoderConfigurationRecord{};
    // The Dolby Vision record settles the range by itself, even though the track has no format.
    EXPECT_EQ(track.dynamicRange(), DynamicRange::dolbyVision);
    track.languageValue = "fr";
    // A language code is turned into a readable name, "fr" into "French".
    EXPECT_EQ(track.MediaPlayerTrack::language(), QStringLiteral("French"));
}
