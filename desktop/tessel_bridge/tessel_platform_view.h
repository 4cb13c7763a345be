#pragma once

#include "platform/embedder/encodable_value.h"
#include "platform/embedder/method_channel.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

namespace tessel {
class MacVideoPlayerView;
class TesselLayer;
}  // namespace tessel

namespace tessel_bridge {

// What the app asks of one player view when it creates it.
struct PlayerViewParameters {
    std::optional<QString> videoUrl;
    bool isDownloaded = false;  // the address is a file path
    std::optional<QString> name;
    std::optional<QString> watermarkText;
    QString referer;
    double delay = 2.0;  // seconds between the watermark's moves

    // Takes each key only when the arguments are a text-keyed map and its value is a text.
    static PlayerViewParameters read(const platform::EncodableValue& arguments);
};

// The native view of one "TSPLayerView": holds the desktop player view, which fills it, plays the
// address it was created with under the watermark and the title, and answers
// "ts_player/method_channel". A call whose arguments name a "viewId" goes to that view (an error
// "DEALLOCATED" once it is gone), so that a closing screen's late call cannot end the player of
// the screen opened after it; any other call goes to the newest view (the handler holds it
// weakly). Torn down once: by the channel, when it is taken from its parent, or when it is
// destroyed. Main thread only.
class TesselPlatformView final : public QWidget {
    Q_OBJECT
public:
    TesselPlatformView(const platform::EncodableValue& arguments, platform::BinaryMessenger* messenger,
                       QWidget* parent = nullptr, std::int64_t viewId = -1);
    ~TesselPlatformView() override;

    const PlayerViewParameters& parameters() const { return m_parameters; }
    // None before setup and after teardown.
    tessel::MacVideoPlayerView* playerView() const { return m_playerView.get(); }
    tessel::TesselLayer* playerLayer() const;
    bool isTornDown() const { return m_isTornDown; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupPlayer();
    void teardownPlayer();
    void setupMethodChannel();
    void handle(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    // The methods that need a player, each called only while there is one.
    void answerCurrentPlaybackTime(const platform::MethodCall& call,
                                   std::unique_ptr<platform::MethodResult> result);
    void answerSeek(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    void answerDuration(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    void answerPlay(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    void answerPlayerState(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);

    PlayerViewParameters m_parameters;
    std::int64_t m_viewId;
    platform::MethodChannel m_methodChannel;
    std::unique_ptr<tessel::MacVideoPlayerView> m_playerView;
    bool m_isTornDown = false;
};

}  // namespace tessel_bridge
