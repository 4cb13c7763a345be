#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "platform/embedder/method_channel.h"

namespace app {

// Drives a native system-player view over its method channel and holds what that player last
// reported. Every operation does nothing while no channel is attached (as on this desktop, where
// no native player exists). The signals stand for the position, playing-state and error streams;
// after dispose() nothing more is sent.
class AVPlayerController : public QObject {
    Q_OBJECT

public:
    explicit AVPlayerController(QObject* parent = nullptr);

    std::optional<platform::MethodChannel> channel;
    bool isReady = false;
    bool isPlaying = false;
    double position = 0;
    double duration = 0;
    double seekableStart = 0;
    double seekableEnd = 0;
    std::optional<QString> errorMessage;
    // Seeks are sent only when rewinding is allowed.
    bool seekEnabled = false;
    // Times measure against the live edge (`seekableEnd`) instead of `duration`.
    bool isLive = true;

    void play();
    void pause();
    void seekTo(double seconds);
    void jumpToLive();
    void dispose();
    bool isDisposed() const { return m_disposed; }

    // What the native view reports, onto the streams.
    void reportPosition(double seconds);
    void reportError(std::optional<QString> message);
    void notifyListeners();

signals:
    void changed();
    void positionStream(double seconds);
    void playingStateStream(bool playing);
    void errorStream(const std::optional<QString>& message);

private:
    void setPlaying(bool playing);

    bool m_disposed = false;
};

}  // namespace app
