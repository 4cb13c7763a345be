#pragma once

#include "desktop/tessel/views/tessel_layer_delegate.h"
#include "platform/embedder/encodable_value.h"
#include "platform/embedder/method_channel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tessel {
class TesselLayer;
enum class TesselState : int;
}  // namespace tessel

namespace tessel_bridge {

// What "open" asks for.
struct SurfaceOpenRequest {
    QUrl url;
    bool isLocalFile = false;
    QString referer;
    std::vector<std::pair<QString, QString>> headers;  // without the Referer
    double startSeconds = 0;
    bool looping = false;
    // The app's number for this video, told back in each of its values.
    std::int64_t id = 0;

    // None, with the reason in `error`, for arguments that are no map, a link that is neither an
    // http(s) address nor an absolute file path, or values of the wrong kind.
    static std::optional<SurfaceOpenRequest> read(const platform::EncodableValue& arguments, QString& error);
};

// What the surface reports to the app, compared whole so that only changes go out.
struct SurfaceValue {
    std::int64_t position = 0;
    std::int64_t duration = 0;
    std::int64_t bufferedStart = 0;
    std::int64_t bufferedEnd = 0;
    bool playing = false;
    bool buffering = false;
    bool initialized = false;
    double volume = 1.0;
    double speed = 1.0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    QString error;
    bool completed = false;
    std::int64_t id = 0;  // of the open the value tells of

    bool operator==(const SurfaceValue&) const = default;
    platform::EncodableValue toEncodable() const;
};

// The native view of one "TSVideoSurface": the engine's picture alone, filling the view, driven by
// a playback controller that the app opens, plays and disposes over the view's own channel
// "ts_player/surface/<viewId>", so that several surfaces never answer for each other. Its value
// goes back on the same channel as "value" calls, on change and at most every 100 ms, each with the
// id the open gave. Another "open" on an open surface plays the new link on the same engine and
// picture. Moving the view to another parent keeps the player; "dispose" or destruction releases
// it. Main thread only.
class TesselSurfaceView final : public QWidget, public tessel::TesselLayerDelegate {
    Q_OBJECT
public:
    // The least time between two value reports, in ms; the report that answers an open goes at once.
    static constexpr int kValueInterval = 100;
    // How often a paused seek looks for its first frame, and for how long at most: the frame comes
    // once the engine has decoded its way to the new place, which takes as long as the machine
    // needs. It stops earlier when the frame shows, playing starts or another seek ends.
    static constexpr int kSeekFrameInterval = 20;
    static constexpr int kSeekFrameWaitMs = 10000;

    TesselSurfaceView(std::int64_t viewId, platform::BinaryMessenger* messenger, QWidget* parent = nullptr);
    ~TesselSurfaceView() override;

    static QString channelName(std::int64_t viewId);
    const QString& channelName() const { return m_channel.name(); }
    // None before "open" and after "dispose".
    tessel::TesselLayer* playerLayer() const { return m_layer.get(); }
    bool isDisposed() const { return m_isDisposed; }
    SurfaceValue value() const;

    // --- TesselLayerDelegate ---------------------------------------------------------------
    void player(tessel::TesselLayer& layer, tessel::TesselState state) override;
    void player(tessel::TesselLayer& layer, double currentTime, double totalTime) override;
    void player(tessel::TesselLayer& layer, const tessel::TesselError* finish) override;
    void player(tessel::TesselLayer& layer, int bufferedCount, double consumeTime) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void handle(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    void open(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    void seek(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    void setSpeed(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    void setVolume(const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result);
    // Ends the player (and its picture) and answers a pending "open" with `code`.
    void releasePlayer(const QString& code, const QString& message);
    // Ends what is the playing video's own (a pending "open", answered with `code`, and its
    // timers); the player and its picture stay.
    void endVideo(const QString& code, const QString& message);
    void attachPicture();
    // Reports the value, read in `state` when given (a state the controller is telling of and
    // does not hold yet).
    void reportValue(std::optional<tessel::TesselState> state = std::nullopt);
    SurfaceValue valueIn(std::optional<tessel::TesselState> state) const;
    // Paused, the engine draws nothing after a seek: the first frame at the new place is drawn as
    // soon as it is decoded, so the picture follows the seek bar.
    void drawFrameAfterSeek();

    platform::MethodChannel m_channel;
    std::unique_ptr<tessel::TesselLayer> m_layer;
    QPointer<QWidget> m_picture;
    std::unique_ptr<platform::MethodResult> m_pendingOpen;
    bool m_isOpened = false;
    bool m_isDisposed = false;
    std::int64_t m_openId = 0;
    QString m_error;
    SurfaceValue m_lastReported;
    bool m_hasReported = false;
    QElapsedTimer m_sinceReport;
    QTimer m_pollTimer;   // what changes without a report of the controller (the buffered range)
    QTimer m_trailTimer;  // a change that came too soon after the last report
    QTimer m_seekFrameTimer;
    const void* m_frameBeforeSeek = nullptr;  // the picture's frame when the seek ended
    QElapsedTimer m_seekFrameWait;
};

}  // namespace tessel_bridge
