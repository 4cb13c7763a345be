#include "desktop/tessel/engine/core/serial_work_queue.h"

#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <algorithm>
#include <cstring>
#include <pthread.h>

namespace tessel {

namespace {
constexpr size_t kMinimumStack = size_t{1} << 20;

void nameThisThread(const std::string& name) {
    // Linux keeps 15 characters and refuses longer names: cut them.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}
}  // namespace

size_t SerialWorkQueue::stackSize() {
    return std::max(kMinimumStack, static_cast<size_t>(std::max(TSOptions::global().stackSize.load(), 0)));
}

SerialWorkQueue::SerialWorkQueue(std::string name) : m_name(std::move(name)) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize());
    const int result = pthread_create(&m_thread, &attributes, &SerialWorkQueue::run, this);
    pthread_attr_destroy(&attributes);
    m_started = result == 0;
    if (!m_started) TSLog(LogLevel::error, [&] { return "cannot start the thread of " + m_name + ": " + std::strerror(result); });
}

SerialWorkQueue::~SerialWorkQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (const auto& operation : m_operations) operation->cancel();
        if (m_running) m_running->cancel();
    }
    m_changed.notify_all();
    if (m_started) pthread_join(m_thread, nullptr);
}

std::shared_ptr<SerialWorkQueue::Operation> SerialWorkQueue::addOperation(std::string suffix,
                                                                         std::function<void(Operation&)> work) {
    auto operation = std::make_shared<Operation>();
    operation->m_name = m_name + suffix;
    operation->m_work = std::move(work);
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || !m_started) {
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
    m_changed.wait(lock, [&] { return m_operations.empty() && !m_running; });
}

size_t SerialWorkQueue::operationCount() const {
    std::lock_guard lock(m_mutex);
    return m_operations.size() + (m_running ? 1 : 0);
}

void* SerialWorkQueue::run(void* queue) {
    static_cast<SerialWorkQueue*>(queue)->work();
    return nullptr;
}

void SerialWorkQueue::work() {
    nameThisThread(m_name);
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [&] { return m_stopping || !m_operations.empty(); });
        if (m_operations.empty()) return;  // stopping with nothing left
        m_running = std::move(m_operations.front());
        m_operations.pop_front();
        const std::shared_ptr<Operation> operation = m_running;
        lock.unlock();
        if (!operation->isCancelled()) {
            nameThisThread(operation->m_name);
            try {
                operation->m_work(*operation);
            } catch (const std::exception& error) {
                // An operation's failure must not end the process; the operation reports its own.
                TSLog(LogLevel::error, [&] { return operation->m_name + " failed: " + error.what(); });
            }
        }
        operation->m_work = nullptr;  // release what the work held, off the lock
        operation->m_finished = true;
        lock.lock();
        m_running.reset();
        m_changed.notify_all();
    }
}

}  // namespace tessel
