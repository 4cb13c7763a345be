#pragma once

#include "desktop/tessel/engine/core/engine_thread.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace tessel {

// A serial queue of operations on one worker thread of its own (the media item's open, read and
// close work; a track's decode loop). Operations run one after another in the order they were
// added; each gets a cancellation flag that it checks while it works. The worker is an engine
// thread (named, with the engine's stack size).
class SerialWorkQueue {
public:
    class Operation {
    public:
        bool isCancelled() const { return m_cancelled.load(std::memory_order_acquire); }
        void cancel() { m_cancelled.store(true, std::memory_order_release); }
        bool isFinished() const { return m_finished.load(std::memory_order_acquire); }

    private:
        friend class SerialWorkQueue;
        std::string m_name;
        std::function<void(Operation&)> m_work;
        std::atomic<bool> m_cancelled{false};
        std::atomic<bool> m_finished{false};
    };

    // `name` names the worker thread; each operation renames it to name + its own suffix
    // (the system keeps the first 15 characters).
    explicit SerialWorkQueue(std::string name);
    // Cancels what is left and waits for the running operation to return.
    ~SerialWorkQueue();
    SerialWorkQueue(const SerialWorkQueue&) = delete;
    SerialWorkQueue& operator=(const SerialWorkQueue&) = delete;

    const std::string& name() const { return m_name; }
    // Adds an operation; a cancelled one that has not started is skipped.
    std::shared_ptr<Operation> addOperation(std::string suffix, std::function<void(Operation&)> work);
    // Cancels every operation not yet finished, running or waiting.
    void cancelAllOperations();
    // Blocks until every operation added so far has finished or been skipped.
    void waitUntilAllOperationsAreFinished();
    size_t operationCount() const;

private:
    void work();

    const std::string m_name;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Operation>> m_operations;
    std::shared_ptr<Operation> m_running;
    bool m_stopping = false;
    // Last: started once everything it uses exists.
    std::unique_ptr<EngineThread> m_thread;
};

}  // namespace tessel
