/*
 * Plays one voice message through a video player controller with its picture hidden, next to a
 * button and a "position / length" text. Loading starts in the constructor and runs on in the
 * background; until it succeeds, play() and pause() do nothing. Controller changes and button
 * presses both end in refresh(), which redraws the row and emits changed(). dispose() is final:
 * afterwards the position reads zero and the controls have no effect.
 */
#include "app/screens/chat/voice_message_player.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include "app/ui/video_player/video_player_controller.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace voice_message_player {

// Cuts to whole seconds and does not split off hours: 65,900 ms gives "1:05" and 3,600,000 ms
// gives "60:00".
QString clock(std::chrono::milliseconds at) {
    const qint64 seconds = at.count() / 1000;
    return u"%1:%2"_qs.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The coroutine owns its share of the controller, so that outlives the wait even if the widget is
// deleted meanwhile. `self` turns null in that case and `done` is not called. An exception from
// initialize() is reported as ok = false.
QCoro::Task<> open(QPointer<VoiceMessagePlayer> self, std::shared_ptr<VideoPlayerController> controller,
                   std::function<void(bool ok)> done) {
    bool ok = true;
    try {
        co_await controller->initialize();
    } catch (const std::exception&) {
        ok = false;
    }
    if (self) done(ok);
}

}  // namespace voice_message_player

VoiceMessagePlayer::VoiceMessagePlayer(QString url, std::chrono::milliseconds fallbackLength, QWidget* parent)
    : QWidget(parent), m_url(std::move(url)), m_length(fallbackLength) {
    setObjectName(u"voiceMessagePlayer"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new QToolButton(this);
    m_button->setObjectName(u"voicePlay"_qs);
    m_button->setText(u"▶"_qs);
    m_button->setAutoRaise(true);
    m_time = new QLabel(this);
    m_time->setObjectName(u"voiceTime"_qs);
    row->addWidget(m_button);
    row->addWidget(m_time, 1);
    connect(m_button, &QToolButton::clicked, this, [this] { isPlaying() ? pause() : play(); });
    refresh();
    if (m_url.trimmed().isEmpty()) {
        m_failed = true;
        return;
    }
    m_controller = std::make_shared<VideoPlayerController>(VideoPlayerController::network(m_url));
    if (QWidget* surface = m_controller->surface()) surface->hide();
    connect(m_controller.get(), &VideoPlayerController::valueChanged, this, &VoiceMessagePlayer::refresh);
    load(this, m_controller);
}

VoiceMessagePlayer::~VoiceMessagePlayer() { dispose(); }

void VoiceMessagePlayer::load(QPointer<VoiceMessagePlayer> self,
                              std::shared_ptr<VideoPlayerController> controller) {
    platform::fireAndForget(voice_message_player::open(self, controller,
                                                       [self, controller](bool ok) {
                                                           // The widget may still exist but have been disposed
                                                           // during the wait, and must then stay as it is.
                                                           if (!self || self->m_disposed) return;
                                                           const auto length = controller->value().duration;
                                                           self->m_loaded = ok;
                                                           self->m_failed = !ok;
                                                           // A length of zero means the file told none, so the
                                                           // fallback from the constructor stays.
                                                           if (ok && length.count() > 0)
                                                               self->m_length = length;
                                                           self->refresh();
                                                       }),
                            u"Loading a voice message"_qs);
}

std::chrono::milliseconds VoiceMessagePlayer::position() const {
    return m_controller && !m_disposed ? m_controller->value().position : std::chrono::milliseconds{0};
}

bool VoiceMessagePlayer::isPlaying() const {
    return m_controller && !m_disposed && m_loaded && m_controller->value().playing;
}

// Five seconds into a message of 65 seconds this reads "0:05 / 1:05".
QString VoiceMessagePlayer::timeText() const {
    return voice_message_player::clock(position()) + u" / "_qs + voice_message_player::clock(m_length);
}

void VoiceMessagePlayer::play() {
    // m_loaded becomes true only after a controller was opened, so it also guards against a null
    // m_controller.
    if (!m_loaded || m_disposed) return;
    m_controller->play();
    refresh();
}

void VoiceMessagePlayer::pause() {
    if (!m_loaded || m_disposed) return;
    m_controller->pause();
    refresh();
}

void VoiceMessagePlayer::dispose() {
    // The destructor calls this again after an explicit dispose(), so the second call has to be
    // harmless.
    if (m_disposed) return;
    m_disposed = true;
    if (m_controller) {
        // Disconnected before the controller shuts down, so that a last valueChanged cannot reach
        // this widget during teardown.
        disconnect(m_controller.get(), nullptr, this, nullptr);
        m_controller->dispose();
    }
}

void VoiceMessagePlayer::refresh() {
    if (m_disposed) return;
    // The file's own length replaces the fallback once the surface has told it.
    if (m_loaded && m_controller && m_controller->value().duration.count() > 0)
        m_length = m_controller->value().duration;
    m_button->setText(isPlaying() ? u"⏸"_qs : u"▶"_qs);
    m_button->setEnabled(!m_failed);
    m_time->setText(timeText());
    Q_EMIT changed();
}

}  // namespace app
