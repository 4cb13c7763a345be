#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/blocs/course/course_tab_set.h"
#include "app/models/all_course_data.h"
#include "app/models/course_live_upcoming_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// One course page's opening. `request` tells the pages that share the root machine apart: each
// page draws only the states of its own request.
struct LoadFolderCourseContentEvent {
    AllCourseData course;
    bool hideOverview = false;
    unsigned request = 0;
};
using FolderCourseContentEvent = std::variant<LoadFolderCourseContentEvent>;

struct FolderCourseContentInitial {
    bool operator==(const FolderCourseContentInitial&) const = default;
};
struct FolderLevelCourseContentLoading {
    unsigned request = 0;
    bool operator==(const FolderLevelCourseContentLoading&) const = default;
};
// The tabs in display order. The live classes are fetched for every course; a failed fetch
// leaves `live` empty with its text in `liveError`, which only the Live tab shows.
struct FolderLevelCourseContentLoaded {
    unsigned request = 0;
    std::vector<CourseTab> tabs;
    std::optional<CourseLiveUpcomingData> live;
    std::string liveError;
    bool operator==(const FolderLevelCourseContentLoaded&) const = default;
};
struct FolderLevelCourseContentError {
    unsigned request = 0;
    std::string message;
    bool operator==(const FolderLevelCourseContentError&) const = default;
};
using FolderCourseContentState = std::variant<FolderCourseContentInitial, FolderLevelCourseContentLoading,
                                              FolderLevelCourseContentLoaded, FolderLevelCourseContentError>;

// The request a state answers; 0 for the initial state.
unsigned requestOf(const FolderCourseContentState& state);

// Computes a course page's tabs: its live classes first, then the tab set from the course, the
// stored configuration and the review mode.
class FolderCourseContentBloc : public platform::Bloc<FolderCourseContentEvent, FolderCourseContentState> {
public:
    // `network` must outlive the machine.
    explicit FolderCourseContentBloc(NetworkHelper& network);

    // A request number no page has used yet.
    static unsigned nextRequest();
};

}  // namespace app
