#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace platform {

// How one opened checkout ended, as its page reported it. Nothing here proves a payment: the
// owner asks its server for the order's status whatever the page said.
struct CheckoutOutcome {
    enum class Kind {
        success,         // the page reported a payment (the options kind), or returned (the session kind)
        error,           // the page reported a failed or declined payment
        externalWallet,  // the student chose a wallet the page does not handle itself
        closed,          // the window was closed before the page reported anything
    };
    Kind kind = Kind::closed;
    QString orderId;  // the session kind's order, as the page returned it
    QString code;
    QString message;

    bool operator==(const CheckoutOutcome&) const = default;
};

// The look of the session kind's hosted page.
struct CheckoutTheme {
    QString navigationBarBackground;
    QString navigationBarText;
    QString primaryFont;
    QString secondaryFont;
};

// Where a gateway's checkout comes from: settings, never page data.
struct GatewayAddresses {
    // The options kind: the checkout script the local page loads.
    QUrl checkoutScript;
    // The session kind: the hosted checkout page, given "payment_session_id", "order_id" and
    // "return_url" in its query.
    QUrl sessionPage;
    // Origins (scheme, host, port) the checkout's pages and their resources may come from.
    QList<QUrl> origins;
};

// A gateway's checkout, shown to the student: the options kind (a script called with an options
// map) or the session kind (a hosted page for a payment session). Exactly one outcome follows
// each opened checkout: the first report wins, later ones and those after clear() are dropped,
// and closing the window reports `closed`.
class GatewayCheckout {
public:
    using Handler = std::function<void(const CheckoutOutcome&)>;
    enum class Opened { shown, unavailable };

    virtual ~GatewayCheckout();

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Drops the handler: nothing is reported any more.
    void clear() { m_handler = nullptr; }

    // The options kind: `optionsJson` is the options object's JSON text. `unavailable` when
    // no checkout window can be shown on this computer; nothing is reported then.
    Opened openOptions(const GatewayAddresses& gateway, const QByteArray& optionsJson);
    // The session kind. `unavailable` likewise; the owner may open sessionUrl() elsewhere.
    Opened openSession(const GatewayAddresses& gateway, const QString& orderId,
                       const QString& paymentSessionId, const CheckoutTheme& theme);
    // Closes a shown checkout without a report.
    virtual void dismiss() = 0;

    // The hosted page's address for a session; "return_url" is the app's own return address.
    static QUrl sessionUrl(const GatewayAddresses& gateway, const QString& orderId,
                           const QString& paymentSessionId, const CheckoutTheme& theme);
    static constexpr const char* kReturnHost = "checkout-return";
    // The local page that calls the options kind's script with `optionsJson`; it reports through
    // the browser view's page messages.
    static QByteArray optionsPage(const QUrl& checkoutScript, const QByteArray& optionsJson);

    // What the checkout screens make: normally the browser window; tests put a fake in its place.
    using Factory = std::function<std::unique_ptr<GatewayCheckout>()>;
    static std::unique_ptr<GatewayCheckout> create();
    static void setFactory(Factory factory);

protected:
    // Reports `outcome` unless an outcome was reported for this opening already.
    void report(const CheckoutOutcome& outcome);
    virtual Opened showOptions(const GatewayAddresses& gateway, const QByteArray& optionsJson) = 0;
    virtual Opened showSession(const GatewayAddresses& gateway, const QUrl& page) = 0;

private:
    Handler m_handler;
    bool m_reported = false;
};

}  // namespace platform
