/*
 * Loads one page of feed posts per event and emits states that repeat the request. Because the
 * states carry it, requestOf can tell a screen which feed a state belongs to.
 */
#include "app/blocs/community/feed_bloc.h"

#include "app/api/network_helper.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

std::optional<LoadFeed> requestOf(const FeedState& state) {
    return std::visit(
        [](const auto& shown) -> std::optional<LoadFeed> {
            // Chosen at compile time for each state type: FeedInitial has no request member and
            // gives nullopt. A new state with a member of that name is picked up without a change
            // here.
            if constexpr (requires { shown.request; })
                return shown.request;
            else
                return std::nullopt;
        },
        state);
}

FeedBloc::FeedBloc(NetworkHelper& network) : Bloc(FeedInitial{}), m_network(network) {
    on<LoadFeed>([this](const LoadFeed& event, Emit emit) { return load(&m_network, event, emit); });
}

QCoro::Task<> FeedBloc::load(NetworkHelper* network, LoadFeed event, Emit emit) {
    emit(FeedLoading{event});
    try {
        nlohmann::ordered_json query{{"courseid", event.courseId.toStdString()},
                                     {"start", event.start.toStdString()}};
        std::vector<FeedData> posts = co_await network->getFeed(std::move(query));
        const ConfigurationHandle config = LocalRepo::getConfiguration();
        // Sharing is on only if a configuration is present and its flag is exactly "1"; the handle
        // is tested before it is dereferenced.
        const bool sharing = config && config->basic.ENABLE_FEEDS_SHARING == "1";
        if (posts.empty()) {
            emit(FeedNoData{event});
            co_return;
        }
        emit(FeedLoaded{event, std::move(posts), sharing});
    } catch (...) {
        emit(FeedError{event, platform::currentExceptionText()});
    }
}

}  // namespace app
