#pragma once

#include <QPointer>
#include <QWidget>

#include "app/models/video_qualities_choice.h"

namespace app {

// The "Select Quality" sheet: one row per link of its mode. A tap closes the sheet and opens the
// chosen player from `context` (links to download: the sheet closes with the chosen link).
class VideoQualitiesPopup : public QWidget {
    Q_OBJECT

public:
    VideoQualitiesPopup(VideoQualitiesChoice choice, QPointer<QWidget> context, QWidget* parent = nullptr);

    const VideoQualitiesChoice& choice() const { return m_choice; }

private:
    void pick(std::size_t entry);

    VideoQualitiesChoice m_choice;
    QPointer<QWidget> m_context;
};

}  // namespace app
