#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/screens/test_maker/test_maker_screens.h"
#include "app/screens/test_pass/test_pass_screens.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/screens/test_screen/test_screen.h"
#include "app/screens/test_series/main_test_title.h"
#include "app/screens/test_series/test_title_card.h"
#include "tests/app/journeys/journey.h"

using namespace app;
using namespace std::chrono_literals;

namespace journeys {
namespace {

// The README's lines on the test pass and the custom test: the pass's catalogue on its own server
// and a series' tests there, and the drawer's "Create Test" through its three steps into a test.
class TestPassJourney : public Journey {};

// "TestPass" → "SSC" → "SSC Pass Mocks": the series' four tests, asked of the test-pass server.
TEST_F(TestPassJourney, SscPassMocksShowsItsFourTests) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapHomeTile("TestPass")) << where();
    ASSERT_NE(waitForTop<TestPassScreen>(), nullptr) << where();
    ASSERT_TRUE(tap(u"SSC"_qs)) << where();
    ASSERT_TRUE(sees(u"SSC Pass Sectionals"_qs, 20s)) << where();
    shot(u"01_pass_catalogue"_qs);
    ASSERT_TRUE(tap(u"SSC Pass Mocks"_qs)) << where();
    auto* tests = waitForTop<MainTestTitle>(20s);
    ASSERT_NE(tests, nullptr) << where();
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return tests->findChildren<TestTitleCard*>().size() == 4u; }, 20s))
        << "the pass's series never showed its tests: " << where();
    for (const QString& test : {u"Pass Mock 1"_qs, u"Pass Mock 2"_qs, u"Pass Mock 3"_qs, u"Pass Mock 4"_qs})
        EXPECT_TRUE(sees(test, 1s)) << test.toStdString() << ": " << where();
    int asked = 0;
    for (const auto& request : passServer.requests()) asked += request.routePath() == "get/test_titleV2";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(this->asked("get/test_titleV2"), 0) << "the institute's server was asked for the pass's tests";
    shot(u"02_pass_series_tests"_qs);
}

// The drawer's "Create Test": a series, a section, a count and a time, and the custom test opens.
TEST_F(TestPassJourney, CreateTestFromTheDrawerOpensTheCustomTest) {
    ASSERT_TRUE(startSignedIn()) << where();
    ASSERT_TRUE(tapDrawerEntry(u"Create Test"_qs)) << where();
    auto* series = waitForTop<TestMakerHomeScreen>();
    ASSERT_NE(series, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !series->picker()->cards().empty(); }, 20s))
        << where();
    clickWidget(series->picker()->cards().front()->checkBox());
    ASSERT_TRUE(sees(u"Selected 1/5"_qs)) << where();
    shot(u"03_test_maker_series"_qs);
    clickWidget(series->picker()->confirmButton());
    auto* sections = waitForTop<TestMakerSectionsScreen>();
    ASSERT_NE(sections, nullptr) << where();
    ASSERT_TRUE(testing_support::waitUntil([&] { return !sections->picker()->cards().empty(); }, 20s))
        << where();
    clickWidget(sections->picker()->cards().front()->checkBox());
    clickWidget(sections->picker()->confirmButton());
    auto* form = waitForTop<TestMakerConfigurationInputScreen>();
    ASSERT_NE(form, nullptr) << where();
    click(form->countField(0));
    typeKeys(u"2"_qs);
    click(form->timeField());
    typeKeys(u"10"_qs);
    shot(u"04_test_maker_form"_qs);
    clickWidget(form->submitButton());
    auto* paper = waitForTop<TestScreen>(30s);
    ASSERT_NE(paper, nullptr) << where();
    EXPECT_TRUE(testing_support::waitUntil(
        [&] {
            return paper->questionPage() &&
                   paper->questionPage()->headerText().startsWith(u"Question: 1/"_qs);
        },
        20s))
        << where();
    EXPECT_TRUE(sees(u"Custom Test"_qs)) << where();
    shot(u"05_custom_test"_qs);
}

}  // namespace
}  // namespace journeys
