#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <filesystem>

#include "app/api/network_helper.h"
#include "app/base/timer_seam.h"
#include "app/blocs/test_maker/test_maker_blocs.h"
#include "app/blocs/test_maker/test_maker_form.h"
#include "app/config/configuration_model.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_maker_routes.h"
#include "app/screens/routes/test_screen_routes.h"
#include "app/screens/test_maker/test_maker_screens.h"
#include "app/storage/local_repo.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/detached_tasks.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/quiz/quiz_pictures.h"
#include "tests/app/support/screen_stand_in.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using Form = TestMakerForm;

class TestMakerScreensTest : public ApiTest {
protected:
    // The widget stored in below is the starting point from which open() navigates, so it has to
    // be in the navigator before a test body runs.
    void SetUp() override {
        ApiTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
        providers.provide<TestMakerHomeBloc>([this] { return std::make_shared<TestMakerHomeBloc>(network); });
        providers.provide<TestMakerSectionsBloc>(
            [this] { return std::make_shared<TestMakerSectionsBloc>(network); });
        providers.makeRoot();
        nav.resize(390, 844);
        // The window must be shown: isVisible() is false for a child of a hidden window, so a
        // check that a message is not visible would otherwise pass whatever the screen did.
        nav.show();
        (void)nav.replaceAll(below = new QWidget, u"Below"_qs);
        testing_support::spin(10ms);
    }
    // Manual timing is switched off here as well, because a failed ASSERT can leave a test before
    // it does so itself. Replacing the routes lets go of the screen under test, and detached tasks
    // then get up to 5 s to end before the base class tears down its part.
    void TearDown() override {
        TimerSeam::setManual(false);
        (void)nav.replaceAll(new QWidget, u"End"_qs);
        testing_support::spin(20ms);
        testing_support::waitUntil([] { return platform::DetachedTasks::running() == 0; }, 5s);
        ApiTest::TearDown();
    }
    // Navigates from below and waits up to 10 s for the route's name to reach the top. The result
    // of the wait is not reported; the caller gets a null pointer when the widget on top is not a
    // T.
    template <typename T, Route R>
    T* open(R route) {
        navigate(below, std::move(route));
        testing_support::waitUntil([&] { return nav.topRouteName() == R::name.toString(); }, 10s);
        return qobject_cast<T*>(nav.topRoute());
    }
    // Gives an empty string when no snack bar shows within 3 s, so a comparison with the expected
    // text also fails on a missing bar. Hiding the bar afterwards keeps the next call from reading
    // the same message again.
    QString takeMessage() {
        platform::SnackBarHost* host = platform::SnackBarHost::of(&nav);
        if (!testing_support::waitUntil([&] { return host->isShowing(); }, 3s)) return {};
        const QString text = host->currentMessage();
        host->hideCurrent();
        return text;
    }
    static QStringList names(const std::vector<TestMakerChoiceCard*>& cards) {
        QStringList found;
        for (const auto* card : cards) found << card->name().trimmed();
        return found;
    }

    // Members are destroyed in reverse order: nav with its screens goes first, then the providers,
    // and last the network helper that the provider factories use.
    NetworkHelper network{client};
    platform::BlocProvider providers;
    platform::Navigator nav;
    QWidget* below = nullptr;
};

TEST_F(TestMakerScreensTest, SeriesChoiceLimitSheetAndConfirm) {
    testing_support::ScreenStandIn<TestMakerSectionsScreenRoute> sections;
    auto* screen = open<TestMakerHomeScreen>(TestMakerHomeScreenRoute{});
    ASSERT_NE(screen, nullptr);
    TestMakerPicker* picker = screen->picker();
    ASSERT_TRUE(testing_support::waitUntil([&] { return picker->cards().size() == 6u; }, 10s));

    // Confirm with nothing chosen does nothing; the badge opens no sheet.
    picker->confirmButton()->click();
    picker->badge()->click();
    testing_support::spin(50ms);
    quiz_pictures::take(nav, u"test-maker-series"_qs);
    EXPECT_EQ(nav.topRouteName(), u"TestMakerHomeScreen"_qs);

    // Five choices fill the limit, so the badge reads 5/5. The click on position 5 is the sixth:
    // it brings the limit message and its box ends up unchecked.
    for (int position : {0, 1, 2, 3, 4}) picker->cards()[position]->checkBox()->click();
    EXPECT_EQ(picker->badge()->text(), u"Selected 5/5"_qs);
    picker->cards()[5]->checkBox()->click();
    EXPECT_EQ(takeMessage(), QString::fromUtf8(Form::kSelectionLimit));
    EXPECT_FALSE(picker->cards()[5]->checkBox()->isChecked());
    picker->cards()[2]->checkBox()->click();  // unchoosing is always allowed
    // chosen() gives card positions, not ids: taking 2 out of 0 to 4 leaves 0, 1, 3 and 4.
    EXPECT_EQ(picker->chosen(), (std::vector<int>{0, 1, 3, 4}));

    // The sheet lists the chosen in order and closes 150 ms after its last one goes.
    TimerSeam::setManual(true);
    // Timers became manual before the sheet opens, so its closing delay cannot run out in real
    // time while the cards are being removed.
    picker->badge()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return picker->sheetCards().size() == 4u; }, 10s));
    const int depth = nav.depth();
    // The list is read again on each pass because a removal shortens it, which makes front() the
    // next remaining card. The short spin lets the sheet take in the removal first.
    for (int i = 0; i < 4; ++i) {
        picker->sheetCards().front()->removeButton()->click();
        testing_support::spin(5ms);
    }
    EXPECT_TRUE(picker->chosen().empty());
    // One millisecond short of the delay the depth must be unchanged; the further 1 ms makes 150
    // and the sheet leaves the stack.
    TimerSeam::advance(149ms);
    testing_support::spin(20ms);
    EXPECT_EQ(nav.depth(), depth);
    TimerSeam::advance(1ms);
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.depth() == depth - 1; }, 10s));
    TimerSeam::setManual(false);

    // Chosen 12 then 7: the ids in that order.
    picker->cards()[0]->checkBox()->click();
    picker->cards()[1]->checkBox()->click();
    picker->confirmButton()->click();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return nav.topRouteName() == u"TestMakerSectionsScreen"_qs; }, 10s));
    // The first two cards carry the ids 12 and 7 in the fixture data. A numeric sort would give
    // 7,12 and fail here.
    ASSERT_TRUE(sections.last());
    EXPECT_EQ(sections.last()->testSeriesIds, u"12,7"_qs);
}

TEST_F(TestMakerScreensTest, SearchTable) {
    TimerSeam::setManual(true);
    auto* screen = open<TestMakerHomeScreen>(TestMakerHomeScreenRoute{});
    TestMakerPicker* picker = screen->picker();
    ASSERT_TRUE(testing_support::waitUntil([&] { return picker->cards().size() == 6u; }, 10s));
    picker->searchButton()->click();
    struct Case {
        const char* text;
        QStringList shown;
    };
    // The typed text is trimmed, compared without regard to case and looked for anywhere in the
    // name: "ic" is found in Basics and in Physics. An empty text brings back the six series.
    const Case cases[] = {
        {"math", {u"Maths Advanced"_qs}},
        {"  MATHS ", {u"Maths Advanced"_qs}},
        {"ic", {u"Reasoning Basics"_qs, u"Physics"_qs}},
        {"",
         {u"Maths Advanced"_qs, u"Reasoning Basics"_qs, u"English Grammar"_qs, u"General Studies"_qs,
          u"Physics"_qs, u"Chemistry"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        picker->searchField()->setText(QString::fromUtf8(c.text));
        testing_support::spin(5ms);
        // The 500 ms search delay is passed in two steps, with spins to handle queued events, and
        // the cards are compared after the second.
        TimerSeam::advance(499ms);
        testing_support::spin(5ms);
        TimerSeam::advance(1ms);
        testing_support::spin(10ms);
        EXPECT_EQ(names(picker->cards()), c.shown);
    }
    picker->searchField()->setText(u"zzz"_qs);
    testing_support::spin(5ms);
    TimerSeam::advance(500ms);
    testing_support::spin(10ms);
    EXPECT_TRUE(picker->cards().empty());
    // With no match the pane shows a plain label instead of cards; the cast gives null if
    // something else is current.
    auto* none = qobject_cast<QLabel*>(picker->pane()->current());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), u"No results found."_qs);
    // Hiding the field clears the search: the whole list again.
    picker->searchButton()->click();
    // No timer is advanced before this check, so clearing through the button must take effect
    // without the 500 ms delay.
    EXPECT_EQ(picker->cards().size(), 6u);
    EXPECT_TRUE(picker->searchField()->text().isEmpty());
}

TEST_F(TestMakerScreensTest, SectionsPageOnScrollAndNeedAChoice) {
    auto* screen = open<TestMakerSectionsScreen>(TestMakerSectionsScreenRoute{u"12,7"_qs});
    TestMakerPicker* picker = screen->picker();
    ASSERT_TRUE(testing_support::waitUntil([&] { return picker->cards().size() == 10u; }, 10s));
    quiz_pictures::take(nav, u"test-maker-sections"_qs);
    picker->confirmButton()->click();
    EXPECT_EQ(takeMessage(), QString::fromUtf8(Form::kNoSection));
    screen->loadMore();
    ASSERT_TRUE(testing_support::waitUntil([&] { return picker->cards().size() == 15u; }, 10s));
    screen->loadMore();  // an empty page: no more after it
    // An empty page changes no card, so there is no condition to wait for. The fixed spin gives
    // the request time to finish before the next loadMore().
    testing_support::spin(300ms);
    screen->loadMore();
    testing_support::spin(300ms);
    std::vector<std::string> starts;
    for (const auto& request : server.requests())
        if (request.routePath() == "Test_maker/test_section")
            starts.push_back(request.param("start").value_or(""));
    // The start value is the number of cards already loaded: 0, then 10 after the first page, then
    // 15 after a second page of 5. The last loadMore() adds no entry because the page at 15 was
    // empty.
    EXPECT_EQ(starts, (std::vector<std::string>{"0", "10", "15"}));
    EXPECT_EQ(picker->cards().size(), 15u);
}

TEST_F(TestMakerScreensTest, ConfigurationChecksThenHandsTheBodyOn) {
    testing_support::ScreenStandIn<TestScreenRoute> testScreen;
    auto* screen = open<TestMakerConfigurationInputScreen>(TestMakerConfigurationInputScreenRoute{
        {TestMakerSectionData{"301", "", "Algebra", "120"}, TestMakerSectionData{"305", "", "Puzzles", "30"}},
        u"12,7"_qs});
    ASSERT_NE(screen, nullptr);

    // The second section offers 30 questions, so 31 gets its message while typing. A 0 shows
    // nothing yet; it is refused on submit, as the second step below checks.
    screen->countField(1)->setText(u"31"_qs);
    EXPECT_EQ(screen->messageLabel(1)->text(), u"Max allowed is 30 questions"_qs);
    quiz_pictures::take(nav, u"test-maker-configuration"_qs);
    screen->countField(0)->setText(u"0"_qs);
    EXPECT_FALSE(screen->messageLabel(0)->isVisible());

    struct Step {
        const char* first;
        const char* second;
        const char* time;
        const char* message;  // the snack bar; nullptr: handed on
    };
    const Step steps[] = {
        {"0", "31", "", Form::kNoTimeLimit},    // the time first, though the counts are wrong too
        {"0", "7", "45", Form::kFixErrors},     // 0 is refused on submit
        {"5", "7", "0", Form::kInvalidNumber},  // the time must be a whole number of at least 1
        {"5", "7", "4.5", Form::kInvalidNumber}, {"05", "7", " 45 ", Form::kNoConfiguration},
    };
    // A refused submit must leave this screen on top. The last step passes the input checks, with
    // "05" and " 45 " accepted, and stops because no configuration is stored.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        screen->countField(0)->setText(QString::fromUtf8(step.first));
        screen->countField(1)->setText(QString::fromUtf8(step.second));
        screen->timeField()->setText(QString::fromUtf8(step.time));
        screen->submitButton()->click();
        EXPECT_EQ(takeMessage(), QString::fromUtf8(step.message));
        EXPECT_EQ(nav.topRouteName(), u"TestMakerConfigurationInputScreen"_qs);
    }

    // The fields still hold the texts of the last step, so the stored configuration is the one
    // difference between that refusal and this accepted submit.
    LocalRepo::setConfiguration(ConfigurationModel{});
    screen->submitButton()->click();
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.topRouteName() == u"TestScreen"_qs; }, 10s));
    ASSERT_TRUE(testScreen.last());
    const TestScreenRoute& handed = *testScreen.last();
    ASSERT_TRUE(handed.testMakerParams);
    // Comparing the dump also fixes the key order. Numbers travel as text in plain form: "05" has
    // become "5" and the blanks around 45 are gone.
    EXPECT_EQ(handed.testMakerParams->dump(),
              R"({"test_series_id":"12,7","test_sections":[{"section_id":"301","number_of_questions":"5"},)"
              R"({"section_id":"305","number_of_questions":"7"}],"total_time":"45"})");
    const Json& test = handed.test;
    EXPECT_EQ(test["title"], "Custom Test");
    // The sum of the two counts, 5 + 7, again as text.
    EXPECT_EQ(test["questions"], "12");
    EXPECT_EQ(test["time"], "45");
    EXPECT_EQ(test["from_test_maker"], true);
    EXPECT_EQ(handed.subjectId, "");
}

}  // namespace
}  // namespace app::api_test
