/*
 * Tests the browser-based checkout window on the sandbox's gateway pages: what outcome a way out
 * of it gives, that it comes once, and that frames and other origins get nowhere. A test creates
 * an order, opens the checkout on it and waits for the page to mark itself ready, then acts inside
 * the page through scripts. The handler collects outcomes in a list, which is compared with the
 * order's status on the server. Because that list is shared, it has to be empty before a new
 * outcome is awaited.
 */
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QUrlQuery>

#include "platform/embedder/browser_view.h"
#include "platform/payments/web_gateway_checkout.h"
#include "tests/app/checkout/checkout_fixture.h"
#include "tests/support/test_helpers.h"

namespace web_gateway_checkout_test {
namespace {

using namespace std::chrono_literals;
using platform::CheckoutOutcome;
using platform::GatewayCheckout;
using platform::WebGatewayCheckout;
using Kind = CheckoutOutcome::Kind;
using Json = nlohmann::ordered_json;

// The real checkout window on the stand-in's pages, under Xvfb.
class WebGatewayCheckoutTest : public checkout_test::CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        const QUrl base(QString::fromStdString(server.baseUrl()));
        // openOptions() and openSession() are given the same set of addresses, so both the script
        // and the session page are filled in.
        gatewayAddresses.checkoutScript = base.resolved(QUrl(u"gateway/checkout.js"_qs));
        gatewayAddresses.sessionPage = base.resolved(QUrl(u"gateway/session"_qs));
        QUrl origin;
        origin.setScheme(base.scheme());
        origin.setHost(base.host());
        origin.setPort(base.port());
        gatewayAddresses.origins = {origin};
        checkout = std::make_unique<WebGatewayCheckout>();
        checkout->setHandler([this](const CheckoutOutcome& outcome) { outcomes.push_back(outcome); });
    }
    void TearDown() override {
        // The handler writes to outcomes, which is declared after checkout and so is destroyed
        // before it. Dropping the checkout here, while the list and the server still exist, rules
        // out a late report into a dead list.
        checkout.reset();
        CheckoutTest::TearDown();
    }

    // Opens the options kind for a new order and waits until its page shows the amount.
    std::string openOptions() {
        // The id is returned once the page is ready. An empty string means that the window was not
        // shown or the page was not ready within 30 seconds, so callers test for it first.
        const std::string id = gateway.createOrder("2", "101", false);
        const Json options{{"order_id", id}, {"name", "Velmora Classes"}};
        if (checkout->openOptions(gatewayAddresses, QByteArray::fromStdString(options.dump())) !=
            GatewayCheckout::Opened::shown)
            return {};
        return waitReady() ? id : std::string();
    }
    bool waitReady() {
        // Answers may come after the wait is over: the flag outlives it.
        auto ready = std::make_shared<bool>(false);
        // A poll asks the page and returns what is known so far, so the answer is usually seen by
        // a later poll. Without a view there is nothing to ask and the wait goes on.
        return testing_support::waitUntil(
            [&] {
                if (!checkout->view()) return false;
                checkout->view()->evaluateJavaScript(
                    u"document.body && document.body.getAttribute('data-ready')"_qs,
                    [ready](const QVariant& value) { *ready = value.toString() == u"1"_qs; });
                return *ready;
            },
            30s);
    }
    // Starts the script and does not wait for its effect. Without a view the failure ends run()
    // alone, not the test that called it.
    void run(const QString& script) {
        ASSERT_TRUE(checkout->view());
        checkout->view()->runJavaScript(script);
    }
    // Returns at once if an outcome is already in the list.
    bool waitOutcome() {
        return testing_support::waitUntil([&] { return !outcomes.empty(); }, 10s);
    }
    // Requests that reached the sandbox under any name but 127.0.0.1.
    std::vector<std::string> otherHosts() const {
        std::vector<std::string> found;
        for (const auto& request : server.requests()) {
            const std::string host = request.header("Host").value_or("");
            // Comparing rfind() from position 0 with 0 tests for a prefix. A request to localhost
            // is listed with its path, and one without a Host header is listed as well.
            if (host.rfind("127.0.0.1:", 0) != 0) found.push_back(host + request.path);
        }
        return found;
    }

    platform::GatewayAddresses gatewayAddresses;
    std::unique_ptr<WebGatewayCheckout> checkout;
    // A list rather than the last outcome, so that a second report shows up as a size of 2.
    std::vector<CheckoutOutcome> outcomes;
};

TEST_F(WebGatewayCheckoutTest, EachButtonEndsTheCheckoutOnce) {
    const struct {
        const char* button;
        Kind kind;
        sandbox::PaymentGateway::Status status;
    } cases[] = {
        {"gatewayPay", Kind::success, sandbox::PaymentGateway::Status::processed},
        {"gatewayDecline", Kind::error, sandbox::PaymentGateway::Status::failed},
        {"gatewayWallet", Kind::externalWallet, sandbox::PaymentGateway::Status::pending},
        {"gatewayClose", Kind::closed, sandbox::PaymentGateway::Status::pending},
    };
    // Paying and declining settle the order, while the wallet and close buttons leave it pending.
    // The same checkout object is opened again for the next button, so it must be reusable after
    // an outcome.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Otherwise waitOutcome() would accept the outcome of the button before.
        outcomes.clear();
        const std::string id = openOptions();
        ASSERT_FALSE(id.empty()) << platform::BrowserView::loadError().toStdString();
        run(u"document.getElementById('%1').click()"_qs.arg(QString::fromLatin1(c.button)));
        ASSERT_TRUE(waitOutcome());
        EXPECT_EQ(outcomes.front().kind, c.kind);
        EXPECT_EQ(gateway.order(id)->status, c.status);
        EXPECT_EQ(checkout->window(), nullptr) << "the window goes with the outcome";
        // Leaves time for a second report, which would raise the count below.
        QTest::qWait(300);
        EXPECT_EQ(outcomes.size(), 1u);
    }
    EXPECT_TRUE(otherHosts().empty());
}

TEST_F(WebGatewayCheckoutTest, ClosingTheWindowIsOneOutcome) {
    ASSERT_FALSE(openOptions().empty());
    // Closes the window itself instead of pressing the page's close button; both must give the
    // same kind.
    checkout->window()->close();
    ASSERT_TRUE(waitOutcome());
    EXPECT_EQ(outcomes.front().kind, Kind::closed);
    QTest::qWait(300);
    EXPECT_EQ(outcomes.size(), 1u);
}

// Reports from a frame inside the page, a second report, and anything of another origin
// (pages, scripts, data) go nowhere; "localhost" is another origin for the same sandbox.
TEST_F(WebGatewayCheckoutTest, OnlyTheLocalPagesMainFrameReports) {
    // A frame of an allowed origin that tries to report for the page.
    server.addRoute("GET", "checkout-frame",
                    sandbox::SandboxResponse::text(
                        "<html><body><script>location.href='velmora-local://checkout/message?kind=success';"
                        "document.title='tried';</script></body></html>",
                        "text/html"));
    ASSERT_FALSE(openOptions().empty());
    // Same server and port under another host name. To the browser this is a foreign origin, yet a
    // request that slipped through would still arrive here and be found by its Host header.
    const QString other = QString::fromStdString(server.baseUrl()).replace(u"127.0.0.1"_qs, u"localhost"_qs);
    // %1 is the foreign origin and %2 the allowed one. The frame is therefore allowed to load and
    // fails only at reporting, while the script, the fetch and the image must not reach the
    // server.
    run(uR"(
      var frame = document.createElement('iframe');
      frame.src = '%2checkout-frame';
      document.body.appendChild(frame);
      var script = document.createElement('script');
      script.src = '%1gateway/checkout.js?probe=script';
      document.head.appendChild(script);
      fetch('%1gateway/orders/probe').catch(function () {});
      var picture = new Image(); picture.src = '%1files/probe.png';
    )"_qs.arg(other, QString::fromStdString(server.baseUrl())));
    // Nothing signals that something did not happen, so the test gives the loads a fixed time.
    QTest::qWait(1500);
    EXPECT_TRUE(outcomes.empty()) << "a frame inside the page cannot report";
    EXPECT_EQ(requestsOf("checkout-frame").size(), 1u) << "the frame itself loaded";
    // Now the main frame itself tries to leave for the foreign origin. This must neither report an
    // outcome nor take the view away, which the next step still needs.
    run(u"location.href = '%1gateway/elsewhere'"_qs.arg(other));
    QTest::qWait(800);
    EXPECT_TRUE(outcomes.empty());
    ASSERT_TRUE(checkout->view());
    // The main frame may report, but once: error comes first, and the success sent 20 ms later
    // must be dropped.
    run(u"location.href = 'velmora-local://checkout/message?kind=error';"
        u"setTimeout(function () { location.href = 'velmora-local://checkout/message?kind=success'; }, 20);"_qs);
    ASSERT_TRUE(waitOutcome());
    QTest::qWait(300);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes.front().kind, Kind::error);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(otherHosts().empty()) << otherHosts().front();
}

// The checkout window on the stand-in's page, for a person to look at (build/artefacts/payments).
TEST_F(WebGatewayCheckoutTest, APictureOfTheCheckoutWindow) {
    ASSERT_FALSE(openOptions().empty()) << platform::BrowserView::loadError().toStdString();
    QTest::qWait(500);  // the page's first paint after its amount is in
    const QString file =
        QDir(testing_support::artefactDir(u"payments"_qs)).filePath(u"checkout_window-480x640.png"_qs);
    // Grabs the whole window, not the view alone, while the checkout is still open.
    const QPixmap shot = checkout->window()->grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

TEST_F(WebGatewayCheckoutTest, TheSessionPageReturnsToTheApp) {
    // Set before the order is made, because the payment session id used below is read from that
    // order.
    gateway.setGateway("cashfree");
    const std::string id = gateway.createOrder("2", "101", false);
    ASSERT_EQ(checkout->openSession(gatewayAddresses, QString::fromStdString(id),
                                    QString::fromStdString(gateway.order(id)->paymentSessionId), {}),
              GatewayCheckout::Opened::shown);
    ASSERT_TRUE(waitReady());
    run(u"document.getElementById('gatewayPay').click()"_qs);
    ASSERT_TRUE(waitOutcome());
    EXPECT_EQ(outcomes.front().kind, Kind::success);
    // The returned order id ties the outcome to this order.
    EXPECT_EQ(outcomes.front().orderId.toStdString(), id);
    EXPECT_EQ(gateway.order(id)->status, sandbox::PaymentGateway::Status::processed);
}

}  // namespace
}  // namespace web_gateway_checkout_test
