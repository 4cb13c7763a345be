/*
 * Declares the one event and the five states of a course list that is fetched whole, without
 * parameters. The states are alternatives of one variant, so a view handles one at a time and
 * finds a list or a message only in the alternative that has it.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/all_course_data.h"
#include "platform/bloc/bloc.h"

namespace app {

// A declaration is enough here, since the header uses the helper only by reference and pointer.
class NetworkHelper;

struct LoadFreePaidCourse {
    bool operator==(const LoadFreePaidCourse&) const = default;
};

struct FreePaidCourseInitial {
    bool operator==(const FreePaidCourseInitial&) const = default;
};
struct FreePaidCourseLoading {
    bool operator==(const FreePaidCourseLoading&) const = default;
};
struct FreePaidCourseLoaded {
    std::vector<AllCourseData> courses;
    bool operator==(const FreePaidCourseLoaded&) const = default;
};
struct FreePaidCourseNoData {
    bool operator==(const FreePaidCourseNoData&) const = default;
};
struct FreePaidCourseError {
    QString message;
    bool operator==(const FreePaidCourseError&) const = default;
};

using FreePaidCourseState = std::variant<FreePaidCourseInitial, FreePaidCourseLoading, FreePaidCourseLoaded,
                                         FreePaidCourseNoData, FreePaidCourseError>;

// The list of free courses.
class FreePaidCourseBloc : public platform::Bloc<LoadFreePaidCourse, FreePaidCourseState> {
public:
    // `network` must outlive the state machine.
    explicit FreePaidCourseBloc(NetworkHelper& network);

private:
    // Static, so the helper must be handed in; the pointer is kept across the network wait.
    static QCoro::Task<> load(NetworkHelper* network, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
