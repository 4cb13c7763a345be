/*
 * Checks that packets and audio, video and subtitle frames carry the timing and data of the FFmpeg
 * structures they are filled from. The tests on real media open a generated file, and decode()
 * runs one stream through a codec and lends each decoded frame to a callback, which must copy what
 * it wants to keep. The other tests fill frames by hand, so that joining, scaling to float and the
 * byte layout of HDR metadata can be compared with exact numbers.
 */
#include "desktop/tessel/engine/decode/audio_frame.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/decode/video_vtb_frame.h"

#include "tests/desktop/tessel/engine/media_fixture.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <cstring>

using namespace tessel;

namespace {

// An opened input of the generated file.
class GeneratedInput {
public:
    // A failure at any step leaves `context` null, because both avformat_open_input on failure and
    // avformat_close_input reset the pointer. Tests therefore assert on `context` before they use
    // it.
    GeneratedInput() {
        const QByteArray path = generatedMediaFile().toUtf8();
        if (path.isEmpty() || avformat_open_input(&context, path.constData(), nullptr, nullptr) != 0) return;
        if (avformat_find_stream_info(context, nullptr) < 0) avformat_close_input(&context);
    }
    // Closing a null context does nothing, so this also holds after a failed open.
    ~GeneratedInput() { avformat_close_input(&context); }
    // Gives a negative error code when the file has no stream of this type, so callers check for
    // >= 0 before indexing.
    int stream(AVMediaType type) const { return av_find_best_stream(context, type, -1, -1, nullptr, 0); }

    AVFormatContext* context = nullptr;
};

// Decodes the stream's packets and hands each frame to `onFrame` until it returns false.
void decode(GeneratedInput& input, int streamIndex,
            const std::function<bool(const AVFrame&, Timebase)>& onFrame) {
    AVStream* stream = input.context->streams[streamIndex];
    AVCodecContext* codec = createContext(stream->codecpar, nullptr);
    AVFrame* frame = av_frame_alloc();
    bool more = true;
    while (more) {
        Packet packet;
        // The end of the file ends the loop without draining the codec, so frames it still holds
        // back are not delivered. The callers want only the first 3 or 5 frames.
        if (av_read_frame(input.context, packet.corePacket()) < 0) break;
        if (packet.corePacket()->stream_index != streamIndex) continue;
        if (avcodec_send_packet(codec, packet.corePacket()) < 0) break;
        // One packet may give no frame or several. Taking them all before the next send keeps the
        // codec from refusing that packet because its output is full.
        while (more && avcodec_receive_frame(codec, frame) == 0) {
            more = onFrame(*frame, toTimebase(stream->time_base));
            // The sample and picture data go away here, so `onFrame` must not keep pointers into
            // the frame.
            av_frame_unref(frame);
        }
    }
    av_frame_free(&frame);
    avcodec_free_context(&codec);
}

AudioFormat stereo16() {
    AudioFormat format;
    format.commonFormat = AudioFormat::CommonFormat::pcmFormatInt16;
    format.channelCount = 2;
    format.isInterleaved = true;
    return format;
}

}  // namespace

TEST(Packets, TakeTheirTimingFromTheFFmpegPacket) {
    GeneratedInput input;
    ASSERT_NE(input.context, nullptr) << "the ffmpeg program could not make the sample file";
    int seen = 0;
    // `seen` grows only after a turn that read a packet, so the check for 20 below also proves
    // that the file did not end early.
    for (; seen < 20; ++seen) {
        auto packet = std::make_shared<Packet>();
        ASSERT_NE(packet->corePacket(), nullptr);
        if (av_read_frame(input.context, packet->corePacket()) < 0) break;
        const AVPacket& core = *packet->corePacket();
        const AVStream* stream = input.context->streams[core.stream_index];
        // The packet's own fields are filled from the FFmpeg packet in this call, so it has to
        // come after the read. No track is needed for that, only the timebase.
        packet->setAssetTrack(nullptr, toTimebase(stream->time_base));
        EXPECT_EQ(packet->timestamp, core.pts != AV_NOPTS_VALUE ? core.pts : core.dts);
        EXPECT_EQ(packet->duration, core.duration);
        EXPECT_EQ(packet->position, core.pos);
        EXPECT_EQ(packet->size, core.size);
        EXPECT_GT(packet->size, 0);
        EXPECT_EQ(packet->timebase(), toTimebase(stream->time_base));
    }
    EXPECT_EQ(seen, 20);

    // With no pts the dts stands in: 1234 ticks of 1/1000 s are 1.234 s.
    Packet withoutPts;
    ASSERT_EQ(av_read_frame(input.context, withoutPts.corePacket()), 0);
    withoutPts.corePacket()->pts = AV_NOPTS_VALUE;
    withoutPts.corePacket()->dts = 1234;
    withoutPts.setAssetTrack(nullptr, Timebase{1, 1000});
    EXPECT_EQ(withoutPts.timestamp, 1234);
    EXPECT_DOUBLE_EQ(withoutPts.timebase().seconds(withoutPts.timestamp), 1.234);
}

TEST(AudioFrames, CarryDecodedSamplesAndJoin) {
    GeneratedInput input;
    ASSERT_NE(input.context, nullptr);
    const int audioStream = input.stream(AVMEDIA_TYPE_AUDIO);
    ASSERT_GE(audioStream, 0);
    std::vector<std::shared_ptr<AudioFrame>> frames;
    std::vector<int16_t> firstSamples;
    decode(input, audioStream, [&](const AVFrame& decoded, Timebase timebase) {
        EXPECT_EQ(decoded.format, AV_SAMPLE_FMT_S16);
        // Two bytes per 16-bit sample and channel: 1024 stereo samples would take 1024 * 2 * 2 =
        // 4096 bytes. The samples are interleaved, so all of them lie in data[0].
        const int bytes = decoded.nb_samples * 2 * decoded.ch_layout.nb_channels;
        auto frame = std::make_shared<AudioFrame>(bytes, stereo16());
        assignTiming(*frame, decoded, timebase);
        frame->numberOfSamples = static_cast<uint32_t>(decoded.nb_samples);
        std::memcpy(frame->data(0), decoded.data[0], static_cast<size_t>(bytes));
        // Eight values are copied out, as the decoded buffer is released once the callback
        // returns.
        if (frames.empty())
            firstSamples.assign(reinterpret_cast<const int16_t*>(decoded.data[0]),
                                reinterpret_cast<const int16_t*>(decoded.data[0]) + 8);
        frames.push_back(frame);
        return frames.size() < 3;
    });
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0]->bufferCount(), 1u);
    EXPECT_EQ(frames[0]->timebase(), toTimebase(input.context->streams[audioStream]->time_base));

    const std::vector<std::vector<float>> floats = frames[0]->toFloat();
    ASSERT_EQ(floats.size(), 1u);
    // Interleaved input stays interleaved: one list holds both channels, with one float for every
    // two bytes.
    ASSERT_EQ(floats[0].size(), static_cast<size_t>(frames[0]->dataSize() / 2));
    for (size_t i = 0; i < firstSamples.size(); ++i)
        EXPECT_FLOAT_EQ(floats[0][i], firstSamples[i] / 32767.0f);

    // A join takes timestamp and position from the first frame and adds up sample counts, data
    // sizes, durations and packet sizes.
    const AudioFrame joined(frames);
    EXPECT_EQ(joined.numberOfSamples,
              frames[0]->numberOfSamples + frames[1]->numberOfSamples + frames[2]->numberOfSamples);
    EXPECT_EQ(joined.dataSize(), frames[0]->dataSize() + frames[1]->dataSize() + frames[2]->dataSize());
    EXPECT_EQ(joined.timestamp, frames[0]->timestamp);
    EXPECT_EQ(joined.position, frames[0]->position);
    EXPECT_EQ(joined.duration, frames[0]->duration + frames[1]->duration + frames[2]->duration);
    EXPECT_EQ(joined.size, frames[0]->size + frames[1]->size + frames[2]->size);
    // The second frame's bytes must begin exactly where the first frame's end, with no gap.
    EXPECT_EQ(std::memcmp(joined.data(0) + frames[0]->dataSize(), frames[1]->data(0),
                          static_cast<size_t>(frames[1]->dataSize())),
              0);
}

TEST(AudioFrames, JoinOfEqualPlanarFramesAndSampleScaling) {
    AudioFormat planar;
    planar.commonFormat = AudioFormat::CommonFormat::pcmFormatFloat32;
    planar.channelCount = 2;
    std::vector<std::shared_ptr<AudioFrame>> frames;
    for (int i = 0; i < 3; ++i) {
        auto frame = std::make_shared<AudioFrame>(4096, planar);
        frame->numberOfSamples = 1024;
        frame->timestamp = 1000 + i * 1024;
        frame->duration = 1024;
        // Each plane holds 1024 floats of 4 bytes, filled with the frame's index, so a byte of the
        // joined frame tells which frame it came from.
        for (size_t b = 0; b < frame->bufferCount(); ++b) std::memset(frame->data(b), i, 4096);
        frames.push_back(frame);
    }
    const AudioFrame joined(frames);
    EXPECT_EQ(joined.bufferCount(), 2u);
    EXPECT_EQ(joined.numberOfSamples, 3072u);
    // The size counts one plane, 3 * 4096 bytes, not both planes together.
    EXPECT_EQ(joined.dataSize(), 12288);
    EXPECT_EQ(joined.timestamp, 1000);
    EXPECT_EQ(joined.duration, 3072);
    // Byte 8197 of the second plane lies past two blocks of 4096, so it belongs to the third
    // frame, filled with 2. Planes are joined each on their own.
    EXPECT_EQ(joined.data(1)[4096 * 2 + 5], 2);

    AudioFrame int16(4, stereo16());
    const int16_t extremes[] = {32767, -32768};
    std::memcpy(int16.data(0), extremes, 4);
    // -32768 / 32767 is slightly below -1, so the expected -1.0 shows that the result is clamped.
    EXPECT_EQ(int16.toFloat()[0], (std::vector<float>{1.0f, -1.0f}));

    AudioFormat int32Format = stereo16();
    int32Format.commonFormat = AudioFormat::CommonFormat::pcmFormatInt32;
    AudioFrame int32(8, int32Format);
    // 1 << 30 is half of the 32-bit range above zero, hence 0.5 below.
    const int32_t values[] = {INT32_MIN, 1 << 30};
    std::memcpy(int32.data(0), values, 8);
    EXPECT_EQ(int32.toFloat()[0], (std::vector<float>{-1.0f, 0.5f}));

    AudioFormat none = planar;
    none.channelCount = 0;
    EXPECT_EQ(AudioFrame(16, none).bufferCount(), 0u);
}

TEST(VideoFrames, CarryDecodedPictureTiming) {
    GeneratedInput input;
    ASSERT_NE(input.context, nullptr);
    const int videoStream = input.stream(AVMEDIA_TYPE_VIDEO);
    ASSERT_GE(videoStream, 0);
    std::vector<std::shared_ptr<VideoVTBFrame>> frames;
    decode(input, videoStream, [&](const AVFrame& decoded, Timebase timebase) {
        auto frame = std::make_shared<VideoVTBFrame>(25.0f, false);
        assignTiming(*frame, decoded, timebase);
        frames.push_back(frame);
        return frames.size() < 5;
    });
    ASSERT_EQ(frames.size(), 5u);
    const Timebase timebase = frames[0]->timebase();
    EXPECT_EQ(timebase, toTimebase(input.context->streams[videoStream]->time_base));
    for (size_t i = 1; i < frames.size(); ++i) {
        // The sample runs at 25 pictures a second, so neighbours are 1 / 25 = 0.04 s apart.
        EXPECT_NEAR(timebase.seconds(frames[i]->timestamp - frames[i - 1]->timestamp), 0.04, 1e-6);
        EXPECT_NEAR(timebase.seconds(frames[i]->duration), 0.04, 1e-6);
        EXPECT_GT(frames[i]->size, 0);
        EXPECT_GE(frames[i]->position, 0);
    }
    EXPECT_FALSE(frames[0]->isDovi());
    // assignTiming sets no picture, and this test attaches none.
    EXPECT_EQ(frames[0]->corePixelBuffer, nullptr);
}

TEST(VideoFrames, HdrDescriptionFromMetadataOrTransferFunction) {
    VideoVTBFrame frame(25, false);
    // With neither stored metadata nor a transfer function there is nothing to describe, and a
    // BT.709 transfer gives nothing either.
    EXPECT_EQ(frame.edrMetadata(std::nullopt), std::nullopt);
    EXPECT_EQ(frame.edrMetadata(std::string("ITU_R_709_2")), std::nullopt);
    EXPECT_EQ(frame.edrMetadata(std::string("ITU_R_2100_HLG"))->kind, HDRDisplayMetadata::Kind::hlg);

    // Light levels without mastering display data are not passed on: the transfer function decides
    // the kind, and contentInfo stays empty.
    frame.edrMetaData = EDRMetaData{std::nullopt, ContentLightMetadata{1000, 400}, std::nullopt};
    const auto pq = frame.edrMetadata(std::string("SMPTE_ST_2084_PQ"));
    ASSERT_TRUE(pq);
    EXPECT_EQ(pq->kind, HDRDisplayMetadata::Kind::hdr10);
    EXPECT_FLOAT_EQ(*pq->minLuminance, 0.1f);
    EXPECT_FLOAT_EQ(*pq->maxLuminance, 1000);
    EXPECT_FLOAT_EQ(pq->opticalOutputScale, 10000);
    EXPECT_FALSE(pq->contentInfo);

    MasteringDisplayMetadata display;
    display.display_primaries_r_x = 0x1234;
    display.maxLuminance = 0x01020304;
    frame.edrMetaData->displayData = display;
    // Once display data is stored, a description comes out even without a transfer function, and
    // the light levels are included.
    const auto mastered = frame.edrMetadata(std::nullopt);
    ASSERT_TRUE(mastered && mastered->displayInfo && mastered->contentInfo);
    // Values are written with the high byte first: the red x primary fills bytes 0 and 1, the
    // maximum luminance bytes 20 to 23.
    EXPECT_EQ((*mastered->displayInfo)[0], 0x12);
    EXPECT_EQ((*mastered->displayInfo)[1], 0x34);
    EXPECT_EQ((*mastered->displayInfo)[20], 0x01);
    EXPECT_EQ((*mastered->displayInfo)[23], 0x04);
    // 1000 is 0x03e8 and 400 is 0x0190.
    EXPECT_EQ(*mastered->contentInfo, (std::array<uint8_t, 4>{0x03, 0xe8, 0x01, 0x90}));

    VideoVTBFrame ambient(25, false);
    ambient.edrMetaData = EDRMetaData{std::nullopt, std::nullopt, AmbientViewingEnvironment{314, 1, 2}};
    // Stored ambient light outranks the transfer function: the kind is hlg although PQ is passed.
    const auto hlg = ambient.edrMetadata(std::string("SMPTE_ST_2084_PQ"));
    ASSERT_TRUE(hlg && hlg->ambientViewingEnvironment);
    EXPECT_EQ(hlg->kind, HDRDisplayMetadata::Kind::hlg);
    // The illuminance takes four bytes and the two coordinates two each, high byte first: 314 = 1
    // * 256 + 58.
    EXPECT_EQ(*hlg->ambientViewingEnvironment, (std::array<uint8_t, 8>{0, 0, 1, 58, 0, 1, 0, 2}));
}

TEST(SubtitleFrames, StartWithZeroTimingInTheirTimebase) {
    const SubtitleFrame frame(nullptr, Timebase{1, 1000});
    EXPECT_EQ(frame.timebase(), (Timebase{1, 1000}));
    EXPECT_EQ(frame.timestamp, 0);
    EXPECT_EQ(frame.duration, 0);
    EXPECT_EQ(frame.part(), nullptr);
}
