/*
 * Turns the seek states of the surrounding bloc into jumps of the player, with a brief sign for
 * each side. A state arrives through the subscription and reaches seek(), which moves the
 * controller, adds the step to that side's running total, shows the sign and hands the end of the
 * burst to that side's debouncer. When the debounced call runs, the total returns to zero and
 * setShown() fades the sign out. Totals, flags and debouncers exist once per side, so a forward
 * burst does not disturb a backward one.
 */
#include "app/ui/video_player/on_player_seek_controls.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <algorithm>

#include "app/helpers/debouncer.h"
#include "app/ui/video_player/on_player_controls_bloc.h"
#include "app/ui/video_player/video_player_controller.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// The opacity effect starts at 0, so the sign is laid out but cannot be seen. setShown() casts the
// sign's graphics effect to this type without a check, so a sign must keep it.
QWidget* seekSign(const QString& name, const QString& glyph, QLabel** text, QWidget* parent) {
    auto* sign = new QWidget(parent);
    sign->setObjectName(name);
    sign->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(sign);
    column->addStretch(1);
    auto* icon = new QLabel(glyph, sign);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(u"color: white; font-size: 48px;"_qs);
    *text = new QLabel(sign);
    (*text)->setObjectName(name + u"Text"_qs);
    (*text)->setAlignment(Qt::AlignCenter);
    (*text)->setStyleSheet(u"color: white; font-size: 16px; font-weight: 600;"_qs);
    column->addWidget(*text);
    column->addWidget(icon);
    column->addStretch(1);
    auto* effect = new QGraphicsOpacityEffect(sign);
    effect->setOpacity(0.0);
    sign->setGraphicsEffect(effect);
    return sign;
}

}  // namespace

OnPlayerSeekControls::OnPlayerSeekControls(VideoPlayerController* controller, QWidget* parent)
    : QWidget(parent),
      m_controller(controller),
      m_forwardDebouncer(std::make_unique<Debouncer>(std::chrono::seconds(1))),
      m_backwardDebouncer(std::make_unique<Debouncer>(std::chrono::seconds(1))) {
    setObjectName(u"OnPlayerSeekControls"_qs);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_backwardSign = seekSign(u"backwardSign"_qs, u"\u23ea"_qs, &m_backwardText, this);
    m_forwardSign = seekSign(u"forwardSign"_qs, u"\u23e9"_qs, &m_forwardText, this);
    std::shared_ptr<OnPlayerControlsBloc> bloc;
    try {
        // When the lookup throws std::logic_error the overlay stays with both signs built, but
        // without a subscription nothing calls seek().
        bloc = platform::BlocProvider::lookup<OnPlayerControlsBloc>(this);
    } catch (const std::logic_error&) {
        return;
    }
    // Only states after this overlay was made count: the machine keeps the last one between players.
    m_subscription = bloc->listen([this](const OnPlayerControlsState& state) {
        if (std::holds_alternative<SeekForwardState>(state))
            seek(true);
        else if (std::holds_alternative<SeekBackwardState>(state))
            seek(false);
    });
}

OnPlayerSeekControls::~OnPlayerSeekControls() = default;

void OnPlayerSeekControls::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    m_backwardSign->setGeometry(0, 0, half, height());
    // The right half takes the odd pixel: a width of 101 gives 50 to the left and 51 to the right.
    m_forwardSign->setGeometry(half, 0, width() - half, height());
}

void OnPlayerSeekControls::seek(bool forward) {
    if (!m_controller) return;
    const auto step = std::chrono::seconds(kStepSeconds);
    const auto& value = m_controller->value();
    if (forward) {
        m_controller->seekTo(std::min<std::chrono::milliseconds>(value.position + step, value.duration));
        m_forwardSeconds += kStepSeconds;
        // The label is a copy because the end of a burst zeroes only the total: after three taps
        // the sign still reads 30 while it fades.
        m_forwardLabel = m_forwardSeconds;
        m_forwardText->setText(u"+"_qs + QString::number(m_forwardLabel) + u" secs"_qs);
    } else {
        m_controller->seekTo(
            std::max<std::chrono::milliseconds>(value.position - step, std::chrono::milliseconds{0}));
        m_backwardSeconds += kStepSeconds;
        m_backwardLabel = m_backwardSeconds;
        m_backwardText->setText(u"-"_qs + QString::number(m_backwardLabel) + u" secs"_qs);
    }
    setShown(forward, true);
    QPointer<OnPlayerSeekControls> self(this);
    Debouncer& debouncer = forward ? *m_forwardDebouncer : *m_backwardDebouncer;
    // The callback reaches the overlay through a guarded pointer and does nothing once the overlay
    // is gone.
    platform::fireAndForget(debouncer.call([self, forward] {
        if (!self) return;
        (forward ? self->m_forwardSeconds : self->m_backwardSeconds) = 0;
        self->setShown(forward, false);
    }),
                            u"OnPlayerSeekControls.burst"_qs);
}

void OnPlayerSeekControls::setShown(bool forward, bool shown) {
    bool& flag = forward ? m_showForward : m_showBackward;
    // Later taps of a burst find the flag already set and start no second animation.
    if (flag == shown) return;
    flag = shown;
    QWidget* sign = forward ? m_forwardSign : m_backwardSign;
    auto* effect = static_cast<QGraphicsOpacityEffect*>(sign->graphicsEffect());
    auto* animation = new QPropertyAnimation(effect, "opacity", sign);
    animation->setDuration(shown ? 20 : 150);
    animation->setEndValue(shown ? 1.0 : 0.0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace app
