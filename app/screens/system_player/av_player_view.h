#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace app {

class AVPlayerController;

// The place of the platform's own media player. This desktop has none: the view draws a notice
// on black, no native player is made, the controller's channel stays absent and `onReady` is
// never called. Errors the controller reports still reach `onError`.
class AVPlayerView : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kNotice = "AVPlayer only supported on iOS";

    AVPlayerView(QString url, bool rewindEnabled, bool isLive, AVPlayerController& controller,
                 std::function<void()> onReady, std::function<void(const QString&)> onError,
                 QWidget* parent = nullptr);

    const QString& url() const { return m_url; }

private:
    QString m_url;
    std::function<void()> m_onReady;
};

}  // namespace app
