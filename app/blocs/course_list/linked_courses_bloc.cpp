/*
 * Fetches the linked courses and emits loading, then the list, a no-data state or an error.
 */
#include "app/blocs/course_list/linked_courses_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

LinkedCoursesBloc::LinkedCoursesBloc(NetworkHelper& network)
    : Bloc(LinkedCoursesLoading{}), m_network(network) {
    on<LoadLinkedCourses>([this](const LoadLinkedCourses&, Emit emit) { return load(&m_network, emit); });
}

QCoro::Task<> LinkedCoursesBloc::load(NetworkHelper* network, Emit emit) {
    // The machine already starts in this state; emitting it again matters for a reload, which
    // would otherwise begin from the previous result.
    emit(LinkedCoursesLoading{});
    try {
        std::vector<AllCourseData> courses = co_await network->getLinkedCourses();
        if (courses.empty()) {
            emit(LinkedCoursesNoData{});
            co_return;
        }
        LinkedCoursesLoaded loaded{std::move(courses)};
        emit(std::move(loaded));
    } catch (...) {
        emit(LinkedCoursesError{platform::currentExceptionText()});
    }
}

}  // namespace app
