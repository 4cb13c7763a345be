#pragma once

#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>

#include "tests/support/test_helpers.h"

namespace testing_support {

// Every worker of the shared pool held until the end of the scope (or release()): work handed to
// a worker waits, and the GUI thread's part shows meanwhile.
class HeldWorkers {
public:
    HeldWorkers() : m_count(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < m_count; ++i)
            QThreadPool::globalInstance()->start([this] {
                ++m_holding;
                m_gate.acquire();
            });
        EXPECT_TRUE(waitUntil([&] { return m_holding == m_count; }));
    }
    ~HeldWorkers() { release(); }
    void release() {
        if (m_released) return;
        m_released = true;
        m_gate.release(m_count);
    }

private:
    int m_count;
    std::atomic<int> m_holding{0};
    QSemaphore m_gate;
    bool m_released = false;
};

}  // namespace testing_support
