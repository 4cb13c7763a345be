#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "app/screens/embedded_player/ts_player_config.h"
#include "platform/embedder/platform_view_registry.h"

namespace app {

// The native player, a "TSPLayerView" of the program's view registry, kept at 16:9 inside its
// space. Without a registry or factory it stays empty.
class TsPlayerView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kViewType = "TSPLayerView";

    explicit TsPlayerView(const TsPlayerConfig& config, QWidget* parent = nullptr);
    ~TsPlayerView() override;

    platform::PlatformView* platformView() const { return m_view; }

    // Ends the player while its view is still in its window: the view is taken out of this
    // screen (kept alive, hidden, in `keeper`) until the native side answered with the position,
    // so a closing screen's tear-down cannot lose it. `keeper` should be a widget of the same
    // window that outlives the screen: the native GL picture then keeps its context (a window of
    // its own would make a new one just to drop it). Null keeps it in a window of its own.
    // `done` hears the position (null without a player).
    void disposeAndGetTime(QWidget* keeper, std::function<void(std::optional<double>)> done);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPointer<platform::PlatformView> m_view;
    bool m_shown = false;
};

}  // namespace app
