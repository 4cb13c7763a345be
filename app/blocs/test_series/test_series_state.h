#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/blocs/test_series/test_series_event.h"
#include "app/models/test_series_data.h"

namespace app {

// Every list state carries the request it answers, and every subject state the series, so that
// the screens sharing the machine each draw only their own answers. A list read from the offline
// copy says so (`fromCache`): only a server list may change what the student is subscribed to.
struct TestSeriesInitial {
    bool operator==(const TestSeriesInitial&) const = default;
};
struct TestSeriesLoading {
    TestSeriesListRequest request;
    bool operator==(const TestSeriesLoading&) const = default;
};
// All series, a test pass's series or the quiz series; `hasMore` means something for quiz series
// only (true for the other two).
struct AllTestSeriesLoaded {
    TestSeriesListRequest request;
    std::vector<TestSeriesData> series;
    bool hasMore = true;
    bool fromCache = false;
    bool operator==(const AllTestSeriesLoaded&) const = default;
};
// The quiz series so far, while the next page loads.
struct AllTestSeriesLoadingMore {
    TestSeriesListRequest request;
    std::vector<TestSeriesData> series;
    bool operator==(const AllTestSeriesLoadingMore&) const = default;
};
struct AllTestSeriesNoData {
    TestSeriesListRequest request;
    bool operator==(const AllTestSeriesNoData&) const = default;
};
struct LiveTestSeriesLoaded {
    TestSeriesListRequest request;
    std::vector<TestSeriesData> series;
    bool fromCache = false;
    bool operator==(const LiveTestSeriesLoaded&) const = default;
};
struct MyTestSeriesLoaded {
    TestSeriesListRequest request;
    std::vector<TestSeriesData> series;
    bool fromCache = false;
    bool operator==(const MyTestSeriesLoaded&) const = default;
};
struct PreviousYearLoaded {
    TestSeriesListRequest request;
    std::vector<TestSeriesData> series;
    bool fromCache = false;
    bool operator==(const PreviousYearLoaded&) const = default;
};
struct LiveTestSeriesNoData {
    TestSeriesListRequest request;
    bool operator==(const LiveTestSeriesNoData&) const = default;
};
struct MyTestSeriesNoData {
    TestSeriesListRequest request;
    bool operator==(const MyTestSeriesNoData&) const = default;
};
struct PreviousYearNoData {
    TestSeriesListRequest request;
    bool operator==(const PreviousYearNoData&) const = default;
};
struct TestSeriesError {
    QString message;
    TestSeriesListRequest request;
    bool operator==(const TestSeriesError&) const = default;
};
struct TestSeriesSubjectsLoading {
    QString seriesId;
    bool operator==(const TestSeriesSubjectsLoading&) const = default;
};
struct TestSeriesSubjectLoaded {
    std::vector<TestSeriesSubjectDataModel> subjects;  // never empty
    QString seriesId;
    bool operator==(const TestSeriesSubjectLoaded&) const = default;
};
struct TestSeriesSubjectNoData {
    QString seriesId;
    bool operator==(const TestSeriesSubjectNoData&) const = default;
};
struct TestSeriesSubjectError {
    QString message;
    QString seriesId;
    bool operator==(const TestSeriesSubjectError&) const = default;
};
struct TestSeriesByIdLoaded {
    TestSeriesData series;
    QString seriesId;
    bool operator==(const TestSeriesByIdLoaded&) const = default;
};

using TestSeriesState =
    std::variant<TestSeriesInitial, TestSeriesLoading, AllTestSeriesLoaded, AllTestSeriesLoadingMore,
                 AllTestSeriesNoData, LiveTestSeriesLoaded, MyTestSeriesLoaded, PreviousYearLoaded,
                 LiveTestSeriesNoData, MyTestSeriesNoData, PreviousYearNoData, TestSeriesError,
                 TestSeriesSubjectsLoading, TestSeriesSubjectLoaded, TestSeriesSubjectNoData,
                 TestSeriesSubjectError, TestSeriesByIdLoaded>;

// The list request a state answers; none for the start and the subject states.
const TestSeriesListRequest* listRequestOf(const TestSeriesState& state);

}  // namespace app
