#pragma once

#include <QLabel>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include <QVBoxLayout>

#include "app/api/security.h"
#include "app/base/timer_seam.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/blocs/bonus_episodes/connect_you_tube_cubit.h"
#include "app/helpers/url_launcher.h"
#include "app/ui/connect_you_tube_widget.h"
#include "platform/bloc/detached_tasks.h"
#include "tests/app/support/home_fixture.h"

namespace bonus_test {

using Json = nlohmann::ordered_json;

// The Plimsworth flavor's signed-in app over the in-memory database: the membership routes of
// the sandbox (status, one-time token, disconnect) and the bonus lists, the app-wide bonus
// episodes at the root, a recording outside browser and the manual clock.
class MembershipCardTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        app::FlavorConfig& flavor = app::FlavorConfig::instance();
        flavor.flavor = app::Flavors::plimsworth;
        flavor.membershipLinkBase = u"https://link.example/"_qs;
        providers.provideValue<app::NetworkHelper>(
            std::shared_ptr<app::NetworkHelper>(&network, [](auto*) {}));
        providers.provide<app::BonusEpisodesCubit>(
            [this] { return std::make_shared<app::BonusEpisodesCubit>(network); });
        answerStatus(Json("not_connected"));
        server.addRoute("POST", "auth/getOneTimeToken",
                        sandbox::SandboxResponse::envelope(200, "ok", Json(kToken)));
        answerDisconnect(200);
        server.addRoute(
            "GET", "get/courselistnewv2",
            sandbox::SandboxResponse::json(
                Json{{"message", "ok"}, {"status", 200}, {"data", Json::array({Json{{"id", "1542"}}})}}));
        server.addRoute("GET", "get/folder_contentsv3",
                        sandbox::SandboxResponse::json(
                            Json{{"status", 200}, {"data", Json::array()}, {"message", "ok"}, {"total", 0}}));
        app::UrlLauncher::setOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        app::TimerSeam::setManual(true);
        storeSession(userId);
        // A plain first route stays under the pages a test opens (the last route is never popped).
        (void)nav.replaceAll(new QLabel(u"below"_qs), u"Below"_qs);
    }

    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        testing_support::spin(std::chrono::milliseconds(20));
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; },
                                   std::chrono::seconds(5));
        app::UrlLauncher::setOpener({});
        app::TimerSeam::setManual(false);
        HomeTest::TearDown();
    }

    // The status the server answers from now on: "connection_status" inside "data" (a data
    // without it for null), or an error answer for status 500.
    void answerStatus(const Json& status, int httpStatus = 200) {
        Json data = Json::object();
        if (!status.is_null()) data["connection_status"] = status;
        server.addRoute("GET", "ytsubscription/get-yt-membership-details",
                        httpStatus == 200 ? sandbox::SandboxResponse::envelope(200, "ok", data)
                                          : sandbox::SandboxResponse::envelope(httpStatus, "down", nullptr));
    }
    void answerDisconnect(int httpStatus) {
        server.addRoute(
            "POST", "ytsubscription/disconnectYT",
            sandbox::SandboxResponse::envelope(httpStatus, httpStatus == 200 ? "ok" : "down", nullptr));
    }

    // The card as the only row of a shown page, once its first status answer is drawn.
    app::ConnectYouTubeWidget* openCard() {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* card = new app::ConnectYouTubeWidget(page);
        column->addWidget(card);
        column->addStretch(1);
        (void)nav.push(page, u"Courses"_qs);
        EXPECT_TRUE(testing_support::waitUntil([&] { return statusAsked() == 1 && settled(card); }))
            << statusAsked() << " status requests, " << platform::DetachedTasks::running()
            << " tasks, status " << static_cast<int>(card->cubit().state().status);
        return card;
    }

    // No status request of the card is still on its way.
    bool settled(app::ConnectYouTubeWidget* card) {
        testing_support::spin(std::chrono::milliseconds(30));
        return card->cubit().state().status != app::ConnectYouTubeState::Status::none &&
               platform::DetachedTasks::running() == 0;
    }

    std::size_t statusAsked() const { return requestsTo("ytsubscription/get-yt-membership-details"); }
    std::size_t bonusLoads() const { return requestsTo("get/courselistnewv2"); }
    std::string node() const {
        return app::Security::stringToBase64(QString::fromStdString(userId)).toStdString();
    }
    Json nodeValue() { return backend.store().read({"ytData", node()}); }

    static void tap(QWidget* widget) {
        ASSERT_TRUE(widget && widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // Taps "connect" and waits until the linking page is open and the card waits for the outcome.
    void connectFrom(app::ConnectYouTubeWidget* card) {
        tap(card->connectPanel());
        ASSERT_TRUE(testing_support::waitUntil([&] { return card->liveView()->isVisible(); }));
    }

    static constexpr const char* kToken = "one+time/token=";
    std::string userId = "501";
    std::vector<QUrl> opened;
};

}  // namespace bonus_test
