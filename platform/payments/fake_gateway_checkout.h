#pragma once

#include <QByteArray>
#include <QUrl>
#include <vector>

#include "platform/payments/gateway_checkout.h"

namespace platform {

// A checkout that shows nothing: it records what was opened, and a test reports the outcomes
// (as many as it likes: only the first of each opening reaches the handler).
class FakeGatewayCheckout : public GatewayCheckout {
public:
    struct Opening {
        bool session = false;
        QByteArray optionsJson;
        QUrl page;
    };

    // What the fakes the factory made were asked; outlives them. reset() empties it.
    static std::vector<Opening>& openings();
    // The last fake made (null once it is gone).
    static FakeGatewayCheckout* last();
    static void reset();
    // Makes every following checkout a fake; `available` false makes them all unavailable.
    static void install(bool available = true);

    FakeGatewayCheckout();
    ~FakeGatewayCheckout() override;

    void dismiss() override { m_shown = false; }
    bool shown() const { return m_shown; }
    // Reports as the page would.
    void deliver(const CheckoutOutcome& outcome) { report(outcome); }

protected:
    Opened showOptions(const GatewayAddresses& gateway, const QByteArray& optionsJson) override;
    Opened showSession(const GatewayAddresses& gateway, const QUrl& page) override;

private:
    bool m_shown = false;
};

}  // namespace platform
