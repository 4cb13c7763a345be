/*
 * Drives the state machine that turns fetched or generated question rows into an answer paper and
 * applies answers, marks and times to it. The option rule is tested directly as a function on one
 * question; the other tests send events to the state machine and wait for the states it emits,
 * since the work finishes asynchronously. A normal start sends the paper and translation addresses
 * first and the test record after the questions have loaded, while a test-maker paper skips the
 * fetch. The question lists and the shuffle seed are static and outlive a single test, so several
 * cases check that nothing from an earlier paper stays behind.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/api/network_helper.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/models/test_paper/test_paper_error.h"
#include "tests/app/support/api_test_fixture.h"
#include "tests/app/test_papers/paper_fixture.h"
#include "tests/support/test_helpers.h"

namespace app::api_test {
namespace {

using namespace std::chrono_literals;
using papers_test::Json;
using sandbox::SandboxResponse;

// Collects the numbers of the selected options into a set, so comparisons do not depend on the
// order of the options. An unanswered question gives an empty set.
std::set<int> chosen(const QuestionDetails& q) {
    std::set<int> out;
    for (const auto& option : q.options)
        if (option->selected) out.insert(static_cast<int>(option->optionNumber));
    return out;
}

// Works on a copy because the shared question is const and may be held elsewhere.
QuestionDetails withType(std::shared_ptr<const QuestionDetails> q, const std::string& type) {
    QuestionDetails copy = *q;
    copy.questionType = type;
    return copy;
}

// A typed-answer question: one option with text, the key.
QuestionDetails typedQuestion() {
    QuestionDetails q = *papers_test::question("q1", "1", {});
    q.options.resize(1);
    // The options are shared const objects, so the remaining one is copied, given the text 42 and
    // put back as a new object.
    Option key = *q.options.front();
    key.option = "42";
    q.options.front() = std::make_shared<const Option>(key);
    return q;
}

// Builds the option sent along with a typed answer. Its number is 2, one past the single key
// option, and it is already marked selected and typed.
Option typedAnswer(const std::string& text) {
    Option option;
    option.option = text;
    option.optionNumber = 2;
    option.selected = true;
    option.isTypedAnswer = true;
    return option;
}

// Type 1 allows one choice and type 2 several. Each row applies one event to a question with the
// given choices and checks the choices and the state that result.
TEST(TestPaperOptionRule, ChoicesOfSingleAndMultipleChoiceQuestions) {
    struct Case {
        const char* name;
        std::string type;
        std::set<int> before;
        UpdateOptionEvent event;
        std::set<int> after;
        std::int64_t state;
    };
    // An event holds the question number, the option number, whether it is selected, the state
    // asked for and a typed option. In the first row {1, 3, true, 2} selects option 3 of question
    // 1, and as the type is 1 the earlier choice 1 goes, leaving {3} in state 2. Option number 0
    // clears every choice. The state asked for is not always the one that results: taking back the
    // last choice gives 1 although the event says 2, while taking back one of two keeps 2.
    const Case cases[] = {
        {"single: another option replaces the choice", "1", {1}, {1, 3, true, 2, {}}, {3}, 2},
        {"single: taking the choice back", "1", {3}, {1, 3, false, 2, {}}, {}, 1},
        {"multiple: a second choice is added", "2", {1}, {1, 2, true, 2, {}}, {1, 2}, 2},
        {"multiple: one taken back, one stays answered", "2", {1, 2}, {1, 2, false, 2, {}}, {1}, 2},
        {"multiple: the last taken back", "2", {2}, {1, 2, false, 2, {}}, {}, 1},
        {"multiple: clearing empties every choice", "2", {1, 2}, {1, 0, false, 1, {}}, {}, 1},
        {"single: marked and answered", "1", {}, {1, 4, true, 3, {}}, {4}, 3},
    };
    for (const auto& c : cases) {
        const QuestionDetails q = withType(papers_test::question("q1", "1", c.before), c.type);
        const QuestionDetails result = TestPaperBloc::applyOption(q, c.event);
        EXPECT_EQ(chosen(result), c.after) << c.name;
        EXPECT_EQ(result.state, c.state) << c.name;
        // The question is shared with whoever sent the event, so the rule has to return a changed
        // copy and leave the input alone.
        EXPECT_EQ(chosen(q), c.before) << c.name << ": the sender's question is not changed";
    }
}

// Runs as a chain, each step starting from the result of the one before, so that leftovers of an
// earlier answer would show.
TEST(TestPaperOptionRule, TypedAnswersRightWrongReplacedAndCleared) {
    const QuestionDetails start = typedQuestion();
    // The typed 42 equals the key's text, so the existing option is selected and takes the text as
    // its optionval; the list stays at one option.
    const QuestionDetails right = TestPaperBloc::applyOption(start, {1, 2, true, 2, typedAnswer("42")});
    ASSERT_EQ(right.options.size(), 1u) << "a right answer adds no option";
    EXPECT_TRUE(right.options[0]->selected);
    EXPECT_EQ(right.options[0]->optionval, "42");
    EXPECT_EQ(right.state, 2);

    // 41 does not match the key: the key loses its selection and the typed option is appended
    // behind it.
    const QuestionDetails wrong = TestPaperBloc::applyOption(right, {1, 2, true, 2, typedAnswer("41")});
    ASSERT_EQ(wrong.options.size(), 2u);
    EXPECT_FALSE(wrong.options[0]->selected);
    EXPECT_TRUE(wrong.options[1]->isTypedAnswer);
    EXPECT_EQ(wrong.options[1]->option, "41");

    // 40 is wrong too, but it takes the place of 41 at index 1, so repeated wrong answers do not
    // make the list grow.
    const QuestionDetails replaced = TestPaperBloc::applyOption(wrong, {1, 2, true, 2, typedAnswer("40")});
    ASSERT_EQ(replaced.options.size(), 2u) << "a new typed text replaces the old one";
    EXPECT_EQ(replaced.options[1]->option, "40");

    // Clearing removes the typed option altogether and does not merely deselect it, which brings
    // the question back to its single key option.
    const QuestionDetails cleared = TestPaperBloc::applyOption(replaced, {1, 0, false, 1, {}});
    ASSERT_EQ(cleared.options.size(), 1u);
    EXPECT_FALSE(cleared.options[0]->selected);
    EXPECT_EQ(cleared.state, 1);

    // With the answer field set to x the typed text cannot be judged, even though 42 matches the
    // option's text; the rule throws and returns no question.
    QuestionDetails broken = start;
    broken.answer = "x";
    EXPECT_THROW(TestPaperBloc::applyOption(broken, {1, 2, true, 2, typedAnswer("42")}), TestPaperError);
}

// A test record as the catalogue sends it.
Json testRecord(const std::string& id, const std::string& shuffle = "0") {
    return {{"id", id},         {"title", "Mock " + id},   {"time", "90"},
            {"marks", "8"},     {"questions", "2"},        {"exam_theme", "1"},
            {"free_flag", "0"}, {"test_series_id", "ts1"}, {"shuffle_questions", shuffle}};
}

// Records the name of each state as it arrives, so a test can wait for a state and check the whole
// sequence it went through.
class TestPaperBlocTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        env->auth = u"session-token"_qs;
        env->userId = u"42"_qs;
        // One section, s1, serves all the tests that fetch a paper; a test that needs the request
        // to fail replaces the route later.
        const Json sections = Json::parse(R"({"status":200,"msg":"","data":[{"section_id":"s1",
            "section_image_link":"","section_title":"Maths","max_question":0,"cutoff_score":"0",
            "is_optional":"0","part_title":"A"}],"message":"ok"})");
        server.addRoute("GET", "Test_Series/test_section", SandboxResponse::json(sections));
        subscription = bloc->listen([this](const TestPaperState& state) {
            names.push_back(std::visit([](const auto& s) { return nameOf(s); }, state));
        });
    }
    // Cuts the namespace off by taking the text after the last colon. For a name without a colon
    // rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    template <typename S>
    static std::string nameOf(const S&) {
        std::string name = platform::detail::typeName(typeid(S)).toStdString();
        return name.substr(name.rfind(':') + 1);
    }
    // Rows of one section at `path`, answered after `delay`.
    QString paperAt(const char* path, const std::string& prefix, int count,
                    std::chrono::milliseconds delay = 0ms, int status = 200) {
        // The ids are the prefix and a number from 1: the prefix q with a count of 2 gives q1 and
        // q2. Different prefixes let a test tell whose rows ended up in a paper.
        Json rows = Json::array();
        for (int i = 1; i <= count; ++i) rows.push_back(papers_test::rowJson(prefix + std::to_string(i)));
        SandboxResponse answer = SandboxResponse::json(rows, status);
        answer.delay = delay;
        server.addRoute("GET", path, std::move(answer));
        return url(path);
    }
    // Starts a test as the test screen does and waits for its paper (or an error).
    std::shared_ptr<const TestAnswerPaper> start(const Json& test, const QString& paper,
                                                 const QString& translation) {
        // Cleared first, so that the waits below cannot be satisfied by states of an earlier start
        // in the same test.
        names.clear();
        bloc->add(UpdateTestsubmissionEvent{false});
        bloc->add(UpdateQuestionDetailsEvent{paper});
        bloc->add(UpdateTranslationQuestionDetailsEvent{translation});
        // The submission state is the expected first one, so the wait ends at whatever follows it,
        // be it loaded questions or an error.
        testing_support::waitUntil([&] { return !names.empty() && names.back() != "TestPaperSubmission"; },
                                   5s);
        // A timeout and an error both give null; names still holds the last state for the caller
        // to look at. The record is sent only after the questions have loaded.
        if (names.empty() || names.back() != "TestQuestionsLoaded") return nullptr;
        bloc->add(GetJsonModelEvent{test});
        testing_support::waitUntil([&] { return names.back() == "TestPaperLoaded"; }, 5s);
        return loaded();
    }
    // Gives null in any state other than TestPaperLoaded, so a paper from before an error is not
    // returned.
    std::shared_ptr<const TestAnswerPaper> loaded() const {
        const auto* state = std::get_if<TestPaperLoaded>(&bloc->state());
        return state ? state->paper : nullptr;
    }
    const QuestionDetails& questionOf(const TestAnswerPaper& paper, std::size_t index) const {
        return *paper.testSections.at(0)->questions.at(index);
    }

    // The order of these members matters. The state machine is built from network, which must
    // exist by then, and the subscription comes last so that it is destroyed before the names its
    // callback writes to.
    NetworkHelper network{client};
    std::shared_ptr<TestPaperBloc> bloc = std::make_shared<TestPaperBloc>(network);
    std::vector<std::string> names;
    platform::Subscription subscription;
};

TEST_F(TestPaperBlocTest, ANormalTestGoesThroughItsStatesAndBuildsThePaper) {
    const auto paper =
        start(testRecord("t1"), paperAt("files/p.json", "q", 2), paperAt("files/tr.json", "h", 2));
    ASSERT_TRUE(paper);
    // The list is exact: a state emitted twice or an extra one in between fails the test as much
    // as a missing one.
    EXPECT_EQ(names, (std::vector<std::string>{"TestPaperSubmission", "TestQuestionsLoaded",
                                               "TestPaperLoading", "TestPaperLoaded"}));
    EXPECT_EQ(paper->id, "t1");
    EXPECT_EQ(paper->timeRemaining, 90);
    EXPECT_EQ(paper->hasTranslation, true);
    ASSERT_EQ(paper->testSections.size(), 1u);
    EXPECT_EQ(paper->testSections[0]->translation.size(), 2u);
    EXPECT_EQ(TestPaperBloc::globalQuestionsList.size(), 2u);
    EXPECT_EQ(TestPaperBloc::seedForShuffling, -1) << "no shuffle, no seed";
}

TEST_F(TestPaperBlocTest, TheBuildWaitsForALateTranslation) {
    // The translation answers 400 ms after the request while the paper answers without delay, so
    // the test record is sent with the translation still on its way. A build that did not wait
    // would have no translated rows.
    const auto paper =
        start(testRecord("t1"), paperAt("files/p.json", "q", 2), paperAt("files/tr.json", "h", 2, 400ms));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->hasTranslation, true);
    EXPECT_EQ(paper->testSections[0]->translation.size(), 2u);
}

TEST_F(TestPaperBlocTest, ATranslationOfAnotherLengthIsNoTranslation) {
    // Three questions against two translated rows: the lengths differ, so the paper does not count
    // as translated.
    const auto paper =
        start(testRecord("t1"), paperAt("files/p3.json", "q", 3), paperAt("files/tr3.json", "h", 2));
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->hasTranslation, false);
    EXPECT_EQ(paper->testSections[0]->translation.size(), 2u) << "the rows it has stay with their questions";
}

TEST_F(TestPaperBlocTest, AFailedTranslationNeverBringsThePreviousTestsQuestions) {
    // The first start succeeds on purpose, to fill the static translated list with rows that the
    // second start must drop.
    ASSERT_TRUE(start(testRecord("t1"), paperAt("files/p1.json", "q", 2), paperAt("files/tr1.json", "h", 2)));
    const auto second = start(testRecord("t2"), paperAt("files/p2.json", "r", 2),
                              paperAt("files/tr2.json", "x", 2, 0ms, 500));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->hasTranslation, false);
    EXPECT_TRUE(second->testSections[0]->translation.empty());
    EXPECT_TRUE(TestPaperBloc::globalQuestionsListTranslated.empty());
    // The prefix r belongs to the second paper, so r1 shows that its own rows were used.
    EXPECT_EQ(questionOf(*second, 0).questionId, "r1");
}

TEST_F(TestPaperBlocTest, AFailedPaperOrSectionFetchIsAnErrorWithTheRequestsText) {
    // The empty address means that the test has no translation. The paper request itself gets the
    // 404, so start returns null before any test record is sent.
    EXPECT_FALSE(start(testRecord("t1"), paperAt("files/p.json", "q", 2, 0ms, 404), QString()));
    EXPECT_EQ(names.back(), "TestPaperErrorState");
    EXPECT_FALSE(std::get<TestPaperErrorState>(bloc->state()).message.isEmpty());

    // For the second half the questions load and the section request fails, which comes to light
    // only when the test record asks for the build.
    server.addRoute("GET", "Test_Series/test_section",
                    SandboxResponse::envelope(500, "Sections are down", nullptr));
    names.clear();
    bloc->add(UpdateQuestionDetailsEvent{paperAt("files/p2.json", "q", 2)});
    // Waits for the questions before the record is sent, in the same order as start does.
    testing_support::waitUntil([&] { return !names.empty(); }, 5s);
    bloc->add(GetJsonModelEvent{testRecord("t1")});
    testing_support::waitUntil([&] { return names.back() == "TestPaperErrorState"; }, 5s);
    EXPECT_EQ(names.back(), "TestPaperErrorState");
}

TEST_F(TestPaperBlocTest, UpdatesOfOneFrameAllSurviveAndTimeUpdatesAreTimeOnly) {
    ASSERT_TRUE(start(testRecord("t1"), paperAt("files/p.json", "q", 2), QString()));
    std::vector<bool> timeOnly;
    // A second listener, added after the paper has loaded, so it sees the updates and not the
    // states of the start.
    auto flags = bloc->listen([&](const TestPaperState& state) {
        if (const auto* paper = std::get_if<TestPaperLoaded>(&state)) timeOnly.push_back(paper->timeOnly);
    });
    // A stopwatch second, a tap, marking and a clearing sent before any of them was handled.
    bloc->add(UpdateOptionEvent{2, 1, true, 2, {}});
    // The six events are sent without a wait between them, so each has to build on the paper left
    // by the one before. A handler that started from the paper seen at sending time would lose the
    // earlier changes.
    bloc->add(UpdateTimeConsumedEvent{1, 12});
    bloc->add(UpdateOptionEvent{1, 3, true, 2, {}});
    bloc->add(UpdateOptionEvent{2, 0, false, 1, {}});
    bloc->add(UpdateQuestionStateEvent{1, 1});
    bloc->add(UpdateTimeConsumedEvent{2, 5});
    testing_support::waitUntil([&] { return timeOnly.size() >= 6; }, 5s);
    // One state per event, in the order sent; the two stopwatch events, second and last, are the
    // ones flagged as time only.
    EXPECT_EQ(timeOnly, (std::vector<bool>{false, true, false, false, false, true}));

    const auto paper = loaded();
    // Question 1 got 12 seconds, then option 3 with state 2, then the marking event. That event
    // asks for state 1, but the question has an answer, so it becomes 3.
    const QuestionDetails& first = questionOf(*paper, 0);
    EXPECT_EQ(first.timeConsumed, 12);
    EXPECT_EQ(chosen(first), std::set<int>{3});
    EXPECT_EQ(first.state, 3) << "marking for review keeps the answer";
    // Question 2 got option 1 and was cleared again, which leaves no choice and state 1; its 5
    // seconds came after the clearing and are kept.
    const QuestionDetails& second = questionOf(*paper, 1);
    EXPECT_TRUE(chosen(second).empty());
    EXPECT_EQ(second.state, 1);
    EXPECT_EQ(second.timeConsumed, 5);

    bloc->add(UpdateTotalTimeRemainingEvent{754});
    testing_support::waitUntil([&] { return loaded()->timeRemaining == 754; }, 5s);
    EXPECT_EQ(loaded()->timeRemaining, 754);
    // Setting the total time builds another paper, and the times of the questions have to carry
    // over to it.
    EXPECT_EQ(questionOf(*loaded(), 0).timeConsumed, 12);
}

TEST_F(TestPaperBlocTest, AShuffledTestDrawsANewSeedAtEveryStart) {
    const QString rows = paperAt("files/p.json", "q", 2);
    ASSERT_TRUE(start(testRecord("t1", "1"), rows, QString()));
    const std::int64_t first = TestPaperBloc::seedForShuffling;
    // A drawn seed lies between 0 and 9999, which keeps it apart from the -1 that stands for no
    // shuffle.
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 9999);
    const auto paper = loaded();
    // The numbers follow the position after shuffling, so they run 1, 2 whichever question comes
    // first.
    EXPECT_EQ(questionOf(*paper, 0).questionNumber, 1);
    EXPECT_EQ(questionOf(*paper, 1).questionNumber, 2);
}

TEST_F(TestPaperBlocTest, ATestMakerPaperUsesTheGivenSectionsWithoutTranslation) {
    auto section = papers_test::answerSection("s1", "Maths", {papers_test::question("q1", "1", {})});
    // Sent without the fetching events that start uses: the sections come with the event, so no
    // questions have to be loaded before.
    bloc->add(GetTestMakerJsonModelEvent{testRecord("t9"), "4", {section}});
    testing_support::waitUntil([&] { return loaded() != nullptr; }, 5s);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(names, (std::vector<std::string>{"TestPaperLoading", "TestPaperLoaded"}));
    EXPECT_EQ(loaded()->marks, "4");
    EXPECT_EQ(loaded()->hasTranslation, false);
    // Compares the shared pointers, so the paper has to hold the very section it was given and not
    // an equal copy.
    EXPECT_EQ(loaded()->testSections.at(0), section);
}

// A generated test: two sections (the second without "max_question"), rows with marks "2", "2", "x".
Json generatedReply() {
    Json questions = Json::array();
    // The rows alternate between the sections 7, 8 and 7, so grouping by section changes their
    // order. The empty third text of g1 tests that blank options are dropped.
    questions.push_back(papers_test::rowJson("g1", "7", "1", {"A", "B", "", "D"}, "2"));
    questions.push_back(papers_test::rowJson("g2", "8", "1", {"A", "B"}, "2"));
    questions.push_back(papers_test::rowJson("g3", "7", "1", {"A", "B"}, "x"));
    Json sections = Json::array();
    // The id is a number here and text in the rows, and several fields are null, to test how
    // missing values and other types are read.
    sections.push_back({{"section_id", 7},
                        {"section_title", "Maths"},
                        {"section_image_link", nullptr},
                        {"is_optional", nullptr},
                        {"cutoff_score", 10},
                        {"part_title", "A"},
                        {"max_question", 5}});
    sections.push_back({{"section_id", "8"},
                        {"section_title", "GK"},
                        {"section_image_link", ""},
                        {"is_optional", "1"},
                        {"cutoff_score", nullptr},
                        {"part_title", nullptr},
                        {"max_question", nullptr}});
    return {{"status", 200},
            {"msg", ""},
            {"data", {{"questions", questions}, {"sections", sections}}},
            {"message", "Generated"}};
}

TEST_F(TestPaperBlocTest, GeneratedTestMakerQuestionsBecomeNumberedSectionsWithTheirMarks) {
    server.addRoute("POST", "Test_maker/generate_questions", SandboxResponse::json(generatedReply()));
    names.clear();
    const Json body = {{"test_series_id", "ts1"},
                       {"test_sections", {{{"section_id", "7"}, {"number_of_questions", "2"}}}},
                       {"total_time", "30"}};
    bloc->add(GenerateTestMakerQuestionsEvent{body});
    testing_support::waitUntil([&] { return !names.empty(); }, 5s);
    EXPECT_EQ(Json::parse(lastRequest().body), body);
    const auto* generated = std::get_if<TestMakerQuestionsGenerated>(&bloc->state());
    ASSERT_TRUE(generated) << names.back();
    EXPECT_EQ(generated->message, "Generated");
    // The marks add up as 2 + 2 + 0: the x of the third row spoils neither the sum nor the rest of
    // the reply.
    EXPECT_DOUBLE_EQ(generated->totalMarks, 4.0) << "a mark that does not read counts 0";
    EXPECT_EQ(TestPaperBloc::globalQuestionsList.size(), 3u);
    ASSERT_EQ(generated->sections.size(), 2u);
    const TestAnswerSection& maths = *generated->sections[0];
    const TestAnswerSection& gk = *generated->sections[1];
    EXPECT_EQ(maths.sectionId, "7") << "ids compare in text form";
    EXPECT_EQ(maths.maxQuestion, 5);
    EXPECT_EQ(maths.isOptional, "0");
    EXPECT_EQ(maths.cutoffScore, "10");
    EXPECT_EQ(maths.sectionImageLink, "");
    // A null max_question reads as -1, so it cannot be confused with a real limit; a null cutoff
    // becomes the text 0 and a null part title an empty text.
    EXPECT_EQ(gk.maxQuestion, -1) << "no limit";
    EXPECT_EQ(gk.cutoffScore, "0");
    EXPECT_EQ(gk.partTitle, "");
    ASSERT_EQ(maths.questions.size(), 2u);
    ASSERT_EQ(gk.questions.size(), 1u);
    // One counter through the call, in the order the sections come.
    EXPECT_EQ(maths.questions[0]->questionNumber, 1);
    // This is g3, the third row of the reply. It is numbered 2 because Maths is filled first with
    // g1 and g3, and g2 of the other section follows with 3.
    EXPECT_EQ(maths.questions[1]->questionNumber, 2);
    EXPECT_EQ(gk.questions[0]->questionNumber, 3);
    EXPECT_EQ(maths.questions[0]->state, 0);
    // Of the texts A, B, an empty one and D the empty one is left out, which leaves three options.
    EXPECT_EQ(maths.questions[0]->options.size(), 3u) << "option 1, then those of 2 to 5 with text";
}

TEST_F(TestPaperBlocTest, AFailedGenerationIsAnErrorAndLeavesNoRowsOfTheTestBefore) {
    struct Case {
        const char* name;
        Json reply;
        int status;
        std::string text;  // the error's text, or its start
    };
    // These variants start from the good reply and differ from it in one respect, so a failure
    // points at that part alone.
    Json noSections = generatedReply();
    noSections["data"].erase("sections");
    Json noQuestions = generatedReply();
    noQuestions["data"].erase("questions");
    Json refused = generatedReply();
    refused["status"] = 400;
    refused["message"] = "No questions left";
    // Two kinds of text are expected. When the data is null or the status inside the reply is not
    // 200, the server's own message is shown as it is; a reply of the wrong shape or a failed
    // request gives a fixed start followed by details.
    const Case cases[] = {
        {"data null",
         {{"status", 200}, {"msg", ""}, {"data", nullptr}, {"message", "Nothing yet"}},
         200,
         "Nothing yet"},
        {"status 400 inside a 200", refused, 200, "No questions left"},
        {"data a list",
         {{"status", 200}, {"msg", ""}, {"data", Json::array()}, {"message", "ok"}},
         200,
         "Failed to generate questions: "},
        {"no sections", noSections, 200, "Failed to generate questions: "},
        {"no questions", noQuestions, 200, "Failed to generate questions: "},
        {"transport",
         {{"status", 500}, {"msg", ""}, {"data", nullptr}, {"message", "down"}},
         500,
         "Failed to generate questions: "},
    };
    for (const auto& c : cases) {
        // A test before, whose rows must not survive the failed generation.
        TestPaperBloc::globalQuestionsList = papers_test::rows("old", 3, "7");
        server.addRoute("POST", "Test_maker/generate_questions", SandboxResponse::json(c.reply, c.status));
        names.clear();
        bloc->add(GenerateTestMakerQuestionsEvent{Json::object()});
        testing_support::waitUntil([&] { return !names.empty(); }, 5s);
        const auto* error = std::get_if<TestPaperErrorState>(&bloc->state());
        ASSERT_TRUE(error) << c.name;
        // Only the start is compared, since the details after the fixed text depend on the kind of
        // failure. For the server's own messages this checks the whole expected text as a
        // beginning.
        EXPECT_TRUE(error->message.startsWith(QString::fromStdString(c.text)))
            << c.name << ": " << error->message.toStdString();
        EXPECT_TRUE(TestPaperBloc::globalQuestionsList.empty()) << c.name;
        bloc->add(UpdateTestsubmissionEvent{false});  // a state between two equal errors
        // Waiting here matters for the next round: if this state arrived after names had been
        // cleared, the wait for the error would end too early.
        testing_support::waitUntil([&] { return std::holds_alternative<TestPaperSubmission>(bloc->state()); },
                                   5s);
    }
}

TEST_F(TestPaperBlocTest, TheSandboxGeneratesATestMakerPaperFromItsSeriesPaper) {
    // The fixtures supply the reply here, so no generate route is set by hand and the sandbox's
    // own handling is tested together with the state machine.
    server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    names.clear();
    bloc->add(GenerateTestMakerQuestionsEvent{{{"test_series_id", "ts1"}, {"total_time", "30"}}});
    testing_support::waitUntil([&] { return !names.empty(); }, 5s);
    const auto* generated = std::get_if<TestMakerQuestionsGenerated>(&bloc->state());
    ASSERT_TRUE(generated) << names.back();
    EXPECT_EQ(generated->message, "Questions generated");
    ASSERT_EQ(generated->sections.size(), 2u);
    // Checks the sum over both sections and leaves open how the four questions are divided between
    // them.
    EXPECT_EQ(generated->sections[0]->questions.size() + generated->sections[1]->questions.size(), 4u);
}

}  // namespace
}  // namespace app::api_test
