#pragma once

#include <QWidget>
#include <memory>

class QPushButton;

namespace tessel {

class PictureInPictureContentSource;
class PictureInPictureView;

// The floating window: the video above a row of play/pause, skip back, skip forward, "return" and
// "close". Play/pause and skips go to the content source's playback delegate; "return" and
// "close" (also the window manager's close) are announced for the controller to handle.
class PictureInPictureWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSkipInterval = 15;

    explicit PictureInPictureWindow(std::shared_ptr<PictureInPictureContentSource> source);

    void setContentSource(std::shared_ptr<PictureInPictureContentSource> source);
    PictureInPictureView& videoView() const { return *m_video; }
    QPushButton& playPauseButton() const { return *m_playPause; }
    QPushButton& skipBackwardButton() const { return *m_skipBackward; }
    QPushButton& skipForwardButton() const { return *m_skipForward; }
    QPushButton& returnButton() const { return *m_return; }
    QPushButton& closeButton() const { return *m_close; }

Q_SIGNALS:
    void closeRequested();
    void returnRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void updatePlayPause();
    void skip(double seconds);

    std::shared_ptr<PictureInPictureContentSource> m_source;
    PictureInPictureView* m_video;
    QPushButton* m_playPause;
    QPushButton* m_skipBackward;
    QPushButton* m_skipForward;
    QPushButton* m_return;
    QPushButton* m_close;
};

}  // namespace tessel
