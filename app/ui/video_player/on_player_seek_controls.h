#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/bloc/subscription.h"

namespace app {

class Debouncer;
class OnPlayerControlsBloc;
class VideoPlayerController;

// The 10-second jumps of double taps over a player: a rewind sign on the left half and a
// fast-forward sign on the right one, each with the seconds of its burst ("+30 secs"). Taps of
// one side add up until a second passes without one; the two sides count apart. Pointer input
// passes through to the controls below.
class OnPlayerSeekControls : public QWidget {
    Q_OBJECT

public:
    static constexpr int kStepSeconds = 10;

    OnPlayerSeekControls(VideoPlayerController* controller, QWidget* parent = nullptr);
    ~OnPlayerSeekControls() override;

    bool showForward() const { return m_showForward; }
    bool showBackward() const { return m_showBackward; }
    int forwardLabel() const { return m_forwardLabel; }
    int backwardLabel() const { return m_backwardLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void seek(bool forward);
    void setShown(bool forward, bool shown);

    QPointer<VideoPlayerController> m_controller;
    platform::Subscription m_subscription;
    int m_forwardSeconds = 0;
    int m_backwardSeconds = 0;
    bool m_showForward = false;
    bool m_showBackward = false;
    int m_forwardLabel = 0;
    int m_backwardLabel = 0;
    std::unique_ptr<Debouncer> m_forwardDebouncer;
    std::unique_ptr<Debouncer> m_backwardDebouncer;
    QWidget* m_forwardSign = nullptr;
    QWidget* m_backwardSign = nullptr;
    QLabel* m_forwardText = nullptr;
    QLabel* m_backwardText = nullptr;
};

}  // namespace app
