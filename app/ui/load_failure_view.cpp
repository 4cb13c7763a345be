/*
 * Shows a failed load as a sentence above a retry button, both centred between two stretches. A
 * failure arrives as a kind, a message or the exception being handled, and each way ends in the
 * constructor that takes a sentence, which builds the widgets. A click queues the caller's retry
 * or, without one, reloadPage(), which climbs the parents to the page.
 */
#include "app/ui/load_failure_view.h"

#include <QLabel>
#include <QNetworkInformation>
#include <QVBoxLayout>

#include "app/ui/primary_button.h"
#include "platform/ui/route_aware.h"

namespace app {

LoadFailureView::LoadFailureView(NetworkFailureKind kind, std::function<void()> retry, QWidget* parent)
    : LoadFailureView(NetworkFailure::sentence(kind), std::move(retry), parent) {
    // The constructor delegated to has worked the kind out from the sentence; the caller's own
    // kind replaces that result.
    m_kind = kind;
}

// A sentence that equals neither of the two compared here counts as a server fault, yet is still
// shown as given.
LoadFailureView::LoadFailureView(const QString& sentence, std::function<void()> retry, QWidget* parent)
    : QWidget(parent),
      m_kind(sentence == QLatin1String(NetworkFailure::kNoConnection) ? NetworkFailureKind::noConnection
             : sentence == QLatin1String(NetworkFailure::kNoAnswer)   ? NetworkFailureKind::noAnswer
                                                                      : NetworkFailureKind::serverFault) {
    setObjectName(QStringLiteral("loadFailure"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#loadFailure { background: #FAFAFA; }"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    m_sentence = new QLabel(sentence, this);
    m_sentence->setObjectName(QStringLiteral("loadFailureText"));
    m_sentence->setAlignment(Qt::AlignCenter);
    m_sentence->setWordWrap(true);
    m_sentence->setStyleSheet(QStringLiteral("color: #222222; font-size: 18px; font-weight: 500;"));
    column->addWidget(m_sentence);
    column->addSpacing(16);
    PrimaryButton::Params button;
    button.text = QString::fromLatin1(kRetry);
    // Queued: the retry usually replaces this view, which must not die inside its own click.
    button.onPressed = [this, retry = std::move(retry)] {
        if (retry) {
            // The view is the call's context, so Qt discards the queued retry if the view is
            // destroyed first.
            QMetaObject::invokeMethod(this, retry, Qt::QueuedConnection);
        } else {
            // The result is dropped: with no page above the view, the click does nothing.
            QMetaObject::invokeMethod(
                this, [this] { (void)reloadPage(); }, Qt::QueuedConnection);
        }
    };
    auto* retryButton = new PrimaryButton(std::move(button), this);
    retryButton->setObjectName(QStringLiteral("retryButton"));
    m_retry = retryButton;
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    column->addStretch();
}

LoadFailureView* LoadFailureView::forMessage(const QString& message, std::function<void()> retry,
                                             QWidget* parent) {
    return new LoadFailureView(sentenceForMessage(message), std::move(retry), parent);
}

LoadFailureView* LoadFailureView::forCurrentException(std::function<void()> retry, QWidget* parent) {
    return new LoadFailureView(NetworkFailure::currentKind(), std::move(retry), parent);
}

QString LoadFailureView::sentence() const { return m_sentence->text(); }

// The nearest RouteAware ancestor wins. The view is not touched after the call, since the page's
// reload may replace it.
bool LoadFailureView::reloadPage() {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* page = dynamic_cast<platform::RouteAware*>(up)) {
            page->routeShownAgain();
            return true;
        }
    }
    return false;
}

QString LoadFailureView::sentenceForMessage(const QString& message) {
    for (const char* plain :
         {NetworkFailure::kNoConnection, NetworkFailure::kNoAnswer, NetworkFailure::kServerFault})
        if (message == QLatin1String(plain)) return message;
    // The backend is loaded only if no instance exists yet. If none can be loaded, the offline
    // check is skipped and the message ends as a server fault.
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        // Only Disconnected counts as offline; an unknown or merely local reachability falls
        // through to the server fault.
        if (QNetworkInformation::instance()->reachability() ==
            QNetworkInformation::Reachability::Disconnected)
            return NetworkFailure::sentence(NetworkFailureKind::noConnection);
    }
    return NetworkFailure::sentence(NetworkFailureKind::serverFault);
}

}  // namespace app
