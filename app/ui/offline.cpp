/*
 * A failure view with the sentence for an empty message, given its own background through its
 * object name.
 */
#include "app/ui/offline.h"

namespace app {

Offline::Offline(QWidget* parent, std::function<void()> retry)
    : LoadFailureView(LoadFailureView::sentenceForMessage({}), std::move(retry), parent) {
    setObjectName(QStringLiteral("offline"));
    setStyleSheet(QStringLiteral("#offline { background: #FAFAFA; }"));
}

}  // namespace app
