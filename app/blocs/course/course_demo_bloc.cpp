/*
 * Lists a course's demo content page by page, with both handlers working on one shared record of
 * the items, the next offset and the paging flags. Loading a course shows the kept items if they
 * are already its own, and otherwise clears the record and fetches the first page. Loading more
 * appends the next page. A listing number, raised at each fresh load, lets an answer for an
 * earlier course be recognised and dropped.
 */
#include "app/blocs/course/course_demo_bloc.h"

#include "app/api/network_helper.h"

namespace app {
namespace {

using DemoKept = CourseDemoBloc::Kept;
using DemoEmit = CourseDemoBloc::Emit;

// For 12 items the first page brings 10 and moves the offset to 10; the second brings 2, fewer
// than this, and ends the listing.
constexpr std::size_t kDemoPageSize = 10;

// The reference stays valid across the wait because both callers hold the shared pointer in their
// own frames.
QCoro::Task<std::vector<CourseRecordData>> demoPage(DemoKept& kept) {
    NetworkHelper::Params query{{"start", std::to_string(kept.start)},
                                {"courseid", kept.courseId},
                                {"folder_wise_course", kept.folderWiseCourse}};
    co_return co_await kept.network.getCourseDemoContent(std::move(query));
}

QCoro::Task<> loadDemo(std::shared_ptr<DemoKept> kept, LoadCourseDemoData event, DemoEmit emit) {
    // Sent without items, as the kept ones may belong to another course.
    emit(CourseDemoLoading{{}, event.courseId});
    // A course whose first page failed or came back empty has no items, so asking for it again
    // sends a new request.
    if (event.courseId == kept->courseId && !kept->items.empty()) {
        emit(CourseDemoLoaded{kept->items, kept->courseId});
        co_return;
    }
    kept->courseId = event.courseId;
    kept->folderWiseCourse = event.folderWiseCourse;
    kept->items.clear();
    kept->start = 0;
    kept->hasMore = true;
    kept->loadingMore = false;
    const unsigned listing = ++kept->listing;
    try {
        std::vector<CourseRecordData> page = co_await demoPage(*kept);
        if (listing != kept->listing) co_return;
        if (page.empty()) {
            emit(CourseDemoNoData{kept->courseId});
            co_return;
        }
        if (page.size() < kDemoPageSize) kept->hasMore = false;
        kept->start += page.size();
        kept->items.insert(kept->items.end(), page.begin(), page.end());
        emit(CourseDemoLoaded{kept->items, kept->courseId});
    } catch (...) {
        if (listing == kept->listing) emit(CourseDemoError{kept->items, kept->courseId});
    }
}

QCoro::Task<> loadMoreDemo(std::shared_ptr<DemoKept> kept, DemoEmit emit) {
    // A second request during the first would send the same offset and append the same page twice.
    if (kept->loadingMore || !kept->hasMore) co_return;
    kept->loadingMore = true;
    emit(CourseDemoLoading{kept->items, kept->courseId});
    const unsigned listing = kept->listing;
    try {
        std::vector<CourseRecordData> page = co_await demoPage(*kept);
        if (listing != kept->listing) co_return;
        if (page.size() < kDemoPageSize) kept->hasMore = false;
        kept->start += page.size();
        kept->items.insert(kept->items.end(), page.begin(), page.end());
        emit(CourseDemoLoaded{kept->items, kept->courseId});
    } catch (...) {
        // Offset and items are unchanged after a failed request, so the next attempt asks for the
        // same page again.
        if (listing == kept->listing) emit(CourseDemoError{kept->items, kept->courseId});
    }
    // An outdated call leaves the flag alone: the newer listing has reset it and may have a
    // request of its own running.
    if (listing == kept->listing) kept->loadingMore = false;
}

}  // namespace

CourseDemoBloc::CourseDemoBloc(NetworkHelper& network)
    : Bloc(CourseDemoInitial{}), m_kept(std::make_shared<Kept>(network)) {
    // Plain functions over values: GCC 12 mishandles coroutine lambdas with captures.
    on<LoadCourseDemoData>(
        [kept = m_kept](const LoadCourseDemoData& e, Emit emit) { return loadDemo(kept, e, emit); });
    on<LoadMoreCourseDemoData>(
        [kept = m_kept](const LoadMoreCourseDemoData&, Emit emit) { return loadMoreDemo(kept, emit); });
}

}  // namespace app
