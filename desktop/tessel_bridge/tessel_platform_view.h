#pragma once

#include "desktop/tessel/views/tessel_layer_delegate.h"
#include "platform/embedder/encodable_value.h"
#include "platform/embedder/method_channel.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace tessel {
class TesselLayer;
}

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

// The native view of one "TSPLayerView": plays the address it was created with in a controller
// whose engine's picture fills the view, and answers "ts_player/method_channel" (the newest view
// answers; the handler holds it weakly). Torn down once: by the channel, when it is taken from
// its parent, or when it is destroyed. Main thread only.
class TesselPlatformView final : public QWidget, public tessel::TesselLayerDelegate {
    Q_OBJECT
public:
    TesselPlatformView(const platform::EncodableValue& arguments, platform::BinaryMessenger* messenger,
                       QWidget* parent = nullptr);
    ~TesselPlatformView() override;

    const PlayerViewParameters& parameters() const { return m_parameters; }
    tessel::TesselLayer* playerLayer() const { return m_layer.get(); }
    bool isTornDown() const { return m_isTornDown; }

    // --- TesselLayerDelegate -----------------------------------------------------------------
    void player(tessel::TesselLayer& layer, tessel::TesselState state) override;
    void player(tessel::TesselLayer& layer, double currentTime, double totalTime) override;
    void player(tessel::TesselLayer& layer, const tessel::TesselError* finish) override;
    void player(tessel::TesselLayer& layer, int bufferedCount, double consumeTime) override;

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
    // Puts the engine's picture into this view (the engine makes it once it knows the video).
    void showEngineView();

    PlayerViewParameters m_parameters;
    platform::MethodChannel m_methodChannel;
    std::unique_ptr<tessel::TesselLayer> m_layer;
    bool m_isTornDown = false;
};

}  // namespace tessel_bridge
