/*
 * Answers each folder event with a loading state and then a result, both carrying the key that
 * requestKey builds from the event. The constructor ties the four list events to their
 * NetworkHelper operations through onList, so a single loadList coroutine serves them all, while
 * loadCourseById handles a single course and adds the student's own purchase. Handlers can
 * overlap, so a receiver compares requestOf(state) with its own key to find its answers.
 */
#include "app/blocs/catalogue/folder_level_courses_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/storage/stored_course_lists.h"

namespace app {

// The prefix keeps equal queries of different kinds apart: id "42" gives "byId", a line break and
// "42". An ordered_json dumps its fields in insertion order, so the same fields added in another
// order make a different key.
std::string requestKey(const FolderLevelCoursesEvent& event) {
    return std::visit(
        [](const auto& e) -> std::string {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, LoadFolderCourseById>)
                return "byId\n" + e.id;
            else if constexpr (std::is_same_v<E, LoadFolderCourses>)
                return "level\n" + e.query.dump();
            else if constexpr (std::is_same_v<E, LoadFilterFolderCourses>)
                return "filter\n" + e.query.dump();
            else if constexpr (std::is_same_v<E, LoadFreeFolderCourses>)
                return "free\n" + e.query.dump();
            else
                return "parent\n" + e.query.dump();
        },
        event);
}

// Compiles only while each alternative has a request member, so a new state type needs one too.
std::string requestOf(const FolderLevelCoursesState& state) {
    return std::visit([](const auto& s) { return s.request; }, state);
}

FolderLevelCoursesBloc::FolderLevelCoursesBloc(NetworkHelper& network)
    : Bloc(FolderLevelCoursesInitial{}), m_network(network) {
    onList<LoadFolderCourses>(&NetworkHelper::getFolderLevelCourses);
    onList<LoadFilterFolderCourses>(&NetworkHelper::getFilterFolderLevelCourses);
    onList<LoadFreeFolderCourses>(&NetworkHelper::getFreeFolderLevelCourses);
    // An empty level reached by going back has its own state: the screen then loads the top.
    onList<LoadFolderCoursesParent, ParentFolderLevelCoursesNoData>(
        &NetworkHelper::getFolderLevelCoursesParent);
    // The handlers are plain functions over their values: GCC 12 mishandles coroutine lambdas
    // with captures.
    on<LoadFolderCourseById>(
        [this](const LoadFolderCourseById& e, Emit emit) { return loadCourseById(&m_network, e, emit); });
}

namespace {

// The course as the student's own list has it: a course there marked bought is bought here
// too, as My Zone and My Courses show it, whatever the course's own record says.
QCoro::Task<AllCourseData> withOwnPurchase(AllCourseData course) {
    const std::optional<std::string> id = AllCourseData::textOf(course.id);
    // Without an id there is nothing to match against the student's list, so the course goes back
    // unchanged.
    if (!id) co_return course;
    const std::vector<MyCourseData> owned = co_await StoredCourseLists::myCourses();
    for (const MyCourseData& own : owned) {
        // Only an entry marked "1" is copied. An unpaid entry never overrides the course's own
        // record, and the search goes on past it.
        if (AllCourseData::textOf(own.id) == id && AllCourseData::textOf(own.isPaid) == "1") {
            course.isPaid = own.isPaid;
            break;
        }
    }
    co_return course;
}

}  // namespace

// The event is taken by value so that it lives in the coroutine's frame; a reference could dangle
// after the first wait.
QCoro::Task<> FolderLevelCoursesBloc::loadCourseById(NetworkHelper* network, LoadFolderCourseById event,
                                                     Emit emit) {
    const std::string request = requestKey(event);
    emit(FolderLevelCoursesLoading{request});
    try {
        nlohmann::ordered_json query{{"id", event.id}};
        const std::optional<AllCourseData> course = co_await network->getFolderCourseById(std::move(query));
        if (!course) {
            emit(FolderLevelCoursesNoData{request});
            co_return;
        }
        // Still inside the try block, so an exception while reading the student's list also ends
        // in the error state.
        AllCourseData shown = co_await withOwnPurchase(*course);
        FolderCourseByIdLoaded loaded{request, std::move(shown)};
        emit(std::move(loaded));
    } catch (...) {
        // currentSentence() is passed no exception, so it belongs inside the catch block, where
        // one is current.
        emit(FolderLevelCoursesError{request, NetworkFailure::currentSentence()});
    }
}

// These templates are defined in a source file, so they can be instantiated only from here, as the
// constructor does.
template <typename Event, typename NoData>
void FolderLevelCoursesBloc::onList(ListOperation operation) {
    on<Event>([this, operation](const Event& e, Emit emit) {
        return loadList<Event, NoData>(&m_network, operation, e, emit);
    });
}

template <typename Event, typename NoData>
QCoro::Task<> FolderLevelCoursesBloc::loadList(NetworkHelper* network, ListOperation operation, Event event,
                                               Emit emit) {
    const std::string request = requestKey(event);
    emit(FolderLevelCoursesLoading{request});
    try {
        List courses = co_await (network->*operation)(event.query);
        // An empty answer becomes the NoData type chosen in the constructor, so a loaded state
        // holds at least one course.
        if (courses.empty()) {
            emit(NoData{request});
            co_return;
        }
        FolderLevelCoursesLoaded loaded{request, std::move(courses)};
        emit(std::move(loaded));
    } catch (...) {
        emit(FolderLevelCoursesError{request, NetworkFailure::currentSentence()});
    }
}

}  // namespace app
