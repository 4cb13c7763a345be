#pragma once

#include <QPointer>
#include <memory>

#include "platform/payments/gateway_checkout.h"

class QDialog;

namespace platform {

class BrowserView;

// The checkout in a modal window of its own over a browser view with a profile of its own: only
// the local checkout page and the gateway's configured origins load, any other navigation or
// resource is refused, pop-ups and device features are refused, and the page holds no cookie or
// token of the app.
class WebGatewayCheckout : public GatewayCheckout {
public:
    WebGatewayCheckout();
    ~WebGatewayCheckout() override;

    void dismiss() override;

    // The window while a checkout is shown (for tests and screenshots).
    QDialog* window() const { return m_window; }
    BrowserView* view() const { return m_view; }

    static constexpr const char* kPageHost = "checkout";

protected:
    Opened showOptions(const GatewayAddresses& gateway, const QByteArray& optionsJson) override;
    Opened showSession(const GatewayAddresses& gateway, const QUrl& page) override;

private:
    Opened show(const GatewayAddresses& gateway, const QUrl& page);
    void finish(const CheckoutOutcome& outcome);
    bool allowed(const GatewayAddresses& gateway, const QUrl& url) const;

    QPointer<QDialog> m_window;
    QPointer<BrowserView> m_view;
    QUrl m_page;
    // False once the shown checkout is over: the page's late calls find nobody.
    std::shared_ptr<bool> m_live;
};

}  // namespace platform
