#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/blocs/player/recorded_player_state.h"
#include "app/config/configuration_model.h"
#include "platform/bloc/subscription.h"

class QWidget;

namespace app {

class RecordedPlayerBloc;

// The view limit of a player screen, asked once per open: the check when the configuration
// switches it on and the item names its course and kind, else a free pass. A refusal shows
// "You have viewed the video too many times" and closes the screen; a check that could not be
// made shows its text and closes it too. `onCanView` hears the time left, once.
class ViewLimitGate {
public:
    struct Video {
        std::optional<std::string> courseId;
        std::string videoId;
        std::optional<std::string> ytFlag;
        bool folderWiseCourse = false;
    };

    ViewLimitGate(QWidget* screen, std::shared_ptr<RecordedPlayerBloc> bloc,
                  const ConfigurationHandle& config, Video video,
                  std::function<void(const QString& timeLeft)> onCanView);

    bool allowed() const { return m_allowed; }

private:
    void follow(const CanViewVideo* canView, bool refused, const QString* error);

    QPointer<QWidget> m_screen;
    std::string m_videoId;
    std::function<void(const QString&)> m_onCanView;
    platform::Subscription m_subscription;
    bool m_allowed = false;
    bool m_closed = false;
};

}  // namespace app
