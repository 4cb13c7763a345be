#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/base/timer_seam.h"
#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/download_object.h"
#include "app/models/recorded_video_quality_model.h"
#include "app/models/video_player_model.h"
#include "app/screens/routes/video_player_routes.h"
#include "platform/bloc/subscription.h"

class QStackedLayout;
class QVBoxLayout;

namespace app {

class PdfOnPlayerBloc;
class RecordedPlayerBloc;
class VideoPlayerController;
class VideoPlayerHost;
class ViewLimitGate;

// A recorded lecture (or an audio lecture) from a network link in the app's own player, with the
// watermark, a choice of quality in the options, a resume at the saved position, and the title,
// time left, actions, comments or marks, or the lecture's PDF below. It opens paused and plays
// once the view limit lets it; at closing it saves the position and reports the time watched.
class RecordedVideoPlayer : public QWidget {
    Q_OBJECT

public:
    using Params = RecordedVideoPlayerRoute;

    static constexpr std::chrono::milliseconds kFullScreenReturn{500};

    explicit RecordedVideoPlayer(Params params, QWidget* parent = nullptr);
    ~RecordedVideoPlayer() override;

    VideoPlayerHost* playerHost() const { return m_host; }
    QString selectedQuality() const { return m_selectedQuality; }
    // The position in whole seconds as decimal text; absent while the player has none.
    std::optional<QString> getCurrentPosition() const;
    void changeVideoQuality(const QString& link);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initializeVideoController();
    void initMainPlayer(bool qualityUpdate, std::optional<std::chrono::milliseconds> startFrom);
    void showPlayer(const QString& timeLeft);
    void showVideoQualitySwitchDialog(QWidget* context);
    void customOptionsBuilder(QWidget* context, std::vector<struct OptionItem> options);
    void drawSecondBox();
    QWidget* buildInfo();
    void sizeBoxes();

    Params m_params;
    std::chrono::milliseconds m_startTime;
    std::shared_ptr<RecordedPlayerBloc> m_bloc;
    std::shared_ptr<PdfOnPlayerBloc> m_pdfBloc;
    CourseWiseDownloadData m_courseWiseDownloadData;
    QMap<QString, QString> m_refererHeader;
    QString m_selectedQuality;
    bool m_wasFullScreen = false;
    bool m_allowed = false;
    QString m_timeLeft;

    std::shared_ptr<VideoPlayerController> m_controller;
    VideoPlayerHost* m_host = nullptr;
    std::unique_ptr<ViewLimitGate> m_gate;
    platform::Subscription m_pdfSubscription;
    TimerSeam m_fullScreenTimer;

    QStackedLayout* m_body = nullptr;
    QWidget* m_playerBox = nullptr;
    QVBoxLayout* m_playerBoxLayout = nullptr;
    QWidget* m_secondBox = nullptr;
    QVBoxLayout* m_secondBoxLayout = nullptr;
    QWidget* m_secondContent = nullptr;
};

}  // namespace app
