/*
 * Keeps a label in step with the OMR timer by turning each TimeUpdated state into formatted text.
 */
#include "app/screens/omr/omr_countdown_text.h"

#include "app/blocs/omr/omr_test_timer_bloc.h"
#include "app/helpers/ui_helper.h"

namespace app {

OmrCountdownText::OmrCountdownText(const std::shared_ptr<OmrTestTimerBloc>& timer, QWidget* parent)
    : QLabel(QString::fromLatin1(kBeforeFirstTick), parent) {
    setObjectName(u"omrCountdown"_qs);
    setStyleSheet(u"font-weight: bold; color: #212121;"_qs);
    // Other timer states are ignored, so the last shown time stays in place.
    m_subscription = timer->listen([this](const OmrTestTimerState& state) {
        if (const auto* time = std::get_if<TimeUpdated>(&state))
            setText(UIHelper::formatDuration(time->remaining));
    });
}

}  // namespace app
