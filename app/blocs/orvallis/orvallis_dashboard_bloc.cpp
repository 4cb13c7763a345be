/*
 * Answers its one event by showing the course list in up to two steps: first the copy kept on the
 * device, if it holds courses, then the list fetched from the server, which is written to the
 * device before it is shown. Both pass through the same ordering just before they are emitted, so
 * the stored text keeps the server's order. An exception on the way ends in the error state.
 */
#include "app/blocs/orvallis/orvallis_dashboard_bloc.h"

#include <algorithm>

#include "app/api/network_helper.h"
#include "app/blocs/orvallis/orvallis_local_repo_ext.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// Lower ranks come first. Ids are compared as JSON strings, so a numeric 1 gets rank 3, like a
// missing id.
int orvallisCourseRank(const AllCourseData& course) {
    if (!course.id || !course.id->is_string()) return 3;
    const std::string& id = course.id->get_ref<const std::string&>();
    if (id == "1") return 0;
    if (id == "3") return 1;
    if (id == "2") return 2;
    return 3;
}

}  // namespace

OrvallisDashboardBloc::OrvallisDashboardBloc(NetworkHelper& network)
    : Bloc(OrvallisDashboardInitialState{}), m_network(network) {
    on<GetOrvallisDashboardEvent>(
        [this](const GetOrvallisDashboardEvent&, Emit emit) { return load(&m_network, emit); });
}

std::vector<AllCourseData> OrvallisDashboardBloc::ordered(std::vector<AllCourseData> courses) {
    // The sort must be stable, because courses of rank 3 compare equal and have to keep their
    // given order: ids 7, 2, 5, 1 become 1, 2, 7, 5.
    std::stable_sort(courses.begin(), courses.end(), [](const AllCourseData& a, const AllCourseData& b) {
        return orvallisCourseRank(a) < orvallisCourseRank(b);
    });
    return courses;
}

QCoro::Task<> OrvallisDashboardBloc::load(NetworkHelper* network, Emit emit) {
    emit(OrvallisDashboardLoadingState{});
    try {
        const auto stored = OrvallisLocalRepoExt::getOrvallisDashboardCourses();
        if (stored && !stored->empty()) {
            OrvallisDashboardLoadedState shown{ordered(*stored)};
            emit(std::move(shown));
        }
        std::vector<AllCourseData> fetched = co_await network->getCourseVideosForDashboard();
        // An empty answer is not stored, so the earlier copy survives, and a list shown from it
        // remains the current state.
        if (fetched.empty()) co_return;
        if (!OrvallisLocalRepoExt::setOrvallisDashboardCourses(fetched))
            throw std::runtime_error("the dashboard courses could not be stored");
        // Only now may the list be moved from, since the write above still needed it.
        OrvallisDashboardLoadedState loaded{ordered(std::move(fetched))};
        emit(std::move(loaded));
    } catch (...) {
        emit(OrvallisDashboardErrorState{platform::currentExceptionText()});
    }
}

}  // namespace app
