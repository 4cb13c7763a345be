#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/blocs/bonus_episodes/connect_you_tube_state.h"
#include "platform/bloc/subscription.h"

class QLabel;

namespace app {

class ConnectYouTubeCubit;

// The video-site membership card above the folder course lists of the Plimsworth client: the
// disconnect panel while the server says the membership is linked, the live wait while a
// linking page is open, else the connect panel; only "Error loading data" while the latest
// status request failed. It asks the status when it is shown (first and again) and after each
// outcome, never on a redraw. The work runs in its own ConnectYouTubeCubit, closed with it.
class ConnectYouTubeWidget : public QWidget {
    Q_OBJECT

public:
    explicit ConnectYouTubeWidget(QWidget* parent = nullptr);
    ~ConnectYouTubeWidget() override;

    ConnectYouTubeCubit& cubit() const { return *m_cubit; }
    QWidget* disconnectPanel() const { return m_disconnectPanel; }
    QWidget* liveView() const { return m_liveView; }
    QWidget* connectPanel() const { return m_connectPanel; }
    QLabel* errorText() const { return m_error; }
    // The open disconnect dialog, else null.
    QWidget* disconnectDialog() const { return m_dialog; }

    void startYoutubeConnection();
    void disconnectYouTube();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void draw(const ConnectYouTubeState& state);

    std::shared_ptr<ConnectYouTubeCubit> m_cubit;
    platform::Subscription m_subscription;
    ConnectYouTubeState m_drawn;
    QLabel* m_error = nullptr;
    QWidget* m_disconnectPanel = nullptr;
    QWidget* m_liveView = nullptr;
    QWidget* m_connectPanel = nullptr;
    QPointer<QWidget> m_dialog;
};

}  // namespace app
