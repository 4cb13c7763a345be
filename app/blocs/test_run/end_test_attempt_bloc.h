#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/models/test_paper/test_answer_paper.h"
#include "app/models/test_paper/test_attempt.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadEndTestAttempt {
    nlohmann::ordered_json endTestAttemptRequest;
    bool testPass = false;  // the attempt of a test-pass test, ended on the test-pass server
    bool operator==(const LoadEndTestAttempt&) const = default;
};
// A test-maker test ends on the device.
struct LoadTestMakerEndTestAttempt {
    std::shared_ptr<const TestAnswerPaper> answerPaper;
    std::string timeRemaining;
    double marks = 0.0;
    bool operator==(const LoadTestMakerEndTestAttempt&) const = default;
};
using EndTestAttemptEvent = std::variant<LoadEndTestAttempt, LoadTestMakerEndTestAttempt>;

struct EndTestAttemptInitial {
    bool operator==(const EndTestAttemptInitial&) const = default;
};
struct EndTestAttemptLoading {
    bool operator==(const EndTestAttemptLoading&) const = default;
};
struct EndTestAttemptLoaded {
    TestAttempt testAttempt;
    bool operator==(const EndTestAttemptLoaded&) const = default;
};
struct EndTestAttemptError {
    bool operator==(const EndTestAttemptError&) const = default;
};
using EndTestAttemptState =
    std::variant<EndTestAttemptInitial, EndTestAttemptLoading, EndTestAttemptLoaded, EndTestAttemptError>;

// The body of the end-attempt request.
struct EndTestAttemptRequestResource {
    // Marks in their shortest form that reads back the same, always with a fraction: 12.0, -0.5.
    static std::string marksText(double marks);
    // The pre-test answers stored for the series, or none.
    static std::optional<nlohmann::ordered_json> fetchAdditionalAttributes(std::string_view testSeriesId);
    // Exactly "id", "answer", "time_remaining", "marks", and "additional_attributes" when stored;
    // the numbers go as JSON numbers, so marks of 12 read 12.0 in the body.
    static nlohmann::ordered_json build(const TestAnswerPaper& paper, const std::string& answerLink,
                                        double marks, std::string_view testSeriesId);
};

// Ends the attempts of objective tests on the server (or, for a test-maker test, on the device).
// It keeps its last state between submissions.
class EndTestAttemptBloc : public platform::Bloc<EndTestAttemptEvent, EndTestAttemptState> {
public:
    // `network` must outlive the state machine.
    explicit EndTestAttemptBloc(NetworkHelper& network);

private:
    QCoro::Task<> loadEndTestAttempt(LoadEndTestAttempt event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
