/*
 * Runs operations one at a time on a single worker thread. Adding appends under m_mutex and
 * signals m_changed; the worker moves the front entry to m_running, runs it off the lock, then
 * clears m_running and signals again for the waiters. Cancelling just sets a flag, so work that is
 * already running ends when it chooses to return.
 */
#include "desktop/tessel/engine/core/serial_work_queue.h"

#include "desktop/tessel/engine/core/ts_log.h"

namespace tessel {

SerialWorkQueue::SerialWorkQueue(std::string name)
    : m_name(std::move(name)), m_thread(std::make_unique<EngineThread>(m_name, [this] { work(); })) {}

SerialWorkQueue::~SerialWorkQueue() {
    {
        std::lock_guard lock(m_mutex);
        // The worker still takes the cancelled entries one by one, marking each finished without
        // calling its work, and returns when the deque is empty.
        m_stopping = true;
        for (const auto& operation : m_operations) operation->cancel();
        if (m_running) m_running->cancel();
    }
    m_changed.notify_all();
    m_thread->join();
}

std::shared_ptr<SerialWorkQueue::Operation> SerialWorkQueue::addOperation(
    std::string suffix, std::function<void(Operation&)> work) {
    auto operation = std::make_shared<Operation>();
    operation->m_name = m_name + suffix;
    operation->m_work = std::move(work);
    {
        std::lock_guard lock(m_mutex);
        // Queued without a started worker, the entry would block
        // waitUntilAllOperationsAreFinished() for ever.
        if (m_stopping || !m_thread->isStarted()) {
            operation->cancel();
            operation->m_finished = true;
            return operation;
        }
        m_operations.push_back(operation);
    }
    m_changed.notify_all();
    return operation;
}

void SerialWorkQueue::cancelAllOperations() {
    std::lock_guard lock(m_mutex);
    for (const auto& operation : m_operations) operation->cancel();
    if (m_running) m_running->cancel();
}

void SerialWorkQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock lock(m_mutex);
    // A running operation has already left the deque, so both are tested. An operation that waits
    // here on its own queue never returns.
    m_changed.wait(lock, [&] { return m_operations.empty() && !m_running; });
}

size_t SerialWorkQueue::operationCount() const {
    std::lock_guard lock(m_mutex);
    return m_operations.size() + (m_running ? 1 : 0);
}

void SerialWorkQueue::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [&] { return m_stopping || !m_operations.empty(); });
        if (m_operations.empty()) return;  // stopping with nothing left
        m_running = std::move(m_operations.front());
        m_operations.pop_front();
        const std::shared_ptr<Operation> operation = m_running;
        lock.unlock();
        if (!operation->isCancelled()) {
            EngineThread::nameCurrentThread(operation->m_name);
            try {
                operation->m_work(*operation);
            } catch (const std::exception& error) {
                // An operation's failure must not end the process; the operation reports its own.
                TSLog(LogLevel::error, [&] { return operation->m_name + " failed: " + error.what(); });
            }
        }
        // isFinished() can turn true shortly before operationCount() drops, which needs the lock.
        operation->m_work = nullptr;  // release what the work held, off the lock
        operation->m_finished = true;
        lock.lock();
        m_running.reset();
        m_changed.notify_all();
    }
}

}  // namespace tessel
