/*
 * Supplies the size, column counts, icon, gradient and shadow of the home tiles. Flavor settings
 * come first: a height, width or icon set there wins, and the rest is worked out from the window
 * size or the built-in icon table. The width falls back to the height, so changing how the height
 * is found can also change the width. Nothing is cached here, so each call reflects the settings,
 * window and review mode of that moment.
 */
#include "app/helpers/ui_helper.h"

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/models/tile_style.h"
#include "app/storage/default_config.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

using T = TileType;

// The kinds whose icon is not the `courses` picture.
const QString* tileIconAsset(TileType type) {
    // Returns a pointer so that null can say "no picture of its own" without copying a string.
    // This relies on each accessor returning a reference to a string that outlives the call; one
    // that returned a temporary could not be used here.
    switch (type) {
        case T::audio:
            return &AssetHelper::audio();
        case T::freeClass:
            return &AssetHelper::freeClassIcon();
        case T::freeFolderCourses:
            return &AssetHelper::freeFolderCourses();
        case T::freeTests:
            return &AssetHelper::freeTests();
        case T::featuredVideos:
            return &AssetHelper::featuredVideosIcon();
        case T::quickLinks:
            return &AssetHelper::quickLinksIcon();
        case T::blog:
            return &AssetHelper::blogIcon();
        case T::currentAffairs:
            return &AssetHelper::currentAffairs();
        case T::shorts:
            return &AssetHelper::shortsIcon();
        case T::stockTracker:
            return &AssetHelper::stocksTrackerIcon();
        case T::marketNews:
            return &AssetHelper::marketNewsIcon();
        case T::categorizedCourses:
            return &AssetHelper::categerisedCourses();
        case T::linkedCourses:
            return &AssetHelper::linkedCourses();
        case T::paidCourses:
            return &AssetHelper::paidCourses();
        // Both timetable kinds share one picture.
        case T::videoTimetable:
        case T::timeTablePdf:
            return &AssetHelper::timetable();
        case T::tests:
            return &AssetHelper::tests();
        case T::store:
            return &AssetHelper::store();
        case T::externalBooks:
            return &AssetHelper::externalBooks();
        case T::notes:
            return &AssetHelper::notes();
        // Despite the similar name, this kind shows the docs picture and not the one for notes.
        case T::notes2:
            return &AssetHelper::docs();
        case T::dailyQuiz:
            return &AssetHelper::dailyQuiz();
        case T::quizSeries:
            return &AssetHelper::quiz();
        case T::eBooks:
            return &AssetHelper::eBooks();
        // For filters 1 to 8 the plain kind and its WithFolderId kind share a picture, so the two
        // labels must stay together when a case is edited.
        case T::folderFilter1:
        case T::folderFilter1WithFolderId:
            return &AssetHelper::folderFilterOne();
        case T::folderFilter2:
        case T::folderFilter2WithFolderId:
            return &AssetHelper::folderFilterTwo();
        case T::folderFilter3:
        case T::folderFilter3WithFolderId:
            return &AssetHelper::folderFilterThree();
        case T::folderFilter4:
        case T::folderFilter4WithFolderId:
            return &AssetHelper::folderFilterFour();
        case T::folderFilter5:
        case T::folderFilter5WithFolderId:
            return &AssetHelper::folderFilterFive();
        case T::folderFilter6:
        case T::folderFilter6WithFolderId:
            return &AssetHelper::folderFilterSix();
        case T::folderFilter7:
        case T::folderFilter7WithFolderId:
            return &AssetHelper::folderFilterSeven();
        case T::folderFilter8:
        case T::folderFilter8WithFolderId:
            return &AssetHelper::folderFilterEight();
        // Filter 9 has a single label here, unlike the eight pairs above.
        case T::folderFilter9:
            return &AssetHelper::folderFilterNine();
        case T::korvelFilter1:
            return &AssetHelper::korvelFilterOne();
        case T::korvelFilter2:
            return &AssetHelper::korvelFilterTwo();
        case T::korvelFilter3:
            return &AssetHelper::korvelFilterThree();
        case T::korvelFilter4:
            return &AssetHelper::korvelFilterFour();
        case T::korvelFilter5:
            return &AssetHelper::korvelFilterFive();
        case T::korvelFilter6:
            return &AssetHelper::korvelFilterSix();
        case T::korvelFilter7:
            return &AssetHelper::korvelFilterSeven();
        case T::korvelFilter8:
            return &AssetHelper::korvelFilterEight();
        case T::pedometer:
            return &AssetHelper::pedometer();
        // The icon is the discussion picture; instantDoubts below has its own.
        case T::allDoubts:
            return &AssetHelper::discussion();
        case T::instantDoubts:
            return &AssetHelper::instantDoubts();
        case T::videoShorts:
            return &AssetHelper::videoShortsIcon();
        case T::syllabus:
            return &AssetHelper::syllabus();
        case T::myCourses:
            return &AssetHelper::myCourses();
        case T::feeds:
            return &AssetHelper::feed();
        case T::testPass:
            return &AssetHelper::testPass();
        case T::mainPrimary:
            return &AssetHelper::mainPrimary();
        case T::mainSecondary:
            return &AssetHelper::mainSecondary();
        case T::jobAlertVacancy:
            return &AssetHelper::jobAlertVacancy();
        case T::jobAlertResult:
            return &AssetHelper::jobAlertResults();
        case T::jobAlertAdmitCard:
            return &AssetHelper::jobAlertAdmitCard();
        case T::jobAlertsCombinedTile:
            return &AssetHelper::jobAlertCombinedTile();
        case T::myZone:
            return &AssetHelper::myZone();
        case T::workshops:
            return &AssetHelper::workshops();
        case T::counselling:
            return &AssetHelper::counselling();
        case T::liveTest:
            return &AssetHelper::liveTest();
        case T::savedQuestions:
            return &AssetHelper::savedQuestion();
        case T::testMaker:
            return &AssetHelper::testMaker();
        case T::categoryWiseFolderCourses:
            return &AssetHelper::categoryWiseFolderCourses();
        case T::downloads:
            return &AssetHelper::downloads();
        case T::studentProgressReport:
            return &AssetHelper::studentProgressReport();
        case T::recentActivity:
            return &AssetHelper::recentActivity();
        // Kinds without a case end here and getTileIcon gives them the `courses` picture. Because
        // of this default, the usual compiler warning about unhandled enum values stays quiet, so
        // a new TileType needs its case added by hand.
        default:
            return nullptr;
    }
}

}  // namespace

double UIHelper::getTileHeight() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    // The flavor's height is taken as it is, whatever the window size or device.
    if (flavor.tileHeight) return *flavor.tileHeight;
    const platform::Responsive& screen = platform::Responsive::instance();
    // In a window 800 high a tablet gets 120 and a phone 101.6. The fraction is kept, so any
    // rounding is up to the caller.
    return screen.heightPercent(screen.isTablet() ? 15.0 : 12.7);
}

// Returns a copy, so a caller may change the map without touching the flavor. Review mode is asked
// on every call, and a caller that keeps the map does not see a later switch.
std::map<ScreenClass, int> UIHelper::getTileSpan() {
    const FlavorConfig& flavor = FlavorConfig::instance();
    return DefaultConfig::inReviewMode() ? flavor.tileSpanReview : flavor.tileSpan;
}

// The fallback is the result of getTileHeight, including a height set by the flavor: with
// tileHeight 90 and no tileWidth, the tile is 90 wide. value_or evaluates its argument first, so
// the height is computed even when a width is set.
double UIHelper::getTileWidth() { return FlavorConfig::instance().tileWidth.value_or(getTileHeight()); }

QString UIHelper::getTileIcon(TileType type) {
    // Bound by reference to avoid copying the map on each lookup. The chosen icon is returned by
    // value.
    const auto& custom = FlavorConfig::instance().customTileIcons;
    // A custom icon is looked up before the table, so a flavor can replace any kind's picture,
    // including those that would otherwise fall back to `courses`.
    if (auto it = custom.find(type); it != custom.end()) return it->second;
    const QString* asset = tileIconAsset(type);
    // The table's null is resolved here, so every kind gets an asset.
    return asset ? *asset : AssetHelper::courses();
}

TileGradient UIHelper::tileGradient(std::uint32_t first, std::uint32_t second,
                                    std::optional<std::vector<std::uint32_t>> colors,
                                    std::optional<std::vector<double>> stops) {
    // The points run from -1 at the left edge to 1 at the right, with 0 as the vertical middle.
    // `colors` and `stops` fall back independently: given colours replace `first` and `second`
    // entirely, while missing stops are still the two defaults. Passing three colours without
    // stops therefore yields 3 colours and 2 stops, so pass both lists together and keep their
    // lengths equal.
    return TileGradient{QPointF(-1, 0), QPointF(1, 0),
                        colors.value_or(std::vector<std::uint32_t>{first, second}),
                        stops.value_or(std::vector<double>{0, 0.75})};
}

TileShadow UIHelper::tileShadow(std::uint32_t color, double blurRadius) {
    // Only the colour and blur vary between tiles; the offset and the last value are the same for
    // all. The values are given by position, so their order must follow the fields of TileShadow.
    return TileShadow{color, QPointF(0, 4), blurRadius, 0};
}

}  // namespace app
