#include "app/blocs/test_series/test_series_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

TestSeriesBloc::TestSeriesBloc(NetworkHelper& network) : Bloc(TestSeriesInitial{}), m_network(network) {
    on<LoadTestSeriesSubjects>([this](const LoadTestSeriesSubjects& event, Emit emit) {
        return loadSubjects(&m_network, event, emit);
    });
}

QCoro::Task<> TestSeriesBloc::loadSubjects(NetworkHelper* network, LoadTestSeriesSubjects event, Emit emit) {
    emit(TestSeriesSubjectsLoading{event.seriesId});
    try {
        nlohmann::ordered_json query{{"testseries_id", event.seriesId.toStdString()}};
        std::vector<TestSeriesSubjectDataModel> subjects =
            co_await network->getTestSeriesSubjects(std::move(query));
        if (subjects.empty()) {
            emit(TestSeriesSubjectNoData{event.seriesId});
            co_return;
        }
        TestSeriesSubjectLoaded loaded{std::move(subjects), event.seriesId};
        emit(std::move(loaded));
    } catch (...) {
        emit(TestSeriesSubjectError{platform::currentExceptionText(), event.seriesId});
    }
}

}  // namespace app
