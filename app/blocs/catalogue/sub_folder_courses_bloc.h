/*
 * Declares the request for a combo course's content and the states that answer it. The id given in
 * the event is copied into the loading state and into whichever result follows, so a view can
 * compare it with its own course before drawing.
 */
#pragma once

#include <QString>
#include <string>
#include <variant>
#include <vector>

#include "app/models/all_course_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Both texts go into the query as they are; only the course id comes back in the states.
struct LoadSubFolderCoursesEvent {
    std::string itemType;
    std::string courseId;
    bool operator==(const LoadSubFolderCoursesEvent&) const = default;
};

// States carry the combo course they answer, so two course pages never show each other's list.
struct SubFolderCoursesInitialState {
    bool operator==(const SubFolderCoursesInitialState&) const = default;
};
struct SubFolderCoursesLoadingState {
    std::string courseId;
    bool operator==(const SubFolderCoursesLoadingState&) const = default;
};
struct SubFolderCoursesLoadedState {
    std::string courseId;
    std::vector<AllCourseData> courses;
    bool operator==(const SubFolderCoursesLoadedState&) const = default;
};
// Separate from a loaded state with an empty list, so a view need not check the size.
struct SubFolderCoursesNoDataState {
    std::string courseId;
    bool operator==(const SubFolderCoursesNoDataState&) const = default;
};
struct SubFolderCoursesErrorState {
    std::string courseId;
    QString message;
    bool operator==(const SubFolderCoursesErrorState&) const = default;
};

using SubFolderCoursesState =
    std::variant<SubFolderCoursesInitialState, SubFolderCoursesLoadingState, SubFolderCoursesLoadedState,
                 SubFolderCoursesNoDataState, SubFolderCoursesErrorState>;

// The courses grouped in a combo course.
class SubFolderCoursesBloc : public platform::Bloc<LoadSubFolderCoursesEvent, SubFolderCoursesState> {
public:
    // `network` must outlive the state machine.
    explicit SubFolderCoursesBloc(NetworkHelper& network);

private:
    // Owns its copy of the event for the whole request; the helper is only pointed to and must
    // live as long.
    static QCoro::Task<> load(NetworkHelper* network, LoadSubFolderCoursesEvent event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
