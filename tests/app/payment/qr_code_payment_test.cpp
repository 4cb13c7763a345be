/*
 * Checks the QR code payment screen: the request that creates the code, the countdown and status
 * checks that follow, and the ways the screen can end. Timers run on a manual clock, so minutes of
 * countdown pass through TimerSeam::advance, while server answers still come in real time and have
 * to be waited for. A test sets up the status and code answers, opens the screen, moves the clock
 * and then waits for the check that this set off. A payment ends at home, an expired or failing
 * one back at "Below", each with a message. Coupon and cart live in LocalRepo, outside the screen,
 * so the tests also look there once it has closed.
 */
#include <QLabel>
#include <QPointer>

#include "app/base/timer_seam.h"
#include "app/blocs/payment/qr_code_payment_bloc.h"
#include "app/models/subscription_plan.h"
#include "app/screens/payment/qr_code_payment_screen.h"
#include "app/screens/routes/home_routes.h"
#include "app/storage/local_repo.h"
#include "tests/app/payment/payment_fixture.h"
#include "tests/app/support/screen_stand_in.h"

namespace qr_code_payment_test {
namespace {

using namespace app;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

constexpr const char* kCreatePath = "post/createQRCodeForPayment";
constexpr const char* kStatusPath = "get/checkPaymentStatusForQRCode";

// ordered_json keeps its keys in the order they were written or parsed, so comparing this list
// checks the order of the fields as well as their presence.
Names qrKeysOf(const Json& object) {
    Names names;
    for (const auto& [key, value] : object.items()) names.push_back(key);
    return names;
}

class QRCodePaymentTest : public payment_test::PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        // From here on time stands still for the screen's timers until a test advances it.
        TimerSeam::setManual(true);
    }
    void TearDown() override {
        // The switch is static and outlives the fixture, so it is set back for whatever test runs
        // next in the same process.
        TimerSeam::setManual(false);
        PaymentTest::TearDown();
    }

    // The QR record the server makes; the sandbox's own picture unless `qrCode` says otherwise.
    void serveCode(std::optional<std::string> qrCode = std::nullopt) {
        // Leaving the argument out gives the sandbox's picture, while an empty string is a value
        // of its own and is served as an empty link. That is why the parameter is an optional and
        // not just a string.
        const std::string link = qrCode.value_or(server.baseUrl() + "files/payments/qr_code.png");
        answer("POST", kCreatePath, Json{{"status", 200}, {"data", {{"qr_code", link}, {"id", "qr_77"}}}});
    }
    // The status answers in turn (the last one repeats): true, false, or an HTTP failure (500).
    void serveStatus(std::vector<Json> answers, std::chrono::milliseconds delay = 0ms) {
        // The counter sits behind a shared_ptr so that copies of the handler go on counting
        // together, and so that the lambda can raise it without being mutable.
        server.addRoute(
            "GET", kStatusPath,
            [answers, delay, asked = std::make_shared<std::size_t>(0)](const sandbox::RecordedRequest&) {
                // The index stops at the last answer. With {false, true} the calls give false,
                // true, true and so on. The vector needs at least one entry, since size() - 1
                // wraps around for an empty one.
                const Json& next = answers[std::min(*asked, answers.size() - 1)];
                ++*asked;
                sandbox::SandboxResponse response =
                    next.is_boolean()
                        ? sandbox::SandboxResponse::json(Json{{"status", 200}, {"data", next}}, 200)
                        : sandbox::SandboxResponse::json(Json{{"status", 500}, {"message", "Server down"}},
                                                         500);
                // The delay is real time and not moved by the manual clock, which lets a test
                // advance the timers while an answer is still on its way.
                response.delay = delay;
                return response;
            });
    }
    QRCodePaymentScreen* open(const CommonPaymentModel& model, Json storeNotes = Json::object()) {
        // Kept in a member as well as returned, so that answered() can follow the screen without
        // being handed it.
        m_screen = openScreen(new QRCodePaymentScreen(model, storeNotes), u"QRCodePaymentScreen"_qs);
        return m_screen;
    }
    // Waits until the last screen's status question has been answered (or the screen is gone).
    void answered() {
        // The null check comes first: an answer can close the screen, and a screen that is gone
        // has no check left to wait for.
        settle([this] { return !m_screen || !m_screen->bloc().checkInFlight(); });
        idle();
    }
    // Leaves the screen and lets it go at once, as the event loop would.
    void leaveScreen() {
        nav.pop();
        // pop() alone may leave the widget waiting for its deferred delete. Handling it here runs
        // the destructor now, so what the screen does on its way out has happened before the test
        // goes on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idle();
    }
    // A QPointer turns null when the screen is destroyed, which the tests cannot prevent, as
    // screens also close by themselves.
    QPointer<QRCodePaymentScreen> m_screen;
    // Opens the screen on a served code and waits until its picture is in and the timers run.
    QRCodePaymentScreen* openWithCode(const CommonPaymentModel& model) {
        serveCode();
        // Guarded too, because the wait below may see the screen close. The condition then stays
        // false and the caller gets null.
        QPointer<QRCodePaymentScreen> screen = open(model);
        EXPECT_TRUE(settle([screen] { return screen && screen->timersStarted(); }));
        idle();
        return screen;
    }
    std::size_t checks() const { return requestsOf(kStatusPath).size(); }
    // Moves the clock a status interval on, and waits for that tick's check to be answered.
    void nextCheck() {
        // Read before the clock moves, since the check to wait for is set off by the advance
        // itself.
        const std::size_t before = checks();
        TimerSeam::advance(QRCodePaymentScreen::kPollInterval);
        // Sending comes first, then the answer: before the request is out, answered() could find
        // nothing in flight and return too early.
        settle([&] { return checks() > before; });
        answered();
    }
    static QString timeOf(QRCodePaymentScreen* screen) {
        return screen->findChild<QLabel*>(u"qrCodeTime"_qs)->text();
    }
    // The message is fetched only if the screen did close, so a false result means either that it
    // is still open or that it closed with another text.
    bool closedWith(const QString& message) {
        const bool closed = settle([this] { return nav.topRouteName() == u"Below"_qs; });
        return closed && takeMessage() == message;
    }

    // Where a payment ends: home stands in.
    testing_support::ScreenStandIn<HomeRoute> m_home;
};

TEST_F(QRCodePaymentTest, BodyAndNotesGoInOrder) {
    // The order in which the request body lists its fields for a plain item. The notes object
    // comes last, and optional fields go in before it.
    const Names plainBody{"currency",
                          "userid",
                          "itemid",
                          "itemtype",
                          "coupon_code",
                          "amount",
                          "is_studymaterial_selected",
                          "is_book_selected",
                          "upsell_items",
                          "installment_no",
                          "pricing_plan_id",
                          "corbenny_teacher_id",
                          "is_extended",
                          "is_testpass_selected",
                          "test_pass_mandatory",
                          "notes"};
    // The notes repeat much of the body under partly different names, item_type for itemtype for
    // instance, with coupon_code at the end.
    const Names plainNotes{"address_id",
                           "base_url",
                           "user_id",
                           "item_type",
                           "item_id",
                           "amount",
                           "is_studymaterial_selected",
                           "is_book_selected",
                           "upsell_items",
                           "installment_no",
                           "pricing_plan_id",
                           "is_testpass_selected",
                           "test_pass_mandatory",
                           "coupon_code"};

    // One item with nothing extra and one with a subscription plan, credits and the extended flag.
    // is_extended is in the plain list already, so the flag adds no field.
    CommonPaymentModel plain = item("301", "499", PaymentItemType::course);
    CommonPaymentModel full = item("302", "2999", PaymentItemType::course);
    full.subscriptionPlan = SubscriptionPlan{};
    full.subscriptionPlan->rzpPlanId = "plan_9";
    full.referCredits = "40";
    full.isExtended = true;
    Names fullBody = plainBody;
    // end() - 1 points at "notes", so the two extra fields land just in front of it.
    fullBody.insert(fullBody.end() - 1, {"subscription_plan_id", "refer_credits"});
    Names fullNotes = plainNotes;
    // The credits go to the very end of the notes, behind coupon_code. The subscription plan is
    // not repeated there.
    fullNotes.push_back("refer_credits");

    const struct {
        const char* name;
        CommonPaymentModel model;
        // The delivery address. An empty object means nothing to deliver, and then no address may
        // be saved.
        Json storeNotes;
        Names body;
        Names notes;
        std::string addressId;
        std::string coupon;
    } cases[] = {
        {"no address, coupon, plan, subscription or credits", plain, Json::object(), plainBody, plainNotes,
         "", ""},
        {"a delivered item with all of them", full, Json{{"pincode", "110001"}, {"city", "Delhi"}}, fullBody,
         fullNotes, "77", "SAVE10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        // Stored before the screen opens, under the key the payment code uses for this item, as
        // the request takes the coupon from there.
        if (!c.coupon.empty())
            LocalRepo::setDiscountModel(PaymentBloc::couponItemKey(c.model),
                                        Json{{"id", "9"},
                                             {"coupon_code", c.coupon},
                                             {"percent_off", "10"},
                                             {"expiry_date", "2030-12-31 23:59:59"}});
        serveCode();
        open(c.model, c.storeNotes);
        ASSERT_TRUE(settle([this] { return !requestsOf(kCreatePath).empty(); }));
        idle();
        // An address is saved once when there is one, and not at all otherwise.
        EXPECT_EQ(requestsOf("post/savepaymentaddressdetails").size(), c.storeNotes.empty() ? 0u : 1u);
        const Json body = Json::parse(requestsOf(kCreatePath).front().body);
        EXPECT_EQ(qrKeysOf(body), c.body);
        EXPECT_EQ(qrKeysOf(body["notes"]), c.notes);
        // Without a coupon the field is still sent, as an empty text, and both places have to
        // agree.
        EXPECT_EQ(body["coupon_code"], c.coupon);
        EXPECT_EQ(body["notes"]["coupon_code"], c.coupon);
        // Empty without an address, "77" with one.
        EXPECT_EQ(body["notes"]["address_id"], c.addressId);
        // A missing pricing plan goes out as "-1". The second case shows that a subscription plan
        // does not fill this field.
        EXPECT_EQ(body["pricing_plan_id"], "-1");
        EXPECT_EQ(body["notes"]["pricing_plan_id"], "-1");
        EXPECT_EQ(body["itemtype"], "1");
        EXPECT_EQ(body["notes"]["item_type"], 1) << "a number in the notes";
        // Gone before the next case stores its coupon: a screen clears the coupon as it goes.
        leaveScreen();
    }
}

// A delivery address the server will not keep makes no QR code: its message closes the screen,
// and no code goes out for an address of "0".
TEST_F(QRCodePaymentTest, ARefusedAddressMakesNoCode) {
    serveCode();
    // A store item with an address, so saving the address comes before any code is asked for.
    open(item("101", "499", PaymentItemType::store), Json{{"pincode", "000000"}, {"city", "Delhi"}});
    EXPECT_TRUE(closedWith(u"We do not deliver to this PIN code yet"_qs));
    // The address was tried once and not again, which sets this apart from a screen that closed
    // without asking.
    EXPECT_EQ(requestsOf("post/savepaymentaddressdetails").size(), 1u);
    EXPECT_TRUE(requestsOf(kCreatePath).empty());
}

// Five minutes of countdown with a check every five seconds, then one last check before the
// session counts as expired. The timer's mark is a picture: a font may have no glyph for it.
TEST_F(QRCodePaymentTest, CountsDownFromFiveMinutesThenChecksOnceMoreAndExpires) {
    // One answer is enough, as the last one repeats: the payment stays open for all the checks of
    // the session.
    serveStatus({false});
    auto* screen = openWithCode(item("303", "499"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(timeOf(screen), u"05:00"_qs);
    auto* mark = screen->findChild<QLabel*>(u"qrCodeTimeIcon"_qs);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->text().isEmpty());
    EXPECT_FALSE(mark->pixmap().isNull());
    // 300 ticks of one second are the whole five minutes. A check falls on every fifth, so tick 5
    // expects 1 check, tick 10 expects 2 and tick 300 expects 60.
    for (int tick = 1; tick <= 300; ++tick) {
        TimerSeam::advance(QRCodePaymentScreen::kTick);
        if (tick % 5 == 0) {
            ASSERT_TRUE(settle([&] { return checks() == std::size_t(tick / 5); })) << "tick " << tick;
            // A tick that meets an unanswered check sends no new one, so the answer has to be in
            // before the clock moves on or the count would fall behind.
            answered();
        }
        if (tick == 1) {
            EXPECT_EQ(timeOf(screen), u"04:59"_qs);
        } else if (tick == 61) {
            EXPECT_EQ(timeOf(screen), u"03:59"_qs);
        }
    }
    // At zero the screen is still open: running out of time does not close it yet.
    EXPECT_EQ(timeOf(screen), u"00:00"_qs);
    EXPECT_EQ(checks(), 60u);
    // The tick after zero sends the 61st check, and its "not paid" is what lets the session
    // expire. A payment made in the last seconds can so still be noticed.
    TimerSeam::advance(QRCodePaymentScreen::kTick);
    EXPECT_TRUE(closedWith(QRCodePaymentScreen::kExpired));
    EXPECT_EQ(checks(), 61u) << "the final check";
}

TEST_F(QRCodePaymentTest, PaidLeadsHomeAndDropsCouponAndCart) {
    CommonPaymentModel model = item("304", "499");
    // Coupon and cart are put in place first, so that finding them gone at the end means
    // something.
    LocalRepo::setDiscountModel(PaymentBloc::couponItemKey(model),
                                Json{{"id", "9"},
                                     {"coupon_code", "SAVE10"},
                                     {"percent_off", "10"},
                                     {"expiry_date", "2030-12-31 23:59:59"}});
    LocalRepo::updateCart(Json{{"items", Json::array()}});
    // The first check finds no payment and the second does, which shows that the screen stays open
    // in between.
    serveStatus({false, true});
    openWithCode(model);
    nextCheck();
    EXPECT_EQ(nav.topRouteName(), u"QRCodePaymentScreen"_qs) << "not paid yet";
    TimerSeam::advance(QRCodePaymentScreen::kPollInterval);
    EXPECT_EQ(takeMessage(), QRCodePaymentScreen::kPaid);
    // A depth of 1 means that home has replaced the whole stack, so there is no way back to the
    // paid code.
    EXPECT_TRUE(settle([this] { return nav.depth() == 1 && nav.topRouteName() == u"Home"_qs; }));
    EXPECT_FALSE(LocalRepo::getDiscountModel(PaymentBloc::couponItemKey(model)));
    EXPECT_FALSE(LocalRepo::getCartData());
}

// A failed check is waited out while the code is valid; only three in a row close the screen.
TEST_F(QRCodePaymentTest, OnlyThreeFailedChecksInARowCloseTheScreen) {
    // serveStatus turns anything that is not a boolean into an HTTP 500, so the text itself does
    // not matter.
    const Json failed = "fail";
    const struct {
        const char* name;
        // In the second case the failures in a row run 1, 2, then 0 after the answer, 1, and 0
        // again. Three failures in total are not enough, as they have to follow each other.
        std::vector<Json> answers;
        bool closes;
    } cases[] = {
        {"one failure", {failed, false, false}, false},
        {"two failures, then an answer, then one", {failed, failed, false, failed, false}, false},
        {"three failures", {failed, failed, failed}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        serveStatus(c.answers);
        openWithCode(item("305", "499"));
        // One interval per listed answer, so each answer is used once and the row ends where the
        // case says.
        for (std::size_t i = 0; i < c.answers.size(); ++i) nextCheck();
        if (c.closes) {
            EXPECT_TRUE(settle([this] { return nav.topRouteName() == u"Below"_qs; }));
            EXPECT_FALSE(takeMessage().isEmpty()) << "the failure's text";
        } else {
            EXPECT_EQ(nav.topRouteName(), u"QRCodePaymentScreen"_qs);
            // The screen is still open in these cases and has to go before the next one opens its
            // own.
            leaveScreen();
        }
    }
}

TEST_F(QRCodePaymentTest, NoSecondCheckWhileOneIsUnanswered) {
    // The answer takes 1.5 seconds of real time, while the clock below moves two more intervals on
    // in an instant.
    serveStatus({false}, 1500ms);
    openWithCode(item("306", "499"));
    TimerSeam::advance(QRCodePaymentScreen::kPollInterval);
    // The first check must have reached the server before the later ticks, or the test would not
    // show a tick meeting an unanswered check.
    ASSERT_TRUE(settle([this] { return checks() == 1; }));
    TimerSeam::advance(QRCodePaymentScreen::kPollInterval);
    TimerSeam::advance(QRCodePaymentScreen::kPollInterval);
    EXPECT_EQ(checks(), 1u) << "the ticks during the slow answer send nothing";
    answered();
    // Once the answer is in, the next interval asks again, so the ticks that were passed over do
    // not stop the polling.
    nextCheck();
    EXPECT_EQ(checks(), 2u);
}

// No picture to scan (an empty link, or one that does not come in time): the two-line message,
// the time stays, and nothing is asked.
TEST_F(QRCodePaymentTest, WithoutAPictureTheTimersNeverStart) {
    // The picture is held back for three real seconds. The manual clock passes the image timeout
    // long before, so the test need not wait for the timeout itself.
    server.addRoute("GET", "files/slow_qr.png", [](const sandbox::RecordedRequest&) {
        sandbox::SandboxResponse response = sandbox::SandboxResponse::text("", "image/png");
        response.delay = 3000ms;
        return response;
    });
    const struct {
        const char* name;
        std::function<std::string()> link;
        // How far the clock moves before the message is due. An empty link needs no time at all,
        // as there is no picture to wait for.
        std::chrono::milliseconds wait;
    } cases[] = {
        {"empty qr_code", [] { return std::string(); }, 0ms},
        {"picture not there after 20 s", [this] { return server.baseUrl() + "files/slow_qr.png"; },
         QRCodePaymentScreen::kImageTimeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serveStatus({false});
        serveCode(c.link());
        auto* screen = open(item("307", "499"));
        // The code request has to be out before the clock moves, as the wait for the picture can
        // only begin after its link has come.
        ASSERT_TRUE(settle([this] { return !requestsOf(kCreatePath).empty(); }));
        idle();
        TimerSeam::advance(c.wait);
        auto* message = screen->findChild<QLabel*>(u"qrCodeMessage"_qs);
        ASSERT_TRUE(message);
        EXPECT_TRUE(settle([&] { return message->isVisible(); }));
        EXPECT_EQ(message->text(),
                  u"Unable to generate QR code at the moment.\nPlease try using other payment methods."_qs);
        // Half a minute would hold several status checks and move the countdown if either timer
        // ran; both have to stand still.
        TimerSeam::advance(30s);
        idle();
        EXPECT_EQ(timeOf(screen), u"05:00"_qs);
        EXPECT_EQ(checks(), 0u);
        EXPECT_FALSE(screen->timersStarted());
        nav.pop();
        idle();
    }
}

TEST_F(QRCodePaymentTest, LeavingStopsBothTimersAndDropsTheCoupon) {
    CommonPaymentModel model = item("308", "499");
    LocalRepo::setDiscountModel(PaymentBloc::couponItemKey(model),
                                Json{{"id", "9"},
                                     {"coupon_code", "SAVE10"},
                                     {"percent_off", "10"},
                                     {"expiry_date", "2030-12-31 23:59:59"}});
    // Should a check go out after all, it would be answered and counted, so the zero below is not
    // due to a missing route.
    serveStatus({false});
    openWithCode(model);
    // Deletes the screen at once, so the coupon check that follows looks at the state after its
    // destructor.
    leaveScreen();
    EXPECT_FALSE(LocalRepo::getDiscountModel(PaymentBloc::couponItemKey(model)));
    // 400 seconds is more than the full 300 of the countdown, so both a status check and the
    // expiry would have come up by now if a timer had lived on.
    TimerSeam::advance(400s);
    idle();
    EXPECT_EQ(checks(), 0u);
    EXPECT_EQ(nav.topRouteName(), u"Below"_qs) << "no late time-over or success";
}

// A slow answer for a screen that was left reaches nothing: the next screen's payment is its own.
TEST_F(QRCodePaymentTest, ALateAnswerForALeftScreenMovesNothing) {
    // The slow answer says "paid", which is the one that would lead home if it still reached a
    // screen.
    serveStatus({true}, 1500ms);
    openWithCode(item("309", "499"));
    TimerSeam::advance(QRCodePaymentScreen::kPollInterval);
    // The question has to be under way before the screen is left, otherwise there would be no late
    // answer to test.
    ASSERT_TRUE(settle([this] { return checks() == 1; }));
    nav.pop();
    serveCode();
    // Opened while the first screen's answer may still be pending. It must stay on top, and the
    // other item's payment must not take it home.
    auto* second = open(item("310", "499"));
    idle();
    EXPECT_EQ(nav.topRoute(), second);
    EXPECT_NE(nav.topRouteName(), u"Home"_qs);
}

}  // namespace
}  // namespace qr_code_payment_test
