#pragma once

#include "desktop/tessel/engine/demux/abstract_avio_context.h"
#include "desktop/tessel/engine/core/log_handler.h"
#include "desktop/tessel/engine/item/me_player_delegate.h"
#include "desktop/tessel/engine/item/me_player_item.h"
#include "desktop/tessel/engine/output/null_audio_output.h"
#include "desktop/tessel/engine/output/null_video_output.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What a media item told its engine player, from whichever thread.
class RecordingDelegate : public tessel::MEPlayerDelegate {
public:
    void sourceDidOpened() override {
        if (onOpened) onOpened();
        ++opened;
    }
    void sourceDidFailed(const std::optional<tessel::TesselError>& error) override {
        std::lock_guard lock(mutex);
        failure = error;
        ++failed;
    }
    void sourceDidFinished() override { ++finished; }
    void sourceDidChange(const tessel::LoadingState& loadingState) override {
        std::lock_guard lock(mutex);
        loadingStates.push_back(loadingState);
        if (onLoadingState) onLoadingState(loadingState);
    }
    void sourceDidChange(int64_t oldBitRate, int64_t newBitrate) override {
        std::lock_guard lock(mutex);
        bitRateChanges.emplace_back(oldBitRate, newBitrate);
    }

    std::atomic<int> opened{0}, failed{0}, finished{0};
    std::mutex mutex;
    std::optional<tessel::TesselError> failure;
    std::vector<tessel::LoadingState> loadingStates;
    std::vector<std::pair<int64_t, int64_t>> bitRateChanges;
    std::function<void(const tessel::LoadingState&)> onLoadingState;  // main thread
    std::function<void()> onOpened;  // the opening thread, before `opened` counts it
};

// Counts the engine log records whose text starts with a prefix while it exists, with the log
// gate at `level` meanwhile; records still reach the sink it replaced.
class ScopedLogCounter {
public:
    explicit ScopedLogCounter(std::string prefix, tessel::LogLevel level = tessel::LogLevel::debug);
    ~ScopedLogCounter();
    ScopedLogCounter(const ScopedLogCounter&) = delete;
    ScopedLogCounter& operator=(const ScopedLogCounter&) = delete;
    int count() const;

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
    std::shared_ptr<tessel::LogHandler> m_previous;
    tessel::LogLevel m_previousLevel;
};

// A custom input over a local file whose reads can be held at a gate and whose seeks can be made
// to fail, so that a test can act while the read thread is inside FFmpeg.
class GatedFileInput : public tessel::AbstractAVIOContext {
public:
    explicit GatedFileInput(const QString& path);
    ~GatedFileInput() override;

    int32_t read(uint8_t* buffer, int32_t size) override;
    int64_t seek(int64_t offset, int32_t whence) override;
    int64_t fileSize() override;
    void close() override;

    // Reads past `bytes` wait until released.
    void holdReadsAfter(int64_t bytes);
    bool waitUntilHeld(int timeoutMs);
    void release();
    // The bytes read so far.
    int64_t served();
    std::atomic<bool> failSeeks{false};
    // The next reads fail with an I/O error, a negative count for every one from now on.
    std::atomic<int> failReads{0};
    // Reads no faster than this, as a network would (0: as fast as the disk).
    std::atomic<int64_t> bytesPerSecond{0};
    std::atomic<bool> closed{false};

private:
    std::FILE* m_file = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int64_t m_served = 0;
    double m_due = 0;
    int64_t m_holdAfter = -1;
    bool m_held = false;
};

// Options whose custom input hook hands out a given input.
class CustomInputOptions : public tessel::TSOptions {
public:
    std::shared_ptr<tessel::AbstractAVIOContext> input;
    std::shared_ptr<tessel::AbstractAVIOContext> process(const QUrl&) override { return input; }
};

// One media item with a recording delegate and, once started, null outputs pulling from it.
struct ItemHarness {
    explicit ItemHarness(const QString& path, std::shared_ptr<tessel::TSOptions> options = nullptr);
    ~ItemHarness();

    // prepareToPlay, then waits for the item to open or fail; true when it opened.
    bool open(int timeoutMs = 10000);
    // The outputs pull from the item's render source, or from `source` in its place.
    void startOutputs(tessel::OutputRenderSourceDelegate* source = nullptr);
    void stopOutputs();
    // Seeks and waits for the answer on the main thread; none when none came in time.
    std::optional<bool> seekAndWait(double time, int timeoutMs = 10000);

    std::shared_ptr<tessel::TSOptions> options;
    RecordingDelegate delegate;
    std::unique_ptr<tessel::MEPlayerItem> item;
    std::unique_ptr<tessel::NullAudioOutput> audio;
    std::unique_ptr<tessel::NullVideoOutput> video;
};
