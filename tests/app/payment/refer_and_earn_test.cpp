/*
 * Opens the refer and earn screen on a profile served by the test and checks what a user then
 * sees, copies and sends. A test first puts its profile fields into the prepared answer, then
 * opens the screen, which fetches the profile and swaps its loading view for the content or a
 * failure view. Labels are read and buttons clicked only after that wait. The link opener is set
 * through a static call and would outlive its test, so it is reset after each one.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>

#include "app/blocs/payment/refer_and_earn_bloc.h"
#include "app/helpers/url_launcher.h"
#include "app/models/user_profile.h"
#include "app/screens/payment/refer_and_earn_screen.h"
#include "app/ui/loading.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/state_pane.h"
#include "tests/app/payment/payment_fixture.h"

namespace refer_and_earn_test {
namespace {

using namespace app;
using Json = nlohmann::ordered_json;

// Lays the given fields over a full default profile. A null override erases the key, so
// {"refer_code", nullptr} gives a profile with no refer_code at all. The default null of
// aadhar_image stays a real null, because the loop visits only the overrides.
Json referProfile(Json fields) {
    Json profile{{"id", "42"},
                 {"name", "Asha Verma"},
                 {"email", "asha@velmora.example"},
                 {"phone", "9876543210"},
                 {"password", ""},
                 {"username", "asha"},
                 {"photo", ""},
                 {"state", "Kerala"},
                 {"district", ""},
                 {"info_1", ""},
                 {"info_2", ""},
                 {"info_3", ""},
                 {"info_4", ""},
                 {"info_5", ""},
                 {"refer_credits", "0"},
                 {"datetime", "2026-01-05 10:00:00"},
                 {"aadhar_image", nullptr},
                 {"aadhar_status", "0"},
                 {"is_blank", false},
                 {"refer_code", "AB12"}};
    for (auto& [key, value] : fields.items()) {
        if (value.is_null())
            profile.erase(key);
        else
            profile[key] = value;
    }
    return profile;
}

class ReferAndEarnTest : public payment_test::PaymentTest {
protected:
    void TearDown() override {
        // The messenger test installs lambdas that refer to its local variables, so they must be
        // dropped before a later test could call them.
        UrlLauncher::setOpener(nullptr);
        PaymentTest::TearDown();
    }
    void serveProfile(Json fields) {
        answer("GET", "get/get_user_dt",
               Json{{"status", 200},
                    {"message", "ok"},
                    {"data", Json::array({referProfile(std::move(fields))})}});
    }
    ReferAndEarnScreen* open() {
        auto* screen = openScreen(new ReferAndEarnScreen, u"ReferAndEarnScreen"_qs);
        // A view other than the loading one ends the wait, so the helper also serves the test that
        // expects the failure view.
        settle([screen] { return screen->pane()->current()->objectName() != u"loadingView"_qs; });
        idle();
        return screen;
    }
};

TEST_F(ReferAndEarnTest, CreditsAreWholeNumbersOrNothing) {
    // Text that is not a whole number counts as 0 and is neither cut nor rounded: "12.5" shows 0,
    // not 12.
    const struct {
        const char* credits;
        const char* shown;
    } cases[] = {{"25", "25"}, {"12.5", "0"}, {"", "0"}, {"abc", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credits);
        serveProfile({{"refer_credits", c.credits}});
        auto* screen = open();
        auto* credits = child<QLabel>(screen, u"referCredits"_qs);
        ASSERT_TRUE(credits);
        EXPECT_EQ(credits->text(), u"Total Credits Available: "_qs + QString::fromLatin1(c.shown));
        EXPECT_EQ(child<QLabel>(screen, u"referCode"_qs)->text(), u"AB12"_qs);
        nav.pop();
        idle();
    }
    EXPECT_EQ(requestsOf("get/get_user_dt").size(), 4u) << "fetched afresh on every opening";
}

TEST_F(ReferAndEarnTest, WithoutAProfileTheCodeIsNA) {
    const ReferralLoaded none = ReferAndEarnBloc::referral(std::nullopt);
    EXPECT_EQ(none.referCode, u"N/A"_qs);
    EXPECT_EQ(none.credits, 0);
}

TEST_F(ReferAndEarnTest, AnUnreadableProfileShowsTheFailureView) {
    // The answer still carries status 200; the missing code alone makes the profile unreadable.
    serveProfile({{"refer_code", nullptr}});
    auto* screen = open();
    auto* failure = qobject_cast<LoadFailureView*>(screen->pane()->current());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->sentence(), u"Something went wrong on our side"_qs);
}

TEST_F(ReferAndEarnTest, CopyShareAndTheMessenger) {
    serveProfile({{"refer_code", "AB12"}});
    std::vector<QUrl> launched;
    UrlLauncher::setOpener([&](const QUrl& url) {
        launched.push_back(url);
        return true;
    });
    auto* screen = open();
    click(child<QWidget>(screen, u"copyReferCode"_qs));
    EXPECT_EQ(QApplication::clipboard()->text(), u"AB12"_qs);
    EXPECT_EQ(takeMessage(), ReferAndEarnScreen::kCopied);
    click(child<QWidget>(screen, u"shareReferCode"_qs));
    // Sharing puts the whole sentence on the clipboard, in place of the bare code copied just
    // before.
    EXPECT_EQ(QApplication::clipboard()->text(), u"Hey! Join this app using my referral code: AB12"_qs);
    EXPECT_EQ(takeMessage(), ReferAndEarnScreen::kShareCopied);
    // The messenger's web form of the share, which a desktop opens in its browser.
    const QString link =
        u"https://wa.me/?text=Hey!%20Join%20this%20app%20using%20my%20referral%20code%3A%20AB12"_qs;
    EXPECT_EQ(ReferAndEarnScreen::messengerLink(u"AB12"_qs), link);
    click(child<QWidget>(screen, u"shareViaMessenger"_qs));
    ASSERT_EQ(launched.size(), 1u);
    // The default text form of a QUrl may decode escapes such as %20, so the fully encoded form is
    // compared.
    EXPECT_EQ(launched.front().toString(QUrl::FullyEncoded), link);
    // Nothing on the desktop takes the link: it says so.
    UrlLauncher::setOpener([&](const QUrl& url) {
        launched.push_back(url);
        return false;
    });
    click(child<QWidget>(screen, u"shareViaMessenger"_qs));
    EXPECT_EQ(takeMessage(), ReferAndEarnScreen::kNoMessenger);
}

}  // namespace
}  // namespace refer_and_earn_test
