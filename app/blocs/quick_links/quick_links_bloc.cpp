/*
 * Fetches a page of quick links for each load event and reports it as states: loading first, then
 * links, no data or an error. The coroutine is static and keeps its own copy of the event, so it
 * relies only on the helper outliving the request.
 */
#include "app/blocs/quick_links/quick_links_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

QuickLinksBloc::QuickLinksBloc(NetworkHelper& network) : Bloc(QuickLinkInitial{}), m_network(network) {
    on<LoadQuickLink>(
        [this](const LoadQuickLink& event, Emit emit) { return load(&m_network, event, emit); });
}

QCoro::Task<> QuickLinksBloc::load(NetworkHelper* network, LoadQuickLink event, Emit emit) {
    emit(QuickLinkLoading{});
    try {
        nlohmann::ordered_json query{{"start", event.start.toStdString()}};
        std::vector<QuickLinkData> links = co_await network->getQuickLink(std::move(query));
        // Returning here keeps an empty list from ever reaching the loaded state.
        if (links.empty()) {
            emit(QuickLinkNoData{});
            co_return;
        }
        QuickLinkLoaded loaded{std::move(links)};
        emit(std::move(loaded));
    } catch (...) {
        emit(QuickLinkError{platform::currentExceptionText()});
    }
}

}  // namespace app
