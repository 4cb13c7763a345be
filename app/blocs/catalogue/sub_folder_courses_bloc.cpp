#include "app/blocs/catalogue/sub_folder_courses_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/all_course_response.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

SubFolderCoursesBloc::SubFolderCoursesBloc(NetworkHelper& network)
    : Bloc(SubFolderCoursesInitialState{}), m_network(network) {
    on<LoadSubFolderCoursesEvent>([this](const LoadSubFolderCoursesEvent& e, Emit emit) -> QCoro::Task<> {
        emit(SubFolderCoursesLoadingState{e.courseId});
        try {
            // A signed-out user is sent as the empty text.
            nlohmann::ordered_json query{
                {"item_type", e.itemType}, {"userid", LocalRepo::getUserId()}, {"course_id", e.courseId}};
            AllCourseResponse reply = co_await m_network.getSubFolderCourses(std::move(query));
            if (reply.data.empty()) {
                emit(SubFolderCoursesNoDataState{e.courseId});
                co_return;
            }
            SubFolderCoursesLoadedState loaded{e.courseId, std::move(reply.data)};
            emit(std::move(loaded));
        } catch (...) {
            emit(SubFolderCoursesErrorState{e.courseId, platform::currentExceptionText()});
        }
    });
}

}  // namespace app
