/*
 * Loads the two lists a custom test is built from: the series in one request, and the sections of
 * the chosen series page by page. Both loaders are static coroutines that emit a loading state,
 * wait for the server and turn a failure into a state. The sections stay in the bloc between
 * events, and a counter tells a late reply whether its list is still the current one.
 */
#include "app/blocs/test_maker/test_maker_blocs.h"

#include "app/api/network_helper.h"

namespace app {

TestMakerHomeBloc::TestMakerHomeBloc(NetworkHelper& network)
    : Bloc(TestMakerHomeInitial{}), m_network(network) {
    on<LoadTestSeriesEvent>([this](const LoadTestSeriesEvent&, Emit emit) { return load(&m_network, emit); });
}

QCoro::Task<> TestMakerHomeBloc::load(NetworkHelper* network, Emit emit) {
    emit(TestMakerHomeLoading{});
    try {
        TestMakerTestSeriesResponse reply = co_await network->getTestMakerTestSeries();
        if (reply.data.empty()) {
            emit(TestMakerHomeNoData{});
            co_return;
        }
        emit(TestMakerTestSeriesLoaded{std::move(reply.data)});
    } catch (...) {
        emit(TestMakerHomeError{});
    }
}

TestMakerSectionsBloc::TestMakerSectionsBloc(NetworkHelper& network)
    : Bloc(TestMakerSectionsInitial{}), m_network(network) {
    on<LoadTestMakerSections>(
        [this](const LoadTestMakerSections& event, Emit emit) { return load(this, event, emit); });
}

QCoro::Task<> TestMakerSectionsBloc::load(TestMakerSectionsBloc* self, LoadTestMakerSections event,
                                          Emit emit) {
    if (event.start == u"0"_qs) {
        self->m_sections.clear();
        ++self->m_list;
    }
    // Copied before the wait and compared after it: if a start "0" arrives while list 1 is
    // loading, m_list becomes 2 and the reply for list 1 is dropped.
    const std::uint64_t list = self->m_list;
    emit(TestMakerSectionsLoading{self->m_sections});
    try {
        nlohmann::ordered_json query{{"test_series_id", event.testSeriesIds.toStdString()},
                                     {"start", event.start.toStdString()}};
        TestMakerSectionResponse page = co_await self->m_network.getTestMakerSections(std::move(query));
        // isDone() is tested first, so `self` is not read once the emitter is done.
        if (emit.isDone() || list != self->m_list) co_return;
        // Only an empty page ends the list: with 20 sections held, it gives the same 20 and
        // hasMore false.
        const bool more = !page.data.empty();
        self->m_sections.insert(self->m_sections.end(), std::make_move_iterator(page.data.begin()),
                                std::make_move_iterator(page.data.end()));
        if (self->m_sections.empty()) {
            emit(TestMakerSectionsNoData{});
            co_return;
        }
        emit(TestMakerSectionsLoaded{self->m_sections, more});
    } catch (...) {
        if (emit.isDone() || list != self->m_list) co_return;
        if (self->m_sections.empty()) {
            emit(TestMakerSectionsError{});
            co_return;
        }
        // hasMore stays true so that the failed page can be asked for again.
        emit(TestMakerSectionsLoaded{self->m_sections, true});
    }
}

}  // namespace app
