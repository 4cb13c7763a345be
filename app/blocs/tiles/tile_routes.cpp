/*
 * Turns a tile's kind and its few inputs into a screen name with a map of arguments, without
 * creating the screen. Both public entry points meet in route, which first picks out the two
 * filter families by enum range and then looks up the remaining kinds in one switch. Folder
 * filters go on to getFolderFilterScreen, which chooses between two screens by the ids it is
 * given. Nothing is stored between calls, so the same input gives the same target.
 */
#include "app/blocs/tiles/tile_routes.h"

#include "app/base/blank_text.h"

#include <QStringList>

#include "app/base/logging_helper.h"

namespace app {
namespace {

using T = TileType;

bool isBlankText(const std::optional<std::string>& text) { return !text || isBlank(textOf(text)); }

// Relies on the enum keeping folderFilter1 to folderFilter8 together and in order: a kind placed
// between them would be routed as a folder filter. The unnumbered folderFilter is compared by
// itself, so its position doesn't matter.
bool isFolderFilter(TileType type) {
    return type == T::folderFilter || (tileTypeIndex(type) >= tileTypeIndex(T::folderFilter1) &&
                                       tileTypeIndex(type) <= tileTypeIndex(T::folderFilter8));
}

// Here the unnumbered kind is the lower end of the range, so korvelFilter must come before its
// numbered kinds in the enum, with no unrelated kind in between.
bool isKorvelFilter(TileType type) {
    return tileTypeIndex(type) >= tileTypeIndex(T::korvelFilter) &&
           tileTypeIndex(type) <= tileTypeIndex(T::korvelFilter8);
}

// The arguments of one target, the title first where the input has one.
ScreenTarget target(const char* name, const std::optional<QString>& title, QVariantMap args = {}) {
    // Inserting replaces a title already in the arguments. A title that is present but empty is
    // still passed on; only an absent one leaves the key out.
    if (title) args.insert(QStringLiteral("title"), *title);
    return {QString::fromUtf8(name), std::move(args)};
}

}  // namespace

// The exam id wins over the folder id. With exam "12" and folder "7" the result is the exam screen
// and the folder is ignored; with a blank exam and folder "7" it is the folder screen for "7";
// with both blank the folder screen gets "-1" throughout.
ScreenTarget TileRoutes::getFolderFilterScreen(const std::optional<std::string>& examId,
                                               const std::optional<std::string>& folderId,
                                               const QString& title) {
    const QString none = QStringLiteral("-1");
    if (isBlankText(examId)) {
        const bool inFolder = !isBlankText(folderId);
        // The chosen folder goes in as both parentId and folderId, while currentFolderId and
        // courseId stay "-1".
        const QString folder = inFolder ? textOf(folderId) : none;
        return {QStringLiteral("FolderLevelCoursesScreen"),
                {{u"parentId"_qs, folder},
                 {u"folderId"_qs, folder},
                 {u"currentFolderId"_qs, none},
                 {u"courseId"_qs, none},
                 // Each tile's own name, so two folder tiles can be told apart.
                 {u"title"_qs, title.trimmed().isEmpty() ? QStringLiteral("Folder Level Courses") : title},
                 {u"showTitle"_qs, true},
                 {u"showAppBar"_qs, true}}};
    }
    // The title goes through unchanged here, even when blank; the fallback caption belongs to the
    // folder screen alone.
    return {QStringLiteral("FilterFolderCoursesScreen"),
            {{u"parentId"_qs, none},
             {u"currentFolderId"_qs, none},
             {u"courseId"_qs, none},
             {u"examId"_qs, textOf(examId)},
             {u"title"_qs, title},
             {u"showAppBar"_qs, true},
             {u"fromHome"_qs, true},
             {u"showTitle"_qs, true}}};
}

std::optional<ScreenTarget> TileRoutes::getScreenByTileTypeForRemoteAppSettings(const TileModel& tile) {
    dLog(tile.toString());
    // The last field, homeConfig, keeps its default, so a test-series tile routed from here names
    // "secondaryHomeConfig". The title is always present on this path, even if it is empty.
    return route({tile.type, QString::fromStdString(tile.title), tile.link, tile.examId, tile.folderId});
}

// An empty result means the kind has no screen, so callers must check it before opening anything.
std::optional<ScreenTarget> TileRoutes::route(const Input& in) {
    const auto& title = in.title;
    const QString none = QStringLiteral("-1");
    // Both range checks have to come before the switch, which has no cases for these kinds and
    // would return no target. An absent title becomes an empty one, which the folder screen
    // replaces with its fallback caption.
    if (isFolderFilter(in.type))
        return getFolderFilterScreen(in.examId, in.folderId, title.value_or(QString()));
    if (isKorvelFilter(in.type))
        return target("KorvelFilterCourses", std::nullopt, {{u"examId"_qs, textOf(in.examId)}});
    // Cases that pass std::nullopt as the title leave it out even when the input has one. A new
    // kind without a case still compiles and lands in the default.
    switch (in.type) {
        case T::counselling:
            return target("CounsellingPage", title);
        case T::workshops:
            return target("WorkshopScreen", title);
        case T::myZone:
            return target("MyZone", title);
        case T::audio:
            return target("Audio", title);
        case T::testPass:
            return target("TestPassScreen", title, {{u"showAppBar"_qs, true}, {u"fromHome"_qs, true}});
        case T::timeTablePdf:
            return target("TimeTablePdf", title);
        case T::feeds:
            // The course id is an empty text here, not the "-1" that the discussion and folder
            // cases use.
            return target("Feed", title,
                          {{u"courseId"_qs, QString()}, {u"fromHome"_qs, true}, {u"showAppBar"_qs, true}});
        case T::instantDoubts:
            return target("InstantDoubts", title, {{u"showAppBar"_qs, true}});
        case T::syllabus:
            return target("Syllabus", title, {{u"showAppBar"_qs, true}});
        case T::myCourses:
            // The three origin flags are set together: the screen is told it was opened from home,
            // and not from the drawer or the bottom bar.
            return target("MyCourses", title,
                          {{u"showAppBar"_qs, true},
                           {u"fromHome"_qs, true},
                           {u"showTitle"_qs, true},
                           {u"fromDrawer"_qs, false},
                           {u"fromBottomNav"_qs, false}});
        case T::externalBooks:
            return target("ExternalBooks", title, {{u"showAppBar"_qs, true}});
        case T::allDoubts:
        case T::myDoubts:
            // Both doubt kinds share one screen, and the myDoubts flag is what tells them apart.
            return target(
                "Discussion", title,
                {{u"myDoubts"_qs, in.type == T::myDoubts}, {u"courseId"_qs, none}, {u"showAppBar"_qs, true}});
        case T::freeFolderCourses:
            return target("FreeFolderCoursesScreen", title,
                          {{u"parentId"_qs, none}, {u"currentFolderId"_qs, none}, {u"courseId"_qs, none}});
        case T::freeTests:
            return target("PreviousYear", title, {{u"showAppBar"_qs, true}, {u"fromCourse"_qs, false}});
        case T::folderCourses:
            // The same screen and ids as a folder filter with both ids blank, but without the
            // fallback caption: an absent title stays absent.
            return target("FolderLevelCoursesScreen", title,
                          {{u"parentId"_qs, none},
                           {u"folderId"_qs, none},
                           {u"currentFolderId"_qs, none},
                           {u"courseId"_qs, none},
                           {u"showTitle"_qs, true},
                           {u"showAppBar"_qs, true}});
        case T::categorizedCourses:
            return target("CategorizedCourses", std::nullopt);
        case T::paidCourses:
            return target("PaidCourses", std::nullopt, {{u"showAppBar"_qs, true}});
        case T::freePaidCourses:
            return target("FreePaidCourse", title);
        case T::tests:
            // The only case that reads homeConfig, which tells the screen which settings record to
            // use.
            return target("TestSeriesWithTab", std::nullopt, {{u"homeConfig"_qs, in.homeConfig}});
        case T::freeClass:
            return target("FreeCourses", title, {{u"showAppBar"_qs, true}});
        case T::featuredVideos:
            return target("FeaturedClasses", title, {{u"showAppBar"_qs, true}, {u"fromCourse"_qs, false}});
        case T::quickLinks:
            return target("QuickLinks", title);
        case T::store:
            // The one kind that passes showAppBar as false.
            return target("Store", title, {{u"showAppBar"_qs, false}, {u"fromDrawer"_qs, false}});
        // The colour 0xFFFFFFFF is above the range of int, so the variant holds an unsigned value,
        // which the reader of the argument has to expect.
        case T::shorts:
            // The bytes list inside the plain page frame: a titled app bar, no drawer, white.
            return target(
                "CurrentAffairBytes", title,
                {{u"showAppBar"_qs, true}, {u"showDrawer"_qs, false}, {u"backgroundColor"_qs, 0xFFFFFFFFu}});
        case T::blog:
        case T::newBlog:
            return target("Blogs", title);
        case T::dailyQuiz:
            return target("DailyQuiz", title);
        case T::quizSeries:
            return target("QuizSeries", title);
        case T::linkedCourses:
            return target("LinkedCoursesScreen", std::nullopt);
        case T::eBooks:
            return target("EBooks", title);
        case T::notes2:
            return target("Notes2", title,
                          {{u"showAppBar"_qs, true}, {u"fromCourse"_qs, false}, {u"isFolder"_qs, false}});
        case T::videoTimetable:
            return target("VideoTimetable", title,
                          {{u"showAppBar"_qs, true},
                           {u"fromCourse"_qs, false},
                           {u"fromHome"_qs, true},
                           {u"showTitle"_qs, true}});
        case T::pedometer:
            return target("PedometerScreen", std::nullopt);
        case T::videoShorts:
            // The fraction is written 1.0 so that the variant holds a double and not an int.
            return target("VideoShorts", std::nullopt,
                          {{u"initialPage"_qs, 0},
                           {u"keepPage"_qs, true},
                           {u"viewportFraction"_qs, 1.0},
                           {u"fromHome"_qs, true}});
        case T::notes:
            return target("DynamicNotes", title, {{u"fromCourse"_qs, false}, {u"showAppBar"_qs, true}});
        case T::currentAffairs:
            return target("CurrentAffairs", title);
        case T::jobAlertsCombinedTile:
            // The tab titles stand in the same order as the three show flags, all of which are on.
            return target("JobAlertsCombinedScreen", title,
                          {{u"tabTitles"_qs, QStringList{u"Vacancy"_qs, u"Result"_qs, u"Admit Card"_qs}},
                           {u"showAppBar"_qs, true},
                           {u"showVacancy"_qs, true},
                           {u"showResult"_qs, true},
                           {u"showAdmitCard"_qs, true}});
        case T::jobAlertVacancy:
            return target("JobAlertVacancy", title, {{u"showAppBar"_qs, true}});
        case T::jobAlertAdmitCard:
            return target("JobAlertAdmitCard", std::nullopt, {{u"showAppBar"_qs, true}});
        case T::jobAlertResult:
            return target("JobAlertResult", std::nullopt, {{u"showAppBar"_qs, true}});
        case T::liveTest:
            return target("LiveTestSeries", title);
        case T::savedQuestions:
            return target("SavedQuestionsScreen", title);
        case T::testMaker:
            return target("TestMakerHomeScreen", std::nullopt, {{u"showAppBar"_qs, true}});
        case T::webview:
            // The only case that uses the tile's link.
            return target(
                "MyWebView", std::nullopt,
                {{u"url"_qs, textOf(in.link)}, {u"showAppBar"_qs, true}, {u"horizontalPadding"_qs, 0.0}});
        case T::categoryWiseFolderCourses:
            return target("CategoryWiseFolderCoursesScreen", title, {{u"showAppBar"_qs, true}});
        case T::downloads:
            return target("Downloads", title, {{u"initialIndex"_qs, 0}, {u"showAppBar"_qs, true}});
        case T::studentProgressReport:
            return target("StudentReport", title);
        case T::recentActivity:
            return target("RecentActivityScreen", std::nullopt);
        case T::study:
            return target("StudyMaterialScreen", title, {{u"showAppBar"_qs, true}});
        default:
            // A kind without a screen is a normal outcome and gives an empty result, not an error.
            return std::nullopt;
    }
}

}  // namespace app
