#pragma once

#include <QString>
#include <string>
#include <variant>

#include "app/models/test_term_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadTestTerms {
    std::string testTitleId;
    bool testPass = false;  // a test of a test pass: asked within the test-pass scope
    bool operator==(const LoadTestTerms&) const = default;
};
using TestTermsEvent = std::variant<LoadTestTerms>;

struct TestTermsInitial {
    bool operator==(const TestTermsInitial&) const = default;
};
// Each state after the first names the test it answers: the machine is the app's one, and a
// screen acts only on its own test's states.
struct TestTermsLoading {
    std::string testTitleId;
    bool operator==(const TestTermsLoading&) const = default;
};
struct TestTermsLoaded {
    std::string testTitleId;
    TestTermData data;
    bool operator==(const TestTermsLoaded&) const = default;
};
// The test has no instructions page: its instructions are skipped.
struct TestTermsNoData {
    std::string testTitleId;
    bool operator==(const TestTermsNoData&) const = default;
};
struct TestTermsError {
    std::string testTitleId;
    QString error;
    bool operator==(const TestTermsError&) const = default;
};
using TestTermsState =
    std::variant<TestTermsInitial, TestTermsLoading, TestTermsLoaded, TestTermsNoData, TestTermsError>;

// The instructions page of an objective test, fetched before the test opens.
class TestTermsBloc : public platform::Bloc<TestTermsEvent, TestTermsState> {
public:
    // `network` must outlive the state machine.
    explicit TestTermsBloc(NetworkHelper& network);

private:
    QCoro::Task<> loadTestTerms(LoadTestTerms event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
