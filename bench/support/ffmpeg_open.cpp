/*
 * Decodes a media file up to its first video frame with plain FFmpeg calls. Every object is a
 * local, and once the input is open each path runs through the releases at the end, which accept
 * pointers that are still null.
 */
#include "bench/support/ffmpeg_open.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace bench_support {

bool ffmpegOpenToFirstFrame(const std::string& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return false;
    avformat_find_stream_info(context, nullptr);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* decoder = stream >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "threads", "auto", 0);
    bool decoded = false;
    if (decoder && avcodec_parameters_to_context(decoder, context->streams[stream]->codecpar) >= 0 &&
        avcodec_open2(decoder, codec, &options) >= 0) {
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        while (!decoded && av_read_frame(context, packet) >= 0) {
            // A receive that fails here usually means the decoder wants more input, so the loop
            // goes on to the next packet.
            if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0)
                decoded = avcodec_receive_frame(decoder, frame) >= 0;
            av_packet_unref(packet);
        }
        // The packets can run out while a delaying decoder still holds the frame; a null packet
        // makes it give up what it has.
        if (!decoded && avcodec_send_packet(decoder, nullptr) >= 0)
            decoded = avcodec_receive_frame(decoder, frame) >= 0;
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
    av_dict_free(&options);
    avcodec_free_context(&decoder);
    avformat_close_input(&context);
    return decoded;
}

}  // namespace bench_support
