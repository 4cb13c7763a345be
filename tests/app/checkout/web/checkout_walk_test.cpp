/*
 * Takes one purchase from the payment sheet to the invoices in a real browser window, with a
 * sandbox server that sets the price and decides the payment. The fixture points the razorpay
 * checkout at that server and shares the app's field cipher with it. The steps build on each
 * other: the sheet creates the order, the gateway's page must report itself ready before a script
 * can press its button, and the paid order is what the purchases screen finally lists.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "app/api/security.h"
#include "app/screens/checkout/checkout_gateways.h"
#include "app/screens/checkout/common_payment.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/my_purchases.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/payment/purchases_card.h"
#include "app/screens/routes/home_routes.h"
#include "app/ui/state_pane.h"
#include "platform/embedder/browser_view.h"
#include "tests/app/checkout/checkout_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/ui_events.h"
#include "tests/support/test_helpers.h"

namespace checkout_walk_test {
namespace {

using namespace app;
using namespace std::chrono_literals;

// A student's way through a payment in the real checkout window, against the sandbox's gateway
// with the data scripts/run serves: the sheet, "Pay Online", the gateway's page, "Pay", the
// server's confirmation, home, and the purchase under "Invoices".
class CheckoutWalkTest : public checkout_test::CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        gateway.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        const QUrl base(QString::fromStdString(server.baseUrl()));
        platform::GatewayAddresses options;
        options.checkoutScript = base.resolved(QUrl(u"gateway/checkout.js"_qs));
        // An origin is scheme, host and port without a path, so it is built from those parts of
        // the base address. A base without a port gives -1, which leaves the port unset here as
        // well.
        QUrl origin;
        origin.setScheme(base.scheme());
        origin.setHost(base.host());
        origin.setPort(base.port());
        options.origins = {origin};
        CheckoutGateways::setAddresses(PaymentGateway::razorpay, options);
        const auto& keys = Security::settingsKeys();
        // Server and app have to use the same key and IV, or the app could not read the encrypted
        // fields it is sent.
        server.setFieldCipher(
            sandbox::FieldCipher(keys.cipherKey.toStdString(), keys.signingIv.toBase64().toStdString()));
    }
    // The addresses are set process-wide, so they are taken back before the next test.
    void TearDown() override {
        CheckoutGateways::setAddresses(PaymentGateway::razorpay, std::nullopt);
        CheckoutTest::TearDown();
    }

    // The checkout is a window of its own and not a child of the navigator, so it is searched for
    // among the top-level widgets. A hidden one is passed over, and null means that no checkout is
    // showing.
    static QDialog* checkoutWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == u"gatewayCheckout"_qs && widget->isVisible())
                return qobject_cast<QDialog*>(widget);
        return nullptr;
    }
    // Whether the gateway's page in the window shows its order.
    static bool pageReady() {
        QDialog* window = checkoutWindow();
        auto* view = window ? window->findChild<platform::BrowserView*>() : nullptr;
        if (!view) return false;
        // The page answers asynchronously, perhaps after this function has returned, so the
        // callback shares ownership of the flag. An answer later than the 100 ms below is lost,
        // and the caller's next poll asks again.
        auto ready = std::make_shared<bool>(false);
        view->evaluateJavaScript(u"document.body && document.body.getAttribute('data-ready')"_qs,
                                 [ready](const QVariant& value) { *ready = value.toString() == u"1"_qs; });
        testing_support::spin(100ms);
        return *ready;
    }

    // Where a payment ends: home stands in.
    testing_support::ScreenStandIn<HomeRoute> m_home;
};

TEST_F(CheckoutWalkTest, SheetCheckoutPayConfirmedHomeAndInvoices) {
    CommonPaymentModel model = item("101", "299");
    model.title = "Quantitative Aptitude Guide";
    PaymentHelper().handlePurchase(nav.topRoute(), model, true);
    ASSERT_TRUE(
        settle([&] { return nav.topRoute() && nav.topRoute()->findChild<IndividualPaymentDialog*>(); }));
    // Lets the sheet finish its start-up work before its button is pressed.
    idle();
    clickWidget(nav.topRoute()->findChild<QWidget*>(u"payOnline"_qs));

    ASSERT_TRUE(testing_support::waitUntil([] { return pageReady(); }, 60s))
        << platform::BrowserView::loadError().toStdString();
    // Exactly one order means that the press did not create a second, and that back() is the order
    // on the page.
    ASSERT_EQ(gateway.orderIds().size(), 1u);
    const std::string id = gateway.orderIds().back();
    EXPECT_EQ(gateway.order(id)->amount, "299.00") << "the server's price for the item";
    const QString shot =
        QDir(testing_support::artefactDir(u"payments"_qs)).filePath(u"walk_checkout_window.png"_qs);
    // Taken before paying, because the window is gone once the payment ends.
    EXPECT_TRUE(checkoutWindow()->grab().save(shot));
    // The button belongs to the web page and not to a widget, so it is clicked by script.
    checkoutWindow()->findChild<platform::BrowserView*>()->runJavaScript(
        u"document.getElementById('gatewayPay').click()"_qs);

    // The stand-in keeps a paid order processing for a few seconds: the app waits on the server.
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return nav.depth() == 1 && nav.topRouteName() == u"Home"_qs; }, 30s));
    // Reaching home does not prove the payment by itself, so the server's own record is checked
    // too.
    EXPECT_EQ(gateway.order(id)->status, sandbox::PaymentGateway::Status::processed);
    EXPECT_EQ(checkoutWindow(), nullptr);

    auto* purchases = openScreen(new MyPurchases(u"Invoices"_qs), u"MyPurchases"_qs);
    ASSERT_TRUE(settle([&] { return !purchases->findChildren<PurchasesCard*>().isEmpty(); }));
    // Takes the first card in child order as the newest purchase.
    PurchasesCard* newest = purchases->findChildren<PurchasesCard*>().front();
    QStringList texts;
    for (auto* label : newest->findChildren<QLabel*>()) texts << label->text();
    // The separator keeps the labels apart, so the title has to stand within one label and cannot
    // match across two.
    EXPECT_TRUE(texts.join(u'|').contains(u"Quantitative Aptitude Guide"_qs))
        << texts.join(u'|').toStdString();
}

}  // namespace
}  // namespace checkout_walk_test
