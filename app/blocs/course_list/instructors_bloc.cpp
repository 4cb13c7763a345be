/*
 * Loads one course's instructors: a loading state, then the list, a no-data state or an error,
 * each carrying the course id from the event.
 */
#include "app/blocs/course_list/instructors_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/instructor_response_model.h"
#include "platform/bloc/error_reporter.h"

namespace app {

InstructorsBloc::InstructorsBloc(NetworkHelper& network)
    : Bloc(InstructorsInitialState{}), m_network(network) {
    on<LoadInstructorsEvent>([this](const LoadInstructorsEvent& event, Emit emit) {
        return _loadInstructors(&m_network, event, emit);
    });
}

// Static, with the event held by value: the coroutine keeps its own copy of the course id for the
// states it emits after the await, when the handler's reference may be gone.
QCoro::Task<> InstructorsBloc::_loadInstructors(NetworkHelper* network, LoadInstructorsEvent event,
                                                Emit emit) {
    emit(InstructorsLoadingState{event.courseId});
    try {
        nlohmann::ordered_json query{{"course_id", event.courseId},
                                     {"folder_wise_course", event.folderWiseCourse}};
        InstructorResponseModel reply = co_await network->getInstructorsList(std::move(query));
        // An empty reply becomes its own state, so a loaded state holds at least one instructor.
        if (reply.data.empty()) {
            emit(InstructorsNoDataState{event.courseId});
            co_return;
        }
        InstructorsLoadedState loaded{event.courseId, std::move(reply.data)};
        emit(std::move(loaded));
    } catch (...) {
        emit(InstructorsErrorState{event.courseId, platform::currentExceptionText()});
    }
}

}  // namespace app
