/*
 * Runs the Telegram reminder banner against a scripted server reply and checks what the student
 * ends up with: a drawn invite, a stored "joined" mark, a closed course page or an opened address.
 * A test sets the reply with answer(), then openCourse() puts a page with the banner on the
 * navigator, which is what leads to the request, so the reply has to be in place first. settled()
 * then waits for the request and its handler before the checks read the banner, LocalRepo, the
 * route stack and the opened list. LocalRepo and the opener outlive a single page, so they are
 * reset between cases and at teardown.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/bloc/detached_tasks.h"

#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include "app/config/configuration_model.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/live_views/telegram_link_reminder_widget.h"
#include "app/screens/placeholder_screen.h"
#include "app/storage/local_repo.h"
#include "tests/app/support/home_fixture.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace telegram_link_reminder_widget_test {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using testing_support::waitUntil;

// The banner on a course page (a route of its own) over the sandbox's invite-link route.
class TelegramLinkReminderTest : public home_test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // The empty deleter makes this a non-owning pointer: the fixture keeps ownership of
        // network, and releasing the provider must not delete it.
        providers.provideValue<NetworkHelper>(
            std::shared_ptr<NetworkHelper>(&network, [](NetworkHelper*) {}));
        ConfigurationModel config;
        // The address expected in the unverified case begins with this domain, so the two have to
        // change together.
        config.basic.WEBSITE_DOMAIN_URL = "https://www.velmoraclasses.example";
        LocalRepo::setConfiguration(config);
        // Recording the address and reporting success stands in for a real browser. The lambda
        // holds this, which is why TearDown clears it.
        UrlLauncher::setOpener([this](const QUrl& url) {
            opened.push_back(url.toString());
            return true;
        });
        (void)nav.replaceAll(new QWidget, u"Home"_qs);
    }
    // The course page goes first and gets 20 ms of event handling while the opener and the base
    // fixture still exist; only then are those taken away.
    void TearDown() override {
        (void)nav.replaceAll(new QWidget, u"Home"_qs);
        testing_support::spin(20ms);
        UrlLauncher::setOpener(nullptr);
        HomeTest::TearDown();
    }
    void answer(sandbox::SandboxResponse response) {
        server.addRoute("GET", "telegram/fetchTelegramLink", std::move(response));
    }
    // A course page holding the banner of item "77", pushed over home.
    TelegramLinkReminderWidget* openCourse() {
        // The page is made without a parent and handed to the navigator. The banner is a child of
        // the page, so it dies with it.
        auto* course = new QWidget;
        auto* column = new QVBoxLayout(course);
        auto* banner = new TelegramLinkReminderWidget(u"77"_qs, u"10"_qs, {}, course);
        column->addWidget(banner);
        column->addStretch(1);
        (void)nav.push(course, u"FolderLevelCoursesDetailScreen"_qs);
        return banner;
    }
    // The order of the waits matters: before the request goes out, the count of running tasks may
    // already be zero and would prove nothing. The request count must match exactly, so a second,
    // unexpected request makes this fail too. The closing comma expression lets remaining events
    // run and then yields true; a timeout in either wait skips it and yields false.
    bool settled(std::size_t requests) {
        // The request went out and its handler has ended, with whatever it drew or opened.
        return waitUntil([&] { return requestsTo("telegram/fetchTelegramLink") == requests; }, 10s) &&
               waitUntil([] { return platform::DetachedTasks::running() == 0; }, 10s) &&
               (testing_support::spin(100ms), true);
    }

    std::vector<QString> opened;
};

TEST_F(TelegramLinkReminderTest, EachAnswerOfTheServerAsTheBannerDrawsIt) {
    const QString website = u"https://www.velmoraclasses.example/new-courses/77/content"_qs;
    // courseClosed is judged by Home being on top again, and opened lists what the answer alone
    // opens, before any click on the banner.
    const struct {
        const char* name;
        sandbox::SandboxResponse response;
        bool shown;
        bool stored;
        bool courseClosed;
        std::vector<QString> opened;
    } cases[] = {
        {"already joined (HTTP 409)",
         sandbox::SandboxResponse::envelope(409, "joined", Json::object()),
         false,
         true,
         false,
         {}},
        {"already joined (in the body)",
         sandbox::SandboxResponse::json({{"status", 409}, {"message", "joined"}}),
         false,
         true,
         false,
         {}},
        {"invite link",
         sandbox::SandboxResponse::envelope(200, "ok", {{"invite_link", "https://t.me/+abc"}}),
         true,
         false,
         false,
         {}},
        {"empty invite link",
         sandbox::SandboxResponse::envelope(200, "ok", {{"invite_link", ""}}),
         false,
         false,
         false,
         {}},
        {"identity not verified",
         sandbox::SandboxResponse::envelope(
             200, "ok", {{"invite_link", "https://t.me/+abc"}, {"is_pan_varified", false}}),
         false,
         false,
         true,
         {website}},
        {"not found",
         sandbox::SandboxResponse::envelope(404, "none", Json::object()),
         false,
         false,
         false,
         {}},
        {"not JSON", sandbox::SandboxResponse::text("<html>"), false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The joined cases leave this mark behind. With it in place the next banner would send no
        // request and settled(1) would run into its timeout.
        LocalRepo::remove("TELEGRAM_CONNECT-77");
        server.clearRequests();
        opened.clear();
        answer(c.response);
        TelegramLinkReminderWidget* banner = openCourse();
        // In the unverified case the page closes and takes the banner with it. QPointer turns null
        // then, so the check below reads "not shown" instead of touching a deleted widget.
        QPointer<TelegramLinkReminderWidget> alive(banner);
        ASSERT_TRUE(settled(1));
        EXPECT_EQ(alive && alive->bannerShown(), c.shown);
        EXPECT_EQ(LocalRepo::getTelegramConnectStatusByCourseId("77"), c.stored);
        EXPECT_EQ(nav.topRouteName() == u"Home"_qs, c.courseClosed);
        EXPECT_EQ(opened, c.opened);
        if (c.shown) {
            EXPECT_EQ(alive->inviteLink(), u"https://t.me/+abc"_qs);
            testing_support::spin(20ms);
            EXPECT_GT(alive->banner()->height(), 0);
            const auto pictures = alive->banner()->findChildren<QLabel*>();
            ASSERT_FALSE(pictures.isEmpty());
            EXPECT_FALSE(pictures.front()->pixmap().isNull()) << "the messenger's icon is bundled";
            QTest::mouseClick(alive->banner(), Qt::LeftButton, {}, alive->banner()->rect().center());
            // The invite case opened nothing up to here, so a single entry shows that the link
            // came from this click.
            EXPECT_EQ(opened, std::vector<QString>{u"https://t.me/+abc"_qs});
        } else if (alive) {
            EXPECT_EQ(alive->maximumHeight(), 0) << "hidden, it takes no room";
        }
        (void)nav.replaceAll(new QWidget, u"Home"_qs);
    }
}

TEST_F(TelegramLinkReminderTest, AJoinedItemAsksNothingOnLaterVisits) {
    answer(sandbox::SandboxResponse::envelope(409, "joined", Json::object()));
    openCourse();
    ASSERT_TRUE(settled(1));
    nav.pop();
    TelegramLinkReminderWidget* again = openCourse();
    // There is no event to wait for when nothing should happen, so a fixed pause gives a wrong
    // second request time to show up. The count stays at 1, the one from the first visit.
    testing_support::spin(300ms);
    EXPECT_EQ(requestsTo("telegram/fetchTelegramLink"), 1u);
    EXPECT_FALSE(again->bannerShown());
}

TEST_F(TelegramLinkReminderTest, AStudentWhoMovedOnKeepsTheScreenShown) {
    auto late =
        sandbox::SandboxResponse::envelope(200, "ok", {{"invite_link", "x"}, {"is_pan_varified", false}});
    // The delay leaves time to push VideoPlayer before the reply arrives. Without it the course
    // page could still be on top when the "not verified" answer is handled.
    late.delay = 400ms;
    answer(late);
    openCourse();
    (void)nav.push(new QWidget, u"VideoPlayer"_qs);
    ASSERT_TRUE(settled(1));
    testing_support::spin(500ms);
    // The same answer closes the course when it is on top. Here both the player and the course
    // below it must stay in the stack.
    EXPECT_EQ(nav.routeNames(),
              (QStringList{u"Home"_qs, u"FolderLevelCoursesDetailScreen"_qs, u"VideoPlayer"_qs}));
}

}  // namespace telegram_link_reminder_widget_test
}  // namespace app
