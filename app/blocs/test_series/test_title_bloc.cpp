/*
 * Fetches the tests of a series and answers with a loading state, then the reply or an error. Each
 * load numbers itself in a map shared by all loads and checks that number again after the network
 * wait.
 */
#include "app/blocs/test_series/test_title_bloc.h"

#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

namespace {

void markTestPass(TestTitleResponseModel& reply) {
    for (TestTitleData& test : reply.testTitles) test.testPass = true;
}

}  // namespace

TestTitleBloc::TestTitleBloc(NetworkHelper& network) : Bloc(TestTitleInitial{}), m_network(network) {
    // load takes the event by value, so its coroutine keeps a copy of its own across the wait.
    on<LoadTestTitle>([this](const LoadTestTitle& event, Emit emit) { return load(this, event, emit); });
}

TestTitleRequest TestTitleBloc::requestOf(const LoadTestTitle& event) {
    return {event.seriesId, event.subjectId, event.testPass};
}

QCoro::Task<> TestTitleBloc::load(TestTitleBloc* self, LoadTestTitle event, Emit emit) {
    const TestTitleRequest request = requestOf(event);
    // A second load of the same series and subject gets 2, so the reply to number 1 no longer
    // matches and is dropped. The key leaves out testPass.
    const std::uint64_t mine = ++self->m_latest[{request.seriesId, request.subjectId}];
    const auto superseded = [&] {
        return emit.isDone() || self->m_latest[{request.seriesId, request.subjectId}] != mine;
    };
    emit(TestTitleLoading{request});
    try {
        // Read before the wait, so the loaded state carries the configuration held when the
        // request was sent.
        const ConfigurationHandle configuration = LocalRepo::getConfiguration();
        nlohmann::ordered_json query{{"start", event.start.toStdString()},
                                     {"testseriesid", event.seriesId.toStdString()},
                                     {"userid", LocalRepo::getUserId()},
                                     {"subject_id", event.subjectId.toStdString()}};
        NetworkHelper network = event.testPass ? self->m_network.on(ApiBase::testPass) : self->m_network;
        TestTitleResponseModel reply = co_await network.getTestSeries(std::move(query));
        if (superseded()) co_return;
        if (event.testPass) markTestPass(reply);
        TestTitleLoaded loaded{request, std::move(reply),
                               configuration ? configuration->test : TestRemoteConfig{}};
        emit(std::move(loaded));
    } catch (...) {
        // A replaced request must not put its error over the newer one's states.
        if (superseded()) co_return;
        emit(TestTitleError{request, platform::currentExceptionText()});
    }
}

}  // namespace app
