#include "app/screens/route_from_data.h"

#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/chat_routes.h"
#include "app/screens/routes/community_routes.h"
#include "app/screens/routes/current_affairs_routes.h"
#include "app/screens/routes/downloads_routes.h"
#include "app/screens/routes/free_courses_routes.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/routes/store_routes.h"
#include "app/screens/routes/study_material_routes.h"
#include "app/screens/routes/test_maker_routes.h"
#include "app/screens/routes/test_pass_routes.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/screens/routes/test_series_routes.h"
#include "app/screens/screen_registry.h"

#include <QHash>

namespace app {
namespace {

using Reader = AnyRoute (*)(const QVariantMap& fields);

QString titleOf(const QVariantMap& f, const QString& fallback = {}) {
    return f.value(u"title"_qs, fallback).toString();
}

// A title only when the fields give one.
std::optional<QString> givenTitleOf(const QVariantMap& f) {
    return f.contains(u"title"_qs) ? std::optional(titleOf(f)) : std::nullopt;
}

// The app-bar switch under its own name, or under the name older links and tiles give it.
bool appBarOf(const QVariantMap& f, const QString& olderName) {
    return f.value(u"showAppBar"_qs, f.value(olderName, false)).toBool();
}

const QHash<QString, Reader>& readers() {
    // By feature; within a feature, by name.
    static const QHash<QString, Reader> table{
        // Home, its menus and the profile.
        // The catalogue, courses and study material.
        {u"Audio"_qs, [](const QVariantMap& f) { return anyRoute(AudioRoute{titleOf(f, u"Audio"_qs)}); }},
        {u"Downloads"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 DownloadsRoute{.initialIndex = f.value(u"initialIndex"_qs, f.value(u"tab"_qs, 0)).toInt(),
                                .title = givenTitleOf(f)});
         }},
        {u"DynamicNotes"_qs,
         [](const QVariantMap& f) { return anyRoute(DynamicNotesRoute{titleOf(f, u"Notes"_qs)}); }},
        {u"EBooks"_qs, [](const QVariantMap& f) { return anyRoute(EBooksRoute{givenTitleOf(f)}); }},
        {u"ExternalBooks"_qs,
         [](const QVariantMap& f) {
             return anyRoute(ExternalBooksRoute{titleOf(f), appBarOf(f, u"flag"_qs)});
         }},
        {u"FeaturedClasses"_qs,
         [](const QVariantMap& f) {
             return anyRoute(FeaturedClassesRoute{titleOf(f, u"Featured Videos"_qs)});
         }},
        {u"FreeCourses"_qs,
         [](const QVariantMap& f) { return anyRoute(FreeCoursesRoute{titleOf(f, u"Featured Classes"_qs)}); }},
        {u"Notes"_qs, [](const QVariantMap&) { return anyRoute(NotesRoute{}); }},
        {u"Notes2"_qs,
         [](const QVariantMap& f) {
             return anyRoute(Notes2Route{titleOf(f), appBarOf(f, u"flag1"_qs)});
         }},
        {u"StudyMaterialScreen"_qs,
         [](const QVariantMap& f) { return anyRoute(StudyMaterialRoute{titleOf(f, u"Study Material"_qs)}); }},
        {u"Syllabus"_qs,
         [](const QVariantMap& f) {
             return anyRoute(SyllabusRoute{titleOf(f), appBarOf(f, u"flag"_qs)});
         }},
        {u"TimeTablePdf"_qs,
         [](const QVariantMap& f) { return anyRoute(TimeTablePdfRoute{titleOf(f, u"Timetable PDF"_qs)}); }},
        // Tests, quizzes and results.
        {u"AllTestSeries"_qs, [](const QVariantMap&) { return anyRoute(AllTestSeriesRoute{}); }},
        {u"DailyQuiz"_qs, [](const QVariantMap&) { return anyRoute(DailyQuizRoute{}); }},
        {u"LiveTestSeries"_qs,
         [](const QVariantMap& f) { return anyRoute(LiveTestSeriesRoute{f.value(u"title"_qs).toString()}); }},
        {u"PreviousYear"_qs,
         [](const QVariantMap& f) {
             return anyRoute(PreviousYearRoute{f.value(u"title"_qs).toString(),
                                               f.value(u"showAppBar"_qs, true).toBool()});
         }},
        {u"QuizSeries"_qs,
         [](const QVariantMap& f) {
             return anyRoute(QuizSeriesRoute{f.value(u"title"_qs, u"Quiz Series"_qs).toString()});
         }},
        {u"SavedQuestionsScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(SavedQuestionsScreenRoute{f.value(u"title"_qs).toString()});
         }},
        {u"StudentReport"_qs,
         [](const QVariantMap& f) { return anyRoute(StudentReportRoute{f.value(u"title"_qs).toString()}); }},
        {u"TestMakerHomeScreen"_qs, [](const QVariantMap&) { return anyRoute(TestMakerHomeScreenRoute{}); }},
        {u"TestPassAttempts"_qs, [](const QVariantMap&) { return anyRoute(TestPassAttemptsRoute{}); }},
        {u"TestPassScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(TestPassScreenRoute{
                 .title = f.value(u"title"_qs).toString(),
                 .showAppBar = f.value(u"showAppBar"_qs, f.value(u"showCommonAppBar"_qs, true)).toBool()});
         }},
        {u"TestSeriesById"_qs,
         [](const QVariantMap& f) { return anyRoute(TestSeriesByIdRoute{f.value(u"id"_qs).toString()}); }},
        {u"TestSeriesWithTab"_qs, [](const QVariantMap&) { return anyRoute(TestSeriesWithTabRoute{}); }},
        // Players, live classes, chats and the community.
        {u"Blogs"_qs,
         [](const QVariantMap& f) {
             return anyRoute(BlogsRoute{.title = f.value(u"title"_qs, u"Blogs"_qs).toString()});
         }},
        {u"ChatScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(ChatRoute{.showAppBar = f.value(u"showAppBar"_qs, false).toBool()});
         }},
        {u"CounsellingPage"_qs,
         [](const QVariantMap& f) {
             return anyRoute(CounsellingRoute{.title = f.value(u"title"_qs, u"Counselling"_qs).toString()});
         }},
        {u"CurrentAffairBytes"_qs,
         [](const QVariantMap& f) {
             CurrentAffairBytesRoute route{.showAppBar = f.value(u"showAppBar"_qs, true).toBool()};
             if (f.contains(u"title"_qs)) route.title = f.value(u"title"_qs).toString();
             if (f.contains(u"backgroundColor"_qs))
                 route.backgroundColor = QColor::fromRgba(f.value(u"backgroundColor"_qs).toUInt());
             return anyRoute(std::move(route));
         }},
        {u"CurrentAffairs"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 CurrentAffairsRoute{.title = f.value(u"title"_qs, u"Current Affairs"_qs).toString()});
         }},
        {u"Discussion"_qs,
         [](const QVariantMap& f) {
             return anyRoute(DiscussionRoute{
                 .title = f.value(u"title"_qs).toString(),
                 .myDoubts = f.value(u"myDoubts"_qs, f.value(u"ownDoubts"_qs, false)).toBool(),
                 .courseId = f.value(u"courseId"_qs).toString(),
                 .showAppBar = f.value(u"showAppBar"_qs, false).toBool()});
         }},
        {u"Feed"_qs,
         [](const QVariantMap& f) {
             return anyRoute(FeedRoute{.title = f.value(u"title"_qs, u"Feed"_qs).toString(),
                                       .courseId = f.value(u"courseId"_qs).toString(),
                                       .showAppBar = f.value(u"showAppBar"_qs, true).toBool(),
                                       .showScaffold = f.value(u"showScaffold"_qs, true).toBool()});
         }},
        {u"GroupChatByIdScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(GroupChatByIdRoute{.courseId = f.value(u"courseId"_qs).toString(),
                                                .roomId = f.value(u"roomId"_qs).toString(),
                                                .isFolderWise = f.value(u"isFolderWise"_qs, false).toBool()});
         }},
        {u"HelpAndFeedback"_qs, [](const QVariantMap&) { return anyRoute(HelpAndFeedbackRoute{}); }},
        {u"InstantDoubts"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 InstantDoubtsRoute{.title = f.value(u"title"_qs, u"Quick Solutions"_qs).toString()});
         }},
        {u"JobAlertAdmitCard"_qs,
         [](const QVariantMap& f) {
             return anyRoute(JobAlertAdmitCardRoute{.showAppBar = f.value(u"showAppBar"_qs, true).toBool()});
         }},
        {u"JobAlertResult"_qs,
         [](const QVariantMap& f) {
             return anyRoute(JobAlertResultRoute{.showAppBar = f.value(u"showAppBar"_qs, true).toBool()});
         }},
        {u"JobAlertVacancy"_qs,
         [](const QVariantMap& f) {
             JobAlertVacancyRoute route{.showAppBar = f.value(u"showAppBar"_qs, true).toBool()};
             if (f.contains(u"title"_qs)) route.title = f.value(u"title"_qs).toString();
             return anyRoute(std::move(route));
         }},
        {u"JobAlertsCombinedScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 JobAlertsCombinedRoute{.title = f.value(u"title"_qs, u"Job Alerts"_qs).toString()});
         }},
        // Links and notifications name some of the flags by their shorter names.
        {u"LiveClassRedirectionScreen"_qs,
         [](const QVariantMap& f) {
             const auto flag = [&f](const QString& current, const QString& older) {
                 return f.value(current, f.value(older, false)).toBool();
             };
             return anyRoute(LiveClassRedirectionRoute{
                 .id = f.value(u"id"_qs).toString(),
                 .isFolderWiseCourse = flag(u"isFolderWiseCourse"_qs, u"isFolderWise"_qs),
                 .ytFlag = f.value(u"ytFlag"_qs).toString(),
                 .courseId = f.value(u"courseId"_qs).toString(),
                 .fromPushNotification = flag(u"fromPushNotification"_qs, u"fromNotification"_qs),
                 .fromNotificationHistory = flag(u"fromNotificationHistory"_qs, u"fromHistory"_qs),
                 .isPurchased = f.value(u"isPurchased"_qs).toString(),
                 .freeFlag = f.value(u"freeFlag"_qs).toString()});
         }},
        {u"Webinar"_qs,
         [](const QVariantMap& f) { return anyRoute(WebinarRoute{.url = f.value(u"url"_qs).toString()}); }},
        {u"WorkshopScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(WorkshopRoute{.title = f.value(u"title"_qs, u"Workshops"_qs).toString()});
         }},
        {u"WriteTestimonial"_qs, [](const QVariantMap&) { return anyRoute(WriteTestimonialRoute{}); }},
        // The video routers' meetings: the outside app's details enciphered, the room's in clear.
        {u"ZoomHelper.openZoomMeeting"_qs,
         [](const QVariantMap& f) {
             return anyRoute(ZoomMeetingRoute{.meetingId = f.value(u"meetingId"_qs).toString(),
                                              .password = f.value(u"password"_qs).toString()});
         }},
        {u"ZoomWebViewScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(ZoomWebViewRoute{.meetingId = f.value(u"meetingId"_qs).toString(),
                                              .password = f.value(u"password"_qs).toString()});
         }},
        // The store and payments.
        {u"MyPurchases"_qs,
         [](const QVariantMap& f) { return anyRoute(MyPurchasesRoute{titleOf(f, u"Invoices"_qs)}); }},
        {u"ProductInfoById"_qs,
         [](const QVariantMap& f) {
             return anyRoute(ProductInfoByIdRoute{f.value(u"id"_qs, f.value(u"productId"_qs)).toString()});
         }},
        {u"ReferAndEarnScreen"_qs, [](const QVariantMap&) { return anyRoute(ReferAndEarnRoute{}); }},
        {u"Store"_qs,
         [](const QVariantMap& f) {
             const QVariant title = f.value(u"title"_qs);
             return anyRoute(StoreRoute{
                 .title = title.isValid() && !title.isNull() ? std::optional(title.toString()) : std::nullopt,
                 .showAppBar = f.value(u"showAppBar"_qs, true).toBool()});
         }},
    };
    return table;
}

// A screen not yet given a route of its own, still made by its registered name.
class RegisteredScreen final : public AnyRoute::Model {
public:
    explicit RegisteredScreen(ScreenTarget target) : m_target(std::move(target)) {}
    QString name() const override { return m_target.name; }
    void open(QWidget* context, const MoveOptions& options) const override {
        if (!options.clearRoute && !options.pushReplacement) {
            ScreenRegistry::open(context, m_target.name, m_target.args);
            return;
        }
        const ScreenTarget target = m_target;
        moveTo(
            context, [target] { return ScreenRegistry::create(target); }, target.name, options);
    }
    QWidget* make() const override { return ScreenRegistry::create(m_target); }
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    ScreenTarget m_target;
};

// A name no screen answers to: the page that says so, with the fields it came with.
class Unavailable final : public AnyRoute::Model {
public:
    explicit Unavailable(ScreenTarget target) : m_target(std::move(target)) {}
    QString name() const override { return m_target.name; }
    void open(QWidget* context, const MoveOptions& options) const override {
        const ScreenTarget target = m_target;
        moveTo(
            context, [target] { return new PlaceholderScreen(target.name, target.args); }, target.name,
            options);
    }
    QWidget* make() const override { return new PlaceholderScreen(m_target.name, m_target.args); }
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    ScreenTarget m_target;
};

}  // namespace

std::optional<AnyRoute> routeFromData(const QString& name, const QVariantMap& fields) {
    if (Reader read = readers().value(name)) return read(fields);
    if (ScreenRegistry::has(name) || ScreenRegistry::opener(name))
        return AnyRoute(std::make_shared<const RegisteredScreen>(ScreenTarget{name, fields}));
    return std::nullopt;
}

AnyRoute routeOf(const ScreenTarget& target) {
    if (auto route = routeFromData(target.name, target.args)) return *std::move(route);
    return AnyRoute(std::make_shared<const Unavailable>(target));
}

}  // namespace app
