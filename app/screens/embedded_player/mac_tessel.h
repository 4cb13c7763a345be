#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/config/course_remote_config.h"
#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/download_object.h"
#include "app/screens/embedded_player/ts_player_config.h"
#include "app/screens/player/video_timestamp.h"
#include "platform/bloc/subscription.h"

class QToolButton;
class QVBoxLayout;

namespace app {

class PdfOnPlayerBloc;
class TsPlayerView;

// The desktop layout of the native player: the video, a floating button that opens and closes the
// side panel (and can be dragged anywhere over the layout), and the panel with the title, the
// time left, the actions and the comments or marks, or the lecture's PDF in their place.
class MacTessel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kButtonSize = 40;

    struct Params {
        TsPlayerConfig config;
        CourseRemoteConfig courseConfig;
        std::function<QWidget*(const CourseRemoteConfig&)> topRowBuilder;
        std::optional<CourseRecordData> content;
        bool isDownloaded = false;
        bool folderWiseCourse = false;
        CourseWiseDownloadData downloadGroup;
        std::optional<AllCourseData> course;  // the PDF's downloads go under it
        QString timeLeft;
        std::shared_ptr<PdfOnPlayerBloc> pdfBloc;
        VideoTimestamp::OnTap onTimestampTap;
    };

    explicit MacTessel(Params params, QWidget* parent = nullptr);
    ~MacTessel() override;

    TsPlayerView* playerView() const { return m_player; }
    bool isPanelOpen() const { return m_isPanelOpen; }
    QPoint buttonOffset() const { return m_buttonOffset; }
    QToolButton* floatingButton() const { return m_button; }
    QWidget* panel() const { return m_panel; }

    void toggleRightPanel();
    // Where a dragged button lands: the drop offset kept inside the layout.
    void dropButtonAt(QPoint offset);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawPanel();
    QWidget* buildPanelColumn();
    void placeButton();

    Params m_params;
    bool m_isPanelOpen = false;
    QPoint m_buttonOffset{20, 20};
    QWidget* m_playerArea = nullptr;
    TsPlayerView* m_player = nullptr;
    QToolButton* m_button = nullptr;
    QWidget* m_panel = nullptr;
    QVBoxLayout* m_panelBody = nullptr;
    QWidget* m_panelContent = nullptr;
    platform::Subscription m_pdfSubscription;
    std::optional<QPoint> m_pressAt;
    QPoint m_grabOffset;
    bool m_dragging = false;
};

}  // namespace app
