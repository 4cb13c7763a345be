#pragma once

#include <QString>
#include <variant>

namespace app {

// The series lists the test-series machine fetches; each state of a list says which it answers.
enum class TestSeriesListKind { all, testPass, quiz, live, mine, free };

// One list request: its kind, the start offset it sent ("-1": the whole list, "0": the live list;
// the first page's for quiz series, whose later pages answer the same request) and, for the
// series of a test pass, its exam and search text.
struct TestSeriesListRequest {
    TestSeriesListKind kind = TestSeriesListKind::all;
    QString start;
    QString examId;
    QString search;
    bool operator==(const TestSeriesListRequest&) const = default;
};

struct LoadAllTestSeries {
    QString start = QStringLiteral("-1");
    bool operator==(const LoadAllTestSeries&) const = default;
};
struct LoadAllTestSeriesCache {
    bool operator==(const LoadAllTestSeriesCache&) const = default;
};
// The series of a test pass; "start" is always "-1".
struct LoadTestPassTests {
    QString start = QStringLiteral("-1");
    QString examId;
    QString search;
    bool operator==(const LoadTestPassTests&) const = default;
};
// The first page of quiz series, which starts the paging over.
struct LoadAllQuizSeries {
    QString start = QStringLiteral("-1");
    bool operator==(const LoadAllQuizSeries&) const = default;
};
struct LoadMoreQuizSeries {
    bool operator==(const LoadMoreQuizSeries&) const = default;
};
struct LoadLiveTestSeries {
    QString start = QStringLiteral("0");
    bool operator==(const LoadLiveTestSeries&) const = default;
};
struct LoadLiveTestSeriesCache {
    bool operator==(const LoadLiveTestSeriesCache&) const = default;
};
struct LoadMyTestSeries {
    bool operator==(const LoadMyTestSeries&) const = default;
};
struct LoadMyTestSeriesCache {
    bool operator==(const LoadMyTestSeriesCache&) const = default;
};
struct LoadPreviousYearPapers {
    QString start = QStringLiteral("-1");
    bool operator==(const LoadPreviousYearPapers&) const = default;
};
struct LoadPreviousYearPapersCache {
    bool operator==(const LoadPreviousYearPapersCache&) const = default;
};
struct LoadTestSeriesSubjects {
    QString seriesId;
    bool testPass = false;  // a series of a test pass: asked of the test-pass server
    bool operator==(const LoadTestSeriesSubjects&) const = default;
};
struct LoadTestSeriesById {
    QString seriesId;
    bool operator==(const LoadTestSeriesById&) const = default;
};

using TestSeriesEvent =
    std::variant<LoadAllTestSeries, LoadAllTestSeriesCache, LoadTestPassTests, LoadAllQuizSeries,
                 LoadMoreQuizSeries, LoadLiveTestSeries, LoadLiveTestSeriesCache, LoadMyTestSeries,
                 LoadMyTestSeriesCache, LoadPreviousYearPapers, LoadPreviousYearPapersCache,
                 LoadTestSeriesSubjects, LoadTestSeriesById>;

}  // namespace app
