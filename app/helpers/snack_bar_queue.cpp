/*
 * Shows messages one after another: enqueue() shows at once or stores, and the host's
 * messageHidden signal brings up the next stored one.
 */
#include "app/helpers/snack_bar_queue.h"

#include "platform/ui/snack_bar_host.h"

namespace app {

SnackBarQueue::SnackBarQueue(platform::SnackBarHost* host) : QObject(host), m_host(host) {
    connect(host, &platform::SnackBarHost::messageHidden, this, &SnackBarQueue::showNext);
}

SnackBarQueue* SnackBarQueue::of(platform::SnackBarHost* host) {
    if (!host) return nullptr;
    // The constructor makes the queue a child of its host, which is how it is found again here.
    if (auto* existing = host->findChild<SnackBarQueue*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new SnackBarQueue(host);
}

void SnackBarQueue::enqueue(const QString& text, std::chrono::milliseconds duration) {
    // The second check keeps a new message from overtaking older ones still waiting.
    if (!m_host->isShowing() && m_pending.empty()) {
        m_host->showMessage(text, duration);
        return;
    }
    m_pending.push_back({text, duration});
}

void SnackBarQueue::showNext() {
    if (m_pending.empty()) return;
    Message next = std::move(m_pending.front());
    m_pending.pop_front();
    m_host->showMessage(next.text, next.duration);
}

}  // namespace app
