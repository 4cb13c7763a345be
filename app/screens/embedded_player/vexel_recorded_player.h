#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "app/config/configuration_model.h"
#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/screens/embedded_player/recorded_player_frame.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "platform/bloc/subscription.h"

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace app {

class AspectStack;
class PlayerWebView;
class ViewLimitGate;

// A recorded lecture of the streaming platform: the platform's player page for the item (with
// its cookie and the player referer) at 16:9, under it the title, the actions and the comments or
// marks, or the lecture's PDF. At closing the position is read out of the page, saved and
// reported.
class VexelRecordedPlayer : public QWidget {
    Q_OBJECT

public:
    using Params = VexelRecordedPlayerRoute;

    explicit VexelRecordedPlayer(Params params, QWidget* parent = nullptr);
    ~VexelRecordedPlayer() override;

    PlayerWebView* webView() const { return m_webView; }
    bool isFullScreen() const { return m_fullScreen; }
    void onFullScreenButton();

    // The position the page's script answered, as the screen reads it: whole seconds as text for a
    // number, the text itself for anything else, empty for no answer.
    static QString positionText(const std::optional<QString>& scriptResult);
    // What a closing saves and reports for that text: the seconds and the reported position; none
    // when the text is empty or no number.
    struct Closing {
        std::int64_t seconds = 0;
        QString currentPosition;
        bool operator==(const Closing&) const = default;
    };
    static std::optional<Closing> closingPosition(const QString& text);

    static QString positionScript();
    static QString seekScript(std::int64_t seconds);
    // The link a download takes, or null when the user chose none.
    static QCoro::Task<std::optional<QString>> getDownloadUrl(CourseRecordData content,
                                                              std::optional<AllCourseData> course,
                                                              QPointer<QWidget> context);
    static QString withoutPlaylistEnding(QString link);

    void seekToTimestamp(std::int64_t seconds);
    void onDownloadButtonPressed();

private:
    void showPlayer();
    void drawAttachments();
    QWidget* buildActionButtonsRow(const CourseRemoteConfig& courseConfig);
    void setFullScreen(bool on);
    static QCoro::Task<> download(QPointer<VexelRecordedPlayer> self, CourseRecordData content,
                                  std::optional<AllCourseData> course);

    Params m_params;
    RecordedPlayerFrame m_frame;
    ConfigurationHandle m_configuration;
    std::unique_ptr<ViewLimitGate> m_gate;
    QWidget* m_column = nullptr;
    AspectStack* m_playerArea = nullptr;
    PlayerWebView* m_webView = nullptr;
    QWidget* m_shields = nullptr;
    QWidget* m_attachments = nullptr;
    QVBoxLayout* m_attachmentsLayout = nullptr;
    QWidget* m_attachmentsContent = nullptr;
    platform::Subscription m_pdfSubscription;
    bool m_fullScreen = false;
    bool m_pageRequested = false;
};

}  // namespace app
