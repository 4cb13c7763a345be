/*
 * Answers a load request by asking the network for courses and emitting a loading state, then a
 * list, a no-data or an error state. The coroutine is static and works on its parameters alone, so
 * its body touches no member of the machine.
 */
#include "app/blocs/catalogue/free_paid_course_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"

namespace app {

FreePaidCourseBloc::FreePaidCourseBloc(NetworkHelper& network)
    : Bloc(FreePaidCourseInitial{}), m_network(network) {
    on<LoadFreePaidCourse>([this](const LoadFreePaidCourse&, Emit emit) { return load(&m_network, emit); });
}

QCoro::Task<> FreePaidCourseBloc::load(NetworkHelper* network, Emit emit) {
    emit(FreePaidCourseLoading{});
    try {
        nlohmann::ordered_json noQuery = nlohmann::ordered_json::object();
        std::vector<AllCourseData> courses = co_await network->getFreePaidCourse(std::move(noQuery));
        if (courses.empty()) {
            // An empty reply gets its own state, so a loaded state emitted here holds at least one
            // course.
            emit(FreePaidCourseNoData{});
            co_return;
        }
        FreePaidCourseLoaded loaded{std::move(courses)};
        emit(std::move(loaded));
    } catch (...) {
        emit(FreePaidCourseError{NetworkFailure::currentSentence()});
    }
}

}  // namespace app
