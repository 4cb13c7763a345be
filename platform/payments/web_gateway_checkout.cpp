/*
 * Shows a checkout in a modal browser window and turns what happens there into one outcome.
 * showOptions() registers a local page and showSession() takes a hosted one; both go through
 * show(), which wires the browser's callbacks. A page message, a return navigation or a closed
 * window leads to finish(), which takes the window down and then reports. Each opening has its own
 * shared m_live flag, checked by the callbacks before they touch this object, because they can
 * outlive both the opening and the object.
 */
#include "platform/payments/web_gateway_checkout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "platform/embedder/browser_view.h"
#include "platform/embedder/local_pages.h"

namespace platform {
namespace {

// The checkout's window: closing it is the student's "no".
class CheckoutWindow : public QDialog {
public:
    explicit CheckoutWindow(std::function<void()> onClosed, QWidget* parent)
        : QDialog(parent), m_onClosed(std::move(onClosed)) {}

    // Dropping the callback before close() keeps the close events from reporting.
    void closeQuietly() {
        m_onClosed = nullptr;
        close();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        QDialog::closeEvent(event);
        notify();
    }
    // Escape rejects a dialog without a close event, so this path has to notify as well.
    void reject() override {
        QDialog::reject();
        notify();
    }

private:
    void notify() {
        // One close can pass through both closeEvent() and reject(). Taking the callback out first
        // makes the second call do nothing, and the local copy keeps the function alive while it
        // runs.
        if (auto onClosed = std::exchange(m_onClosed, nullptr)) onClosed();
    }
    std::function<void()> m_onClosed;
};

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

CheckoutOutcome outcomeOfMessage(const QUrl& message) {
    const QUrlQuery query(message);
    const QString kind = query.queryItemValue(QStringLiteral("kind"));
    CheckoutOutcome outcome;
    // A missing or unknown kind falls through to error, so it never passes for a success.
    outcome.kind = kind == QLatin1String("success")  ? CheckoutOutcome::Kind::success
                   : kind == QLatin1String("wallet") ? CheckoutOutcome::Kind::externalWallet
                   : kind == QLatin1String("closed") ? CheckoutOutcome::Kind::closed
                                                     : CheckoutOutcome::Kind::error;
    outcome.code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    outcome.message = query.queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded);
    return outcome;
}

CheckoutOutcome outcomeOfReturn(const QUrl& back) {
    const QUrlQuery query(back);
    CheckoutOutcome outcome;
    outcome.orderId = query.queryItemValue(QStringLiteral("order_id"), QUrl::FullyDecoded);
    const QString status = query.queryItemValue(QStringLiteral("outcome"));
    // A return address without an outcome parameter counts as success; any value other than
    // "success" is an error.
    outcome.kind = status.isEmpty() || status == QLatin1String("success") ? CheckoutOutcome::Kind::success
                                                                          : CheckoutOutcome::Kind::error;
    return outcome;
}

}  // namespace

WebGatewayCheckout::WebGatewayCheckout() = default;

WebGatewayCheckout::~WebGatewayCheckout() {
    clear();
    dismiss();
}

void WebGatewayCheckout::dismiss() {
    // Comes first, so that nothing triggered by closing the window can reach finish().
    if (m_live) *m_live = false;
    if (auto* window = static_cast<CheckoutWindow*>(m_window.data())) {
        window->closeQuietly();
        window->deleteLater();
    }
    m_window = nullptr;
    m_view = nullptr;
    // finish() leaves the local page registered, so it is removed here: at the next opening, at an
    // outside dismiss() or in the destructor.
    if (LocalPages::isLocal(m_page)) LocalPages::removePage(m_page);
    m_page = QUrl();
}

bool WebGatewayCheckout::allowed(const GatewayAddresses& gateway, const QUrl& url) const {
    // Local addresses are judged by host alone and never by the gateway's origins, so other local
    // pages stay out of this window.
    if (LocalPages::isLocal(url)) return url.host() == QLatin1String(kPageHost);
    for (const QUrl& origin : gateway.origins)
        if (sameOrigin(origin, url)) return true;
    return false;
}

GatewayCheckout::Opened WebGatewayCheckout::showOptions(const GatewayAddresses& gateway,
                                                        const QByteArray& optionsJson) {
    // The previous page is taken down before a new one is put under the same host.
    dismiss();
    const QUrl page =
        LocalPages::putPage(QString::fromLatin1(kPageHost), optionsPage(gateway.checkoutScript, optionsJson));
    const Opened opened = show(gateway, page);
    // m_page is set only for a shown checkout; otherwise the page is removed at once, as no window
    // will need it.
    if (opened == Opened::shown)
        m_page = page;
    else
        LocalPages::removePage(page);
    return opened;
}

GatewayCheckout::Opened WebGatewayCheckout::showSession(const GatewayAddresses& gateway, const QUrl& page) {
    dismiss();
    return show(gateway, page);
}

GatewayCheckout::Opened WebGatewayCheckout::show(const GatewayAddresses& gateway, const QUrl& page) {
    // A fresh flag per opening: callbacks of an earlier one keep their own flag, which stays
    // false. The lambdas hold it by value, so it can be read after this object is gone.
    m_live = std::make_shared<bool>(true);
    const std::shared_ptr<bool> live = m_live;
    BrowserView::Policy policy;
    policy.ownProfile = true;
    policy.localPagesOnOwnProfile = true;
    // The session kind comes back to the app's own return address: read, never loaded.
    policy.acceptNavigation = [this, live, gateway](const QUrl& url) {
        if (!*live) return false;
        // Checked before allowed(), which would refuse this host too, but without reading the
        // outcome from the address.
        if (url.scheme() == QLatin1String(LocalPages::kScheme) && url.host() == QLatin1String(kReturnHost)) {
            finish(outcomeOfReturn(url));
            return false;
        }
        return allowed(gateway, url);
    };
    policy.acceptRequest = [this, live, gateway](const QUrl& url) { return *live && allowed(gateway, url); };
    policy.pageMessage = [this, live](const QUrl& message) {
        if (*live) finish(outcomeOfMessage(message));
    };

    auto* window = new CheckoutWindow(
        [this, live] {
            // A default CheckoutOutcome has the kind closed.
            if (*live) finish(CheckoutOutcome{});
        },
        QApplication::activeWindow());
    window->setObjectName(QStringLiteral("gatewayCheckout"));
    window->setWindowTitle(QStringLiteral("Checkout"));
    window->setWindowModality(Qt::ApplicationModal);
    // Deletion is left to finish() and dismiss(), which call deleteLater() because they may be
    // running inside a callback of this window or its view.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(480, 640);
    BrowserView* view = BrowserView::create(std::move(policy), window);
    if (!view) {
        // Nothing was shown or stored in m_window yet, and deleting the window does not run its
        // callback, so no outcome is reported.
        delete window;
        return Opened::unavailable;
    }
    view->setObjectName(QStringLiteral("gatewayCheckoutView"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    m_window = window;
    m_view = view;
    view->load(page, {});
    window->show();
    return Opened::shown;
}

void WebGatewayCheckout::finish(const CheckoutOutcome& outcome) {
    if (m_live) *m_live = false;
    // The window goes first (quietly), so the report below is the only one.
    if (m_window) {
        QPointer<QDialog> window = m_window;
        static_cast<CheckoutWindow*>(window.data())->closeQuietly();
        window->deleteLater();
        m_window = nullptr;
        m_view = nullptr;
    }
    // Must stay last: the handler may destroy this object, so the members are settled before it
    // runs.
    report(outcome);
}

}  // namespace platform
