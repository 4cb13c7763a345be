/*
 * Shows the student's side of a hand raise: a request button and, while a call is active for the
 * chat, a bar with mute and hang-up. HandRaiseRequestWidget and HandRaiseCallWidget each listen to
 * a HandRaiseBloc and redraw in apply, which compares the state's chat id with their own. A tap on
 * the request button goes to the machine as an event, while hanging up is a database write made by
 * a detached task. The call bar owns the voice call and the wake lock, so creating and deleting
 * the bar is what starts and ends them.
 */
#include "app/screens/live_views/hand_raise_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/video_player/video_player_controller.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/device/wake_lock.h"

namespace app {
namespace hand_raise_widgets {

// The helper is kept by the task: the bar may be gone before the write is done.
QCoro::Task<> writeEnded(FirebaseHelper helper, QString chatKey, QString requestKey) {
    // The strings are by-value parameters too, so they live in the coroutine's frame; references
    // to the bar's members would dangle once the bar is deleted.
    co_await helper.endHandRaiseCall(std::move(chatKey), std::move(requestKey));
}

}  // namespace hand_raise_widgets

AgoraVoiceCallScreen::AgoraVoiceCallScreen(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"AgoraVoiceCallScreen"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#AgoraVoiceCallScreen { background: #E8F5E9; border-radius: 8px; }"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    auto* connected = new QLabel(u"Connected"_qs, this);
    connected->setObjectName(u"callConnected"_qs);
    connected->setStyleSheet(u"font-weight: bold; color: #2E7D32;"_qs);
    m_mute = new QPushButton(this);
    m_mute->setObjectName(u"callMute"_qs);
    m_hangUp = new QPushButton(u"End call"_qs, this);
    m_hangUp->setObjectName(u"callHangUp"_qs);
    m_hangUp->setStyleSheet(u"color: white; background: #D32F2F; border-radius: 6px; padding: 4px 10px;"_qs);
    row->addWidget(connected, 1);
    row->addWidget(m_mute);
    row->addWidget(m_hangUp);

    // The notice callback holds a QPointer, which turns null with the widget, so a notice that
    // arrives late is dropped.
    QPointer<AgoraVoiceCallScreen> self(this);
    // `permissions` is dereferenced and `makeEngine` is called here, so neither may be empty. The
    // call has to exist before drawMute and the button handlers, which use it unchecked.
    m_call = std::make_unique<HandRaiseCall>(m_params.makeEngine(), *m_params.permissions,
                                             m_params.setVideoVolume, [self](const QString& text) {
                                                 if (self) UIHelper::showMessage(self, text);
                                             });
    m_call->start(m_params.roomId, m_params.token);
    m_wakeLock = new platform::WakeLock(this);
    // Connected before enable(), so a failure reported during that very call is logged as well.
    connect(m_wakeLock, &platform::WakeLock::failed, this,
            [](const QString& error) { dLog(u"Failed to enable wakelock: "_qs + error); });
    m_wakeLock->enable();
    // The label is read back from the call instead of being flipped here, so it shows whatever the
    // tap led to.
    connect(m_mute, &QPushButton::clicked, this, [this] {
        m_call->tapMute();
        drawMute();
    });
    connect(m_hangUp, &QPushButton::clicked, this, [this] { hangUp(); });
    drawMute();
}

AgoraVoiceCallScreen::~AgoraVoiceCallScreen() {
    // The call ends before the bar: no notice may reach a closed screen.
    m_call.reset();
    // Still valid here: the lock is a child widget's object, deleted only later by the base
    // destructor.
    m_wakeLock->disable();
}

// HandRaiseCallWidget passes the flag with every active state of its chat, so an unchanged value
// stops here. A new bar starts at false: a first state with true reaches the call, one with false
// does not.
void AgoraVoiceCallScreen::setAdminMuted(bool muted) {
    if (muted == m_adminMuted) return;
    m_adminMuted = muted;
    m_call->adminMuteChanged(muted);
    drawMute();
}

void AgoraVoiceCallScreen::drawMute() { m_mute->setText(m_call->muted() ? u"Unmute"_qs : u"Mute"_qs); }

void AgoraVoiceCallScreen::hangUp() {
    // The status "Ended" ends the call through the machine, which removes this bar.
    m_hangUp->setEnabled(false);
    // Nothing waits for the write. The button is disabled beforehand so that a second click cannot
    // start another one.
    platform::fireAndForget(
        hand_raise_widgets::writeEnded(m_params.makeHelper(), m_params.chatKey, m_params.requestKey),
        u"ending the hand-raise call"_qs);
}

HandRaiseCallWidget::HandRaiseCallWidget(QString chatKey, std::shared_ptr<HandRaiseBloc> bloc,
                                         std::function<void(double)> setVideoVolume, QWidget* parent)
    : QWidget(parent),
      m_chatKey(std::move(chatKey)),
      m_bloc(std::move(bloc)),
      m_setVideoVolume(std::move(setVideoVolume)) {
    setObjectName(u"HandRaiseCallWidget"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 0);
    if (!m_bloc) {
        try {
            // The lookup starts from this widget, whose parent is already set by the base
            // constructor. Either way m_bloc is not null afterwards.
            m_bloc = platform::BlocProvider::lookup<HandRaiseBloc>(this);
        } catch (const std::logic_error&) {
            // No machine at the root: no call can become active, and the widget stays empty.
            m_bloc = std::make_shared<HandRaiseBloc>();
        }
    }
    m_subscription = m_bloc->listen([this](const HandRaiseState& state) { apply(state); });
    // The state the machine is already in is drawn as well, so a call accepted before this widget
    // existed still gets its bar.
    apply(m_bloc->state());
}

// The listener captures `this`, so it is dropped before any part of the widget is torn down.
HandRaiseCallWidget::~HandRaiseCallWidget() { m_subscription.reset(); }

// A null controller also gives an empty function. For a player, the QPointer makes later calls do
// nothing once the player is deleted.
std::function<void(double)> HandRaiseCallWidget::videoVolume(QObject* controller) {
    auto* player = qobject_cast<VideoPlayerController*>(controller);
    if (!player) return {};
    return [player = QPointer<VideoPlayerController>(player)](double volume) {
        if (player) player->setVolume(volume);
    };
}

void HandRaiseCallWidget::apply(const HandRaiseState& state) {
    const auto* active = std::get_if<HandRaiseActive>(&state);
    if (active && active->chatId == m_chatKey) {
        // A bar belongs to one request. With a bar for request A, another state for A keeps it and
        // the call runs on; a state for B deletes it and builds a new one.
        if (m_call && m_call->requestKey() != active->requestKey) {
            delete m_call;
            m_call = nullptr;
        }
        if (!m_call) {
            AgoraVoiceCallScreen::Params params;
            // Room and token are copied only when the bar is made; later states of the same
            // request do not change them.
            params.chatKey = m_chatKey;
            params.requestKey = active->requestKey;
            params.roomId = active->roomId;
            params.token = active->token;
            params.setVideoVolume = m_setVideoVolume;
            params.makeHelper = m_bloc->helperFactory();
            m_call = new AgoraVoiceCallScreen(std::move(params), this);
            layout()->addWidget(m_call);
        }
        // Runs for new and kept bars alike, so a call that is already muted by the admin starts
        // out that way.
        m_call->setAdminMuted(active->adminMuted);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Reached by every other state, including an active call of another chat. Deleting at once
    // runs the bar's destructor now, which ends the call and lets the display sleep; deleting null
    // does nothing.
    delete m_call;
    m_call = nullptr;
    // Empty, it takes no room (hiding it could make a parentless widget a window later).
    setMaximumHeight(0);
}

HandRaiseRequestWidget::HandRaiseRequestWidget(QString chatKey, std::shared_ptr<HandRaiseBloc> bloc,
                                               QWidget* parent)
    : QWidget(parent), m_chatKey(std::move(chatKey)), m_bloc(std::move(bloc)) {
    setObjectName(u"HandRaiseRequestWidget"_qs);
    // exists() is asked before instance() is used. After this return m_button stays null and
    // nothing is subscribed, so button() gives null and apply never runs.
    if (!FlavorConfig::exists() || !FlavorConfig::instance().enableHandraise || m_chatKey.isEmpty()) {
        setVisible(false);
        setFixedSize(0, 0);
        return;
    }
    if (!m_bloc) {
        try {
            m_bloc = platform::BlocProvider::lookup<HandRaiseBloc>(this);
        } catch (const std::logic_error&) {
            m_bloc = std::make_shared<HandRaiseBloc>();
        }
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(QString::fromUtf8(kRaiseHand), this);
    m_button->setObjectName(u"raiseHand"_qs);
    m_button->setStyleSheet(u"QPushButton { padding: 4px 12px; }"_qs);
    row->addWidget(m_button);
    // The button is not changed here; its text follows when the machine's new state reaches apply.
    connect(m_button, &QPushButton::clicked, this, [this] { m_bloc->add(RequestHandRaise{m_chatKey}); });
    m_subscription = m_bloc->listen([this](const HandRaiseState& state) { apply(state); });
    apply(m_bloc->state());
}

HandRaiseRequestWidget::~HandRaiseRequestWidget() { m_subscription.reset(); }

// A request or call of another chat falls through to the last branch and leaves the button usable.
// The blocked state carries no chat check and disables it whatever the chat.
void HandRaiseRequestWidget::apply(const HandRaiseState& state) {
    const auto* requested = std::get_if<HandRaiseRequested>(&state);
    const auto* active = std::get_if<HandRaiseActive>(&state);
    if (requested && requested->chatId == m_chatKey) {
        m_button->setText(QString::fromUtf8(kHandRaised));
        m_button->setEnabled(false);
    } else if (active && active->chatId == m_chatKey) {
        m_button->setText(QString::fromUtf8(kHandRaised));
        m_button->setEnabled(false);
    } else if (std::holds_alternative<HandRaiseBlocked>(state)) {
        m_button->setText(QString::fromUtf8(kHandRaiseBlocked));
        m_button->setEnabled(false);
    } else {
        // The disabled button serves as the memory of a raised hand, so this test must come before
        // setEnabled(true). Requested, then rejected shows the notice once; a second rejected
        // state, or one found at construction, shows none.
        if (std::holds_alternative<HandRaiseRejected>(state) && !m_button->isEnabled())
            UIHelper::showMessage(this, QString::fromUtf8(kHandRaiseDeclined));
        m_button->setText(QString::fromUtf8(kRaiseHand));
        m_button->setEnabled(true);
    }
}

}  // namespace app
