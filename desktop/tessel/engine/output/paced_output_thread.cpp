/*
 * Loops on a thread that sleeps until a deadline, calls the tick and moves the deadline on by one
 * interval. Requests to play, tick once or stop set their flag under the mutex and then notify, so
 * the loop cannot miss one between its check and its sleep. Pausing needs no wake-up: the loop
 * reads that flag again before it ticks.
 */
#include "desktop/tessel/engine/output/paced_output_thread.h"

#include "desktop/tessel/engine/core/media_time.h"

namespace tessel {

namespace {
// Late by more than this, the thread gives up the missed ticks.
constexpr double kLongestCatchUp = 0.1;
}  // namespace

PacedOutputThread::PacedOutputThread(std::string name, double intervalSeconds, Tick tick)
    : m_interval(intervalSeconds),
      m_tick(std::move(tick)),
      m_thread(std::make_unique<EngineThread>(std::move(name), [this] { run(); })) {}

PacedOutputThread::~PacedOutputThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread->join();
}

void PacedOutputThread::play() {
    {
        std::lock_guard lock(m_mutex);
        m_playing = true;
    }
    m_changed.notify_all();
}

void PacedOutputThread::pause() { m_playing = false; }

void PacedOutputThread::tickOnce() {
    {
        std::lock_guard lock(m_mutex);
        m_once = true;
    }
    m_changed.notify_all();
}

void PacedOutputThread::run() {
    std::unique_lock lock(m_mutex);
    double next = currentMediaTime();
    while (!m_stopping) {
        if (!m_playing && !m_once) {
            m_changed.wait(lock, [&] { return m_stopping || m_playing.load() || m_once.load(); });
            // The old deadline is stale after a sleep; the first tick is due at once.
            next = currentMediaTime();
            continue;
        }
        // Only stopping cuts this wait short.
        m_changed.wait_until(lock, hostTimePoint(next), [&] { return m_stopping; });
        if (m_stopping) break;
        const double now = currentMediaTime();
        // When 0.05 s late the deadline stands and missed ticks follow quickly; when 0.25 s late
        // it restarts from now.
        if (now - next > kLongestCatchUp) next = now;
        // The tick may call play() or tickOnce(), which take this mutex.
        lock.unlock();
        // A late wake-up delays what the tick hands out, not the clock: it is stamped now.
        if (m_once.exchange(false) || m_playing) m_tick(now);
        lock.lock();
        next += m_interval;
    }
}

}  // namespace tessel
