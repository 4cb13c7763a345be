#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/models/course_record_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadCourseDemoData {
    std::string start;
    std::string courseId;
    // The course's "folder_wise_course"; the empty text when it has none.
    std::string folderWiseCourse;
};
struct LoadMoreCourseDemoData {};
using CourseDemoEvent = std::variant<LoadCourseDemoData, LoadMoreCourseDemoData>;

struct CourseDemoInitial {
    bool operator==(const CourseDemoInitial&) const = default;
};
struct CourseDemoLoading {
    std::vector<CourseRecordData> items;
    std::string courseId;
    bool operator==(const CourseDemoLoading&) const = default;
};
struct CourseDemoLoaded {
    std::vector<CourseRecordData> items;
    std::string courseId;
    bool operator==(const CourseDemoLoaded&) const = default;
};
struct CourseDemoNoData {
    std::string courseId;
    bool operator==(const CourseDemoNoData&) const = default;
};
// The items as they stood when the failure came.
struct CourseDemoError {
    std::vector<CourseRecordData> items;
    std::string courseId;
    bool operator==(const CourseDemoError&) const = default;
};
// Every state but the initial one names the course it answers: the one machine serves the demo
// lists of every course page open at once.
using CourseDemoState =
    std::variant<CourseDemoInitial, CourseDemoLoading, CourseDemoLoaded, CourseDemoNoData, CourseDemoError>;

// A course's free content, 10 items a page, kept for the course last opened so that opening it
// again shows the list without asking.
class CourseDemoBloc : public platform::Bloc<CourseDemoEvent, CourseDemoState> {
public:
    // `network` must outlive the machine.
    explicit CourseDemoBloc(NetworkHelper& network);

    struct Kept {
        explicit Kept(NetworkHelper& network) : network(network) {}
        NetworkHelper& network;
        std::vector<CourseRecordData> items;
        std::size_t start = 0;
        bool loadingMore = false;
        bool hasMore = true;
        std::string courseId;
        std::string folderWiseCourse;
        // Bumped when another course's list begins: a page asked for before never joins it.
        unsigned listing = 0;
    };

private:
    std::shared_ptr<Kept> m_kept;
};

}  // namespace app
