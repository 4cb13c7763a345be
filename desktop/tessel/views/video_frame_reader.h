#pragma once

#include <QUrl>
#include <cstdint>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace tessel {

// The first video stream of a media file, opened for reading pictures one at a time (the still
// pictures of the thumbnail row and the GIF export; not the playing engine). Owns the demuxer,
// the decoder and one packet; used on one thread.
class VideoFrameReader {
public:
    // Opens `url` (a local file by its path, anything else by its text) and picks its first
    // video stream. Throws TesselError: formatOpenInput, formatFindStreamInfo, or "No video
    // stream".
    explicit VideoFrameReader(const QUrl& url);
    ~VideoFrameReader();
    VideoFrameReader(const VideoFrameReader&) = delete;
    VideoFrameReader& operator=(const VideoFrameReader&) = delete;

    AVFormatContext* format() const { return m_format; }
    AVStream* stream() const { return m_stream; }
    // None until `openDecoder`.
    AVCodecContext* decoder() const { return m_decoder; }

    // Opens the stream's decoder without engine options. Throws the decoder's TesselError.
    void openDecoder();
    // Empties the decoder, as before and after a seek.
    void flush();
    // Decodes the next picture of the stream into `frame`, reading packets as the decoder asks
    // and draining it at the end. False at the end of the stream or on a read or decode error.
    bool nextFrame(AVFrame* frame);
    // The picture's presentation time in seconds of the stream.
    double seconds(const AVFrame& frame) const;

private:
    AVFormatContext* m_format = nullptr;
    AVStream* m_stream = nullptr;
    AVCodecContext* m_decoder = nullptr;
    AVPacket* m_packet = nullptr;
    bool m_draining = false;
};

}  // namespace tessel
