/*
 * Loads the video timetable for the stored user and emits the outcome as a state. One event type
 * leads to one static coroutine, which builds the query from the event, the local user id and a
 * configuration switch, then reports loading followed by the classes, no data or an error.
 */
#include "app/blocs/purchased_course/timetable_video_bloc.h"

#include <nlohmann/json.hpp>

#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

TimetableVideoBloc::TimetableVideoBloc(NetworkHelper& network)
    : Bloc(TimetableInitial{}), m_network(network) {
    on<LoadVideoTimetable>(
        [this](const LoadVideoTimetable& event, Emit emit) { return load(&m_network, event, emit); });
}

std::string TimetableVideoBloc::includeFreeClasses() {
    const ConfigurationHandle& config = FlavorConfig::instance().remoteAppConfig;
    if (!config || !config->course.SHOW_LIVE_FREE_CLASS_IN_TIMETABLE) return "0";
    // The configured text is passed on as it is, so a value other than "0" or "1" would reach the
    // query unchanged.
    return *config->course.SHOW_LIVE_FREE_CLASS_IN_TIMETABLE;
}

QCoro::Task<> TimetableVideoBloc::load(NetworkHelper* network, LoadVideoTimetable event, Emit emit) {
    emit(VideoTimetableLoading{});
    try {
        // Built inside the try block, so an exception while reading the user id or the switch also
        // ends in the error state.
        nlohmann::ordered_json query{{"userid", LocalRepo::getUserId()},
                                     {"type", event.type.toStdString()},
                                     {"include_free_classes", includeFreeClasses()}};
        std::vector<CourseLiveData> classes = co_await network->getVideoTimetable(std::move(query));
        if (classes.empty())
            emit(VideoTimetableNoData{});
        else
            emit(VideoTimetableLoaded{std::move(classes)});
    } catch (...) {
        emit(VideoTimetableError{platform::currentExceptionText()});
    }
}

}  // namespace app
