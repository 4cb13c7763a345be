/*
 * Turns a screen name and a map of loosely typed fields into a typed route. A hash maps each known
 * name to a small reader function; the reader pulls its fields out of the map, fills in defaults
 * for missing ones and wraps the finished route as an AnyRoute. routeFromData() does the lookup
 * and gives nothing for an unknown name, while routeOf() puts an Unavailable model in that gap, so
 * its caller gets a route either way. Missing or odd fields don't make a reader refuse: they
 * become defaults, empty strings or default records. The table is the only shared state, and it
 * stays constant once built.
 */
#include "app/screens/route_from_data.h"

#include "app/blocs/player/player_route.h"
#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/app_category_routes.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/chat_routes.h"
#include "app/screens/routes/classic_course_routes.h"
#include "app/screens/routes/community_routes.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/screens/routes/course_routes.h"
#include "app/screens/routes/current_affairs_routes.h"
#include "app/screens/routes/dashboard_routes.h"
#include "app/screens/routes/downloads_routes.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/screens/routes/free_courses_routes.h"
#include "app/screens/routes/home_routes.h"
#include "app/screens/routes/live_class_player_routes.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/screens/routes/my_zone_routes.h"
#include "app/screens/routes/notification_routes.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/routes/pedometer_routes.h"
#include "app/screens/routes/player_routes.h"
#include "app/screens/routes/quick_links_routes.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/routes/recent_activity_routes.h"
#include "app/screens/routes/search_routes.h"
#include "app/screens/routes/settings_routes.h"
#include "app/screens/routes/shorts_routes.h"
#include "app/screens/routes/store_routes.h"
#include "app/screens/routes/study_material_routes.h"
#include "app/screens/routes/test_maker_routes.h"
#include "app/screens/routes/test_pass_routes.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/screens/routes/test_series_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "app/screens/routes/web_routes.h"

#include <QHash>

namespace app {
namespace {

using Reader = AnyRoute (*)(const QVariantMap& fields);

// A folder id of the catalogue's tree: missing or empty is "-1", the top of the tree.
QString catalogueFolderId(const QVariantMap& fields, const QString& key) {
    // A missing key gives an invalid QVariant, whose toString() is empty, so absent, null and
    // empty ids take the same path to "-1". Other text passes through unchecked: "57" stays "57",
    // and "0" stays "0" rather than meaning the top.
    const QString value = fields.value(key).toString();
    return value.isEmpty() ? u"-1"_qs : value;
}

// A record the fields carry under `key` (the player routing rules hand records over in fields); a
// default one when it is absent.
template <class T>
T recordField(const QVariantMap& fields, QStringView key) {
    // The value must be held in the map as a T, or as something Qt can convert to T. Otherwise
    // QVariant::value() returns a default-constructed T without any error, so plain text under a
    // record key reads the same as a missing record.
    return fields.value(key.toString()).template value<T>();
}

// The same, nothing when the key is absent.
template <class T>
std::optional<T> optionalRecordField(const QVariantMap& fields, QStringView key) {
    // Presence of the key decides, not its content. A key that is there but holds null or another
    // type still gives an engaged optional, with a default T inside.
    if (!fields.contains(key.toString())) return std::nullopt;
    return recordField<T>(fields, key);
}

// The fallback applies only when the key is absent. With the fallback "My Zone", an empty map
// gives "My Zone", but a map whose title is "" gives "", so a sender can blank a title on purpose.
QString titleOf(const QVariantMap& f, const QString& fallback = {}) {
    return f.value(u"title"_qs, fallback).toString();
}

// A title only when the fields give one.
std::optional<QString> givenTitleOf(const QVariantMap& f) {
    // Keeps "no title sent" apart from "an empty title sent": the first is nullopt, the second an
    // engaged empty string. A title that is present but null also counts as given here; the Store
    // reader treats that case differently.
    return f.contains(u"title"_qs) ? std::optional(titleOf(f)) : std::nullopt;
}

// The app-bar switch under its own name, or under the name older links and tiles give it.
bool appBarOf(const QVariantMap& f, const QString& olderName) {
    // The current name wins whenever it is present, even when it says false: showAppBar=false with
    // flag=true gives false. The older name counts only when showAppBar is absent, and with
    // neither the bar is off. Text works too, since QVariant::toBool() reads "", "0" and "false"
    // as false and other strings as true.
    return f.value(u"showAppBar"_qs, f.value(olderName, false)).toBool();
}

// Built on the first call, under the language's thread-safe initialisation of local statics, and
// handed out by reference afterwards. Readers are plain function pointers, so the lambdas in the
// table must not capture anything. Keys match exactly, case included, and a name listed twice
// would silently keep its later entry. Designated initialisers must follow the order in which the
// route struct declares its fields, or the entry won't compile.
const QHash<QString, Reader>& readers() {
    // By feature; within a feature, by name.
    static const QHash<QString, Reader> table{
        // Home, its menus and the profile.
        {u"AppCategoriesScreen"_qs, [](const QVariantMap&) { return anyRoute(AppCategoriesRoute{}); }},
        {u"Dashboard"_qs, [](const QVariantMap&) { return anyRoute(DashboardRoute{}); }},
        {u"Home"_qs, [](const QVariantMap&) { return anyRoute(HomeRoute{}); }},
        {u"MyWebView"_qs,
         [](const QVariantMap& f) {
             // Values arriving as text are converted here: a horizontalPadding of "16" becomes
             // 16.0, and text that isn't a number becomes 0.0. The app bar is on unless the fields
             // turn it off.
             return anyRoute(
                 MyWebViewRoute{.url = f.value(u"url"_qs).toString(),
                                .showAppBar = f.value(u"showAppBar"_qs, true).toBool(),
                                .horizontalPadding = f.value(u"horizontalPadding"_qs, 0.0).toDouble(),
                                .roomMessages = f.value(u"roomMessages"_qs, false).toBool(),
                                .title = titleOf(f)});
         }},
        {u"MyZone"_qs,
         [](const QVariantMap& f) { return anyRoute(MyZoneRoute{.title = titleOf(f, u"My Zone"_qs)}); }},
        {u"NotificationHistoryScreen"_qs,
         [](const QVariantMap&) { return anyRoute(NotificationHistoryRoute{}); }},
        {u"Opening"_qs, [](const QVariantMap&) { return anyRoute(OpeningRoute{}); }},
        {u"PedometerScreen"_qs, [](const QVariantMap&) { return anyRoute(PedometerRoute{}); }},
        {u"QuickLinks"_qs,
         [](const QVariantMap& f) {
             return anyRoute(QuickLinksRoute{.title = titleOf(f, u"Quick Links"_qs)});
         }},
        {u"RecentActivityScreen"_qs, [](const QVariantMap&) { return anyRoute(RecentActivityRoute{}); }},
        {u"Search"_qs, [](const QVariantMap&) { return anyRoute(SearchRoute{}); }},
        {u"Setting"_qs, [](const QVariantMap&) { return anyRoute(SettingRoute{}); }},
        // The catalogue, courses and study material.
        {u"CategorizedCourses"_qs, [](const QVariantMap&) { return anyRoute(CategorizedCoursesRoute{}); }},
        {u"CategoryWiseFolderCoursesScreen"_qs,
         [](const QVariantMap& f) {
             // The reader always sets the title, so the default inside the route struct never
             // takes effect on this path. The same text therefore stands in both places, and a
             // change to one has to be made to the other.
             return anyRoute(
                 CategoryWiseFolderCoursesRoute{.title = titleOf(f, u"Category Wise Courses"_qs)});
         }},
        {u"CourseDetails"_qs,
         [](const QVariantMap& f) {
             // The course may come as a whole record or merely as an id. Fields holding only id
             // "42" give an empty `course` and the id "42"; an empty optional tells the screen
             // that no record was handed over.
             return anyRoute(CourseDetailsRoute{.course = optionalRecordField<AllCourseData>(f, u"course"),
                                                .id = f.value(u"id"_qs).toString()});
         }},
        {u"FilterFolderCoursesScreen"_qs,
         [](const QVariantMap& f) {
             // The three switches are on when absent, matching the defaults of the route struct.
             // They have to be spelled out, because toBool() on a missing value would give false
             // and turn them off.
             return anyRoute(FilterFolderCoursesRoute{.examId = f.value(u"examId"_qs).toString(),
                                                      .title = titleOf(f),
                                                      .showAppBar = f.value(u"showAppBar"_qs, true).toBool(),
                                                      .showTitle = f.value(u"showTitle"_qs, true).toBool(),
                                                      .keepAlive = f.value(u"keepAlive"_qs, true).toBool()});
         }},
        {u"FolderCourseById"_qs,
         [](const QVariantMap& f) {
             // This is a course id, not a folder id, so a missing one stays an empty string
             // instead of becoming "-1".
             return anyRoute(FolderCourseByIdRoute{.id = f.value(u"id"_qs).toString()});
         }},
        {u"FolderLevelCoursesScreen"_qs,
         [](const QVariantMap& f) {
             // Each id goes through catalogueFolderId() because setting a field here overrides its
             // "-1" default in the struct; a bare toString() would leave an empty id that means no
             // level of the tree. Fields with only parentId "57" give parentId "57" and "-1" for
             // the other three, so the walk counts as begun at the top and going back can climb
             // that far.
             return anyRoute(
                 FolderLevelCoursesRoute{.parentId = catalogueFolderId(f, u"parentId"_qs),
                                         .initialParentId = catalogueFolderId(f, u"initialParentId"_qs),
                                         .currentFolderId = catalogueFolderId(f, u"currentFolderId"_qs),
                                         .folderParentId = catalogueFolderId(f, u"folderParentId"_qs),
                                         .title = titleOf(f),
                                         .initialTitle = f.value(u"initialTitle"_qs).toString(),
                                         .showTitle = f.value(u"showTitle"_qs, true).toBool(),
                                         .showAppBar = f.value(u"showAppBar"_qs, true).toBool()});
         }},
        {u"FreeFolderCoursesScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(FreeFolderCoursesRoute{.title = titleOf(f, u"Special Courses"_qs)});
         }},
        {u"FreePaidCourse"_qs,
         [](const QVariantMap& f) { return anyRoute(FreePaidCourseRoute{.title = titleOf(f)}); }},
        {u"KorvelFilterCourses"_qs,
         [](const QVariantMap& f) {
             return anyRoute(KorvelFilterCoursesRoute{.examId = f.value(u"examId"_qs).toString()});
         }},
        {u"LinkedCoursesScreen"_qs, [](const QVariantMap&) { return anyRoute(LinkedCoursesRoute{}); }},
        {u"MyCourses"_qs,
         [](const QVariantMap& f) {
             return anyRoute(MyCoursesRoute{.showAppBar = f.value(u"showAppBar"_qs, true).toBool(),
                                            .title = titleOf(f, u"My Courses"_qs)});
         }},
        {u"PaidCourses"_qs, [](const QVariantMap&) { return anyRoute(PaidCoursesRoute{}); }},
        {u"VideoTimetable"_qs,
         [](const QVariantMap& f) {
             // Defaults to a page with its own scaffold, which suits a screen pushed from a link
             // or tile. Data that places the timetable inside home's bottom navigation has to send
             // showScaffold as false.
             return anyRoute(VideoTimetableRoute{.title = titleOf(f, u"Timetable"_qs),
                                                 .showScaffold = f.value(u"showScaffold"_qs, true).toBool()});
         }},
        {u"Audio"_qs, [](const QVariantMap& f) { return anyRoute(AudioRoute{titleOf(f, u"Audio"_qs)}); }},
        {u"Downloads"_qs,
         [](const QVariantMap& f) {
             // The start tab is looked up as initialIndex, then tab, then 0: fields with only tab
             // "2" open at index 2, and text that isn't a number gives 0. The title stays unset
             // when absent, so no fallback text is chosen here.
             return anyRoute(
                 DownloadsRoute{.initialIndex = f.value(u"initialIndex"_qs, f.value(u"tab"_qs, 0)).toInt(),
                                .title = givenTitleOf(f)});
         }},
        {u"DynamicNotes"_qs,
         [](const QVariantMap& f) { return anyRoute(DynamicNotesRoute{titleOf(f, u"Notes"_qs)}); }},
        {u"EBooks"_qs, [](const QVariantMap& f) { return anyRoute(EBooksRoute{givenTitleOf(f)}); }},
        {u"ExternalBooks"_qs,
         [](const QVariantMap& f) {
             // Filled by position, so the values must stay in the order the struct declares its
             // fields. The older name of the app-bar switch is "flag" for this screen.
             return anyRoute(ExternalBooksRoute{titleOf(f), appBarOf(f, u"flag"_qs)});
         }},
        {u"FeaturedClasses"_qs,
         [](const QVariantMap& f) {
             // The fallback titles of this reader and the next are easy to mix up: FeaturedClasses
             // falls back to "Featured Videos", and FreeCourses to "Featured Classes".
             return anyRoute(FeaturedClassesRoute{titleOf(f, u"Featured Videos"_qs)});
         }},
        {u"FreeCourses"_qs,
         [](const QVariantMap& f) { return anyRoute(FreeCoursesRoute{titleOf(f, u"Featured Classes"_qs)}); }},
        {u"Notes"_qs, [](const QVariantMap&) { return anyRoute(NotesRoute{}); }},
        {u"Notes2"_qs,
         [](const QVariantMap& f) {
             // The older switch is "flag1" for this screen, not "flag" as for ExternalBooks and
             // Syllabus; fields that send "flag" leave the app bar off.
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
         [](const QVariantMap& f) { return anyRoute(LiveTestSeriesRoute{titleOf(f)}); }},
        {u"PreviousYear"_qs,
         [](const QVariantMap& f) {
             // Reads showAppBar directly rather than through appBarOf(), which would turn the bar
             // off when the fields say nothing; here it is on by default.
             return anyRoute(PreviousYearRoute{titleOf(f), f.value(u"showAppBar"_qs, true).toBool()});
         }},
        {u"QuizSeries"_qs,
         [](const QVariantMap& f) { return anyRoute(QuizSeriesRoute{titleOf(f, u"Quiz Series"_qs)}); }},
        {u"SavedQuestionsScreen"_qs,
         [](const QVariantMap& f) { return anyRoute(SavedQuestionsScreenRoute{titleOf(f)}); }},
        {u"StudentReport"_qs, [](const QVariantMap& f) { return anyRoute(StudentReportRoute{titleOf(f)}); }},
        {u"TestMakerHomeScreen"_qs, [](const QVariantMap&) { return anyRoute(TestMakerHomeScreenRoute{}); }},
        {u"TestPassAttempts"_qs, [](const QVariantMap&) { return anyRoute(TestPassAttemptsRoute{}); }},
        {u"TestPassScreen"_qs,
         [](const QVariantMap& f) {
             // The same idea as appBarOf(), written out because the last resort differs: with
             // neither name present the bar is on. Fields with only showCommonAppBar=false turn it
             // off, and showAppBar overrides both.
             return anyRoute(TestPassScreenRoute{
                 .title = titleOf(f),
                 .showAppBar = f.value(u"showAppBar"_qs, f.value(u"showCommonAppBar"_qs, true)).toBool()});
         }},
        {u"TestSeriesById"_qs,
         [](const QVariantMap& f) { return anyRoute(TestSeriesByIdRoute{f.value(u"id"_qs).toString()}); }},
        {u"TestSeriesWithTab"_qs, [](const QVariantMap&) { return anyRoute(TestSeriesWithTabRoute{}); }},
        // Players, live classes, chats and the community.
        {u"Blogs"_qs,
         [](const QVariantMap& f) { return anyRoute(BlogsRoute{.title = titleOf(f, u"Blogs"_qs)}); }},
        {u"ChatScreen"_qs,
         [](const QVariantMap& f) {
             // Off by default, unlike many of the other screens, and in step with the default in
             // ChatRoute.
             return anyRoute(ChatRoute{.showAppBar = f.value(u"showAppBar"_qs, false).toBool()});
         }},
        {u"CounsellingPage"_qs,
         [](const QVariantMap& f) {
             return anyRoute(CounsellingRoute{.title = titleOf(f, u"Counselling"_qs)});
         }},
        {u"CurrentAffairBytes"_qs,
         [](const QVariantMap& f) {
             // Built as a named local because the colour is set only under a condition, which a
             // single initialiser can't express.
             CurrentAffairBytesRoute route{.showAppBar = f.value(u"showAppBar"_qs, true).toBool()};
             route.title = givenTitleOf(f);
             // Without this check a missing colour would read as 0, which is fully transparent
             // black, and would replace the route's own default. The number is 0xAARRGGBB with its
             // alpha kept: 4278190080 is 0xFF000000, opaque black. It is read as unsigned because
             // such values exceed the range of a signed 32-bit int. Text that isn't a number, such
             // as a colour name, also ends up as 0.
             if (f.contains(u"backgroundColor"_qs))
                 route.backgroundColor = QColor::fromRgba(f.value(u"backgroundColor"_qs).toUInt());
             return anyRoute(std::move(route));
         }},
        {u"CurrentAffairs"_qs,
         [](const QVariantMap& f) {
             return anyRoute(CurrentAffairsRoute{.title = titleOf(f, u"Current Affairs"_qs)});
         }},
        {u"Discussion"_qs,
         [](const QVariantMap& f) {
             // myDoubts takes precedence over its other name ownDoubts, and both absent means
             // false. A missing courseId becomes an empty string, not an error.
             return anyRoute(DiscussionRoute{
                 .title = titleOf(f),
                 .myDoubts = f.value(u"myDoubts"_qs, f.value(u"ownDoubts"_qs, false)).toBool(),
                 .courseId = f.value(u"courseId"_qs).toString(),
                 .showAppBar = f.value(u"showAppBar"_qs, false).toBool()});
         }},
        {u"Feed"_qs,
         [](const QVariantMap& f) {
             return anyRoute(FeedRoute{.title = titleOf(f, u"Feed"_qs),
                                       .courseId = f.value(u"courseId"_qs).toString(),
                                       .showAppBar = f.value(u"showAppBar"_qs, true).toBool(),
                                       .showScaffold = f.value(u"showScaffold"_qs, true).toBool()});
         }},
        {u"GroupChatByIdScreen"_qs,
         [](const QVariantMap& f) {
             // isFolderWise is this route's own field name. In the LiveClassRedirectionScreen
             // reader the same key is only the second choice, behind isFolderWiseCourse.
             return anyRoute(GroupChatByIdRoute{.courseId = f.value(u"courseId"_qs).toString(),
                                                .roomId = f.value(u"roomId"_qs).toString(),
                                                .isFolderWise = f.value(u"isFolderWise"_qs, false).toBool()});
         }},
        {u"HelpAndFeedback"_qs, [](const QVariantMap&) { return anyRoute(HelpAndFeedbackRoute{}); }},
        {u"InstantDoubts"_qs,
         [](const QVariantMap& f) {
             return anyRoute(InstantDoubtsRoute{.title = titleOf(f, u"Quick Solutions"_qs)});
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
             route.title = givenTitleOf(f);
             return anyRoute(std::move(route));
         }},
        {u"JobAlertsCombinedScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(JobAlertsCombinedRoute{.title = titleOf(f, u"Job Alerts"_qs)});
         }},
        // Links and notifications name some of the flags by their shorter names.
        {u"LiveClassRedirectionScreen"_qs,
         [](const QVariantMap& f) {
             // Capturing `f` is fine here because this helper runs only inside the reader and is
             // never stored in the table. The longer name wins when present, even as false;
             // otherwise the shorter one is used, then false. Fields with only isFolderWise "1"
             // give true.
             const auto flag = [&f](const QString& current, const QString& older) {
                 return f.value(current, f.value(older, false)).toBool();
             };
             // ytFlag, isPurchased and freeFlag are passed on as text, not turned into booleans. A
             // missing flag thus stays "", distinct from an explicit "0", and the number 1 arrives
             // as "1".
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
        {u"LiveRewindVideoPlayerScreen"_qs,
         [](const QVariantMap& f) {
             // A missing liveModel still produces a route, around a default-constructed model. A
             // successful lookup therefore says that the name is known, not that the record was
             // there; the other live player readers behave the same way.
             return anyRoute(
                 LiveRewindVideoPlayerRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel")});
         }},
        {u"LiveVideoPlayerScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 LiveVideoPlayerRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel")});
         }},
        {u"NewLivePlayer"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 NewLivePlayerRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel")});
         }},
        {u"PlayerOneYoutube"_qs,
         [](const QVariantMap& f) {
             // link is read only when url is absent. A url that is present but empty wins, and the
             // route then gets an empty address.
             return anyRoute(PlayerOneYoutubeRoute{.url = f.value(u"url"_qs, f.value(u"link"_qs)).toString(),
                                                   .title = titleOf(f)});
         }},
        {u"RecordedVideoPlayer"_qs,
         [](const QVariantMap& f) {
             // The model and the qualities are plain values, so their absence shows only as a
             // default model and an empty list. `content` and `course` are optional, and their
             // absence stays visible to the screen. The three switches have no explicit default: a
             // missing value is an invalid QVariant, which toBool() reads as false.
             return anyRoute(RecordedVideoPlayerRoute{
                 .videoModel = recordField<VideoPlayerModel>(f, u"videoModel"),
                 .folderWiseCourse = f.value(u"folderWiseCourse"_qs).toBool(),
                 .isPortrait = f.value(u"isPortrait"_qs).toBool(),
                 .content = optionalRecordField<CourseRecordData>(f, u"content"),
                 .qualities = recordField<std::vector<RecordedVideoQualityModel>>(f, u"qualities"),
                 .course = optionalRecordField<AllCourseData>(f, u"course"),
                 .isAudio = f.value(u"isAudio"_qs).toBool()});
         }},
        {u"SelectPlayerSheet"_qs,
         [](const QVariantMap& f) {
             // Both models are filled whichever kind of video is meant, and the one the fields
             // leave out is a default-constructed record. Nothing in this reader marks which of
             // the two was really sent.
             return anyRoute(
                 SelectPlayerSheetRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel"),
                                        .videoModel = recordField<VideoPlayerModel>(f, u"videoModel"),
                                        .showPlayer3 = f.value(u"showPlayer3"_qs).toBool(),
                                        .replaceRoute = f.value(u"replaceRoute"_qs).toBool()});
         }},
        {u"TSPLayer"_qs,
         [](const QVariantMap& f) {
             // The video can come as a record or as a bare address, so both are optional here,
             // unlike in the readers above that fall back to a default record. The address stays
             // unset when its key is absent, while a key holding "" gives an engaged empty string.
             std::optional<QString> videoUrl;
             if (f.contains(u"videoUrl"_qs)) videoUrl = f.value(u"videoUrl"_qs).toString();
             return anyRoute(
                 TSPLayerRoute{.videoModel = optionalRecordField<VideoPlayerModel>(f, u"videoModel"),
                               .videoUrl = std::move(videoUrl),
                               .isDownloaded = f.value(u"isDownloaded"_qs).toBool(),
                               .content = optionalRecordField<CourseRecordData>(f, u"content"),
                               .folderWiseCourse = f.value(u"folderWiseCourse"_qs).toBool(),
                               .course = optionalRecordField<AllCourseData>(f, u"course")});
         }},
        {u"VexelLivePlayer"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 VexelLivePlayerRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel")});
         }},
        {u"VexelRecordedPlayer"_qs,
         [](const QVariantMap& f) {
             // `content` is a plain record for this player, so a missing one becomes a default
             // CourseRecordData, whereas the TSPLayer reader leaves it unset. Only `course` can be
             // seen to be absent.
             return anyRoute(
                 VexelRecordedPlayerRoute{.content = recordField<CourseRecordData>(f, u"content"),
                                          .course = optionalRecordField<AllCourseData>(f, u"course"),
                                          .folderWiseCourse = f.value(u"folderWiseCourse"_qs).toBool()});
         }},
        {u"VideoQualitiesPopup"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 VideoQualitiesPopupRoute{.choice = recordField<VideoQualitiesChoice>(f, u"choice")});
         }},
        {u"VideoShorts"_qs,
         [](const QVariantMap& f) {
             return anyRoute(VideoShortsRoute{.initialPage = f.value(u"initialPage"_qs, 0).toInt()});
         }},
        {u"WebViewPlayer"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 WebViewPlayerRoute{.videoModel = recordField<VideoPlayerModel>(f, u"videoModel"),
                                    .folderWiseCourse = f.value(u"folderWiseCourse"_qs).toBool(),
                                    .content = optionalRecordField<CourseRecordData>(f, u"content"),
                                    .course = optionalRecordField<AllCourseData>(f, u"course")});
         }},
        {u"Webinar"_qs,
         [](const QVariantMap& f) { return anyRoute(WebinarRoute{.url = f.value(u"url"_qs).toString()}); }},
        {u"WorkshopScreen"_qs,
         [](const QVariantMap& f) { return anyRoute(WorkshopRoute{.title = titleOf(f, u"Workshops"_qs)}); }},
        {u"WriteTestimonial"_qs, [](const QVariantMap&) { return anyRoute(WriteTestimonialRoute{}); }},
        // The video routers' meetings: the outside app's details enciphered, the room's in clear.
        {u"ZoomHelper.openZoomMeeting"_qs,
         [](const QVariantMap& f) {
             // Both strings are passed on exactly as they came, with nothing deciphered on the
             // way. The two meeting readers look alike, so the screen name alone tells which form
             // the details are in, and swapping the names would hand a route the wrong form.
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
             // Accepts productId when id is absent: fields with only productId "88" give the route
             // "88". With neither, the id is empty.
             return anyRoute(ProductInfoByIdRoute{f.value(u"id"_qs, f.value(u"productId"_qs)).toString()});
         }},
        {u"ReferAndEarnScreen"_qs, [](const QVariantMap&) { return anyRoute(ReferAndEarnRoute{}); }},
        {u"Store"_qs,
         [](const QVariantMap& f) {
             // Stricter than givenTitleOf(): a title that is present but null, as a JSON null can
             // arrive, counts as not given. An empty string is still a title and is kept.
             const QVariant title = f.value(u"title"_qs);
             return anyRoute(StoreRoute{
                 .title = title.isValid() && !title.isNull() ? std::optional(title.toString()) : std::nullopt,
                 .showAppBar = f.value(u"showAppBar"_qs, true).toBool()});
         }},
    };
    return table;
}

// A name no screen answers to: the page that says so, with the fields it came with.
class Unavailable final : public AnyRoute::Model {
public:
    // Holds its own copy of the target, so the route stays usable after the ScreenTarget it was
    // made from is gone.
    explicit Unavailable(ScreenTarget target) : m_target(std::move(target)) {}
    // Reports the name that was asked for, so a caller that reads the route's name sees the
    // unknown screen and not the placeholder.
    QString name() const override { return m_target.name; }
    // Makes a fresh page for each opening, which lets one route be opened more than once without
    // sharing a widget.
    void open(QWidget* context, const MoveOptions& options) const override {
        moveTo(context, make(), options);
    }
    // The page is created without a parent, so whoever calls make() has to take ownership of it or
    // place it in a widget tree.
    QWidget* make() const override { return new PlaceholderScreen(m_target.name, m_target.args); }
    // Must name exactly the type that value() points to: AnyRoute::as() compares this with the
    // requested type and then casts the void pointer with no further check. as<ScreenTarget>() on
    // such a route gives the unknown target, and asking for another type gives null.
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    // value() hands out the address of this member, so a pointer got through as() is valid only
    // while some AnyRoute still shares the model.
    ScreenTarget m_target;
};

}  // namespace

// Empty only when the name is unknown. Gaps in `fields` never lead to nullopt, so a caller can't
// use the result to check that the fields were complete.
std::optional<AnyRoute> routeFromData(const QString& name, const QVariantMap& fields) {
    // For a missing key QHash::value() returns a default-constructed value, here a null function
    // pointer, so a single lookup both tests for the reader and fetches it. It also leaves the
    // table unchanged.
    if (Reader read = readers().value(name)) return read(fields);
    return std::nullopt;
}

// Tries the table first and wraps the target in Unavailable only when the name is unknown, so the
// result is never an empty AnyRoute on that path. The target is copied into a shared constant
// model, which copies of the returned route then share.
AnyRoute routeOf(const ScreenTarget& target) {
    if (auto route = routeFromData(target.name, target.args)) return *std::move(route);
    return AnyRoute(std::make_shared<const Unavailable>(target));
}

}  // namespace app
