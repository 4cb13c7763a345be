#pragma once

#include <cstdint>

struct AVIOContext;

namespace tessel {

// The base of a custom input source that the media item reads instead of a URL; subclasses
// override the operations. The base reads and writes nothing and seeks nowhere.
class AbstractAVIOContext {
public:
    AbstractAVIOContext(int32_t bufferSize, bool writable) : m_bufferSize(bufferSize), m_writable(writable) {}
    virtual ~AbstractAVIOContext() = default;

    int32_t bufferSize() const { return m_bufferSize; }
    bool writable() const { return m_writable; }

    virtual int32_t read(uint8_t* buffer, int32_t size) {
        (void)buffer;
        return size;
    }
    virtual int32_t write(const uint8_t* buffer, int32_t size) {
        (void)buffer;
        return size;
    }
    virtual int64_t seek(int64_t offset, int32_t whence) {
        (void)whence;
        return offset;
    }
    // The size of the source, -1 when unknown.
    virtual int64_t fileSize() { return -1; }
    virtual void close() {}

    // An FFmpeg I/O context of `bufferSize` bytes whose callbacks forward to this object (a size
    // query goes to fileSize(), never to seek()). The caller keeps this object alive while the
    // context exists and frees the context with freeContext(). Throws std::bad_alloc when FFmpeg
    // cannot allocate it.
    AVIOContext* getContext();
    static void freeContext(AVIOContext*& context);

private:
    int32_t m_bufferSize;
    bool m_writable;
};

}  // namespace tessel
