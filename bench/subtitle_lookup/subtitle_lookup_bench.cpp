// Per-tick subtitle lookups and bitmap subtitle decoding, each beside its anchor; the ratios are
// printed after the table.
#include "../support/ratio_reporter.h"

#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/decode/subtitle_decode.h"
#include "desktop/tessel/engine/decode/subtitle_frame.h"
#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/subtitles/ts_subtitle.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace tessel;

namespace {

// Times three pairs of benchmarks, each made of a tessel call and a plainer way to do the same
// work on equal data. The lookups ask for the subtitle at a moving time, once in a whole file of
// cues and once in a queue of frames, against a binary search over the same parts. The bitmap pair
// decodes the same encoded packets through tessel's decoder and through FFmpeg directly. Setup
// stays outside the timed loops, and main() takes the times from the reporter by benchmark name to
// print the ratios.
constexpr int kCues = 20'000;
// Seconds from one start to the next. It must stay above the 1.5 s that makeParts() gives each
// part, as binarySearch() looks at one candidate only and would miss an overlapping part.
constexpr double kCueSpacing = 2.0;
constexpr int kQueuedFrames = 255;
constexpr int kBitmapPackets = 32;

// A loaded subtitle file as a choice of the model.
class LoadedInfo : public SubtitleInfo {
public:
    // The benchmark fills the parts in directly, so no file is read or parsed.
    TSSubtitle subtitle;
    QString subtitleID() const override { return QStringLiteral("bench"); }
    QString name() const override { return QStringLiteral("bench"); }
    double delay() const override { return 0; }
    void setDelay(double) override {}
    bool isEnabled() const override { return true; }
    void setEnabled(bool) override {}
    std::vector<SubtitlePartPtr> search(double time) const override { return subtitle.search(time); }
};

// The parts come out in rising order of start, which binarySearch() needs. With 255 parts from 100
// s, the first covers 100 to 101.5 and the last 608 to 609.5.
std::vector<SubtitlePartPtr> makeParts(int count, double firstStart) {
    std::vector<SubtitlePartPtr> parts;
    for (int i = 0; i < count; ++i) {
        const double start = firstStart + i * kCueSpacing;
        parts.push_back(std::make_shared<SubtitlePart>(start, start + 1.5, QStringLiteral("Line %1").arg(i)));
    }
    return parts;
}

// The tick times near the end of the file: ten seconds of 0.1 s ticks, over and over.
double tickTime(int64_t tick) { return (kCues - 5) * kCueSpacing + static_cast<double>(tick % 100) * 0.1; }

// Every part covering `time`, by a binary search on the starts (parts do not overlap here).
std::vector<SubtitlePartPtr> binarySearch(const std::vector<SubtitlePartPtr>& parts,
                                          const std::vector<double>& starts, double time) {
    std::vector<SubtitlePartPtr> found;
    // upper_bound() gives the first start after `time`, so the entry before it is the last part
    // that has begun.
    auto after = std::upper_bound(starts.begin(), starts.end(), time);
    // The time is before the first part; stepping back from here would leave the array. The queue
    // benchmark ends here on every tick.
    if (after == starts.begin()) return found;
    const SubtitlePartPtr& candidate = parts[static_cast<size_t>(after - starts.begin() - 1)];
    // Having begun is not enough, because there are gaps: at 39,991.7 s the candidate is the part
    // from 39,990 to 39,991.5, which is already over.
    if (*candidate == time) found.push_back(candidate);
    return found;
}

// Keeps the starts at the same indexes as the parts, so that the search runs over plain numbers
// and its result still points at the right part.
std::vector<double> startsOf(const std::vector<SubtitlePartPtr>& parts) {
    std::vector<double> starts;
    for (const auto& part : parts) starts.push_back(part->start);
    return starts;
}

// The ticks run from 39,990.0 to 39,999.9 s and so cross the last five of the 20,000 cues,
// including the gaps between them. A search that walked from the front would pass nearly the whole
// file on each tick.
void modelLookup(benchmark::State& state) {
    auto info = std::make_shared<LoadedInfo>();
    info->subtitle.parts = makeParts(kCues, 0);
    SubtitleModel model;
    model.setSelectedSubtitleInfo(info);
    int64_t tick = 0;
    for (auto _ : state) benchmark::DoNotOptimize(model.subtitle(tickTime(tick++)));
}
BENCHMARK(modelLookup);

// Uses the same parts and tick times as modelLookup, so that the two differ only in how they
// search.
void binarySearchOfTheFile(benchmark::State& state) {
    const auto parts = makeParts(kCues, 0);
    const auto starts = startsOf(parts);
    int64_t tick = 0;
    for (auto _ : state) benchmark::DoNotOptimize(binarySearch(parts, starts, tickTime(tick++)));
}
BENCHMARK(binarySearchOfTheFile);

// Builds a track from a codec id alone, without opening a media file. Extradata is optional:
// SubRip gets none here, while the bitmap decoder gets what the encoder produced.
std::shared_ptr<FFmpegAssetTrack> subtitleTrack(AVCodecID codec, const uint8_t* extradata = nullptr,
                                                int size = 0) {
    AVCodecParameters* parameters = avcodec_parameters_alloc();
    parameters->codec_type = AVMEDIA_TYPE_SUBTITLE;
    parameters->codec_id = codec;
    if (extradata && size > 0) {
        // FFmpeg requires zeroed padding after extradata, as its readers may run past the end. The
        // memory must come from its own allocator because avcodec_parameters_free() releases it.
        parameters->extradata =
            static_cast<uint8_t*>(av_mallocz(static_cast<size_t>(size) + AV_INPUT_BUFFER_PADDING_SIZE));
        std::memcpy(parameters->extradata, extradata, static_cast<size_t>(size));
        parameters->extradata_size = size;
    }
    auto track = FFmpegAssetTrack::make(*parameters);
    avcodec_parameters_free(&parameters);
    return track;
}

// 255 frames queued ahead of the playback time: every tick scans them all under the lock and
// takes none (the worst case of a tick).
void embeddedLookup(benchmark::State& state) {
    // The item track receives a pointer to these options, so they have to outlive it.
    TSOptions options;
    auto track = subtitleTrack(AV_CODEC_ID_SUBRIP);
    track->subtitle =
        std::make_shared<SyncPlayerItemTrack<SubtitleFrame>>(MediaType::subtitle, 255, &options);
    for (const auto& part : makeParts(kQueuedFrames, 100)) {
        auto frame = std::make_shared<SubtitleFrame>(part, Timebase{1, 1000});
        // The timestamp counts in the frame's timebase of 1/1000 s: a part that starts at 102 s
        // gets 102000.
        frame->timestamp = static_cast<int64_t>(part->start * 1000);
        track->subtitle->outputRenderQueue.push(frame);
    }
    // The ticks stay between 50.0 and 59.9 s, well before the first frame at 100 s, so the queue
    // is as full on the last tick as on the first.
    int64_t tick = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(track->search(50 + static_cast<double>(tick++ % 100) * 0.1));
    // Lets go of the item track while the options it points to still exist.
    track->subtitle.reset();
}
BENCHMARK(embeddedLookup);

void binarySearchOfTheQueue(benchmark::State& state) {
    const auto parts = makeParts(kQueuedFrames, 100);
    const auto starts = startsOf(parts);
    int64_t tick = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(binarySearch(parts, starts, 50 + static_cast<double>(tick++ % 100) * 0.1));
}
BENCHMARK(binarySearchOfTheQueue);

// 1080p bitmap subtitles: two rectangles of the width of the picture, as a two-line subtitle.
struct BitmapPackets {
    std::vector<std::vector<uint8_t>> packets;
    std::vector<uint8_t> extradata;

    // Encodes the packets once with FFmpeg's DVD subtitle encoder, so that no sample file is
    // needed.
    BitmapPackets() {
        const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_DVD_SUBTITLE);
        AVCodecContext* context = avcodec_alloc_context3(encoder);
        context->width = 1920;
        context->height = 1080;
        context->time_base = AVRational{1, 1000};
        if (avcodec_open2(context, encoder, nullptr) < 0) return;
        // Copied after the encoder has been opened, and before its context is freed along with the
        // original bytes.
        extradata.assign(context->extradata, context->extradata + context->extradata_size);
        std::vector<uint8_t> buffer(1 << 20);
        for (int n = 0; n < kBitmapPackets; ++n) {
            std::vector<std::vector<uint8_t>> pixels(2);
            // Colours are alpha, red, green, blue: clear, white, black and a half-transparent
            // grey. The stripes use only indexes 0 to 2, so the grey is declared but not drawn.
            uint32_t palette[4] = {0x00000000, 0xFFFFFFFF, 0xFF000000, 0x80808080};
            AVSubtitleRect rects[2]{};
            AVSubtitleRect* pointers[2] = {&rects[0], &rects[1]};
            for (int r = 0; r < 2; ++r) {
                const int w = 1600, h = 60;
                // One byte per pixel holds a palette index. Stripes are 7 pixels wide: in packet 0
                // the first line starts with index 0 for columns 0 to 6, then 1, then 2, then 0
                // again. Adding n and r shifts the pattern between packets and lines.
                pixels[r].resize(static_cast<size_t>(w * h));
                // Glyph-like stripes, so that the run-length coding has work to do.
                for (int i = 0; i < w * h; ++i)
                    pixels[r][static_cast<size_t>(i)] = static_cast<uint8_t>(((i % w) / 7 + n + r) % 3);
                rects[r].type = SUBTITLE_BITMAP;
                rects[r].x = 160;
                // The lines cover rows 900 to 959 and 980 to 1039, inside the 1080-row picture.
                rects[r].y = 900 + r * 80;
                rects[r].w = w;
                rects[r].h = h;
                rects[r].nb_colors = 4;
                // The rectangle only borrows the pixels, so the vector gets its full size before
                // its address is taken.
                rects[r].data[0] = pixels[r].data();
                rects[r].linesize[0] = w;
                rects[r].data[1] = reinterpret_cast<uint8_t*>(palette);
            }
            // The subtitle refers to local arrays, so it must not go to avsubtitle_free(), which
            // would try to free them.
            AVSubtitle subtitle{};
            subtitle.num_rects = 2;
            subtitle.rects = pointers;
            subtitle.end_display_time = 2000;
            const int size =
                avcodec_encode_subtitle(context, buffer.data(), static_cast<int>(buffer.size()), &subtitle);
            // An encoder error is negative and adds no packet. The copy takes only the bytes
            // written, as the buffer is used again.
            if (size > 0) packets.emplace_back(buffer.begin(), buffer.begin() + size);
        }
        avcodec_free_context(&context);
    }
};

// The library may call a benchmark function several times to find its iteration count; the static
// object keeps the encoding to one time for both decoders.
const BitmapPackets& bitmapPackets() {
    static const BitmapPackets packets;
    return packets;
}

std::shared_ptr<Packet> packetOf(const std::vector<uint8_t>& bytes,
                                 const std::shared_ptr<FFmpegAssetTrack>& track, int64_t pts) {
    auto packet = std::make_shared<Packet>();
    av_new_packet(packet->corePacket(), static_cast<int>(bytes.size()));
    std::memcpy(packet->corePacket()->data, bytes.data(), bytes.size());
    // Set after av_new_packet(), which resets the packet's fields as well as allocating its data.
    packet->corePacket()->pts = pts;
    packet->setAssetTrack(track, Timebase{1, 1000});
    return packet;
}

void bitmapDecode(benchmark::State& state) {
    const BitmapPackets& source = bitmapPackets();
    auto track = subtitleTrack(AV_CODEC_ID_DVD_SUBTITLE, source.extradata.data(),
                               static_cast<int>(source.extradata.size()));
    track->setTimebase(Timebase{1, 1000});
    std::vector<std::shared_ptr<Packet>> packets;
    // Packets are 2000 ms apart, so packet 3 has a pts of 6000.
    for (size_t i = 0; i < source.packets.size(); ++i)
        packets.push_back(packetOf(source.packets[i], track, static_cast<int64_t>(i) * 2000));
    TSOptions options;
    SubtitleDecode decoder(track, &options);
    size_t next = 0;
    for (auto _ : state) {
        // Goes round the prepared packets, so the loop can run for more iterations than there are
        // packets.
        decoder.decodeFrame(packets[next++ % packets.size()],
                            [](DecodeResult result) { benchmark::DoNotOptimize(result); });
    }
}
BENCHMARK(bitmapDecode)->Unit(benchmark::kMillisecond);

void bareBitmapDecode(benchmark::State& state) {
    const BitmapPackets& source = bitmapPackets();
    auto track = subtitleTrack(AV_CODEC_ID_DVD_SUBTITLE, source.extradata.data(),
                               static_cast<int>(source.extradata.size()));
    const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_DVD_SUBTITLE);
    AVCodecContext* context = avcodec_alloc_context3(decoder);
    // Must come before avcodec_open2(), because the decoder reads its size and palette from the
    // extradata as it opens.
    avcodec_parameters_to_context(context, track->codecpar());
    avcodec_open2(context, decoder, nullptr);
    std::vector<std::shared_ptr<Packet>> packets;
    for (size_t i = 0; i < source.packets.size(); ++i)
        packets.push_back(packetOf(source.packets[i], track, static_cast<int64_t>(i) * 2000));
    AVSubtitle subtitle{};
    size_t next = 0;
    for (auto _ : state) {
        int got = 0;
        avcodec_decode_subtitle2(context, &subtitle, &got, packets[next++ % packets.size()]->corePacket());
        // A decoded subtitle owns its rectangles, so it is freed within the loop, and the freeing
        // is part of the measured time.
        if (got) avsubtitle_free(&subtitle);
    }
    avcodec_free_context(&context);
}
BENCHMARK(bareBitmapDecode)->Unit(benchmark::kMillisecond);

// Divides time by time, so a value above 1 means that tessel took longer: 300 ns against 150 ns
// prints 2.00x.
void printRatio(const bench_support::RatioReporter& reporter, const char* ours, const char* anchor,
                const char* what) {
    const auto a = reporter.nsPerIteration.find(anchor);
    const auto o = reporter.nsPerIteration.find(ours);
    // A benchmark left out by a filter has no entry, and its line is then skipped.
    if (a == reporter.nsPerIteration.end() || o == reporter.nsPerIteration.end() || a->second <= 0) return;
    std::printf("%s: %s / %s = %.2fx\n", what, ours, anchor, o->second / a->second);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These names must match the functions given to BENCHMARK; after a rename the lookup finds
    // nothing and the line silently disappears.
    printRatio(reporter, "modelLookup", "binarySearchOfTheFile", "tick near the end of 20,000 cues");
    printRatio(reporter, "embeddedLookup", "binarySearchOfTheQueue", "tick over 255 queued frames");
    printRatio(reporter, "bitmapDecode", "bareBitmapDecode", "1080p bitmap subtitle");
    benchmark::Shutdown();
    return 0;
}
