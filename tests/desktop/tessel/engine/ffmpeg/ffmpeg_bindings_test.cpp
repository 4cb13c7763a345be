/*
 * Exercises the thin layer between the engine and FFmpeg: error values, opening codec contexts,
 * the choice of pixel format, option dictionaries, and the tables that turn FFmpeg's colour,
 * pixel, codec, channel and sample values into the engine's own. Tests that need real codec
 * parameters read them from a generated sample file through Streams. Tests that check log output
 * swap in a recording logger through CapturedLog, which puts the former logger back when its scope
 * ends. Contexts, dictionaries and parameters are raw FFmpeg objects here, so each test frees what
 * it was given.
 */
#include "desktop/tessel/engine/ffmpeg/channel_layout_map.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/core/four_cc.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include "tests/desktop/tessel/engine/item_harness.h"
#include "tests/desktop/tessel/engine/media_fixture.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/hwcontext.h>
}

#include <gtest/gtest.h>

#include <cerrno>
#include <mutex>

using namespace tessel;

namespace {

// Codec parameters of the generated file's streams.
class Streams {
public:
    // When the sample is missing or can't be opened, the context stays null and parameters()
    // returns null, so the failure shows up in the test's own assertion.
    Streams() {
        const QByteArray path = generatedMediaFile().toUtf8();
        if (path.isEmpty() || avformat_open_input(&m_context, path.constData(), nullptr, nullptr) != 0)
            return;
        avformat_find_stream_info(m_context, nullptr);
    }
    ~Streams() { avformat_close_input(&m_context); }
    // The result belongs to the format context, so it is valid only while this Streams object
    // lives. A negative index means the file has no stream of that type.
    const AVCodecParameters* parameters(AVMediaType type) const {
        if (!m_context) return nullptr;
        const int index = av_find_best_stream(m_context, type, -1, -1, nullptr, 0);
        return index < 0 ? nullptr : m_context->streams[index]->codecpar;
    }

private:
    AVFormatContext* m_context = nullptr;
};

// Lines are stored under a lock because a logger may be called from more than one thread. Each
// view is copied into a string, as it need not stay valid after the call.
class Messages : public LogHandler {
public:
    void log(LogLevel, std::string_view message, std::string_view, std::string_view, unsigned) override {
        std::lock_guard lock(mutex);
        lines.emplace_back(message);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Captures the engine log at debug level for one test.
class CapturedLog {
public:
    // The logger in place before is kept and put back by the destructor, whereas the level is set
    // to warning at the end whatever it was before.
    CapturedLog() : m_previous(TSLogging::logger()) {
        TSLogging::setLogger(messages);
        TSLogging::setLevel(LogLevel::debug);
    }
    ~CapturedLog() {
        TSLogging::setLogger(m_previous);
        TSLogging::setLevel(LogLevel::warning);
    }
    std::shared_ptr<Messages> messages = std::make_shared<Messages>();

private:
    std::shared_ptr<LogHandler> m_previous;
};

}  // namespace

// FFmpeg negates the system's errno values, so -11 and -38 hold for Linux numbering. The
// end-of-file and HTTP codes are negated four-byte tags instead and don't depend on the system:
// 'E', 'O', 'F' and a space, lowest byte first, make 0x20464F45, which is 541478725.
TEST(FFmpegErrors, NamedCodesUseThisPlatformsNumbers) {
    EXPECT_EQ(AVError::tryAgain().code, AVERROR(EAGAIN));
    EXPECT_EQ(AVError::tryAgain().code, -11);
    EXPECT_EQ(AVError::noSystem().code, -38);
    EXPECT_EQ(AVError::invalidArgument(), AVError::invalidValue());
    EXPECT_EQ(AVError::eof().code, -541478725);
    EXPECT_EQ(AVError::httpNotFound().code, -875574520);
    EXPECT_EQ(AVError::eof().message, "End of file");
    EXPECT_FALSE(AVError::invalidData().message.empty());
    // A code FFmpeg doesn't know still gets a message. It fits FFmpeg's 64-byte error buffer,
    // which leaves 63 characters beside the terminator.
    EXPECT_LE(AVError(-123456).message.size(), 63u);
}

TEST(FFmpegErrors, EngineErrorCarriesTheFFmpegFailure) {
    const TesselError error = makeError(TesselErrorCode::codesContextOpen, AVERROR_INVALIDDATA);
    // The plain number is checked rather than the enumerator, so renumbering TesselErrorCode would
    // fail here.
    EXPECT_EQ(error.code(), 10);
    EXPECT_EQ(error.localizedDescription(), "codesContext can't Open");
    ASSERT_TRUE(error.underlyingError());
    EXPECT_EQ(*error.underlyingError(), AVError::invalidData());
}

TEST(FFmpegErrors, DiagnosticOnlyForUnnamedCodes) {
    CapturedLog log;
    describeAVError(AVERROR_EOF);
    EXPECT_TRUE(log.messages->lines.empty());
    // Zero means success in FFmpeg and isn't one of the named errors, so it brings the single
    // diagnostic. The list was empty up to this point, which shows that the named end-of-file code
    // logged nothing.
    describeAVError(0);
    ASSERT_EQ(log.messages->lines.size(), 1u);
    EXPECT_EQ(log.messages->lines[0], "❌ No match found in predefined AVError constants.");
}

TEST(CodecContexts, OpenWithAndWithoutOptions) {
    Streams streams;
    const AVCodecParameters* video = streams.parameters(AVMEDIA_TYPE_VIDEO);
    const AVCodecParameters* audio = streams.parameters(AVMEDIA_TYPE_AUDIO);
    ASSERT_TRUE(video && audio) << "the ffmpeg program could not make the sample file";

    // Null options are allowed: the context is still opened, with the fast flag set and FFmpeg's
    // own format choice left in place. The caller owns the context and has to free it.
    AVCodecContext* plain = createContext(audio, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(avcodec_is_open(plain));
    EXPECT_TRUE(plain->flags2 & AV_CODEC_FLAG2_FAST);
    EXPECT_EQ(plain->get_format, avcodec_default_get_format);
    avcodec_free_context(&plain);

    TSOptions options;
    // The request is limited to what the decoder supports, which is 0 for PCM, so an excessive
    // value neither fails the opening nor reaches the context.
    options.lowres = 3;  // the PCM decoder cannot scale down
    options.codecLowDelay = true;
    AVCodecContext* audioContext = createContext(audio, &options);
    EXPECT_EQ(audioContext->lowres, 0);
    EXPECT_TRUE(audioContext->flags & AV_CODEC_FLAG_LOW_DELAY);
    avcodec_free_context(&audioContext);

    // Hardware decoding asked for: the pixel-format choice is installed on video only.
    options.hardwareDecode = true;
    // Only the installed callback is compared here, so the check doesn't depend on the machine
    // having a hardware decoder. Clearing the option below must bring the default callback back
    // for the same stream.
    AVCodecContext* videoContext = createContext(video, &options);
    EXPECT_NE(videoContext->get_format, avcodec_default_get_format);
    avcodec_free_context(&videoContext);
    options.hardwareDecode = false;
    videoContext = createContext(video, &options);
    EXPECT_EQ(videoContext->get_format, avcodec_default_get_format);
    avcodec_free_context(&videoContext);
}

TEST(CodecContexts, FailuresAreEngineErrors) {
    AVCodecParameters* unknown = avcodec_parameters_alloc();
    unknown->codec_type = AVMEDIA_TYPE_VIDEO;
    unknown->codec_id = AV_CODEC_ID_NONE;
    try {
        // The call reports failure by throwing. ADD_FAILURE doesn't leave the test, so the
        // parameters below are freed on either path.
        createContext(unknown, nullptr);
        ADD_FAILURE() << "no decoder, yet a context";
    } catch (const TesselError& error) {
        EXPECT_EQ(error.code(), static_cast<int>(TesselErrorCode::codecContextFindDecoder));
        ASSERT_TRUE(error.underlyingError());
        // Finding no decoder is a null result, not a failed FFmpeg call, so there is no error code
        // to pass on and the underlying error holds 0. The failed opening further down does have a
        // code, which must be negative.
        EXPECT_EQ(error.underlyingError()->code, 0);
    }
    avcodec_parameters_free(&unknown);

    // A decoder that cannot open without its configuration (no sample rate nor channels).
    AVCodecParameters* incomplete = avcodec_parameters_alloc();
    incomplete->codec_type = AVMEDIA_TYPE_AUDIO;
    incomplete->codec_id = AV_CODEC_ID_PCM_S16LE;
    try {
        createContext(incomplete, nullptr);
        ADD_FAILURE() << "opened a decoder without a sample rate";
    } catch (const TesselError& error) {
        EXPECT_EQ(error.code(), static_cast<int>(TesselErrorCode::codesContextOpen));
        ASSERT_TRUE(error.underlyingError());
        EXPECT_LT(error.underlyingError()->code, 0);
    }
    avcodec_parameters_free(&incomplete);
}

TEST(PixelFormatChoice, VaapiOnlyWithTheDecodersOwnDevice) {
    AVCodecContext* context = avcodec_alloc_context3(nullptr);
    // Offered formats form a list that ends with AV_PIX_FMT_NONE, so a list holding only that
    // entry is empty. Without the terminator the search would run off the array.
    const AVPixelFormat software[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    EXPECT_EQ(selectPixelFormat(context, software), AV_PIX_FMT_YUV420P);
    // A context without a device decodes in software; the choice opens none of its own.
    const AVPixelFormat offered[] = {AV_PIX_FMT_VAAPI, AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    EXPECT_EQ(selectPixelFormat(context, offered), AV_PIX_FMT_YUV420P);
    EXPECT_EQ(context->hw_device_ctx, nullptr);

    const AVPixelFormat none[] = {AV_PIX_FMT_NONE};
    EXPECT_EQ(selectPixelFormat(context, none), AV_PIX_FMT_NONE);
    // A null context or a null list gives AV_PIX_FMT_NONE, the value that tells libavcodec no
    // format was accepted.
    EXPECT_EQ(selectPixelFormat(nullptr, software), AV_PIX_FMT_NONE);
    EXPECT_EQ(selectPixelFormat(context, nullptr), AV_PIX_FMT_NONE);
    avcodec_free_context(&context);
}

// Only the hardware decoder's session opens devices: a context asked for hardware decoding but
// given none opens no device of its own; one given a device keeps it for every later choice.
TEST(PixelFormatChoice, TheDeviceComesFromTheSessionOnly) {
    Streams streams;
    const AVCodecParameters* video = streams.parameters(AVMEDIA_TYPE_VIDEO);
    ASSERT_TRUE(video) << "the ffmpeg program could not make the sample file";
    const AVPixelFormat offered[] = {AV_PIX_FMT_VAAPI, AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    TSOptions options;
    options.hardwareDecode = true;
    AVCodecContext* context = createContext(video, &options);
    EXPECT_EQ(context->hw_device_ctx, nullptr);
    // The callback is called the way libavcodec would call it, through the context. With no device
    // set, the VAAPI entry is passed over though it comes first and hardware decoding was asked
    // for.
    EXPECT_EQ(context->get_format(context, offered), AV_PIX_FMT_YUV420P);
    avcodec_free_context(&context);

    // A device context that was never opened stands in for one: only the references matter here.
    AVBufferRef* device = av_hwdevice_ctx_alloc(AV_HWDEVICE_TYPE_VAAPI);
    ASSERT_NE(device, nullptr);
    // The options are null here, so the device alone is enough to have VAAPI chosen;
    // hardwareDecode isn't needed for it.
    context = createContext(video, nullptr, device);
    ASSERT_NE(context->hw_device_ctx, nullptr);
    // The context may hold a reference object of its own, so the shared data pointers are compared
    // and not the AVBufferRef addresses.
    EXPECT_EQ(context->hw_device_ctx->data, device->data);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(context->get_format(context, offered), AV_PIX_FMT_VAAPI);
        EXPECT_EQ(context->hw_device_ctx->data, device->data) << "another device for call " << i;
    }
    avcodec_free_context(&context);
    // Freeing the context drops only the context's reference. The one returned by the allocation
    // is still the test's to release.
    av_buffer_unref(&device);
}

TEST(OptionDictionaries, ValueKindsAndTheFixedFlags) {
    QVariantMap nested{{"a", 1}, {"b", "x"}};
    const QVariantMap options{{"nested", nested},     {"protocols", QStringList{"file", "pipe"}},
                              {"flag", true},         {"number", qint64(5000000)},
                              {"small", 7},           {"text", "hello"},
                              {"fflags", "+nobuffer"}};
    // A nested map becomes key=value lines joined by CR LF, and a string list is joined with plus
    // signs. The caller's fflags value is replaced by the fixed set rather than added to it, so
    // +nobuffer doesn't appear in the result.
    AVDictionary* dictionary = avOptions(options);
    const auto entries = toDictionary(dictionary);
    av_dict_free(&dictionary);
    const std::map<std::string, std::string> expected = {
        {"nested", "a=1\r\nb=x"}, {"protocols", "file+pipe"}, {"number", "5000000"},
        {"small", "7"},           {"text", "hello"},          {"fflags", "+genpts+igndts+discardcorrupt"},
    };
    EXPECT_EQ(entries, expected);  // the Boolean is left out

    EXPECT_TRUE(toDictionary(nullptr).empty());
    // Even empty options give a dictionary, because the fixed flags are put in regardless, and so
    // it too has to be freed.
    AVDictionary* empty = avOptions({});
    EXPECT_EQ(toDictionary(empty),
              (std::map<std::string, std::string>{{"fflags", "+genpts+igndts+discardcorrupt"}}));
    av_dict_free(&empty);

    AVDictionary* repeated = nullptr;
    // AV_DICT_MULTIKEY lets one key occur twice in an FFmpeg dictionary. A std::map can't hold
    // both, and the later value, 2, is the one that remains.
    av_dict_set(&repeated, "k", "1", AV_DICT_MULTIKEY);
    av_dict_set(&repeated, "k", "2", AV_DICT_MULTIKEY);
    EXPECT_EQ(toDictionary(repeated).at("k"), "2");
    av_dict_free(&repeated);
}

// Values without a counterpart, such as the logarithmic transfer or the RGB matrix, give nullopt
// and not a default, so a caller must be ready for a missing text.
TEST(ColourValues, MapToImageBufferTexts) {
    EXPECT_EQ(colorPrimaries(AVCOL_PRI_BT709), "ITU_R_709_2");
    EXPECT_EQ(colorPrimaries(AVCOL_PRI_BT470BG), "EBU_3213");
    EXPECT_EQ(colorPrimaries(AVCOL_PRI_SMPTE170M), "SMPTE_C");
    EXPECT_EQ(colorPrimaries(AVCOL_PRI_BT2020), "ITU_R_2020");
    EXPECT_EQ(colorPrimaries(AVCOL_PRI_SMPTE432), "P3_D65");
    EXPECT_EQ(colorPrimaries(AVCOL_PRI_UNSPECIFIED), std::nullopt);
    EXPECT_EQ(transferFunction(AVCOL_TRC_GAMMA28), "UseGamma");
    EXPECT_EQ(transferFunction(AVCOL_TRC_BT2020_12), "ITU_R_2020");
    EXPECT_EQ(transferFunction(AVCOL_TRC_SMPTE2084), "SMPTE_ST_2084_PQ");
    EXPECT_EQ(transferFunction(AVCOL_TRC_SMPTE428), "SMPTE_ST_428_1");
    EXPECT_EQ(transferFunction(AVCOL_TRC_ARIB_STD_B67), "ITU_R_2100_HLG");
    EXPECT_EQ(transferFunction(AVCOL_TRC_LOG), std::nullopt);
    EXPECT_EQ(ycbcrMatrix(AVCOL_SPC_SMPTE170M), "ITU_R_601_4");
    EXPECT_EQ(ycbcrMatrix(AVCOL_SPC_BT2020_CL), "ITU_R_2020");
    EXPECT_EQ(ycbcrMatrix(AVCOL_SPC_RGB), std::nullopt);
    EXPECT_EQ(chroma(AVCHROMA_LOC_TOPLEFT), "TopLeft");
    EXPECT_EQ(chroma(AVCHROMA_LOC_BOTTOM), "Bottom");
    EXPECT_EQ(chroma(AVCHROMA_LOC_UNSPECIFIED), std::nullopt);
}

TEST(PixelFormats, PlanesConversionTargetsAndBufferTypes) {
    EXPECT_EQ(planeCount(AV_PIX_FMT_YUV420P), 3);
    EXPECT_EQ(planeCount(AV_PIX_FMT_NV12), 2);
    EXPECT_EQ(planeCount(AV_PIX_FMT_RGBA), 1);
    EXPECT_EQ(planeCount(AV_PIX_FMT_YUVA420P), 1);  // four components: the first one's plane
    // An unknown format counts as one plane, never as none.
    EXPECT_EQ(planeCount(AV_PIX_FMT_NONE), 1);

    // The target keeps the chroma layout and moves to a form with interleaved chroma: 8-bit 4:2:0
    // goes to NV12 and 10-bit to P010. Twelve-bit sources go to 16-bit formats so that no
    // precision is lost, alpha needs the packed AYUV64, and an unknown format falls back to NV12.
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_YUV420P10LE), AV_PIX_FMT_P010LE);
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_YUV420P), AV_PIX_FMT_NV12);
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_YUV444P), AV_PIX_FMT_NV24);
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_YUV422P), AV_PIX_FMT_NV16);
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_YUV422P10LE), AV_PIX_FMT_P210LE);
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_YUVA420P), AV_PIX_FMT_AYUV64LE);
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_YUV422P12LE), AV_PIX_FMT_P216LE);
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_YUV444P12LE), AV_PIX_FMT_P416LE);
    EXPECT_EQ(bestPixelFormat(AV_PIX_FMT_NONE), AV_PIX_FMT_NV12);

    // The second argument asks for full range, so one FFmpeg format can have two codes: planar
    // 4:2:0 is 420f with it and y420 without. Formats that have no code give nullopt.
    EXPECT_EQ(osType(AV_PIX_FMT_YUV420P, true), fourCC("420f"));
    EXPECT_EQ(osType(AV_PIX_FMT_YUV420P, false), fourCC("y420"));
    EXPECT_EQ(osType(AV_PIX_FMT_NV12, false), fourCC("420v"));
    EXPECT_EQ(osType(AV_PIX_FMT_P010LE, true), fourCC("xf20"));
    // This type is the bare number 24, not four characters packed into an integer.
    EXPECT_EQ(osType(AV_PIX_FMT_RGB24, true), 24u);
    EXPECT_EQ(osType(AV_PIX_FMT_0BGR, false), fourCC("ABGR"));
    EXPECT_EQ(osType(AV_PIX_FMT_ABGR, false), std::nullopt);
    EXPECT_EQ(osType(AV_PIX_FMT_P416LE, false), fourCC("sv44"));
}

TEST(CodecSubtypes, KnownCodecsAndTheZeroSubtype) {
    EXPECT_EQ(mediaSubType(AV_CODEC_ID_H264), fourCC("avc1"));
    EXPECT_EQ(mediaSubType(AV_CODEC_ID_HEVC), fourCC("hvc1"));
    EXPECT_EQ(mediaSubType(AV_CODEC_ID_VP9), fourCC("vp09"));
    // A code always fills four characters, so the shorter name ends in a space that is part of the
    // value.
    EXPECT_EQ(mediaSubType(AV_CODEC_ID_AAC), fourCC("aac "));
    EXPECT_EQ(mediaSubType(AV_CODEC_ID_EAC3), fourCC("ec-3"));
    // A codec outside the table gives 0 instead of an empty optional, so callers must compare with
    // 0 to notice it.
    EXPECT_EQ(mediaSubType(AV_CODEC_ID_AV1), 0u);
}

TEST(ChannelLayouts, DescriptionEqualityAndTags) {
    const std::array<LayoutMapEntry, 24>& table = layoutMapTuple();
    // Each entry pairs a layout tag with an FFmpeg channel mask. Mask 0x4 is the front centre
    // channel alone, which is why mono maps to 0x640001 below.
    EXPECT_EQ(table.front(), (LayoutMapEntry{0x640001, 0x4}));
    EXPECT_EQ(table.back(), (LayoutMapEntry{0x900008, 0x737}));

    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const AVChannelLayout surround = AV_CHANNEL_LAYOUT_5POINT1;
    const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    EXPECT_EQ(description(stereo), "stereo");
    EXPECT_TRUE(sameLayout(stereo, stereo));
    EXPECT_FALSE(sameLayout(stereo, surround));
    // The low 16 bits of these tags hold the number of channels: 2 for stereo, 1 for mono and 6
    // for 5.1.
    EXPECT_EQ(layoutTag(stereo), 0x650002u);
    EXPECT_EQ(layoutTag(mono), 0x640001u);
    EXPECT_EQ(layoutTag(surround), 0x790006u);  // FL FR FC LFE SL SR

    CapturedLog log;
    AVChannelLayout odd{};
    // Front left with top centre is a valid FFmpeg layout but has no tag, so the lookup returns
    // nullopt and logs two lines. The second is checked by its beginning only, because the
    // layout's description follows; rfind from position 0 can match nowhere but at the start.
    av_channel_layout_from_mask(&odd, AV_CH_FRONT_LEFT | AV_CH_TOP_CENTER);
    EXPECT_EQ(layoutTag(odd), std::nullopt);
    ASSERT_EQ(log.messages->lines.size(), 2u);
    EXPECT_EQ(
        log.messages->lines[1].rfind("[audio] can not find AudioChannelLayoutTag FFmepg channelLayout: ", 0),
        0u);
    av_channel_layout_uninit(&odd);
}

// The same object is changed step by step, so fields not set again carry over. sampleSize()
// multiplies by the channel count only when interleaved: six planar float channels give 4 bytes,
// two interleaved 16-bit ones 2 * 2 = 4, and two interleaved doubles 8 * 2 = 16. Interleaving also
// decides between the packed and the planar FFmpeg format.
TEST(SampleFormats, FollowTypeAndInterleaving) {
    AudioFormat format;
    format.commonFormat = AudioFormat::CommonFormat::pcmFormatFloat32;
    format.channelCount = 6;
    format.isInterleaved = false;
    EXPECT_EQ(format.sampleSize(), 4u);
    EXPECT_EQ(sampleFormat(format), AV_SAMPLE_FMT_FLTP);
    format.commonFormat = AudioFormat::CommonFormat::pcmFormatInt16;
    format.channelCount = 2;
    format.isInterleaved = true;
    EXPECT_EQ(format.sampleSize(), 4u);
    EXPECT_EQ(sampleFormat(format), AV_SAMPLE_FMT_S16);
    format.commonFormat = AudioFormat::CommonFormat::pcmFormatFloat64;
    EXPECT_EQ(format.sampleSize(), 16u);
    EXPECT_EQ(sampleFormat(format), AV_SAMPLE_FMT_DBL);
    format.commonFormat = AudioFormat::CommonFormat::pcmFormatInt32;
    format.isInterleaved = false;
    EXPECT_EQ(sampleFormat(format), AV_SAMPLE_FMT_S32P);
    format.commonFormat = AudioFormat::CommonFormat::otherFormat;
    EXPECT_EQ(format.sampleSize(), 8u);
    EXPECT_EQ(sampleFormat(format), AV_SAMPLE_FMT_FLTP);
}

// Before the width and layout checks, right is copied afresh from left, so just one field differs
// and a false result can have only that cause. Plain assignment is enough for the channel layouts
// because these standard ones hold no allocated channel map.
TEST(FilterParameters, EqualWhenAGraphFitsBoth) {
    AVBufferSrcParameters left{};
    left.format = AV_PIX_FMT_YUV420P;
    left.width = 640;
    left.height = 360;
    left.sample_aspect_ratio = {1, 1};
    left.time_base = {1, 25};
    left.ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    AVBufferSrcParameters right = left;
    right.time_base = {1, 90000};        // takes no part
    // The ratios are compared by value and not by their terms, so 2:2 equals 1:1, whereas 4:3
    // below doesn't.
    right.sample_aspect_ratio = {2, 2};  // the same ratio
    EXPECT_TRUE(sameFilterInput(left, right));
    right.sample_aspect_ratio = {4, 3};
    EXPECT_FALSE(sameFilterInput(left, right));
    right = left;
    right.width = 641;
    EXPECT_FALSE(sameFilterInput(left, right));
    right = left;
    right.ch_layout = AV_CHANNEL_LAYOUT_MONO;
    EXPECT_FALSE(sameFilterInput(left, right));
}
