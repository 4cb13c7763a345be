/*
 * Turns each course list event into states tagged with a request key, which is how a screen finds
 * the answers to its own question. The server loads and the stored-list loads run side by side and
 * meet in m_lastServerAnswer: a server load records its key just before it emits its result or
 * starts storing the list, and a stored load checks that record before it emits. Keys must
 * therefore be built by requestKey alone, or the two sides stop matching.
 */
#include "app/blocs/course_list/paid_courses_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/config/configuration_model.h"
#include "app/models/course_sub_category_data_model.h"
#include "app/storage/local_repo.h"
#include "app/storage/stored_course_lists.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace {

// Distinct prefixes keep requests of different kinds apart even when their queries are equal.
const char* const kMyCourses = "my_courses:";
const char* const kAllCourses = "all_courses:";
const char* const kSubCategories = "sub_categories:";

// A null query is written as an empty object, so both give "all_courses:{}", the same key as the
// stored list. The dump keeps insertion order, so the same fields in another order make a
// different key.
std::string allCoursesRequest(const nlohmann::ordered_json& query) {
    return kAllCourses + (query.is_null() ? nlohmann::ordered_json::object() : query).dump();
}
std::string subCategoriesRequest(const nlohmann::ordered_json& query) {
    return kSubCategories + query.dump();
}

// The initial state counts as loading because it holds no answer that a stored list could
// overwrite.
bool isLoading(const PaidCoursesState& state) {
    return std::holds_alternative<CoursesLoading>(state) ||
           std::holds_alternative<AllCoursesLoading>(state) ||
           std::holds_alternative<MyCoursesLoading>(state) ||
           std::holds_alternative<PaidCoursesInitial>(state);
}

}  // namespace

std::string requestKey(const PaidCoursesEvent& event) {
    return std::visit(
        [](const auto& e) -> std::string {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, LoadMyCourses>) return kMyCourses + name(e.type);
            // Equal to the key of LoadMyCourses with type all, so the stored list answers that
            // request and no other type's.
            if constexpr (std::is_same_v<E, LoadMyCoursesCache>) return kMyCourses + name(MyCourseType::all);
            if constexpr (std::is_same_v<E, LoadAllCourses>) return allCoursesRequest(e.query);
            if constexpr (std::is_same_v<E, LoadAllCoursesCache>)
                return allCoursesRequest(nlohmann::ordered_json::object());
            if constexpr (std::is_same_v<E, LoadKorvelFilterCourses>) return subCategoriesRequest(e.query);
            // Builds the same object that the handler sends, so exam "x" gives the key of a
            // LoadKorvelFilterCourses whose query is {"exam":"x"}.
            if constexpr (std::is_same_v<E, LoadSubCategories>)
                return subCategoriesRequest(nlohmann::ordered_json{{"exam", e.exam}});
            if constexpr (std::is_same_v<E, LoadCourseById>) return "course_by_id:" + e.id;
            if constexpr (std::is_same_v<E, LoadCourseByModel>)
                return "course_by_model:" + AllCourseData::textOf(e.course.id).value_or(std::string()) + ":" +
                       AllCourseData::textOf(e.course.courseName).value_or(std::string());
        },
        event);
}

std::string requestOf(const PaidCoursesState& state) {
    // Needs a request member in every state type; a state added without one does not compile.
    return std::visit([](const auto& s) { return s.request; }, state);
}

PaidCoursesBloc::PaidCoursesBloc(NetworkHelper& network) : Bloc(PaidCoursesInitial{}), m_network(network) {
    on<LoadMyCourses>([this](const LoadMyCourses& e, Emit emit) { return loadMyCourses(this, e, emit); });
    on<LoadAllCourses>([this](const LoadAllCourses& e, Emit emit) { return loadAllCourses(this, e, emit); });
    on<LoadKorvelFilterCourses>([this](const LoadKorvelFilterCourses& e, Emit emit) {
        return loadSubCategories(this, requestKey(e), e.query, emit);
    });
    on<LoadMyCoursesCache>(
        [this](const LoadMyCoursesCache&, Emit emit) { return loadMyCoursesCache(this, emit); });
    on<LoadAllCoursesCache>(
        [this](const LoadAllCoursesCache&, Emit emit) { return loadAllCoursesCache(this, emit); });
    on<LoadSubCategories>([this](const LoadSubCategories& e, Emit emit) {
        nlohmann::ordered_json query{{"exam", e.exam}};
        return loadSubCategories(this, requestKey(e), std::move(query), emit);
    });
    on<LoadCourseById>([this](const LoadCourseById& e, Emit emit) { return loadCourseById(this, e, emit); });
    // Nothing is fetched, so the given course is emitted at once as a list of one, without a
    // loading state.
    on<LoadCourseByModel>([](const LoadCourseByModel& e, Emit emit) {
        emit(CourseByIdLoaded{requestKey(e), {e.course}});
    });
}

// Reads the stored configuration anew on each call, so a changed setting shows with the next list.
std::string PaidCoursesBloc::expiryDateEnabled() {
    std::optional<ConfigurationModel> configuration = LocalRepo::getStoredConfiguration();
    if (!configuration || !configuration->course.EXPIRY_DATE_ENABLED) return "0";
    return *configuration->course.EXPIRY_DATE_ENABLED;
}

void PaidCoursesBloc::onServerAnswer(const std::string& request) { m_lastServerAnswer = request; }

// True only when the last recorded answer is for this request and its result is still the current
// state. After a reload has emitted its loading state, or another request's state has taken over,
// this is false and the stored list may be shown.
bool PaidCoursesBloc::serverAnswerShowing(const std::string& request, const Emit& emit) const {
    const PaidCoursesState current = emit.state();
    return m_lastServerAnswer == request && requestOf(current) == request && !isLoading(current);
}

QCoro::Task<> PaidCoursesBloc::loadMyCourses(PaidCoursesBloc* self, LoadMyCourses event, Emit emit) {
    const std::string request = requestKey(event);
    emit(MyCoursesLoading{request});
    try {
        nlohmann::ordered_json query{{"userid", LocalRepo::getUserId()}, {"type", name(event.type)}};
        std::vector<MyCourseData> courses = co_await self->m_network.getMyCourse(std::move(query));
        const std::string expiry = expiryDateEnabled();
        // The handler may have been ended during the await; nothing is recorded or emitted then.
        if (emit.isDone()) co_return;
        // Recorded before the empty check, so that a "no courses" answer also holds back the
        // stored list.
        self->onServerAnswer(request);
        if (courses.empty()) {
            emit(NoCourses{request});
            co_return;
        }
        // Shared with the store during the write, then moved into the state once the await has
        // returned; moving it out earlier would empty the list being stored.
        auto shared = std::make_shared<std::vector<MyCourseData>>(std::move(courses));
        co_await StoredCourseLists::storeMyCourses(shared);
        if (emit.isDone()) co_return;
        MyCoursesLoaded loaded{request, std::move(*shared), expiry};
        emit(std::move(loaded));
    } catch (...) {
        if (emit.isDone()) co_return;
        // A failure counts as the server's answer too, so a stored list that arrives later does
        // not replace the error.
        self->onServerAnswer(request);
        emit(CourseError{request, NetworkFailure::currentSentence()});
    }
}

QCoro::Task<> PaidCoursesBloc::loadAllCourses(PaidCoursesBloc* self, LoadAllCourses event, Emit emit) {
    const std::string request = requestKey(event);
    // Worked out before the query is moved into the network call, as the key above is; read
    // afterwards, the query could look empty and a category's list would be stored as the whole
    // one.
    const bool wholeList = event.query.is_null() || event.query.empty();
    emit(AllCoursesLoading{request});
    try {
        std::vector<AllCourseData> courses = co_await self->m_network.getAllCourse(std::move(event.query));
        if (emit.isDone()) co_return;
        self->onServerAnswer(request);
        if (courses.empty()) {
            emit(NoCourses{request});
            co_return;
        }
        if (wholeList) {
            auto shared = std::make_shared<std::vector<AllCourseData>>(std::move(courses));
            co_await StoredCourseLists::storeAllCourses(shared);
            if (emit.isDone()) co_return;
            courses = std::move(*shared);
        }
        AllCoursesLoaded loaded{request, std::move(courses)};
        emit(std::move(loaded));
    } catch (...) {
        if (emit.isDone()) co_return;
        self->onServerAnswer(request);
        emit(CourseError{request, NetworkFailure::currentSentence()});
    }
}

// Takes the finished key because two event types share this loader. Its answers are not recorded,
// since no stored copy competes with them.
QCoro::Task<> PaidCoursesBloc::loadSubCategories(PaidCoursesBloc* self, std::string request,
                                                 nlohmann::ordered_json query, Emit emit) {
    emit(CoursesLoading{request});
    try {
        std::vector<CourseSubCategoryDataModel> list =
            co_await self->m_network.getCourseSubCategories(std::move(query));
        if (list.empty()) {
            emit(NoSubCategories{request});
            co_return;
        }
        SubCategoriesLoaded loaded{request, std::move(list)};
        emit(std::move(loaded));
    } catch (...) {
        emit(CourseError{request, NetworkFailure::currentSentence()});
    }
}

QCoro::Task<> PaidCoursesBloc::loadCourseById(PaidCoursesBloc* self, LoadCourseById event, Emit emit) {
    const std::string request = requestKey(event);
    emit(CoursesLoading{request});
    try {
        nlohmann::ordered_json query{{"id", event.id}};
        std::vector<AllCourseData> courses = co_await self->m_network.getCourseById(std::move(query));
        // An empty reply is emitted as loaded with no courses, not as NoCourses, so the receiver
        // must check before taking the first one.
        CourseByIdLoaded loaded{request, std::move(courses)};
        emit(std::move(loaded));
    } catch (...) {
        emit(CourseError{request, NetworkFailure::currentSentence()});
    }
}

// The server's answer may come while the stored list is read: it stays on screen.
QCoro::Task<> PaidCoursesBloc::loadMyCoursesCache(PaidCoursesBloc* self, Emit emit) {
    const std::string request = requestKey(LoadMyCoursesCache{});
    // Checked before the loading state goes out, which would itself replace the answer on screen.
    if (self->serverAnswerShowing(request, emit)) co_return;
    emit(MyCoursesLoading{request});
    std::vector<MyCourseData> courses = co_await StoredCourseLists::myCourses();
    if (emit.isDone() || self->serverAnswerShowing(request, emit)) co_return;
    // An empty stored list is emitted as loaded too: only the server's answer may say that there
    // are no courses.
    emit(MyCoursesLoaded{request, std::move(courses), expiryDateEnabled()});
}

QCoro::Task<> PaidCoursesBloc::loadAllCoursesCache(PaidCoursesBloc* self, Emit emit) {
    const std::string request = requestKey(LoadAllCoursesCache{});
    // The key is that of the list without a query, so a category's answer on screen does not stop
    // this load.
    if (self->serverAnswerShowing(request, emit)) co_return;
    emit(AllCoursesLoading{request});
    std::vector<AllCourseData> courses = co_await StoredCourseLists::allCourses();
    // Checked a second time because the server's answer may have come during the await.
    if (emit.isDone() || self->serverAnswerShowing(request, emit)) co_return;
    emit(AllCoursesLoaded{request, std::move(courses)});
}

}  // namespace app
