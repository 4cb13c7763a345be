/*
 * Connects FFmpeg's C callbacks to the virtual methods of an input source. The object's own
 * address travels as the opaque pointer, and each callback casts it back to make the call.
 */
#include "desktop/tessel/engine/demux/abstract_avio_context.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <new>

namespace tessel {

namespace {
AbstractAVIOContext* source(void* opaque) { return static_cast<AbstractAVIOContext*>(opaque); }

int readPacket(void* opaque, uint8_t* buffer, int size) {
    const int32_t read = source(opaque)->read(buffer, size);
    // FFmpeg wants the end of the input as an error code, not as an empty read.
    return read == 0 ? AVERROR_EOF : read;
}

int writePacket(void* opaque, uint8_t* buffer, int size) { return source(opaque)->write(buffer, size); }

int64_t seekPacket(void* opaque, int64_t offset, int whence) {
    // AVSEEK_FORCE may be combined with the origin; it is masked out so that seek() sees the plain
    // origin.
    if (whence & AVSEEK_SIZE) return source(opaque)->fileSize();
    return source(opaque)->seek(offset, whence & ~AVSEEK_FORCE);
}
}  // namespace

AVIOContext* AbstractAVIOContext::getContext() {
    auto* buffer = static_cast<unsigned char*>(av_malloc(static_cast<size_t>(m_bufferSize)));
    if (!buffer) throw std::bad_alloc();
    AVIOContext* context = avio_alloc_context(buffer, m_bufferSize, m_writable ? 1 : 0, this, &readPacket,
                                              m_writable ? &writePacket : nullptr, &seekPacket);
    if (!context) {
        // A failed allocation does not take over the buffer, so it is freed here.
        av_free(buffer);
        throw std::bad_alloc();
    }
    return context;
}

void AbstractAVIOContext::freeContext(AVIOContext*& context) {
    if (!context) return;
    // FFmpeg may have replaced the buffer since getContext(), so the context's current one is
    // freed; avio_context_free() leaves it alone.
    av_freep(&context->buffer);
    avio_context_free(&context);
}

}  // namespace tessel
