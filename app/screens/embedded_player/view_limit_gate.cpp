#include "app/screens/embedded_player/view_limit_gate.h"

#include "app/blocs/player/recorded_player_bloc.h"
#include "app/helpers/ui_helper.h"
#include "platform/ui/navigator.h"

namespace app {

ViewLimitGate::ViewLimitGate(QWidget* screen, std::shared_ptr<RecordedPlayerBloc> bloc,
                             const ConfigurationHandle& config, Video video,
                             std::function<void(const QString& timeLeft)> onCanView)
    : m_screen(screen), m_videoId(video.videoId), m_onCanView(std::move(onCanView)) {
    m_subscription = bloc->listen([this](const RecordedPlayerState& state) {
        if (const auto* can = std::get_if<CanViewVideo>(&state); can && can->videoId == m_videoId)
            follow(can, false, nullptr);
        else if (const auto* limit = std::get_if<LimitExceeded>(&state); limit && limit->videoId == m_videoId)
            follow(nullptr, true, nullptr);
        else if (const auto* error = std::get_if<VideoRestrictionError>(&state);
                 error && error->videoId == m_videoId)
            follow(nullptr, false, &error->message);
    });
    if (config && config->enableCheckVideoLimits && video.courseId && video.ytFlag) {
        bloc->add(
            CheckVideoRestriction{*video.courseId, video.videoId, *video.ytFlag, video.folderWiseCourse});
        return;
    }
    const CanViewVideo free{video.videoId, {}};
    // The state machine does not emit a state equal to the one it holds: a second open of the same
    // video hears nothing, so its answer is the one already there.
    if (bloc->state() != RecordedPlayerState(free)) bloc->add(ViewVideoWithoutRestriction{video.videoId});
    // Nothing to check: the answer is known now, so the video shows at once instead of after a
    // repaint of the loader (its echo from the state machine then changes nothing).
    follow(&free, false, nullptr);
}

void ViewLimitGate::follow(const CanViewVideo* canView, bool refused, const QString* error) {
    if (m_closed) return;
    if (canView) {
        if (m_allowed) return;
        m_allowed = true;
        if (m_onCanView) m_onCanView(QString::fromStdString(canView->data.timeLeft));
        return;
    }
    m_closed = true;
    m_subscription.reset();
    UIHelper::showMessage(m_screen, refused ? u"You have viewed the video too many times"_qs : *error);
    if (auto* navigator = m_screen ? platform::Navigator::of(m_screen) : nullptr) navigator->pop();
}

}  // namespace app
