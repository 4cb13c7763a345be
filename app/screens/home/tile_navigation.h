#pragma once

class QWidget;

namespace app {

struct TileModel;

// The one action of a tile tap, whatever look draws the tile.
class TileNavigation {
public:
    TileNavigation() = delete;

    // Opens the tile's screen on `context`'s navigator: a document tile's by its kind, a built-in
    // tile's own. A web-page tile opens its address outside the app instead when the server
    // configuration asks for it ("No URL found" when it has none). A tile without a screen does
    // nothing.
    static void handleTilesNavigation(QWidget* context, const TileModel& tile);
};

}  // namespace app
