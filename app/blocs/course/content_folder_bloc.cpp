/*
 * Drives the paged listing, the search and the completion marks of one folder level, written once
 * as templates over a Kind that supplies the event and state types. The constructor binds the
 * events to free functions that share one core: a load changes the listing, a search reads from it
 * and a refresh shows it again. After a network wait a handler compares the counter it took with
 * the core's and stays silent when a newer request has replaced it. The sub-folder kind can also
 * redraw its marks from local storage.
 */
#include "app/blocs/course/content_folder_bloc.h"

#include <charconv>
#include <type_traits>

#include "app/api/network_helper.h"
#include "app/models/json_read.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

using ListingCore = ContentFolderListingCore;
using ContentQuery = nlohmann::ordered_json;

// A page with fewer items ends the listing, while a full one leaves it open: 40 items take two
// full pages and a third, empty one before `hasMore` turns false.
constexpr std::size_t kContentPageSize = 20;

// A missing key reads as empty text, the same as a key holding an empty string.
std::string contentQueryText(const ContentQuery& query, const char* key) {
    const json::Json* value = json::member(query, key);
    return value ? json::textForm(*value) : std::string();
}

// An absent or unreadable offset starts a listing, as "0" does.
long long contentStartOf(const ContentQuery& query) {
    const std::string text = contentQueryText(query, "start");
    long long start = 0;
    // The number must fill the whole text: "20" gives 20, but "20x" stops short of the end and
    // gives 0, as does a value too large for long long.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), start);
    return error == std::errc() && end == text.data() + text.size() ? start : 0;
}

// The marks of a listing: the attempted subjective tests (sub-folders only), then the videos the
// server counts as watched. A failed fetch of the latter leaves them out.
QCoro::Task<std::vector<std::string>> completedIdsOf(std::shared_ptr<ListingCore> core) {
    std::vector<std::string> ids;
    if (core->withSubjectiveTests) ids = LocalRepo::getAttemptedSubjectiveTests(core->courseId);
    // Copied because a new listing may rewrite the core's course id while this request waits.
    const std::string courseId = core->courseId;
    std::vector<std::string> played = co_await LocalRepo::getPlayedVideos(core->network, courseId);
    ids.insert(ids.end(), played.begin(), played.end());
    co_return ids;
}

// The marks come as an argument, not from the core, because a refresh shows freshly fetched ones
// without storing them.
template <typename Kind>
typename Kind::Loaded loadedOf(const ListingCore& core, std::vector<std::string> completedIds) {
    typename Kind::Loaded loaded;
    loaded.items = core.items;
    loaded.completedIds = std::move(completedIds);
    loaded.count = core.items.size();
    loaded.hasMore = core.hasMore;
    loaded.isSearchResult = false;
    return loaded;
}

// Call it inside a catch block: the text is that of the exception being handled.
template <typename Kind>
typename Kind::Error errorOfCurrentException() {
    typename Kind::Error error;
    error.message = platform::currentExceptionText().toStdString();
    return error;
}

// A start of 0 or -1 opens a new listing and resets the core; another start, such as 20, appends
// to the pages already there.
template <typename Kind, typename Emit>
QCoro::Task<> loadContentPage(std::shared_ptr<ListingCore> core, ContentQuery query, Emit emit) {
    const long long start = contentStartOf(query);
    const bool newListing = start == 0 || start == -1;
    if (newListing) {
        emit(typename Kind::Loading{});
        core->items = {};
        core->completedIds = {};
        core->hasMore = true;
        core->courseId = contentQueryText(query, "course_id");
        ++core->listing;
        // Also drops the answer of a search or refresh still in flight, which would otherwise
        // cover the new listing.
        ++core->shown;
    }
    if (!core->hasMore) co_return;
    const unsigned listing = core->listing;
    try {
        std::vector<CourseRecordData> page = co_await core->network.getFolderLevelCoursesContent(query);
        // Checked before the core is touched, or a late answer would append its items to another
        // folder's listing.
        if (listing != core->listing) co_return;
        if (page.empty()) {
            if (newListing) {
                emit(typename Kind::NoData{});
                co_return;
            }
            core->hasMore = false;
            emit(loadedOf<Kind>(*core, core->completedIds));
            co_return;
        }
        if (page.size() < kContentPageSize) core->hasMore = false;
        // When the query named no course, the first item's own course id stands in. This has to
        // precede the fetch of the marks, which looks them up by that id.
        if (core->courseId.empty() && page.front().courseId)
            core->courseId = json::textForm(*page.front().courseId);
        // Moving the page away empties it, so the checks of its size and first item stand above.
        core->items.append(std::move(page));
        // The marks are fetched once for each listing; later pages reuse the stored ones.
        if (newListing) {
            std::vector<std::string> ids = co_await completedIdsOf(core);
            // The second wait needs a check of its own, since a new listing may have begun during
            // it.
            if (listing != core->listing) co_return;
            core->completedIds = std::move(ids);
        }
        emit(loadedOf<Kind>(*core, core->completedIds));
    } catch (...) {
        if (listing == core->listing) emit(errorOfCurrentException<Kind>());
    }
}

// In the core it changes nothing but `shown`, so the pages and marks are still there when the
// search is left.
template <typename Kind, typename Emit>
QCoro::Task<> searchContent(std::shared_ptr<ListingCore> core, ContentQuery query, Emit emit) {
    emit(typename Kind::Loading{});
    // If one search takes 5 and a second takes 6 before the first is answered, the first then
    // finds 6 and emits nothing, not even its error.
    const unsigned shown = ++core->shown;
    try {
        std::vector<CourseRecordData> results = co_await core->network.getFolderLevelCoursesContent(query);
        if (shown != core->shown) co_return;
        if (results.empty()) {
            emit(typename Kind::NoData{});
            co_return;
        }
        typename Kind::Loaded loaded;
        // The count is read before the results are moved into the pages.
        loaded.count = results.size();
        loaded.items = ContentPages(std::move(results));
        loaded.completedIds = core->completedIds;
        loaded.hasMore = core->hasMore;
        loaded.isSearchResult = true;
        emit(std::move(loaded));
    } catch (...) {
        if (shown == core->shown) emit(errorOfCurrentException<Kind>());
    }
}

// Leaving a search: the listing with every page loaded so far, its marks fetched anew.
template <typename Kind, typename Emit>
QCoro::Task<> refreshContent(std::shared_ptr<ListingCore> core, Emit emit) {
    emit(typename Kind::Loading{});
    // Raised before the empty check, so a search still in flight is dropped even when there is no
    // listing to return to.
    const unsigned shown = ++core->shown;
    if (core->items.empty()) {
        emit(typename Kind::NoData{});
        co_return;
    }
    try {
        std::vector<std::string> ids = co_await completedIdsOf(core);
        if (shown != core->shown) co_return;
        emit(loadedOf<Kind>(*core, std::move(ids)));
    } catch (...) {
        if (shown == core->shown) emit(errorOfCurrentException<Kind>());
    }
}

// Back from a screen opened above: the stored marks, with no loader and no request.
template <typename Kind, typename Emit>
void reloadCompletion(ListingCore& core, Emit emit) {
    // With nothing listed there are no marks to redraw, and the current state stays.
    if (core.items.empty()) return;
    try {
        std::vector<std::string> ids = LocalRepo::getLocalVideoHistory(core.courseId);
        const std::vector<std::string> tests = LocalRepo::getAttemptedSubjectiveTests(core.courseId);
        ids.insert(ids.end(), tests.begin(), tests.end());
        // Stored in the core, so that pages loaded later and searches carry the redrawn marks too.
        core.completedIds = std::move(ids);
        emit(loadedOf<Kind>(core, core.completedIds));
    } catch (...) {
        typename Kind::Error error;
        error.message =
            "Failed to reload completion status: " + platform::currentExceptionText().toStdString();
        emit(std::move(error));
    }
}

}  // namespace

template <typename Kind>
ContentFolderBloc<Kind>::ContentFolderBloc(NetworkHelper& network)
    : Base(typename Kind::Initial{}),
      m_core(std::make_shared<ListingCore>(network, std::is_same_v<Kind, SubFolderContentKind>)) {
    // Plain functions over values: GCC 12 mishandles coroutine lambdas with captures.
    this->template on<typename Kind::Load>([core = m_core](const typename Kind::Load& e, Emit emit) {
        return loadContentPage<Kind>(core, e.query, emit);
    });
    this->template on<typename Kind::Search>([core = m_core](const typename Kind::Search& e, Emit emit) {
        return searchContent<Kind>(core, e.query, emit);
    });
    this->template on<typename Kind::Refresh>([core = m_core](const typename Kind::Refresh&, Emit emit) {
        return refreshContent<Kind>(core, emit);
    });
    // The first level's event variant holds neither of these events, so their handlers are
    // compiled for sub-folders alone.
    if constexpr (std::is_same_v<Kind, SubFolderContentKind>) {
        this->template on<ReloadCompletionStatus>([core = m_core](const ReloadCompletionStatus&, Emit emit) {
            reloadCompletion<Kind>(*core, emit);
        });
        this->template on<OnBackButtonContentFolderEvent>(
            [](const OnBackButtonContentFolderEvent&, Emit emit) {
                emit(SubFolderContentLoading{});
                emit(SubFolderContentError{"The parent folder is found by the folder screen"});
            });
    }
}

// The template bodies are in this source file and the header declares both instantiations extern,
// so a further kind needs a line here as well as there.
template class ContentFolderBloc<FolderInitialContentKind>;
template class ContentFolderBloc<SubFolderContentKind>;

}  // namespace app
