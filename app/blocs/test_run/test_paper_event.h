#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/option.h"
#include "app/models/test_paper/test_answer_paper.h"

namespace app {

// The updates carry no paper of their own: each is applied to the paper the state machine
// holds now, so updates sent in one frame (a stopwatch second, a tap, a clearing) all survive.

// Builds the answer paper of a normal test (the test record) once its rows have arrived.
struct GetJsonModelEvent {
    nlohmann::ordered_json test;
    bool operator==(const GetJsonModelEvent&) const = default;
};
// Builds the answer paper of a test-maker test from its generated sections.
struct GetTestMakerJsonModelEvent {
    nlohmann::ordered_json test;
    std::string marks;
    TestAnswerPaper::Sections sections;
    bool operator==(const GetTestMakerJsonModelEvent&) const = default;
};
// Starts a test: fetches its question rows. `testPass`: a test of a test pass, whose section list
// and end of attempt are asked of the test-pass server.
struct UpdateQuestionDetailsEvent {
    QString link;
    bool testPass = false;
    bool operator==(const UpdateQuestionDetailsEvent&) const = default;
};
// Asks the server to generate a test-maker test's questions ("test_series_id", "test_sections",
// "total_time").
struct GenerateTestMakerQuestionsEvent {
    nlohmann::ordered_json body;
    bool operator==(const GenerateTestMakerQuestionsEvent&) const = default;
};
// Fetches the translated rows; an empty link means no translation.
struct UpdateTranslationQuestionDetailsEvent {
    QString link;
    bool operator==(const UpdateTranslationQuestionDetailsEvent&) const = default;
};
struct UpdateOptionEvent {
    std::int64_t questionNumber = 0;
    std::int64_t optionNumber = 0;
    bool selected = false;
    std::int64_t state = 1;
    std::optional<Option> typedOption;
    bool operator==(const UpdateOptionEvent& other) const {
        const auto typedEqual = typedOption.has_value() == other.typedOption.has_value() &&
                                (!typedOption || typedOption->toJson() == other.typedOption->toJson());
        return questionNumber == other.questionNumber && optionNumber == other.optionNumber &&
               selected == other.selected && state == other.state && typedEqual;
    }
};
// Marks a question for review.
struct UpdateQuestionStateEvent {
    std::int64_t questionNumber = 0;
    std::int64_t state = 3;
    bool operator==(const UpdateQuestionStateEvent&) const = default;
};
struct UpdateTimeConsumedEvent {
    std::int64_t questionNumber = 0;
    std::int64_t seconds = 0;
    bool operator==(const UpdateTimeConsumedEvent&) const = default;
};
// The seconds left on the test clock at submission.
struct UpdateTotalTimeRemainingEvent {
    std::int64_t timeRemaining = 0;
    bool operator==(const UpdateTotalTimeRemainingEvent&) const = default;
};
struct UpdateTestsubmissionEvent {
    bool submitted = false;
    bool operator==(const UpdateTestsubmissionEvent&) const = default;
};

// The server recorded the attempt (sent by TestPaperBloc::endAttempt).
struct AttemptEndedEvent {
    bool operator==(const AttemptEndedEvent&) const = default;
};

using TestPaperEvent =
    std::variant<GetJsonModelEvent, GetTestMakerJsonModelEvent, UpdateQuestionDetailsEvent,
                 GenerateTestMakerQuestionsEvent, UpdateTranslationQuestionDetailsEvent, UpdateOptionEvent,
                 UpdateQuestionStateEvent, UpdateTimeConsumedEvent, UpdateTotalTimeRemainingEvent,
                 UpdateTestsubmissionEvent, AttemptEndedEvent>;

}  // namespace app
