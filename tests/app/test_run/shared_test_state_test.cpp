/*
 * Checks three small blocs that hold state for a running test: the current question number, the
 * attempted flags and the translation mode. Each test sends events through sendAll() and looks at
 * the number of emitted states as well as the state left behind. The flags differ from the other
 * two: their states share one list through a pointer, so a mark changes it for everyone holding an
 * earlier state.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#include "app/blocs/test_run/is_attempted_bloc.h"
#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/translation_question_bloc.h"
#include "tests/support/test_helpers.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// Adds the events and lets the event loop hand them over.
template <typename Bloc, typename... Events>
int sendAll(Bloc& bloc, Events... events) {
    // Returns how many states were emitted. Listening by itself adds nothing to the count, as the
    // repeated number 7 below shows by giving 0.
    int emitted = 0;
    auto subscription = bloc.listen([&](const auto&) { ++emitted; });
    (bloc.add(std::move(events)), ...);
    // An event may rightly emit nothing, so there is no condition to wait for and the loop runs
    // for a fixed time.
    testing_support::spin(20ms);
    return emitted;
}

TEST(SharedTestState, AFreshAppStartsAtQuestionOneWithNoFlagsAndNoTranslation) {
    EXPECT_EQ(QuestionNumberBloc().state().currQuestionNumber, 1);
    EXPECT_TRUE(IsAttemptedBloc().state().flags->empty());
    EXPECT_TRUE(std::holds_alternative<TranslationDisabled>(TranslationQuestionBloc().state()));
}

TEST(SharedTestState, TheQuestionNumberIsStoredAndTheSameNumberEmitsNothing) {
    auto bloc = std::make_shared<QuestionNumberBloc>();
    EXPECT_EQ(sendAll(*bloc, UpdateCurrentQuestionNumberEvent{7}), 1);
    EXPECT_EQ(bloc->state().currQuestionNumber, 7);
    EXPECT_EQ(sendAll(*bloc, UpdateCurrentQuestionNumberEvent{7}), 0);
}

TEST(SharedTestState, FlagsAreOneSharedListThatMarksChangeInPlace) {
    auto bloc = std::make_shared<IsAttemptedBloc>();
    sendAll(*bloc, InitiateListEvent{25});
    // Copying the state copies the pointer to the flags, not the flags.
    const IsQuestionAttemptedState earlier = bloc->state();
    ASSERT_EQ(earlier.flags->size(), 25u);
    EXPECT_EQ(std::count(earlier.flags->begin(), earlier.flags->end(), true), 0);

    // Question numbers start at 1 and list positions at 0, so question 25 sets position 24. Both
    // marks emit a state although the list object stays the same.
    EXPECT_EQ(sendAll(*bloc, MarkQuestionAsAttempted{25, true}, MarkQuestionAsAttempted{1, true}), 2);
    EXPECT_TRUE(earlier.flags->at(24)) << "a holder of an earlier state sees the mark";
    EXPECT_TRUE(bloc->state().flags->at(0));
    sendAll(*bloc, MarkQuestionAsAttempted{1, false});
    EXPECT_FALSE(bloc->state().flags->at(0)) << "Clear Response takes the flag back";

    // Outside the list: no state, nothing changed.
    const auto before = *bloc->state().flags;
    // With 25 questions, 0 and 26 lie just outside the valid range 1 to 25. The comparison below
    // uses a copy of the flags, since the shared list would always equal itself.
    EXPECT_EQ(sendAll(*bloc, MarkQuestionAsAttempted{0, true}, MarkQuestionAsAttempted{26, true}), 0);
    EXPECT_EQ(*bloc->state().flags, before);

    // The next test's rows bring a new list; the old holder keeps its own.
    sendAll(*bloc, InitiateListEvent{3});
    // A new list is allocated and the old one is not resized, so the earlier state still has 25
    // flags.
    EXPECT_EQ(bloc->state().flags->size(), 3u);
    EXPECT_EQ(earlier.flags->size(), 25u);
}

TEST(SharedTestState, EnablingTheTranslationNeverLeavesAChosenLanguage) {
    // `start` is the state before EnableTranslation is sent, `after` the state expected once it
    // has been handled.
    struct Case {
        const char* name;
        TranslationQuestionState start;
        TranslationQuestionState after;
    };
    const Case cases[] = {
        {"disabled", TranslationDisabled{}, TranslationEnabled{}},
        {"enabled", TranslationEnabled{}, TranslationEnabled{}},
        {"translated", IsTranslatedState{true}, IsTranslatedState{true}},
        {"original chosen", IsTranslatedState{false}, IsTranslatedState{false}},
    };
    for (const auto& c : cases) {
        auto bloc = std::make_shared<TranslationQuestionBloc>();
        // A new bloc is already disabled, so that case needs no event to reach its start.
        if (!std::holds_alternative<TranslationDisabled>(c.start)) {
            if (std::holds_alternative<IsTranslatedState>(c.start))
                sendAll(*bloc, TranslateLanguageEvent{std::get<IsTranslatedState>(c.start).translated});
            else
                sendAll(*bloc, EnableTranslation{});
        }
        // Confirms that the start state was reached; otherwise a wrong setup could pass as a
        // correct result.
        ASSERT_EQ(bloc->state(), c.start) << c.name;
        sendAll(*bloc, EnableTranslation{});
        EXPECT_EQ(bloc->state(), c.after) << c.name;
    }
}

}  // namespace
}  // namespace app
