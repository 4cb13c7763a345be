/*
 * Opens the payment screens over a sandbox server and a fake gateway checkout, and saves a PNG of
 * the navigator for a scene at two window sizes. A test prepares server answers and stored state,
 * then hands picture() a lambda that opens one scene and returns true once it is ready. Server,
 * gateway and navigator are shared by the scenes of a test, so state stored between two pictures
 * also holds for those after it. The checks cover whether a scene got ready and its file was
 * saved, not what the image looks like.
 */
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "app/base/timer_seam.h"
#include "app/blocs/checkout/post_payment_telegram_link_bloc.h"
#include "app/api/security.h"
#include "app/screens/checkout/after_payment.h"
#include "app/screens/checkout/checkout_gateways.h"
#include "app/screens/checkout/common_payment.h"
#include "app/screens/payment/individual_payment_dialog.h"
#include "app/screens/payment/my_purchases.h"
#include "app/screens/payment/payment_helper.h"
#include "app/screens/payment/purchases_card.h"
#include "app/screens/payment/qr_code_payment_screen.h"
#include "app/screens/payment/refer_and_earn_screen.h"
#include "app/screens/payment/testpass_payment_dialog.h"
#include "app/screens/routes/home_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/storage/local_repo.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/responsive.h"
#include "tests/app/checkout/checkout_fixture.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/ui_events.h"

namespace payment_pictures_test {
namespace {

using namespace app;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using platform::CheckoutOutcome;
using platform::FakeGatewayCheckout;

// Pictures of the payment sheet, the test-pass offer, the checkout's wait, the dialogs after a
// payment, the QR payment, the purchases and refer-and-earn, over the sandbox's data and its
// gateway, for a person to look at (under build/artefacts/payments and, for the store's sheets,
// build/artefacts/store).
class PaymentPicturesTest : public checkout_test::CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        gateway.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        FakeGatewayCheckout::install();
        const QUrl base(QString::fromStdString(server.baseUrl()));
        platform::GatewayAddresses session;
        // The path has no leading slash, so it resolves against the directory of the base address
        // and not as an absolute path.
        session.sessionPage = base.resolved(QUrl(u"gateway/session"_qs));
        session.origins = {base};
        CheckoutGateways::setAddresses(PaymentGateway::cashfree, session);
        // Time behind the seam now moves when the test says so. The messenger scene depends on
        // this: it passes the bloc's wait with TimerSeam::advance instead of sitting through it.
        TimerSeam::setManual(true);
    }
    // The size and the addresses are set through process-wide entry points, so they would carry
    // over into the next test of the program. picture() clears the size at its own end; the call
    // here covers one that did not get that far.
    void TearDown() override {
        platform::Responsive::instance().clearOverrideSize();
        CheckoutGateways::setAddresses(PaymentGateway::cashfree, std::nullopt);
        CheckoutTest::TearDown();
    }

    // For each size: `show` opens the scene and says whether it is ready; the navigator's picture
    // is saved as <folder>/<name>-<width>x<height>.png, then everything above the first route goes.
    void picture(const QString& name, const std::function<bool()>& show,
                 const QString& folder = u"payments"_qs) {
        // The scene lambda runs once per size, so it has to work twice in a row against the same
        // server and stored state.
        for (const QSize size : {QSize(390, 844), QSize(834, 1194)}) {
            SCOPED_TRACE(name.toStdString() + " " + std::to_string(size.width()));
            // Both sizes are in place before the scene opens, so its widgets are built for this
            // width and need no second layout from another one.
            platform::Responsive::instance().setOverrideSize(size);
            nav.resize(size);
            idle();
            // An EXPECT keeps going after a failure: the unready scene is still saved, its routes
            // are still popped and the next size still runs.
            EXPECT_TRUE(show());
            testing_support::spin(500ms);  // laid out, pictures in, past the sheet's slide-in
            // For example, sheet_plain at 390 by 844 is saved as sheet_plain-390x844.png.
            const QString file = QDir(testing_support::artefactDir(folder))
                                     .filePath(name + u'-' + QString::number(size.width()) + u'x' +
                                               QString::number(size.height()) + u".png"_qs);
            EXPECT_TRUE(nav.grab().save(file)) << file.toStdString();
            while (nav.depth() > 1) nav.pop();
            // Processing events by hand does not by itself carry out deleteLater() requests.
            // Sending them here gets rid of popped routes that were deleted that way, before the
            // next size opens its own.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            idle();
        }
        // Leaves the navigator at the narrow size again, so code between two pictures does not run
        // at the wide one.
        platform::Responsive::instance().clearOverrideSize();
        nav.resize(390, 844);
    }

    // Looks under the top route alone, so a sheet covered by another route counts as absent. The
    // result is looked up afresh on every call because the sheet of one size is gone by the next.
    IndividualPaymentDialog* sheet() const {
        return nav.topRoute() ? nav.topRoute()->findChild<IndividualPaymentDialog*>() : nullptr;
    }
    // findChild() does not look at visibility, so a hidden widget of that name counts too. Without
    // a sheet the answer is false.
    bool has(const QString& name) const { return sheet() && sheet()->findChild<QWidget*>(name); }
    // The sheet as the payment helper opens it, once its start-up coupon check has run.
    bool openSheet(const CommonPaymentModel& model) {
        PaymentHelper().handlePurchase(nav.topRoute(), model, true);
        // The answer is taken before idle(), so it says that the sheet appeared, not that it is
        // still there after its start-up work.
        const bool shown = settle([&] { return sheet() != nullptr; });
        idle();
        return shown;
    }
    // A missing widget is a fatal failure, but it ends press() alone and the caller carries on.
    // Callers therefore still wait for the result they expect from the press.
    void press(const QString& name) {
        QWidget* widget = sheet() ? sheet()->findChild<QWidget*>(name) : nullptr;
        ASSERT_TRUE(widget) << name.toStdString();
        clickWidget(widget);
        QCoreApplication::processEvents();
        idle();
    }
    // Needs an open sheet. True means that the code was answered, whether accepted or refused, so
    // callers add has() for couponApplied or couponFailed to tell the two apart. False means that
    // the field or the answer did not come.
    bool applyCoupon(const QString& code) {
        press(u"applyCoupon"_qs);
        if (!settle([&] { return has(u"couponField"_qs); })) return false;
        sheet()->findChild<QLineEdit*>(u"couponField"_qs)->setText(code);
        press(u"applyButton"_qs);
        return settle([&] { return has(u"couponApplied"_qs) || has(u"couponFailed"_qs); });
    }

    // Where a payment ends: home stands in.
    testing_support::ScreenStandIn<HomeRoute> m_home;
    testing_support::ScreenStandIn<MyWebViewRoute> m_webPage;
};

TEST_F(PaymentPicturesTest, TheSheetAndTheTestPassOffer) {
    // The pass price of 99 matches the amount that the sheet_testpass_added scene puts into its
    // model.
    configure([](ConfigurationModel& c) {
        c.enableReferEarn = true;
        c.testPass.TEST_PASS_MANDATORY = "0";
        c.testPass.TEST_PASS_PRICE = "99";
    });
    picture(u"sheet_plain"_qs, [&] { return openSheet(item("101", "299")); });
    picture(u"sheet_gst"_qs, [&] {
        // The price includes the tax: 1180 less the 1000 without GST leaves 180, which is 18
        // percent of 1000.
        CommonPaymentModel model = item("42", "1180", PaymentItemType::course);
        model.title = "Algebra Complete";
        model.priceWithoutGst = "1000";
        return openSheet(model);
    });
    picture(u"sheet_coupon_applied"_qs, [&] {
        return openSheet(item("101", "299")) && applyCoupon(u"SAVE10"_qs) && has(u"couponApplied"_qs);
    });
    picture(u"sheet_coupon_refused"_qs, [&] {
        return openSheet(item("101", "299")) && applyCoupon(u"ABC"_qs) && has(u"couponFailed"_qs);
    });
    // Stored only now, so the four scenes above open their sheets before these credits exist. The
    // balance of 500 is larger than the 300 price of the next scene.
    storeCredits("500");
    picture(u"sheet_credits"_qs, [&] {
        if (!openSheet(item("101", "300"))) return false;
        auto* box = sheet()->findChild<QCheckBox*>(u"useCredits"_qs);
        if (!box) return false;
        box->setChecked(true);
        // The tick takes effect through the sheet's own handling, so the scene is ready when the
        // credits row exists, not when the box is checked.
        return settle([&] { return has(u"CreditsValue"_qs); });
    });
    picture(u"sheet_testpass_added"_qs, [&] {
        CommonPaymentModel model = item("101", "299");
        model.addTestpassForGroupedPurchase(Money::whole(99));
        return openSheet(model);
    });
    // Set after the plain sheets, just before the one scene that waits for the offer dialog
    // instead of the payment sheet.
    LocalRepo::setCanPurchaseTestpass(true);
    picture(u"testpass_offer"_qs, [&] {
        // The purchase is started and left running. Its end is of no interest here: the scene is
        // ready once the offer is on the top route.
        platform::fireAndForget(PaymentHelper().startIndividualPayment(nav.topRoute(), item("101", "299"),
                                                                       false, Json::object(), false),
                                u"pictures"_qs);
        return settle([&] { return nav.topRoute() && nav.topRoute()->findChild<TestpassPaymentDialog*>(); });
    });
}

// The sheets the store's purchases end on: a course with its featured coupon, and a product bought
// twice.
TEST_F(PaymentPicturesTest, TheStoresSheets) {
    configure();
    picture(
        u"sheet_featured_coupon"_qs,
        [&] {
            // The coupon is stored under the item's own id, 42, and the sheet shows it as applied
            // without applyCoupon() entering a code. Storing it inside the scene puts it back for
            // the second size.
            LocalRepo::setAppliedCoupon("42", Json{{"coupon_code", "SAVE10"},
                                                   {"percent_off", "10"},
                                                   {"expiry_date", "2030-12-31 23:59:59"}});
            CommonPaymentModel model = item("42", "1180", PaymentItemType::course);
            model.title = "Algebra Complete";
            model.priceWithoutGst = "1000";
            return openSheet(model) && settle([&] { return has(u"couponApplied"_qs); });
        },
        u"store"_qs);
    picture(
        u"sheet_product_quantity_2"_qs,
        [&] {
            // No quantity is set on the model: 998 is the price of both pieces together, 499 each.
            CommonPaymentModel model = item("101", "998", PaymentItemType::store);
            model.title = "Geometry Box";
            return openSheet(model);
        },
        u"store"_qs);
}

TEST_F(PaymentPicturesTest, TheCheckoutsWaitAndTheDialogsAfterIt) {
    // Must name the gateway that SetUp() gave sandbox addresses to.
    gateway.setGateway("cashfree");
    picture(u"checkout_confirming"_qs, [&] {
        // The fake's list of openings still holds the one from the first size. Waiting for it to
        // grow past the old count keeps last() from returning that earlier checkout.
        const std::size_t before = FakeGatewayCheckout::openings().size();
        openScreen(new CommonPayment(item("101", "299"), PaymentAddress::object(), false),
                   u"CommonPayment"_qs);
        if (!settle([&] { return FakeGatewayCheckout::openings().size() > before; })) return false;
        // The gateway's success does not end the payment: the screen goes on to wait for
        // confirmation, and that wait is the picture.
        FakeGatewayCheckout::last()->deliver(CheckoutOutcome{CheckoutOutcome::Kind::success, {}, {}, {}});
        return settle([&] {
            auto* wait = child<QLabel>(nav.topRoute(), u"checkoutWaitText"_qs);
            // A visible label is not enough, the text has to be the confirming one.
            return wait && wait->isVisible() && wait->text() == CommonPayment::kConfirming;
        });
    });
    picture(u"failure_dialog"_qs, [&] {
        AfterPayment::showTransactionFailedDialog(nav);
        return settle([&] { return nav.topRouteName() == u"transactionFailedDialog"_qs; });
    });
    server.addRoute(
        "GET", "telegram/fetchTelegramLink",
        sandbox::SandboxResponse::json(Json{{"status", 200},
                                            {"message", "link"},
                                            {"data", {{"invite_link", "https://t.example/joinchat/abc"}}}},
                                       200));
    picture(u"messenger_dialog"_qs, [&] {
        AfterPayment::showTelegramLinkDialog(nav, u"101"_qs, u"2"_qs);
        if (!settle([&] { return qobject_cast<PostPaymentTelegramLinkDialog*>(nav.topRoute()) != nullptr; }))
            return false;
        auto* dialog = nav.topRoute();
        // Comes after the dialog is on top, so that its bloc is there to be moved on. With manual
        // timers the wait would not pass without this call, and the link would not show.
        TimerSeam::advance(PostPaymentTelegramLinkBloc::kWait);
        return settle([&] {
            auto* link = dialog->findChild<QLabel*>(u"telegramLink"_qs);
            return link && link->isVisible();
        });
    });
}

TEST_F(PaymentPicturesTest, QrPurchasesAndReferAndEarn) {
    answer("POST", "post/createQRCodeForPayment",
           Json{{"status", 200},
                {"data", {{"qr_code", server.baseUrl() + "files/payments/qr_code.png"}, {"id", "qr_77"}}}});
    // The status poll finds no payment yet, so the screen has no reason to leave the code.
    answer("GET", "get/checkPaymentStatusForQRCode", Json{{"status", 200}, {"data", false}});
    picture(u"qr_payment"_qs, [&] {
        auto* screen = openScreen(new QRCodePaymentScreen(item("101", "299"), Json::object()),
                                  u"QRCodePaymentScreen"_qs);
        // The screen may be deleted while settle() is still asking. The QPointer then turns null
        // and the condition is false, where a plain pointer would dangle.
        QPointer<QRCodePaymentScreen> watched = screen;
        return settle([watched] { return watched && watched->timersStarted(); });
    });

    const auto& keys = Security::settingsKeys();
    // The server gets the app's own key and IV, so what one side encrypts the other can read. The
    // IV is handed over as base64 text.
    server.setFieldCipher(
        sandbox::FieldCipher(keys.cipherKey.toStdString(), keys.signingIv.toBase64().toStdString()));
    // A paid order gives the purchases list a card to show; the scene below is not ready without
    // one.
    gateway.pay(gateway.createOrder("1", "42", false));
    picture(u"purchases"_qs, [&] {
        auto* screen = openScreen(new MyPurchases(u"Invoices"_qs), u"MyPurchases"_qs);
        // Both conditions matter: the end of loading alone would also accept an empty list or an
        // error.
        return settle([screen] {
            return screen->pane()->current()->objectName() != u"loadingView"_qs &&
                   !screen->findChildren<PurchasesCard*>().isEmpty();
        });
    });

    // The data is an array holding one user, not a bare object.
    answer("GET", "get/get_user_dt",
           Json{{"status", 200},
                {"message", "ok"},
                {"data", Json::array({Json{{"id", "42"},
                                           {"name", "Asha Verma"},
                                           {"email", "asha@velmora.example"},
                                           {"phone", "9876543210"},
                                           {"refer_credits", "25"},
                                           {"datetime", "2026-01-05 10:00:00"},
                                           {"refer_code", "AB12"}}})}});
    picture(u"refer_and_earn"_qs, [&] {
        auto* screen = openScreen(new ReferAndEarnScreen, u"ReferAndEarnScreen"_qs);
        return settle([screen] { return screen->pane()->current()->objectName() != u"loadingView"_qs; });
    });
}

}  // namespace
}  // namespace payment_pictures_test
