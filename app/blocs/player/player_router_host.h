#pragma once

#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/blocs/player/player_route.h"

namespace app {

class NetworkHelper;

// What the video routers need of the screen they run from: the API, the modal loader, the
// questions they ask, messages, the failure log and navigation. Once the screen is gone its host
// does nothing (questions answer "no").
class PlayerRouterHost {
public:
    virtual ~PlayerRouterHost() = default;

    virtual NetworkHelper& network() = 0;
    virtual void showLoader() = 0;
    virtual void closeLoader() = 0;
    // Whether the student may go on (the flavor's age question, when it has one).
    virtual QCoro::Task<bool> showVideoDisclaimer() = 0;
    // true: portrait, false: landscape, nothing: closed without a choice.
    virtual QCoro::Task<std::optional<bool>> askPlayInPortrait() = 0;
    // The verification token of the details request; nothing when none came in time.
    virtual QCoro::Task<std::optional<QString>> verificationToken() = 0;
    virtual void showMessage(const QString& text) = 0;
    // The client-side logger hook (failure lines of the routers).
    virtual void logFailure(const QString& line) = 0;
    virtual void open(const PlayerRoute& route) = 0;
};

}  // namespace app
