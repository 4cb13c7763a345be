/*
 * Follows a tile from its model to the screen it opens. TileRoutes turns a TileModel into a
 * ScreenTarget, which the first tests compare as one line of text; the fixture then taps tiles
 * through TileNavigation on a real Navigator; the last test reads screen names and their fields
 * into typed routes with routeFromData. Taps need a route on the navigator first, since they start
 * from its top route. The URL opener and the flavor's configuration are shared state that the
 * fixture sets up around each test.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/blocs/tiles/tile_routes.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/home/tile_navigation.h"
#include "app/screens/route_from_data.h"
#include "app/screens/routes/quiz_routes.h"
#include "app/screens/routes/test_maker_routes.h"
#include "app/screens/routes/test_pass_routes.h"
#include "app/screens/routes/test_result_routes.h"
#include "app/screens/routes/test_series_routes.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar_host.h"
#include "support/test_helpers.h"
#include "tests/app/support/flavor_scope.h"
#include "tests/app/support/screen_stand_in.h"

namespace app {
namespace {

// A target as one line: the name and its arguments in key order.
std::string shown(const std::optional<ScreenTarget>& target) {
    // A missing target becomes the empty string, which the tests below read as "opens nothing".
    if (!target) return "";
    std::string text = target->name.toStdString();
    for (auto it = target->args.constBegin(); it != target->args.constEnd(); ++it) {
        const QVariant& value = it.value();
        // Strings are quoted so that the type of an argument shows as well as its value:
        // courseId="-1" is text, while initialIndex=0 is a number. An empty string stays visible
        // as "", and a list is joined with bars.
        QString shownValue = value.typeId() == QMetaType::QStringList ? value.toStringList().join(u'|')
                             : value.typeId() == QMetaType::QString   ? u'"' + value.toString() + u'"'
                                                                      : value.toString();
        text += " " + it.key().toStdString() + "=" + shownValue.toStdString();
    }
    return text;
}

// The smallest tile from the remote side: it has no ids, link or screen of its own, so the tests
// that use it see the default arguments of each route.
TileModel remoteTile(TileType type) {
    TileModel tile;
    tile.type = type;
    tile.title = "T";
    tile.remote = true;
    return tile;
}

// Goes through all kinds and sorts each into one of four groups: folder filters, korvel filters,
// kinds with a screen of their own, and kinds without a route. A kind added to the enum but to
// none of these groups fails in the last branch.
TEST(TileRoutingTest, EveryKindOpensItsScreenWithItsArguments) {
    using T = TileType;
    const std::map<TileType, std::string> routed{
        {T::counselling, R"(CounsellingPage title="T")"},
        {T::workshops, R"(WorkshopScreen title="T")"},
        {T::myZone, R"(MyZone title="T")"},
        {T::audio, R"(Audio title="T")"},
        {T::testPass, R"(TestPassScreen fromHome=true showAppBar=true title="T")"},
        {T::timeTablePdf, R"(TimeTablePdf title="T")"},
        {T::feeds, R"(Feed courseId="" fromHome=true showAppBar=true title="T")"},
        {T::instantDoubts, R"(InstantDoubts showAppBar=true title="T")"},
        {T::syllabus, R"(Syllabus showAppBar=true title="T")"},
        {T::myCourses,
         R"(MyCourses fromBottomNav=false fromDrawer=false fromHome=true showAppBar=true showTitle=true title="T")"},
        {T::externalBooks, R"(ExternalBooks showAppBar=true title="T")"},
        {T::allDoubts, R"(Discussion courseId="-1" myDoubts=false showAppBar=true title="T")"},
        {T::myDoubts, R"(Discussion courseId="-1" myDoubts=true showAppBar=true title="T")"},
        {T::freeFolderCourses,
         R"(FreeFolderCoursesScreen courseId="-1" currentFolderId="-1" parentId="-1" title="T")"},
        {T::freeTests, R"(PreviousYear fromCourse=false showAppBar=true title="T")"},
        {T::folderCourses, R"(FolderLevelCoursesScreen courseId="-1" currentFolderId="-1" folderId="-1" )"
                           R"(parentId="-1" showAppBar=true showTitle=true title="T")"},
        {T::categorizedCourses, "CategorizedCourses"},
        {T::paidCourses, "PaidCourses showAppBar=true"},
        {T::freePaidCourses, R"(FreePaidCourse title="T")"},
        {T::tests, R"(TestSeriesWithTab homeConfig="secondaryHomeConfig")"},
        {T::freeClass, R"(FreeCourses showAppBar=true title="T")"},
        {T::featuredVideos, R"(FeaturedClasses fromCourse=false showAppBar=true title="T")"},
        {T::quickLinks, R"(QuickLinks title="T")"},
        {T::store, R"(Store fromDrawer=false showAppBar=false title="T")"},
        {T::shorts,
         R"(CurrentAffairBytes backgroundColor=4294967295 showAppBar=true showDrawer=false title="T")"},
        {T::blog, R"(Blogs title="T")"},
        {T::newBlog, R"(Blogs title="T")"},
        {T::dailyQuiz, R"(DailyQuiz title="T")"},
        {T::quizSeries, R"(QuizSeries title="T")"},
        {T::linkedCourses, "LinkedCoursesScreen"},
        {T::eBooks, R"(EBooks title="T")"},
        {T::notes2, R"(Notes2 fromCourse=false isFolder=false showAppBar=true title="T")"},
        {T::videoTimetable,
         R"(VideoTimetable fromCourse=false fromHome=true showAppBar=true showTitle=true title="T")"},
        {T::pedometer, "PedometerScreen"},
        {T::videoShorts, "VideoShorts fromHome=true initialPage=0 keepPage=true viewportFraction=1"},
        {T::notes, R"(DynamicNotes fromCourse=false showAppBar=true title="T")"},
        {T::currentAffairs, R"(CurrentAffairs title="T")"},
        {T::jobAlertsCombinedTile,
         R"(JobAlertsCombinedScreen showAdmitCard=true showAppBar=true showResult=true )"
         R"(showVacancy=true tabTitles=Vacancy|Result|Admit Card title="T")"},
        {T::jobAlertVacancy, R"(JobAlertVacancy showAppBar=true title="T")"},
        {T::jobAlertAdmitCard, "JobAlertAdmitCard showAppBar=true"},
        {T::jobAlertResult, "JobAlertResult showAppBar=true"},
        {T::liveTest, R"(LiveTestSeries title="T")"},
        {T::savedQuestions, R"(SavedQuestionsScreen title="T")"},
        {T::testMaker, "TestMakerHomeScreen showAppBar=true"},
        {T::webview, R"(MyWebView horizontalPadding=0 showAppBar=true url="")"},
        {T::categoryWiseFolderCourses, R"(CategoryWiseFolderCoursesScreen showAppBar=true title="T")"},
        {T::downloads, R"(Downloads initialIndex=0 showAppBar=true title="T")"},
        {T::studentProgressReport, R"(StudentReport title="T")"},
        {T::recentActivity, "RecentActivityScreen"},
        {T::study, R"(StudyMaterialScreen showAppBar=true title="T")"},
    };
    // What a folder filter opens when the tile names neither a folder nor an exam: the ids are
    // then the text "-1".
    const std::string allFolders =
        R"(FolderLevelCoursesScreen courseId="-1" currentFolderId="-1" folderId="-1" )"
        R"(parentId="-1" showAppBar=true showTitle=true title="T")";
    // folderFilter9 belongs here although its neighbours open a screen, which is why the range of
    // folder filters below ends at folderFilter8.
    const std::vector<TileType> unrouted{T::stockTracker,
                                         T::marketNews,
                                         T::folderFilter9,
                                         T::folderFilter1WithFolderId,
                                         T::folderFilter2WithFolderId,
                                         T::folderFilter3WithFolderId,
                                         T::folderFilter4WithFolderId,
                                         T::folderFilter5WithFolderId,
                                         T::folderFilter6WithFolderId,
                                         T::folderFilter7WithFolderId,
                                         T::folderFilter8WithFolderId,
                                         T::additionalKorvelFilter,
                                         T::additionalFolderFilterWithFolderId,
                                         T::additionalFolderFilter,
                                         T::mainPrimary,
                                         T::mainSecondary};
    int routes = 0;
    for (TileType type : allTileTypes()) {
        SCOPED_TRACE(toString(type).toStdString());
        const std::string actual =
            shown(TileRoutes::getScreenByTileTypeForRemoteAppSettings(remoteTile(type)));
        // The filters are recognised by ranges of index, which holds only as long as their kinds
        // stay next to each other in the enum. folderFilter is compared on its own, outside the
        // range.
        const bool folderFilter =
            type == T::folderFilter || (tileTypeIndex(type) >= tileTypeIndex(T::folderFilter1) &&
                                        tileTypeIndex(type) <= tileTypeIndex(T::folderFilter8));
        const bool korvelFilter = tileTypeIndex(type) >= tileTypeIndex(T::korvelFilter) &&
                                  tileTypeIndex(type) <= tileTypeIndex(T::korvelFilter8);
        // The last branch only looks the kind up in the list; that such kinds open nothing is held
        // by the count after the loop. Of 84 kinds 16 are unrouted, which leaves 68: nine folder
        // filters, nine korvel filters and 50 entries in the map. A route given to an unrouted
        // kind would make it 69.
        if (folderFilter)
            EXPECT_EQ(actual, allFolders);
        else if (korvelFilter)
            EXPECT_EQ(actual, R"(KorvelFilterCourses examId="")");
        else if (auto it = routed.find(type); it != routed.end())
            EXPECT_EQ(actual, it->second);
        else
            EXPECT_NE(std::find(unrouted.begin(), unrouted.end(), type), unrouted.end()) << actual;
        if (!actual.empty()) ++routes;
    }
    EXPECT_EQ(routes, 68);
    EXPECT_EQ(unrouted.size(), 16u);
}

// With a folder alone, its id is passed both as folderId and as parentId. An exam changes the
// screen itself, and the folder 12 then no longer appears: parentId is back at "-1".
TEST(TileRoutingTest, FolderFiltersOpenTheFolderTheExamOrTheWholeCatalogue) {
    TileModel tile = remoteTile(TileType::folderFilter2);
    tile.folderId = "12";
    EXPECT_EQ(shown(TileRoutes::getScreenByTileTypeForRemoteAppSettings(tile)),
              R"(FolderLevelCoursesScreen courseId="-1" currentFolderId="-1" folderId="12" parentId="12" )"
              R"(showAppBar=true showTitle=true title="T")");
    tile.examId = "7";  // an exam wins over the folder
    EXPECT_EQ(shown(TileRoutes::getScreenByTileTypeForRemoteAppSettings(tile)),
              R"(FilterFolderCoursesScreen courseId="-1" currentFolderId="-1" examId="7" fromHome=true )"
              R"(parentId="-1" showAppBar=true showTitle=true title="T")");
    // Ids that are blank or empty do not stop the tile from opening a screen under its own title.
    tile.examId = " ";
    tile.folderId = "";
    EXPECT_NE(shown(TileRoutes::getScreenByTileTypeForRemoteAppSettings(tile)).find(R"(title="T")"),
              std::string::npos);
    tile.title = " ";  // a tile without a name opens the catalogue's own
    EXPECT_NE(shown(TileRoutes::getScreenByTileTypeForRemoteAppSettings(tile)).find("Folder Level Courses"),
              std::string::npos);
    // The exam id of a korvel filter is handed on as it is; without one the argument is an empty
    // string, as the test above shows.
    TileModel korvel = remoteTile(TileType::korvelFilter6);
    korvel.examId = "66";
    EXPECT_EQ(shown(TileRoutes::getScreenByTileTypeForRemoteAppSettings(korvel)),
              R"(KorvelFilterCourses examId="66")");
}

// Taps tiles in a visible navigator and records what would have left the app. Tests read the
// outcome in three places: the depth of the navigator, the message of the snack bar and the list
// of opened addresses.
class TileTapTest : public ::testing::Test {
protected:
    // The home label is the first route, so depth() is 1 before a tap and context() has a widget
    // to return.
    void SetUp() override {
        nav.resize(390, 844);
        nav.show();
        (void)nav.push(new QLabel(u"home"_qs), u"home"_qs);
        // Stands in for the desktop: the address is noted and success reported, so a failure
        // message in a test does not come from this function.
        UrlLauncher::setOpener([this](const QUrl& url) {
            opened.push_back(url.toString());
            return true;
        });
    }
    // The opener is set through a static call and captures this fixture, so it has to be cleared
    // before the fixture is destroyed.
    void TearDown() override { UrlLauncher::setOpener(nullptr); }
    // Puts a new configuration in place in which only this switch is set. Call it before the tap
    // that should follow it.
    void openOutside(const char* value) {
        ConfigurationModel config;
        config.basic.OPEN_TILE_URL_IN_EXTERNAL = value;
        flavor->remoteAppConfig = std::make_shared<const ConfigurationModel>(config);
    }
    // Asked anew on each call, so after a screen has opened this is that screen and no longer the
    // home label.
    QWidget* context() const { return nav.topRoute(); }
    QString message() const { return platform::SnackBarHost::of(context())->currentMessage(); }

    // Declared first and therefore destroyed last, so the flavor outlives the navigator and its
    // screens.
    testing_support::FlavorScope flavor;
    platform::Navigator nav;
    QStringList opened;
};

// With the switch at "1" a link goes to the opener and no screen is pushed, so the depth stays at
// 1 throughout. A tile without a link only shows a message.
TEST_F(TileTapTest, AWebPageTileOpensInTheAppOrOutsideAsTheConfigurationSays) {
    TileModel web = remoteTile(TileType::webview);
    openOutside("1");
    TileNavigation::handleTilesNavigation(context(), web);
    EXPECT_EQ(message(), u"No URL found"_qs);
    EXPECT_EQ(nav.depth(), 1);

    web.link = "https://velmoraclasses.example/about";
    TileNavigation::handleTilesNavigation(context(), web);
    EXPECT_EQ(opened, QStringList{u"https://velmoraclasses.example/about"_qs});
    EXPECT_EQ(nav.depth(), 1);

    // A local file is never handed to the desktop: the opener's failure message shows instead.
    web.link = "file:///etc/passwd";
    // The list still holds one address, the one from the step before, so this link did not reach
    // the opener. The message may come later than the call, hence the wait of up to five seconds.
    TileNavigation::handleTilesNavigation(context(), web);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(testing_support::waitUntil(
        [&] { return message() == u"Could not open file:///etc/passwd"_qs; }, std::chrono::seconds(5)));
    EXPECT_EQ(nav.depth(), 1);
}

// Two taps give two screens on top of home, a depth of 3: a repeated tap is not swallowed. Opening
// may finish after the call returns, so the depth is waited for.
TEST_F(TileTapTest, TilesOpenTheirScreenTwiceWhenTappedTwiceAndUnroutedKindsNothing) {
    // The live series' list itself is the test catalogue's: here it stands in.
    testing_support::ScreenStandIn<LiveTestSeriesRoute> liveList;
    openOutside("0");
    TileModel builtIn;
    builtIn.type = TileType::liveTest;
    // This tile is not marked remote and brings its own target, title included.
    builtIn.screen = ScreenTarget{u"LiveTestSeries"_qs, {{u"title"_qs, u"Live Test"_qs}}};
    TileNavigation::handleTilesNavigation(context(), builtIn);
    TileNavigation::handleTilesNavigation(context(), builtIn);
    ASSERT_TRUE(testing_support::waitUntil([&] { return nav.depth() == 3; }, std::chrono::seconds(5)));
    EXPECT_EQ(nav.topRoute()->objectName(), u"LiveTestSeries"_qs);

    // Two ways to open nothing: a remote tile whose kind has no route, and a tile not marked
    // remote that carries no screen. The second is of kind notes, which would open DynamicNotes if
    // the tile were remote.
    TileModel unknown = remoteTile(TileType::mainPrimary);
    TileNavigation::handleTilesNavigation(context(), unknown);
    TileModel noScreen;
    noScreen.type = TileType::notes;
    TileNavigation::handleTilesNavigation(context(), noScreen);
    // Nothing happening cannot be waited for, so the event loop gets 100 milliseconds in which a
    // late screen could still appear. Without this the depth would be checked too early to mean
    // much.
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_EQ(nav.depth(), 3);
    EXPECT_TRUE(opened.isEmpty());
}

// The route `name` reads into with `fields`, as an R: a failure, and a default R, when it reads into
// none or into another.
template <class R>
R readAs(const char* name, const QVariantMap& fields) {
    const std::optional<AnyRoute> route = routeFromData(QString::fromLatin1(name), fields);
    // The pointer refers into the local route, so the result is returned as a copy. A fatal
    // assertion cannot be used in a function that returns a value; hence EXPECT_TRUE and the
    // default R.
    const R* typed = route ? route->as<R>() : nullptr;
    EXPECT_TRUE(typed) << name;
    return typed ? *typed : R{};
}

// The tests' and quizzes' screens that tiles, drawer entries, links, banners and the bottom bar name
// read into their routes with the fields and defaults those screens take.
TEST(TileRoutingTest, TestsAndQuizScreensNamedByDataReadIntoTheirRoutes) {
    const auto read = [](const char* name, const QVariantMap& fields) {
        return routeFromData(QString::fromLatin1(name), fields);
    };
    // Each name has to come back unchanged from the route it reads into. The assertion inside the
    // loop stops the whole test, because the next line dereferences the route.
    for (const auto& [name, fields] : std::vector<std::pair<const char*, QVariantMap>>{
             {"AllTestSeries", {{u"flag"_qs, true}}},
             {"TestSeriesWithTab", {{u"homeConfig"_qs, QString()}}},
             {"DailyQuiz", {{u"title"_qs, u"Daily Quiz"_qs}}},
             {"TestMakerHomeScreen", {{u"showAppBar"_qs, true}}},
             {"TestPassAttempts", {}}}) {
        const auto route = read(name, fields);
        ASSERT_TRUE(route) << name;
        EXPECT_EQ(route->name(), QString::fromLatin1(name));
    }
    // AllTestSeries is read without its flag here, so the flag is not required. The pointer from
    // as is only tested within the same expression, while the temporary route is still alive.
    EXPECT_TRUE(read("AllTestSeries", {})->as<AllTestSeriesRoute>());
    EXPECT_TRUE(read("TestPassAttempts", {})->as<TestPassAttemptsRoute>());

    EXPECT_EQ(readAs<TestSeriesByIdRoute>("TestSeriesById", {{u"id"_qs, u"9"_qs}}).id, u"9"_qs);
    EXPECT_EQ(readAs<LiveTestSeriesRoute>("LiveTestSeries", {{u"title"_qs, u"Live Test"_qs}}).title,
              u"Live Test"_qs);
    // A missing title is replaced by the screen's own, and a given one is kept.
    EXPECT_EQ(readAs<QuizSeriesRoute>("QuizSeries", {}).title, u"Quiz Series"_qs);
    EXPECT_EQ(readAs<QuizSeriesRoute>("QuizSeries", {{u"title"_qs, u"Weekly"_qs}}).title, u"Weekly"_qs);
    EXPECT_EQ(readAs<SavedQuestionsScreenRoute>("SavedQuestionsScreen", {{u"title"_qs, u"Saved"_qs}}).title,
              u"Saved"_qs);
    EXPECT_EQ(readAs<StudentReportRoute>("StudentReport", {{u"title"_qs, u"Report"_qs}}).title, u"Report"_qs);

    struct AppBarCase {
        QVariantMap fields;
        bool showAppBar;
    };
    // The bar is shown unless the data says otherwise: no field at all gives true.
    for (const AppBarCase& c : {AppBarCase{{{u"title"_qs, u"Free"_qs}, {u"showAppBar"_qs, true}}, true},
                                AppBarCase{{{u"showAppBar"_qs, false}}, false}, AppBarCase{{}, true}}) {
        const auto route = read("PreviousYear", c.fields);
        const auto* free = route ? route->as<PreviousYearRoute>() : nullptr;
        ASSERT_TRUE(free);
        // A field that is not in the map reads as an empty string, so a missing title is expected
        // to stay empty here, unlike that of QuizSeries above.
        EXPECT_EQ(free->title, c.fields.value(u"title"_qs).toString());
        EXPECT_EQ(free->showAppBar, c.showAppBar);
    }
    // The test pass takes the older "showCommonAppBar" when "showAppBar" is not given.
    for (const AppBarCase& c : {AppBarCase{{{u"title"_qs, u"Test Pass"_qs}, {u"showAppBar"_qs, true}}, true},
                                AppBarCase{{{u"showCommonAppBar"_qs, false}}, false},
                                AppBarCase{{{u"showAppBar"_qs, true}, {u"showCommonAppBar"_qs, false}}, true},
                                AppBarCase{{}, true}}) {
        const auto route = read("TestPassScreen", c.fields);
        const auto* pass = route ? route->as<TestPassScreenRoute>() : nullptr;
        ASSERT_TRUE(pass);
        EXPECT_EQ(pass->title, c.fields.value(u"title"_qs).toString());
        EXPECT_EQ(pass->showAppBar, c.showAppBar);
    }
}

}  // namespace
}  // namespace app
