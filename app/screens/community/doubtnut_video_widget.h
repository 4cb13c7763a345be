#pragma once

#include <QDateTime>
#include <QWidget>
#include <memory>

namespace app {

class VideoPlayerController;
class ViewAnswerBloc;

// The answer video with the standard controls. It counts how long it is open and, when it goes,
// sends that time and the player's position as the view's statistics.
class DoubtnutVideoWidget : public QWidget {
    Q_OBJECT

public:
    // The statistics go to `bloc`.
    DoubtnutVideoWidget(QString videoUrl, QString viewId, std::shared_ptr<ViewAnswerBloc> bloc,
                        QWidget* parent = nullptr);
    ~DoubtnutVideoWidget() override;

    VideoPlayerController* controller() const { return m_controller.get(); }

private:
    QString m_viewId;
    std::shared_ptr<ViewAnswerBloc> m_bloc;
    QDateTime m_openedAt;
    std::shared_ptr<VideoPlayerController> m_controller;
};

}  // namespace app
