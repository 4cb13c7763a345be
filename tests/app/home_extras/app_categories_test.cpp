/*
 * Drives the category screen against a sandbox server and checks which categories it lists, which
 * one it selects and what a save sends and stores. Two inputs meet on the screen: the list the
 * server returns and the categories already held in LocalRepo, so a test that needs a preselected
 * card stores it before the screen opens. The list reply must also be registered first, since the
 * helper opens the screen and then waits for the bloc to settle. The tests read the cards back
 * through their "categoryId" and "selected" properties and the save through the recorded request.
 */
#include <QLineEdit>
#include <QPushButton>

#include "app/screens/app_category/app_categories_screen.h"
#include "app/storage/local_repo.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/home_extras/home_extras_fixture.h"

namespace home_extras_test {
namespace {

// The id doubles as the sorting parameter. The status can be set so that a stored copy may differ
// from the server's while the id and name stay equal.
Json category(const std::string& id, const std::string& name, const std::string& status = "1") {
    return Json{{"id", id},    {"name", name},       {"image", ""},      {"description", ""}, {"banner", ""},
                {"video", ""}, {"sortingparam", id}, {"status", status}, {"deleted", "0"}};
}

// The text goes under "message" alone here, while the fixture's reply() fills "msg" as well.
Json categories(Json data) { return Json{{"message", "ok"}, {"status", 200}, {"data", std::move(data)}}; }

class AppCategoriesTest : public HomeExtrasTest {
protected:
    // The base set-up runs first because it prepares the providers used below. The session's "501"
    // is the user id that the save request is expected to carry.
    void SetUp() override {
        HomeExtrasTest::SetUp();
        storeSession("501");
        providers.provide<app::AppCategoryBloc>(
            [this] { return std::make_shared<app::AppCategoryBloc>(network); });
    }

    app::AppCategoriesScreen* openWith(Json data) {
        server.addRoute("GET", "get/app_categories",
                        sandbox::SandboxResponse::json(categories(std::move(data))));
        auto* screen = openScreen(new app::AppCategoriesScreen, u"AppCategoriesScreen"_qs);
        // Both states have to be excluded: right after opening, the bloc may still be in its
        // initial state, and a test for loading alone would then end the wait too early.
        waitForState([](const app::AppCategoryState& state) {
            return !std::holds_alternative<app::LoadingAppCategories>(state) &&
                   !std::holds_alternative<app::AppCategoryInitial>(state);
        });
        return screen;
    }

    // Takes the bloc from the providers, as that is the one whose state follows the screen. The
    // events are processed once more afterwards so that queued widget updates are done before a
    // test looks at the cards. A timeout is recorded as a failure but does not stop the test.
    void waitForState(const std::function<bool(const app::AppCategoryState&)>& done) {
        auto bloc = providers.get<app::AppCategoryBloc>();
        EXPECT_TRUE(testing_support::waitUntil([&] { return done(bloc->state()); }));
        QCoreApplication::processEvents();
    }

    // Records pass through fromJson, so the stored entries are built by the model's own reader and
    // not field by field.
    static void store(const std::vector<Json>& records) {
        std::vector<app::AppCategoryData> stored;
        for (const Json& record : records) stored.push_back(app::AppCategoryData::fromJson(record));
        app::LocalRepo::setAppCategories(stored);
    }

    static std::vector<std::string> storedIds() {
        std::vector<std::string> ids;
        for (const auto& stored : app::LocalRepo::getAppCategories()) ids.push_back(stored.id);
        return ids;
    }

    static std::vector<std::string> shown(app::AppCategoriesScreen* screen, bool selectedOnly = false) {
        std::vector<std::string> ids;
        for (QWidget* card : screen->cards())
            if (!selectedOnly || card->property("selected").toBool())
                ids.push_back(card->property("categoryId").toString().toStdString());
        return ids;
    }

    std::size_t saves() const { return requestsTo("post/update_user_app_category"); }
};

TEST_F(AppCategoriesTest, TheStoredCategoryIsPreselectedByIdAndSavingSendsBothLists) {
    // The stored copy differs from the server's in a field the card does not show.
    store({category("3", "Maths Batch", "0"), category("5", "Science")});
    // The save route is registered before the click because the request goes out as soon as the
    // button is pressed.
    server.addRoute("POST", "post/update_user_app_category",
                    sandbox::SandboxResponse::envelope(200, "ok", nullptr));
    app::AppCategoriesScreen* screen = openWith(Json::array(
        {category("3", "Maths Batch"), category("12", "Physics Crash"), category("5", "Science")}));
    EXPECT_EQ(shown(screen), (std::vector<std::string>{"3", "12", "5"}));
    // Categories 3 and 5 are both stored, yet one card is selected. Category 3 matches although
    // its stored status is "0" and the server's is "1", so the comparison goes by id and not by
    // the whole record.
    EXPECT_EQ(shown(screen, true), std::vector<std::string>{"3"});

    // Blanks and case do not matter; clearing the field shows the whole list again.
    screen->searchField()->setText(u"  MATHS "_qs);
    EXPECT_EQ(shown(screen), std::vector<std::string>{"3"});
    screen->searchField()->setText(u"zzz"_qs);
    EXPECT_TRUE(shown(screen).empty());
    screen->searchField()->clear();
    // This has to stop the test on failure, because the next step indexes the second card.
    ASSERT_EQ(shown(screen).size(), 3u);

    // The card at index 1 is category 12. Tapping it moves the selection away from 3 and does not
    // add to it.
    click(screen->cards()[1]);
    EXPECT_EQ(shown(screen, true), std::vector<std::string>{"12"});
    click(screen->saveButton());
    waitForState(
        [](const auto& state) { return std::holds_alternative<app::UserAppCategoryUpdated>(state); });
    ASSERT_EQ(saves(), 1u);
    // The list is kept in a local copy so that the reference to its last request stays valid
    // through the checks below.
    const auto requests = server.requests();
    const auto& sent = requests.back();
    ASSERT_TRUE(sent.multipartField("app_category"));
    // The new choice travels in the body as "[12]", while the ids stored before the save travel in
    // a header as "[3, 5]". The header must therefore be built before the store is overwritten.
    EXPECT_EQ(sent.multipartField("app_category")->content, "[12]");
    EXPECT_EQ(sent.multipartField("userid")->content, "501");
    EXPECT_EQ(sent.header("user_app_category"), "[3, 5]");
    EXPECT_EQ(sent.header("user-id"), "501");
    EXPECT_EQ(storedIds(), std::vector<std::string>{"12"});
    EXPECT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"Home"_qs; }));
    // Home replaces the whole stack, so there is no way back to the category screen.
    EXPECT_FALSE(nav.canPop());
}

// The first id starts with a 7 but goes on with a line break and more text, so it is not a number
// as a whole. Saving with no card selected leaves the loaded state alone, while saving with this
// card selected ends in the error state. Neither sends a request.
TEST_F(AppCategoriesTest, NothingIsSentWithoutAChoiceOrWithAnIdThatIsNotANumber) {
    app::AppCategoriesScreen* screen =
        openWith(Json::array({category("7\r\nX-Evil: 1", "Bad"), category("8", "Good")}));
    click(screen->saveButton());
    QCoreApplication::processEvents();
    EXPECT_EQ(saves(), 0u);
    EXPECT_TRUE(
        std::holds_alternative<app::AppCategoriesLoaded>(providers.get<app::AppCategoryBloc>()->state()));

    click(screen->cards()[0]);
    click(screen->saveButton());
    waitForState([](const auto& state) { return std::holds_alternative<app::AppCategoriesError>(state); });
    EXPECT_EQ(saves(), 0u);
    QCoreApplication::processEvents();
    auto* failure = screen->findChild<app::LoadFailureView*>();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->isVisible());
}

TEST_F(AppCategoriesTest, AnEmptyListOrAFailedSaveKeepsWhatIsStored) {
    app::AppCategoriesScreen* empty = openWith(Json::array());
    EXPECT_TRUE(std::holds_alternative<app::NoAppCategories>(providers.get<app::AppCategoryBloc>()->state()));
    EXPECT_TRUE(empty->findChild<app::NoData*>()->isVisible());
    // Visibility is asked relative to the screen, so the answer reflects the button's own hidden
    // state and does not depend on the window being shown.
    EXPECT_FALSE(empty->saveButton()->isVisibleTo(empty));
    nav.pop();

    store({category("3", "Maths Batch")});
    server.addRoute("POST", "post/update_user_app_category",
                    sandbox::SandboxResponse::envelope(500, "down", nullptr));
    app::AppCategoriesScreen* screen =
        openWith(Json::array({category("3", "Maths Batch"), category("4", "Art")}));
    click(screen->cards()[1]);
    click(screen->saveButton());
    waitForState([](const auto& state) { return std::holds_alternative<app::AppCategoriesError>(state); });
    // The request did go out and came back with status 500. The store still holds 3 although card
    // 4 was selected, so the new choice is written on success and not on sending.
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(storedIds(), std::vector<std::string>{"3"});
}

}  // namespace
}  // namespace home_extras_test
