#pragma once

#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "app/screens/routes/live_views_routes.h"
#include "platform/ui/route_aware.h"

namespace app {

// The waiting screen of a live-class link or notification: it hands the class to the live-video
// opener once, however often it is shown again, refuses back meanwhile, and gives way to the
// player (or closes when the opener refuses the class).
class LiveClassRedirectionScreen : public QWidget, public platform::RouteAware {
    Q_OBJECT
public:
    // Without a purchase answered, the opener's own details read decides.
    using Params = LiveClassRedirectionRoute;
    explicit LiveClassRedirectionScreen(Params params, QWidget* parent = nullptr);
    // The live-class card handed to the opener.
    static nlohmann::ordered_json card(const Params& params);

    bool handled() const { return m_handled; }
    // Runs the hand-over unless it ran already.
    void handleVideoClick();

    bool routeWillPop() override { return false; }

private:
    Params m_params;
    bool m_handled = false;
};

}  // namespace app
