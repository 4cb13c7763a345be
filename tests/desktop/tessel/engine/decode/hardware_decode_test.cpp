// The hardware video decoder: its session on a VA-API render node, the software decoder taking
// over a failing stream, and the timestamps across a restart. Scripted sessions stand in for the
// device where the machine has none.

#include "desktop/tessel/engine/convert/pixel_buffer_protocol.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/decompression_session.h"
#include "desktop/tessel/engine/decode/ffmpeg_decode.h"
#include "desktop/tessel/engine/decode/video_toolbox_decode.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "tests/desktop/tessel/engine/decode/decode_fixture.h"
#include "tests/desktop/tessel/engine/item_harness.h"
#include "tests/desktop/tessel/engine/media_fixture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace tessel;
using namespace decodetest;

namespace {

// Installs a session maker for the test's lifetime, counting its calls.
class ScopedMaker {
public:
    // The maker is shared by the whole process. The wrapper drops the options and passes on the
    // number of the call, counted from 1, so that a test can script the first session differently
    // from later ones.
    explicit ScopedMaker(
        std::function<std::unique_ptr<DecompressionSession>(const std::shared_ptr<FFmpegAssetTrack>&, int)>
            make) {
        DecompressionSession::setMaker(
            [this, make = std::move(make)](const auto& track, TSOptions*) { return make(track, ++calls); });
    }
    // The installed wrapper points at this object, so it has to be taken out before the object
    // goes. For the same reason the class can't be copied.
    ~ScopedMaker() { DecompressionSession::setMaker(nullptr); }
    ScopedMaker(const ScopedMaker&) = delete;
    ScopedMaker& operator=(const ScopedMaker&) = delete;
    std::atomic<int> calls{0};
};

// What a scripted session saw of a packet.
struct Sent {
    int64_t pts;
    int flags;
};

// A session that gives one small NV12 picture per packet, stamped with the packet's timing, and
// fails with the scripted status on the scripted packets (counted from 0 over the session's life).
class ScriptedSession : public DecompressionSession {
public:
    // The base class gets no codec context, since send, receive and flush are all replaced here.
    ScriptedSession(std::shared_ptr<FFmpegAssetTrack> track, std::map<int, int> failures)
        : DecompressionSession(std::move(track), nullptr), m_failures(std::move(failures)) {}

    int send(const AVPacket* packet) override {
        // A null packet asks for draining. It takes no number, so it can't shift the scripted
        // failures.
        if (!packet) return 0;
        const int index = m_count++;
        // Recorded before the failure is looked up, so `sent` also holds the packets that were
        // refused.
        sent.push_back({packet->pts, packet->flags});
        // A failing packet queues no timing, so no picture ever comes out for it.
        if (auto failure = m_failures.find(index); failure != m_failures.end()) return failure->second;
        m_pending.push_back(
            {packet->pts, packet->dts, packet->duration, packet->pos, packet->size, packet->flags});
        return 0;
    }
    int receive(AVFrame* frame) override {
        // An empty queue means that another packet is needed, which ends a caller's receive loop
        // without counting as an error.
        if (m_pending.empty()) return AVERROR(EAGAIN);
        const Timing packet = m_pending.front();
        m_pending.pop_front();
        frame->format = AV_PIX_FMT_NV12;
        frame->width = 4;
        frame->height = 4;
        // The buffer is sized from the format, width and height, so those three have to be set
        // first.
        if (av_frame_get_buffer(frame, 0) < 0) return AVERROR(ENOMEM);
        frame->pts = packet.pts;
        frame->pkt_dts = packet.dts;
        frame->pkt_duration = packet.duration;
        frame->pkt_pos = packet.pos;
        frame->pkt_size = packet.size;
        frame->key_frame = (packet.flags & AV_PKT_FLAG_KEY) != 0;
        return 0;
    }
    // Only waiting pictures are dropped. `m_count` runs on, so failures keep their place over the
    // session's whole life.
    void flush() override { m_pending.clear(); }

    std::vector<Sent> sent;

private:
    struct Timing {
        int64_t pts, dts, duration, pos;
        int size, flags;
    };
    // Packet number to the status that send returns for it.
    std::map<int, int> m_failures;
    std::deque<Timing> m_pending;
    int m_count = 0;
};

std::shared_ptr<FFmpegAssetTrack> videoTrack() {
    AVCodecParameters* parameters = avcodec_parameters_alloc();
    parameters->codec_type = AVMEDIA_TYPE_VIDEO;
    parameters->codec_id = AV_CODEC_ID_H264;
    parameters->format = AV_PIX_FMT_YUV420P;
    parameters->width = 4;
    parameters->height = 4;
    auto track = FFmpegAssetTrack::make(*parameters);
    avcodec_parameters_free(&parameters);
    // Ticks of 1/90000 s, so the 3000 used as a duration in the steps is 1/30 s.
    track->setTimebase({1, 90000});
    return track;
}

struct Step {
    bool key;
    bool discard;
    int64_t pts;
    int64_t duration;
};

// Builds a packet whose dts equals its pts, as if the stream had no reordered pictures.
std::shared_ptr<Packet> packetOf(const std::shared_ptr<FFmpegAssetTrack>& track, const Step& step) {
    auto packet = std::make_shared<Packet>();
    AVPacket* core = packet->corePacket();
    // This resets the packet's fields to defaults, so it has to come before they are set. The
    // eight bytes are left unwritten, as the scripted session looks only at the size.
    av_new_packet(core, 8);
    core->pts = step.pts;
    core->dts = step.pts;
    core->duration = step.duration;
    core->flags = (step.key ? AV_PKT_FLAG_KEY : 0) | (step.discard ? AV_PKT_FLAG_DISCARD : 0);
    // Comes last because it takes the packet's timing over from the fields set above.
    packet->setAssetTrack(track, track->timebase());
    return packet;
}

// Timestamps of the frames a decoder gives for `steps`; errors are counted.
std::vector<int64_t> run(VideoToolboxDecode& decoder, const std::shared_ptr<FFmpegAssetTrack>& track,
                         const std::vector<Step>& steps, int* errors = nullptr) {
    std::vector<int64_t> times;
    for (const Step& step : steps) {
        // The callback writes to locals by reference, so it has to be done by the time decodeFrame
        // returns. Without an `errors` pointer, failures are passed over silently.
        decoder.decodeFrame(packetOf(track, step), [&](DecodeResult result) {
            if (auto* frame = std::get_if<std::shared_ptr<MEFrame>>(&result)) {
                times.push_back((*frame)->timestamp);
            } else if (errors) {
                ++*errors;
            }
        });
    }
    return times;
}

struct RestartCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<int64_t> timestamps;
};

class TimestampRestart : public testing::TestWithParam<RestartCase> {};

TEST_P(TimestampRestart, FramesFollowOnFromTheLastOne) {
    const RestartCase& c = GetParam();
    auto track = videoTrack();
    auto session = std::make_unique<ScriptedSession>(track, std::map<int, int>{});
    // The decoder owns the session from here on. The bare pointer stays good because no failure is
    // scripted, so the decoder has no cause to replace the session.
    ScriptedSession* script = session.get();
    TSOptions options;
    VideoToolboxDecode decoder(&options, std::move(session));
    EXPECT_EQ(run(decoder, track, c.steps), c.timestamps);
    // A key packet marked for discarding still reaches the decoder as one to show.
    for (const Sent& sent : script->sent) {
        if (sent.flags & AV_PKT_FLAG_KEY) {
            EXPECT_FALSE(sent.flags & AV_PKT_FLAG_DISCARD) << sent.pts;
        }
    }
}

// In the restart case the last frame ends at 6000 + 3000 = 9000. The key packet then falls back to
// 0, so what follows is moved on by 9000: 0 becomes 9000 and 3000 becomes 12000. A packet that
// goes back to 0 without being key keeps its time, which gives {0, 0}.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimestampRestart,
    testing::Values(
        RestartCase{"plain",
                    {{true, false, 0, 3000}, {false, false, 3000, 3000}, {false, false, 6000, 3000}},
                    {0, 3000, 6000}},
        RestartCase{"restart_after_9000",
                    {{true, false, 0, 3000},
                     {false, false, 3000, 3000},
                     {false, false, 6000, 3000},
                     {true, true, 0, 3000},
                     {false, false, 3000, 3000}},
                    {0, 3000, 6000, 9000, 12000}},
        RestartCase{"discarded_key_first", {{true, true, 0, 3000}, {false, false, 3000, 3000}}, {0, 3000}},
        RestartCase{"discarded_non_key", {{true, false, 0, 3000}, {false, true, 0, 3000}}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HardwareDecoder, AFailedPacketRenewsTheSessionOrHandsTheStreamOver) {
    auto track = videoTrack();
    TSOptions options;
    const std::vector<Step> steps = {
        {true, false, 0, 3000}, {false, false, 3000, 3000}, {false, false, 6000, 3000}};

    // A bad-data status on another packet: no frame, and the next packet has a new session
    // with its timing started again.
    {
        ScopedMaker maker([](const auto& stream, int) {
            return std::make_unique<ScriptedSession>(stream, std::map<int, int>{});
        });
        // The first session is handed in directly, so `maker.calls` counts renewals only.
        VideoToolboxDecode decoder(
            &options, std::make_unique<ScriptedSession>(track, std::map<int, int>{{1, AVERROR_INVALIDDATA}}));
        int errors = 0;
        // The failed second packet gives neither a frame nor an error. Only the flag checked next
        // tells that the session has to be renewed.
        EXPECT_EQ(run(decoder, track, {steps[0], steps[1]}, &errors), std::vector<int64_t>{0});
        EXPECT_TRUE(decoder.needReconfig());
        // Renewal is lazy: the failure itself makes no session, the next packet with data does.
        EXPECT_EQ(maker.calls, 0);
        // An end of stream then has nothing to drain and makes no session.
        auto end = std::make_shared<Packet>();
        // A packet without payload marks the end of the stream.
        end->setAssetTrack(track, track->timebase());
        decoder.decodeFrame(end, [&](DecodeResult) { ++errors; });
        EXPECT_EQ(maker.calls, 0);
        EXPECT_TRUE(decoder.needReconfig());
        EXPECT_EQ(run(decoder, track, {steps[2]}, &errors), std::vector<int64_t>{6000});
        EXPECT_EQ(maker.calls, 1);
        EXPECT_FALSE(decoder.needReconfig());
        // The end of the last frame, 6000 + 3000.
        EXPECT_EQ(decoder.lastPosition(), 9000);
        EXPECT_EQ(errors, 0);
    }
    // The same on a key packet is reported, so that software decodes it.
    {
        VideoToolboxDecode decoder(
            &options, std::make_unique<ScriptedSession>(track, std::map<int, int>{{0, AVERROR(EIO)}}));
        int errors = 0;
        // The caller has to learn of a failed key packet, so that it can give this same packet to
        // software. No renewal is left pending.
        EXPECT_TRUE(run(decoder, track, {steps[0]}, &errors).empty());
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(decoder.needReconfig());
    }
    // No new session can be made: the packet is reported, and software takes over.
    {
        ScopedMaker maker([](const auto&, int) { return std::unique_ptr<DecompressionSession>(); });
        VideoToolboxDecode decoder(
            &options, std::make_unique<ScriptedSession>(track, std::map<int, int>{{1, AVERROR_INVALIDDATA}}));
        int errors = 0;
        // Packet 0 gives its frame and packet 1 fails silently. Packet 2 asks for a new session,
        // gets none and is reported, hence one frame, one error and one call.
        EXPECT_EQ(run(decoder, track, steps, &errors), std::vector<int64_t>{0});
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(maker.calls, 1);
    }
}

// A session over FFmpeg's software decoder that fails with bad data on the scripted packets:
// the device's failures on real media.
class FailingSoftwareSession : public DecompressionSession {
public:
    FailingSoftwareSession(const std::shared_ptr<FFmpegAssetTrack>& track, std::set<int> failing)
        : DecompressionSession(track, opened(track)), m_failing(std::move(failing)) {}
    int send(const AVPacket* packet) override {
        // The packet is counted only if it isn't null, so draining doesn't move the script. A
        // refused packet never reaches the codec, so its picture is missing from this session's
        // output.
        if (packet && m_failing.count(m_count++)) return AVERROR_INVALIDDATA;
        return DecompressionSession::send(packet);
    }

private:
    static AVCodecContext* opened(const std::shared_ptr<FFmpegAssetTrack>& track) {
        AVCodecContext* context = createContext(track->codecpar(), nullptr);
        // Tells the codec the unit of the packets' timestamps.
        context->pkt_timebase = toRational(track->timebase());
        return context;
    }
    std::set<int> m_failing;
    int m_count = 0;
};

struct FallbackCase {
    const char* name;
    int failing;        // the packet the first session fails on
    bool key;           // whether that packet stays marked key
    bool rebuildFails;  // whether no second session can be made
    int sessions;       // sessions asked of the maker after the first
    bool frameLost;     // whether the failing packet yields no frame
};

class SoftwareFallback : public testing::TestWithParam<FallbackCase> {};

// Intra-only pictures: every packet decodes on its own, so the key marks can be set freely.
TEST_P(SoftwareFallback, TheTrackGoesOnWithTheFramesOfTheStream) {
    const FallbackCase& c = GetParam();
    const QString path =
        makeMedia("intra.mkv", {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=0.4", "-c:v",
                                "mjpeg", "-pix_fmt", "yuvj420p"});
    ASSERT_FALSE(path.isEmpty());
    std::vector<FrameTime> expected = probeFrames(path, "v");
    // 0.4 s at 25 pictures a second.
    ASSERT_EQ(expected.size(), 10u);
    // As no picture depends on another, losing a packet costs exactly the frame with its number.
    if (c.frameLost) expected.erase(expected.begin() + c.failing);

    ScopedMaker maker([&](const std::shared_ptr<FFmpegAssetTrack>& track,
                          int call) -> std::unique_ptr<DecompressionSession> {
        // The track's first session fails on the chosen packet. Any later one either can't be made
        // or works throughout.
        if (call == 1) return std::make_unique<FailingSoftwareSession>(track, std::set<int>{c.failing});
        if (c.rebuildFails) return nullptr;
        return std::make_unique<FailingSoftwareSession>(track, std::set<int>{});
    });
    // Counts the warnings with this text, which show that the track went over to software.
    ScopedLogCounter switches("VideoCodec switch to software decompression", LogLevel::warning);
    TSOptions options;
    options.hardwareDecode = true;
    options.asynchronousDecompression = true;
    Input input(path);
    auto assetTrack = input.first(MediaType::video);
    ASSERT_TRUE(assetTrack);
    SyncPlayerItemTrack<VideoVTBFrame> track(MediaType::video, 255, &options);
    track.decode();
    int index = 0;
    input.read(assetTrack, [&](const std::shared_ptr<Packet>& packet) {
        // Every picture of this stream is marked key, so the mark is cleared to reach the path for
        // other packets, where the session is renewed instead of software taking over at once.
        if (index++ == c.failing && !c.key) packet->corePacket()->flags &= ~AV_PKT_FLAG_KEY;
        track.putPacket(packet);
    });
    // Without the end mark, frames still held by the decoder would be missing from the comparison.
    track.putEndOfFile();
    EXPECT_EQ(drainTrack(track), expected);
    EXPECT_NE(track.state(), MECodecState::failed);
    EXPECT_EQ(maker.calls, 1 + c.sessions) << "later packets went to a hardware session again";
    // The condition covers both terms, (key || rebuildFails): either one leads to exactly one
    // switch, while a successful renewal leads to none.
    EXPECT_EQ(switches.count(), c.key || c.rebuildFails ? 1 : 0);
}

// When a key packet fails, software decodes that same packet, so no frame is lost and no session
// is asked for. When packet 3 fails without the key mark, its frame is dropped and packet 4 asks
// for the second session. If there is none, software starts with packet 4, so again only frame 3
// is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareFallback,
    testing::Values(FallbackCase{"key_packet_decoded_in_software", 0, true, false, 0, false},
                    FallbackCase{"later_key_packet", 4, true, false, 0, false},
                    FallbackCase{"other_packet_renews_the_session", 3, false, false, 1, true},
                    FallbackCase{"failed_renewal_hands_over", 3, false, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Encoded once and shared by the tests. The B-frames make decoding order differ from display
// order, so the decoder has to reorder. The path may be empty, which callers check.
const QString& h264Clip() {
    static const QString path =
        makeMedia("hw_h264.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v",
                                  "libx264", "-bf", "2", "-pix_fmt", "yuv420p"});
    return path;
}

// Without a render node, asking for asynchronous hardware decoding gives the software decoder,
// and the stream's frames are those ffprobe sees.
TEST(HardwareDecoder, WithoutADeviceTheSoftwareDecoderDecodes) {
    ASSERT_FALSE(h264Clip().isEmpty());
    TSOptions options;
    options.hardwareDecode = true;
    options.asynchronousDecompression = true;
    // The decoder's type is certain only on a machine without render nodes. The comparison of
    // frames below holds on either kind.
    if (DecompressionSession::renderNodes().empty()) {
        Input input(h264Clip());
        auto decoder = detail::makeDecode(input.first(MediaType::video), MediaType::video, &options);
        EXPECT_NE(dynamic_cast<FFmpegDecode*>(decoder.get()), nullptr);
    }
    EXPECT_EQ(decodeAll<VideoVTBFrame>(h264Clip(), MediaType::video, true, options),
              probeFrames(h264Clip(), "v"));
}

TEST(HardwareDecoder, RenderNodesAreTheRenderEntriesInNameOrder) {
    QTemporaryDir dir;
    // Created out of order, so that the result shows sorting by name. The other two entries must
    // be left out.
    for (const char* name : {"renderD129", "card0", "renderD128", "by-path"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const std::string root = dir.path().toStdString();
    EXPECT_EQ(DecompressionSession::renderNodes(root),
              (std::vector<std::string>{root + "/renderD128", root + "/renderD129"}));
    // A missing directory counts as having no devices.
    EXPECT_TRUE(DecompressionSession::renderNodes(root + "/missing").empty());
}

TEST(HardwareDecoder, DecodesOnTheMachinesDevice) {
    if (DecompressionSession::renderNodes().empty())
        GTEST_SKIP() << "no DRM render node: VA-API decoding not tried";
    ASSERT_FALSE(h264Clip().isEmpty());
    Input input(h264Clip());
    auto assetTrack = input.first(MediaType::video);
    TSOptions options;
    auto session = DecompressionSession::make(assetTrack, &options);
    // A node in the file system doesn't prove that a device opens on it, so this is a second
    // reason to skip, not a failure.
    if (!session) GTEST_SKIP() << "a render node, but no VA-API device opens on it";
    VideoToolboxDecode decoder(&options, std::move(session));
    std::vector<FrameTime> times;
    auto take = [&](DecodeResult result) {
        auto* frame = std::get_if<std::shared_ptr<MEFrame>>(&result);
        // A failed ASSERT leaves only this lambda. The test goes on, and the comparison at the end
        // then lacks that frame.
        ASSERT_TRUE(frame);
        auto video = std::dynamic_pointer_cast<VideoVTBFrame>(*frame);
        ASSERT_TRUE(video && video->corePixelBuffer);
        EXPECT_EQ(video->corePixelBuffer->format(), AV_PIX_FMT_NV12);
        times.push_back({video->timestamp, video->duration});
    };
    input.read(assetTrack, [&](const std::shared_ptr<Packet>& packet) { decoder.decodeFrame(packet, take); });
    // The empty packet brings out the pictures still held back for reordering.
    auto end = std::make_shared<Packet>();
    end->setAssetTrack(assetTrack, assetTrack->timebase());
    decoder.decodeFrame(end, take);
    // Sorted by timestamp so that the comparison doesn't rest on the order in which the callback
    // got the frames.
    std::sort(times.begin(), times.end(), [](auto& a, auto& b) { return a.timestamp < b.timestamp; });
    EXPECT_EQ(times, probeFrames(h264Clip(), "v"));
}

}  // namespace
