#pragma once

#include <QString>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/all_course_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The operation sends its own fixed query; the event's is not used.
struct LoadLinkedCourses {
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    bool operator==(const LoadLinkedCourses&) const = default;
};

struct LinkedCoursesLoading {
    bool operator==(const LinkedCoursesLoading&) const = default;
};
struct LinkedCoursesLoaded {
    std::vector<AllCourseData> courses;
    bool operator==(const LinkedCoursesLoaded&) const = default;
};
struct LinkedCoursesNoData {
    bool operator==(const LinkedCoursesNoData&) const = default;
};
struct LinkedCoursesError {
    QString message;
    bool operator==(const LinkedCoursesError&) const = default;
};

using LinkedCoursesState =
    std::variant<LinkedCoursesLoading, LinkedCoursesLoaded, LinkedCoursesNoData, LinkedCoursesError>;

// The linked institutes' courses, listed by the home institute.
class LinkedCoursesBloc : public platform::Bloc<LoadLinkedCourses, LinkedCoursesState> {
public:
    // `network` must outlive the state machine.
    explicit LinkedCoursesBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
