#pragma once

#include <optional>

#include <QString>

#include "app/base/screen_target.h"
#include "app/models/tile_model.h"

namespace app {

// Which screen each tile kind opens, and with which arguments. Targets are data: a screen is made
// only when a tile is tapped.
class TileRoutes {
public:
    TileRoutes() = delete;

    // What a route is built from. `title` absent: the target gets no title argument.
    struct Input {
        TileType type = TileType::mainPrimary;
        std::optional<QString> title;
        std::optional<std::string> link;
        std::optional<std::string> examId;
        std::optional<std::string> folderId;
        // Which home-settings record the test-series screen is given.
        QString homeConfig = QStringLiteral("secondaryHomeConfig");
    };

    // The target of a document tile's kind; none for the kinds no screen belongs to.
    static std::optional<ScreenTarget> getScreenByTileTypeForRemoteAppSettings(const TileModel& tile);
    // The same table for any input.
    static std::optional<ScreenTarget> route(const Input& input);
    // The folder catalogue a folder-filter tile opens: the folder's, the exam's, or all of it.
    static ScreenTarget getFolderFilterScreen(const std::optional<std::string>& examId,
                                              const std::optional<std::string>& folderId,
                                              const QString& title);
};

}  // namespace app
