#include "app/helpers/snack_bar_queue.h"

#include "platform/ui/snack_bar_host.h"

namespace app {

SnackBarQueue::SnackBarQueue(platform::SnackBarHost* host) : QObject(host), host_(host) {
    connect(host, &platform::SnackBarHost::messageHidden, this, &SnackBarQueue::showNext);
}

SnackBarQueue* SnackBarQueue::of(platform::SnackBarHost* host) {
    if (!host) return nullptr;
    if (auto* existing = host->findChild<SnackBarQueue*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new SnackBarQueue(host);
}

void SnackBarQueue::enqueue(const QString& text, std::chrono::milliseconds duration) {
    if (!host_->isShowing() && pending_.empty()) {
        host_->showMessage(text, duration);
        return;
    }
    pending_.push_back({text, duration});
}

void SnackBarQueue::showNext() {
    if (pending_.empty()) return;
    Message next = std::move(pending_.front());
    pending_.pop_front();
    host_->showMessage(next.text, next.duration);
}

}  // namespace app
