/*
 * Runs the dynamic notes and audio screens against the sandbox server and reads what they show,
 * ask for and hand on. A test registers its answers before it opens a screen, because opening
 * already spins the event loop, then settles until the expected widget is there. The notes half
 * looks at how the number of categories shapes the screen and at how one category's failure is
 * kept apart from the others. The audio half follows a link from its enciphered form in the reply
 * to the route the play button opens.
 */
#include <QLabel>

#include "app/api/security.h"
#include "app/models/course_record_data.h"
#include "app/models/video_player_model.h"
#include "app/screens/study_material/audio.h"
#include "app/screens/study_material/audio_card.h"
#include "app/screens/study_material/dynamic_notes.h"
#include "app/screens/study_material/dynamic_notes_category.h"
#include "app/screens/study_material/notes_card.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/tab_layout.h"
#include "app/screens/routes/video_player_routes.h"
#include "tests/app/study_material/study_material_fixture.h"
#include "tests/app/support/screen_stand_in.h"

namespace study_material_test {
namespace {

// One item of a notes reply. The price is the part that decides the buttons here: at the default
// "0" there is nothing to buy, while note("2", "39") yields a card with a buy button.
Json note(const std::string& id, const std::string& price = "0") {
    return Json{{"id", id},
                {"title", "Note " + id},
                {"pdf_link", "https://x/" + id + ".pdf"},
                {"save_flag", "1"},
                {"free_status", "0"},
                {"price", price},
                {"price_kicker", nullptr},
                {"validity", nullptr},
                {"purchased_status", "0"},
                {"pdf_summary_link", nullptr},
                {"thumbnail", ""}};
}

class DynamicNotesTest : public StudyMaterialTest {
protected:
    // Each name becomes an object, so {"Polity", "History"} is sent as [{"category": "Polity"},
    // {"category": "History"}]. Starting from an explicit array matters for `{}`: that is a null
    // Json, the loop adds nothing, and the reply still carries an empty list instead of null.
    void answerCategories(Json names) {
        Json categories = Json::array();
        for (const auto& name : names) categories.push_back({{"category", name}});
        server.addRoute("GET", "get/notes_unique_categories",
                        sandbox::SandboxResponse::json(reply(categories)));
    }
    // The match on the query's `category` lets one path answer differently per category, which is
    // how one tab can fail while its neighbour loads.
    void answerNotes(const std::string& category, sandbox::SandboxResponse response) {
        sandbox::Route route;
        route.method = "GET";
        route.path = "get/notes_list";
        route.match = {{"category", category}};
        route.response = std::move(response);
        server.addRoute(std::move(route));
    }
    // Null while the tab has no content yet or shows something without a list, so it can be polled
    // inside `settle`.
    static app::CustomListBuilder* notesIn(app::DynamicNotesCategory* tab) {
        return tab->content() ? tab->content()->findChild<app::CustomListBuilder*>() : nullptr;
    }
};

TEST_F(DynamicNotesTest, SeveralCategoriesAreTabsAndATabsFailureStaysInThatTab) {
    answerCategories({"Polity", "History"});
    answerNotes("Polity", sandbox::SandboxResponse::json(reply(Json::array({note("1"), note("2", "39")}))));
    answerNotes("History", sandbox::SandboxResponse::json(Json{{"status", 500}, {"message", "down"}}, 500));
    auto* screen = openScreen(new app::DynamicNotes(u"Notes"_qs), u"DynamicNotes"_qs);
    ASSERT_TRUE(settle([&] { return qobject_cast<app::TabLayout*>(screen->content()); }));
    auto* tabs = qobject_cast<app::TabLayout*>(screen->content());
    auto pages = tabs->findChildren<app::DynamicNotesCategory*>();
    ASSERT_EQ(pages.size(), 2);
    // The order of `findChildren` is not relied on; the category each page asks for tells which
    // one it is.
    app::DynamicNotesCategory* polity = pages[0]->request().category == u"Polity"_qs ? pages[0] : pages[1];
    app::DynamicNotesCategory* history = polity == pages[0] ? pages[1] : pages[0];
    // The two replies arrive independently, so the wait covers both outcomes: a list in one tab
    // and the error page in the other.
    ASSERT_TRUE(settle(
        [&] { return notesIn(polity) && history->content()->objectName() == u"dynamicNotesError"_qs; }));
    EXPECT_EQ(notesIn(polity)->itemCount(), 2);
    // Rows count from zero, so row 1 is note "2", the one priced at 39.
    auto* second = qobject_cast<app::NotesCard*>(notesIn(polity)->rowWidget(1));
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->buyButton());
    EXPECT_FALSE(second->findChild<QWidget*>(u"notesCardShare"_qs));  // dynamic notes carry no share link
    // The outer screen still shows its tabs.
    EXPECT_EQ(screen->content(), tabs);
    for (const auto& request : requestsOf("get/notes_list")) EXPECT_EQ(request.param("start"), "-1");
}

// Two screens in turn: a single category is shown as a plain page, and an empty category list ends
// in a message made from the screen's title, "Notes" giving "No Notes". An empty category inside
// the page says "No Data" instead.
TEST_F(DynamicNotesTest, OneCategoryShowsItsPageWithoutATabBarAndNoneSaysNoAndTheTitle) {
    answerCategories({"Polity"});
    answerNotes("Polity", sandbox::SandboxResponse::json(reply(Json::array())));
    auto* one = openScreen(new app::DynamicNotes(u"Notes"_qs), u"DynamicNotes"_qs);
    ASSERT_TRUE(
        settle([&] { return one->content() && one->content()->findChild<app::DynamicNotesCategory*>(); }));
    // `findChild` looks only below the content, so the cast on the next line is what settles the
    // type of the content itself.
    EXPECT_FALSE(one->content()->findChild<app::TabLayout*>());
    EXPECT_TRUE(qobject_cast<app::CustomScaffold*>(one->content()));
    auto* page = one->content()->findChild<app::DynamicNotesCategory*>();
    ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(page->content()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(page->content())->message(), u"No Data"_qs);
    nav.pop();

    // The second half counts on this later answer taking the place of the one given for the same
    // path above.
    answerCategories({});
    auto* none = openScreen(new app::DynamicNotes(u"Notes"_qs), u"DynamicNotes"_qs);
    ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(none->content()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(none->content())->message(), u"No Notes"_qs);
}

class AudioTest : public StudyMaterialTest {
protected:
    // A field as the API enciphers it: the cipher text and the IV.
    static std::string enciphered(const QString& text) {
        // Both halves come from one key set: the cipher text is made with it, and the IV it holds
        // follows as base64 after a colon.
        const auto& keys = app::Security::settingsKeys();
        return (app::Security::encrypt(text, keys) + u':' + QString::fromLatin1(keys.signingIv.toBase64()))
            .toStdString();
    }
    // The plain `link` stays empty, so a URL that reaches the player can only have come from
    // `download_link`.
    static Json audio(const std::string& id, const QString& link) {
        return Json{{"id", id},
                    {"link", ""},
                    {"title", "Class " + id},
                    {"date_and_time", "2026-12-01 10:00:00"},
                    {"live_status", "0"},
                    {"download_link", enciphered(link)}};
    }
    void answer(sandbox::SandboxResponse response) {
        server.addRoute("GET", "get/audio_class", std::move(response));
    }
    static Json audioReply(Json data) {
        Json body = reply(std::move(data));
        // By now `data` has been moved into the body, so the total is counted there; one item
        // gives 1.
        body["total"] = body["data"].size();
        return body;
    }
};

TEST_F(AudioTest, PlayHandsTheDecipheredLinkAndTheContentItemToTheRecordedPlayer) {
    answer(sandbox::SandboxResponse::json(
        audioReply(Json::array({audio("8", u"https://media.example/8.m3u8"_qs)}))));
    // Has to be in place before the click: Play then opens a placeholder whose route the test can
    // read, in place of the real player.
    const testing_support::ScreenStandIn<app::RecordedVideoPlayerRoute> recordedPlayer;
    auto* screen = openScreen(new app::Audio(u"Audio"_qs), u"Audio"_qs);
    ASSERT_TRUE(settle([&] { return screen->content()->findChild<app::AudioCard*>(); }));
    ASSERT_EQ(requestsOf("get/audio_class").size(), 1u);
    EXPECT_EQ(requestsOf("get/audio_class")[0].param("start"), "-1");
    click(screen->content()->findChild<app::AudioCard*>()->playButton());
    ASSERT_TRUE(placeholderOnTop());
    EXPECT_EQ(nav.topRouteName(), u"RecordedVideoPlayer"_qs);
    const auto* route = placeholderOnTop()->route<app::RecordedVideoPlayerRoute>();
    ASSERT_TRUE(route);
    const app::VideoPlayerModel& model = route->videoModel;
    EXPECT_EQ(model.url, std::optional<std::string>("https://media.example/8.m3u8"));
    EXPECT_EQ(model.id, std::optional<std::string>("8"));
    EXPECT_EQ(model.title, std::optional<std::string>("Class 8"));
    ASSERT_TRUE(route->content);
    const app::CourseRecordData& item = *route->content;
    EXPECT_EQ(item.id, std::optional<Json>("8"));
    // The address travels in the video model alone. The content item identifies the class, "8",
    // but its three link lists stay empty.
    EXPECT_TRUE(item.livestreamLinks.empty() && item.downloadLinks.empty() && item.links.empty());
    EXPECT_FALSE(item.lowLatencyEnabled);
    EXPECT_FALSE(route->folderWiseCourse);
    EXPECT_FALSE(route->isPortrait);
    EXPECT_TRUE(route->isAudio);
}

TEST_F(AudioTest, AnEmptyListSaysNoAndTheTitleAndAFailureShowsTheFailureView) {
    answer(sandbox::SandboxResponse::json(audioReply(Json::array())));
    auto* empty = openScreen(new app::Audio(u"Audio"_qs), u"Audio"_qs);
    ASSERT_TRUE(settle([&] { return qobject_cast<app::NoData*>(empty->content()); }));
    EXPECT_EQ(qobject_cast<app::NoData*>(empty->content())->message(), u"No Audio"_qs);
    nav.pop();

    answer(sandbox::SandboxResponse::json(Json{{"status", 500}, {"message", "down"}}, 500));
    auto* failed = openScreen(new app::Audio(u"Audio"_qs), u"Audio"_qs);
    // An expectation is enough here, since nothing after it dereferences the view.
    EXPECT_TRUE(settle([&] { return qobject_cast<app::LoadFailureView*>(failed->content()); }));
}

TEST_F(AudioTest, ALinkThatDoesNotDecipherOpensNoPlayer) {
    Json broken = audio("9", u"x"_qs);
    // Replaces the properly enciphered default with text that has neither cipher nor IV. The card
    // is still built from it; the refusal comes at the tap.
    broken["download_link"] = "not enciphered";
    answer(sandbox::SandboxResponse::json(audioReply(Json::array({broken}))));
    const testing_support::ScreenStandIn<app::RecordedVideoPlayerRoute> recordedPlayer;
    auto* screen = openScreen(new app::Audio(u"Audio"_qs), u"Audio"_qs);
    ASSERT_TRUE(settle([&] { return screen->content()->findChild<app::AudioCard*>(); }));
    click(screen->content()->findChild<app::AudioCard*>()->playButton());
    // With no route pushed, the audio screen itself is still on top.
    EXPECT_EQ(nav.topRoute(), screen);
}

}  // namespace
}  // namespace study_material_test
