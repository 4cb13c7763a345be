/*
 * Checks the rules of the custom test maker in two layers. The form tests call static functions
 * for choosing series, checking counts and times, and building the request body and the resulting
 * test record, with no server involved. The bloc tests send load events to the series and sections
 * blocs over a sandbox server and log the states they emit. Every load there gives a loading state
 * and then one outcome, so tests wait for a number of logged states. Replies added in a test take
 * precedence over the fixture data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/test_maker/test_maker_blocs.h"
#include "app/blocs/test_maker/test_maker_form.h"
#include "app/models/json_date_time.h"
#include "app/models/test_title_data.h"
#include "tests/app/support/api_test_fixture.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::SandboxResponse;
using Form = TestMakerForm;

// The vector holds positions in the order they were chosen, not sorted, and toggle changes it in
// place. A sixth choice is refused and leaves it as it was.
TEST(TestMakerFormTest, SelectionKeepsOrderAndRefusesASixth) {
    std::vector<int> chosen;
    for (int position : {3, 0, 4, 1, 2}) EXPECT_EQ(Form::toggle(chosen, position), Form::Toggle::added);
    EXPECT_EQ(chosen, (std::vector<int>{3, 0, 4, 1, 2}));
    EXPECT_EQ(Form::toggle(chosen, 5), Form::Toggle::refused);
    EXPECT_EQ(chosen.size(), 5u);
    // Unchoosing is always allowed, even with five chosen, and frees a place at the end.
    EXPECT_EQ(Form::toggle(chosen, 0), Form::Toggle::removed);
    // Removing 0 closes the gap and 5 joins at the end, so 3, 0, 4, 1, 2 becomes 3, 4, 1, 2, 5.
    EXPECT_EQ(Form::toggle(chosen, 5), Form::Toggle::added);
    EXPECT_EQ(chosen, (std::vector<int>{3, 4, 1, 2, 5}));
    EXPECT_STREQ(Form::kSelectionLimit, "You can select maximum 5 options only.");
}

// The same text is judged twice: while typing, an unfinished entry stays quiet, and on submit it
// must be a whole number from 1 to the limit.
TEST(TestMakerFormTest, CountMessagesWhileTypingAndOnSubmit) {
    struct Case {
        const char* text;
        int limit;
        const char* typing;  // nullptr: no message
        const char* submit;
    };
    const char* invalid = Form::kInvalidNumber;
    // Outer spaces and a leading zero are accepted, so " 7 " and "05" pass. Signs, letters and
    // decimals are reported at once, and a number over the limit gets a message that names that
    // limit.
    const Case cases[] = {
        {"", 50, nullptr, invalid},  // empty counts as 0 while typing, refused on submit
        {"  ", 50, nullptr, invalid},
        {"0", 50, nullptr, invalid},  // 0 is quiet while typing only
        {"1", 50, nullptr, nullptr},
        {"05", 50, nullptr, nullptr},
        {"50", 50, nullptr, nullptr},
        {"51", 50, "Max allowed is 50 questions", "Max allowed is 50 questions"},
        {"30", 30, nullptr, nullptr},
        {"31", 30, "Max allowed is 30 questions", "Max allowed is 30 questions"},
        {"-3", 50, invalid, invalid},
        {"4a", 50, invalid, invalid},
        {"2.5", 50, invalid, invalid},
        {" 7 ", 50, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto typing = Form::typingMessage(QString::fromUtf8(c.text), c.limit);
        const auto submit = Form::submitMessage(QString::fromUtf8(c.text), c.limit);
        // A missing message and a null expectation both become an empty string, which lets one
        // comparison serve all rows.
        EXPECT_EQ(typing.value_or(QString()).toStdString(), c.typing ? c.typing : "");
        EXPECT_EQ(submit.value_or(QString()).toStdString(), c.submit ? c.submit : "");
    }
}

TEST(TestMakerFormTest, SectionLimitsAndTimeLimits) {
    // The last field is the section's own maximum, held as text just as the server sends it.
    const auto section = [](const char* max) { return TestMakerSectionData{"1", "", "S", max}; };
    // The limit is the smaller of the section's maximum and 50: 120 gives 50 and 30 stays 30. A
    // maximum of 0 is kept as 0, while text that is no number falls back to 50.
    EXPECT_EQ(Form::limitOf(section("120")), 50);
    EXPECT_EQ(Form::limitOf(section("30")), 30);
    EXPECT_EQ(Form::limitOf(section("0")), 0);
    EXPECT_EQ(Form::limitOf(section("many")), 50);

    // A time is a whole number of minutes from 1 up, with outer spaces ignored. Everything else
    // gives nullopt, so zero and unreadable text look the same to the caller.
    const std::pair<const char*, std::optional<int>> times[] = {
        {"45", 45},
        {" 45 ", 45},
        {"1", 1},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"4.5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, minutes] : times)
        EXPECT_EQ(Form::timeLimit(QString::fromUtf8(text)), minutes) << text;
}

TEST(TestMakerFormTest, GenerateBodyAndCustomTestRecord) {
    const std::vector<TestMakerTestSeriesData> series{{"12", "Maths", ""}, {"7", "Reasoning", ""}};
    const std::vector<TestMakerSectionData> sections{{"301", "", "Algebra", "120"},
                                                     {"305", "", "Puzzles", "30"}};
    // Counts belong to sections by position, so both lists must have the same order. Numbers are
    // normalised and sent as strings: "05" becomes "5" and " 45 " becomes "45".
    const Json body = Form::generateBody(Form::joinedIds(series), sections, {u"05"_qs, u"7"_qs}, u" 45 "_qs);
    // Comparing the dumped text also fixes the order of the keys, which ordered_json keeps as
    // inserted.
    EXPECT_EQ(body.dump(),
              R"({"test_series_id":"12,7","test_sections":[{"section_id":"301","number_of_questions":"5"},)"
              R"({"section_id":"305","number_of_questions":"7"}],"total_time":"45"})");

    const QDateTime now(QDate(2026, 6, 1), QTime(10, 0, 5));
    // The record is derived from the request body, not from a server reply; its question count is
    // the sum over the sections, 5 + 7 = 12.
    const Json record = Form::customTest(body, now);
    // It reads as a test record, and what it says is the table's.
    const TestTitleData test = TestTitleData::fromJson(record);
    EXPECT_TRUE(test.fromTestMaker);
    const std::pair<const char*, Json> expected[] = {
        {"id", ""},
        {"title", "Custom Test"},
        {"test_series_id", "12,7"},
        {"time", "45"},
        {"questions", "12"},
        {"free_flag", "0"},
        {"is_paid", "1"},
        {"from_test_maker", true},
        {"is_completed", false},
        {"is_test_attempted", false},
        {"show_result", "1"},
        {"show_rank", "0"},
        {"show_sectionselector", "1"},
        {"show_solutions_video", "0"},
        {"result_date_time", nullptr},
        {"upcoming_date_time", nullptr},
        {"partial_scoring_scheme", ""},
        {"test_subject_id", ""},
    };
    // The "missing" default separates an absent key from one that is present with null, as the two
    // date rows require.
    for (const auto& [key, value] : expected) EXPECT_EQ(record.value(key, Json("missing")), value) << key;
    // Start and end are both the moment of creation.
    EXPECT_EQ(test.dateTime, now);
    EXPECT_EQ(test.enddatetime, now);
    // Checked first because get<std::string> throws on a value that is not a string.
    ASSERT_TRUE(record["date_time"].is_string());
    EXPECT_EQ(json::parseDateTime(QString::fromStdString(record["date_time"].get<std::string>())), now);
}

// Serves the sandbox's fixture data to the blocs; the list sizes expected below, such as 6 series
// and pages of 10 and 5 sections, come from that data.
class TestMakerBlocsTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        server.loadFixtures(std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/sandbox/data");
    }
    template <typename Machine>
    struct Log {
        // The listener captures this, so a Log must stay where it was built. The states vector is
        // declared before the subscription so that it exists before listening starts and outlives
        // it on destruction.
        explicit Log(Machine& machine)
            : subscription(
                  machine.listen([this](const typename Machine::StateType& s) { states.push_back(s); })) {}
        std::vector<typename Machine::StateType> states;
        platform::Subscription subscription;
    };
    // Lists the start value of each section request in the order received, with "?" for a request
    // that has none.
    std::vector<std::string> sectionStarts() const {
        std::vector<std::string> starts;
        for (const auto& request : server.requests())
            if (request.routePath() == "Test_maker/test_section")
                starts.push_back(request.param("start").value_or("?"));
        return starts;
    }
    NetworkHelper network{client};
};

TEST_F(TestMakerBlocsTest, SeriesListStates) {
    auto bloc = std::make_shared<TestMakerHomeBloc>(network);
    Log log(*bloc);
    bloc->add(LoadTestSeriesEvent{});
    ASSERT_TRUE(testing_support::waitUntil([&] { return log.states.size() == 2; }, 10s));
    EXPECT_TRUE(std::holds_alternative<TestMakerHomeLoading>(log.states[0]));
    ASSERT_TRUE(std::holds_alternative<TestMakerTestSeriesLoaded>(log.states[1]));
    EXPECT_EQ(std::get<TestMakerTestSeriesLoaded>(log.states[1]).series.size(), 6u);

    struct Case {
        const char* name;
        Json body;
        bool noData;
    };
    // An empty list is a valid reply and gives NoData. A reply without "message", or an item
    // without its logo, is an error and not a partly filled list, even when the status is 200.
    const Case cases[] = {
        {"an empty list", Json{{"status", 200}, {"msg", ""}, {"data", Json::array()}, {"message", ""}}, true},
        {"a reply without its message", Json{{"status", 200}, {"msg", ""}, {"data", Json::array()}}, false},
        {"an item without its logo",
         Json{{"status", 200}, {"msg", ""}, {"data", {{{"id", "1"}, {"name", "n"}}}}, {"message", ""}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.addRoute("GET", "Test_maker/get_test_series", SandboxResponse::json(c.body));
        // Cleared before the event so that index 0 is again the loading state and index 1 the
        // outcome.
        log.states.clear();
        bloc->add(LoadTestSeriesEvent{});
        ASSERT_TRUE(testing_support::waitUntil([&] { return log.states.size() == 2; }, 10s));
        EXPECT_EQ(std::holds_alternative<TestMakerHomeNoData>(log.states[1]), c.noData);
        EXPECT_EQ(std::holds_alternative<TestMakerHomeError>(log.states[1]), !c.noData);
    }
}

// One bloc is kept through five loads, so the sections held and the state log build up from step
// to step and the steps cannot be reordered.
TEST_F(TestMakerBlocsTest, SectionPagesAccumulateAndStop) {
    auto bloc = std::make_shared<TestMakerSectionsBloc>(network);
    Log log(*bloc);
    // Gives -1 when the latest state is not a loaded one, which no real list size can match. At
    // least one state must have been logged before the call.
    const auto loadedSize = [&] {
        const auto* loaded = std::get_if<TestMakerSectionsLoaded>(&log.states.back());
        return loaded ? static_cast<int>(loaded->sections.size()) : -1;
    };
    // The count is the total since the start, two per load, so it rises as 2, 4, 6, 8, 10.
    const auto settle = [&](std::size_t count) {
        return testing_support::waitUntil([&] { return log.states.size() == count; }, 10s);
    };
    bloc->add(LoadTestMakerSections{u"0"_qs, u"12,7"_qs});
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(loadedSize(), 10);
    EXPECT_TRUE(std::get<TestMakerSectionsLoaded>(log.states.back()).hasMore);

    bloc->add(LoadTestMakerSections{u"10"_qs, u"12,7"_qs});
    ASSERT_TRUE(settle(4));
    // The loading state holds the sections so far, as a state of its own.
    EXPECT_EQ(std::get<TestMakerSectionsLoading>(log.states[2]).sections.size(), 10u);
    // The second page adds 5 sections to the 10 held. A page shorter than the first does not end
    // the list; an empty page does, as the next step shows.
    EXPECT_EQ(loadedSize(), 15);
    EXPECT_TRUE(std::get<TestMakerSectionsLoaded>(log.states.back()).hasMore);

    bloc->add(LoadTestMakerSections{u"15"_qs, u"12,7"_qs});  // an empty page
    ASSERT_TRUE(settle(6));
    EXPECT_EQ(loadedSize(), 15);
    EXPECT_FALSE(std::get<TestMakerSectionsLoaded>(log.states.back()).hasMore);

    // A failed later page keeps the list, and more may still be tried.
    server.addRoute("GET", "Test_maker/test_section", SandboxResponse::json({{"status", 500}}, 500));
    bloc->add(LoadTestMakerSections{u"15"_qs, u"12,7"_qs});
    ASSERT_TRUE(settle(8));
    EXPECT_EQ(loadedSize(), 15);
    // The failure sets hasMore back to true after the empty page had cleared it, so the same start
    // can be asked for again.
    EXPECT_TRUE(std::get<TestMakerSectionsLoaded>(log.states.back()).hasMore);

    // A failed first page of a new choice is the error; start "0" drops the sections held.
    sandbox::Route failingFirst;
    failingFirst.method = "GET";
    failingFirst.path = "Test_maker/test_section";
    // Limits the failure to the first page of series 15.
    failingFirst.match = {{"start", "0"}, {"test_series_id", "15"}};
    failingFirst.response = SandboxResponse::json({{"status", 500}}, 500);
    server.addRoute(std::move(failingFirst));
    bloc->add(LoadTestMakerSections{u"0"_qs, u"15"_qs});
    ASSERT_TRUE(settle(10));
    // Index 8 is the loading state of the fifth load, after two states for each of the four before
    // it.
    EXPECT_TRUE(std::get<TestMakerSectionsLoading>(log.states[8]).sections.empty());
    EXPECT_TRUE(std::holds_alternative<TestMakerSectionsError>(log.states.back()));
    // The failed page was asked for with the same start as the empty one, hence 15 twice.
    EXPECT_EQ(sectionStarts(), (std::vector<std::string>{"0", "10", "15", "15", "0"}));
    EXPECT_EQ(server.requests().back().param("test_series_id"), "15");
}

// An empty page at start "0" has a state of its own, unlike a later empty page, which keeps the
// loaded list and clears hasMore.
TEST_F(TestMakerBlocsTest, EmptyFirstPageIsNoData) {
    sandbox::Route empty;
    empty.method = "GET";
    empty.path = "Test_maker/test_section";
    empty.match = {{"start", "0"}};
    empty.response =
        SandboxResponse::json({{"status", 200}, {"msg", ""}, {"data", Json::array()}, {"message", ""}});
    server.addRoute(std::move(empty));
    auto bloc = std::make_shared<TestMakerSectionsBloc>(network);
    Log log(*bloc);
    bloc->add(LoadTestMakerSections{u"0"_qs, u"12"_qs});
    ASSERT_TRUE(testing_support::waitUntil([&] { return log.states.size() == 2; }, 10s));
    EXPECT_TRUE(std::holds_alternative<TestMakerSectionsNoData>(log.states.back()));
}

// A slow page of an earlier choice never joins the sections of the next.
TEST_F(TestMakerBlocsTest, PageOfAReplacedChoiceIsDropped) {
    sandbox::Route slow;
    slow.method = "GET";
    slow.path = "Test_maker/test_section";
    // Matches series 12 alone, so the request for series 7 is answered from the fixture data
    // without the delay.
    slow.match = {{"test_series_id", "12"}};
    slow.response = SandboxResponse::json({{"status", 200},
                                           {"msg", ""},
                                           {"data",
                                            {{{"section_id", "9"},
                                              {"section_image_link", ""},
                                              {"section_title", "Old"},
                                              {"max_questions", "5"}}}},
                                           {"message", ""}});
    slow.response.delay = 600ms;
    server.addRoute(std::move(slow));
    auto bloc = std::make_shared<TestMakerSectionsBloc>(network);
    Log log(*bloc);
    bloc->add(LoadTestMakerSections{u"0"_qs, u"12"_qs});
    // Lets the first request go out; at 50 ms its reply, held for 600 ms, is still pending when
    // the choice changes.
    testing_support::spin(50ms);
    bloc->add(LoadTestMakerSections{u"0"_qs, u"7"_qs});
    testing_support::waitUntil([&] { return server.requests().size() == 2; }, 10s);
    // Waits past the 600 ms delay, so the old page has had time to arrive and be dropped before
    // the state is read.
    testing_support::spin(900ms);
    const auto* loaded = std::get_if<TestMakerSectionsLoaded>(&log.states.back());
    ASSERT_NE(loaded, nullptr);
    // The ten sections of series 7 alone; the late page would have made eleven, or left just one
    // had it replaced them.
    EXPECT_EQ(loaded->sections.size(), 10u);
    for (const auto& section : loaded->sections) EXPECT_NE(section.sectionTitle, "Old");
}

}  // namespace
}  // namespace app::api_test
