/*
 * Test support for playing a media item without a real display or sound device. A log sink counts
 * matching messages, a file input can stall, slow down or fail its reads on demand, and a harness
 * ties an item to its delegate and null outputs. A test opens the harness first, then seeks or
 * starts the outputs. The input's hold state is shared between the reading thread and the test
 * under one mutex and condition variable.
 */
#include "item_harness.h"

#include "desktop/tessel/engine/core/media_time.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "tests/support/test_helpers.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <QUrl>
#include <algorithm>
#include <chrono>
#include <thread>

using namespace tessel;

class ScopedLogCounter::Sink : public LogHandler {
public:
    Sink(std::string prefix, std::shared_ptr<LogHandler> next)
        : prefix(std::move(prefix)), next(std::move(next)) {}
    void log(LogLevel level, std::string_view message, std::string_view file, std::string_view function,
             unsigned line) override {
        if (message.starts_with(prefix)) ++count;
        if (next) next->log(level, message, file, function, line);
    }
    const std::string prefix;
    const std::shared_ptr<LogHandler> next;
    std::atomic<int> count{0};
};

// The logger and level in force are saved before the sink replaces them, and the sink passes every
// message on to that logger. Nested counters must end in reverse order, since each puts back what
// it found.
ScopedLogCounter::ScopedLogCounter(std::string prefix, LogLevel level)
    : m_previous(TSOptions::global().logger()), m_previousLevel(TSLogging::level()) {
    m_sink = std::make_shared<Sink>(std::move(prefix), m_previous);
    TSOptions::global().setLogger(m_sink);
    TSLogging::setLevel(level);
}

ScopedLogCounter::~ScopedLogCounter() {
    TSLogging::setLevel(m_previousLevel);
    TSOptions::global().setLogger(m_previous);
}

int ScopedLogCounter::count() const { return m_sink->count.load(); }

GatedFileInput::GatedFileInput(const QString& path)
    : AbstractAVIOContext(32768, false), m_file(std::fopen(path.toLocal8Bit().constData(), "rb")) {}

GatedFileInput::~GatedFileInput() {
    release();
    if (m_file) std::fclose(m_file);
}

int32_t GatedFileInput::read(uint8_t* buffer, int32_t size) {
    std::unique_lock lock(m_mutex);
    // Checked before a read, so the read that crosses the limit is still served whole. With reads
    // of 32768 bytes and a limit of 40000, two pass (65536 served) and the third waits.
    if (m_holdAfter >= 0 && m_served >= m_holdAfter) {
        m_held = true;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_holdAfter < 0; });
        m_held = false;
    }
    if (!m_file) return AVERROR_EOF;
    if (const int failing = failReads.load(); failing != 0) {
        // A positive count fails that many reads and then recovers; a negative one is never
        // counted down, so reads keep failing.
        if (failing > 0) --failReads;
        return AVERROR(EIO);
    }
    if (const int64_t rate = bytesPerSecond.load(); rate > 0) {
        // Time spent idle earns no credit: after a pause reading goes on at the rate, not in a burst.
        const double due = std::max(m_due, currentMediaTime());
        // Each read books the time of the next by the size requested: 32768 bytes at 3000000 a
        // second put it about 11 ms later.
        m_due = due + static_cast<double>(size) / static_cast<double>(rate);
        // Unlocked while sleeping, so that a seek or a query from another thread need not wait out
        // the pacing.
        lock.unlock();
        while (currentMediaTime() < due) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.lock();
    }
    const size_t read = std::fread(buffer, 1, static_cast<size_t>(size), m_file);
    m_served += static_cast<int64_t>(read);
    return read == 0 ? AVERROR_EOF : static_cast<int32_t>(read);
}

int64_t GatedFileInput::seek(int64_t offset, int32_t whence) {
    std::lock_guard lock(m_mutex);
    if (failSeeks || !m_file) return -1;
    if (std::fseek(m_file, offset, whence) != 0) return -1;
    return std::ftell(m_file);
}

int64_t GatedFileInput::fileSize() {
    std::lock_guard lock(m_mutex);
    if (!m_file) return -1;
    const long at = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    const long size = std::ftell(m_file);
    // The position is put back, or the next read would start at the end.
    std::fseek(m_file, at, SEEK_SET);
    return size;
}

void GatedFileInput::close() { closed = true; }

void GatedFileInput::holdReadsAfter(int64_t bytes) {
    std::lock_guard lock(m_mutex);
    // Compared with the total bytes served, which a seek does not reset, not with a position in
    // the file.
    m_holdAfter = bytes;
}

bool GatedFileInput::waitUntilHeld(int timeoutMs) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_held; });
}

int64_t GatedFileInput::served() {
    std::lock_guard lock(m_mutex);
    return m_served;
}

void GatedFileInput::release() {
    {
        std::lock_guard lock(m_mutex);
        m_holdAfter = -1;
    }
    m_changed.notify_all();
}

ItemHarness::ItemHarness(const QString& path, std::shared_ptr<TSOptions> options)
    : options(options ? std::move(options) : std::make_shared<TSOptions>()) {
    // Set on the caller's own options object, whatever it held before. The parameter has been
    // moved from by now, hence the explicit member access.
    this->options->hardwareDecode = false;
    item = std::make_unique<MEPlayerItem>(QUrl::fromLocalFile(path), this->options);
    item->setDelegate(&delegate);
}

ItemHarness::~ItemHarness() {
    // The outputs go first because they may still be pulling from the render source that the item
    // owns.
    stopOutputs();
    item.reset();
}

bool ItemHarness::open(int timeoutMs) {
    item->prepareToPlay();
    testing_support::waitUntil(
        [&] { return delegate.opened > 0 || delegate.failed > 0 || delegate.finished > 0; },
        std::chrono::milliseconds(timeoutMs));
    // A failure ends the wait early and gives false, as does a timeout.
    return delegate.opened > 0;
}

void ItemHarness::startOutputs(OutputRenderSourceDelegate* source) {
    if (!source) source = &item->renderSource();
    audio = std::make_unique<NullAudioOutput>();
    video = std::make_unique<NullVideoOutput>();
    audio->setRenderSource(source);
    video->setRenderSource(source);
    audio->play();
    video->play();
}

void ItemHarness::stopOutputs() {
    audio.reset();
    video.reset();
}

std::optional<bool> ItemHarness::seekAndWait(double time, int timeoutMs) {
    // Shared: an answer that comes after the wait gave up must still have somewhere to go.
    auto answer = std::make_shared<std::optional<bool>>();
    item->seek(time, [answer](bool result) { *answer = result; });
    testing_support::waitUntil([&] { return answer->has_value(); }, std::chrono::milliseconds(timeoutMs));
    // Empty when no answer came in time, which differs from false, an answer that the seek failed.
    return *answer;
}
