#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>

class QLabel;
class QToolButton;

namespace app {

class VideoPlayerController;

// A voice message in a bubble: loads its file at once over the program's media surface (never
// shown), keeps the given length until the file's own is known (for good when it cannot load),
// and plays and pauses from its button. Disposed with its bubble.
class VoiceMessagePlayer : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kUserFallback{5000};
    static constexpr std::chrono::seconds kAdminFallback{5};

    VoiceMessagePlayer(QString url, std::chrono::milliseconds fallbackLength, QWidget* parent = nullptr);
    ~VoiceMessagePlayer() override;

    std::chrono::milliseconds length() const { return m_length; }
    std::chrono::milliseconds position() const;
    bool isLoaded() const { return m_loaded; }
    bool hasFailed() const { return m_failed; }
    bool isPlaying() const;
    bool isDisposed() const { return m_disposed; }
    QToolButton* playButton() const { return m_button; }
    QString timeText() const;

    void play();
    void pause();
    void dispose();

Q_SIGNALS:
    void changed();

private:
    static void load(QPointer<VoiceMessagePlayer> self, std::shared_ptr<VideoPlayerController> controller);
    void refresh();

    QString m_url;
    std::chrono::milliseconds m_length;
    std::shared_ptr<VideoPlayerController> m_controller;
    bool m_loaded = false;
    bool m_failed = false;
    bool m_disposed = false;
    QToolButton* m_button = nullptr;
    QLabel* m_time = nullptr;
};

}  // namespace app
