/*
 * Pins down the engine's small shared types: error codes and enums with their raw values, texts
 * for times and counts, clocks and media times, format descriptions and live playback figures.
 * Most tests stand alone and compare a call with a fixed result, often from a table of cases.
 * Where a base class does the work, a minimal stub or the base itself is used. The chosen inputs
 * sit at the edges, such as a zero frame rate, a zero aspect denominator or a raw value just out
 * of range.
 */
#include <QSignalSpy>

#include "desktop/tessel/subtitles/format_utils.h"
#include "desktop/tessel/engine/demux/abstract_avio_context.h"
#include "desktop/tessel/engine/tracks/capacity_protocol.h"
#include "desktop/tessel/engine/core/dynamic_info.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/dynamic_range.h"
#include "desktop/tessel/engine/ffmpeg/ffmpeg_field_order.h"
#include "desktop/tessel/engine/demux/format_description.h"
#include "desktop/tessel/engine/core/format_text.h"
#include "desktop/tessel/engine/core/four_cc.h"
#include "desktop/tessel/engine/core/media_playback_state.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/core/to_dictionary.h"
#include "desktop/tessel/engine/core/ts_clock.h"
#include "desktop/tessel/engine/core/video_interlacing_type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>

using namespace tessel;

TEST(EngineErrors, CodesCarryTheirTextsAndRawValues) {
    struct Case {
        int raw;
        TesselErrorCode code;
        const char* text;
    };
    // Code 6 is valid but shares the text of code 0, so the text alone doesn't tell which error
    // occurred.
    const Case cases[] = {
        {0, TesselErrorCode::unknown, "unknown"},
        {2, TesselErrorCode::formatOpenInput, "avformat can't open input"},
        {5, TesselErrorCode::formatFindStreamInfo, "avformat_find_stream_info return nil"},
        {6, TesselErrorCode::readFrame, "unknown"},
        {10, TesselErrorCode::codesContextOpen, "codesContext can't Open"},
        {15, TesselErrorCode::auidoSwrInit, "swr_init swrContext fail"},
        {17, TesselErrorCode::videoTracksUnplayable, "VideoTracks are not even playable."},
        {21, TesselErrorCode::subtitleParamsEmpty, "Subtitle Params is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        ASSERT_EQ(tesselErrorCodeFromRaw(c.raw), c.code);
        EXPECT_EQ(description(c.code), c.text);
    }
    // 21 still converts, while 22 and -1 lie outside the range and give nullopt instead of an
    // invalid enum value.
    EXPECT_EQ(tesselErrorCodeFromRaw(22), std::nullopt);
    EXPECT_EQ(tesselErrorCodeFromRaw(-1), std::nullopt);
}

TEST(EngineErrors, ErrorFromCodeReplacesAnyDescriptionAndKeepsOtherInfo) {
    // A description passed along with a code loses to the code's own text: "mine" becomes
    // "unknown", while the url entry is kept.
    const TesselError error(TesselErrorCode::readFrame,
                            {{TesselError::localizedDescriptionKey, "mine"}, {"url", "http://x"}});
    EXPECT_STREQ(TesselError::domain, "TesselErrorDomain");
    EXPECT_EQ(error.code(), 6);
    EXPECT_EQ(error.localizedDescription(), "unknown");
    EXPECT_STREQ(error.what(), "unknown");
    EXPECT_EQ(error.userInfo().at("url"), "http://x");
    EXPECT_FALSE(error.underlyingError());

    // Here the given text wins, with code 0 and the description as the single entry in the info.
    const TesselError described = TesselError::withDescription("Video URL is nil");
    EXPECT_EQ(described.code(), 0);
    EXPECT_EQ(described.userInfo().size(), 1u);
    EXPECT_EQ(described.localizedDescription(), "Video URL is nil");
}

TEST(TimeTexts, WholeSecondsInEveryFormat) {
    struct Case {
        int64_t seconds;
        TimeType type;
        const char* text;
    };
    // 3725 seconds are 62 x 60 + 5, or 1 x 3600 + 2 x 60 + 5. minOrHour changes its form at
    // exactly 3600. The millisecond form adds hours when there are some and ends in .00 for whole
    // seconds.
    const Case cases[] = {
        {3725, TimeType::min, "62:05"},          {3725, TimeType::hour, "1:02:05"},
        {3725, TimeType::minOrHour, "1:02:05"},  {3599, TimeType::minOrHour, "59:59"},
        {3600, TimeType::minOrHour, "1:00:00"},  {0, TimeType::min, "00:00"},
        {65, TimeType::millisecond, "01:05.00"}, {3725, TimeType::millisecond, "1:02:05.00"},
        {59, TimeType::hour, "0:00:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toString(c.seconds, c.type), QString::fromLatin1(c.text));
    }
}

TEST(TimeTexts, FractionalSecondsRoundUp) {
    // Rounding up happens before the split into minutes: 59.2 becomes 60 and carries over to
    // 01:00.
    EXPECT_EQ(toString(59.2, TimeType::min), QStringLiteral("01:00"));
    // The millisecond form rounds as well, so 65.01 shows as 66 whole seconds and not as a
    // fraction.
    EXPECT_EQ(toString(65.01, TimeType::millisecond), QStringLiteral("01:06.00"));
    EXPECT_EQ(toString(3.0, TimeType::min), QStringLiteral("00:03"));
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the rounding
    // result is split up; it reads as zero.
    EXPECT_EQ(toString(std::nan(""), TimeType::min), QStringLiteral("00:00"));
}

TEST(CountTexts, ShortFormsByMagnitude) {
    EXPECT_EQ(kmFormatted(1500000.0), QStringLiteral("1.5M"));
    EXPECT_EQ(kmFormatted(1000000), QStringLiteral("1.0M"));
    // Thousands are shortened from 10000 on, with one decimal: 12345 / 1000 = 12.345 gives 12.3K,
    // while 9999 stays written out.
    EXPECT_EQ(kmFormatted(12345), QStringLiteral("12.3K"));
    EXPECT_EQ(kmFormatted(9999), QStringLiteral("9999"));
    EXPECT_EQ(kmFormatted(int64_t{10000}), QStringLiteral("10.0K"));
    // The subtitle text core's rule, shared: below a million nothing reads as a thousand K.
    EXPECT_EQ(kmFormatted(999999.5), QStringLiteral("1000000"));
}

TEST(EngineEnums, RawValuesAndTexts) {
    // The raw values have gaps: 1 and 4 mean nothing although 5 is valid, so a range check before
    // a cast wouldn't be enough.
    EXPECT_EQ(dynamicRangeFromRaw(1), std::nullopt);
    EXPECT_EQ(dynamicRangeFromRaw(4), std::nullopt);
    EXPECT_EQ(dynamicRangeFromRaw(5), DynamicRange::dolbyVision);
    EXPECT_EQ(description(DynamicRange::dolbyVision), "Dolby Vision");
    EXPECT_EQ(description(DynamicRange::hdr10), "HDR10");
    // No extended-dynamic-range output on this desktop.
    EXPECT_EQ(availableHDRModes(), std::vector<DynamicRange>{DynamicRange::sdr});

    EXPECT_EQ(videoInterlacingTypeFromRaw("tff"), VideoInterlacingType::tff);
    EXPECT_EQ(videoInterlacingTypeFromRaw("undetermined"), VideoInterlacingType::undetermined);
    // Raw texts are matched with regard to case.
    EXPECT_EQ(videoInterlacingTypeFromRaw("TFF"), std::nullopt);

    // An unknown field order is described as progressive, so the text can't be used to tell the
    // two apart.
    EXPECT_EQ(description(FFmpegFieldOrder::unknown), "progressive");
    EXPECT_EQ(description(FFmpegFieldOrder::tb), "top coded first (swapped)");
    EXPECT_EQ(ffmpegFieldOrderFromRaw(6), std::nullopt);
    EXPECT_EQ(ffmpegFieldOrderFromRaw(5), FFmpegFieldOrder::bt);

    EXPECT_EQ(mediaPlaybackStateFromRaw(4), MediaPlaybackState::finished);
    EXPECT_EQ(mediaPlaybackStateFromRaw(6), std::nullopt);
}

namespace {
// Supplies fixed figures for the pure inputs, so that loadedTime(), which is inherited, is the
// code under test.
struct FixedCapacity : CapacityProtocol {
    float fpsValue = 25;
    int packets = 0;
    int frames = 0;
    float fps() const override { return fpsValue; }
    int packetCount() const override { return packets; }
    int frameCount() const override { return frames; }
    int frameMaxCount() const override { return 16; }
    bool isEndOfFile() const override { return false; }
    MediaType mediaType() const override { return MediaType::video; }
};
}  // namespace

TEST(Capacity, LoadedTimeIsBufferedItemsOverFrameRate) {
    FixedCapacity capacity;
    capacity.packets = 30;
    capacity.frames = 20;
    // Packets and frames both count as buffered: (30 + 20) / 25 = 2 seconds.
    EXPECT_DOUBLE_EQ(capacity.loadedTime(), 2.0);
    // A frame rate of zero must reach a floating-point division, which gives infinity; callers
    // have to expect a result that isn't finite.
    capacity.fpsValue = 0;
    EXPECT_FALSE(std::isfinite(capacity.loadedTime()));
}

TEST(Clock, RunsOnInRealTimeFromTheLastSetting) {
    TSClock clock;
    EXPECT_NEAR(clock.getTime(), 0.0, 0.05);
    clock.set(MediaTime::fromSeconds(10.0), 4096);
    const double setAt = clock.lastMediaTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double time = clock.getTime();
    // sleep_for lasts at least the time asked, so 30 ms must have been added to the 10 seconds;
    // the missing millisecond allows for rounding and the upper limit for a busy machine.
    EXPECT_GE(time, 10.029);
    EXPECT_LT(time, 10.5);
    EXPECT_EQ(clock.position(), 4096);
    // time() keeps the value that was set; the elapsed real time is added in getTime().
    EXPECT_EQ(clock.time(), MediaTime::fromSeconds(10.0));

    // A copy takes over the moment of the last setting as well, so it runs on from there and
    // doesn't restart at the time of copying.
    const TSClock copy = clock;
    EXPECT_DOUBLE_EQ(copy.lastMediaTime(), setAt);
    EXPECT_EQ(copy.position(), 4096);
}

TEST(MediaTimes, ArithmeticAcrossTimescales) {
    const MediaTime a{3, 1000};   // 3 ms
    const MediaTime b{1, 90000};  // 1/90000 s
    // 3/1000 is 270/90000 in the finer scale, and one tick more makes 271/90000, with nothing lost
    // to rounding.
    EXPECT_EQ(a + b, (MediaTime{271, 90000}));
    EXPECT_EQ(a - a, MediaTime::zero());
    // Equality goes by the time meant, not by the stored numbers: 1/2 equals 2/4.
    EXPECT_EQ((MediaTime{1, 2}), (MediaTime{2, 4}));
    // An invalid operand makes the sum invalid, so a missing time can't turn into a usable one
    // along the way.
    EXPECT_FALSE((a + MediaTime::invalid()).isValid());
    EXPECT_DOUBLE_EQ(MediaTime::fromSeconds(1.5, 600).seconds(), 1.5);
}

TEST(Collections, ToDictionaryKeepsTheLastElementOfAKey) {
    const std::vector<std::pair<int, std::string>> elements = {{1, "a"}, {2, "b"}, {1, "c"}};
    const auto map = toDictionary(elements, [](const auto& element) { return element.first; });
    ASSERT_EQ(map.size(), 2u);
    // Key 1 occurs twice; the later "c" replaces "a", and the map ends up with two entries for
    // three elements.
    EXPECT_EQ(map.at(1).second, "c");
    EXPECT_EQ(map.at(2).second, "b");
}

TEST(FormatDescriptions, AspectRatioSizeDepthAndRange) {
    FormatDescription format;
    format.mediaSubType = fourCC("avc1");
    format.width = 720;
    format.height = 576;
    EXPECT_EQ(format.aspectRatio(), QSizeF(1, 1));
    format.pixelAspectRatio = FormatDescription::PixelAspectRatio{4, 3};
    // The width is kept and the height scaled: 576 x 3 / 4 = 432.
    EXPECT_EQ(format.naturalSize(), QSizeF(720, 432));
    // A zero part is treated like a missing ratio and gives 1:1, which avoids dividing by zero.
    format.pixelAspectRatio = FormatDescription::PixelAspectRatio{4, 0};
    EXPECT_EQ(format.aspectRatio(), QSizeF(1, 1));
    EXPECT_EQ(format.depth(), 24);
    EXPECT_FALSE(format.fullRangeVideo());
    EXPECT_EQ(format.bitDepth(), 8);
    EXPECT_EQ(format.dynamicRange(), DynamicRange::sdr);

    struct Case {
        uint32_t subtype;
        std::optional<std::string> transfer;
        DynamicRange range;
    };
    // The subtype is asked first: the Dolby Vision codes win over a PQ transfer, and x420 gives
    // HDR10 even with HLG. For the other subtypes the transfer function decides, and one that is
    // neither PQ nor HLG gives SDR.
    const Case cases[] = {
        {fourCC("dvhe"), std::nullopt, DynamicRange::dolbyVision},
        {fourCC("dvh1"), "SMPTE_ST_2084_PQ", DynamicRange::dolbyVision},
        {fourCC("x420"), "ITU_R_2100_HLG", DynamicRange::hdr10},  // the 10-bit rule comes first
        {fourCC("avc1"), "SMPTE_ST_2084_PQ", DynamicRange::hdr10},
        {fourCC("hvc1"), "ITU_R_2100_HLG", DynamicRange::hlg},
        {fourCC("hvc1"), "ITU_R_709_2", DynamicRange::sdr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fourCharString(c.subtype).toStdString());
        FormatDescription description;
        description.mediaSubType = c.subtype;
        description.transferFunction = c.transfer;
        EXPECT_EQ(description.dynamicRange(), c.range);
    }
    EXPECT_EQ(fourCharString(fourCC("x444")), QStringLiteral("x444"));
}

TEST(DynamicInfos, ReadEveryFigureFromItsSourceEachTime) {
    int64_t bytes = 10;
    int metadataReads = 0;
    // The callbacks capture locals by reference and run on each query, so bytes and metadataReads
    // must outlive info; being declared before it, they are destroyed after it.
    DynamicInfo info(
        [&] {
            ++metadataReads;
            return DynamicInfo::Metadata{{"title", "Lecture 1"}};
        },
        [&] { return bytes; }, [] { return 128000; }, [] { return 900000; });
    EXPECT_EQ(info.bytesRead(), 10);
    bytes = 4096;
    EXPECT_EQ(info.bytesRead(), 4096);  // nothing cached
    EXPECT_EQ(info.metadata().at("title"), "Lecture 1");
    info.metadata();
    // Two calls to metadata() made two reads, so a costly source is paid for every time it is
    // asked.
    EXPECT_EQ(metadataReads, 2);
    EXPECT_EQ(info.audioBitrate(), 128000);
    EXPECT_EQ(info.videoBitrate(), 900000);
    EXPECT_DOUBLE_EQ(info.displayFPS(), 0);
    EXPECT_EQ(info.droppedVideoFrameCount, 0u);
    QSignalSpy announced(&info, &DynamicInfo::displayFPSChanged);
    info.setDisplayFPS(24.5);
    // Setting the same rate again must not send the signal a second time, which is why a single
    // announcement is expected.
    info.setDisplayFPS(24.5);
    EXPECT_EQ(announced.size(), 1);
}

TEST(CustomInputs, BaseSourceReadsAndSeeksNowhere) {
    AbstractAVIOContext source(32768, false);
    EXPECT_EQ(source.bufferSize(), 32768);
    EXPECT_FALSE(source.writable());
    uint8_t buffer[16];
    // The base class answers with what it was asked for: 16 bytes read, 8 written and offset 1234
    // reached. For the file size it returns -1, so callers can't take that result as a length
    // without checking.
    EXPECT_EQ(source.read(buffer, 16), 16);
    EXPECT_EQ(source.write(buffer, 8), 8);
    EXPECT_EQ(source.seek(1234, 0), 1234);
    EXPECT_EQ(source.fileSize(), -1);
}

TEST(PlayerTypes, UnknownTypeMakesNoPlayer) {
    // An unknown type name gives a null pointer instead of an exception or a default player, so
    // the result has to be checked before use.
    EXPECT_EQ(MediaPlayerProtocol::make("NoSuchPlayer", QUrl("file:///x.mp4"), nullptr), nullptr);
}
