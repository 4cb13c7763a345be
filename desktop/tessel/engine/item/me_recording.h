#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

struct AVCodecParameters;
struct AVFormatContext;
struct AVPacket;

namespace tessel {

// The copy of a media item's packets into a file, without re-encoding: one video, one audio and
// each subtitle stream of the input, in the format the file's name asks for. Requests come from
// any thread; the recording itself is started, written, stopped and closed only by the item's
// queue (the read loop between two packets or where it rests, or an operation of its own), so that
// it never changes under a packet being written.
class MERecording {
public:
    MERecording() = default;
    ~MERecording();
    MERecording(const MERecording&) = delete;
    MERecording& operator=(const MERecording&) = delete;

    // Asks for a recording into `path` (ending a running one first); the item's queue starts it.
    void requestStart(const QString& path);
    // Asks for the running recording to end: its trailer is written once and the file closed.
    void requestStop();
    bool hasRequest() const;
    bool isRecording() const { return m_outputFormatCtx != nullptr; }

    // --- on the item's queue only ------------------------------------------------------------
    // Carries out what was asked for, with the input it reads from.
    void applyRequests(const AVFormatContext* input);
    // Copies one packet just read, when its stream is recorded. A packet of a stream whose codec
    // parameters differ from those the recording was made with (another track selected) ends the
    // recording: its packets would corrupt the file.
    void write(const AVFormatContext* input, const AVPacket& packet);
    // Ends the recording for good; later requests are ignored.
    void close();

private:
    void start(const AVFormatContext* input, const QString& path);
    void stop();

    mutable std::mutex m_requestMutex;
    // A start (with its path) or a stop (none), the last one asked for.
    std::optional<std::optional<QString>> m_request;
    bool m_closed = false;

    AVFormatContext* m_outputFormatCtx = nullptr;
    AVPacket* m_outputPacket = nullptr;
    // Input stream index → output stream index.
    std::map<int, int> m_streamMapping;
    // Output stream index → the input stream whose parameters it was made with.
    std::map<int, int> m_streamSource;
};

}  // namespace tessel
