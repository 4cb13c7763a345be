/*
 * Fetches the courses inside one combo course and reports progress as states marked with that
 * course's id. A request becomes a query of item type, user and course; the reply then ends in a
 * loaded, no-data or error state.
 */
#include "app/blocs/catalogue/sub_folder_courses_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/all_course_response.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

SubFolderCoursesBloc::SubFolderCoursesBloc(NetworkHelper& network)
    : Bloc(SubFolderCoursesInitialState{}), m_network(network) {
    on<LoadSubFolderCoursesEvent>(
        [this](const LoadSubFolderCoursesEvent& e, Emit emit) { return load(&m_network, e, emit); });
}

// The event is taken by value because the coroutine still needs its course id after the network
// wait, when a reference could dangle.
QCoro::Task<> SubFolderCoursesBloc::load(NetworkHelper* network, LoadSubFolderCoursesEvent event, Emit emit) {
    emit(SubFolderCoursesLoadingState{event.courseId});
    try {
        // A signed-out user is sent as the empty text.
        nlohmann::ordered_json query{
            {"item_type", event.itemType}, {"userid", LocalRepo::getUserId()}, {"course_id", event.courseId}};
        AllCourseResponse reply = co_await network->getSubFolderCourses(std::move(query));
        if (reply.data.empty()) {
            emit(SubFolderCoursesNoDataState{event.courseId});
            co_return;
        }
        // The id is copied and the list moved, as the reply is not used again.
        SubFolderCoursesLoadedState loaded{event.courseId, std::move(reply.data)};
        emit(std::move(loaded));
    } catch (...) {
        emit(SubFolderCoursesErrorState{event.courseId, platform::currentExceptionText()});
    }
}

}  // namespace app
