#pragma once

#include "desktop/tessel/engine/core/chapter.h"
#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/tessel_error.h"

#include <QUrl>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct AVDictionary;
struct AVFormatContext;
struct AVIOContext;
struct AVIOInterruptCB;

namespace tessel {

class AbstractAVIOContext;
class FFmpegAssetTrack;
class Packet;
class TSOptions;
struct SeekRequest;

// The opened input of a media item: FFmpeg's format context with its custom I/O. Opened, read and
// closed on the item's queue. The live figures (metadata, bytes read) are copies the queue takes
// after the open and each read, under the lock their readers on other threads take: no other
// thread touches the context while FFmpeg works on it.
class InputContext {
public:
    enum class Opened { yes, endedAtOnce, failed };

    InputContext() = default;
    ~InputContext() { close(); }
    InputContext(const InputContext&) = delete;
    InputContext& operator=(const InputContext&) = delete;

    // Opens `url` with the options' format options (a network source may use the network
    // protocols only) or their custom input, and reads the stream parameters. A failure leaves
    // nothing open and sets `error`.
    Opened open(const QUrl& url, TSOptions& options, const AVIOInterruptCB& interrupt,
                std::optional<TesselError>& error);
    void close();
    // The open input; the item's queue only.
    AVFormatContext* get() const { return m_context; }
    // Whether seeks go by byte offsets (inputs with timestamp jumps, such as MPEG-TS).
    bool seekByBytes() const { return m_seekByBytes; }
    // A description of every stream FFmpeg can describe, each discarded until a track plays it.
    std::vector<std::shared_ptr<FFmpegAssetTrack>> makeAssetTracks();

    enum class Read { packet, again, exit, end };
    // The next packet: `again` for a failure worth retrying (FFmpeg's code in `error`; an I/O
    // error is cleared so that the next read tries the source again), `exit` when interrupted,
    // `end` at the end of the input.
    Read read(Packet& packet, int& error);
    // The pause before trying again after `failures` failed reads in a row: growing from 10 ms to
    // half a second, so that a dead source costs nothing while staying responsive; none once it
    // has failed for too long (some 3.6 s), which ends the item with the read error.
    static std::optional<std::chrono::milliseconds> retryPause(int failures);
    // Executes a seek (to `target` seconds, for the log); a seek refused backwards is tried again
    // without that flag, which the options then keep. FFmpeg's result.
    int seek(const SeekRequest& request, TSOptions& options, double target);
    // Back to `start` for the next pass of a loop; false when the demuxer refused.
    bool rewind(MediaTime start);
    // Reading starts at `target` (a start position of the options).
    void seekToStart(MediaTime target);
    // The byte offset reading is at, -1 without one.
    int64_t bytePosition() const;

    // Any thread.
    std::map<std::string, std::string> metadata() const;
    int64_t bytesRead() const;
    std::vector<Chapter> chapters() const;

private:
    void takeFigures(bool metadataChanged);
    // Every connection the input opens, nested ones included (playlists, segments, keys), verifies
    // its peer: FFmpeg hands an input's own options on to those only in part.
    static int openVerified(AVFormatContext* context, AVIOContext** pb, const char* url, int flags,
                            AVDictionary** options);

    AVFormatContext* m_context = nullptr;
    std::shared_ptr<AbstractAVIOContext> m_customIO;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_metadata;
    int64_t m_bytesRead = 0;
    std::vector<Chapter> m_chapters;
    bool m_seekByBytes = false;
    // The certificate authorities TLS connections are verified against, and FFmpeg's own opener.
    std::string m_caFile;
    int (*m_defaultOpen)(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) = nullptr;
};

// Where one seek asks the demuxer to go: a target with the window around it and the flags.
struct SeekRequest {
    int64_t target = 0;
    int64_t minimum = 0;
    int64_t maximum = 0;
    int flags = 0;
    bool operator==(const SeekRequest&) const = default;
};
// The request for a seek to `seekTime` seconds into an input starting at `startSeconds`: by time
// in microseconds, to the key frame at or before the target, so that the frame at the target can
// be decoded. Every demuxer that can seek by time gets this one, transport streams included.
SeekRequest seekRequest(double startSeconds, double seekTime, int seekFlags);
// The fallback for an input that seeks by bytes and refused the time request: from `position`,
// the distance from the master clock's `clockSeconds` scaled by the input's bit rate (`bitRate`
// <= 0 when unknown), aimed `leadSeconds` (at least one key-frame interval) before the target,
// since a byte estimate can land on either side of it.
SeekRequest byteSeekRequest(double startSeconds, double seekTime, double clockSeconds, double leadSeconds,
                            int seekFlags, int64_t bitRate, int64_t position);

}  // namespace tessel
