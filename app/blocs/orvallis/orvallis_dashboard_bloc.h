#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/all_course_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct GetOrvallisDashboardEvent {
    bool operator==(const GetOrvallisDashboardEvent&) const = default;
};

struct OrvallisDashboardInitialState {
    bool operator==(const OrvallisDashboardInitialState&) const = default;
};
struct OrvallisDashboardLoadingState {
    bool operator==(const OrvallisDashboardLoadingState&) const = default;
};
struct OrvallisDashboardLoadedState {
    std::vector<AllCourseData> courses;
    bool operator==(const OrvallisDashboardLoadedState&) const = default;
};
struct OrvallisDashboardErrorState {
    QString message;
    bool operator==(const OrvallisDashboardErrorState&) const = default;
};

using OrvallisDashboardState = std::variant<OrvallisDashboardInitialState, OrvallisDashboardLoadingState,
                                            OrvallisDashboardLoadedState, OrvallisDashboardErrorState>;

// The Orvallis dashboard's course list: the stored copy first, then the server's, which is kept
// for the next start. Courses "1", "3" and "2" lead, in that order; the rest keep their order.
class OrvallisDashboardBloc : public platform::Bloc<GetOrvallisDashboardEvent, OrvallisDashboardState> {
public:
    // `network` must outlive the state machine.
    explicit OrvallisDashboardBloc(NetworkHelper& network);

    static std::vector<AllCourseData> ordered(std::vector<AllCourseData> courses);

private:
    static QCoro::Task<> load(NetworkHelper* network, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
