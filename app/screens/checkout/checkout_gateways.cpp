/*
 * Tells where a gateway's checkout is loaded from and which origins it may use. An override
 * replaces the settings' addresses as a whole; the table of overrides is shared by the whole
 * program, so setAddresses affects later calls of addresses.
 */
#include "app/screens/checkout/checkout_gateways.h"

#include <map>

#include "app/flavors/app_settings.h"

namespace app {
namespace {

std::map<PaymentGateway, platform::GatewayAddresses>& checkoutGatewayOverrides() {
    static std::map<PaymentGateway, platform::GatewayAddresses> table;
    return table;
}

// Drops path and query. A port of 8443 is kept; a URL without one gives -1, which leaves the
// origin's port unset too.
QUrl checkoutOriginOf(const QUrl& url) {
    QUrl origin;
    origin.setScheme(url.scheme());
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin;
}

}  // namespace

platform::GatewayAddresses CheckoutGateways::addresses(PaymentGateway gateway) {
    if (const auto it = checkoutGatewayOverrides().find(gateway); it != checkoutGatewayOverrides().end())
        return it->second;
    platform::GatewayAddresses addresses;
    const AppSettings& settings = AppSettings::current();
    if (gateway == PaymentGateway::cashfree) {
        addresses.sessionPage = QUrl(settings.cashfreeCheckoutPage);
        // An empty or malformed setting is invalid and adds no origin.
        if (addresses.sessionPage.isValid())
            addresses.origins.append(checkoutOriginOf(addresses.sessionPage));
    } else {
        addresses.checkoutScript = QUrl(settings.razorpayCheckoutScript);
        if (addresses.checkoutScript.isValid())
            addresses.origins.append(checkoutOriginOf(addresses.checkoutScript));
    }
    return addresses;
}

// Clearing a gateway that has no override changes nothing.
void CheckoutGateways::setAddresses(PaymentGateway gateway,
                                    std::optional<platform::GatewayAddresses> addresses) {
    if (addresses)
        checkoutGatewayOverrides()[gateway] = std::move(*addresses);
    else
        checkoutGatewayOverrides().erase(gateway);
}

platform::CheckoutTheme CheckoutGateways::theme() {
    return {u"#FF6B6C"_qs, u"#FFFFFF"_qs, u"Manrope"_qs, u"Manrope"_qs};
}

}  // namespace app
