/*
 * Turns a load event into one request and leaves the emitting to loadFreeClassList, which shows
 * loading first and then the list, the no-videos state or the error text.
 */
#include "app/blocs/free_courses/featured_classes_bloc.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/blocs/free_courses/free_class_list_load.h"
#include "app/models/featured_class_data.h"

namespace app {

FeaturedClassesBloc::FeaturedClassesBloc(NetworkHelper& network)
    : Bloc(FeaturedClassesInitial{}), m_network(network) {
    // The handler captures the helper's address instead of `this`, so a running load needs only
    // the helper to stay alive.
    NetworkHelper* api = &m_network;
    on<LoadFeaturedClasses>([api](const LoadFeaturedClasses& event, Emit emit) {
        // Built before the coroutine is returned and copied into the request, so nothing reads
        // `event` afterwards.
        nlohmann::ordered_json query{{"start", event.start.toStdString()}};
        return loadFreeClassList<FeaturedClassesState, FeaturedClassData>(
            emit, FeaturedClassesLoading{}, [api, query] { return api->getFeaturedClasses(query); },
            [](std::vector<FeaturedClassData> videos) -> FeaturedClassesState {
                return FeaturedClassesLoaded{std::move(videos)};
            },
            FeaturedClassesNoVideos{},
            [](QString message) -> FeaturedClassesState { return FeaturedClassesError{std::move(message)}; });
    });
}

}  // namespace app
