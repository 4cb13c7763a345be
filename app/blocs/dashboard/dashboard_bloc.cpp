/*
 * Turns dashboard events into network calls, reads of local storage and emitted states. Loading
 * the configuration is the hub: it reads the stored configuration, passes it to the tile machine
 * and queues further events for the parts that are switched on. Most loaders follow one pattern,
 * awaiting a list, wrapping it in a state and logging a failure, but they differ in how they treat
 * an empty list. Handlers share the network helper and the local repository, and some also write
 * to app-wide settings.
 */
#include "app/blocs/dashboard/dashboard_bloc.h"

#include <QRegularExpression>
#include <set>

#include "app/api/network_helper.h"
#include "app/base/logging_helper.h"
#include "app/blocs/test_run/saved_questions_bloc.h"
#include "app/blocs/tiles/secondary_home_bloc.h"
#include "app/firebase/notification_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/models/app_category_data.h"
#include "app/models/json_read.h"
#include "app/models/my_course_data.h"
#include "app/models/sign_in_data.h"
#include "app/models/social_link_model.h"
#include "app/storage/default_config.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "app/storage/stored_course_lists.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

void logDashboardFailure(const char* what, const std::exception& error) {
    dLog(QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(error.what()));
}

}  // namespace

// Events that need no work emit directly in the lambda; the rest go to member coroutines. Those
// that read their event take it by value, so the copy stays in the coroutine frame for as long as
// the handler waits.
DashboardBloc::DashboardBloc(NetworkHelper& network) : Bloc(DashboardIdle{}), m_network(network) {
    on<LoadConfiguration>(
        [this](const LoadConfiguration& event, Emit emit) { return onLoadConfiguration(event, emit); });
    on<LoadSliderData>([this](const LoadSliderData& event, Emit emit) { return onLoadSlider(event, emit); });
    on<LoadCourseCategories>(
        [this](const LoadCourseCategories&, Emit emit) { return onLoadCourseCategories(emit); });
    on<LoadFolderCourseCategories>(
        [this](const LoadFolderCourseCategories&, Emit emit) { return onLoadFolderCourseCategories(emit); });
    on<LoadQuizUniqueExamNames>(
        [this](const LoadQuizUniqueExamNames&, Emit emit) { return onLoadQuizUniqueExamNames(emit); });
    on<LoadRecentCourses>([this](const LoadRecentCourses&, Emit emit) { return onLoadRecentCourses(emit); });
    on<LoadTestimonials>([this](const LoadTestimonials&, Emit emit) { return onLoadTestimonials(emit); });
    on<LoadShareTestimonialsWidget>(
        [](const LoadShareTestimonialsWidget&, Emit emit) { emit(ShowShareTestimonialsWidget{}); });
    on<LoadSocialMediaData>(
        [this](const LoadSocialMediaData& event, Emit emit) { return onLoadSocialMediaData(event, emit); });
    on<LoadSocialMediaOnDashboard>(
        [](const LoadSocialMediaOnDashboard&, Emit emit) { emit(ShowSocialMedia{}); });
    on<SubscribeMyCoursesNotifications>(
        [this](const SubscribeMyCoursesNotifications&, Emit) { return onSubscribeMyCourses(); });
    on<CheckAppCategory>([this](const CheckAppCategory&, Emit emit) { return onCheckAppCategory(emit); });
    on<LoadMainTiles>([](const LoadMainTiles& event, Emit emit) {
        PrimaryTileDataUpdated updated{event.configuration};
        emit(std::move(updated));
    });
}

// Everything here runs without waiting: the optional parts are only queued with `add`, and their
// own handlers do the loading. An exception anywhere before the emit is logged, and no
// UserConfiguration follows.
QCoro::Task<> DashboardBloc::onLoadConfiguration(LoadConfiguration event, Emit emit) {
    try {
        // The handle stays in scope for the whole block because `configuration` and `basic` are
        // references into what it points to.
        const ConfigurationHandle stored = LocalRepo::getConfiguration();
        if (!stored) throw std::runtime_error("Configuration error");
        const ConfigurationModel& configuration = *stored;
        // The event holds the tile machine weakly; if the screen that owned it is gone, `lock`
        // returns null and the tiles are skipped while the rest goes on.
        if (auto tiles = event.tiles.lock()) tiles->add(LoadDashBoardTiles{configuration});
        const BasicRemoteConfig& basic = configuration.basic;
        // Review mode holds back both testimonial parts and the main tiles, whatever their
        // switches say; recent courses and social links do not depend on it.
        const bool review = DefaultConfig::inReviewMode();
        if (json::isOn(basic.FEATURED_FOLDER_COURSES_IN_HOME)) add(LoadRecentCourses{});
        // Queued whether the switch is on or off, because the handler also refreshes the help
        // contacts. The switch only travels along as the `show` flag.
        add(LoadSocialMediaData{json::isOn(basic.SHOW_SOCIALS_IN_HOME)});
        if (json::isOn(basic.SHOW_TESTIMONIALS) && !review) add(LoadTestimonials{});
        if (json::isOn(basic.TESTIMONIAL_DISPLAY) && !review) add(LoadShareTestimonialsWidget{});
        if (!review) add(LoadMainTiles{configuration});
        // Started without waiting, so the UserConfiguration state below does not depend on the
        // saved questions arriving.
        if (json::isOn(configuration.test.ENABLE_TEST_BOOKMARK))
            platform::fireAndForget(loadSavedQuestions(), QStringLiteral("Saved questions"));
        UserConfiguration loaded{configuration};
        emit(std::move(loaded));
    } catch (const std::exception& error) {
        logDashboardFailure("Dashboard configuration", error);
    }
    // The body has no co_await, so this statement is what makes the function a coroutine that can
    // return a Task.
    co_return;
}

// Unlike the other loaders, this one reports all its outcomes as states: banners, no banners, or
// an error with the exception's text.
QCoro::Task<> DashboardBloc::onLoadSlider(LoadSliderData event, Emit emit) {
    try {
        NetworkHelper::Params query{{"start", event.start}, {"userid", LocalRepo::getUserId()}};
        std::vector<SliderData> banners = co_await m_network.getSlider(std::move(query));
        if (banners.empty()) {
            emit(SliderNoData{});
        } else {
            SliderLoaded loaded{std::move(banners)};
            emit(std::move(loaded));
        }
    } catch (const std::exception& error) {
        SliderError failed{QString::fromUtf8(error.what())};
        emit(std::move(failed));
    }
}

// An empty list is emitted like any other, so the state alone does not promise that there are
// categories to show.
QCoro::Task<> DashboardBloc::onLoadCourseCategories(Emit emit) {
    try {
        std::vector<CourseCategoryData> categories = co_await m_network.getCourseCategories();
        CourseCategoriesLoaded loaded{std::move(categories)};
        emit(std::move(loaded));
    } catch (const std::exception& error) {
        logDashboardFailure("Course categories", error);
    }
}

QCoro::Task<> DashboardBloc::onLoadFolderCourseCategories(Emit emit) {
    try {
        // The locally stored folder categories decide whether to ask at all: when there are none,
        // no request is sent and no state is emitted.
        if (LocalRepo::getFolderCourseCategories().empty()) co_return;
        NetworkHelper::Params query{{"folder_course", "1"}};
        std::vector<CourseCategoryData> categories = co_await m_network.getCourseCategories(std::move(query));
        FolderCourseCategoriesLoaded loaded{std::move(categories)};
        emit(std::move(loaded));
    } catch (const std::exception& error) {
        logDashboardFailure("Folder course categories", error);
    }
}

// The records pass through as raw JSON, without a typed model, and an empty reply is emitted too.
QCoro::Task<> DashboardBloc::onLoadQuizUniqueExamNames(Emit emit) {
    try {
        std::vector<Json> quizzes = co_await m_network.getQuizTitlesDetails();
        QuizUnqiueNamesLoaded loaded{std::move(quizzes)};
        emit(std::move(loaded));
    } catch (const std::exception& error) {
        logDashboardFailure("Quiz exam names", error);
    }
}

QCoro::Task<> DashboardBloc::onLoadRecentCourses(Emit emit) {
    try {
        std::vector<AllCourseData> courses = co_await m_network.getRecentCourses();
        // An empty reply ends quietly, so RecentCoursesLoaded from this handler holds at least one
        // course.
        if (courses.empty()) co_return;
        RecentCoursesLoaded loaded{std::move(courses)};
        emit(std::move(loaded));
    } catch (const std::exception& error) {
        logDashboardFailure("Recent courses", error);
    }
}

QCoro::Task<> DashboardBloc::onLoadTestimonials(Emit emit) {
    try {
        std::vector<TestimonialData> testimonials = co_await m_network.getTestimonials();
        // As with recent courses, nothing is emitted for an empty reply, and a state shown earlier
        // is not replaced.
        if (testimonials.empty()) co_return;
        TestimonialsLoaded loaded{std::move(testimonials)};
        emit(std::move(loaded));
    } catch (const std::exception& error) {
        logDashboardFailure("Testimonials", error);
    }
}

// Copies the contact links into the app-wide flavor settings, then announces the change. The order
// matters: a widget that rebuilds on SocialMediaDataUpdated reads the new values.
QCoro::Task<> DashboardBloc::onLoadSocialMediaData(LoadSocialMediaData event, Emit emit) {
    try {
        const std::vector<SocialLinkModel> links = co_await m_network.getSocialLinkJson();
        if (links.empty()) co_return;
        FlavorConfig& flavor = FlavorConfig::instance();
        // Later links overwrite earlier ones of the same type, so with two phone entries the
        // second is kept. A link without a URL stores an empty string. Other link types are not
        // stored here.
        for (const SocialLinkModel& link : links) {
            const QString address = QString::fromStdString(link.url.value_or(std::string()));
            if (link.type == SocialLinkType::whatsapp) flavor.whatsappInHelp = address;
            if (link.type == SocialLinkType::phone) flavor.phoneNumber = address;
        }
        emit(SocialMediaDataUpdated{event.show});
    } catch (const std::exception& error) {
        logDashboardFailure("Social links", error);
    }
}

// Derives push topics from the `course_slug` of each locally stored course and hands them over for
// syncing. It emits no state, which is why the registration drops the emitter.
QCoro::Task<> DashboardBloc::onSubscribeMyCourses() {
    const std::vector<MyCourseData> courses = co_await StoredCourseLists::myCourses();
    if (courses.empty()) co_return;
    std::vector<Json> items;
    items.reserve(courses.size());
    // The topic helper works on JSON items, so the typed courses are converted back first.
    for (const MyCourseData& course : courses) items.push_back(course.toJson());
    QStringList topics = NotificationHelper::topicsForItems(items, "course_slug");
    // Courses that yield the same topic would otherwise list it more than once.
    topics.removeDuplicates();
    // Not awaited: the dashboard goes on while the push layer works through the list.
    platform::fireAndForget(NotificationHelper::syncTopicSubscriptions(
                                std::move(topics), QString::fromLatin1(LocalRepoKeys::myCoursesSlugsList)),
                            QStringLiteral("Course topics"));
}

// Started by onLoadConfiguration without being awaited. It has no catch of its own, so a failed
// request leaves through the task to whoever runs it.
QCoro::Task<> DashboardBloc::loadSavedQuestions() {
    const std::vector<Json> questions = co_await m_network.getSavedQuestion();
    // The bookmarks show what the server keeps from the start, not only once the list is opened.
    (void)SavedQuestionsBloc::adopt(questions);
}

// Decides whether the user still has to pick a category, using the cheapest source first:
// categories already stored locally, then the category text of the signed-in user, and the network
// only when that text holds fewer than two numbers.
QCoro::Task<> DashboardBloc::onCheckAppCategory(Emit emit) {
    const std::optional<SignInData> session = LocalRepo::getUserData();
    // No session and a session with an empty category are treated alike below: unless categories
    // are already stored, both lead to setup.
    const std::string appCategory = session ? session->appCategory : std::string();
    if (!LocalRepo::getAppCategories().empty()) {
        emit(AppCategorySetupComplete{});
        co_return;
    }
    if (appCategory.empty()) {
        emit(NeedAppCategorySetup{});
        co_return;
    }
    // Each run of digits counts as one id, whatever separates the runs. "12" gives the id 12 with
    // count 1, and "3,7" gives two ids with count 2.
    std::set<std::string> ids;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    auto matches = digits.globalMatch(QString::fromStdString(appCategory));
    std::size_t count = 0;
    while (matches.hasNext()) {
        ids.insert(matches.next().captured().toStdString());
        ++count;
    }
    // The count includes repeats, which the set drops: "5,5" leaves one id but a count of 2, and
    // so still asks for setup.
    if (count >= 2) {
        emit(NeedAppCategorySetup{});
        co_return;
    }
    const std::vector<AppCategoryData> categories = co_await m_network.getAppCategories();
    // Keeps the server's full records for the user's id, in the order the server sent them. The
    // comparison is on text, so "07" does not match "7".
    std::vector<AppCategoryData> kept;
    for (const AppCategoryData& category : categories)
        if (ids.count(category.id)) kept.push_back(category);
    // Stored before the state goes out, so a listener reacting to AppCategorySetupComplete reads
    // the new selection. A non-empty selection also makes the next check finish at its first test.
    LocalRepo::setAppCategories(kept);
    emit(AppCategorySetupComplete{});
}

}  // namespace app
