#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "app/blocs/live/hand_raise_bloc.h"
#include "app/blocs/live/hand_raise_call.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QPushButton;

namespace platform {
class WakeLock;
}

namespace app {

inline constexpr const char* kRaiseHand = "Raise Hand";
inline constexpr const char* kHandRaised = "Hand raised";
inline constexpr const char* kHandRaiseBlocked = "Hand raising blocked";
inline constexpr const char* kHandRaiseDeclined = "Your raised hand was declined";

// The call bar of an accepted hand raise: "Connected", the mute toggle and the hang-up button.
// The voice engine starts with the bar and is released with it; the display is kept awake
// meanwhile. The admin's mute comes from the hand-raise machine's state.
class AgoraVoiceCallScreen : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString chatKey;
        QString requestKey;
        QString roomId;
        QString token;
        // The class video's volume (0 to 1); absent without a video.
        std::function<void(double)> setVideoVolume;
        std::shared_ptr<Permissions> permissions = std::make_shared<Permissions>();
        std::function<std::unique_ptr<RtcEngine>()> makeEngine = &createRtcEngine;
        HandRaiseBloc::HelperFactory makeHelper = [] { return FirebaseHelper(); };
    };
    explicit AgoraVoiceCallScreen(Params params, QWidget* parent = nullptr);
    ~AgoraVoiceCallScreen() override;

    const QString& requestKey() const { return m_params.requestKey; }
    void setAdminMuted(bool muted);
    bool muted() const { return m_call->muted(); }
    QPushButton* muteButton() const { return m_mute; }
    QPushButton* hangUpButton() const { return m_hangUp; }
    platform::WakeLock* wakeLock() const { return m_wakeLock; }

private:
    void drawMute();
    void hangUp();

    Params m_params;
    std::unique_ptr<HandRaiseCall> m_call;
    QPushButton* m_mute = nullptr;
    QPushButton* m_hangUp = nullptr;
    platform::WakeLock* m_wakeLock = nullptr;
    bool m_adminMuted = false;
};

// Under a live class's video: the call bar while the hand-raise machine has an active call of
// this class, nothing otherwise.
class HandRaiseCallWidget : public QWidget {
    Q_OBJECT
public:
    HandRaiseCallWidget(QString chatKey, std::shared_ptr<HandRaiseBloc> bloc = {},
                        std::function<void(double)> setVideoVolume = {}, QWidget* parent = nullptr);
    ~HandRaiseCallWidget() override;

    // Sets the volume of `controller` (a video player) while it lasts; empty for anything else.
    static std::function<void(double)> videoVolume(QObject* controller);
    AgoraVoiceCallScreen* callScreen() const { return m_call; }

private:
    void apply(const HandRaiseState& state);

    QString m_chatKey;
    std::shared_ptr<HandRaiseBloc> m_bloc;
    std::function<void(double)> m_setVideoVolume;
    platform::Subscription m_subscription;
    AgoraVoiceCallScreen* m_call = nullptr;
};

// The student's hand-raise control, where the deployment turns hand raising on ("enableHandraise"):
// "Raise Hand", then "Hand raised" until the admins answer (the call bar takes over when they
// accept); declined or blocked, it says so. Without the switch it takes no space.
class HandRaiseRequestWidget : public QWidget {
    Q_OBJECT
public:
    explicit HandRaiseRequestWidget(QString chatKey, std::shared_ptr<HandRaiseBloc> bloc = {},
                                    QWidget* parent = nullptr);
    ~HandRaiseRequestWidget() override;

    QPushButton* button() const { return m_button; }

private:
    void apply(const HandRaiseState& state);

    QString m_chatKey;
    std::shared_ptr<HandRaiseBloc> m_bloc;
    platform::Subscription m_subscription;
    QPushButton* m_button = nullptr;
};

}  // namespace app
