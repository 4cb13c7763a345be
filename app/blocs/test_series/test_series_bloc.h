#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/test_series_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadTestSeriesSubjects {
    QString seriesId;
    bool operator==(const LoadTestSeriesSubjects&) const = default;
};
using TestSeriesEvent = std::variant<LoadTestSeriesSubjects>;

// The subject states carry the series they answer, so that a screen acts only on its own request
// and not on subjects another screen asked the shared machine for.
struct TestSeriesInitial {
    bool operator==(const TestSeriesInitial&) const = default;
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
using TestSeriesState = std::variant<TestSeriesInitial, TestSeriesSubjectsLoading, TestSeriesSubjectLoaded,
                                     TestSeriesSubjectNoData, TestSeriesSubjectError>;

// The one test-series state machine at the root, shared by every screen that opens a series. It
// serves the subjects of a series here; the series lists join it with the test catalogue.
class TestSeriesBloc : public platform::Bloc<TestSeriesEvent, TestSeriesState> {
public:
    // `network` must outlive the state machine.
    explicit TestSeriesBloc(NetworkHelper& network);

private:
    static QCoro::Task<> loadSubjects(NetworkHelper* network, LoadTestSeriesSubjects event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
