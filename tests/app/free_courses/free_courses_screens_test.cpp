/*
 * Walks the free-class pages from the exam list down to a class's player by opening routes and
 * tapping cards, with canned server replies behind them, and checks what each page shows and which
 * route each button pushes. The helpers openFirstExam and openChapter do the walking, so a test
 * can start at the page it is about; they give null when a step does not arrive, and callers check
 * that first. Replies come in asynchronously, so cards are waited for before they are touched. The
 * link rule at the end is checked as a plain table, without any page.
 */
#include <QLabel>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "app/blocs/course/course_content_steps.h"
#include "app/flavors/flavor_config.h"
#include "app/models/video_player_model.h"
#include "app/screens/classic_course/course_recorded_pdf_card.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/screens/free_courses/free_class_links.h"
#include "app/screens/free_courses/free_course_live_upcoming.h"
#include "app/screens/free_courses/free_course_recorded.h"
#include "app/screens/free_courses/free_course_recorded_card.h"
#include "app/screens/free_courses/free_course_subject.h"
#include "app/screens/free_courses/free_course_topic.h"
#include "app/screens/free_courses/free_courses.h"
#include "app/screens/free_courses/free_courses_exam_card.h"
#include "app/screens/free_courses/free_courses_live_upcoming_card.h"
#include "app/screens/routes/web_routes.h"
#include "app/ui/image_builder.h"
#include "app/ui/no_data.h"
#include "app/ui/primary_button.h"
#include "app/ui/tab_controller.h"
#include "app/ui/tab_layout.h"
#include "tests/app/free_courses/free_classes_fixture.h"

namespace free_classes_test {
namespace {

using app::FreeClassLinks;

// The counts the walks wait for (three subjects, two chapters, five classes) are those of the
// canned replies, so a change to that data has to be followed here.
class FreeCoursesScreensTest : public FreeClassesTest {
protected:
    // The exam list opened as the home tile opens it, and the tabbed page of its first exam.
    app::TabLayout* openFirstExam() {
        auto* list = openByRoute<app::FreeCourses>(app::FreeCoursesRoute{u"Featured Classes"_qs});
        // The page opens before its exams arrive, and front() on an empty list is undefined, so
        // running out of time gives null instead of a tap. The null test stands first so that the
        // lambda never reads a page that did not open.
        if (!list || !testing_support::waitUntil([&] { return !list->cards().empty(); })) return nullptr;
        list->cards().front()->tile()->tap();
        return waitForTop<app::TabLayout>();
    }

    // Gives null when the tab at that index holds another kind of page, so the cast itself checks
    // the order of the tabs.
    template <typename Page>
    static Page* page(app::TabLayout* tabs, int index) {
        return qobject_cast<Page*>(tabs->pages()->widget(index));
    }

    // The recorded classes of exam 11, subject 21, chapter 31, reached through the walk.
    app::FreeCourseRecorded* openChapter() {
        app::TabLayout* tabs = openFirstExam();
        if (!tabs) return nullptr;
        // The controller and the stack of pages use the same numbering: 1 is the subjects' tab in
        // both.
        tabs->controller()->setIndex(1);
        auto* subjects = page<app::FreeCourseSubject>(tabs, 1);
        if (!testing_support::waitUntil([&] { return subjects->cards().size() == 3; })) return nullptr;
        subjects->cards().front()->tap();
        auto* chapters = waitForTop<app::FreeCourseTopic>();
        // EXPECT is used because ASSERT needs a function returning void. The heading is looked for
        // before the chapters are waited for, so it has to be there without them.
        if (chapters) {
            EXPECT_TRUE(textsUnder(chapters).contains(u"Select Chapter"_qs));
        }
        if (!chapters || !testing_support::waitUntil([&] { return chapters->cards().size() == 2; }))
            return nullptr;
        chapters->cards().front()->tap();
        auto* classes = waitForTop<app::FreeCourseRecorded>();
        // The page is returned whatever the wait gives, so a caller checks the number of rows
        // before indexing them.
        if (classes) testing_support::waitUntil([&] { return classes->rows().size() == 5; });
        return classes;
    }

    // Gives null for a row that holds a PDF card, so the result also tells which kind of row it
    // is.
    static app::FreeCourseRecordedCard* videoCard(app::FreeCourseRecorded* classes, std::size_t row) {
        return qobject_cast<app::FreeCourseRecordedCard*>(classes->rows().at(row));
    }
};

// Exams without classes are left out; each card shows its own category; a tap opens the exam's
// page with its three tabs in order, titled with its name.
TEST_F(FreeCoursesScreensTest, TheExamListAndAnExamsTabs) {
    auto* list = openByRoute<app::FreeCourses>(app::FreeCoursesRoute{u"Featured Classes"_qs});
    ASSERT_TRUE(list);
    // Waiting for exactly two is the check that exams without classes are dropped: one that
    // slipped in would take the count past two.
    ASSERT_TRUE(testing_support::waitUntil([&] { return list->cards().size() == 2; }));
    EXPECT_EQ(list->cards()[0]->exam().examName, "SSC CGL");
    EXPECT_EQ(list->cards()[1]->exam().examName, "Railway NTPC");
    EXPECT_TRUE(textsUnder(list->cards()[1]).contains(u"Railways"_qs));
    list->cards().front()->tile()->tap();
    auto* tabs = waitForTop<app::TabLayout>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->controller()->index(), 0);
    ASSERT_EQ(tabs->pages()->count(), 3);
    // Tabs 0 and 2 hold the same page class, so only isLive() tells the upcoming page from the
    // live one.
    EXPECT_FALSE(page<app::FreeCourseLiveUpcoming>(tabs, 0)->isLive());
    EXPECT_TRUE(page<app::FreeCourseSubject>(tabs, 1));
    EXPECT_TRUE(page<app::FreeCourseLiveUpcoming>(tabs, 2)->isLive());
    // The labels are searched among all the texts under the page, so this proves that they are
    // present, not where they stand.
    const QStringList texts = textsUnder(tabs);
    for (const QString& text : {u"Live and Upcoming"_qs, u"Recorded"_qs, u"Live"_qs, u"SSC CGL"_qs})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
}

// A list whose every exam has no classes is an empty list; an empty reply is the no-data view
// with "No " and the title; a failing reply shows its text.
TEST_F(FreeCoursesScreensTest, TheExamListsOtherStates) {
    // The states differ in the widget the pane shows, so each case brings its own predicate
    // instead of an expected value.
    struct Case {
        const char* what;
        sandbox::SandboxResponse reply;
        std::function<bool(app::FreeCourses*)> shows;
    };
    const Case cases[] = {
        {"only exams without classes",
         sandbox::SandboxResponse::json(Json::parse(R"({"message":"ok","status":200,"data":[
            {"id":"12","exam_name":"E","exam_category":"C","exam_logo":"","sortingparam":"1","totalvideos":0}]})")),
         [](app::FreeCourses* s) {
             // The one exam sent has totalvideos 0 and is dropped after the reply was accepted.
             // The pane therefore keeps its scroll area, with no cards in it, and does not switch
             // to the no-data view.
             return qobject_cast<QScrollArea*>(s->pane()->current()) && s->cards().empty();
         }},
        {"no exams",
         sandbox::SandboxResponse::json(Json::parse(R"({"message":"ok","status":200,"data":[]})")),
         [](app::FreeCourses* s) {
             auto* none = qobject_cast<app::NoData*>(s->pane()->current());
             // The text comes from the route's title: "No " and "Free classes", as passed when the
             // page is opened below.
             return none && none->message() == u"No Free classes"_qs;
         }},
        {"a failure", sandbox::SandboxResponse::envelope(403, "x", nullptr),
         [](app::FreeCourses* s) {
             // The expected sentence is a general one; the "x" given to the envelope is no part of
             // it.
             return failureSentence(s->pane()) == u"Something went wrong on our side"_qs;
         }},
    };
    for (const Case& c : cases) {
        (void)nav.replaceAll(new QLabel(u"below"_qs), u"Below"_qs);
        // The reply has to be in place before the page opens, because opening is what sends the
        // request. The stack was cleared just before, so the list found next cannot be the one of
        // the previous case.
        server.addRoute("GET", "get/examslist", c.reply);
        auto* list = openByRoute<app::FreeCourses>(app::FreeCoursesRoute{u"Free classes"_qs});
        ASSERT_TRUE(list) << c.what;
        EXPECT_TRUE(testing_support::waitUntil([&] { return c.shows(list); })) << c.what;
    }
}

// The live page's cards: a running class shows "Watch " and, with notes, "View PDF"; an upcoming
// one its start in place of buttons. A class without a thumbnail shows the still of its video.
TEST_F(FreeCoursesScreensTest, LiveAndUpcomingCards) {
    app::TabLayout* tabs = openFirstExam();
    ASSERT_TRUE(tabs);
    auto* upcoming = page<app::FreeCourseLiveUpcoming>(tabs, 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return upcoming->cards().size() == 2; }));
    // The cards are taken by position: the running class comes first in the reply's order, the
    // upcoming one second.
    app::FreeCoursesLiveUpcomingCard* running = upcoming->cards()[0];
    app::FreeCoursesLiveUpcomingCard* later = upcoming->cards()[1];
    EXPECT_TRUE(running->watchButton() && running->pdfButton());
    // The class was sent with an empty thumbnail, so its picture is built from the flavor's
    // picture host and the video id abcdefghijk, the same id the player receives further down.
    EXPECT_EQ(FreeClassLinks::livePicture(running->live()),
              app::FlavorConfig::instance().videoThumbnailHost + u"/vi/abcdefghijk/maxresdefault.jpg"_qs);
    EXPECT_FALSE(later->watchButton());
    EXPECT_FALSE(later->pdfButton());
    EXPECT_TRUE(textsUnder(later).contains(u"Live at 2026-12-20 10:00"_qs));

    running->pdfButton()->click();
    app::PlaceholderScreen* viewer = placeholderOnTop(u"MyPDFViewer"_qs);
    ASSERT_TRUE(viewer);
    const auto* pdf = viewer->route<app::MyPDFViewerRoute>();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->url, u"https://media.velmora.example/notes/percentages.pdf"_qs);
    EXPECT_EQ(pdf->id, u"401"_qs);
    EXPECT_EQ(pdf->saveFlag, u"1"_qs);
    ASSERT_TRUE(pdf->group);
    // The group's type carries the class id, 401, just as the route's id does. Its thumbnail is
    // the empty one that was sent, not the still the card shows in its place.
    EXPECT_EQ(pdf->group->toJson(),
              Json::parse(R"({"thumbnail":"","type":"401","name":"Percentages in one hour"})"));
    (void)nav.pop();
    // The viewer had to be popped first, so that the screen found on top next is the one this
    // click opens.
    running->watchButton()->click();
    app::PlaceholderScreen* player = placeholderOnTop(u"PlayerOneYoutube"_qs);
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->route<app::PlayerOneYoutubeRoute>());
    // The player's route receives the bare video id, not a full address.
    EXPECT_EQ(player->route<app::PlayerOneYoutubeRoute>()->url, u"abcdefghijk"_qs);
    EXPECT_EQ(player->route<app::PlayerOneYoutubeRoute>()->title, u"Percentages in one hour"_qs);
}

// Both live pages share the app's machine. Answered in reverse order, each shows its own list;
// choosing a tab again loads its list again.
TEST_F(FreeCoursesScreensTest, TheTwoLivePagesEachShowTheirOwnAnswer) {
    sandbox::Route slow;
    slow.method = "GET";
    slow.path = "get/live_upcoming_free_course_classv2";
    // The slow answer is limited to exam 11, the first one in the list and so the one
    // openFirstExam opens.
    slow.match = {{"examid", "11"}};
    slow.response = sandbox::SandboxResponse::json(Json::parse(R"({"status":200,"msg":"ok","data":[
        {"id":"901","Title":"Slow upcoming","material_type":"VIDEO","file_link":"","thumbnail":"","live_status":"0",
        "exam_id":"11","subject":"","topic":"","concept":"","section":"","date_and_time":"later","download_link":"",
        "recording_schedule":"","ypdf_link":"","save_flag":"0"}],"message":"ok","total":1})"));
    // Long enough for the live page's answer to overtake this one, although the upcoming page,
    // being the first tab, asked earlier.
    slow.response.delay = std::chrono::milliseconds(600);
    server.addRoute(slow);
    app::TabLayout* tabs = openFirstExam();
    ASSERT_TRUE(tabs);
    // The tab is changed at once, while the upcoming page's request is still waiting for its
    // reply.
    tabs->controller()->setIndex(2);
    auto* upcoming = page<app::FreeCourseLiveUpcoming>(tabs, 0);
    auto* live = page<app::FreeCourseLiveUpcoming>(tabs, 2);
    // Waiting for the live page first, then for the upcoming one, follows the order in which the
    // answers arrive.
    ASSERT_TRUE(testing_support::waitUntil([&] { return live->cards().size() == 1; }));
    ASSERT_TRUE(testing_support::waitUntil([&] { return upcoming->cards().size() == 1; }));
    // Leaves time for the late answer to reach the wrong page as well; without this pause such an
    // overwrite could come after the checks and go unseen.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(live->cards()[0]->live().title, "Reasoning live doubt session");
    EXPECT_EQ(upcoming->cards()[0]->live().title, "Slow upcoming");
    ASSERT_EQ(live->cards().size(), 1u) << "the late answer of the other page leaves this one as it is";

    // Opening the page has already sent requests to this path, so the test compares with a count
    // taken here and not with a fixed number.
    const std::size_t before = requestsTo("get/live_upcoming_free_course_classv2");
    tabs->controller()->setIndex(0);
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return requestsTo("get/live_upcoming_free_course_classv2") == before + 1; }));
    // A repaint and a real change of width are both forced. If loading hung on painting or layout,
    // the count would rise above before + 1 during the short spin that follows.
    upcoming->update();
    upcoming->resize(upcoming->width() + 10, upcoming->height());
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(requestsTo("get/live_upcoming_free_course_classv2"), before + 1) << "a redraw loads nothing";
}

// Subject → chapter → classes, and where each class's buttons lead.
TEST_F(FreeCoursesScreensTest, TheWalkToAChaptersClassesAndWhereTheyOpen) {
    app::FreeCourseRecorded* classes = openChapter();
    ASSERT_TRUE(classes);
    ASSERT_EQ(classes->rows().size(), 5u);
    // Exactly "PDF" is a document; "pdf" is a video.
    auto* pdf = qobject_cast<app::CourseRecordedPDFCard*>(classes->rows()[3]);
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(videoCard(classes, 4));
    EXPECT_FALSE(pdf->isLocked());
    EXPECT_TRUE(pdf->isAccessible()) << "a free PDF has a date but no time stamp";
    EXPECT_TRUE(pdf->pdfButton());

    // No video link: the recorded player plays the class's own file with its thumbnail.
    app::FreeCourseRecordedCard* own = videoCard(classes, 0);
    ASSERT_TRUE(own->pdfButton());
    own->watchButton()->click();
    app::PlaceholderScreen* recorded = placeholderOnTop(u"RecordedVideoPlayer"_qs);
    ASSERT_TRUE(recorded);
    ASSERT_TRUE(recorded->route<app::RecordedVideoPlayerRoute>());
    // The model is what the player works from: the class's own file as url, with the id, title and
    // picture of the card that was tapped.
    const app::VideoPlayerModel model = recorded->route<app::RecordedVideoPlayerRoute>()->videoModel;
    EXPECT_EQ(model.url, "https://media.velmora.example/videos/percentages-1.mp4");
    EXPECT_EQ(model.image, own->item().thumbnail);
    EXPECT_EQ(model.id, "501");
    EXPECT_EQ(model.title, "Percentages: the basics");
    EXPECT_FALSE(recorded->route<app::RecordedVideoPlayerRoute>()->isAudio);
    (void)nav.pop();

    struct Case {
        std::size_t row;
        QString screen;
        QString url;
    };
    // Both rows carry a link of their own, and its host picks the screen: the vimeo.com link of
    // row 1 goes to the web view, the youtu.be link of row 2 to the video player. The address is
    // handed over unchanged in both.
    for (const Case& c : {Case{1, u"MyWebView"_qs, u"https://vimeo.com/76979872"_qs},
                          Case{2, u"PlayerOneYoutube"_qs, u"https://youtu.be/cdefghijklm"_qs}}) {
        app::FreeCourseRecordedCard* card = videoCard(classes, c.row);
        EXPECT_FALSE(card->pdfButton()) << "an empty notes text shows no button";
        card->watchButton()->click();
        app::PlaceholderScreen* opened = placeholderOnTop(c.screen);
        ASSERT_TRUE(opened) << c.screen.toStdString();
        // The two screens have different route types, so both are asked for and the one that is
        // not null supplies the address. If neither is there, it is read from the named arguments,
        // which makes a wrong screen fail on the comparison and not on a null pointer.
        const auto* web = opened->route<app::MyWebViewRoute>();
        const auto* youtube = opened->route<app::PlayerOneYoutubeRoute>();
        EXPECT_EQ(web       ? web->url
                  : youtube ? youtube->url
                            : opened->args().value(u"url"_qs).toString(),
                  c.url);
        (void)nav.pop();
    }
    // A thumbnail can be a bare video id and not an address: here it is the id at the end of the
    // row's youtu.be link.
    EXPECT_EQ(videoCard(classes, 2)->item().thumbnail, "cdefghijklm");
}

// Links are server data: only web addresses and bare video ids open; a web-video-site link opens
// the web page, an empty one the recorded player when the class has a file of its own.
TEST(FreeClassLinksRule, WhereALinkOpens) {
    // The vimeo.com rows below are judged against this host, so it is set before the table runs.
    app::FlavorConfig::instance().webVideoSiteHost = u"vimeo.com"_qs;
    using O = FreeClassLinks::Opens;
    struct Case {
        const char* link;
        // Says whether the class has a file of its own to fall back on when the link is empty.
        bool fallback;
        O opens;
    };
    // The fallback counts only for an empty link: the youtu.be row has one and still opens the
    // video player. Subdomains and capitals of the web-video host are accepted. "vimeo.com/1" has
    // 11 characters, as many as the bare id "abcdefghijk", yet it is refused, so length alone does
    // not make an id; the intent: row shows that the right host does not help under another
    // scheme.
    const Case cases[] = {
        {"", true, O::recordedPlayer},
        {"  ", false, O::refused},
        {"https://vimeo.com/1", false, O::webPage},
        {"https://player.VIMEO.com/video/1", false, O::webPage},
        {"https://www.youtube.com/watch?v=abcdefghijk", false, O::videoSitePlayer},
        {"http://youtu.be/abcdefghijk", true, O::videoSitePlayer},
        {"abcdefghijk", false, O::videoSitePlayer},
        {"javascript:alert(1)", false, O::refused},
        {"file:///etc/passwd", false, O::refused},
        {"vimeo.com/1", false, O::refused},
        {"intent://vimeo.com/1", false, O::refused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeClassLinks::opens(QString::fromUtf8(c.link), c.fallback), c.opens) << c.link;
}

}  // namespace
}  // namespace free_classes_test
