/*
 * Answers a page's load event with a loading state, then either the loaded tabs or an error, all
 * tagged with the event's request number. The page takes that number from nextRequest before
 * sending the event, and requestOf reads it back from a state.
 */
#include "app/blocs/course/folder_course_content_bloc.h"

#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/models/json_read.h"
#include "app/storage/default_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

using CourseContentEmit = FolderCourseContentBloc::Emit;

// The event is taken by value so that the course stays alive in the coroutine across the await.
QCoro::Task<> loadFolderLevelCourseContentData(NetworkHelper& network, LoadFolderCourseContentEvent event,
                                               CourseContentEmit emit) {
    const unsigned request = event.request;
    emit(FolderLevelCourseContentLoading{request});
    FolderLevelCourseContentLoaded loaded;
    loaded.request = request;
    try {
        const std::string id = event.course.id ? json::textForm(*event.course.id) : std::string();
        NetworkHelper::Params query{{"course_id", id}, {"start", "-1"}, {"live_status", "1,2"}};
        loaded.live = co_await network.getFolderCourseLive(std::move(query));
    } catch (...) {
        // A failed fetch does not end the load: the text is kept and the tabs are still computed,
        // so only a failure in the second block gives the error state.
        loaded.liveError = platform::currentExceptionText().toStdString();
    }
    try {
        // Read after the await, so the tabs follow the configuration as it stands once the fetch
        // is over.
        const ConfigurationHandle config = LocalRepo::getConfiguration();
        loaded.tabs =
            courseTabSet(event.course, event.hideOverview, config.get(), DefaultConfig::inReviewMode());
    } catch (...) {
        emit(FolderLevelCourseContentError{request, platform::currentExceptionText().toStdString()});
        co_return;
    }
    emit(std::move(loaded));
}

}  // namespace

unsigned requestOf(const FolderCourseContentState& state) {
    return std::visit(
        [](const auto& s) -> unsigned {
            // A state type added without a request member would still compile and report 0, like
            // the initial state.
            if constexpr (requires { s.request; })
                return s.request;
            else
                return 0;
        },
        state);
}

FolderCourseContentBloc::FolderCourseContentBloc(NetworkHelper& network)
    : Bloc(FolderCourseContentInitial{}) {
    // A plain function over values: GCC 12 mishandles coroutine lambdas with captures.
    on<LoadFolderCourseContentEvent>([&network](const LoadFolderCourseContentEvent& event, Emit emit) {
        return loadFolderLevelCourseContentData(network, event, emit);
    });
}

unsigned FolderCourseContentBloc::nextRequest() {
    static unsigned last = 0;
    // Incremented before it is returned, so the first page gets 1 and 0 stays with the initial
    // state.
    return ++last;
}

}  // namespace app
