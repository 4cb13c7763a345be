/*
 * Produces the frame times of a media file in two independent ways, through an ffprobe process and
 * through the engine's track buffers, so that a test can compare the lists directly. Input opens
 * the file and hands the packets of one track to a callback; decodeAll feeds them to a track,
 * drains frames after each packet, signals the end and drains again. Times stay integer ticks, not
 * seconds, so the comparison has no rounding.
 */
#pragma once

// Decoding media made at test time through the track buffers, and ffprobe's view of the same
// files to check the frames against.

#include "desktop/tessel/engine/demux/ffmpeg_asset_track.h"
#include "desktop/tessel/engine/demux/packet.h"
#include "desktop/tessel/engine/tracks/async_player_item_track.h"
#include "desktop/tessel/engine/tracks/sync_player_item_track.h"
#include "desktop/tessel/engine/core/ts_options.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QProcess>
#include <QString>

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace decodetest {

using namespace tessel;

struct FrameTime {
    int64_t timestamp;
    int64_t duration;
    bool operator==(const FrameTime&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrameTime. A failed comparison then prints 512+512 rather than raw bytes.
inline void PrintTo(const FrameTime& time, std::ostream* out) {
    *out << time.timestamp << "+" << time.duration;
}

// ffprobe's frames of the first stream of `type` ("v" or "a"): best-effort time and duration.
inline std::vector<FrameTime> probeFrames(const QString& path, const QString& type) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-select_streams", type + ":0", "-show_entries",
                            "frame=best_effort_timestamp,pkt_duration", "-of", "csv=p=0", path});
    // The result is not checked: when ffprobe cannot start, the output and the returned list are
    // empty, so callers assert that the list has entries.
    probe.waitForFinished(60000);
    std::vector<FrameTime> frames;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        // Skips the empty piece after the last newline, which splits into a single field.
        if (fields.size() < 2) continue;
        frames.push_back({fields[0].toLongLong(), fields[1].toLongLong()});
    }
    return frames;
}

// The input opened with every stream described, as the media item does.
struct Input {
    explicit Input(const QString& path) {
        // A failed open leaves the context null and the tracks empty, so first() returns null, and
        // closing a null context in the destructor does nothing.
        if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0) return;
        avformat_find_stream_info(context, nullptr);
        for (unsigned i = 0; i < context->nb_streams; ++i)
            tracks.push_back(FFmpegAssetTrack::make(context->streams[i]));
    }
    ~Input() {
        // The tracks were made from streams the context owns, so they are released before it
        // closes.
        tracks.clear();
        avformat_close_input(&context);
    }
    std::shared_ptr<FFmpegAssetTrack> first(MediaType type) const {
        for (const auto& track : tracks)
            if (track && track->mediaType() == type) return track;
        return nullptr;
    }
    // Hands every packet of `track` to `put`.
    template <typename Put>
    void read(const std::shared_ptr<FFmpegAssetTrack>& track, Put&& put) {
        while (true) {
            // A new packet for each read, because the callback may keep it in a queue or a list.
            // Reading runs to the end of the file or an error and does not rewind, so one Input
            // serves one pass.
            auto packet = std::make_shared<Packet>();
            if (av_read_frame(context, packet->corePacket()) < 0) return;
            if (packet->corePacket()->stream_index != track->trackID()) continue;
            packet->setAssetTrack(track, track->timebase());
            put(packet);
        }
    }
    AVFormatContext* context = nullptr;
    std::vector<std::shared_ptr<FFmpegAssetTrack>> tracks;
};

template <typename Frame>
std::vector<FrameTime> drainTrack(SyncPlayerItemTrack<Frame>& track,
                                  std::vector<std::shared_ptr<Frame>>* frames = nullptr) {
    std::vector<FrameTime> times;
    // A null frame means that none is ready now, not that the stream has ended, so callers drain
    // again after more packets.
    while (auto frame = track.getOutputRender()) {
        times.push_back({frame->timestamp, frame->duration});
        if (frames) frames->push_back(frame);
    }
    return times;
}

// Decodes the first stream of `type` through a track buffer, taking frames out as they come.
template <typename Frame>
std::vector<FrameTime> decodeAll(const QString& path, MediaType type, bool async, TSOptions& options,
                                 std::vector<std::shared_ptr<Frame>>* frames = nullptr) {
    // Declared before the track buffer and therefore destroyed after it.
    Input input(path);
    auto assetTrack = input.first(type);
    if (!assetTrack) return {};
    options.process(*assetTrack);
    std::unique_ptr<SyncPlayerItemTrack<Frame>> track;
    if (async) {
        track = std::make_unique<AsyncPlayerItemTrack<Frame>>(type, 16, &options);
    } else {
        track = std::make_unique<SyncPlayerItemTrack<Frame>>(type, 255, &options);
    }
    track->decode();
    std::vector<FrameTime> times;
    input.read(assetTrack, [&](const std::shared_ptr<Packet>& packet) {
        track->putPacket(packet);
        auto more = drainTrack(*track, frames);
        times.insert(times.end(), more.begin(), more.end());
    });
    if (async) {
        track->setIsEndOfFile(true);
        auto* asyncTrack = static_cast<AsyncPlayerItemTrack<Frame>*>(track.get());
        // The loop ends by itself once it has given out the last frames.
        while (track->state() != MECodecState::finished && track->state() != MECodecState::failed) {
            // Frames must be taken out while waiting: the decode loop blocks on a full queue of 16
            // and would not reach its finished state.
            auto more = drainTrack(*track, frames);
            times.insert(times.end(), more.begin(), more.end());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        asyncTrack->waitUntilStopped();
    } else {
        track->putEndOfFile();
    }
    auto more = drainTrack(*track, frames);
    times.insert(times.end(), more.begin(), more.end());
    // Callers get the times in presentation order, so this helper does not check the order of
    // output. `frames` keeps the order in which the track gave them out.
    std::sort(times.begin(), times.end(), [](auto& a, auto& b) { return a.timestamp < b.timestamp; });
    return times;
}

}  // namespace decodetest
