#pragma once

#include <QString>
#include <chrono>
#include <variant>

#include "app/base/timer_seam.h"
#include "app/models/test_pass_response.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadTestpassCategories {
    bool operator==(const LoadTestpassCategories&) const = default;
};
// The search field's text, on every change.
struct SearchTestpass {
    QString text;
    bool operator==(const SearchTestpass&) const = default;
};
using TestpassEvent = std::variant<LoadTestpassCategories, SearchTestpass>;

struct TestpassInitial {
    bool operator==(const TestpassInitial&) const = default;
};
struct TestpassCategoriesLoading {
    bool operator==(const TestpassCategoriesLoading&) const = default;
};
struct TestpassCategoriesLoaded {
    TestPassResponse reply;
    bool operator==(const TestpassCategoriesLoaded&) const = default;
};
struct TestpassCategoriesNoData {
    bool operator==(const TestpassCategoriesNoData&) const = default;
};
struct TestpassCategoriesError {
    QString message;
    bool operator==(const TestpassCategoriesError&) const = default;
};
// A search that rested long enough: the catalogue lists the series that match `text`.
struct TestpassSearchState {
    QString text;
    bool operator==(const TestpassSearchState&) const = default;
};
using TestpassState = std::variant<TestpassInitial, TestpassCategoriesLoading, TestpassCategoriesLoaded,
                                   TestpassCategoriesNoData, TestpassCategoriesError, TestpassSearchState>;

// The test-pass catalogue at the root: its exam categories, and the search over its series.
// A search waits until the text has rested for kSearchDelay; one or two letters search nothing and
// drop a waiting search, and clearing the field brings the categories back. A superseded keystroke
// leaves nothing waiting: it only moves the one timer.
class TestpassBloc : public platform::Bloc<TestpassEvent, TestpassState> {
public:
    static constexpr std::chrono::milliseconds kSearchDelay{700};
    static constexpr const char* kReviewRefusal = "Unable to connect to server";

    // `network` must outlive the state machine.
    explicit TestpassBloc(NetworkHelper& network);

private:
    static QCoro::Task<> loadCategories(NetworkHelper* network, Emit emit);
    void search(const SearchTestpass& event, Emit emit);

    NetworkHelper& m_network;
    TimerSeam m_searchTimer;
};

}  // namespace app
