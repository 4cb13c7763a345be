/*
 * Holds what both kinds of checkout share: one report per opening, the session address, the local
 * options page and the factory. Each open call rearms m_reported and then hands over to the
 * subclass's showOptions() or showSession(). The subclass answers later through report(), which
 * passes the first outcome to the handler.
 */
#include "platform/payments/gateway_checkout.h"

#include <QUrlQuery>

#include "platform/payments/web_gateway_checkout.h"

namespace platform {
namespace {

// A static inside the function is built on first use, so a factory can be set at any time, even
// during static initialisation.
GatewayCheckout::Factory& checkoutFactory() {
    static GatewayCheckout::Factory factory;
    return factory;
}

// JSON text made safe inside a script element: no "</script>" or comment opener can end it.
QByteArray scriptSafe(QByteArray json) {
    json.replace("<", "\\u003c");
    json.replace(">", "\\u003e");
    json.replace("&", "\\u0026");
    return json;
}

}  // namespace

GatewayCheckout::~GatewayCheckout() = default;

GatewayCheckout::Opened GatewayCheckout::openOptions(const GatewayAddresses& gateway,
                                                     const QByteArray& optionsJson) {
    // Cleared before showing, so an outcome reported while the checkout is still being shown
    // counts for this opening.
    m_reported = false;
    return showOptions(gateway, optionsJson);
}

GatewayCheckout::Opened GatewayCheckout::openSession(const GatewayAddresses& gateway, const QString& orderId,
                                                     const QString& paymentSessionId,
                                                     const CheckoutTheme& theme) {
    m_reported = false;
    return showSession(gateway, sessionUrl(gateway, orderId, paymentSessionId, theme));
}

void GatewayCheckout::report(const CheckoutOutcome& outcome) {
    // The flag is set before the handler runs, so a report made from within the handler is
    // dropped. It is set without a handler too: one installed afterwards hears nothing of this
    // opening.
    if (m_reported) return;
    m_reported = true;
    // The handler may end the owner, and this object with it: nothing is touched after the call.
    if (Handler handler = m_handler) handler(outcome);
}

QUrl GatewayCheckout::sessionUrl(const GatewayAddresses& gateway, const QString& orderId,
                                 const QString& paymentSessionId, const CheckoutTheme& theme) {
    QUrl url = gateway.sessionPage;
    // Starting from the page's own query keeps its parameters: "?a=1" becomes
    // "?a=1&payment_session_id=...", since setQuery() below replaces the whole query.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("payment_session_id"), paymentSessionId);
    query.addQueryItem(QStringLiteral("order_id"), orderId);
    QUrl back;
    back.setScheme(QStringLiteral("velmora-local"));
    back.setHost(QString::fromLatin1(kReturnHost));
    back.setPath(QStringLiteral("/"));
    query.addQueryItem(QStringLiteral("return_url"), back.toString());
    // Empty theme values are left out rather than sent as empty parameters.
    if (!theme.navigationBarBackground.isEmpty())
        query.addQueryItem(QStringLiteral("theme_bar"), theme.navigationBarBackground);
    if (!theme.navigationBarText.isEmpty())
        query.addQueryItem(QStringLiteral("theme_text"), theme.navigationBarText);
    if (!theme.primaryFont.isEmpty()) query.addQueryItem(QStringLiteral("theme_font"), theme.primaryFont);
    url.setQuery(query);
    return url;
}

// Builds the page in three pieces around the script address and the options. The handler, modal
// and external entries are assigned after the options are read, so they replace any of the same
// name in optionsJson. Outcomes leave the page as a navigation to /message with kind, code and
// message in the query. If the checkout script did not define its constructor, the page reports an
// error with code UNAVAILABLE instead of opening.
QByteArray GatewayCheckout::optionsPage(const QUrl& checkoutScript, const QByteArray& optionsJson) {
    // The address lands in an HTML attribute, so it is URL-encoded first and HTML-escaped second;
    // an "&" in its query becomes "&amp;", which the browser turns back.
    const QByteArray script = checkoutScript.toString(QUrl::FullyEncoded).toHtmlEscaped().toUtf8();
    return QByteArray(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Checkout</title>
<style>html,body{margin:0;height:100%;font-family:sans-serif;background:#f4f4f4}</style>
<script src=")") +
           script + QByteArray(R"("></script></head><body>
<script>
(function () {
  function report(kind, detail) {
    var query = 'kind=' + encodeURIComponent(kind);
    if (detail && detail.code) query += '&code=' + encodeURIComponent(String(detail.code));
    if (detail && detail.description) query += '&message=' + encodeURIComponent(String(detail.description));
    location.href = location.protocol + '//' + location.host + '/message?' + query;
  }
  var options = )") +
           scriptSafe(optionsJson) + QByteArray(R"(;
  options.handler = function () { report('success'); };
  options.modal = { ondismiss: function () { report('closed'); } };
  options.external = { wallets: ['wallet'], handler: function () { report('wallet'); } };
  if (typeof Razorpay !== 'function') {
    report('error', { code: 'UNAVAILABLE', description: 'The checkout could not be loaded.' });
    return;
  }
  var checkout = new Razorpay(options);
  checkout.on('payment.failed', function (response) { report('error', response && response.error); });
  checkout.open();
})();
</script></body></html>
)");
}

std::unique_ptr<GatewayCheckout> GatewayCheckout::create() {
    // An empty factory selects the browser window, so setFactory(nullptr) restores the default.
    if (checkoutFactory()) return checkoutFactory()();
    return std::make_unique<WebGatewayCheckout>();
}

void GatewayCheckout::setFactory(Factory factory) { checkoutFactory() = std::move(factory); }

}  // namespace platform
