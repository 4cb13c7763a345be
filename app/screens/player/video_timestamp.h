#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/models/video_timestamp_model.h"
#include "platform/bloc/subscription.h"

class QVBoxLayout;

namespace app {

class VideoTimestampBloc;

// "Transcripts": the chapter marks of the video under the player, fetched when it is made. Only
// this video's list is shown, so the last video's marks never appear here; a tap hands the mark
// to the screen, which seeks.
class VideoTimestamp : public QWidget {
    Q_OBJECT

public:
    using OnTap = std::function<void(const VideoTimestampModel&)>;
    VideoTimestamp(std::string courseId, std::string videoId, bool folderWiseCourse, OnTap onTimestampTap,
                   QWidget* parent = nullptr);
    ~VideoTimestamp() override;

    int rowCount() const { return static_cast<int>(m_shown.size()); }

private:
    void draw(const std::vector<VideoTimestampModel>& timestamps);

    std::string m_videoId;
    OnTap m_onTap;
    std::shared_ptr<VideoTimestampBloc> m_bloc;
    platform::Subscription m_subscription;
    std::vector<VideoTimestampModel> m_shown;
    QVBoxLayout* m_rows = nullptr;
};

// One mark: a play icon, the start as hh:mm:ss and the title.
class VideoTimestampItem : public QWidget {
    Q_OBJECT

public:
    VideoTimestampItem(VideoTimestampModel timestamp, VideoTimestamp::OnTap onTap, QWidget* parent = nullptr);

    // "01:02:05" for 3725; a start that is no whole number shows as it came.
    static QString startText(const std::string& fromTime);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    VideoTimestampModel m_timestamp;
    VideoTimestamp::OnTap m_onTap;
};

}  // namespace app
