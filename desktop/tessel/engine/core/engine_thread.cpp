/*
 * Runs a function on a named POSIX thread with a configured stack size. The constructor starts the
 * thread, run() names it and calls the body, and join() waits for it, at the latest from the
 * destructor. m_started tells whether a thread is still to be joined.
 */
#include "desktop/tessel/engine/core/engine_thread.h"

#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <algorithm>
#include <cstring>

namespace tessel {

namespace {
constexpr size_t kMinimumStack = size_t{1} << 20;
}  // namespace

size_t EngineThread::stackSize() {
    // A negative setting becomes 0 before the cast, which would otherwise turn it into a huge
    // size.
    return std::max(kMinimumStack, static_cast<size_t>(std::max(TSOptions::global().stackSize.load(), 0)));
}

void EngineThread::nameCurrentThread(const std::string& name) {
    // Linux refuses names longer than 15 characters: cut them.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

EngineThread::EngineThread(std::string name, std::function<void()> body)
    : m_name(std::move(name)), m_body(std::move(body)) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize());
    // The thread works on this object through the pointer, so the object must outlive it.
    const int result = pthread_create(&m_thread, &attributes, &EngineThread::run, this);
    pthread_attr_destroy(&attributes);
    m_started = result == 0;
    if (!m_started)
        TSLog(LogLevel::error,
              [&] { return "cannot start the thread " + m_name + ": " + std::strerror(result); });
}

EngineThread::~EngineThread() { join(); }

void EngineThread::join() {
    if (!m_started) return;
    pthread_join(m_thread, nullptr);
    // Makes a later join(), such as the destructor's, return at once; joining a pthread twice is
    // undefined.
    m_started = false;
}

void* EngineThread::run(void* thread) {
    auto* self = static_cast<EngineThread*>(thread);
    nameCurrentThread(self->m_name);
    self->m_body();
    return nullptr;
}

}  // namespace tessel
