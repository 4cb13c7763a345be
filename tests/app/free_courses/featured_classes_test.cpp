/*
 * Drives the featured-classes page inside the signed-in fixture, with the sandbox server answering
 * its requests. Tests open the page by route, wait until its cards or its pane view appear, then
 * look at the navigator's top route or at the count of recorded requests. Answers arrive
 * asynchronously, so each expectation on loaded content sits behind a wait. The last test walks
 * the whole free-courses section and saves a picture at each stop, using a screen-size override
 * that TearDown has to clear.
 */
#include <QDir>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "app/screens/free_courses/featured_classes.h"
#include "app/screens/free_courses/free_course_recorded.h"
#include "app/screens/free_courses/free_course_subject.h"
#include "app/screens/free_courses/free_course_topic.h"
#include "app/screens/free_courses/free_courses.h"
#include "app/screens/free_courses/free_courses_exam_card.h"
#include "app/screens/free_courses/free_course_live_upcoming.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/primary_button.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"
#include "app/ui/youtube_card.h"
#include "platform/ui/responsive.h"
#include "tests/app/free_courses/free_classes_fixture.h"

namespace free_classes_test {
namespace {

class FeaturedClassesTest : public FreeClassesTest {
protected:
    // The base SetUp runs first because it prepares the sandbox data, the session and the
    // providers that every page here needs.
    void SetUp() override {
        FreeClassesTest::SetUp();
        // As the app root installs it: "Watch" opens the embedded video-site player.
        app::YoutubeCard::setPlayerFactory([](const QString& link, const QString& title) {
            return app::screenFor(app::PlayerOneYoutubeRoute{.url = link, .title = title});
        });
    }
    void TearDown() override {
        // The Responsive instance is shared by the whole process, so an override left by the
        // picture test would carry over into whichever test runs next.
        platform::Responsive::instance().clearOverrideSize();
        FreeClassesTest::TearDown();
    }

    // Goes through the real route and waits for the page to be on top; the result is null if it
    // never gets there, hence the ASSERT at the callers.
    app::FeaturedClasses* openFeatured() {
        return openByRoute<app::FeaturedClasses>(app::FeaturedClassesRoute{u"Featured Videos"_qs});
    }
};

// The list in the server's order, one card each; "Watch" opens the video-site player with the
// class's link and title. Before the machine's first answer the page shows the offline view.
TEST_F(FeaturedClassesTest, TheListAndWatch) {
    // Built outside the navigator and checked at once, with no event loop turn in between, so no
    // answer can have arrived yet. It has no parent, so the test deletes it itself.
    auto* first = new app::FeaturedClasses(u"Featured Videos"_qs);
    EXPECT_TRUE(qobject_cast<app::Offline*>(first->pane()->current())) << "the machine has not answered yet";
    delete first;
    auto* page = openFeatured();
    ASSERT_TRUE(page);
    ASSERT_TRUE(testing_support::waitUntil([&] { return page->cards().size() == 2; }));
    EXPECT_TRUE(textsUnder(page).contains(u"Featured Videos"_qs));
    auto* card = qobject_cast<app::YoutubeCard*>(page->cards()[1]);
    ASSERT_TRUE(card);
    // The link of this entry is a bare id, not an address: fghijklmnop has to end up as the path
    // part /vi/fghijklmnop/ of the thumbnail.
    EXPECT_TRUE(card->thumbnailAddress().contains(u"/vi/fghijklmnop/"_qs))
        << "a bare id gives the site's still";
    card->watchButton()->click();
    app::PlaceholderScreen* player = placeholderOnTop(u"PlayerOneYoutube"_qs);
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->route<app::PlayerOneYoutubeRoute>());
    // The route carries the link exactly as the server sent it, still the bare id; turning it into
    // something playable is left to the player's side.
    EXPECT_EQ(player->route<app::PlayerOneYoutubeRoute>()->url, u"fghijklmnop"_qs);
    EXPECT_EQ(player->route<app::PlayerOneYoutubeRoute>()->title,
              u"Five mistakes to avoid in the exam hall"_qs);
}

// An empty list shows "No " and the page's title; a failure, or an entry whose "published" is no
// date-time, shows the failure's text. Coming back to the page loads again; a redraw does not.
TEST_F(FeaturedClassesTest, EmptyFailingAndShownAgain) {
    // One server answer and the view it must lead to; `shows` is polled, so it has to return
    // false, not crash, while another view is still up.
    struct Case {
        const char* what;
        Json body;
        std::function<bool(app::FeaturedClasses*)> shows;
    };
    const Case cases[] = {
        {"no videos", Json::parse(R"({"status":200,"msg":"","data":[],"message":"","total":0})"),
         [](app::FeaturedClasses* p) {
             // The cast gives null for any other view, which makes this false until the no-data
             // view replaces the loading one.
             auto* none = qobject_cast<app::NoData*>(p->pane()->current());
             return none && none->message() == u"No Featured Videos"_qs;
         }},
        {"a published time that does not parse", Json::parse(R"({"status":200,"msg":"","data":[{"id":"1",
            "link":"a","title":"T","date_and_time":"","live_status":"0","download_link":"","views":"1",
            "likes":"1","videoid":"a","published":"yesterday","duration":""}],"message":"","total":1})"),
         // The record's own complaint is for the log; the student reads a plain sentence.
         [](app::FeaturedClasses* p) {
             return failureSentence(p->pane()) == u"Something went wrong on our side"_qs;
         }},
    };
    for (const Case& c : cases) {
        (void)nav.replaceAll(new QLabel(u"below"_qs), u"Below"_qs);
        // Both passes register the same method, path and match, so the second case depends on the
        // newest registration being the one that answers.
        sandbox::Route route;
        route.method = "GET";
        route.path = "get/live_classv2";
        route.match = {{"start", "-1"}};
        route.response = sandbox::SandboxResponse::json(c.body);
        server.addRoute(route);
        auto* page = openFeatured();
        ASSERT_TRUE(page) << c.what;
        EXPECT_TRUE(testing_support::waitUntil([&] { return c.shows(page); })) << c.what;
    }
    // Counted after both cases have loaded, so the checks below measure only what push, pop and
    // redraw add.
    const std::size_t before = requestsTo("get/live_classv2");
    (void)nav.push(new QLabel(u"above"_qs), u"Above"_qs);
    // Lets the covering page settle before it is popped; the return must be a real change of the
    // top route for the page to load again.
    testing_support::spin(std::chrono::milliseconds(30));
    (void)nav.pop();
    EXPECT_TRUE(testing_support::waitUntil([&] { return requestsTo("get/live_classv2") == before + 1; }));
    nav.topRoute()->update();
    nav.resize(nav.width() + 20, nav.height());
    // A stray request would go out asynchronously, so time has to pass before an unchanged count
    // proves anything.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(requestsTo("get/live_classv2"), before + 1);
}

// Pictures of the section's screens at phone and tablet sizes, for people to look at.
TEST_F(FeaturedClassesTest, PicturesAtPhoneAndTabletSizes) {
    const QString folder = QStringLiteral(VELMORA_BINARY_DIR) + u"/artefacts/free_classes"_qs;
    // QPixmap::save does not create missing folders, so the path has to exist before the first
    // picture.
    QDir().mkpath(folder);
    for (const QSize& size : {QSize(390, 844), QSize(834, 1194)}) {
        // The override feeds the size-dependent layout while the resize below changes the real
        // widget; both are needed for the picture to match the device. Width 390 gives files
        // ending in -390.png.
        platform::Responsive::instance().setOverrideSize(size);
        nav.resize(size);
        const QString suffix = u"-"_qs + QString::number(size.width()) + u".png"_qs;
        auto save = [&](const QString& name) {
            // The page has slid in and its pictures have settled.
            testing_support::spin(std::chrono::milliseconds(600));
            EXPECT_TRUE(nav.grab().save(folder + u"/"_qs + name + suffix)) << name.toStdString();
        };
        (void)nav.replaceAll(new QLabel(u"below"_qs), u"Below"_qs);
        auto* list = openByRoute<app::FreeCourses>(app::FreeCoursesRoute{u"Featured Classes"_qs});
        // The machine delivers three exams, as the bloc test shows, yet the page has two cards:
        // the narrowing happens in the page.
        ASSERT_TRUE(list && testing_support::waitUntil([&] { return list->cards().size() == 2; }));
        save(u"exam-list"_qs);
        list->cards().front()->tile()->tap();
        auto* tabs = waitForTop<app::TabLayout>();
        ASSERT_TRUE(tabs);
        // Tab order is live and upcoming at 0, recorded at 1 and live at 2; the casts and setIndex
        // calls below rely on it.
        auto* upcoming = qobject_cast<app::FreeCourseLiveUpcoming*>(tabs->pages()->widget(0));
        ASSERT_TRUE(testing_support::waitUntil([&] { return upcoming->cards().size() == 2; }));
        save(u"tab-live-and-upcoming"_qs);
        tabs->controller()->setIndex(1);
        auto* subjects = qobject_cast<app::FreeCourseSubject*>(tabs->pages()->widget(1));
        ASSERT_TRUE(testing_support::waitUntil([&] { return subjects->cards().size() == 3; }));
        save(u"tab-recorded"_qs);
        tabs->controller()->setIndex(2);
        auto* live = qobject_cast<app::FreeCourseLiveUpcoming*>(tabs->pages()->widget(2));
        ASSERT_TRUE(testing_support::waitUntil([&] { return live->cards().size() == 1; }));
        save(u"tab-live"_qs);
        // Back to the recorded tab, since the subject cards live there and the live tab is the one
        // showing.
        tabs->controller()->setIndex(1);
        subjects->cards().front()->tap();
        auto* chapters = waitForTop<app::FreeCourseTopic>();
        ASSERT_TRUE(chapters && testing_support::waitUntil([&] { return chapters->cards().size() == 2; }));
        chapters->cards().front()->tap();
        auto* classes = waitForTop<app::FreeCourseRecorded>();
        ASSERT_TRUE(classes && testing_support::waitUntil([&] { return classes->rows().size() == 5; }));
        save(u"chapter-classes"_qs);
        auto* featured = openFeatured();
        ASSERT_TRUE(featured && testing_support::waitUntil([&] { return featured->cards().size() == 2; }));
        save(u"featured-classes"_qs);
    }
}

}  // namespace
}  // namespace free_classes_test
