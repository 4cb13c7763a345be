/*
 * Checks how an OMR attempt is scored against its key and how the result screen presents the
 * score. The first test calls the scoring function alone with hand-made attempts and keys; the
 * screen tests put an attempt and its key in the local store, or leave both out, open the screen
 * and read its state and its texts. Scoring only reads, so the attempt and the stored text are
 * compared before and after.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "app/blocs/test_result/omr_result_bloc.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/screens/test_result/omr_result_attempt_tile.h"
#include "app/screens/test_result/omr_result_overview.h"
#include "app/screens/test_result/omr_result_screen.h"
#include "app/storage/local_repo_keys.h"
#include "app/ui/no_data.h"
#include "app/ui/tab_layout.h"
#include "platform/prefs/preferences_store.h"
#include "tests/app/test_result/result_screens_fixture.h"

namespace app::result_screens_test {
namespace {

// An attempt with these answers (empty: unattempted), numbered from 1 unless numbers are given.
std::shared_ptr<TestOmrModel> omrAttempt(const std::vector<std::string>& answers,
                                         const std::string& fifthRule = "1", std::vector<int> numbers = {}) {
    auto model = std::make_shared<TestOmrModel>();
    model->id = "o9";
    model->title = "OMR Result";
    model->questions = std::to_string(answers.size());
    model->marks = "20";
    model->time = "30";
    // 600 seconds left of the 30 minutes above: 1800 − 600 = 1200 s, the 20 minutes the overview
    // shows as time taken.
    model->timeRemaining = "600";
    model->positiveMarks = 2;
    model->negativeMarks = 0.5;
    model->showSolutions = "1";
    model->pdfUrl = "https://cdn.invalid/o9.pdf";
    model->enableNegativeMarksForFifthOption = fifthRule;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        TestOmrAttemptModel answer;
        // Given numbers are read by index without a bounds check, so `numbers` has to be empty or
        // at least as long as `answers`.
        answer.questionNo = std::to_string(numbers.empty() ? static_cast<int>(i) + 1 : numbers[i]);
        answer.optionSelected = answers[i];
        answer.state = answers[i].empty() ? TestOmrAttemptState::unattempted : TestOmrAttemptState::attempted;
        model->testAttempt->push_back(answer);
    }
    return model;
}

// The row list is created even when `rows` is empty, so the key then holds an empty list and not a
// missing one.
TestOmrSolutionModel omrKey(const std::vector<std::pair<int, std::string>>& rows) {
    TestOmrSolutionModel key;
    key.data.emplace();
    for (const auto& [number, letter] : rows) {
        TestOmrSolution row;
        row.questionNo = number;
        row.solution = letter;
        key.data->push_back(row);
    }
    return key;
}

std::vector<std::int64_t> numbersOf(const std::vector<TestOmrSolution>& rows) {
    std::vector<std::int64_t> out;
    for (const auto& row : rows) out.push_back(row.questionNo.value_or(-1));
    return out;
}

TEST(OmrResultScoreTest, EachAnswerIsScoredAgainstTheKeyRowOfItsOwnQuestion) {
    struct Case {
        const char* name;
        std::shared_ptr<TestOmrModel> model;
        TestOmrSolutionModel key;
        std::vector<std::int64_t> correct, incorrect, unattempted;
    };
    // The rows come back in the order of the answers, not of the key: answers numbered 3, 1, 2
    // give the correct list 3, 1. A question without a key row counts as unattempted, like number
    // 3 in the last case. A wrong E depends on the fifth-option rule: against B it is unattempted
    // under "0" and incorrect under "1".
    const Case cases[] = {
        {"a selected E equal to the key is correct",
         omrAttempt({"A", "B", "", "E"}),
         omrKey({{1, "A"}, {2, "C"}, {3, "D"}, {4, "E"}}),
         {1, 4},
         {2},
         {3}},
        {"a free fifth option leaves a wrong E unattempted",
         omrAttempt({"A", "B", "", "E"}, "0"),
         omrKey({{1, "A"}, {2, "C"}, {3, "D"}, {4, "B"}}),
         {1},
         {2},
         {3, 4}},
        {"a wrong E with negative marks is incorrect",
         omrAttempt({"A", "B", "", "E"}, "1"),
         omrKey({{1, "A"}, {2, "C"}, {3, "D"}, {4, "B"}}),
         {1},
         {2, 4},
         {3}},
        {"a key out of order",
         omrAttempt({"A", "B", "C", "D"}),
         omrKey({{4, "D"}, {3, "A"}, {1, "A"}, {2, "B"}}),
         {1, 2, 4},
         {3},
         {}},
        {"answers out of order",
         omrAttempt({"D", "A", "B"}, "1", {3, 1, 2}),
         omrKey({{1, "A"}, {2, "C"}, {3, "D"}}),
         {3, 1},
         {2},
         {}},
        {"a key shorter than the answers",
         omrAttempt({"A", "B", "C", "D", "E"}),
         omrKey({{5, "E"}, {1, "A"}, {2, "C"}, {4, "B"}}),
         {1, 5},
         {2, 4},
         {3}},
    };
    for (const Case& c : cases) {
        // The model is shared by pointer, so a change made while scoring would reach it; the JSON
        // taken before and after shows there is none.
        const std::string before = c.model->toJson();
        const OmrResultLoaded result = OmrResultBloc::score(c.model, c.key);
        EXPECT_EQ(numbersOf(result.correct), c.correct) << c.name;
        EXPECT_EQ(numbersOf(result.incorrect), c.incorrect) << c.name;
        EXPECT_EQ(numbersOf(result.unattempted), c.unattempted) << c.name;
        EXPECT_EQ(c.model->toJson(), before) << c.name << ": the attempt is only read";
    }
}

class OmrResultScreenTest : public ResultScreensTest {
protected:
    // Everything the store holds of OMR attempts, as stored.
    static std::string storedText(const std::string& id) {
        // Each key is read both as a string and as a list, so the text covers either kind, and a
        // missing value reads as empty. The result serves to compare two moments.
        platform::PreferencesStore& store = LocalRepo::sharedPreferences();
        std::string text;
        for (const QString& key : {u"OMR_TEST_RECORD-"_qs + QString::fromStdString(id), u"OMR_TEST_IDS"_qs,
                                   QString::fromLatin1(LocalRepoKeys::omrTestData)}) {
            text += key.toStdString() + "=" + store.getString(key).value_or(QString()).toStdString() + ";";
            text += store.getStringList(key).value_or(QStringList()).join(u',').toStdString() + "\n";
        }
        return text;
    }
    // Fails with EXPECT, since gtest's ASSERT macros return without a value and do not compile in
    // a function that returns one. The wait ends on any state but the initial and the loading one;
    // the caller checks which it got.
    OmrResultScreen* open(const TestOmrModel& model) {
        auto* screen = qobject_cast<OmrResultScreen*>(screenFor(OmrResultScreenRoute{model}));
        EXPECT_NE(screen, nullptr);
        push(screen, u"OmrResultScreen"_qs);
        EXPECT_TRUE(testing_support::waitUntil(
            [&] {
                return !std::holds_alternative<OmrResultLoading>(screen->state()) &&
                       !std::holds_alternative<OmrResultInitial>(screen->state());
            },
            5s));
        return screen;
    }
};

TEST_F(OmrResultScreenTest, TheResultIsComputedInMemoryAndTheStoredAttemptStaysByteIdentical) {
    const auto model = omrAttempt({"A", "B", "", "E"}, "0");
    LocalRepo::updateTestOmrModelById(model->toMap());
    // The key is stored under the attempt's id, o9, before the screen opens; without a key the
    // screen ends in the error state, as the next test shows.
    ASSERT_TRUE(
        LocalRepo::setOmrTestSolution(omrKey({{1, "A"}, {2, "C"}, {3, "D"}, {4, "B"}}).toJson(), "o9"));
    const std::string before = storedText("o9");
    ASSERT_NE(before.find("o9"), std::string::npos) << before;

    OmrResultScreen* screen = open(*model);
    const auto* loaded = std::get_if<OmrResultLoaded>(&screen->state());
    ASSERT_NE(loaded, nullptr);
    // Question 4 is an E against the key's B under the free rule, so it joins the empty question
    // 3.
    EXPECT_EQ(numbersOf(loaded->unattempted), (std::vector<std::int64_t>{3, 4}));
    EXPECT_EQ(storedText("o9"), before);
    EXPECT_EQ(LocalRepo::getTestOmrModelById("o9")->dump(), model->toMap().dump());

    ASSERT_NE(screen->tabs(), nullptr);
    auto* overview = screen->findChild<OmrResultOverview*>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->scoreText(), u"1.500"_qs);  // 2 × 1 − 0.5 × 1
    EXPECT_EQ(overview->timeText(), u"Time Taken 00 Hours : 20 Minutes : 00 Seconds"_qs);
    // One correct of the two that count, 1 and 2; the unattempted questions stay out of the share.
    EXPECT_EQ(overview->accuracyText(), u"50.00% Accuracy"_qs);
    EXPECT_NE(overview->findChild<QWidget*>(u"Question PDF"_qs), nullptr);
    EXPECT_EQ(overview->findChild<QWidget*>(u"Solution PDF"_qs), nullptr) << "no solution PDF link";
    const auto tiles = screen->findChildren<OmrResultAttemptTile*>();
    EXPECT_EQ(tiles.size(), 4);
    picture(screen, u"omr-result"_qs);
}

TEST_F(OmrResultScreenTest, WithoutAStoredKeyTheScreenSaysSoAndHidesDocumentsUnlessSolutionsAreShown) {
    auto model = omrAttempt({"A"});
    model->id = "o-none";
    OmrResultScreen* screen = open(*model);
    EXPECT_TRUE(std::holds_alternative<OmrResultError>(screen->state()));
    auto* empty = screen->findChild<NoData*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->message(), u"No solutions found"_qs);

    model->showSolutions = "0";
    // Built on its own from the changed model. The question PDF link is the same one the test
    // above finds on screen, so its absence comes from the "0".
    const OmrResultOverview hidden(1, 0, 0, *model, {});
    EXPECT_EQ(hidden.findChild<QWidget*>(u"Question PDF"_qs), nullptr);
    EXPECT_EQ(hidden.findChild<QWidget*>(u"Solution Video"_qs), nullptr);
}

}  // namespace
}  // namespace app::result_screens_test
