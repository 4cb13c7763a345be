/*
 * Builds the home tiles and puts them in order, keeping no state between calls. The list starts
 * with one tile for each built-in kind, loses the kinds the configuration hides and gains its
 * folder filters, and is then filtered for review mode and sorted by the flavor's sequence. Folder
 * filters that are new to the list go to its end, so sorting has to come after they are added if
 * the sequence is to place them.
 */
#include "app/blocs/tiles/app_settings_helper.h"

#include <algorithm>
#include <array>

#include "app/blocs/tiles/tile_routes.h"
#include "app/flavors/flavor_config.h"
#include "app/flavors/secondary_home_config.h"
#include "app/storage/default_config.h"

namespace app {
namespace {

using T = TileType;

// The order here is the order of the default tiles, and it stays the final one when the flavor has
// no sequence. The size must match the entries: one entry too many does not compile, while a
// missing one is silently filled with the zero value of TileType and yields an extra tile.
constexpr std::array<TileType, 45> kBuiltInKinds{T::counselling,
                                                 T::workshops,
                                                 T::myZone,
                                                 T::audio,
                                                 T::testPass,
                                                 T::timeTablePdf,
                                                 T::feeds,
                                                 T::instantDoubts,
                                                 T::syllabus,
                                                 T::myCourses,
                                                 T::externalBooks,
                                                 T::allDoubts,
                                                 T::myDoubts,
                                                 T::freeFolderCourses,
                                                 T::freeTests,
                                                 T::folderCourses,
                                                 T::categorizedCourses,
                                                 T::paidCourses,
                                                 T::tests,
                                                 T::freeClass,
                                                 T::featuredVideos,
                                                 T::quickLinks,
                                                 T::store,
                                                 T::shorts,
                                                 T::blog,
                                                 T::dailyQuiz,
                                                 T::quizSeries,
                                                 T::linkedCourses,
                                                 T::eBooks,
                                                 T::notes2,
                                                 T::videoTimetable,
                                                 T::pedometer,
                                                 T::videoShorts,
                                                 T::notes,
                                                 T::currentAffairs,
                                                 T::jobAlertVacancy,
                                                 T::jobAlertAdmitCard,
                                                 T::jobAlertResult,
                                                 T::liveTest,
                                                 T::savedQuestions,
                                                 T::testMaker,
                                                 T::categoryWiseFolderCourses,
                                                 T::downloads,
                                                 T::studentProgressReport,
                                                 T::recentActivity};

// Kept apart from the built-in kinds because these tiles exist only when the configuration has a
// shown setting for them.
constexpr std::array<TileType, 8> kFolderFilters{T::folderFilter1, T::folderFilter2, T::folderFilter3,
                                                 T::folderFilter4, T::folderFilter5, T::folderFilter6,
                                                 T::folderFilter7, T::folderFilter8};

TileModel builtInTile(TileType type, const QString& title, std::optional<ScreenTarget> screen) {
    TileModel tile;
    tile.type = type;
    tile.title = title.toStdString();
    tile.screen = std::move(screen);
    return tile;
}

// Positions of the flavor's sequence by kind; -1 for a kind it does not name.
std::array<int, kTileTypeCount> sequencePositions(const QStringList& sequence) {
    std::array<int, kTileTypeCount> positions;
    positions.fill(-1);
    // The first mention of a kind wins: for the names tests, blog, tests the positions are tests 0
    // and blog 1. A name that matches no kind is skipped but still uses up its index, which does
    // no harm since positions are only compared with each other.
    for (int i = 0; i < sequence.size(); ++i)
        if (const auto type = tileTypeFromName(sequence[i].toStdString()))
            if (positions[static_cast<std::size_t>(tileTypeIndex(*type))] < 0)
                positions[static_cast<std::size_t>(tileTypeIndex(*type))] = i;
    return positions;
}

}  // namespace

std::vector<TileModel> AppSettingsHelper::defaultHomeTiles(const SecondaryHomeConfig& config,
                                                           const QString& configName) {
    std::vector<TileModel> tiles;
    tiles.reserve(kBuiltInKinds.size());
    for (TileType type : kBuiltInKinds) {
        TileRoutes::Input input{type, config.title(type), {}, {}, {}, configName};
        if (type == T::instantDoubts) input.title = QStringLiteral("Quick Solutions");
        // Built before the title may be reset below, because the title is dereferenced here. The
        // screen is filled in once the route input is final.
        TileModel tile = builtInTile(type, *input.title, std::nullopt);
        // Only the route goes without a title; the tile already has its own copy and still shows
        // it.
        if (type == T::downloads) input.title.reset();
        tile.screen = TileRoutes::route(input);
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

void AppSettingsHelper::handleLocalTileConfiguration(const SecondaryHomeConfig& config,
                                                     std::vector<TileModel>& tiles) {
    // Goes first, so the folder filters below are added to a list that holds only shown kinds.
    std::erase_if(tiles, [&config](const TileModel& tile) { return !config.shows(tile.type); });
    for (TileType type : kFolderFilters) {
        const HomeTileSetting* setting = config.find(type);
        // A folder filter needs an explicit setting: with none, or with one that is not shown, no
        // tile is made.
        if (!setting || !setting->show) continue;
        TileModel tile = builtInTile(
            type, setting->title,
            TileRoutes::getFolderFilterScreen(setting->examId.toStdString(), std::nullopt, setting->title));
        // A tile of this kind already in the list is replaced where it stands, so applying the
        // configuration again to the same list adds no duplicates.
        auto existing =
            std::find_if(tiles.begin(), tiles.end(), [type](const TileModel& t) { return t.type == type; });
        if (existing != tiles.end())
            *existing = std::move(tile);
        else
            tiles.push_back(std::move(tile));
    }
}

std::vector<TileModel> AppSettingsHelper::sortAndFilterTiles(std::vector<TileModel> tiles,
                                                             bool inReviewMode) {
    // Applies whether or not the flavor has a sequence, so it must stay ahead of the early return
    // below.
    if (inReviewMode) {
        const auto& paid = DefaultConfig::paidTiles();
        std::erase_if(tiles, [&paid](const TileModel& tile) {
            return std::find(paid.begin(), paid.end(), tile.type) != paid.end();
        });
    }
    const QStringList& sequence = FlavorConfig::instance().customTileSequence;
    if (sequence.isEmpty()) return tiles;
    const auto positions = sequencePositions(sequence);
    const auto position = [&positions](TileType type) {
        return positions[static_cast<std::size_t>(tileTypeIndex(type))];
    };
    // Named kinds come first in sequence order, the others follow by their index in TileType. With
    // tests at 0 and blog at 1, the tiles blog, store, tests become tests, blog, store. Tiles of
    // the same kind compare equal and keep their relative order because the sort is stable.
    std::stable_sort(tiles.begin(), tiles.end(), [&position](const TileModel& a, const TileModel& b) {
        const int pa = position(a.type);
        const int pb = position(b.type);
        if (pa >= 0 && pb >= 0) return pa < pb;
        // Exactly one of the two is named here, and that one goes first. Without this case the -1
        // of an unnamed kind would have to be compared with real positions and would sort ahead of
        // them.
        if (pa >= 0 || pb >= 0) return pa >= 0;
        return tileTypeIndex(a.type) < tileTypeIndex(b.type);
    });
    return tiles;
}

std::vector<TileModel> AppSettingsHelper::prepareAdditionalTiles(std::vector<TileModel> tiles) {
    return tiles;
}

}  // namespace app
