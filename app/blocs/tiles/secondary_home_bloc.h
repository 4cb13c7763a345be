#pragma once

#include <variant>
#include <vector>

#include "app/config/configuration_model.h"
#include "app/models/tile_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadDashBoardTiles {
    ConfigurationModel configuration;
    bool operator==(const LoadDashBoardTiles&) const = default;
};
using SecondaryHomeEvent = std::variant<LoadDashBoardTiles>;

struct SecondaryHomeInitial {
    bool operator==(const SecondaryHomeInitial&) const = default;
};
struct DashboardTilesLoaded {
    std::vector<TileModel> tiles;
    bool operator==(const DashboardTilesLoaded&) const = default;
};
using SecondaryHomeState = std::variant<SecondaryHomeInitial, DashboardTilesLoaded>;

// The home tile set: the built-in set in review mode (or when the flavor reads no app-settings
// document), else the document's tiles in its order; the test-pass tile stays only where the
// student's subscription and the server configuration allow it.
class SecondaryHomeBloc : public platform::Bloc<SecondaryHomeEvent, SecondaryHomeState> {
public:
    // `network` must outlive the state machine.
    explicit SecondaryHomeBloc(NetworkHelper& network);

    // Whether the test-pass tile stays; stores whether the student can buy a pass and the
    // subscription record. Never fails.
    QCoro::Task<bool> testPassRule(TestPassRemoteConfig block, bool inReviewMode);

private:
    QCoro::Task<> onLoad(LoadDashBoardTiles event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
