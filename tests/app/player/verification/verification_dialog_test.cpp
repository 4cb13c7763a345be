/*
 * Drives the verification dialog against a sandbox web page and follows its result up to the
 * opening of a recorded video. The fixture points the flavor at the sandbox page and starts the
 * wait as a detached coroutine, so a test observes it only through an optional that it owns and
 * through the navigator's route names. Two levels of optional keep "still waiting" apart from
 * "ended without a token". The last two tests go through the click route, where the dialog opens
 * by itself between the loader and the details request.
 */
#include <gtest/gtest.h>

#include "app/base/timer_seam.h"
#include "app/screens/player/verification_dialog.h"
#include "app/models/video_player_model.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/player_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/player/player_screen_fixture.h"
#include "tests/app/support/screen_stand_in.h"

namespace app::player_test {
namespace {

using namespace std::chrono_literals;

// A verification page of the sandbox: `script` runs once it has loaded.
std::string page(const std::string& script) {
    // The script is pasted in unescaped, so a closing script tag inside it would cut the page
    // short. It runs 300 ms after the load event, not during loading.
    return "<html><body><script>window.addEventListener('load', function () { setTimeout(function () {" +
           script + "}, 300); });</script></body></html>";
}

// The orientation video as the details request answers it: the members every content item has,
// then `extra`.
Json orientation(const Json& extra) {
    Json item = {{"id", "702"},
                 {"course_id", "31"},
                 {"Title", "Orientation"},
                 {"ytFlag", 0},
                 {"livestream_links", Json::array()},
                 {"download_links", Json::array()},
                 {"links", Json::array()},
                 {"low_latency_enabled", false}};
    // Members of `extra` are written last, so one with the same key replaces the default and a new
    // one is appended.
    for (const auto& [key, value] : extra.items()) item[key] = value;
    return item;
}

class VerificationDialogTest : public PlayerScreenTest {
protected:
    // Starts the wait; `result` is set when it ends.
    void start(std::optional<std::optional<QString>>& result) {
        // Must be set before the wait begins, because the dialog that the wait opens is meant to
        // load this page.
        flavor->verificationPage = QString::fromStdString(server.baseUrl()) + u"verify"_qs;
        platform::fireAndForget(wait(nav.topRoute(), result), u"verification"_qs);
        QCoreApplication::processEvents();
    }
    // The coroutine keeps only a reference to `result`, so the caller's variable has to outlive
    // the wait. An answer without a token still engages the outer optional, leaving the inner one
    // empty. If the dialog throws, `result` stays unset.
    static QCoro::Task<> wait(QWidget* context, std::optional<std::optional<QString>>& result) {
        result = co_await VerificationDialog::getReCaptchaValue(context);
    }
};

TEST_F(VerificationDialogTest, ThePagesTokenEndsTheWaitAndClosesTheDialog) {
    // The plain text is posted first on purpose: if it counted as an answer, the wait would end
    // before tok-9 arrived.
    server.addRoute("GET", "verify",
                    sandbox::SandboxResponse::text(
                        page("window.postMessage('a text', '*'); window.postMessage({token: 'tok-9'}, '*');"),
                        "text/html"));
    std::optional<std::optional<QString>> result;
    start(result);
    EXPECT_EQ(nav.topRouteName(), u"verificationDialog"_qs);
    // Twelve seconds is less than the dialog's fifteen, so the wait cannot have been ended by the
    // time limit.
    testing_support::waitUntil([&] { return result.has_value(); }, 12s);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::optional<QString>(u"tok-9"_qs));
    EXPECT_NE(nav.topRouteName(), u"verificationDialog"_qs);
}

TEST_F(VerificationDialogTest, NothingAfterFifteenSeconds) {
    // Manual time has to be on before the wait starts, so that the dialog's limit follows
    // advance() and the test need not last fifteen real seconds.
    TimerSeam::setManual(true);
    server.addRoute("GET", "verify",
                    sandbox::SandboxResponse::text(page("console.log('no token');"), "text/html"));
    std::optional<std::optional<QString>> result;
    start(result);
    // 14999 ms leaves the wait open and the 1 ms added below makes exactly 15000, which pins the
    // limit from both sides.
    TimerSeam::advance(14999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.has_value());
    TimerSeam::advance(1ms);
    testing_support::waitUntil([&] { return result.has_value(); }, 2s);
    ASSERT_TRUE(result.has_value());
    // The outer optional is set and the inner one is empty: running out of time is an answer
    // without a token, not an exception.
    EXPECT_FALSE(result->has_value());
    EXPECT_NE(nav.topRouteName(), u"verificationDialog"_qs);
}

// A page that cannot load never answers: the wait fails at once (the time limit cannot fire
// here), and the video's opening shows the failure and sends no details request.
TEST_F(VerificationDialogTest, APageThatCannotLoadEndsTheWaitAtOnce) {
    TimerSeam::setManual(true);
    flavor->verificationPage = u"http://127.0.0.1:1/verify"_qs;  // nothing listens on port 1
    std::optional<QString> failure;
    // The lambda takes its state as parameters and captures nothing, because the closure is a
    // temporary that is gone after this statement while the coroutine still runs.
    platform::fireAndForget(
        [](QWidget* context, std::optional<QString>& out) -> QCoro::Task<> {
            try {
                (void)co_await VerificationDialog::getReCaptchaValue(context);
                // An empty string marks an end without an exception, so the comparison with
                // kPageFailed below also fails if nothing was thrown.
                out = QString();
            } catch (const std::exception& error) {
                out = QString::fromUtf8(error.what());
            }
        }(nav.topRoute(), failure),
        u"verification"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return failure.has_value(); }, 10s));
    EXPECT_EQ(*failure, QString::fromUtf8(VerificationDialog::kPageFailed));
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"firstPage"_qs; }, 2s))
        << "the dialog closed";

    const testing_support::ScreenStandIn<RecordedVideoPlayerRoute> recordedPlayer;
    const Json details = orientation(Json::object());
    // The details request could be answered, so its absence further down comes from the failed
    // verification and not from a missing route.
    answerDetails(details);
    navigate(nav.topRoute(),
             RecordedVideoClickRoute{.item = CourseRecordData::fromJson(details), .folderWiseCourse = true});
    auto* host = platform::SnackBarHost::of(&nav);
    // The host is looked up once and may be null; the condition then stays false and the assertion
    // fails without dereferencing it.
    ASSERT_TRUE(testing_support::waitUntil([&] { return host && host->isShowing(); }, 10s));
    EXPECT_EQ(host->currentMessage(),
              u"Error retreiving reCaptcha value: "_qs + QString::fromUtf8(VerificationDialog::kPageFailed));
    EXPECT_TRUE(requestsTo("get/fetchVideoDetailsById").empty());
    EXPECT_EQ(nav.routeNames(), QStringList{u"firstPage"_qs}) << "loader and dialog closed";
}

// A recorded video opened by name from a screen: the loader, the verification page's token on the
// details request, the watch attempt, then the recorded player (stood in: it keeps what it is handed).
TEST_F(VerificationDialogTest, ARecordedVideoOpensByNameWithTheVerifiedDetails) {
    const testing_support::ScreenStandIn<RecordedVideoPlayerRoute> recordedPlayer;
    server.addRoute(
        "GET", "verify",
        sandbox::SandboxResponse::text(page("window.postMessage({token: 'tok-e2e'}, '*');"), "text/html"));
    // Set by hand instead of through start(), since here the navigation opens the dialog and a
    // second wait would get in the way.
    flavor->verificationPage = QString::fromStdString(server.baseUrl()) + u"verify"_qs;
    // The link goes in encrypted and is expected in plain form on the player's route at the end,
    // so the decryption on the way is covered too.
    const Json details = orientation({{"live_status", "1"},
                                      {"vexel_version", "1"},
                                      {"download_link", enc(u"https://cdn.example/o.mp4"_qs)}});
    answerDetails(details);
    navigate(nav.topRoute(),
             RecordedVideoClickRoute{.item = CourseRecordData::fromJson(details), .folderWiseCourse = true});
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return nav.topRouteName() == u"RecordedVideoPlayer"_qs; }, 15s))
        << nav.routeNames().join(u","_qs).toStdString();
    EXPECT_EQ(nav.routeNames(), (QStringList{u"firstPage"_qs, u"RecordedVideoPlayer"_qs}))
        << "loader and dialog closed";
    // Exactly one request shows that the details were not also fetched without the token before
    // the verification had ended.
    const auto sent = requestsTo("get/fetchVideoDetailsById");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("X-Recaptcha-Token"), "tok-e2e");
    EXPECT_EQ(sent[0].queryValue("folder_wise_course"), "1");
    EXPECT_EQ(requestsTo("post/watch_videov2").size(), 1u);
    const auto* player = qobject_cast<PlaceholderScreen*>(nav.topRoute());
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->route<RecordedVideoPlayerRoute>());
    EXPECT_EQ(player->route<RecordedVideoPlayerRoute>()->videoModel.url,
              std::optional<std::string>("https://cdn.example/o.mp4"));
}

}  // namespace
}  // namespace app::player_test
