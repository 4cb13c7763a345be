#pragma once

#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/models/video_player_model.h"
#include "app/screens/embedded_player/recorded_player_frame.h"
#include "app/screens/routes/embedded_player_routes.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace app {

class AspectStack;
class PlayerWebView;
class RecordedPlayerBloc;
class ViewLimitGate;

// A recorded lecture offered as a web page: the page at 16:9 with the title and the time left
// under it, or filling the screen; at closing the time spent is reported (no position).
class WebViewPlayer : public QWidget {
    Q_OBJECT

public:
    using Params = WebViewPlayerRoute;

    explicit WebViewPlayer(Params params, QWidget* parent = nullptr);
    ~WebViewPlayer() override;

    PlayerWebView* webView() const { return m_webView; }
    bool isLandscape() const { return m_isLandscape; }
    void changeOrientation();

private:
    void showPage(const QString& timeLeft);

    Params m_params;
    std::chrono::milliseconds m_startTime;
    std::shared_ptr<RecordedPlayerBloc> m_bloc;
    std::unique_ptr<ViewLimitGate> m_gate;
    bool m_isLandscape = false;
    PlayerPage m_frame;
    QWidget* m_page = nullptr;
    AspectStack* m_player = nullptr;
    PlayerWebView* m_webView = nullptr;
    QToolButton* m_layoutButton = nullptr;
    QWidget* m_details = nullptr;
};

}  // namespace app
