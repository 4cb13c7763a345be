#pragma once

#include <string>
#include <variant>

#include <QString>

#include "app/models/subjective_test/subjective_test_attempt_response.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadSubjectiveTestAttemptEvent {
    std::string testId;
    bool operator==(const LoadSubjectiveTestAttemptEvent&) const = default;
};
struct ReattemptSubjectiveTestEvent {
    SubjectiveTestAttemptResponse response;
    bool operator==(const ReattemptSubjectiveTestEvent&) const = default;
};
using SubjectiveTestAttemptEvent = std::variant<LoadSubjectiveTestAttemptEvent, ReattemptSubjectiveTestEvent>;

struct SubjectiveTestAttemptsInitial {
    bool operator==(const SubjectiveTestAttemptsInitial&) const = default;
};
struct SubjectiveTestAttemptLoading {
    bool operator==(const SubjectiveTestAttemptLoading&) const = default;
};
struct SubjectiveTestAttemptLoaded {
    SubjectiveTestAttemptResponse response;
    bool reattempt = false;
    bool operator==(const SubjectiveTestAttemptLoaded&) const = default;
};
struct SubjectiveTestAttemptNoData {
    bool operator==(const SubjectiveTestAttemptNoData&) const = default;
};
struct SubjectiveTestAttemptError {
    QString error;       // the plain sentence of the failure
    std::string testId;  // the test whose load failed, which Retry asks for again
    bool operator==(const SubjectiveTestAttemptError&) const = default;
};
using SubjectiveTestAttemptState =
    std::variant<SubjectiveTestAttemptsInitial, SubjectiveTestAttemptLoading, SubjectiveTestAttemptLoaded,
                 SubjectiveTestAttemptNoData, SubjectiveTestAttemptError>;

// The student's submission of a subjective test, shared by the subjective screens and the result.
class SubjectiveTestAttemptBloc
    : public platform::Bloc<SubjectiveTestAttemptEvent, SubjectiveTestAttemptState> {
public:
    // `network` must outlive the state machine.
    explicit SubjectiveTestAttemptBloc(NetworkHelper& network);

private:
    QCoro::Task<> load(LoadSubjectiveTestAttemptEvent event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
