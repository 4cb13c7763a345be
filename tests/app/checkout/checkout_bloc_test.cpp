/*
 * Tests how a checkout's outcome is settled: the bloc asks the sandbox server for the order's
 * status, and that answer, not the page's report, picks the final state. The cases make an order
 * at the gateway, send the bloc an event and read the names of the states the log has collected.
 * The clock is manual and stands still unless a test advances it, so poll and window times are
 * exact, while requests still travel in real time and have to be waited for.
 */
#include <httplib.h>

#include <thread>

#include "app/blocs/checkout/checkout_bloc.h"
#include "app/flavors/flavor_config.h"
#include "tests/app/checkout/checkout_fixture.h"

namespace checkout_bloc_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;
using Status = sandbox::PaymentGateway::Status;
using std::chrono::milliseconds;

class CheckoutBlocTest : public checkout_test::CheckoutTest {
protected:
    void SetUp() override {
        CheckoutTest::SetUp();
        // The clock turns manual before the bloc exists, so the bloc never starts a timer on real
        // time; the shared TearDown switches it back.
        TimerSeam::setManual(true);
        bloc = std::make_shared<CheckoutBloc>(network);
        states = std::make_unique<community_test::StateLog<CheckoutBloc>>(*bloc);
    }
    void TearDown() override {
        // The log is built on *bloc, so it goes before the bloc does.
        states.reset();
        bloc.reset();
        CheckoutTest::TearDown();
    }
    // Moves the manual clock by one poll and lets the question it sends come back.
    void nextPoll() {
        // The wait for a request gives up after a second without failing the test, so this also
        // serves turns in which no poll is sent; the caller checks the count or the state itself.
        afterRequest([] { TimerSeam::advance(CheckoutBloc::kPollInterval); }, std::chrono::seconds(1));
    }
    void verify(const std::string& id, CheckoutReport report) {
        afterRequest([&] { bloc->add(VerifyCheckout{QString::fromStdString(id), report}); });
    }
    // Empty until the first state arrives, so a comparison fails with a readable value instead of
    // reading the back of an empty list.
    std::string last() const { return states->names().empty() ? std::string() : states->names().back(); }
    bool cancelled(const std::string& id) const {
        const auto all = gateway.cancelled();
        return std::find(all.begin(), all.end(), id) != all.end();
    }

    std::shared_ptr<CheckoutBloc> bloc;
    std::unique_ptr<community_test::StateLog<CheckoutBloc>> states;
};

// Whatever the page reported, the server's status decides; a wait that outlasts the window
// neither cancels nor succeeds.
TEST_F(CheckoutBlocTest, TheServersStatusDecidesEveryReport) {
    // An order the server calls processing stays so until the case moves it on.
    gateway.setProcessingTime(std::chrono::hours(1));
    const struct {
        const char* name;
        CheckoutReport report;
        Status first;
        std::optional<Status> later;  // set after the first answer
        // Twenty polls of 3 s reach the 60 s window, so 21 polls (63 s) are past it; 0 means the
        // first answer settles the case.
        int polls;
        const char* end;
        // Whether the gateway must have seen a cancellation: an unpaid order is cancelled after a
        // failed report, or after a paid one the server calls failed, but not after a wallet
        // report.
        bool cancel;
    } cases[] = {
        {"paid and processed", CheckoutReport::paid, Status::processed, {}, 0, "CheckoutPaid", false},
        {"paid, pending, then processed", CheckoutReport::paid, Status::pending, Status::processed, 1,
         "CheckoutPaid", false},
        {"paid but failed", CheckoutReport::paid, Status::failed, {}, 0, "CheckoutUnpaid", true},
        {"paid but pending past the window",
         CheckoutReport::paid,
         Status::pending,
         {},
         21,
         "CheckoutStillOpen",
         false},
        {"error but processed", CheckoutReport::failed, Status::processed, {}, 0, "CheckoutPaid", false},
        {"error and pending", CheckoutReport::failed, Status::pending, {}, 0, "CheckoutUnpaid", true},
        {"wallet and failed", CheckoutReport::wallet, Status::failed, {}, 0, "CheckoutUnpaid", false},
        {"wallet, processing, then processed", CheckoutReport::wallet, Status::processing, Status::processed,
         1, "CheckoutPaid", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bloc = std::make_shared<CheckoutBloc>(network);
        states = std::make_unique<community_test::StateLog<CheckoutBloc>>(*bloc);
        const std::string id = gateway.createOrder("2", "101", false);
        gateway.setStatus(id, c.first);
        verify(id, c.report);
        // verify() has already waited for the first question and let the app settle, so this
        // status is met by the next poll.
        if (c.later) gateway.setStatus(id, *c.later);
        for (int i = 0; i < c.polls; ++i) nextPoll();
        EXPECT_TRUE(testing_support::waitUntil([&] { return last() == c.end; }, std::chrono::seconds(3)))
            << last();
        EXPECT_EQ(cancelled(id), c.cancel);
        if (c.polls > 0) {
            EXPECT_EQ(states->names().front(), "CheckoutConfirming");
        }
    }
}

TEST_F(CheckoutBlocTest, PollsEveryThreeSecondsUntilTheWindowEnds) {
    const std::string id = gateway.createOrder("2", "101", false);
    verify(id, CheckoutReport::paid);
    ASSERT_EQ(last(), "CheckoutConfirming");
    // Forgets the first question, so the counts below are polls alone.
    server.clearRequests();
    // One millisecond short of the interval nothing may be asked; the single millisecond added
    // afterwards makes the poll due.
    TimerSeam::advance(milliseconds(2999));
    idle();
    EXPECT_TRUE(requestsOf("payments/orders/" + id + "/status").empty());
    afterRequest([] { TimerSeam::advance(milliseconds(1)); });
    EXPECT_EQ(requestsOf("payments/orders/" + id + "/status").size(), 1u);
    // A minute after the report the wait is over, whatever is asked then.
    for (int i = 0; i < 18; ++i) nextPoll();
    EXPECT_EQ(last(), "CheckoutConfirming");
    nextPoll();
    EXPECT_EQ(last(), "CheckoutStillOpen");
    const auto asked = requestsOf("payments/orders/" + id + "/status").size();
    nextPoll();
    EXPECT_EQ(requestsOf("payments/orders/" + id + "/status").size(), asked) << "the wait is over";
}

// A status the server never answers ends the wait on time, as the student's "Check later"
// ends it at once: the order is left pending, neither cancelled nor counted as paid.
TEST_F(CheckoutBlocTest, AWaitEndsOnTimeOrWhenTheStudentChecksLater) {
    for (const bool studentLeaves : {false, true}) {
        SCOPED_TRACE(studentLeaves ? "check later" : "never answered");
        bloc = std::make_shared<CheckoutBloc>(network);
        states = std::make_unique<community_test::StateLog<CheckoutBloc>>(*bloc);
        const std::string id = gateway.createOrder("2", "101", false);
        // Replaces the gateway's answer for this order's path only. The handler holds its request
        // until the server stops, so it cannot keep the shutdown waiting for good.
        server.mount("payments/orders/" + id + "/status",
                     [this](const httplib::Request&, httplib::Response&) {
                         while (!server.stopping()) std::this_thread::sleep_for(milliseconds(20));
                     });
        verify(id, CheckoutReport::paid);
        if (studentLeaves)
            bloc->add(CheckLater{});
        else
            TimerSeam::advance(CheckoutBloc::kConfirmWindow);
        EXPECT_TRUE(testing_support::waitUntil([&] { return last() == "CheckoutStillOpen"; },
                                               std::chrono::seconds(3)))
            << last();
        EXPECT_FALSE(cancelled(id));
        EXPECT_EQ(gateway.order(id)->status, Status::pending);
        // Another full window would fire a timer left over from the wait; the state must still
        // have been emitted just once.
        TimerSeam::advance(CheckoutBloc::kConfirmWindow);
        EXPECT_EQ(states->all<CheckoutStillOpen>().size(), 1u);
    }
}

TEST_F(CheckoutBlocTest, ASlowAnswerIsNotAskedAgainWhileItRuns) {
    const std::string id = gateway.createOrder("2", "101", false);
    verify(id, CheckoutReport::paid);
    // The next answers take longer than two polls.
    server.mount("payments/orders/" + id + "/status", [id](const httplib::Request&, httplib::Response& res) {
        // This delay runs in real time on the server's side while the test moves the manual clock,
        // so the second tick comes before the first poll is answered.
        std::this_thread::sleep_for(milliseconds(400));
        res.set_content(Json{{"status", 200}, {"data", {{"orderId", id}, {"status", "PENDING"}}}}.dump(),
                        "application/json");
    });
    server.clearRequests();
    TimerSeam::advance(CheckoutBloc::kPollInterval);
    // Gives the first tick the chance to send its poll before the clock moves again.
    QCoreApplication::processEvents();
    TimerSeam::advance(CheckoutBloc::kPollInterval);
    QCoreApplication::processEvents();
    idle();
    EXPECT_EQ(requestsOf("payments/orders/" + id + "/status").size(), 1u);
}

TEST_F(CheckoutBlocTest, APaidOrderDropsCouponAndCartAndReturnsHome) {
    CommonPaymentModel model = item("101", "299");
    storeCoupon(model);
    storeCart();
    FlavorConfig& flavor = FlavorConfig::instance();
    const QString home = flavor.baseUrlAlias;
    // A linked institute's base on the same sandbox, under another name.
    flavor.baseUrl = QString(home).replace(u"127.0.0.1"_qs, u"localhost"_qs);
    const std::string id = gateway.createOrder("2", "101", false);
    // Paid before the report goes in, so the first answer settles the order and the clock need not
    // move.
    gateway.pay(id);
    verify(id, CheckoutReport::paid);
    ASSERT_EQ(last(), "CheckoutPaid");
    EXPECT_FALSE(couponStored(model));
    EXPECT_FALSE(cartStored());
    EXPECT_EQ(flavor.baseUrl, home);
}

TEST_F(CheckoutBlocTest, CancelInTheBrowserWaitAsksOnceMore) {
    const std::string id = gateway.createOrder("2", "101", false);
    bloc->add(AwaitCheckout{QString::fromStdString(id)});
    settle([&] { return !states->states.empty(); });
    ASSERT_EQ(last(), "CheckoutConfirming");
    EXPECT_TRUE(states->all<CheckoutConfirming>().back().inBrowser);
    // 50 polls of 3 s make 150 s, far beyond the 60 s that end the wait after a reported payment.
    for (int i = 0; i < 50; ++i) nextPoll();  // no window for a payment in the browser
    EXPECT_EQ(last(), "CheckoutConfirming");
    gateway.pay(id);
    verify(id, CheckoutReport::failed);
    EXPECT_EQ(last(), "CheckoutPaid") << "paid just before Cancel: not cancelled";
    EXPECT_FALSE(cancelled(id));
}

}  // namespace
}  // namespace checkout_bloc_test
