/*
 * Turns a free-course request into states: buying first, then bought or refused by the server's
 * yes or no. A thrown failure also ends as refused, with its own text.
 */
#include "app/blocs/store/course_purchase_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

CoursePurchaseBloc::CoursePurchaseBloc(NetworkHelper& network)
    : Bloc(CoursePurchaseInitial{}), m_network(network) {
    on<BuyCourseForFree>(
        [this](const BuyCourseForFree& event, Emit emit) { return buyForFree(&m_network, event, emit); });
}

// The event comes by value: the coroutine still uses it after the wait.
QCoro::Task<> CoursePurchaseBloc::buyForFree(NetworkHelper* network, BuyCourseForFree event, Emit emit) {
    emit(FreeCourseBuying{event});
    try {
        const bool granted = co_await network->buyCourseForFree(event.courseId, event.itemType);
        if (granted)
            emit(FreeCourseBought{event});
        else
            emit(FreeCourseRefused{event, u"The course could not be added"_qs});
    } catch (...) {
        emit(FreeCourseRefused{event, platform::currentExceptionText()});
    }
}

}  // namespace app
